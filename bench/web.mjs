// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The web site's benchmark, in headless Chromium over file:// (run by
// bench/run.py's part "web", or by hand):
//
//   node bench/web.mjs --site build/release/web [--runs 41] [--out FILE.json] [--settle MS] [--paced]
//
//   size      every file of the folder, and the zip beside it
//   start     what the start state reads before its load event, and its
//             first contentful paint against an empty page of 614 × 330
//             (one word of text in the teal background) and against the
//             least a page can do to show the start's pixels: the same
//             empty page holding one picture, the site's own start taken as
//             a PNG screenshot (written into the page as a data: address);
//             the three loaded in turn, each load in a fresh browser
//             context of its own
//   clicks    from a click (its event's time stamp) until the new page's
//             picture is painted (Element Timing's render time), for the
//             first showing of each page in a load; against the
//             same for an empty page whose links show a line of text
//
// Every fresh context opens a window of its own, and headless Chromium
// builds its browser furniture for it (its address bar's pop-up, a page of
// its own) for a second or more after; a load started at once shares the
// two cores with that work. Each load therefore waits --settle ms (2000)
// after its window is opened.
//
// Frames are not paced by a display: Chromium draws as soon as a frame is
// ready (--disable-gpu-vsync --disable-frame-rate-limit), so that a click's
// time is the page's own work rather than the wait for the next tick of the
// 60 Hz clock that headless Chromium draws on without a GPU (on a screen
// that wait is up to a frame, as for any page); --paced keeps the clock.
// Both flags apply to the site and its baselines alike.
//
// The figures are summaries (medians, quartiles, p90, counts); a click
// whose page was not painted within two seconds, or a page no visible link
// leads to, fails the run (status 1), after the figures are written.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { ChromiumFlags, startChromium } from '../tests/e2e/chromium.mjs';

const options = { runs: '41', settle: '2000', paced: false };
for (let i = 2; i < process.argv.length; i += 1) {
  const name = process.argv[i].replace(/^--/, '');
  if (name === 'paced') options.paced = true;
  else options[name] = process.argv[++i];
}
if (!options.site) {
  console.error('usage: node bench/web.mjs --site build/PRESET/web [--runs N] [--out FILE.json] [--settle MS] [--paced]');
  process.exit(2);
}
const site = fs.realpathSync(options.site);
const runs = Number(options.runs);
const settle = Number(options.settle);
const FramePacing = options.paced ? [] : ['--disable-gpu-vsync', '--disable-frame-rate-limit'];
// The quantile p of values, interpolated between neighbours.
const quantile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (sorted.length - 1) * p;
  const low = Math.floor(at);
  return sorted[low] + (sorted[Math.ceil(at)] - sorted[low]) * (at - low);
};
const median = (values) => quantile(values, 0.5);
const round = (value) => Math.round(value * 100) / 100;
const summary = (values) => (values.length ? {
  count: values.length, median: round(median(values)), q1: round(quantile(values, 0.25)),
  q3: round(quantile(values, 0.75)), p90: round(quantile(values, 0.9)), max: round(Math.max(...values)),
} : { count: 0 });

// --- Sizes.
const files = fs.readdirSync(site).map((name) => ({ name, bytes: fs.statSync(path.join(site, name)).size }));
const total = files.reduce((sum, f) => sum + f.bytes, 0);
const zips = fs.readdirSync(path.dirname(site)).filter((name) => /^quelvara-.*-web\.zip$/.test(name));
const zipBytes = zips.length ? fs.statSync(path.join(path.dirname(site), zips[0])).size : null;
const dense = files.filter((f) => f.name.includes('@2x')).reduce((sum, f) => sum + f.bytes, 0);

// --- The baseline pages, written for this run.
const baselineFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'quelvara-web-bench-'));
process.on('exit', () => fs.rmSync(baselineFolder, { recursive: true, force: true }));
// An empty page of 614 × 330, the teal stage holding only content.
const stagePage = (name, content) => fs.writeFileSync(path.join(baselineFolder, name),
  '<!DOCTYPE html>\n<html lang="sk"><head><meta charset="utf-8"><title>Quelvara</title></head><body style="margin:0">'
  + `<div style="width:614px;height:330px;background:#008080">${content}</div></body></html>\n`);
stagePage('empty.html', 'Quelvara');
const pageNames = execFileSync('sh', ['-c', `grep -o 'section id="[^"]*"' "${site}/index.html" | cut -d'"' -f2`], { encoding: 'utf8' })
  .trim().split('\n');
fs.writeFileSync(path.join(baselineFolder, 'links.html'), '<!DOCTYPE html>\n<html lang="sk"><head><meta charset="utf-8">'
  + '<title>Quelvara</title><style>body{margin:0}p{display:none}p:target{display:block}</style></head>'
  + '<body style="background:#008080;width:614px;height:330px">'
  + pageNames.map((name, i) => `<a href="#${name}" style="position:absolute;left:450px;top:${10 + 28 * i}px">${name}</a>`).join('')
  + pageNames.map((name) => `<p id="${name}" elementtiming="${name}">Strana ${name}</p>`).join('')
  + '</body></html>\n');

