// The page on a phone, in chromium with touch emulation: the turn-your-phone screen over a paused
// game, control sizes and labels as the player sees them on phone-sized pages, a drive by touch,
// the exit dialog's Quit ending on the closing screen, and the graphics lost and given back.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, openGame, request, keepShot } from "./page.mjs";

let server, base, browser;
before(async () => {
  ({ server, base } = await serve());
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

const phone = (width, height, deviceScaleFactor = 3) =>
  ({ viewport: { width, height }, deviceScaleFactor, isMobile: true, hasTouch: true });
const shown = (page, id) => page.evaluate(id => document.getElementById(id).classList.contains("shown"), id);
const logSince = async (page, since) => (await request(page, { cmd: "log", since })).lines.map(l => l.text);
const lastLine = async page => (await request(page, { cmd: "log" })).last;

// CSS pixels per drawn pixel, and drawn pixels per unit of the game's 1280 x 720 canvases.
async function scales(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { css: c.clientWidth / c.width, units: Math.min(c.width / 1280, c.height / 720), width: c.width };
  });
}

// Every control on screen now, in CSS pixels, with the labels inside it and their drawn widths.
async function controlsOnScreen(page) {
  const { css, units } = await scales(page);
  const controls = [];
  for (const component of ["UiButton", "HoldButton", "WalkStick"]) {
    for (const path of (await request(page, { cmd: "findAll", component })).paths) {
      const { object } = await request(page, { cmd: "find", path });
      if (!object?.screenRect) continue;
      const labels = [];
      for (const child of object.children || []) {
        const childPath = `${path}/${child}`;
        const text = await request(page, { cmd: "get", path: childPath, component: "UiText", field: "text" });
        if (!text.ok || !text.value) continue;
        const size = (await request(page, { cmd: "get", path: childPath, component: "UiText", field: "fontSize" })).value;
        const bold = (await request(page, { cmd: "get", path: childPath, component: "UiText", field: "bold" })).value;
        const width = await page.evaluate(([t, px, b]) => {
          const g = document.createElement("canvas").getContext("2d");
          g.font = `${b ? "bold " : ""}${px}px "DejaVu Sans"`;
          return g.measureText(t).width;
        }, [text.value, size * units * css, bold]);
        labels.push({ text: text.value, width });
      }
      controls.push({ path, component, width: object.screenRect.width * css, height: object.screenRect.height * css, labels });
    }
  }
  return controls;
}

function checkControls(where, controls) {
  assert.ok(controls.length > 0, `${where}: controls on screen`);
  for (const c of controls) {
    const least = c.component === "WalkStick" ? 120 : 48;
    assert.ok(c.width >= least && c.height >= least,
              `${where}: ${c.path} is ${c.width.toFixed(0)} x ${c.height.toFixed(0)} CSS px (at least ${least})`);
    for (const l of c.labels)
      assert.ok(l.width <= c.width, `${where}: "${l.text}" is ${l.width.toFixed(0)} px wide in ${c.path}, ${c.width.toFixed(0)} px`);
  }
}

test("an upright phone shows the turn-your-phone screen over a paused game, gone once turned", async () => {
  const context = await browser.newContext(phone(390, 844));
  const { page } = await openGame(context, base, ["--automation", "--scene", "Gameplay", "--level", "1", "--start"]);
  await request(page, { cmd: "step", frames: 30 });
  assert.equal(await shown(page, "rotate"), true);
  assert.match(await page.locator("#rotate").innerText(), /Turn your phone/);
  keepShot("upright-390x844.png", await page.screenshot());
  assert.ok((await logSince(page, 0)).includes("app paused (in the background)"), "the game was paused");
  const clock = (await request(page, { cmd: "get", path: "GameManager", component: "KelGamePlayManager", field: "_timerCurrentValue" })).value;
  await request(page, { cmd: "run", seconds: 2 });
  const later = (await request(page, { cmd: "get", path: "GameManager", component: "KelGamePlayManager", field: "_timerCurrentValue" })).value;
  assert.equal(later, clock, "the countdown holds while the phone is upright");

  const since = await lastLine(page);
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => !document.getElementById("rotate").classList.contains("shown"));
  assert.ok((await logSince(page, since)).includes("app resumed"));
  await request(page, { cmd: "step", frames: 2 });
  keepShot("turned-844x390.png", await page.screenshot());
  await context.close();
});

