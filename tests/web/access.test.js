// The page's accessible view against the runner's dump of the same state:
// the windows as dialogs, their controls by role, name and state, the
// focus, and the painted lines of a result box; what is done there reaches
// the program as its own clicks and keys; axe-core finds nothing serious.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const path = require("node:path");
const { CALCULATIONS, runHeadless, targetText, readPng, setUp, openPage, runInPage, canvasRgb, firstDifference } = require("./harness");

let env;
test.before(async () => {
  env = await setUp();
});
test.after(async () => {
  if (env) await env.tearDown();
});

const VIEWPORT = { viewport: { width: 1320, height: 1000 } };
const words = (text) => text.replace(/\s+/g, " ").trim();

const BOXES = [
  { name: "main screen", steps: [] },
  { name: "main screen after Tab and Tab", steps: [["key", "Tab"], ["key", "Tab"]] },
  { name: "power converter input", steps: [["click", "Power Converter"]] },
  { name: "power converter result", steps: CALCULATIONS.power },
  { name: "coil winder result", steps: CALCULATIONS.coil },
  { name: "cap code reader result", steps: CALCULATIONS.cap },
  { name: "diplexer result", steps: CALCULATIONS.diplexer },
  { name: "vfo result", steps: CALCULATIONS.vfo },
  { name: "articles", steps: [["click", "Articles"]] },
  { name: "articles, two lines down", steps: [["click", "Articles"], ["key", "Down"], ["key", "Down"]] },
  { name: "help", steps: [["click", "Power Converter"], ["click", "Help"]] },
];

// What the view shows of each window, read the way assistive technology
// reads it (roles, names, states), beside what the dump says.
async function readView(page) {
  return page.evaluate(() => {
    const name = (e) => {
      const ids = e.getAttribute("aria-labelledby");
      if (ids) return ids.split(" ").map((id) => document.getElementById(id).textContent.trim()).join(" ");
      if (e.getAttribute("aria-label")) return e.getAttribute("aria-label");
      if (e.labels && e.labels.length) return e.labels[0].textContent.trim();
      return e.textContent.trim();
    };
    const focusOf = (d) => {
      const e = document.activeElement;
      if (!d.contains(e)) return null;
      if (e === d) return "dialog";
      if (e.getAttribute("role") === "listbox") return "list";
      return e.type === "text" ? "edit:" + e.value : name(e);
    };
    return [...document.querySelectorAll('#view [role="dialog"]')].map((d) => ({
      name: name(d),
      inert: d.inert,
      buttons: [...d.querySelectorAll("button")].map((b) => ({ name: name(b), disabled: b.disabled })),
      edits: [...d.querySelectorAll('input[type="text"]')].map((e) => ({ name: name(e), value: e.value })),
      radios: [...d.querySelectorAll('input[type="radio"]')].map((r) => ({ name: name(r), checked: r.checked })),
      groups: [...d.querySelectorAll('[role="radiogroup"]')].map(name),
      lists: [...d.querySelectorAll('[role="listbox"]')].map((l) => ({
        items: [...l.querySelectorAll('[role="option"]')].map((o) => o.textContent),
        selected: [...l.querySelectorAll('[role="option"]')].findIndex((o) => o.getAttribute("aria-selected") === "true"),
      })),
      text: d.textContent,
      focused: focusOf(d),
    }));
  });
}

function expectedView(window) {
  const of = (cls) => window.controls.filter((c) => c.class === cls && c.visible);
  const focused = window.controls.find((c) => c.focus);
  return {
    buttons: of("BUTTON").map((c) => ({ name: targetText(c.text), disabled: !c.enabled })),
    edits: of("EDIT").map((c) => c.text),
    radios: of("BorRadio").map((c) => ({ name: targetText(c.text), checked: c.checked })),
    lists: of("LISTBOX").map((c) => ({ items: c.items.map((item) => item.trim()), selected: c.selected })),
    focused: !window.active ? null : !focused ? "dialog" : focused.class === "EDIT" ? "edit:" + focused.text
      : focused.class === "LISTBOX" ? "list" : targetText(focused.text),
  };
}

for (const { name, steps } of BOXES) {
  test("the accessible view follows the windows: " + name, async () => {
    const dumps = runHeadless(steps, path.join(env.scratch, "view.png"));
    const state = dumps.at(-1);
    const { page, errors } = await openPage(env, VIEWPORT);
    await runInPage(page, steps, dumps);
    const shown = await readView(page);

    // The bottom window first, as one reads them.
    const windows = state.windows.slice().reverse();
    assert.deepStrictEqual(shown.map((d) => [d.name, d.inert]), windows.map((w) => [targetText(w.title), !w.enabled]));
    windows.forEach((w, n) => {
      const view = shown[n];
      const want = expectedView(w);
      assert.deepStrictEqual(view.buttons, want.buttons, w.title + ": buttons");
      assert.deepStrictEqual(view.edits.map((e) => e.value), want.edits, w.title + ": edit fields");
      assert.ok(view.edits.every((e) => e.name !== ""), w.title + ": an edit field without a name");
      assert.deepStrictEqual(view.radios, want.radios, w.title + ": radio buttons");
      assert.deepStrictEqual(view.lists, want.lists, w.title + ": list boxes");
      assert.strictEqual(view.focused, want.focused, w.title + ": the focus");
      for (const t of w.text)
        if (t.text.trim()) assert.ok(words(view.text).includes(words(t.text)), w.title + ": no painted line " + t.text);
    });
    // A box that opened over the main screen was announced.
    if (state.windows.length > 1) {
      const top = state.windows[0];
      assert.ok((await page.textContent("#announce")).startsWith(targetText(top.title)), "no announcement of " + top.title);
    }
    assert.deepStrictEqual(errors, []);
    await page.context().close();
  });
}

