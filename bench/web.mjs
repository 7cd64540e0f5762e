// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The web site's benchmark, run by hand, in headless Chromium over file://:
//
//   node bench/web.mjs --site build/release/web [--runs 41] [--out FILE.json]
//
//   size      every file of the folder, and the zip beside it
//   start     what the start state reads before its load event, and its
//             first contentful paint against an empty page of 614 × 330
//             (one word of text in the teal background), loaded alternately,
//             each load in a fresh browser context of its own
//   clicks    from a click (its event's time stamp) until the new page's
//             picture is painted (Element Timing's render time), for the
//             first showing of each of the ten pages in a load; against the
//             same for an empty page whose links show a line of text
//
// Medians of all runs; the site and the baseline alternate, run by run.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { startChromium } from '../tests/e2e/chromium.mjs';

const options = { runs: '41' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
if (!options.site) {
  console.error('usage: node bench/web.mjs --site build/PRESET/web [--runs N] [--out FILE.json]');
  process.exit(2);
}
const site = fs.realpathSync(options.site);
const runs = Number(options.runs);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

// --- Sizes.
const files = fs.readdirSync(site).map((name) => ({ name, bytes: fs.statSync(path.join(site, name)).size }));
const total = files.reduce((sum, f) => sum + f.bytes, 0);
const zips = fs.readdirSync(path.dirname(site)).filter((name) => /^quelvara-.*-web\.zip$/.test(name));
const zipBytes = zips.length ? fs.statSync(path.join(path.dirname(site), zips[0])).size : null;
const dense = files.filter((f) => f.name.includes('@2x')).reduce((sum, f) => sum + f.bytes, 0);

// --- The baseline pages, written for this run.
const baselineFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'quelvara-web-bench-'));
process.on('exit', () => fs.rmSync(baselineFolder, { recursive: true, force: true }));
fs.writeFileSync(path.join(baselineFolder, 'empty.html'), '<!DOCTYPE html>\n<html lang="sk"><head><meta charset="utf-8">'
  + '<title>Quelvara</title></head><body style="margin:0"><div style="width:614px;height:330px;background:#008080">'
  + 'Quelvara</div></body></html>\n');
const pageNames = execFileSync('sh', ['-c', `grep -o 'section id="[^"]*"' "${site}/index.html" | cut -d'"' -f2`], { encoding: 'utf8' })
  .trim().split('\n');
fs.writeFileSync(path.join(baselineFolder, 'links.html'), '<!DOCTYPE html>\n<html lang="sk"><head><meta charset="utf-8">'
  + '<title>Quelvara</title><style>body{margin:0}p{display:none}p:target{display:block}</style></head>'
  + '<body style="background:#008080;width:614px;height:330px">'
  + pageNames.map((name, i) => `<a href="#${name}" style="position:absolute;left:450px;top:${10 + 28 * i}px">${name}</a>`).join('')
  + pageNames.map((name) => `<p id="${name}" elementtiming="${name}">Strana ${name}</p>`).join('')
  + '</body></html>\n');

const browser = await startChromium();
const { send } = browser;

// A fresh browser context with one page of 614 × 330 CSS pixels.
const freshPage = async () => {
  const { browserContextId } = await send('Target.createBrowserContext');
  const { targetId } = await send('Target.createTarget', { url: 'about:blank', browserContextId });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = (method, params) => send(method, params, sessionId);
  await page('Page.enable');
  await page('Network.enable');
  await page('Emulation.setDeviceMetricsOverride', { width: 614, height: 330, deviceScaleFactor: 1, mobile: false });
  return { browserContextId, sessionId, page };
};
// The events of every session, kept by session; and listeners waiting for
// one.
const events = new Map();
const waiting = [];
const sessionEvents = (sessionId) => {
  if (!events.has(sessionId)) events.set(sessionId, []);
  return events.get(sessionId);
};
browser.onAnyEvent((sessionId, method, params) => {
  sessionEvents(sessionId).push({ method, params });
  for (const { sessionId: wanted, listener } of waiting) if (wanted === sessionId) listener(method, params);
});
const listen = (sessionId, listener) => waiting.push({ sessionId, listener });

const evaluateIn = async (page, expression) => {
  const { result, exceptionDetails } = await page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
  return result.value;
};

// Loads url in a fresh context; returns the first contentful paint and the
// files read before the load event.
const loadFresh = async (url) => {
  const fresh = await freshPage();
  const seen = sessionEvents(fresh.sessionId);
  const loaded = new Promise((resolve) => listen(fresh.sessionId, (method) => method === 'Page.loadEventFired' && resolve()));
  await fresh.page('Page.navigate', { url });
  await loaded;
  const beforeLoad = seen.filter((e) => e.method === 'Network.requestWillBeSent').map((e) => e.params.request.url);
  const [fcp, firstPaint] = await evaluateIn(fresh.page, `new Promise((resolve) => new PerformanceObserver((list, observer) => {
    const entry = performance.getEntriesByName('first-contentful-paint')[0];
    const first = performance.getEntriesByName('first-paint')[0];
    if (entry) { observer.disconnect(); resolve([entry.startTime, first ? first.startTime : null]); }
  }).observe({ type: 'paint', buffered: true }))`);
  return { fresh, fcp, firstPaint, beforeLoad };
};
const dispose = (fresh) => send('Target.disposeBrowserContext', { browserContextId: fresh.browserContextId });

