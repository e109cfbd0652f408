// The page in headless Chromium against the script runner: the same steps,
// done with the browser's own mouse and keyboard on the canvas, must leave
// the same pixels as the runner's screenshot of the same script.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const path = require("node:path");
const { CALCULATIONS, runHeadless, readPng, setUp, openPage, runInPage, canvasRgb, firstDifference } = require("./harness");

const SCALE = 2; // the page's whole-number scale in these tests

// Each case: steps in the runner's language (click TARGET, type TEXT, key KEY).
const CASES = [
  { name: "main screen", steps: [] },
  { name: "power converter", steps: CALCULATIONS.power },
  { name: "coil winder", steps: CALCULATIONS.coil },
  { name: "cap code reader", steps: CALCULATIONS.cap },
  { name: "diplexer", steps: CALCULATIONS.diplexer },
  { name: "vfo", steps: CALCULATIONS.vfo },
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

let env;
test.before(async () => {
  env = await setUp();
});
test.after(async () => {
  if (env) await env.tearDown();
});

const openScaled = () =>
  openPage(env, { viewport: { width: 640 * SCALE + 40, height: 480 * SCALE + 40 }, permissions: ["clipboard-read", "clipboard-write"] },
    "?scale=" + SCALE);

for (const { name, steps } of CASES) {
  test("the page shows what the runner shows: " + name, async () => {
    const shot = path.join(env.scratch, name.replace(/\W+/g, "_") + ".png");
    const dumps = runHeadless(steps, shot);
    const expected = readPng(shot);

    const { page, errors } = await openScaled();
    await runInPage(page, steps, dumps);
    const actual = await canvasRgb(page);
    assert.deepStrictEqual(errors, []);
    assert.strictEqual(actual.length, expected.rgb.length, "the canvas is not the runner's screen size");
    assert.ok(actual.equals(expected.rgb), name + ": " + firstDifference(actual, expected.rgb, expected.width));
    await page.context().close();
  });
}

test("copies reach the system clipboard and pastes come from it", async () => {
  const steps = [["click", "Power Converter"], ["type", "10"], ["key", "Shift+Home"], ["key", "Ctrl+C"]];
  const { page, errors } = await openScaled();
  await runInPage(page, steps, runHeadless(steps, path.join(env.scratch, "copy.png")));
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), "10");

  // Text from elsewhere, with a letter beyond ASCII, pasted over the selection.
  await page.evaluate(() => navigator.clipboard.writeText("4\u00b57"));
  await runInPage(page, [["key", "Ctrl+V"]], []);
  const typed = path.join(env.scratch, "typed.png");
  runHeadless([...steps.slice(0, 2), ["key", "Shift+Home"], ["type", "4\u00b57"]], typed);
  const expected = readPng(typed);
  const actual = await canvasRgb(page);
  assert.deepStrictEqual(errors, []);
  assert.ok(actual.equals(expected.rgb), "paste: " + firstDifference(actual, expected.rgb, expected.width));
  await page.context().close();
});

test("Ctrl+C and Ctrl+Ins copy a result box as the runner's clipboard has it", async () => {
  const open = [["click", "Spoolsmith"], ["type", "10"], ["key", "Enter"]];
  const { page, errors } = await openScaled();
  await runInPage(page, open, runHeadless(open, path.join(env.scratch, "coil.png")));
  const dumps = runHeadless([...open, ["key", "Ctrl+C"]], path.join(env.scratch, "coil-copied.png"));
  const copied = dumps[dumps.length - 1].clipboard;
  assert.match(copied, /^Spoolsmith Result \n {8}GOAL: {3}A {2}10\.0 uH inductor/);
  for (const key of ["Ctrl+C", "Ctrl+Insert"]) {
    await page.evaluate(() => navigator.clipboard.writeText("before"));
    await runInPage(page, [["key", key]], []);
    assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), copied, key);
  }

  // The result's lines in the accessible view can be selected as text.
  const selected = await page.evaluate(() => {
    const lines = [...document.querySelectorAll("#view [role=dialog]")].pop().querySelector(".lines");
    getSelection().selectAllChildren(lines);
    return getSelection().toString();
  });
  assert.match(selected, /Required number of windings -> 45 turns\./);
  assert.match(selected, /30 guage wire -> 81 turns/);
  assert.deepStrictEqual(errors, []);
  await page.context().close();
});

test("Shift+Ins pastes the system clipboard's first line into a field", async () => {
  const steps = [["click", "Power Converter"]];
  const { page, errors } = await openScaled();
  await runInPage(page, steps, runHeadless(steps, path.join(env.scratch, "paste-open.png")));
  await page.evaluate(() => navigator.clipboard.writeText("12.5\nsecond line"));
  await runInPage(page, [["key", "Shift+Insert"]], []);
  const typed = path.join(env.scratch, "paste-typed.png");
  runHeadless([...steps, ["type", "12.5"]], typed);
  const expected = readPng(typed);
  const actual = await canvasRgb(page);
  assert.deepStrictEqual(errors, []);
  assert.ok(actual.equals(expected.rgb), "paste: " + firstDifference(actual, expected.rgb, expected.width));
  await page.context().close();
});

test("the page scales the canvas by a whole number with crisp pixels", async () => {
  const { page } = await openScaled();
  const look = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return { width: canvas.clientWidth, height: canvas.clientHeight, rendering: getComputedStyle(canvas).imageRendering };
  });
  assert.deepStrictEqual(look, { width: 640 * SCALE, height: 480 * SCALE, rendering: "pixelated" });
  await page.context().close();
});

test("the page says what to do without WebAssembly", async () => {
  const page = await env.browser.newPage();
  await page.addInitScript(() => {
    delete window.WebAssembly;
  });
  await page.goto(env.server.base + "index.html");
  await page.waitForFunction(() => !document.getElementById("status").textContent.startsWith("Loading"));
  assert.match(await page.textContent("#status"), /cannot run WebAssembly/);
  assert.strictEqual(await page.locator("#screen").isVisible(), false);
  await page.close();
});
