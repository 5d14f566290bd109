// Lighthouse's mobile report on the built site, served as a player gets it:
// googly-timeserver --site on 127.0.0.1 (compressed files, the page's policy),
// the installed Chromium. Lighthouse's own defaults: a mid-range phone held
// upright, a slow 4G line and a four times slower processor, simulated.
// Prints the median of each figure over the runs, and the bytes over the wire.
// Usage: node bench/web-lighthouse.mjs SITE_DIR TIMESERVER_BINARY LIGHTHOUSE_DIR [RUNS]
// (scripts/setup-web.sh --browser installs Lighthouse into build/web-test/node_modules/lighthouse)
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [site, timeserver, lighthouseDir, runsArg = '3'] = process.argv.slice(2);
if (!site || !timeserver || !lighthouseDir) {
  console.error('usage: node bench/web-lighthouse.mjs SITE_DIR TIMESERVER_BINARY LIGHTHOUSE_DIR [RUNS]');
  process.exit(2);
}
const runs = Math.max(1, Number(runsArg) || 3);
const cli = path.join(path.resolve(lighthouseDir), 'cli', 'index.js');

const server = spawn(timeserver, ['--port', '0', '--site', path.resolve(site)], { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((ok, fail) => {
  let out = '';
  server.stdout.on('data', (d) => {
    out += d;
    const m = out.match(/listening on http:\/\/127\.0\.0\.1:(\d+)\//);
    if (m) ok(Number(m[1]));
  });
  server.on('exit', (code) => fail(new Error(`googly-timeserver ended (${code}): ${out}`)));
});

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'googly-lighthouse-'));
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index'];
const reports = [];
try {
  for (let r = 0; r < runs; r++) {
    const out = path.join(work, `report-${r}.json`);
    execFileSync(process.execPath, [cli, `http://127.0.0.1:${port}/`, '--output=json', `--output-path=${out}`, '--quiet',
      `--only-categories=${categories.join(',')}`,
      // Headless Chromium draws WebGL only in software.
      '--chrome-flags=--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader'],
    { env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH || '/usr/bin/chromium' }, stdio: ['ignore', 'ignore', 'inherit'] });
    reports.push(JSON.parse(fs.readFileSync(out, 'utf8')));
  }
} finally {
  server.kill('SIGTERM');
  fs.rmSync(work, { recursive: true, force: true });
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
for (const c of categories) {
  const scores = reports.map((rep) => Math.round(rep.categories[c].score * 100));
  console.log(`${c.padEnd(25)} ${median(scores)} (${scores.join(', ')})`);
}
for (const m of metrics) {
  const values = reports.map((rep) => rep.audits[m].numericValue);
  const unit = m === 'cumulative-layout-shift' ? '' : ' ms';
  console.log(`${m.padEnd(25)} ${median(values).toFixed(unit ? 0 : 3)}${unit} (${values.map((v) => v.toFixed(unit ? 0 : 3)).join(', ')})`);
}
const bytes = reports.map((rep) => rep.audits['total-byte-weight'].numericValue);
console.log(`${'over the wire'.padEnd(25)} ${(median(bytes) / 1048576).toFixed(2)} MiB`);
// What kept a score below 100: each failed audit that counts, once.
const failing = new Set();
for (const rep of reports)
  for (const c of categories)
    for (const ref of rep.categories[c].auditRefs)
      if (ref.weight > 0 && rep.audits[ref.id].score !== null && rep.audits[ref.id].score < 0.9) failing.add(`${c}: ${ref.id} (${rep.audits[ref.id].displayValue || rep.audits[ref.id].score})`);
for (const f of failing) console.log(`  below: ${f}`);
