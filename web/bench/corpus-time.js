// The replay corpus's time in headless Chromium beside the desktop checker's, ROUNDS rounds of
// each one after the other, and the median of each; run it under the same taskset as the
// desktop (web/bench/corpus-time starts the server).
//   node web/bench/corpus-time.js ADDRESS CORPUS_FOLDER DESKTOP_CHECKER [ROUNDS]
'use strict';
const {launch} = require('../test/browser.js');
const {playInBrowser, playOnDesktop} = require('../test/corpus-test.js');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const [address, folder, checker, roundsText] = process.argv.slice(2);
  const rounds = Number(roundsText || 3);
  const times = {desktop: [], browser: [], page: []};
  for (let round = 1; round <= rounds; ++round) {
    const desktop = playOnDesktop(checker, folder);
    if (desktop.code !== 0) throw new Error('the desktop checker failed: ' + desktop.lines.pop());
    const start = Date.now();
    const browser = await launch();
    const page = await playInBrowser(browser, address, folder);
    await browser.close();
    if (page.error || page.code !== 0) throw new Error('the page failed: ' + (page.error || page.code));
    times.desktop.push(desktop.ms);
    times.browser.push(page.ms);
    times.page.push(Date.now() - start);
    console.log(`round ${round}: desktop ${(desktop.ms / 1000).toFixed(2)} s, browser ` +
      `${(page.ms / 1000).toFixed(2)} s (the checker's run), ${((Date.now() - start) / 1000).toFixed(2)} s ` +
      'with the browser\'s start and the page\'s load');
  }
  console.log(`median of ${rounds}: desktop ${(median(times.desktop) / 1000).toFixed(2)} s, browser ` +
    `${(median(times.browser) / 1000).toFixed(2)} s, with the start and load ` +
    `${(median(times.page) / 1000).toFixed(2)} s`);
})();
