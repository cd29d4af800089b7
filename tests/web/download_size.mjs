// What a browser downloads to start the game, in gzip bytes: the page, the script and the
// WebAssembly, each as the staged site's .gz file that the server sends (Content-Encoding: gzip).
//   node download_size.mjs [SITE]   prints each file's size and the total, one per line, and
//                                   beside them what zlib at level 9 makes of the same files
// The end-to-end test holds the total to DOWNLOAD_LIMIT.
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gunzipSync, gzipSync } from "node:zlib";

// The files the first load fetches before the game can draw (the worker, manifest and icons
// come after, and from the cache later).
export const DOWNLOAD_FILES = ["index.html", "tracery.js", "tracery.wasm"];
// The most a first load may download: 100 KB, counted as 100,000 bytes.
export const DOWNLOAD_LIMIT = 100_000;

// Each file's served gzip size in bytes (and zlib level 9's, for comparison) and their totals.
// Throws when a .gz file is missing or is not the file it stands for.
export function downloadSizes(site) {
  const files = DOWNLOAD_FILES.map((name) => {
    const file = readFileSync(join(site, name));
    const packed = readFileSync(join(site, `${name}.gz`));
    if (!gunzipSync(packed).equals(file)) throw new Error(`${name}.gz in ${site} is not ${name}: stage the site again`);
    return { name, bytes: packed.length, zlib9: gzipSync(file, { level: 9 }).length };
  });
  const sum = (key) => files.reduce((total, f) => total + f[key], 0);
  return { files, total: sum("bytes"), zlib9: sum("zlib9") };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const { files, total, zlib9 } = downloadSizes(resolve(process.argv[2] || "build/web/site"));
  const row = (name, bytes, level9) => console.log(`${name.padEnd(13)}${String(bytes).padStart(8)}${String(level9).padStart(10)}`);
  console.log(`${"file".padEnd(13)}${"served".padStart(8)}${"zlib -9".padStart(10)}`);
  for (const f of files) row(f.name, f.bytes, f.zlib9);
  row("total", total, zlib9);
}
