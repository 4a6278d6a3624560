// The guide below the game (web/guide-page.cmake puts both languages in the page) in the language
// the game itself takes in the page: Emscripten gives the game the browser's first language as
// LANG, and the game speaks Russian for Russian and for no language at all (the C locale),
// English for any other (game/shell/Language.cpp).
'use strict';

function pageLanguage() {
  const first = (navigator.languages && navigator.languages[0]) || navigator.language || 'C';
  return /^(ru|c|posix)\b/i.test(first) ? 'ru' : 'en';
}

// Shows the guide in one language; the options' language may call it again.
function showGuide(language) {
  window.tessarilPage.language = language;
  for (const guide of document.querySelectorAll('#guide .guide'))
    guide.hidden = guide.lang !== language;
}
window.tessarilPage.showGuide = showGuide;
showGuide(pageLanguage());
