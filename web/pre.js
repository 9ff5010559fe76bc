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
  FS.syncfs(true, function (error) {
    if (error) err('[error] palvex: the saved files cannot be read from IndexedDB (' + error + '); starting without them');
    removeRunDependency('palvex-saves');
  });

  var running = false, again = false, waiting = [];
  // Copies the data directory to IndexedDB; `done(ok)` runs once a sync that began after the call ended.
  Module.palvexSyncFiles = function (done) {
    if (done) waiting.push(done);
    if (running) { again = true; return; }
    running = true;
    var ending = waiting;
    waiting = [];
    FS.syncfs(false, function (error) {
      if (error) err('[error] palvex: the saved files cannot be written to IndexedDB (' + error + ')');
      running = false;
      ending.forEach(function (callback) { callback(!error); });
      if (again) { again = false; Module.palvexSyncFiles(); }
    });
  };
  // The game's durable writes ask for a sync each (browser_durable_writer_web.cpp); so does hiding
  // or closing the tab. A tab closed during a sync keeps the files of the last sync that ended.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.palvexSyncFiles();
  });
  window.addEventListener('pagehide', function () { Module.palvexSyncFiles(); });
});