test("on phone-sized pages every control is at least 48 CSS px, the stick 120, labels inside", async () => {
  for (const [width, height, ratio] of [[844, 390, 3], [667, 375, 2]]) {
    const context = await browser.newContext(phone(width, height, ratio));
    let { page } = await openGame(context, base, ["--automation", "--scene", "Menus"]);
    await request(page, { cmd: "step", frames: 30 });
    const { width: drawn } = await scales(page);
    assert.ok(drawn <= 1300, `the canvas is drawn ${drawn} px wide at pixel ratio ${ratio}, not ${width * ratio}`);
    checkControls(`${width}x${height} main menu`, await controlsOnScreen(page));
    assert.equal((await request(page, { cmd: "press", path: "MenusUI/MainMenuScreen/Play" })).pressed, true);
    await request(page, { cmd: "step", frames: 30 });
    checkControls(`${width}x${height} level selection`, await controlsOnScreen(page));
    await context.close();

    for (const level of ["1", "4"]) {  // walking, then at the wheel
      const play = await browser.newContext(phone(width, height, ratio));
      ({ page } = await openGame(play, base, ["--automation", "--scene", "Gameplay", "--level", level, "--start"]));
      await request(page, { cmd: "step", frames: 60 });
      checkControls(`${width}x${height} level ${level}`, await controlsOnScreen(page));
      await play.close();
    }
  }
});

test("a phone's first tap goes full screen, and the button at the left edge leaves it", async () => {
  const context = await browser.newContext(phone(844, 390));
  const page = await context.newPage();
  await page.goto(base + "index.html?--scene&Menus");
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
  await page.touchscreen.tap(420, 195);
  await page.waitForFunction(() => document.getElementById("leave-fullscreen").classList.contains("shown"),
                             null, { timeout: 5000 });
  assert.ok(await page.evaluate(() => !!document.fullscreenElement), "full screen");
  const leave = page.locator("#leave-fullscreen");
  keepShot("fullscreen-844x390.png", await page.screenshot());
  const box = await leave.boundingBox();
  assert.ok(box.width >= 48 && box.height >= 48, `the way out is ${box.width} x ${box.height}`);
  await leave.tap();
  await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 });
  // The button goes with the browser's fullscreenchange, which comes a frame later.
  await page.waitForFunction(() => !document.getElementById("leave-fullscreen").classList.contains("shown"),
                             null, { timeout: 5000 });
  assert.equal(await leave.isVisible(), false);
  await context.close();
});

test("by touch: the stick walks to the car, and the car drives while a finger holds Go", async () => {
  const context = await browser.newContext(phone(844, 390));
  const { page } = await openGame(context, base, ["--automation", "--scene", "Gameplay", "--level", "4", "--start"]);
  await request(page, { cmd: "step", frames: 60 });
  const where = async path => (await request(page, { cmd: "get", path, component: "Transform", field: "position" })).value;
  const { css } = await scales(page);
  const centre = async path => {
    const { object } = await request(page, { cmd: "find", path });
    assert.ok(object?.screenRect, `${path} is on screen`);
    const r = object.screenRect;
    return { x: (r.x + r.width / 2) * css, y: (r.y + r.height / 2) * css, reach: 0.3 * r.width * css };
  };
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });

  // The walking stick: a finger from its middle towards the car's door (up the screen is north).
  const stick = await centre("HUD/MainUI/Controls/WalkControls/WalkStick");
  const door = await where("#levels.l4_carPoint");
  await touch("touchStart", [{ x: stick.x, y: stick.y }]);
  let boarded = false;
  for (let i = 0; i < 160 && !boarded; ++i) {
    const me = await where("#levels.l4_player");
    const dx = door[0] - me[0], dz = door[2] - me[2], d = Math.hypot(dx, dz) || 1;
    await touch("touchMove", [{ x: stick.x + stick.reach * dx / d, y: stick.y - stick.reach * dz / d }]);
    await request(page, { cmd: "run", seconds: 0.25 });
    boarded = !(await request(page, { cmd: "find", path: "#levels.l4_player" })).object.activeInHierarchy;
  }
  await touch("touchEnd", []);
  assert.ok(boarded, "the character got into the car");
  assert.equal((await request(page, { cmd: "until", path: "HUD/MainUI/Controls/DriveControls", active: true, timeout: 10 })).met, true);

  const go = await centre("HUD/MainUI/Controls/DriveControls/Accelerate");
  const start = await where("#levels.l4_vehicle");
  await touch("touchStart", [{ x: go.x, y: go.y }]);
  await request(page, { cmd: "run", seconds: 3 });
  const held = await where("#levels.l4_vehicle");
  keepShot("touch-drive-844x390.png", await page.screenshot());
  await touch("touchEnd", []);
  const moved = Math.hypot(held[0] - start[0], held[2] - start[2]);
  assert.ok(moved > 3, `the car went ${moved.toFixed(2)} m in 3 s of a finger on Go`);
  await context.close();
});

