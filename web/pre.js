// Runs inside the game's script before its main: the save folder in IndexedDB, the flushes that
// store it, and the page events the game follows. The page (index.html) sets Module's canvas,
// arguments and status hooks before this script loads.

// The save folder: IndexedDB under /saves, read back whole before the game starts, so the first
// frame already sees the player's city.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('sangar-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saves: cannot be read from the browser\'s storage: ' + err);
    removeRunDependency('sangar-saves');
  });
});

// Each durable step of the save folder asks for a flush; flushes run one at a time, and a request
// during one makes one more after it, so the last write is always stored. A refused flush is
// told to the game (its "cannot be saved" message) and tried again after a wait.
(function () {
  var flushing = false;
  var again = false;
  var retry = null;
  Module.sangarFlushes = 0; // stored flushes, for the page's tests
  Module.sangarRequestFlush = function () {
    if (flushing) {
      again = true;
      return;
    }
    flushing = true;
    again = false;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) {
        Module.ccall('sangar_saves_refused', null, ['string'], [String(err && err.message || err)]);
        if (!retry) {
          retry = setTimeout(function () {
            retry = null;
            Module.sangarRequestFlush();
          }, 3000);
        }
      } else {
        Module.sangarFlushes++;
        Module.ccall('sangar_saves_flushed', null, [], []);
      }
      if (again) Module.sangarRequestFlush();
    });
  };
  // A page about to go (closed, navigated away, or frozen on a phone) stores what it has.
  addEventListener('pagehide', function () { Module.sangarRequestFlush(); });
  document.addEventListener('visibilitychange', function () {
    var hidden = document.visibilityState === 'hidden';
    if (hidden) Module.sangarRequestFlush();
    if (Module.calledRun) Module.ccall('sangar_page_hidden', null, ['number'], [hidden ? 1 : 0]);
  });
})();
