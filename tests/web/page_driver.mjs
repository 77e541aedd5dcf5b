// The browser build behind the native driver's interface: started like `mallday --automation
// ARGS...`, it opens the page in headless chromium with ARGS as its command line and relays JSON
// request lines from standard input to Module.mallday.request, each reply to standard output. So
// the Python scenarios of tests/e2e play the web build too (tools/automation/mallday-web).
import readline from "node:readline";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { serve, launch, launchKept } from "./page.mjs";

// The page's own storage stands for the data folder: with --data-dir DIR the browser's profile,
// and so the game's IndexedDB, is kept in DIR/web-profile, so that progress carries over from one
// run to the next as it does natively. A page always draws, so --headless goes too.
let dataDir = null;
const args = [];
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === "--data-dir") { dataDir = argv[++i]; continue; }
  if (argv[i] !== "--headless") args.push(argv[i]);
}
if (!args.includes("--automation")) args.unshift("--automation");

// The storage of a kept profile belongs to the first run's port, noted beside it.
let port = 0;
const portFile = dataDir && path.join(dataDir, "web-port");
if (portFile && existsSync(portFile)) port = Number(readFileSync(portFile, "utf8")) || 0;
const { server, base } = await serve(port);
if (portFile) writeFileSync(portFile, String(server.address().port));
const viewport = { width: 1280, height: 720 };
const browser = dataDir ? await launchKept(path.join(dataDir, "web-profile"), viewport) : await launch();
const page = await browser.newPage(dataDir ? undefined : { viewport });
page.on("console", m => process.stderr.write(m.text() + "\n"));
page.on("pageerror", e => process.stderr.write("page error: " + e.message + "\n"));
await page.goto(base + "index.html?" + args.map(encodeURIComponent).join("&"));
await page.waitForFunction(() => window.Module && Module.mallday, null, { timeout: 120000 });

const input = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
// One request at a time, in order: the game answers each before the next arrives.
for await (const line of input) {
  if (!line.trim()) continue;
  const reply = await page.evaluate(text => Module.mallday.request(text), line);
  process.stdout.write(reply + "\n");
  // As natively, the session ends after `quit` and after a request in which the game quit (an
  // exit button): its reply says "quitting".
  let quitting = false;
  try { quitting = JSON.parse(reply).quitting === true; } catch { /* a reply is always JSON */ }
  if (/"cmd"\s*:\s*"quit"/.test(line) || quitting) break;
}
await browser.close();
server.close();
// Standard input may still be open (the caller waits for the exit after quit).
process.exit(0);
