<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About This Application</source>
        <translation>Über diese Anwendung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Orvane Addon-Manager ist ein schlanker Addon-Manager für The Elder Scrolls Online (TESO) und etwas schneller als die größeren Addon-Manager für dasselbe Spiel. Er wurde unter Ubuntu Linux für Spieler entwickelt und getestet, die TESO unter WINE spielen.&lt;br /&gt;Geschrieben von den Orvane-Entwicklern.&lt;br /&gt;Vielen Dank an MMOUI, die den Addon-Katalogdienst betreiben.&lt;br /&gt;&lt;br /&gt;Addon-Katalog: &lt;a href=&quot;https://www.esoui.com/&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2980b9;&quot;&gt;www.esoui.com&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Der Quellcode liegt unter &lt;a href=&quot;https://github.com/orvane/orvane&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2980b9;&quot;&gt;github.com/orvane/orvane&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ConfigDialog</name>
    <message>
        <source>Application Settings</source>
        <translation>Anwendungseinstellungen</translation>
    </message>
    <message>
        <source>App Paths</source>
        <translation>Pfade</translation>
    </message>
    <message>
        <source>Archivers</source>
        <translation>Packprogramme</translation>
    </message>
    <message>
        <source>TESO Addons And Backup</source>
        <translation>TESO-Addons und Sicherung</translation>
    </message>
    <message>
        <source>TESO Addons Path</source>
        <translation>Pfad der TESO-Addons</translation>
    </message>
    <message>
        <source>Saved Vars Path</source>
        <translation>Pfad der gespeicherten Variablen</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Backup Saved Vars</source>
        <translation>Gespeicherte Variablen sichern</translation>
    </message>
    <message>
        <source>Backup Path</source>
        <translation>Sicherungspfad</translation>
    </message>
    <message>
        <source>Backup Archivers</source>
        <translation>Packprogramme für die Sicherung</translation>
    </message>
    <message>
        <source>Extractors</source>
        <translation>Entpacker</translation>
    </message>
    <message>
        <source>Do not use just copy</source>
        <translation>Nicht verwenden, nur kopieren</translation>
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
        <translation>Tar-Entpackbefehl</translation>
    </message>
    <message>
        <source>Zip Extract Command</source>
        <translation>Zip-Entpackbefehl</translation>
    </message>
    <message>
        <source>Choose ESO Adddons Directory</source>
        <translation>ESO-Addon-Ordner auswählen</translation>
    </message>
    <message>
        <source>Choose Backup Directory</source>
        <translation>Sicherungsordner auswählen</translation>
    </message>
    <message>
        <source>Choose Saved Vars Directory</source>
        <translation>Ordner der gespeicherten Variablen auswählen</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Erkennen</translation>
    </message>
    <message>
        <source>Look for the game&apos;s addon folder where Steam, Lutris, Bottles, Heroic and WINE keep it</source>
        <translation>Den Addon-Ordner des Spiels dort suchen, wo Steam, Lutris, Bottles, Heroic und WINE ihn ablegen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The game&apos;s addon folder was not found where Steam, Lutris, Bottles, Heroic or WINE keep it. Choose it with the &quot;...&quot; button.</source>
        <translation>Der Addon-Ordner des Spiels wurde dort, wo Steam, Lutris, Bottles, Heroic oder WINE ihn ablegen, nicht gefunden. Wählen Sie ihn mit der Schaltfläche „...“ aus.</translation>
    </message>
    <message>
        <source>Back up each addon before updating it</source>
        <translation>Jedes Addon vor dem Aktualisieren sichern</translation>
    </message>
    <message>
        <source>Older backups kept per addon</source>
        <translation>Ältere Sicherungen je Addon</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Orvane Addon Manager</source>
        <translation>Orvane Addon-Manager</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Über Qt</translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation>Anwendungseinstellungen</translation>
    </message>
    <message>
        <source>About this application</source>
        <translation>Über diese Anwendung</translation>
    </message>
    <message>
        <source>Show Terminal Output</source>
        <translation>Terminalausgabe anzeigen</translation>
    </message>
    <message>
        <source>Backup All Installed Addons</source>
        <translation>Alle installierten Addons sichern</translation>
    </message>
    <message>
        <source>Backup Installed</source>
        <translation>Installierte sichern</translation>
    </message>
    <message>
        <source>Search For Addons</source>
        <translation>Addons suchen</translation>
    </message>
    <message>
        <source>Installed Addon List</source>
        <translation>Liste der installierten Addons</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Find More Addons To Install</source>
        <translation>Weitere Addons zum Installieren finden</translation>
    </message>
    <message>
        <source>Find More</source>
        <translation>Mehr finden</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Reinstall Or Update</source>
        <translation>Neu installieren oder aktualisieren</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <source>Visit Web site</source>
        <translation>Webseite besuchen</translation>
    </message>
    <message>
        <source>Processing: %p%</source>
        <translation>Verarbeitung: %p%</translation>
    </message>
    <message>
        <source>Installed Addons List</source>
        <translation>Installierte Addons</translation>
    </message>
    <message>
        <source>Addons available</source>
        <translation>Addons lieferbar</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>All completed</source>
        <translation>Alles fertiggestellt</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Unable to locate addons. Do you want to open the settings dialog and choose the path to the addons folder yourself?</source>
        <translation>Es wurden keine Addons gefunden. Möchten Sie die Einstellungen öffnen und den Pfad zum Addon-Ordner selbst auswählen?</translation>
    </message>
    <message>
        <source>Local Description</source>
        <translation>Lokale Beschreibung</translation>
    </message>
    <message>
        <source>Remote Description</source>
        <translation>Online-Beschreibung</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Author: %1</source>
        <translation>Autor: %1</translation>
    </message>
    <message numerus="yes">
        <source>Finished with %n problem(s)</source>
        <translation>
            <numerusform>Mit %n Problem beendet</numerusform>
            <numerusform>Mit %n Problemen beendet</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: present, version %2</source>
        <translation>%1: vorhanden, Version %2</translation>
    </message>
    <message>
        <source>%1: too old, needs %2, has %3</source>
        <translation>%1: zu alt, benötigt %2, vorhanden %3</translation>
    </message>
    <message>
        <source>%1: missing</source>
        <translation>%1: fehlt</translation>
    </message>
    <message numerus="yes">
        <source>%n addon(s) will not load: libraries missing or too old</source>
        <translation>
            <numerusform>%n Addon wird nicht geladen: Bibliotheken fehlen oder sind zu alt</numerusform>
            <numerusform>%n Addons werden nicht geladen: Bibliotheken fehlen oder sind zu alt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Required libraries</source>
        <translation>Benötigte Bibliotheken</translation>
    </message>
    <message>
        <source>Optional libraries</source>
        <translation>Optionale Bibliotheken</translation>
    </message>
    <message>
        <source>Folders that came with it</source>
        <translation>Ordner, die mit ihm kamen</translation>
    </message>
    <message>
        <source>Checking for a newer catalogue</source>
        <translation>Suche nach einem neueren Katalog</translation>
    </message>
    <message>
        <source>Offline: catalogue from %1</source>
        <translation>Offline: Katalog vom %1</translation>
    </message>
    <message>
        <source>Description not available offline.</source>
        <translation>Beschreibung offline nicht verfügbar.</translation>
    </message>
    <message>
        <source>the description of %1</source>
        <translation>Die Beschreibung von %1</translation>
    </message>
    <message>
        <source>Loading the description...</source>
        <translation>Beschreibung wird geladen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>%n operation(s) waiting</source>
        <translation>
            <numerusform>%n Vorgang wartet</numerusform>
            <numerusform>%n Vorgänge warten</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Hinweis</translation>
    </message>
    <message numerus="yes">
        <source>Stop %n operation(s) and quit?</source>
        <translation>
            <numerusform>%n Vorgang abbrechen und beenden?</numerusform>
            <numerusform>%n Vorgänge abbrechen und beenden?</numerusform>
        </translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Alle aktualisieren</translation>
    </message>
    <message>
        <source>Update every installed addon that has an update</source>
        <translation>Jedes installierte Addon aktualisieren, für das es eine Aktualisierung gibt</translation>
    </message>
    <message>
        <source>Install Missing Libraries</source>
        <translation>Fehlende Bibliotheken installieren</translation>
    </message>
    <message>
        <source>Fix Libraries</source>
        <translation>Bibliotheken reparieren</translation>
    </message>
    <message>
        <source>Install the missing or too old libraries of the listed addons</source>
        <translation>Die fehlenden oder zu alten Bibliotheken der aufgelisteten Addons installieren</translation>
    </message>
    <message>
        <source>Hold at This Version</source>
        <translation>Auf dieser Version halten</translation>
    </message>
    <message>
        <source>Allow Updates</source>
        <translation>Aktualisierungen erlauben</translation>
    </message>
    <message>
        <source>Roll Back to %1</source>
        <translation>Zurücksetzen auf %1</translation>
    </message>
    <message>
        <source>Export Addon List…</source>
        <translation>Addon-Liste exportieren…</translation>
    </message>
    <message>
        <source>Import Addon List…</source>
        <translation>Addon-Liste importieren…</translation>
    </message>
    <message>
        <source>Saved Settings Without an Addon…</source>
        <translation>Gespeicherte Einstellungen ohne Addon…</translation>
    </message>
    <message>
        <source>Choose the game&apos;s AddOns folder</source>
        <translation>Den AddOns-Ordner des Spiels auswählen</translation>
    </message>
    <message>
        <source>The game&apos;s server and launcher whose addons are listed</source>
        <translation>Server und Launcher des Spiels, deren Addons aufgelistet sind</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>The order of the catalogue&apos;s addons</source>
        <translation>Reihenfolge der Addons aus dem Katalog</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Total downloads</source>
        <translation>Downloads insgesamt</translation>
    </message>
    <message>
        <source>Downloads this month</source>
        <translation>Downloads in diesem Monat</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Not in the catalogue: %1. Install these by hand, or find the addon that bundles them (see Troubleshooting in the README).</source>
        <translation>Nicht im Katalog: %1. Diese von Hand installieren oder das Addon suchen, das sie mitbringt (siehe „Troubleshooting“ in der README).</translation>
    </message>
