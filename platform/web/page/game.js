// The page around the two programs: it loads one of them (kesu or morv5, from
// ?game= or the chooser; kesu in German or, with &lang=en, in English), shows
// its screen on the canvas, hands it the keys, plays its notes and keeps its
// folder in the browser's storage.
'use strict';

(function () {
  if (location.protocol === 'file:') return; // install.js says how to serve the page
  const { t } = window.pageTexts;
  window.pageTexts.apply();
  const games = {
    kesu: { script: 'kesu.js', data: ['KESU.MNU', 'KESU.TXT', 'KESU.SPR', 'KESU.DAT'] },
    morv5: { script: 'morv5.js', data: [] },
  };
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
  const filesButton = document.getElementById('files-button');
  const fileMessages = document.getElementById('file-messages');

  const query = new URLSearchParams(location.search);
  const name = query.get('game');
  const game = games[name];
  // kesu plays in the page's language (texts.js reads it from ?lang=).
  const language = name === 'kesu' ? pageTexts.language : 'de';
  const folder = name === 'morv5' ? morv5Folder : languages[language].folder;
  // The game's module, once loaded: an upload waits for kesu's readers in it.
  let moduleReady;
  const moduleLoaded = new Promise((resolve) => (moduleReady = resolve));

  // --- The picture: drawn at the screen's own size, scaled by the browser.

  function layout() {
    // As large as the page allows, in the 4:3 shape of the old monitor.
    const width = screen.clientWidth, height = screen.clientHeight;
    const w = Math.max(1, Math.floor(Math.min(width, (height * 4) / 3)));
    canvas.style.width = w + 'px';
    canvas.style.height = Math.floor((w * 3) / 4) + 'px';
  }
  new ResizeObserver(layout).observe(screen);

  // Files starts open only where it leaves the game at least 80 % of the width it
  // would have alone (where it lies over the picture it always starts closed);
  // opening or closing it is remembered.
  const filesChoice = 'files-open:' + name;
  function showFilesPanel(open) {
    filesPanel.hidden = !open;
    filesButton.setAttribute('aria-expanded', String(open));
    layout();
  }
  function filesOpenAtStart() {
    const remembered = localStorage.getItem(filesChoice);
    if (remembered !== null) return remembered === 'true';
    const covers = getComputedStyle(filesPanel).position === 'absolute';
    const side = covers ? screen.clientWidth : filesPanel.offsetWidth;
    const alone = Math.min(screen.clientWidth + side, (screen.clientHeight * 4) / 3);
    const beside = Math.min(screen.clientWidth, (screen.clientHeight * 4) / 3);
    return !covers && beside >= 0.8 * alone;
  }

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
      // The picture with the on-screen keys (where shown), so that a tablet can still type.
      const whole = document.querySelector('main');
      const request = whole.requestFullscreen || whole.webkitRequestFullscreen;
      if (request) request.call(whole);
    }
  }
  // The buttons give the focus back at once, so that the next keys go to the game.
  document.getElementById('fullscreen').addEventListener('click', (e) => {
    e.currentTarget.blur();
    toggleFullscreen();
  });
  filesButton.addEventListener('click', () => {
    showFilesPanel(filesPanel.hidden);
    try {
      localStorage.setItem(filesChoice, String(!filesPanel.hidden));
    } catch (error) {
      // Not remembered where the browser keeps nothing.
    }
  });
  document.getElementById('print').addEventListener('click', () => pushKey('PrintScreen', 0));
  document.getElementById('play-again').addEventListener('click', () => location.reload());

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
    return target !== typing && target instanceof Element &&
      target.closest('#files, header, #keys, #reading, dialog, button, a, input');
  }

  document.addEventListener('keydown', (e) => {
    // Ctrl with any key (AltGr aside) is the browser's: the program takes none.
    if (!running || e.metaKey || (e.ctrlKey && !e.altKey) || inControl(e.target)) return;
    access.keyboardUsed(e);
    if (access.isLeaveKey(e)) {
      e.preventDefault();
      access.leaveGame();
      return;
    }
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
  screen.addEventListener('click', (e) => {
    const menuKey = running ? access.tappedMenuKey(e) : null;
    if (menuKey) {
      startSound();
      pushKey(menuKey, 0);
    } else if (running && pointer !== 'mouse') typing.focus();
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
  const folderStore = window.createFolderStore({ folder,
    migrateFrom: name === 'morv5' ? { folder: '/game', files: /^MORV5\./i } : null,
    listed: (file) => gameFiles.listed(name, file) });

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
    access.filesChanged(entries());
    showFiles();
    folderStore.showWarning();
    folderStore.store();
  }

  async function prepareFolder(fs) {
    FS = fs;
    await folderStore.load(FS);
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
    const shown = entries().filter((e) => gameFiles.listed(name, e.name));
    document.getElementById('files-empty').hidden = shown.length > 0;
    for (const e of shown) {
      const row = fileList.insertRow();
      row.insertCell().textContent = e.name;
      const size = row.insertCell();
      size.className = 'size';
      size.textContent = e.stat.size.toLocaleString(pageTexts.language);
      const actions = row.insertCell();
      const button = (text, label, action) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = text;
        b.title = label;
        b.setAttribute('aria-label', label);
        b.addEventListener('click', action);
        actions.append(b);
      };
      // Protocols and the printer's lines can be read here and printed.
      if (/\.pkl$|^printer\.txt$/i.test(e.name))
        button('👁', t('show', { file: e.name }), () => viewFile(e.name));
      button('↓', t('download', { file: e.name }), () => downloadFile(e.name));
      button('×', t('remove', { file: e.name }), () => deleteFile(e.name));
      if (/\.pkl$/i.test(e.name)) {
        button(t('forTeacher'), t('forTeacherLabel', { file: e.name }), () => exportForTeacher(e.name));
        actions.lastChild.className = 'for-teacher';
      }
    }
  }

  // "For the teacher": one zip of a game's protocol, its saved game, its
  // decisions and a manifest saying whose game it is and when, which the teacher's page and
  // kesu-report read. The student's name is asked once and kept in this browser.
  function exportForTeacher(protocol) {
    const base = protocol.slice(0, -4);
    // A name kept by an older page may be longer than the report shows: cut here too.
    let student = gameFiles.studentName(localStorage.getItem('kesu-student') || '');
    if (!student) {
      student = gameFiles.studentName(prompt(t('studentName')) || '');
      if (!student) return;
      localStorage.setItem('kesu-student', student);
    }
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const date = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
    const files = { [protocol]: FS.readFile(folder + '/' + protocol) };
    // The saved game, and the decisions kesu keeps beside the protocol.
    for (const suffix of ['.spl', '.plan.json']) {
      const found = entries().find((x) => x.name.toLowerCase() === (base + suffix).toLowerCase());
      if (found) files[found.name] = FS.readFile(folder + '/' + found.name);
    }
    files['manifest.json'] = fflate.strToU8(JSON.stringify({ game: base, language, student, date }));
    gameFiles.offerDownload(`${base}-${date}.zip`, fflate.zipSync(files), 'application/zip');
  }

  // Shown as text in a dialogue; a protocol is code page 437, the printer's
  // file UTF-8 already. The file itself keeps its bytes.
  let glyphs = null;
  const viewer = document.getElementById('viewer');
  function viewFile(file) {
    const bytes = FS.readFile(folder + '/' + file);
    document.getElementById('viewer-title').textContent = file;
    document.getElementById('viewer-text').textContent = /\.pkl$/i.test(file)
      ? gameFiles.cp437Text(bytes, glyphs) : new TextDecoder().decode(bytes);
    viewer.showModal();
  }
  document.getElementById('viewer-close').addEventListener('click', () => viewer.close());
  document.getElementById('viewer-print').addEventListener('click', () => {
    viewer.close();
    access.printWhat({ file: document.getElementById('viewer-title').textContent,
      text: document.getElementById('viewer-text').textContent });
  });

  function downloadFile(file) {
    gameFiles.offerDownload(file, FS.readFile(folder + '/' + file));
  }

  function deleteFile(file) {
    if (!confirm(t('confirmRemove', { file }))) return;
    FS.unlink(folder + '/' + file);
    filesWritten();
    showFiles();
  }

  // Whether kesu's own readers take an upload (kesu/files/upload_check.cpp in the
  // game's module), so that the page judges no file by rules of its own.
  function readsAsKesu(kind, bytes) {
    const m = game.module;
    const at = m._malloc(bytes.length);
    m.HEAPU8.set(bytes, at);
    const refused = m._web_upload_refusal(kind === 'spl' ? 0x73 : 0x70, at, bytes.length);
    m._free(at);
    return refused === 0;
  }

  // Each upload is checked and named as kesu takes names; every file gets a line
  // saying what became of it.
  document.getElementById('upload').addEventListener('change', async (e) => {
    await moduleLoaded;
    fileMessages.textContent = '';
    const say = (text) => {
      const item = document.createElement('li');
      item.textContent = text;
      fileMessages.append(item);
    };
    // A zip (the teacher's experiment, a student's export) stands for the saved
    // games and protocols in it, each then taken as if uploaded alone.
    const uploads = [];
    for (const file of e.target.files) {
      if (!/\.zip$/i.test(file.name)) {
        uploads.push({ name: file.name, size: file.size, bytes: async () => new Uint8Array(await file.arrayBuffer()) });
        continue;
      }
      if (file.size > gameFiles.zipLimit) {
        say(t('tooLarge', { file: file.name }));
        continue;
      }
      let inside = [];
      try {
        const sizes = {};
        const found = fflate.unzipSync(new Uint8Array(await file.arrayBuffer()), {
          filter: (entry) => {
            const kind = /\.(spl|pkl)$/i.exec(entry.name);
            if (!kind || entry.name.endsWith('/')) return false;
            sizes[entry.name] = entry.originalSize;
            // Unpacked only when it can be one: a zip bomb never fills the memory.
            return entry.originalSize <= gameFiles.limits[kind[1].toLowerCase()];
          } });
        inside = Object.keys(sizes).map((n) => ({ name: n.replace(/^.*[\/\\]/, ''), shown: file.name + ': ' + n,
          size: sizes[n], bytes: async () => found[n] || new Uint8Array(0) }));
      } catch (error) {
        say(t('damaged', { file: file.name }));
        continue;
      }
      if (!inside.length) say(t('noGameInZip', { file: file.name }));
      uploads.push(...inside);
    }
    for (const file of uploads) {
      const shown = file.shown || file.name;
      const named = gameFiles.uploadName(file.name);
      if (named.error) {
        say(t(named.error, { file: shown }));
        continue;
      }
      // Not read at all when it cannot be one: a huge file would fill the storage.
      const limit = gameFiles.limits[named.kind];
      const bytes = file.size > limit ? null : await file.bytes();
      const why = bytes ? gameFiles.refusal(named.kind, bytes, readsAsKesu) : 'tooLarge';
      if (why) {
        say(t(why, { file: shown }));
        continue;
      }
      const existing = entries().find((x) => x.name.toLowerCase() === named.name.toLowerCase());
      if (existing && !confirm(t('replace', { file: existing.name }))) {
        say(t('notReplaced', { file: existing.name }));
        continue;
      }
      if (existing) FS.unlink(folder + '/' + existing.name);
      FS.writeFile(folder + '/' + named.name, bytes);
      say(named.name === shown ? t('uploaded', { file: shown })
        : t('uploadedAs', { from: shown, file: named.name }));
    }
    e.target.value = '';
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
    folder: folder, // the game folder's path, also the name of its database
    storage: folderStore,
    stored: () => folderStore.store(),
    storeNow: () => {
      filesWritten();
      return folderStore.storeNow();
    },
    playNote: playNote,
    screenText: (text, left, top, columns, summary, started) =>
      access.screenText(text, left, top, columns, summary, started),
    textTiming: () => access.timing,
    menuRows: () => access.menuRows(),
    toggleFullscreen: toggleFullscreen,
    prepareFolder: prepareFolder,
    failed(error) {
      console.error(error);
      report(t('startFailed'));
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
    document.title = t('title');
    for (const hide of [canvas, typing, filesPanel, document.getElementById('fullscreen'),
      filesButton])
      hide.hidden = true;
    return;
  }
  document.title = name;
  // A tap is a gesture too: the sound may start with it.
  const tapKey = (key, modifiers) => {
    startSound();
    pushKey(key, modifiers);
  };
  const access = window.gameAccess.create({ game: name, pushKey: tapKey, screen, canvas, typing, report,
    tellFiles: (text, action, act) => {
      fileMessages.textContent = '';
      const item = document.createElement('li');
      item.textContent = text + ' ';
      const again = document.createElement('button');
      again.type = 'button';
      again.textContent = action;
      again.addEventListener('click', act);
      item.append(again);
      fileMessages.append(item);
    },
    readFile: (file) => FS.readFile(folder + '/' + file) });
  for (const show of ['reading', 'leave-hint', 'print']) document.getElementById(show).hidden = false;
  if (name !== 'kesu') document.getElementById('upload-label').hidden = true;
  showFilesPanel(filesOpenAtStart());
  screen.focus({ preventScroll: true });

  const loader = document.createElement('script');
  loader.src = game.script;
  loader.onerror = () => report(t('loadFailed'));
  loader.onload = () => {
    let errors = '';
    const printErr = (text) => {
      errors += text + '\n';
      console.error(text);
    };
    window.createGame({ page: page, printErr: printErr }).then((module) => {
      game.module = module;
      moduleReady();
      namedKeys = new Set(module.UTF8ToString(module._web_key_names()).split(' '));
      glyphs = [...module.UTF8ToString(module._web_cp437_glyphs())];
      page.memory = () => module.HEAP8.length;
      running = true;
      // main(argc, {name, ..., NULL}), run asynchronously: it resolves when main
      // returns. ?weather=HH:MM:SS.hh gives kesu a class's shared weather; any
      // other text is not passed on.
      const weather = query.get('weather');
      const args = [name];
      if (name === 'kesu' && /^\d\d:\d\d:\d\d\.\d\d$/.test(weather || '')) {
        args.push('--weather', weather);
      }
      const argv = module._malloc(4 * (args.length + 1));
      args.forEach((arg, i) => (module.HEAPU32[(argv >> 2) + i] = module.allocateUTF8(arg)));
      module.HEAPU32[(argv >> 2) + args.length] = 0;
      return module.ccall('main', 'number', ['number', 'number'], [args.length, argv], {
        async: true,
      });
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
      report(status ? t('endedStatus', { status, reason: errors.trim().split('\n').pop() || '' })
        : t('ended'));
      const again = document.getElementById('play-again');
      again.hidden = false;
      again.focus();
    }, (error) => {
      console.error(error);
      report(t(String(error).includes('fetch') ? 'loadFailed' : 'stopped'));
    });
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
      report(t('otherTab'));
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
