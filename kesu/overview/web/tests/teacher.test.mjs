// The teacher's page in headless Chromium against the native kesu-report: a
// class of exports and protocols dropped on the page gives the same page and
// the same spreadsheet bytes; broken, foreign and huge files give warnings and
// nothing else; after loading, the page asks the network for nothing.
// Run by ./run test-web (node --test).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import * as h from '../../../../platform/web/tests/harness.mjs';
import * as teacher from './teacher_class.mjs';

const server = await h.serve(after);

// The teacher's page in a browser of its own, which `body` must leave with no
// script error and no request sent since the page had loaded.
async function withTeacherPage(body) {
  await h.withBrowser(async (browser) => {
    const page = await teacher.openTeacherPage(browser, server);
    // Every request from here on would leave the browser.
    const requests = [];
    page.on('request', (r) => { if (/^https?:/.test(r.url())) requests.push(r.url()); });
    await body(page);
    assert.deepEqual(requests, [], 'requests after the page had loaded');
    assert.deepEqual(page.errors, []);
  });
}

test('a class of 30 exports and protocols gives the page and spreadsheet of kesu-report', async (t) => {
  const folder = h.scratch(t, 'teacher-class');
  const files = teacher.makeClass(folder, 30);
  const native = teacher.nativeReport(folder, files, ['--csv-format=excel']);
  await withTeacherPage(async (page) => {
    const shown = await teacher.drop(page, files.map((f) => path.join(folder, f)));
    assert.equal(shown.csv, native.csv.toString('latin1'), 'the spreadsheet');
    assert.equal(shown.html, native.html.toString('latin1'), 'the page');
    // The same table in the page shown: 30 games, the exported "max" twice, apart.
    const rows = await page.evaluate(() => Array.from(
      document.getElementById('report').contentDocument.querySelectorAll('#spiele tbody tr td:first-child'),
      (td) => td.textContent));
    assert.equal(rows.length, 30);
    assert.ok(rows.includes('max (Jonas)') && rows.includes('max (Lea)'), rows.join(', '));
    // The legend by keyboard: one Tab stop for the class; an arrow lights the
    // next game, Enter keeps it lit when the focus goes on.
    const frame = page.frames().find((f) => f !== page.mainFrame());
    await frame.focus('.legend li[tabindex="0"]');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    const legend = await frame.evaluate(() => ({
      stops: document.querySelectorAll('.legend li[tabindex="0"]').length,
      pressed: Array.from(document.querySelectorAll('.legend li[aria-pressed="true"]'), (e) => e.dataset.game),
      lit: Array.from(document.querySelectorAll('section.class polyline.lit'), (e) => e.dataset.game),
      charts: document.querySelectorAll('section.class svg').length }));
    assert.deepEqual(legend, { stops: 1, pressed: ['1'], lit: Array(legend.charts).fill('1'), charts: legend.charts });
    assert.ok(legend.charts > 0);
  });
});

test('broken, foreign and huge files give a warning and nothing else', async (t) => {
  const folder = h.scratch(t, 'teacher-broken');
  const files = {
    'kaputt.zip': Buffer.concat([Buffer.from('PK\x03\x04'), Buffer.alloc(300, 7)]),
    'bild.pkl': Buffer.from('\x89PNG\r\n\x1a\n\0\0\0\rIHDR', 'latin1'),
    'riesig.pkl': Buffer.alloc(5 * 1024 * 1024, 0x20),
    'riesig.zip': Buffer.alloc(65 * 1024 * 1024, 0x50),
    'leer.zip': Buffer.alloc(0),
  };
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  await withTeacherPage(async (page) => {
    await teacher.drop(page, Object.keys(files).map((f) => path.join(folder, f)));
    const report = await page.evaluate(() => {
      const doc = document.getElementById('report').contentDocument;
      return { rows: doc.querySelectorAll('#spiele tbody tr').length,
        warnings: Array.from(doc.querySelectorAll('#warnungen li'), (li) => li.textContent) };
    });
    assert.equal(report.rows, 0);
    for (const name of Object.keys(files))
      assert.equal(report.warnings.filter((w) => w.startsWith(name + ':')).length, 1, `${name}: ${report.warnings}`);
  });
});

// The first zip of the game "Dorf" downloaded into `folder` within 20 s, or null.
async function downloadedZip(folder) {
  for (const deadline = Date.now() + 20000; Date.now() < deadline;) {
    const zips = fs.readdirSync(folder).filter((f) => /^Dorf-\d{4}-\d\d-\d\d( \(1\))?\.zip$/.test(f));
    if (zips.length) return zips[0];
    await new Promise((r) => setTimeout(r, 100));
  }
  return null;
}

