// The browser game end to end in Debian's Chromium: a phone with touch plays level 1, the
// progress lands in localStorage and survives a reload, the game starts offline from its
// service worker, a new deploy runs on the first load after it, it still plays when storage
// refuses every write, and progress made while storage is full is saved once there is room
// again; a stroke carries on after the finger lifts, Hint answers, the browser's back is the
// game's Back, and a phone held sideways is asked to turn upright.
// The daily figures are the native build's, and Daily plays the local date's; a shared link
// (#f=CODE) opens its figure, finished by touch, and Share gives the link back; the editor keeps
// a design in localStorage. And the first load stays small.
//
// Needs a web build: ./tracery web --build-only (or TRACERY_SITE=<staged site> and
// TRACERY_BUILT=<the folder of the built tracery.js and tracery.wasm>).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { DOWNLOAD_LIMIT, downloadSizes } from "./download_size.mjs";
import { launch, phone, serve } from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const SITE = resolve(process.env.TRACERY_SITE || join(here, "../../build/web/site"));
const BUILT = resolve(process.env.TRACERY_BUILT || join(here, "../../build/web/src/app"));
const WEB = resolve(here, "../../web");
// Level 1, a triangle: its points in design units (480 x 800, y down) and the stroke 0 1 2 0.
const LEVEL_1 = [[80, 600], [240, 160], [400, 600]];
const LEVEL_1_STROKE = [0, 1, 2, 0];
const FINISHED_SCALE = 73.125;

// Level 2 as a share code (./tracery levels encode 2), its points and the stroke 0 1 2 3 0 2.
const LEVEL_2_CODE = "ByCjgjIzgjFmBA";
const LEVEL_2 = [[80, 600], [80, 160], [400, 160], [400, 600]];
const LEVEL_2_STROKE = [0, 1, 2, 3, 0, 2];
// Dates and their daily figures' share codes, as the native build makes them.
const DAILY_CODES = readFileSync(join(here, "../figures/daily_codes.txt"), "utf8").split("\n")
  .filter((l) => l.trim() && !l.startsWith("#")).map((l) => l.trim().split(/\s+/));

let browser;
before(async () => {
  assert.ok(existsSync(join(SITE, "index.html")), `no web build in ${SITE}: run ./tracery web --build-only`);
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// What a first load downloads, in the words of a failure.
function downloadText({ files, total }) {
  return `${total} bytes of gzip (${files.map((f) => `${f.name} ${f.bytes}`).join(", ")})`;
}

test("a first load downloads at most 100 KB of gzip", () => {
  const sizes = downloadSizes(SITE);
  assert.ok(sizes.total <= DOWNLOAD_LIMIT, `${downloadText(sizes)}, more than ${DOWNLOAD_LIMIT}`);
});

// The bytes counted above are the bytes a browser gets: the server sends each file as its .gz.
test("a first load receives the page, script and wasm gzip-encoded, as many bytes as counted", () => onPhone(async (page, server) => {
  await openMenu(page, server.url);
  const received = await page.evaluate(() => Object.fromEntries(performance.getEntries()
    .filter((e) => e.entryType === "navigation" || e.entryType === "resource")
    .map((e) => [new URL(e.name).pathname.split("/").pop() || "index.html", [e.encodedBodySize, e.decodedBodySize]])));
  for (const f of downloadSizes(SITE).files) {
    assert.deepEqual(received[f.name], [f.bytes, statSync(join(SITE, f.name)).size], f.name);
  }
}));

// Collects the page's console lines and fails on script errors.
function watch(page) {
  const lines = [];
  const errors = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => errors.push(String(e)));
  return { lines, errors };
}

async function waitForScene(page, name, ready = "") {
  await page.waitForFunction(
    ([scene, object]) => window.tracery && tracery.scene() === scene && (!object || tracery.isActive(object)),
    [name, ready], { timeout: 10000 });
}

// Waits until the page has started the game and its main menu is up.
async function menuReady(page) {
  await page.waitForFunction(() => document.documentElement.classList.contains("ready"), null, { timeout: 10000 });
  await waitForScene(page, "MainMenu", "Play");
}

async function openMenu(page, url) {
  await page.goto(url);
  await menuReady(page);
}

// Share of the canvas's pixels that differ from its top-left corner (the background).
async function inkShare(page) {
  return page.evaluate(() => {
    const cv = document.getElementById("tracery");
    const data = cv.getContext("2d").getImageData(0, 0, cv.width, cv.height).data;
    let ink = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (Math.abs(data[i] - data[0]) + Math.abs(data[i + 1] - data[1]) + Math.abs(data[i + 2] - data[2]) > 30) ink++;
    }
    return ink / (data.length / 4);
  });
}

