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

// The player's folder, /player, lives in the browser's IndexedDB, in the format of Emscripten's
// IDBFS (a record per file, keyed by its path). It is read once before the game starts. Every
// change is written back a moment after it is made, and at once when the page is hidden (a
// closed tab, another tab, a minimised window); a tab closed within that moment loses it. Only
// what this tab changed is written, and only what it removed is removed, so that another tab's
// files stay: IDBFS's own write-back would make the storage this tab's copy.
const PLAYER = '/player';
let known = new Map();  // path -> modification time, as this tab last wrote or read the file
let writing = null;     // the write-back under way
let writeAgain = false;

function refuseStorage(why) {
  if (page.storageRefused) return;
  page.storageRefused = true;
  page.note.textContent = 'This browser does not keep the game\'s files (' + why +
      '): records, replays and settings last until the page is closed.';
  page.note.hidden = false;
  say('storage refused: ' + why);
}

function idbfs() { return Module.FS.filesystems.IDBFS; }

// Every file and folder of the player's folder with its modification time.
function localFiles(folder = PLAYER, out = new Map()) {
  const FS = Module.FS;
  for (const name of FS.readdir(folder)) {
    if (name === '.' || name === '..') continue;
    const path = folder + '/' + name;
    const stat = FS.stat(path);
    out.set(path, stat.mtime.getTime());
    if (FS.isDir(stat.mode)) localFiles(path, out);
  }
  return out;
}

// Runs work(store) in one transaction of the player's folder's store; done(error) after it.
function inStore(mode, work, done) {
  idbfs().getDB(PLAYER, (error, db) => {
    if (error) return done(error);
    let transaction;
    try {
      transaction = db.transaction([idbfs().DB_STORE_NAME], mode);
    } catch (e) {
      return done(e);
    }
    transaction.oncomplete = () => done(null);
    transaction.onerror = (event) => {
      event.preventDefault();
      done(transaction.error || 'the transaction failed');
    };
    work(transaction.objectStore(idbfs().DB_STORE_NAME));
  });
}

// Writes what this tab changed since it last wrote or read; done() after.
function writeChanges(done = () => {}) {
  if (page.storageRefused || !Module.FS) return done();
  const now = localFiles();
  const changed = [...now].filter(([path, time]) => known.get(path) !== time).map(([p]) => p);
  const removed = [...known.keys()].filter((path) => !now.has(path));
  if (!changed.length && !removed.length) return done();
  inStore('readwrite', (store) => {
    for (const path of changed) {
      idbfs().loadLocalEntry(path, (error, entry) => { if (!error) store.put(entry, path); });
    }
    for (const path of removed) store.delete(path);
  }, (error) => {
    if (error) refuseStorage(String(error));
    else known = now;
    done();
  });
}

function writeBack() {
  if (writing) {
    writeAgain = true;
    return writing;
  }
  writing = new Promise((resolve) => writeChanges(resolve)).then(() => {
    writing = null;
    if (writeAgain) {
      writeAgain = false;
      return writeBack();
    }
  });
  return writing;
}

// The records and their replays as the storage has them now, into this tab's copy: what another
// tab wrote replaces this tab's, and what it removed goes.
function readRecords(done) {
  const shared = (path) => path === PLAYER + '/rec.zlv' || path.startsWith(PLAYER + '/replays/rec');
  const FS = Module.FS;
  const remote = new Map();
  inStore('readonly', (store) => {
    const request = store.openCursor(IDBKeyRange.bound(PLAYER + '/', PLAYER + '/\uffff'));
    request.onsuccess = (event) => {
      const cursor = event.target.result;
      if (!cursor) return;
      if (shared(cursor.key)) remote.set(cursor.key, cursor.value);
      cursor.continue();
    };
  }, (error) => {
    if (error) {
      refuseStorage(String(error));
      return done();
    }
    for (const [path, entry] of remote) {
      const time = entry.timestamp.getTime ? entry.timestamp.getTime() : Number(entry.timestamp);
      if (known.get(path) === time) continue;
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      idbfs().storeLocalEntry(path, entry, () => {});
      known.set(path, FS.stat(path).mtime.getTime());
    }
    for (const path of [...known.keys()]) {
      if (!shared(path) || remote.has(path)) continue;
      try { FS.unlink(path); } catch (e) { /* already gone here too */ }
      known.delete(path);
    }
    done();
  });
}

