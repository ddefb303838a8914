// The page's figures (./run bench-web): the bytes a visit loads, plain and
// compressed as a web server would send them; the time from the start of
// loading to the first screen and to the first wait for a key; the CPU the
// browser uses while the game waits for a key; the memory of the tab.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from './harness.mjs';

const runs = Number(process.env.BENCH_RUNS || 5);
const idleSeconds = Number(process.env.BENCH_IDLE_SECONDS || 10);

const common = h.pageScripts('index.html');
const files = { kesu: [...common, 'kesu.js', 'kesu.wasm', ...h.kesuDataFiles.map((f) => 'data/' + f)],
  morv5: [...common, 'morv5.js', 'morv5.wasm'] };

function kb(bytes) {
  return `${(bytes / 1024).toFixed(0)} KiB`;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// CPU seconds (user and system) and resident memory of the browser's processes.
function processes(rootPid) {
  const all = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const parent = new Map();
  for (const pid of all) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent.set(pid, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch { /* gone */ }
  }
  const family = new Set([String(rootPid)]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, ppid] of parent)
      if (family.has(ppid) && !family.has(pid)) family.add(pid), (grew = true);
  }
  const tick = 100; // USER_HZ
  const result = [];
  for (const pid of family) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
      const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      const field = (name) => Number((rollup.match(new RegExp(name + ':\\s+(\\d+)')) || [0, 0])[1]) * 1024;
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      result.push({ pid, renderer: cmdline.includes('--type=renderer'),
        cpu: (Number(stat[11]) + Number(stat[12])) / tick,
        rss: Number(status.match(/VmRSS:\s+(\d+)/)[1]) * 1024,
        private: field('Private_Clean') + field('Private_Dirty'), pss: field('Pss') });
    } catch { /* gone */ }
  }
  return result;
}

