// The page for every student: played by taps alone at a phone's size, by
// keyboard alone, by a screen reader (the screen's text beside the picture),
// checked by axe-core, and laid out at the sizes and zooms of classrooms.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import * as h from './harness.mjs';
import * as fflate from 'fflate';

const phone = { width: 390, height: 844, isMobile: true, hasTouch: true };

const server = await h.serve(after);
const browser = await h.browser(after);

// A page in a context of its own (its own storage), closed when test `t` is
// done; the print dialogue only counted.
async function openPage(t, viewport = { width: 1366, height: 768 }) {
  const page = await h.openPage(await h.browserContext(t, browser), { viewport });
  await page.evaluateOnNewDocument(() => {
    window.printed = 0;
    window.print = () => ++window.printed;
  });
  return page;
}

const regionText = (page) => page.$eval('#reading-text', (e) => e.textContent + '\n');
// The chart's figures in the region, a line each, as the native dump's .chart file has them.
const regionChart = (page) => page.$$eval('#reading-chart p', (ps) => ps.map((p) => p.textContent + '\n').join(''));

// One key by touch: the on-screen row's key, else the picture's menu row of
// that letter, else typed on the device's keyboard; says which it was.
async function tap(page, key) {
  const button = await page.$(`#keys button[data-key="${key.replace(/["\\]/g, '\\$&')}"]`);
  if (button) return button.tap().then(() => 'key row');
  const row = (await page.evaluate(() => gamePage.menuRows())).find((r) => r.key === key);
  if (row) return page.touchscreen.tap(row.x, row.y).then(() => 'menu line');
  if (await page.evaluate(() => document.activeElement.id !== 'typing'))
    await page.tap('#keys button[data-key="keyboard"]');
  const client = await page.createCDPSession();
  await client.send('Input.insertText', { text: key });
  await client.detach();
  return 'keyboard';
}

// Plays `steps` by taps, the screen's text and a chart's figures matching the
// native dump at every wait; `onChart` is called at each screen with a chart.
async function playByTaps(page, steps, screens, onChart = async () => {}) {
  let screen = 1;
  const ways = new Set();
  assert.equal(await regionText(page), fs.readFileSync(path.join(screens, '00001.txt'), 'utf8'));
  for (const step of steps) {
    const waits = await page.evaluate(() => gamePage.waits);
    ways.add(await tap(page, step.key));
    await h.waited(page, waits + 1);
    if (step.print) continue;
    const dump = path.join(screens, String(++screen).padStart(5, '0') + '.txt');
    if (!fs.existsSync(dump)) continue;
    assert.equal(await regionText(page), fs.readFileSync(dump, 'utf8'), `screen ${screen}`);
    const chart = dump.replace(/\.txt$/, '.chart');
    const figures = fs.existsSync(chart) ? fs.readFileSync(chart, 'utf8') : '';
    assert.equal(await regionChart(page), figures, `chart of screen ${screen}`);
    if (figures) await onChart(screen);
  }
  await page.waitForFunction(() => gamePage.ended !== null, { timeout: 60000 });
  assert.equal(screen, h.countScreens(screens), 'the native program waited as often');
  assert.deepEqual(page.errors, []);
  return [...ways].sort();
}

test('kesu by taps alone at a phone: the native screens\' text and files', async (t) => {
  const folder = h.scratch(t, 'tap-kesu'), screens = h.scratch(t, 'tap-kesu-screens');
  // A game saved after a year and a look at every chart (the climate chart's
  // help between), with the main menu printed by the Print key.
  const script = fs.readFileSync(path.join(h.scriptsDir, 'kesu-save.keys'), 'utf8').replace(/^ /, ' <PrtSc>')
    .replace('JJ<Enter>', 'JJ<Enter>GFZRH ZTZLZVZZ');
  const keys = path.join(h.scratch(t, 'tap-kesu-keys'), 'game.keys');
  fs.writeFileSync(keys, script);
  h.copyData(folder);
  h.runReference('kesu', keys, folder, screens);
  const page = await openPage(t, phone);
  await h.startGame(page, server.url, 'kesu');
  assert.equal(await page.$eval('html', (e) => e.lang), 'de');
  // Only the game's name needs the device's keyboard.
  const charts = [];
  const onChart = async (screen) => {
    // The region with a chart's figures is as clean for axe-core as without.
    if (!charts.length) await h.assertAccessible(page, `chart of screen ${screen}`);
    charts.push(screen);
  };
  assert.deepEqual(await playByTaps(page, h.parseKeys(script), screens, onChart),
    ['key row', 'keyboard', 'menu line']);
  // Climate (twice, around its help), herd, population and development.
  assert.equal(charts.length, 5);
  const stored = await h.storedFiles(page);
  const native = h.nativeFiles(folder);
  for (const file of ['Dorf.spl', 'Dorf.pkl']) assert.ok(stored[file].equals(native[file]), file);
  // The printed picture went to the print view and the browser's print dialogue.
  assert.equal(await page.evaluate(() => window.printed), 1);
  assert.equal(await page.$eval('#print-view img', (i) => i.alt), 'print-00001.png');
  const picture = path.join(h.scratch(t, 'tap-kesu-print'), 'print.png');
  fs.writeFileSync(picture, stored['print-00001.png']);
  assert.equal(h.pictureDifference(h.readPng(picture), h.readPng(path.join(folder, 'print-00001.png'))), null);
  assert.ok(await page.$eval('#play-again', (b) => !b.hidden && b.textContent === 'Nochmal spielen'));
  await page.close();
});

