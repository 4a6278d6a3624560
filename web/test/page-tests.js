// The page's tests in headless Chromium (web/test/run starts the server and gives the folders):
// the page loads with no console error, its back buffer at a fixed frame of a replay equals the
// desktop build's in Russian and in English, records survive a reload and two tabs, the guide
// shows in the browser's language, full screen and Esc are the page's, the sound starts at the
// first click or key, the panel's options, records, files and replays work as a player uses
// them, and every kept replay plays out in the page to its recorded end. Prints one line per
// test and "N passed, N failed".
//   node web/test/page-tests.js ADDRESS DESKTOP_FRAMES_FOLDER KEPT_REPLAYS...
'use strict';
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const {launch} = require('./browser.js');

const args = process.argv.slice(2);
// --only TEXT runs the tests whose names hold TEXT.
const onlyAt = args.indexOf('--only');
const only = onlyAt >= 0 ? args.splice(onlyAt, 2)[1] : null;
const [address, framesFolder, ...keptReplays] = args;
// Where a test's replay is put in the page, and its frame written.
const REPLAY = '/tmp/test.rpl';
const FRAME = '/tmp/frame.ppm';

// Opens the page in a browser of that language; `setUp(Module)` runs in the page before the game
// starts. Collects the console's errors and what the game said.
async function openPage(browser, locale, setUp) {
  const context = await browser.newContext({locale, viewport: {width: 1024, height: 800}});
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  if (setUp) await page.addInitScript(setUp.script, setUp.argument);
  await page.goto(address);
  return {context, page, errors};
}

// The game's command line and files in the page, from the test: a replay to play, the frame to
// write, and the right arrow held from the start (the viewer's four times as fast).
function replaySetUp(replayBytes, frame) {
  return {
    argument: {replay: Array.from(replayBytes), frame, REPLAY, FRAME},
    script: (a) => {
      window.tessarilBeforeStart = (Module) => {
        Module.FS.mkdirTree('/tmp');
        Module.FS.writeFile(a.REPLAY, new Uint8Array(a.replay));
        if (a.frame) Module.ENV.TESSARIL_DUMP_FRAME = a.frame + ':' + a.FRAME;
        Module.arguments = ['--replay', a.REPLAY];
      };
    },
  };
}

async function waitFor(page, predicate, argument, seconds) {
  await page.waitForFunction(predicate, argument, {timeout: seconds * 1000, polling: 100});
}

function sha256(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

// The canvas's pixels as the page last showed them (RGBA rows).
async function canvasPixels(page) {
  const {width, height, data} = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const image = context.getImageData(0, 0, copy.width, copy.height);
    return {width: image.width, height: image.height, data: Array.from(image.data)};
  });
  return {width, height, pixels: data};
}

const tests = [];
function test(name, run) { tests.push({name, run}); }

test('the page loads with no console error and shows the menu', async (browser) => {
  const {context, page, errors} = await openPage(browser, 'ru-RU');
  await waitFor(page, () => window.tessarilPage.started, null, 60);
  // The menu is up once the game has drawn on the canvas for a while.
  await page.waitForTimeout(3000);
  const {width, height, pixels} = await canvasPixels(page);
  let lit = 0;
  for (let i = 0; i < pixels.length; i += 4) lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 60;
  lit /= width * height;
  const exit = await page.evaluate(() => window.tessarilPage.exitCode);
  await context.close();
  if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
  if (exit !== null) throw new Error('the game ended with code ' + exit);
  if (lit < 0.5) throw new Error('only ' + Math.round(lit * 100) + ' % of the canvas is lit');
});

