// Keeps the game playable offline, and lets a new deploy arrive on the first load after it.
// The page, script, wasm, manifest and icons of one build live in a cache named after that
// build. They are fetched from the network first (revalidated, so a new deploy is seen at
// once), and the cache answers when the network cannot (offline, or no answer within a few
// seconds). A new build's worker caches its own files, takes over at once and removes the
// caches of older builds; nothing fetched later is ever mixed into a build's cache.
const CACHE = "tracery-@TRACERY_BUILD_ID@";
const FILES = ["./", "tracery.js", "tracery.wasm", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];
// How long the network may take before a cached copy is used instead.
const NETWORK_WAIT_MS = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("tracery-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The network's answer, asked to revalidate with the server; rejects when it fails or is late.
function fromNetwork(request) {
  // A navigation is fetched by its address: a request of mode "navigate" cannot be re-made.
  const fresh = request.mode === "navigate" ? fetch(request.url, { cache: "no-cache", credentials: "same-origin" })
                                            : fetch(request, { cache: "no-cache" });
  const late = new Promise((_, reject) => setTimeout(() => reject(new Error("the network is slow")), NETWORK_WAIT_MS));
  return Promise.race([fresh, late]).then((response) => {
    if (!response.ok) throw new Error(`the server answered ${response.status}`);
    return response;
  });
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // Every address of the page (with or without options after "?") is the one page.
  const key = request.mode === "navigate" ? "./" : request;
  const cached = () => caches.open(CACHE).then((cache) => cache.match(key, { ignoreSearch: true }));
  event.respondWith(
    fromNetwork(request).catch((failure) => cached().then((hit) => hit || fetch(request).catch(() => Promise.reject(failure)))));
});