async function tapObject(page, path) {
  const at = await page.evaluate((p) => tracery.objectToClient(p), path);
  assert.ok(at, `no active object ${path} to tap`);
  await page.touchscreen.tap(at.x, at.y);
}

// One finger through client points `path` (the first is the press), a sample a frame, then up;
// with `other`, a second finger lands there after the first and stays there.
async function touchPath(page, path, other = null) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, ...fingers) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: fingers.filter(Boolean).map((f) => ({ x: f.x, y: f.y, radiusX: 4, radiusY: 4, force: 1, id: f.id })),
  });
  let at = { ...path[0], id: 1 };
  await touch("touchStart", at);
  if (other) await touch("touchStart", at, { ...other, id: 2 });
  for (const to of path.slice(1)) {
    const steps = 16;
    for (let i = 1; i <= steps; i++) {
      at = { x: at.x + (to.x - at.x) / (steps - i + 1), y: at.y + (to.y - at.y) / (steps - i + 1), id: 1 };
      await touch("touchMove", at, other && { ...other, id: 2 });
      await page.waitForTimeout(16);
    }
  }
  await touch("touchEnd");
  await cdp.detach();
}

// One finger through the design points `stroke` (indices into `points`); with `rest`, a second
// finger lands at that design point after the first and stays there.
async function trace(page, points, stroke, rest = null) {
  const toClient = ([x, y]) => page.evaluate(([dx, dy]) => tracery.designToClient(dx, dy), [x, y]);
  const client = [];
  for (const p of points) client.push(await toClient(p));
  await touchPath(page, stroke.map((i) => client[i]), rest && (await toClient(rest)));
}

const field = (page, path, name) => page.evaluate(([p, f]) => tracery.field(p, f), [path, name]);

// Taps Play (on the main menu or in the editor) and waits for the figure's board.
async function tapPlay(page) {
  await tapObject(page, "Play");
  await waitForScene(page, "GameScene", "point2");
}

async function playLevel1(page, rest = null) {
  await tapPlay(page);
  await trace(page, LEVEL_1, LEVEL_1_STROKE, rest);
  await page.waitForFunction((s) => tracery.scale("finishBg") >= s - 1e-3, FINISHED_SCALE, { timeout: 5000 });
}

// Runs `body(page, server, seen)` on a fresh phone with its own server of `site`, `init` run in
// the page before its own scripts; the page must end without a script error.
async function onPhone(body, { site = SITE, init = null, options = {} } = {}) {
  const server = await serve(site);
  const context = await phone(browser, options);
  try {
    if (init) await context.addInitScript(init);
    const page = await context.newPage();
    const seen = watch(page);
    await body(page, server, seen);
    assert.deepEqual(seen.errors, []);
  } finally {
    await context.close();
    await server.close();
  }
}

const stored = (page) => page.evaluate(() => ({
  one: localStorage.getItem("tracery.StateLevel1"),
  two: localStorage.getItem("tracery.StateLevel2"),
}));

test("a phone plays level 1 by touch, keeps the progress across reloads, and starts offline", () => onPhone(async (page, server) => {
  await openMenu(page, server.url);
  assert.ok(await inkShare(page) > 0.005, "the main menu draws something");

  // The idle menu sleeps once its adverts' first loads have answered: at most two frames a
  // second run (none is due: only input wakes it), and none is drawn.
  await page.waitForTimeout(1500);
  const before = await page.evaluate(() => [tracery.framesRun(), tracery.framesDrawn()]);
  await page.waitForTimeout(5000);
  const later = await page.evaluate(() => [tracery.framesRun(), tracery.framesDrawn()]);
  assert.ok(later[0] - before[0] <= 10, `at most 2 frames a second run on the idle menu (${later[0] - before[0]} in 5 s)`);
  assert.equal(later[1] - before[1], 0, "an unchanged frame is not drawn again");

  // Browsers allow sound only after an interaction: the music waits for the first touch.
  const silent = await page.evaluate(() => tracery.audio());
  assert.equal(silent.state, "none");
  assert.ok(silent.waiting >= 1, "the menu's music waits for the first touch");
  await playLevel1(page);
  const sounding = await page.evaluate(() => tracery.audio());
  assert.equal(sounding.state, "running");
  assert.ok(sounding.sounding >= 1, "the music plays once the player has touched the page");
  assert.deepEqual(await stored(page), { one: "2", two: "1" });

  await page.reload();
  await waitForScene(page, "MainMenu", "Play");
  assert.deepEqual(await stored(page), { one: "2", two: "1" });
  assert.deepEqual(await page.evaluate(() => [tracery.pref("StateLevel1"), tracery.pref("StateLevel2")]), [2, 1]);

  // Offline, with the server gone too: the service worker's cache starts the game.
  assert.ok(await page.evaluate(async () => !!(await navigator.serviceWorker.ready).active));
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), "the page is served by its worker");
  await page.context().setOffline(true);
  await server.close();
  await page.reload();
  await menuReady(page);
  await tapPlay(page);
}));

