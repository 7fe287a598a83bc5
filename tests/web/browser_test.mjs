// The built page in Debian's headless Chromium, played by touch as a phone would:
//   node tests/web/browser_test.mjs build/web
// Prints one line per check and `N passed, N failed`; exits non-zero if any check failed.
// Screenshots of failed checks are kept in $TMPDIR/ballgame-browser-test/.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {firstFrame, launch, pageStatus, serve, shoot, sleep, until, within} from './harness.mjs';

const root = process.argv[2];
if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error(
        'usage: node browser_test.mjs DIR   (DIR holds the built page: index.html, ballgame.js, ...)');
    process.exit(2);
}
const shots = path.join(os.tmpdir(), 'ballgame-browser-test');
fs.rmSync(shots, {recursive: true, force: true});

// The whole run is bounded too, whatever hangs.
setTimeout(() => {
    console.error('the browser test ran out of time (15 min)');
    process.exit(2);
}, 15 * 60 * 1000).unref();

// Canvas pixels at 1280 x 720 are the game's reference units (UI scale 1).
const VIEW = {
    width: 1280,
    height: 720,
    deviceScaleFactor: 1,
    hasTouch: true
};
const PHONE = {
    width: 844,
    height: 390,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    isLandscape: true
};

const blue = (p) => p[2] > 180 && p[0] < 100 && p[1] > 80 && p[1] < 160;  // the menu's buttons
const red = (p) => p[0] > 150 && p[1] < 100 && p[2] < 90;                 // the Quit button
const yellow = (p) => p[0] > 200 && p[1] > 180 && p[2] < 120;             // titles, best times
const gold = (p) => p[0] > 220 && p[1] > 160 && p[2] < 90;                // the coin icon
const light = (p) => p[0] > 200 && p[1] > 200 && p[2] > 200;
const panel = (p) => p[0] < 70 && p[1] < 70 && p[2] < 100;  // the completion panel
const mark = (p) => p[1] > 150 && p[0] < 110;               // a finished tile's mark

const results = [];
const done = new Set();

// Runs one check within `ms`; `needs` names checks whose state this one builds on.
async function check(name, ms, needs, body) {
    const started = Date.now();
    const missing = needs.filter((n) => !done.has(n));
    let error = missing.length ? new Error('not run: needs "' + missing.join('", "') + '"') : null;
    if (!error) {
        try {
            await within(ms, 'timed out', body());
            done.add(name);
        } catch (e) {
            error = e;
        }
    }
    const secs = ((Date.now() - started) / 1000).toFixed(1);
    results.push(!error);
    if (error)
        console.log('FAIL ' + name + ' (' + secs + ' s): ' + (error.message || error));
    else
        console.log('ok   ' + name + ' (' + secs + ' s)');
}

function expect(ok, what) {
    if (!ok) throw new Error(what);
}

// A screenshot whose checks failed is kept for a look.
async function looked(page, name, checks) {
    const shot = await shoot(page);
    try {
        checks(shot);
    } catch (e) {
        fs.mkdirSync(shots, {recursive: true});
        const file = path.join(shots, name.replace(/[^a-z0-9]+/gi, '-') + '.png');
        shot.save(file);
        throw new Error(e.message + ' (screenshot: ' + file + ')');
    }
    return shot;
}

// Until `checks` passes on a screenshot; the last failure's reason and screenshot if it never does.
async function shows(page, name, ms, checks) {
    const end = Date.now() + ms;
    for (;;) {
        try {
            return await looked(page, name, checks);
        } catch (e) {
            if (Date.now() > end) throw e;
        }
        await sleep(300);
    }
}

function menuShown(s) {
    expect(s.w === 1280 && s.h === 720, 'screenshot is ' + s.w + 'x' + s.h);
    const title = s.count(320, 45, 960, 135, yellow);
    expect(title > 2000, 'the title is not drawn (' + title + ' yellow pixels)');
    const play = s.count(460, 170, 820, 250, blue);
    expect(play > 15000, 'the Play button is not drawn (' + play + ' blue pixels)');
    const quit = s.count(460, 530, 820, 610, red);
    expect(quit < 200, 'a Quit button is drawn (' + quit + ' red pixels)');
}

