// What the browser tests share: a static server for the staged site on loopback, Debian's
// Chromium found on PATH, and a phone-sized touch context.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { existsSync } from "node:fs";
import { delimiter, extname, join, normalize, resolve, sep } from "node:path";
import { chromium } from "playwright-core";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

// Serves `root` on 127.0.0.1 (a free port); only files inside it, GET and HEAD only; a file
// with a .gz sibling goes out as that, gzip-encoded, to a client that accepts gzip.
export async function serve(root) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    try {
      if (req.method !== "GET" && req.method !== "HEAD") {
        res.writeHead(405).end();
        return;
      }
      let path = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) {
        res.writeHead(403).end();
        return;
      }
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      const headers = { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache",
        "Vary": "Accept-Encoding" };
      // A precompressed sibling is sent as it is, as the game's own server does.
      const packed = `${file}.gz`;
      const gzip = /\bgzip\b/.test(req.headers["accept-encoding"] || "") && existsSync(packed);
      if (gzip) headers["Content-Encoding"] = "gzip";
      const body = await readFile(gzip ? packed : file);
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((ok) => { server.closeAllConnections?.(); server.close(ok); }),
  };
}

// The chromium on PATH (or $CHROMIUM).
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = join(dir, name);
      if (existsSync(p)) return p;
    }
  }
  throw new Error("chromium was not found on PATH (install Debian's chromium, or set CHROMIUM)");
}

// Chromium, headless. Playwright starts it in a new empty profile of its own (and passes
// --no-sandbox itself); the other flags keep it off the network, which is closed here.
export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
}

// A phone: 390 x 844 CSS pixels at 3 device pixels each, touch, portrait.
export async function phone(browser) {
  return browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: "allow",
  });
}
