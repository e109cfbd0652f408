// The page's first frame on a field phone's link, against a floor page,
// side by side in one run: headless Chromium with its network emulation at
// a slow mobile profile (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip)
// and the CPU slowed down 4 times, a fresh browser context (empty caches)
// for each load, the pages alternating. Time from the navigation to the
// first frame (performance.now() when it is shown), median of the runs.
// Also what each file of the page crosses the link as, gzipped.
//
//   node bench/web_first_paint.js PAGE_FOLDER [RUNS] [BEFORE_FOLDER]
//
// The floor is an HTML page whose module paints one 640 x 480 frame on a
// canvas. A BEFORE_FOLDER (another build of the page) is measured in the
// same run, for a comparison. Needs CHROMIUM and the browser tests'
// node_modules (tests/web: npm ci).
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require(path.join(__dirname, "../tests/web/node_modules/playwright-core"));
const { serve } = require(path.join(__dirname, "../tests/web/harness"));

const PROFILE = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;

const FLOOR_HTML = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>floor</title></head>
<body><canvas id="screen" width="640" height="480"></canvas><script type="module" src="floor.js"></script></body></html>
`;
const FLOOR_JS = `const canvas = document.getElementById("screen");
const context = canvas.getContext("2d");
const image = context.createImageData(640, 480);
new Uint32Array(image.data.buffer).fill(0xff808000);
context.putImageData(image, 0, 0);
requestAnimationFrame(() => { window.floorPaintMs = performance.now(); });
`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function firstPaint(browser, server, read) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", PROFILE);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU_SLOWDOWN });
    await page.goto(server.base + "index.html", { waitUntil: "commit" });
    await page.waitForFunction(read, null, { timeout: 60000, polling: 50 });
    return await page.evaluate(read);
  } finally {
    await context.close();
  }
}

function row(name, ours, floor, unit, target) {
  const ratio = floor ? (ours / floor).toFixed(2) + "x" : "-";
  const judged = target ? (ours / floor <= target ? "met" : "not met") : "";
  console.log(
    `| ${name.padEnd(40)} | ${ours.toFixed(1).padStart(12)} | ${(floor ? floor.toFixed(1) : "-").padStart(12)} | ` +
      `${unit.padEnd(5)} | ${ratio.padStart(8)} | ${(target ? "<= " + target + "x" : "").padEnd(8)} | ${judged.padEnd(7)} |`
  );
}

async function main() {
  const [folder, runsText, beforeFolder] = process.argv.slice(2);
  if (!folder) throw new Error("usage: node bench/web_first_paint.js PAGE_FOLDER [RUNS] [BEFORE_FOLDER]");
  const runs = Number(runsText || 9);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tolvane-web-bench-"));
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "chromium",
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  try {
    fs.writeFileSync(path.join(scratch, "index.html"), FLOOR_HTML);
    fs.writeFileSync(path.join(scratch, "floor.js"), FLOOR_JS);
    const pages = [
      { name: "the page", server: await serve(folder), read: () => window.tolvane && window.tolvane.firstPaintMs },
      { name: "floor page", server: await serve(scratch), read: () => window.floorPaintMs },
    ];
    if (beforeFolder)
      pages.push({ name: "the page before", server: await serve(beforeFolder),
        read: () => window.tolvane && window.tolvane.firstPaintMs });
    const times = pages.map(() => []);
    for (let i = 0; i < runs; i++)
      for (const [k, p] of pages.entries()) times[k].push(await firstPaint(browser, p.server, p.read));
    const [ours, floor, before] = times.map(median);
    console.log(`\n### The page's first frame on a slow mobile link (1.6 Mbit/s, 150 ms RTT, CPU / ${CPU_SLOWDOWN}), ` +
      `ms from navigation, median of ${runs} alternating cold loads\n`);
    console.log("| figure                                   |         ours |        floor | unit  |    ratio | target   |         |");
    console.log("|------------------------------------------|--------------|--------------|-------|----------|----------|---------|");
    row("first frame, against the floor page", ours, floor, "ms", 1.5);
    if (before !== undefined) row("first frame of the page before, same", before, floor, "ms", 0);
    console.log("\n### What a first visit's files are, and cross the link as, gzipped (the service worker's copies come back as \"not modified\")\n");
    console.log("| file | bytes | gzipped |\n|---|---:|---:|");
    let total = 0;
    for (const name of fs.readdirSync(folder).filter((f) => !f.endsWith(".gz")).sort()) {
      const bytes = fs.readFileSync(path.join(folder, name));
      const packed = name.endsWith(".png") ? bytes.length : zlib.gzipSync(bytes, { level: 9 }).length;
      total += packed;
      console.log(`| ${name} | ${bytes.length} | ${packed} |`);
    }
    console.log(`| every file once | | ${total} |`);
    for (const p of pages) p.server.close();
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error("web_first_paint: " + error.message);
  process.exit(1);
});
