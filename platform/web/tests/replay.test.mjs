// The page keeps every game's decisions as the native game does: a game
// played with the class's weather (?weather=) and resumed after a reload is
// replayed by the native kesu-sim into the page's own protocol and saved game.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import * as h from './harness.mjs';

const planningData = path.join(h.source, 'tests/data/planning');
// The page with the planning test's data files, whose menus choose by digit.
const server = await h.serveWithData(after, planningData);

function sim(args) {
  execFileSync(h.simProgram, args, { stdio: 'pipe' });
}

test('kesu: a game of the class weather, resumed after a reload, replays byte for byte', async (t) => {
  await h.withBrowser(async (browser) => {
    // The clock says 15:00; the class's weather is that of the five-year plan.
    let page = await h.openPage(browser, { viewport: null, clock: [15, 0, 0, 0] });
    await h.startGame(page, server.url, 'kesu', '&weather=08:00:02.00');
    await h.play(page, h.parseKeys(fs.readFileSync(path.join(planningData, 'five_years.keys'), 'utf8')));
    const played = await h.storedFiles(page);
    const weather = h.scratch(t, 'weather');
    sim(['--dat', path.join(planningData, 'KESU.DAT'), '--clock', '08:00:02.00',
      '--plan', path.join(planningData, 'five_years.json'), '--years', '5', '--name', 'PLAN',
      '--out', weather]);
    for (const file of ['PLAN.pkl', 'PLAN.spl'])
      assert.ok(played[file].equals(fs.readFileSync(path.join(weather, file))), file);
    await page.close();

    // A new program run resumes it (its generator starts at 0), plans and runs two years.
    page = await h.openPage(browser, { viewport: null, clock: [15, 30, 0, 0] });
    await h.startGame(page, server.url, 'kesu');
    await h.play(page, h.parseKeys(' 2PLAN<Enter>34 260<Enter> 474J<Enter>4J<Enter>7J<Enter>5'));
    const stored = await h.storedFiles(page);
    const decisions = JSON.parse(stored['PLAN.plan.json'].toString());
    assert.equal(decisions.clock, '08:00:02.00');
    assert.equal(decisions.resumes.length, 1);
    assert.deepEqual(decisions.plan[5], { healthCarePercent: 60 });

    const folder = h.scratch(t, 'replay');
    fs.writeFileSync(path.join(folder, 'PLAN.plan.json'), stored['PLAN.plan.json']);
    for (const file of h.kesuDataFiles) fs.copyFileSync(path.join(planningData, file), path.join(folder, file));
    sim(['--replay', path.join(folder, 'PLAN.plan.json'), '--dat', path.join(folder, 'KESU.DAT'),
      '--out', path.join(folder, 'out')]);
    for (const file of ['PLAN.pkl', 'PLAN.spl'])
      assert.ok(stored[file].equals(fs.readFileSync(path.join(folder, 'out', file))), file);
  });
});
