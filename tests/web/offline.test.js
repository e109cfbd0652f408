// The installed page: a manifest with the program's icons, and a service
// worker that lets the page start with the network gone and takes each new
// build's files in place of the old.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { runHeadless, readPng, serve, setUp, canvasRgb, firstDifference } = require("./harness");

let env;
test.before(async () => {
  env = await setUp();
});
test.after(async () => {
  if (env) await env.tearDown();
});

async function started(page) {
  await page.evaluate(() => window.tolvane.started);
  assert.strictEqual(await page.evaluate(() => window.tolvane.whenIdle()), "waiting");
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

async function until(condition, what) {
  for (let tries = 0; tries < 100; tries++) {
    if (await condition()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail("waited in vain for " + what);
}

test("the manifest names the page, gives it an id and the program's icon at 192 and 512 pixels", async () => {
  const page = await env.browser.newPage();
  await page.goto(env.server.base + "index.html");
  await started(page);
  const found = await page.evaluate(async () => {
    const link = (rel) => document.querySelector(`link[rel="${rel}"]`).href;
    const manifest = await (await fetch(link("manifest"))).json();
    const size = async (href) => {
      const image = await createImageBitmap(await (await fetch(new URL(href, link("manifest")))).blob());
      return image.width + "x" + image.height;
    };
    return {
      id: manifest.id,
      name: manifest.name,
      display: manifest.display,
      colours: Boolean(manifest.background_color && manifest.theme_color),
      icons: await Promise.all(manifest.icons.map(async (i) => [i.purpose || "any", i.sizes, await size(i.src)])),
      favicon: await size(link("icon")),
    };
  });
  assert.deepStrictEqual(found, {
    id: "/", name: "Tolvane", display: "standalone", colours: true,
    icons: [
      ["any", "192x192", "192x192"], ["any", "512x512", "512x512"],
      ["maskable", "192x192", "192x192"], ["maskable", "512x512", "512x512"],
    ],
    favicon: "32x32",
  });
  // Chromium takes the id as given, and recommends the same.
  const cdp = await page.context().newCDPSession(page);
  const { appId, recommendedId } = await cdp.send("Page.getAppId");
  assert.deepStrictEqual([appId, recommendedId], [new URL(found.id, env.server.base).href, found.id]);
  await page.close();
});

test("the maskable icons are opaque, with the program's icon inside the circle a home screen keeps", async () => {
  const page = await env.browser.newPage();
  await page.goto(env.server.base + "index.html");
  await started(page);
  for (const size of [192, 512]) {
    const found = await page.evaluate(async (size) => {
      const image = await createImageBitmap(await (await fetch(`icon-maskable-${size}.png`)).blob());
      const canvas = new OffscreenCanvas(size, size);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const rgba = context.getImageData(0, 0, size, size).data;
      const at = (x, y) => Array.from(rgba.subarray((y * size + x) * 4, (y * size + x) * 4 + 4));
      const ground = at(0, 0);
      let seeThrough = 0;
      let outside = 0; // pixels of the icon beyond the safe circle
      let reach = 0; // how far from the centre the icon's pixels go, as a share of the side
      const colours = new Set();
      for (let y = 0; y < size; y++) {
        for (let x = 0; x < size; x++) {
          const p = at(x, y);
          if (p[3] !== 255) seeThrough++;
          if (p.every((v, i) => v === ground[i])) continue;
          colours.add(p.slice(0, 3).join(","));
          const distance = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / size;
          if (distance > 0.4) outside++;
          reach = Math.max(reach, distance);
        }
      }
      // Scaled by whole pixels, the icon comes near the edge of the circle
      // (0.4); unscaled it would reach only 0.11 of a 192-pixel side.
      return { ground, seeThrough, outside, filling: reach > 0.25, yellow: colours.has("255,255,0") };
    }, size);
    assert.deepStrictEqual(found, {
      ground: [0, 128, 128, 255], seeThrough: 0, outside: 0, filling: true, yellow: true,
    }, `icon-maskable-${size}.png`);
  }
  await page.close();
});

test("the page starts with the network gone, and a new build replaces the old files", async () => {
  // A copy of the page, to be changed into a new build.
  const site = path.join(env.scratch, "site");
  fs.cpSync(process.env.TOLVANE_WEB, site, { recursive: true });
  const server = await serve(site);
  const context = await env.browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(server.base + "index.html");
    await started(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const [first] = await cacheNames(page);
    assert.match(first, /^tolvane-[0-9a-f]{16}$/);
    // Every file of the page is kept, but the worker itself and the gzip
    // copies, which only the server sends (as the files' encoding).
    const kept = await page.evaluate(async (name) =>
      (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)).filter(Boolean).sort(),
    first);
    assert.deepStrictEqual(kept, fs.readdirSync(site).filter((f) => f !== "sw.js" && !f.endsWith(".gz")).sort());

    server.down = true;
    await page.reload();
    await started(page);
    const shot = path.join(env.scratch, "main.png");
    runHeadless([], shot);
    const expected = readPng(shot);
    const actual = await canvasRgb(page);
    assert.ok(actual.equals(expected.rgb), "offline: " + firstDifference(actual, expected.rgb, expected.width));
    // Help reads its file from the cache too.
    await page.keyboard.press("F1");
    await page.evaluate(() => window.tolvane.whenIdle());
    const help = runHeadless([["key", "F1"]], path.join(env.scratch, "help.png")).at(-1).windows[0].title;
    assert.ok(await page.locator(`[role="dialog"][aria-label="${help}"]`).count(), "no help window offline");

    // The next build: another worker, another page.
    server.down = false;
    const sw = fs.readFileSync(path.join(site, "sw.js"), "utf8");
    fs.writeFileSync(path.join(site, "sw.js"), sw.replace(/const BUILD = "[^"]*"/, 'const BUILD = "0123456789abcdef"'));
    const html = fs.readFileSync(path.join(site, "index.html"), "utf8");
    fs.writeFileSync(path.join(site, "index.html"), html.replace("<title>", '<meta name="build" content="next"><title>'));
    await page.reload();
    await started(page);
    await until(async () => (await cacheNames(page)).join() === "tolvane-0123456789abcdef", "the new build's cache");
    server.down = true;
    await page.reload();
    await started(page);
    assert.strictEqual(await page.locator('meta[name="build"]').getAttribute("content"), "next");
    assert.deepStrictEqual(errors, []);
  } finally {
    await context.close();
    server.close();
  }
});
