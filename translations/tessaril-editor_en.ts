<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>tessaril::editor::TForm1</name>
    <message>
        <source>Файл уровня</source>
        <translation>Level file</translation>
    </message>
    <message>
        <source>Уровни (*.lev)</source>
        <translation>Levels (*.lev)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Имя файла</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Выбрать файл</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>О нас </source>
        <translation>About </translation>
    </message>
    <message>
        <source>Выбран тип:</source>
        <translation>Brick kind:</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Играть в окне (F5)</source>
        <translation>Play in a window (F5)</translation>
    </message>
    <message>
        <source>Уровень пуст: игра сочтёт его пройденным сразу.</source>
        <translation>The level is empty: the game will count it as cleared at once.</translation>
    </message>
    <message>
        <source>Кирпичей: %1</source>
        <translation>Bricks: %1</translation>
    </message>
    <message>
        <source>Уровень изменён. Сохранить его?</source>
        <translation>The level has changed. Save it?</translation>
    </message>
    <message>
        <source>Уровень изменён. Сохранить его в «%1»?</source>
        <translation>The level has changed. Save it to “%1”?</translation>
    </message>
    <message>
        <source>Не удалось прочитать &apos;%1&apos;: %2</source>
        <translation>Cannot read &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Не удалось прочитать &apos;%1&apos;: в строке %2 стоит &apos;%3&apos;, а не число</source>
        <translation>Cannot read &apos;%1&apos;: line %2 holds &apos;%3&apos;, not a number</translation>
    </message>
    <message>
        <source>Прочитаны только первые %1 МБ файла &apos;%2&apos;: он длиннее</source>
        <translation>Only the first %1 MB of &apos;%2&apos; were read: the file is longer</translation>
    </message>
    <message>
        <source>Сохранено</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Не удалось создать папку для игры уровня: %1</source>
        <translation>Cannot make a folder for the level to play: %1</translation>
    </message>
    <message>
        <source>Не удалось запустить &apos;%1&apos;</source>
        <translation>Cannot start &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Редактор уровней для Zelvorin2- Tessaril.</source>
        <translation>A level editor for Zelvorin2- Tessaril.</translation>
    </message>
    <message>
        <source>Рисование</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>Некуда сохранить «%1»: нет папки для файлов игрока (%2)</source>
        <translation>Cannot save “%1”: there is no folder for the player&apos;s files (%2)</translation>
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
