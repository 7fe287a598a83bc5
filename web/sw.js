// Keeps the page's files for play without a network. One cache per build: the build writes its
// stamp below, so a new build is a new worker whose cache replaces the old one whole.
'use strict';

const BUILD = '@BUILD_STAMP@';
const CACHE = 'ballgame-' + BUILD;
const FILES = [
    'index.html',
    'page.js',
    'page.css',
    'manifest.webmanifest',
    'ballgame.js',
    'ballgame.wasm',
    'ballgame.data',
    'icon-192.png',
    'icon-512.png',
    'icon-maskable-192.png',
    'icon-maskable-512.png',
];

// A new build takes over as soon as all its files are in: a running game has its files in memory
// already, and a page asks for all of its own at once when it starts, so none mixes two builds.
self.addEventListener('install', (event) => {
    // Revalidated, so that a stale HTTP cache cannot put an older build's file in this one.
    event.waitUntil(
        caches.open(CACHE)
            .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'no-cache'}))))
            .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches.keys()
            .then(
                (keys) => Promise.all(keys.filter((k) => k.startsWith('ballgame-') && k !== CACHE)
                                          .map((k) => caches.delete(k))))
            .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET') return;
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
    // The page's options are in its query: every index.html?arg=... is the one cached page.
    const name = url.pathname.slice(scope.pathname.length) || 'index.html';
    if (!FILES.includes(name)) return;
    event.respondWith(
        caches.open(CACHE).then((cache) => cache.match(name)).then((hit) => hit || fetch(request)));
});
