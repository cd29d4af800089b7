// What a browser downloads to start the game, in gzip bytes: the page, the script and the
// WebAssembly, each compressed as a web server would send it (zlib, level 9).
//   node download_size.mjs [SITE]   prints each file's size and the total, one per line
// The end-to-end test holds the total to DOWNLOAD_CEILING and reports it against DOWNLOAD_LIMIT.
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

// The files the first load fetches before the game can draw (the worker, manifest and icons
// come after, and from the cache later).
export const DOWNLOAD_FILES = ["index.html", "tracery.js", "tracery.wasm"];
// The target: 100 KB, counted as 100,000 bytes.
export const DOWNLOAD_LIMIT = 100_000;
// Until the target is reached, the most a first load may download: the size reached so far and
// a little room. Lowered as the build shrinks, never raised.
export const DOWNLOAD_CEILING = 136_000;

// Each file's gzip size in bytes and their total.
export function downloadSizes(site) {
  const files = DOWNLOAD_FILES.map((name) => ({ name, bytes: gzipSync(readFileSync(join(site, name)), { level: 9 }).length }));
  return { files, total: files.reduce((sum, f) => sum + f.bytes, 0) };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const { files, total } = downloadSizes(resolve(process.argv[2] || "build/web/site"));
  for (const f of files) console.log(`${f.name.padEnd(13)}${String(f.bytes).padStart(8)}`);
  console.log(`${"total".padEnd(13)}${String(total).padStart(8)}`);
}
