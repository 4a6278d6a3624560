// When the game ends in the page (Esc on the menu, or a fault), the canvas would stay as it was
// left: the page says that the game has ended and offers to start it again, once what the game
// wrote is in the browser's storage.
'use strict';

const endTexts = {
  en: {ended: 'The game has ended.', again: 'Play again'},
  ru: {ended: 'Игра окончена.', again: 'Играть снова'},
};

function offerToStartAgain() {
  const texts = endTexts[window.tessarilPage.language] || endTexts.en;
  const panel = document.createElement('div');
  panel.id = 'ended';
  const line = document.createElement('p');
  line.textContent = texts.ended;
  const again = document.createElement('button');
  again.type = 'button';
  again.textContent = texts.again;
  again.addEventListener('click', () => {
    again.disabled = true;
    Promise.resolve(typeof writeBack === 'function' && writeBack()).then(() => location.reload());
  });
  panel.append(line, again);
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  document.body.append(panel);
  again.focus();
}

const endedBefore = Module.onExit;
Module.onExit = (code) => {
  endedBefore(code);
  offerToStartAgain();
};
