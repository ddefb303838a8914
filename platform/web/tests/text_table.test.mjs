// The pages' one way of choosing a language and looking up a text, without a
// browser: text_table.js run with the browser's language it would see.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { test } from 'node:test';

const source = fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), '../page/text_table.js'), 'utf8');

function textTable(browserLanguage) {
  const window = {};
  vm.runInNewContext(source, { window, navigator: { language: browserLanguage } });
  return window.textTable;
}

const table = {
  de: { hello: 'Hallo {name}, {count} Dateien', plain: 'nur Text' },
  en: { hello: 'Hello {name}, {count} files', plain: 'just text' },
};

test('the language asked for where the table has it, else the browser\'s German or English', () => {
  for (const [wanted, browser, expected] of [
    ['en', 'de-DE', 'en'],
    ['de', 'en-GB', 'de'],
    [null, 'de', 'de'],
    [null, 'de-AT', 'de'],
    [null, 'DE-ch', 'de'],
    [null, 'en-US', 'en'],
    [null, 'fr', 'en'],
    [null, 'del', 'en'], // Delaware, not German
    [null, '', 'en'],
    ['fr', 'de-DE', 'de'], // a language the table lacks
    ['toString', 'en', 'en'], // no member of every object counts as a language
  ])
    assert.equal(textTable(browser).choose(table, wanted).language, expected, `${wanted} in ${browser}`);
});

test('a text is filled with its values; a missing text is an error, not a blank', () => {
  const { t, has, parts } = textTable('en').choose(table, 'de');
  assert.equal(t('hello', { name: 'Lea', count: 0 }), 'Hallo Lea, 0 Dateien');
  // A value not given stays visible as its mark.
  assert.equal(t('hello', { name: 'Lea' }), 'Hallo Lea, {count} Dateien');
  assert.equal(t('plain', { name: 'x' }), 'nur Text');
  assert.equal(has('plain'), true);
  assert.equal(has('missing'), false);
  assert.equal(has('constructor'), false);
  assert.throws(() => t('missing'), /no page text missing/);
  assert.throws(() => t('constructor'), /no page text constructor/);
  // Parts keep the values given as they are (elements on the page), in their places.
  const element = { tag: 'b' };
  const filled = Array.from(parts('hello', { name: element })); // an array of the script's own realm
  assert.deepEqual(filled, ['Hallo ', element, ', ', '{count}', ' Dateien']);
  assert.equal(filled[1], element);
});
