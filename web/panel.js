// The page's panel: what a desktop player does with the settings tool or the game's command
// line. The options are the settings file's, written by the game's own code (web/PageCalls.cpp)
// onto the file as it is then; the records are cleared as the settings tool clears them; a level
// or replay file from the disk is played as --level or --replay plays it; the replays download.
//
// The game runs once per page: what needs the game started another way reloads the page. An
// opened file is kept in this tab's session storage and named by the page's address (?level= or
// ?replay=), so that a reload plays it again and the address without it is the game as usual.
// Clearing the records waits for the other tabs' records lock, which the game's code can only
// wait on before the game starts, so it is asked for across the reload in the same storage.
'use strict';

const panel = {
  element: document.getElementById('panel'),
  message: document.getElementById('panel-message'),
  texts: textsOf(/^ru/i.test((navigator.languages || [])[0] || navigator.language || '') ?
      'ru' : 'en'),
  opened: null,  // {kind, name} of the file this page plays
};
window.tessarilPanel = panel;

const OPENED = 'tessaril-opened';
const CLEAR = 'tessaril-clear-records';
// Session storage holds a few megabytes; a replay is tens of kilobytes.
const MAX_OPENED_BYTES = 2 << 20;
const OPTIONS = {level: '--level', replay: '--replay'};

// One of the game's calls (web/PageCalls.cpp), its strings through the C stack as ccall passes
// them. Not ccall itself: while the game waits for its next frame (Asyncify), ccall takes every
// call for one that waits, and answers with a promise of the game's wait.
function call(name, ...args) {
  const stack = Module.stackSave();
  try {
    const cArgs = args.map((a) => {
      if (typeof a !== 'string') return a;
      const size = Module.lengthBytesUTF8(a) + 1;
      const at = Module.stackAlloc(size);
      Module.stringToUTF8(a, at, size);
      return at;
    });
    return Module.UTF8ToString(Module['_' + name](...cArgs));
  } finally {
    Module.stackRestore(stack);
  }
}

function showTexts() {
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = panel.texts[element.dataset.text];
  }
}

// A file's name as the page's language quotes it.
function quoted(name) {
  return panel.texts.quotes[0] + name + panel.texts.quotes[1];
}

function tell(text) {
  panel.message.textContent = text;
  panel.message.hidden = !text;
}

// Reloads, at `address` when given, once what this tab wrote is in the storage.
function startAgain(address) {
  writeBack().then(() => {
    if (address === undefined) location.reload();
    else location.assign(address);
  });
}

// ---- the options ----

const fields = {
  music: document.getElementById('music'),
  musicVolume: document.getElementById('music-volume'),
  effects: document.getElementById('effects'),
  effectsVolume: document.getElementById('effects-volume'),
  scaling: document.getElementById('scaling'),
  language: document.getElementById('language'),
};

function showVolumes() {
  for (const sound of ['music', 'effects']) {
    const slider = fields[sound + 'Volume'];
    slider.disabled = !fields[sound].checked;
    document.getElementById(sound + '-volume-value').textContent = slider.value;
  }
}

// The file is the truth: the panel shows it as it is each time it opens.
function readSettings() {
  const settings = JSON.parse(call('tessaril_page_read_settings'));
  fields.music.checked = settings.music;
  fields.musicVolume.value = settings.musicVolume;
  fields.effects.checked = settings.effects;
  fields.effectsVolume.value = settings.effectsVolume;
  fields.scaling.value = settings.scaling;
  const language = fields.language;
  for (const option of [...language.options]) if (option.dataset.fromFile) option.remove();
  if (![...language.options].some((option) => option.value === settings.language)) {
    // A language the file names that the page has no name for stays as it is.
    const option = new Option(settings.language, settings.language);
    option.dataset.fromFile = '1';
    language.add(option);
  }
  language.value = settings.language;
  document.getElementById('settings-unreadable').hidden = !settings.unreadable;
  showVolumes();
  return settings;
}

function saveSettings() {
  showVolumes();
  const error = call('tessaril_page_save_settings', fields.music.checked ? 1 : 0,
      Number(fields.musicVolume.value), fields.effects.checked ? 1 : 0,
      Number(fields.effectsVolume.value), fields.scaling.value, fields.language.value);
  tell(error);
  if (!error) writeBack();
}

for (const field of Object.values(fields)) field.addEventListener('change', saveSettings);
for (const slider of [fields.musicVolume, fields.effectsVolume]) {
  slider.addEventListener('input', showVolumes);
}
document.getElementById('restart').addEventListener('click', () => startAgain());

// ---- the records ----

document.getElementById('clear-records').addEventListener('click', () => {
  if (!confirm(panel.texts.confirmClear)) return;
  sessionStorage.setItem(CLEAR, '1');
  startAgain();
});

// Before the game starts: the records cleared if the page was asked to.
async function clearRecordsIfAsked() {
  if (!sessionStorage.getItem(CLEAR)) return;
  sessionStorage.removeItem(CLEAR);
  const error = await Module.ccall('tessaril_page_clear_records', 'string', [], [], {async: true});
  await writeBack();
  page.note.textContent = error ? panel.texts.notCleared + error : panel.texts.cleared;
  page.note.hidden = false;
  say(error ? 'the records are not cleared: ' + error : 'the records are cleared');
}

// ---- the files ----

function toBase64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
}

function fromBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// Where an opened file is put for the game: outside the player's folder, which the storage keeps.
function openedPath(name) {
  return '/opened/' + (name.replace(/[\/\0]/g, '_') || 'file');
}

