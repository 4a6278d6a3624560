<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>tessaril::settings::OptionsPage</name>
    <message>
        <source>: громкость</source>
        <translation>: volume</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Музыка</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Звуковые эффекты</source>
        <translation>Sound effects</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Во весь экран</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Пауза при переключении на другое окно</source>
        <translation>Pause when switching to another window</translation>
    </message>
    <message>
        <source>Вибрация контроллера</source>
        <translation>Controller rumble</translation>
    </message>
    <message>
        <source>Масштабирование</source>
        <translation>Scaling</translation>
    </message>
    <message>
        <source>Сглаженное</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>Чёткое</source>
        <translation>Sharp</translation>
    </message>
    <message>
        <source>Целые кратные</source>
        <translation>Whole multiples</translation>
    </message>
    <message>
        <source>Язык:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Автоматически</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Запущенная игра применит изменения при следующем запуске.</source>
        <translation>A running game takes the changes when it is next started.</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не удалось записать настройки: ни XDG_CONFIG_HOME, ни HOME не указывают папку для них</source>
        <translation>Cannot write the settings: neither XDG_CONFIG_HOME nor HOME names a folder to keep them in</translation>
    </message>
    <message>
        <source>Не удалось записать настройки: нет папки для файлов игрока (%1)</source>
        <translation>Cannot write the settings: there is no folder for the player&apos;s files (%1)</translation>
    </message>
    <message>
        <source>Сохранено</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Файл оставлен как есть: показаны значения по умолчанию, и сохранить их в этот файл нельзя, пока он не читается.</source>
        <translation>The file is left as it is: the defaults are shown, and they cannot be saved into that file while it cannot be read.</translation>
    </message>
</context>
<context>
    <name>tessaril::settings::ReplaysPage</name>
    <message>
        <source>Последняя игра</source>
        <translation>Last game</translation>
    </message>
    <message>
        <source>Записей пока нет</source>
        <translation>No replays yet</translation>
    </message>
    <message>
        <source>Смотреть</source>
        <translation>Watch</translation>
    </message>
    <message>
        <source>Не удалось запустить &apos;%1&apos;</source>
        <translation>Cannot start &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Эту запись не посмотреть: %1</source>
        <translation>This replay cannot be watched: %1</translation>
    </message>
    <message>
        <source>Запись не досмотреть до конца: %1</source>
        <translation>The replay cannot be watched to its end: %1</translation>
    </message>
</context>
<context>
    <name>tessaril::settings::TForm1</name>
    <message>
        <source>Отчистка рекордов</source>
        <translation>Clear the records</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Рекорды</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Отчищено</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>Записи</source>
        <translation>Replays</translation>
    </message>
    <message>
        <source>Параметры изменены. Сохранить их?</source>
        <translation>The options have changed. Save them?</translation>
    </message>
    <message>
        <source>Некуда записать рекорды: нет папки для файлов игрока (%1)</source>
        <translation>Cannot write the records: there is no folder for the player&apos;s files (%1)</translation>
    </message>
</context>
<context>
    <name>tessaril::tools::SaveQuestion</name>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
