// The page in the system's headless Chromium against the native programs: the
// same key scripts typed as real key events must give, key wait by key wait,
// the pixels of the native screens, and the files the native programs write.
// Run by ./run test-web (node --test).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import * as h from './harness.mjs';

// The game that the planning tests play through kesu's dialogues and with kesu-sim.
const planningData = path.join(h.source, 'tests/data/planning');
const server = await h.serve(after);
// The page with that game's data files in place of the shipped ones.
const fixtureServer = await h.serveWithData(after, planningData);

// Plays `keysFile` on the page and checks every screen against the native
// program's pictures in `screens`.
async function playAndCompare(page, keysFile, screens) {
  const steps = h.parseKeys(fs.readFileSync(keysFile, 'utf8'));
  const shown = await h.play(page, steps, async (n, actual) => {
    const why = h.pictureDifference(actual, h.referenceScreen(screens, n));
    assert.equal(why, null, `screen ${n} of ${path.basename(keysFile)}: ${why}`);
  });
  assert.equal(shown, h.countScreens(screens), 'the native program waited as often');
  assert.deepEqual(page.errors, []);
}

test('morv5: a whole game shows the native screens and writes the native files', async (t) => {
  const folder = h.scratch(t, 'morv5'), screens = h.scratch(t, 'morv5-screens');
  const keys = path.join(h.scriptsDir, 'morv5-game.keys');
  h.runReference('morv5', keys, folder, screens);
  await h.withBrowser(async (browser) => {
    const page = await h.openPage(browser);
    await h.startGame(page, server.url, 'morv5');
    await playAndCompare(page, keys, screens);
    assert.equal(await page.evaluate(() => gamePage.ended), 0);
    const stored = await h.storedFiles(page, '/game-morv5');
    const native = h.nativeFiles(folder);
    assert.deepEqual(Object.keys(stored).sort(), ['MORV5.DAT', 'printer.txt']);
    for (const file of Object.keys(stored)) assert.ok(stored[file].equals(native[file]), file);

    // The files panel's download gives the same bytes.
    const downloads = h.scratch(t, 'downloads');
    const client = await page.createCDPSession();
    await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('button[title="Download MORV5.DAT"]');
    const file = path.join(downloads, 'MORV5.DAT');
    for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
    assert.ok(fs.readFileSync(file).equals(native['MORV5.DAT']));
  });
});

test('kesu: every menu, dialogue and chart shows the native screens; files and prints too', async (t) => {
  const folder = h.scratch(t, 'kesu'), screens = h.scratch(t, 'kesu-screens');
  const keys = path.join(h.scriptsDir, 'kesu-tour.keys');
  h.copyData(folder);
  h.runReference('kesu', keys, folder, screens);
  await h.withBrowser(async (browser) => {
    const page = await h.openPage(browser);
    await h.startGame(page, server.url, 'kesu');
    await playAndCompare(page, keys, screens);
    assert.equal(await page.evaluate(() => gamePage.ended), 0);
    const stored = await h.storedFiles(page);
    const native = h.nativeFiles(folder);
    assert.deepEqual(Object.keys(stored).sort(), Object.keys(native).sort());
    for (const [file, bytes] of Object.entries(stored)) {
      if (file.endsWith('.png')) {
        // Compressed by another library: the pictures, not the bytes, are the same.
        const browserPicture = path.join(h.scratch(t, 'print'), file);
        fs.writeFileSync(browserPicture, bytes);
        assert.equal(h.pictureDifference(h.readPng(browserPicture), h.readPng(path.join(folder, file))),
          null, file);
      } else {
        assert.ok(bytes.equals(native[file]), file);
      }
    }
  });
});

test('kesu: the game that kesu-sim also plays writes its protocol and saved game', async (t) => {
  const sim = h.scratch(t, 'sim');
  execFileSync(h.simProgram, [
    '--dat', path.join(planningData, 'KESU.DAT'), '--clock', '08:00:02.00',
    '--plan', path.join(planningData, 'five_years.json'), '--years', '5', '--name', 'PLAN',
    '--out', sim, '--header', path.join(planningData, 'header.txt')], { stdio: 'pipe' });
  await h.withBrowser(async (browser) => {
    const page = await h.openPage(browser, { clock: [8, 0, 0, 0] });
    await h.startGame(page, fixtureServer.url, 'kesu');
    await h.play(page, h.parseKeys(fs.readFileSync(path.join(planningData, 'five_years.keys'), 'utf8')),
      async () => {});
    const stored = await h.storedFiles(page);
    for (const file of ['PLAN.pkl', 'PLAN.spl'])
      assert.ok(stored[file].equals(fs.readFileSync(path.join(sim, file))), file);
  });
});

test('kesu in English: offered beside German, played in a folder of its own as natively', async (t) => {
  const folder = h.scratch(t, 'english'), screens = h.scratch(t, 'english-screens');
  const keys = path.join(h.scriptsDir, 'kesu-save-en.keys');
  h.copyData(folder, 'en');
  h.runReference('kesu', keys, folder, screens);
  await h.withBrowser(async (browser) => {
    const page = await h.openPage(browser);
    await page.goto(server.url);
    await page.waitForSelector('#chooser a[data-lang="en"]:not([hidden])');
    assert.equal((await page.$$('#chooser a.choice:not([hidden])')).length, 3);
    await h.startGame(page, server.url, 'kesu', '&lang=en');
    await page.waitForSelector('#languages:not([hidden])');
    assert.deepEqual(await page.$$eval('#languages a', (links) => links.map((a) => [a.textContent, a.className])),
      [['Deutsch', ''], ['English', 'current']]);
    await playAndCompare(page, keys, screens);
    const stored = await h.storedFiles(page, '/game-en');
    const native = h.nativeFiles(folder);
    assert.deepEqual(Object.keys(stored).sort(), Object.keys(native).sort());
    for (const [file, bytes] of Object.entries(stored)) assert.ok(bytes.equals(native[file]), file);
  });
});

