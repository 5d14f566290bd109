// How soon the page shows the game's first frame after navigation, on localhost
// in headless Chromium as a landscape phone: the menu (what a player opens) and
// level 9 (a full level). Each round is a fresh browser context, so nothing is
// cached or saved; one page load first warms the browser itself.
// Usage: node bench/web-first-frame.mjs SITE_DIR PLAYWRIGHT_CORE_DIR [ROUNDS]
// (scripts/test-web.sh builds the site; NODE_PATH=/usr/share/nodejs)
import { serveSite, launchChromium } from '../tests/web/harness.mjs';

const [site, playwrightDir, roundsArg = '9'] = process.argv.slice(2);
if (!site || !playwrightDir) {
  console.error('usage: node bench/web-first-frame.mjs SITE_DIR PLAYWRIGHT_CORE_DIR [ROUNDS]');
  process.exit(2);
}
const rounds = Math.max(1, Number(roundsArg) || 9);
const server = await serveSite(site);
const browser = await launchChromium(playwrightDir);
const pages = { menu: 'index.html', level9: 'debug.html?scene=level9' };

// Milliseconds from navigation to the game's first presented frame, and to its code running.
async function load(path) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(server.base + path);
  await page.waitForFunction(() => performance.getEntriesByName('googly-first-frame').length > 0, null, { timeout: 30000 });
  const at = await page.evaluate(() => performance.getEntriesByName('googly-first-frame')[0].startTime);
  await context.close();
  return at;
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
await load(pages.menu);
const times = Object.fromEntries(Object.keys(pages).map((k) => [k, []]));
for (let r = 0; r < rounds; r++) for (const [k, path] of Object.entries(pages)) times[k].push(await load(path));
for (const [k, xs] of Object.entries(times))
  console.log(`${k.padEnd(7)} first frame after navigation: median ${median(xs).toFixed(0)} ms, min ${Math.min(...xs).toFixed(0)}, max ${Math.max(...xs).toFixed(0)} (${rounds} loads)`);
await browser.close();
server.close();