</context>
<context>
    <name>QAddonListModel</name>
    <message>
        <source>Unknown Author</source>
        <translation>Unbekannter Autor</translation>
    </message>
    <message>
        <source>Unknown Title</source>
        <translation>Unbekannter Titel</translation>
    </message>
    <message>
        <source>Unknown Version</source>
        <translation>Unbekannte Version</translation>
    </message>
    <message>
        <source>No description</source>
        <translation>Keine Beschreibung</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Fatal</source>
        <translation>Schwerer Fehler</translation>
    </message>
    <message>
        <source>Invalid data</source>
        <translation>Ungültige Daten</translation>
    </message>
    <message>
        <source>Updating data</source>
        <translation>Daten werden aktualisiert</translation>
    </message>
    <message>
        <source>Downloading from site</source>
        <translation>Download von der Website</translation>
    </message>
    <message>
        <source>Processing downloaded data</source>
        <translation>Heruntergeladene Daten werden verarbeitet</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Wird aktualisiert</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>Nicht installiert</translation>
    </message>
    <message>
        <source>Installed, Not backed up</source>
        <translation>Installiert, nicht gesichert</translation>
    </message>
    <message>
        <source>Installed. Backed up</source>
        <translation>Installiert. Gesichert</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Do you want to backup this addon: %1?</source>
        <translation>Möchten Sie dieses Addon sichern: %1?</translation>
    </message>
    <message>
        <source>Backing up single addon</source>
        <translation>Einzelnes Addon wird gesichert</translation>
    </message>
    <message>
        <source>Do you want to make a backup of all installed addons?</source>
        <translation>Möchten Sie alle installierten Addons sichern?</translation>
    </message>
    <message>
        <source>Restoring single addon</source>
        <translation>Einzelnes Addon wird wiederhergestellt</translation>
    </message>
    <message>
        <source>install</source>
        <translation>installieren</translation>
    </message>
    <message>
        <source>update or reinstall</source>
        <translation>aktualisieren oder neu installieren</translation>
    </message>
    <message>
        <source>Do you really want to %1 this addon: %2?</source>
        <translation>Möchten Sie dieses Addon wirklich %1: %2?</translation>
    </message>
    <message>
        <source>I/O error</source>
        <translation>E/A-Fehler</translation>
    </message>
    <message>
        <source>Do you really want to delete this addon: %1?</source>
        <translation>Möchten Sie dieses Addon wirklich löschen: %1?</translation>
    </message>
    <message>
        <source>The addon folder %1 is a symbolic link and is not replaced.</source>
        <translation>Der Addon-Ordner %1 ist ein symbolischer Link und wird nicht ersetzt.</translation>
    </message>
    <message>
        <source>The folder %1 holds no addon and is kept as it is.</source>
        <translation>Der Ordner %1 enthält kein Addon und bleibt, wie er ist.</translation>
    </message>
    <message>
        <source>%1 is kept: the installed copy has AddOnVersion %2, the archive&apos;s %3.</source>
        <translation>%1 bleibt erhalten: Die installierte Kopie hat AddOnVersion %2, die des Archivs %3.</translation>
    </message>
    <message>
        <source>The folders that came with it are deleted too: %1.</source>
        <translation>Die Ordner, die mit ihm kamen, werden ebenfalls gelöscht: %1.</translation>
    </message>
    <message>
        <source>These folders stay, as other addons need them: %1.</source>
        <translation>Diese Ordner bleiben, da andere Addons sie benötigen: %1.</translation>
    </message>
    <message>
        <source>These folders stay (kept: not known to have come with it): %1.</source>
        <translation>Diese Ordner bleiben (behalten: nicht bekannt, dass sie mit ihm kamen): %1.</translation>
    </message>
    <message>
        <source>It is needed by: %1.</source>
        <translation>Es wird benötigt von: %1.</translation>
    </message>
    <message>
        <source>the archive could not be unpacked completely</source>
        <translation>das Archiv konnte nicht vollständig entpackt werden</translation>
    </message>
    <message>
        <source>the archive does not hold the folder %1</source>
        <translation>das Archiv enthält den Ordner %1 nicht</translation>
    </message>
    <message>
        <source>the archive holds a symbolic link</source>
        <translation>das Archiv enthält einen symbolischen Link</translation>
    </message>
    <message>
        <source>Set the game&apos;s AddOns folder first.</source>
        <translation>Legen Sie zuerst den AddOns-Ordner des Spiels fest.</translation>
    </message>
    <message>
        <source>Could not restore %1: the backup folder %2 holds no backup of it.</source>
        <translation>%1 konnte nicht wiederhergestellt werden: Im Sicherungsordner %2 liegt keine Sicherung davon.</translation>
    </message>
    <message>
        <source>Restore %1 from %2 (%3)?</source>
        <translation>%1 aus %2 (%3) wiederherstellen?</translation>
    </message>
    <message>
        <source>The folders that came with it are restored from their own backups too: %1.</source>
        <translation>Die Ordner, die mit ihm kamen, werden ebenfalls aus ihren eigenen Sicherungen wiederhergestellt: %1.</translation>
    </message>
    <message>
        <source>The folder %1 is not the addon %2. Move it to the backup folder as %3 and install?</source>
        <translation>Der Ordner %1 ist nicht das Addon %2. Ihn als %3 in den Sicherungsordner verschieben und installieren?</translation>
    </message>
    <message>
        <source>the folder %1 could not be moved to %2</source>
        <translation>der Ordner %1 ließ sich nicht nach %2 verschieben</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>%1 wird heruntergeladen</translation>
    </message>
    <message>
        <source>Unpacking %1</source>
        <translation>%1 wird entpackt</translation>
    </message>
    <message>
        <source>Could not install %1: %2.</source>
        <translation>%1 konnte nicht installiert werden: %2.</translation>
    </message>
    <message>
        <source>its manifest %1 is larger than %2</source>
        <translation>seine Manifestdatei %1 ist größer als %2</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not restore %1: %2.</source>
        <translation>%1 konnte nicht wiederhergestellt werden: %2.</translation>
    </message>
    <message>
        <source>the archive would unpack to more than %1</source>
        <translation>das Archiv würde entpackt mehr als %1 belegen</translation>
    </message>
    <message>
        <source>the archive holds more than %1 files and folders</source>
        <translation>das Archiv enthält mehr als %1 Dateien und Ordner</translation>
    </message>
    <message>
        <source>the archive would unpack to more than %1 times its size</source>
        <translation>das Archiv würde entpackt mehr als das %1-Fache seiner Größe belegen</translation>
    </message>
    <message>
        <source>the addon catalogue</source>
        <translation>Der Addon-Katalog</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>die Datei ist größer als %1</translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation>der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>the server sent damaged data</source>
        <translation>der Server hat beschädigte Daten gesendet</translation>
    </message>
    <message>
        <source>there is not enough room on the disk to save it</source>
        <translation>auf dem Datenträger ist nicht genug Platz, um die Datei zu speichern</translation>
    </message>
    <message>
        <source>it could not be saved (%1)</source>
        <translation>die Datei konnte nicht gespeichert werden (%1)</translation>
    </message>
    <message>
        <source>Could not back up %1: %2.</source>
        <translation>%1 konnte nicht gesichert werden: %2.</translation>
    </message>
    <message>
        <source>Not backed up: %1 (%2)</source>
        <translation>Nicht gesichert: %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>Backed up %n of %1 addons.</source>
        <translation>
            <numerusform>%n von %1 Addons gesichert.</numerusform>
            <numerusform>%n von %1 Addons gesichert.</numerusform>
        </translation>
    </message>
    <message>
        <source>its folder %1 is gone</source>
        <translation>sein Ordner %1 existiert nicht mehr</translation>
    </message>
    <message>
        <source>the backup folder keeps its own files under the name %1</source>
        <translation>der Sicherungsordner verwendet den Namen %1 für eigene Dateien</translation>
    </message>
    <message>
        <source>the archive name %1 is longer than the file system&apos;s limit of %2 bytes</source>
        <translation>der Archivname %1 ist länger als die Grenze des Dateisystems von %2 Bytes</translation>
    </message>
    <message>
        <source>no temporary folder could be made in %1</source>
        <translation>in %1 konnte kein temporärer Ordner angelegt werden</translation>
    </message>
    <message>
        <source>the archiver wrote no archive</source>
        <translation>das Packprogramm hat kein Archiv geschrieben</translation>
    </message>
    <message>
        <source>the backup folder %1 could not be created</source>
        <translation>der Sicherungsordner %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 could not be written completely: the disk is full or writing is not allowed</source>
        <translation>%1 konnte nicht vollständig geschrieben werden: der Datenträger ist voll oder Schreiben ist nicht erlaubt</translation>
    </message>
    <message>
        <source>the archiver %1 could not be started</source>
        <translation>das Packprogramm %1 konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>the archiver stopped abnormally</source>
        <translation>das Packprogramm wurde unerwartet beendet</translation>
    </message>
    <message>
        <source>the archiver failed with status %1</source>
        <translation>das Packprogramm ist mit Status %1 gescheitert</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the name of %1 is not valid text</source>
        <translation>der Name von %1 ist kein gültiger Text</translation>
    </message>
    <message>
        <source>Close the game first: it rewrites its saved settings when you log out.</source>
        <translation>Beenden Sie zuerst das Spiel: Es schreibt seine gespeicherten Einstellungen beim Abmelden neu.</translation>
    </message>
    <message>
        <source>Also bring back the saved settings from %1 (%2); the current file is kept as %3</source>
        <translation>Auch die gespeicherten Einstellungen aus %1 (%2) zurückholen; die aktuelle Datei bleibt als %3 erhalten</translation>
    </message>
    <message>
        <source>Could not bring back the saved settings of %1: the file %2 could not be written.</source>
        <translation>Die gespeicherten Einstellungen von %1 konnten nicht zurückgeholt werden: Die Datei %2 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Could not uninstall %1: the link %2 could not be removed.</source>
        <translation>%1 konnte nicht deinstalliert werden: Die Verknüpfung %2 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Could not uninstall %1: the folder %2 cannot be changed.</source>
        <translation>%1 konnte nicht deinstalliert werden: Der Ordner %2 kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>Could not uninstall %1: the folder %2 still holds %3.</source>
        <translation>%1 konnte nicht deinstalliert werden: Im Ordner %2 ist noch übrig: %3.</translation>
    </message>
    <message>
        <source>Missing library: %1</source>
        <translation>Fehlende Bibliothek: %1</translation>
    </message>
    <message>
        <source>Library too old: %1 (needs %2, has %3)</source>
        <translation>Bibliothek zu alt: %1 (benötigt %2, vorhanden %3)</translation>
    </message>
    <message>
        <source>Not needed by any installed addon</source>
        <translation>Von keinem installierten Addon benötigt</translation>
    </message>
    <message>
        <source>Not in the catalogue</source>
        <translation>Nicht im Katalog</translation>
    </message>
    <message>
        <source>Could not download %1: the service sent something that is not a catalogue.</source>
        <translation>%1 konnte nicht heruntergeladen werden: Der Dienst hat etwas gesendet, das kein Katalog ist.</translation>
    </message>
    <message>
        <source>%1 The list shows the addons found on disk and will be completed once the catalogue can be downloaded.</source>
        <translation>%1 Die Liste zeigt die auf der Festplatte gefundenen Addons und wird vervollständigt, sobald der Katalog heruntergeladen werden kann.</translation>
    </message>
    <message>
        <source>Could not download %1: %2.</source>
        <translation>%1 konnte nicht heruntergeladen werden: %2.</translation>
    </message>
    <message>
        <source>the service did not answer within %1 s</source>
        <translation>Der Dienst hat nicht innerhalb von %1 s geantwortet</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>Die Verbindung wurde abgelehnt</translation>
    </message>
    <message>
        <source>the server could not be found</source>
        <translation>Der Server wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the server closed the connection</source>
        <translation>Der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>a secure connection to the server could not be made</source>
        <translation>Es konnte keine sichere Verbindung zum Server hergestellt werden</translation>
    </message>
    <message>
        <source>the server sent it on to an unencrypted address, which was refused</source>
        <translation>Der Server hat an eine unverschlüsselte Adresse weitergeleitet, was abgelehnt wurde</translation>
    </message>
    <message>
        <source>the server sent it on too many times</source>
        <translation>Der Server hat zu oft weitergeleitet</translation>
    </message>
    <message>
        <source>the service cannot be reached</source>
        <translation>Der Dienst ist nicht erreichbar</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>Der Server hat mit %1 geantwortet</translation>
    </message>
    <message>
        <source>the server sent nothing</source>
        <translation>Der Server hat nichts gesendet</translation>
    </message>
    <message>
        <source>Backing up %1 (%2 of %3)</source>
        <translation>Sichere %1 (%2 von %3)</translation>
    </message>
    <message>
        <source>%1 is already waiting in the queue.</source>
        <translation>%1 wartet bereits in der Warteschlange.</translation>
    </message>
    <message>
        <source>the backup before the update failed: %1</source>
        <translation>die Sicherung vor der Aktualisierung ist gescheitert: %1</translation>
    </message>
    <message>
        <source>Not updated: %1 (%2)</source>
        <translation>Nicht aktualisiert: %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>Updated %n of %1 addons.</source>
        <translation>
            <numerusform>%n von %1 Addons aktualisiert.</numerusform>
            <numerusform>%n von %1 Addons aktualisiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Do you want to update %n addon(s)?</source>
        <translation>
            <numerusform>Möchten Sie %n Addon aktualisieren?</numerusform>
            <numerusform>Möchten Sie %n Addons aktualisieren?</numerusform>
        </translation>
    </message>
    <message>
        <source>The catalogue has none of these libraries: %1.</source>
        <translation>Der Katalog enthält keine dieser Bibliotheken: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Install %n libraries: %1?</source>
        <translation>
            <numerusform>%n Bibliothek installieren: %1?</numerusform>
            <numerusform>%n Bibliotheken installieren: %1?</numerusform>
        </translation>
    </message>
    <message>
        <source>Not installed: %1 (%2)</source>
        <translation>Nicht installiert: %1 (%2)</translation>
    </message>
    <message>
        <source>Not in the catalogue: %1</source>
        <translation>Nicht im Katalog: %1</translation>
    </message>
    <message>
        <source>Also install the libraries that the updates need</source>
        <translation>Auch die Bibliotheken installieren, die die Updates brauchen</translation>
    </message>
    <message>
        <source>Also install the libraries that it needs</source>
        <translation>Auch die Bibliotheken installieren, die es braucht</translation>
    </message>
    <message>
        <source>Libraries that came along: %1.</source>
        <translation>Mitinstallierte Bibliotheken: %1.</translation>
    </message>
    <message>
        <source>Missing library, not installed: %1</source>
        <translation>Fehlende Bibliothek, nicht installiert: %1</translation>
    </message>
    <message>
        <source>Installed %1.</source>
        <translation>%1 installiert.</translation>
    </message>
    <message numerus="yes">
        <source>Installed %n of %1 libraries.</source>
        <translation>
            <numerusform>%n von %1 Bibliothek installiert.</numerusform>
            <numerusform>%n von %1 Bibliotheken installiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>the folder %1 is not this library and is left as it is</source>
        <translation>der Ordner %1 ist nicht diese Bibliothek und bleibt, wie er ist</translation>
    </message>
    <message>
        <source>Could not update %1: %2.</source>
        <translation>%1 konnte nicht aktualisiert werden: %2.</translation>
    </message>
    <message>
        <source>the addon folder %1 is a symbolic link and is not replaced</source>
        <translation>der Addon-Ordner %1 ist ein symbolischer Link und wird nicht ersetzt</translation>
    </message>
    <message>
        <source>the catalogue&apos;s folder name %1 cannot be used (%2)</source>
        <translation>der Ordnername %1 aus dem Katalog ist unbrauchbar (%2)</translation>
    </message>
    <message>
        <source>the catalogue&apos;s download address %1 cannot be used (%2)</source>
        <translation>die Download-Adresse %1 aus dem Katalog ist unbrauchbar (%2)</translation>
    </message>
    <message>
        <source>the folder %1 is not this addon; install it from the window</source>
        <translation>der Ordner %1 ist nicht dieses Addon; installieren Sie es im Fenster</translation>
    </message>
    <message>
        <source>The folder %1 is not the addon %2. The backup folder is on another file system: move it to %3 and install?</source>
        <translation>Der Ordner %1 ist nicht das Addon %2. Der Sicherungsordner liegt auf einem anderen Dateisystem: Ihn nach %3 verschieben und installieren?</translation>
    </message>
    <message>
        <source>The folder %1 is at %2: a rename could not reach %3.</source>
        <translation>Der Ordner %1 liegt jetzt unter %2: %3 war durch Umbenennen nicht erreichbar.</translation>
    </message>
    <message>
        <source>the backup history folder %1 could not be created</source>
        <translation>der Ordner %1 für ältere Sicherungen konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Newest backup</source>
        <translation>Neueste Sicherung</translation>
    </message>
    <message>
        <source>Older backup</source>
        <translation>Ältere Sicherung</translation>
    </message>
    <message>
        <source>version not known</source>
        <translation>Version unbekannt</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>plain copy</source>
        <translation>einfache Kopie</translation>
    </message>
    <message>
        <source>%1 archive</source>
        <translation>%1-Archiv</translation>
    </message>
    <message>
        <source>Restore %1 from which backup?</source>
        <translation>Aus welcher Sicherung soll %1 wiederhergestellt werden?</translation>
    </message>
    <message>
        <source>Could not roll back %1: the backup made before its update is gone.</source>
        <translation>%1 konnte nicht zurückgesetzt werden: die vor der Aktualisierung angelegte Sicherung ist nicht mehr da.</translation>
    </message>
    <message>
        <source>Roll back %1 to %2 from %3 (%4)? It is then held at that version.</source>
        <translation>%1 aus %3 (%4) auf %2 zurücksetzen? Es wird dann auf dieser Version gehalten.</translation>
    </message>
    <message>
        <source>Could not hold %1: the file %2 could not be written.</source>
        <translation>%1 konnte nicht gehalten werden: die Datei %2 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Could not allow updates for %1: the file %2 could not be written.</source>
        <translation>Aktualisierungen für %1 konnten nicht erlaubt werden: die Datei %2 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Its folder is a working copy: the repository inside it (%1) is deleted too.</source>
        <translation>Sein Ordner ist eine Arbeitskopie: das Repository darin (%1) wird mitgelöscht.</translation>
    </message>
    <message>
        <source>An addon not updated is as it was; Roll Back in an addon&apos;s menu brings back the version before its last update.</source>
        <translation>Ein nicht aktualisiertes Addon ist unverändert; „Zurücksetzen“ im Menü eines Addons holt die Version vor seiner letzten Aktualisierung zurück.</translation>
    </message>
    <message>
        <source>Held: you keep it at this version</source>
        <translation>Gehalten: Sie behalten diese Version</translation>
    </message>
    <message>
        <source>Held: a working copy</source>
        <translation>Gehalten: eine Arbeitskopie</translation>
    </message>
    <message numerus="yes">
        <source>Installed %n of %1 addons.</source>
        <translation>
            <numerusform>%n von %1 Addons installiert.</numerusform>
            <numerusform>%n von %1 Addons installiert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>TESO addon manager</source>
        <translation>TESO-Addon-Manager</translation>
    </message>
    <message>
        <source>Created by: </source>
        <translation>Erstellt von: </translation>
    </message>
    <message>
        <source>Usage %1 [options]</source>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
    <message>
        <source>Valid options:</source>
        <translation>Gültige Optionen:</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>diese Hilfe anzeigen</translation>
    </message>
    <message>
        <source>display version</source>
        <translation>Version anzeigen</translation>
    </message>
    <message>
        <source>list the installed addons, one tab-separated line each</source>
        <translation>die installierten Addons auflisten, je eine Zeile mit Tabulatoren</translation>
    </message>
    <message>
        <source>list the installed addons as JSON</source>
        <translation>die installierten Addons als JSON auflisten</translation>
    </message>
    <message>
        <source>update every installed addon that has an update</source>
        <translation>jedes installierte Addon aktualisieren, für das es ein Update gibt</translation>
    </message>
    <message>
        <source>back up every installed addon</source>
        <translation>alle installierten Addons sichern</translation>
    </message>
    <message>
        <source>install addons of the catalogue by folder name or UID</source>
        <translation>Addons aus dem Katalog nach Ordnername oder UID installieren</translation>
    </message>
    <message>
        <source>then run COMMAND, such as the game, whatever the outcome</source>
        <translation>danach COMMAND ausführen, etwa das Spiel, wie es auch ausgeht</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 already running, 2 an addon or the settings failed, 64 wrong options</source>
        <translation>Exit-Status: 0 erledigt, 1 läuft bereits, 2 ein Addon oder die Einstellungen scheiterten, 64 falsche Optionen</translation>
    </message>
    <message>
        <source>Unknown option %1</source>
        <translation>Unbekannte Option %1</translation>
    </message>
    <message>
        <source>Launch %1 -h or %1 --help for help</source>
        <translation>Rufen Sie %1 -h oder %1 --help auf, um Hilfe zu erhalten</translation>
    </message>
    <message>
        <source>Launch this application without any parameters to see its main functional</source>
        <translation>Starten Sie diese Anwendung ohne Parameter, um ihre Hauptfunktionen zu nutzen</translation>
    </message>
    <message>
        <source>Already Running</source>
        <translation>Läuft bereits</translation>
    </message>
    <message>
        <source>Orvane Already Running</source>
        <translation>Orvane läuft bereits</translation>
    </message>
    <message>
        <source>write the installed addons to an addon list file</source>
        <translation>die installierten Addons in eine Addon-Liste schreiben</translation>
    </message>
    <message>
        <source>install the addons of an addon list file that are missing here</source>
        <translation>die Addons einer Addon-Liste installieren, die hier fehlen</translation>
    </message>
    <message>
        <source>ask the catalogue service first, even with a kept copy</source>
        <translation>zuerst den Katalogdienst fragen, auch wenn eine Kopie vorliegt</translation>
    </message>
    <message>
        <source>work on one chosen game folder: of the server NAME (live, liveeu, pts), or the AddOns folder NAME</source>
        <translation>nur einen gewählten Spielordner bearbeiten: den des Servers NAME (live, liveeu, pts) oder den AddOns-Ordner NAME</translation>
    </message>
    <message>
        <source>wait at most S seconds (5) for the catalogue service, then use the kept copy</source>
        <translation>höchstens S Sekunden (5) auf den Katalogdienst warten, dann die gespeicherte Kopie verwenden</translation>
    </message>
    <message>
        <source>stop the work after S seconds (60), leaving every folder whole</source>
        <translation>die Arbeit nach S Sekunden (60) anhalten, jeder Ordner bleibt vollständig</translation>
    </message>
    <message>
        <source>show the progress in a window too, with Start the game now (with --update-all and --)</source>
        <translation>den Fortschritt auch in einem Fenster zeigen, mit „Spiel jetzt starten“ (mit --update-all und --)</translation>
    </message>
