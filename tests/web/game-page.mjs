import { gameHooks, launchChromium } from './harness.mjs';

// Drives the game in a browser page through the page's test hooks
// (googlyState, googlyPointOf) and real touches, as a phone would.

// Chromium as a landscape phone with touch; `errors` collects the page errors
// of every page that `watch` is given.
export async function launchPhone(playwrightDir) {
  const browser = await launchChromium(playwrightDir);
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
  const { state, framesLater, pointOf, tap } = gameHooks(page);
  // Resolves once the game runs its first frames after a (re)load.
  const started = () => page.waitForFunction(() => window.Module && Module.googlyReady && window.googlyState().frames > 2, null, { timeout: 60000 });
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
