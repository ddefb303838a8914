// What the browser tests and the page benchmark share: a static server for the
// page, the system's headless Chromium, key scripts typed as real key events,
// a virtual clock, and the pictures of the native program to compare with.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = path.dirname(new URL(import.meta.url).pathname);
export const source = path.resolve(here, '../../..');

// Where the builds are; ./run test-web sets these.
export const pageDir = process.env.WEB_PAGE_DIR || path.join(source, 'build/web/page');
export const referenceProgram = process.env.WEB_REFERENCE ||
  path.join(source, 'build/default/platform/web/tests/web-reference-screens');
export const nativeDataDir = process.env.KESU_DATA_DIR || path.join(source, 'build/default/kesu/data');
export const simProgram = process.env.KESU_SIM || path.join(source, 'build/default/kesu/sim/kesu-sim');
export const scriptsDir = path.join(here, 'scripts');

// What a test makes (folders, servers, browsers) is undone when its owner is
// done, whether it passed or failed: a test's context (t.after), node:test's
// after for what a whole file shares, or the owner that scope hands out.
// Each owner's undoing runs latest first, and every step runs even when one
// before it fails (node:test stops at the first failing hook), so that a
// failed check never leaves a folder or a browser behind.
const undoLists = new WeakMap();
function whenDone(owner, undo) {
  let list = undoLists.get(owner);
  if (!list) {
    list = [];
    undoLists.set(owner, list);
    const undoAll = async () => {
      const failure = await undoEach(list);
      if (failure) throw failure.error;
    };
    if (typeof owner === 'function') owner(undoAll);
    else owner.after(undoAll);
  }
  list.push(undo);
}

// Runs the steps of `list` latest first, all of them; the first failure, as { error }, or null.
async function undoEach(list) {
  let failure = null;
  for (const fn of list.splice(0).reverse()) {
    try {
      await fn();
    } catch (error) {
      failure ??= { error };
    }
  }
  return failure;
}

// Runs `body` with an owner whose undoing is done, latest first, once `body`
// has returned or thrown (for the benchmarks, and for a browser a test closes
// before it opens the next). A failure of `body` is the one reported, not a
// later one of the undoing.
export async function scope(body) {
  const undo = [];
  let outcome;
  try {
    outcome = { value: await body((fn) => undo.push(fn)) };
  } catch (error) {
    outcome = { error };
  }
  const failure = await undoEach(undo);
  if ('error' in outcome) throw outcome.error;
  if (failure) throw failure.error;
  return outcome.value;
}

// A new empty folder, removed with all in it when `owner` is done.
export function scratch(owner, name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `kesu-web-${name}-`));
  whenDone(owner, () => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// The page `html` (a file of the page's folder) and the scripts and style
// sheets it loads, as its own tags name them.
export function pageScripts(html) {
  const text = fs.readFileSync(path.join(pageDir, html), 'utf8');
  const named = [...text.matchAll(/<script src="([^"]+)"|<link rel="stylesheet" href="([^"]+)"/g)];
  return [html, ...named.map((m) => m[1] || m[2])];
}

// --- The page, served as any static server would.

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };

// Served on a port of its own on the loopback address until `owner` is done.
export async function serve(owner, dir = pageDir) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const name = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  whenDone(owner, () => server.close());
  return { url: `http://127.0.0.1:${server.address().port}/` };
}

// The page with the kesu data files of `dataDir` in place of the shipped ones, served.
export async function serveWithData(owner, dataDir) {
  const dir = scratch(owner, 'page-with-data');
  for (const file of fs.readdirSync(pageDir))
    if (file !== 'data') fs.symlinkSync(path.join(pageDir, file), path.join(dir, file));
  fs.mkdirSync(path.join(dir, 'data'));
  for (const file of kesuDataFiles) fs.copyFileSync(path.join(dataDir, file), path.join(dir, 'data', file));
  return serve(owner, dir);
}

// The system's headless Chromium with a profile of its own (its own storage),
// closed and its profile removed when `owner` is done; its pages must have
// had no unexpected script error by then.
export async function browser(owner) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kesu-web-profile-'));
  const args = ['--disable-gpu', '--no-first-run', '--no-default-browser-check'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // root has no sandbox
  let started;
  try {
    started = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true, args, userDataDir: profile, protocolTimeout: 120000 });
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  whenDone(owner, async () => {
    try {
      assertNoPageErrors((page) => page.browser() === started);
    } finally {
      await started.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });
  return started;
}

// A browser for `body` alone, closed when it returns or throws.
export function withBrowser(body) {
  return scope(async (owner) => body(await browser(owner)));
}

// A context of `browser` with storage of its own, for a test that shares the
// browser with others: closed, and its pages checked for script errors, when `owner` is done.
export async function browserContext(owner, browser) {
  const context = await browser.createBrowserContext();
  whenDone(owner, async () => {
    try {
      assertNoPageErrors((page) => page.browserContext() === context);
    } finally {
      await context.close();
    }
  });
  return context;
}

// The pages openPage made whose script errors are not checked yet.
let unchecked = [];