</context>
<context>
    <name>QvObjectDelegate</name>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Created by: %1</source>
        <translation>Erstellt von: %1</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Fav.</source>
        <translation>Fav.</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Downloads this month</source>
        <translation>Downloads in diesem Monat</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoriten</translation>
    </message>
</context>
<context>
    <name>TerminalWindow</name>
    <message>
        <source>Terminal Output</source>
        <translation>Terminalausgabe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <translation>ausgewählt</translation>
    </message>
</context>
<context>
    <name>GameFolderDialog</name>
    <message>
        <source>Choose the addon folder</source>
        <translation>Addon-Ordner auswählen</translation>
    </message>
    <message>
        <source>The game&apos;s addon folder was found in several places. Which one should be used?</source>
        <translation>Der Addon-Ordner des Spiels wurde an mehreren Stellen gefunden. Welcher soll verwendet werden?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Found the game&apos;s addon folder: %1 (%2, %3). Use it?</source>
        <translation>Der Addon-Ordner des Spiels wurde gefunden: %1 (%2, %3). Diesen verwenden?</translation>
    </message>
</context>
<context>
    <name>CommandLineOptions</name>
    <message>
        <source>Unknown option %1.</source>
        <translation>Unbekannte Option %1.</translation>
    </message>
    <message>
        <source>Only one of --list, --update-all, --backup-all and --install can be given.</source>
        <translation>Nur eine der Optionen --list, --update-all, --backup-all und --install ist möglich.</translation>
    </message>
    <message>
        <source>--json goes with --list only.</source>
        <translation>--json gibt es nur zusammen mit --list.</translation>
    </message>
    <message>
        <source>One of --list, --update-all, --backup-all and --install is needed.</source>
        <translation>Eine der Optionen --list, --update-all, --backup-all und --install wird benötigt.</translation>
    </message>
    <message>
        <source>--install needs the folder name or UID of at least one addon.</source>
        <translation>--install benötigt den Ordnernamen oder die UID mindestens eines Addons.</translation>
    </message>
    <message>
        <source>-- needs the command to run after it.</source>
        <translation>Nach -- muss der auszuführende Befehl folgen.</translation>
    </message>
    <message>
        <source>--export and --import need the addon list file after them.</source>
        <translation>--export und --import brauchen danach die Datei der Addon-Liste.</translation>
    </message>
    <message>
        <source>%1 needs a whole number of seconds, at least %2.</source>
        <translation>%1 benötigt eine ganze Zahl von Sekunden, mindestens %2.</translation>
    </message>
    <message>
        <source>--refresh goes with --list only.</source>
        <translation>--refresh gibt es nur zusammen mit --list.</translation>
    </message>
    <message>
        <source>--server needs the name of a server: live, liveeu or pts.</source>
        <translation>--server benötigt den Namen eines Servers: live, liveeu oder pts.</translation>
    </message>
    <message>
        <source>--window goes with --update-all and a command after --.</source>
        <translation>--window gibt es nur zusammen mit --update-all und einem Befehl nach --.</translation>
    </message>
