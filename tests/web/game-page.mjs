// Drives the game in a browser page through the page's test hooks
// (googlyState, googlyPointOf) and real touches, as a phone would.

// Chromium as a landscape phone with touch; `errors` collects the page errors
// of every page that `watch` is given.
export async function launchPhone(chromium) {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'] });
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const errors = [];
  const watch = (page) => {
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (process.env.GOOGLY_WEB_VERBOSE || m.type() === 'error') console.log('  page: ' + m.text()); });
    return page;
  };
  return { browser, context, errors, watch };
}
export async function gamePage(context, page) {
  const state = () => page.evaluate(() => window.googlyState());
  // Resolves once the game runs its first frames after a (re)load.
  const started = () => page.waitForFunction(() => window.Module && Module.googlyReady && window.googlyState().frames > 2, null, { timeout: 60000 });
  const framesLater = async (n) => {
    const start = (await state()).frames;
    await page.waitForFunction((f) => window.googlyState().frames >= f, start + n, { timeout: 20000 });
  };
  const pointOf = async (name) => {
    const p = await page.evaluate((n) => window.googlyPointOf(n), name);
    if (!p) throw new Error('no object ' + name);
    return p;
  };
  const tap = async (name) => {
    const p = await pointOf(name);
    await page.touchscreen.tap(p.x, p.y);
    await framesLater(3);
  };
  const cdp = await context.newCDPSession(page);
  // One finger from one object to another, a frame per step.
  const drag = async (from, to, steps = 12) => {
    const a = await pointOf(from), b = await pointOf(to);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: a.x, y: a.y, id: 1 }] });
    await framesLater(2);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, id: 1 }] });
      await framesLater(1);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await framesLater(3);
  };
  return { state, started, framesLater, pointOf, tap, drag };
}