// The names in a zip, sorted, and its manifest.
function zipContents(file) {
  return JSON.parse(execFileSync('python3', ['-c', 'import json, sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); ' +
    'print(json.dumps([sorted(z.namelist()), json.loads(z.read("manifest.json"))]))', file], { encoding: 'utf8' }));
}

test('the student\'s export from the Files panel is read by kesu-report under the student\'s name', async (t) => {
  const downloads = h.scratch(t, 'teacher-downloads');
  // Umlauts of two bytes each and a goat of four across kesu-report's cut of
  // 80 bytes: in 46 units of UTF-16 (which an 80-unit cut would keep whole).
  const longName = 'Ö'.repeat(20) + 'ü'.repeat(18) + 'x🐐 Ende';
  const shownName = 'Ö'.repeat(20) + 'ü'.repeat(18) + 'x';
  await h.withBrowser(async (browser) => {
    const page = await h.openPage(browser, { viewport: null, clock: null });
    const asked = [];
    let answer = 'Lea Muster';
    page.on('dialog', (d) => { asked.push(d.message()); d.accept(answer); });
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    // A year of a new game "Dorf", saved: its protocol, saved game and decisions.
    await h.startGame(page, server.url, 'kesu');
    await h.play(page, h.parseKeys(fs.readFileSync(path.join(h.scriptsDir, 'kesu-save.keys'), 'utf8')));
    await page.waitForSelector('#file-list button.for-teacher');
    // The name is asked once; the second export knows it. (The list is drawn
    // anew whenever the folder is stored: the button is found at each click.)
    for (let k = 0; k < 2; ++k)
      await page.evaluate(() => document.querySelector('#file-list button.for-teacher').click());
    const zip = await downloadedZip(downloads);
    assert.equal(asked.length, 1, `asked: ${asked}`);
    assert.ok(zip, `downloads: ${fs.readdirSync(downloads)}`);
    const [listed, manifest] = zipContents(path.join(downloads, zip));
    assert.deepEqual(listed, ['Dorf.pkl', 'Dorf.plan.json', 'Dorf.spl', 'manifest.json']);
    assert.equal(manifest.student, 'Lea Muster');
    // Read natively: the game under the student's name, with its decisions and no warning.
    const html = teacher.nativeReport(downloads, [zip]).html.toString();
    assert.match(html, /<td><span[^>]*><\/span>Dorf \(Lea Muster\)<\/td>/);
    assert.match(html, /<table class="decisions">/);
    assert.doesNotMatch(html, /id="warnungen"/);

    // Another student at this browser, with a name longer than the report shows:
    // the manifest holds just what kesu-report shows of it.
    const again = h.scratch(t, 'teacher-downloads-again');
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: again });
    await page.evaluate(() => localStorage.removeItem('kesu-student'));
    answer = longName;
    await page.evaluate(() => document.querySelector('#file-list button.for-teacher').click());
    const longZip = await downloadedZip(again);
    assert.ok(longZip, `downloads: ${fs.readdirSync(again)}`);
    assert.equal(zipContents(path.join(again, longZip))[1].student, shownName);
    const shown = teacher.nativeReport(again, [longZip]).html.toString()
      .match(/<td><span[^>]*><\/span>Dorf \(([^<]*)\)<\/td>/);
    assert.equal(shown?.[1], shownName);
  });
});

test('the page carries the zip library of the lock file', () => {
  const shipped = fs.readFileSync(path.join(h.pageDir, 'fflate.js'));
  const locked = fs.readFileSync(path.join(h.source, 'platform/web/tests/node_modules/fflate/umd/index.js'));
  assert.ok(shipped.equals(locked), 'platform/web/page/fflate.js differs from npm\'s fflate in the lock file');
});