// Stages the built game into `dir` as the build does, `salt` making its build id its own;
// returns the id.
function stage(dir, salt) {
  execFileSync("cmake", [`-DSOURCE=${WEB}`, `-DBUILT=${BUILT}`, `-DSITE=${dir}`, `-DSALT=${salt}`, "-P",
    join(WEB, "stage_site.cmake")], { stdio: ["ignore", "ignore", "inherit"] });
  return readFileSync(join(dir, "index.html"), "utf8").match(/name="tracery-build" content="([0-9a-f]+)"/)[1];
}

async function shownBuild(page) {
  await tapObject(page, "Settings");
  await waitForScene(page, "Settings", "buildLabel");
  const label = await page.evaluate(() => tracery.text("buildLabel"));
  await tapObject(page, "Back");
  await waitForScene(page, "MainMenu", "Play");
  return label;
}

test("a new deploy runs on the first load after it, its worker replaces the old cache, and it starts offline", async () => {
  const work = mkdtempSync(join(tmpdir(), "tracery-deploy-"));
  const served = join(work, "served");
  const first = stage(join(work, "first"), "first deploy");
  const second = stage(join(work, "second"), "second deploy");
  assert.notEqual(first, second);
  cpSync(join(work, "first"), served, { recursive: true });
  const caches = (page) => page.evaluate(async () => (await caches.keys()).sort());
  try {
    await onPhone(async (page, server) => {
      await openMenu(page, server.url);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
      assert.equal(await shownBuild(page), `build ${first.slice(0, 6)}`);
      assert.deepEqual(await caches(page), [`tracery-${first}`]);

      cpSync(join(work, "second"), served, { recursive: true });  // the deploy
      await page.reload();
      await menuReady(page);
      assert.equal(await shownBuild(page), `build ${second.slice(0, 6)}`, "the first load after the deploy runs it");
      // The second build's worker takes over and removes the first build's cache.
      await page.waitForFunction(async (id) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === `tracery-${id}`;
      }, second, { timeout: 10000 });

      await page.context().setOffline(true);
      await server.close();
      await page.reload();
      await menuReady(page);
      assert.equal(await shownBuild(page), `build ${second.slice(0, 6)}`, "offline, the new build starts from its cache");
    }, { site: served });
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test("held sideways the phone is asked to turn upright; upright again, the frame sits above the banner", () => onPhone(async (page, server) => {
  await openMenu(page, server.url);
  const play = await page.evaluate(() => tracery.objectToClient("Play"));
  const drawn = await page.evaluate(() => tracery.framesDrawn());
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction((n) => tracery.framesDrawn() > n, drawn);
  const fit = await page.evaluate(() => {
    const cv = document.getElementById("tracery");
    const r = cv.getBoundingClientRect();
    return { css: [r.width, r.height], backing: [cv.width, cv.height], ratio: devicePixelRatio };
  });
  assert.deepEqual(fit.css, [844, 390]);
  assert.deepEqual(fit.backing, [844 * fit.ratio, 390 * fit.ratio], "the backing store follows devicePixelRatio");
  assert.equal(await page.evaluate(() => tracery.sideways()), true);
  // Sideways, a touch anywhere does nothing: not where Play was, not where it would be now.
  await page.touchscreen.tap(play.x, play.y);
  await page.touchscreen.tap(422, 195);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => tracery.scene()), "MainMenu");

  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForFunction(() => !tracery.sideways());
  // The banner has the bottom edge: the frame is fitted above its strip (8 % of the height).
  await page.waitForFunction(() => tracery.designToClient(480, 800).y <= 844 * 0.92 + 0.5, null, { timeout: 5000 });
  const upright = await page.evaluate(() => ({
    top: tracery.designToClient(0, 0), bottom: tracery.designToClient(480, 800),
  }));
  assert.ok(Math.abs(upright.bottom.x - upright.top.x - 390) < 0.5, "the frame fills the width");
  await tapPlay(page);
}));

