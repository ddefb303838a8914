// The teacher's link for one weather: shown as text and as a QR code, and a
// game started from it is seeded at the teacher's time of day.
// Run by ./run test-web (node --test).
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import fs from 'node:fs';
import path from 'node:path';
import * as h from '../../../../platform/web/tests/harness.mjs';
import { openTeacherPage } from './teacher_class.mjs';

const server = await h.serve(after);

test('the weather link starts every new game with the teacher\'s weather', async () => {
  await h.withBrowser(async (browser) => {
    const page = await openTeacherPage(browser, server, 'en');
    await page.click('#weather-link summary');
    // A time kesu could not read is refused, with no link.
    await page.$eval('#weather', (e) => { e.value = '24:00:00.00'; });
    await page.click('#weather-make');
    assert.match(await page.$eval('#weather-status', (e) => e.textContent), /HH:MM:SS\.hh/);
    assert.equal(await page.$eval('#weather-url', (e) => e.hidden), true);

    await page.$eval('#weather', (e) => { e.value = '10:20:30.40'; });
    await page.click('#weather-make');
    const url = await page.$eval('#weather-url', (e) => e.href);
    assert.equal(url, server.url + 'index.html?game=kesu&weather=10%3A20%3A30.40');
    // A QR code: its modules drawn, the top-left finder's dark corner and light ring.
    const code = await page.$eval('#weather-qr', (canvas) => {
      const pixel = (x, y) => canvas.getContext('2d').getImageData(x, y, 1, 1).data[0];
      return { hidden: canvas.hidden, modules: +canvas.dataset.modules, size: canvas.width,
        corner: pixel(4 * 6 + 3, 4 * 6 + 3), ring: pixel(5 * 6 + 3, 5 * 6 + 3), centre: pixel(7 * 6 + 3, 7 * 6 + 3) };
    });
    assert.equal(code.hidden, false);
    assert.ok(code.modules >= 25, `${code.modules} modules`);
    assert.equal(code.size, (code.modules + 8) * 6);
    assert.deepEqual([code.corner, code.ring, code.centre], [0, 255, 0]);
    assert.deepEqual(page.errors, []);

    // The link's game, started at another time of day, keeps the link's weather.
    const game = await h.openPage(browser, { viewport: null, clock: [15, 0, 0, 0] });
    await game.goto(url);
    await h.waited(game, 1);
    await h.play(game, h.parseKeys(' NKlasse<Enter>JJ<Enter>EJ<Enter>E'));
    const stored = await h.storedFiles(game);
    assert.equal(JSON.parse(stored['Klasse.plan.json'].toString()).clock, '10:20:30.40');
  });
});

test('the page ships npm\'s qrcode-generator of the lock file', () => {
  const shipped = fs.readFileSync(path.join(h.pageDir, 'qrcode.js'));
  const locked = fs.readFileSync(
    path.join(h.source, 'platform/web/tests/node_modules/qrcode-generator/dist/qrcode.js'));
  assert.ok(shipped.equals(locked), 'kesu/overview/web/qrcode.js differs from the locked qrcode-generator');
});
