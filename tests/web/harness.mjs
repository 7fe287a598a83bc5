// What the browser test and the figures share: a small server for the built page, Debian's
// headless Chromium, screenshots read back as pixels, and waits that give up with a reason.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
};

// Serves `root` on a free port of 127.0.0.1. `down = true` stands for the network gone: every
// request is refused by dropping its connection; `override[path]` serves other bytes for a file.
// Only GET and HEAD, only files under root.
export async function serve(root) {
    const top = fs.realpathSync(root);
    const state = {down: false, requests: [], refused: 0, override: {}};
    const server = http.createServer((req, res) => {
        if (state.down) {
            state.refused++;
            req.socket.destroy();
            return;
        }
        const url = new URL(req.url, 'http://127.0.0.1');
        state.requests.push(url.pathname);
        if (req.method !== 'GET' && req.method !== 'HEAD') {
            res.writeHead(405).end();
            return;
        }
        if (Object.hasOwn(state.override, url.pathname)) {
            const body = Buffer.from(state.override[url.pathname]);
            res.writeHead(200, {
                'Content-Type': TYPES[path.extname(url.pathname)] || 'application/octet-stream',
                'Content-Length': body.length,
                'Cache-Control': 'no-cache',
            });
            res.end(req.method === 'HEAD' ? undefined : body);
            return;
        }
        let file;
        try {
            file = path.join(top, decodeURIComponent(url.pathname));
            if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
            file = fs.realpathSync(file);
        } catch {
            res.writeHead(404).end('not found');
            return;
        }
        if (file !== top && !file.startsWith(top + path.sep)) {
            res.writeHead(404).end('not found');
            return;
        }
        fs.stat(file, (err, st) => {
            if (err || !st.isFile()) {
                res.writeHead(404).end('not found');
                return;
            }
            res.writeHead(200, {
                'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                'Content-Length': st.size,
                'Cache-Control': 'no-cache',
            });
            if (req.method === 'HEAD')
                res.end();
            else
                fs.createReadStream(file).pipe(res);
        });
    });
    server.requestTimeout = 30000;
    server.headersTimeout = 10000;
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', resolve);
    });
    state.origin = 'http://127.0.0.1:' + server.address().port;
    state.close = () => new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
    });
    return state;
}

export function chromiumPath() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
        try {
            return execFileSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'}).trim();
        } catch {
            // not this one
        }
    }
    throw new Error('no Chromium found: install Debian\'s chromium or set CHROMIUM');
}

// A headless Chromium on a fresh profile whose WebGL 2 runs on SwiftShader.
export async function launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ballgame-chromium-'));
    const args = [
        '--headless',
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--ignore-gpu-blocklist',
        '--no-first-run',
        '--no-default-browser-check',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-extensions',
        // As on a phone: sound may start only after a gesture.
        '--autoplay-policy=user-gesture-required',
        '--user-data-dir=' + profile,
    ];
    // Chromium's sandbox cannot start as root; anyone else keeps it.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: chromiumPath(),
        headless: true,
        args,
        ignoreDefaultArgs: ['--enable-automation'],
        protocolTimeout: 60000,
    });
    const close = async () => {
        await browser.close().catch(() => {});
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return {browser, close};
}

// Resolves with fn's result, or rejects with `what` once `ms` have passed.
export function within(ms, what, promise) {
    let timer;
    const late = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(what + ' (after ' + ms / 1000 + ' s)')), ms);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `test` until it returns something truthy; rejects with `what` when `ms` run out.
export async function until(ms, what, test, every = 100) {
    const end = Date.now() + ms;
    for (;;) {
        const got = await test();
        if (got) return got;
        if (Date.now() > end) throw new Error(what + ' (waited ' + ms / 1000 + ' s)');
        await sleep(every);
    }
}

// The page's own status object (web/page.js), or null before it exists.
export function pageStatus(page) {
    return page.evaluate(() => (window.ballgamePage ? {...window.ballgamePage} : null));
}

// Waits for the game's first frame; fails at once with the page's message if it shows one.
export async function firstFrame(page, ms = 60000) {
    return until(ms, 'the game drew no first frame', async () => {
        const s = await pageStatus(page);
        if (s && s.error) throw new Error('the page says: ' + s.error);
        return s && s.firstFrameAt !== null ? s : null;
    }, 50);
}

// A screenshot of the viewport as RGBA pixels, decoded by the browser itself.
export async function shoot(page) {
    const png = await page.screenshot({type: 'png', encoding: 'base64'});
    const decoded = await page.evaluate(async (b64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = new OffscreenCanvas(img.naturalWidth, img.naturalHeight);
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const px = g.getImageData(0, 0, c.width, c.height).data;
        let bin = '';
        for (let i = 0; i < px.length; i += 0x8000)
            bin += String.fromCharCode.apply(null, px.subarray(i, i + 0x8000));
        return {w: c.width, h: c.height, rgba: btoa(bin)};
    }, png);
    return new Shot(decoded.w, decoded.h, Buffer.from(decoded.rgba, 'base64'), png);
}

export class Shot {
    constructor(w, h, data, png) { Object.assign(this, {w, h, data, png}); }
    at(x, y) {
        const i = (y * this.w + x) * 4;
        return this.data.subarray(i, i + 4);
    }
    // Pixels of [x0, x1) x [y0, y1), clipped to the image, that `pred` accepts.
    count(x0, y0, x1, y1, pred) {
        let n = 0;
        for (let y = Math.max(0, y0); y < Math.min(this.h, y1); ++y)
            for (let x = Math.max(0, x0); x < Math.min(this.w, x1); ++x)
                if (pred(this.at(x, y))) ++n;
        return n;
    }
    save(file) { fs.writeFileSync(file, Buffer.from(this.png, 'base64')); }
}