function levelShown(s) {
    const coin = s.count(34, 32, 74, 72, gold);
    expect(coin > 300, 'no coin icon of the level\'s counters (' + coin + ' gold pixels)');
    const jump = s.count(1040, 470, 1180, 630, light);
    expect(jump > 8000, 'no jump button (' + jump + ' light pixels)');
}

function goalShown(s) {
    const dark = s.count(420, 200, 860, 520, panel);
    expect(dark > 440 * 320 * 0.4, 'no completion panel (' + dark + ' dark pixels)');
    const title = s.count(360, 190, 920, 250, yellow);
    expect(title > 500, 'no "Level complete!" title (' + title + ' yellow pixels)');
}

// Level select, tile of level 1 at 115..265 x 125..215: its mark and its best time.
function bestShown(s) {
    const m = s.count(241, 117, 273, 149, mark);
    expect(m > 200, 'level 1\'s tile has no finished mark (' + m + ' pixels)');
    const t = s.count(135, 187, 245, 215, yellow);
    expect(t > 40, 'level 1\'s tile shows no best time (' + t + ' pixels)');
}

// Every file of the data folder in IndexedDB, as name -> time and a hash of its bytes.
function storedData(page) {
    return page.evaluate(
        () => new Promise((resolve, reject) => {
            const open = indexedDB.open('/data');
            open.onerror = () => reject(open.error);
            open.onsuccess = () => {
                const db = open.result;
                if (!db.objectStoreNames.contains('FILE_DATA')) {
                    db.close();
                    resolve({});
                    return;
                }
                const out = {};
                const cursor =
                    db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
                cursor.onerror = () => reject(cursor.error);
                cursor.onsuccess = () => {
                    const c = cursor.result;
                    if (!c) {
                        db.close();
                        resolve(out);
                        return;
                    }
                    let h = 2166136261;
                    for (const b of c.value.contents || []) h = Math.imul(h ^ b, 16777619) >>> 0;
                    out[c.key] = new Date(c.value.timestamp).getTime() + ' ' + h;
                    c.continue();
                };
            };
        }));
}

// The saved files the running game sees, as text, to look for a key in.
function dataFolderText(page) {
    return page.evaluate(
        () => FS.readdir('/data')
                  .filter((f) => f !== '.' && f !== '..')
                  .map((f) => new TextDecoder('latin1').decode(FS.readFile('/data/' + f)))
                  .join('\n'));
}

// fn evaluated in the page, or null while the page is between documents.
function settled(page, fn) { return page.evaluate(fn).catch(() => null); }

const server = await serve(root);
const url = (query = '') => server.origin + '/index.html' + query;
const {browser, close} = await launch();