for (const [language, locale] of [['ru', 'ru-RU'], ['en', 'en-US']]) {
  test(`the back buffer at frame 300 of a replay equals the desktop's (${language})`,
    async (browser) => {
      const desktop = fs.readFileSync(path.join(framesFolder, `${language}.ppm`));
      const replay = fs.readFileSync(path.join(framesFolder, 'replay'));
      const {context, page, errors} = await openPage(browser, locale, replaySetUp(replay, 300));
      await waitFor(page, (file) => {
        try { return window.Module.FS.stat(file).size > 0; } catch { return false; }
      }, FRAME, 120);
      await page.waitForTimeout(200);  // the file is written whole within the frame
      const bytes = Buffer.from(await page.evaluate((file) =>
        Array.from(window.Module.FS.readFile(file)), FRAME));
      await context.close();
      if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
      if (bytes.length !== desktop.length)
        throw new Error(`the page's frame has ${bytes.length} bytes, the desktop's ${desktop.length}`);
      if (sha256(bytes) !== sha256(desktop)) {
        let differ = 0;
        for (let i = 0; i < bytes.length; ++i) differ += bytes[i] !== desktop[i];
        fs.writeFileSync(path.join(framesFolder, `${language}-page.ppm`), bytes);
        throw new Error(`${differ} bytes differ (the page's frame is beside the desktop's)`);
      }
    });
}

// The player's settings file put in the page's storage before the game's first start, as a
// player who chose them comes back with it: in IndexedDB as Emscripten's IDBFS keeps the player's
// folder (web/shell.js), from a blank page of the same origin.
async function storeSettings(page, text) {
  await page.route(address + 'blank.html', (route) => route.fulfill({contentType: 'text/html',
    body: '<!doctype html>'}));
  await page.goto(address + 'blank.html');
  await page.evaluate((text) => new Promise((stored, failed) => {
    const request = indexedDB.open('/player', 21);
    request.onupgradeneeded = () => {
      request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp',
        {unique: false});
    };
    request.onerror = () => failed(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
      transaction.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 0o100666,
        contents: new TextEncoder().encode(text)}, '/player/tessaril.conf');
      transaction.oncomplete = () => { request.result.close(); stored(); };
      transaction.onerror = () => failed(transaction.error);
    };
  }), text);
}

