// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The web site in a real browser: headless Chromium, driven through its
// DevTools protocol over a pipe (no module needed for that), with real mouse
// and key events.
//
//   node web.mjs --site DIR --pages DIR --plan QUELVARA_TOUR_PLAN --tour DIR --tour2 DIR --axe AXE.JS
//
// --pages is the folder of the page sources, whose titles the menu's entries
// must name.
// --tour and --tour2 are the program's own tour screenshots at the real size
// and at twice it (tests/e2e/tour.sh); every state of the site must be the
// same pixels at device scales 1 and 2. The walk, the controls' places and
// the transition table come from quelvara-tour-plan: the table is the one the
// navigation tests check the controller against. Every failed check is
// listed; the status is 1 if any failed.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { startChromium } from './chromium.mjs';

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const name of ['site', 'pages', 'plan', 'tour', 'tour2', 'axe']) {
  if (!options[name]) {
    console.error(`web: --${name} is missing`);
    process.exit(2);
  }
}
const site = fs.realpathSync(options.site);
const siteUrl = `file://${site}/index.html`;
if (!fs.existsSync(options.axe)) {
  console.error(`web: FAIL: ${options.axe} is not there; ./dev.sh test installs axe-core into the build folder`);
  process.exit(1);
}

const failures = [];
const began = Date.now();
let section = 'starting';
const part = (name) => {
  console.log(`web: ${((Date.now() - began) / 1000).toFixed(1)} s: ${name}`);
  section = name;
};
let checks = 0;
const check = (ok, what) => {
  checks += 1;
  if (!ok) {
    failures.push(what);
    console.error(`web: FAIL: ${what}`);
  }
};

// --- The plan: controls' places, the tour's walk, the transition table.
const plan = execFileSync(options.plan, { encoding: 'utf8' }).trim().split('\n').map((line) => line.split('\t'));
const at = Object.fromEntries(plan.filter((f) => f[0] === 'at').map((f) => [f[1], { x: +f[2], y: +f[3] }]));
const entries = plan.filter((f) => f[0] === 'entry').map((f) => f[1]);
const steps = plan.filter((f) => f[0] === 'step').map((f) => ({ control: f[1], page: f[2] }));
const dash = (text) => (text === '-' ? '' : text);
const table = plan.filter((f) => f[0] === 'transition')
  .map((f) => ({ click: f[1], on: dash(f[2]), page: dash(f[3]), arrows: dash(f[4]).split(' ').filter(Boolean), selected: dash(f[5]) }));
if (table.length === 0 || entries.length === 0) {
  console.error('web: FAIL: the plan has no transition table or no entries');
  process.exit(1);
}
// Which side each arrow sits on, and so which point a click on a hidden one
// aims at.
const sides = Object.fromEntries(plan.filter((f) => f[0] === 'arrow').map((f) => [f[1], f[2]]));

// The states the table reaches from the start: on the site, Exit goes back
// to the empty start.
const start = { page: '', arrows: [], selected: '' };
const key = (state) => `${state.page}/${state.arrows.join(' ')}/${state.selected}`;
const after = (state, click) => {
  const row = table.find((r) => r.click === click);
  if (!row.page) return start;
  return { page: row.page, arrows: row.arrows, selected: row.selected || state.selected };
};
const states = [start];
for (let i = 0; i < states.length; i += 1) {
  for (const click of [...entries, ...states[i].arrows]) {
    const next = after(states[i], click);
    if (!states.some((s) => key(s) === key(next))) states.push(next);
  }
}

// --- Chromium.
let browser = null;
const watchdog = setTimeout(() => {
  console.error(`web: FAIL: no end after 280 s, in ${section}; Chromium said:\n${browser?.said()}`);
  process.exit(1);
}, 280000);
browser = await startChromium({ trace: !!process.env.QUELVARA_WEB_TRACE });
const { send, page, nextEvent, evaluate } = browser;
await page('Network.enable');

