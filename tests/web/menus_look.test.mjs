// "Menus" in the browser against the native game's picture of it: the same layout, colours and
// text within a tolerance for the two rasterisers' edges (SwiftShader here, llvmpipe there).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, writeFileSync, mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve, launch, openGame, request } from "./page.mjs";

const native = process.env.MALLDAY_NATIVE || path.resolve(import.meta.dirname, "../../build/mallday");

// Mean difference per channel (0..255) and the share of pixels off by more than 64 in a channel.
function comparePictures(a, b) {
  const im = new Image(), jm = new Image();
  const load = (img, src) => new Promise((ok, fail) => { img.onload = ok; img.onerror = fail; img.src = src; });
  return Promise.all([load(im, a), load(jm, b)]).then(() => {
    if (im.width !== jm.width || im.height !== jm.height) return { size: [im.width, im.height, jm.width, jm.height] };
    const pixels = img => {
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const p = pixels(im), q = pixels(jm);
    let sum = 0, off = 0;
    for (let i = 0; i < p.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) { const d = Math.abs(p[i + k] - q[i + k]); sum += d; worst = Math.max(worst, d); }
      if (worst > 64) ++off;
    }
    const n = p.length / 4;
    return { mean: sum / (3 * n), offShare: off / n };
  });
}

test("Menus in the browser looks like the native Menus", { skip: !existsSync(native) && "no native build" }, async () => {
  const dir = mkdtempSync(path.join(os.tmpdir(), "mallday-look-"));
  const nativePng = path.join(dir, "native.png");
  execFileSync(native, ["--headless", "--data-dir", dir, "--scene", "Menus", "--screenshot-after", "1", nativePng],
               { stdio: "ignore", timeout: 60000 });
  const { server, base } = await serve();
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const { page } = await openGame(context, base, ["--automation", "--scene", "Menus"]);
    assert.equal((await request(page, { cmd: "step", frames: 60 })).ok, true);
    const webPng = await page.locator("canvas").screenshot();
    writeFileSync(path.join(dir, "web.png"), webPng);
    const toUrl = bytes => "data:image/png;base64," + Buffer.from(bytes).toString("base64");
    const result = await page.evaluate(([f, a, b]) => new Function("return " + f)()(a, b),
                          [comparePictures.toString(), toUrl(readFileSync(nativePng)), toUrl(webPng)]);
    assert.equal(result.size, undefined, `picture sizes differ: ${result.size}`);
    assert.ok(result.mean < 6, `mean difference ${result.mean.toFixed(2)} (pictures in ${dir})`);
    assert.ok(result.offShare < 0.03, `${(100 * result.offShare).toFixed(2)}% of pixels differ (pictures in ${dir})`);
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
});