// The canvas at several page sizes, screen pixel ratios and scalings: it holds the playfield's own
// 800 x 600 pixels, the page shows it as large as it fits in the screen's pixels (whole
// multiples of it for "whole"), and the pointer lands on the playfield pixel under it: a click
// starts a game, and the paddle goes where the pointer is on the playfield.
const canvasCases = [
  {width: 1024, height: 800, ratio: 1, scaling: 'smooth', shown: [1024, 768]},
  {width: 1280, height: 720, ratio: 2, scaling: 'sharp', shown: [1920, 1440]},
  {width: 700, height: 900, ratio: 1.5, scaling: 'whole', shown: [800, 600]},
  {width: 1000, height: 700, ratio: 2.5, scaling: 'whole', shown: [1600, 1200]},
];
for (const c of canvasCases) {
  test(`the canvas at ${c.width} x ${c.height}, ${c.ratio}x, ${c.scaling}: ` +
       'shown at its scale, the pointer on the playfield', async (browser) => {
    const context = await browser.newContext({locale: 'ru-RU',
      viewport: {width: c.width, height: c.height}, deviceScaleFactor: c.ratio});
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await storeSettings(page, `fullscreen = off\nscaling = ${c.scaling}\n`);
    // The bar's height left out, the stage is the page: the sizes above are the playfield's.
    await page.addInitScript(() => {
      document.addEventListener('DOMContentLoaded', () => {
        document.getElementById('bar').style.display = 'none';
      });
    });
    await page.goto(address);
    await waitFor(page, () => window.tessarilPage.started, null, 60);
    await page.waitForTimeout(3000);
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return {size: [canvas.width, canvas.height], box: [box.x, box.y, box.width, box.height],
              rendering: getComputedStyle(canvas).imageRendering};
    });
    const screen = [shown.box[2] * c.ratio, shown.box[3] * c.ratio];
    if (shown.size[0] !== 800 || shown.size[1] !== 600)
      throw new Error(`the canvas is ${shown.size.join(' x ')}, not the playfield's 800 x 600`);
    if (Math.abs(screen[0] - c.shown[0]) > 1 || Math.abs(screen[1] - c.shown[1]) > 1)
      throw new Error(`shown at ${screen.join(' x ')} screen pixels, not ${c.shown.join(' x ')}`);
    if ((shown.rendering === 'pixelated') !== (c.scaling !== 'smooth'))
      throw new Error(`drawn with image-rendering ${shown.rendering} for ${c.scaling}`);
    // The page's point over a playfield pixel's centre.
    const at = (x, y) => [shown.box[0] + (x + 0.5) * shown.box[2] / 800,
                          shown.box[1] + (y + 0.5) * shown.box[3] / 600];
    await page.mouse.click(...at(400, 300));
    await page.waitForTimeout(1500);
    // Rows the paddle is drawn in (the ball on it above them), taken with the pointer at two
    // points of the playfield: the columns that differ are where the paddle left and came to.
    const band = async (x) => {
      await page.mouse.move(...at(x, 560), {steps: 4});
      await page.waitForTimeout(700);
      return page.evaluate(() => Array.from(document.getElementById('canvas').getContext('2d')
        .getImageData(0, 516, 800, 13).data));
    };
    const left = await band(200), right = await band(600);
    await context.close();
    const differs = new Array(800).fill(false);
    for (let i = 0; i < left.length; ++i) differs[Math.floor(i / 4) % 800] ||= left[i] !== right[i];
    // The paddle: the longest run of such columns in each half (a ball passing is another).
    const paddleIn = (from, to) => {
      let best = [from, 0];
      for (let x = from, run = 0; x < to; ++x) {
        run = differs[x] ? run + 1 : 0;
        if (run > best[1]) best = [x - run + 1, run];
      }
      return best;
    };
    if (errors.length) throw new Error('page errors: ' + errors.join(' | '));
    // The game puts the paddle's left edge at (800 - its width) * x / 800 for the pointer at x,
    // which the page gives in its own pixels: a playfield shown smaller than 800 of them has
    // fewer points than playfield pixels.
    const slack = Math.ceil(800 / shown.box[2]) + 1;
    for (const [x, [from, width]] of [[200, paddleIn(0, 400)], [600, paddleIn(400, 800)]]) {
      const want = Math.floor((800 - width) * x / 800);
      if (width < 50 || Math.abs(from - want) > slack)
        throw new Error(`the pointer at ${x}: the paddle's ${width} pixels from ${from}, not ${want}`);
    }
  });
}

// The record dialog's name field inside the canvas: yellow at the dialog's opacity.
async function dialogShows(page) {
  const {width, height, pixels} = await canvasPixels(page);
  // The dialog's 232 x 77 at the playfield's scale in its centre; the field at (100, 25).
  const scale = Math.min(width / 800, height / 600);
  const x = Math.round(width / 2 + (100 - 116) * scale);
  const y = Math.round(height / 2 + (25 - 38) * scale);
  const at = 4 * (y * width + x);
  return pixels[at] > 180 && pixels[at + 1] > 180 && pixels[at + 2] < 90;
}

const shots = process.env.TESSARIL_WEB_SHOTS;
async function shoot(page, name) {
  if (shots) await page.screenshot({path: path.join(shots, name + '.png')});
}

// From the menu to the record dialog: a click starts a game; each ball is served by a click,
// kept in play a while by a paddle in the middle (bricks broken, a score to enter) and then
// missed by a paddle at the left edge, until the game is over and the dialog asks for a name.
async function playToTheRecordDialog(page, shotName) {
  const box = await page.locator('#canvas').boundingBox();
  const centre = [box.x + box.width / 2, box.y + box.height / 2];
  for (let tries = 0; tries < 40 && !(await dialogShows(page)); ++tries) {
    await page.mouse.move(centre[0], centre[1]);
    await page.mouse.click(centre[0], centre[1]);
    if (tries === 0 && shotName) {
      await page.waitForTimeout(1800);
      await shoot(page, shotName);
    }
    await page.waitForTimeout(6000);
    await page.mouse.move(box.x + 2, centre[1], {steps: 5});
    await page.waitForTimeout(2500);
  }
  if (!(await dialogShows(page))) throw new Error('no record dialog in the canvas');
}

