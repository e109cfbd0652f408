// The page on phones and tablets: the screen fits the viewport whichever way
// the device is held, taps are clicks, and an edit field takes text from the
// on-screen keyboard, all leaving the runner's pixels.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const path = require("node:path");
const { runHeadless, targetCentre, readPng, setUp, openPage, runInPage, canvasRgb, firstDifference } = require("./harness");

let env;
test.before(async () => {
  env = await setUp();
});
test.after(async () => {
  if (env) await env.tearDown();
});

const phone = (width, height) => ({ viewport: { width, height }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });

async function expectRunnerPixels(page, steps, label) {
  const shot = path.join(env.scratch, label.replace(/\W+/g, "_") + ".png");
  runHeadless(steps, shot);
  const expected = readPng(shot);
  const actual = await canvasRgb(page);
  assert.ok(actual.equals(expected.rgb), label + ": " + firstDifference(actual, expected.rgb, expected.width));
}

// Where the screen shows: never cropped, the largest whole scale that fits
// with crisp pixels, else the scale that fits, smoothed.
const FITS = [
  { width: 390, height: 844, scale: 390 / 640, crisp: false },
  { width: 844, height: 390, scale: 390 / 480, crisp: false },
  { width: 1024, height: 768, scale: 1, crisp: true },
  { width: 1400, height: 1000, scale: 2, crisp: true },
];

for (const fit of FITS) {
  test(`the screen fits a ${fit.width}x${fit.height} viewport`, async () => {
    const { page } = await openPage(env, phone(fit.width, fit.height));
    const look = await page.evaluate(() => {
      const rect = document.getElementById("screen").getBoundingClientRect();
      const rendering = getComputedStyle(document.getElementById("screen")).imageRendering;
      return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom, width: rect.width, rendering };
    });
    assert.ok(look.left >= 0 && look.top >= 0 && look.right <= fit.width + 0.01 && look.bottom <= fit.height + 0.01,
      "cropped: " + JSON.stringify(look));
    assert.ok(Math.abs(look.width - 640 * fit.scale) < 0.01, "scale " + look.width / 640 + ", not " + fit.scale);
    assert.strictEqual(look.rendering, fit.crisp ? "pixelated" : "auto");
    await page.context().close();
  });
}

// What an on-screen keyboard sends to the focused text input: text with no
// keystrokes, a deletion, and a composed character.
async function typeOnScreen(page) {
  await page.keyboard.insertText("12");
  await page.evaluate(() =>
    document.activeElement.dispatchEvent(
      new InputEvent("beforeinput", { inputType: "deleteContentBackward", bubbles: true, cancelable: true })
    )
  );
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.imeSetComposition", { text: "0", selectionStart: 1, selectionEnd: 1 });
  await cdp.send("Input.insertText", { text: "0" });
  await page.evaluate(() => window.tolvane.whenIdle());
}

for (const [width, height] of [[390, 844], [844, 390]]) {
  test(`a ${width}x${height} phone taps through a calculation with the on-screen keyboard`, async () => {
    const { page, errors } = await openPage(env, phone(width, height));
    const open = [["click", "Power Converter"]];
    await runInPage(page, open, runHeadless(open, path.join(env.scratch, "open.png")), { touch: true });

    // The tap left the focus in a text input that brings up a number keyboard.
    const focused = await page.evaluate(() => {
      const e = document.activeElement;
      return { tag: e.tagName, type: e.type, inputMode: e.inputMode };
    });
    assert.deepStrictEqual([focused.tag, focused.type, focused.inputMode], ["INPUT", "text", "decimal"]);

    await page.clock.runFor(1000);
    await typeOnScreen(page);
    assert.strictEqual(await page.evaluate(() => document.activeElement.value), "10");

    const steps = [["click", "Power Converter"], ["type", "10"], ["click", "Calculate"]];
    const dumps = runHeadless(steps, path.join(env.scratch, "calc.png"));
    await runInPage(page, steps.slice(2), dumps.slice(1), { touch: true });
    await expectRunnerPixels(page, steps, "phone calculation");

    const still = await page.evaluate(() => ({ zoom: visualViewport.scale, x: scrollX, y: scrollY }));
    assert.deepStrictEqual(still, { zoom: 1, x: 0, y: 0 });
    assert.deepStrictEqual(errors, []);
    await page.context().close();
  });
}

test("a double tap double-clicks where the first tap landed", async () => {
  const { page, errors } = await openPage(env, phone(390, 844));
  const steps = [["click", "Power Converter"], ["dblclick", "#451"]];
  const dumps = runHeadless(steps, path.join(env.scratch, "dbl.png"));
  await runInPage(page, steps.slice(0, 1), dumps, { touch: true });

  // The second tap lands 6 CSS pixels off, some 10 pixels of the screen:
  // too far for a double click with the mouse.
  await page.clock.runFor(1000);
  const box = await page.locator("#screen").boundingBox();
  const zoom = box.width / 640;
  const { x, y } = targetCentre(dumps[1], "#451");
  await page.touchscreen.tap(box.x + (x + 0.5) * zoom, box.y + (y + 0.5) * zoom);
  await page.touchscreen.tap(box.x + (x + 0.5) * zoom + 6, box.y + (y + 0.5) * zoom);
  await page.evaluate(() => window.tolvane.whenIdle());
  await expectRunnerPixels(page, steps, "double tap");
  // The field tapped has the focus, in its text input.
  const focused = await page.evaluate(() => [document.activeElement.inputMode, document.activeElement.value]);
  assert.deepStrictEqual(focused, ["decimal", "50.0"]);
  assert.deepStrictEqual(errors, []);
  await page.context().close();
});