// Plays `bytes` as --level or --replay would, once the game agrees to: the page starts again
// with the file. A file the game refuses is said in the panel, and the game plays on.
function playFile(kind, name, bytes) {
  if (bytes.length > MAX_OPENED_BYTES) return tell(quoted(name) + ' ' + panel.texts.tooLarge);
  const FS = Module.FS;
  const path = openedPath(name);
  FS.mkdirTree('/opened');
  FS.writeFile(path, bytes);
  // The game names the file where the page put it; the player knows it by its own name.
  const refusal = call('tessaril_page_refusal', OPTIONS[kind], path).split(path).join(name);
  FS.unlink(path);
  if (refusal) return tell(quoted(name) + ' ' + panel.texts.notPlayed + refusal);
  try {
    sessionStorage.setItem(OPENED, JSON.stringify({kind, name, bytes: toBase64(bytes)}));
  } catch (error) {
    return tell(quoted(name) + ' ' + panel.texts.notOpened + error.message);
  }
  startAgain(location.pathname + '?' + new URLSearchParams({[kind]: name}));
}

for (const kind of Object.keys(OPTIONS)) {
  const input = document.getElementById('open-' + kind);
  document.getElementById('choose-' + kind).addEventListener('click', () => input.click());
  input.addEventListener('change', async () => {
    const file = input.files[0];
    input.value = '';
    if (!file) return;
    try {
      playFile(kind, file.name, new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      tell(quoted(file.name) + ' ' + panel.texts.notOpened + error.message);
    }
  });
}

// Before the game starts: the file the address names, from this tab's storage, on the game's
// command line.
function openedFileArguments() {
  const search = new URLSearchParams(location.search);
  const kind = Object.keys(OPTIONS).find((k) => search.has(k));
  if (!kind) return;
  let kept = null;
  try {
    kept = JSON.parse(sessionStorage.getItem(OPENED));
  } catch (error) { /* not the page's: as if none */ }
  if (!kept || kept.kind !== kind || kept.name !== search.get(kind)) {
    history.replaceState(null, '', location.pathname);
    page.note.textContent = panel.texts.openedGone;
    page.note.hidden = false;
    return;
  }
  const path = openedPath(kept.name);
  Module.FS.mkdirTree('/opened');
  Module.FS.writeFile(path, fromBase64(kept.bytes));
  Module.arguments = [OPTIONS[kind], path];
  panel.opened = {kind, name: kept.name};
}

function showOpened() {
  if (!panel.opened) return;
  const {kind, name} = panel.opened;
  document.getElementById('opened-text').textContent =
      (kind === 'level' ? panel.texts.playingLevel : panel.texts.watchingReplay) + quoted(name);
  document.getElementById('opened').hidden = false;
}

document.getElementById('back-to-game').addEventListener('click', () => {
  sessionStorage.removeItem(OPENED);
  startAgain(location.pathname);
});

// ---- the replays ----

function download(file, name) {
  const url = URL.createObjectURL(new Blob([Module.FS.readFile(file)],
      {type: 'application/octet-stream'}));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

function listReplays() {
  const list = document.getElementById('replay-list');
  list.replaceChildren();
  const lines = call('tessaril_page_replays').split('\n').filter(Boolean);
  for (const line of lines) {
    const [key, file, name, score] = line.split('\t');
    const row = document.createElement('li');
    row.id = 'replay-' + key;
    const label = document.createElement('span');
    label.textContent = key === 'last' ? panel.texts.lastGame :
        key.substring(3) + '. ' + name + ' — ' + score;
    const fileName = 'tessaril-' + key + '.rpl';
    const save = document.createElement('button');
    save.type = 'button';
    save.className = 'download';
    save.textContent = panel.texts.download;
    save.addEventListener('click', () => download(file, fileName));
    const watch = document.createElement('button');
    watch.type = 'button';
    watch.className = 'watch';
    watch.textContent = panel.texts.watch;
    watch.addEventListener('click', () => playFile('replay', fileName, Module.FS.readFile(file)));
    row.append(label, ' ', save, ' ', watch);
    list.append(row);
  }
  if (!lines.length) {
    const none = document.createElement('li');
    none.textContent = panel.texts.noReplays;
    list.append(none);
  }
}

// ---- the panel ----

function openPanel() {
  tell('');
  readSettings();
  listReplays();
  panel.element.hidden = false;
}

function closePanel() {
  panel.element.hidden = true;
  page.canvas.focus();
}

const toggle = document.getElementById('options');
toggle.addEventListener('click', () => (panel.element.hidden ? openPanel() : closePanel()));
document.getElementById('close-panel').addEventListener('click', closePanel);
// Keys typed and clicks made in the panel and the page's bar are theirs, not the game's: the
// game's handlers on the document would take a click there for the player's gesture that lets
// the game's own waiting request through (a switch to full screen, the pointer's lock).
for (const element of [panel.element, document.getElementById('bar')]) {
  for (const type of ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'pointerdown',
    'pointerup', 'touchstart', 'touchend']) {
    element.addEventListener(type, (event) => event.stopPropagation());
  }
}

// A device with no fine pointer (a phone, a tablet) is told at once that the game needs one.
if (window.matchMedia && !matchMedia('(any-pointer: fine)').matches) {
  document.getElementById('touch-only').hidden = false;
  page.touchOnly = true;
}

// The page's steps around the game's start (web/shell.js).
panel.beforeStart = openedFileArguments;
panel.whenReady = async () => {
  panel.texts = textsOf(call('tessaril_page_language'));
  showTexts();
  await clearRecordsIfAsked();
  showOpened();
  toggle.disabled = false;
};
panel.ended = (code) => {
  if (panel.opened) {
    page.status.textContent = panel.opened.kind === 'replay' && code === 0 ?
        panel.texts.replayEnded : panel.texts.ended;
  } else {
    page.status.textContent = panel.texts.ended;
  }
};
showTexts();