// Every request the site makes, to check that none leaves its folder.
const requests = [];
let requestsAtLoad = null;
browser.onEvent((method, params) => {
  if (method === 'Network.requestWillBeSent') requests.push(params.request.url);
  if (method === 'Page.loadEventFired') requestsAtLoad = requests.length;
  // The site's script must never throw, whatever the address.
  if (method === 'Runtime.exceptionThrown') {
    check(false, `the script threw: ${params.exceptionDetails.exception?.description ?? params.exceptionDetails.text}`);
  }
});
await page('Runtime.enable');

// Until every picture shown is read and decoded, and two frames are out.
const settled = () => evaluate(`(async () => {
  const shown = () => [...document.images].filter((i) => i.checkVisibility());
  for (let i = 0; i < 500 && shown().some((p) => !p.complete || p.naturalWidth === 0); i += 1) {
    await new Promise((r) => setTimeout(r, 10));
  }
  await Promise.all(shown().map((i) => i.decode().catch(() => {})));
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
})()`);

// Until what the page does after an event (its hashchange) is done.
let scripted = true;
const quiet = () => (scripted ? evaluate('new Promise((r) => setTimeout(r, 0))') : Promise.resolve());

const load = async (address) => {
  // From another document, so that every load is a whole one; loaded when
  // the document at the address says so.
  await page('Page.navigate', { url: 'about:blank' });
  await page('Page.navigate', { url: siteUrl + address });
  for (let i = 0; ; i += 1) {
    const state = await evaluate('location.href + " " + document.readyState').catch(() => '');
    if (state === `${siteUrl}${address} complete`) break;
    if (i === 400) throw new Error(`${siteUrl}${address} did not load`);
    await new Promise((r) => setTimeout(r, 25));
  }
  // A frame is out before the first click; the script's own waits need the
  // script.
  if (scripted) await settled();
  else await page('Page.captureScreenshot', { format: 'png' });
};

const setScale = (deviceScaleFactor) => page('Emulation.setDeviceMetricsOverride', {
  width: 614, height: 330, deviceScaleFactor, mobile: false,
});

// What the document shows, in the table's terms.
const shown = async () => JSON.parse(await evaluate(`JSON.stringify((() => {
  const visible = (e) => !!e && e.checkVisibility();
  return {
    hash: location.hash,
    pages: [...document.querySelectorAll('.page')].filter(visible).map((e) => e.id),
    hands: [...document.querySelectorAll('.hand')].filter(visible).map((e) => e.dataset.control).sort(),
    selected: [...document.querySelectorAll('nav a')].filter((a) => visible(a.querySelector('.selected'))).map((a) => a.dataset.control),
    normal: [...document.querySelectorAll('nav a')].filter((a) => visible(a.querySelector('.normal'))).length,
    current: [...document.querySelectorAll('nav a[aria-current]')].map((a) => a.dataset.control),
    focus: document.activeElement?.dataset?.control ?? '',
  };
})())`));

const describe = (state) => `page ${state.page || 'none'}, arrows {${state.arrows.join(' ')}}, selected ${state.selected || 'none'}`;
const describeShown = (s) => `address "${s.hash}", page ${s.pages.join('+') || 'none'}, arrows {${s.hands.join(' ')}}, `
  + `selected ${s.selected.join('+') || 'none'}, aria-current ${s.current.join('+') || 'none'}`;
const matches = (s, state, script = true) => (state.page ? s.hash === `#${state.page}` : s.hash === '' || s.hash === '#')
  && s.pages.join() === state.page
  && s.hands.join() === [...state.arrows].sort().join()
  && s.selected.join() === state.selected
  && s.normal === entries.length - (state.selected ? 1 : 0)
  && s.current.join() === (script ? state.selected : '');

const mouse = async (point, clickCount = 1) => {
  await page('Input.dispatchMouseEvent', { type: 'mouseMoved', x: point.x, y: point.y });
  await page('Input.dispatchMouseEvent', { type: 'mousePressed', x: point.x, y: point.y, button: 'left', buttons: 1, clickCount });
  await page('Input.dispatchMouseEvent', { type: 'mouseReleased', x: point.x, y: point.y, button: 'left', buttons: 0, clickCount });
};
const click = async (control, clickCount = 1) => {
  await mouse(at[control], clickCount);
  await quiet();
};

