// The browser build in numbers, in headless chromium on SwiftShader, served by the shipped nginx
// site (scripts/web-serve.sh: the files precompressed): the bytes as sent, from page load to the
// first drawn frame of "Splash" on loopback and on a throttled link (10 Mbit/s, 100 ms latency),
// frames per second of "Menus", "Sandbox" and a level in play, and the level on a phone-sized
// page (844 x 390 at pixel ratio 3) beside the desktop page (1280 x 720) in the same run.
// Run by bench/web_page.sh (which also gives the download sizes); prints a table and writes the
// figures as JSON to the file named by MALLDAY_BENCH_OUT.
//
// "Drawn" is the first frame the game finished after it logged "scene 'Splash' loaded", counted
// when the browser next calls the page back for a frame, so that frame has gone to the screen.
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { buildDir, freePort } from "../tests/web/page.mjs";

const root = path.resolve(import.meta.dirname, "..");
const { chromium } = await import(path.join(root, "tests/web/node_modules/playwright-core/index.mjs"));

const loads = Number(process.env.MALLDAY_BENCH_LOADS || 5);
const sampleSeconds = Number(process.env.MALLDAY_BENCH_SECONDS || 10);
const level = process.env.MALLDAY_BENCH_LEVEL || "15";  // the busy pavements (bench_levels.cpp)
const throttledLoads = Number(process.env.MALLDAY_BENCH_THROTTLED_LOADS || 3);
// The link of the goal: 10 Mbit/s down, 100 ms latency (chromium adds it to every request).
const throttled = { offline: false, latency: 100, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };
const desktop = { viewport: { width: 1280, height: 720 } };
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Installed before the page's own scripts: stamps the game's log lines and each frame of the
// page's main loop, and the moment the browser comes back after the first frame of the scene.
function pageMarks() {
  const marks = (window.malldayBench = { frames: 0, frameMs: 0, first: null, presented: null, loaded: null, ready: null, times: [] });
  const warn = console.warn.bind(console);
  console.warn = (...a) => {
    const text = String(a[0]);
    if (marks.loaded === null && /scene '.*' loaded/.test(text)) marks.loaded = performance.now();
    warn(...a);
  };
  let module, started = 0;
  const hook = m => {
    if (!m || m.malldayBenchHooked) return;
    m.malldayBenchHooked = true;
    const ready = m.onRuntimeInitialized;
    m.onRuntimeInitialized = () => { marks.ready = performance.now(); if (ready) ready(); };
    m.preMainLoop = () => { started = performance.now(); };
    m.postMainLoop = () => {
      const now = performance.now();
      marks.frames += 1;
      marks.frameMs += now - started;
      marks.times.push(now);
      if (marks.times.length > 20000) marks.times.splice(0, 10000);
      if (marks.first === null && marks.loaded !== null) {
        marks.first = now;
        requestAnimationFrame(() => { marks.presented = performance.now(); });
      }
    };
  };
  // The page assigns `var Module = {...}`, and mallday.js takes the same object: catch it there.
  Object.defineProperty(window, "Module", { configurable: true, get: () => module, set: m => { module = m; hook(m); } });
}

const browserArgs = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--no-first-run", "--disable-quic",
                     // Frames as fast as the page makes them, not at the display's 60 Hz.
                     "--disable-gpu-vsync", "--disable-frame-rate-limit"];
const executablePath = process.env.MALLDAY_CHROMIUM || "/usr/bin/chromium";

// The shipped site: nginx with the stored brotli and gzip copies.
const port = await freePort();
const nginx = spawn(path.join(root, "scripts/web-serve.sh"), [String(port)],
                    { stdio: "ignore", env: { ...process.env, MALLDAY_WEB_BUILD_DIR: buildDir } });
const base = `http://127.0.0.1:${port}/`;
for (let i = 0; i < 100; ++i) {
  try { if ((await fetch(base + "sw.js")).ok) break; } catch { /* not up yet */ }
  await new Promise(r => setTimeout(r, 50));
}
const browser = await chromium.launch({ executablePath, headless: true, args: browserArgs });
const browserCdp = await browser.newBrowserCDPSession();
const median = xs => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

