// The browser's time request against a time service that misbehaves: a reply
// far over the game's 128 bytes is dropped as it arrives (announced or not),
// and one that trickles in ends at the request's deadline (its connect and
// read time-outs together), whatever the service goes on sending.
// Usage: node tests/web/replies.mjs SITE_DIR PLAYWRIGHT_CORE_DIR
import http from 'node:http';
import { serveSite, launchChromium, makeChecks, openGame } from './harness.mjs';

const [siteArg, playwrightDir] = process.argv.slice(2);
const site = await serveSite(siteArg);
const { check, finish } = makeChecks();

const kBody = 64 << 20;
// What the service saw of each reply: bytes sent, and whether the browser hung up first.
const seen = new Map();
const replies = {
  // 64 MiB, in pieces sent only as fast as the browser takes them.
  '/announced': (res, log) => flood(res, log, { 'Content-Length': kBody }),
  '/unannounced': (res, log) => flood(res, log, {}),
  // A byte every 100 ms for twenty seconds.
  '/trickle': (res, log) => {
    res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' });
    const timer = setInterval(() => {
      res.write('2');
      log.sent++;
      if (log.sent >= 200) { clearInterval(timer); res.end(); }
    }, 100);
    res.on('close', () => clearInterval(timer));
  },
};
function flood(res, log, headers) {
  res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain', ...headers });
  const piece = Buffer.alloc(64 << 10, 'x');
  const more = () => {
    while (log.sent < kBody && !res.destroyed) {
      log.sent += piece.length;
      if (!res.write(piece)) return res.once('drain', more);
    }
    if (!res.destroyed) res.end();
  };
  more();
}
const service = http.createServer((req, res) => {
  const path = new URL(req.url, 'http://x').pathname;
  const log = { started: Date.now(), sent: 0, ended: null, hungUp: false };
  seen.set(path, log);
  res.on('finish', () => { log.ended ??= Date.now(); });
  res.on('close', () => { log.hungUp = !res.writableFinished; log.ended ??= Date.now(); });
  (replies[path] || ((r) => { r.writeHead(404); r.end(); }))(res, log);
});
await new Promise((ok) => service.listen(0, '127.0.0.1', ok));
const serviceBase = `http://127.0.0.1:${service.address().port}`;

const browser = await launchChromium(playwrightDir);
try {
  for (const path of Object.keys(replies)) {
    // A context each: the service worker of one would answer the next page from its cache.
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
    // The floods keep the ten seconds a request has by default, time enough to read them whole;
    // the trickle gets one.
    const deadline = path === '/trickle' ? '&set=time.connect_seconds=0.5&set=time.read_seconds=0.5' : '';
    const query = `?scene=MainMenu&set=time.url=${serviceBase}${path}${deadline}`;
    const { page } = await openGame(context, site.base + 'debug.html' + query);
    // Beyond either deadline; the trickle alone would last twenty seconds.
    const until = Date.now() + 15000;
    while (!(seen.get(path)?.ended) && Date.now() < until) await new Promise((ok) => setTimeout(ok, 100));
    const log = seen.get(path);
    const took = log?.ended ? log.ended - log.started : null;
    if (path === '/trickle') {
      check(log && log.hungUp && took !== null && took < 5000,
        `${path}: the browser gave up at the deadline (after ${took} ms, ${log?.sent} bytes)`);
    } else {
      check(log && log.hungUp && log.sent < kBody / 2,
        `${path}: the browser stopped reading past the cap (${log?.sent} of ${kBody} bytes sent, after ${took} ms)`);
    }
    await context.close();
  }
} finally {
  await browser.close();
  service.close();
  site.close();
}
finish();
