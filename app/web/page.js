// The page around the game: loading, the runtime's hooks, what a screen reader
// hears, phones held upright, full screen. A file of its own, not inline, so
// the page runs under a policy that allows no inline script.
  const status = document.getElementById('status');
  const statusText = document.getElementById('statustext');
  const showStatus = (text, loading) => {
    statusText.textContent = text;
    document.getElementById('loadbar').style.display = loading ? '' : 'none';
    document.getElementById('loadbytes').style.display = loading ? '' : 'none';
    status.style.display = text ? 'flex' : 'none';
  };
  // Text this crisp needs no more: past two pixels per CSS pixel a phone's
  // software GL spends its frames on pixels nobody sees.
  const kMostPixelRatio = 2;
  const realPixelRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', { get: () => Math.min(realPixelRatio, kMostPixelRatio), configurable: true });
  document.getElementById('canvas').addEventListener('contextmenu', (e) => e.preventDefault());

  var Module = {
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => { Module.googlyReady = true; updateAway(); },
    monitorRunDependencies: (left) => { if (left === 0) showStatus('', false); },
    onGooglyState: (state) => {
      const s = JSON.parse(state);
      if (s.error) showStatus('The game stopped: ' + s.error, false);
    },
    onGooglySpoken: (words) => speakWords(JSON.parse(words)),
  };
  if (sessionStorage.getItem('googlyDebugPage') === '1') Module.googlyDebugPage = true;
  // First of all: reading IndexedDB back is the longest wait before the first frame.
  readSavedProgress();
  // Before the game runs (still loading, or a phone held upright: it starts
  // once turned) only the page answers: started false, no frames yet.
  window.googlyState = () => {
    const s = Module.googlyReady ? JSON.parse(Module.UTF8ToString(Module._googly_state())) : { frames: 0, presents: 0 };
    s.started = !!Module.googlyReady;
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    s.audio = ctx ? ctx.state : 'none';
    s.turnShown = getComputedStyle(document.getElementById('turn')).display !== 'none';
    s.fullscreenShown = getComputedStyle(document.getElementById('fullscreen')).display !== 'none';
    const first = performance.getEntriesByName('googly-first-frame')[0];
    s.firstFrameMs = first ? Math.round(first.startTime) : null;
    s.spokenText = [...spokenRegion.children].map((line) => line.textContent).join(' ');
    return s;
  };
  window.googlyPointOf = (name) => (Module.googlyReady ? JSON.parse(Module.ccall('googly_point_of', 'string', ['string'], [name])) : null);
  window.addEventListener('error', (e) => showStatus('The game stopped: ' + e.message, false));

  // iOS gives motion only after the player agrees, asked from a tap: the first one.
  if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
    const ask = () => DeviceMotionEvent.requestPermission().catch(() => {});
    document.addEventListener('touchend', ask, { once: true });
    document.addEventListener('click', ask, { once: true });
  }

  // What the screen says, for a screen reader: the game sends its words (the
  // question, an open panel's title, the win or a wrong try) whenever they
  // change, and each that just appeared is added to the live region as a line
  // of its own, which a reader speaks; words that come again after going (a
  // second wrong try) are a new line, spoken again. The last few lines stay.
  const spokenRegion = document.getElementById('spoken');
  const kSpokenLinesKept = 4;
  let spokenWords = [];
  function speakWords(words) {
    const fresh = words.filter((w) => !spokenWords.includes(w));
    spokenWords = words;
    if (!fresh.length) return;
    const line = document.createElement('p');
    // Each its own sentence, so a reader pauses between them.
    line.textContent = fresh.map((w) => (/[.!?:]$/.test(w) ? w : w + '.')).join(' ');
    spokenRegion.append(line);
    while (spokenRegion.childElementCount > kSpokenLinesKept) spokenRegion.firstElementChild.remove();
  }

  // Away: a hidden tab, or a phone held upright behind the turn screen. The
  // game stops its frames and its sound and resumes where it was. A game not
  // started yet waits for the phone to turn (see loadGame).
  const upright = window.matchMedia('(pointer: coarse) and (orientation: portrait)');
  function updateAway() {
    if (!Module.googlyReady) return;
    Module._googly_set_away(document.hidden || upright.matches ? 1 : 0);
  }
  document.addEventListener('visibilitychange', updateAway);
  upright.addEventListener('change', updateAway);

  // Full screen also keeps the phone in landscape, where the browser lets it.
  const fullscreenButton = document.getElementById('fullscreen');
  const root = document.documentElement;
  if (root.requestFullscreen && document.fullscreenEnabled) document.body.classList.add('can-fullscreen');
  document.addEventListener('fullscreenchange', () => document.body.classList.toggle('is-fullscreen', !!document.fullscreenElement));
  // The button is 48 px with 10 px around it: it fits beside the game's 4:3 area or gets a strip.
  const roomBeside = () => document.body.classList.toggle('no-room', (innerWidth - (innerHeight * 4) / 3) / 2 < 68);
  window.addEventListener('resize', roomBeside);
  roomBeside();
  fullscreenButton.addEventListener('click', () => {
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
      .catch(() => {});
  });

  // Loading: the code and the data package, each counted as it arrives
  // against the sizes the site was built with. The code compiles while it
  // streams in, and the runtime's script is read and run meanwhile; the
  // runtime itself starts once the data is all here.
  // Held upright, nothing of the game can show: the page paints its own
  // screen before the download begins (the page's preload links are for a
  // phone held sideways and for other screens), and the runtime, whose start
  // is the heaviest work of all, waits until the phone is turned.
  function loadGame() {
    const files = [...document.querySelectorAll('link[rel="preload"][data-bytes]')].map((link) => ({
      url: link.getAttribute('href'), bytes: Number(link.dataset.bytes), loaded: 0,
    }));
    const total = files.reduce((sum, f) => sum + f.bytes, 0);
    const fill = document.getElementById('loadfill'), bytes = document.getElementById('loadbytes');
    const draw = () => {
      const done = files.reduce((sum, f) => sum + Math.min(f.loaded, f.bytes), 0);
      fill.style.width = Math.min(100, (100 * done) / Math.max(1, total)) + '%';
      bytes.textContent = (done / 1048576).toFixed(1) + ' / ' + (total / 1048576).toFixed(1) + ' MB';
      Module.googlyLoaded = { done, total };
      drawing = false;
    };
    // Many pieces arrive between two frames: the bar is drawn once a frame.
    let drawing = false;
    const progress = () => {
      if (!drawing) requestAnimationFrame(draw);
      drawing = true;
    };
    const fetched = (file) => fetch(file.url).then((r) => {
      if (!r.ok) throw new Error(file.url + ': ' + r.status + ' ' + r.statusText);
      return r;
    });
    // Reads a reply's body a piece at a time (decoded bytes, as the sizes are).
    const eachPiece = (body, take) => {
      const reader = body.getReader();
      const next = () => reader.read().then(({ done, value }) => {
        if (done) return;
        take(value);
        return next();
      });
      return next();
    };
    // The code is counted on a copy of its reply: the reply itself goes on
    // untouched, so the browser compiles the code off the main thread as it
    // streams in.
    const counted = (file) => fetched(file).then((r) => {
      eachPiece(r.clone().body, (piece) => {
        file.loaded += piece.byteLength;
        progress();
      }).catch(() => {});
      return r;
    });
    // The data package lands piece by piece in the buffer the runtime reads
    // its files from: no second copy, and nothing to wait for once the last
    // piece is in. A package of another size than the site was built with is
    // not the game's.
    const intoBuffer = (file, buffer) => fetched(file).then((r) => {
      const into = new Uint8Array(buffer);
      const wrongSize = () => new Error(file.url + ': not the ' + into.length + ' bytes this page was built with');
      return eachPiece(r.body, (piece) => {
        if (file.loaded + piece.byteLength > into.length) throw wrongSize();
        into.set(piece, file.loaded);
        file.loaded += piece.byteLength;
        progress();
      }).then(() => {
        if (file.loaded !== into.length) throw wrongSize();
      });
    });
    const failed = (e) => showStatus('The game stopped: ' + e.message, false);
    const [wasm, data] = ['.wasm', '.data'].map((ext) => files.find((f) => f.url.endsWith(ext)));
    const package_ = new ArrayBuffer(data.bytes);
    let downloading = false, started = false, dataHere = false, dataAwaited = false;
    // The runtime's script asks for the package as it is read; the runtime
    // itself is held until the package is whole.
    Module.getPreloadedPackage = () => package_;
    Module.preInit = [() => {
      if (dataHere) return;
      dataAwaited = true;
      Module.addRunDependency('googly-data');
    }];
    const start = () => {
      if (started || !downloading || upright.matches) return;
      started = true;
      const game = document.createElement('script');
      game.src = document.querySelector('link[rel="preload"][as="script"]').getAttribute('href');
      game.async = true;
      document.body.appendChild(game);
    };
    upright.addEventListener('change', start);
    const download = () => {
      downloading = true;
      // Streaming needs the reply typed as WebAssembly; a host that types it
      // otherwise still gets its game. Held upright nothing is in a hurry: the
      // code compiles once it is all here, wholly off the page's thread (a
      // streamed compile takes each piece in on it).
      const compiled = counted(wasm).then((r) =>
        WebAssembly.compileStreaming && !upright.matches && (r.headers.get('Content-Type') || '').startsWith('application/wasm')
          ? WebAssembly.compileStreaming(r) : r.arrayBuffer().then((b) => WebAssembly.compile(b)));
      compiled.catch(failed);
      Module.instantiateWasm = (imports, receive) => {
        compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module))).catch(failed);
        return {};
      };
      intoBuffer(data, package_).then(() => {
        dataHere = true;
        if (dataAwaited) Module.removeRunDependency('googly-data');
      }, failed);
      start();
    };
    if (upright.matches) afterFirstPaint(download);
    else download();
    progress();
    showStatus('Loading…', true);
  }

  // The saved progress, read back from IndexedDB while the code downloads: the
  // game waits for it before its first frame, and once the runtime is up the
  // page's thread has no turn to spare for IndexedDB's answers until the canvas
  // is made. The database is opened as emscripten's IDBFS makes it (its
  // version 21, one store of files with a timestamp index; IDBFS mends any
  // difference when it opens it) and read as IDBFS reads it; storage.js puts
  // the files in place when it mounts '/saved', or reads them itself if this
  // read failed or is not back by then.
  function readSavedProgress() {
    const read = { done: false, entries: null, then: null };
    const finish = (entries) => {
      if (read.done) return;
      read.done = true;
      read.entries = entries;
      if (read.then) read.then(entries);
    };
    Module.googlySavedRead = read;
    try {
      const request = indexedDB.open('/saved', 21);
      request.onupgradeneeded = (e) => {
        const db = request.result;
        const files = db.objectStoreNames.contains('FILE_DATA') ? request.transaction.objectStore('FILE_DATA') : db.createObjectStore('FILE_DATA');
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
        // A database made just now holds nothing: a first visit need not wait for it to open.
        if (e.oldVersion === 0) finish({});
      };
      request.onsuccess = () => {
        const db = request.result;
        if (read.done) {
          db.close();
          return;
        }
        try {
          const entries = {};
          const transaction = db.transaction(['FILE_DATA'], 'readonly');
          transaction.objectStore('FILE_DATA').index('timestamp').openCursor().onsuccess = (e) => {
            const cursor = e.target.result;
            if (!cursor) return;
            entries[cursor.primaryKey] = cursor.value;
            cursor.continue();
          };
          transaction.oncomplete = () => {
            db.close();
            finish(entries);
          };
          transaction.onerror = (e) => {
            e.preventDefault();
            db.close();
            finish(null);
          };
        } catch (e) {
          db.close();
          finish(null);
        }
      };
      request.onerror = (e) => {
        e.preventDefault();
        finish(null);
      };
      // Another tab holds an older database open: IDBFS's own read waits its turn.
      request.onblocked = () => finish(null);
    } catch (e) {
      finish(null);
    }
  }

  // Once the page has shown itself; a tab opened in the background paints
  // nothing until it is shown, so it waits a second at most.
  function afterFirstPaint(then) {
    let done = false;
    const once = () => {
      if (done) return;
      done = true;
      then();
    };
    new PerformanceObserver((entries, observer) => {
      observer.disconnect();
      once();
    }).observe({ type: 'paint', buffered: true });
    setTimeout(once, 1000);
  }

  // Opened from disk the browser will not fetch the game's files.
  if (location.protocol === 'file:') {
    showStatus('Serve this folder over http to play (for example: python3 -m http.server), then open it from there.', false);
  } else {
    loadGame();
  }
