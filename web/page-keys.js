// The keys the page keeps from the game. Full screen in the page is the page's: Alt+Enter does
// what the page's button does, and back; F11 is the browser's own full screen; in full screen Esc
// is the browser's, which leaves it. The game, which on the desktop switches its own window on
// Alt+Enter and F11 and leaves a game on Esc, sees none of them: it plays in the page's canvas
// (it is started with --windowed, web/shell.js), and an Esc that takes the page out of full
// screen is not also a player leaving the game. SDL listens on the window after this capture.
'use strict';

// Browsers differ in whether the Esc that leaves full screen reaches the page, and whether it
// comes before or after the change: an Esc this soon after is taken as that one.
const ESC_AFTER_FULL_SCREEN_MS = 500;
let fullScreenLeftAt = -Infinity;
document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement) fullScreenLeftAt = performance.now();
});

function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else document.getElementById('fullscreen').click();
}

function keptByThePage(event) {
  if (event.key === 'Enter' && event.altKey) return 'full screen';
  if (event.key === 'F11') return 'browser';
  if (event.key === 'Escape' && (document.fullscreenElement ||
      performance.now() - fullScreenLeftAt < ESC_AFTER_FULL_SCREEN_MS)) return 'browser';
  return null;
}

for (const type of ['keydown', 'keypress', 'keyup']) {
  window.addEventListener(type, (event) => {
    const kept = keptByThePage(event);
    if (!kept) return;
    event.stopImmediatePropagation();
    if (kept === 'full screen') {
      event.preventDefault();
      if (type === 'keydown' && !event.repeat) toggleFullScreen();
    } else if (type === 'keydown' && event.key === 'Escape' && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  }, true);
}
