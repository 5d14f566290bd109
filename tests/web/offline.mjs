// The installable web game: googly-timeserver --site serves it and its clock
// on one origin; on a phone it has a manifest and icons, its service worker
// keeps it playable with no network at all, and once online again the daily
// reward is stamped by the same server's clock.
// Usage: node tests/web/offline.mjs SITE_DIR PLAYWRIGHT_CORE_DIR TIMESERVER_BINARY
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { gamePage, launchPhone } from './game-page.mjs';

const [siteArg, playwrightDir, timeserver] = process.argv.slice(2);
// A copy of the site, so the test can publish a new release of it.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'googly-offline-'));
const site = path.join(work, 'site');
// Times kept: a compressed copy is sent only while it is as new as its file.
fs.cpSync(path.resolve(siteArg), site, { recursive: true, preserveTimestamps: true });
const clockFile = path.join(work, 'clock');
fs.writeFileSync(clockFile, '2026-12-22 14:00:00\n');

// Starts the server (port 0: a free one) and resolves with its port once it listens.
function startServer(port) {
  const child = spawn(timeserver, ['--port', String(port), '--site', site, '--fake-clock', clockFile], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((ok, fail) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/listening on http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) ok({ child, port: Number(m[1]) });
    });
    child.on('exit', (code) => fail(new Error(`googly-timeserver ended (${code}): ${out}`)));
  });
}
const stopServer = (child) => new Promise((ok) => {
  if (child.exitCode !== null || child.signalCode !== null) return ok();
  child.once('exit', ok);
  child.kill('SIGTERM');
});

let passes = 0, failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (ok) passes++;
  else failures++;
}

// Width and height of a PNG, from its header.
function pngSize(bytes) {
  const b = Buffer.from(bytes);
  return b.toString('ascii', 1, 4) === 'PNG' ? [b.readUInt32BE(16), b.readUInt32BE(20)] : null;
}

