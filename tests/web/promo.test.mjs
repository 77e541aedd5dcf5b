// The game's web requests in the browser: the cross-promotion sequence against the shipped nginx
// site (tools/promo-server) on the game's default address, which is another origin than the page,
// so the answers reach the game only through fetch with the site's CORS headers.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createConnection } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { serve, launch, openGame, request } from "./page.mjs";

const root = path.resolve(import.meta.dirname, "../..");
// The game's default crossPromotionBaseUrl is on 8765; MALLDAY_WEB_PROMO_PORT puts the site on
// another port, and the game is told so by a settings file (--config) written into the page's
// file system before it starts.
const promoPort = Number(process.env.MALLDAY_WEB_PROMO_PORT || 8765);
const promoConfig = promoPort === 8765 ? null
  : JSON.stringify({ crossPromotionBaseUrl: `http://127.0.0.1:${promoPort}/CrossPromotion/` });
function writeConfigBeforeStart(config) {
  // The page assigns `var Module = {...}`: its preRun list gets one more step there.
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: m => { module = m; m.preRun.push(() => FS.writeFile("/promo-test.json", config)); },
  });
}
const feed = JSON.parse(readFileSync(path.join(root, "tools/promo-server/CrossPromotion/MoreApps.json"), "utf8"));

const portTaken = port => new Promise(done => {
  const socket = createConnection({ host: "127.0.0.1", port }, () => { socket.destroy(); done(true); });
  socket.on("error", () => done(false));
});

let server, base, browser, nginx, runDir, skipReason = "";
before(async () => {
  if (await portTaken(promoPort)) { skipReason = `port ${promoPort} is in use`; return; }
  runDir = mkdtempSync(path.join(tmpdir(), "mallday-web-promo-"));
  nginx = spawn(path.join(root, "tools/promo-server/start.sh"), ["--port", String(promoPort), "--run-dir", runDir],
                { stdio: "ignore" });
  for (let i = 0; i < 100 && !(await portTaken(promoPort)); ++i) await new Promise(r => setTimeout(r, 50));
  ({ server, base } = await serve());
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
  nginx?.kill();
  if (runDir) rmSync(runDir, { recursive: true, force: true });
});

const SERVER = { path: "CrossPromo", component: "CrossPromotionServerController" };
const PRESENTER = { path: "CrossPromo", component: "CrossPromoClientController" };

test("the cross-promotion feed and icons arrive through fetch from the site on another origin", async t => {
  if (skipReason) return t.skip(skipReason);
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  if (promoConfig) await context.addInitScript(writeConfigBeforeStart, promoConfig);
  const configArgs = promoConfig ? ["--config", "/promo-test.json"] : [];
  const { page, errors } = await openGame(context, base, ["--automation", ...configArgs, "--scene", "AdsTest"]);
  // The answers land between requests, when the page's script is idle.
  let started = false;
  for (let i = 0; i < 200 && !started; ++i) {
    await request(page, { cmd: "step", frames: 5 });
    started = (await request(page, { ...SERVER, cmd: "call", method: "presenterStarted" })).value;
  }
  const why = started ? "" : JSON.stringify((await request(page, { cmd: "log" })).lines.slice(-5).map(l => l.text));
  assert.ok(started, "the presenter started: group, enable, feed and icons all arrived; " + why);
  assert.equal((await request(page, { ...SERVER, cmd: "get", field: "group" })).value, "Group1");
  assert.equal((await request(page, { ...SERVER, cmd: "get", field: "totalApps" })).value, feed.Group1.length);
  await request(page, { ...PRESENTER, cmd: "call", method: "ShowIcons", args: [0] });
  await request(page, { cmd: "step" });
  assert.equal((await request(page, { ...PRESENTER, cmd: "call", method: "iconVisible" })).value, true);
  const sprite = await request(page, { cmd: "get", path: "CrossPromo/Panel/Icon", component: "UiImage", field: "sprite" });
  assert.match(sprite.value, /^texture:/, "the icon shows a downloaded picture");
  assert.deepEqual(errors.filter(e => /CORS|Access-Control/.test(e)), []);
  await context.close();
});
