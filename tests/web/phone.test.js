// The page on phones and tablets: the screen fits the viewport whichever way
// the device is held, taps are clicks, and an edit field takes text from the
// on-screen keyboard, all leaving the runner's pixels.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const path = require("node:path");
const { CALCULATIONS, runHeadless, targetCentre, readPng, setUp, openPage, runInPage, canvasRgb, firstDifference } =
  require("./harness");

let env;
test.before(async () => {
  env = await setUp();
});
test.after(async () => {
  if (env) await env.tearDown();
});

// Reduced motion: the page follows a box at once, without the glide, so
// that a tap finds the screen where it will stay.
const phone = (width, height, motion = "reduce") => ({
  viewport: { width, height }, isMobile: true, hasTouch: true, deviceScaleFactor: 2, reducedMotion: motion,
});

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

// Where a window shows on the page: its rectangle in CSS pixels.
async function shownRect(page, rect) {
  const box = await page.locator("#screen").boundingBox();
  const zoom = box.width / 640;
  return { zoom, rect: [box.x + rect[0] * zoom, box.y + rect[1] * zoom, box.x + rect[2] * zoom, box.y + rect[3] * zoom] };
}

for (const [width, height] of [[390, 844], [844, 390]]) {
  test(`a ${width}x${height} phone shows the active box as large as it fits, then the whole screen again`, async () => {
    const { page, errors } = await openPage(env, phone(width, height));
    const steps = [["click", "Power Converter"], ["click", "Cancel"]];
    const dumps = runHeadless(steps, path.join(env.scratch, "follow.png"));
    await runInPage(page, steps.slice(0, 1), dumps, { touch: true });
    const box = dumps[1].windows.find((w) => w.active);
    const { zoom, rect } = await shownRect(page, box.rect);
    // Inside the viewport, and filling it one way but for the margin.
    assert.ok(rect[0] >= 0 && rect[1] >= 0 && rect[2] <= width + 0.01 && rect[3] <= height + 0.01, JSON.stringify(rect));
    const fill = Math.max((rect[2] - rect[0]) / width, (rect[3] - rect[1]) / height);
    assert.ok(fill > 0.95 && fill < 1, "the box fills " + fill + " of the viewport");
    assert.ok(zoom > Math.min(width / 640, height / 480) * 1.1, "no larger than the whole screen: " + zoom);

    await runInPage(page, steps.slice(1), dumps.slice(1), { touch: true });
    const whole = await page.locator("#screen").boundingBox();
    assert.ok(Math.abs(whole.width - 640 * Math.min(width / 640, height / 480)) < 0.01, "back to " + whole.width);
    await expectRunnerPixels(page, steps, "follow and back");
    assert.deepStrictEqual(errors, []);
    await page.context().close();
  });
}

test("the page glides to a box, and jumps there when less motion is asked for", async () => {
  for (const [motion, duration] of [["no-preference", "0.25s"], ["reduce", "0s"]]) {
    const { page } = await openPage(env, phone(390, 844, motion));
    const stage = await page.evaluate(() => getComputedStyle(document.getElementById("stage")).transitionDuration);
    assert.strictEqual(stage, duration, motion);
    await page.context().close();
  }
});

test("a drag of a box's caption moves the box, and the page follows it after", async () => {
  const { page, errors } = await openPage(env, phone(844, 390));
  const open = [["click", "Power Converter"]];
  const dumps = runHeadless(open, path.join(env.scratch, "open.png"));
  await runInPage(page, open, dumps, { touch: true });
  const r = dumps[1].windows.find((w) => w.active).rect;
  const from = [r[0] + 60, r[1] + 10];
  const to = [from[0] + 40, from[1] + 30];
  const steps = [...open, ["drag", ...from, ...to]];
  runHeadless(steps, path.join(env.scratch, "moved.png"));
  await page.clock.runFor(1000);

  const box = await page.locator("#screen").boundingBox();
  const zoom = box.width / 640;
  const at = ([x, y]) => ({ x: box.x + (x + 0.5) * zoom, y: box.y + (y + 0.5) * zoom });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at(from)] });
  for (let i = 1; i <= 8; i++) {
    const p = [from[0] + ((to[0] - from[0]) * i) / 8, from[1] + ((to[1] - from[1]) * i) / 8];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [at(p)] });
    await page.evaluate(() => window.tolvane.whenIdle());
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.evaluate(() => window.tolvane.whenIdle());
  await expectRunnerPixels(page, steps, "caption drag");
  // The view moved with the box once the finger was up: it is centred again.
  const moved = [r[0] + 40, r[1] + 30, r[2] + 40, r[3] + 30];
  const { rect } = await shownRect(page, moved);
  assert.ok(Math.abs((rect[1] + rect[3]) / 2 - 390 / 2) < 1, "the box is off centre: " + JSON.stringify(rect));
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

