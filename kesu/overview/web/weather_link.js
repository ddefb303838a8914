// One weather for a class: the link to the games that seeds every new game of
// kesu as if started at the teacher's time of day, shown as text and as a QR
// code for the tablets' cameras.
(function () {
  'use strict';
  const { t } = window.teacherTexts;
  const { validTime } = window.teacherPage;
  const $ = (id) => document.getElementById(id);

  function drawCode(canvas, text) {
    const code = qrcode(0, 'M');
    code.addData(text);
    code.make();
    const count = code.getModuleCount(), cell = 6, margin = 4;
    canvas.width = canvas.height = (count + 2 * margin) * cell;
    const context = canvas.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = '#000';
    for (let row = 0; row < count; ++row)
      for (let column = 0; column < count; ++column)
        if (code.isDark(row, column)) context.fillRect((column + margin) * cell, (row + margin) * cell, cell, cell);
    canvas.dataset.modules = String(count);
  }

  $('weather-make').addEventListener('click', () => {
    const time = $('weather').value.trim();
    const link = $('weather-url'), canvas = $('weather-qr'), status = $('weather-status');
    if (!validTime(time)) {
      status.textContent = t('weatherBadTime');
      link.hidden = canvas.hidden = true;
      return;
    }
    status.textContent = '';
    const url = new URL('index.html?game=kesu&weather=' + encodeURIComponent(time), location.href).href;
    link.href = url;
    link.textContent = url;
    drawCode(canvas, url);
    canvas.setAttribute('aria-label', t('weatherCode', { url }));
    link.hidden = canvas.hidden = false;
  });
})();
