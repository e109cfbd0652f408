// What the browser tests share: the script runner and its PNGs, a server
// for the page's folder, a page opened in step with the runner's clock, and
// the canvas's pixels.
//
// Environment: TOLVANE_BIN (the native program, for --headless), TOLVANE_WEB
// (the folder `make web` filled), CHROMIUM (the browser to drive).
"use strict";

const assert = require("node:assert");
const crypto = require("node:crypto");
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
// the browser knows where the control is, and a dump and a screenshot at
// the end.
function runHeadless(steps, screenshot) {
  const lines = [];
  for (const [verb, ...args] of steps) {
    if (verb === "click") lines.push("dump");
    lines.push([verb, ...args.map((arg) => quote(String(arg)))].join(" "));
  }
  lines.push("dump");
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

// Serves a folder's files as `make serve-web` does: a file's gzip copy
// beside it (FILE.gz, no older than the file) to a browser that takes gzip,
// and "not modified" to one that has the file as it is (its digest is its
// ETag). A server whose
// `down` is set fails every request as if the network were gone. `sent`
// lists every answer: the file, its status and the bytes of its body.
function serve(folder) {
  const types = {
    ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
    ".webmanifest": "application/manifest+json",
  };
  const server = http.createServer((request, response) => {
    if (server.down) {
      request.socket.destroy();
      return;
    }
    const name = path.basename(new URL(request.url, "http://localhost").pathname) || "index.html";
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const tag = '"' + crypto.createHash("sha256").update(fs.readFileSync(file)).digest("hex").slice(0, 16) + '"';
    if (request.headers["if-none-match"] === tag) {
      server.sent.push({ name, status: 304, bytes: 0 });
      response.writeHead(304).end();
      return;
    }
    const packed = file + ".gz";
    const gzip =
      /\bgzip\b/.test(request.headers["accept-encoding"] || "") &&
      fs.existsSync(packed) && fs.statSync(packed).mtimeMs >= fs.statSync(file).mtimeMs;
    const body = fs.readFileSync(gzip ? packed : file);
    const headers = { "Content-Type": types[path.extname(name)] || "application/octet-stream",
      "ETag": tag, "Vary": "Accept-Encoding" };
    if (gzip) headers["Content-Encoding"] = "gzip";
    server.sent.push({ name, status: 200, bytes: body.length, gzip });
    response.writeHead(200, headers);
    response.end(body);
  });
  server.down = false;
  server.sent = [];
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () => {
      server.base = "http://127.0.0.1:" + server.address().port + "/";
      resolve(server);
    })
  );
}

// Chromium, a server for the page and a scratch folder, for one test file;
// `args` are Chromium's switches besides the tests' own.
async function setUp(args = []) {
  assert.ok(BIN && WEB && CHROMIUM, "set TOLVANE_BIN, TOLVANE_WEB and CHROMIUM (tests/web/run.sh does)");
  const server = await serve(WEB);
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync", ...args],
  });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tolvane-web-"));
  return {
    server,
    browser,
    scratch,
    async tearDown() {
      await browser.close();
      server.close();
      fs.rmSync(scratch, { recursive: true, force: true });
    },
  };
}

// A page with the program started and idle. Its clock moves only when a
// test moves it, so that the caret blinks as it does under the runner.
// `options` are the browser context's (viewport, touch); `query` the page's.
async function openPage(env, options, query = "") {
  const context = await env.browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(env.server.base + "index.html" + query);
  await page.evaluate(() => window.tolvane.started);
  assert.strictEqual(await page.evaluate(() => window.tolvane.whenIdle()), "waiting");
  return { page, errors };
}

// Does the steps in the page: clicks with the mouse (or, with `touch`, taps
// with a finger) at the centre of the control the runner's dump before the
// click gives, wherever the screen shows then, keys with the keyboard. Each step starts a second after the
// last, as the runner's lines do.
async function runInPage(page, steps, dumps, { touch = false } = {}) {
  let dump = 0;
  for (const [verb, arg] of steps) {
    await page.clock.runFor(1000);
    if (verb === "click") {
      // Where the screen is now: on a phone the page follows the active box.
      const box = await page.locator("#screen").boundingBox();
      const zoom = box.width / 640;
      const { x, y } = targetCentre(dumps[dump++], arg);
      const at = [box.x + (x + 0.5) * zoom, box.y + (y + 0.5) * zoom];
      if (touch) await page.touchscreen.tap(...at);
      else await page.mouse.click(...at);
    } else if (verb === "type") {
      await page.keyboard.type(arg);
    } else {
      await page.keyboard.press(browserKey(arg));
    }
    await page.evaluate(() => window.tolvane.whenIdle());
  }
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

// The steps of one calculation in each result box, in the runner's
// language, shared by the tests that compare the page with the runner.
const CALCULATIONS = {
  power: [["click", "Power Converter"], ["type", "10"], ["key", "Enter"]],
  coil: [["click", "Spoolsmith"], ["type", "10"], ["key", "Enter"]],
  cap: [["click", "Cap Code Reader"], ["type", "12"], ["click", "4"], ["click", "F"], ["key", "Enter"]],
  diplexer: [["click", "Universal Diplexer"], ["type", "9"], ["key", "Enter"]],
  vfo: [
    ["click", "Universal VFO"],
    ["click", "#607"], ["type", "7.0"],
    ["click", "#608"], ["type", "7.2"],
    ["click", "#609"], ["type", "100"],
    ["key", "Enter"],
  ],
};

module.exports = {
  CALCULATIONS,
  browserKey, runHeadless, targetText, targetCentre, readPng, serve, setUp, openPage, runInPage, canvasRgb, firstDifference,
};