</context>
<context>
    <name>CommandLineRun</name>
    <message>
        <source>The game&apos;s AddOns folder has not been chosen yet: start Orvane without options and choose it in the settings.</source>
        <translation>Der AddOns-Ordner des Spiels ist noch nicht festgelegt: Starten Sie Orvane ohne Optionen und wählen Sie ihn in den Einstellungen.</translation>
    </message>
    <message>
        <source>The game&apos;s AddOns folder %1 does not exist: check the folder in Orvane&apos;s settings.</source>
        <translation>Der AddOns-Ordner des Spiels %1 existiert nicht: Prüfen Sie den Ordner in den Einstellungen von Orvane.</translation>
    </message>
    <message>
        <source>Orvane is already running, in a window or in another command line run; nothing was done.</source>
        <translation>Orvane läuft bereits, in einem Fenster oder in einem anderen Aufruf auf der Kommandozeile; es wurde nichts getan.</translation>
    </message>
    <message>
        <source>Nothing was done, since no copy of the catalogue is at hand.</source>
        <translation>Es wurde nichts getan, da keine Kopie des Katalogs vorliegt.</translation>
    </message>
    <message>
        <source>Offline: the catalogue from %1 is used.</source>
        <translation>Offline: Der Katalog vom %1 wird verwendet.</translation>
    </message>
    <message>
        <source>Updated %1 %2 → %3</source>
        <translation>%1 aktualisiert: %2 → %3</translation>
    </message>
    <message>
        <source>Not updated %1: %2</source>
        <translation>%1 nicht aktualisiert: %2</translation>
    </message>
    <message>
        <source>%1 is not in the catalogue.</source>
        <translation>%1 ist nicht im Katalog.</translation>
    </message>
    <message>
        <source>Installed %1 %2</source>
        <translation>%1 %2 installiert</translation>
    </message>
    <message>
        <source>Not installed %1: %2</source>
        <translation>%1 nicht installiert: %2</translation>
    </message>
    <message numerus="yes">
        <source>Installed %n of %1 addons.</source>
        <translation>
            <numerusform>%n von %1 Addons installiert.</numerusform>
            <numerusform>%n von %1 Addons installiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not start %1: %2.</source>
        <translation>%1 konnte nicht gestartet werden: %2.</translation>
    </message>
    <message>
        <source>No catalogue is known yet, so it cannot be told which addons have updates.</source>
        <translation>Es ist noch kein Katalog bekannt, daher lässt sich nicht sagen, welche Addons Updates haben.</translation>
    </message>
    <message numerus="yes">
        <source>Stopped at the time limit of %n second(s); what was not done yet is left as it was.</source>
        <translation>
            <numerusform>Beim Zeitlimit von %n Sekunde angehalten; was noch nicht getan war, bleibt, wie es war.</numerusform>
            <numerusform>Beim Zeitlimit von %n Sekunden angehalten; was noch nicht getan war, bleibt, wie es war.</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped on request; what was not done yet is left as it was.</source>
        <translation>Auf Anfrage angehalten; was noch nicht getan war, bleibt, wie es war.</translation>
    </message>
    <message>
        <source>the time limit was reached</source>
        <translation>das Zeitlimit war erreicht</translation>
    </message>
    <message>
        <source>held at version %1</source>
        <translation>bei Version %1 gehalten</translation>
    </message>
    <message>
        <source>the run was stopped</source>
        <translation>der Lauf wurde angehalten</translation>
    </message>
    <message>
        <source>Skipped %1: %2.</source>
        <translation>Übersprungen %1: %2.</translation>
    </message>
    <message>
        <source>Skipped the folder %1: %2.</source>
        <translation>Ordner übersprungen %1: %2.</translation>
    </message>
    <message>
        <source>Stopped, since the game was to start now; what was not done yet is left as it was.</source>
        <translation>Angehalten, da das Spiel jetzt starten sollte; was noch nicht getan war, bleibt, wie es war.</translation>
    </message>
    <message>
        <source>the game was started first</source>
        <translation>das Spiel wurde vorher gestartet</translation>
    </message>
