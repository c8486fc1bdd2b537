<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About This Application</source>
        <translation>О приложении</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;Droid Sans Fallback&apos;; font-size:11pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Orvane Addon Manager is a lightweight addon manager for The Elder Scrolls Online (TESO), a bit faster than the larger addon managers for the same game. It was created and tested on Ubuntu Linux for players who run TESO under WINE.&lt;br /&gt;Written by the Orvane developers.&lt;br /&gt;Many thanks to MMOUI, who run the addon catalogue service.&lt;br /&gt;&lt;br /&gt;Addon catalogue: &lt;a href=&quot;https://www.esoui.com/&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2980b9;&quot;&gt;www.esoui.com&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;The source code lives at &lt;a href=&quot;https://github.com/orvane/orvane&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2980b9;&quot;&gt;github.com/orvane/orvane&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;Droid Sans Fallback&apos;; font-size:11pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Orvane Addon Manager — лёгкий менеджер аддонов для The Elder Scrolls Online (TESO), немного быстрее более крупных менеджеров аддонов для этой игры. Он создан и протестирован в Ubuntu Linux для игроков, запускающих TESO под WINE.&lt;br /&gt;Авторы: разработчики Orvane.&lt;br /&gt;Большое спасибо MMOUI за каталог аддонов.&lt;br /&gt;&lt;br /&gt;Каталог аддонов: &lt;a href=&quot;https://www.esoui.com/&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2980b9;&quot;&gt;www.esoui.com&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Исходный код находится на &lt;a href=&quot;https://github.com/orvane/orvane&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2980b9;&quot;&gt;github.com/orvane/orvane&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ConfigDialog</name>
    <message>
        <source>Application Settings</source>
        <translation>Настройки приложения</translation>
    </message>
    <message>
        <source>App Paths</source>
        <translation>Пути</translation>
    </message>
    <message>
        <source>Archivers</source>
        <translation>Архиваторы</translation>
    </message>
    <message>
        <source>TESO Addons And Backup</source>
        <translation>Аддоны TESO и резервные копии</translation>
    </message>
    <message>
        <source>TESO Addons Path</source>
        <translation>Путь к аддонам TESO</translation>
    </message>
    <message>
        <source>Saved Vars Path</source>
        <translation>Путь к сохранённым переменным</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Backup Saved Vars</source>
        <translation>Сохранять копии сохранённых переменных</translation>
    </message>
    <message>
        <source>Backup Path</source>
        <translation>Путь к резервным копиям</translation>
    </message>
    <message>
        <source>Backup Archivers</source>
        <translation>Архиваторы для резервных копий</translation>
    </message>
    <message>
        <source>Extractors</source>
        <translation>Распаковщики</translation>
    </message>
    <message>
        <source>Do not use just copy</source>
        <translation>Не использовать, просто копировать</translation>
    </message>
    <message>
        <source>Tar</source>
        <translation>Tar</translation>
    </message>
    <message>
        <source>Zip</source>
        <translation>Zip</translation>
    </message>
    <message>
        <source>Tar Extract Command</source>
        <translation>Команда распаковки Tar</translation>
    </message>
    <message>
        <source>Zip Extract Command</source>
        <translation>Команда распаковки Zip</translation>
    </message>
    <message>
        <source>Choose ESO Adddons Directory</source>
        <translation>Выберите папку аддонов ESO</translation>
    </message>
    <message>
        <source>Choose Backup Directory</source>
        <translation>Выберите папку резервных копий</translation>
    </message>
    <message>
        <source>Choose Saved Vars Directory</source>
        <translation>Выберите папку сохранённых переменных</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Look for the game&apos;s addon folder where Steam, Lutris, Bottles, Heroic and WINE keep it</source>
        <translation>Искать папку аддонов игры там, где её хранят Steam, Lutris, Bottles, Heroic и WINE</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>The game&apos;s addon folder was not found where Steam, Lutris, Bottles, Heroic or WINE keep it. Choose it with the &quot;...&quot; button.</source>
        <translation>Папка аддонов игры не найдена там, где её хранят Steam, Lutris, Bottles, Heroic или WINE. Выберите её кнопкой «...».</translation>
    </message>
    <message>
        <source>Back up each addon before updating it</source>
        <translation>Создавать резервную копию каждого аддона перед его обновлением</translation>
    </message>
    <message>
        <source>Older backups kept per addon</source>
        <translation>Старых резервных копий на аддон</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Orvane Addon Manager</source>
        <translation>Orvane — менеджер аддонов</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>О Qt</translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation>Настройки приложения</translation>
    </message>
    <message>
        <source>About this application</source>
        <translation>О приложении</translation>
    </message>
    <message>
        <source>Show Terminal Output</source>
        <translation>Показать вывод терминала</translation>
    </message>
    <message>
        <source>Backup All Installed Addons</source>
        <translation>Создать резервные копии всех установленных аддонов</translation>
    </message>
    <message>
        <source>Backup Installed</source>
        <translation>Резервная копия всех</translation>
    </message>
    <message>
        <source>Search For Addons</source>
        <translation>Поиск аддонов</translation>
    </message>
    <message>
        <source>Installed Addon List</source>
        <translation>Список установленных аддонов</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Установленные</translation>
    </message>
    <message>
        <source>Find More Addons To Install</source>
        <translation>Найти другие аддоны для установки</translation>
    </message>
    <message>
        <source>Find More</source>
        <translation>Найти ещё</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Резервная копия</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Reinstall Or Update</source>
        <translation>Переустановить или обновить</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Visit Web site</source>
        <translation>Открыть веб-сайт</translation>
    </message>
    <message>
        <source>Processing: %p%</source>
        <translation>Обработка: %p%</translation>
    </message>
    <message>
        <source>Installed Addons List</source>
        <translation>Установленные аддоны</translation>
    </message>
    <message>
        <source>Addons available</source>
        <translation>Доступные аддоны</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>All completed</source>
        <translation>Завершено</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Unable to locate addons. Do you want to open the settings dialog and choose the path to the addons folder yourself?</source>
        <translation>Не удалось найти аддоны. Открыть настройки и указать путь к папке аддонов вручную?</translation>
    </message>
    <message>
        <source>Local Description</source>
        <translation>Локальное описание</translation>
    </message>
    <message>
        <source>Remote Description</source>
        <translation>Описание с сайта</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Версия: %1</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Автор: %1</translation>
    </message>
    <message numerus="yes">
        <source>Finished with %n problem(s)</source>
        <translation>
            <numerusform>Завершено с %n проблемой</numerusform>
            <numerusform>Завершено с %n проблемами</numerusform>
            <numerusform>Завершено с %n проблемами</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: present, version %2</source>
        <translation>%1: есть, версия %2</translation>
    </message>
    <message>
        <source>%1: too old, needs %2, has %3</source>
        <translation>%1: устарела, нужна версия %2, есть %3</translation>
    </message>
    <message>
        <source>%1: missing</source>
        <translation>%1: нет</translation>
    </message>
    <message numerus="yes">
        <source>%n addon(s) will not load: libraries missing or too old</source>
        <translation>
            <numerusform>%n аддон не загрузится: библиотек нет или они устарели</numerusform>
            <numerusform>%n аддона не загрузятся: библиотек нет или они устарели</numerusform>
            <numerusform>%n аддонов не загрузятся: библиотек нет или они устарели</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Required libraries</source>
        <translation>Обязательные библиотеки</translation>
    </message>
    <message>
        <source>Optional libraries</source>
        <translation>Необязательные библиотеки</translation>
    </message>
    <message>
        <source>Folders that came with it</source>
        <translation>Папки, установленные вместе с ним</translation>
    </message>
    <message>
        <source>Checking for a newer catalogue</source>
        <translation>Проверка наличия более нового каталога</translation>
    </message>
    <message>
        <source>Offline: catalogue from %1</source>
        <translation>Нет сети: каталог от %1</translation>
    </message>
    <message>
        <source>Description not available offline.</source>
        <translation>Описание недоступно без сети.</translation>
    </message>
    <message>
        <source>the description of %1</source>
        <translation>описание %1</translation>
    </message>
    <message>
        <source>Loading the description...</source>
        <translation>Загрузка описания...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message numerus="yes">
        <source>%n operation(s) waiting</source>
        <translation>
            <numerusform>%n операция ожидает</numerusform>
            <numerusform>%n операции ожидают</numerusform>
            <numerusform>%n операций ожидают</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message numerus="yes">
        <source>Stop %n operation(s) and quit?</source>
        <translation>
            <numerusform>Остановить %n операцию и выйти?</numerusform>
            <numerusform>Остановить %n операции и выйти?</numerusform>
            <numerusform>Остановить %n операций и выйти?</numerusform>
        </translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Обновить все</translation>
    </message>
    <message>
        <source>Update every installed addon that has an update</source>
        <translation>Обновить все установленные аддоны, для которых есть обновление</translation>
    </message>
    <message>
        <source>Install Missing Libraries</source>
        <translation>Установить недостающие библиотеки</translation>
    </message>
    <message>
        <source>Fix Libraries</source>
        <translation>Исправить библиотеки</translation>
    </message>
    <message>
        <source>Install the missing or too old libraries of the listed addons</source>
        <translation>Установить недостающие или слишком старые библиотеки перечисленных аддонов</translation>
    </message>
    <message>
        <source>Hold at This Version</source>
        <translation>Удерживать на этой версии</translation>
    </message>
    <message>
        <source>Allow Updates</source>
        <translation>Разрешить обновления</translation>
    </message>
    <message>
        <source>Roll Back to %1</source>
        <translation>Откатить до %1</translation>
    </message>
    <message>
        <source>Export Addon List…</source>
        <translation>Экспорт списка аддонов…</translation>
    </message>
    <message>
        <source>Import Addon List…</source>
        <translation>Импорт списка аддонов…</translation>
    </message>
    <message>
        <source>Saved Settings Without an Addon…</source>
        <translation>Сохранённые настройки без аддона…</translation>
    </message>
    <message>
        <source>Choose the game&apos;s AddOns folder</source>
        <translation>Выберите папку AddOns игры</translation>
    </message>
    <message>
        <source>The game&apos;s server and launcher whose addons are listed</source>
        <translation>Сервер и лаунчер игры, чьи аддоны показаны в списке</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>The order of the catalogue&apos;s addons</source>
        <translation>Порядок аддонов из каталога</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Total downloads</source>
        <translation>Всего загрузок</translation>
    </message>
    <message>
        <source>Downloads this month</source>
        <translation>Загрузок за месяц</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>В избранном</translation>
    </message>
    <message>
        <source>Not in the catalogue: %1. Install these by hand, or find the addon that bundles them (see Troubleshooting in the README).</source>
        <translation>Нет в каталоге: %1. Установите их вручную или найдите аддон, в который они входят (см. раздел «Troubleshooting» в README).</translation>
    </message>