const keyCodes = { Tab: 9, Enter: 13, PageUp: 33, PageDown: 34, ArrowLeft: 37, ArrowRight: 39 };
const press = async (name, modifiers = 0) => {
  const common = { key: name, code: name, windowsVirtualKeyCode: keyCodes[name], nativeVirtualKeyCode: keyCodes[name], modifiers };
  await page('Input.dispatchKeyEvent', { type: name === 'Enter' ? 'keyDown' : 'rawKeyDown', ...common, ...(name === 'Enter' ? { text: '\r' } : {}) });
  await page('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
  await quiet();
};

// Goes to a state by its address, within the document.
const goTo = async (state) => {
  await evaluate(`location.hash = ${JSON.stringify(state.page ? `#${state.page}` : '#')}`);
  await quiet();
};

// --- Pictures: the screenshot against the program's, pixel for pixel.
// A PNG's pixels as RGB bytes: 8-bit RGB, RGBA or palette images, not
// interlaced, as Chromium and ImageMagick write them, are read here; any
// other kind through ImageMagick.
const rgb = (png) => {
  const [width, height, depth, type, , , interlace] = [png.readUInt32BE(16), png.readUInt32BE(20), ...png.subarray(24, 29)];
  const channels = { 2: 3, 6: 4, 3: 1 }[type];
  if (depth !== 8 || !channels || interlace !== 0) {
    return execFileSync('convert', ['png:-', '-alpha', 'off', '-depth', '8', 'rgb:-'], { input: png, maxBuffer: 64 << 20 });
  }
  const data = [];
  let palette = null;
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const kind = png.toString('latin1', at + 4, at + 8);
    if (kind === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
    if (kind === 'PLTE') palette = png.subarray(at + 8, at + 8 + length);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x += 1) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      rows[y * stride + x] = (value + predicted) & 0xFF;
    }
  }
  const out = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; i += 1) {
    if (type === 3) palette.copy(out, i * 3, rows[i] * 3, rows[i] * 3 + 3);
    else rows.copy(out, i * 3, i * channels, i * channels + 3);
  }
  return out;
};
const size = (png) => ({ width: png.readUInt32BE(16), height: png.readUInt32BE(20) });
const screenshotMatches = async (expectedFile, what) => {
  await settled();
  const { data } = await page('Page.captureScreenshot', { format: 'png' });
  const shot = Buffer.from(data, 'base64');
  const expected = fs.readFileSync(expectedFile);
  const [a, b] = [size(shot), size(expected)];
  if (a.width !== b.width || a.height !== b.height) {
    check(false, `${what}: the screenshot is ${a.width} × ${a.height}, the program's ${b.width} × ${b.height}`);
    return;
  }
  const [one, other] = [rgb(shot), rgb(expected)];
  let differ = 0;
  let first = null;
  for (let i = 0; i < one.length; i += 3) {
    if (one[i] !== other[i] || one[i + 1] !== other[i + 1] || one[i + 2] !== other[i + 2]) {
      differ += 1;
      first ??= { x: (i / 3) % a.width, y: Math.floor(i / 3 / a.width) };
    }
  }
  if (differ > 0) {
    // Kept in the build for a look, beside the program's screenshots.
    const kept = path.join(path.dirname(options.tour), 'web-differences');
    fs.mkdirSync(kept, { recursive: true });
    fs.writeFileSync(path.join(kept, `${path.basename(path.dirname(expectedFile))}-${path.basename(expectedFile)}`), shot);
  }
  check(differ === 0, `${what}: ${differ} pixels differ from ${expectedFile}${first ? `, the first at (${first.x}, ${first.y})` : ''}`);
};

const tourFile = (folder, index, step) => path.join(folder, index === 0
  ? 'state-00-start.png'
  : `state-${String(index).padStart(2, '0')}-${step.control}-${step.page}.png`);