</context>
<context>
    <name>BackupChooserDialog</name>
    <message>
        <source>Restore from a Backup</source>
        <translation>Aus einer Sicherung wiederherstellen</translation>
    </message>
</context>
<context>
    <name>AddonListFile</name>
    <message>
        <source>the file is damaged or is no addon list</source>
        <translation>die Datei ist beschädigt oder keine Addon-Liste</translation>
    </message>
    <message>
        <source>the file is no addon list</source>
        <translation>die Datei ist keine Addon-Liste</translation>
    </message>
    <message>
        <source>there is not enough room on the disk</source>
        <translation>auf dem Datenträger ist nicht genug Platz</translation>
    </message>
    <message>
        <source>it could not be written (%1)</source>
        <translation>sie konnte nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>it could not be created (%1)</source>
        <translation>sie konnte nicht angelegt werden (%1)</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>the file is far too large for an addon list</source>
        <translation>die Datei ist viel zu groß für eine Addon-Liste</translation>
    </message>
    <message>
        <source>it could not be read (%1)</source>
        <translation>sie konnte nicht gelesen werden (%1)</translation>
    </message>
</context>
<context>
    <name>OrphanedSavedVariables</name>
    <message>
        <source>a file of that name is in %1 already</source>
        <translation>in %1 liegt schon eine Datei dieses Namens</translation>
    </message>
    <message>
        <source>it could not be moved to %1 (%2)</source>
        <translation>sie konnte nicht nach %1 verschoben werden (%2)</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>der Ordner %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Not moved: %1 (%2)</source>
        <translation>Nicht verschoben: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>AddonListActions</name>
    <message>
        <source>Export Addon List</source>
        <translation>Addon-Liste exportieren</translation>
    </message>
    <message>
        <source>addons.json</source>
        <translation>addons.json</translation>
    </message>
    <message>
        <source>Addon lists (*.json);;All files (*)</source>
        <translation>Addon-Listen (*.json);;Alle Dateien (*)</translation>
    </message>
    <message numerus="yes">
        <source>Wrote %n addon(s) to %1.</source>
        <translation>
            <numerusform>%n Addon nach %1 geschrieben.</numerusform>
            <numerusform>%n Addons nach %1 geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not export the addon list to %1: %2.</source>
        <translation>Die Addon-Liste konnte nicht nach %1 exportiert werden: %2.</translation>
    </message>
    <message>
        <source>Import Addon List</source>
        <translation>Addon-Liste importieren</translation>
    </message>
    <message>
        <source>Could not import %1: the addon catalogue has not been downloaded yet; check the connection and refresh the list.</source>
        <translation>%1 konnte nicht importiert werden: der Addon-Katalog ist noch nicht heruntergeladen; prüfen Sie die Verbindung und aktualisieren Sie die Liste.</translation>
    </message>
    <message>
        <source>Could not import %1: %2.</source>
        <translation>%1 konnte nicht importiert werden: %2.</translation>
    </message>
    <message>
        <source>Every addon of the list that the catalogue offers is installed here already.</source>
        <translation>Jedes Addon der Liste, das der Katalog anbietet, ist hier schon installiert.</translation>
    </message>
    <message numerus="yes">
        <source>Do you want to install %n addon(s) of the list, with the libraries they need?</source>
        <translation>
            <numerusform>Möchten Sie %n Addon der Liste installieren, mit den Bibliotheken, die es braucht?</numerusform>
            <numerusform>Möchten Sie %n Addons der Liste installieren, mit den Bibliotheken, die sie brauchen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiteres</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Already here, left as they are: %n addon(s).</source>
        <translation>
            <numerusform>Schon hier, bleibt wie es ist: %n Addon.</numerusform>
            <numerusform>Schon hier, bleiben wie sie sind: %n Addons.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not in the catalogue, not installed: %1.</source>
        <translation>Nicht im Katalog, nicht installiert: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Entries that name no addon: %n.</source>
        <translation>
            <numerusform>Einträge, die kein Addon nennen: %n.</numerusform>
            <numerusform>Einträge, die kein Addon nennen: %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>The list comes from another version of Orvane: it was read as far as it could be.</source>
        <translation>Die Liste stammt von einer anderen Version von Orvane: sie wurde gelesen, so weit es ging.</translation>
    </message>
    <message>
        <source>The list was made for the server %1; this folder is for %2.</source>
        <translation>Die Liste wurde für den Server %1 gemacht; dieser Ordner gehört zu %2.</translation>
    </message>