// The finger lifts after the first line; a press 15 CSS px off the point where the stroke
// stands (the tip rests there) and a drag on carry it on. Hint then shows the next line, and
// the browser's back goes back a screen at a time, staying in the game on the main menu.
test("a stroke carries on after the finger lifts, Hint answers, and back is the game's Back", () => onPhone(async (page, server) => {
  await openMenu(page, server.url);
  await tapPlay(page);
  const at = (i) => page.evaluate(([x, y]) => tracery.designToClient(x, y), LEVEL_1[i]);
  const [p0, p1, p2] = [await at(0), await at(1), await at(2)];
  const steps = () => field(page, "LevelController", "LevelController.completeLineCount");
  await touchPath(page, [p0, p1]);
  await page.waitForFunction(() => tracery.field("LevelController", "LevelController.completeLineCount") === "1");
  await touchPath(page, [{ x: p1.x - 15, y: p1.y }, p2]);
  await page.waitForFunction(() => tracery.field("LevelController", "LevelController.completeLineCount") === "2",
    null, { timeout: 3000 }).catch(() => {});
  assert.equal(await steps(), "2", "the line from the resumed press advanced");

  await tapObject(page, "Hint");
  await page.waitForFunction(() => tracery.field("StrokeHelp", "StrokeHelp.hintsShown") === "1");
  assert.equal(await field(page, "StrokeHelp", "StrokeHelp.hintFrom"), "2");
  assert.equal(await field(page, "StrokeHelp", "StrokeHelp.hintTo"), "0");
  assert.equal(await page.evaluate(() => tracery.isActive("hintLine")), true);

  await page.goBack();
  await waitForScene(page, "LevelSelect", "Back");
  await page.goBack();
  await waitForScene(page, "MainMenu", "Play");
  await page.goBack();
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => tracery.scene()), "MainMenu", "back on the main menu stays in the game");
  assert.ok(page.url().startsWith(server.url));
}));

// A second finger that lands mid-stroke on the board, away from the figure, is ignored: one
// pointer at a time, so it neither ends the stroke nor starts another.
const refuseWrites = () => {
  Storage.prototype.setItem = function () {
    throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
  };
};
test("the game plays on when localStorage.setItem throws, and a second finger is ignored", () => onPhone(async (page, server, seen) => {
  await openMenu(page, server.url);
  await playLevel1(page, [240, 450]);
  assert.equal(await page.evaluate(() => tracery.storageInMemory()), true);
  assert.deepEqual(await page.evaluate(() => [tracery.pref("StateLevel1"), tracery.pref("StateLevel2")]), [2, 1]);
  assert.deepEqual(await stored(page), { one: null, two: null });
  const told = seen.lines.filter((l) => l.startsWith("prefs: browser storage is unavailable"));
  assert.equal(told.length, 1, "the fallback is logged once");
}, { init: refuseWrites }));

// Fills the origin's storage with other keys until not one more character fits (a value
// written over one of the same length still does); returns how many keys it took.
const fillStorage = (page) => page.evaluate(() => {
  let n = 0;
  for (let chunk = "x".repeat(1 << 20); chunk.length > 0;) {
    try {
      localStorage.setItem("filler." + n, chunk);
      n++;
    } catch (err) {
      chunk = chunk.slice(0, chunk.length >> 1);
    }
  }
  const last = "filler." + (n - 1);
  try {
    for (let i = 0; i < 64; i++) localStorage.setItem(last, localStorage.getItem(last) + "x");
  } catch (err) {
  }
  return n;
});
const emptyFiller = (page) => page.evaluate(() => {
  for (const key of Object.keys(localStorage)) if (key.startsWith("filler.")) localStorage.removeItem(key);
});
const storedKey = (page, key) => page.evaluate((k) => localStorage.getItem("tracery." + k), key);

