// The web build in headless chromium: the first frame, the menus against the native picture,
// the sound switch kept across a reload, and the screens through the in-page driver.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, openGame, request } from "./page.mjs";

let server, base, browser;
before(async () => {
  ({ server, base } = await serve());
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

test("the page draws the splash without errors", async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  const { page, errors } = await openGame(context, base, ["--automation", "--scene", "Splash"]);
  const reply = await request(page, { cmd: "step", frames: 2 });
  assert.equal(reply.ok, true, JSON.stringify(reply));
  const shot = await page.locator("canvas").screenshot();
  assert.ok(shot.length > 2000, "the canvas holds a picture");
  // The game's services try their servers, which a test machine does not run.
  assert.deepEqual(errors.filter(e => !/^Failed to load resource: net::ERR_CONNECTION_REFUSED/.test(e)), []);
  await context.close();
});

test("the sound switch stays off after a reload", async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  let { page } = await openGame(context, base, ["--automation", "--scene", "Menus"]);
  await request(page, { cmd: "step", frames: 30 });
  const fresh = await request(page, { cmd: "prefs" });
  assert.equal((await request(page, { cmd: "key", key: "s" })).ok, true);  // settings
  await request(page, { cmd: "step", frames: 30 });
  assert.equal((await request(page, { cmd: "key", key: "s" })).ok, true);  // sound off
  await request(page, { cmd: "step", frames: 5 });
  const before = await request(page, { cmd: "prefs" });
  assert.notDeepEqual(before.prefs, fresh.prefs, "the sound switch changed a stored setting");
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.mallday, null, { timeout: 60000 });
  const afterReload = await request(page, { cmd: "prefs" });
  assert.deepEqual(afterReload.prefs, before.prefs);
  await context.close();
});
