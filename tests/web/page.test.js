// The page in headless Chromium against the script runner: the same steps,
// done with the browser's own mouse and keyboard on the canvas, must leave
// the same pixels as the runner's screenshot of the same script.
//
// Environment: TOLVANE_BIN (the native program, for --headless), TOLVANE_WEB
// (the folder `make web` filled), CHROMIUM (the browser to drive).
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { execFileSync } = require("node:child_process");
const { chromium } = require("playwright-core");

const BIN = process.env.TOLVANE_BIN;
const WEB = process.env.TOLVANE_WEB;
const CHROMIUM = process.env.CHROMIUM;
const SCALE = 2; // the page's whole-number scale in these tests

// Each case: steps in the runner's language (click TARGET, type TEXT, key KEY).
const CASES = [
  { name: "main screen", steps: [] },
  { name: "power converter", steps: [["click", "Power Converter"], ["type", "10"], ["key", "Enter"]] },
  { name: "coil winder", steps: [["click", "Spoolsmith"], ["type", "10"], ["key", "Enter"]] },
  {
    name: "cap code reader",
    steps: [["click", "Cap Code Reader"], ["type", "12"], ["click", "4"], ["click", "F"], ["key", "Enter"]],
  },
  { name: "diplexer", steps: [["click", "Universal Diplexer"], ["type", "9"], ["key", "Enter"]] },
  {
    name: "vfo",
    steps: [
      ["click", "Universal VFO"],
      ["click", "#607"], ["type", "7.0"],
      ["click", "#608"], ["type", "7.2"],
      ["click", "#609"], ["type", "100"],
      ["key", "Enter"],
    ],
  },
  { name: "power converter by keyboard", steps: [["key", "Tab"], ["key", "Tab"], ["key", "Tab"], ["key", "Space"]] },
  { name: "help index from the menu", steps: [["key", "Alt+H"], ["key", "I"]] },
  { name: "about box", steps: [["key", "Alt+H"], ["key", "A"]] },
  { name: "articles", steps: [["click", "Articles"]] },
  { name: "a box closed with Escape", steps: [["click", "Universal Diplexer"], ["type", "3"], ["key", "Escape"]] },
  {
    name: "copy and paste between fields",
    steps: [
      ["click", "Power Converter"], ["type", "10"], ["key", "Shift+Home"], ["key", "Ctrl+C"],
      ["click", "#451"], ["key", "End"], ["key", "Shift+Home"], ["key", "Ctrl+V"],
    ],
  },
];

// The runner's key names where the browser's differ. A letter is the key
// itself, which types the small letter unless Shift is down.
const BROWSER_KEYS = {
  Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp", Down: "ArrowDown", Space: " ", Ctrl: "Control",
};

function browserKey(runnerKey) {
  const parts = runnerKey.split("+");
  const shifted = parts.includes("Shift");
  return parts
    .map((k) => BROWSER_KEYS[k] || (/^[A-Z]$/.test(k) && !shifted ? k.toLowerCase() : k))
    .join("+");
}

function quote(text) {
  return '"' + text.replace(/\\/g, "\\\\").replace(/"/g, '\\"') + '"';
}

// Runs the steps under the runner, with a dump before every click so that
// the browser knows where the control is, and a screenshot at the end.
function runHeadless(steps, screenshot) {
  const lines = [];
  for (const [verb, arg] of steps) {
    if (verb === "click") lines.push("dump");
    lines.push(verb + " " + quote(arg));
  }
  lines.push("screenshot " + quote(screenshot));
  // The runner reads its script as Windows-1252; these scripts keep to Latin-1.
  const script = Buffer.from(lines.join("\n") + "\n", "latin1");
  const out = execFileSync(BIN, ["--headless", "--script", "-"], { input: script });
  return out.toString().split("\n").filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
}

const targetText = (text) => text.replace(/&/g, "").trim();

// The centre of a click target in the active window, as the runner finds it.
function targetCentre(dump, target) {
  const active = dump.windows.find((w) => w.active);
  assert.ok(active, "no active window to click " + target);
  const control = active.controls.find((c) =>
    target.startsWith("#") ? String(c.id) === target.slice(1) : targetText(c.text) === targetText(target)
  );
  assert.ok(control, "no control " + target + " in " + active.title);
  const [l, t, r, b] = control.rect;
  return { x: l + Math.floor((r - l) / 2), y: t + Math.floor((b - t) / 2) };
}

// The RGB pixels of a PNG as the runner writes it: 8-bit RGB, not interlaced.
function readPng(file) {
  const bytes = fs.readFileSync(file);
  let pos = 8;
  let width = 0;
  let height = 0;
  const packed = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const type = bytes.toString("latin1", pos + 4, pos + 8);
    const data = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      assert.deepStrictEqual([data[8], data[9], data[12]], [8, 2, 0], "not an 8-bit RGB PNG");
    } else if (type === "IDAT") {
      packed.push(data);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(packed));
  const stride = width * 3;
  const rgb = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const left = i >= 3 ? rgb[y * stride + i - 3] : 0;
      const up = y > 0 ? rgb[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= 3 ? rgb[(y - 1) * stride + i - 3] : 0;
      const p = left + up - upLeft;
      const paeth =
        Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - upLeft)
          ? left
          : Math.abs(p - up) <= Math.abs(p - upLeft) ? up : upLeft;
      const predictor = [0, left, up, (left + up) >> 1, paeth][filter];
      assert.ok(predictor !== undefined, "bad PNG filter " + filter);
      rgb[y * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  return { width, height, rgb };
}

function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, "http://localhost").pathname) || "index.html";
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let server;
let browser;
let base;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tolvane-web-"));

