// Measures the browser game (not a test: figures for the record):
// - the gzip-compressed transfer of page, script and wasm (the site's .gz files, as served);
// - navigation to the first frame drawn, on loopback in headless Chromium, cold (no cache)
//   and warm (the service worker revalidating its files, the cache behind it);
// - frames run per second while the main menu and level 1 (after one press on its board) sit
//   idle (the game sleeps when nothing moves: the level wakes for its clock's seconds, the
//   menu only for input);
// - the script time of a frame of level 108 in the middle of a stroke.
//   node tests/web/measure.mjs [SITE]      (after ./tracery web --build-only and npm ci)
import { statSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { downloadSizes } from "./download_size.mjs";
import { launch, phone, serve } from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const SITE = resolve(process.argv[2] || process.env.TRACERY_SITE || join(here, "../../build/web/site"));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const f2 = (x) => x.toFixed(2);

// What the server sends (each file's .gz), beside zlib level 9 of the same file.
const sizes = downloadSizes(SITE);
for (const f of sizes.files) {
  const bytes = statSync(join(SITE, f.name)).size;
  console.log(`transfer  ${f.name.padEnd(13)} ${String(bytes).padStart(7)} B, gzip served ${String(f.bytes).padStart(7)} B (zlib -9 ${f.zlib9} B)`);
}
console.log(`transfer  total gzip served ${(sizes.total / 1024).toFixed(1)} KiB (${sizes.total} B; zlib -9 ${sizes.zlib9} B)`);

const server = await serve(SITE);
const browser = await launch();
const firstFrame = (page) => page.evaluate(() => performance.getEntriesByName("tracery-first-frame")[0].startTime);
const ready = (page) => page.waitForFunction(() => document.documentElement.classList.contains("ready"));
try {
  const cold = [], warm = [];
  for (let i = 0; i < 7; i++) {
    const context = await phone(browser);
    const page = await context.newPage();
    await page.goto(server.url);
    await ready(page);
    cold.push(await firstFrame(page));
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    await page.reload();
    await ready(page);
    await page.reload();
    await ready(page);
    warm.push(await firstFrame(page));
    await context.close();
  }
  console.log(`first frame  cold median ${f2(median(cold))} ms (${cold.map(f2).join(" ")})`);
  console.log(`first frame  warm median ${f2(median(warm))} ms (${warm.map(f2).join(" ")})`);

  // Idle: frames run over 5 s on the main menu, then in level 1, each after a settling second.
  {
    const context = await phone(browser);
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.tracery && tracery.scene() === "MainMenu" && tracery.isActive("Play"));
    const idle = async (what) => {
      await page.waitForTimeout(1500);
      const [run0, drawn0] = await page.evaluate(() => [tracery.framesRun(), tracery.framesDrawn()]);
      await page.waitForTimeout(5000);
      const [run1, drawn1] = await page.evaluate(() => [tracery.framesRun(), tracery.framesDrawn()]);
      console.log(`idle ${what}: ${f2((run1 - run0) / 5)} frames run/s, ${f2((drawn1 - drawn0) / 5)} drawn/s over 5 s`);
    };
    await idle("main menu");
    const play = await page.evaluate(() => tracery.objectToClient("Play"));
    await page.touchscreen.tap(play.x, play.y);
    await page.waitForFunction(() => tracery.scene() === "GameScene" && tracery.isActive("point2"));
    // One press inside the triangle, away from its lines, ends level 1's lesson hand (it moves
    // every frame until the first press), as a player who has started would.
    const corners = await page.evaluate(() => [0, 1, 2].map((n) => tracery.objectToClient("point" + n)));
    await page.touchscreen.tap(corners.reduce((a, p) => a + p.x, 0) / 3, corners.reduce((a, p) => a + p.y, 0) / 3);
    await idle("level 1");
    await context.close();
  }

  // Level 108, pressed at point 0 and traced along the first half of a solution, then the
  // finger keeps moving (every frame changes) while frame times are collected.
  const context = await phone(browser);
  await context.addInitScript(() => {
    if (!sessionStorage.getItem("measured")) {
      sessionStorage.setItem("measured", "1");
      localStorage.setItem("tracery.CurrentLevel", "107");
      localStorage.setItem("tracery.StateLevel108", "1");
    }
  });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.tracery && tracery.scene() === "MainMenu" && tracery.isActive("Play"));
  const play = await page.evaluate(() => tracery.objectToClient("Play"));
  await page.touchscreen.tap(play.x, play.y);
  await page.waitForFunction(() => tracery.scene() === "GameScene" && tracery.isActive("point29"));
  await page.waitForTimeout(300);
  const stroke = [0, 26, 25, 24, 23, 27, 0, 1, 2, 3, 4, 5, 6, 7, 10, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16];
  const at = [];
  for (const i of stroke) at.push(await page.evaluate((n) => tracery.objectToClient("point" + n), i));
  const cdp = await context.newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
  let cur = at[0];
  await touch("touchStart", cur);
  const go = async (to, steps) => {
    for (let s = 1; s <= steps; s++) {
      cur = { x: cur.x + (to.x - cur.x) / (steps - s + 1), y: cur.y + (to.y - cur.y) / (steps - s + 1) };
      await touch("touchMove", cur);
      await page.waitForTimeout(16);
    }
  };
  for (const p of at.slice(1)) await go(p, 8);
  await page.evaluate(() => tracery.clearFrameTimes());
  const last = at[at.length - 1];
  for (let k = 0; k < 12; k++) {
    await go({ x: last.x + 30, y: last.y + 12 }, 10);
    await go(last, 10);
  }
  const times = await page.evaluate(() => tracery.frameTimes());
  await touch("touchEnd", null);
  await page.screenshot({ path: join(process.env.TMPDIR || "/tmp", "tracery-level108.png") });
  const drawn = times.filter((t) => t.drawn).map((t) => t.ms);
  const idle = times.filter((t) => !t.drawn).map((t) => t.ms);
  console.log(`level 108 mid-stroke: ${times.length} frames, ${drawn.length} drawn; script per drawn frame ` +
    `median ${f2(median(drawn))} ms, p95 ${f2(pct(drawn, 0.95))} ms, max ${f2(Math.max(...drawn))} ms; ` +
    `per undrawn frame median ${f2(median(idle))} ms`);
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
