// Before the game: a page opened as a file cannot load its programs, and says
// how to serve it, in both languages at once, since a browser that opens a
// file may be anyone's; a served page keeps its files for playing without
// network (sw.js).
'use strict';

(function () {
  if (location.protocol === 'file:') {
    const element = (tag, ...content) => {
      const e = document.createElement(tag);
      e.append(...content);
      return e;
    };
    const texts = pageTexts.texts;
    // The title has room for one language: English, as the page's own.
    document.title = textTable.choose(texts, 'en').t('fromFileTitle');
    const notice = element('main');
    notice.id = 'from-file';
    for (const language of Object.keys(texts)) {
      const { t, parts } = textTable.choose(texts, language);
      const section = element('section', element('h1', t('fromFileHeading')), element('p', t('fromFileWhy')),
        element('pre', 'python3 -m http.server 8000'),
        element('p', ...parts('fromFileThen', { address: element('b', 'http://127.0.0.1:8000/'),
          command: element('code', './run web') })));
      section.lang = language;
      notice.append(section);
    }
    for (const old of document.querySelectorAll('body > header, body > main')) old.remove();
    document.body.prepend(notice);
    return;
  }
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline copy:', error));
})();