// What the browser's processes use over `idleSeconds` while the page is idle,
// and the tab's memory at the end.
async function idleFigures(browser, page) {
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const metric = async (name) =>
    (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  await new Promise((r) => setTimeout(r, 1000));
  const before = processes(browser.process().pid), task0 = await metric('TaskDuration');
  await new Promise((r) => setTimeout(r, idleSeconds * 1000));
  const after = processes(browser.process().pid), task1 = await metric('TaskDuration');
  const sum = (list, key) => list.reduce((n, p) => n + p[key], 0);
  const renderers = after.filter((p) => p.renderer);
  return {
    browserCpu: (sum(after, 'cpu') - sum(before, 'cpu')) / idleSeconds,
    pageThread: (task1 - task0) / idleSeconds,
    rendererPrivate: sum(renderers, 'private'),
    rendererPss: sum(renderers, 'pss'),
    browserPss: sum(after, 'pss'),
    jsHeap: await metric('JSHeapUsedSize'),
  };
}

function describeIdle(label, idle) {
  console.log(`  ${label}: all browser processes ${(idle.browserCpu * 100).toFixed(2)} % of a core, ` +
    `the page's main thread ${(idle.pageThread * 100).toFixed(3)} % (over ${idleSeconds} s)`);
  console.log(`  ${label}, memory: the tab's renderer ${kb(idle.rendererPrivate)} private ` +
    `(${kb(idle.rendererPss)} proportional), the whole browser ${kb(idle.browserPss)} proportional, ` +
    `JS heap ${kb(idle.jsHeap)}` + (idle.wasm ? `, the program's memory ${kb(idle.wasm)}` : ''));
}

function withBrowser(body) {
  return h.withBrowser(async (browser) =>
    body(browser, await h.openPage(browser, { viewport: { width: 1280, height: 800 }, clock: null })));
}

async function measure(game, server) {
  const bytes = files[game].map((f) => fs.readFileSync(path.join(h.pageDir, f)));
  const plain = bytes.reduce((n, b) => n + b.length, 0);
  const gzip = bytes.reduce((n, b) => n + zlib.gzipSync(b, { level: 9 }).length, 0);
  const brotli = bytes.reduce((n, b) => n + zlib.brotliCompressSync(b).length, 0);
  const firstPicture = [], firstWait = [];
  let idle = null;
  for (let run = 0; run < runs; ++run) {
    await withBrowser(async (browser, page) => {
      const client = await page.createCDPSession();
      await client.send('Network.setCacheDisabled', { cacheDisabled: true });
      await h.startGame(page, server.url, game);
      const [picture, wait] = await page.evaluate(() => [gamePage.firstPicture, gamePage.firstWait]);
      firstPicture.push(picture);
      firstWait.push(wait);
      if (run === 0) {
        idle = await idleFigures(browser, page);
        idle.wasm = await page.evaluate(() => gamePage.memory());
      }
    });
  }
  console.log(`${game}:`);
  console.log(`  page as served: ${kb(plain)} plain, ${kb(gzip)} gzip -9, ${kb(brotli)} brotli (${files[game].length} files)`);
  console.log(`  load to the first screen: ${median(firstPicture).toFixed(0)} ms, to the first key wait ` +
    `${median(firstWait).toFixed(0)} ms (median of ${runs}, no cache)`);
  describeIdle('waiting for a key', idle);
}

// Keeping the game: the page's main thread per year stored (kesu, five years),
// the bytes the service worker keeps, and a reload without network to the first screen.
async function keeping(server) {
  const stores = [], offline = [];
  let cached = 0;
  for (let run = 0; run < runs; ++run) {
    await withBrowser(async (browser, page) => {
      await h.startGame(page, server.url, 'kesu');
      await page.evaluate(() => navigator.serviceWorker.ready);
      await h.play(page, h.parseKeys(' NDorf<Enter>'), undefined, false);
      for (let year = 0; year < 5; ++year) {
        const before = await page.evaluate(() => gamePage.storage.mainThreadMs.length);
        await h.play(page, h.parseKeys('JJ<Enter>'), undefined, false);
        await page.evaluate(() => gamePage.stored());
        stores.push(await page.evaluate((n) => gamePage.storage.mainThreadMs.slice(n)
          .reduce((a, b) => a + b, 0), before));
      }
      cached = await page.evaluate(async () => {
        let bytes = 0;
        for (const name of await caches.keys()) {
          const cache = await caches.open(name);
          for (const request of await cache.keys()) bytes += (await (await cache.match(request)).blob()).size;
        }
        return bytes;
      });
      const client = await page.createCDPSession();
      await client.send('Network.enable');
      await client.send('Network.emulateNetworkConditions', { offline: true, latency: 0,
        downloadThroughput: -1, uploadThroughput: -1 });
      await page.reload();
      await page.waitForFunction(() => window.gamePage && gamePage.firstPicture !== null, { polling: 'raf' });
      offline.push(await page.evaluate(() => gamePage.firstPicture));
    });
  }
  console.log('keeping the game (kesu):');
  console.log(`  storing a year: ${median(stores).toFixed(2)} ms of the page's main thread ` +
    `(median of ${stores.length} years; the longest ${Math.max(...stores).toFixed(2)} ms)`);
  console.log(`  cached by the service worker: ${kb(cached)} (both games, both languages)`);
  console.log(`  reload without network to the first screen: ${median(offline).toFixed(0)} ms (median of ${runs})`);
}

// What keeping the screen's text region current costs, over the whole tour
// and game the browser tests play, on the real clock.
async function textRegion(game, script, server) {
  await withBrowser(async (browser, page) => {
    await h.startGame(page, server.url, game);
    await h.play(page, h.parseKeys(fs.readFileSync(path.join(h.scriptsDir, script), 'utf8')));
    const t = await page.evaluate(() => gamePage.textTiming());
    const sorted = [...t.last].sort((a, b) => a - b);
    console.log(`  the text region: ${(t.total / t.screens).toFixed(3)} ms a screen on average, median ` +
      `${median(sorted).toFixed(3)} ms, 95 % within ${sorted[Math.floor(sorted.length * 0.95)].toFixed(3)} ms, ` +
      `${t.longest.toFixed(3)} ms at most (${t.screens} screens)`);
  });
}

// The page's share for touch and screen readers: the key row, the text region and
// the Files panel's checks, compressed.
function accessBytes() {
  const bytes = ['access.js', 'files.js', 'text_table.js', 'texts.js'].map((f) => fs.readFileSync(path.join(h.pageDir, f)));
  const gzip = bytes.reduce((n, b) => n + zlib.gzipSync(b, { level: 9 }).length, 0);
  console.log(`touch keys, text region, page texts and upload checks: ${kb(gzip)} gzip -9 (${gzip} bytes)`);
}

// The whole folder a school copies to its web server: both games, both
// languages, the teacher's page and the offline copy's list.
function folderBytes() {
  const all = fs.readdirSync(h.pageDir, { recursive: true }).map((f) => path.join(h.pageDir, f))
    .filter((f) => fs.statSync(f).isFile()).map((f) => fs.readFileSync(f));
  const plain = all.reduce((n, b) => n + b.length, 0);
  const gzip = all.reduce((n, b) => n + zlib.gzipSync(b, { level: 9 }).length, 0);
  const brotli = all.reduce((n, b) => n + zlib.brotliCompressSync(b).length, 0);
  console.log(`the page's folder: ${kb(plain)} plain, ${kb(gzip)} gzip -9, ${kb(brotli)} brotli (${all.length} files)`);
}

await h.scope(async (owner) => {
  const server = await h.serve(owner);
  folderBytes();
  accessBytes();
  for (const [game, script] of [['kesu', 'kesu-tour.keys'], ['morv5', 'morv5-game.keys']]) {
    console.log(`${game}:`);
    await textRegion(game, script, server);
  }
  for (const game of ['kesu', 'morv5']) await measure(game, server);
  await keeping(server);
  // For comparison: the same browser with an empty page.
  console.log('an empty page:');
  describeIdle('idle', await withBrowser(async (browser, page) => {
    await page.goto('about:blank');
    return idleFigures(browser, page);
  }));
});
