// The replay corpus played out in headless Chromium by the checker built as the page's game is
// (web/Corpus.cmake), headless and as fast as the core can, and held to the desktop build's
// checker: every game to its recorded end, and each line it prints, the games' frames and what
// the corpus covers, the desktop's. web/test/run starts the server and gives the paths.
//   node web/test/corpus-test.js ADDRESS CORPUS_FOLDER DESKTOP_CHECKER [--only TEXT]
// ADDRESS serves build/web-cmake/corpus (cross/build-web corpus); DESKTOP_CHECKER is the
// desktop's replay_corpus. Prints one line for the test and "N passed, N failed".
'use strict';
const fs = require('fs');
const path = require('path');
const {spawnSync} = require('child_process');
const {launch} = require('./browser.js');

// Where the page puts the corpus it fetches, and the checker's arguments.
const FOLDER = '/corpus';
// As long as the desktop's ctest gives the checker: a page that has not ended by then hangs.
const TIMEOUT_S = 900;

function corpusFiles(folder) {
  return fs.readdirSync(folder).filter((name) => name.endsWith('.rpl')).sort();
}

// The checker's page: the corpus fetched from the test into the checker's files once its runtime
// is up (the checker starts only when called, as the page's game does), then played out.
function checkerPage(program, names) {
  return `<!doctype html><script>
    const lines = [];
    let started = 0;
    function fail(why) { corpusEnded({lines, error: String(why)}); }
    var Module = {
      print: (line) => lines.push(line),
      printErr: (line) => lines.push('stderr: ' + line),
      onAbort: fail,
      onExit: (code) => corpusEnded({lines, code, ms: performance.now() - started}),
      onRuntimeInitialized: async () => {
        try {
          const names = ${JSON.stringify(names)};
          const files = await Promise.all(names.map(async (name) => {
            const response = await fetch('replays/' + name);
            if (!response.ok) throw new Error(name + ': ' + response.status);
            return new Uint8Array(await response.arrayBuffer());
          }));
          Module.FS.mkdir('${FOLDER}');
          names.forEach((name, i) => Module.FS.writeFile('${FOLDER}/' + name, files[i]));
          started = performance.now();
          Module.callMain(['--play', '${FOLDER}']);
        } catch (error) {
          if (!(error && error.name === 'ExitStatus')) fail(error);
        }
      },
    };
    </script><script src="${program}"></script>`;
}

// Plays the folder's corpus in a new page of the browser; {lines, code, ms} or {lines, error}.
async function playInBrowser(browser, address, folder) {
  const names = corpusFiles(folder);
  const context = await browser.newContext();
  const page = await context.newPage();
  let ended;
  const result = new Promise((resolve) => {
    ended = resolve;
    setTimeout(() => resolve({lines: [], error: `no end within ${TIMEOUT_S} s`}), TIMEOUT_S * 1000)
      .unref();
  });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => { errors.push(String(e)); ended({lines: [], error: String(e)}); });
  await page.exposeFunction('corpusEnded', (r) => ended(r));
  await page.route(address + 'corpus.html', (route) => route.fulfill({
    contentType: 'text/html', body: checkerPage('replay_corpus.js', names)}));
  await page.route(address + 'replays/*', (route) => {
    const name = decodeURIComponent(new URL(route.request().url()).pathname.split('/').pop());
    if (!names.includes(name)) return route.fulfill({status: 404, body: 'not found'});
    return route.fulfill({contentType: 'application/octet-stream',
      body: fs.readFileSync(path.join(folder, name))});
  });
  await page.goto(address + 'corpus.html');
  const r = await result;
  await context.close();
  if (errors.length && !r.error) r.error = 'console errors: ' + errors.join(' | ');
  return r;
}

// The desktop checker on the same folder; {lines, code, ms}.
function playOnDesktop(checker, folder) {
  const start = process.hrtime.bigint();
  const run = spawnSync(checker, ['--play', folder], {encoding: 'utf8', maxBuffer: 1 << 24});
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  if (run.error) throw run.error;
  return {lines: run.stdout.split('\n').filter((line) => line !== ''), code: run.status, ms};
}

// Why the browser's run is not the desktop's, or null when it is and every game played out.
function verdict(browser, desktop, games) {
  if (browser.error) return 'the checker failed in the page: ' + browser.error;
  const failed = browser.lines.filter((line) => /FAILED/.test(line));
  if (browser.code !== 0 || failed.length)
    return `the checker ended with code ${browser.code}: ${failed.join(' | ')}`;
  const closing = `${games} passed, 0 failed`;
  if (browser.lines[browser.lines.length - 1] !== closing)
    return `the page's last line is "${browser.lines[browser.lines.length - 1]}", not "${closing}"`;
  const played = browser.lines.filter((line) => / frames, played out$/.test(line)).length;
  if (played !== games) return `${played} of ${games} games played out in the page`;
  const lines = Math.max(browser.lines.length, desktop.lines.length);
  for (let i = 0; i < lines; ++i) {
    if (browser.lines[i] !== desktop.lines[i])
      return `line ${i + 1}: the page printed "${browser.lines[i]}", the desktop ` +
        `"${desktop.lines[i]}"`;
  }
  return null;
}

module.exports = {playInBrowser, playOnDesktop, corpusFiles};

if (require.main === module) {
  (async () => {
    const args = process.argv.slice(2);
    // --only TEXT runs the test only when its name holds TEXT, as page-tests.js does.
    const onlyAt = args.indexOf('--only');
    const only = onlyAt >= 0 ? args.splice(onlyAt, 2)[1] : null;
    const [address, folder, checker] = args;
    const name = 'the replay corpus plays out in the browser as on the desktop';
    if (only && !name.includes(only)) {
      console.log('0 passed, 0 failed');
      return;
    }
    const desktop = playOnDesktop(checker, folder);
    const browser = await launch();
    const start = Date.now();
    let page;
    try {
      page = await playInBrowser(browser, address, folder);
    } finally {
      await browser.close();
    }
    const why = verdict(page, desktop, corpusFiles(folder).length);
    if (why) {
      console.log(`FAIL ${name}: ${why}`);
    } else {
      const covers = page.lines.find((line) => line.startsWith('the corpus covers: '));
      console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s; ` +
        `played in ${(page.ms / 1000).toFixed(1)} s, the desktop's in ` +
        `${(desktop.ms / 1000).toFixed(1)} s)\n     ${covers}`);
    }
    console.log(`${why ? 0 : 1} passed, ${why ? 1 : 0} failed`);
    process.exit(why ? 1 : 0);
  })();
}