part('the states of the tour at scales 1 and 2');
// 1. Every state, loaded from its address at device scales 1 and 2, is the
//    program's screenshot of it. (The walk below takes every transition with
//    the mouse.)
for (const [scale, folder] of [[1, options.tour], [2, options.tour2]]) {
  await setScale(scale);
  await load('');
  await screenshotMatches(tourFile(folder, 0), `the start at scale ${scale}`);
  for (const [i, step] of steps.entries()) {
    if (steps.findIndex((s) => s.page === step.page) !== i) continue;
    await load(`#${step.page}`);
    await screenshotMatches(tourFile(folder, i + 1, step), `index.html#${step.page} at scale ${scale}`);
  }
}
await setScale(1);

// The pointer: the black arrow over "About ...", the red one everywhere else,
// both the program's CUR files with the hotspot of the cursor's source.
{
  const source = fs.readFileSync(new URL('../../assets/icons/arrow.cursor', import.meta.url), 'utf8');
  const [, hotX, hotY] = source.match(/^hotspot (\d+) (\d+)$/m);
  await load('#Tk2');
  const cursors = JSON.parse(await evaluate(`JSON.stringify(Object.fromEntries(${JSON.stringify(Object.entries(at))}
    .map(([control, p]) => [control, getComputedStyle(document.elementFromPoint(p.x, p.y)).cursor])))`));
  for (const [control, cursor] of Object.entries(cursors)) {
    const file = control === 'Label5' ? 'cursor-black.cur' : 'cursor-red.cur';
    check(cursor === `url("${siteUrl.replace('index.html', file)}") ${hotX} ${hotY}, default`,
      `over ${control} the pointer is ${cursor}, not ${file} with its hotspot at (${hotX}, ${hotY})`);
  }
}

part('every transition with the mouse');
// 2. Every transition of the table with real mouse clicks, every state by its
//    address; a click where a hidden hand would be changes nothing. With the
//    script off, the links alone do the same (the double-click rule and
//    aria-current aside).
// One state in which each row of the table can be clicked: the start for
// the entries, the page its arrow is on for the arrows.
const rowsWithTheirStates = () => table.map((row) => ({
  row, state: states.find((s) => (row.on ? s.page === row.on : s === start)),
}));

const walkTable = async (script) => {
  const how = script ? '' : ' (no script)';
  const walk = script
    ? states.flatMap((state) => [...entries, ...state.arrows].map((control) => ({ state, control })))
    : rowsWithTheirStates().map(({ row, state }) => ({ state, control: row.click }));
  for (const { state, control } of walk) {
    await goTo(state);
    await click(control);
    const expected = after(state, control);
    const s = await shown();
    check(matches(s, expected, script), `${control} on ${describe(state)}${how}: expected ${describe(expected)}, shown ${describeShown(s)}`);
  }
  if (!script) return;
  for (const state of states) {
    for (const arrow of Object.keys(sides)) {
      if (state.arrows.some((a) => sides[a] === sides[arrow])) continue;
      await goTo(state);
      await click(arrow);
      const s = await shown();
      check(matches(s, state, script), `a click where ${arrow} would be on ${describe(state)}${how} changed it: ${describeShown(s)}`);
    }
  }
};
await load('');
await walkTable(true);

part('double-clicks');
// 3. A double-click on a hand pages once.
for (const [entry, hand] of [['Label3', 'I1'], ['Label4', 'I5']]) {
  await load('');
  await click(entry);
  await mouse(at[hand], 1);
  await mouse(at[hand], 2);
  await quiet();
  const expected = after(after(start, entry), hand);
  const s = await shown();
  check(matches(s, expected), `a double-click on ${hand}: expected ${describe(expected)}, shown ${describeShown(s)}`);
}

