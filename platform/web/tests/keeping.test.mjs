// The page keeps every game: whatever happens to the tab (crash, discard,
// another page) or to the browser's storage (cleared, full), no more than the
// year being played is lost, and what is kept is what the native program
// writes. Tabs wait for each other on a folder, not longer; the page plays
// offline from its service worker. Run by ./run test-web (node --test).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import * as h from './harness.mjs';

const server = await h.serve(after);

const newGame = ' NDorf<Enter>';
const year = 'JJ<Enter>';
const ende = 'EJ<Enter>E';

// Dorf.spl, Dorf.pkl and its decisions file as the native program writes them when it is ended
// ("Ende") after `years` years.
const nativeCache = new Map();
function nativeGame(t, years) {
  if (!nativeCache.has(years)) {
    const folder = h.scratch(t, `native-${years}`);
    h.copyData(folder);
    const keys = path.join(folder, 'play.keys');
    fs.writeFileSync(keys, newGame + year.repeat(years) + ende);
    h.runReference('kesu', keys, folder, h.scratch(t, 'screens'));
    nativeCache.set(years, Object.fromEntries(['Dorf.spl', 'Dorf.pkl', 'Dorf.plan.json'].map((f) =>
      [f, fs.readFileSync(path.join(folder, f))])));
  }
  return nativeCache.get(years);
}

async function assertKept(t, page, years, why) {
  const stored = await h.storedFiles(page);
  for (const [file, bytes] of Object.entries(nativeGame(t, years)))
    assert.ok(stored[file] && stored[file].equals(bytes),
      `${why}: ${file} is not the native file after ${years} years`);
}

async function cdp(page, method, params = {}) {
  const client = await page.createCDPSession();
  try {
    return await client.send(method, params);
  } finally {
    await client.detach().catch(() => {});
  }
}

test('a tab that crashes, is discarded or closed keeps every year it played', async (t) => {
  const faults = {
    crash: (page) => cdp(page, 'Page.crash').catch(() => {}),
    // Discarded: frozen first, as the browser does, then gone without another event.
    discard: async (page) => {
      await cdp(page, 'Page.setWebLifecycleState', { state: 'frozen' });
      await page.close({ runBeforeUnload: false });
    },
    close: (page) => page.close(),
  };
  for (const [fault, stop] of Object.entries(faults)) {
    await h.withBrowser(async (browser) => {
      const page = await h.openPage(browser);
      await h.startGame(page, server.url, 'kesu');
      // A game of another name is started anew each time over the last one.
      await h.play(page, h.parseKeys(newGame + year + year), undefined, false);
      await stop(page);
      const next = await h.openPage(browser);
      await next.goto(server.url);
      await assertKept(t, next, 2, fault);
    });
  }
});

test('storage cleared before or during a game: the game goes on and ends with every year kept', async (t) => {
  for (const yearsBefore of [0, 1]) {
    await h.withBrowser(async (browser) => {
      const page = await h.openPage(browser);
      await h.startGame(page, server.url, 'kesu');
      await h.play(page, h.parseKeys(newGame + year.repeat(yearsBefore)), undefined, false);
      await cdp(page, 'Storage.clearDataForOrigin', { origin: new URL(server.url).origin,
        storageTypes: 'indexeddb,local_storage' });
      await h.play(page, h.parseKeys(year.repeat(2 - yearsBefore) + ende));
      assert.equal(await page.evaluate(() => gamePage.ended), 0);
      await assertKept(t, page, 2, `cleared after ${yearsBefore} years`);
      assert.deepEqual(page.errors, []);
    });
  }
});

test('storage that refuses: the page says so and offers the files, and stores them once it takes them', async (t) => {
  await h.withBrowser(async (browser) => {
    const page = await h.openPage(browser);
    await h.startGame(page, server.url, 'kesu');
    await h.play(page, h.parseKeys(newGame), undefined, false);
    // Cleared, and then refused, as an evicted or full storage is.
    await page.evaluate(() => {
      window.realOpen = indexedDB.open.bind(indexedDB);
      indexedDB.open = () => {
        throw new DOMException('no room', 'QuotaExceededError');
      };
    });
    await cdp(page, 'Storage.clearDataForOrigin', { origin: new URL(server.url).origin,
      storageTypes: 'indexeddb' });
    await h.play(page, h.parseKeys(year), undefined, false);
    await page.waitForSelector('#storage-warning[role=alert] button[data-file="Dorf.spl"]',
      { timeout: 20000 });
    const offered = await page.$$eval('#storage-warning button', (b) => b.map((x) => x.dataset.file));
    assert.deepEqual(offered, ['Dorf.pkl', 'Dorf.spl', 'printer.txt']);
    // The game goes on meanwhile, and the storage is not waited for.
    await h.play(page, h.parseKeys(year), undefined, false);
    await page.evaluate(() => (indexedDB.open = window.realOpen));
    await page.waitForFunction(() => !document.getElementById('storage-warning'), { timeout: 20000 });
    await assertKept(t, page, 2, 'taken again');
  });
});

test('a waiting tab starts as soon as the first stops playing, however it stops', async () => {
  const stops = {
    closed: (page) => page.close(),
    'went to another page': (page) => page.goto('about:blank'),
    crashed: (page) => cdp(page, 'Page.crash').catch(() => {}),
  };
  await h.withBrowser(async (browser) => {
    for (const [how, stop] of Object.entries(stops)) {
      const { first, second, started } = await h.secondTab(browser, server.url, how);
      await stop(first);
      await started();
      await second.close();
      if (!first.isClosed()) await first.close();
    }
  });
});