// Typed as a Russian keyboard layout types: each letter a key's character (keypress), which
// playwright's own typing sends only for the US layout's letters; then Enter.
async function typeName(context, page, name) {
  const keys = await context.newCDPSession(page);
  for (const letter of name) await keys.send('Input.dispatchKeyEvent', {type: 'char', text: letter});
  await page.waitForTimeout(300);
}

async function recordsFile(page) {
  return Buffer.from(await page.evaluate(() =>
    Array.from(window.Module.FS.readFile('/player/rec.zlv'))));
}

// The records file keeps names in Windows-1251, each followed by CR LF.
const cp1251 = (name) => Buffer.from([...name].map((c) =>
  c.charCodeAt(0) >= 0x410 ? c.charCodeAt(0) - 0x410 + 0xc0 : c.charCodeAt(0)).concat([0x0d, 0x0a]));

test('a record entered with a Cyrillic name is on the menu after a reload', async (browser) => {
  const {context, page, errors} = await openPage(browser, 'ru-RU');
  await waitFor(page, () => window.tessarilPage.started, null, 60);
  await page.waitForTimeout(3000);
  await shoot(page, 'menu');
  await playToTheRecordDialog(page, 'play');
  await shoot(page, 'record-dialog');
  await typeName(context, page, 'Жук');
  await shoot(page, 'record-dialog-typed');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(3000);  // the menu, and the player's folder written back
  await page.reload();
  await waitFor(page, () => window.tessarilPage.started, null, 60);
  await page.waitForTimeout(3000);
  await shoot(page, 'menu-after-reload');
  const records = await recordsFile(page);
  await context.close();
  if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
  if (!records.includes(cp1251('Жук')))
    throw new Error('the records after the reload do not hold the name: ' + records.toString('latin1'));
});

test('two tabs entering records at once keep both', async (browser) => {
  const context = await browser.newContext({locale: 'ru-RU', viewport: {width: 1024, height: 800}});
  const errors = [];
  const tabs = [];
  for (let i = 0; i < 2; ++i) {
    const page = await context.newPage();
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text() + ' at ' + JSON.stringify(m.location()));
    });
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(address);
    tabs.push(page);
  }
  for (const page of tabs) await waitFor(page, () => window.tessarilPage.started, null, 60);
  await Promise.all(tabs.map((page) => playToTheRecordDialog(page)));
  await Promise.all([typeName(context, tabs[0], 'Анна'), typeName(context, tabs[1], 'Борис')]);
  await Promise.all(tabs.map((page) => page.keyboard.press('Enter')));
  await tabs[0].waitForTimeout(3000);
  await tabs[0].reload();
  await waitFor(tabs[0], () => window.tessarilPage.started, null, 60);
  await tabs[0].waitForTimeout(2000);
  const records = await recordsFile(tabs[0]);
  const said = (await Promise.all(tabs.map((t) => t.evaluate(() => window.tessarilPage.said)))).flat();
  await context.close();
  for (const name of ['Анна', 'Борис']) {
    if (!records.includes(cp1251(name)))
      throw new Error(`the records lost ${name}: ` + records.toString('latin1'));
  }
  // A game asking SDL for full screen had the tab that was not in front refused ("TypeError:
  // not granted", unhandled) at its first click.
  if (errors.length) throw new Error('two tabs: the page reported ' + errors.join(' | ') +
    (said.length ? '; the game said ' + said.join(' | ') : ''));
});