let server = await startServer(0);
const base = `http://127.0.0.1:${server.port}/`;
const { browser, context, errors, watch } = await launchPhone(playwrightDir);
try {
  // Whatever the site's policy refuses, every page of the test reports.
  const refused = [];
  await context.exposeBinding('googlyReportRefused', (_, what) => refused.push(what));
  await context.addInitScript(() => document.addEventListener('securitypolicyviolation',
    (e) => window.googlyReportRefused(`${e.effectiveDirective} ${e.blockedURI}`)));
  const page = watch(await context.newPage());
  const { state, started, framesLater, tap, drag } = await gamePage(context, page);

  const reply = await page.goto(base);
  await started();
  const policy = reply.headers()['content-security-policy'] || '';
  check(/script-src 'self' 'wasm-unsafe-eval'/.test(policy) && reply.headers()['x-content-type-options'] === 'nosniff',
    `the page comes under the site's policy (${policy.slice(0, 60)}…)`);

  // What "Add to home screen" reads.
  const head = await page.evaluate(async () => {
    const link = (rel) => document.querySelector(`link[rel="${rel}"]`)?.href;
    const manifest = await (await fetch(link('manifest'))).json();
    const icons = [];
    for (const icon of [...manifest.icons, { src: link('apple-touch-icon'), purpose: 'apple-touch-icon' }]) {
      const r = await fetch(new URL(icon.src, link('manifest')));
      icons.push({ ...icon, ok: r.ok, type: r.headers.get('content-type'), bytes: [...new Uint8Array(await r.arrayBuffer()).slice(0, 24)] });
    }
    return { manifest, icons, favicon: link('icon') };
  });
  const m = head.manifest;
  check(m.name === 'Googly' && m.short_name === 'Googly', `the manifest names the game (${m.name} / ${m.short_name})`);
  check(m.display === 'fullscreen' && m.orientation === 'landscape', `fullscreen in landscape (${m.display}, ${m.orientation})`);
  check(/^#[0-9a-f]{6}$/i.test(m.theme_color || '') && /^#[0-9a-f]{6}$/i.test(m.background_color || ''), 'theme and background colours');
  const pngs = head.icons.filter((i) => i.type === 'image/png').map((i) => ({ ...i, size: pngSize(i.bytes) }));
  const has = (px, purpose) => pngs.some((i) => i.ok && i.size && i.size[0] === px && i.size[1] === px && (i.purpose || 'any').split(' ').includes(purpose));
  check(has(192, 'any') && has(512, 'any'), 'icons of 192 and 512 pixels');
  check(has(512, 'maskable'), 'a maskable icon');
  check(pngs.some((i) => i.purpose === 'apple-touch-icon' && i.ok && i.size[0] >= 120), 'an apple-touch-icon');
  check(head.icons.every((i) => i.ok), `every icon is there (${head.icons.filter((i) => !i.ok).map((i) => i.src)})`);
  check(!!head.favicon && !head.favicon.startsWith('data:'), `a page icon (${head.favicon})`);

  // The game's own files carry their content's hash and are kept for good; the page is asked for each time.
  const files = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
  const hashed = files.filter((f) => /googly\.[0-9a-f]{16}\.(js|wasm|data)$/.test(f));
  check(hashed.length === 3, `googly.js, .wasm and .data load under hashed names (${hashed.map((f) => path.basename(f))})`);
  const headers = {};
  for (const f of [...hashed, base, base + 'sw.js', base + 'manifest.webmanifest']) {
    const r = await fetch(f, { method: 'HEAD', headers: { 'Accept-Encoding': 'gzip, deflate, br' } });
    headers[path.basename(new URL(f).pathname) || 'index'] = [r.headers.get('content-type'), r.headers.get('cache-control'), r.headers.get('content-encoding'), r.headers.get('vary')];
  }
  const compressed = Object.entries(headers).filter(([, h]) => h[2] === 'br' && h[3] === 'Accept-Encoding').map(([k]) => k);
  check(hashed.every((f) => compressed.includes(path.basename(f))) && compressed.includes('index'),
    `the page and the game's files come in brotli to a browser that takes it (${compressed})`);
  const wasm = Object.entries(headers).find(([k]) => k.endsWith('.wasm'));
  check(wasm && wasm[1][0] === 'application/wasm' && /immutable/.test(wasm[1][1]), `the wasm file's type and caching (${wasm && wasm[1]})`);
  check(headers['manifest.webmanifest'][0] === 'application/manifest+json', `the manifest's type (${headers['manifest.webmanifest'][0]})`);
  check(['index', 'sw.js', 'manifest.webmanifest'].every((k) => headers[k][1] === 'no-cache'), 'the page, worker and manifest are revalidated');

  // The service worker takes the page, with every file of this version cached.
  const controlled = await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 }).then(() => true, () => false);
  check(controlled, 'a service worker controls the page');
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const keys = names.length ? await (await caches.open(names[0])).keys() : [];
    return { names, files: keys.map((k) => new URL(k.url).pathname) };
  });
  check(cached.names.length === 1 && cached.files.some((f) => /\.wasm$/.test(f)) && cached.files.some((f) => /\.data$/.test(f)),
    `one cache holds the game (${cached.names}: ${cached.files.length} files)`);

  // No network at all: the browser is offline and the server is gone.
  await context.setOffline(true);
  await stopServer(server.child);
  await page.goto(base + '?scene=1');
  await started();
  let s = await state();
  check(s.scene === 'level1', `offline, the installed game starts (${s.scene})`);
  await framesLater(30);
  await drag('Ball', 'BowlerHand');
  await page.waitForFunction(() => (window.googlyState().saved.levelAt || 0) >= 2, null, { timeout: 20000 }).catch(() => {});
  s = await state();
  check((s.saved.levelAt || 0) >= 2, `offline, level 1 is won by touch (levelAt ${s.saved.levelAt})`);

  // Offline the menu still runs; with no clock to ask, nothing gets a date.
  await page.goto(base + '?scene=MainMenu');
  await started();
  await framesLater(60);
  s = await state();
  check(s.scene === 'MainMenu' && !s.saved._date, `offline, the menu runs and dates nothing (${s.scene}, _date ${s.saved._date})`);

  // Online again, on the same origin: the claim is stamped by that server's clock.
  server = await startServer(new URL(base).port);
  await context.setOffline(false);
  await page.goto(base + '?scene=MainMenu');
  await started();
  await framesLater(90);
  const keys = (await state()).saved.SolKeyNo || 0;
  await tap('DailyRewardButton');
  await framesLater(40);
  await tap('RewardDay1');
  await page.waitForFunction(() => window.googlyState().saved._date === 20261222, null, { timeout: 20000 }).catch(() => {});
  s = await state();
  check(s.saved._date === 20261222 && s.saved._timer === '14:00:00', `the reward is stamped by the same-origin clock (${s.saved._date} ${s.saved._timer})`);
  check((s.saved.SolKeyNo || 0) > keys, `and pays keys (${keys} -> ${s.saved.SolKeyNo})`);

  // A new release: its worker fetches the whole new set while the old page
  // plays on, and takes over only once no page uses the old set.
  const page1 = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(site, 'index.html'), page1.replace('</head>', '<meta name="release" content="next">\n</head>'));
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  fs.writeFileSync(path.join(site, 'sw.js'), worker.replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = '$1next'"));
  const waiting = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    await reg.update();
    const w = reg.installing || reg.waiting;
    if (w && w.state !== 'installed') await new Promise((ok) => w.addEventListener('statechange', () => w.state !== 'installing' && ok()));
    return { waiting: !!reg.waiting, caches: await caches.keys() };
  });
  check(waiting.waiting && waiting.caches.length === 2, `the new release waits, fetched whole beside the old (${waiting.caches})`);
  const keysBefore = (await state()).saved.SolKeyNo;
  await page.close();
  const next = watch(await context.newPage());
  const after = await gamePage(context, next);
  await next.goto(base + '?scene=MainMenu');
  await after.started();
  const release = await next.evaluate(async () => ({
    marker: document.querySelector('meta[name="release"]')?.content, caches: await caches.keys(),
  }));
  check(release.marker === 'next' && release.caches.length === 1 && release.caches[0].endsWith('next'),
    `a new start runs the new release alone (${release.marker}, ${release.caches})`);
  check((await after.state()).saved.SolKeyNo === keysBefore, 'and keeps the saved progress');
  check(refused.length === 0, `the game ran under the policy, nothing refused${refused.length ? ': ' + refused.join('; ') : ''}`);
  check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join('; ') : ''}`);
} finally {
  await browser.close();
  await stopServer(server.child);
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