test('an experiment in the page writes the protocols and saved games of the native kesu-sim', async (t) => {
  const folder = h.scratch(t, 'teacher-experiment');
  const own = path.join(folder, 'mein plan.json');
  fs.writeFileSync(own, '[{"predatorControlPercent": 40, "wellChange": 2}, {}, {"tractorOrder": 1}]');
  const second = path.join(folder, 'mein planB.json');
  fs.writeFileSync(second, '[{"wellChange": 1}]');
  // Under names the games can load: eight characters at most.
  const plans = { herd0930: path.join(h.source, 'kesu/data/balance/herder-0930.json'),
    nothing: path.join(h.source, 'kesu/data/balance/nothing.json'), mein_pla: own,
    'mein_p-2': second };
  for (const [name, plan] of Object.entries(plans))
    execFileSync(h.simProgram, ['--dat', path.join(h.nativeDataDir, 'en', 'KESU.DAT'), '--clock', '08:00:02.00',
      '--plan', plan, '--years', '12', '--name', name, '--out', path.join(folder, 'native')]);
  await withTeacherPage(async (page) => {
    await page.waitForSelector('#run:not([disabled])');
    await page.evaluate(() => {
      document.getElementById('experiment').open = true;
      for (const box of document.querySelectorAll('#strategies input'))
        box.checked = box.value === 'herder-0930' || box.value === 'nothing';
    });
    await (await page.$('#plans')).uploadFile(own, second);
    await page.evaluate(() => {
      document.getElementById('years').value = '12';
      document.getElementById('clock').value = '08:00:02.00';
      document.getElementById('sim-lang').value = 'en';
      window.teacherReport = null;
    });
    await page.click('#run');
    await page.waitForFunction(() => window.teacherReport && window.teacherReport.shown, { timeout: 120000 });
    const results = await page.evaluate(() => window.teacherExperiment.map((r) => ({
      name: r.name, status: r.status, pkl: Array.from(r.pkl || []), spl: Array.from(r.spl || []) })));
    assert.deepEqual(results.map((r) => r.name).sort(), Object.keys(plans).sort());
    for (const r of results) {
      assert.equal(r.status, 0, r.name);
      for (const ext of ['pkl', 'spl'])
        assert.ok(Buffer.from(r[ext]).equals(fs.readFileSync(path.join(folder, 'native', `${r.name}.${ext}`))),
          `${r.name}.${ext} differs from the native kesu-sim's`);
    }
    // The overview of the results is English, as their protocols are.
    const lang = await page.evaluate(() => document.getElementById('report').contentDocument.documentElement.lang);
    assert.equal(lang, 'en');
  });
});

test('an experiment kesu-sim cannot play says why, offers no download and is not left running', async (t) => {
  const broken = path.join(h.scratch(t, 'teacher-refused'), 'kaputt.json');
  fs.writeFileSync(broken, '[{"wellChange": }]');
  await withTeacherPage(async (page) => {
    await page.waitForSelector('#run:not([disabled])');
    // The status once the click's handler has read the plans chosen.
    const run = (clock) => page.evaluate(async (clock) => {
      document.getElementById('clock').value = clock;
      document.getElementById('run').click();
      await new Promise((resolve) => setTimeout(resolve, 0));
      return document.getElementById('status').textContent;
    }, clock);
    // A start time kesu-sim would refuse is refused here, in the page's words, before any game.
    await page.evaluate(() => { document.querySelector('#strategies input[value="nothing"]').checked = true; });
    const badClock = await page.evaluate(() => teacherTexts.t('badClock'));
    for (const clock of ['24:00:00.00', '09:60:00.00', '09:30:60.00', '9:30:05.12'])
      assert.equal(await run(clock), badClock, clock);
    assert.equal(await page.evaluate(() => window.teacherExperiment), undefined);
    // A year that plays offers its results for download.
    const offered = () => page.$eval('#save-results', (a) => ({ hidden: a.hidden, href: a.getAttribute('href') }));
    await page.evaluate(() => { document.getElementById('years').value = '1'; window.teacherReport = null; });
    await run('09:30:05.12');
    await page.waitForFunction(() => window.teacherReport && window.teacherReport.shown, { timeout: 60000 });
    assert.match((await offered()).href, /^blob:/);
    assert.equal((await offered()).hidden, false);
    // Only a plan kesu-sim refuses: its words are shown, the games are no longer
    // said to run but said to have not played, and no zip is offered, not even the last one.
    await page.evaluate(() => {
      document.querySelector('#strategies input[value="nothing"]').checked = false;
      window.teacherExperiment = null;
    });
    await (await page.$('#plans')).uploadFile(broken);
    await run('09:30:05.12');
    await page.waitForFunction(() => window.teacherExperiment, { timeout: 60000 });
    const shown = await page.evaluate(() => ({ status: document.getElementById('status').textContent,
      summaries: document.getElementById('summaries').textContent, played: window.teacherExperiment.length,
      exit: window.teacherExperiment[0].status, run: document.getElementById('run').disabled }));
    assert.equal(shown.played, 1);
    assert.notEqual(shown.exit, 0);
    assert.match(shown.summaries, /kesu-sim/);
    assert.equal(shown.status, await page.evaluate(() => teacherTexts.t('nothingPlayed')));
    assert.equal(shown.run, false);
    assert.deepEqual(await offered(), { hidden: true, href: null });
  });
});

test('axe-core finds no WCAG 2.1 AA fault on the teacher\'s page and the report it shows', async (t) => {
  const folder = h.scratch(t, 'teacher-axe');
  const files = teacher.makeClass(folder, 4);
  await withTeacherPage(async (page) => {
    await h.assertAccessible(page.mainFrame(), 'the empty page');
    await page.evaluate(() => { document.getElementById('experiment').open = true; });
    await teacher.drop(page, files.map((f) => path.join(folder, f)));
    await h.assertAccessible(page.mainFrame(), 'the page with a report');
    await h.assertAccessible(page.frames().find((f) => f !== page.mainFrame()), 'the report');
  });
});