// Storage full: the game keeps what storage refuses, in memory; the next write that storage
// takes writes it all, and so does the page being left (here by a reload).
test("progress made while storage is full is saved once there is room again", () => onPhone(async (page, server, seen) => {
  // No adverts: nothing covers the finished level.
  await openMenu(page, server.url + "?ad-fill=0");
  assert.ok(await fillStorage(page) > 0);

  await playLevel1(page);
  await tapObject(page, "finishBg/Next");
  await page.waitForFunction(() => tracery.pref("CurrentLevel") === 1, null, { timeout: 5000 });
  await waitForScene(page, "GameScene", "point2");
  assert.equal(await page.evaluate(() => tracery.storageInMemory()), true);
  assert.equal((await stored(page)).two, null, "storage refused the new keys");
  assert.equal(await storedKey(page, "CurrentLevel"), null);
  assert.deepEqual(await page.evaluate(() => [tracery.pref("StateLevel1"), tracery.pref("StateLevel2"),
    tracery.pref("CurrentLevel")]), [2, 1, 1], "the game sees them");

  // Room again; the next write (the sound switch) writes everything kept.
  await emptyFiller(page);
  await tapObject(page, "Back");
  await waitForScene(page, "LevelSelect", "Back");
  await tapObject(page, "Back");
  await waitForScene(page, "MainMenu", "Settings");
  await tapObject(page, "Settings");
  await waitForScene(page, "Settings", "Sound");
  await tapObject(page, "Sound");
  await page.waitForFunction(() => localStorage.getItem("tracery.Sound") === "-1", null, { timeout: 5000 });
  assert.deepEqual(await stored(page), { one: "2", two: "1" });
  assert.equal(await storedKey(page, "CurrentLevel"), "1");
  assert.equal(await page.evaluate(() => tracery.storageInMemory()), false);

  // Full again: the music switched off ("1" to "-1", one character more) is refused, then
  // saved as the page goes.
  assert.ok(await fillStorage(page) > 0);
  await tapObject(page, "BgMusic");
  await page.waitForFunction(() => tracery.pref("BgMusic") === -1, null, { timeout: 5000 });
  assert.notEqual(await storedKey(page, "BgMusic"), "-1");
  // Console lines reach the test a little after the page wrote them.
  const refusals = () => seen.lines.filter((l) => l.startsWith("prefs: browser storage is unavailable")).length;
  for (let i = 0; i < 50 && refusals() < 2; i++) await page.waitForTimeout(20);
  assert.equal(refusals(), 2, "each time storage refused, once");
  await emptyFiller(page);
  await page.reload();
  await waitForScene(page, "MainMenu", "Play");
  assert.equal(await storedKey(page, "BgMusic"), "-1");
  assert.deepEqual(await page.evaluate(() => [tracery.pref("StateLevel1"), tracery.pref("StateLevel2"),
    tracery.pref("CurrentLevel"), tracery.pref("Sound"), tracery.pref("BgMusic")]), [2, 1, 1, -1, -1]);

  assert.equal(refusals(), 2);
  assert.ok(seen.lines.some((l) => l.startsWith("prefs: browser storage takes writes again")));
}));

// Storage that throws on every access (disabled by the browser's settings): the game plays,
// and shows the progress of the session.
const denyStorage = () => {
  Object.defineProperty(window, "localStorage", {
    get() { throw new DOMException("Access is denied for this document.", "SecurityError"); },
  });
};
test("the game plays on when localStorage cannot even be reached", () => onPhone(async (page, server, seen) => {
  await openMenu(page, server.url + "?ad-fill=0");
  await playLevel1(page);
  assert.equal(await page.evaluate(() => tracery.storageInMemory()), true);
  assert.deepEqual(await page.evaluate(() => [tracery.pref("StateLevel1"), tracery.pref("StateLevel2")]), [2, 1]);
  const told = seen.lines.filter((l) => l.startsWith("prefs: browser storage is unavailable"));
  assert.equal(told.length, 1);
}, { init: denyStorage }));

// Values under tracery. keys that the game did not write read as absent (each said once), and
// play writes over them.
const seedHostileValues = () => {
  if (sessionStorage.getItem("seeded")) return;
  sessionStorage.setItem("seeded", "1");
  localStorage.setItem("tracery.StateLevel1", "2; DROP TABLE");
  localStorage.setItem("tracery.CurrentLevel", "1e2");
  localStorage.setItem("tracery.CurrentStage", "9".repeat(100000));
  localStorage.setItem("tracery.Sound", "<img src=x onerror=alert(1)>");
};
test("hostile values in storage read as absent and are written over", () => onPhone(async (page, server, seen) => {
  await openMenu(page, server.url + "?ad-fill=0");
  await playLevel1(page);
  assert.deepEqual(await stored(page), { one: "2", two: "1" });
  assert.equal(await page.evaluate(() => tracery.pref("CurrentLevel")), -1, "level 1 was played from the default");
  for (const key of ["StateLevel1", "CurrentLevel", "CurrentStage", "Sound"]) {
    const said = seen.lines.filter((l) => l === `prefs: ignoring the value of tracery.${key}: not a decimal integer`);
    assert.ok(said.length <= 1, `${key} is reported once at most`);
  }
  assert.ok(seen.lines.some((l) => l.startsWith("prefs: ignoring the value of tracery.CurrentLevel")));
}, { init: seedHostileValues }));