</context>
<context>
    <name>QAddonListModel</name>
    <message>
        <source>Unknown Author</source>
        <translation>Неизвестный автор</translation>
    </message>
    <message>
        <source>Unknown Title</source>
        <translation>Неизвестное название</translation>
    </message>
    <message>
        <source>Unknown Version</source>
        <translation>Неизвестная версия</translation>
    </message>
    <message>
        <source>No description</source>
        <translation>Нет описания</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновление списка</translation>
    </message>
    <message>
        <source>Fatal</source>
        <translation>Критическая ошибка</translation>
    </message>
    <message>
        <source>Invalid data</source>
        <translation>Некорректные данные</translation>
    </message>
    <message>
        <source>Updating data</source>
        <translation>Обновление данных</translation>
    </message>
    <message>
        <source>Downloading from site</source>
        <translation>Загрузка с сайта</translation>
    </message>
    <message>
        <source>Processing downloaded data</source>
        <translation>Обработка загруженных данных</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>Не установлен</translation>
    </message>
    <message>
        <source>Installed, Not backed up</source>
        <translation>Установлен, резервной копии нет</translation>
    </message>
    <message>
        <source>Installed. Backed up</source>
        <translation>Установлен. Есть резервная копия</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Do you want to backup this addon: %1?</source>
        <translation>Создать резервную копию этого аддона: %1?</translation>
    </message>
    <message>
        <source>Backing up single addon</source>
        <translation>Резервное копирование аддона</translation>
    </message>
    <message>
        <source>Do you want to make a backup of all installed addons?</source>
        <translation>Создать резервные копии всех установленных аддонов?</translation>
    </message>
    <message>
        <source>Restoring single addon</source>
        <translation>Восстановление аддона</translation>
    </message>
    <message>
        <source>install</source>
        <translation>установить</translation>
    </message>
    <message>
        <source>update or reinstall</source>
        <translation>обновить или переустановить</translation>
    </message>
    <message>
        <source>Do you really want to %1 this addon: %2?</source>
        <translation>Вы действительно хотите %1 этот аддон: %2?</translation>
    </message>
    <message>
        <source>I/O error</source>
        <translation>Ошибка ввода-вывода</translation>
    </message>
    <message>
        <source>Do you really want to delete this addon: %1?</source>
        <translation>Вы действительно хотите удалить этот аддон: %1?</translation>
    </message>
    <message>
        <source>The addon folder %1 is a symbolic link and is not replaced.</source>
        <translation>Папка аддона %1 является символической ссылкой и не будет заменена.</translation>
    </message>
    <message>
        <source>The folder %1 holds no addon and is kept as it is.</source>
        <translation>Папка %1 не содержит аддона и остаётся как есть.</translation>
    </message>
    <message>
        <source>%1 is kept: the installed copy has AddOnVersion %2, the archive&apos;s %3.</source>
        <translation>%1 оставлен: у установленной копии AddOnVersion %2, у копии из архива — %3.</translation>
    </message>
    <message>
        <source>The folders that came with it are deleted too: %1.</source>
        <translation>Папки, пришедшие вместе с ним, тоже будут удалены: %1.</translation>
    </message>
    <message>
        <source>These folders stay, as other addons need them: %1.</source>
        <translation>Эти папки останутся, так как они нужны другим аддонам: %1.</translation>
    </message>
    <message>
        <source>These folders stay (kept: not known to have come with it): %1.</source>
        <translation>Эти папки останутся (сохранены: неизвестно, пришли ли они вместе с ним): %1.</translation>
    </message>
    <message>
        <source>It is needed by: %1.</source>
        <translation>Он нужен аддонам: %1.</translation>
    </message>
    <message>
        <source>the archive could not be unpacked completely</source>
        <translation>не удалось полностью распаковать архив</translation>
    </message>
    <message>
        <source>the archive does not hold the folder %1</source>
        <translation>архив не содержит папку %1</translation>
    </message>
    <message>
        <source>the archive holds a symbolic link</source>
        <translation>архив содержит символическую ссылку</translation>
    </message>
    <message>
        <source>Set the game&apos;s AddOns folder first.</source>
        <translation>Сначала укажите папку AddOns игры.</translation>
    </message>
    <message>
        <source>Could not restore %1: the backup folder %2 holds no backup of it.</source>
        <translation>Не удалось восстановить %1: в папке резервных копий %2 нет его копии.</translation>
    </message>
    <message>
        <source>Restore %1 from %2 (%3)?</source>
        <translation>Восстановить %1 из %2 (%3)?</translation>
    </message>
    <message>
        <source>The folders that came with it are restored from their own backups too: %1.</source>
        <translation>Папки, установленные вместе с ним, тоже восстанавливаются из их собственных резервных копий: %1.</translation>
    </message>
    <message>
        <source>The folder %1 is not the addon %2. Move it to the backup folder as %3 and install?</source>
        <translation>Папка %1 не является аддоном %2. Переместить её в папку резервных копий как %3 и установить?</translation>
    </message>
    <message>
        <source>the folder %1 could not be moved to %2</source>
        <translation>папку %1 не удалось переместить в %2</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Загрузка %1</translation>
    </message>
    <message>
        <source>Unpacking %1</source>
        <translation>Распаковка %1</translation>
    </message>
    <message>
        <source>Could not install %1: %2.</source>
        <translation>Не удалось установить %1: %2.</translation>
    </message>
    <message>
        <source>its manifest %1 is larger than %2</source>
        <translation>файл манифеста %1 больше %2</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not restore %1: %2.</source>
        <translation>Не удалось восстановить %1: %2.</translation>
    </message>
    <message>
        <source>the archive would unpack to more than %1</source>
        <translation>после распаковки архив занял бы более %1</translation>
    </message>
    <message>
        <source>the archive holds more than %1 files and folders</source>
        <translation>в архиве более %1 файлов и папок</translation>
    </message>
    <message>
        <source>the archive would unpack to more than %1 times its size</source>
        <translation>после распаковки архив стал бы более чем в %1 раз больше</translation>
    </message>
    <message>
        <source>the addon catalogue</source>
        <translation>каталог аддонов</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>файл больше %1</translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation>сервер не ответил вовремя</translation>
    </message>
    <message>
        <source>the server sent damaged data</source>
        <translation>сервер прислал повреждённые данные</translation>
    </message>
    <message>
        <source>there is not enough room on the disk to save it</source>
        <translation>на диске недостаточно места, чтобы сохранить файл</translation>
    </message>
    <message>
        <source>it could not be saved (%1)</source>
        <translation>файл не удалось сохранить (%1)</translation>
    </message>
    <message>
        <source>Could not back up %1: %2.</source>
        <translation>Не удалось сохранить %1: %2.</translation>
    </message>
    <message>
        <source>Not backed up: %1 (%2)</source>
        <translation>Не сохранено: %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>Backed up %n of %1 addons.</source>
        <translation>
            <numerusform>Сохранён %n аддон из %1.</numerusform>
            <numerusform>Сохранено %n аддона из %1.</numerusform>
            <numerusform>Сохранено %n аддонов из %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>its folder %1 is gone</source>
        <translation>его папки %1 больше нет</translation>
    </message>
    <message>
        <source>the backup folder keeps its own files under the name %1</source>
        <translation>папка резервных копий хранит под именем %1 свои собственные файлы</translation>
    </message>
    <message>
        <source>the archive name %1 is longer than the file system&apos;s limit of %2 bytes</source>
        <translation>имя архива %1 длиннее предела файловой системы в %2 байт</translation>
    </message>
    <message>
        <source>no temporary folder could be made in %1</source>
        <translation>не удалось создать временную папку в %1</translation>
    </message>
    <message>
        <source>the archiver wrote no archive</source>
        <translation>архиватор не записал архив</translation>
    </message>
    <message>
        <source>the backup folder %1 could not be created</source>
        <translation>не удалось создать папку резервных копий %1</translation>
    </message>
    <message>
        <source>%1 could not be written completely: the disk is full or writing is not allowed</source>
        <translation>%1 не удалось записать полностью: диск заполнен или запись запрещена</translation>
    </message>
    <message>
        <source>the archiver %1 could not be started</source>
        <translation>не удалось запустить архиватор %1</translation>
    </message>
    <message>
        <source>the archiver stopped abnormally</source>
        <translation>архиватор завершился аварийно</translation>
    </message>
    <message>
        <source>the archiver failed with status %1</source>
        <translation>архиватор завершился с ошибкой, код %1</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 невозможно прочитать</translation>
    </message>
    <message>
        <source>the name of %1 is not valid text</source>
        <translation>имя %1 не является допустимым текстом</translation>
    </message>
    <message>
        <source>Close the game first: it rewrites its saved settings when you log out.</source>
        <translation>Сначала закройте игру: при выходе из учётной записи она перезаписывает свои сохранённые настройки.</translation>
    </message>
    <message>
        <source>Also bring back the saved settings from %1 (%2); the current file is kept as %3</source>
        <translation>Вернуть также сохранённые настройки из %1 (%2); текущий файл будет сохранён как %3</translation>
    </message>
    <message>
        <source>Could not bring back the saved settings of %1: the file %2 could not be written.</source>
        <translation>Не удалось вернуть сохранённые настройки %1: не удалось записать файл %2.</translation>
    </message>
    <message>
        <source>Could not uninstall %1: the link %2 could not be removed.</source>
        <translation>Не удалось удалить %1: не удалось удалить ссылку %2.</translation>
    </message>
    <message>
        <source>Could not uninstall %1: the folder %2 cannot be changed.</source>
        <translation>Не удалось удалить %1: папку %2 нельзя изменить.</translation>
    </message>
    <message>
        <source>Could not uninstall %1: the folder %2 still holds %3.</source>
        <translation>Не удалось удалить %1: в папке %2 осталось: %3.</translation>
    </message>
    <message>
        <source>Missing library: %1</source>
        <translation>Нет библиотеки: %1</translation>
    </message>
    <message>
        <source>Library too old: %1 (needs %2, has %3)</source>
        <translation>Библиотека устарела: %1 (нужна версия %2, есть %3)</translation>
    </message>
    <message>
        <source>Not needed by any installed addon</source>
        <translation>Не нужна ни одному установленному аддону</translation>
    </message>
    <message>
        <source>Not in the catalogue</source>
        <translation>Нет в каталоге</translation>
    </message>
    <message>
        <source>Could not download %1: the service sent something that is not a catalogue.</source>
        <translation>Не удалось загрузить %1: сервис прислал данные, которые не являются каталогом.</translation>
    </message>
    <message>
        <source>%1 The list shows the addons found on disk and will be completed once the catalogue can be downloaded.</source>
        <translation>%1 В списке показаны аддоны, найденные на диске; он будет дополнен, как только каталог удастся загрузить.</translation>
    </message>
    <message>
        <source>Could not download %1: %2.</source>
        <translation>Не удалось загрузить %1: %2.</translation>
    </message>
    <message>
        <source>the service did not answer within %1 s</source>
        <translation>сервис не ответил в течение %1 с</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>в соединении отказано</translation>
    </message>
    <message>
        <source>the server could not be found</source>
        <translation>сервер не найден</translation>
    </message>
    <message>
        <source>the server closed the connection</source>
        <translation>сервер закрыл соединение</translation>
    </message>
    <message>
        <source>a secure connection to the server could not be made</source>
        <translation>не удалось установить защищённое соединение с сервером</translation>
    </message>
    <message>
        <source>the server sent it on to an unencrypted address, which was refused</source>
        <translation>сервер перенаправил на незашифрованный адрес, и это было отклонено</translation>
    </message>
    <message>
        <source>the server sent it on too many times</source>
        <translation>сервер перенаправлял слишком много раз</translation>
    </message>
    <message>
        <source>the service cannot be reached</source>
        <translation>сервис недоступен</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>сервер ответил кодом %1</translation>
    </message>
    <message>
        <source>the server sent nothing</source>
        <translation>сервер ничего не прислал</translation>
    </message>
    <message>
        <source>Backing up %1 (%2 of %3)</source>
        <translation>Резервное копирование %1 (%2 из %3)</translation>
    </message>
    <message>
        <source>%1 is already waiting in the queue.</source>
        <translation>%1 уже ожидает в очереди.</translation>
    </message>
    <message>
        <source>the backup before the update failed: %1</source>
        <translation>не удалось создать резервную копию перед обновлением: %1</translation>
    </message>
    <message>
        <source>Not updated: %1 (%2)</source>
        <translation>Не обновлено: %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>Updated %n of %1 addons.</source>
        <translation>
            <numerusform>Обновлён %n аддон из %1.</numerusform>
            <numerusform>Обновлено %n аддона из %1.</numerusform>
            <numerusform>Обновлено %n аддонов из %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Do you want to update %n addon(s)?</source>
        <translation>
            <numerusform>Обновить %n аддон?</numerusform>
            <numerusform>Обновить %n аддона?</numerusform>
            <numerusform>Обновить %n аддонов?</numerusform>
        </translation>
    </message>
    <message>
        <source>The catalogue has none of these libraries: %1.</source>
        <translation>В каталоге нет ни одной из этих библиотек: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Install %n libraries: %1?</source>
        <translation>
            <numerusform>Установить %n библиотеку: %1?</numerusform>
            <numerusform>Установить %n библиотеки: %1?</numerusform>
            <numerusform>Установить %n библиотек: %1?</numerusform>
        </translation>
    </message>
    <message>
        <source>Not installed: %1 (%2)</source>
        <translation>Не установлено: %1 (%2)</translation>
    </message>
    <message>
        <source>Not in the catalogue: %1</source>
        <translation>Нет в каталоге: %1</translation>
    </message>
    <message>
        <source>Also install the libraries that the updates need</source>
        <translation>Также установить библиотеки, нужные обновлениям</translation>
    </message>
    <message>
        <source>Also install the libraries that it needs</source>
        <translation>Также установить нужные ему библиотеки</translation>
    </message>
    <message>
        <source>Libraries that came along: %1.</source>
        <translation>Установленные заодно библиотеки: %1.</translation>
    </message>
    <message>
        <source>Missing library, not installed: %1</source>
        <translation>Недостающая библиотека не установлена: %1</translation>
    </message>
    <message>
        <source>Installed %1.</source>
        <translation>Установлено: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Installed %n of %1 libraries.</source>
        <translation>
            <numerusform>Установлена %n библиотека из %1.</numerusform>
            <numerusform>Установлено %n библиотеки из %1.</numerusform>
            <numerusform>Установлено %n библиотек из %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>the folder %1 is not this library and is left as it is</source>
        <translation>папка %1 — не эта библиотека, она остаётся как есть</translation>
    </message>
    <message>
        <source>Could not update %1: %2.</source>
        <translation>Не удалось обновить %1: %2.</translation>
    </message>
    <message>
        <source>the addon folder %1 is a symbolic link and is not replaced</source>
        <translation>папка аддона %1 является символической ссылкой и не будет заменена</translation>
    </message>
    <message>
        <source>the catalogue&apos;s folder name %1 cannot be used (%2)</source>
        <translation>имя папки %1 из каталога использовать нельзя (%2)</translation>
    </message>
    <message>
        <source>the catalogue&apos;s download address %1 cannot be used (%2)</source>
        <translation>адрес загрузки %1 из каталога использовать нельзя (%2)</translation>
    </message>
    <message>
        <source>the folder %1 is not this addon; install it from the window</source>
        <translation>папка %1 — не этот аддон; установите его в окне программы</translation>
    </message>
    <message>
        <source>The folder %1 is not the addon %2. The backup folder is on another file system: move it to %3 and install?</source>
        <translation>Папка %1 не является аддоном %2. Папка резервных копий находится в другой файловой системе: переместить её в %3 и установить?</translation>
    </message>
    <message>
        <source>The folder %1 is at %2: a rename could not reach %3.</source>
        <translation>Папка %1 теперь находится в %2: переименованием нельзя было переместить её в %3.</translation>
    </message>
    <message>
        <source>the backup history folder %1 could not be created</source>
        <translation>не удалось создать папку %1 для старых резервных копий</translation>
    </message>
    <message>
        <source>Newest backup</source>
        <translation>Последняя резервная копия</translation>
    </message>
    <message>
        <source>Older backup</source>
        <translation>Старая резервная копия</translation>
    </message>
    <message>
        <source>version not known</source>
        <translation>версия неизвестна</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>версия %1</translation>
    </message>
    <message>
        <source>plain copy</source>
        <translation>простая копия</translation>
    </message>
    <message>
        <source>%1 archive</source>
        <translation>архив %1</translation>
    </message>
    <message>
        <source>Restore %1 from which backup?</source>
        <translation>Из какой резервной копии восстановить %1?</translation>
    </message>
    <message>
        <source>Could not roll back %1: the backup made before its update is gone.</source>
        <translation>Не удалось откатить %1: резервная копия, сделанная перед обновлением, пропала.</translation>
    </message>
    <message>
        <source>Roll back %1 to %2 from %3 (%4)? It is then held at that version.</source>
        <translation>Откатить %1 до %2 из %3 (%4)? После этого аддон будет удерживаться на этой версии.</translation>
    </message>
    <message>
        <source>Could not hold %1: the file %2 could not be written.</source>
        <translation>Не удалось удержать %1: не удалось записать файл %2.</translation>
    </message>
    <message>
        <source>Could not allow updates for %1: the file %2 could not be written.</source>
        <translation>Не удалось разрешить обновления для %1: не удалось записать файл %2.</translation>
    </message>
    <message>
        <source>Its folder is a working copy: the repository inside it (%1) is deleted too.</source>
        <translation>Его папка — рабочая копия: репозиторий в ней (%1) тоже будет удалён.</translation>
    </message>
    <message>
        <source>An addon not updated is as it was; Roll Back in an addon&apos;s menu brings back the version before its last update.</source>
        <translation>Не обновлённый аддон остался прежним; «Откатить» в меню аддона возвращает версию до его последнего обновления.</translation>
    </message>
    <message>
        <source>Held: you keep it at this version</source>
        <translation>Удерживается: вы оставляете эту версию</translation>
    </message>
    <message>
        <source>Held: a working copy</source>
        <translation>Удерживается: рабочая копия</translation>
    </message>
    <message numerus="yes">
        <source>Installed %n of %1 addons.</source>
        <translation>
            <numerusform>Установлен %n аддон из %1.</numerusform>
            <numerusform>Установлено %n аддона из %1.</numerusform>
            <numerusform>Установлено %n аддонов из %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>TESO addon manager</source>
        <translation>менеджер аддонов TESO</translation>
    </message>
    <message>
        <source>Created by: </source>
        <translation>Автор: </translation>
    </message>
    <message>
        <source>Usage %1 [options]</source>
        <translation>Использование: %1 [параметры]</translation>
    </message>
    <message>
        <source>Valid options:</source>
        <translation>Допустимые параметры:</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>показать эту справку</translation>
    </message>
    <message>
        <source>display version</source>
        <translation>показать версию</translation>
    </message>
    <message>
        <source>list the installed addons, one tab-separated line each</source>
        <translation>вывести установленные аддоны, по строке с табуляциями на каждый</translation>
    </message>
    <message>
        <source>list the installed addons as JSON</source>
        <translation>вывести установленные аддоны в формате JSON</translation>
    </message>
    <message>
        <source>update every installed addon that has an update</source>
        <translation>обновить все установленные аддоны, для которых есть обновление</translation>
    </message>
    <message>
        <source>back up every installed addon</source>
        <translation>сохранить резервные копии всех установленных аддонов</translation>
    </message>
    <message>
        <source>install addons of the catalogue by folder name or UID</source>
        <translation>установить аддоны из каталога по имени папки или UID</translation>
    </message>
    <message>
        <source>then run COMMAND, such as the game, whatever the outcome</source>
        <translation>затем запустить COMMAND, например игру, при любом исходе</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 already running, 2 an addon or the settings failed, 64 wrong options</source>
        <translation>Код выхода: 0 готово, 1 уже запущено, 2 ошибка аддона или настроек, 64 неверные параметры</translation>
    </message>
    <message>
        <source>Unknown option %1</source>
        <translation>Неизвестный параметр %1</translation>
    </message>
    <message>
        <source>Launch %1 -h or %1 --help for help</source>
        <translation>Запустите %1 -h или %1 --help для получения справки</translation>
    </message>
    <message>
        <source>Launch this application without any parameters to see its main functional</source>
        <translation>Запустите это приложение без параметров, чтобы открыть его основные функции</translation>
    </message>
    <message>
        <source>Already Running</source>
        <translation>Уже Запущено</translation>
    </message>
    <message>
        <source>Orvane Already Running</source>
        <translation>Orvane уже запущен</translation>
    </message>
    <message>
        <source>write the installed addons to an addon list file</source>
        <translation>записать установленные аддоны в файл списка</translation>
    </message>
    <message>
        <source>install the addons of an addon list file that are missing here</source>
        <translation>установить недостающие здесь аддоны из файла списка</translation>
    </message>
    <message>
        <source>ask the catalogue service first, even with a kept copy</source>
        <translation>сначала спросить службу каталога, даже если копия сохранена</translation>
    </message>
    <message>
        <source>work on one chosen game folder: of the server NAME (live, liveeu, pts), or the AddOns folder NAME</source>
        <translation>работать с одной выбранной папкой игры: сервера NAME (live, liveeu, pts) или папкой AddOns NAME</translation>
    </message>
    <message>
        <source>wait at most S seconds (5) for the catalogue service, then use the kept copy</source>
        <translation>ждать службу каталога не дольше S секунд (5), затем взять сохранённую копию</translation>
    </message>
    <message>
        <source>stop the work after S seconds (60), leaving every folder whole</source>
        <translation>остановить работу через S секунд (60), не повредив ни одной папки</translation>
    </message>
    <message>
        <source>show the progress in a window too, with Start the game now (with --update-all and --)</source>
        <translation>показывать ход работы и в окне, с кнопкой «Запустить игру сейчас» (с --update-all и --)</translation>
    </message>