// The guide below the game, in the language the game takes from the browser, below the first
// screen, which stays the game's; its pictures are there.
for (const [locale, language, heading] of [['en-US', 'en', 'How to play Tessaril'],
  ['ru-RU', 'ru', 'Как играть в Tessaril'], ['de-DE', 'en', 'How to play Tessaril']]) {
  test(`the guide shows in ${language} under a ${locale} browser`, async (browser) => {
    const {context, page, errors} = await openPage(browser, locale);
    await waitFor(page, () => window.tessarilPage.started, null, 60);
    await page.waitForTimeout(1000);
    const shown = await page.evaluate(() => {
      const visible = [...document.querySelectorAll('#guide .guide')].filter((g) => !g.hidden);
      return visible.map((g) => ({
        language: g.lang,
        heading: g.querySelector('h2').textContent,
        text: g.innerText.length,
        pictures: [...g.querySelectorAll('img')].map((i) => i.naturalWidth > 0),
        top: g.getBoundingClientRect().top,
      }));
    });
    const viewport = page.viewportSize();
    await page.locator('#guide').scrollIntoViewIfNeeded();
    await shoot(page, `guide-${language}-${locale}`);
    await context.close();
    if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
    if (shown.length !== 1) throw new Error(`${shown.length} guides show`);
    const [guide] = shown;
    if (guide.language !== language || guide.heading !== heading)
      throw new Error(`the guide in ${guide.language} shows, headed "${guide.heading}"`);
    if (guide.text < 3000) throw new Error(`the guide holds only ${guide.text} characters`);
    if (guide.pictures.length < 18 || guide.pictures.includes(false))
      throw new Error(`${guide.pictures.filter((p) => !p).length} of ${guide.pictures.length} pictures missing`);
    if (guide.top < viewport.height) throw new Error(`the guide starts at ${guide.top}, on the first screen`);
  });
}

const pageState = (page) => page.evaluate(() => ({
  fullScreen: document.fullscreenElement && document.fullscreenElement.id,
  exitCode: window.tessarilPage.exitCode,
  ended: !!document.getElementById('ended'),
  scrolled: window.scrollY,
}));

// Full screen is the page's: Alt+Enter as its button, and back; in full screen Esc only leaves
// it; Esc on the menu then ends the game, and the page offers to start it again.
test('Alt+Enter is the page\'s full screen, Esc leaves it, Esc on the menu ends the game',
  async (browser) => {
    const {context, page, errors} = await openPage(browser, 'en-US');
    await waitFor(page, () => window.tessarilPage.started, null, 60);
    await page.waitForTimeout(2000);
    const steps = [];
    const step = async (name, keys, wanted) => {
      for (const key of keys) await page.keyboard.press(key);
      await page.waitForTimeout(1000);
      const state = await pageState(page);
      steps.push(name);
      for (const [what, value] of Object.entries(wanted)) {
        if (state[what] !== value)
          throw new Error(`after ${steps.join(', ')}: ${what} is ${JSON.stringify(state[what])}`);
      }
    };
    await step('Alt+Enter', ['Alt+Enter'], {fullScreen: 'stage', exitCode: null});
    await shoot(page, 'full-screen');
    await step('Alt+Enter again', ['Alt+Enter'], {fullScreen: null, exitCode: null});
    await step('Alt+Enter, Esc', ['Alt+Enter', 'Escape'], {fullScreen: null, exitCode: null, ended: false});
    await step('Esc on the menu', ['Escape'], {exitCode: 0, ended: true});
    await shoot(page, 'ended');
    const offer = await page.locator('#ended').innerText();
    if (!/Play again/.test(offer)) throw new Error(`the page offers "${offer}"`);
    await page.locator('#ended button').click();
    await page.waitForLoadState();
    await waitFor(page, () => window.tessarilPage && window.tessarilPage.started, null, 60);
    await page.waitForTimeout(1000);
    const again = await pageState(page);
    await context.close();
    if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
    if (again.exitCode !== null || again.ended) throw new Error('the game did not start again');
  });

