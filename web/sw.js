// The page's service worker: the app shell and the game's data come from the cache, each
// file kept under its content's hash. A return visit transfers none of them, a new build
// fetches only the files whose hash changed, and once visited the game starts without the
// network. The shell and the first package are cached when the worker installs; a
// mission's package when the page first fetches it, so that a visit downloads only the
// missions it asks for. The build writes the lists below (scripts/make-service-worker.py).
const FILES = /* the build's files and their hashes */ {};
const LATER = new Set(/* the files cached when first fetched */ []);
const CACHE = "corvane-files";

const scope = () => new URL(self.registration.scope);
// The first 16 hex digits of a response's SHA-256, as the build lists them.
const hashOf = async (response) => {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
  return Array.from(digest.slice(0, 8), (b) => b.toString(16).padStart(2, "0")).join("");
};
// A file's place in the cache: its address with its hash, so that a changed file is a new
// entry and an unchanged one is found again by the next build's worker.
const entry = (path) => new URL(path + "?hash=" + FILES[path], scope()).href;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const path of Object.keys(FILES)) {
      if (LATER.has(path) || await cache.match(entry(path))) continue;
      // The copy the page has just downloaded, from the browser's own cache, where it is
      // this build's (its hash says so); otherwise the server's.
      const url = new URL(path, scope());
      let response = await fetch(url, { cache: "force-cache" }).catch(() => null);
      if (!response || !response.ok || (await hashOf(response)) !== FILES[path])
        response = await fetch(url, { cache: "no-cache" });
      if (!response.ok) throw new Error(`corvane: ${path} could not be fetched (${response.status})`);
      await cache.put(entry(path), response);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const wanted = new Set(Object.keys(FILES).map(entry));
    for (const request of await cache.keys())
      if (!wanted.has(request.url)) await cache.delete(request);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  const base = scope();
  if (request.method !== "GET" || url.origin !== base.origin || !url.pathname.startsWith(base.pathname)) return;
  // The page itself at any query (?scene=... and the like) is index.html.
  const path = url.pathname.slice(base.pathname.length) || "index.html";
  if (!(path in FILES)) return;
  event.respondWith((async () => {
    const cached = await caches.match(entry(path), { cacheName: CACHE });
    if (cached) return cached;
    const response = await fetch(request);
    // A file of this build met for the first time (a mission's package): kept for the
    // next visit and for a start without the network.
    if (response.ok && response.status === 200) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(entry(path), copy)));
    }
    return response;
  })());
});
