// The web build in Chromium as a phone: it starts, draws, takes real touches,
// and keeps a won level across a reload (browser storage).
// Usage: node tests/web/smoke.mjs SITE_DIR PLAYWRIGHT_CORE_DIR [SCREENSHOT.png]
import { serveSite, launchChromium, decodePng, makeChecks, gameHooks } from './harness.mjs';

const [siteArg, playwrightDir, shotFile] = process.argv.slice(2);
const server = await serveSite(siteArg);
const base = server.base;
const { check, finish } = makeChecks();

const browser = await launchChromium(playwrightDir);
try {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (process.env.GOOGLY_WEB_VERBOSE || m.type() === 'error' || /googly:/.test(m.text())) console.log('  page: ' + m.text()); });

  const { state, framesLater, tap } = gameHooks(page);

  const t0 = Date.now();
  // The tests' page: a fresh browser has not unlocked level 9.
  await page.goto(base + 'debug.html?scene=level9');
  await page.waitForFunction(() => window.Module && Module.googlyReady && window.googlyState().frames > 2, null, { timeout: 30000 });
  console.log(`  first frames after ${Date.now() - t0} ms (the first drawn ${(await state()).firstFrameMs} ms after navigation)`);
  let s = await state();
  check(s.scene === 'level9', `starts at the asked-for scene (${s.scene})`);
  check(s.drawable[0] === 844 * 2 && s.drawable[1] === 390 * 2, `canvas at the screen's pixel density (${s.drawable})`);

  const shot = await page.screenshot(shotFile ? { path: shotFile } : {});
  const img = decodePng(shot), counts = new Map();
  for (let i = 0; i < img.rgba.length; i += 4 * 7) {
    const key = img.rgba.readUInt32BE(i);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const top = Math.max(...counts.values()) / [...counts.values()].reduce((a, b) => a + b, 0);
  check(counts.size > 50 && top < 0.9, `the canvas shows a picture (${counts.size} colours, commonest ${(top * 100).toFixed(0)}%)`);

  // A screen reader hears what the screen says: the page's live region.
  const spokenAfter = (words) => page.waitForFunction((w) => window.googlyState().spokenText.includes(w), words, { timeout: 30000 })
    .then(() => true, () => false);
  const page0 = await page.evaluate(() => ({
    live: document.getElementById('spoken')?.getAttribute('aria-live'),
    canvasName: document.getElementById('canvas').getAttribute('aria-label'),
    viewport: document.querySelector('meta[name="viewport"]').content,
  }));
  check(page0.live === 'polite' && !!page0.canvasName, `a live region and a named canvas (${page0.live}, "${page0.canvasName}")`);
  check(!/user-scalable=no|maximum-scale/.test(page0.viewport), `the page may be zoomed (${page0.viewport})`);
  check(await spokenAfter('How many stumps'), `the live region tells the question once the level opens ("${(await state()).spokenText}")`);

  for (let i = 0; i < 6; i++) await tap('Plus');
  s = await state();
  check(s.fingerDowns === 6 && s.mouseDowns === 0, `taps arrive as touches only (${s.fingerDowns} finger, ${s.mouseDowns} mouse presses)`);
  await tap('OK');
  check(await spokenAfter('Well played!'), `and the win once it shows ("${(await state()).spokenText}")`);
  await framesLater(120);
  s = await state();
  check((s.saved.levelAt || 0) >= 11, `winning level 9 by touch unlocks the next (levelAt ${s.saved.levelAt})`);
  await page.waitForFunction(() => window.googlyState().storageFlushes > 0, null, { timeout: 10000 }).catch(() => {});
  check((await state()).storageFlushes > 0, 'the win was flushed to browser storage');

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.googlyReady && window.googlyState().frames > 2, null, { timeout: 30000 });
  s = await state();
  check((s.saved.levelAt || 0) >= 11, `the unlock survives a reload (levelAt ${s.saved.levelAt})`);
  check(await page.evaluate(() => Module.googlyStorage.readByPage), 'the page read it back while the code downloaded');

  // Reading IndexedDB back fails: for a moment (until the runtime is up), or
  // for the whole visit. A passing failure is tried again and the visit has
  // its progress; a lasting one plays on, saves nothing, and leaves what was
  // saved for the next visit (opening a level writes to the store at once).
  for (const lasting of [false, true]) {
    const unread = await context.newPage();
    await unread.addInitScript((always) => {
      // The tests' page, without its redirect (which an init script here would not survive).
      sessionStorage.setItem('googlyDebugPage', '1');
      const index = IDBObjectStore.prototype.index;
      IDBObjectStore.prototype.index = function (...args) {
        if (always || !(window.Module && Module.googlyReady)) throw new DOMException('failing for the test', 'UnknownError');
        return index.apply(this, args);
      };
    }, lasting);
    await unread.goto(base + 'index.html?scene=level9');
    await unread.waitForFunction(() => window.Module && Module.googlyReady && window.googlyState().frames > 30, null, { timeout: 30000 });
    const u = await unread.evaluate(() => window.googlyState());
    if (lasting) check(u.scene === 'level9' && u.storageFlushes === 0, `a store that cannot be read plays on and flushes nothing (${u.scene}, ${u.storageFlushes} flushes)`);
    else check((u.saved.levelAt || 0) >= 11, `a read that fails for a moment is tried again (levelAt ${u.saved.levelAt})`);
    await unread.close();
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.googlyReady && window.googlyState().frames > 2, null, { timeout: 30000 });
    s = await state();
    check((s.saved.levelAt || 0) >= 11, `and the saved unlock is still there after it (levelAt ${s.saved.levelAt})`);
  }

  await page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
    accelerationIncludingGravity: { x: 0, y: 9.80665, z: 0 }, acceleration: { x: 0, y: 0, z: 0 }, interval: 16 })));
  await framesLater(3);
  s = await state();
  const angle = await page.evaluate(() => (screen.orientation ? screen.orientation.angle : 0));
  check(s.motionSeen && Math.abs(Math.hypot(...s.acceleration) - 1) < 0.01, `device motion reaches the game in g (${s.acceleration.map((v) => v.toFixed(2))} at screen angle ${angle})`);
  // Two fingers down at once are two touches in the game.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 200, y: 200, id: 1 }, { x: 600, y: 200, id: 2 }] });
  await framesLater(3);
  const held = (await state()).touches;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await framesLater(3);
  check(held === 2 && (await state()).touches === 0, `two fingers are two touches (${held} held)`);

  check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join('; ') : ''}`);

  // A data package cut short or overlong (a half-updated host) is not the
  // game's: the page says so and the game does not start on it.
  for (const [what, cut] of [['short', (b) => b.subarray(0, b.length - 1000)], ['long', (b) => Buffer.concat([b, Buffer.alloc(1000)])]]) {
    const other = await browser.newContext({ viewport: { width: 844, height: 390 } });
    await other.route(/googly\.[0-9a-f]+\.data$/, async (route) => {
      const reply = await route.fetch();
      await route.fulfill({ response: reply, body: cut(await reply.body()) });
    });
    const wrong = await other.newPage();
    await wrong.goto(base + 'index.html');
    await wrong.waitForFunction(() => /stopped/.test(document.getElementById('statustext').textContent), null, { timeout: 30000 }).catch(() => {});
    const said = await wrong.evaluate(() => document.getElementById('statustext').textContent);
    await wrong.waitForTimeout(300);
    const started = await wrong.evaluate(() => window.googlyState().started);
    check(/googly\.[0-9a-f]+\.data: not the \d+ bytes this page was built with/.test(said) && !started,
      `a data package too ${what} stops the game before it starts ("${said}")`);
    await other.close();
  }
} finally {
  await browser.close();
  server.close();
}
finish();
