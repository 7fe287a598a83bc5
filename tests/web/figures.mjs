// Figures of the built page in headless Chromium (a benchmark, not a test: it checks nothing):
//   node tests/web/figures.mjs build/web [TRIALS]
// First frame on a fresh profile and on reload, the game's main-thread time per frame in Level 1
// and Level 22, the time from a tap that stores something to the end of its write to IndexedDB,
// and the gzip sizes of the downloads. SwiftShader draws on the CPU: frame rates are not a phone's.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {firstFrame, launch, pageStatus, serve, sleep, until} from './harness.mjs';

const root = process.argv[2];
const trials = Number(process.argv[3] || 5);
if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error('usage: node figures.mjs DIR [TRIALS]');
    process.exit(2);
}
const VIEW = {
    width: 1280,
    height: 720,
    deviceScaleFactor: 1,
    hasTouch: true
};

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const median = (xs) => sorted(xs)[Math.floor(xs.length / 2)];
const pct = (xs, p) => sorted(xs)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const spread = (xs, unit = 's', k = 1000) => (Math.min(...xs) / k).toFixed(2) + '–' +
    (Math.max(...xs) / k).toFixed(2) + ' ' + unit + ' (median ' + (median(xs) / k).toFixed(2) + ')';

// Times every animation-frame callback of the page: the game's frame is one of them.
function timeFrames() {
    const times = [];
    window.ballgameFrameTimes = times;
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => raf((t) => {
        const start = performance.now();
        try {
            cb(t);
        } finally {
            times.push(performance.now() - start);
        }
    });
}

const server = await serve(root);
const url = (query = '') => server.origin + '/index.html' + query;
const rows = [];

for (const name of ['ballgame.wasm', 'ballgame.data', 'ballgame.js']) {
    const bytes = fs.readFileSync(path.join(root, name));
    const gz = zlib.gzipSync(bytes, {level: 9}).length;
    rows.push([
        name + ' gzipped',
        (gz / 1e6).toFixed(2) + ' MB (' + (bytes.length / 1e6).toFixed(2) + ' MB as is)'
    ]);
}

// Each fresh trial is a new browser on a new profile: nothing cached, no code cache.
const fresh = [], reload = [];
for (let i = 0; i < trials; ++i) {
    const {browser, close} = await launch();
    try {
        const page = await browser.newPage();
        await page.setViewport(VIEW);
        await page.goto(url());
        fresh.push((await firstFrame(page)).firstFrameAt);
        await until(30000, 'no service worker', () => page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            return navigator.serviceWorker.controller !== null;
        }));
        await sleep(500);
        await page.reload();
        reload.push((await firstFrame(page)).firstFrameAt);
    } finally {
        await close();
    }
}
rows.push(['first frame, fresh profile (' + trials + ' runs)', spread(fresh)]);
rows.push(['first frame, reload (' + trials + ' runs)', spread(reload)]);

const {browser, close} = await launch();
try {
    for (const [level, hold] of [['Level 1', true], ['Level 22', false]]) {
        const page = await browser.newPage();
        await page.setViewport(VIEW);
        await page.evaluateOnNewDocument(timeFrames);
        await page.goto(url('?arg=--scene&arg=' + encodeURIComponent(level)));
        await firstFrame(page);
        if (hold) {
            await page.touchscreen.touchStart(200, 520);
            await page.touchscreen.touchMove(200, 420);
        }
        await sleep(2000);
        await page.evaluate(() => {
            window.ballgameFrameTimes.length = 0;
        });
        await sleep(5000);
        const times = await page.evaluate(() => window.ballgameFrameTimes.slice());
        if (hold) await page.touchscreen.touchEnd();
        const mean = times.reduce((a, b) => a + b, 0) / times.length;
        rows.push([
            'main thread per frame, ' + level,
            mean.toFixed(2) + ' ms mean, ' + median(times).toFixed(2) + ' median, ' +
                pct(times, 0.95).toFixed(2) + ' at 95 %, ' + (times.length / 5).toFixed(0) +
                ' frames/s'
        ]);
        await page.close();
    }

    // A level chosen on the level select is stored at once; its write ends in IndexedDB after this.
    const page = await browser.newPage();
    await page.setViewport(VIEW);
    const saves = [];
    for (let i = 0; i < trials; ++i) {
        await page.goto(url('?arg=--scene&arg=Main'));
        await firstFrame(page);
        await sleep(500);
        const before = (await pageStatus(page)).syncs;
        await page.evaluate(() => {
            window.addEventListener('touchend', () => {
                window.ballgameTapAt = performance.now();
            }, {capture: true, once: true});
        });
        await page.touchscreen.tap(190, 170);
        const s = await until(10000, 'the choice was never written', async () => {
            const st = await pageStatus(page);
            return st.syncs > before ? st : null;
        });
        saves.push(s.lastSyncEnd - (await page.evaluate(() => window.ballgameTapAt)));
    }
    rows.push([
        'a tap to the end of its write to IndexedDB (' + trials + ' runs)', spread(saves, 'ms', 1)
    ]);
} finally {
    await close();
    await server.close();
}

console.log('| figure | measured |\n|---|---|');
for (const [k, v] of rows) console.log('| ' + k + ' | ' + v + ' |');
