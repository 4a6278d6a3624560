// Loads one of the benchmark programs (web/CMakeLists.txt) in headless Chromium from the folder
// `node web/serve.js` serves, and prints what it prints, until it has ended.
//   node web/bench/run-in-chromium.js ADDRESS PROGRAM.js
'use strict';
const {launch} = require('../test/browser.js');

(async () => {
  const [address, program] = process.argv.slice(2);
  const browser = await launch();
  const page = await browser.newPage();
  let ended;
  const done = new Promise((resolve) => { ended = resolve; });
  await page.exposeFunction('benchSays', (text) => console.log(text));
  await page.exposeFunction('benchEnded', () => ended());
  page.on('pageerror', (error) => { console.log('error: ' + error); ended(); });
  await page.route(address + 'bench.html', (route) => route.fulfill({
    contentType: 'text/html',
    body: `<!doctype html><canvas id="canvas"></canvas><script>
      var Module = {canvas: document.getElementById('canvas'), print: benchSays,
                    printErr: () => {}, onExit: benchEnded};
      </script><script src="${program}"></script>`,
  }));
  await page.goto(address + 'bench.html');
  await done;
  await browser.close();
})();
