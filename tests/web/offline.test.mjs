// The page as a real site serves it (scripts/web-serve.sh: nginx with the precompressed files),
// installed by its service worker: the files arrive compressed with the right headers, chromium
// finds the page installable, a second visit starts with the server gone, and a new version
// replaces the kept one.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { chmodSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { buildDir, freePort, keepShot, launch, request } from "./page.mjs";

const root = path.resolve(import.meta.dirname, "../..");
let site, port, nginx, browser;

// nginx on a copy of the build (the test gives it a new version later), in the foreground.
async function startNginx() {
  nginx = spawn(path.join(root, "scripts/web-serve.sh"), [String(port)], {
    stdio: "ignore", env: { ...process.env, MALLDAY_WEB_BUILD_DIR: site, MALLDAY_WEB_RUN_DIR: path.join(site, "..", "run") },
  });
  for (let i = 0; i < 100; ++i) {
    try { if ((await fetch(`http://127.0.0.1:${port}/sw.js`)).ok) return; } catch { /* not up yet */ }
    await new Promise(r => setTimeout(r, 50));
  }
  throw new Error("nginx did not answer");
}
async function stopNginx() {
  const gone = new Promise(done => nginx.once("exit", done));
  nginx.kill("SIGTERM");
  await gone;
}

before(async () => {
  const dir = mkdtempSync(path.join(tmpdir(), "mallday-web-site-"));
  chmodSync(dir, 0o755);  // nginx's workers run as another user
  site = path.join(dir, "site");
  cpSync(buildDir, site, { recursive: true, filter: from => !from.includes(`${path.sep}game`) });
  port = await freePort();
  await startNginx();
  browser = await launch();
});
after(async () => {
  if (nginx && nginx.exitCode === null) await stopNginx();
  await browser?.close();
  if (site) rmSync(path.dirname(site), { recursive: true, force: true });
});

// Polls an async check in the page (waitForFunction takes a promise for a truthy answer).
async function until(page, check, arg, what) {
  for (const end = Date.now() + 60000; Date.now() < end; await new Promise(r => setTimeout(r, 250)))
    if (await page.evaluate(check, arg)) return;
  throw new Error("timed out waiting until " + what);
}

const kept = page => page.evaluate(async () => {
  const names = await caches.keys();
  const files = {};
  for (const name of names) files[name] = (await (await caches.open(name)).keys()).length;
  return files;
});

test("served compressed, kept by the service worker, started again with the server gone", async () => {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 } });
  const page = await context.newPage();
  const sent = {};
  page.on("response", async r => {
    const name = new URL(r.url()).pathname.slice(1);
    if (/^mallday\.(wasm|data|js)$/.test(name) && !r.fromServiceWorker()) sent[name] = await r.allHeaders();
  });
  const url = `http://127.0.0.1:${port}/index.html?--automation&--scene&Menus`;
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.mallday, null, { timeout: 60000 });
  for (const name of ["mallday.wasm", "mallday.data", "mallday.js"]) {
    assert.equal(sent[name]?.["content-encoding"], "br", `${name} arrives as brotli: ${JSON.stringify(sent[name])}`);
    assert.equal(sent[name]["vary"], "Accept-Encoding");
    assert.match(sent[name]["cache-control"], /immutable/);
  }
  assert.equal(sent["mallday.wasm"]["content-type"], "application/wasm");

  const version = readFileSync(path.join(site, "sw.js"), "utf8").match(/const VERSION = "(\w+)"/)[1];
  await until(page, async v => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open("mallday-" + v);
    return (await cache.keys()).length === 8 && !!navigator.serviceWorker.controller;
  }, version, "the service worker keeps the files");

  // What chromium itself asks of an installable page (manifest, icons, a worker that answers).
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  // (A test's browser context is a private one, which chromium never installs from.)
  assert.deepEqual(installabilityErrors.filter(e => e.errorId !== "in-incognito"), []);
  const { url: manifestUrl, errors: manifestErrors } = await cdp.send("Page.getAppManifest");
  assert.match(manifestUrl, /manifest\.webmanifest$/);
  assert.deepEqual(manifestErrors, []);

  await stopNginx();
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.mallday, null, { timeout: 60000 });
  const reply = await request(page, { cmd: "step", frames: 30 });
  assert.equal(reply.ok, true);
  assert.equal((await request(page, { cmd: "scene" })).name, "Menus");
  const shot = await page.locator("canvas").screenshot();
  keepShot("offline-menus.png", shot);
  assert.ok(shot.length > 20000, "the menu is drawn offline");

  // A new version: the page and its worker name other files; once online again the worker keeps
  // those and drops the old ones.
  const next = "0" + version.slice(1);
  for (const name of ["index.html", "sw.js"]) {
    const file = path.join(site, name);
    writeFileSync(file, readFileSync(file, "utf8").replaceAll(version, next));
    rmSync(file + ".gz", { force: true });
    rmSync(file + ".br", { force: true });
  }
  await startNginx();
  await page.reload();
  await until(page, async v => (await caches.keys()).join() === "mallday-" + v &&
                               (await (await caches.open("mallday-" + v)).keys()).length === 8,
              next, "the new version replaces the kept one");
  assert.deepEqual(await kept(page), { ["mallday-" + next]: 8 });
  await context.close();
});