const browser = await startChromium({ flags: FramePacing });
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
  await new Promise((resolve) => setTimeout(resolve, settle));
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
  // The events up to the load event are counted when it arrives: the
  // requests sent just after it may come in the same read from the pipe.
  let atLoad;
  const loaded = new Promise((resolve) => listen(fresh.sessionId, (method) => {
    if (method !== 'Page.loadEventFired' || atLoad !== undefined) return;
    atLoad = seen.length;
    resolve();
  }));
  await fresh.page('Page.navigate', { url });
  await loaded;
  const beforeLoad = seen.slice(0, atLoad).filter((e) => e.method === 'Network.requestWillBeSent').map((e) => e.params.request.url);
  const [fcp, firstPaint] = await evaluateIn(fresh.page, `new Promise((resolve) => new PerformanceObserver((list, observer) => {
    const entry = performance.getEntriesByName('first-contentful-paint')[0];
    const first = performance.getEntriesByName('first-paint')[0];
    if (entry) { observer.disconnect(); resolve([entry.startTime, first ? first.startTime : null]); }
  }).observe({ type: 'paint', buffered: true }))`);
  return { fresh, fcp, firstPaint, beforeLoad };
};
const dispose = (fresh) => send('Target.disposeBrowserContext', { browserContextId: fresh.browserContextId });

