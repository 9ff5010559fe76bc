// Runs inside the emscripten module before main(): mounts the data directory on IndexedDB and loads
// what earlier visits saved there, so the game starts with its saves and preferences.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = Module.dataDirectory || '/data';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('palvex-saves');
  FS.syncfs(true, function (error) {
    if (error) err('palvex: the saved files cannot be read from IndexedDB (' + error + '); starting without them');
    removeRunDependency('palvex-saves');
  });
});