// The records' lock of every tab of the game (formats/SharedRecords.h): taken, the records read
// from the storage; given back, what changed written before the next tab takes it.
const sharedRecords = {
  release: null,
  take() {
    if (page.storageRefused || !navigator.locks) return Promise.resolve();
    return new Promise((taken) => {
      navigator.locks.request('tessaril-records', () => new Promise((release) => {
        this.release = release;
        readRecords(taken);
      })).catch((error) => {
        // Without the lock the records are still read again before the write, as without tabs.
        say('the records lock: ' + error);
        readRecords(taken);
      });
    });
  },
  give() {
    if (!this.release) return Promise.resolve();
    const release = this.release;
    this.release = null;
    return writeBack().then(release);
  },
};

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
    else known = localFiles();
    Module.removeRunDependency('player-folder');
  });
}

document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') writeBack();
});
window.addEventListener('pagehide', writeBack);
setInterval(writeBack, 1000);

// The canvas holds the game's window at its own pixels, the playfield's 800 x 600, and the
// browser stretches it onto the page: as large as the playfield fits, in the screen's own pixels
// (devicePixelRatio), by whole multiples of it when the player chose those, smooth or by the
// nearest pixel as they chose. The game says which (game/platform/PageCanvas.h); the loading
// window before it is shown at the same scale.
page.scaling = 'smooth';
function fitCanvas() {
  const stage = document.getElementById('stage');
  const ratio = window.devicePixelRatio || 1;
  const width = stage.clientWidth * ratio, height = stage.clientHeight * ratio;
  let scale = Math.min(width / 800, height / 600);
  if (page.scaling === 'whole' && scale >= 1) scale = Math.floor(scale);
  page.canvas.style.width = page.canvas.width * scale / ratio + 'px';
  page.canvas.style.height = page.canvas.height * scale / ratio + 'px';
  page.canvas.style.imageRendering = page.scaling === 'smooth' ? 'auto' : 'pixelated';
}
window.addEventListener('resize', fitCanvas);
document.addEventListener('fullscreenchange', fitCanvas);
// SDL sets the canvas's size when the game opens a window.
new MutationObserver(fitCanvas).observe(page.canvas, {attributeFilter: ['width', 'height']});

document.getElementById('fullscreen').addEventListener('click', () => {
  document.getElementById('stage').requestFullscreen().catch(() => {});
});

var Module = {
  tessarilSharedRecords: sharedRecords,
  tessarilShowScaling(scaling) {
    page.scaling = scaling;
    fitCanvas();
  },
  canvas: page.canvas,
  arguments: [],
  print: say,
  printErr: sayOnPage,
  // The tests set the game's command line, environment and files before it starts (web/test/):
  // the environment is read before main.
  preRun: [mountPlayerFolder, () => window.tessarilPanel.beforeStart(),
    () => window.tessarilBeforeStart && window.tessarilBeforeStart(Module)],
  setStatus(text) {
    // Emscripten's "Downloading data... (done/total)" while the data comes.
    const m = /\((\d+)\/(\d+)\)/.exec(text);
    page.status.textContent = m ? 'Loading ' + Math.round(100 * m[1] / m[2]) + ' %' : text;
  },
  // The page's panel has its say before the game starts (web/panel.js).
  async onRuntimeInitialized() {
    page.status.textContent = '';
    fitCanvas();
    await window.tessarilPanel.whenReady();
    page.started = true;
    // The game plays in the canvas: full screen is the page's (web/page-keys.js), never SDL's,
    // whose request would turn the canvas alone full screen at the next click, or be refused.
    Module.callMain(['--windowed', ...Module.arguments]);
  },
  onExit(code) {
    page.exitCode = code;
    writeBack();
    window.tessarilPanel.ended(code);
  },
};
window.addEventListener('error', (event) => sayOnPage('error: ' + event.message));