</context>
<context>
    <name>QvObjectDelegate</name>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Доступно обновление</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Версия: %1</translation>
    </message>
    <message>
        <source>Created by: %1</source>
        <translation>Автор: %1</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Всего</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Fav.</source>
        <translation>Избр.</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Загрузки</translation>
    </message>
    <message>
        <source>Downloads this month</source>
        <translation>Загрузки за этот месяц</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>В избранном</translation>
    </message>
</context>
<context>
    <name>TerminalWindow</name>
    <message>
        <source>Terminal Output</source>
        <translation>Вывод терминала</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>GameFolders</name>
    <message>
        <source>Steam</source>
        <translation>Steam</translation>
    </message>
    <message>
        <source>Steam (Flatpak)</source>
        <translation>Steam (Flatpak)</translation>
    </message>
    <message>
        <source>Lutris</source>
        <translation>Lutris</translation>
    </message>
    <message>
        <source>Bottles</source>
        <translation>Bottles</translation>
    </message>
    <message>
        <source>Heroic</source>
        <translation>Heroic</translation>
    </message>
    <message>
        <source>WINE</source>
        <translation>WINE</translation>
    </message>
    <message>
        <source>chosen</source>
        <translation>выбрана вручную</translation>
    </message>
</context>
<context>
    <name>GameFolderDialog</name>
    <message>
        <source>Choose the addon folder</source>
        <translation>Выберите папку аддонов</translation>
    </message>
    <message>
        <source>The game&apos;s addon folder was found in several places. Which one should be used?</source>
        <translation>Папка аддонов игры найдена в нескольких местах. Какую из них использовать?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Found the game&apos;s addon folder: %1 (%2, %3). Use it?</source>
        <translation>Найдена папка аддонов игры: %1 (%2, %3). Использовать её?</translation>
    </message>