test.before(async () => {
  assert.ok(BIN && WEB && CHROMIUM, "set TOLVANE_BIN, TOLVANE_WEB and CHROMIUM (tests/web/run.sh does)");
  server = await serve(WEB);
  base = "http://127.0.0.1:" + server.address().port + "/";
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// A page with the program started and idle. Its clock moves only when a
// test moves it, so that the caret blinks as it does under the runner.
async function openPage() {
  const context = await browser.newContext({
    viewport: { width: 640 * SCALE + 40, height: 480 * SCALE + 40 },
    permissions: ["clipboard-read", "clipboard-write"],
  });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(base + "index.html?scale=" + SCALE);
  await page.evaluate(() => window.tolvane.started);
  assert.strictEqual(await page.evaluate(() => window.tolvane.whenIdle()), "waiting");
  return { page, errors };
}

async function canvasRgb(page) {
  const pixels = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data);
  });
  const rgb = Buffer.alloc((pixels.length / 4) * 3);
  for (let i = 0, j = 0; i < pixels.length; i += 4) {
    rgb[j++] = pixels[i];
    rgb[j++] = pixels[i + 1];
    rgb[j++] = pixels[i + 2];
  }
  return rgb;
}

function firstDifference(a, b, width) {
  for (let i = 0; i < a.length; i++)
    if (a[i] !== b[i]) return "first differing pixel at (" + ((i / 3) % width | 0) + ", " + ((i / 3 / width) | 0) + ")";
  return "";
}

for (const { name, steps } of CASES) {
  test("the page shows what the runner shows: " + name, async () => {
    const shot = path.join(scratch, name.replace(/\W+/g, "_") + ".png");
    const dumps = runHeadless(steps, shot);
    const expected = readPng(shot);

    const { page, errors } = await openPage();
    await runInPage(page, steps, dumps);
    const actual = await canvasRgb(page);
    assert.deepStrictEqual(errors, []);
    assert.strictEqual(actual.length, expected.rgb.length, "the canvas is not the runner's screen size");
    assert.ok(actual.equals(expected.rgb), name + ": " + firstDifference(actual, expected.rgb, expected.width));
    await page.context().close();
  });
}

// Does the steps with the browser's mouse and keyboard; dumps are the
// runner's, one before each click.
async function runInPage(page, steps, dumps) {
    const box = await page.locator("#screen").boundingBox();
    let dump = 0;
    for (const [verb, arg] of steps) {
      // The runner starts each line a second after the last; so does the page.
      await page.clock.runFor(1000);
      if (verb === "click") {
        const { x, y } = targetCentre(dumps[dump++], arg);
        await page.mouse.click(box.x + (x + 0.5) * SCALE, box.y + (y + 0.5) * SCALE);
      } else if (verb === "type") {
        await page.keyboard.type(arg);
      } else {
        await page.keyboard.press(browserKey(arg));
      }
      await page.evaluate(() => window.tolvane.whenIdle());
    }
}

test("copies reach the system clipboard and pastes come from it", async () => {
  const steps = [["click", "Power Converter"], ["type", "10"], ["key", "Shift+Home"], ["key", "Ctrl+C"]];
  const { page, errors } = await openPage();
  await runInPage(page, steps, runHeadless(steps, path.join(scratch, "copy.png")));
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), "10");

  // Text from elsewhere, with a letter beyond ASCII, pasted over the selection.
  await page.evaluate(() => navigator.clipboard.writeText("4\u00b57"));
  await runInPage(page, [["key", "Ctrl+V"]], []);
  const typed = path.join(scratch, "typed.png");
  runHeadless([...steps.slice(0, 2), ["key", "Shift+Home"], ["type", "4\u00b57"]], typed);
  const expected = readPng(typed);
  const actual = await canvasRgb(page);
  assert.deepStrictEqual(errors, []);
  assert.ok(actual.equals(expected.rgb), "paste: " + firstDifference(actual, expected.rgb, expected.width));
  await page.context().close();
});

test("the page scales the canvas by a whole number with crisp pixels", async () => {
  const { page } = await openPage();
  const look = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return { width: canvas.clientWidth, height: canvas.clientHeight, rendering: getComputedStyle(canvas).imageRendering };
  });
  assert.deepStrictEqual(look, { width: 640 * SCALE, height: 480 * SCALE, rendering: "pixelated" });
  await page.context().close();
});

test("the page says what to do without WebAssembly", async () => {
  const page = await browser.newPage();
  await page.addInitScript(() => {
    delete window.WebAssembly;
  });
  await page.goto(base + "index.html");
  await page.waitForFunction(() => !document.getElementById("status").textContent.startsWith("Loading"));
  assert.match(await page.textContent("#status"), /cannot run WebAssembly/);
  assert.strictEqual(await page.locator("#screen").isVisible(), false);
  await page.close();
});
