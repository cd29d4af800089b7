// Renders the page icons (192 and 512 px) with the game's own web canvas: the built page
// with ?icon=N draws the emblem instead of the game, and its canvas is saved as PNG into
// web/icons/. Run after a web build; needs the browser tests' playwright-core:
//   (cd tests/web && npm ci) && node web/tools/make_icons.mjs build/web/site
import { writeFile } from "node:fs/promises";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launch, serve } from "../../tests/web/harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, "../../build/web/site"));
const out = resolve(here, "../icons");

const server = await serve(site);
const browser = await launch();
try {
  for (const size of [192, 512]) {
    const context = await browser.newContext({ viewport: { width: size, height: size }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.goto(`${server.url}?icon=${size}`);
    await page.waitForFunction(() => document.documentElement.classList.contains("ready"));
    const url = await page.evaluate(() => document.getElementById("tracery").toDataURL("image/png"));
    const file = join(out, `icon-${size}.png`);
    await writeFile(file, Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
    console.log(`wrote ${file}`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
