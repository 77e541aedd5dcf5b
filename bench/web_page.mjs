// The browser build in numbers, in headless chromium on SwiftShader: from page load to the first
// drawn frame of "Splash", and frames per second of "Menus", "Sandbox" and a level in play.
// Run by bench/web_page.sh (which also gives the download sizes); prints a table and writes the
// figures as JSON to the file named by MALLDAY_BENCH_OUT.
//
// "Drawn" is the first frame the game finished after it logged "scene 'Splash' loaded", counted
// when the browser next calls the page back for a frame, so that frame has gone to the screen.
import { writeFileSync } from "node:fs";
import path from "node:path";
import { serve } from "../tests/web/page.mjs";

const root = path.resolve(import.meta.dirname, "..");
const { chromium } = await import(path.join(root, "tests/web/node_modules/playwright-core/index.mjs"));

const loads = Number(process.env.MALLDAY_BENCH_LOADS || 5);
const sampleSeconds = Number(process.env.MALLDAY_BENCH_SECONDS || 10);
const level = process.env.MALLDAY_BENCH_LEVEL || "15";  // the busy pavements (bench_levels.cpp)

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

const { server, base } = await serve();
const browser = await chromium.launch({ executablePath, headless: true, args: browserArgs });
const browserCdp = await browser.newBrowserCDPSession();
const median = xs => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

async function openPage(args) {
  // A fresh context each time: an empty HTTP cache, so the wasm is fetched and compiled anew.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await context.addInitScript(pageMarks);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", e => errors.push(e.message));
  await page.goto(base + "index.html" + (args.length ? "?" + args.map(encodeURIComponent).join("&") : ""));
  return { context, page, errors };
}

async function firstFrame() {
  const { context, page, errors } = await openPage(["--scene", "Splash"]);
  await page.waitForFunction(() => window.malldayBench.presented !== null, null, { timeout: 60000 });
  const m = await page.evaluate(() => {
    const b = window.malldayBench;
    const end = name => performance.getEntriesByType("resource").find(e => e.name.endsWith(name))?.responseEnd ?? null;
    return { wasm: end("mallday.wasm"), data: end("mallday.data"), ready: b.ready, loaded: b.loaded, first: b.first, presented: b.presented };
  });
  await context.close();
  if (errors.length) throw new Error("page errors: " + errors.join("; "));
  return m;
}

// CPU seconds so far of the page's process and of the GPU process (SwiftShader draws there):
// steadier than wall time on a busy machine. One page is open at a time.
async function processCpu() {
  const { processInfo } = await browserCdp.send("SystemInfo.getProcessInfo");
  const sum = type => processInfo.filter(p => p.type === type).reduce((a, p) => a + p.cpuTime, 0);
  return { renderer: sum("renderer"), gpu: sum("GPU") };
}

async function framesPerSecond(name, args, warmSeconds) {
  const { context, page, errors } = await openPage(args);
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
  await context.close();
  if (errors.length) throw new Error(`${name}: page errors: ` + errors.join("; "));
  const frames = Math.max(1, end.frames - start.frames);
  return { scene: name, fps: frames / ((end.t - start.t) / 1000), frameScriptMs: (end.ms - start.ms) / frames,
           pageCpuMs: 1000 * (cpuEnd.renderer - cpuStart.renderer) / frames, gpuCpuMs: 1000 * (cpuEnd.gpu - cpuStart.gpu) / frames,
           worstGapMs: worstGap };
}

try {
  const runs = [];
  for (let i = 0; i < loads; ++i) runs.push(await firstFrame());
  const pick = key => median(runs.map(r => r[key]));
  const load = { runs: runs.length, wasmFetched: pick("wasm"), dataFetched: pick("data"), runtimeReady: pick("ready"),
                 sceneLoaded: pick("loaded"), firstFrame: pick("first"), firstDrawn: pick("presented"),
                 firstDrawnBest: Math.min(...runs.map(r => r.presented)) };
  const fps = [
    await framesPerSecond("Menus", ["--scene", "Menus"], 2),
    await framesPerSecond("Sandbox", ["--scene", "Sandbox"], 2),
    await framesPerSecond(`level ${level}`, ["--scene", "Gameplay", "--level", level, "--start"], 3),
  ];
  const version = browser.version();
  console.log(`chromium ${version}, SwiftShader, 1280 x 720, median of ${load.runs} loads (ms from navigation start):`);
  for (const [k, v] of Object.entries(load)) if (k !== "runs") console.log(`  ${k.padEnd(14)} ${v === null ? "-" : v.toFixed(0)}`);
  console.log(`frames per second over ${sampleSeconds} s; per frame: the game's script (wall ms), CPU ms of the page's`);
  console.log(`process and of the GPU process (SwiftShader); the longest gap between two frames:`);
  for (const f of fps)
    console.log(`  ${f.scene.padEnd(10)} ${f.fps.toFixed(1).padStart(6)} fps  script ${f.frameScriptMs.toFixed(1).padStart(5)} ms` +
                `  page ${f.pageCpuMs.toFixed(1).padStart(5)} ms  gpu ${f.gpuCpuMs.toFixed(1).padStart(6)} ms  gap ${f.worstGapMs.toFixed(0).padStart(4)} ms`);
  if (process.env.MALLDAY_BENCH_OUT) writeFileSync(process.env.MALLDAY_BENCH_OUT, JSON.stringify({ chromium: version, load, fps }, null, 2) + "\n");
} finally {
  await browser.close();
  server.close();
}