// No script error on the pages `which` picks among those unchecked but those
// their openPage allowed; they are checked once.
function assertNoPageErrors(which) {
  const picked = unchecked.filter(which);
  unchecked = unchecked.filter((page) => !picked.includes(page));
  const unexpected = picked.flatMap((page) => page.errorPlaces
    .filter(({ message }) => !page.allowedErrors?.test(message)).map(({ url, message }) => `${url}: ${message}`));
  // The errors in the message itself: not every node prints the lists' difference.
  assert.deepEqual(unexpected, [], `script errors on the pages opened: ${unexpected.join('; ')}`);
}

// A new page of `browser` (or of a browser context) with its uncaught script
// errors in page.errors, at `viewport` (null: the browser's own) and on the
// virtual clock at `clock`, [hours, minutes, seconds, hundredths] (null: the real clock).
// When the browser or context is done, an error there fails the test, unless
// it matches `allowedErrors`, for a test that provokes one on purpose.
export async function openPage(browser, { viewport = { width: 1000, height: 700 }, clock = [12, 0, 0, 0],
  allowedErrors = null } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  page.errors = [];
  page.allowedErrors = allowedErrors;
  page.errorPlaces = [];
  page.on('pageerror', (e) => {
    page.errors.push(e.message);
    page.errorPlaces.push({ url: page.url(), message: e.message });
  });
  unchecked.push(page);
  if (clock) await virtualClock(page, ...clock);
  return page;
}

// The clock the native program has headless: the time of day given, moving on
// only by the program's own sleeps. Installed before the page's scripts run.
export async function virtualClock(page, hours, minutes, seconds, hundredths) {
  await page.evaluateOnNewDocument((h, m, s, c) => {
    let virtual = 0;
    const RealDate = Date;
    const realSetTimeout = window.setTimeout.bind(window);
    window.setTimeout = (fn, ms, ...rest) => realSetTimeout(() => {
      virtual += Math.max(0, Number(ms) || 0);
      fn(...rest);
    }, 0);
    performance.now = () => virtual;
    // Only the time of day asked with new Date(); file times keep the real clock.
    window.Date = class extends RealDate {
      constructor(...a) {
        if (a.length) super(...a);
        else super(2026, 0, 5, h, m, s, c * 10 + virtual);
      }
    };
  }, hours, minutes, seconds, hundredths);
}

// Opens kesu in a tab and then in a second one, which must say that it waits
// for the first and not start; `started` waits until it does.
export async function secondTab(browser, url, why = '') {
  const first = await openPage(browser);
  await startGame(first, url, 'kesu');
  const second = await openPage(browser);
  await second.goto(`${url}?game=kesu`);
  await second.waitForFunction(() => document.getElementById('status').textContent === pageTexts.t('otherTab'),
    { polling: 100, timeout: 20000 });
  assert.equal(await second.evaluate(() => gamePage.waits), 0, why);
  const started = () => second.waitForFunction(() => gamePage.waiting, { polling: 100, timeout: 20000 });
  return { first, second, started };
}

// No WCAG 2.1 AA fault that axe-core finds in `frame` (a page or a frame) as it is.
let axeSource = null;
export async function assertAccessible(frame, where) {
  axeSource ??= fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  await frame.evaluate(axeSource);
  const result = await frame.evaluate(() => axe.run(document,
    { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] }));
  assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), [], where);
}

// --- Key scripts, as the headless frontend reads them, typed as key events.

const named = { Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Del: 'Delete', Tab: 'Tab',
  lt: '<', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home',
  End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', PrtSc: 'PrintScreen' };
for (let i = 1; i <= 10; ++i) named['F' + i] = 'F' + i;

export function parseKeys(text) {
  const steps = [];
  const chars = [...text];
  for (let i = 0; i < chars.length; ++i) {
    const c = chars[i];
    if (c === '\n' || c === '\r') continue;
    if (c === '<') {
      const close = chars.indexOf('>', i);
      const name = chars.slice(i + 1, close).join('');
      if (close < 0 || !(name in named)) throw new Error(`unknown key <${name}>`);
      steps.push({ key: named[name], print: name === 'PrtSc' });
      i = close;
      continue;
    }
    steps.push({ key: c === '\t' ? 'Tab' : c, print: false });
  }
  return steps;
}

export async function press(page, key) {
  const client = await page.target().createCDPSession();
  const event = { key, windowsVirtualKeyCode: key === 'Enter' ? 13 : 0 };
  if ([...key].length === 1) event.text = key;
  await client.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
  await client.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
  await client.detach();
}

// The page waits for a key (or the program has ended) after `waits` waits.
export async function waited(page, waits) {
  await page.waitForFunction(
    (n) => window.gamePage && ((gamePage.waits >= n && gamePage.waiting) || gamePage.ended !== null),
    { timeout: Number(process.env.WAIT_MS || 60000), polling: 'raf' }, waits);
}

export async function startGame(page, url, game, query = '') {
  await page.goto(`${url}?game=${game}${query}`);
  await waited(page, 1);
}

// The canvas as RGB bytes, width and height.
export async function canvasPixels(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4)
      text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  });
  return { width, height, rgb: Buffer.from(data, 'base64') };
}