test('morv5 by taps alone at a phone: the native screens\' text, files and a print on paper', async (t) => {
  const folder = h.scratch(t, 'tap-morv5'), screens = h.scratch(t, 'tap-morv5-screens');
  // The keys a touch screen has: Backspace for the left arrow; F1 does nothing in morv5.
  const script = fs.readFileSync(path.join(h.scriptsDir, 'morv5-game.keys'), 'utf8')
    .replaceAll('<Left>', '<Backspace>').replaceAll('<F1>', '');
  const keys = path.join(h.scratch(t, 'tap-morv5-keys'), 'game.keys');
  fs.writeFileSync(keys, script);
  h.runReference('morv5', keys, folder, screens);
  const page = await openPage(t, phone);
  await h.startGame(page, server.url, 'morv5');
  // Every key of morv5 is on the row.
  assert.deepEqual(await playByTaps(page, h.parseKeys(script), screens), ['key row']);
  const stored = await h.storedFiles(page);
  const native = h.nativeFiles(folder);
  for (const file of ['MORV5.DAT', 'printer.txt']) assert.ok(stored[file].equals(native[file]), file);
  // The print key's screen went to the print view and the browser's print dialogue.
  assert.ok(await page.evaluate(() => window.printed) >= 1);
  const printed = await page.$eval('#print-view pre', (e) => e.textContent);
  assert.ok(printed.length > 0 && native['printer.txt'].toString('utf8').endsWith(printed));
  await page.close();
});

test('the prompt line stays in sight above a soft keyboard', async (t) => {
  // Headless Chromium has no soft keyboard, and Emulation.setVisibleSize leaves
  // visualViewport as it is: the page gets a visual viewport whose height this
  // test sets, as a phone's keyboard sets it, the layout viewport unchanged.
  const page = await openPage(t, phone);
  await page.evaluateOnNewDocument(() => {
    const events = new EventTarget();
    let covered = 0;
    const viewport = {
      get width() { return innerWidth; },
      get height() { return innerHeight - covered; },
      offsetTop: 0, offsetLeft: 0, pageTop: 0, pageLeft: 0, scale: 1,
      addEventListener: (...a) => events.addEventListener(...a),
      removeEventListener: (...a) => events.removeEventListener(...a),
    };
    Object.defineProperty(window, 'visualViewport', { get: () => viewport });
    window.softKeyboard = (height) => {
      covered = height;
      events.dispatchEvent(new Event('resize'));
    };
  });
  await h.startGame(page, server.url, 'kesu');
  // kesu's prompt: the two text lines of window E, pixels 176 to 191 of the picture's 200.
  const prompt = () => page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { top: box.top + (176 * box.height) / 200, bottom: box.top + (192 * box.height) / 200,
      visible: visualViewport.height, layout: innerHeight };
  });
  const before = await prompt();
  // A keyboard of 40 % of the phone's height: it would cover the prompt where it was.
  const keyboard = Math.round(0.4 * phone.height);
  assert.ok(before.bottom > phone.height - keyboard, `the prompt was at ${before.bottom} px`);
  await page.tap('#keys button[data-key="keyboard"]');
  await page.evaluate((height) => window.softKeyboard(height), keyboard);
  const shown = await prompt();
  assert.equal(shown.layout, phone.height);
  assert.ok(shown.top >= 0 && shown.bottom <= shown.visible,
    `prompt ${shown.top} to ${shown.bottom} px, visible ${shown.visible} px`);
  // The keyboard closed: the page takes the whole height again.
  await page.evaluate(() => window.softKeyboard(0));
  assert.deepEqual(await prompt(), before);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('printing on paper before the game printed anything prints the screen as shown', async (t) => {
  const page = await openPage(t);
  await h.startGame(page, server.url, 'morv5');
  await page.emulateMediaType('print');
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  const shown = await page.$eval('#print-view img', (i) => [i.src.startsWith('data:image/png'),
    getComputedStyle(i).display, getComputedStyle(document.querySelector('main')).display]);
  assert.deepEqual(shown, [true, 'inline', 'none']);
  await page.close();
});