</context>
<context>
    <name>CommandLineOptions</name>
    <message>
        <source>Unknown option %1.</source>
        <translation>Неизвестный параметр %1.</translation>
    </message>
    <message>
        <source>Only one of --list, --update-all, --backup-all and --install can be given.</source>
        <translation>Можно указать только один из параметров --list, --update-all, --backup-all и --install.</translation>
    </message>
    <message>
        <source>--json goes with --list only.</source>
        <translation>--json используется только вместе с --list.</translation>
    </message>
    <message>
        <source>One of --list, --update-all, --backup-all and --install is needed.</source>
        <translation>Нужен один из параметров --list, --update-all, --backup-all и --install.</translation>
    </message>
    <message>
        <source>--install needs the folder name or UID of at least one addon.</source>
        <translation>Для --install нужно имя папки или UID хотя бы одного аддона.</translation>
    </message>
    <message>
        <source>-- needs the command to run after it.</source>
        <translation>После -- нужна команда, которую следует запустить.</translation>
    </message>
    <message>
        <source>--export and --import need the addon list file after them.</source>
        <translation>После --export и --import нужен файл списка аддонов.</translation>
    </message>
    <message>
        <source>%1 needs a whole number of seconds, at least %2.</source>
        <translation>Для %1 нужно целое число секунд, не меньше %2.</translation>
    </message>
    <message>
        <source>--refresh goes with --list only.</source>
        <translation>--refresh используется только вместе с --list.</translation>
    </message>
    <message>
        <source>--server needs the name of a server: live, liveeu or pts.</source>
        <translation>Для --server нужно имя сервера: live, liveeu или pts.</translation>
    </message>
    <message>
        <source>--window goes with --update-all and a command after --.</source>
        <translation>--window используется только вместе с --update-all и командой после --.</translation>
    </message>