</context>
<context>
    <name>AddonListCommand</name>
    <message>
        <source>No copy of the catalogue is at hand: the list names the addons without their UIDs, and an import cannot find them. Start Orvane once with a connection first.</source>
        <translation>Keine Kopie des Katalogs zur Hand: die Liste nennt die Addons ohne ihre UIDs, und ein Import kann sie nicht finden. Starten Sie Orvane zuerst einmal mit einer Verbindung.</translation>
    </message>
    <message>
        <source>Could not export the addon list to %1: %2.</source>
        <translation>Die Addon-Liste konnte nicht nach %1 exportiert werden: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Wrote %n addon(s) to %1.</source>
        <translation>
            <numerusform>%n Addon nach %1 geschrieben.</numerusform>
            <numerusform>%n Addons nach %1 geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not import %1: %2.</source>
        <translation>%1 konnte nicht importiert werden: %2.</translation>
    </message>
    <message>
        <source>The list comes from another version of Orvane: it was read as far as it could be.</source>
        <translation>Die Liste stammt von einer anderen Version von Orvane: sie wurde gelesen, so weit es ging.</translation>
    </message>
    <message numerus="yes">
        <source>Entries that name no addon: %n.</source>
        <translation>
            <numerusform>Einträge, die kein Addon nennen: %n.</numerusform>
            <numerusform>Einträge, die kein Addon nennen: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Already here, left as they are: %n addon(s).</source>
        <translation>
            <numerusform>Schon hier, bleibt wie es ist: %n Addon.</numerusform>
            <numerusform>Schon hier, bleiben wie sie sind: %n Addons.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OrphanedSettingsDialog</name>
    <message>
        <source>Saved Settings Without an Addon</source>
        <translation>Gespeicherte Einstellungen ohne Addon</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Move to the Backup Folder</source>
        <translation>In den Sicherungsordner verschieben</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Saved settings in %1 that no installed addon reads:</source>
        <translation>Gespeicherte Einstellungen in %1, die kein installiertes Addon liest:</translation>
    </message>
    <message>
        <source>Looking at the folders…</source>
        <translation>Die Ordner werden durchgesehen…</translation>
    </message>
    <message>
        <source>Every saved-settings file belongs to an installed addon or to the game.</source>
        <translation>Jede Datei gespeicherter Einstellungen gehört zu einem installierten Addon oder zum Spiel.</translation>
    </message>
    <message>
        <source>They go to %1; nothing is deleted.</source>
        <translation>Sie kommen nach %1; nichts wird gelöscht.</translation>
    </message>
    <message>
        <source>Could not move the saved settings: the game is running and writes them when you log out; quit the game first.</source>
        <translation>Die gespeicherten Einstellungen konnten nicht verschoben werden: das Spiel läuft und schreibt sie beim Abmelden; beenden Sie zuerst das Spiel.</translation>
    </message>
    <message numerus="yes">
        <source>Do you want to move %n saved-settings file(s) to %1?</source>
        <translation>
            <numerusform>Möchten Sie %n Datei gespeicherter Einstellungen nach %1 verschieben?</numerusform>
            <numerusform>Möchten Sie %n Dateien gespeicherter Einstellungen nach %1 verschieben?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Moved %n of %1 files to %2.</source>
        <translation>
            <numerusform>%n von %1 Dateien nach %2 verschoben.</numerusform>
            <numerusform>%n von %1 Dateien nach %2 verschoben.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GameFolderPrompt</name>
    <message>
        <source>The game&apos;s addon folder is not set, or it is not there. Orvane can look for it where Steam, Lutris, Bottles, Heroic or WINE keep it, or you choose it yourself.</source>
        <translation>Der Addon-Ordner des Spiels ist nicht eingestellt oder nicht vorhanden. Orvane kann ihn dort suchen, wo Steam, Lutris, Bottles, Heroic oder WINE ihn ablegen, oder Sie wählen ihn selbst aus.</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Erkennen</translation>
    </message>
    <message>
        <source>Choose the folder…</source>
        <translation>Ordner auswählen…</translation>
    </message>