// Clicks every link that shows a page for the first time in this load.
// Returns, per page, the time from the click to the paint of its picture;
// a page without a visible link, a click that did not arrive and a page
// not painted within two seconds are counted in failures.
const clickTimes = async (fresh, selectorOf, failures, which) => {
  await evaluateIn(fresh.page, `(() => {
    window.quelvaraClicks = [];
    window.quelvaraPaints = {};
    addEventListener('click', (e) => quelvaraClicks.push(e.timeStamp), true);
    // A picture that could not be read is painted as its alternative text,
    // with no address: that is no paint of the page.
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (e.url || e.element?.localName !== 'img') quelvaraPaints[e.identifier] = e.renderTime || e.loadTime;
    }).observe({ type: 'element', buffered: true });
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
    if (!point) {
      failures.push(`${which}: no visible link to ${name}`);
      continue;
    }
    const before = await evaluateIn(fresh.page, 'quelvaraClicks.length');
    for (const type of ['mousePressed', 'mouseReleased']) {
      await fresh.page('Input.dispatchMouseEvent', { type, x: point.x, y: point.y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
    }
    const time = await evaluateIn(fresh.page, `new Promise((resolve) => {
      const began = performance.now();
      const wait = () => {
        const painted = quelvaraPaints[${JSON.stringify(name)}];
        const clicked = quelvaraClicks[${before}];
        if (painted !== undefined && clicked !== undefined) resolve(painted - clicked);
        else if (performance.now() - began > 2000) resolve(clicked === undefined ? 'no click' : 'no paint');
        else setTimeout(wait, 5);
      };
      wait();
    })`);
    if (typeof time === 'number') times.push(time);
    else failures.push(`${which}: the click to ${name} timed out (${time} within 2 s)`);
  }
  return times;
};

// The site's links to each page: the entry that opens it, or a hand on the
// page shown that leads to it, whichever is visible.
const siteLink = (name) => `[...document.querySelectorAll('a[href="#${name}"]')].find((a) => a.checkVisibility())`;
const baselineLink = (name) => `document.querySelector('a[href="#${name}"]')`;
// The walk clicks the pages in the order of the document, which puts every
// chapter's first page before its second and third, so each is reached.

const host = { date: new Date().toISOString(), host: os.cpus()[0]?.model, cores: os.cpus().length };
const chromium = execFileSync(process.env.QUELVARA_CHROMIUM || 'chromium', ['--version'], { encoding: 'utf8' }).trim();
const samples = {
  site: [], empty: [], picture: [], ratios: [], pictureRatios: [], siteToPicture: [], siteFirstPaint: [], clicksSite: [],
  clicksBaseline: [],
};
const failures = [];
let requests = null;
const loadAverage = [os.loadavg()[0]];

// The start's pixels as one picture: the site's start state, taken by the
// browser at 614 × 330 and device scale 1 (the pixels the web test compares
// with the program's), written into an empty page.
const startUrls = {
  site: `file://${site}/index.html`,
  empty: `file://${baselineFolder}/empty.html`,
  picture: `file://${baselineFolder}/picture.html`,
};
{
  const loaded = await loadFresh(startUrls.site);
  const { data } = await loaded.fresh.page('Page.captureScreenshot', { format: 'png' });
  await dispose(loaded.fresh);
  stagePage('picture.html', `<img src="data:image/png;base64,${data}" alt="Quelvara" style="display:block">`);
}

// Warm-up, then the three in turn, each run in another order.
const orders = [['site', 'empty', 'picture'], ['empty', 'picture', 'site'], ['picture', 'site', 'empty'],
  ['site', 'picture', 'empty'], ['empty', 'site', 'picture'], ['picture', 'empty', 'site']];
for (let run = -2; run < runs; run += 1) {
  const fcp = {};
  for (const which of orders[(run + orders.length) % orders.length]) {
    const loaded = await loadFresh(startUrls[which]);
    fcp[which] = loaded.fcp;
    if (which === 'site' && run >= 0) {
      samples.siteFirstPaint.push(loaded.firstPaint);
      requests ??= {
        files: loaded.beforeLoad.filter((u) => u.startsWith('file:')).map((u) => path.basename(u)),
        written_in: loaded.beforeLoad.filter((u) => u.startsWith('data:')).length,
      };
      samples.clicksSite.push(...await clickTimes(loaded.fresh, siteLink, failures, 'site'));
    }
    await dispose(loaded.fresh);
    if (which === 'empty' && run >= 0) {
      const links = await loadFresh(`file://${baselineFolder}/links.html`);
      samples.clicksBaseline.push(...await clickTimes(links.fresh, baselineLink, failures, 'baseline'));
      await dispose(links.fresh);
    }
  }
  if (run < 0) continue;
  samples.site.push(fcp.site);
  samples.empty.push(fcp.empty);
  samples.picture.push(fcp.picture);
  samples.ratios.push(fcp.site / fcp.empty);
  samples.pictureRatios.push(fcp.picture / fcp.empty);
  samples.siteToPicture.push(fcp.site / fcp.picture);
}
loadAverage.push(os.loadavg()[0]);

const result = {
  ...host, chromium, runs, settle_ms: settle, frame_pacing: options.paced ? 'paced' : 'unpaced',
  chromium_flags: [...ChromiumFlags, ...FramePacing],
  load_average: { start: round(loadAverage[0]), end: round(loadAverage[1]) },
  size: { total, files: files.length, dense, zip: zipBytes, largest: files.sort((a, b) => b.bytes - a.bytes).slice(0, 3) },
  start: {
    requests, site_fcp_ms: summary(samples.site), empty_fcp_ms: summary(samples.empty),
    paired_ratio: summary(samples.ratios), site_first_paint_ms: summary(samples.siteFirstPaint),
    picture_fcp_ms: summary(samples.picture), picture_paired_ratio: summary(samples.pictureRatios),
    site_to_picture_ratio: summary(samples.siteToPicture),
  },
  clicks: {
    site_ms: summary(samples.clicksSite), baseline_ms: summary(samples.clicksBaseline),
    expected_each: runs * pageNames.length, failures,
  },
};

const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
const ms = (value) => `${value.toFixed(1)} ms`;
const { start, clicks } = result;
console.log(`folder: ${kB(total)} in ${files.length} files (${kB(dense)} of them the @2x pictures); zip ${zipBytes === null ? '-' : kB(zipBytes)}`);
console.log(`start reads before its load event: ${requests.files.join(' ')} (and ${requests.written_in} pictures written into the document)`);
console.log(`first contentful paint, ${runs} runs: site ${ms(start.site_fcp_ms.median)}, empty page ${ms(start.empty_fcp_ms.median)}, `
  + `paired median × ${start.paired_ratio.median.toFixed(2)} (quartiles ${start.paired_ratio.q1.toFixed(2)} to ${start.paired_ratio.q3.toFixed(2)})`);
console.log(`the start's pixels as one picture in the empty page: ${ms(start.picture_fcp_ms.median)}, `
  + `× ${start.picture_paired_ratio.median.toFixed(2)} the empty page's; the site × ${start.site_to_picture_ratio.median.toFixed(2)} the picture's `
  + `(quartiles ${start.site_to_picture_ratio.q1.toFixed(2)} to ${start.site_to_picture_ratio.q3.toFixed(2)})`);
if (clicks.site_ms.count && clicks.baseline_ms.count) {
  console.log(`click to the new page's paint (${result.frame_pacing}): site median ${ms(clicks.site_ms.median)}, p90 ${ms(clicks.site_ms.p90)}, `
    + `max ${ms(clicks.site_ms.max)} (${clicks.site_ms.count} of ${clicks.expected_each} clicks); `
    + `links to a line of text: median ${ms(clicks.baseline_ms.median)}, p90 ${ms(clicks.baseline_ms.p90)} `
    + `(${clicks.baseline_ms.count} of ${clicks.expected_each})`);
}
console.log(`load average ${result.load_average.start} at the start, ${result.load_average.end} at the end`);
if (options.out) fs.writeFileSync(options.out, `${JSON.stringify(result, null, 1)}\n`);
await browser.shutdown();
for (const failure of failures) console.error(`web.mjs: ${failure}`);
process.exit(failures.length ? 1 : 0);
