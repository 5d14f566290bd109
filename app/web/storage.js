// Runs as soon as the game's script is read. The page reads the saved progress
// back itself (page.js); IDBFS's own connection, for the flushes and for reading
// back when the page's read failed, is opened now, while the code compiles. The
// files go in once the runtime's memory exists (the file system writes through
// it), before main.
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
  const arrived = function() {
    Module.googlyStorage.ready = true;
    // Read back after the game's main ran: it starts now, not a display frame later.
    if (Module.calledRun) Module._googly_storage_arrived();
  };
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
      arrived();
    });
  };
  // The page reads the files back while the code downloads (page.js): they go
  // in place as IDBFS would put them (directories before what is in them, each
  // with its mode and time, which later flushes compare). A read that failed,
  // or is not back within two seconds, and IDBFS reads them itself.
  const kPageReadWait = 2000;
  const placed = function(entries) {
    if (!entries) return false;
    const paths = Object.keys(entries).sort();
    for (let i = 0; i < paths.length; i++) {
      if (!paths[i].startsWith(dir + '/')) return false;
      let failed = null;
      IDBFS.storeLocalEntry(paths[i], entries[paths[i]], function(err) { failed = err; });
      if (failed) return false;
    }
    return true;
  };
  let settled = false;
  const fromPage = function(entries) {
    if (settled) return;
    settled = true;
    Module.googlyStorage.readByPage = placed(entries);
    if (Module.googlyStorage.readByPage) arrived();
    else read();
  };
  const byPage = Module.googlySavedRead;
  if (!byPage) read();
  else if (byPage.done) fromPage(byPage.entries);
  else {
    byPage.then = fromPage;
    setTimeout(function() { fromPage(null); }, kPageReadWait);
  }
  // Without this the browser may evict the saved progress when space runs low.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
};
IDBFS.getDB('/saved', function() {});
Module.preRun = [].concat(Module.preRun || [], function() { Module.googlyMountStorage('/saved'); });
