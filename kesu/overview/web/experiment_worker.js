// Experiments of the teacher's page: kesu-sim itself, compiled for the
// browser, plays each plan in this worker, so that the page stays responsive.
// Everything it needs is fetched once, when the page opens.
'use strict';
importScripts('kesu-sim.js');

let said = [];
const program = createSim({ print: (line) => said.push(line), printErr: (line) => said.push(line) });
const needs = (async () => {
  const m = await program;
  const get = async (url) => new Uint8Array(await (await fetch(url)).arrayBuffer());
  for (const [language, from] of [['de', 'data/'], ['en', 'data/en/']]) {
    m.FS.mkdirTree('/data/' + language);
    for (const file of ['KESU.DAT', 'KESU.TXT']) m.FS.writeFile(`/data/${language}/${file}`, await get(from + file));
  }
  const strategies = await (await fetch('strategies/strategies.json')).json();
  const plans = {};
  for (const name of strategies) plans[name] = new TextDecoder().decode(await get(`strategies/${name}.json`));
  return { m, plans };
})();

function clear(fs, dir) {
  if (!fs.analyzePath(dir).exists) return fs.mkdirTree(dir);
  for (const name of fs.readdir(dir)) if (name !== '.' && name !== '..') fs.unlink(dir + '/' + name);
}

// { games: [{ name, strategy } or { name, plan }], years, clock, language }
onmessage = async (event) => {
  const { games, years, clock, language } = event.data;
  const { m, plans } = await needs;
  const fs = m.FS;
  clear(fs, '/plans');
  clear(fs, '/results');
  const results = [];
  for (const game of games) {
    fs.writeFile(`/plans/${game.name}.json`, game.plan !== undefined ? game.plan : plans[game.strategy]);
    said = [];
    let status;
    try {
      status = m.callMain(['--dat', `/data/${language}/KESU.DAT`, '--clock', clock, '--plan',
        `/plans/${game.name}.json`, '--years', String(years), '--name', game.name, '--out', '/results']);
    } catch (e) {
      status = e && typeof e.status === 'number' ? e.status : 1;
    }
    const read = (file) => (fs.analyzePath(file).exists ? fs.readFile(file) : null);
    results.push({ name: game.name, status, said: said.join('\n'),
      pkl: read(`/results/${game.name}.pkl`), spl: read(`/results/${game.name}.spl`) });
  }
  postMessage({ results });
};
postMessage({ strategies: null });
needs.then(({ plans }) => postMessage({ strategies: Object.keys(plans) }));
