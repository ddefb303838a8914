// The Files panel's rules, without a browser: the names uploads get, the
// uploads refused, the files listed for each game.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

const files = createRequire(import.meta.url)('../page/files.js');

test('uploads get the name kesu finds them by, or a reason why none', () => {
  for (const [upload, expected] of [
    ['Dorf.spl', { name: 'Dorf.spl', kind: 'spl' }],
    ['DORF.PKL', { name: 'DORF.pkl', kind: 'pkl' }],
    ['klasse7 (1).spl', { name: 'klasse7.spl', kind: 'spl' }], // a second download
    ['klasse7(12).pkl', { name: 'klasse7.pkl', kind: 'pkl' }],
    ['schüler.spl', { name: 'schueler.spl', kind: 'spl' }], // umlauts spelt out, then cut to 8
    ['Straße.spl', { name: 'Strasse.spl', kind: 'spl' }],
    ['café.pkl', { name: 'cafe.pkl', kind: 'pkl' }],
    ['mein dorf.spl', { name: 'mein_dor.spl', kind: 'spl' }], // blank refused by kesu
    ['a+b;c.spl', { name: 'a_b_c.spl', kind: 'spl' }],
    ["x!#$%&'()-@^_{}`.spl", { name: "x!#$%&'(.spl", kind: 'spl' }],
    ['klassenarbeit.spl', { name: 'klassena.spl', kind: 'spl' }],
    ['a.b.spl', { name: 'a_b.spl', kind: 'spl' }], // kesu cuts a name at its first full stop
    ['.spl', { error: 'noName' }],
    ['€.spl', { error: 'noName' }],
    ['dorf.txt', { error: 'notGameFile' }],
    ['dorf.spl.new-abc', { error: 'notGameFile' }],
    ['do\u0007rf.spl', { error: 'badName' }],
    ['dorf\n.spl', { error: 'badName' }],
  ])
    assert.deepEqual(files.uploadName(upload), expected, upload);
});

test('empty and oversized uploads are refused unread; the rest is as kesu\'s readers judge', () => {
  const read = [];
  // What kesu's readers would answer: the browser tests ask the real ones.
  const reads = (answer) => (kind, bytes) => (read.push(`${kind} ${bytes.length}`), answer);
  for (const [kind, bytes, answer, expected] of [
    ['spl', new Uint8Array(0), true, 'emptyFile'],
    ['spl', new Uint8Array(files.limits.spl + 1).fill(0x31), true, 'tooLarge'],
    ['pkl', new Uint8Array(files.limits.pkl + 1).fill(0x31), true, 'tooLarge'],
    ['spl', new Uint8Array(files.limits.spl).fill(0x31), true, null],
    ['pkl', new Uint8Array(files.limits.pkl).fill(0x31), false, 'damaged'],
  ])
    assert.equal(files.refusal(kind, bytes, reads(answer)), expected, `${kind} ${bytes.length}`);
  // Only the files within the limits reached a reader.
  assert.deepEqual(read, [`spl ${files.limits.spl}`, `pkl ${files.limits.pkl}`]);
});

test('the panel lists only the game\'s own files, no locks and no temporaries', () => {
  const all = ['Dorf.spl', 'Dorf.pkl', 'dorf.lck', 'Dorf.spl.new-a1b2c3d4e5f6', 'print-00001.png',
    'printer.txt', 'MORV5.DAT', 'MORV5.DAT.lck', 'MORV5.DAT.new-0123456789ab', 'KESU.MNU', 'notes.txt'];
  assert.deepEqual(all.filter((f) => files.listed('kesu', f)),
    ['Dorf.spl', 'Dorf.pkl', 'print-00001.png', 'printer.txt']);
  assert.deepEqual(all.filter((f) => files.listed('morv5', f)), ['printer.txt', 'MORV5.DAT']);
});

test('protocols are shown in the characters of the old screen', () => {
  const glyphs = Array.from({ length: 256 }, (_, i) => String.fromCharCode(i));
  glyphs[0x84] = 'ä';
  glyphs[0xe1] = 'ß';
  glyphs[0x01] = '☺';
  assert.equal(files.cp437Text(Uint8Array.of(0x4d, 0x84, 0xe1, 0x0d, 0x0a, 0x01, 0x09), glyphs), 'Mäß\n☺\t');
});

test('the student\'s name in an export is cut as kesu-report cuts it: 80 bytes of UTF-8, no character split', () => {
  const utf8 = (text) => new TextEncoder().encode(text).length;
  for (const [typed, expected] of [
    ['  Lea Muster ', 'Lea Muster'],
    ['x'.repeat(81), 'x'.repeat(80)],
    ['ä'.repeat(41), 'ä'.repeat(40)], // 40 characters are 80 bytes
    ['a' + 'ä'.repeat(40), 'a' + 'ä'.repeat(39)], // the 40th ä would end at byte 81
    ['x'.repeat(78) + '😀', 'x'.repeat(78)], // neither the emoji nor half of it
    ['x'.repeat(76) + '😀y', 'x'.repeat(76) + '😀'], // it ends at byte 80
    ['x'.repeat(79) + '😀', 'x'.repeat(79)], // 80 units of UTF-16 would keep half the emoji
    ['Lea\tMuster\u0007', 'Lea Muster'], // the report would show control characters as symbols
    ['Lea\ud800', 'Lea\ufffd'], // a lone half, as the manifest's UTF-8 has it
    ['   ', ''],
  ]) {
    const name = files.studentName(typed);
    assert.equal(name, expected, JSON.stringify(typed));
    assert.ok(utf8(name) <= 80, JSON.stringify(typed));
  }
});