// The game's AudioContext as a browser's autoplay policy has it before the player's first
// gesture: suspended (this headless chromium starts it running whatever the policy, so the test
// suspends it the moment it is made, and lets it resume only inside the player's gesture, as the
// policy does). The first click, or the space bar that stands for one, starts the sound.
const suspendedAudio = {
  argument: null,
  script: () => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        window.tessarilAudio = this;
        this.suspend();
        const resume = this.resume.bind(this);
        this.resume = () => navigator.userActivation.isActive ? resume() :
          Promise.reject(new DOMException('not allowed to start', 'NotAllowedError'));
      }
    };
  },
};
for (const [gesture, act] of [
  ['a click', async (page) => {
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  }],
  ['the space bar', (page) => page.keyboard.press(' ')],
]) {
  test(`the sound starts at ${gesture}`, async (browser) => {
    const {context, page, errors} = await openPage(browser, 'ru-RU', suspendedAudio);
    await waitFor(page, () => window.tessarilPage.started && window.tessarilAudio, null, 60);
    await page.waitForTimeout(1500);
    const before = await page.evaluate(() => window.tessarilAudio.state);
    await act(page);
    await page.waitForTimeout(500);
    const after = await page.evaluate(() => window.tessarilAudio.state);
    const {scrolled} = await pageState(page);
    await context.close();
    if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
    if (before !== 'suspended' || after !== 'running')
      throw new Error(`the sound was ${before} before ${gesture}, ${after} after`);
    if (scrolled !== 0) throw new Error(`${gesture} scrolled the page by ${scrolled}`);
  });
}

// ---- the page's panel: what the desktop's settings tool and command line do ----

async function started(page) {
  await waitFor(page, () => window.tessarilPage.started, null, 60);
}

async function openPanel(page) {
  await page.click('#options');
  await page.waitForSelector('#panel:not([hidden])');
}

async function playerFile(page, file) {
  return page.evaluate((f) => {
    try { return new TextDecoder().decode(window.Module.FS.readFile(f)); } catch { return null; }
  }, file);
}

// The records' lines, names and scores, as the menu's table shows them.
async function recordsText(page) {
  return (await recordsFile(page)).toString('latin1').split('\r\n').filter(Boolean).join(' ');
}

const music = (conf) => (/^music = (\w+)$/m.exec(conf || '') || [])[1];