async function openPage(args, options = desktop, network = null) {
  // A fresh context each time: an empty HTTP cache, so the wasm is fetched and compiled anew.
  const context = await browser.newContext(options);
  await context.addInitScript(pageMarks);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", e => errors.push(e.message));
  // The bytes as they came over the wire, per file.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  if (network) await cdp.send("Network.emulateNetworkConditions", network);
  const sent = {}, names = {};
  cdp.on("Network.responseReceived", e => {
    if (/^https?:/.test(e.response.url)) names[e.requestId] = new URL(e.response.url).pathname.slice(1) || "index.html";
  });
  cdp.on("Network.loadingFinished", e => { if (names[e.requestId]) sent[names[e.requestId]] = e.encodedDataLength; });
  await page.goto(base + "index.html" + (args.length ? "?" + args.map(encodeURIComponent).join("&") : ""));
  return { context, page, errors, sent };
}

async function firstFrame(network = null) {
  const { context, page, errors, sent } = await openPage(["--scene", "Splash"], desktop, network);
  await page.waitForFunction(() => window.malldayBench.presented !== null, null, { timeout: 120000 });
  const m = await page.evaluate(() => {
    const b = window.malldayBench;
    const end = name => performance.getEntriesByType("resource").find(e => e.name.includes(name))?.responseEnd ?? null;
    return { wasm: end("mallday.wasm"), data: end("mallday.data"), ready: b.ready, loaded: b.loaded, first: b.first, presented: b.presented };
  });
  await context.close();
  if (errors.length) throw new Error("page errors: " + errors.join("; "));
  return { ...m, sent };
}

// CPU seconds so far of the page's process and of the GPU process (SwiftShader draws there):
// steadier than wall time on a busy machine. One page is open at a time.
async function processCpu() {
  const { processInfo } = await browserCdp.send("SystemInfo.getProcessInfo");
  const sum = type => processInfo.filter(p => p.type === type).reduce((a, p) => a + p.cpuTime, 0);
  return { renderer: sum("renderer"), gpu: sum("GPU") };
}

async function framesPerSecond(name, args, warmSeconds, options = desktop) {
  const { context, page, errors } = await openPage(args, options);
  await page.waitForFunction(() => window.malldayBench.first !== null, null, { timeout: 120000 });
  await page.waitForTimeout(warmSeconds * 1000);
  const cpuStart = await processCpu();
  const start = await page.evaluate(() => ({ frames: window.malldayBench.frames, ms: window.malldayBench.frameMs, t: performance.now() }));
  await page.waitForTimeout(sampleSeconds * 1000);
  const end = await page.evaluate(() => ({ frames: window.malldayBench.frames, ms: window.malldayBench.frameMs, t: performance.now() }));
  const cpuEnd = await processCpu();
  // The longest gap between two frames in the sample: a hitch the mean would hide.
  const worstGap = await page.evaluate(t0 => {
    const ts = window.malldayBench.times.filter(t => t >= t0);
    let worst = 0;
    for (let i = 1; i < ts.length; ++i) worst = Math.max(worst, ts[i] - ts[i - 1]);
    return worst;
  }, start.t);
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  await context.close();
  if (errors.length) throw new Error(`${name}: page errors: ` + errors.join("; "));
  const frames = Math.max(1, end.frames - start.frames);
  return { scene: name, canvas, fps: frames / ((end.t - start.t) / 1000), frameScriptMs: (end.ms - start.ms) / frames,
           pageCpuMs: 1000 * (cpuEnd.renderer - cpuStart.renderer) / frames, gpuCpuMs: 1000 * (cpuEnd.gpu - cpuStart.gpu) / frames,
           worstGapMs: worstGap };
}

