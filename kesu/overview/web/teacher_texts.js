// Every text of the teacher's page itself, in German and English: as
// ?lang=de or ?lang=en asks, else in the browser's language. {name} marks
// where a value goes (text_table.js).
'use strict';

(function () {
  const texts = {
    de: {
      heading: 'kesu – Für die Lehrkraft', back: 'Zu den Spielen',
      drop: 'Chroniken (.pkl), Exporte der Schülerinnen und Schüler (.zip) oder ein Zip davon ' +
        'hier ablegen oder auswählen. Nichts verlässt diesen Browser.',
      title: 'Überschrift', language: 'Sprache des Berichts', auto: 'wie die Chroniken',
      sheet: 'Tabelle', excel: 'Excel/LibreOffice (Semikolon, Komma)', plain: 'einfach (Komma, Punkt)',
      printAll: 'Alles drucken', printClass: 'Nur die Klassenseite drucken',
      saveHtml: 'Seite herunterladen', saveCsv: 'Tabelle herunterladen',
      reportFrame: 'Klassenübersicht', fileStem: 'klasse',
      loading: 'Das Programm wird geladen …', reading: '{count} Dateien werden gelesen …',
      done: '{count} Dateien gelesen ({ms} ms).', failed: 'Der Bericht ließ sich nicht schreiben.',
      experiment: 'Experiment: Strategien in kesu-sim durchspielen', strategies: 'Strategien',
      ownPlans: 'Eigene Pläne (.json)', years: 'Jahre nach dem ersten', clock: 'Startzeit (das Wetter)',
      dataLanguage: 'Sprache der Spiele', run: 'Durchspielen',
      saveResults: 'Chroniken und Spielstände herunterladen', running: '{count} Spiele laufen …',
      badClock: 'Die Startzeit hat die Form HH:MM:SS.hh, zum Beispiel 09:30:05.12.',
      nothingChosen: 'Keine Strategie und kein Plan gewählt.',
      nothingPlayed: 'Kein Spiel wurde gespielt; warum, sagt kesu-sim beim Experiment.',
      forTime: '(aufgenommen für {time})',
      'strategy.class': 'Klassenbeispiel: vorsichtig und stetig', 'strategy.farmer': 'Ackerbau',
      'strategy.herder': 'Vorsichtige Viehzucht', 'strategy.nopred': 'Keine Jagd auf Raubtiere',
      'strategy.overgraze': 'Zu große Herde (Überweidung)', 'strategy.overpump': 'Zu viele Brunnen und Pumpen',
      'strategy.nothing': 'Nichts tun',
      weatherHeading: 'Ein Wetter für die ganze Klasse', weatherTime: 'Wetter (Uhrzeit HH:MM:SS.hh)',
      weatherMake: 'Link zeigen', weatherBadTime: 'Die Uhrzeit hat die Form HH:MM:SS.hh, zum Beispiel 09:30:05.12.',
      weatherCode: 'QR-Code des Links {url}',
    },
    en: {
      heading: 'kesu – for the teacher', back: 'To the games',
      drop: 'Drop or choose protocols (.pkl), the students\' exports (.zip) or a zip of them. ' +
        'Nothing leaves this browser.',
      title: 'Heading', language: 'Language of the report', auto: 'as the protocols',
      sheet: 'Spreadsheet', excel: 'Excel/LibreOffice (semicolon, comma)', plain: 'plain (comma, point)',
      printAll: 'Print all', printClass: 'Print the class page only',
      saveHtml: 'Download the page', saveCsv: 'Download the spreadsheet',
      reportFrame: 'Class overview', fileStem: 'class',
      loading: 'Loading the program …', reading: 'Reading {count} files …',
      done: '{count} files read ({ms} ms).', failed: 'The report could not be written.',
      experiment: 'Experiment: play strategies in kesu-sim', strategies: 'Strategies',
      ownPlans: 'Plans of your own (.json)', years: 'Years after the first', clock: 'Start time (the weather)',
      dataLanguage: 'Language of the games', run: 'Play them',
      saveResults: 'Download the protocols and saved games', running: '{count} games running …',
      badClock: 'The start time reads HH:MM:SS.hh, for example 09:30:05.12.',
      nothingChosen: 'No strategy and no plan chosen.',
      nothingPlayed: 'No game was played; kesu-sim says why in the experiment.',
      forTime: '(recorded for {time})',
      'strategy.class': 'The class example: careful and steady', 'strategy.farmer': 'A farmer',
      'strategy.herder': 'A careful herder', 'strategy.nopred': 'No hunting of predators',
      'strategy.overgraze': 'Too large a herd (overgrazing)', 'strategy.overpump': 'Too many wells and pumps',
      'strategy.nothing': 'Doing nothing',
      weatherHeading: 'One weather for the whole class', weatherTime: 'Weather (time of day HH:MM:SS.hh)',
      weatherMake: 'Show the link', weatherBadTime: 'The time of day reads HH:MM:SS.hh, for example 09:30:05.12.',
      weatherCode: 'QR code of the link {url}',
    },
  };

  window.teacherTexts = textTable.choose(texts, new URLSearchParams(location.search).get('lang'));
  // At once, before the programs, which take a while to load.
  teacherTexts.apply();
  document.title = teacherTexts.t('heading');
})();
