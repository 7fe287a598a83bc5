// The page around the game: checks the browser, downloads the game with a progress bar, keeps the
// data folder in IndexedDB, holds the one-writer lock, unlocks sound and offers fullscreen.
'use strict';

(function() {
const $ = (id) => document.getElementById(id);
const canvas = $('canvas');
const DATA_DIR = '/data';

// Read-only figures for the browser tests and for anyone curious in the console.
const status = {
    started: performance.now(),
    firstFrameAt: null,  // ms since navigation, once the game has drawn its first frame
    marks: {},           // ms since navigation of the steps before it
    readOnly: false,     // another tab holds the data, or IndexedDB cannot be used
    commits: 0,          // frames that stored something
    syncs: 0,            // writes to IndexedDB finished
    syncErrors: 0,
    lastSyncMs: null,   // from the commit that started the last write to its end
    lastSyncEnd: null,  // ms since navigation when the last write ended
    error: null,
};
window.ballgamePage = status;

// ---- messages ----

let stopped = false;
const outputTail = [];  // the game's last lines, shown with a message

function keep(line) {
    outputTail.push(line);
    if (outputTail.length > 12) outputTail.shift();
}

function showMessage(title, text, detail) {
    if (stopped) return;
    stopped = true;
    $('loading').hidden = true;
    $('fullscreen').hidden = true;
    $('message-title').textContent = title;
    $('message-text').textContent = text;
    if (detail) {
        $('message-detail').textContent = detail;
        $('message-detail').hidden = false;
    }
    $('message').hidden = false;
    status.error = title + ': ' + text;
}

function showNotice(text) {
    $('notice-text').textContent = text;
    $('notice').hidden = false;
}
$('notice-close').addEventListener('click', () => {
    $('notice').hidden = true;
});

function fail(error) {
    const text = error && error.message ? error.message : String(error);
    showMessage(
        'The game stopped', 'Something went wrong: ' + text + '. Reload the page to start again.',
        outputTail.join('\n'));
}

// ---- what the browser must have ----

function missingFeature() {
    if (typeof WebAssembly !== 'object') return 'WebAssembly';
    let gl = null;
    try {
        gl = document.createElement('canvas').getContext('webgl2');
    } catch (e) {
        gl = null;
    }
    if (!gl) return 'WebGL 2';
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return null;
}

const missing = missingFeature();
if (missing) {
    const why = missing === 'WebGL 2' && typeof WebGL2RenderingContext !== 'undefined' ?
        ' It is there but turned off or blocked: turn on hardware acceleration, or try another browser.' :
        ' Please update the browser or try another one.';
    showMessage(
        'Ball Roll cannot start',
        'This browser has no ' + missing + ', which the game needs to run.' + why);
    return;
}

window.addEventListener('error', (e) => fail(e.error || e.message));
window.addEventListener('unhandledrejection', (e) => fail(e.reason));

// ---- the service worker ----

function registerServiceWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('service worker: ' + e));
}

// ---- the one tab that writes ----

// Resolves true when this tab holds the data lock for its whole life, false when another does.
function takeDataLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
        navigator.locks
            .request(
                'ballgame-data', {ifAvailable: true},
                (lock) => {
                    resolve(lock !== null);
                    return lock ? new Promise(() => {}) : null;
                })
            .catch(() => resolve(true));
    });
}

// ---- downloads with progress ----

const progress = {
    files: {},
    shown: 0
};

function showProgress() {
    let loaded = 0, total = 0;
    for (const f of Object.values(progress.files)) {
        loaded += f.loaded;
        total += Math.max(f.total, f.loaded);
    }
    const mb = (n) => (n / 1048576).toFixed(1);
    $('bar-fill').style.width =
        (total ? Math.min(100, (100 * loaded) / total) : 0).toFixed(1) + '%';
    $('loading-text').textContent =
        total ? 'Loading ' + mb(loaded) + ' / ' + mb(total) + ' MB' : 'Loading…';
}

// The file's response, whose body counts its bytes into the bar as it streams in.
function fetchCounted(url) {
    return fetch(url).then((res) => {
        if (!res.ok) throw new Error(url + ' could not be downloaded (HTTP ' + res.status + ')');
        // A compressed transfer gives the compressed length: still a fair total for the bar.
        const file = progress.files[url] = {
            loaded: 0,
            total: Number(res.headers.get('Content-Length')) || 0
        };
        showProgress();
        if (!res.body) return res;
        const reader = res.body.getReader();
        const body = new ReadableStream({
            pull(ctrl) {
                return reader.read().then(({done, value}) => {
                    if (done) {
                        ctrl.close();
                        return;
                    }
                    file.loaded += value.byteLength;
                    showProgress();
                    ctrl.enqueue(value);
                });
            },
            cancel(reason) { return reader.cancel(reason); },
        });
        return new Response(body, {status: res.status, headers: res.headers});
    });
}

function compileWasm(url) {
    return fetchCounted(url).then((res) => {
        const type = res.headers.get('Content-Type') || '';
        if (WebAssembly.compileStreaming && type.startsWith('application/wasm'))
            return WebAssembly.compileStreaming(res);
        return res.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    });
}

// ---- the data folder ----

let mounted = false, syncing = false, again = false, commitAt = 0;

function mountData() {
    status.marks.preRun = performance.now();
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('ballgame-data');
    FS.syncfs(true, (err) => {
        if (err) {
            // The game still runs, from an empty folder, and nothing is written over what is there.
            console.warn('saved data could not be read: ' + err);
            status.readOnly = true;
            showNotice(
                'Saved progress could not be read in this browser: this game will not be saved.');
        } else {
            mounted = true;
        }
        removeRunDependency('ballgame-data');
    });
}

