// The page's own texts, in the game's two languages. The page speaks the language the game
// chose for this run (the settings' choice, else the browser's, by the game's rule): Russian,
// or English for every other.
'use strict';

const pageTexts = {
  en: {
    options: 'Options',
    close: 'Close',
    sound: 'Sound',
    music: 'Music',
    effects: 'Sound effects',
    volume: 'volume',
    scaling: 'Scaling',
    smooth: 'Smooth',
    sharp: 'Sharp',
    whole: 'Whole multiples',
    language: 'Language',
    automatic: 'Automatic',
    whenApplied: 'Each change is saved at once; the game takes it when it starts again ' +
        '(a reload of the page). M and S in the game turn the music and the effects on or off at once.',
    restart: 'Start the game again',
    unreadable: 'The settings file is left as it is: it cannot be read, so the defaults are shown ' +
        'and nothing can be saved into it.',
    records: 'Records',
    clearRecords: 'Clear the records…',
    confirmClear: 'Clear the records and their replays? The game starts again.',
    cleared: 'The records are cleared.',
    notCleared: 'The records are not cleared: ',
    files: 'Files',
    openLevel: 'Play a level file…',
    openReplay: 'Watch a replay file…',
    replays: 'Replays',
    lastGame: 'The last game',
    noReplays: 'No replays yet',
    download: 'Download',
    watch: 'Watch',
    notPlayed: 'cannot be played: ',
    notOpened: 'cannot be opened: ',
    tooLarge: 'is too large to open in the page.',
    playingLevel: 'A test play of the level file ',
    watchingReplay: 'The replay ',
    backToGame: 'Back to the game',
    openedGone: 'The opened file is no longer kept by this tab: the game starts as usual.',
    ended: 'The game has ended. Reload the page to play again.',
    replayEnded: 'The replay has ended.',
    touchOnly: 'Tessaril is played with a mouse and a keyboard, and this device seems to have ' +
        'neither: the game will not answer to touch.',
  },
  ru: {
    options: 'Параметры',
    close: 'Закрыть',
    sound: 'Звук',
    music: 'Музыка',
    effects: 'Звуковые эффекты',
    volume: 'громкость',
    scaling: 'Масштабирование',
    smooth: 'Сглаженное',
    sharp: 'Чёткое',
    whole: 'Целые кратные',
    language: 'Язык',
    automatic: 'Автоматически',
    whenApplied: 'Каждое изменение сохраняется сразу, а игра применит его при следующем запуске ' +
        '(после перезагрузки страницы). M и S в игре включают и выключают музыку и эффекты сразу.',
    restart: 'Запустить игру заново',
    unreadable: 'Файл настроек оставлен как есть: он не читается, поэтому показаны значения ' +
        'по умолчанию, и сохранить в него ничего нельзя.',
    records: 'Рекорды',
    clearRecords: 'Отчистка рекордов…',
    confirmClear: 'Стереть рекорды и их записи? Игра запустится заново.',
    cleared: 'Отчищено.',
    notCleared: 'Рекорды не стёрты: ',
    files: 'Файлы',
    openLevel: 'Сыграть уровень из файла…',
    openReplay: 'Посмотреть запись из файла…',
    replays: 'Записи',
    lastGame: 'Последняя игра',
    noReplays: 'Записей пока нет',
    download: 'Скачать',
    watch: 'Смотреть',
    notPlayed: 'не сыграть: ',
    notOpened: 'не открыть: ',
    tooLarge: 'слишком велик, чтобы открыть его на странице.',
    playingLevel: 'Пробная игра уровня из файла ',
    watchingReplay: 'Запись ',
    backToGame: 'Вернуться к игре',
    openedGone: 'Открытый файл больше не хранится в этой вкладке: игра запускается как обычно.',
    ended: 'Игра окончена. Перезагрузите страницу, чтобы сыграть снова.',
    replayEnded: 'Запись досмотрена.',
    touchOnly: 'В Tessaril играют мышью и клавиатурой, а у этого устройства, похоже, нет ни того, ' +
        'ни другого: на касания игра не отвечает.',
  },
};

// The texts of a language the game chose: its own, or English for any other.
function textsOf(language) {
  return pageTexts[language] || pageTexts.en;
}
