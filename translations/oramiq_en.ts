<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>BookmarksView</name>
    <message>
        <source>Закладки (*.txt);;Все файлы (*)</source>
        <translation>Bookmarks (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Добавить закладку</source>
        <translation>Add bookmark</translation>
    </message>
    <message>
        <source>Закладки</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>Закладку можно сделать только на место Писания.</source>
        <translation>Only a passage of Scripture can be bookmarked.</translation>
    </message>
    <message>
        <source>Закладка: %1</source>
        <translation>Bookmark: %1</translation>
    </message>
    <message>
        <source>Закладка</source>
        <translation>Bookmark</translation>
    </message>
    <message>
        <source>Метка (можно оставить пустой):</source>
        <translation>Label (may be left empty):</translation>
    </message>
    <message>
        <source>Заметка (можно оставить пустой):</source>
        <translation>Note (may be left empty):</translation>
    </message>
    <message>
        <source>Добавлено закладок: %1.</source>
        <translation>Bookmarks added: %1.</translation>
    </message>
    <message>
        <source>Строк, которые не удалось прочитать: %1.</source>
        <translation>Lines that could not be read: %1.</translation>
    </message>
    <message>
        <source>Добавить закладку с меткой…</source>
        <translation>Add bookmark with a label…</translation>
    </message>
    <message>
        <source>Все закладки…</source>
        <translation>All bookmarks…</translation>
    </message>
    <message>
        <source>Импорт закладок…</source>
        <translation>Import bookmarks…</translation>
    </message>
    <message>
        <source>Импорт закладок</source>
        <translation>Import bookmarks</translation>
    </message>
    <message>
        <source>Экспорт закладок…</source>
        <translation>Export bookmarks…</translation>
    </message>
    <message>
        <source>Экспорт закладок</source>
        <translation>Export bookmarks</translation>
    </message>
    <message>
        <source>Ещё закладок: %1…</source>
        <translation>%1 more bookmarks…</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Метка…</source>
        <translation>Label…</translation>
    </message>
    <message>
        <source>Заметка…</source>
        <translation>Note…</translation>
    </message>
    <message>
        <source>Выше</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Ниже</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CoreMessages</name>
    <message>
        <source>Файл не является документом RTF.</source>
        <translation>The file is not an RTF document.</translation>
    </message>
    <message>
        <source>Документ повреждён: в нём слишком много вложенных групп.</source>
        <translation>The document is damaged: it nests too many groups.</translation>
    </message>
    <message>
        <source>Не хватает памяти, чтобы прочитать документ.</source>
        <translation>There is not enough memory to read the document.</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Заставка</source>
        <translation>Start page</translation>
    </message>
    <message>
        <source>Сведения о системе</source>
        <translation>System report</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Недавние</source>
        <translation>Recent</translation>
    </message>
</context>
<context>
    <name>HitList</name>
    <message>
        <source>Похожие стихи</source>
        <translation>Similar verses</translation>
    </message>
    <message>
        <source>Стихи с теми же словами в других формах и другом порядке, лучшие первыми</source>
        <translation>Verses with the same words in other forms and another order, best first</translation>
    </message>
</context>
<context>
    <name>KeptFiles</name>
    <message>
        <source>Файл истории</source>
        <translation>The history file</translation>
    </message>
    <message>
        <source>Файл закладок</source>
        <translation>The bookmarks file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>%1 «%2» повреждён: строк, которые не удалось прочитать, — %3. Они оставлены в файле как есть, остальное прочитано.</source>
        <translation>%1 “%2” is damaged: %3 line(s) could not be read. They are left in the file as they are; the rest was read.</translation>
    </message>
    <message>
        <source>%1 «%2» записан более новой версией программы. Прочитано то, что понятно; файл не будет перезаписан, изменения в этом сеансе не сохранятся.</source>
        <translation>%1 “%2” was written by a newer version of the program. What could be understood was read; the file will not be overwritten, and changes in this session will not be saved.</translation>
    </message>
    <message>
        <source>%1 «%2» не удалось прочитать (%3). Он не будет перезаписан, изменения в этом сеансе не сохранятся.</source>
        <translation>%1 “%2” could not be read (%3). It will not be overwritten, and changes in this session will not be saved.</translation>
    </message>
    <message>
        <source>%1 «%2» не удалось записать (%3); прежний файл не тронут.</source>
        <translation>%1 “%2” could not be written (%3); the previous file is untouched.</translation>
    </message>
</context>
<context>
    <name>LookupView</name>
    <message>
        <source>Ссылка на место Писания не найдена: «%1»</source>
        <translation>No reference to Scripture found: “%1”</translation>
    </message>
    <message>
        <source>Текста «%1» больше нет: файл %2 удалён или перенесён.</source>
        <translation>The text “%1” is gone: the file %2 was deleted or moved.</translation>
    </message>
    <message>
        <source>Открыт текст «%1».</source>
        <translation>The text “%1” is open.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Библия</source>
        <translation>Bible</translation>
    </message>
    <message>
        <source>Книга</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>Глава</source>
        <translation>Chapter</translation>
    </message>
    <message>
        <source>Стихи</source>
        <translation>Verses</translation>
    </message>
    <message>
        <source>Ссылка</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Настройка программы</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Синодальная Библия</source>
        <translation>Synodal Bible</translation>
    </message>
    <message>
        <source>Версия Библии</source>
        <translation>Bible version</translation>
    </message>
    <message>
        <source>Фраза для поиска, от трёх знаков</source>
        <translation>Phrase to search for, 3 characters or more</translation>
    </message>
    <message>
        <source>Восстановить/Скрыть</source>
        <translation>Restore/Hide</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Первый стих</source>
        <translation>First verse</translation>
    </message>
    <message>
        <source>Последний стих</source>
        <translation>Last verse</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Фраза для поиска</source>
        <translation>Phrase to search for</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Найденные стихи</source>
        <translation>Verses found</translation>
    </message>
    <message>
        <source>Поверх всех окон</source>
        <translation>On top of all windows</translation>
    </message>
    <message>
        <source>Скрыть</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Свернуть до заголовка</source>
        <translation>Roll up to the header</translation>
    </message>
    <message>
        <source>Закрыть программу</source>
        <translation>Close the program</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Непредвиденная ошибка</source>
        <translation>Unexpected error</translation>
    </message>
    <message>
        <source>Не найдено ни одного текста!</source>
        <translation>No text found!</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>the file is not found</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>диск только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>файл открыт другой программой</source>
        <translation>another program has the file open</translation>
    </message>
    <message>
        <source>это не обычный файл, а устройство или канал</source>
        <translation>it is a device or a pipe, not a regular file</translation>
    </message>
    <message>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 КБ</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>«%1» — не целое число</source>
        <translation>«%1» is not a whole number</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1»: %2</source>
        <translation>Could not open the file «%1»: %2</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2</source>
        <translation>Could not read the file «%1»: %2</translation>
    </message>
    <message>
        <source>Файл «%1» не похож на текст версии: в нём строка длиннее %2</source>
        <translation>The file «%1» does not look like a version text: it holds a line longer than %2</translation>
    </message>
    <message>
        <source>(книга не выбрана)</source>
        <translation>(no book chosen)</translation>
    </message>
    <message>
        <source>%1 не существует!</source>
        <translation>%1 does not exist!</translation>
    </message>
    <message>
        <source>В переводе «%1» нет книги «%2».</source>
        <translation>The translation «%1» has no book «%2».</translation>
    </message>
    <message>
        <source>В переводе «%1» нет места %2.</source>
        <translation>The translation «%1» has no place %2.</translation>
    </message>
    <message>
        <source>В переводе «%1» этого места нет.</source>
        <translation>The translation «%1» does not have this place.</translation>
    </message>
    <message>
        <source>В переводе «%1» нет части стихов этого места.</source>
        <translation>The translation «%1» lacks some verses of this place.</translation>
    </message>
    <message>
        <source>В переводе «%1» это место — часть показанного стиха: нумерация стихов различается.</source>
        <translation>In the translation «%1» this place is part of the verse shown: the verse numbering differs.</translation>
    </message>
    <message>
        <source>Файл «%1» записан в кодировке UTF-8, а тексты читаются в Windows-1251, поэтому он не показан: сохраните его в кодировке Windows-1251 или преобразуйте командой oramiq-import --from-text &quot;%1&quot; &quot;%1&quot;.</source>
        <translation>The file «%1» is written in UTF-8, but texts are read in Windows-1251, so it is not shown: save it in Windows-1251 or convert it with oramiq-import --from-text &quot;%1&quot; &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Неверная метка главы в строке %1: %2</source>
        <translation>A wrong chapter marker in line %1: %2</translation>
    </message>
    <message>
        <source>Фразу нельзя искать в тексте: символ «%1» (%2) не представим в кодировке Windows-1251.</source>
        <translation>The phrase cannot be searched for in the text: the character «%1» (%2) has no place in the Windows-1251 encoding.</translation>
    </message>
    <message>
        <source>Фразу нельзя искать в тексте: символ (%1) не представим в кодировке Windows-1251.</source>
        <translation>The phrase cannot be searched for in the text: the character (%1) has no place in the Windows-1251 encoding.</translation>
    </message>
    <message numerus="yes">
        <source>%n стихов</source>
        <translation>
            <numerusform>%n verse</numerusform>
            <numerusform>%n verses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n точных</source>
        <translation>
            <numerusform>%n exact</numerusform>
            <numerusform>%n exact</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n похожих</source>
        <translation>
            <numerusform>%n similar</numerusform>
            <numerusform>%n similar</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ParallelPane</name>
    <message>
        <source>Читать рядом</source>
        <translation>Read side by side</translation>
    </message>
    <message>
        <source>Выключить чтение рядом</source>
        <translation>Stop reading side by side</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>Не удаётся открыть файл «%1».</source>
        <translation>Cannot open the file «%1».</translation>
    </message>
    <message>
        <source>Файл «%1» слишком велик для показа (больше %2 МБ).</source>
        <translation>The file «%1» is too large to show (over %2 MB).</translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл «%1».</source>
        <translation>Cannot read the file «%1».</translation>
    </message>
    <message>
        <source>Не удаётся прочитать документ «%1»: %2</source>
        <translation>Cannot read the document «%1»: %2</translation>
    </message>
</context>
<context>
    <name>SearchList</name>
    <message>
        <source>Список</source>
        <translation>List</translation>
    </message>
    <message>
        <source>найденных</source>
        <translation>of verses</translation>
    </message>
    <message>
        <source>стихов</source>
        <translation>found</translation>
    </message>
    <message>
        <source>Не найдено</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Фраза короче трёх знаков не ищется: допишите её</source>
        <translation>A phrase shorter than 3 characters is not searched: type more</translation>
    </message>
    <message>
        <source>Похожие стихи ниже: %1 с теми же словами в других формах и порядке</source>
        <translation>Similar verses below: %1 with the same words in other forms and order</translation>
    </message>
    <message>
        <source>Похожие стихи искались по первым %1 словам фразы</source>
        <translation>Similar verses were searched for by the first %1 words of the phrase</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Настройка</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Запускать в свернутом виде</source>
        <translation>Start rolled up</translation>
    </message>
    <message>
        <source>Запускать поверх всех окон</source>
        <translation>Start on top of all windows</translation>
    </message>
    <message>
        <source>«Живое» управление</source>
        <translation>&quot;Live&quot; controls</translation>
    </message>
    <message>
        <source>Текст по умолчанию</source>
        <translation>Default text</translation>
    </message>
    <message>
        <source>Убирать разбиение на стихи</source>
        <translation>Remove verse numbers</translation>
    </message>
    <message>
        <source>Брать текст в кавычки</source>
        <translation>Put the text in quotation marks</translation>
    </message>
    <message>
        <source>Добавлять ссылку в конец цитаты</source>
        <translation>Add the reference at the end</translation>
    </message>
    <message>
        <source>При копировании текста в буфер</source>
        <translation>When copying text to the clipboard</translation>
    </message>
    <message>
        <source>Клавиши во всех программах</source>
        <translation>Keys in all programs</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Вставить ссылку</source>
        <translation>Paste a reference</translation>
    </message>
    <message>
        <source>Перечитать тексты</source>
        <translation>Reread the texts</translation>
    </message>
    <message>
        <source>Окно настроек</source>
        <translation>Settings window</translation>
    </message>
    <message>
        <source>занята</source>
        <translation>taken</translation>
    </message>
    <message>
        <source>Эту клавишу держит другая программа: Oramiq её не получает</source>
        <translation>Another program holds this key: Oramiq does not get it</translation>
    </message>
    <message>
        <source>Показывать окно по F2</source>
        <translation>Show the window on F2</translation>
    </message>
    <message>
        <source>Язык окна</source>
        <translation>Window language</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Английский</source>
        <translation>English</translation>
    </message>
    <message>
        <source>с нового запуска</source>
        <translation>from the next start</translation>
    </message>
    <message>
        <source>Показывать окно при вставке ссылки</source>
        <translation>Show the window when a reference is pasted</translation>
    </message>
    <message>
        <source>Показывать окно по %1</source>
        <translation>Show the window on %1</translation>
    </message>
    <message>
        <source>Клавишу «%1» нельзя сделать общей для всех программ: выберите другую.</source>
        <translation>«%1» cannot be made a key for all programs: choose another.</translation>
    </message>
    <message>
        <source>Закрыть настройку</source>
        <translation>Close the settings</translation>
    </message>
    <message>
        <source>Текст по умолчанию: версия Библии</source>
        <translation>Default text: Bible version</translation>
    </message>
    <message>
        <source>Клавиша во всех программах: %1</source>
        <translation>Key in all programs: %1</translation>
    </message>
</context>
<context>
    <name>ShortcutEdit</name>
    <message>
        <source>Нажмите сочетание клавиш; Backspace или Delete — без клавиши</source>
        <translation>Press a key combination; Backspace or Delete: no key</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>Skin</name>
    <message>
        <source>открыть</source>
        <translation>open</translation>
    </message>
    <message>
        <source>поиск</source>
        <translation>search</translation>
    </message>
</context>
</TS>
