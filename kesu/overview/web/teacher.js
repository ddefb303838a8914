// The teacher's page: the files the teacher drops go into the memory of
// kesu-report (the same program as on the command line, compiled for the
// browser), which writes the page and the spreadsheet shown and offered here.
// Nothing is sent anywhere.
(function () {
  'use strict';
  const { t, has, language } = window.teacherTexts;
  const $ = (id) => document.getElementById(id);
  $('report').title = t('reportFrame');
  $('save-html').download = t('fileStem') + '.html';
  $('save-csv').download = t('fileStem') + '.csv';
  // An English page makes English games and the spreadsheet of English programs.
  if (language === 'en') {
    $('csv-format').value = 'plain';
    $('sim-lang').value = 'en';
  }

  const status = $('status');
  // Larger files are cut here; the program names them as too large.
  const limit = 64 * 1024 * 1024 + 1;
  let files = [];
  let urls = [];
  status.textContent = t('loading');
  const program = createReport({ print: () => {}, printErr: () => {} });
  program.then(() => { if (!files.length) status.textContent = ''; });

  function clear(fs, dir) {
    for (const name of fs.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const p = dir + '/' + name;
      if (fs.isDir(fs.stat(p).mode)) { clear(fs, p); fs.rmdir(p); } else fs.unlink(p);
    }
  }

  async function report() {
    if (!files.length) return;
    const started = performance.now();
    status.textContent = t('reading', { count: files.length });
    const m = await program;
    const fs = m.FS;
    for (const dir of ['/in', '/out']) {
      if (!fs.analyzePath(dir).exists) fs.mkdir(dir);
      clear(fs, dir);
    }
    // Each file under its own name, as on the command line; a second file of
    // the same name goes into a folder of its own.
    const names = [];
    const used = new Set();
    for (const { name, bytes } of files) {
      let shown = name.replace(/[/\\]/g, '_') || 'file';
      for (let k = 2; used.has(shown); ++k) {
        if (!fs.analyzePath('/in/' + k).exists) fs.mkdir('/in/' + k);
        shown = k + '/' + name.replace(/[/\\]/g, '_');
      }
      used.add(shown);
      fs.writeFile('/in/' + shown, bytes);
      // A game's decisions are read beside its protocol, as on the command line.
      if (!/\.plan\.json$/i.test(shown)) names.push(shown);
    }
    fs.chdir('/in');
    const args = ['--out', '/out/klasse.html', '--csv', '/out/klasse.csv',
      '--csv-format=' + $('csv-format').value];
    if ($('lang').value) args.push('--lang', $('lang').value);
    if ($('title').value) args.push('--title', $('title').value);
    let html, csv;
    try {
      m.callMain(args.concat(['--'], names));
      html = fs.readFile('/out/klasse.html');
      csv = fs.readFile('/out/klasse.csv');
    } catch (e) {
      status.textContent = t('failed');
      return;
    }
    for (const u of urls) URL.revokeObjectURL(u);
    urls = [URL.createObjectURL(new Blob([html], { type: 'text/html' })),
      URL.createObjectURL(new Blob([csv], { type: 'text/csv' }))];
    $('save-html').href = urls[0];
    $('save-csv').href = urls[1];
    $('save-html').hidden = $('save-csv').hidden = false;
    $('print-all').disabled = $('print-class').disabled = false;
    const frame = $('report');
    frame.hidden = false;
    frame.srcdoc = new TextDecoder().decode(html);
    // The last report, for the page's tests.
    window.teacherReport = { html, csv, shown: false };
    await new Promise((resolve) => { frame.onload = resolve; });
    window.teacherReport.shown = true;
    status.textContent = t('done', { count: files.length, ms: Math.round(performance.now() - started) });
  }

  async function take(list) {
    files = await Promise.all(Array.from(list, async (f) => ({
      name: f.name, bytes: new Uint8Array(await f.slice(0, limit).arrayBuffer()) })));
    await report();
  }

  $('files').addEventListener('change', (e) => { take(e.target.files); });
  const drop = $('drop');
  for (const target of [document.body, drop]) {
    target.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
    target.addEventListener('dragleave', () => drop.classList.remove('over'));
    target.addEventListener('drop', (e) => {
      e.preventDefault();
      drop.classList.remove('over');
      take(e.dataTransfer.files);
    });
  }
  for (const id of ['lang', 'csv-format', 'title']) $(id).addEventListener('change', report);

  // --- Experiments: kesu-sim in a worker; its protocols become the overview.

  // The time of day as kesu-sim reads it: hours to 23, minutes and seconds to
  // 59. The weather link (weather_link.js) asks the same.
  function validTime(text) {
    const m = /^(\d\d):(\d\d):(\d\d)\.(\d\d)$/.exec(text);
    return m !== null && +m[1] <= 23 && +m[2] <= 59 && +m[3] <= 59;
  }
  window.teacherPage = { validTime };

  const worker = new Worker('experiment_worker.js');
  let planFiles = [];
  let resultsUrl = null;
  worker.onmessage = (event) => {
    if (event.data.strategies) showStrategies(event.data.strategies);
    if (event.data.results) showResults(event.data.results);
  };

  // The results are loaded into the games, which take names of at most eight
  // letters, digits, - or _: a strategy's game is its kind, short, and its time.
  const shortKind = { class: 'clas', farmer: 'farm', herder: 'herd', nopred: 'nopr',
    overgraze: 'graz', overpump: 'pump' };
  function gameName(base, taken) {
    let name = base.slice(0, 8);
    for (let k = 2; taken.has(name.toLowerCase()); ++k) name = `${base.slice(0, 7 - String(k).length)}-${k}`;
    taken.add(name.toLowerCase());
    return name;
  }
  const strategyGames = new Set();

  function showStrategies(names) {
    const box = $('strategies');
    for (const name of names) {
      // "herder-0930": a careful herder, recorded for a game started at 09:30.
      const [, kind, time] = /^([a-z]+)(?:-(\d{4}))?$/.exec(name) || [];
      const label = document.createElement('label');
      const box1 = document.createElement('input');
      box1.type = 'checkbox';
      box1.value = name;
      box1.dataset.game = gameName(kind && time ? (shortKind[kind] || kind.slice(0, 4)) + time
        : name.replace(/[^A-Za-z0-9_-]/g, '_'), strategyGames);
      const what = kind && has('strategy.' + kind) ? t('strategy.' + kind) : name;
      const when = time ? ' ' + t('forTime', { time: time.slice(0, 2) + ':' + time.slice(2) }) : '';
      label.append(box1, ` ${what}${when} – ${box1.dataset.game}`);
      box.append(label);
    }
    $('run').disabled = false;
  }

  // A run waits for the plans chosen just before it.
  let planReading = Promise.resolve();
  $('plans').addEventListener('change', (e) => {
    planReading = Promise.all(Array.from(e.target.files, async (f) => ({
      name: f.name.replace(/\.json$/i, '').replace(/[^A-Za-z0-9_-]/g, '_') || 'plan',
      plan: await f.slice(0, 1024 * 1024).text() }))).then((read) => { planFiles = read; });
  });

  $('run').addEventListener('click', async () => {
    await planReading;
    const clock = $('clock').value.trim();
    if (!validTime(clock)) { status.textContent = t('badClock'); return; }
    const games = Array.from(document.querySelectorAll('#strategies input:checked'),
      (box) => ({ name: box.dataset.game, strategy: box.value }));
    const taken = new Set(games.map((g) => g.name.toLowerCase()));
    for (const p of planFiles) games.push({ name: gameName(p.name, taken), plan: p.plan });
    if (!games.length) { status.textContent = t('nothingChosen'); return; }
    const years = Math.max(1, Math.min(200, Math.floor(Number($('years').value)) || 30));
    status.textContent = t('running', { count: games.length });
    $('run').disabled = true;
    worker.postMessage({ games, years, clock, language: $('sim-lang').value });
  });

  async function showResults(results) {
    $('run').disabled = false;
    $('summaries').textContent = results.map((r) => r.said).join('\n');
    const zipped = {};
    for (const r of results) {
      if (r.pkl) zipped[r.name + '.pkl'] = r.pkl;
      if (r.spl) zipped[r.name + '.spl'] = r.spl;
    }
    if (resultsUrl) URL.revokeObjectURL(resultsUrl);
    resultsUrl = null;
    // An empty zip is no result: then nothing is offered, not even an earlier experiment's.
    const link = $('save-results');
    if (Object.keys(zipped).length) {
      resultsUrl = URL.createObjectURL(new Blob([fflate.zipSync(zipped)], { type: 'application/zip' }));
      link.href = resultsUrl;
    } else link.removeAttribute('href');
    link.hidden = !resultsUrl;
    window.teacherExperiment = results;
    files = results.filter((r) => r.pkl).map((r) => ({ name: r.name + '.pkl', bytes: r.pkl }));
    // No game played (a plan kesu-sim refused): the summaries say why.
    if (!files.length) status.textContent = t('nothingPlayed');
    await report();
  }

  function print(classOnly) {
    const doc = $('report').contentDocument;
    doc.body.classList.toggle('class-only', classOnly);
    $('report').contentWindow.print();
  }
  $('print-all').addEventListener('click', () => print(false));
  $('print-class').addEventListener('click', () => print(true));
})();