function writeData() {
    syncing = true;
    const started = commitAt;
    FS.syncfs(false, (err) => {
        syncing = false;
        if (err) {
            status.syncErrors++;
            console.warn('progress could not be saved: ' + err);
            showNotice('Progress could not be saved in this browser (' + err + ').');
        } else {
            status.syncs++;
            status.lastSyncEnd = performance.now();
            status.lastSyncMs = status.lastSyncEnd - started;
        }
        if (again) {
            again = false;
            writeData();
        }
    });
}

// One write at a time; commits made during it are written by one more after it.
function commitData() {
    status.commits++;
    if (status.readOnly || !mounted) return;
    if (syncing) {
        again = true;
        return;
    }
    commitAt = performance.now();
    writeData();
}

window.addEventListener('pagehide', commitData);
document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') commitData();
});

// ---- sound and fullscreen ----

// Touchstart does not count as a gesture that may start sound: resume on the first lifted
// finger, click or key instead, and keep listening until the game's audio runs.
const gestures = ['touchend', 'click', 'keydown', 'pointerup'];
function resumeAudio() {
    const sdl = window.Module && window.Module.SDL2;
    const ctx = sdl && sdl.audioContext;
    if (!ctx) return;
    if (ctx.state === 'suspended')
        ctx.resume().catch(() => {});
    else if (ctx.state === 'running')
        gestures.forEach((g) => window.removeEventListener(g, resumeAudio, true));
}
gestures.forEach((g) => window.addEventListener(g, resumeAudio, true));

function setUpFullscreen() {
    const button = $('fullscreen');
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    const enabled = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    const installed = window.matchMedia && matchMedia('(display-mode: fullscreen)').matches;
    if (!request || !enabled || installed) return;
    const current = () => document.fullscreenElement || document.webkitFullscreenElement;
    const update = () => {
        button.hidden = stopped || Boolean(current());
    };
    document.addEventListener('fullscreenchange', update);
    document.addEventListener('webkitfullscreenchange', update);
    button.addEventListener('click', () => {
        Promise.resolve(request.call(root, {navigationUI: 'hide'}))
            .then(
                () => screen.orientation && screen.orientation.lock &&
                    screen.orientation.lock('landscape'))
            .catch(() => {});
        canvas.focus();
    });
    update();
}

// ---- the game ----

const args = new URLSearchParams(location.search).getAll('arg');
if (!args.includes('--data-dir')) args.unshift('--data-dir', DATA_DIR);

function onFirstFrame() {
    status.firstFrameAt = performance.now();
    $('loading').hidden = true;
    setUpFullscreen();
    registerServiceWorker();
}

function ended(code) {
    if (code) {
        showMessage(
            'The game stopped',
            'It ended with exit code ' + code + '. Reload the page to start again.',
            outputTail.join('\n'));
    } else {
        showMessage('The game has ended', 'Reload the page to play again.', outputTail.join('\n'));
    }
}

// A page keeps the runtime alive after main, so an exit (a refused option, --help) reaches no
// handler of its own: a main loop that is gone is how the page tells.
function stillRunning() {
    if (stopped) return false;
    const loop = typeof Browser !== 'undefined' ? Browser.mainLoop : null;
    if (loop && loop.func) return true;
    ended(typeof EXITSTATUS === 'number' ? EXITSTATUS : 0);
    return false;
}

function startGame(wasm, data) {
    status.marks.downloaded = performance.now();
    window.Module = {
        arguments: args,
        canvas: canvas,
        preRun: [mountData],
        postRun: [() => {
            status.marks.main = performance.now();
            if (!stillRunning()) return;
            requestAnimationFrame(onFirstFrame);
            setInterval(stillRunning, 1000);
        }],
        print: (text) => {
            console.log(text);
            keep(text);
        },
        printErr: (text) => {
            console.warn(text);
            keep(text);
        },
        setStatus: () => {},
        instantiateWasm(imports, receive) {
            wasm.then(
                    (module) => WebAssembly.instantiate(module, imports)
                                    .then((instance) => receive(instance, module)))
                .catch(fail);
            return {};
        },
        getPreloadedPackage: () => data,
        onAbort: (what) => fail('the game aborted (' + what + ')'),
        onExit: ended,
        ballgameDataCommitted: commitData,
    };
    const script = document.createElement('script');
    script.src = 'ballgame.js';
    script.onerror = () => fail(new Error('ballgame.js could not be loaded'));
    document.body.appendChild(script);
}

// Every file of the game is asked for at once, so that all come from one build's cache even if a
// newer build's worker takes over meanwhile.
{
    const preload = document.createElement('link');
    preload.rel = 'preload';
    preload.as = 'script';
    preload.href = 'ballgame.js';
    document.head.appendChild(preload);
    const lock = takeDataLock();
    const wasm = compileWasm('ballgame.wasm').then((module) => {
        status.marks.compiled = performance.now();
        return module;
    });
    const data = fetchCounted('ballgame.data').then((res) => res.arrayBuffer());
    wasm.catch(fail);
    Promise.all([lock, data])
        .then(([mine, bytes]) => {
            if (!mine) {
                status.readOnly = true;
                showNotice('The game is open in another tab: nothing you do here is saved.');
            }
            startGame(wasm, bytes);
        })
        .catch(fail);
}
})();