// Plays `steps` on the page from its key wait, and hands each screen waited
// on (and the last one) to `check` with its number from 1; unless `ends` is
// false, the program must end with the last step.
export async function play(page, steps, check = async () => {}, ends = true) {
  let screen = 1;
  await check(screen, await canvasPixels(page));
  for (const step of steps) {
    if (await page.evaluate(() => gamePage.ended !== null)) throw new Error('the program ended early');
    const before = await page.evaluate(() => gamePage.waits);
    await press(page, step.key);
    await waited(page, before + 1);
    // The Print key is handled within the same wait for a key.
    if (process.env.WEB_TEST_TRACE) console.error('step', screen, step.key);
    if (!step.print) await check(++screen, await canvasPixels(page));
  }
  if (ends) await page.waitForFunction(() => gamePage.ended !== null, { timeout: 60000 });
  return screen;
}

// --- The native program's side.

export function runReference(game, keysFile, folder, screens, clock = '12:00:00.00') {
  fs.mkdirSync(screens, { recursive: true });
  execFileSync(referenceProgram, [game, keysFile, screens, clock], { cwd: folder, stdio: 'pipe',
    timeout: 120000 });
}

// The files (not the folders) the native program left in `folder`, by name.
export function nativeFiles(folder) {
  return Object.fromEntries(fs.readdirSync(folder).filter((f) => fs.statSync(path.join(folder, f)).isFile())
    .map((f) => [f, fs.readFileSync(path.join(folder, f))]));
}

// The files of a kesu data set, as the page and the native program read them.
export const kesuDataFiles = ['KESU.MNU', 'KESU.TXT', 'KESU.SPR', 'KESU.DAT'];

// kesu's data files of a language: German in the data folder, others beside it.
export function copyData(folder, language = 'de') {
  const from = language === 'de' ? nativeDataDir : path.join(nativeDataDir, language);
  for (const file of kesuDataFiles)
    fs.copyFileSync(path.join(from, file), path.join(folder, file));
}

export function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.subarray(0, 32).toString('latin1').match(/^P6\n(\d+) (\d+)\n255\n/);
  return { width: +header[1], height: +header[2], rgb: bytes.subarray(header[0].length) };
}

// An indexed or RGB PNG as RGB bytes (what the headless dumps and the print
// screen pictures are).
export function readPng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, depth = 0, type = 0, palette = null;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0), height = data.readUInt32BE(4), depth = data[8], type = data[9];
    } else if (kind === 'PLTE') palette = data;
    else if (kind === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const channels = type === 3 ? 1 : 3;
  const stride = Math.ceil((width * channels * depth) / 8);
  const bpp = Math.max(1, (channels * depth) / 8);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= bpp ? rows[y * stride + x - bpp] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? rows[(y - 1) * stride + x - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + x] = (v + predictor) & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      if (type === 3) {
        const bit = x * depth, byte = rows[y * stride + (bit >> 3)];
        const index = (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        palette.copy(rgb, (y * width + x) * 3, index * 3, index * 3 + 3);
      } else rows.copy(rgb, (y * width + x) * 3, y * stride + x * 3, y * stride + x * 3 + 3);
    }
  return { width, height, rgb };
}

// The native picture of screen `n`: the headless PNG where the screen was the
// graphics one, else the text screen's picture.
export function referenceScreen(screens, n) {
  const base = path.join(screens, String(n).padStart(5, '0'));
  return fs.existsSync(base + '.png') ? readPng(base + '.png') : readPpm(base + '.ppm');
}

export function countScreens(screens) {
  return fs.readdirSync(screens).filter((f) => f.endsWith('.ppm')).length;
}

// Why two pictures differ, or null when they are the same.
export function pictureDifference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return `${actual.width} x ${actual.height} instead of ${expected.width} x ${expected.height}`;
  if (actual.rgb.equals(expected.rgb)) return null;
  let first = 0;
  while (actual.rgb[first] === expected.rgb[first]) ++first;
  const pixel = Math.floor(first / 3);
  return `pixel (${pixel % actual.width}, ${Math.floor(pixel / actual.width)}) differs`;
}

// The files of the game folder (by default the page's own) as the browser's
// storage holds them (not the program's memory), once what was written has been stored.
export async function storedFiles(page, folder = null) {
  await page.evaluate(() => gamePage.stored());
  folder = folder || (await page.evaluate(() => gamePage.folder));
  const files = await page.evaluate((folder) => new Promise((resolve, reject) => {
    const open = indexedDB.open(folder);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const all = {};
      const request = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return resolve(all);
        const contents = cursor.value.contents;
        if (contents) {
          // Stored as the bytes' view the program wrote them through, signed or not.
          const bytes = new Uint8Array(contents.buffer, contents.byteOffset, contents.length);
          let text = '';
          for (const b of bytes) text += String.fromCharCode(b);
          all[cursor.key.slice(folder.length + 1)] = btoa(text);
        }
        cursor.continue();
      };
    };
  }), folder);
  return Object.fromEntries(Object.entries(files).map(([k, v]) => [k, Buffer.from(v, 'base64')]));
}
