// The teacher's page: the files the teacher drops go into the memory of
// kesu-report (the same program as on the command line, compiled for the
// browser), which writes the page and the spreadsheet shown and offered here.
// Nothing is sent anywhere.
(function () {
  'use strict';
  const texts = {
    de: {
      heading: 'kesu – Für die Lehrkraft', back: 'Zu den Spielen',
      drop: 'Chroniken (.pkl), Exporte der Schülerinnen und Schüler (.zip) oder ein Zip davon ' +
        'hier ablegen oder auswählen. Nichts verlässt diesen Browser.',
      title: 'Überschrift', language: 'Sprache des Berichts', auto: 'wie die Chroniken',
      sheet: 'Tabelle', excel: 'Excel/LibreOffice (Semikolon, Komma)', plain: 'einfach (Komma, Punkt)',
      printAll: 'Alles drucken', printClass: 'Nur die Klassenseite drucken',
      saveHtml: 'Seite herunterladen', saveCsv: 'Tabelle herunterladen',
      loading: 'Das Programm wird geladen …', reading: (n) => `${n} Dateien werden gelesen …`,
      done: (n, ms) => `${n} Dateien gelesen (${ms} ms).`, failed: 'Der Bericht ließ sich nicht schreiben.',
    },
    en: {
      heading: 'kesu – for the teacher', back: 'To the games',
      drop: 'Drop or choose protocols (.pkl), the students\' exports (.zip) or a zip of them. ' +
        'Nothing leaves this browser.',
      title: 'Heading', language: 'Language of the report', auto: 'as the protocols',
      sheet: 'Spreadsheet', excel: 'Excel/LibreOffice (semicolon, comma)', plain: 'plain (comma, point)',
      printAll: 'Print all', printClass: 'Print the class page only',
      saveHtml: 'Download the page', saveCsv: 'Download the spreadsheet',
      loading: 'Loading the program …', reading: (n) => `Reading ${n} files …`,
      done: (n, ms) => `${n} files read (${ms} ms).`, failed: 'The report could not be written.',
    },
  };
  const query = new URLSearchParams(location.search);
  const language = texts[query.get('lang')] ? query.get('lang')
    : (navigator.language || 'de').toLowerCase().startsWith('de') ? 'de' : 'en';
  const t = texts[language];
  document.documentElement.lang = language;
  for (const e of document.querySelectorAll('[data-text]')) e.textContent = t[e.dataset.text];
  document.title = t.heading;
  if (language === 'en') document.getElementById('csv-format').value = 'plain';

  const $ = (id) => document.getElementById(id);
  const status = $('status');
  // Larger files are cut here; the program names them as too large.
  const limit = 64 * 1024 * 1024 + 1;
  let files = [];
  let urls = [];
  status.textContent = t.loading;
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
    status.textContent = t.reading(files.length);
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
      names.push(shown);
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
      status.textContent = t.failed;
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
    status.textContent = t.done(files.length, Math.round(performance.now() - started));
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

  function print(classOnly) {
    const doc = $('report').contentDocument;
    doc.body.classList.toggle('class-only', classOnly);
    $('report').contentWindow.print();
  }
  $('print-all').addEventListener('click', () => print(false));
  $('print-class').addEventListener('click', () => print(true));
})();
