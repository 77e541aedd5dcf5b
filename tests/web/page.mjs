// Serving build-web/ and opening it in Debian's chromium through playwright-core, for the tests.
import { createServer } from "node:http";
import { mkdirSync, writeFileSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { chromium } from "playwright-core";

const root = path.resolve(import.meta.dirname, "../..");
export const buildDir = process.env.MALLDAY_WEB_BUILD_DIR || path.join(root, "build-web");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
                ".webmanifest": "application/manifest+json", ".png": "image/png" };

// The ports the tests listen on: from MALLDAY_WEB_TEST_PORT on (the next one when a port is
// taken, as by another test file running at the same time), or any free one when it is unset.
const firstPort = Number(process.env.MALLDAY_WEB_TEST_PORT || 0);
let nextPort = firstPort;

async function listen(server, port) {
  await new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => { server.off("error", fail); ok(); });
  });
}

// Listens on `port`, or on the next port the tests may use.
async function listenOnTestPort(server, port) {
  if (port || !firstPort) return listen(server, port);
  for (let tries = 0; tries < 200; ++tries) {
    const candidate = nextPort++;
    try { return await listen(server, candidate); } catch (error) { if (error.code !== "EADDRINUSE") throw error; }
  }
  throw new Error(`no free port from MALLDAY_WEB_TEST_PORT=${firstPort} on`);
}

// A port for a server the tests start in another process (nginx): free at the time of asking.
export async function freePort() {
  const probe = createServer();
  await listenOnTestPort(probe, 0);
  const { port } = probe.address();
  await new Promise(done => probe.close(done));
  return port;
}

// Serves on `port` (0: a test port, see above). IndexedDB belongs to the address with its port,
// so a run that keeps the game's storage serves on the port the first run had.
export async function serve(port = 0) {
  const server = createServer(async (req, res) => {
    const name = path.basename(new URL(req.url, "http://x").pathname) || "index.html";
    try {
      const body = await readFile(path.join(buildDir, name));
      res.writeHead(200, { "content-type": types[path.extname(name)] || "application/octet-stream" });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await listenOnTestPort(server, port);
  return { server, base: `http://127.0.0.1:${server.address().port}/` };
}

function chromiumPath() {
  if (process.env.MALLDAY_CHROMIUM) return process.env.MALLDAY_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

const browserArgs = {
    executablePath: chromiumPath(),
    headless: true,
    args: ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--no-first-run", "--disable-quic"],
};

// One browser for a test file; a fresh user-data folder each launch, so IndexedDB starts empty.
// `extraArgs` go to chromium as well (--disable-webgl2, say).
export async function launch(extraArgs = []) {
  return chromium.launch({ ...browserArgs, args: [...browserArgs.args, ...extraArgs] });
}

// A browser whose profile (and so the game's IndexedDB) is kept in `folder` between launches.
export async function launchKept(folder, viewport) {
  return chromium.launchPersistentContext(folder, { ...browserArgs, viewport });
}

// Opens the page with the given command line; resolves once the in-page driver answers.
export async function openGame(context, base, args) {
  const page = await context.newPage();
  // The game's log arrives as warnings; errors are the page's own (script, WebGL, loading).
  const lines = [], errors = [];
  page.on("console", m => { lines.push(m.text()); if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", e => errors.push(e.message));
  await page.goto(base + "index.html?" + args.map(encodeURIComponent).join("&"));
  await page.waitForFunction(() => window.Module && Module.mallday, null, { timeout: 60000 });
  return { page, lines, errors };
}

export async function request(page, message) {
  const line = await page.evaluate(text => Module.mallday.request(text), JSON.stringify(message));
  return JSON.parse(line);
}

// With MALLDAY_WEB_SHOTS=DIR the tests leave the pictures they take there, to look at.
export function keepShot(name, png) {
  if (!process.env.MALLDAY_WEB_SHOTS) return;
  mkdirSync(process.env.MALLDAY_WEB_SHOTS, { recursive: true });
  writeFileSync(path.join(process.env.MALLDAY_WEB_SHOTS, name), png);
}
