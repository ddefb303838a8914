// Before the game: a page opened as a file cannot load its programs, and says
// how to serve it; a served page keeps its files for playing without network
// (sw.js).
'use strict';

(function () {
  if (location.protocol === 'file:') {
    document.title = 'kesu and morv5: start a web server';
    const notice = document.createElement('main');
    notice.id = 'from-file';
    notice.innerHTML = `
      <section lang="de">
        <h1>Diese Seite braucht einen Webserver</h1>
        <p>Als Datei geöffnet kann der Browser die Spiele nicht laden. Starte im Ordner
          dieser Seite einen Webserver und öffne dann die Adresse, die er nennt:</p>
        <pre>python3 -m http.server 8000</pre>
        <p>und dann <b>http://127.0.0.1:8000/</b>. Im Projekt tut <code>./run web</code> beides.</p>
      </section>
      <section lang="en">
        <h1>This page needs a web server</h1>
        <p>Opened as a file, the browser cannot load the games. Start a web server in
          this page's folder, then open the address it gives:</p>
        <pre>python3 -m http.server 8000</pre>
        <p>and then <b>http://127.0.0.1:8000/</b>. In the project, <code>./run web</code> does both.</p>
      </section>`;
    for (const old of document.querySelectorAll('body > header, body > main')) old.remove();
    document.body.prepend(notice);
    return;
  }
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline copy:', error));
})();
