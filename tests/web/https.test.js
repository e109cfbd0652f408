// The page away from localhost: over plain http it runs and says that it
// cannot be kept for offline use; over HTTPS, served as the README's "Over
// HTTPS at home" does (its own authority, a certificate for the server's
// name, web/serve_https.py), it is kept. The browser reaches both under a
// name of the home network, tolvane.test, which it resolves to this machine,
// and takes the server's key as a phone that trusts the authority takes the
// certificate.
"use strict";

const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const readline = require("node:readline");
const { execFileSync, spawn } = require("node:child_process");
const { setUp } = require("./harness");

const HOST = "tolvane.test";
const SERVE_HTTPS = path.join(__dirname, "..", "..", "web", "serve_https.py");

let env;
let keys;
let server;
let port;

// The README's commands, with the name of the server in place of its address.
function makeCertificates(folder) {
  const openssl = (...args) => execFileSync("openssl", args, { cwd: folder, stdio: ["ignore", "pipe", "pipe"] });
  openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "825", "-subj", "/CN=Tolvane at home",
    "-keyout", "ca.key", "-out", "ca.crt");
  openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + HOST, "-keyout", "server.key", "-out", "server.csr");
  fs.writeFileSync(path.join(folder, "server.ext"), `subjectAltName=DNS:${HOST}\nextendedKeyUsage=serverAuth\n`);
  openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-days", "825",
    "-extfile", "server.ext", "-out", "server.crt");
  // What a phone that trusts the authority checks: the chain, the name and the use.
  openssl("verify", "-CAfile", "ca.crt", "-verify_hostname", HOST, "-purpose", "sslserver", "server.crt");
  const publicKey = openssl("x509", "-in", "server.crt", "-noout", "-pubkey");
  const der = execFileSync("openssl", ["pkey", "-pubin", "-outform", "der"], { input: publicKey });
  return execFileSync("openssl", ["dgst", "-sha256", "-binary"], { input: der }).toString("base64");
}

// Starts the server on a free port and waits for its first line, which names it.
function startServer(certificate, key) {
  // Its log of requests stays out of the tests' output, but for its last words.
  const child = spawn("python3", [SERVE_HTTPS, process.env.TOLVANE_WEB, certificate, key, "0"], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  let said = "";
  child.stderr.on("data", (data) => (said = (said + data).slice(-2000)));
  return new Promise((resolve, reject) => {
    child.on("error", reject);
    child.on("exit", (code) => reject(new Error("serve_https.py ended with status " + code + ": " + said)));
    readline.createInterface({ input: child.stdout }).once("line", (line) => {
      const found = line.match(/:(\d+)\//);
      if (found) resolve({ child, port: Number(found[1]) });
      else reject(new Error("serve_https.py said: " + line));
    });
  });
}

test.before(async () => {
  keys = fs.mkdtempSync(path.join(os.tmpdir(), "tolvane-https-"));
  const spki = makeCertificates(keys);
  ({ child: server, port } = await startServer(path.join(keys, "server.crt"), path.join(keys, "server.key")));
  env = await setUp([`--host-resolver-rules=MAP ${HOST} 127.0.0.1`, "--ignore-certificate-errors-spki-list=" + spki]);
});
test.after(async () => {
  if (env) await env.tearDown();
  if (server) {
    server.removeAllListeners("exit");
    server.kill();
  }
  if (keys) fs.rmSync(keys, { recursive: true, force: true });
});

async function open(url) {
  const context = await env.browser.newContext({ viewport: { width: 700, height: 560 } });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url);
  await page.evaluate(() => window.tolvane.started);
  return { context, page, errors };
}

// The notice, and whether the screen still fits the window with it.
const layout = (page) =>
  page.evaluate(() => {
    const notice = document.getElementById("insecure");
    const stage = document.getElementById("stage").getBoundingClientRect();
    return {
      secure: window.isSecureContext,
      notice: notice.hidden ? "" : notice.textContent.replace(/\s+/g, " ").trim(),
      fits: stage.top >= 0 && stage.bottom <= window.innerHeight,
      width: stage.width,
    };
  });

test("over plain http away from localhost, the page runs and says offline use needs HTTPS", async () => {
  const { context, page, errors } = await open(`http://${HOST}:${env.server.address().port}/index.html`);
  try {
    const shown = await layout(page);
    assert.strictEqual(shown.secure, false);
    assert.match(shown.notice, /^Offline use needs HTTPS or localhost: /);
    // 700 x 560 holds the screen once, the notice above it.
    assert.deepStrictEqual([shown.fits, shown.width], [true, 640]);
    assert.strictEqual(await page.evaluate(() => "serviceWorker" in navigator), false);

    // OK puts the notice away; the screen is still there, still fitting.
    await page.getByRole("button", { name: "OK" }).click();
    assert.deepStrictEqual(await layout(page), { secure: false, notice: "", fits: true, width: 640 });
    assert.deepStrictEqual(errors, []);
  } finally {
    await context.close();
  }
});

test("over HTTPS as the README serves it, the page is kept for offline use and says nothing", async () => {
  const { context, page, errors } = await open(`https://${HOST}:${port}/`);
  try {
    assert.deepStrictEqual(await layout(page), { secure: true, notice: "", fits: true, width: 640 });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.match((await page.evaluate(() => caches.keys()))[0], /^tolvane-[0-9a-f]{16}$/);
    // The server names each file's kind as the page needs it.
    const kinds = await page.evaluate(async () =>
      Promise.all(
        ["sw.js", "tolvane.wasm", "manifest.webmanifest"].map(async (f) => (await fetch(f)).headers.get("content-type"))
      )
    );
    assert.deepStrictEqual(kinds, ["text/javascript", "application/wasm", "application/manifest+json"]);
    assert.deepStrictEqual(errors, []);
  } finally {
    await context.close();
  }
});
