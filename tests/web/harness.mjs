// What the browser tests share: a local server for the site (and the tests'
// debug page), Chromium, a PNG reader and the pass/fail count.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const here = path.dirname(fileURLToPath(import.meta.url));

// Serves the site on 127.0.0.1 at a free port; /debug.html comes from the tests.
export async function serveSite(siteDir) {
  const site = path.resolve(siteDir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname.replace(/\/$/, '/index.html'));
    const file = name === '/debug.html' ? path.join(here, 'debug.html') : path.join(site, name);
    if ((file !== path.join(here, 'debug.html') && !file.startsWith(site)) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Length': fs.statSync(file).size });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { base: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export function launchChromium(playwrightDir) {
  const { chromium } = createRequire(import.meta.url)(path.resolve(playwrightDir));
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
}

// Decodes an 8-bit RGB or RGBA PNG (what the browser's screenshots are) to RGBA rows.
export function decodePng(buf) {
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

export function makeChecks() {
  const counts = { passes: 0, failures: 0 };
  const check = (ok, what) => {
    console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
    if (ok) counts.passes++;
    else counts.failures++;
  };
  const finish = () => {
    console.log(`${counts.passes} passed, ${counts.failures} failed`);
    process.exit(counts.failures ? 1 : 0);
  };
  return { check, finish };
}

// A page of the game with its errors and console kept, and its hooks at hand.
export async function openGame(context, url, { timeout = 30000 } = {}) {
  const page = await context.newPage();
  const errors = [], warnings = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'warning') warnings.push(m.text());
    if (process.env.GOOGLY_WEB_VERBOSE || m.type() === 'error') console.log('  page: ' + m.text());
  });
  await page.goto(url);
  // On a phone held upright the game waits, not started, until it is turned.
  await page.waitForFunction(() => {
    const s = window.googlyState && window.googlyState();
    return s && (s.started ? s.frames >= 1 : s.turnShown);
  }, null, { timeout });
  return { page, errors, warnings, ...gameHooks(page) };
}

// The page's test hooks: its state, frames, object points and a real touch on them.
export function gameHooks(page) {
  const state = () => page.evaluate(() => window.googlyState());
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
  return { state, framesLater, pointOf, tap };
}