</context>
<context>
    <name>CommandLineRun</name>
    <message>
        <source>The game&apos;s AddOns folder has not been chosen yet: start Orvane without options and choose it in the settings.</source>
        <translation>Папка AddOns игры ещё не выбрана: запустите Orvane без параметров и укажите её в настройках.</translation>
    </message>
    <message>
        <source>The game&apos;s AddOns folder %1 does not exist: check the folder in Orvane&apos;s settings.</source>
        <translation>Папка AddOns игры %1 не существует: проверьте папку в настройках Orvane.</translation>
    </message>
    <message>
        <source>Orvane is already running, in a window or in another command line run; nothing was done.</source>
        <translation>Orvane уже запущен, в окне или в другом запуске из командной строки; ничего не сделано.</translation>
    </message>
    <message>
        <source>Nothing was done, since no copy of the catalogue is at hand.</source>
        <translation>Ничего не сделано: копии каталога нет.</translation>
    </message>
    <message>
        <source>Offline: the catalogue from %1 is used.</source>
        <translation>Нет связи: используется каталог от %1.</translation>
    </message>
    <message>
        <source>Updated %1 %2 → %3</source>
        <translation>Обновлён %1: %2 → %3</translation>
    </message>
    <message>
        <source>Not updated %1: %2</source>
        <translation>Не обновлён %1: %2</translation>
    </message>
    <message>
        <source>%1 is not in the catalogue.</source>
        <translation>%1 нет в каталоге.</translation>
    </message>
    <message>
        <source>Installed %1 %2</source>
        <translation>Установлен %1 %2</translation>
    </message>
    <message>
        <source>Not installed %1: %2</source>
        <translation>Не установлен %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>Installed %n of %1 addons.</source>
        <translation>
            <numerusform>Установлен %n аддон из %1.</numerusform>
            <numerusform>Установлено %n аддона из %1.</numerusform>
            <numerusform>Установлено %n аддонов из %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not start %1: %2.</source>
        <translation>Не удалось запустить %1: %2.</translation>
    </message>
    <message>
        <source>No catalogue is known yet, so it cannot be told which addons have updates.</source>
        <translation>Каталог пока неизвестен, поэтому нельзя сказать, для каких аддонов есть обновления.</translation>
    </message>
    <message numerus="yes">
        <source>Stopped at the time limit of %n second(s); what was not done yet is left as it was.</source>
        <translation>
            <numerusform>Остановлено по пределу времени в %n секунду; несделанное оставлено как было.</numerusform>
            <numerusform>Остановлено по пределу времени в %n секунды; несделанное оставлено как было.</numerusform>
            <numerusform>Остановлено по пределу времени в %n секунд; несделанное оставлено как было.</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped on request; what was not done yet is left as it was.</source>
        <translation>Остановлено по запросу; несделанное оставлено как было.</translation>
    </message>
    <message>
        <source>the time limit was reached</source>
        <translation>достигнут предел времени</translation>
    </message>
    <message>
        <source>held at version %1</source>
        <translation>удерживается на версии %1</translation>
    </message>
    <message>
        <source>the run was stopped</source>
        <translation>запуск был остановлен</translation>
    </message>
    <message>
        <source>Skipped %1: %2.</source>
        <translation>Пропущено %1: %2.</translation>
    </message>
    <message>
        <source>Skipped the folder %1: %2.</source>
        <translation>Папка пропущена %1: %2.</translation>
    </message>
    <message>
        <source>Stopped, since the game was to start now; what was not done yet is left as it was.</source>
        <translation>Остановлено, так как игра должна запуститься сейчас; несделанное оставлено как было.</translation>
    </message>
    <message>
        <source>the game was started first</source>
        <translation>игра была запущена раньше</translation>
    </message>
