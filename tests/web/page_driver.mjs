// The browser build behind the native driver's interface: started like `mallday --automation
// ARGS...`, it opens the page in headless chromium with ARGS as its command line and relays JSON
// request lines from standard input to Module.mallday.request, each reply to standard output. So
// the Python scenarios of tests/e2e play the web build too (tools/automation/mallday-web).
import readline from "node:readline";
import { serve, launch } from "./page.mjs";

// The page's own storage stands for the data folder, and a page always draws.
const dropWithValue = new Set(["--data-dir"]);
const dropAlone = new Set(["--headless"]);
const args = [];
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; ++i) {
  if (dropWithValue.has(argv[i])) { ++i; continue; }
  if (!dropAlone.has(argv[i])) args.push(argv[i]);
}
if (!args.includes("--automation")) args.unshift("--automation");

const { server, base } = await serve();
const browser = await launch();
const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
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
  if (/"cmd"\s*:\s*"quit"/.test(line)) break;
}
await browser.close();
server.close();