test('uploads are renamed as kesu takes names, checked, and each one answered', async (t) => {
  const folder = h.scratch(t, 'upload-names');
  h.copyData(folder);
  h.runReference('kesu', path.join(h.scriptsDir, 'kesu-save.keys'), folder, h.scratch(t, 'upload-names-screens'));
  const uploads = h.scratch(t, 'upload-names-files');
  const files = [['klasse7 (1).spl', fs.readFileSync(path.join(folder, 'Dorf.spl'))],
    ['schüler.pkl', fs.readFileSync(path.join(folder, 'Dorf.pkl'))], ['leer.spl', Buffer.alloc(0)],
    ['bild.spl', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d])]];
  // Text that kesu's readers refuse: a protocol named as a saved game, a saved
  // game cut short, a protocol whose year line lost its numbers.
  const saved = fs.readFileSync(path.join(folder, 'Dorf.spl')), protocol = fs.readFileSync(path.join(folder, 'Dorf.pkl'));
  const broken = [['verwechselt.spl', protocol], ['halb.spl', saved.subarray(0, saved.length >> 1)],
    ['zeile.pkl', Buffer.concat([protocol, Buffer.from('1991 zwei drei\r\n')])]];
  for (const [name, bytes] of [...files, ...broken]) fs.writeFileSync(path.join(uploads, name), bytes);
  const page = await openPage(t);
  await h.startGame(page, server.url, 'kesu');
  const upload = async (names) => {
    await (await page.$('#upload')).uploadFile(...names.map((n) => path.join(uploads, n)));
    await page.waitForFunction((n) => document.querySelectorAll('#file-messages li').length === n,
      { polling: 'raf' }, names.length);
    return page.$$eval('#file-messages li', (items) => items.map((i) => i.textContent));
  };
  assert.deepEqual(await upload(files.map(([name]) => name)), [
    'klasse7 (1).spl ist als klasse7.spl hochgeladen.', 'schüler.pkl ist als schueler.pkl hochgeladen.',
    'leer.spl ist leer.', 'bild.spl ist kaputt oder kein Spielstand von kesu.']);
  assert.deepEqual(await upload(broken.map(([name]) => name)),
    broken.map(([name]) => `${name} ist kaputt oder kein Spielstand von kesu.`));
  page.once('dialog', (d) => d.dismiss());
  assert.deepEqual(await upload(['klasse7 (1).spl']), ['klasse7.spl wurde nicht ersetzt.']);
  const stored = await h.storedFiles(page);
  assert.ok(stored['klasse7.spl'].equals(files[0][1]));
  assert.deepEqual(Object.keys(stored).filter((f) => /\.(spl|pkl)$/i.test(f)).sort(),
    ['klasse7.spl', 'schueler.pkl']);
  // kesu's list of saved games finds it under that name.
  await h.press(page, ' ');
  await h.waited(page, 2);
  await h.press(page, 'S');
  await h.waited(page, 3);
  assert.match(await regionText(page), /KLASSE7/);
  // A zip (the teacher's experiment) stands for the games in it; the rest of it is passed over.
  const zipped = fflate.zipSync({ 'results/herd0930.spl': new Uint8Array(saved), 'results/herd0930.pkl': new Uint8Array(protocol),
    'results/notes.txt': fflate.strToU8('x'), 'results/halb.spl': new Uint8Array(saved.subarray(0, saved.length >> 1)) });
  fs.writeFileSync(path.join(uploads, 'experiment.zip'), zipped);
  fs.writeFileSync(path.join(uploads, 'leer.zip'), fflate.zipSync({ 'notes.txt': fflate.strToU8('x') }));
  fs.writeFileSync(path.join(uploads, 'kaputt.zip'), Buffer.from('PK\x03\x04 cut short'));
  await (await page.$('#upload')).uploadFile(...['experiment.zip', 'leer.zip', 'kaputt.zip'].map((n) => path.join(uploads, n)));
  await page.waitForFunction(() => document.querySelectorAll('#file-messages li').length === 5, { polling: 'raf' });
  assert.deepEqual((await page.$$eval('#file-messages li', (items) => items.map((i) => i.textContent))).sort(), [
    'In leer.zip ist kein Spielstand und kein Protokoll.',
    'experiment.zip: results/halb.spl ist kaputt oder kein Spielstand von kesu.',
    'experiment.zip: results/herd0930.pkl ist als herd0930.pkl hochgeladen.',
    'experiment.zip: results/herd0930.spl ist als herd0930.spl hochgeladen.',
    'kaputt.zip ist kaputt oder kein Spielstand von kesu.'].sort());
  const after = await h.storedFiles(page);
  assert.ok(after['herd0930.spl'].equals(saved));
  assert.ok(after['herd0930.pkl'].equals(protocol));
  assert.equal(after['halb.spl'], undefined);
  await page.close();
});

