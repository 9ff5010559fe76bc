// Runs inside the emscripten module before main(): mounts the data directory on IndexedDB (IDBFS)
// and loads what earlier visits saved there, so the game starts with its saves and preferences.
// The files live in memory while the game runs; a sync copies them to IndexedDB. Syncs run one at
// a time: a second asked for while one runs follows it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = Module.dataDirectory || '/data';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('palvex-saves');
  var syncedUpTo = Date.now();  // files changed after this are not in IndexedDB yet
  FS.syncfs(true, function (error) {
    if (error) err('[error] palvex: the saved files cannot be read from IndexedDB (' + error + '); starting without them');
    restoreKeptFiles();
    removeRunDependency('palvex-saves');
  });

  var running = false, again = false, waiting = [];
  // Copies the data directory to IndexedDB; `done(ok)` runs once a sync that began after the call ended.
  Module.palvexSyncFiles = function (done) {
    if (done) waiting.push(done);
    if (running) { again = true; return; }
    running = true;
    var ending = waiting, startedAt = Date.now();
    waiting = [];
    FS.syncfs(false, function (error) {
      if (error) err('[error] palvex: the saved files cannot be written to IndexedDB (' + error + ')');
      else syncedUpTo = startedAt - 1;
      running = false;
      ending.forEach(function (callback) { callback(!error); });
      if (again) { again = false; Module.palvexSyncFiles(); }
    });
  };
  // A page being closed has no time for a sync (IndexedDB answers later), but localStorage writes
  // at once: what changed since the last sync that ended is kept there when the page goes (it saves
  // on the page's beforeunload, through SDL) and put back over the older files at the next start.
  var keptPrefix = 'palvex-kept:' + folder + ':';
  function changedFiles(since, visit) {
    IDBFS.getLocalSet(FS.lookupPath(folder).node.mount, function (error, local) {
      if (error) return;
      Object.keys(local.entries).forEach(function (path) {
        var stat = FS.stat(path);
        if (FS.isFile(stat.mode) && stat.mtime.getTime() > since) visit(path, stat);
      });
    });
  }
  Module.palvexKeepChangedFiles = function () {
    changedFiles(syncedUpTo, function (path, stat) {
      if (stat.size > 262144) return;  // saves and preferences are small; logs may wait
      var bytes = FS.readFile(path), text = '';
      for (var i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      try {
        localStorage.setItem(keptPrefix + path, JSON.stringify({time: stat.mtime.getTime(), data: btoa(text)}));
      } catch (e) {}  // storage full or refused: the last sync's files stay
    });
  };
  function restoreKeptFiles() {
    var restored = false;
    for (var i = localStorage.length - 1; i >= 0; --i) {
      var key = localStorage.key(i);
      if (key.indexOf(keptPrefix) !== 0) continue;
      var path = key.slice(keptPrefix.length);
      try {
        var kept = JSON.parse(localStorage.getItem(key));
        var older = true;
        try { older = FS.stat(path).mtime.getTime() < kept.time; } catch (e) {}
        if (older) {
          var text = atob(kept.data), bytes = new Uint8Array(text.length);
          for (var j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, bytes);
          FS.utime(path, kept.time, kept.time);
          syncedUpTo = Math.min(syncedUpTo, kept.time - 1);  // kept again if the page closes before a sync
          restored = true;
        }
      } catch (e) {
        err('[warning] palvex: a file kept at the last close cannot be restored (' + path + ')');
      }
      localStorage.removeItem(key);
    }
    if (restored) Module.palvexSyncFiles();
  }
  // The game's durable writes ask for a sync each (browser_durable_writer_web.cpp); so does hiding
  // the tab. A tab closed during a sync keeps the files of the last sync that ended, and those the
  // closing wrote at once.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.palvexSyncFiles();
  });
  window.addEventListener('pagehide', function () { Module.palvexKeepChangedFiles(); });
});
