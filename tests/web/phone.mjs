// The web build as a new phone player meets it (touch, device pixel ratio 3),
// upright and turned, and on windows of other shapes: the turn screen, no
// closed panel in sight, finger-sized toolbar, a capped canvas, safe page
// parameters and a hidden tab that goes quiet.
// Usage: node tests/web/phone.mjs SITE_DIR PLAYWRIGHT_CORE_DIR [PICTURE_DIR]
import fs from 'node:fs';
import path from 'node:path';
import { serveSite, launchChromium, decodePng, makeChecks, openGame } from './harness.mjs';

const [siteArg, playwrightDir, pictureDir] = process.argv.slice(2);
const server = await serveSite(siteArg);
const { check, finish } = makeChecks();
const browser = await launchChromium(playwrightDir);
const upright = { width: 390, height: 844 }, landscape = { width: 844, height: 390 };
const phone = { viewport: upright, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
if (pictureDir) fs.mkdirSync(pictureDir, { recursive: true });

async function picture(page, name) {
  const png = await page.screenshot(pictureDir ? { path: path.join(pictureDir, name + '.png') } : {});
  return decodePng(png);
}

// Pixels outside the 4:3 safe area with a colour of a closed panel: the card's
// cream, or the win shade over the sky or the grass. (Navy outlines are left
// out: a level's own background art may reach past the safe area.)
const panelColours = [[0xff, 0xf8, 0xe7], [75, 109, 138], [48, 95, 73]];
function panelPixelsOutsideSafeArea(img) {
  const scale = Math.min(img.w / 800, img.h / 600), sw = 800 * scale, sh = 600 * scale;
  const x0 = (img.w - sw) / 2, y0 = (img.h - sh) / 2;
  // The ad banner along the bottom of the view is no panel.
  const bannerTop = img.h - Math.ceil(40 * scale);
  let found = 0, outside = 0;
  for (let y = 0; y < bannerTop; y += 2)
    for (let x = 0; x < img.w; x += 2) {
      if (x >= x0 - 2 && x < x0 + sw + 2 && y >= y0 - 2 && y < y0 + sh + 2) continue;
      outside++;
      const i = (y * img.w + x) * 4, px = img.rgba;
      if (panelColours.some((c) => Math.abs(px[i] - c[0]) + Math.abs(px[i + 1] - c[1]) + Math.abs(px[i + 2] - c[2]) < 24)) found++;
    }
  return { found, outside };
}

try {
  // Upright, then turned: the turn screen while the game waits to start, then the game.
  {
    const context = await browser.newContext(phone);
    const g = await openGame(context, server.base + 'debug.html?scene=level9');
    await sleep(500);
    let s = await g.state();
    check(s.turnShown && !s.started && s.frames === 0, `upright, the turn screen shows and the game waits to start (shown ${s.turnShown}, started ${s.started})`);
    const bothDownloaded = () => performance.getEntriesByType('resource').filter((r) => /\.(wasm|data)$/.test(r.name)).length === 2;
    const fetched = await g.page.waitForFunction(bothDownloaded, null, { timeout: 20000 }).then(() => true, () => false);
    check(fetched, "upright, the game's code and data still download for when the phone turns");
    const afterPaint = await g.page.evaluate(() => {
      const paint = performance.getEntriesByName('first-paint')[0];
      const code = performance.getEntriesByType('resource').find((r) => r.name.endsWith('.wasm'));
      return paint && code ? code.startTime - paint.startTime : null;
    });
    check(afterPaint !== null && afterPaint >= 0, `upright, the page paints before the game downloads (${afterPaint?.toFixed(0)} ms after the first paint)`);
    const img = await picture(g.page, 'upright');
    let yellow = 0;
    for (let i = 0; i < img.rgba.length; i += 4) if (Math.abs(img.rgba[i] - 0xff) + Math.abs(img.rgba[i + 1] - 0xc8) + Math.abs(img.rgba[i + 2] - 0x3d) < 30) yellow++;
    check(yellow > 1000, `the turn screen shows its picture (${yellow} yellow pixels)`);
    const before = s.frames;
    await sleep(500);
    check((await g.state()).frames === before, 'no frames run while upright');

    await g.page.setViewportSize(landscape);
    await g.framesLater(10);
    s = await g.state();
    check(s.started && !s.turnShown && !s.away && s.scene === 'level9', `turned, the game starts (${s.scene}, turn screen ${s.turnShown})`);
    check(s.fullscreenShown, 'a touch phone in landscape has a fullscreen button');
    check(s.drawable[0] === 844 * 2 && s.drawable[1] === 390 * 2, `the canvas is drawn at most at pixel ratio 2 (${s.drawable} at DPR 3)`);
    await picture(g.page, 'landscape-level9');
    check(s.questionPx >= 14, `the question reads at ${s.questionPx?.toFixed(1)} CSS px (at least 14)`);

    // A finger 18 CSS px off a toolbar button's centre still presses it. The
    // finger slides away before it lifts, so nothing is clicked. The touches
    // are the page's own events on the canvas, which is what SDL listens to
    // (the browser's input pipeline takes seconds a touch on a busy machine).
    const touch = (type, x, y) => g.page.evaluate(([type, x, y]) => {
      const canvas = document.getElementById('canvas');
      const t = new Touch({ identifier: 7, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y, screenX: x, screenY: y });
      const list = type === 'touchend' ? [] : [t];
      canvas.dispatchEvent(new TouchEvent(type, { touches: list, targetTouches: list, changedTouches: [t], bubbles: true, cancelable: true }));
    }, [type, x, y]);
    const press = async (x, y) => {
      await touch('touchstart', x, y);
      await g.framesLater(2);
      const pressed = (await g.state()).selected;
      await touch('touchmove', 40, 150);
      await g.framesLater(2);
      await touch('touchend', 40, 150);
      await g.framesLater(2);
      return pressed;
    };
    const centre = async (name) => g.page.evaluate((n) => window.googlyPointOf(n), name);
    // Each press aims at another button than the last, so a miss cannot read as a hit.
    const buttons = ['HelpButton', 'HintButton', 'SkipButton', 'VideoButton', 'RestartButton', 'BackButton'];
    const missed = Object.fromEntries(buttons.map((b) => [b, []]));
    for (const [dx, dy] of [[18, 0], [-18, 0], [0, 18], [0, -18]])
      for (const name of buttons) {
        const c = await centre(name);
        if ((await press(c.x + dx, c.y + dy)) !== name) missed[name].push(`${dx},${dy}`);
      }
    for (const name of buttons)
      check(missed[name].length === 0, `${name} takes a finger 18 px off its centre${missed[name].length ? ' (missed at ' + missed[name].join(' ') + ')' : ''}`);
    check((await g.state()).scene === 'level9', 'pressing without letting go clicked nothing');

    // Upright again once started: the game waits, and goes on where it was when turned back.
    await g.page.setViewportSize(upright);
    await sleep(300);
    const u1 = await g.state();
    await sleep(500);
    const u2 = await g.state();
    check(u2.turnShown && u2.away && u2.frames === u1.frames, `upright again, the game stops its frames (frames ${u1.frames}->${u2.frames}, away ${u2.away})`);
    await g.page.setViewportSize(landscape);
    await g.framesLater(10);
    s = await g.state();
    check(!s.turnShown && !s.away && s.scene === 'level9', `turned back, the game goes on where it was (${s.scene})`);

    // A hidden tab: no frames, no audio callback, the audio context suspended.
    await g.page.touchscreen.tap(40, 150);  // a touch on the sky lets the audio start
    await g.page.waitForFunction(() => window.googlyState().audioMixes > 0, null, { timeout: 10000 }).catch(() => {});
    const setHidden = (hidden) => g.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    s = await g.state();
    check(s.audio === 'running' && s.audioMixes > 0, `sound plays in a shown tab (${s.audio}, ${s.audioMixes} mixes)`);
    // The music is the shipped Ogg Vorbis file: heard only if the page's mixer reads it.
    await g.page.waitForFunction(() => window.googlyState().audioPeak > 1000, null, { timeout: 5000 }).catch(() => {});
    s = await g.state();
    check(s.audioPeak > 1000 && s.audioPeak < 32767, `the music is heard and never at full scale (peak ${s.audioPeak})`);
    await setHidden(true);
    await sleep(400);
    const h1 = await g.state();
    await sleep(800);
    const h2 = await g.state();
    check(h2.away && h2.audio === 'suspended', `a hidden tab suspends the audio (${h2.audio})`);
    check(h2.audioMixes === h1.audioMixes && h2.frames === h1.frames && h2.presents === h1.presents,
      `a hidden tab runs no audio callback and no frames (mixes ${h1.audioMixes}->${h2.audioMixes}, frames ${h1.frames}->${h2.frames})`);
    await setHidden(false);
    await g.framesLater(10);
    await sleep(500);
    const h3 = await g.state();
    check(!h3.away && h3.audio === 'running' && h3.audioMixes > h2.audioMixes, `showing it again resumes them (${h3.audio}, ${h3.audioMixes} mixes)`);
    check(g.errors.length === 0, `no page errors${g.errors.length ? ': ' + g.errors.join('; ') : ''}`);
    await context.close();
  }

  // Tablets in landscape: the fullscreen button never covers a toolbar button.
  for (const viewport of [{ width: 1024, height: 768 }, { width: 1366, height: 1024 }, landscape]) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    const g = await openGame(context, server.base + 'debug.html?scene=level9');
    await g.framesLater(10);
    const s = await g.state();
    const box = await g.page.evaluate(() => document.getElementById('fullscreen').getBoundingClientRect().toJSON());
    const covered = [];
    for (const name of ['HintButton', 'SkipButton', 'VideoButton', 'RestartButton', 'BackButton']) {
      const c = await g.pointOf(name);
      // A finger's width around the button's centre.
      if (c.x + 22 > box.left && c.x - 22 < box.right && c.y + 22 > box.top && c.y - 22 < box.bottom) covered.push(name);
    }
    check(s.fullscreenShown && covered.length === 0,
      `at ${viewport.width}x${viewport.height} the fullscreen button shows and covers no toolbar button${covered.length ? ' (covers ' + covered.join(', ') + ')' : ''}`);
    await context.close();
  }

  // Reduced motion: the system's wish opens panels without a slide, and the
  // menu's switch lets the player choose otherwise, kept in the store.
  for (const reducedMotion of ['reduce', 'no-preference']) {
    const context = await browser.newContext({ ...phone, viewport: landscape, reducedMotion });
    const g = await openGame(context, server.base + 'debug.html?scene=MainMenu');
    await g.framesLater(5);
    const asked = reducedMotion === 'reduce';
    check((await g.state()).reducedMotion === asked, `with prefers-reduced-motion ${reducedMotion}, googlyState().reducedMotion is ${asked}`);
    // The system's setting changed while the game runs is followed, there and back.
    for (const [media, wanted] of [[asked ? 'no-preference' : 'reduce', !asked], [reducedMotion, asked]]) {
      await g.page.emulateMedia({ reducedMotion: media });
      await g.framesLater(2);
      const now = (await g.state()).reducedMotion;
      check(now === wanted, `prefers-reduced-motion turned to ${media} while running: googlyState().reducedMotion is ${now}, wanted ${wanted}`);
    }
    await g.tap('SettingsButton');
    const early = await g.page.evaluate(() => window.googlyPointOf('SettingsTitle'));
    await g.framesLater(40);
    const settled = await g.pointOf('SettingsTitle');
    const still = early && Math.abs(early.x - settled.x) < 1 && Math.abs(early.y - settled.y) < 1;
    check(still === asked, `${asked ? 'with' : 'without'} reduced motion the settings panel ${asked ? 'is in place at once' : 'slides in'} (${JSON.stringify(early)} then ${JSON.stringify(settled)})`);
    await g.tap('MotionButton');
    const s = await g.state();
    check(s.reducedMotion === !asked && s.saved.reducedMotion === (asked ? 0 : 1), `the menu's motion switch turns it ${asked ? 'off' : 'on'} and keeps the choice (${s.reducedMotion}, saved ${s.saved.reducedMotion})`);
    await context.close();
  }

  // Other screen shapes, in a desktop browser: more background, never a closed panel.
  for (const [w, h] of [[390, 844], [844, 390], [1600, 600], [800, 800], [2560, 1080]]) {
    const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: 1 });
    for (const scene of ['level9', 'MainMenu']) {
      const g = await openGame(context, server.base + 'debug.html?scene=' + scene);
      await g.framesLater(40);
      const s = await g.state();
      const { found, outside } = panelPixelsOutsideSafeArea(await picture(g.page, `${scene}-${w}x${h}`));
      // A parked shade or card fills a margin; a level's outlines are thin lines.
      check(!s.turnShown && found <= outside * 0.02, `${scene} at ${w}x${h} shows no closed panel (${found} of ${outside} pixels outside the safe area)`);
      await g.page.close();
    }
    await context.close();
  }

  // What a link may ask of the release page.
  {
    const context = await browser.newContext({ ...phone, viewport: landscape });
    const cases = [
      ['?set=garbage', (s, w) => w.some((t) => /ignored set=garbage/.test(t))],
      ['?set=time.url', (s, w) => w.some((t) => /ignored set=time.url/.test(t))],
      ['?set==x', (s, w) => w.some((t) => /ignored set==x/.test(t))],
      ['?set=%zz', (s, w) => w.some((t) => /ignored/.test(t))],
      ['?set=reward.day1=1000', (s, w) => w.some((t) => /ignored set=reward.day1/.test(t))],
      ['?set=ads.banner=not-ready', (s, w) => w.some((t) => /ignored set=ads.banner/.test(t))],
      ['?scene=level9', (s) => s.scene === 'MainMenu'],
      ['?scene=1', (s) => s.scene === 'level1'],
      ['?scene=nowhere', (s) => s.scene === 'MainMenu'],
      ['?sound=OFF', (s) => s.audio === 'none'],
      ['?sound=0', (s) => s.audio === 'none'],
      ['?sound=On', (s) => s.audio !== 'none'],
    ];
    for (const [query, ok] of cases) {
      const g = await openGame(context, server.base + 'index.html' + query);
      // Past the tenth frame, when the sound opens.
      await g.framesLater(20);
      const s = await g.state();
      check(!s.error && g.errors.length === 0 && ok(s, g.warnings), `${query}: the game runs and takes only what is safe (${s.scene}, audio ${s.audio}${g.warnings.length ? ', warned: ' + g.warnings.join(' | ') : ''})`);
      await g.page.close();
    }
    const disk = await context.newPage();
    await disk.goto('file://' + path.resolve(siteArg, 'index.html'));
    await sleep(500);
    const text = await disk.evaluate(() => document.getElementById('status').textContent);
    check(/serve this folder over http/i.test(text), `opened from disk, the page says how to serve it ("${text.slice(0, 60)}…")`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
finish();