test('kesu: a saved game survives a reload of the page and resumes as natively', async (t) => {
  const folder = h.scratch(t, 'resume'), screens = h.scratch(t, 'resume-screens');
  const save = path.join(h.scriptsDir, 'kesu-save.keys'), resume = path.join(h.scriptsDir, 'kesu-resume.keys');
  h.copyData(folder);
  h.runReference('kesu', save, folder, h.scratch(t, 'save-screens'));
  const protocol = fs.readFileSync(path.join(folder, 'Dorf.pkl'));
  h.runReference('kesu', resume, folder, screens);
  await h.withBrowser(async (browser) => {
    let page = await h.openPage(browser);
    await h.startGame(page, server.url, 'kesu');
    // The year's protocol line is stored while the game goes on.
    const steps = h.parseKeys(fs.readFileSync(save, 'utf8'));
    const afterYear = steps.findIndex((s, i) => s.key === 'Enter' && steps[i - 2]?.key === 'J') + 1;
    await h.play(page, steps.slice(0, afterYear), undefined, false);
    assert.ok((await h.storedFiles(page))['Dorf.pkl'].equals(protocol));
    await h.play(page, steps.slice(afterYear));
    await page.close();
    page = await h.openPage(browser);
    await h.startGame(page, server.url, 'kesu');
    await playAndCompare(page, resume, screens);
  });
});

test('kesu: closing the page during a game saves it, as closing the window does', async (t) => {
  const folder = h.scratch(t, 'closed');
  h.copyData(folder);
  h.runReference('kesu', path.join(h.scriptsDir, 'kesu-save.keys'), folder, h.scratch(t, 'closed-screens'));
  await h.withBrowser(async (browser) => {
    let page = await h.openPage(browser);
    await h.startGame(page, server.url, 'kesu');
    await h.play(page, h.parseKeys(' NDorf<Enter>JJ<Enter>'), undefined, false);
    await page.close();
    page = await h.openPage(browser);
    await h.startGame(page, server.url, 'kesu');
    const stored = await h.storedFiles(page);
    for (const file of ['Dorf.spl', 'Dorf.pkl'])
      assert.ok(stored[file] && stored[file].equals(fs.readFileSync(path.join(folder, file))), `${file}: ${Object.keys(stored)} ${stored[file]?.length} ${fs.readFileSync(path.join(folder, file)).length}`);
    assert.equal(stored['dorf.lck'], undefined);
  });
});

test('kesu: a saved game and protocol uploaded from the computer resume as natively', async (t) => {
  const folder = h.scratch(t, 'upload'), screens = h.scratch(t, 'upload-screens');
  const resume = path.join(h.scriptsDir, 'kesu-resume.keys');
  h.copyData(folder);
  h.runReference('kesu', path.join(h.scriptsDir, 'kesu-save.keys'), folder, h.scratch(t, 'save-screens'));
  const uploads = [path.join(folder, 'Dorf.spl'), path.join(folder, 'Dorf.pkl')];
  const saved = uploads.map((f) => fs.readFileSync(f));
  // Only these two are uploaded: natively, too, the game resumes without its decisions file.
  fs.rmSync(path.join(folder, 'Dorf.plan.json'));
  h.runReference('kesu', resume, folder, screens);
  const uploadFolder = h.scratch(t, 'to-upload');
  uploads.forEach((f, i) => fs.writeFileSync(path.join(uploadFolder, path.basename(f)), saved[i]));
  await h.withBrowser(async (browser) => {
    const page = await h.openPage(browser);
    await h.startGame(page, server.url, 'kesu');
    const input = await page.$('#upload');
    await input.uploadFile(...uploads.map((f) => path.join(uploadFolder, path.basename(f))));
    await page.waitForFunction(() => document.querySelectorAll('#file-list tr').length >= 2, { polling: 'raf' });
    await playAndCompare(page, resume, screens);
  });
});

test('a second tab waits until the first, whose copy of the folder it would overwrite, is closed', async () => {
  await h.withBrowser(async (browser) => {
    const { first, started } = await h.secondTab(browser, server.url);
    await first.close();
    await started();
  });
});

test('on a touch screen a tap brings up the keyboard, and its text is typed', async (t) => {
  const folder = h.scratch(t, 'touch'), screens = h.scratch(t, 'touch-screens');
  h.runReference('morv5', path.join(h.scriptsDir, 'morv5-game.keys'), folder, screens);
  await h.withBrowser(async (browser) => {
    const page = await h.openPage(browser);
    await page.setViewport({ width: 390, height: 780, isMobile: true, hasTouch: true });
    await h.startGame(page, server.url, 'morv5');
    await h.play(page, h.parseKeys('<Enter><Enter>'), undefined, false);
    await page.tap('#canvas');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
    // Touch keyboards send text, not keys: the field's input event.
    const client = await page.createCDPSession();
    await client.send('Input.insertText', { text: '7' });
    await h.waited(page, 4);
    assert.equal(h.pictureDifference(await h.canvasPixels(page), h.referenceScreen(screens, 4)), null);
  });
});
