// The game folder's copy in the browser's storage (IndexedDB). The program
// works on the folder in memory; what it writes is copied to the storage after
// every change. Storage that goes away (cleared, evicted, full, closed) never
// stops the game: the page says so, offers the files for download, and writes
// them all again once the storage takes them.
'use strict';

// listed(file): whether a file is the player's, to be offered for download.
window.createFolderStore = function createFolderStore({ folder, migrateFrom, listed }) {
  // The layout stored folders have always had: one database per folder, each
  // file under its full path with its time, mode and bytes.
  const databaseVersion = 21;
  const storeName = 'FILE_DATA';
  // Storage that does not answer within this time counts as gone.
  const patienceMs = 3000;
  const retryMs = 4000;

  // The page's texts (texts.js), in the game's language.
  const { t } = window.pageTexts;

  let FS = null;
  let database = null;
  let lost = false;
  let retry = null;
  let queue = Promise.resolve();
  let queued = null; // a store waiting in the queue takes every change made before it runs
  let stored = new Map(); // name -> "size:time" as the storage last took it
  const journalKey = 'game-folder-journal:' + folder;
  const migratedKey = 'game-folder-migrated:' + folder;
  const result = { lost: () => lost, persisted: null, mainThreadMs: [] };

  // The storage's patience and the retries go by the wall clock: a one-shot
  // interval, as the page's tests make setTimeout run at once (their virtual clock).
  function after(ms, fn) {
    const timer = setInterval(() => {
      clearInterval(timer);
      fn();
    }, ms);
    return timer;
  }

  function bounded(promise, what) {
    let timer;
    const timeout = new Promise((resolve, reject) => {
      timer = after(patienceMs, () => reject(new Error(what + ': no answer from the storage')));
    });
    return Promise.race([promise, timeout]).finally(() => clearInterval(timer));
  }

  function open(name) {
    return bounded(new Promise((resolve, reject) => {
      const request = indexedDB.open(name, databaseVersion);
      request.onupgradeneeded = () => {
        const db = request.result;
        const files = db.objectStoreNames.contains(storeName)
          ? request.transaction.objectStore(storeName) : db.createObjectStore(storeName);
        if (!files.indexNames.contains('timestamp'))
          files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => {
        const db = request.result;
        // Cleared storage closes the connection: the next store opens a new one.
        const forget = () => {
          if (database === db) database = null;
        };
        db.onclose = forget;
        db.onversionchange = () => {
          forget();
          db.close();
        };
        resolve(db);
      };
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('the storage is blocked'));
    }), 'open');
  }

  // One transaction, settled by its own end, whatever ends it.
  function transaction(db, mode, body) {
    return bounded(new Promise((resolve, reject) => {
      const t = db.transaction([storeName], mode);
      let value;
      t.oncomplete = () => resolve(value);
      t.onerror = () => reject(t.error || new Error('the storage refused a file'));
      t.onabort = () => reject(t.error || new Error('the storage gave up'));
      body(t.objectStore(storeName), (v) => (value = v));
    }), 'transaction');
  }

  // Every record of the folder: full path -> record (or its time only).
  function readAll(db, keysOnly) {
    return transaction(db, 'readonly', (files, done) => {
      const all = new Map();
      const cursor = keysOnly ? files.index('timestamp').openKeyCursor() : files.openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return done(all);
        all.set(c.primaryKey, keysOnly ? c.key : c.value);
        c.continue();
      };
    });
  }

  function ownFile(path, base = folder) {
    return path.startsWith(base + '/') && !path.slice(base.length + 1).includes('/');
  }

  function localFiles() {
    const files = new Map();
    for (const name of FS.readdir(folder)) {
      const path = folder + '/' + name;
      const stat = FS.stat(path);
      if (FS.isFile(stat.mode)) files.set(name, { path, stat });
    }
    return files;
  }

  function signatures() {
    return new Map([...localFiles()].map(([n, f]) => [n, `${f.stat.size}:${f.stat.mtime.getTime()}`]));
  }

  function put(path, bytes, time) {
    FS.writeFile(path, bytes);
    FS.utime(path, time, time);
  }

  // What changed in the folder since the storage last took it is written in
  // one transaction; files the storage lacks (it was cleared) are written too.
  async function writeOut() {
    const db = database || (database = await open(folder));
    try {
      const remote = await readAll(db, true);
      const local = localFiles();
      const taken = signatures();
      await transaction(db, 'readwrite', (files) => {
        const began = performance.now();
        for (const { path, stat } of local.values()) {
          const time = remote.get(path);
          if (time && time.getTime() === stat.mtime.getTime()) continue;
          files.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) }, path);
        }
        for (const path of remote.keys())
          if (ownFile(path) && !local.has(path.slice(folder.length + 1))) files.delete(path);
        result.mainThreadMs.push(performance.now() - began);
      });
      stored = taken;
    } catch (error) {
      if (database === db) database = null;
      try {
        db.close();
      } catch (ignored) { /* closed already */ }
      throw error;
    }
  }

  // Stores the folder; the promise always settles, within a bounded time.
  function store() {
    if (!FS) return Promise.resolve(); // no game open on this page
    if (queued) return queued;
    queued = queue = queue.then(() => {
      queued = null;
      return writeOut().then(() => {
        if (migrateFrom) localStorage.setItem(migratedKey, '1');
        if (lost) back();
      }, goneAway);
    });
    return queued;
  }

  function goneAway(error) {
    console.warn('The game folder could not be stored:', error);
    if (!lost) {
      lost = true;
      showWarning();
    } else {
      refreshWarning();
    }
    clearInterval(retry);
    retry = after(retryMs, store);
  }

  function back() {
    lost = false;
    clearInterval(retry);
    const warning = document.getElementById('storage-warning');
    if (warning) warning.remove();
    const status = document.getElementById('status');
    if (status) status.textContent = t('storageBack');
  }

  // --- What the player sees while the storage is gone.

  function download(file) {
    window.gameFiles.offerDownload(file, FS.readFile(folder + '/' + file));
  }

  function playerFiles() {
    return [...localFiles().keys()].filter(listed).sort();
  }

  function showWarning() {
    let warning = document.getElementById('storage-warning');
    if (!warning) {
      warning = document.createElement('div');
      warning.id = 'storage-warning';
      warning.setAttribute('role', 'alert');
      document.body.prepend(warning);
    }
    warning.textContent = '';
    const text = document.createElement('p');
    text.textContent = t('storageGone');
    warning.append(text);
    for (const file of playerFiles()) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'download';
      button.dataset.file = file;
      button.textContent = t('download', { file });
      button.addEventListener('click', () => {
        button.blur();
        download(file);
      });
      warning.append(button, ' ');
    }
  }

  function refreshWarning() {
    const warning = document.getElementById('storage-warning');
    const shown = warning ? [...warning.querySelectorAll('button')].map((b) => b.dataset.file) : [];
    if (shown.join('/') !== playerFiles().join('/')) showWarning();
  }

  // --- The journal: what the page could not wait to store when it went away.

  function writeJournal() {
    const changed = {}, now = signatures();
    for (const [file, was] of now)
      if (stored.get(file) !== was) {
        let text = '';
        for (const b of FS.readFile(folder + '/' + file)) text += String.fromCharCode(b);
        changed[file] = btoa(text);
      }
    const removed = [...stored.keys()].filter((file) => !now.has(file));
    if (!Object.keys(changed).length && !removed.length) return;
    try {
      localStorage.setItem(journalKey, JSON.stringify({ changed, removed }));
    } catch (error) {
      // No room or no local storage: the storage's own write may still finish.
    }
  }

  function replayJournal() {
    let journal = null;
    try {
      journal = JSON.parse(localStorage.getItem(journalKey));
    } catch (error) {
      return;
    }
    if (!journal) return;
    for (const [file, text] of Object.entries(journal.changed || {}))
      FS.writeFile(folder + '/' + file, Uint8Array.from(atob(text), (c) => c.charCodeAt(0)));
    for (const file of journal.removed || [])
      if (FS.analyzePath(folder + '/' + file).exists) FS.unlink(folder + '/' + file);
    localStorage.removeItem(journalKey);
  }

  // The files of a folder that once held this game with another: copied, once,
  // while this folder is still empty; the old folder keeps them too.
  async function migrate() {
    if (localStorage.getItem(migratedKey)) return;
    if (indexedDB.databases && !(await indexedDB.databases()).some((d) => d.name === migrateFrom.folder))
      return;
    const old = await open(migrateFrom.folder);
    try {
      for (const [path, record] of await readAll(old, false))
        if (ownFile(path, migrateFrom.folder) && record.contents &&
            migrateFrom.files.test(path.slice(migrateFrom.folder.length + 1)))
          put(folder + path.slice(migrateFrom.folder.length), record.contents, record.timestamp);
    } finally {
      old.close();
    }
  }

  // Fills the folder from the storage; false when the storage is not there now
  // (the game then starts in memory and is stored once the storage takes it).
  async function load(fs) {
    FS = fs;
    FS.mkdir(folder);
    let ok = true;
    try {
      database = await open(folder);
      const records = await readAll(database, false);
      for (const [path, record] of records)
        if (ownFile(path) && record.contents) put(path, record.contents, record.timestamp);
      stored = signatures();
      if (migrateFrom && stored.size === 0) await migrate();
    } catch (error) {
      ok = false;
    }
    replayJournal();
    askToPersist();
    return ok;
  }

  function askToPersist() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then((granted) => {
      result.persisted = granted;
      if (granted) return;
      const files = document.getElementById('files');
      if (!files || document.getElementById('storage-note')) return;
      const note = document.createElement('p');
      note.id = 'storage-note';
      note.className = 'hint';
      note.textContent = t('mayDelete');
      files.querySelector('h2') ? files.querySelector('h2').after(note) : files.prepend(note);
    }, () => {});
  }

  return Object.assign(result, {
    load,
    store,
    // For a wait on the storage (fsync): none while it is gone.
    storeNow: () => (lost ? (store(), Promise.resolve()) : store()),
    writeJournal,
    showWarning: () => lost && refreshWarning(),
  });
};
