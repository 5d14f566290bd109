// The web build in Chromium as a phone: it starts, draws, takes real touches,
// and keeps a won level across a reload (browser storage).
// Usage: node tests/web/smoke.mjs SITE_DIR PLAYWRIGHT_CORE_DIR [SCREENSHOT.png]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const [siteArg, playwrightDir, shotFile] = process.argv.slice(2);
const site = path.resolve(siteArg);
const { chromium } = createRequire(import.meta.url)(path.resolve(playwrightDir));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const file = path.join(site, decodeURIComponent(new URL(req.url, 'http://x').pathname.replace(/\/$/, '/index.html')));
  if (!file.startsWith(site) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/`;

// Decodes an 8-bit RGB or RGBA PNG (what the browser's screenshots are) to RGBA rows.
function decodePng(buf) {
  let pos = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('ascii', pos + 4, pos + 8), data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') { w = data.readUInt32BE(0); h = data.readUInt32BE(4); type = data[9]; if (data[8] !== 8 || data[12]) throw new Error('unexpected PNG'); }
    if (kind === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, raw = zlib.inflateSync(Buffer.concat(idat)), stride = w * bpp;
  const out = Buffer.alloc(w * h * 4), prev = Buffer.alloc(stride), cur = Buffer.alloc(stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? cur[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      cur[i] = (row[i] + pred) & 255;
    }
    for (let x = 0; x < w; x++) for (let k = 0; k < 4; k++) out[(y * w + x) * 4 + k] = k < bpp ? cur[x * bpp + k] : 255;
    cur.copy(prev);
  }
  return { w, h, rgba: out };
}

let passes = 0, failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (ok) passes++;
  else failures++;
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'] });
try {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (process.env.GOOGLY_WEB_VERBOSE || m.type() === 'error' || /googly:/.test(m.text())) console.log('  page: ' + m.text()); });

  const state = () => page.evaluate(() => window.googlyState());
  const framesLater = async (n) => {
    const start = (await state()).frames;
    await page.waitForFunction((f) => window.googlyState().frames >= f, start + n, { timeout: 20000 });
  };
  const tap = async (name) => {
    const p = await page.evaluate((n) => window.googlyPointOf(n), name);
    if (!p) throw new Error('no object ' + name);
    await page.touchscreen.tap(p.x, p.y);
    await framesLater(3);
  };

  const t0 = Date.now();
  await page.goto(base + '?scene=level9');
  await page.waitForFunction(() => window.Module && Module.googlyReady && window.googlyState().frames > 2, null, { timeout: 30000 });
  console.log(`  first frames after ${Date.now() - t0} ms`);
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

  for (let i = 0; i < 6; i++) await tap('Plus');
  s = await state();
  check(s.fingerDowns === 6 && s.mouseDowns === 0, `taps arrive as touches only (${s.fingerDowns} finger, ${s.mouseDowns} mouse presses)`);
  await tap('OK');
  await framesLater(120);
  s = await state();
  check((s.saved.levelAt || 0) >= 11, `winning level 9 by touch unlocks the next (levelAt ${s.saved.levelAt})`);
  await page.waitForFunction(() => window.googlyState().storageFlushes > 0, null, { timeout: 10000 }).catch(() => {});
  check((await state()).storageFlushes > 0, 'the win was flushed to browser storage');

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.googlyReady && window.googlyState().frames > 2, null, { timeout: 30000 });
  s = await state();
  check((s.saved.levelAt || 0) >= 11, `the unlock survives a reload (levelAt ${s.saved.levelAt})`);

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

  // Turning the phone to portrait: the canvas and the game follow.
  await page.setViewportSize({ width: 390, height: 844 });
  await framesLater(5);
  s = await state();
  check(s.drawable[0] === 390 * 2 && s.drawable[1] === 844 * 2, `the canvas follows a turn to portrait (${s.drawable})`);
  const plus = await page.evaluate(() => window.googlyPointOf('Plus'));
  check(plus && plus.x > 0 && plus.x < 390 && plus.y > 0 && plus.y < 844, `the puzzle stays on screen (Plus at ${plus && [plus.x, plus.y].map(Math.round)})`);
  check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join('; ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