test("the exit dialog's Quit ends on the closing screen, whose button goes back to the menu", async () => {
  const context = await browser.newContext(phone(844, 390));
  // From the start, where the services come up, so the quit is reported as on the desktop.
  const { page } = await openGame(context, base, ["--automation"]);
  assert.equal((await request(page, { cmd: "until", path: "MenusUI/MainMenuScreen", active: true, timeout: 30 })).met, true);
  await request(page, { cmd: "step", frames: 30 });
  assert.equal((await request(page, { cmd: "press", path: "MenusUI/MainMenuScreen/Exit" })).pressed, true);
  await request(page, { cmd: "step", frames: 30 });
  const quit = await request(page, { cmd: "press", path: "MenusUI/ExitScreen/Panel/Quit" });
  assert.equal(quit.pressed, true, JSON.stringify(quit));
  await page.waitForFunction(() => document.getElementById("ended").classList.contains("shown"), null, { timeout: 10000 });
  assert.match(await page.locator("#ended").innerText(), /Thanks for playing Mall Day/);
  keepShot("ended-844x390.png", await page.screenshot());
  const sounds = (await request(page, { cmd: "sounds" })).sounds.filter(s => s.end === "Playing");
  const pausedLine = (await logSince(page, 0)).includes("app paused (in the background)");
  assert.ok(pausedLine, "the game holds (no sound) once ended; playing: " + JSON.stringify(sounds.map(s => s.clip)));
  assert.ok((await logSince(page, 0)).includes("analytics service: OnApplicationQuit"), "the quit is reported as on the desktop");
  await page.locator("#back-to-menu").tap();
  await page.waitForURL(/\?--scene&Menus$/);
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
  assert.equal(await shown(page, "ended"), false);
  await context.close();
});

test("a lost WebGL context stops the game behind a message; given back, the game draws again", async () => {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 } });
  const { page } = await openGame(context, base, ["--automation", "--scene", "Menus"]);
  await request(page, { cmd: "step", frames: 30 });
  await page.evaluate(() => {
    window.malldayLoseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
    window.malldayLoseContext.loseContext();
  });
  await page.waitForFunction(() => document.getElementById("failure").classList.contains("shown"));
  assert.match(await page.locator("#failure").innerText(), /The graphics stopped/);
  keepShot("context-lost.png", await page.screenshot());
  const lines = await logSince(page, 0);
  assert.ok(lines.some(l => /WebGL context is lost/.test(l)) && lines.includes("app paused (in the background)"), lines.slice(-5).join("; "));
  const since = await lastLine(page);
  await page.evaluate(() => window.malldayLoseContext.restoreContext());
  await page.waitForFunction(() => !document.getElementById("failure").classList.contains("shown"));
  await request(page, { cmd: "step", frames: 5 });
  const after = await logSince(page, since);
  assert.ok(after.includes("app resumed"), after.join("; "));
  assert.ok(!after.some(l => /no renderer/.test(l)), after.join("; "));
  // The menu is drawn again: its sky blue fills most of the canvas (read from a screenshot: the
  // canvas keeps no picture for the page's own script).
  const png = await page.locator("canvas").screenshot();
  const blue = await page.evaluate(async url => {
    const image = new Image();
    await new Promise((ok, fail) => { image.onload = ok; image.onerror = fail; image.src = url; });
    const g = document.createElement("canvas");
    g.width = 64; g.height = 32;
    const x = g.getContext("2d");
    x.drawImage(image, 0, 0, 64, 32);
    const d = x.getImageData(0, 0, 64, 32).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i + 2] > 200 && d[i] < 140) ++n;
    return n / (64 * 32);
  }, "data:image/png;base64," + png.toString("base64"));
  keepShot("context-restored.png", png);
  assert.ok(blue > 0.4, `the menu's blue covers ${(100 * blue).toFixed(0)}% of the canvas after the context came back`);
  await context.close();
});

test("without WebGL 2 the page says so and starts nothing", async () => {
  const noWebgl = await launch(["--disable-webgl2"]);
  try {
    const context = await noWebgl.newContext(phone(844, 390));
    const page = await context.newPage();
    const fetched = [];
    page.on("request", r => fetched.push(new URL(r.url()).pathname));
    await page.goto(base + "index.html");
    await page.waitForFunction(() => document.getElementById("failure").classList.contains("shown"));
    const text = await page.locator("#failure").innerText();
    keepShot("no-webgl2-844x390.png", await page.screenshot());
    assert.match(text, /cannot draw here/);
    assert.match(text, /WebGL 2/);
    assert.match(text, /hardware acceleration/);
    await page.waitForTimeout(500);
    assert.deepEqual(fetched.filter(p => /mallday\./.test(p)), [], "no game file was downloaded");
    assert.equal(await page.evaluate(() => !!(window.Module && Module.calledRun)), false);
    await context.close();
  } finally {
    await noWebgl.close();
  }
});
