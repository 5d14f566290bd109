// A still screen costs the phone nothing: the menu left alone puts (almost) no
// pictures on the canvas while its logic keeps time, and a tap still draws.
// Usage: node tests/web/still.mjs SITE_DIR PLAYWRIGHT_CORE_DIR
import { serveSite, launchChromium, makeChecks, openGame } from './harness.mjs';

const [siteArg, playwrightDir] = process.argv.slice(2);
const server = await serveSite(siteArg);
const { check, finish } = makeChecks();
const browser = await launchChromium(playwrightDir);
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

try {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const g = await openGame(context, server.base + 'debug.html?scene=MainMenu');
  await sleep(2000);  // the splash of the menu's first frames is over
  const s0 = await g.state();
  await sleep(4000);
  const s1 = await g.state();
  const presents = s1.presents - s0.presents, frames = s1.frames - s0.frames;
  console.log(`  still menu, 4 s: ${presents} presents, ${frames} logic frames`);
  check(presents <= 8, `a still menu puts at most 8 pictures on the canvas in 4 s (${presents})`);
  check(frames > 60, `its logic keeps running meanwhile (${frames} frames)`);

  const before = await g.page.screenshot();
  await g.tap('SettingsButton');
  await g.framesLater(30);
  const s2 = await g.state();
  const after = await g.page.screenshot();
  check(s2.presents > s1.presents, `a tap draws (${s2.presents - s1.presents} presents after it)`);
  check(!before.equals(after), 'the tap shows on the canvas');
  check(g.errors.length === 0, `no page errors${g.errors.length ? ': ' + g.errors.join('; ') : ''}`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}
finish();
