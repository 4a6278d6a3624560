// The page's costs in headless Chromium: milliseconds from the navigation to the first menu
// frame on the canvas, and the CPU time per presented frame (the game's presents are the
// canvas's putImageData calls) of the page's main thread and of the whole browser, on the menu
// and in play, with the page the size of a screen (1920 x 1080 unless told) at a pixel ratio
// (1 unless told). --profile also prints where the main thread's time went: the functions with
// the most time of their own, from the DevTools protocol's sampling profiler (the game's wasm
// functions have names when the page was linked with Emscripten's --profiling-funcs).
//   node web/bench/page-cost.js ADDRESS [SECONDS] [--size WxH] [--ratio R] [--profile]
'use strict';
const fs = require('fs');
const {launch} = require('../test/browser.js');

const args = process.argv.slice(2);
function option(name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : fallback;
}
const profiling = args.includes('--profile');
if (profiling) args.splice(args.indexOf('--profile'), 1);
const [width, height] = option('--size', '1920x1080').split('x').map(Number);
const ratio = Number(option('--ratio', '1'));
const [address, secondsText] = args;
const seconds = Number(secondsText || 10);

// CPU seconds (user and system) so far of every process below rootPid (the browser's): the
// page's main thread is not all of it, since the compositor and the GPU process put the canvas
// on the screen, stretched.
function browserCpu(rootPid) {
  const tick = 100;  // the kernel's clock ticks a second (USER_HZ)
  const parents = new Map();
  const times = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      times.set(Number(name), (Number(fields[11]) + Number(fields[12])) / tick);
    } catch (e) { /* gone meanwhile */ }
  }
  let total = 0;
  for (const [pid, time] of times) {
    if (pid === rootPid) continue;
    for (let p = pid; p > 1; p = parents.get(p)) {
      if (p === rootPid) {
        total += time;
        break;
      }
    }
  }
  return total;
}

// The functions of a CPU profile by their own time, largest first, with their shares of it.
function topOwnTime(profile, count) {
  const byNode = new Map(profile.nodes.map((n) => [n.id, n]));
  const own = new Map();
  for (let i = 0; i < profile.samples.length; ++i) {
    const f = byNode.get(profile.samples[i]).callFrame;
    const name = (f.functionName || '(anonymous)') + (f.url ? ' ' + f.url.split('/').pop() : '');
    own.set(name, (own.get(name) || 0) + (profile.timeDeltas[i] || 0));
  }
  const total = [...own].filter(([n]) => n !== '(idle)').reduce((s, [, t]) => s + t, 0);
  return [...own].filter(([n]) => n !== '(idle)').sort((a, b) => b[1] - a[1]).slice(0, count)
    .map(([n, t]) => `  ${(100 * t / total).toFixed(1).padStart(5)} %  ${n}`).join('\n');
}

(async () => {
  const browser = await launch();
  // The browser's processes are this one's descendants.
  const pid = process.pid;
  const context = await browser.newContext({viewport: {width, height}, deviceScaleFactor: ratio,
    locale: 'ru-RU'});
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.presents = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) {
      window.presents++;
      return put.apply(this, a);
    };
    // The page's bar below the canvas is left out: the canvas takes the whole screen.
    document.addEventListener('DOMContentLoaded', () => {
      document.getElementById('bar').style.display = 'none';
    });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  if (profiling) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', {interval: 200});
  }
  const start = Date.now();
  await page.goto(address);
  // The first menu frame: the first present after the loading window, whose blue and red bar
  // leaves most of the canvas dark.
  await page.waitForFunction(() => {
    const canvas = document.getElementById('canvas');
    // SDL sizes the canvas when it opens the game's window, after the loading window.
    if (!window.presents || canvas.width === 320) return false;
    const context = canvas.getContext('2d');
    const row = context.getImageData(0, Math.floor(canvas.height * 0.75), canvas.width, 1).data;
    let lit = 0;
    for (let i = 0; i < row.length; i += 4) lit += row[i] + row[i + 1] + row[i + 2] > 120;
    return lit > canvas.width / 4;
  }, null, {polling: 16, timeout: 120000});
  const firstMenuMs = Date.now() - start;
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return `canvas ${canvas.width} x ${canvas.height}, shown at ${box.width} x ${box.height}`;
  });
  const busy = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const measure = async (what, during) => {
    await page.waitForTimeout(2000);  // settled
    if (profiling) await cdp.send('Profiler.start');
    const cpu0 = await busy(), frames0 = await page.evaluate(() => window.presents);
    const all0 = browserCpu(pid), time0 = Date.now();
    await during();
    const cpu1 = await busy(), frames1 = await page.evaluate(() => window.presents);
    const all1 = browserCpu(pid), elapsed = (Date.now() - time0) / 1000;
    const frames = frames1 - frames0;
    console.log(`${what}: ${frames} frames in ${elapsed.toFixed(1)} s ` +
      `(${(frames / elapsed).toFixed(1)} a second); the page's main thread ` +
      `${((cpu1 - cpu0) * 1000 / frames).toFixed(2)} ms of CPU a frame, ` +
      `${((cpu1 - cpu0) * 100 / elapsed).toFixed(1)} % of a core; the whole browser ` +
      `${((all1 - all0) * 1000 / frames).toFixed(2)} ms a frame, ` +
      `${((all1 - all0) * 100 / elapsed).toFixed(1)} %`);
    if (profiling) console.log(topOwnTime((await cdp.send('Profiler.stop')).profile, 25));
  };
  console.log(`first menu frame: ${firstMenuMs} ms; page ${width} x ${height} at ${ratio}x, ${size}`);
  await measure('menu', () => page.waitForTimeout(seconds * 1000));
  await page.mouse.click(width / 2, height / 2);
  await measure('play', async () => {
    // The paddle swept, a click every second (a ball served when one is lost).
    for (let t = 0; t < seconds; ++t) {
      for (let i = 0; i <= 10; ++i) {
        await page.mouse.move(width * (0.1 + 0.08 * i), height * 0.83);
        await page.waitForTimeout(50);
      }
      await page.mouse.click(width / 2, height * 0.83);
    }
  });
  await browser.close();
})();