test("a drag of a finger is a drag of the mouse, and moves nothing of the page", async () => {
  const { page, errors } = await openPage(env, phone(844, 390));
  // Across the load impedance's text, from its end to before its first digit.
  const from = [250, 213];
  const to = [221, 213];
  const steps = [["click", "Power Converter"], ["drag", ...from, ...to]];
  const dumps = runHeadless(steps, path.join(env.scratch, "drag.png"));
  await runInPage(page, steps.slice(0, 1), dumps, { touch: true });
  await page.clock.runFor(1000);

  const box = await page.locator("#screen").boundingBox();
  const zoom = box.width / 640;
  const at = ([x, y]) => ({ x: box.x + (x + 0.5) * zoom, y: box.y + (y + 0.5) * zoom });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at(from)] });
  for (let i = 1; i <= 5; i++) {
    const x = from[0] + ((to[0] - from[0]) * i) / 5;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [at([x, from[1]])] });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.evaluate(() => window.tolvane.whenIdle());
  await expectRunnerPixels(page, steps, "touch drag");
  const still = await page.evaluate(() => ({ zoom: visualViewport.scale, x: scrollX, y: scrollY }));
  assert.deepStrictEqual(still, { zoom: 1, x: 0, y: 0 });
  assert.deepStrictEqual(errors, []);
  await page.context().close();
});

test("a long press on a result box copies it, and the page says so for a moment", async () => {
  const { page, errors } = await openPage(env, { ...phone(844, 390), permissions: ["clipboard-read", "clipboard-write"] });
  const open = [["click", "Spoolsmith"], ["type", "10"], ["key", "Enter"]];
  const dumps = runHeadless([...open, ["key", "Ctrl+C"]], path.join(env.scratch, "long-press.png"));
  await runInPage(page, open, dumps, { touch: true });
  await page.clock.runFor(1000);
  await page.evaluate(() => navigator.clipboard.writeText("before"));

  const box = await page.locator("#screen").boundingBox();
  const zoom = box.width / 640;
  const result = dumps[dumps.length - 1].windows[0];
  const cdp = await page.context().newCDPSession(page);
  // Held on the result's lines, then on the Exit button, where a long press
  // is the button's.
  const press = async ([x, y], ms) => {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: box.x + (x + 0.5) * zoom, y: box.y + (y + 0.5) * zoom }] });
    await page.clock.runFor(ms);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await page.evaluate(() => window.tolvane.whenIdle());
  };
  const onLines = [result.client[0] + 40, result.client[1] + 80];
  await press(onLines, 300);
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), "before", "a short press copies nothing");

  await press(onLines, 800);
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), dumps[dumps.length - 1].clipboard);
  const said = await page.evaluate(() => ({
    shown: !document.getElementById("notice").hidden,
    notice: document.getElementById("notice").textContent,
    live: document.getElementById("announce").textContent,
  }));
  assert.deepStrictEqual(said, { shown: true, notice: "Copied Spoolsmith Result", live: "Copied Spoolsmith Result" });
  await page.clock.runFor(3000);
  assert.strictEqual(await page.evaluate(() => document.getElementById("notice").hidden), true, "said for a moment");

  await page.evaluate(() => navigator.clipboard.writeText("before"));
  const exit = result.controls.find((c) => c.text === "Exit").rect;
  await press([exit[0] + 3, exit[1] + 3], 800);
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), "before", "the Exit button copies nothing");
  assert.deepStrictEqual(errors, []);
  await page.context().close();
});

test("a comma typed into a field on a phone arrives as a point", async () => {
  const { page, errors } = await openPage(env, phone(390, 844));
  const open = [["click", "Power Converter"]];
  await runInPage(page, open, runHeadless(open, path.join(env.scratch, "comma-open.png")), { touch: true });
  await page.clock.runFor(1000);
  // The decimal keypad of a decimal-comma locale, then a keyboard's own comma.
  await page.keyboard.insertText("1,5");
  await page.evaluate(() => window.tolvane.whenIdle());
  assert.strictEqual(await page.evaluate(() => document.activeElement.value), "1.5");
  await page.keyboard.type(",2");
  await page.evaluate(() => window.tolvane.whenIdle());
  assert.strictEqual(await page.evaluate(() => document.activeElement.value), "1.5.2");
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Backspace");
  const steps = [...open, ["type", "1.5"], ["key", "Enter"]];
  await page.keyboard.press("Enter");
  await page.evaluate(() => window.tolvane.whenIdle());
  await expectRunnerPixels(page, steps, "comma as a point");
  assert.deepStrictEqual(errors, []);
  await page.context().close();
});
