// Runs inside the game's script before its main: the save folder in IndexedDB, the flushes that
// store it, and the page events the game follows. The page (index.html) sets Module's canvas,
// arguments and status hooks before this script loads.

// The save folder. The game reads and writes /saves in memory, as it would a disk; this script
// reads the folder from IndexedDB before the game starts, and stores it back after each durable
// step of the game's save store. How a save counts as saved:
//   - The game's writes land in memory at once; each durable step (a journal record made durable,
//     a checkpoint, a preferences file) asks for a flush.
//   - A flush runs after the frame that asked for it, so it sees the folder between two frames,
//     never in the middle of a save: it reads the whole folder at one moment and writes what
//     changed since the last stored flush in one IndexedDB transaction. The browser keeps all of a
//     transaction or none of it, so what IndexedDB holds is always the folder as it was between
//     two frames: a tab closed or killed at any moment comes back to a whole state, which the
//     store's journal replays as it would after a power cut.
//   - The game's save store counts its saves as saved when a flush is stored: a refused flush
//     (private mode, a full quota) is told to the game, which says "cannot be saved" once, as for
//     a full disk, and plays on; the flush is tried again, and the next stored one sets it right.
//     Flushes run one at a time; a request during one makes one more after it, so the last write
//     is always stored.
// Only one page may own the save folder: a second tab of the game waits (and says so) until the
// first one closes, or takes the folder over when the player asks; the tab that lost it stops.
// The records keep the layout of the browser's file system of the toolchain (IDBFS), so a save
// folder an earlier build stored reads back.
(function () {
  'use strict';
  var ROOT = '/saves';
  var DB_NAME = '/saves';
  var DB_STORE = 'FILE_DATA';
  var DB_VERSION = 21;
  // Beside the folder's records: the page that owns the folder now. Each flush checks it in its
  // own transaction, so a tab that lost the folder never writes over the one that has it.
  var OWNER_KEY = 'sangar-owner';
  var LOCK = 'sangar-saves';
  var RETRY_MS = 3000;

  var db = null;
  // What IndexedDB holds, by path: {dir, mode, bytes}; bytes null for a record that must be
  // written again (a damaged one). Null until the folder is read; stays null if it cannot be.
  var stored = null;
  var unreadable = '';
  var owner = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var lost = false;
  var flushing = false;
  var again = false;
  var scheduled = false;
  var retry = null;

  // For the page's tests and tools: durable writes asked for, those a stored flush holds, stored
  // flushes, and what the storage is doing ('reading', 'elsewhere', 'ok', 'refused', 'unreadable',
  // 'lost').
  Module.sangarWrites = 0;
  Module.sangarStoredWrites = 0;
  Module.sangarFlushes = 0;
  Module.sangarSaves = 'reading';

  function log(text) { console.log('saves: ' + text); }
  function reason(e) { return String((e && (e.name && e.message ? e.name + ': ' + e.message : e.message || e.name)) || e); }

  function openDb(done) {
    if (db) return done(null, db);
    var req;
    try {
      if (typeof indexedDB == 'undefined' || !indexedDB) return done(new Error('this browser keeps no IndexedDB'));
      req = indexedDB.open(DB_NAME, DB_VERSION);
    } catch (e) {
      return done(e);
    }
    req.onupgradeneeded = function () {
      var d = req.result;
      var store = d.objectStoreNames.contains(DB_STORE) ? req.transaction.objectStore(DB_STORE)
                                                         : d.createObjectStore(DB_STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = function () {
      db = req.result;
      db.onversionchange = function () { db.close(); db = null; };
      db.onclose = function () { db = null; };
      done(null, db);
    };
    req.onerror = function (e) {
      e.preventDefault();
      done(req.error || new Error('IndexedDB cannot be opened'));
    };
  }

  // A record's key is a path under the folder, with no empty, "." or ".." part.
  function goodKey(key) {
    if (typeof key != 'string' || key.indexOf(ROOT + '/') != 0 || key.indexOf('\0') >= 0) return false;
    var parts = key.slice(ROOT.length + 1).split('/');
    for (var i = 0; i < parts.length; i++)
      if (parts[i] == '' || parts[i] == '.' || parts[i] == '..') return false;
    return true;
  }

  function bytesOf(x) {
    if (x instanceof Uint8Array) return x;
    if (x instanceof ArrayBuffer) return new Uint8Array(x);
    if (ArrayBuffer.isView(x)) return new Uint8Array(x.buffer, x.byteOffset, x.byteLength);
    if (Array.isArray(x) && x.every(function (v) { return v === (v & 255); })) return Uint8Array.from(x);
    return null;
  }

  function parentOf(path) { return path.slice(0, path.lastIndexOf('/')); }

  // Puts one record into the folder in memory; gives what IndexedDB holds for it. A record that is
  // not a whole file or folder becomes a file of whatever bytes it still has (none, if it has
  // none): to the game it is a damaged value file, which it sets aside, and only that value is
  // lost (its last good copy comes back, or its default).
  function place(key, value) {
    var mode = value && typeof value.mode == 'number' ? value.mode : 0;
    var when = value && value.timestamp instanceof Date ? value.timestamp : null;
    if (FS.isDir(mode)) {
      FS.mkdirTree(key);
      return { dir: true, mode: FS.lstat(key).mode, bytes: null };
    }
    var bytes = value && bytesOf(value.contents);
    var whole = FS.isFile(mode) && bytes;
    if (!whole) {
      if (!bytes && value && typeof value.contents == 'string') bytes = new TextEncoder().encode(value.contents);
      log('the browser\'s record of ' + key + ' is damaged; the game reads it as a damaged file');
    }
    FS.mkdirTree(parentOf(key));
    FS.writeFile(key, bytes || new Uint8Array(0));
    if (whole) {
      FS.chmod(key, mode & 4095);
      if (when) FS.utime(key, when.getTime(), when.getTime());
    }
    return { dir: false, mode: FS.lstat(key).mode, bytes: whole ? new Uint8Array(bytes) : null };
  }

  // Reads the folder and makes this page its owner, in one transaction; a storage that refuses
  // the owner's record (a full quota) is read without it, and the first stored flush writes it. A
  // record that cannot be read at all is a damaged one; a key outside the folder is left alone.
  var claimed = false;
  function load(done, readOnly) {
    openDb(function (err, d) {
      if (err) return done(err);
      var tx, store, records = [];
      try {
        tx = d.transaction([DB_STORE], readOnly ? 'readonly' : 'readwrite');
        store = tx.objectStore(DB_STORE);
      } catch (e) {
        return done(e);
      }
      store.getAllKeys().onsuccess = function (e) {
        e.target.result.forEach(function (key) {
          if (key === OWNER_KEY) return;
          var rec = { key: key, value: null };
          records.push(rec);
          var get = store.get(key);
          get.onsuccess = function () { rec.value = get.result; };
          get.onerror = function (ev) {
            ev.preventDefault();
            ev.stopPropagation();
            rec.failed = true;
          };
        });
      };
      if (!readOnly) store.put(owner, OWNER_KEY);
      tx.oncomplete = function () {
        claimed = !readOnly;
        done(null, records);
      };
      tx.onabort = function () {
        if (!readOnly) return load(done, true);
        done(tx.error || new Error('the browser\'s storage cannot be read'));
      };
    });
  }

  function materialise(records) {
    var out = {};
    records.sort(function (a, b) { return a.key < b.key ? -1 : a.key > b.key ? 1 : 0; });
    records.forEach(function (rec) {
      if (!goodKey(rec.key)) {
        log('a record outside the save folder is left alone: ' + String(rec.key).slice(0, 80));
        return;
      }
      try {
        out[rec.key] = place(rec.key, rec.failed ? null : rec.value);
      } catch (e) {
        log('the browser\'s record of ' + rec.key + ' cannot be put in the folder (' + reason(e) + '); it is kept');
      }
    });
    return out;
  }

  // The whole folder as it is now: paths, kinds, modes and bytes.
  function snapshot() {
    var files = {};
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name == '.' || name == '..') return;
        var path = dir + '/' + name;
        var st = FS.lstat(path);
        if (FS.isDir(st.mode)) {
          files[path] = { dir: true, mode: st.mode, mtime: st.mtime, bytes: null };
          walk(path);
        } else if (FS.isFile(st.mode)) {
          files[path] = { dir: false, mode: st.mode, mtime: st.mtime, bytes: FS.readFile(path) };
        }
      });
    })(ROOT);
    return files;
  }

  function same(a, b) {
    if (!a || !b || a.dir != b.dir || a.mode != b.mode) return false;
    if (a.dir) return true;
    if (!a.bytes || !b.bytes || a.bytes.length != b.bytes.length) return false;
    for (var i = 0; i < a.bytes.length; i++)
      if (a.bytes[i] != b.bytes[i]) return false;
    return true;
  }

  function tellGame(ok, why) {
    if (!Module.calledRun) return;
    if (ok) Module.ccall('sangar_saves_flushed', null, [], []);
    else Module.ccall('sangar_saves_refused', null, ['string'], [why]);
  }

  function refused(why) {
    var state = stored ? 'refused' : 'unreadable';
    if (Module.sangarSaves != state) log('cannot be stored in the browser (' + why + ')');
    Module.sangarSaves = state;
    tellGame(false, why);
    if (stored && !retry) {
      retry = setTimeout(function () {
        retry = null;
        flush();
      }, RETRY_MS);
    }
  }

  function finished() {
    flushing = false;
    if (again && !lost) {
      again = false;
      flush();
    }
  }

  function flush() {
    if (lost) return;
    if (flushing) {
      again = true;
      return;
    }
    if (!stored) {
      refused('the browser\'s storage could not be read when the game started: ' + unreadable);
      return;
    }
    flushing = true;
    again = false;
    var writes = Module.sangarWrites;
    var now = snapshot();
    var puts = [], removes = [];
    Object.keys(now).forEach(function (p) {
      if (!same(now[p], stored[p])) puts.push(p);
    });
    Object.keys(stored).forEach(function (p) {
      if (!now[p]) removes.push(p);
    });
    var done = function () {
      claimed = true;
      puts.forEach(function (p) { stored[p] = { dir: now[p].dir, mode: now[p].mode, bytes: now[p].bytes }; });
      removes.forEach(function (p) { delete stored[p]; });
      Module.sangarStoredWrites = writes;
      Module.sangarFlushes++;
      Module.sangarSaves = 'ok';
      tellGame(true, '');
      finished();
    };
    if (!puts.length && !removes.length && claimed) {
      Promise.resolve().then(done);
      return;
    }
    openDb(function (err, d) {
      if (err) {
        flushing = false;
        refused(reason(err));
        finished();
        return;
      }
      var tx;
      try {
        tx = d.transaction([DB_STORE], 'readwrite', { durability: 'strict' });
      } catch (e) {
        db = null;
        flushing = false;
        refused(reason(e));
        finished();
        return;
      }
      var store = tx.objectStore(DB_STORE);
      var failure = null;
      var check = store.get(OWNER_KEY);
      check.onsuccess = function () {
        if (!claimed) {
          store.put(owner, OWNER_KEY);
        } else if (check.result !== owner) {
          tx.abort();
          lose();
          return;
        }
        try {
          puts.forEach(function (p) {
            var f = now[p];
            var rec = { timestamp: f.mtime, mode: f.mode };
            if (!f.dir) rec.contents = f.bytes;
            store.put(rec, p);
          });
          removes.forEach(function (p) { store.delete(p); });
        } catch (e) {
          failure = e;
          tx.abort();
        }
      };
      tx.oncomplete = done;
      tx.onabort = function () {
        if (lost) return;
        flushing = false;
        refused(reason(tx.error || failure || 'the browser refused to store it'));
        finished();
      };
    });
  }

  // Each durable step of the save folder asks for a flush; the flush runs once the frame is over.
  Module.sangarRequestFlush = function () {
    Module.sangarWrites++;
    if (scheduled) return;
    scheduled = true;
    Promise.resolve().then(function () {
      scheduled = false;
      flush();
    });
  };

  // --- One page at a time ---

  var notice = null;
  function showNotice(kind) {
    if (!notice) {
      notice = document.createElement('div');
      notice.id = 'elsewhere';
      notice.setAttribute('style', 'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;' +
        'align-items:center;justify-content:center;gap:20px;text-align:center;padding:24px;' +
        'background:#0b0d0d;color:#e8e8e8;font:22px sans-serif');
      document.body.appendChild(notice);
    }
    notice.innerHTML = '';
    // Persian, then English, each in its own direction (the page reads right to left).
    function lines(fa, en, into) {
      var f = document.createElement('div');
      f.dir = 'rtl';
      f.textContent = fa;
      var e = document.createElement('div');
      e.dir = 'ltr';
      e.style.fontSize = '0.7em';
      e.textContent = en;
      into.appendChild(f);
      into.appendChild(e);
    }
    var text = document.createElement('div');
    if (kind == 'lost')
      lines('سنگر در زبانهٔ دیگری باز شد و بازی آنجا ادامه دارد.', 'Sangar was opened in another tab; the game goes on there.', text);
    else
      lines('سنگر در زبانهٔ دیگری باز است. آن را ببندید تا بازی اینجا ادامه یابد.', 'Sangar is open in another tab. Close it to play here.', text);
    notice.appendChild(text);
    if (kind == 'waiting' && navigator.locks) {
      var here = document.createElement('button');
      here.id = 'play-here';
      lines('اینجا بازی کن', 'Play here', here);
      here.setAttribute('style', 'font:22px sans-serif;padding:10px 32px;border:0;border-radius:8px;' +
        'background:#e0a030;color:#0b0d0d');
      here.onclick = function () {
        navigator.locks.request(LOCK, { steal: true }, held).catch(lockFailed);
      };
      notice.appendChild(here);
    }
    notice.style.display = 'flex';
  }

  // This page lost the folder to another tab: it stores nothing more and stops the game.
  function lose() {
    if (lost) return;
    lost = true;
    Module.sangarSaves = 'lost';
    log('the game was opened in another tab; this one stops');
    showNotice('lost');
    if (Module.calledRun) {
      Module.ccall('sangar_page_hidden', null, ['number'], [1]);
      if (Module.pauseMainLoop) Module.pauseMainLoop();
    }
  }

  var started = false;
  // The folder is this page's: read it, then let the game start. The lock is held while the page
  // lives.
  function held() {
    if (lost) return new Promise(function () {});
    if (notice) notice.style.display = 'none';
    if (!started) {
      started = true;
      load(function (err, records) {
        if (err) {
          unreadable = reason(err);
          log('cannot be read from the browser\'s storage (' + unreadable + '); the game starts with no saves ' +
              'and stores none, so the saves there stay as they are');
          Module.sangarSaves = 'unreadable';
        } else {
          stored = materialise(records);
          Module.sangarSaves = 'ok';
          // An installed game asks that the browser never clear its saves to make room (a page in a
          // tab does not: some browsers would ask the player at once).
          if (navigator.storage && navigator.storage.persist && matchMedia('(display-mode: standalone)').matches)
            navigator.storage.persist().catch(function () {});
        }
        removeRunDependency('sangar-saves');
      });
    }
    return new Promise(function () {});
  }

  // Another tab took the lock from this one (its player chose to play there); a page where locks
  // do not work (an address that is not secure has none) goes on without one.
  function lockFailed(e) {
    if (started && e && e.name == 'AbortError') lose();
    else if (!started) held();
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(ROOT);
    addRunDependency('sangar-saves');
    if (!navigator.locks) {
      held();
      return;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return held();
      Module.sangarSaves = 'elsewhere';
      log('the game is open in another tab; waiting for it to close');
      showNotice('waiting');
      navigator.locks.request(LOCK, held).catch(lockFailed);
    }).catch(lockFailed);
  });

  // A page about to go (closed, navigated away, or frozen on a phone) stores what it has.
  addEventListener('pagehide', function () { Module.sangarRequestFlush(); });
  document.addEventListener('visibilitychange', function () {
    var hidden = document.visibilityState === 'hidden';
    if (hidden) Module.sangarRequestFlush();
    if (Module.calledRun) Module.ccall('sangar_page_hidden', null, ['number'], [hidden ? 1 : 0]);
  });
})();
