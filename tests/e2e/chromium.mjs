// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Headless Chromium driven through its DevTools protocol over a pipe (file
// descriptors 3 and 4, messages ended by a NUL byte), with a fresh profile of
// its own and nothing fetched in the background. Used by the web site's test
// and its benchmark.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const ChromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];

// Starts Chromium (QUELVARA_CHROMIUM, or chromium on the PATH) and attaches
// to its page. trace prints every command sent; flags are added to
// ChromiumFlags.
export async function startChromium({ trace = false, flags = [] } = {}) {
  const began = Date.now();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quelvara-chromium-'));
  const chromium = spawn(process.env.QUELVARA_CHROMIUM || 'chromium',
    [...ChromiumFlags, ...flags, `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let said = '';
  chromium.stderr.on('data', (data) => { said = (said + data).slice(-4000); });

  let lastId = 0;
  const pending = new Map();
  const listeners = new Set();
  let received = Buffer.alloc(0);
  chromium.stdio[4].on('data', (chunk) => {
    received = Buffer.concat([received, chunk]);
    for (let end; (end = received.indexOf(0)) >= 0; received = received.subarray(end + 1)) {
      const message = JSON.parse(received.subarray(0, end).toString('utf8'));
      if (message.id && pending.has(message.id)) {
        const { resolve, reject, method } = pending.get(message.id);
        pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else {
        for (const listener of listeners) listener(message);
      }
    }
  });
  chromium.on('exit', (code) => {
    for (const { reject } of pending.values()) reject(new Error(`Chromium ended (${code}): ${said}`));
  });
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    lastId += 1;
    if (trace) console.log(`chromium: ${((Date.now() - began) / 1000).toFixed(2)} s ${method} ${JSON.stringify(params).slice(0, 100)}`);
    pending.set(lastId, { resolve, reject, method });
    chromium.stdio[3].write(`${JSON.stringify({ id: lastId, method, params, sessionId })}\0`);
  });

  const close = () => {
    if (chromium.exitCode === null && chromium.signalCode === null) chromium.kill('SIGKILL');
    // Chromium's helpers may still be writing into the profile for a moment.
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
    } catch {
      // left in the temporary folder
    }
  };
  process.on('exit', close);
  // Asks Chromium to end and waits for it, up to 5 s, so that its helpers
  // are gone before the profile is removed; only then is it killed.
  const shutdown = async () => {
    if (chromium.exitCode === null && chromium.signalCode === null) {
      const ended = new Promise((resolve) => chromium.once('exit', resolve));
      send('Browser.close').catch(() => {});
      await Promise.race([ended, new Promise((resolve) => setTimeout(resolve, 5000))]);
    }
    close();
  };

  const { targetInfos } = await send('Target.getTargets');
  const { sessionId } = await send('Target.attachToTarget', {
    targetId: targetInfos.find((t) => t.type === 'page').targetId, flatten: true,
  });
  const page = (method, params) => send(method, params, sessionId);
  // The next event of that name from the page.
  const nextEvent = (name) => new Promise((resolve) => {
    const listener = (message) => {
      if (message.method === name && message.sessionId === sessionId) {
        listeners.delete(listener);
        resolve(message.params);
      }
    };
    listeners.add(listener);
  });
  // Every event from the page, to listener.
  const onEvent = (listener) => listeners.add((message) => {
    if (message.sessionId === sessionId) listener(message.method, message.params);
  });
  // Every event of every session, to listener(sessionId, method, params).
  const onAnyEvent = (listener) => listeners.add((message) => {
    if (message.method) listener(message.sessionId, message.method, message.params);
  });
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) {
      throw new Error(`${expression.slice(0, 80)}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  };
  await page('Page.enable');
  return { send, page, nextEvent, onEvent, onAnyEvent, evaluate, close, shutdown, said: () => said };
}