try {
  const runs = [];
  for (let i = 0; i < loads; ++i) runs.push(await firstFrame());
  const pick = (list, key) => median(list.map(r => r[key]));
  const summary = list => ({ runs: list.length, wasmFetched: pick(list, "wasm"), dataFetched: pick(list, "data"),
                             runtimeReady: pick(list, "ready"), sceneLoaded: pick(list, "loaded"), firstFrame: pick(list, "first"),
                             firstDrawn: pick(list, "presented"), firstDrawnBest: Math.min(...list.map(r => r.presented)) });
  const load = summary(runs);
  const slowRuns = [];
  for (let i = 0; i < throttledLoads; ++i) slowRuns.push(await firstFrame(throttled));
  const slowLoad = summary(slowRuns);
  const sent = runs[0].sent;
  const fps = [
    await framesPerSecond("Menus", ["--scene", "Menus"], 2),
    await framesPerSecond("Sandbox", ["--scene", "Sandbox"], 2),
  ];
  // The level on the desktop page and on the phone-sized one, taken in turns so that the
  // machine's load falls on both alike.
  const levelArgs = ["--scene", "Gameplay", "--level", level, "--start"];
  const desktopLevel = [], phoneLevel = [];
  for (let i = 0; i < 2; ++i) {
    desktopLevel.push(await framesPerSecond(`level ${level}`, levelArgs, 3, desktop));
    phoneLevel.push(await framesPerSecond(`level ${level} phone`, levelArgs, 3, phone));
  }
  const meanOf = list => ({ ...list[0], fps: list.reduce((a, f) => a + f.fps, 0) / list.length,
                            frameScriptMs: list.reduce((a, f) => a + f.frameScriptMs, 0) / list.length,
                            gpuCpuMs: list.reduce((a, f) => a + f.gpuCpuMs, 0) / list.length,
                            pageCpuMs: list.reduce((a, f) => a + f.pageCpuMs, 0) / list.length,
                            worstGapMs: Math.max(...list.map(f => f.worstGapMs)) });
  fps.push(meanOf(desktopLevel), meanOf(phoneLevel));
  const version = browser.version();
  console.log(`chromium ${version}, SwiftShader, nginx (scripts/web-serve.sh); bytes as sent (brotli where taken):`);
  let total = 0;
  for (const [name, bytes] of Object.entries(sent)) { total += bytes; console.log(`  ${name.padEnd(22)} ${String(bytes).padStart(9)}`); }
  console.log(`  ${"all".padEnd(22)} ${String(total).padStart(9)}`);
  for (const [title, l] of [[`loopback, median of ${load.runs} loads`, load],
                            [`10 Mbit/s and 100 ms latency, median of ${slowLoad.runs} loads`, slowLoad]]) {
    console.log(`1280 x 720, ${title} (ms from navigation start):`);
    for (const [k, v] of Object.entries(l)) if (k !== "runs") console.log(`  ${k.padEnd(14)} ${v === null ? "-" : v.toFixed(0)}`);
  }
  console.log(`frames per second over ${sampleSeconds} s; per frame: the game's script (wall ms), CPU ms of the page's`);
  console.log(`process and of the GPU process (SwiftShader); the longest gap between two frames; the canvas drawn:`);
  for (const f of fps)
    console.log(`  ${f.scene.padEnd(16)} ${f.fps.toFixed(1).padStart(6)} fps  script ${f.frameScriptMs.toFixed(1).padStart(5)} ms` +
                `  page ${f.pageCpuMs.toFixed(1).padStart(5)} ms  gpu ${f.gpuCpuMs.toFixed(1).padStart(6)} ms  gap ${f.worstGapMs.toFixed(0).padStart(4)} ms` +
                `  ${f.canvas.join(" x ")}`);
  const ratio = fps[3].fps / fps[2].fps;
  console.log(`  phone / desktop page, level ${level}: ${ratio.toFixed(2)} (each the mean of two turns)`);
  if (process.env.MALLDAY_BENCH_OUT)
    writeFileSync(process.env.MALLDAY_BENCH_OUT, JSON.stringify({ chromium: version, sent, sentTotal: total, load, throttledLoad: slowLoad,
                                                                  fps, phoneToDesktop: ratio }, null, 2) + "\n");
} finally {
  await browser.close();
  nginx.kill("SIGTERM");
}
