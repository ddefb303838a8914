// The teacher page's budgets, measured (never asserted): its files as served
// (brotli), the time from choosing a class's files to the overview shown, for
// 30 and for 1000 games, and the memory the tab then holds. Run by ./run bench-web.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from '../../../../platform/web/tests/harness.mjs';
import * as teacher from './teacher_class.mjs';

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const mb = (n) => `${(n / 1024 / 1024).toFixed(1)} MB`;

// What a visit of teacher.html loads, the worker and its strategies included.
const strategies = fs.readdirSync(path.join(h.pageDir, 'strategies')).map((f) => path.join('strategies', f));
const files = [...h.pageScripts('teacher.html'), 'kesu-report.wasm',
  'experiment_worker.js', 'kesu-sim.js', 'kesu-sim.wasm', 'data/KESU.DAT', 'data/KESU.TXT',
  'data/en/KESU.DAT', 'data/en/KESU.TXT', ...strategies];
let plain = 0, brotli = 0;
for (const f of files) {
  const bytes = fs.readFileSync(path.join(h.pageDir, f));
  plain += bytes.length;
  brotli += zlib.brotliCompressSync(bytes).length;
}
console.log(`teacher's page as served: ${kb(plain)} plain, ${kb(brotli)} brotli (${files.length} files)`);

await h.scope(async (owner) => {
  const server = await h.serve(owner);
  const browser = await h.browser(owner);
  for (const count of [30, 1000]) await h.scope(async (games) => {
    const folder = h.scratch(games, `teacher-bench-${count}`);
    const names = teacher.makeClass(folder, count);
    const page = await teacher.openTeacherPage(browser, server);
    const shown = await teacher.drop(page, names.map((f) => path.join(folder, f)));
    const inPage = await page.evaluate(() => document.getElementById('status').textContent);
    const metrics = await page.metrics();
    const session = await page.createCDPSession();
    const heap = await session.send('Runtime.getHeapUsage');
    console.log(`${count} games: overview shown ${shown.ms} ms after the files were chosen (${inPage}); ` +
      `page ${mb(shown.html.length)}, spreadsheet ${kb(shown.csv.length)}; JS heap ${mb(metrics.JSHeapUsedSize)}` +
      ` used of ${mb(heap.totalSize)}`);
    await page.close();
  });
});
