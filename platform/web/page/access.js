// The ways into the game besides a keyboard at the picture: the screen's text
// for screen readers (its menu rows as buttons), taps on the picture's menu
// rows, a row of on-screen keys for touch screens, leaving the game by
// keyboard, the prompt kept above a soft keyboard, and printing on paper.
// Everything here ends as a key the game takes anyway, so its rules hold.
'use strict';

(function () {
  const { t, language } = window.pageTexts;

  // The keys of the on-screen row, as the browser names them. kesu's yes
  // letter is that of its language ("(J/N)" in German, "(Y/N)" in English);
  // morv5 asks no yes or no, but ends with (E)nd, (P)rint, (R)un again.
  function keyRow(game) {
    const keys = game === 'morv5' ? ['E', 'P', 'R'] : [language === 'de' ? 'J' : 'Y', 'N'];
    for (let d = 1; d <= 10; ++d) keys.push(String(d % 10));
    keys.push('.', '-');
    return [
      ...keys.map((k) => ({ key: k, label: k })),
      { key: ' ', label: t('keySpace') },
      { key: 'Backspace', label: t('keyBackspace') },
      // morv5 empties a reply with Esc.
      ...(game === 'morv5' ? [{ key: 'Escape', label: t('keyEsc') }] : []),
      { key: 'Enter', label: t('keyEnter') },
      { key: 'keyboard', label: t('keyKeyboard') },
      { key: 'PrintScreen', label: t('keyPrint') },
    ];
  }

  // A button that stands for `key` (a menu row of the text region, a key of the row).
  function keyButton({ key, label }) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.dataset.key = key;
    return button;
  }

  function create({ game, pushKey, screen, canvas, typing, readFile, report, tellFiles }) {
    const region = document.getElementById('reading');
    const regionText = document.getElementById('reading-text');
    const regionNews = document.getElementById('reading-news');
    const regionMenu = document.getElementById('reading-menu');
    const regionChart = document.getElementById('reading-chart');
    const keys = document.getElementById('keys');
    region.lang = language;

    // --- The screen's text, and its menu rows as buttons.

    let lines = [];
    let menu = []; // per line: the row's key, or null
    let leading = { left: 0, top: 0, columns: 0 };
    const timing = { screens: 0, total: 0, longest: 0, last: [] }; // last: the latest 500 screens' ms

    function menuKeyOf(line) {
      // The menu column's rows choose by their first letter; a row beginning
      // blank (kesu's introduction words) selects nothing.
      const row = [...line].slice(0, leading.columns).join('');
      const first = row[0];
      return first && first !== ' ' && first !== '|' ? { key: first, label: row.trim() } : null;
    }

    // `summary`: a chart's figures in words, as the program states them beside
    // its picture (lines; '' when the screen shows no chart).
    // `start`: when the program began to read the screen's text (performance.now()).
    function screenText(text, left, top, columns, summary = '', start = performance.now()) {
      const before = lines;
      lines = text.split('\n');
      leading = { left, top, columns };
      regionText.textContent = text;
      // What changed is read out; the whole text stays for reading line by line.
      // Bars and frames of a chart would be read out as symbols: only words and numbers.
      const changed = lines.filter((l, i) => l !== before[i])
        .map((l) => l.replace(/[\u2500-\u259f\ufffd|_]+/g, ' ').replace(/\s+/g, ' ').trim())
        .filter((l) => l !== '');
      const chart = summary ? summary.split('\n') : [];
      if (summary !== regionChart.dataset.summary) {
        regionChart.dataset.summary = summary;
        regionChart.replaceChildren(...chart.map((line) => {
          const p = document.createElement('p');
          p.textContent = line;
          return p;
        }));
        regionChart.hidden = !chart.length;
        // A chart newly shown is read out with its figures.
        changed.push(...chart);
      }
      regionNews.textContent = changed.join('\n');
      menu = columns ? lines.map(menuKeyOf) : [];
      const signature = menu.map((m) => (m ? m.key + m.label : '')).join('\n');
      if (signature !== regionMenu.dataset.signature) {
        regionMenu.dataset.signature = signature;
        regionMenu.textContent = '';
        for (const m of menu) if (m) regionMenu.append(keyButton(m));
        regionMenu.hidden = !regionMenu.childElementCount;
      }
      const spent = performance.now() - start;
      timing.screens++;
      timing.total += spent;
      timing.longest = Math.max(timing.longest, spent);
      if (timing.last.push(spent) > 500) timing.last.shift();
    }
    regionMenu.addEventListener('click', (e) => {
      const button = e.target.closest('button[data-key]');
      if (button) pushKey(button.dataset.key, 0);
    });

    // A tap on a menu row of the picture chooses it as its letter does; a tap
    // elsewhere brings up the device's keyboard.
    function tappedMenuKey(e) {
      if (!leading.columns) return null;
      const box = canvas.getBoundingClientRect();
      const x = ((e.clientX - box.left) * canvas.width) / box.width;
      const y = ((e.clientY - box.top) * canvas.height) / box.height;
      if (x < leading.left || x >= leading.left + 8 * leading.columns) return null;
      const row = Math.floor((y - leading.top) / 8);
      return row >= 0 && menu[row] ? menu[row].key : null;
    }

    // --- The on-screen keys, for devices without a keyboard.

    for (const k of keyRow(game)) {
      const button = keyButton(k);
      if (k.key === 'keyboard') button.setAttribute('aria-controls', 'typing');
      keys.append(button);
    }
    // The soft keyboard stays up: a key of the row takes no focus from the field.
    keys.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'mouse' && document.activeElement === typing) e.preventDefault();
    });
    keys.addEventListener('click', (e) => {
      const button = e.target.closest('button[data-key]');
      if (!button) return;
      if (button.dataset.key === 'keyboard') typing.focus();
      else pushKey(button.dataset.key, 0);
    });
    const coarse = window.matchMedia('(any-pointer: coarse)');
    function showKeys(on) {
      keys.hidden = !on;
    }
    showKeys(coarse.matches);
    if (coarse.addEventListener) coarse.addEventListener('change', () => showKeys(coarse.matches));
    screen.addEventListener('pointerdown', (e) => {
      if (e.pointerType === 'touch' || e.pointerType === 'pen') showKeys(true);
    });
    // A key of a real keyboard (a soft keyboard types into the field): the row
    // is not needed until the next touch.
    function keyboardUsed(e) {
      if (e.target !== typing && e.key !== 'Unidentified') showKeys(false);
    }

    // --- Leaving the game by keyboard: Esc twice (the first still goes to the game).

    let lastEscape = -Infinity;
    function leaveGame() {
      const first = document.querySelector('header a, header button');
      if (first) first.focus();
    }
    function isLeaveKey(e) {
      if (e.key !== 'Escape' || e.repeat) return false;
      const now = e.timeStamp;
      const twice = now - lastEscape < 1000;
      lastEscape = twice ? -Infinity : now;
      return twice;
    }
    document.getElementById('back-to-game').addEventListener('click', () => screen.focus());

    // --- The prompt kept above a soft keyboard: the page takes the visible height only.

    if (window.visualViewport) {
      const fit = () => {
        // Not while pinch-zoomed: then the visible part is smaller for another reason.
        const v = window.visualViewport;
        document.body.style.height = v.scale <= 1.01 ? v.height + 'px' : '';
        if (v.scale <= 1.01) window.scrollTo(0, 0);
      };
      window.visualViewport.addEventListener('resize', fit);
      fit();
    }

    // --- Printing on paper: what the game printed opens in a print view.

    const printView = document.getElementById('print-view');
    let known = null; // the prints already there: names of pictures, printer.txt's size
    function printWhat(what) {
      printView.textContent = '';
      if (what.picture) {
        const img = document.createElement('img');
        img.alt = what.file;
        img.src = URL.createObjectURL(new Blob([what.picture], { type: 'image/png' }));
        printView.append(img);
      } else {
        const pre = document.createElement('pre');
        pre.textContent = what.text;
        printView.append(pre);
      }
      lastPrint = what;
      report(t('printed', { file: what.file }));
      tellFiles(t('printed', { file: what.file }), t('printAgain'), printAgain);
      // After the game's call has returned: the dialogue waits for the student.
      setTimeout(() => window.print(), 0);
    }
    let lastPrint = null;
    // The browser's own Print (Ctrl+P) before the game printed anything: the screen as shown.
    window.addEventListener('beforeprint', () => {
      if (printView.childElementCount) return;
      const img = document.createElement('img');
      img.alt = t('screenLabel');
      img.src = canvas.toDataURL('image/png');
      printView.append(img);
    });
    function filesChanged(entries) {
      const pictures = entries.filter((e) => /^print-\d+\.png$/i.test(e.name));
      const printer = entries.find((e) => e.name === 'printer.txt');
      const size = printer ? printer.stat.size : 0;
      if (known) {
        const fresh = pictures.filter((e) => !known.pictures.has(e.name));
        if (fresh.length) {
          const file = fresh[fresh.length - 1].name;
          printWhat({ file, picture: readFile(file) });
        } else if (size > known.printer) {
          const bytes = readFile('printer.txt').subarray(known.printer);
          printWhat({ file: 'printer.txt', text: new TextDecoder().decode(bytes) });
        }
      }
      known = { pictures: new Set(pictures.map((e) => e.name)), printer: size };
    }
    // Where each menu row of the picture is, in the page's coordinates.
    function menuRows() {
      const box = canvas.getBoundingClientRect();
      return menu.map((m, row) => m && {
        key: m.key,
        x: box.left + ((leading.left + 4 * leading.columns) * box.width) / canvas.width,
        y: box.top + ((leading.top + 8 * row + 4) * box.height) / canvas.height,
      }).filter(Boolean);
    }
    function printAgain() {
      if (lastPrint) window.print();
    }

    return { screenText, tappedMenuKey, keyboardUsed, isLeaveKey, leaveGame, filesChanged, printWhat,
      printAgain, menuRows, timing, region };
  }

  window.gameAccess = { create, keyRow };
})();