// Clicks every link that shows a page for the first time in this load, and
// returns, per page, the time from the click to the paint of its picture.
const clickTimes = async (fresh, selectorOf) => {
  await evaluateIn(fresh.page, `(() => {
    window.quelvaraClicks = [];
    window.quelvaraPaints = {};
    addEventListener('click', (e) => quelvaraClicks.push(e.timeStamp), true);
    new PerformanceObserver((list) => { for (const e of list.getEntries()) quelvaraPaints[e.identifier] = e.renderTime || e.loadTime; })
      .observe({ type: 'element', buffered: true });
    for (const picture of document.querySelectorAll('.page > img')) picture.setAttribute('elementtiming', picture.parentElement.id);
  })()`);
  // Let the pictures the start does not show be read, as a user's first
  // click would come later than this.
  await new Promise((r) => setTimeout(r, 300));
  const times = [];
  for (const name of pageNames) {
    const point = JSON.parse(await evaluateIn(fresh.page, `JSON.stringify((() => {
      const link = ${selectorOf(name)};
      if (!link) return null;
      const r = link.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    })())`));
    if (!point) continue;
    const before = await evaluateIn(fresh.page, 'quelvaraClicks.length');
    for (const type of ['mousePressed', 'mouseReleased']) {
      await fresh.page('Input.dispatchMouseEvent', { type, x: point.x, y: point.y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
    }
    const time = await evaluateIn(fresh.page, `new Promise((resolve) => {
      const wait = (n) => (quelvaraPaints[${JSON.stringify(name)}] !== undefined || n > 200
        ? resolve(quelvaraPaints[${JSON.stringify(name)}] - quelvaraClicks[${before}])
        : setTimeout(() => wait(n + 1), 5));
      wait(0);
    })`);
    if (Number.isFinite(time)) times.push(time);
  }
  return times;
};

// The site's links to each page: the entry that opens it, or a hand on the
// page shown that leads to it, whichever is visible.
const siteLink = (name) => `[...document.querySelectorAll('a[href="#${name}"]')].find((a) => a.checkVisibility())`;
const baselineLink = (name) => `document.querySelector('a[href="#${name}"]')`;
// The walk clicks the pages in the order of the document, which puts every
// chapter's first page before its second and third, so each is reached.

const result = {
  date: new Date().toISOString(), host: os.cpus()[0]?.model, cores: os.cpus().length, load: os.loadavg()[0],
  chromium: execFileSync(process.env.QUELVARA_CHROMIUM || 'chromium', ['--version'], { encoding: 'utf8' }).trim(),
  runs, size: { total, files: files.length, dense, zip: zipBytes, largest: files.sort((a, b) => b.bytes - a.bytes).slice(0, 3) },
  start: { site: [], empty: [], ratios: [], siteFirstPaint: [], requests: null }, clicks: { site: [], baseline: [] },
};

// Warm-up, then alternate.
for (let run = -2; run < runs; run += 1) {
  const order = run % 2 === 0 ? ['site', 'empty'] : ['empty', 'site'];
  const fcp = {};
  for (const which of order) {
    const url = which === 'site' ? `file://${site}/index.html` : `file://${baselineFolder}/empty.html`;
    const loaded = await loadFresh(url);
    fcp[which] = loaded.fcp;
    if (which === 'site' && run >= 0) {
      result.start.siteFirstPaint.push(loaded.firstPaint);
      result.start.requests ??= loaded.beforeLoad.map((u) => path.basename(u));
      result.clicks.site.push(...await clickTimes(loaded.fresh, siteLink));
    }
    await dispose(loaded.fresh);
    if (which === 'empty' && run >= 0) {
      const links = await loadFresh(`file://${baselineFolder}/links.html`);
      result.clicks.baseline.push(...await clickTimes(links.fresh, baselineLink));
      await dispose(links.fresh);
    }
  }
  if (run < 0) continue;
  result.start.site.push(fcp.site);
  result.start.empty.push(fcp.empty);
  result.start.ratios.push(fcp.site / fcp.empty);
}

const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`folder: ${kB(total)} in ${files.length} files (${kB(dense)} of them the @2x pictures); zip ${zipBytes === null ? '-' : kB(zipBytes)}`);
console.log(`start reads before its load event: ${result.start.requests.join(' ')}`);
console.log(`first contentful paint, ${runs} runs: site ${ms(median(result.start.site))}, empty page ${ms(median(result.start.empty))}, `
  + `paired median × ${median(result.start.ratios).toFixed(2)}; the site's first paint (no picture yet) ${ms(median(result.start.siteFirstPaint))}`);
console.log(`click to the new page's paint: site median ${ms(median(result.clicks.site))}, p90 ${ms(percentile(result.clicks.site, 0.9))}, `
  + `max ${ms(Math.max(...result.clicks.site))} (${result.clicks.site.length} clicks); `
  + `links to a line of text: median ${ms(median(result.clicks.baseline))}, p90 ${ms(percentile(result.clicks.baseline, 0.9))}`);
if (options.out) fs.writeFileSync(options.out, `${JSON.stringify(result, null, 1)}\n`);
await send('Browser.close').catch(() => {});
process.exit(0);
