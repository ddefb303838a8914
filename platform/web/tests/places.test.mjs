// The place of a run-time error reads alike in the browser and natively: the
// page's own kesu-sim (the build for the browser, run here in node as the
// teacher's page runs it in a worker) and the native one stop on the same
// overflow with the same "Runtime error 205 at kesu::PLACE." line.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { test } from 'node:test';
import * as h from './harness.mjs';

const scenario = path.join(h.source, 'tests/data/golden/KESU.DAT');
// Fertilizer beyond every real: the model overflows in the first year.
const plan = '[{"fertilizer": 1e37}]';
const args = (dat, planFile, out) => ['--dat', dat, '--clock', '08:15:30.25', '--plan', planFile,
  '--years', '2', '--name', 'G', '--out', out];

async function pageSim() {
  const said = [];
  // The worker's script, as a worker loads it: `self` is all of the worker it asks for.
  globalThis.self = { location: { href: 'file://' + h.pageDir + '/' } };
  // A worker has the page's crypto for the file system's random device; node
  // before 19 (Debian 12's) keeps it in its module only.
  globalThis.crypto ??= (await import('node:crypto')).webcrypto;
  vm.runInThisContext(fs.readFileSync(path.join(h.pageDir, 'kesu-sim.js'), 'utf8'));
  const m = await globalThis.createSim({
    print: (line) => said.push(line), printErr: (line) => said.push(line),
    wasmBinary: fs.readFileSync(path.join(h.pageDir, 'kesu-sim.wasm')) });
  m.FS.writeFile('/KESU.DAT', fs.readFileSync(scenario));
  m.FS.writeFile('/plan.json', plan);
  m.FS.mkdir('/out');
  let status;
  try {
    status = m.callMain(args('/KESU.DAT', '/plan.json', '/out'));
  } catch (e) {
    status = e && typeof e.status === 'number' ? e.status : String(e);
  }
  return { status, said };
}

test('a run-time error names the same place in the browser as natively', async (t) => {
  const dir = h.scratch(t, 'places');
  fs.writeFileSync(path.join(dir, 'plan.json'), plan);
  const native = spawnSync(h.simProgram, args(scenario, path.join(dir, 'plan.json'), dir),
    { encoding: 'utf8' });
  assert.equal(native.status, 205);
  const line = native.stderr.split('\n').find((l) => l.startsWith('Runtime error 205 at '));
  assert.match(line, /^Runtime error 205 at kesu::\w+\.$/);
  const page = await pageSim();
  assert.equal(page.status, 205);
  assert.ok(page.said.includes(line), `the page said ${JSON.stringify(page.said)}, not "${line}"`);
});
