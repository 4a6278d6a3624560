// The page around the game: starts it once the player's folder is read from the browser's
// storage, keeps that folder written back, shows what the game says, and sizes the canvas.
'use strict';

const page = {
  canvas: document.getElementById('canvas'),
  status: document.getElementById('status'),
  note: document.getElementById('note'),
  messages: document.getElementById('messages'),
  // What the game wrote on stdout and stderr, for the tests and for a look.
  said: [],
  // Set when the browser refused its storage: the game plays, nothing is kept.
  storageRefused: false,
  exitCode: null,
};
window.tessarilPage = page;

function say(text) {
  page.said.push(text);
  console.log(text);
}

function sayOnPage(text) {
  say(text);
  page.messages.textContent += text + '\n';
}

// The player's folder, /player, lives in the browser's IndexedDB. It is read once before the
// game starts; every change is written back a moment after it is made, and at once when the
// page is hidden (a closed tab, another tab, a minimised window).
const PLAYER = '/player';
let syncing = false;
let syncAgain = false;

function refuseStorage(why) {
  if (page.storageRefused) return;
  page.storageRefused = true;
  page.note.textContent = 'This browser does not keep the game\'s files (' + why +
      '): records, replays and settings last until the page is closed.';
  page.note.hidden = false;
  say('storage refused: ' + why);
}

function writeBack() {
  if (page.storageRefused || !Module.FS) return;
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  Module.FS.syncfs(false, (error) => {
    syncing = false;
    if (error) refuseStorage(String(error));
    if (syncAgain) {
      syncAgain = false;
      writeBack();
    }
  });
}

function mountPlayerFolder() {
  const FS = Module.FS;
  FS.mkdir(PLAYER);
  try {
    FS.mount(FS.filesystems.IDBFS, {}, PLAYER);
  } catch (error) {
    refuseStorage(String(error));
    return;
  }
  Module.addRunDependency('player-folder');
  FS.syncfs(true, (error) => {
    if (error) refuseStorage(String(error));
    Module.removeRunDependency('player-folder');
  });
}

document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') writeBack();
});
window.addEventListener('pagehide', writeBack);
setInterval(writeBack, 1000);

// The canvas keeps the playfield's 4:3 inside the page, at the screen's own pixels.
function fitCanvas() {
  const stage = document.getElementById('stage');
  const ratio = window.devicePixelRatio || 1;
  const width = stage.clientWidth, height = stage.clientHeight;
  page.canvas.style.width = width + 'px';
  page.canvas.style.height = height + 'px';
  page.wantedSize = [Math.round(width * ratio), Math.round(height * ratio)];
}
window.addEventListener('resize', fitCanvas);

document.getElementById('fullscreen').addEventListener('click', () => {
  document.getElementById('stage').requestFullscreen().catch(() => {});
});

var Module = {
  canvas: page.canvas,
  arguments: [],
  print: say,
  printErr: sayOnPage,
  // The tests set the game's command line, environment and files before it starts (web/test/):
  // the environment is read before main.
  preRun: [mountPlayerFolder, () => window.tessarilBeforeStart && window.tessarilBeforeStart(Module)],
  setStatus(text) {
    // Emscripten's "Downloading data... (done/total)" while the data comes.
    const m = /\((\d+)\/(\d+)\)/.exec(text);
    page.status.textContent = m ? 'Loading ' + Math.round(100 * m[1] / m[2]) + ' %' : text;
  },
  onRuntimeInitialized() {
    page.status.textContent = '';
    fitCanvas();
    page.started = true;
    Module.callMain(Module.arguments);
  },
  onExit(code) {
    page.exitCode = code;
    writeBack();
    page.status.textContent = 'The game has ended. Reload the page to play again.';
  },
};
window.addEventListener('error', (event) => sayOnPage('error: ' + event.message));
