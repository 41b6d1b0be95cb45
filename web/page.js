// The page around the game: its settings from the address, the loading bar, the first touch
// (sound, full screen), the phone's keyboard for the game's text fields, and the service worker
// that keeps the build for offline play.
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  var args = [];
  // Our server serves this page, so the game's scripts are on the page's own origin.
  args.push('--server_url=' + (query.get('server') || location.origin + '/'));
  var lang = query.get('lang');
  if (lang === 'fa' || lang === 'en' || lang === 'ar') args.push('--lang=' + lang);
  var bar = document.querySelector('#bar > div');
  var loading = document.getElementById('loading');
  var canvas = document.getElementById('canvas');
  var typing = document.getElementById('typing');

  window.Module = {
    canvas: canvas,
    arguments: args,
    // "Downloading data... (12/345)" while the page's data comes; the bar follows it.
    setStatus: function (text) {
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) bar.style.width = Math.round(100 * m[1] / m[3]) + '%';
    },
    monitorRunDependencies: function (left) {
      if (left === 0) bar.style.width = '100%';
    },
    sangarStarted: function () {
      loading.style.display = 'none';
      Module.sangarRunning = true;
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  // Browsers start sound only after a gesture, and a touch's start is not one: its end is. The
  // first one also asks for full screen, where the browser allows a page to.
  var first = true;
  function gesture() {
    var ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (first) {
      first = false;
      var el = document.documentElement;
      if (el.requestFullscreen && !document.fullscreenElement && matchMedia('(pointer: coarse)').matches)
        el.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    }
    // A text field of the game took the focus with this touch: the phone's keyboard opens on the
    // page's hidden field, whose text goes to the game.
    if (Module.calledRun && Module._sangar_text_focused && Module._sangar_text_focused()) {
      if (document.activeElement !== typing) typing.focus();
    } else if (document.activeElement === typing) {
      typing.blur();
    }
  }
  addEventListener('touchend', gesture, true);
  addEventListener('pointerup', gesture, true);

  function send(text, erase) {
    if (!Module.calledRun) return;
    Module.ccall('sangar_text_typed', null, ['string', 'number'], [text || '', erase ? 1 : 0]);
  }
  var composing = false;
  typing.addEventListener('compositionstart', function () { composing = true; });
  typing.addEventListener('compositionend', function (e) {
    composing = false;
    send(e.data, false);
    typing.value = '';
  });
  typing.addEventListener('beforeinput', function (e) {
    if (e.inputType === 'deleteContentBackward') {
      send('', true);
      e.preventDefault();
    }
  });
  typing.addEventListener('input', function (e) {
    if (composing || e.isComposing) return;
    if (typing.value) send(typing.value, false);
    typing.value = '';
  });
  typing.addEventListener('keydown', function (e) { e.stopPropagation(); });

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !query.has('nosw')) {
    addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('offline copy: ' + e); });
    });
  }
})();
