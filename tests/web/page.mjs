// Serving build-web/ and opening it in Debian's chromium through playwright-core, for the tests.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { chromium } from "playwright-core";

const root = path.resolve(import.meta.dirname, "../..");
export const buildDir = process.env.MALLDAY_WEB_BUILD_DIR || path.join(root, "build-web");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

// Serves on `port` (0: any free one). IndexedDB belongs to the address with its port, so a run
// that keeps the game's storage serves on the port the first run had.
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
  await new Promise((ok, fail) => { server.once("error", fail); server.listen(port, "127.0.0.1", ok); });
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
export async function launch() {
  return chromium.launch(browserArgs);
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
