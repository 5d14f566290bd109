// Runs as soon as the game's script is read. Opening IndexedDB is the slow part
// of reading saved progress back, so it starts now, while the code compiles; the
// files are copied in once the runtime's memory exists (the file system writes
// through it), before main.
Module.googlyMountStorage = function(dir) {
  if (Module.googlyStorage) return;
  try { FS.mkdir(dir); } catch (e) {}
  FS.mount(IDBFS, {}, dir);
  Module.googlyStorage = { ready: false, readable: true, syncing: false, again: false, flushes: 0 };
  // A read that fails may be passing (a busy or blocked database): it is tried
  // again. One that keeps failing leaves the saved progress as it is: a flush
  // makes IndexedDB's copy what this page holds, and would wipe what could not
  // be read, so this visit saves nothing (the game says so).
  const kReadTries = 3;
  let tries = 0;
  const read = function() {
    FS.syncfs(true, function(err) {
      if (err && ++tries < kReadTries) {
        console.warn('googly: reading browser storage failed, trying again', err);
        setTimeout(read, 100 * tries);
        return;
      }
      if (err) {
        console.error('googly: cannot read browser storage; this visit saves nothing', err);
        Module.googlyStorage.readable = false;
      }
      Module.googlyStorage.ready = true;
      // Read back after the game's main ran: it starts now, not a display frame later.
      if (Module.calledRun) Module._googly_storage_arrived();
    });
  };
  read();
  // Without this the browser may evict the saved progress when space runs low.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
};
IDBFS.getDB('/saved', function() {});
Module.preRun = [].concat(Module.preRun || [], function() { Module.googlyMountStorage('/saved'); });