test('German kesu, English kesu and morv5 play in three tabs at once; morv5 keeps its old games', async (t) => {
  await h.withBrowser(async (browser) => {
    // A morv5 game stored in the folder it once shared with German kesu.
    const folder = h.scratch(t, 'morv5-old');
    h.runReference('morv5', path.join(h.scriptsDir, 'morv5-game.keys'), folder, h.scratch(t, 'screens'));
    const old = fs.readFileSync(path.join(folder, 'MORV5.DAT'));
    const setup = await h.openPage(browser);
    await setup.goto(server.url);
    await setup.evaluate((bytes) => new Promise((resolve, reject) => {
      const open = indexedDB.open('/game', 21);
      open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      open.onsuccess = () => {
        const t = open.result.transaction('FILE_DATA', 'readwrite');
        t.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644,
          contents: Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)) }, '/game/MORV5.DAT');
        t.oncomplete = resolve;
        t.onerror = () => reject(t.error);
      };
    }), old.toString('base64'));
    await setup.close();

    const tabs = [];
    for (const [game, query] of [['kesu', ''], ['kesu', '&lang=en'], ['morv5', '']]) {
      const page = await h.openPage(browser);
      await h.startGame(page, server.url, game, query);
      tabs.push(page);
    }
    // The native program started on the old game has written it anew by its first key wait.
    const started = h.scratch(t, 'morv5-started'), none = path.join(started, 'none.keys');
    fs.writeFileSync(path.join(started, 'MORV5.DAT'), old);
    fs.writeFileSync(none, '');
    assert.throws(() => h.runReference('morv5', none, started, h.scratch(t, 'screens')), /exhausted/);
    const morv5 = await h.storedFiles(tabs[2], '/game-morv5');
    assert.ok(morv5['MORV5.DAT'] && morv5['MORV5.DAT'].equals(fs.readFileSync(path.join(started, 'MORV5.DAT'))),
      'the old morv5 game came along');
  });
});

test('a page once loaded installs, plays offline from its own version; as a file it says how to serve it', async (t) => {
  await h.withBrowser(async (browser) => {
    const page = await h.openPage(browser);
    await h.startGame(page, server.url, 'kesu');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const caches = await page.evaluate(async () => Promise.all((await caches.keys()).map(async (name) =>
      [name, (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname).sort()])));
    assert.equal(caches.length, 1);
    const shipped = fs.readdirSync(h.pageDir, { recursive: true })
      .filter((f) => fs.statSync(path.join(h.pageDir, f)).isFile() && f !== 'sw.js').map((f) => '/' + f);
    assert.deepEqual(caches[0][1], ['/', ...shipped].sort());
    assert.match(caches[0][0], /^kesu-page-[0-9a-f]{16}$/);
    // The manifest's icons are among the cached files.
    const manifest = JSON.parse(fs.readFileSync(path.join(h.pageDir, 'manifest.webmanifest'), 'utf8'));
    for (const icon of manifest.icons) assert.ok(caches[0][1].includes('/' + icon.src), icon.src);
    assert.deepEqual((await cdp(page, 'Page.getInstallabilityErrors')).installabilityErrors, []);
    // Headless Chromium grants no persistent storage: the Files panel says what that means.
    if (!(await page.evaluate(() => navigator.storage.persisted())))
      assert.equal(await page.$eval('#storage-note', (e) => e.textContent),
        'Diese Spiele können vom Browser gelöscht werden: lade sie herunter.');

    const client = await page.createCDPSession();
    await client.send('Network.enable');
    await client.send('Network.emulateNetworkConditions', { offline: true, latency: 0,
      downloadThroughput: -1, uploadThroughput: -1 });
    await page.reload();
    await h.waited(page, 1);
    await h.play(page, h.parseKeys(newGame + year + ende));
    await assertKept(t, page, 1, 'offline');
    assert.deepEqual(page.errors, []);

    const fromFile = await h.openPage(browser, { clock: null });
    await fromFile.goto('file://' + path.join(h.pageDir, 'index.html'));
    // Both languages' notice, each from the page's text table with its values filled in.
    const notice = await fromFile.evaluate(() => ({ title: document.title,
      sections: Array.from(document.querySelectorAll('#from-file section'), (s) => ({ lang: s.lang,
        lines: Array.from(s.children, (e) => e.textContent) })),
      expected: Object.keys(pageTexts.texts).map((lang) => {
        const { t } = textTable.choose(pageTexts.texts, lang);
        return { lang, lines: [t('fromFileHeading'), t('fromFileWhy'), 'python3 -m http.server 8000',
          t('fromFileThen', { address: 'http://127.0.0.1:8000/', command: './run web' })] };
      }) }));
    assert.deepEqual(notice.sections.map((s) => s.lang), ['de', 'en']);
    assert.deepEqual(notice.sections, notice.expected);
    assert.match(notice.sections[0].lines[3], /^und dann http:\/\/127\.0\.0\.1:8000\/\. Im Projekt tut \.\/run web beides\.$/);
    assert.equal(notice.title, 'kesu and morv5: start a web server');
    assert.deepEqual(fromFile.errors, []);
  });
});
