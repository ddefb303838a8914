// What the teacher page's tests and its benchmark share: a class of games
// played by the native kesu-sim, half of them as the students' exports, the
// native kesu-report's output for it, the page opened, and the page's output
// for the same files.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as h from '../../../../platform/web/tests/harness.mjs';

export const reportProgram = process.env.KESU_REPORT ||
  path.join(h.source, 'build/default/kesu/overview/kesu-report');
const plans = path.join(h.source, 'kesu/data/balance');

// `count` games of 10 years in `folder`: every other one an export
// (NAME-DATE.zip); two exports are both called "max". Returns the file names.
export function makeClass(folder, count) {
  const games = path.join(folder, 'games');
  fs.mkdirSync(games, { recursive: true });
  const planFiles = fs.readdirSync(plans).filter((f) => f.endsWith('.json')).sort();
  const exports = [];
  const names = [];
  for (let k = 0; k < count; ++k) {
    const name = k === 0 || k === 2 ? 'max' : `s${String(k).padStart(4, '0')}`;
    const out = path.join(games, String(k));
    const clock = `08:${String(Math.floor(k / 60) % 60).padStart(2, '0')}:${String(k % 60).padStart(2, '0')}.00`;
    execFileSync(h.simProgram, ['--dat', path.join(h.nativeDataDir, 'KESU.DAT'), '--clock', clock,
      '--plan', path.join(plans, planFiles[k % planFiles.length]), '--years', '10', '--name', name,
      '--out', out]);
    if (k % 2 === 0) {
      const file = `${name}-2027-01-${String(2 + (k % 20)).padStart(2, '0')}${k === 2 ? '-b' : ''}.zip`;
      exports.push({ file, name, out, student: k === 2 ? 'Lea' : k === 0 ? 'Jonas' : `Kind ${k}`,
        date: `2027-01-${String(2 + (k % 20)).padStart(2, '0')}` });
      names.push(file);
    } else {
      fs.copyFileSync(path.join(out, name + '.pkl'), path.join(folder, name + '.pkl'));
      names.push(name + '.pkl');
    }
  }
  // The exports as the games' page writes them, zipped by Python's own zip module.
  execFileSync('python3', ['-c', `
import json, sys, zipfile
for e in json.load(sys.stdin):
    with zipfile.ZipFile(e["folder"] + "/" + e["file"], "w", zipfile.ZIP_DEFLATED) as z:
        for ext in (".pkl", ".spl"):
            z.write(e["out"] + "/" + e["name"] + ext, e["name"] + ext)
        z.writestr("manifest.json", json.dumps({"game": e["name"], "language": "de",
                                                "student": e["student"], "date": e["date"]}))
`], { input: JSON.stringify(exports.map((e) => ({ ...e, folder }))) });
  return names;
}

export function nativeReport(folder, files, options = []) {
  execFileSync(reportProgram, ['--out', 'native.html', '--csv', 'native.csv', ...options, '--', ...files],
    { cwd: folder, stdio: ['ignore', 'ignore', 'ignore'] });
  return { html: fs.readFileSync(path.join(folder, 'native.html')),
    csv: fs.readFileSync(path.join(folder, 'native.csv')) };
}

// The teacher's page of `server` in `lang`, loaded, on the real clock and
// at the browser's own size.
export async function openTeacherPage(browser, server, lang = 'de') {
  const page = await h.openPage(browser, { viewport: null, clock: null });
  await page.goto(`${server.url}teacher.html?lang=${lang}`, { waitUntil: 'networkidle0' });
  return page;
}

// Chooses `files` on the page and waits for the report: its page and
// spreadsheet bytes (as Latin-1 strings, one character a byte) and the time
// from the choice to the report shown, in milliseconds.
export async function drop(page, files) {
  await page.evaluate(() => { window.teacherReport = null; });
  const input = await page.$('#files');
  const started = Date.now();
  await input.uploadFile(...files);
  await page.waitForFunction(() => window.teacherReport && window.teacherReport.shown,
    { polling: 'raf', timeout: 120000 });
  const ms = Date.now() - started;
  const shown = await page.evaluate(() => {
    const latin1 = (bytes) => { let s = ''; for (const b of bytes) s += String.fromCharCode(b); return s; };
    return { html: latin1(window.teacherReport.html), csv: latin1(window.teacherReport.csv) };
  });
  return { ...shown, ms };
}
