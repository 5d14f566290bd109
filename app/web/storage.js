// Runs as soon as the game's script is read. Opening IndexedDB is the slow part
// of reading saved progress back, so it starts now, while the code compiles; the
// files are copied in once the runtime's memory exists (the file system writes
// through it), before main.
Module.googlyMountStorage = function(dir) {
  if (Module.googlyStorage) return;
  try { FS.mkdir(dir); } catch (e) {}
  FS.mount(IDBFS, {}, dir);
  Module.googlyStorage = { ready: false, syncing: false, again: false, flushes: 0 };
  FS.syncfs(true, function(err) {
    if (err) console.error('googly: cannot read browser storage', err);
    Module.googlyStorage.ready = true;
    // Read back after the game's main ran: it starts now, not a display frame later.
    if (Module.calledRun) Module._googly_storage_arrived();
  });
  // Without this the browser may evict the saved progress when space runs low.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
};
IDBFS.getDB('/saved', function() {});
Module.preRun = [].concat(Module.preRun || [], function() { Module.googlyMountStorage('/saved'); });
