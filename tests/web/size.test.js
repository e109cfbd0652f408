// What the page costs a phone's link: the module ships without debug
// sections or names, and a first visit, the service worker's copies
// included, crosses the link compressed and in at most half the bytes the
// page took before it was made lean.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { serve, setUp } = require("./harness");

// A first visit to the page as it was before (a 963 KB module with DWARF,
// fetched twice: once by the page, once by the service worker, past the
// HTTP cache), served gzipped by this harness: 590 KB.
const BEFORE_FIRST_VISIT = 590_357;

let env;
test.before(async () => {
  env = await setUp();
});
test.after(async () => {
  if (env) await env.tearDown();
});

// The names of a module's custom sections, in order.
function customSections(bytes) {
  const names = [];
  const leb = (at) => {
    let value = 0;
    let shift = 0;
    for (;;) {
      assert.ok(at.pos < bytes.length, "the module ends inside a section");
      const b = bytes[at.pos++];
      value += (b & 0x7f) * 2 ** shift;
      shift += 7;
      if (b < 0x80) return value;
    }
  };
  assert.strictEqual(bytes.toString("latin1", 0, 4), "\0asm", "not a WebAssembly module");
  const at = { pos: 8 };
  while (at.pos < bytes.length) {
    const kind = bytes[at.pos++];
    const size = leb(at);
    const end = at.pos + size;
    if (kind === 0) {
      const length = leb(at);
      names.push(bytes.toString("utf8", at.pos, at.pos + length));
    }
    at.pos = end;
  }
  return names;
}

test("the shipped module has no debug sections, names or source maps", () => {
  const wasm = fs.readFileSync(path.join(process.env.TOLVANE_WEB, "tolvane.wasm"));
  const shipped = customSections(wasm).filter((name) =>
    /^\.debug|^name$|^sourceMappingURL$|^external_debug_info$/.test(name));
  assert.deepStrictEqual(shipped, []);
  // The check itself finds what it looks for.
  const withNames = Buffer.concat([wasm, Buffer.from([0, 6, 4]), Buffer.from("name"), Buffer.from([0])]);
  assert.ok(customSections(withNames).includes("name"));
});

test("a first visit crosses the link gzipped, in at most half the bytes it took before", async (t) => {
  const server = await serve(process.env.TOLVANE_WEB);
  const context = await env.browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(server.base + "index.html");
    await page.evaluate(() => window.tolvane.started);
    // Until the service worker has every file in its cache.
    const cached = () =>
      page.evaluate(async () => {
        const names = await caches.keys();
        return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
      });
    for (let tries = 0; (await cached()) < 9; tries++) {
      assert.ok(tries < 100, "the service worker never cached the page");
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const bytes = server.sent.reduce((sum, answer) => sum + answer.bytes, 0);
    t.diagnostic(`first visit: ${server.sent.length} answers, ${bytes} bytes (before: ${BEFORE_FIRST_VISIT})`);
    for (const answer of server.sent)
      if (answer.status === 200 && !answer.name.endsWith(".png"))
        assert.ok(answer.gzip, answer.name + " was sent uncompressed");
    // The module crosses once: the worker's copy is "not modified".
    assert.deepStrictEqual(server.sent.filter((a) => a.name === "tolvane.wasm").map((a) => a.status), [200, 304]);
    assert.ok(bytes <= BEFORE_FIRST_VISIT / 2, `${bytes} bytes, more than half of ${BEFORE_FIRST_VISIT}`);
  } finally {
    await context.close();
    server.close();
  }
});
