// How the games' page and the teacher's page speak: each has a table of its
// own texts in German and English (texts.js, teacher_texts.js); the language
// is the one the page asks for, or else the browser's, and a text is looked up
// and filled in one way. {name} marks where a value goes.
'use strict';

(function () {
  // German when the browser's first language is German (de, de-AT, ...), else English.
  function browserLanguage() {
    return /^de\b/i.test(navigator.language || '') ? 'de' : 'en';
  }

  // The texts of `table` in `wanted`, or in the browser's language where the
  // table has no such language (or none is wanted).
  function choose(table, wanted) {
    const language = Object.hasOwn(table, wanted) ? wanted : browserLanguage();
    const texts = table[language];

    const has = (key) => Object.hasOwn(texts, key);
    function text(key) {
      if (!has(key)) throw new Error('no page text ' + key);
      return texts[key];
    }

    function t(key, values = {}) {
      return text(key).replace(/\{(\w+)\}/g, (all, name) => (name in values ? String(values[name]) : all));
    }

    // The text as parts to append to an element, the values given as elements
    // (a command in <code>) staying elements.
    function parts(key, values = {}) {
      return text(key).split(/\{(\w+)\}/).map((part, i) => (i % 2 === 0 ? part
        : part in values ? values[part] : `{${part}}`));
    }

    // Fills the page's own elements: data-text for the content, data-text-label
    // for the accessible name.
    function apply(root = document) {
      document.documentElement.lang = language;
      for (const e of root.querySelectorAll('[data-text]')) e.textContent = t(e.dataset.text);
      for (const e of root.querySelectorAll('[data-text-label]'))
        e.setAttribute('aria-label', t(e.dataset.textLabel));
    }

    return { language, t, has, parts, apply, texts: table };
  }

  window.textTable = { choose, browserLanguage };
})();