// Each field and group named by the text that goes with it on the box.
const NAMES = [
  { steps: [["click", "Power Converter"]], role: "textbox", names: ["Enter the measured voltage", "Enter the load impedance"] },
  { steps: [["click", "Power Converter"]], role: "radiogroup", names: ["Select the voltage type"] },
  { steps: [["click", "Spoolsmith"]], role: "radiogroup", names: ["Select a Powdered-Iron Core Type"] },
  {
    steps: [["click", "Cap Code Reader"]],
    role: "radiogroup",
    names: ["Select the letter following the third digit", "Select the third digit"],
  },
  {
    steps: [["click", "Universal VFO"]],
    role: "textbox",
    names: [
      "Enter the lower limit VFO frequency in MHz",
      "Enter the upper limit VFO frequency in MHz",
      "Enter the variation of the main variable capacitor C1 in picofarads",
      "Pick a value in ( pf ) for capacitor C3",
    ],
  },
];

for (const { steps, role, names } of NAMES) {
  test(`the ${role}s of ${steps[0][1]} are named by their texts`, async () => {
    const { page } = await openPage(env, VIEWPORT);
    await runInPage(page, steps, runHeadless(steps, path.join(env.scratch, "names.png")));
    const dialog = page.getByRole("dialog").last();
    const found = [];
    for (const element of await dialog.getByRole(role).all()) {
      found.push(await element.evaluate((e) => e.getAttribute("aria-labelledby")
        .split(" ").map((id) => document.getElementById(id).textContent.trim()).join(" ")));
    }
    assert.deepStrictEqual(found, names);
    await page.context().close();
  });
}

test("pressing, checking and typing in the view are the program's clicks and keys", async () => {
  const steps = [["click", "Power Converter"], ["type", "10"], ["click", "RMS"], ["click", "Calculate"]];
  const shot = path.join(env.scratch, "done.png");
  runHeadless(steps, shot);
  const { page, errors } = await openPage(env, VIEWPORT);
  // As a screen reader does it: the element's own click, and keys.
  const press = async (role, name) => {
    await page.clock.runFor(1000);
    await page.getByRole(role, { name, exact: true }).dispatchEvent("click");
    await page.evaluate(() => window.tolvane.whenIdle());
  };
  await press("button", "Power Converter");
  await page.clock.runFor(1000);
  await page.keyboard.type("10");
  await page.evaluate(() => window.tolvane.whenIdle());
  assert.strictEqual(await page.getByRole("textbox", { name: "Enter the measured voltage" }).inputValue(), "10");
  await press("radio", "RMS");
  assert.strictEqual(await page.getByRole("radio", { name: "RMS" }).isChecked(), true);
  await press("button", "Calculate");
  const expected = readPng(shot);
  const actual = await canvasRgb(page);
  assert.ok(actual.equals(expected.rgb), "done in the view: " + firstDifference(actual, expected.rgb, expected.width));
  assert.deepStrictEqual(errors, []);
  await page.context().close();
});

test("a field the screen reader moves to takes the program's focus with the caret at its end", async () => {
  const { page } = await openPage(env, VIEWPORT);
  const steps = [["click", "Power Converter"]];
  await runInPage(page, steps, runHeadless(steps, path.join(env.scratch, "focus.png")));
  const load = page.getByRole("textbox", { name: "Enter the load impedance" });
  await load.focus();
  await page.evaluate(() => window.tolvane.whenIdle());
  await page.keyboard.type("0");
  await page.evaluate(() => window.tolvane.whenIdle());
  assert.strictEqual(await load.inputValue(), "50.00");
  assert.strictEqual(await load.evaluate((e) => e === document.activeElement), true);
  await page.context().close();
});

// The page in a few states, each of which axe-core checks whole.
const AXE = [
  { name: "main screen", steps: [] },
  { name: "an input box", steps: [["click", "Power Converter"]] },
  { name: "a result box", steps: CALCULATIONS.power },
  { name: "a list", steps: [["click", "Articles"]] },
  { name: "help", steps: [["click", "Power Converter"], ["click", "Help"]] },
];

for (const { name, steps } of AXE) {
  test("axe-core finds nothing serious or critical: " + name, async () => {
    const { page } = await openPage(env, VIEWPORT);
    await runInPage(page, steps, runHeadless(steps, path.join(env.scratch, "axe.png")));
    // axe-core waits on timers of its own.
    await page.clock.resume();
    await page.addScriptTag({ path: require.resolve("axe-core/axe.min.js") });
    const result = await page.evaluate(() => window.axe.run(document));
    const found = result.violations
      .filter((v) => v.impact === "serious" || v.impact === "critical")
      .map((v) => v.id + ": " + v.nodes.map((n) => n.target.join(" ")).join(", "));
    assert.deepStrictEqual(found, []);
    await page.context().close();
  });
}