test("the daily figure of a date is the native build's, in the browser too", () => onPhone(async (page, server) => {
  await openMenu(page, server.url);
  assert.ok(DAILY_CODES.length >= 7);
  for (const [date, code] of DAILY_CODES) {
    assert.equal(await page.evaluate((d) => tracery.dailyCode(d), date), code, date);
  }
  assert.equal(await page.evaluate(() => tracery.dailyCode("2025-02-30")), "");
}));

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
// Daily plays the figure of the page's own date: in a zone 14 hours ahead of UTC and in one 11
// hours behind, which lie on different dates for most of every day.
for (const timezoneId of ["Pacific/Kiritimati", "Pacific/Pago_Pago"]) {
  test(`the daily figure is the one of the local date (${timezoneId})`, () => onPhone(async (page, server) => {
    const label = () => {
      const parts = new Intl.DateTimeFormat("en", { timeZone: timezoneId, day: "numeric", month: "numeric" }).formatToParts();
      const part = (type) => Number(parts.find((p) => p.type === type).value);
      return `Daily : ${part("day")} ${MONTHS[part("month") - 1]}`;
    };
    const before = label();
    await openMenu(page, server.url + "?ad-fill=0");
    await tapObject(page, "Daily");
    await waitForScene(page, "GameScene", "currentLevelLabel");
    // The label is written once the level is built, a frame or so after the scene appears.
    await page.waitForFunction(() => (tracery.text("currentLevelLabel") || "").startsWith("Daily : "), null,
      { timeout: 10000 });
    const shown = await page.evaluate(() => tracery.text("currentLevelLabel"));
    assert.ok([before, label()].includes(shown), `${shown}, not ${before}`);
  }, { options: { timezoneId } }));
}

test("a shared link opens its figure, a phone finishes it by touch, and Share gives the link", () => onPhone(async (page, server) => {
  await page.goto(`${server.url}#f=${LEVEL_2_CODE}`);
  await waitForScene(page, "GameScene", "point3");
  assert.equal(await page.evaluate(() => tracery.text("currentLevelLabel")), "Shared figure");
  await trace(page, LEVEL_2, LEVEL_2_STROKE);
  await page.waitForFunction((s) => tracery.scale("finishBg") >= s - 1e-3, FINISHED_SCALE, { timeout: 5000 });
  await tapObject(page, "Share");
  await page.waitForFunction(() => tracery.lastShared() !== null, null, { timeout: 2000 });
  assert.equal(await page.evaluate(() => tracery.lastShared()), `${server.url}#f=${LEVEL_2_CODE}`);
  assert.equal(await page.evaluate(() => localStorage.getItem("tracery.StateLevel2")), null,
    "a shared figure writes no catalogue progress");
  await tapObject(page, "Next");
  await waitForScene(page, "MainMenu", "Play");
}));

test("a figure made in the editor is kept in localStorage", () => onPhone(async (page, server) => {
  await openMenu(page, server.url);
  await tapObject(page, "Create");
  await waitForScene(page, "Editor", "grid_80_600");
  for (const p of ["grid_80_600", "grid_240_160", "grid_400_600"]) await tapObject(page, p);
  const client = (p) => page.evaluate((o) => tracery.objectToClient(o), p);
  const line = async (from, to) => touchPath(page, [await client(from), await client(to)]);
  await line("grid_80_600", "grid_240_160");
  await line("grid_240_160", "grid_400_600");
  await line("grid_400_600", "grid_80_600");
  await page.waitForFunction(() => tracery.text("verdict") === "Can be drawn in one stroke,", null, { timeout: 2000 });
  await tapPlay(page);
  assert.equal(await page.evaluate(() => localStorage.getItem("tracery.figure.0")), "BxhjijOCMQA");
}));