part('Back, Forward and reload');
// 4. Back, Forward and a reload.
{
  await load('');
  const visited = [start];
  for (const control of ['Label3', 'I1', 'I2']) {
    await click(control);
    visited.push(after(visited.at(-1), control));
  }
  const history = async (delta) => {
    const { currentIndex, entries: list } = await page('Page.getNavigationHistory');
    await page('Page.navigateToHistoryEntry', { entryId: list[currentIndex + delta].id });
  };
  for (const [delta, index] of [[-1, 2], [-1, 1], [1, 2], [-1, 1], [-1, 0], [1, 1], [1, 2], [1, 3]]) {
    await history(delta);
    // The history's step reaches the document some time after the command
    // returns: wait for the state, for two seconds at most.
    let s = await shown();
    for (let i = 0; i < 80 && !matches(s, visited[index]); i += 1) {
      await new Promise((r) => setTimeout(r, 25));
      s = await shown();
    }
    check(matches(s, visited[index]), `${delta < 0 ? 'Back' : 'Forward'} to ${describe(visited[index])}: shown ${describeShown(s)}`);
  }
  const reloaded = nextEvent('Page.loadEventFired');
  await page('Page.reload');
  await reloaded;
  const s = await shown();
  check(matches(s, visited[3]), `a reload on ${describe(visited[3])}: shown ${describeShown(s)}`);
  const i = steps.findIndex((step) => step.page === visited[3].page);
  await screenshotMatches(tourFile(options.tour, i + 1, steps[i]), `${visited[3].page} after a reload`);
}
// An address that names no page, mangled or made up, is the start.
for (const address of ['#%E0', '#%', '#Nothing', '#nav']) {
  await load(address);
  const s = await shown();
  check(s.pages.length === 0 && s.hands.length === 0 && s.selected.length === 0 && s.current.length === 0,
    `the address ${address}: shown ${describeShown(s)}`);
}

part('the keyboard');
// 5. The keyboard alone: Tab reaches the visible hands and the entries in
//    reading order (the menu column from the top, then the hands left to right)
//    with a visible focus ring, Enter activates each as a click does, and the
//    arrow keys and Page Down / Page Up page a chapter.
const readingOrder = (state) => [
  ...[...entries].sort((a, b) => at[a].y - at[b].y),
  ...[...state.arrows].sort((a, b) => at[a].x - at[b].x),
];
const tabTo = async (control) => {
  for (let i = 0; i < 12; i += 1) {
    await press('Tab');
    if ((await shown()).focus === control) return true;
  }
  return false;
};
await load('');
for (const state of states) {
  await goTo(state);
  await evaluate('document.activeElement?.blur()');
  const order = [];
  for (let i = 0; i < 12 && order.length < readingOrder(state).length; i += 1) {
    await press('Tab');
    const { focus } = await shown();
    if (focus && !order.includes(focus)) order.push(focus);
  }
  // Following an address starts the walk at the page shown, so Tab goes
  // round the same cycle from there: compare it from the menu's top.
  const top = order.indexOf(readingOrder(state)[0]);
  const walked = top < 0 ? order : [...order.slice(top), ...order.slice(0, top)];
  check(walked.join() === readingOrder(state).join(), `Tab on ${describe(state)} walks ${order.join(' ')}, not round ${readingOrder(state).join(' ')}`);
  const ring = await evaluate(`(() => { const e = document.activeElement; return e.matches(':focus-visible') && getComputedStyle(e).outlineStyle === 'solid'; })()`);
  check(ring, `on ${describe(state)} the control reached with Tab shows no focus ring`);
}
// Enter on every control, in a state where it is shown.
for (const { row, state } of rowsWithTheirStates()) {
  await goTo(state);
  await evaluate('document.activeElement?.blur()');
  if (!(await tabTo(row.click))) {
    check(false, `Tab never reaches ${row.click} on ${describe(state)}`);
    continue;
  }
  await press('Enter');
  const expected = after(state, row.click);
  const s = await shown();
  check(matches(s, expected), `Enter on ${row.click} on ${describe(state)}: expected ${describe(expected)}, shown ${describeShown(s)}`);
}
// The keys that page, and the focus that follows a hand paged by keyboard.
{
  await load('');
  await tabTo('Label3');
  await press('Enter');
  let state = after(start, 'Label3');
  for (const [name, side] of [['ArrowRight', 'right'], ['PageDown', 'right'], ['ArrowLeft', 'left'], ['PageUp', 'left'], ['ArrowLeft', 'left']]) {
    await press(name);
    const hand = state.arrows.find((a) => sides[a] === side);
    if (hand) state = after(state, hand);
    const s = await shown();
    check(matches(s, state), `${name}: expected ${describe(state)}, shown ${describeShown(s)}`);
  }
  await tabTo('I1');
  await press('Enter');
  state = after(state, 'I1');
  let s = await shown();
  check(matches(s, state) && s.focus === 'I2', `Enter on the hand I1: expected ${describe(state)} with I2 focused, shown ${describeShown(s)}, focus on ${s.focus}`);
  // A mouse click focuses no ring.
  await click('Label4');
  const ring = await evaluate(`document.activeElement.matches(':focus-visible')`);
  check(!ring, 'after a mouse click the focused element shows a focus ring');
}