</context>
<context>
    <name>CatalogueWait</name>
    <message numerus="yes">
        <source>The catalogue service did not answer within %n second(s).</source>
        <translation>
            <numerusform>Der Katalogdienst hat nicht innerhalb von %n Sekunde geantwortet.</numerusform>
            <numerusform>Der Katalogdienst hat nicht innerhalb von %n Sekunden geantwortet.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFolders</name>
    <message>
        <source>--server %1 names none of the chosen game folders: %2.</source>
        <translation>--server %1 nennt keinen der gewählten Spielordner: %2.</translation>
    </message>
    <message>
        <source>none is chosen</source>
        <translation>keiner ist gewählt</translation>
    </message>
    <message>
        <source>--server %1 names several game folders; give the AddOns folder of one instead: %2.</source>
        <translation>--server %1 nennt mehrere Spielordner; geben Sie stattdessen den AddOns-Ordner eines davon an: %2.</translation>
    </message>
</context>
<context>
    <name>LastRunNotice</name>
    <message>
        <source>Before the last game start: %1 updated, %2 failed</source>
        <translation>Vor dem letzten Spielstart: %1 aktualisiert, %2 fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>GameStartWindow</name>
    <message>
        <source>Orvane: updating addons before the game</source>
        <translation>Orvane: Addons werden vor dem Spiel aktualisiert</translation>
    </message>
    <message>
        <source>Looking for addon updates…</source>
        <translation>Suche nach Addon-Updates…</translation>
    </message>
    <message>
        <source>Start the game now</source>
        <translation>Spiel jetzt starten</translation>
    </message>
    <message>
        <source>Some addons could not be updated; the game starts in a moment.</source>
        <translation>Einige Addons konnten nicht aktualisiert werden; das Spiel startet gleich.</translation>
    </message>
    <message>
        <source>Stopping, so that the game can start…</source>
        <translation>Wird angehalten, damit das Spiel starten kann…</translation>
    </message>
</context>
</TS>
