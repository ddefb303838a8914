// Every text of the page itself, in German and English: the page speaks the
// language of the game it shows (German kesu in German, English kesu and morv5
// in English; the chooser in the browser's language). Short words a
// 12-year-old knows; {name} marks where a value goes.
'use strict';

(function () {
  const texts = {
    de: {
      title: 'Spiele: kesu und morv5',
      gamesNav: 'Spiele',
      languagesNav: 'Sprache von kesu',
      chooserHelp: 'Wähle ein Spiel. Es läuft hier im Browser; deine Spielstände bleiben in diesem Browser gespeichert.',
      kesuDe: 'Ein Dorf in einem trockenen Land planen (Deutsch)',
      kesuEn: 'Ein Dorf in einem trockenen Land planen (Englisch)',
      morv5: 'Zehn Jahre als Chef eines Dorfes (Englisch)',
      fullscreen: 'Ganzer Bildschirm',
      files: 'Dateien',
      print: 'Drucken',
      filesTitle: 'Dateien',
      filesHint: 'Sie bleiben in diesem Browser. Spielstände (.spl) und Protokolle (.pkl) kannst du vom Computer hochladen, auch in einem Zip.',
      filesEmpty: 'Noch keine Dateien.',
      upload: 'Spielstand hochladen …',
      download: '{file} herunterladen',
      forTeacher: 'Für die Lehrkraft',
      forTeacherLabel: '{file} mit dem Spielstand für die Lehrkraft herunterladen (ein Zip)',
      studentName: 'Dein Name (für die Lehrkraft):',
      teacherLink: 'Für die Lehrkraft',
      teacherHint: 'die Übersicht der Klasse',
      remove: '{file} löschen',
      show: '{file} ansehen',
      confirmRemove: '{file} wirklich löschen?',
      screenLabel: 'Spielbildschirm',
      pictureLabel: 'Bild des Spiels; der Text des Bildschirms steht darunter',
      typingLabel: 'Tastatur für das Spiel',
      readingLabel: 'Text des Bildschirms',
      chartLabel: 'Die Zahlen der Grafik',
      menuLabel: 'Menü: tippe eine Zeile, um sie zu wählen',
      keysLabel: 'Tasten für das Spiel',
      keyEnter: 'Eingabe ⏎',
      keySpace: 'Leertaste',
      keyBackspace: 'Löschen ⌫',
      keyEsc: 'Esc',
      keyKeyboard: 'Tastatur',
      keyPrint: 'Drucken',
      leaveHint: 'Zweimal Esc: raus aus dem Spiel zu den Knöpfen der Seite.',
      leave: 'Spiel verlassen',
      backToGame: 'Zurück ins Spiel',
      ended: 'Das Spiel ist zu Ende.',
      endedStatus: 'Das Spiel hat mit einem Fehler aufgehört ({status}). {reason}',
      playAgain: 'Nochmal spielen',
      loadFailed: 'Das Spiel konnte nicht geladen werden. Prüfe die Verbindung zum Internet und lade die Seite neu.',
      stopped: 'Das Spiel ist stehen geblieben. Lade die Seite neu; dein letzter Spielstand ist gespeichert.',
      startFailed: 'Das Spiel konnte nicht starten. Lade die Seite neu.',
      otherTab: 'Ein Spiel ist schon in einem anderen Tab offen. Es startet hier, sobald du den anderen Tab schließt.',
      storageGone: 'Der Browser speichert die Dateien gerade nicht. Das Spiel geht weiter, aber nur in dieser Seite. Lade deine Dateien jetzt herunter:',
      storageBack: 'Die Dateien sind wieder im Browser gespeichert.',
      mayDelete: 'Diese Spiele können vom Browser gelöscht werden: lade sie herunter.',
      uploaded: '{file} ist hochgeladen.',
      uploadedAs: '{from} ist als {file} hochgeladen.',
      notGameFile: '{file} ist kein Spielstand (.spl) und kein Protokoll (.pkl).',
      emptyFile: '{file} ist leer.',
      tooLarge: '{file} ist zu groß für einen Spielstand oder ein Protokoll.',
      damaged: '{file} ist kaputt oder kein Spielstand von kesu.',
      noGameInZip: 'In {file} ist kein Spielstand und kein Protokoll.',
      badName: 'Der Name {file} enthält Steuerzeichen.',
      noName: 'Aus dem Namen {file} lässt sich kein Spielname machen.',
      replace: '{file} gibt es schon. Ersetzen?',
      notReplaced: '{file} wurde nicht ersetzt.',
      printed: 'Gedruckt: {file}',
      printView: 'Druckansicht',
      close: 'Schließen',
      printAgain: 'Nochmal drucken',
    },
    en: {
      title: 'Games: kesu and morv5',
      gamesNav: 'Games',
      languagesNav: 'Language of kesu',
      chooserHelp: 'Pick a game. It runs here in the browser; your saved games stay in this browser.',
      kesuDe: 'Plan a village in a dry land (German)',
      kesuEn: 'Plan a village in a dry land (English)',
      morv5: 'Ten years as the chief of a village (English)',
      fullscreen: 'Full screen',
      files: 'Files',
      print: 'Print',
      filesTitle: 'Files',
      filesHint: 'They stay in this browser. You can upload saved games (.spl) and protocols (.pkl) from the computer, also in a zip.',
      filesEmpty: 'No files yet.',
      upload: 'Upload a saved game …',
      download: 'Download {file}',
      forTeacher: 'For the teacher',
      forTeacherLabel: 'Download {file} with the saved game for the teacher (one zip)',
      studentName: 'Your name (for the teacher):',
      teacherLink: 'For the teacher',
      teacherHint: 'the overview of the class',
      remove: 'Delete {file}',
      show: 'Show {file}',
      confirmRemove: 'Really delete {file}?',
      screenLabel: 'Game screen',
      pictureLabel: 'Picture of the game; the screen\'s text is below it',
      typingLabel: 'Keyboard for the game',
      readingLabel: 'Text of the screen',
      chartLabel: 'The numbers in the graph',
      menuLabel: 'Menu: tap a line to choose it',
      keysLabel: 'Keys for the game',
      keyEnter: 'Enter ⏎',
      keySpace: 'Space',
      keyBackspace: 'Back ⌫',
      keyEsc: 'Esc',
      keyKeyboard: 'Keyboard',
      keyPrint: 'Print',
      leaveHint: 'Esc twice: leave the game for the page\'s buttons.',
      leave: 'Leave the game',
      backToGame: 'Back to the game',
      ended: 'The game is over.',
      endedStatus: 'The game stopped with an error ({status}). {reason}',
      playAgain: 'Play again',
      loadFailed: 'The game could not be loaded. Check the connection to the internet and reload the page.',
      stopped: 'The game has stopped. Reload the page; your last saved game is kept.',
      startFailed: 'The game could not start. Reload the page.',
      otherTab: 'A game is already open in another tab. It starts here as soon as you close that tab.',
      storageGone: 'The browser is not keeping the files right now. The game goes on, but only in this page. Download your files now:',
      storageBack: 'The files are kept in the browser again.',
      mayDelete: 'The browser may delete these games: download them.',
      uploaded: '{file} is uploaded.',
      uploadedAs: '{from} is uploaded as {file}.',
      notGameFile: '{file} is not a saved game (.spl) or a protocol (.pkl).',
      emptyFile: '{file} is empty.',
      tooLarge: '{file} is too big for a saved game or a protocol.',
      damaged: '{file} is broken or not a saved game of kesu.',
      noGameInZip: 'There is no saved game or protocol in {file}.',
      badName: 'The name {file} has control characters in it.',
      noName: 'No game name can be made from {file}.',
      replace: '{file} is already there. Replace it?',
      notReplaced: '{file} was not replaced.',
      printed: 'Printed: {file}',
      printView: 'Print view',
      close: 'Close',
      printAgain: 'Print again',
    },
  };

  // The language of the page: the game's, or for the chooser the browser's.
  const query = new URLSearchParams(location.search);
  const game = query.get('game');
  let language;
  if (game === 'kesu') language = query.get('lang') === 'en' ? 'en' : 'de';
  else if (game === 'morv5') language = 'en';
  else language = /^de\b/i.test(navigator.language || '') ? 'de' : 'en';

  function t(key, values = {}) {
    const text = texts[language][key];
    if (text === undefined) throw new Error('no page text ' + key);
    return text.replace(/\{(\w+)\}/g, (all, name) => (name in values ? String(values[name]) : all));
  }

  // Fills the page's own elements: data-text for the content, data-text-label
  // for the accessible name.
  function apply(root = document) {
    document.documentElement.lang = language;
    for (const e of root.querySelectorAll('[data-text]')) e.textContent = t(e.dataset.text);
    for (const e of root.querySelectorAll('[data-text-label]'))
      e.setAttribute('aria-label', t(e.dataset.textLabel));
  }

  window.pageTexts = { language, t, apply, texts };
})();
