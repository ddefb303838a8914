// The teacher's page in headless Chromium against the native kesu-report: a
// class of exports and protocols dropped on the page gives the same page and
// the same spreadsheet bytes; broken, foreign and huge files give warnings and
// nothing else; after loading, the page asks the network for nothing.
// Run by ./run test-web (node --test).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import * as h from '../../../../platform/web/tests/harness.mjs';
import * as t from './teacher_class.mjs';

let server;
before(async () => { server = await h.serve(); });
after(() => server.close());

async function withTeacherPage(body) {
  const profile = h.scratch('teacher-profile');
  const browser = await h.launch(profile);
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(server.url + 'teacher.html?lang=de', { waitUntil: 'networkidle0' });
    // Every request from here on would leave the browser.
    const requests = [];
    page.on('request', (r) => { if (/^https?:/.test(r.url())) requests.push(r.url()); });
    await body(page);
    assert.deepEqual(requests, [], 'requests after the page had loaded');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

test('a class of 30 exports and protocols gives the page and spreadsheet of kesu-report', async () => {
  const folder = h.scratch('teacher-class');
  const files = t.makeClass(folder, 30);
  const native = t.nativeReport(folder, files, ['--csv-format=excel']);
  await withTeacherPage(async (page) => {
    const shown = await t.drop(page, files.map((f) => path.join(folder, f)));
    assert.equal(shown.csv, native.csv.toString('latin1'), 'the spreadsheet');
    assert.equal(shown.html, native.html.toString('latin1'), 'the page');
    // The same table in the page shown: 30 games, the exported "max" twice, apart.
    const rows = await page.evaluate(() => Array.from(
      document.getElementById('report').contentDocument.querySelectorAll('#spiele tbody tr td:first-child'),
      (td) => td.textContent));
    assert.equal(rows.length, 30);
    assert.ok(rows.includes('max (Jonas)') && rows.includes('max (Lea)'), rows.join(', '));
  });
  fs.rmSync(folder, { recursive: true, force: true });
});

test('broken, foreign and huge files give a warning and nothing else', async () => {
  const folder = h.scratch('teacher-broken');
  const files = {
    'kaputt.zip': Buffer.concat([Buffer.from('PK\x03\x04'), Buffer.alloc(300, 7)]),
    'bild.pkl': Buffer.from('\x89PNG\r\n\x1a\n\0\0\0\rIHDR', 'latin1'),
    'riesig.pkl': Buffer.alloc(5 * 1024 * 1024, 0x20),
    'riesig.zip': Buffer.alloc(65 * 1024 * 1024, 0x50),
    'leer.zip': Buffer.alloc(0),
  };
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  await withTeacherPage(async (page) => {
    await t.drop(page, Object.keys(files).map((f) => path.join(folder, f)));
    const report = await page.evaluate(() => {
      const doc = document.getElementById('report').contentDocument;
      return { rows: doc.querySelectorAll('#spiele tbody tr').length,
        warnings: Array.from(doc.querySelectorAll('#warnungen li'), (li) => li.textContent) };
    });
    assert.equal(report.rows, 0);
    for (const name of Object.keys(files))
      assert.equal(report.warnings.filter((w) => w.startsWith(name + ':')).length, 1, `${name}: ${report.warnings}`);
  });
  fs.rmSync(folder, { recursive: true, force: true });
});

test('the student\'s export from the Files panel is read by kesu-report under the student\'s name', async () => {
  const folder = h.scratch('teacher-export'), downloads = h.scratch('teacher-downloads');
  execFileSync(t.simProgram, ['--dat', path.join(h.nativeDataDir, 'KESU.DAT'), '--clock', '09:30:05.12',
    '--plan', path.join(h.source, 'kesu/data/balance/class-0930.json'), '--years', '5', '--name', 'Dorf',
    '--out', folder]);
  const profile = h.scratch('teacher-export-profile');
  const browser = await h.launch(profile);
  try {
    const page = await browser.newPage();
    const asked = [];
    page.on('dialog', (d) => { asked.push(d.message()); d.accept('Lea Muster'); });
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await h.startGame(page, server.url, 'kesu');
    await (await page.$('#upload')).uploadFile(path.join(folder, 'Dorf.spl'), path.join(folder, 'Dorf.pkl'));
    await page.waitForSelector('#file-list button.for-teacher');
    // The name is asked once; the second export knows it.
    // (The list is drawn anew whenever the folder is stored: the button is found at each click.)
    for (let k = 0; k < 2; ++k)
      await page.evaluate(() => document.querySelector('#file-list button.for-teacher').click());
    const deadline = Date.now() + 20000;
    let zips = [];
    while (Date.now() < deadline && zips.length === 0) {
      zips = fs.readdirSync(downloads).filter((f) => /^Dorf-\d{4}-\d\d-\d\d( \(1\))?\.zip$/.test(f));
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.equal(asked.length, 1, `asked: ${asked}`);
    assert.ok(zips.length >= 1, `downloads: ${fs.readdirSync(downloads)}`);
    // Read natively: the game under the student's name, with the protocol's own rows.
    const exported = t.nativeReport(downloads, [zips[0]]);
    const alone = t.nativeReport(folder, ['Dorf.pkl']);
    assert.match(exported.html.toString(), /<td><span[^>]*><\/span>Dorf \(Lea Muster\)<\/td>/);
    assert.equal(exported.csv.toString().replaceAll('Dorf (Lea Muster),', 'Dorf,'), alone.csv.toString());
    assert.doesNotMatch(exported.html.toString(), /id="warnungen"/);
  } finally {
    await browser.close();
    for (const d of [profile, folder, downloads]) fs.rmSync(d, { recursive: true, force: true });
  }
});

test('the page carries the zip library of the lock file', () => {
  const shipped = fs.readFileSync(path.join(h.pageDir, 'fflate.js'));
  const locked = fs.readFileSync(path.join(h.source, 'platform/web/tests/node_modules/fflate/umd/index.js'));
  assert.ok(shipped.equals(locked), 'platform/web/page/fflate.js differs from npm\'s fflate in the lock file');
});