</context>
<context>
    <name>BackupChooserDialog</name>
    <message>
        <source>Restore from a Backup</source>
        <translation>Восстановление из резервной копии</translation>
    </message>
</context>
<context>
    <name>AddonListFile</name>
    <message>
        <source>the file is damaged or is no addon list</source>
        <translation>файл повреждён или не является списком аддонов</translation>
    </message>
    <message>
        <source>the file is no addon list</source>
        <translation>файл не является списком аддонов</translation>
    </message>
    <message>
        <source>there is not enough room on the disk</source>
        <translation>на диске недостаточно места</translation>
    </message>
    <message>
        <source>it could not be written (%1)</source>
        <translation>его не удалось записать (%1)</translation>
    </message>
    <message>
        <source>it could not be created (%1)</source>
        <translation>его не удалось создать (%1)</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>такого файла нет</translation>
    </message>
    <message>
        <source>the file is far too large for an addon list</source>
        <translation>файл слишком велик для списка аддонов</translation>
    </message>
    <message>
        <source>it could not be read (%1)</source>
        <translation>его не удалось прочитать (%1)</translation>
    </message>
</context>
<context>
    <name>OrphanedSavedVariables</name>
    <message>
        <source>a file of that name is in %1 already</source>
        <translation>в %1 уже есть файл с таким именем</translation>
    </message>
    <message>
        <source>it could not be moved to %1 (%2)</source>
        <translation>его не удалось переместить в %1 (%2)</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>не удалось создать папку %1</translation>
    </message>
    <message>
        <source>Not moved: %1 (%2)</source>
        <translation>Не перемещено: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>AddonListActions</name>
    <message>
        <source>Export Addon List</source>
        <translation>Экспорт списка аддонов</translation>
    </message>
    <message>
        <source>addons.json</source>
        <translation>addons.json</translation>
    </message>
    <message>
        <source>Addon lists (*.json);;All files (*)</source>
        <translation>Списки аддонов (*.json);;Все файлы (*)</translation>
    </message>
    <message numerus="yes">
        <source>Wrote %n addon(s) to %1.</source>
        <translation>
            <numerusform>%n аддон записан в %1.</numerusform>
            <numerusform>%n аддона записаны в %1.</numerusform>
            <numerusform>%n аддонов записано в %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not export the addon list to %1: %2.</source>
        <translation>Не удалось экспортировать список аддонов в %1: %2.</translation>
    </message>
    <message>
        <source>Import Addon List</source>
        <translation>Импорт списка аддонов</translation>
    </message>
    <message>
        <source>Could not import %1: the addon catalogue has not been downloaded yet; check the connection and refresh the list.</source>
        <translation>Не удалось импортировать %1: каталог аддонов ещё не загружен; проверьте подключение и обновите список.</translation>
    </message>
    <message>
        <source>Could not import %1: %2.</source>
        <translation>Не удалось импортировать %1: %2.</translation>
    </message>
    <message>
        <source>Every addon of the list that the catalogue offers is installed here already.</source>
        <translation>Все аддоны списка, которые есть в каталоге, здесь уже установлены.</translation>
    </message>
    <message numerus="yes">
        <source>Do you want to install %n addon(s) of the list, with the libraries they need?</source>
        <translation>
            <numerusform>Установить %n аддон из списка вместе с нужными ему библиотеками?</numerusform>
            <numerusform>Установить %n аддона из списка вместе с нужными им библиотеками?</numerusform>
            <numerusform>Установить %n аддонов из списка вместе с нужными им библиотеками?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Already here, left as they are: %n addon(s).</source>
        <translation>
            <numerusform>Уже здесь, оставлен как есть: %n аддон.</numerusform>
            <numerusform>Уже здесь, оставлены как есть: %n аддона.</numerusform>
            <numerusform>Уже здесь, оставлены как есть: %n аддонов.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not in the catalogue, not installed: %1.</source>
        <translation>Нет в каталоге, не установлено: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Entries that name no addon: %n.</source>
        <translation>
            <numerusform>Записей без аддона: %n.</numerusform>
            <numerusform>Записей без аддона: %n.</numerusform>
            <numerusform>Записей без аддона: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>The list comes from another version of Orvane: it was read as far as it could be.</source>
        <translation>Список создан другой версией Orvane: он прочитан, насколько это удалось.</translation>
    </message>
    <message>
        <source>The list was made for the server %1; this folder is for %2.</source>
        <translation>Список составлен для сервера %1; эта папка относится к %2.</translation>
    </message>
