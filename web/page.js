// The page around the game: its settings from the address, the loading bar, the first touch
// (sound, full screen), the phone held upright, the phone's keyboard for the game's text fields,
// and the service worker that keeps the build for offline play.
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
  var note = document.getElementById('loading-note');
  var canvas = document.getElementById('canvas');
  var typing = document.getElementById('typing');

  // --- The loading bar: the bytes of the game's code and of its data as they arrive, against
  // their sizes (the build writes them here; a compressing server's lengths would not do).
  var sizes = /*@SIZES@*/{};
  var got = { wasm: 0, data: 0 };
  var total = { wasm: sizes.wasm || 0, data: sizes.data || 0 };
  function showProgress() {
    var all = total.wasm + total.data;
    if (all > 0) bar.style.width = Math.min(100, 100 * (got.wasm + got.data) / all).toFixed(1) + '%';
  }
  // What went wrong, over the page, in both of the page's languages.
  function line(text, dir) {
    var div = document.createElement('div');
    div.dir = dir;
    div.textContent = text;
    return div;
  }
  function failed(started, why) {
    loading.style.display = 'flex';
    note.replaceChildren(
      line(started ? 'بازی متوقف شد؛ صفحه را دوباره باز کنید.' : 'بازی بار نشد؛ اتصال را ببینید و صفحه را دوباره باز کنید.',
           'rtl'),
      line(started ? 'The game stopped; open the page again.'
                   : 'The game did not load; check the connection and open the page again.', 'ltr'),
      line('(' + why + ')', 'ltr'));
  }

  // The code, fetched here rather than by the loader, so that the bar counts its bytes too; it is
  // still compiled as it streams in.
  function fetchCode(url) {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      if (!total.wasm) total.wasm = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || typeof ReadableStream !== 'function') return response;
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) {
              controller.close();
              return;
            }
            got.wasm += part.value.length;
            showProgress();
            controller.enqueue(part.value);
          });
        },
      });
      return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    instantiateWasm: function (imports, receive) {
      fetchCode('sangar.wasm')
        .then(function (response) {
          if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
          return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
        })
        .then(function (made) { receive(made.instance, made.module); })
        .catch(function (e) {
          console.warn('the game\'s code did not load: ' + e);
          failed(false, String(e && e.message || e));
        });
      return {};
    },
    // "Downloading data... (12/345)" while the game's data comes.
    setStatus: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (!m) return;
      got.data = Number(m[1]);
      if (!sizes.data) total.data = Number(m[2]);
      showProgress();
    },
    onAbort: function (what) { failed(!!Module.sangarRunning, String(what)); },
    sangarStarted: function () {
      loading.style.display = 'none';
      Module.sangarRunning = true;
      keepOffline();
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  // --- The first touch: sound and full screen. Browsers start sound only after a gesture, and
  // a touch's start is not one: its end is. The page asks for full screen until it has had it
  // once (where the browser allows a page to); a player who leaves it stays out.
  var hadFullscreen = false;
  function audio() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function gesture() {
    var ctx = audio();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
    if (hadFullscreen || document.fullscreenElement || !matchMedia('(pointer: coarse)').matches ||
        matchMedia('(display-mode: fullscreen)').matches) return;
    var el = document.documentElement;
    var ask = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!ask) return;
    var asked = ask.call(el, { navigationUI: 'hide' });
    var done = function () {
      hadFullscreen = true;
      // In full screen a phone may keep the game sideways whichever way it is held.
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    };
    if (asked && asked.then) asked.then(done, function () {});
    else done();
  }
  addEventListener('touchend', gesture, true);
  addEventListener('pointerup', gesture, true);
  addEventListener('keydown', gesture, true);

  // A hidden page is quiet: the game holds its sounds (pre.js tells it), and the sound device
  // itself stops until the page is shown again.
  document.addEventListener('visibilitychange', function () {
    var ctx = audio();
    if (!ctx) return;
    if (document.hidden) {
      if (ctx.state === 'running') ctx.suspend();
    } else if (ctx.state === 'suspended' && (!navigator.userActivation || navigator.userActivation.hasBeenActive)) {
      ctx.resume();
    }
  });

  // A phone held upright shows "turn your phone" (index.html) and holds the game behind it.
  var upright = matchMedia('(orientation: portrait)');
  function followUpright() {
    if (Module.sangarRunning) Module._sangar_page_upright(upright.matches ? 1 : 0);
  }
  if (upright.addEventListener) upright.addEventListener('change', followUpright);
  else upright.addListener(followUpright);

  // --- The phone's keyboard. A canvas never opens it, so a tap on one of the game's text fields
  // focuses the page's hidden field (inside the gesture, as phones require), and the game's field
  // shows that field's whole text after each change the keyboard makes: letters, each step of a
  // composition (Persian included), suggestions taken, deletions. A tap anywhere else closes the
  // keyboard and lets the game's field go.
  var refocusing = false;
  var composing = false;
  function fieldText() {
    return Module.ccall('sangar_text_value', 'string', [], []);
  }
  // Lone halves of a surrogate pair are no text; the game takes only whole characters.
  function wellFormed(text) {
    return text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '');
  }
  function openKeyboard(kind) {
    typing.type = kind === 2 ? 'password' : 'text';
    typing.value = fieldText();
    if (document.activeElement === typing) {
      // Already focused with the keyboard put away (a phone's back key): focusing again brings it.
      refocusing = true;
      typing.blur();
      refocusing = false;
    }
    typing.focus({ preventScroll: true });
    var end = typing.value.length;
    try {
      typing.setSelectionRange(end, end);
    } catch (e) { /* a password field on some browsers */ }
  }
  function closeKeyboard() {
    if (document.activeElement === typing) typing.blur();
  }
  function lifted(x, y) {
    if (!Module.sangarRunning) return;
    var box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    var kind = Module._sangar_text_tap((x - box.left) / box.width, (y - box.top) / box.height);
    if (kind) openKeyboard(kind);
    else closeKeyboard();
  }
  // Only a tap decides: a drag (scrolling a list while typing, say) leaves the keyboard as it is.
  var pressedAt = null;
  canvas.addEventListener('pointerdown', function (e) {
    if (e.isPrimary) pressedAt = [e.clientX, e.clientY];
  });
  canvas.addEventListener('pointerup', function (e) {
    if (!e.isPrimary || !pressedAt) return;
    var moved = Math.hypot(e.clientX - pressedAt[0], e.clientY - pressedAt[1]);
    pressedAt = null;
    if (moved <= 12) lifted(e.clientX, e.clientY);
  });
  // The game moved the focus by itself (its panel closed, another field took it).
  Module.sangarTextFocus = function (kind) {
    if (!kind) {
      closeKeyboard();
    } else if (document.activeElement === typing && !composing) {
      typing.type = kind === 2 ? 'password' : 'text';
      typing.value = fieldText();
    }
  };
  function mirror() {
    Module.ccall('sangar_text_set', null, ['string'], [wellFormed(typing.value)]);
    // Outside a composition the field's own limit shows in the hidden field too.
    if (!composing) {
      var kept = fieldText();
      if (kept !== typing.value) typing.value = kept;
    }
  }
  typing.addEventListener('compositionstart', function () { composing = true; });
  typing.addEventListener('compositionend', function () {
    composing = false;
    mirror();
  });
  typing.addEventListener('input', function () {
    if (Module.sangarRunning) mirror();
  });
  typing.addEventListener('blur', function () {
    // The keyboard's own "done", or the page's: not the whole window going to the background,
    // which gives the focus back as it was.
    if (refocusing || !Module.sangarRunning || !document.hasFocus()) return;
    composing = false;
    typing.value = '';  // a password typed is kept nowhere but in the game's field
    Module._sangar_text_blur();
  });
  // Keys typed here are the field's, not the game's (SDL listens on the window); the back key
  // still goes through, and Enter is done.
  typing.addEventListener('keydown', function (e) {
    if (e.key === 'Escape') return;
    e.stopPropagation();
    if (e.key === 'Enter' && !e.isComposing) typing.blur();
  });
  typing.addEventListener('keypress', function (e) { e.stopPropagation(); });
  typing.addEventListener('keyup', function (e) { if (e.key !== 'Escape') e.stopPropagation(); });

  // --- The offline copy, asked for once the game runs, so that a new build's worker never
  // swaps files under a page still loading.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:' || query.has('nosw')) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('offline copy: ' + e); });
  }
})();