test('the panel turns the music off in the settings file, and the game reads it after a reload',
  async (browser) => {
    const {context, page, errors} = await openPage(browser, 'ru-RU');
    await started(page);
    const caption = await page.textContent('#options');
    await openPanel(page);
    await shoot(page, 'options-panel');
    // Written by another program while the panel is open: the file is the truth, and the panel
    // writes only what it changed onto it.
    await page.evaluate(() => window.Module.FS.writeFile('/player/tessaril.conf',
        '# my own\nscaling = sharp\n'));
    await page.click('#music');  // was on: there was no settings file
    await shoot(page, 'options-panel-music-off');
    const written = await playerFile(page, '/player/tessaril.conf');
    await page.click('#close-panel');
    await page.waitForTimeout(1500);  // the player's folder written back
    await page.reload();
    await started(page);
    await openPanel(page);
    const shown = await page.isChecked('#music');
    await page.click('#close-panel');
    // The game read "off": its M turns the music on, and keeps that.
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForTimeout(500);
    await page.keyboard.press('m');
    await page.waitForTimeout(500);
    const afterM = await playerFile(page, '/player/tessaril.conf');
    await context.close();
    if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
    if (caption !== 'Параметры') throw new Error(`the panel's button says "${caption}" in Russian`);
    if (music(written) !== 'off' || !/^# my own\nscaling = sharp\n/.test(written))
      throw new Error('the panel wrote: ' + written);
    if (shown) throw new Error('after the reload the panel shows the music on');
    if (music(afterM) !== 'on') throw new Error('after M the game kept: ' + afterM);
  });

// The kept replays' player folder: two records, each with its replay beside it, put into the
// page's player folder and kept in the storage, and the page reloaded to start with them.
const keptFolder = path.join(__dirname, '../../tests/data/kept-replays/2.1');
const keptFiles = {
  '/player/rec.zlv': fs.readFileSync(path.join(keptFolder, 'rec.zlv')),
  '/player/replays/rec1': fs.readFileSync(path.join(keptFolder, 'replays/rec1')),
  '/player/replays/rec2': fs.readFileSync(path.join(keptFolder, 'replays/rec2')),
};

async function withKeptRecords(page) {
  await started(page);
  await page.evaluate(async (files) => {
    window.Module.FS.mkdirTree('/player/replays');
    for (const [file, bytes] of Object.entries(files))
      window.Module.FS.writeFile(file, new Uint8Array(bytes));
    await writeBack();
  }, Object.fromEntries(Object.entries(keptFiles).map(([f, b]) => [f, Array.from(b)])));
  await page.reload();
  await started(page);
}

test('clearing the records empties the table and drops their replays, after a reload too',
  async (browser) => {
    const {context, page, errors} = await openPage(browser, 'en-US');
    await withKeptRecords(page);
    await openPanel(page);
    const listed = await page.$$eval('#replay-list li', (rows) => rows.map((r) => r.id));
    page.once('dialog', (dialog) => dialog.accept());
    await Promise.all([page.waitForNavigation(), page.click('#clear-records')]);
    await started(page);
    const cleared = await recordsText(page);
    const replays = await page.evaluate(() => window.Module.FS.readdir('/player/replays'));
    const note = await page.textContent('#note');
    await page.reload();
    await started(page);
    const kept = await recordsText(page);
    await context.close();
    if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
    if (!listed.includes('replay-rec1') || !listed.includes('replay-rec2'))
      throw new Error('the panel listed ' + listed.join(', '));
    const empty = Array(5).fill('Empty 0').join(' ');
    if (cleared !== empty) throw new Error('the records after clearing: ' + cleared);
    if (replays.some((name) => name.startsWith('rec')))
      throw new Error('replays left: ' + replays.join(', '));
    if (note !== 'The records are cleared.') throw new Error('the page said: ' + note);
    if (kept !== empty) throw new Error('the records after another reload: ' + kept);
  });

// A level of one brick whose third record is not a number, so that the game names the file
// it played as its first level on stderr.
const LEVEL = Buffer.from('2\r\n0\r\n0\r\n1\r\nx\r\n');

test('a level file opened from the disk is played at once, as a test play', async (browser) => {
  const {context, page, errors} = await openPage(browser, 'en-US');
  await started(page);
  await openPanel(page);
  await Promise.all([page.waitForNavigation(),
    page.setInputFiles('#open-level', {name: 'one.lev', mimeType: 'text/plain', buffer: LEVEL})]);
  await started(page);
  await page.waitForTimeout(2000);
  const {said, exitCode} = await page.evaluate(() => window.tessarilPage);
  const address = page.url();
  const bar = await page.textContent('#opened-text');
  await Promise.all([page.waitForNavigation(), page.click('#back-to-game')]);
  await started(page);
  await page.waitForTimeout(1000);
  const back = {url: page.url(), said: await page.evaluate(() => window.tessarilPage.said)};
  await context.close();
  if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
  if (!/\?level=one\.lev$/.test(address)) throw new Error('the address is ' + address);
  if (!said.some((line) => line.includes("/opened/one.lev: line 5 holds 'x'")))
    throw new Error('the game did not play the file: ' + said.join(' | '));
  if (exitCode !== null) throw new Error('the game ended with ' + exitCode);
  if (bar !== 'A test play of the level file “one.lev”') throw new Error('the bar says ' + bar);
  if (back.url.includes('?') || back.said.some((line) => line.includes('/opened/')))
    throw new Error('back to the game: ' + back.url + ' ' + back.said.join(' | '));
});

for (const bad of [
  {kind: 'level', name: 'picture.png', bytes: Buffer.from('GIF89a\x01\x00garbage', 'latin1'),
    says: /^“picture\.png” cannot be played: line 1 holds 'GIF89a/},
  {kind: 'replay', name: 'one.lev', bytes: LEVEL, says: /^“one\.lev” cannot be played: cannot play the replay /},
]) {
  test(`a bad ${bad.kind} file is said in the panel and the game plays on`, async (browser) => {
    const {context, page, errors} = await openPage(browser, 'en-US');
    await started(page);
    await openPanel(page);
    await page.setInputFiles('#open-' + bad.kind, {name: bad.name, mimeType: 'application/octet-stream',
      buffer: bad.bytes});
    await page.waitForSelector('#panel-message:not([hidden])', {timeout: 5000});
    const said = await page.textContent('#panel-message');
    const {exitCode} = await page.evaluate(() => window.tessarilPage);
    const url = page.url();
    await context.close();
    if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
    if (!bad.says.test(said)) throw new Error('the panel says: ' + said);
    if (exitCode !== null || url.includes('?')) throw new Error(`the game went: ${exitCode} ${url}`);
  });
}

test("a record's replay downloads, and the downloaded file opened from the disk plays out",
  async (browser) => {
    const {context, page, errors} = await openPage(browser, 'en-US');
    await withKeptRecords(page);
    await openPanel(page);
    const [download] = await Promise.all([page.waitForEvent('download'),
      page.click('#replay-rec2 .download')]);
    const bytes = fs.readFileSync(await download.path());
    await Promise.all([page.waitForNavigation(), page.setInputFiles('#open-replay',
      {name: download.suggestedFilename(), mimeType: 'application/octet-stream', buffer: bytes})]);
    await started(page);
    await page.keyboard.down('ArrowRight');
    await waitFor(page, () => window.tessarilPage.exitCode !== null, null, 240);
    const {exitCode, said} = await page.evaluate(() => window.tessarilPage);
    const status = await page.textContent('#status');
    await context.close();
    if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
    if (!bytes.equals(keptFiles['/player/replays/rec2'])) throw new Error('the download differs');
    if (download.suggestedFilename() !== 'tessaril-rec2.rpl')
      throw new Error('downloaded as ' + download.suggestedFilename());
    const diverged = said.filter((line) => /replay/.test(line));
    if (exitCode !== 0 || diverged.length) throw new Error(`exit code ${exitCode}: ${diverged.join(' | ')}`);
    if (status !== 'The replay has ended.') throw new Error('the bar says ' + status);
  });

for (const device of [{touch: true, told: true}, {touch: false, told: false}]) {
  test(`a player ${device.touch ? 'with only a touch screen is' : 'with a mouse is not'} told the game ` +
    'needs a mouse and a keyboard', async (browser) => {
    const context = await browser.newContext({locale: 'en-US', hasTouch: device.touch,
      isMobile: device.touch, viewport: {width: 800, height: 600}});
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForLoadState('domcontentloaded');
    const told = await page.isVisible('#touch-only');
    const text = await page.textContent('#touch-only');
    await context.close();
    if (told !== device.told) throw new Error(`told: ${told}`);
    if (told && !/mouse and a keyboard/.test(text)) throw new Error('the page says: ' + text);
  });
}

for (const file of keptReplays) {
  test(`the kept replay ${file} plays out in the page to its recorded end`, async (browser) => {
    const {context, page, errors} =
        await openPage(browser, 'ru-RU', replaySetUp(fs.readFileSync(file), 0));
    await waitFor(page, () => window.tessarilPage.started, null, 60);
    await page.keyboard.down('ArrowRight');
    await waitFor(page, () => window.tessarilPage.exitCode !== null, null, 240);
    const {exitCode, said} = await page.evaluate(() => window.tessarilPage);
    await context.close();
    if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
    const diverged = said.filter((line) => /replay/.test(line));
    if (exitCode !== 0 || diverged.length)
      throw new Error(`exit code ${exitCode}: ${diverged.join(' | ')}`);
  });
}

(async () => {
  const browser = await launch();
  let passed = 0, failed = 0;
  for (const t of tests) {
    if (only && !t.name.includes(only)) continue;
    const start = Date.now();
    try {
      await t.run(browser);
      ++passed;
      console.log(`ok   ${t.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${t.name}: ${error.message}`);
    }
  }
  await browser.close();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