</context>
<context>
    <name>AddonListCommand</name>
    <message>
        <source>No copy of the catalogue is at hand: the list names the addons without their UIDs, and an import cannot find them. Start Orvane once with a connection first.</source>
        <translation>Копии каталога нет: в списке аддоны будут без UID, и импорт не сможет их найти. Сначала запустите Orvane один раз с подключением.</translation>
    </message>
    <message>
        <source>Could not export the addon list to %1: %2.</source>
        <translation>Не удалось экспортировать список аддонов в %1: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Wrote %n addon(s) to %1.</source>
        <translation>
            <numerusform>%n аддон записан в %1.</numerusform>
            <numerusform>%n аддона записаны в %1.</numerusform>
            <numerusform>%n аддонов записано в %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not import %1: %2.</source>
        <translation>Не удалось импортировать %1: %2.</translation>
    </message>
    <message>
        <source>The list comes from another version of Orvane: it was read as far as it could be.</source>
        <translation>Список создан другой версией Orvane: он прочитан, насколько это удалось.</translation>
    </message>
    <message numerus="yes">
        <source>Entries that name no addon: %n.</source>
        <translation>
            <numerusform>Записей без аддона: %n.</numerusform>
            <numerusform>Записей без аддона: %n.</numerusform>
            <numerusform>Записей без аддона: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Already here, left as they are: %n addon(s).</source>
        <translation>
            <numerusform>Уже здесь, оставлен как есть: %n аддон.</numerusform>
            <numerusform>Уже здесь, оставлены как есть: %n аддона.</numerusform>
            <numerusform>Уже здесь, оставлены как есть: %n аддонов.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OrphanedSettingsDialog</name>
    <message>
        <source>Saved Settings Without an Addon</source>
        <translation>Сохранённые настройки без аддона</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Изменён</translation>
    </message>
    <message>
        <source>Move to the Backup Folder</source>
        <translation>Переместить в папку резервных копий</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Saved settings in %1 that no installed addon reads:</source>
        <translation>Сохранённые настройки в %1, которые не читает ни один установленный аддон:</translation>
    </message>
    <message>
        <source>Looking at the folders…</source>
        <translation>Просмотр папок…</translation>
    </message>
    <message>
        <source>Every saved-settings file belongs to an installed addon or to the game.</source>
        <translation>Каждый файл сохранённых настроек принадлежит установленному аддону или игре.</translation>
    </message>
    <message>
        <source>They go to %1; nothing is deleted.</source>
        <translation>Они будут перемещены в %1; ничего не удаляется.</translation>
    </message>
    <message>
        <source>Could not move the saved settings: the game is running and writes them when you log out; quit the game first.</source>
        <translation>Не удалось переместить сохранённые настройки: игра запущена и записывает их при выходе из учётной записи; сначала закройте игру.</translation>
    </message>
    <message numerus="yes">
        <source>Do you want to move %n saved-settings file(s) to %1?</source>
        <translation>
            <numerusform>Переместить %n файл сохранённых настроек в %1?</numerusform>
            <numerusform>Переместить %n файла сохранённых настроек в %1?</numerusform>
            <numerusform>Переместить %n файлов сохранённых настроек в %1?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Moved %n of %1 files to %2.</source>
        <translation>
            <numerusform>Перемещён %n файл из %1 в %2.</numerusform>
            <numerusform>Перемещено %n файла из %1 в %2.</numerusform>
            <numerusform>Перемещено %n файлов из %1 в %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GameFolderPrompt</name>
    <message>
        <source>The game&apos;s addon folder is not set, or it is not there. Orvane can look for it where Steam, Lutris, Bottles, Heroic or WINE keep it, or you choose it yourself.</source>
        <translation>Папка аддонов игры не задана или не существует. Orvane может поискать её там, где её хранят Steam, Lutris, Bottles, Heroic или WINE, или вы можете выбрать её сами.</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Choose the folder…</source>
        <translation>Выбрать папку…</translation>
    </message>