part('where the entries lead');
// 6. Each entry says where it leads, beside its caption: the title of the
//    page it opens, as the page's source names it, or that Exit ends the
//    program; the browser shows it as a tooltip and gives it to screen
//    readers as the link's description.
{
  await load('');
  const { root } = await page('DOM.getDocument', { depth: 0 });
  for (const entry of entries) {
    const opens = table.find((row) => row.click === entry && !row.on)?.page;
    const source = opens && fs.readFileSync(path.join(options.pages, `${opens}.page`), 'utf8');
    const expected = opens ? source.match(/^\[title (.*)\]$/m)?.[1] : 'Ukončí program';
    const { nodeId } = await page('DOM.querySelector', { nodeId: root.nodeId, selector: `nav a[data-control="${entry}"]` });
    const { nodes } = await page('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    const described = nodes[0]?.description?.value;
    check(expected && described === expected, `${entry} is described as ${JSON.stringify(described)}, expected ${JSON.stringify(expected)}`);
  }
}

part('axe-core');
// 7. axe-core finds no violation in any state.
{
  await load('');
  await evaluate(fs.readFileSync(options.axe, 'utf8'));
  for (const state of states) {
    await goTo(state);
    const violations = JSON.parse(await evaluate(`axe.run(document).then((r) => JSON.stringify(r.violations.map((v) => \`\${v.id} at \${v.nodes.map((n) => n.target.join(' ')).join(', ')}\`)))`));
    check(violations.length === 0, `axe-core on ${describe(state)}: ${violations.join('; ')}`);
  }
}

part('the start, and without the script');
// 8. The start reads only what it shows until its load event; the rest
//    follows. With the script off, the links alone reach every state (and
//    the browser reads every picture at once: it loads nothing lazily
//    without scripting).
{
  await page('Page.navigate', { url: 'about:blank' });
  while ((await evaluate('location.href')) !== 'about:blank') await new Promise((r) => setTimeout(r, 25));
  const before = requests.length;
  requestsAtLoad = null;
  const loaded = nextEvent('Page.loadEventFired');
  await page('Page.navigate', { url: siteUrl });
  await loaded;
  const read = requests.slice(before, requestsAtLoad).filter((url) => url.startsWith('file:')).map((url) => path.basename(url));
  const notShown = read.filter((name) => /^(Vlas|Hd|Tk\d|Az\d|Apl|ab)(@2x)?\.png$|^hand-|-selected/.test(name));
  check(read.includes('index.html') && read.includes('banner.png') && notShown.length === 0,
    `the start reads before its load event: ${read.join(' ')}`);

  await page('Emulation.setScriptExecutionDisabled', { value: true });
  scripted = false;
  await load('');
  await walkTable(false);
  await page('Emulation.setScriptExecutionDisabled', { value: false });
  scripted = true;
}

part('the requests');
// 9. Nothing was asked of anything outside the site's folder (the pictures
//    written into the document, data: addresses, are its own).
const outside = requests.filter((url) => !url.startsWith(`file://${site}/`) && !url.startsWith('about:')
  && !url.startsWith('data:image/png;base64,'));
check(outside.length === 0, `requests outside ${site}: ${[...new Set(outside)].join(' ')}`);
check(requests.length > 0, 'no request was seen at all');

clearTimeout(watchdog);
await browser.shutdown();
console.log(`web: ${checks - failures.length} passed, ${failures.length} failed (${states.length} states, ${requests.length} requests)`);
process.exit(failures.length === 0 ? 0 : 1);
