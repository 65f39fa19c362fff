<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>BookmarksView</name>
    <message>
        <source>Закладки (*.txt);;Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить закладку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закладки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закладку можно сделать только на место Писания.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закладка: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закладка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метка (можно оставить пустой):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заметка (можно оставить пустой):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавлено закладок: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строк, которые не удалось прочитать: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить закладку с меткой…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все закладки…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Импорт закладок…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Импорт закладок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт закладок…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт закладок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ещё закладок: %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метка…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заметка…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выше</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ниже</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoreMessages</name>
    <message>
        <source>Файл не является документом RTF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Документ повреждён: в нём слишком много вложенных групп.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не хватает памяти, чтобы прочитать документ.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заставка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сведения о системе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Назад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Недавние</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HitList</name>
    <message>
        <source>Похожие стихи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стихи с теми же словами в других формах и другом порядке, лучшие первыми</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeptFiles</name>
    <message>
        <source>Файл истории</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл закладок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 «%2» повреждён: строк, которые не удалось прочитать, — %3. Они оставлены в файле как есть, остальное прочитано.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 «%2» записан более новой версией программы. Прочитано то, что понятно; файл не будет перезаписан, изменения в этом сеансе не сохранятся.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 «%2» не удалось прочитать (%3). Он не будет перезаписан, изменения в этом сеансе не сохранятся.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 «%2» не удалось записать (%3); прежний файл не тронут.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LookupView</name>
    <message>
        <source>Ссылка на место Писания не найдена: «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текста «%1» больше нет: файл %2 удалён или перенесён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыт текст «%1».</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Библия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Книга</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Глава</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стихи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ссылка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Синодальная Библия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Версия Библии</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Фраза для поиска, от трёх знаков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Восстановить/Скрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Первый стих</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Последний стих</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Фраза для поиска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найденные стихи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поверх всех окон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Свернуть до заголовка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть программу</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Непредвиденная ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не найдено ни одного текста!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>диск только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл открыт другой программой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это не обычный файл, а устройство или канал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 МБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 КБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» — не целое число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1»: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл «%1» не похож на текст версии: в нём строка длиннее %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(книга не выбрана)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 не существует!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В переводе «%1» нет книги «%2».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В переводе «%1» нет места %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В переводе «%1» этого места нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В переводе «%1» нет части стихов этого места.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В переводе «%1» это место — часть показанного стиха: нумерация стихов различается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл «%1» записан в кодировке UTF-8, а тексты читаются в Windows-1251, поэтому он не показан: сохраните его в кодировке Windows-1251 или преобразуйте командой oramiq-import --from-text &quot;%1&quot; &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неверная метка главы в строке %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Фразу нельзя искать в тексте: символ «%1» (%2) не представим в кодировке Windows-1251.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Фразу нельзя искать в тексте: символ (%1) не представим в кодировке Windows-1251.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n стихов</source>
        <translation>
            <numerusform>%n стих</numerusform>
            <numerusform>%n стиха</numerusform>
            <numerusform>%n стихов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n точных</source>
        <translation>
            <numerusform>%n точный</numerusform>
            <numerusform>%n точных</numerusform>
            <numerusform>%n точных</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n похожих</source>
        <translation>
            <numerusform>%n похожий</numerusform>
            <numerusform>%n похожих</numerusform>
            <numerusform>%n похожих</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ParallelPane</name>
    <message>
        <source>Читать рядом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выключить чтение рядом</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>Не удаётся открыть файл «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл «%1» слишком велик для показа (больше %2 МБ).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удаётся прочитать документ «%1»: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchList</name>
    <message>
        <source>Список</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>найденных</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>стихов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не найдено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Фраза короче трёх знаков не ищется: допишите её</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Похожие стихи ниже: %1 с теми же словами в других формах и порядке</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Похожие стихи искались по первым %1 словам фразы</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Настройка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запускать в свернутом виде</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запускать поверх всех окон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«Живое» управление</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст по умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Убирать разбиение на стихи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Брать текст в кавычки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавлять ссылку в конец цитаты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>При копировании текста в буфер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Клавиши во всех программах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставить ссылку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перечитать тексты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Окно настроек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>занята</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эту клавишу держит другая программа: Oramiq её не получает</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать окно по F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Язык окна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Русский</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Английский</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>с нового запуска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать окно при вставке ссылки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать окно по %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Клавишу «%1» нельзя сделать общей для всех программ: выберите другую.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть настройку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст по умолчанию: версия Библии</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Клавиша во всех программах: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShortcutEdit</name>
    <message>
        <source>Нажмите сочетание клавиш; Backspace или Delete — без клавиши</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Skin</name>
    <message>
        <source>открыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поиск</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
