// The page's service worker: keeps every file the page needs in one cache
// named after the build, so that the page starts with no network, and a new
// build (a new name here) fetches its files anew and drops the old ones.
"use strict";

const BUILD = "@TOLVANE_BUILD@";
const CACHE = "tolvane-" + BUILD;
const PREFIX = "tolvane-";
const FILES = [
  "./",
  "index.html",
  "tolvane.js",
  "tolvane.wasm",
  "TOLVANE.HLP",
  "manifest.webmanifest",
  "icon-32.png",
  "icon-192.png",
  "icon-512.png",
  "icon-maskable-192.png",
  "icon-maskable-512.png",
];

self.addEventListener("install", (event) => {
  // Each file as the server has it now, so that the new build's cache does
  // not take an old build's files from the browser's HTTP cache; but asked
  // for with what the HTTP cache holds, so that a file the page has just
  // fetched comes back as "not modified" instead of crossing the link again.
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" }))))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

// The build's own files come from its cache, whatever the query (the page
// takes ?scale=N); anything else goes to the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request))
  );
});
