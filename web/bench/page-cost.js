// The page's costs in headless Chromium: milliseconds from the navigation to the first menu
// frame on the canvas, and the CPU time of the page's main thread per presented frame (the
// game's presents are the canvas's putImageData calls) on the menu and in play, with the page
// the size of a 1920 x 1080 screen.
//   node web/bench/page-cost.js ADDRESS [SECONDS]
'use strict';
const {launch} = require('../test/browser.js');

(async () => {
  const [address, secondsText] = process.argv.slice(2);
  const seconds = Number(secondsText || 10);
  const browser = await launch();
  const context = await browser.newContext({viewport: {width: 1920, height: 1080}, locale: 'ru-RU'});
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.presents = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      window.presents++;
      return put.apply(this, args);
    };
    // The page's bar below the canvas is left out: the canvas takes the whole screen.
    document.addEventListener('DOMContentLoaded', () => {
      document.getElementById('bar').style.display = 'none';
    });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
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
    return [canvas.width, canvas.height];
  });
  const busy = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const measure = async (what, during) => {
    await page.waitForTimeout(2000);  // settled
    const cpu0 = await busy(), frames0 = await page.evaluate(() => window.presents);
    await during();
    const cpu1 = await busy(), frames1 = await page.evaluate(() => window.presents);
    const frames = frames1 - frames0;
    console.log(`${what}: ${frames} frames in ${seconds} s, ` +
      `${((cpu1 - cpu0) * 1000 / frames).toFixed(2)} ms of CPU a frame, ` +
      `${((cpu1 - cpu0) * 100 / seconds).toFixed(1)} % of a core`);
  };
  console.log(`first menu frame: ${firstMenuMs} ms; canvas ${size[0]} x ${size[1]}`);
  await measure('menu', () => page.waitForTimeout(seconds * 1000));
  await page.mouse.click(960, 540);
  await measure('play', async () => {
    // The paddle swept, a click every second (a ball served when one is lost).
    for (let t = 0; t < seconds; ++t) {
      for (let x = 200; x <= 1720; x += 152) {
        await page.mouse.move(x, 900);
        await page.waitForTimeout(50);
      }
      await page.mouse.click(960, 900);
    }
  });
  await browser.close();
})();
