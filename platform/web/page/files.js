// What the Files panel decides about a file: which belong to the game shown,
// what name an upload gets so that kesu finds it, and which uploads it need
// not read at all. Plain functions, so that the tests can run
// them in node as well.
'use strict';

(function (exports) {
  // The letters of a game name besides A-Z and 0-9; kesu refuses every other.
  const nameSigns = "!#$%&'()-@^_{}`";
  const longestName = 8;
  // kesu reads no larger saved game; no protocol of a whole game comes near its limit.
  const limits = { spl: 64 * 1024, pkl: 4 * 1024 * 1024 };
  // The zips the teacher's page makes hold a few games; the class overview reads no larger.
  const zipLimit = 64 * 1024 * 1024;
  const umlauts = { ä: 'ae', ö: 'oe', ü: 'ue', Ä: 'Ae', Ö: 'Oe', Ü: 'Ue', ß: 'ss' };
  // kesu-report shows at most this many bytes (UTF-8) of a manifest's text.
  const manifestTextBytes = 80;

  // The files of a game as the panel lists them: no locks, no half-written
  // temporaries, and only the game's own.
  const ownFiles = {
    kesu: /^([^.]+\.(spl|pkl)|print-\d+\.png|printer\.txt)$/i,
    morv5: /^(MORV5\.DAT|printer\.txt)$/i,
  };
  function listed(game, name) {
    const own = ownFiles[game];
    return Boolean(own && own.test(name));
  }

  // The name kesu would take for an upload's, or { error } saying why there is none.
  function uploadName(original) {
    if (/[\u0000-\u001f\u007f-\u009f]/.test(original)) return { error: 'badName' };
    const match = /^(.*)\.(spl|pkl)$/i.exec(original);
    if (!match) return { error: 'notGameFile' };
    let stem = match[1];
    // A second download of the same file: "klasse7 (1).spl".
    stem = stem.replace(/\s*\(\d+\)$/, '');
    stem = stem.normalize('NFC').replace(/[äöüÄÖÜß]/g, (c) => umlauts[c]);
    // Other accents come off their letters; whatever is left that kesu refuses becomes _.
    stem = stem.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    stem = [...stem].map((c) => (/[A-Za-z0-9]/.test(c) || nameSigns.includes(c) ? c : '_')).join('');
    stem = stem.replace(/^_+|_+$/g, '').slice(0, longestName);
    if (!stem) return { error: 'noName' };
    return { name: stem + '.' + match[2].toLowerCase(), kind: match[2].toLowerCase() };
  }

  // Why the bytes of an upload of `kind` (spl or pkl) are refused, or null.
  // Empty and oversized files are never read; whether the rest is a saved game
  // or a protocol, `reads(kind, bytes)` answers with kesu's own readers.
  function refusal(kind, bytes, reads) {
    if (bytes.length === 0) return 'emptyFile';
    if (bytes.length > limits[kind]) return 'tooLarge';
    return reads(kind, bytes) ? null : 'damaged';
  }

  // Bytes of code page 437 as text for showing (line ends and tabs kept).
  function cp437Text(bytes, glyphs) {
    let text = '';
    for (const b of bytes) {
      if (b === 13) continue;
      text += b === 10 || b === 9 || b === 12 ? String.fromCharCode(b) : glyphs[b];
    }
    return text;
  }

  // The student's name as the teacher's export writes it: what kesu-report
  // will show, the longest start whose UTF-8 has at most manifestTextBytes and
  // cuts no character (counted by code points, so an emoji's two halves stay
  // together). A lone half of one, or a control character, which the report
  // would show otherwise than written, is replaced first.
  function studentName(typed) {
    const encoder = new TextEncoder();
    let name = '';
    let bytes = 0;
    // (A lone half by pattern: String.prototype.toWellFormed is too new for
    // some school browsers and for Debian's node.)
    const wellFormed = typed.replace(/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g, '\ufffd');
    for (const c of wellFormed.replace(/[\u0000-\u001f\u007f]/g, ' ').trim()) {
      bytes += encoder.encode(c).length;
      if (bytes > manifestTextBytes) break;
      name += c;
    }
    return name;
  }

  // Hands bytes to the browser as a download named `name` (in the page only).
  function offerDownload(name, bytes, type = 'application/octet-stream') {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  Object.assign(exports, { listed, uploadName, refusal, cp437Text, studentName, limits, zipLimit, offerDownload });
})(typeof module === 'object' && module.exports ? module.exports : (window.gameFiles = {}));