try {
    const page = await browser.newPage();
    await page.setViewport(VIEW);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));

    await check('the menu\'s first frame', 90000, [], async () => {
        await page.goto(url(), {waitUntil: 'load'});
        await firstFrame(page);
        expect(
            await page.$eval('#loading', (e) => e.hidden),
            'the loading screen still covers the game');
        const size = await page.$eval('#canvas', (c) => [c.width, c.height]);
        expect(
            size[0] === 1280 && size[1] === 720,
            'the canvas draws at ' + size.join('x') + ', not 1280x720');
        await shows(page, 'menu', 10000, menuShown);
    });

    const tapped = 'a touch tap on Play opens Level 1';
    await check(tapped, 30000, ['the menu\'s first frame'], async () => {
        // As a phone's browser holds it until a gesture (this one lets the page start it).
        await page.evaluate(
            () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
        await page.touchscreen.tap(640, 210);
        await shows(page, 'after play', 15000, levelShown);
    });

    await check('that tap started the sound', 10000, [tapped], async () => {
        // A finger landing is not a gesture that may start sound: its lifting is.
        const state =
            await until(
                5000, 'the game\'s sound did not start after a tap', () => page.evaluate(() => {
                    const ctx = Module.SDL2 && Module.SDL2.audioContext;
                    return ctx ? ctx.state === 'running' && ctx.state : 'the game opened no sound';
                }))
                .catch((e) => e.message);
        expect(state === 'running', state);
    });

    await check(
        'a finger held on the joystick reaches Level 1\'s goal', 90000, [tapped], async () => {
            const before = (await pageStatus(page)).syncs;
            // The stick floats: it is centred where the finger lands, and pushed forward by its
            // radius.
            await page.touchscreen.touchStart(200, 520);
            for (let y = 510; y >= 410; y -= 10) await page.touchscreen.touchMove(200, y);
            try {
                await shows(page, 'goal', 60000, goalShown);
            } finally {
                await page.touchscreen.touchEnd();
            }
            await until(
                10000, 'the finish was never written to IndexedDB',
                async () => (await pageStatus(page)).syncs > before);
        });

    await check(
        'a reload keeps the best time', 90000,
        ['a finger held on the joystick reaches Level 1\'s goal'], async () => {
            await page.goto(url('?arg=--scene&arg=Main'), {waitUntil: 'load'});
            const s = await firstFrame(page);
            expect(!s.readOnly, 'after a reload the page thinks another tab holds the data');
            expect(
                (await dataFolderText(page)).includes('best.Level 1'),
                'no "best.Level 1" in the data folder after a reload');
            await shows(page, 'level select after reload', 10000, bestShown);
        });

    await check(
        'a store during a write is written by one more after it', 30000,
        ['a reload keeps the best time'], async () => {
            const before = (await pageStatus(page)).syncs;
            // The first commit's write takes the folder as it is; the second file comes after it.
            await page.evaluate(() => {
                FS.writeFile('/data/probe-1', 'one');
                Module.ballgameDataCommitted();
                FS.writeFile('/data/probe-2', 'two');
                Module.ballgameDataCommitted();
                Module.ballgameDataCommitted();
            });
            await until(
                10000, 'the writes never ended',
                async () => (await pageStatus(page)).syncs >= before + 2);
            await sleep(500);
            const syncs = (await pageStatus(page)).syncs - before;
            const stored = Object.keys(await storedData(page));
            await page.evaluate(() => {
                FS.unlink('/data/probe-1');
                FS.unlink('/data/probe-2');
                Module.ballgameDataCommitted();
            });
            expect(
                syncs === 2, 'three commits, one during a write, gave ' + syncs + ' writes, not 2');
            for (const f of ['/data/probe-1', '/data/probe-2'])
                expect(stored.includes(f), f + ' is not in IndexedDB');
        });

    const offline = 'a reload with the network gone starts from the cache';
    await check(offline, 90000, ['the menu\'s first frame'], async () => {
        await until(20000, 'no service worker controls the page', () => page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            return navigator.serviceWorker.controller !== null;
        }));
        server.down = true;
        await page.setOfflineMode(true);
        try {
            await page.goto(url(), {waitUntil: 'load'});
            await firstFrame(page);
            await shows(page, 'offline menu', 10000, menuShown);
        } finally {
            await page.setOfflineMode(false);
            server.down = false;
        }
    });

    await check('a new build replaces the cached one', 90000, [offline], async () => {
        const sw = fs.readFileSync(path.join(root, 'sw.js'), 'utf8');
        const stamp = /const BUILD = '([^']*)'/.exec(sw);
        expect(stamp, 'sw.js holds no build stamp');
        // The next build, as the server has it from now on: another stamp, another style sheet.
        const next = 'ballgame-' + stamp[1] + '-next';
        server.override['/sw.js'] = sw.replace(stamp[0], 'const BUILD = \'' + stamp[1] + '-next\'');
        server.override['/page.css'] =
            fs.readFileSync(path.join(root, 'page.css'), 'utf8') + '\n/* the next build */\n';
        // A navigation finds the new worker; it takes over once it has every file.
        await page.goto(url(), {waitUntil: 'load'});
        let seen = '';
        await until(30000, 'the new build did not take over', async () => {
            seen = await settled(page, async () => (await caches.keys()).join(' '));
            return seen === next;
        }).catch((e) => {
            throw new Error(e.message + ': the caches are ' + seen);
        });
        // The next start has the new files.
        await page.goto(url(), {waitUntil: 'load'});
        await firstFrame(page);
        const css = await page.evaluate(() => fetch('page.css').then((r) => r.text()));
        expect(css.includes('the next build'), 'the page still gets the old build\'s files');
    });

    await check(
        'a second tab says so and writes nothing', 90000, ['the menu\'s first frame'], async () => {
            // The first tab holds the data on the menu; the second opens the level select.
            await page.goto(url(), {waitUntil: 'load'});
            await firstFrame(page);
            const second = await browser.newPage();
            try {
                await second.setViewport(VIEW);
                await second.goto(url('?arg=--scene&arg=Main'), {waitUntil: 'load'});
                const s = await firstFrame(second);
                expect(s.readOnly, 'the second tab thinks it may write');
                const notice =
                    await second.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));
                expect(
                    /open in another tab/.test(notice),
                    'the second tab does not say the game is open in another tab ("' + notice +
                        '")');
                const stored = await storedData(second);
                expect(
                    Object.keys(stored).length > 0,
                    'nothing of the first tab is in IndexedDB to compare with');
                // Choosing a level stores it: the game commits, and the page must keep it in
                // memory.
                await second.touchscreen.tap(190, 170);
                await until(
                    15000,
                    'the game in the second tab never reported a commit, so nothing shows it would not write',
                    async () => (await pageStatus(second)).commits > 0);
                await sleep(1500);
                expect((await pageStatus(second)).syncs === 0, 'the second tab wrote to IndexedDB');
                expect(
                    JSON.stringify(await storedData(second)) === JSON.stringify(stored),
                    'IndexedDB changed while the second tab played');
            } finally {
                await second.close();
            }
        });

    // Fresh profiles of their own: no lock, cache or data shared with the tabs above.
    for (const [name, query, ratio] of [
             ['a phone draws at the capped scale and follows rotation', '', 2],
             ['--max-pixel-ratio 1 lowers the phone\'s scale', '?arg=--max-pixel-ratio&arg=1', 1],
    ]) {
        await check(name, 90000, [], async () => {
            const context = await browser.createBrowserContext();
            try {
                const phone = await context.newPage();
                await phone.setViewport(PHONE);
                await phone.goto(url(query), {waitUntil: 'load'});
                await firstFrame(phone);
                const size = () => phone.$eval('#canvas', (c) => {
                    const r = c.getBoundingClientRect();
                    return [c.width, c.height, r.width, r.height].join('x');
                });
                const wide = [844 * ratio, 390 * ratio, 844, 390].join('x');
                await until(
                    5000,
                    'the canvas is ' +
                        'not ' + wide,
                    async () => (await size()) === wide)
                    .catch(async (e) => {
                        throw new Error(e.message + ': it is ' + (await size()));
                    });
                await phone.setViewport({...PHONE, width: 390, height: 844, isLandscape: false});
                const tall = [390 * ratio, 844 * ratio, 390, 844].join('x');
                await until(
                    5000, 'the turned canvas is not ' + tall, async () => (await size()) === tall)
                    .catch(async (e) => {
                        throw new Error(e.message + ': it is ' + (await size()));
                    });
            } finally {
                await context.close();
            }
        });
    }

    await check('the page is installable, with its icons', 60000, [], async () => {
        const context = await browser.createBrowserContext();
        try {
            const app = await context.newPage();
            await app.setViewport(PHONE);
            await app.goto(url(), {waitUntil: 'load'});
            await firstFrame(app);
            const cdp = await app.createCDPSession();
            // Chromium's own verdict, once the service worker runs.
            let errors = [];
            await until(20000, 'Chromium finds the page not installable', async () => {
                // A context of its own is a private window, which never installs: that reason
                // aside.
                errors = (await cdp.send('Page.getInstallabilityErrors'))
                             .installabilityErrors.filter((x) => x.errorId !== 'in-incognito');
                return errors.length === 0;
            }).catch((e) => {
                throw new Error(e.message + ': ' + errors.map((x) => x.errorId).join(', '));
            });
            const manifest = JSON.parse((await cdp.send('Page.getAppManifest')).data || '{}');
            expect(manifest.display === 'fullscreen', 'display is ' + manifest.display);
            expect(manifest.orientation === 'landscape', 'orientation is ' + manifest.orientation);
            const wanted = ['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable'];
            for (const want of wanted) {
                const [sizes, purpose] = want.split(' ');
                const icon = (manifest.icons || [])
                                 .find(
                                     (i) => i.sizes === sizes &&
                                         (i.purpose || 'any').split(' ').includes(purpose));
                expect(icon, 'no ' + want + ' icon in the manifest');
                const drawn = await app.evaluate(async (src) => {
                    const img = new Image();
                    img.src = src;
                    await img.decode();
                    return img.naturalWidth + 'x' + img.naturalHeight;
                }, icon.src);
                expect(drawn === sizes, icon.src + ' is ' + drawn + ', not ' + sizes);
            }
        } finally {
            await context.close();
        }
    });

    await check('the fullscreen button takes the game fullscreen', 60000, [], async () => {
        const context = await browser.createBrowserContext();
        try {
            const phone = await context.newPage();
            await phone.setViewport(PHONE);
            await phone.goto(url(), {waitUntil: 'load'});
            await firstFrame(phone);
            const box = await until(
                5000, 'no fullscreen button is shown', () => phone.$eval('#fullscreen', (b) => {
                    const r = b.getBoundingClientRect();
                    return b.hidden ? null : {x: r.x + r.width / 2, y: r.y + r.height / 2};
                }));
            await phone.touchscreen.tap(box.x, box.y);
            await until(
                5000, 'the page did not go fullscreen',
                () => phone.evaluate(() => document.fullscreenElement !== null));
            await until(
                2000, 'the button still shows in fullscreen',
                () => phone.$eval('#fullscreen', (b) => b.hidden));
        } finally {
            await context.close();
        }
    });

    await check('a slow download shows the bytes fetched so far', 60000, [], async () => {
        const context = await browser.createBrowserContext();
        try {
            const slow = await context.newPage();
            await slow.emulateNetworkConditions(
                {download: 500 * 1024, upload: 500 * 1024, latency: 20});
            await slow.goto(url(), {waitUntil: 'domcontentloaded'});
            const reading = () => slow.evaluate(() => {
                const m = /^Loading ([\d.]+) \/ ([\d.]+) MB$/.exec(
                    document.getElementById('loading-text').textContent);
                const bar = parseFloat(document.getElementById('bar-fill').style.width) || 0;
                return m ? {loaded: Number(m[1]), total: Number(m[2]), bar} : null;
            });
            const first = await until(20000, 'no byte count on the loading screen', async () => {
                const r = await reading();
                return r && r.loaded > 0 ? r : null;
            });
            const later = await until(
                20000, 'the byte count stands still at ' + first.loaded + ' MB', async () => {
                    const r = await reading();
                    return r && r.loaded > first.loaded ? r : null;
                });
            expect(
                later.total >= 1 && later.loaded < later.total,
                'the count reads ' + later.loaded + ' / ' + later.total + ' MB');
            expect(
                later.bar > first.bar && later.bar < 100,
                'the bar does not follow the count (' + first.bar + ' % then ' + later.bar + ' %)');
        } finally {
            await context.close();
        }
    });

    await check(
        'a browser without WebGL 2 is told so before anything loads', 30000, [], async () => {
            const context = await browser.createBrowserContext();
            try {
                const bare = await context.newPage();
                await bare.evaluateOnNewDocument(() => {
                    const getContext = HTMLCanvasElement.prototype.getContext;
                    HTMLCanvasElement.prototype.getContext = function(type, ...rest) {
                        return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
                    };
                });
                const fetched = [];
                bare.on('request', (r) => fetched.push(new URL(r.url()).pathname));
                await bare.goto(url(), {waitUntil: 'load'});
                const text = await until(
                    10000, 'no message is shown',
                    () => bare.$eval('#message', (e) => (e.hidden ? '' : e.textContent)));
                expect(
                    text.includes('WebGL 2'), 'the message does not name WebGL 2: "' + text + '"');
                await sleep(500);
                const game = fetched.filter((p) => /ballgame\./.test(p));
                expect(game.length === 0, 'the game was downloaded anyway: ' + game.join(', '));
            } finally {
                await context.close();
            }
        });

    await check('a refused option shows the game\'s message', 60000, [], async () => {
        const context = await browser.createBrowserContext();
        try {
            const bad = await context.newPage();
            await bad.goto(url('?arg=--no-such-option'), {waitUntil: 'load'});
            const text = await until(
                50000, 'no message is shown',
                () => bad.$eval('#message', (e) => (e.hidden ? '' : e.innerText)));
            expect(
                text.includes('--no-such-option'),
                'the message does not quote the refused option: "' + text + '"');
        } finally {
            await context.close();
        }
    });

    if (errors.length) console.log('page errors seen: ' + errors.join(' | '));
} finally {
    await close();
    await server.close();
}

const passed = results.filter(Boolean).length;
console.log(passed + ' passed, ' + (results.length - passed) + ' failed');
process.exit(passed === results.length ? 0 : 1);