test('keyboard alone: every control is reached with its focus shown, and the menu read as buttons', async (t) => {
  const page = await openPage(t);
  await h.startGame(page, server.url, 'kesu');
  await h.press(page, ' ');
  await h.waited(page, 2);
  const waits = await page.evaluate(() => gamePage.waits);
  // Esc twice leaves the game for the page's controls; Tab is the browser's.
  await h.press(page, 'Escape');
  await h.waited(page, waits + 1);
  await h.press(page, 'Escape');
  assert.equal(await page.evaluate(() => document.activeElement.closest('header') !== null), true,
    await page.evaluate(() => document.activeElement.outerHTML.slice(0, 80)));
  const reached = new Set();
  for (let i = 0; i < 80; ++i) {
    const focus = await page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      return { id: e.id || e.textContent.trim().slice(0, 30) || e.getAttribute('aria-label'), tag: e.outerHTML.slice(0, 60),
        outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
    });
    // Past the last control the focus goes to the browser's own bar, the page's body here.
    if (!focus.tag.startsWith('<body')) assert.ok(focus.outline, `no visible focus on ${focus.tag}`);
    reached.add(focus.id);
    await h.press(page, 'Tab');
  }
  assert.equal(await page.evaluate(() => gamePage.waits), waits + 1, 'Tab went to the game');
  const controls = await page.evaluate(() => [...document.querySelectorAll('a[href], button, input, [tabindex="0"]')]
    .filter((e) => e.checkVisibility() || e.closest('#reading') || e.id === 'upload')
    .filter((e) => !e.closest('dialog, #keys'))
    .map((e) => e.id || e.textContent.trim().slice(0, 30) || e.getAttribute('aria-label')));
  for (const control of controls) assert.ok(reached.has(control), `${control} is never reached`);
  // A menu row of the text region chooses as its letter does.
  await page.focus('#reading-menu button[data-key="N"]');
  await page.keyboard.press('Enter');
  await h.waited(page, waits + 2);
  assert.match(await regionText(page), /Name/);
  // What changed is announced in words, without the frames' and bars' symbols.
  const news = await page.$eval('#reading-news', (e) => e.textContent);
  assert.match(news, /Name/);
  assert.doesNotMatch(news, /[|\u2500-\u259f\ufffd]/);
  await page.close();
});

test('axe-core finds no WCAG 2.1 AA fault on the chooser, each game and the files', async (t) => {
  const page = await openPage(t);
  const check = (where) => h.assertAccessible(page, where);
  await page.goto(server.url);
  await page.waitForSelector('#chooser:not([hidden])');
  await check('chooser');
  for (const [game, query] of [['kesu', ''], ['kesu', '&lang=en'], ['morv5', '']]) {
    await h.startGame(page, server.url, game, query);
    await check(game + query);
  }
  await page.close();
});

test('the picture is as large as each window and zoom allow; Files starts closed where it would shrink it', async (t) => {
  const sizes = [[390, 844, true], [810, 1080, true], [1080, 810, true], [1366, 768, false], [1920, 1080, false]];
  const figures = [];
  const page = await openPage(t);
  for (const [width, height, touch] of sizes)
    for (const zoom of [1, 2]) {
      // A zoom of the browser is a narrower page at more pixels per CSS pixel.
      await page.setViewport({ width: Math.round(width / zoom), height: Math.round(height / zoom),
        deviceScaleFactor: zoom, isMobile: touch, hasTouch: touch });
      // kesu in German: the page's longest texts, the header wrapped the most.
      await h.startGame(page, server.url, 'kesu');
      const m = await page.evaluate(() => ({
        canvas: document.getElementById('canvas').getBoundingClientRect().width,
        page: innerWidth,
        // All of the window in the old monitor's shape, header and keys included.
        room: Math.min(innerWidth, (innerHeight * 4) / 3),
        files: !document.getElementById('files').hidden,
      }));
      figures.push(`${width}x${height} at ${zoom * 100} %: ${Math.round(m.canvas * zoom)} of ${width} px` +
        ` (${Math.round((100 * m.canvas) / m.page)} %), Files ${m.files ? 'open' : 'closed'}`);
      assert.ok(m.canvas >= 0.8 * m.room - 1, figures.at(-1));
    }
  for (const figure of figures) t.diagnostic(figure);
  // Opening Files is remembered over a reload.
  await page.setViewport({ width: 810, height: 1080, isMobile: true, hasTouch: true });
  await h.startGame(page, server.url, 'morv5');
  assert.equal(await page.$eval('#files', (e) => e.hidden), true);
  await page.click('#files-button');
  await h.startGame(page, server.url, 'morv5');
  assert.equal(await page.$eval('#files', (e) => e.hidden), false);
  await page.close();
});