</context>
<context>
    <name>CatalogueWait</name>
    <message numerus="yes">
        <source>The catalogue service did not answer within %n second(s).</source>
        <translation>
            <numerusform>Служба каталога не ответила в течение %n секунды.</numerusform>
            <numerusform>Служба каталога не ответила в течение %n секунд.</numerusform>
            <numerusform>Служба каталога не ответила в течение %n секунд.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFolders</name>
    <message>
        <source>--server %1 names none of the chosen game folders: %2.</source>
        <translation>--server %1 не указывает ни на одну из выбранных папок игры: %2.</translation>
    </message>
    <message>
        <source>none is chosen</source>
        <translation>ни одна не выбрана</translation>
    </message>
    <message>
        <source>--server %1 names several game folders; give the AddOns folder of one instead: %2.</source>
        <translation>--server %1 указывает на несколько папок игры; укажите вместо этого папку AddOns одной из них: %2.</translation>
    </message>
</context>
<context>
    <name>LastRunNotice</name>
    <message>
        <source>Before the last game start: %1 updated, %2 failed</source>
        <translation>Перед последним запуском игры: обновлено — %1, не удалось — %2</translation>
    </message>
</context>
<context>
    <name>GameStartWindow</name>
    <message>
        <source>Orvane: updating addons before the game</source>
        <translation>Orvane: обновление аддонов перед игрой</translation>
    </message>
    <message>
        <source>Looking for addon updates…</source>
        <translation>Поиск обновлений аддонов…</translation>
    </message>
    <message>
        <source>Start the game now</source>
        <translation>Запустить игру сейчас</translation>
    </message>
    <message>
        <source>Some addons could not be updated; the game starts in a moment.</source>
        <translation>Некоторые аддоны не удалось обновить; игра сейчас запустится.</translation>
    </message>
    <message>
        <source>Stopping, so that the game can start…</source>
        <translation>Остановка, чтобы игра могла запуститься…</translation>
    </message>
</context>
</TS>
