// The page around the two programs: it loads one of them (kesu or morv5, from
// ?game= or the chooser; kesu in German or, with &lang=en, in English), shows
// its screen on the canvas, hands it the keys, plays its notes and keeps its
// folder in the browser's storage.
'use strict';

(function () {
  if (location.protocol === 'file:') return; // install.js says how to serve the page
  const games = {
    kesu: { script: 'kesu.js', data: ['KESU.MNU', 'KESU.TXT', 'KESU.SPR', 'KESU.DAT'] },
    morv5: { script: 'morv5.js', data: [] },
  };
  const allDataFiles = new Set(Object.values(games).flatMap((g) => g.data));
  // kesu's language is that of its data files; each has a folder of its own, so
  // that no game is resumed with the other language's texts.
  const languages = {
    de: { data: 'data/', folder: '/game' },
    en: { data: 'data/en/', folder: '/game-en' },
  };
  const morv5Folder = '/game-morv5';

  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d', { alpha: false });
  const screen = document.getElementById('screen');
  const typing = document.getElementById('typing');
  const statusLine = document.getElementById('status');
  const fileList = document.getElementById('file-list');
  const filesPanel = document.getElementById('files');

  const query = new URLSearchParams(location.search);
  const name = query.get('game');
  const game = games[name];
  const language = name === 'kesu' && languages[query.get('lang')] ? query.get('lang') : 'de';
  const folder = name === 'morv5' ? morv5Folder : languages[language].folder;

  // --- The picture: drawn at the screen's own size, scaled by the browser.

  function layout() {
    // As large as the page allows, in the 4:3 shape of the old monitor.
    const width = screen.clientWidth, height = screen.clientHeight;
    const w = Math.max(1, Math.floor(Math.min(width, (height * 4) / 3)));
    canvas.style.width = w + 'px';
    canvas.style.height = Math.floor((w * 3) / 4) + 'px';
  }
  new ResizeObserver(layout).observe(screen);

  let image = null;
  function present(argb, width, height) {
    if (page.firstPicture === null) page.firstPicture = performance.now();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (!image || image.width !== width || image.height !== height)
      image = context.createImageData(width, height);
    const rgba = image.data;
    for (let i = 0, j = 0; i < argb.length; ++i, j += 4) {
      const v = argb[i];
      rgba[j] = (v >>> 16) & 255;
      rgba[j + 1] = (v >>> 8) & 255;
      rgba[j + 2] = v & 255;
      rgba[j + 3] = 255;
    }
    context.putImageData(image, 0, 0);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      const request = screen.requestFullscreen || screen.webkitRequestFullscreen;
      if (request) request.call(screen);
    }
  }
  // The buttons give the focus back at once, so that the next keys go to the game.
  document.getElementById('fullscreen').addEventListener('click', (e) => {
    e.currentTarget.blur();
    toggleFullscreen();
  });
  document.getElementById('files-button').addEventListener('click', (e) => {
    e.currentTarget.blur();
    filesPanel.hidden = !filesPanel.hidden;
    e.currentTarget.setAttribute('aria-expanded', String(!filesPanel.hidden));
    layout();
  });

  // --- Sound: square waves, one after another, as the speaker played them.

  let audio = null;
  let notesEnd = 0; // in the audio clock
  function startSound() {
    // Browsers let a page sound only after a gesture: the first key starts it.
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
    }
    if (audio.state === 'suspended') audio.resume();
  }
  function playNote(frequency, milliseconds) {
    if (!audio) return;
    const start = Math.max(notesEnd, audio.currentTime);
    notesEnd = start + milliseconds / 1000;
    if (frequency <= 0 || frequency * 2 > audio.sampleRate) return; // a rest
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = frequency;
    volume.gain.value = 0.15;
    tone.connect(volume).connect(audio.destination);
    tone.start(start);
    tone.stop(notesEnd);
  }

  // --- Keys: handed to the program by name; it knows their codes.

  const keys = [];
  let wakeUp = null;
  let namedKeys = new Set();
  let running = false;

  // Resumes the program where it waits for a key; false when it does not wait.
  function wake() {
    if (!wakeUp) return false;
    const resume = wakeUp;
    wakeUp = null;
    page.waiting = false;
    resume();
    return true;
  }

  function pushKey(key, modifiers) {
    keys.push({ name: key, modifiers: modifiers });
    wake();
  }

  function inControl(target) {
    // Keys typed into the page's own controls are theirs.
    return target !== typing && target instanceof Element && target.closest('#files, header');
  }

  document.addEventListener('keydown', (e) => {
    if (!running || e.metaKey || inControl(e.target)) return;
    const key = e.key;
    if ([...key].length !== 1 && !namedKeys.has(key)) return; // Shift, Dead, Unidentified, ...
    e.preventDefault();
    startSound();
    const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
      (e.location === 3 ? 8 : 0);
    pushKey(key, modifiers);
  });
  // Touch keyboards send text without telling the key.
  typing.addEventListener('input', () => {
    startSound();
    for (const ch of typing.value) pushKey(ch, 0);
    typing.value = '';
  });
  // A tap on the picture brings up the device's keyboard (focused on the click,
  // after the tap's own mouse events have moved the focus). Keys of a real
  // keyboard come without it: a focused field would repaint its caret all the
  // time, even while the game waits.
  let pointer = 'mouse';
  screen.addEventListener('pointerdown', (e) => {
    pointer = e.pointerType;
  });
  screen.addEventListener('click', () => {
    if (running && pointer !== 'mouse') typing.focus();
    else if (document.activeElement === typing) typing.blur();
  });

  // Closing the page ends the game as closing the window does: kesu saves it,
  // and what was written goes to the journal on the way out.
  window.addEventListener('pagehide', () => {
    if (!running) return;
    page.closing = true;
    // A waiting program stops, saves and ends, writing the journal itself.
    if (!wake()) folderStore.writeJournal();
    releaseFolder();
  });
  // A page the player leaves for another may never come back (it is frozen,
  // discarded or killed): what is written so far is stored now.
  const keepNow = () => {
    if (!FS) return;
    folderStore.writeJournal();
    folderStore.store();
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keepNow();
  });
  document.addEventListener('freeze', keepNow);
  // Back from the browser's page cache with the game ended: start afresh.
  window.addEventListener('pageshow', (e) => {
    if (e.persisted && page.closing) location.reload();
  });

  // --- The game folder: in memory for the program (its current directory),
  // kept in the browser's storage by storage.js.

  let FS = null;
  let written = '';
  // morv5 once shared German kesu's folder; its games come along to its own.
  const folderStore = window.createFolderStore({ folder, language: name === 'kesu' ? language : 'en',
    migrateFrom: name === 'morv5' ? { folder: '/game', files: /^MORV5\./i } : null });

  function entries() {
    return FS.readdir(folder)
      .filter((n) => n !== '.' && n !== '..')
      .map((n) => ({ name: n, stat: FS.stat(folder + '/' + n) }))
      .filter((e) => FS.isFile(e.stat.mode))
      .sort((a, b) => a.name.localeCompare(b.name));
  }

  function signature() {
    return entries().map((e) => `${e.name}:${e.stat.size}:${e.stat.mtime.getTime()}`).join('/');
  }

  // Stores what changed since the last time.
  function filesWritten() {
    // A page being closed has no time to wait for the storage.
    if (page.closing) return folderStore.writeJournal();
    const now = signature();
    if (now === written) return;
    written = now;
    showFiles();
    folderStore.showWarning();
    folderStore.store();
  }

  async function prepareFolder(fs) {
    FS = fs;
    await folderStore.load(FS, allDataFiles);
    // The data files come with the page; the folder gets this page's copy.
    for (const file of game.data) {
      const url = languages[language].data + file;
      const response = await fetch(url);
      if (!response.ok) throw new Error(`${url}: ${response.status}`);
      const bytes = new Uint8Array(await response.arrayBuffer());
      const path = folder + '/' + file;
      const old = FS.analyzePath(path).exists ? FS.readFile(path) : null;
      if (!old || old.length !== bytes.length || old.some((b, i) => b !== bytes[i]))
        FS.writeFile(path, bytes);
    }
    FS.chdir(folder);
    filesWritten();
    showFiles();
  }

  function showFiles() {
    fileList.textContent = '';
    for (const e of entries()) {
      if (allDataFiles.has(e.name.toUpperCase())) continue;
      const row = fileList.insertRow();
      row.insertCell().textContent = e.name;
      const size = row.insertCell();
      size.className = 'size';
      size.textContent = e.stat.size.toLocaleString();
      const download = document.createElement('button');
      download.textContent = '↓';
      download.title = 'Download ' + e.name;
      download.addEventListener('click', () => downloadFile(e.name));
      download.addEventListener('mouseup', () => download.blur());
      const remove = document.createElement('button');
      remove.textContent = '×';
      remove.title = 'Delete ' + e.name;
      remove.addEventListener('click', () => deleteFile(e.name));
      const actions = row.insertCell();
      actions.append(download, ' ', remove);
    }
  }

  function downloadFile(file) {
    const blob = new Blob([FS.readFile(folder + '/' + file)], { type: 'application/octet-stream' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = file;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function deleteFile(file) {
    if (!confirm(`Delete ${file}?`)) return;
    FS.unlink(folder + '/' + file);
    filesWritten();
    showFiles();
  }

  document.getElementById('upload').addEventListener('change', async (e) => {
    for (const file of e.target.files) {
      // Only saved games and protocols, by their plain names.
      if (!/^[^/\\]{1,255}\.(spl|pkl)$/i.test(file.name) || file.name.startsWith('.')) {
        report(`${file.name} is not a saved game (.spl) or a protocol (.pkl).`);
        continue;
      }
      const existing = entries().find((x) => x.name.toLowerCase() === file.name.toLowerCase());
      if (existing && !confirm(`Replace ${existing.name}?`)) continue;
      if (existing) FS.unlink(folder + '/' + existing.name);
      FS.writeFile(folder + '/' + file.name, new Uint8Array(await file.arrayBuffer()));
    }
    e.target.value = '';
    e.target.blur();
    filesWritten();
    showFiles();
  });

  function report(text) {
    statusLine.textContent = text;
  }

  // --- What the program calls (Module.page), and what tests look at.

  const page = {
    waits: 0, // how often the program has waited for a key
    waiting: false,
    closing: false, // the page is being closed: the program stops (and saves) as in a closed window
    firstPicture: null, // when the first screen was drawn (ms since the page began to load)
    firstWait: null, // when the program first waited for a key
    memory: () => 0, // the program's memory in bytes
    ended: null, // the exit status once the program has ended
    present: present,
    takeKey: () => keys.shift() || null,
    waitForKey(resume) {
      if (page.firstWait === null) page.firstWait = performance.now();
      page.waits++;
      if (keys.length) {
        resume();
        return;
      }
      page.waiting = true;
      wakeUp = resume;
    },
    filesWritten: filesWritten,
    storage: folderStore,
    stored: () => folderStore.store(),
    storeNow: () => {
      filesWritten();
      return folderStore.storeNow();
    },
    playNote: playNote,
    toggleFullscreen: toggleFullscreen,
    prepareFolder: prepareFolder,
    failed(error) {
      report('The game could not start: ' + error);
    },
  };
  window.gamePage = page;

  for (const link of document.querySelectorAll('#games a'))
    if (link.dataset.game === name) link.classList.add('current');

  // The languages are offered when the page carries more than one data set.
  fetch('data/languages.json').then((r) => (r.ok ? r.json() : [])).then((shipped) => {
    if (!shipped.includes('en')) return;
    for (const choice of document.querySelectorAll('#chooser [data-lang]')) choice.hidden = false;
    if (name !== 'kesu') return;
    const nav = document.getElementById('languages');
    for (const link of nav.querySelectorAll('a'))
      if (link.dataset.lang === language) link.classList.add('current');
    nav.hidden = false;
  }, () => {});

  if (!game) {
    // No game yet: the folder is opened by the game that is chosen.
    document.getElementById('chooser').hidden = false;
    for (const hide of [canvas, filesPanel, document.getElementById('fullscreen'),
      document.getElementById('files-button')])
      hide.hidden = true;
    return;
  }
  document.title = name;
  layout();

  const loader = document.createElement('script');
  loader.src = game.script;
  loader.onerror = () => report(`${game.script} could not be loaded.`);
  loader.onload = () => {
    let errors = '';
    const printErr = (text) => {
      errors += text + '\n';
      console.error(text);
    };
    window.createGame({ page: page, printErr: printErr }).then((module) => {
      game.module = module;
      namedKeys = new Set(module.UTF8ToString(module._web_key_names()).split(' '));
      page.memory = () => module.HEAP8.length;
      running = true;
      // main(1, {name, NULL}), run asynchronously: it resolves when main returns.
      const argv = module._malloc(8);
      module.HEAPU32[argv >> 2] = module.allocateUTF8(name);
      module.HEAPU32[(argv >> 2) + 1] = 0;
      return module.ccall('main', 'number', ['number', 'number'], [1, argv], { async: true });
    }).then((status) => {
      try {
        game.module._exit(status);
      } catch (exit) {
        if (exit.name !== 'ExitStatus') throw exit;
      }
      running = false;
      page.ended = status;
      filesWritten();
      folderStore.store().then(() => releaseFolder());
      report(`${name} has ended${status ? ` (status ${status})` : ''}. ` +
        (errors ? errors.trim().split('\n').pop() + ' ' : '') + 'Reload the page to play again.');
    }, (error) => report(`${name} stopped: ${error}`));
  };
  // One game at a time on a folder in this browser: each tab keeps its own copy of the
  // folder and would store it over the other's. The lock goes with the tab when it
  // is closed, crashes or is discarded, and is let go as soon as the game has ended
  // or the player leaves for another page (which may keep this one in its cache).
  let releaseFolder = () => {};
  const start = () => document.body.append(loader);
  if (navigator.locks) {
    const held = () => new Promise((resolve) => (releaseFolder = resolve));
    navigator.locks.request('game-folder:' + folder, { ifAvailable: true }, (lock) => {
      if (lock) {
        start();
        return held();
      }
      report('A game is open in another tab of this browser; it starts here once that tab is closed.');
      return navigator.locks.request('game-folder:' + folder, () => {
        report('');
        start();
        return held();
      });
    });
  } else {
    start();
  }
})();