// The controls a finger aims at in every input and result box, in CSS
// pixels at the two phone sizes. A control's smaller side is at least 24
// wherever the box, shown that large, would still fit the viewport; the
// figures go to the README.
const TARGET = 24;
const MARGIN = 6; // screen pixels the page shows around a box
const aimedAt = (c) => c.visible && (c.class === "EDIT" || c.class === "BUTTON" || c.class === "BorRadio");

test("touch targets of every input and result box at phone sizes", async () => {
  const figures = [];
  for (const [width, height] of [[390, 844], [844, 390]]) {
    for (const [name, steps] of Object.entries(CALCULATIONS)) {
      const { page } = await openPage(env, phone(width, height));
      const input = runHeadless(steps.slice(0, 1), path.join(env.scratch, "input.png"));
      const all = runHeadless(steps, path.join(env.scratch, "result.png"));
      await runInPage(page, steps.slice(0, 1), input, { touch: true });
      const measure = async (dump, what) => {
        const w = dump.windows.find((x) => x.active);
        const { zoom } = await shownRect(page, w.rect);
        const sides = w.controls.filter(aimedAt).map((c) => Math.min(c.rect[2] - c.rect[0], c.rect[3] - c.rect[1]));
        const least = Math.min(...sides);
        const need = TARGET / least; // the zoom at which the smallest reaches the target
        const boxW = w.rect[2] - w.rect[0] + 2 * MARGIN, boxH = w.rect[3] - w.rect[1] + 2 * MARGIN;
        const fits = boxW * need <= width && boxH * need <= height;
        if (fits) assert.ok(least * zoom >= TARGET - 0.01, `${name} ${what} at ${width}x${height}: ${least * zoom}`);
        const whole = Math.min(width / 640, height / 480);
        figures.push(
          `${width}x${height} ${name} ${what}: smallest ${least} pixels, ${(least * whole).toFixed(1)} CSS px on the ` +
            `whole screen, ${(least * zoom).toFixed(1)} at the page's ${zoom.toFixed(2)}`
        );
      };
      await measure(input[input.length - 1], "input");
      await runInPage(page, steps.slice(1), all.slice(1), { touch: false });
      await measure(all[all.length - 1], "result");
      await page.context().close();
    }
  }
  console.log(figures.join("\n"));
});

// Two fingers spread over the screen zoom the view about them and give the
// program nothing; a tap after finds its control through the new view.
test("a pinch zooms and pans the screen, and a tap after it still clicks", async () => {
  const { page, errors } = await openPage(env, phone(390, 844));
  const steps = [["click", "Power Converter"]];
  const dumps = runHeadless(steps, path.join(env.scratch, "pinch.png"));
  const before = await page.locator("#screen").boundingBox();
  const zoom = before.width / 640;
  const { x, y } = targetCentre(dumps[0], "Power Converter");
  const mid = { x: before.x + (x + 0.5) * zoom, y: before.y + (y + 0.5) * zoom };
  const fingers = (spread, shift) => [
    { x: mid.x - spread + shift, y: mid.y + shift, id: 1 },
    { x: mid.x + spread + shift, y: mid.y + shift, id: 2 },
  ];
  const cdp = await page.context().newCDPSession(page);
  await page.clock.runFor(1000);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [fingers(30, 0)[0]] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(30, 0) });
  for (let i = 1; i <= 6; i++) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(30 + i * 10, 0) });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.evaluate(() => window.tolvane.whenIdle());

  const after = await page.locator("#screen").boundingBox();
  assert.ok(Math.abs(after.width / before.width - 3) < 0.01, "zoomed " + after.width / before.width + " times");
  // Across, the point between the fingers is the same point of the screen;
  // down, the screen, now taller than the viewport, is moved to cover it.
  const under = (mid.x - after.x) / (after.width / 640);
  assert.ok(Math.abs(under - (x + 0.5)) < 0.5, "under the fingers: " + under);
  assert.ok(after.y <= 0.01 && after.y + after.height >= 844 - 0.01, "the viewport is not covered: " + JSON.stringify(after));
  const still = await page.evaluate(() => ({ zoom: visualViewport.scale, x: scrollX, y: scrollY }));
  assert.deepStrictEqual(still, { zoom: 1, x: 0, y: 0 });
  const untouched = path.join(env.scratch, "untouched.png");
  runHeadless([], untouched);
  const shot = readPng(untouched);
  const rgb = await canvasRgb(page);
  assert.ok(rgb.equals(shot.rgb), "the pinch reached the program: " + firstDifference(rgb, shot.rgb, shot.width));

  // Two fingers moved together pan; the view stops where the screen still covers it.
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [fingers(40, 0)[0]] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(40, 0) });
  for (let i = 1; i <= 5; i++) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(40, i * 400) });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  const panned = await page.locator("#screen").boundingBox();
  assert.ok(Math.abs(panned.x) < 0.01 && Math.abs(panned.y) < 0.01, "panned past the edge: " + JSON.stringify(panned));

  await runInPage(page, steps, dumps, { touch: true });
  await expectRunnerPixels(page, steps, "tap after a pinch");
  assert.deepStrictEqual(errors, []);
  await page.context().close();
});
