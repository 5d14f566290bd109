// Runs as soon as the game's script is read: the saved progress is read back
// from IndexedDB while the game's code is still compiling.
Module.googlyMountStorage = function(dir) {
  if (Module.googlyStorage) return;
  try { FS.mkdir(dir); } catch (e) {}
  FS.mount(IDBFS, {}, dir);
  Module.googlyStorage = { ready: false, syncing: false, again: false, flushes: 0 };
  FS.syncfs(true, function(err) {
    if (err) console.error('googly: cannot read browser storage', err);
    Module.googlyStorage.ready = true;
  });
  // Without this the browser may evict the saved progress when space runs low.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
};
Module.googlyMountStorage('/saved');
