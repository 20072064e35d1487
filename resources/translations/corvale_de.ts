<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>corvale</name>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot write %1: it was not opened</source>
        <translation>%1 kann nicht geschrieben werden: die Datei wurde nicht geöffnet</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>eine Spezialdatei</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is %2, not a file that can be read</source>
        <translation>%1 ist %2, keine Datei, die gelesen werden kann</translation>
    </message>
    <message>
        <source>%1 is %2; a file of more than %3 is not read</source>
        <translation>%1 ist %2 groß; eine Datei über %3 wird nicht gelesen</translation>
    </message>
    <message>
        <source>%1 grew past %2 while it was read; it is not read</source>
        <translation>%1 ist beim Lesen über %2 gewachsen und wird nicht gelesen</translation>
    </message>
    <message>
        <source>cannot create the data folder %1: %2</source>
        <translation>der Datenordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>malformed binary property list: %1</source>
        <translation>fehlerhafte binäre Property-Liste: %1</translation>
    </message>
    <message>
        <source>unsupported format version</source>
        <translation>nicht unterstützte Formatversion</translation>
    </message>
    <message>
        <source>the file is too short</source>
        <translation>die Datei ist zu kurz</translation>
    </message>
    <message>
        <source>bad integer sizes in the trailer</source>
        <translation>ungültige Ganzzahlgrößen im Nachspann</translation>
    </message>
    <message>
        <source>bad object count or top object</source>
        <translation>ungültige Objektzahl oder ungültiges oberstes Objekt</translation>
    </message>
    <message>
        <source>the offset table lies outside the file</source>
        <translation>die Offset-Tabelle liegt außerhalb der Datei</translation>
    </message>
    <message>
        <source>truncated length</source>
        <translation>abgeschnittene Länge</translation>
    </message>
    <message>
        <source>malformed length</source>
        <translation>fehlerhafte Länge</translation>
    </message>
    <message>
        <source>reference to object %1 of %2</source>
        <translation>Verweis auf Objekt %1 von %2</translation>
    </message>
    <message>
        <source>reference cycle at object %1</source>
        <translation>Verweiskreis bei Objekt %1</translation>
    </message>
    <message>
        <source>nesting deeper than %1 levels</source>
        <translation>Verschachtelung tiefer als %1 Ebenen</translation>
    </message>
    <message>
        <source>object %1 lies outside the file</source>
        <translation>Objekt %1 liegt außerhalb der Datei</translation>
    </message>
    <message>
        <source>objects are shared too often</source>
        <translation>Objekte werden zu oft gemeinsam verwendet</translation>
    </message>
    <message>
        <source>an array runs past the end of the file</source>
        <translation>ein Array reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>a dictionary runs past the end of the file</source>
        <translation>ein Wörterbuch reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>a dictionary key is not a string</source>
        <translation>ein Wörterbuchschlüssel ist keine Zeichenkette</translation>
    </message>
    <message>
        <source>malformed real</source>
        <translation>fehlerhafte Gleitkommazahl</translation>
    </message>
    <message>
        <source>malformed date</source>
        <translation>fehlerhaftes Datum</translation>
    </message>
    <message>
        <source>date out of range</source>
        <translation>Datum außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>data runs past the end of the file</source>
        <translation>Daten reichen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>keyed-archive references (UID) are not supported</source>
        <translation>Verweise eines Keyed Archive (UID) werden nicht unterstützt</translation>
    </message>
    <message>
        <source>sets are not supported</source>
        <translation>Mengen werden nicht unterstützt</translation>
    </message>
    <message>
        <source>unknown object type 0x%1</source>
        <translation>unbekannter Objekttyp 0x%1</translation>
    </message>
    <message>
        <source>truncated integer</source>
        <translation>abgeschnittene Ganzzahl</translation>
    </message>
    <message>
        <source>integer beyond 64 bits</source>
        <translation>Ganzzahl über 64 Bit</translation>
    </message>
    <message>
        <source>a string runs past the end of the file</source>
        <translation>eine Zeichenkette reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>an ASCII string holds a non-ASCII byte</source>
        <translation>eine ASCII-Zeichenkette enthält ein Nicht-ASCII-Byte</translation>
    </message>
    <message>
        <source>a string holds an unpaired surrogate</source>
        <translation>eine Zeichenkette enthält ein einzelnes Surrogat</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>leere Datei</translation>
    </message>
    <message>
        <source>not a UTF-8 text file (contains NUL bytes)</source>
        <translation>keine UTF-8-Textdatei (enthält NUL-Bytes)</translation>
    </message>
    <message>
        <source>not valid UTF-8</source>
        <translation>kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>text before the &lt;plist&gt; element</source>
        <translation>Text vor dem Element &lt;plist&gt;</translation>
    </message>
    <message>
        <source>the root element is &lt;%1&gt;, not &lt;plist&gt;</source>
        <translation>das Wurzelelement ist &lt;%1&gt;, nicht &lt;plist&gt;</translation>
    </message>
    <message>
        <source>content after &lt;/plist&gt;</source>
        <translation>Inhalt nach &lt;/plist&gt;</translation>
    </message>
    <message>
        <source>the file ends where a value was expected</source>
        <translation>die Datei endet, wo ein Wert erwartet wurde</translation>
    </message>
    <message>
        <source>text where a value was expected</source>
        <translation>Text, wo ein Wert erwartet wurde</translation>
    </message>
    <message>
        <source>a value was expected</source>
        <translation>ein Wert wurde erwartet</translation>
    </message>
    <message>
        <source>the file ends inside a &lt;dict&gt;</source>
        <translation>die Datei endet innerhalb eines &lt;dict&gt;</translation>
    </message>
    <message>
        <source>text inside a &lt;dict&gt;</source>
        <translation>Text innerhalb eines &lt;dict&gt;</translation>
    </message>
    <message>
        <source>&lt;%1&gt; where a &lt;key&gt; was expected</source>
        <translation>&lt;%1&gt;, wo ein &lt;key&gt; erwartet wurde</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; has no value</source>
        <translation>der Schlüssel „%1“ hat keinen Wert</translation>
    </message>
    <message>
        <source>unknown element &lt;%1&gt;</source>
        <translation>unbekanntes Element &lt;%1&gt;</translation>
    </message>
    <message>
        <source>malformed XML declaration</source>
        <translation>fehlerhafte XML-Deklaration</translation>
    </message>
    <message>
        <source>unsupported encoding %1</source>
        <translation>nicht unterstützte Kodierung %1</translation>
    </message>
    <message>
        <source>unterminated DOCTYPE</source>
        <translation>nicht abgeschlossenes DOCTYPE</translation>
    </message>
    <message>
        <source>malformed tag</source>
        <translation>fehlerhaftes Tag</translation>
    </message>
    <message>
        <source>the file ends before &lt;/%1&gt;</source>
        <translation>die Datei endet vor &lt;/%1&gt;</translation>
    </message>
    <message>
        <source>the file ends inside an element</source>
        <translation>die Datei endet innerhalb eines Elements</translation>
    </message>
    <message>
        <source>malformed entity reference</source>
        <translation>fehlerhafter Entity-Verweis</translation>
    </message>
    <message>
        <source>malformed character reference</source>
        <translation>fehlerhafter Zeichenverweis</translation>
    </message>
    <message>
        <source>character reference beyond Unicode</source>
        <translation>Zeichenverweis jenseits von Unicode</translation>
    </message>
    <message>
        <source>character reference to an invalid character</source>
        <translation>Zeichenverweis auf ein ungültiges Zeichen</translation>
    </message>
    <message>
        <source>unknown entity &amp;%1;</source>
        <translation>unbekannte Entity &amp;%1;</translation>
    </message>
    <message>
        <source>minutes without keyboard or mouse input after which time goes to &quot;Idle&quot;</source>
        <translation>Minuten ohne Tastatur- oder Mauseingabe, nach denen die Zeit an „Idle“ geht</translation>
    </message>
    <message>
        <source>time without input goes to &quot;Idle&quot;</source>
        <translation>Zeit ohne Eingabe geht an „Idle“</translation>
    </message>
    <message>
        <source>the sum of times counts &quot;Idle&quot;</source>
        <translation>die Summe der Zeiten zählt „Idle“ mit</translation>
    </message>
    <message>
        <source>the sum of times counts Corvale itself</source>
        <translation>die Summe der Zeiten zählt Corvale selbst mit</translation>
    </message>
    <message>
        <source>times copied in words carry their seconds</source>
        <translation>in Worten kopierte Zeiten enthalten ihre Sekunden</translation>
    </message>
    <message>
        <source>a new title of the same window renames its timer, instead of switching to the document of that title (tabs)</source>
        <translation>ein neuer Titel desselben Fensters benennt dessen Timer um, statt zum Dokument dieses Titels zu wechseln (Tabs)</translation>
    </message>
    <message>
        <source>time of day of the scheduled export</source>
        <translation>Uhrzeit des geplanten Exports</translation>
    </message>
    <message>
        <source>export and then clear the timers on the chosen days</source>
        <translation>an den gewählten Tagen die Timer exportieren und dann zurücksetzen</translation>
    </message>
    <message>
        <source>what the scheduled export writes: 0 CSV, 1 database, 2 both</source>
        <translation>was der geplante Export schreibt: 0 CSV, 1 Datenbank, 2 beides</translation>
    </message>
    <message>
        <source>days of the scheduled export: names (mon,thu) or a sum of Sunday 1, Monday 2, Tuesday 4, Wednesday 8, Thursday 16, Friday 32, Saturday 64</source>
        <translation>Tage des geplanten Exports: englische Namen (mon,thu) oder eine Summe aus Sonntag 1, Montag 2, Dienstag 4, Mittwoch 8, Donnerstag 16, Freitag 32, Samstag 64</translation>
    </message>
    <message>
        <source>folder of the scheduled export</source>
        <translation>Ordner des geplanten Exports</translation>
    </message>
    <message>
        <source>1 shows the taskbar entry, 0 hides it</source>
        <translation>1 zeigt den Eintrag in der Taskleiste, 0 blendet ihn aus</translation>
    </message>
    <message>
        <source>the tray item is shown</source>
        <translation>das Symbol im Systemabschnitt wird angezeigt</translation>
    </message>
    <message>
        <source>the timer was running when last started or stopped</source>
        <translation>der Timer lief beim letzten Starten oder Beenden</translation>
    </message>
    <message>
        <source>start the timer at the next launch</source>
        <translation>den Timer beim nächsten Programmstart starten</translation>
    </message>
    <message>
        <source>start the timer whenever the desktop application starts</source>
        <translation>den Timer bei jedem Start der Desktop-Anwendung starten</translation>
    </message>
    <message>
        <source>the main database file</source>
        <translation>die Hauptdatenbankdatei</translation>
    </message>
    <message>
        <source>applications shown expanded in the window</source>
        <translation>im Fenster aufgeklappt angezeigte Anwendungen</translation>
    </message>
    <message>
        <source>block, rename and category rules per application (corvale rules edits them)</source>
        <translation>Regeln zum Sperren, Umbenennen und Einordnen je Anwendung (corvale rules bearbeitet sie)</translation>
    </message>
    <message>
        <source>where the main window was left: frame, divider, time column, sort</source>
        <translation>wie das Hauptfenster verlassen wurde: Rahmen, Teiler, Zeitspalte, Sortierung</translation>
    </message>
    <message>
        <source>a window whose title holds one of these texts (in any case) is booked as &quot;Private window&quot;, without its title; texts separated by commas</source>
        <translation>ein Fenster, dessen Titel einen dieser Texte enthält (in beliebiger Schreibweise), wird als „Private window“ gebucht, ohne seinen Titel; Texte durch Kommas getrennt</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 is being written by another process</source>
        <translation>%1 wird gerade von einem anderen Prozess geschrieben</translation>
    </message>
    <message>
        <source>cannot lock %1</source>
        <translation>%1 kann nicht gesperrt werden</translation>
    </message>
    <message>
        <source>Saving the time database</source>
        <translation>Die Zeitdatenbank wird gespeichert</translation>
    </message>
    <message>
        <source>Corvale could not take a %1 inhibitor from logind: %2</source>
        <translation>Corvale konnte von logind keine Sperre „%1“ erhalten: %2</translation>
    </message>
    <message>
        <source>the front window is followed through X11 only, so native Wayland windows are not seen: %1</source>
        <translation>das vordere Fenster wird nur über X11 verfolgt, native Wayland-Fenster werden daher nicht gesehen: %1</translation>
    </message>
    <message>
        <source>idle time is not watched: %1 did not answer</source>
        <translation>Leerlaufzeit wird nicht beobachtet: %1 hat nicht geantwortet</translation>
    </message>
    <message>
        <source>no desktop to track</source>
        <translation>keine Arbeitsumgebung zum Verfolgen</translation>
    </message>
    <message>
        <source>the compositor offers no %1</source>
        <translation>der Compositor bietet kein %1</translation>
    </message>
    <message>
        <source>KWin&apos;s scripting (org.kde.KWin /Scripting) is not on the session bus</source>
        <translation>die Skriptschnittstelle von KWin (org.kde.KWin /Scripting) ist nicht auf dem Sitzungsbus</translation>
    </message>
    <message>
        <source>the KWin script is not installed (run scripts/install-desktop-integration)</source>
        <translation>das KWin-Skript ist nicht installiert (scripts/install-desktop-integration ausführen)</translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension does not answer (install it with scripts/install-desktop-integration, then log in again)</source>
        <translation>die GNOME-Shell-Erweiterung von Corvale antwortet nicht (mit scripts/install-desktop-integration installieren, dann neu anmelden)</translation>
    </message>
    <message>
        <source>KWin script</source>
        <translation>KWin-Skript</translation>
    </message>
    <message>
        <source>GNOME Shell extension</source>
        <translation>GNOME-Shell-Erweiterung</translation>
    </message>
    <message>
        <source>front window: %1, idle: %2</source>
        <translation>vorderes Fenster: %1, Leerlauf: %2</translation>
    </message>
    <message>
        <source>idle time is not watched: the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle, and org.gnome.Mutter.IdleMonitor is not on the session bus</source>
        <translation>Leerlaufzeit wird nicht beobachtet: der Compositor bietet weder ext_idle_notifier_v1 noch org_kde_kwin_idle, und org.gnome.Mutter.IdleMonitor ist nicht auf dem Sitzungsbus</translation>
    </message>
    <message>
        <source>idle time is not watched: Xwayland cannot tell it, and the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle, and org.gnome.Mutter.IdleMonitor is not on the session bus</source>
        <translation>Leerlaufzeit wird nicht beobachtet: Xwayland kann sie nicht melden, der Compositor bietet weder ext_idle_notifier_v1 noch org_kde_kwin_idle, und org.gnome.Mutter.IdleMonitor ist nicht auf dem Sitzungsbus</translation>
    </message>
    <message>
        <source>the front window cannot be followed: %1</source>
        <translation>das vordere Fenster kann nicht verfolgt werden: %1</translation>
    </message>
    <message>
        <source>the front window cannot be followed: no Wayland display answers</source>
        <translation>das vordere Fenster kann nicht verfolgt werden: kein Wayland-Display antwortet</translation>
    </message>
    <message>
        <source>the front window cannot be followed: neither a Wayland nor an X display answers (WAYLAND_DISPLAY and DISPLAY)</source>
        <translation>das vordere Fenster kann nicht verfolgt werden: weder ein Wayland- noch ein X-Display antwortet (WAYLAND_DISPLAY und DISPLAY)</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set: this is no Wayland session</source>
        <translation>WAYLAND_DISPLAY ist nicht gesetzt: dies ist keine Wayland-Sitzung</translation>
    </message>
    <message>
        <source>cannot connect to the Wayland display %1</source>
        <translation>keine Verbindung zum Wayland-Display %1</translation>
    </message>
    <message>
        <source>the Wayland display %1 does not answer</source>
        <translation>das Wayland-Display %1 antwortet nicht</translation>
    </message>
    <message>
        <source>no Wayland source follows the front window</source>
        <translation>keine Wayland-Quelle verfolgt das vordere Fenster</translation>
    </message>
    <message>
        <source>the compositor withdrew %1</source>
        <translation>der Compositor hat %1 zurückgezogen</translation>
    </message>
    <message>
        <source>Corvale lost the connection to the Wayland compositor; the front application is no longer followed</source>
        <translation>Corvale hat die Verbindung zum Wayland-Compositor verloren; die vordere Anwendung wird nicht mehr verfolgt</translation>
    </message>
    <message>
        <source>an extension is not supported</source>
        <translation>eine Erweiterung wird nicht unterstützt</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>kein Speicher mehr frei</translation>
    </message>
    <message>
        <source>the display name cannot be parsed</source>
        <translation>der Display-Name kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the display has no such screen</source>
        <translation>das Display hat keinen solchen Bildschirm</translation>
    </message>
    <message>
        <source>the X server cannot be reached or refused the connection</source>
        <translation>der X-Server ist nicht erreichbar oder hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>No X display: DISPLAY is not set (Corvale tracks an X11 desktop; under Wayland it needs Xwayland)</source>
        <translation>Kein X-Display: DISPLAY ist nicht gesetzt (Corvale verfolgt eine X11-Arbeitsumgebung; unter Wayland braucht es Xwayland)</translation>
    </message>
    <message>
        <source>Cannot open the X display &quot;%1&quot;: %2</source>
        <translation>Das X-Display „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The desktop layer needs a running application object</source>
        <translation>Die Desktop-Schicht braucht ein laufendes Anwendungsobjekt</translation>
    </message>
    <message>
        <source>the connection to the X display was lost; the front application is no longer followed</source>
        <translation>die Verbindung zum X-Display ist verloren; die vordere Anwendung wird nicht mehr verfolgt</translation>
    </message>
    <message>
        <source>cannot write the UUID registry: %1</source>
        <translation>das UUID-Verzeichnis kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source> (Frozen %1)</source>
        <comment>after a frozen timer&apos;s name, with the day it was frozen</comment>
        <translation> (eingefroren am %1)</translation>
    </message>
    <message>
        <source>total
%1</source>
        <translation>gesamt
%1</translation>
    </message>
    <message>
        <source>project
%1</source>
        <translation>Gruppe
%1</translation>
    </message>
    <message>
        <source>selected
%1</source>
        <translation>ausgewählt
%1</translation>
    </message>
    <message>
        <source>found
%1</source>
        <translation>gefunden
%1</translation>
    </message>
    <message>
        <source>sleep, shutdown and session changes are not watched: %1</source>
        <translation>Ruhezustand, Herunterfahren und Sitzungswechsel werden nicht beobachtet: %1</translation>
    </message>
    <message>
        <source>the desktop cannot report them</source>
        <translation>die Arbeitsumgebung kann sie nicht melden</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the hours, minutes and seconds of a time in words</comment>
        <translation>, </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>weniger als eine Minute</translation>
    </message>
    <message>
        <source>minus %1</source>
        <translation>minus %1</translation>
    </message>
    <message>
        <source>Database file (reset %1):</source>
        <translation>Datenbankdatei (zurückgesetzt %1):</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 holds no timers</source>
        <translation>%1 enthält keine Timer</translation>
    </message>
    <message>
        <source>%1 is a flat-layout file with an &quot;Apps&quot; array</source>
        <translation>%1 ist eine Datei im flachen Format mit einem Array „Apps“</translation>
    </message>
    <message>
        <source>%1 holds nothing that can be read as a timer</source>
        <translation>%1 enthält nichts, was sich als Timer lesen lässt</translation>
    </message>
    <message>
        <source>The file could not be imported.</source>
        <translation>Die Datei konnte nicht importiert werden.</translation>
    </message>
    <message>
        <source>Replacing timers</source>
        <translation>Timer ersetzen</translation>
    </message>
    <message>
        <source>Importing timers will replace all current timers. Your current timers will be saved in a backup file next to the Corvale database.</source>
        <translation>Der Import ersetzt alle jetzigen Timer. Ihre jetzigen Timer werden in einer Sicherungsdatei neben der Corvale-Datenbank gespeichert.</translation>
    </message>
    <message>
        <source>Replace the timers with those of &quot;%1&quot;, the last of %2 files?</source>
        <translation>Die Timer durch die aus „%1“ ersetzen, der letzten von %2 Dateien?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>No backup of the current timers could be written; nothing was imported.</source>
        <translation>Es konnte keine Sicherung der jetzigen Timer geschrieben werden; nichts wurde importiert.</translation>
    </message>
    <message>
        <source>Set storage database location.</source>
        <translation>Speicherort der Datenbank festlegen.</translation>
    </message>
    <message>
        <source>The database could not be copied.</source>
        <translation>Die Datenbank konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 existiert bereits</translation>
    </message>
    <message>
        <source>Could not save the database: %1</source>
        <translation>Die Datenbank konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>the UUID registry</source>
        <translation>das UUID-Verzeichnis</translation>
    </message>
    <message>
        <source>the database</source>
        <translation>die Datenbank</translation>
    </message>
    <message>
        <source>%1 is a directory, not a database file</source>
        <translation>%1 ist ein Ordner, keine Datenbankdatei</translation>
    </message>
    <message>
        <source>%1 could not be read and could not be moved aside to %2 (%3); it is not written over</source>
        <translation>%1 konnte nicht gelesen und nicht nach %2 beiseitegelegt werden (%3); sie wird nicht überschrieben</translation>
    </message>
    <message>
        <source>The unreadable database %1 was kept as %2</source>
        <translation>Die unlesbare Datenbank %1 wurde als %2 aufbewahrt</translation>
    </message>
    <message>
        <source>The database could not be read.</source>
        <translation>Die Datenbank konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1: %2. The file is kept: before the next save it is moved aside under a dated name.</source>
        <translation>%1: %2. Die Datei bleibt erhalten: vor dem nächsten Speichern wird sie unter einem Namen mit Datum beiseitegelegt.</translation>
    </message>
    <message>
        <source>%1 is a flat-layout file with an &quot;Apps&quot; array; it was read only in part</source>
        <translation>%1 ist eine Datei im flachen Format mit einem Array „Apps“; sie wurde nur teilweise gelesen</translation>
    </message>
    <message>
        <source>Skipped flat-layout entries that hold no time: %1</source>
        <translation>Übersprungene Einträge im flachen Format ohne Zeit: %1</translation>
    </message>
    <message>
        <source>Error Exporting</source>
        <translation>Fehler beim Exportieren</translation>
    </message>
    <message>
        <source>Clear Timers</source>
        <translation>Timer zurücksetzen</translation>
    </message>
    <message>
        <source>Are you sure you wish to clear the currently visible timers?</source>
        <translation>Möchten Sie die angezeigten Timer wirklich zurücksetzen?</translation>
    </message>
    <message>
        <source>%1 holds a property list whose root is not a dictionary</source>
        <translation>%1 enthält eine Property-Liste, deren Wurzel kein Wörterbuch ist</translation>
    </message>
    <message>
        <source>Import Backup</source>
        <translation>Import-Sicherung</translation>
    </message>
    <message>
        <source>Unknown periodicFormatType %1 - writing both files</source>
        <translation>Unbekannter periodicFormatType %1 – beide Dateien werden geschrieben</translation>
    </message>
    <message>
        <source>The scheduled export to %1 failed; the timers are kept for the next run</source>
        <translation>Der geplante Export nach %1 ist fehlgeschlagen; die Timer bleiben für den nächsten Lauf erhalten</translation>
    </message>
    <message>
        <source>The scheduled export could not be written; the timers are kept.</source>
        <translation>Der geplante Export konnte nicht geschrieben werden; die Timer bleiben erhalten.</translation>
    </message>
    <message>
        <source>Skipping a database entry without an application record</source>
        <translation>Ein Datenbankeintrag ohne Anwendungsdatensatz wird übersprungen</translation>
    </message>
    <message>
        <source>Corvale could not write %1; the previous file is kept.</source>
        <translation>Corvale konnte %1 nicht schreiben; die bisherige Datei bleibt erhalten.</translation>
    </message>
    <message numerus="yes">
        <source>recovered %n minute(s) booked after the last save</source>
        <translation>
            <numerusform>%n Minute wiederhergestellt, die nach dem letzten Speichern gebucht wurde</numerusform>
            <numerusform>%n Minuten wiederhergestellt, die nach dem letzten Speichern gebucht wurden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recovered %n second(s) booked after the last save</source>
        <translation>
            <numerusform>%n Sekunde wiederhergestellt, die nach dem letzten Speichern gebucht wurde</numerusform>
            <numerusform>%n Sekunden wiederhergestellt, die nach dem letzten Speichern gebucht wurden</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: keine solche Datei</translation>
    </message>
    <message>
        <source>reading the format version</source>
        <translation>beim Lesen der Formatversion</translation>
    </message>
    <message>
        <source>%1 is a history of format version %2, which a newer Corvale writes (this one reads version %3 and older)</source>
        <translation>%1 ist ein Verlauf der Formatversion %2, die ein neueres Corvale schreibt (dieses liest Version %3 und älter)</translation>
    </message>
    <message>
        <source>making the file again</source>
        <translation>beim Neuanlegen der Datei</translation>
    </message>
    <message>
        <source>the history %1 lost its log while tracking; it is opened again, and nothing is lost</source>
        <translation>der Verlauf %1 hat während der Aufzeichnung sein Protokoll verloren; er wird neu geöffnet, nichts geht verloren</translation>
    </message>
    <message>
        <source>the history %1 was removed while tracking; it is made again from what this run holds</source>
        <translation>der Verlauf %1 wurde während der Aufzeichnung entfernt; er wird aus den Daten dieses Laufs neu angelegt</translation>
    </message>
    <message>
        <source>%1 was replaced while tracking, and cannot be moved aside: %2</source>
        <translation>%1 wurde während der Aufzeichnung ersetzt und kann nicht beiseitegelegt werden: %2</translation>
    </message>
    <message>
        <source>the history %1 was replaced while tracking; it is made again from what this run holds, and the other file is kept as %2</source>
        <translation>der Verlauf %1 wurde während der Aufzeichnung ersetzt; er wird aus den Daten dieses Laufs neu angelegt, die andere Datei wird als %2 aufbewahrt</translation>
    </message>
    <message>
        <source>%1 was removed while tracking, and cannot be made again: %2</source>
        <translation>%1 wurde während der Aufzeichnung entfernt und kann nicht neu angelegt werden: %2</translation>
    </message>
    <message>
        <source>reading its tables</source>
        <translation>beim Lesen der Tabellen</translation>
    </message>
    <message>
        <source>%1 is not a Corvale history: it holds the tables %2</source>
        <translation>%1 ist kein Corvale-Verlauf: die Datei enthält die Tabellen %2</translation>
    </message>
    <message>
        <source>checking it</source>
        <translation>bei der Prüfung</translation>
    </message>
    <message>
        <source>%1 is damaged (%2)</source>
        <translation>%1 ist beschädigt (%2)</translation>
    </message>
    <message>
        <source>%1: the file could not be opened again (%2)</source>
        <translation>%1: die Datei konnte nicht erneut geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>%1 is damaged (%2, %3)</source>
        <translation>%1 ist beschädigt (%2, %3)</translation>
    </message>
    <message>
        <source>%1: the file could not be opened again</source>
        <translation>%1: die Datei konnte nicht erneut geöffnet werden</translation>
    </message>
    <message>
        <source>pending saves</source>
        <translation>ausstehende Speichervorgänge</translation>
    </message>
    <message>
        <source>All Timers</source>
        <translation>Alle Timer</translation>
    </message>
    <message>
        <source>the projects file</source>
        <translation>die Datei der Timer-Gruppen</translation>
    </message>
    <message>
        <source>Delete selected timer set?</source>
        <translation>Ausgewählte Timer-Gruppe löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Neue Timer-Gruppe</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>The project list cannot be written as a property list</source>
        <translation>Die Liste der Timer-Gruppen kann nicht als Property-Liste geschrieben werden</translation>
    </message>
    <message>
        <source>Application</source>
        <comment>a column of copied timers</comment>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Window</source>
        <comment>a column of copied timers</comment>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Original Name</source>
        <comment>a column of copied timers: the name before a rename</comment>
        <translation>Ursprünglicher Name</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>a column of copied timers</comment>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Replace the rule?</source>
        <translation>Die Regel ersetzen?</translation>
    </message>
    <message>
        <source>There is a rule for “%1” already. Saving this one replaces it.</source>
        <translation>Für „%1“ gibt es bereits eine Regel. Wenn Sie diese speichern, wird sie ersetzt.</translation>
    </message>
    <message>
        <source>Edit Rule</source>
        <translation>Regel bearbeiten</translation>
    </message>
    <message>
        <source>New Rule</source>
        <translation>Neue Regel</translation>
    </message>
    <message>
        <source>This desktop keeps every window in the taskbar (Wayland), so Corvale stays there too. The setting is kept for an X11 session.</source>
        <translation>Diese Arbeitsumgebung zeigt jedes Fenster in der Taskleiste (Wayland), daher bleibt auch Corvale dort. Die Einstellung bleibt für eine X11-Sitzung erhalten.</translation>
    </message>
    <message>
        <source>Hide Taskbar Entry</source>
        <translation>Eintrag in der Taskleiste ausblenden</translation>
    </message>
    <message>
        <source>Show Taskbar Entry</source>
        <translation>Eintrag in der Taskleiste anzeigen</translation>
    </message>
    <message>
        <source>Hide Tray Icon</source>
        <translation>Symbol im Systemabschnitt ausblenden</translation>
    </message>
    <message>
        <source>Show Tray Icon</source>
        <translation>Symbol im Systemabschnitt anzeigen</translation>
    </message>
    <message>
        <source>cannot remove %1</source>
        <translation>%1 kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source> ⇒ blocked</source>
        <comment>after a rule&apos;s application name: its time is not booked</comment>
        <translation> ⇒ gesperrt</translation>
    </message>
    <message>
        <source> ⇒ %1</source>
        <comment>a rule&apos;s new name after its application&apos;s</comment>
        <translation> ⇒ %1</translation>
    </message>
    <message>
        <source> (%1)</source>
        <comment>a rule&apos;s timer sets after its names</comment>
        <translation> (%1)</translation>
    </message>
    <message>
        <source> · no titles</source>
        <comment>after a rule&apos;s names: its windows&apos; titles are not kept</comment>
        <translation> · ohne Titel</translation>
    </message>
    <message>
        <source>A rule needs the name of an application.</source>
        <translation>Eine Regel braucht den Namen einer Anwendung.</translation>
    </message>
    <message>
        <source>Active</source>
        <comment>the rule editor&apos;s column: whether a rule applies</comment>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Description</source>
        <comment>the rule editor&apos;s column: what a rule does</comment>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Application Times</source>
        <translation>Zeiten der Anwendungen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Show Time Window</source>
        <translation>Zeitfenster anzeigen</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über …</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Asks first (on standard input, unless --yes), then removes every timer, sets
the last reset date to now, writes the main database (or FILE, which must
exist) and says how many timers went. Projects keep their members. Exit
status 1 when the answer was no or the file could not be written, 2 when the
database cannot be read (it is left as it is) or no answer could be read.
</source>
        <translation>Fragt zuerst (auf der Standardeingabe, außer mit --yes), entfernt dann jeden Timer, setzt das Datum des letzten Zurücksetzens auf jetzt, schreibt die Hauptdatenbank (oder FILE, die es geben muss) und sagt, wie viele Timer entfernt wurden. Timer-Gruppen behalten ihre Mitglieder. Rückgabewert 1, wenn die Antwort nein war oder die Datei nicht geschrieben werden konnte, 2, wenn die Datenbank nicht gelesen werden kann (sie bleibt, wie sie ist) oder keine Antwort gelesen werden konnte.
</translation>
    </message>
    <message>
        <source>Cleared %1 and %2 (%3 in all) in %4
</source>
        <translation>%1 und %2 zurückgesetzt (%3 insgesamt) in %4
</translation>
    </message>
    <message numerus="yes">
        <source>%n application timer(s)</source>
        <translation>
            <numerusform>%n Anwendungs-Timer</numerusform>
            <numerusform>%n Anwendungs-Timer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n window timer(s)</source>
        <translation>
            <numerusform>%n Fenster-Timer</numerusform>
            <numerusform>%n Fenster-Timer</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot read the database %1: there is no such file</source>
        <translation>die Datenbank %1 kann nicht gelesen werden: diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>it is a flat-layout file with an &quot;Apps&quot; array</source>
        <translation>sie ist eine Datei im flachen Format mit einem Array „Apps“</translation>
    </message>
    <message>
        <source>cannot read the database %1: %2. Nothing was written.</source>
        <translation>die Datenbank %1 kann nicht gelesen werden: %2. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>as of its last save at %1</source>
        <translation>Stand der letzten Speicherung um %1</translation>
    </message>
    <message>
        <source>not saved yet</source>
        <translation>noch nicht gespeichert</translation>
    </message>
    <message>
        <source>, with what it committed to the history since</source>
        <translation>, mit dem, was seither in den Verlauf geschrieben wurde</translation>
    </message>
    <message>
        <source>a tracker is running (process %1); times are %2%3</source>
        <translation>eine Aufzeichnung läuft (Prozess %1); die Zeiten sind %2%3</translation>
    </message>
    <message>
        <source>no answer on standard input; give --yes to %1 without asking</source>
        <translation>keine Antwort auf der Standardeingabe; mit --yes geschieht %1 ohne Rückfrage</translation>
    </message>
    <message>
        <source>nothing was done: the answer was no</source>
        <translation>nichts wurde getan: die Antwort war nein</translation>
    </message>
    <message>
        <source>the history could not be read, so the times are the database&apos;s alone: %1</source>
        <translation>der Verlauf konnte nicht gelesen werden, die Zeiten sind daher allein die der Datenbank: %1</translation>
    </message>
    <message>
        <source>no project is labelled &apos;%1&apos;; &apos;corvale projects&apos; lists them
usage: corvale %2</source>
        <translation>keine Timer-Gruppe heißt &apos;%1&apos;; &apos;corvale projects&apos; listet sie auf
Aufruf: corvale %2</translation>
    </message>
    <message>
        <source>the cutoff applies to &quot;%1&quot; only; a project is filtered by the search string alone</source>
        <translation>die Untergrenze gilt nur für „%1“; eine Timer-Gruppe wird allein durch den Suchtext gefiltert</translation>
    </message>
    <message>
        <source>Usage: corvale COMMAND [ARGUMENTS]

Tracks the time spent in each application and window of the desktop,
and shows, exports and clears the timers.

Commands:
</source>
        <translation>Aufruf: corvale BEFEHL [ARGUMENTE]

Erfasst die Zeit in jeder Anwendung und jedem Fenster der Arbeitsumgebung
und zeigt, exportiert und löscht die Timer.

Befehle:
</translation>
    </message>
    <message>
        <source>print this list</source>
        <translation>diese Liste ausgeben</translation>
    </message>
    <message>
        <source>print the version</source>
        <translation>die Version ausgeben</translation>
    </message>
    <message>
        <source>
Run &apos;corvale COMMAND --help&apos; for its options and what it does.
</source>
        <translation>
&apos;corvale BEFEHL --help&apos; nennt die Optionen eines Befehls und was er tut.
</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;. Run &apos;corvale --help&apos; for the list.</source>
        <translation>unbekannter Befehl &apos;%1&apos;. &apos;corvale --help&apos; zeigt die Liste.</translation>
    </message>
    <message>
        <source>print the timers (table, json, html, rtf, tsv, text), or the history&apos;s days</source>
        <translation>die Timer ausgeben (table, json, html, rtf, tsv, text) oder die Tage des Verlaufs</translation>
    </message>
    <message>
        <source>print the intervals of a day from the history</source>
        <translation>die Zeitabschnitte eines Tages aus dem Verlauf ausgeben</translation>
    </message>
    <message>
        <source>remove old intervals from the history</source>
        <translation>alte Zeitabschnitte aus dem Verlauf entfernen</translation>
    </message>
    <message>
        <source>list the projects with their colour and member count</source>
        <translation>die Timer-Gruppen mit Farbe und Zahl der Mitglieder auflisten</translation>
    </message>
    <message>
        <source>print the sum of times with its mode and label</source>
        <translation>die Summe der Zeiten mit Art und Beschriftung ausgeben</translation>
    </message>
    <message>
        <source>write every timer to a CSV file</source>
        <translation>jeden Timer in eine CSV-Datei schreiben</translation>
    </message>
    <message>
        <source>replace the timers with a database file&apos;s, keeping a backup</source>
        <translation>die Timer durch die einer Datenbankdatei ersetzen, mit Sicherung</translation>
    </message>
    <message>
        <source>clear every timer and write the emptied database</source>
        <translation>jeden Timer zurücksetzen und die geleerte Datenbank schreiben</translation>
    </message>
    <message>
        <source>list, add or remove the rules that block, rename or file applications</source>
        <translation>die Regeln auflisten, hinzufügen oder entfernen, die Anwendungen sperren, umbenennen oder einordnen</translation>
    </message>
    <message>
        <source>print every setting, print one, or set one</source>
        <translation>alle Einstellungen oder eine ausgeben, oder eine setzen</translation>
    </message>
    <message>
        <source>usage: corvale %1</source>
        <translation>Aufruf: corvale %1</translation>
    </message>
    <message>
        <source>--db needs a file</source>
        <translation>--db braucht eine Datei</translation>
    </message>
    <message>
        <source>--format needs a name</source>
        <translation>--format braucht einen Namen</translation>
    </message>
    <message>
        <source>--search needs a string</source>
        <translation>--search braucht einen Text</translation>
    </message>
    <message>
        <source>--cutoff needs a number of seconds, 0 or more</source>
        <translation>--cutoff braucht eine Zahl von Sekunden, 0 oder mehr</translation>
    </message>
    <message>
        <source>--project needs a name</source>
        <translation>--project braucht einen Namen</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>wrong number of arguments</source>
        <translation>falsche Zahl von Argumenten</translation>
    </message>
    <message>
        <source>cannot read the history: %1</source>
        <translation>der Verlauf kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>--since and --until go with --history</source>
        <translation>--since und --until gehören zu --history</translation>
    </message>
    <message>
        <source>&apos;prune --before DATE&apos; removes from the history (History.sqlite beside the
database) every interval before the start of DATE (YYYY-MM-DD, local time);
an interval across that moment keeps its later part. The database and its
timers are not touched.
</source>
        <translation>&apos;prune --before DATE&apos; entfernt aus dem Verlauf (History.sqlite neben der Datenbank) jeden Zeitabschnitt vor dem Beginn von DATE (YYYY-MM-DD, Ortszeit); ein Abschnitt über diesen Zeitpunkt hinweg behält seinen späteren Teil. Die Datenbank und ihre Timer bleiben unberührt.
</translation>
    </message>
    <message>
        <source>--before needs a date (YYYY-MM-DD), not &apos;%1&apos;
usage: corvale %2</source>
        <translation>--before braucht ein Datum (YYYY-MM-DD), nicht &apos;%1&apos;
Aufruf: corvale %2</translation>
    </message>
    <message>
        <source>there is no history yet
</source>
        <translation>es gibt noch keinen Verlauf
</translation>
    </message>
    <message>
        <source>cannot open the history: %1</source>
        <translation>der Verlauf kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>cannot prune the history: %1</source>
        <translation>der Verlauf kann nicht gekürzt werden: %1</translation>
    </message>
    <message>
        <source>removed or shortened %1 intervals before %2
</source>
        <translation>%1 Zeitabschnitte vor %2 entfernt oder gekürzt
</translation>
    </message>
    <message>
        <source>give one of --today, --yesterday, --week, --month, --since%1</source>
        <translation>eines von --today, --yesterday, --week, --month, --since%1 angeben</translation>
    </message>
    <message>
        <source>--until needs --since</source>
        <translation>--until braucht --since</translation>
    </message>
    <message>
        <source>--until is before --since</source>
        <translation>--until liegt vor --since</translation>
    </message>
    <message>
        <source>--since is after today; give --until too</source>
        <translation>--since liegt nach heute; auch --until angeben</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; for a report of days
usage: corvale %2</source>
        <translation>unbekanntes Format &apos;%1&apos; für einen Bericht über Tage
Aufruf: corvale %2</translation>
    </message>
    <message>
        <source>Total</source>
        <comment>the last line of a report of days</comment>
        <translation>Summe</translation>
    </message>
    <message>
        <source>a timeline is of one day
usage: corvale %1</source>
        <translation>ein Tagesablauf gilt für einen Tag
Aufruf: corvale %1</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;
usage: corvale %2</source>
        <translation>unbekanntes Format &apos;%1&apos;
Aufruf: corvale %2</translation>
    </message>
    <message>
        <source>Asks first (on standard input, unless --yes), then writes the current timers
and projects to a backup beside the main database (&quot;... - Import Backup.cvd&quot;,
then &quot;... - Import Backup 2.cvd&quot; and on: no backup is ever replaced), reads
FILE into the store, takes its projects when it has them, and writes the main
database. A main database that cannot be read is kept under a dated name.
The history keeps its intervals; what it held beyond the last save is not
added to the imported timers.
Exit status 1 when the answer was no or a file could not be written, 2 when
FILE is no database or no answer could be read.
</source>
        <translation>Fragt zuerst (auf der Standardeingabe, außer mit --yes), schreibt dann die jetzigen Timer und Timer-Gruppen in eine Sicherung neben der Hauptdatenbank („… - Import-Sicherung.cvd“, dann „… - Import-Sicherung 2.cvd“ und so fort: keine Sicherung wird je ersetzt), liest FILE in den Speicher, übernimmt deren Timer-Gruppen, wenn sie welche hat, und schreibt die Hauptdatenbank. Eine Hauptdatenbank, die nicht gelesen werden kann, wird unter einem Namen mit Datum aufbewahrt.
Der Verlauf behält seine Zeitabschnitte; was er über die letzte Speicherung hinaus enthielt, wird nicht zu den importierten Timern addiert.
Rückgabewert 1, wenn die Antwort nein war oder eine Datei nicht geschrieben werden konnte, 2, wenn FILE keine Datenbank ist oder keine Antwort gelesen werden konnte.
</translation>
    </message>
    <message>
        <source>Imported %1; the previous timers are in %2
</source>
        <translation>%1 importiert; die bisherigen Timer liegen in %2
</translation>
    </message>
    <message>
        <source>the projects could not be written: %1</source>
        <translation>die Timer-Gruppen konnten nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>the history could not be told of the import: %1</source>
        <translation>der Verlauf konnte nicht über den Import unterrichtet werden: %1</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>die Ausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Prints the timers of the main database (or FILE): every application with its
time and, indented below it, the windows (documents) it was used with.
--project LABEL prints only the timers of that project (see &apos;corvale
projects&apos;; an unknown label exits with status 2). --search S keeps the rows
whose name contains S, ignoring case, and the applications with such
windows, listing only those windows. --cutoff SECONDS hides the applications
and windows with less time; an application stays while one of its windows is
shown. The cutoff applies to the whole store, not to --project.

--format table (the default) lists the rows largest first, with the time as
hh:mm:ss. json prints {&quot;version&quot;, &quot;lastResetDate&quot;, &quot;apps&quot;: [{&quot;name&quot;,
&quot;renamedName&quot;, &quot;uuid&quot;, &quot;activeTime&quot;, &quot;branched&quot;, &quot;windows&quot;: [...]}]}:
version is the file&apos;s own (null for a flat file or no file), the date is ISO
8601 in UTC, renamedName is null unless the timer was renamed, uuid is
hexadecimal and activeTime is in seconds; a window that a project lists by
itself is a top-level entry without &quot;windows&quot;. html, rtf, tsv and text print
every row with all its windows as copying them would, in the store&apos;s order.

A missing database is an empty store, but a FILE given with --db must exist; an
unreadable one exits with status 2. The times include what a running (or
killed) tracker committed to the history after the database was last written;
while a tracker runs, standard error says so. Nothing is written.
</source>
        <translation>Gibt die Timer der Hauptdatenbank (oder FILE) aus: jede Anwendung mit ihrer Zeit und, darunter eingerückt, die Fenster (Dokumente), mit denen sie benutzt wurde. --project LABEL gibt nur die Timer dieser Timer-Gruppe aus (siehe &apos;corvale projects&apos;; eine unbekannte Bezeichnung endet mit Rückgabewert 2). --search S behält die Zeilen, deren Name S enthält, ohne Rücksicht auf Groß- und Kleinschreibung, und die Anwendungen mit solchen Fenstern, von denen nur diese Fenster aufgeführt werden. --cutoff SECONDS blendet die Anwendungen und Fenster mit weniger Zeit aus; eine Anwendung bleibt, solange eines ihrer Fenster angezeigt wird. Die Untergrenze gilt für den ganzen Speicher, nicht für --project.

--format table (die Vorgabe) listet die Zeilen, größte zuerst, mit der Zeit als hh:mm:ss. json gibt {&quot;version&quot;, &quot;lastResetDate&quot;, &quot;apps&quot;: [{&quot;name&quot;, &quot;renamedName&quot;, &quot;uuid&quot;, &quot;activeTime&quot;, &quot;branched&quot;, &quot;windows&quot;: [...]}]} aus: version ist die der Datei (null bei einer flachen oder keiner Datei), das Datum ist ISO 8601 in UTC, renamedName ist null, außer der Timer wurde umbenannt, uuid ist hexadezimal und activeTime in Sekunden; ein Fenster, das eine Timer-Gruppe für sich aufführt, ist ein Eintrag der obersten Ebene ohne &quot;windows&quot;. html, rtf, tsv und text geben jede Zeile mit allen ihren Fenstern aus, wie das Kopieren es täte, in der Reihenfolge des Speichers.

Eine fehlende Datenbank ist ein leerer Speicher, aber eine mit --db angegebene FILE muss es geben; eine unlesbare endet mit Rückgabewert 2. Die Zeiten enthalten, was eine laufende (oder abgebrochene) Aufzeichnung nach dem letzten Schreiben der Datenbank in den Verlauf geschrieben hat; während eine Aufzeichnung läuft, sagt die Standardfehlerausgabe das. Nichts wird geschrieben.
</translation>
    </message>
    <message>
        <source>CSV and database</source>
        <translation>CSV und Datenbank</translation>
    </message>
    <message>
        <source>no day</source>
        <translation>kein Tag</translation>
    </message>
    <message>
        <source>every day</source>
        <translation>jeden Tag</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a boolean (true, false, yes, no, 1 or 0)</source>
        <translation>&apos;%1&apos; ist kein Wahrheitswert (true, false, yes, no, 1 oder 0)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an integer from %2 to %3</source>
        <translation>&apos;%1&apos; ist keine ganze Zahl von %2 bis %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a date (ISO 8601, such as 2026-03-27T19:00:00, or HH:mm)</source>
        <translation>&apos;%1&apos; ist kein Datum (ISO 8601 wie 2026-03-27T19:00:00 oder HH:mm)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nicht gesetzt)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a list of days (such as mon,thu) nor a number from 0 to 127</source>
        <translation>&apos;%1&apos; ist weder eine Liste von Tagen (wie mon,thu) noch eine Zahl von 0 bis 127</translation>
    </message>
    <message>
        <source>no rules</source>
        <translation>keine Regeln</translation>
    </message>
    <message>
        <source> (switched off)</source>
        <translation> (ausgeschaltet)</translation>
    </message>
    <message>
        <source> (local time)</source>
        <translation> (Ortszeit)</translation>
    </message>
    <message>
        <source>this setting holds a list or a dictionary and cannot be typed in</source>
        <translation>diese Einstellung enthält eine Liste oder ein Wörterbuch und kann nicht eingegeben werden</translation>
    </message>
    <message>
        <source>Without arguments, lists every setting as &apos;KEY = VALUE&apos; with what it does
and the values it takes; &apos;(default)&apos; marks a value nobody set. With KEY, prints
that one. With KEY VALUE, checks VALUE and stores it: booleans true/false/yes/
no/1/0, whole numbers within the setting&apos;s range, the export&apos;s time as HH:mm
(local time), its days as names (mon,thu) or a number, folders and files as
they are. &apos;corvale settings --unset KEY&apos; removes the stored value, so that the
default applies again.
</source>
        <translation>Ohne Argumente listet der Befehl jede Einstellung als &apos;KEY = VALUE&apos; mit dem, was sie bewirkt, und den Werten, die sie annimmt; &apos;(default)&apos; kennzeichnet einen Wert, den niemand gesetzt hat. Mit KEY gibt er diese eine aus. Mit KEY VALUE prüft er VALUE und speichert ihn: Wahrheitswerte true/false/yes/no/1/0, ganze Zahlen im Bereich der Einstellung, die Uhrzeit des Exports als HH:mm (Ortszeit), seine Tage als englische Namen (mon,thu) oder als Zahl, Ordner und Dateien, wie sie sind. &apos;corvale settings --unset KEY&apos; entfernt den gespeicherten Wert, sodass wieder die Vorgabe gilt.
</translation>
    </message>
    <message>
        <source> (true or false)</source>
        <translation> (true oder false)</translation>
    </message>
    <message>
        <source>unknown setting &apos;%1&apos;</source>
        <translation>unbekannte Einstellung &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cannot set %1: %2</source>
        <translation>%1 kann nicht gesetzt werden: %2</translation>
    </message>
    <message>
        <source>could not write the settings to %1</source>
        <translation>die Einstellungen konnten nicht nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>another Corvale is already running for %1%2</source>
        <translation>ein anderes Corvale läuft bereits für %1%2</translation>
    </message>
    <message>
        <source>cannot create the lock file %1: %2</source>
        <translation>die Sperrdatei %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>its folder %1 does not exist</source>
        <translation>ihr Ordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>its folder %1 is not writable</source>
        <translation>ihr Ordner %1 ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>no space is left on the disk of %1</source>
        <translation>auf dem Datenträger von %1 ist kein Platz mehr</translation>
    </message>
    <message>
        <source>the system gave no reason</source>
        <translation>das System nannte keinen Grund</translation>
    </message>
    <message>
        <source>Adds up the timers of the main database (or FILE) that &apos;corvale report&apos; would
list with the same options, and prints the result in four lines:
  mode: what was added up: 1 (total) every timer, 2 (project) the timers of
        --project, 4 (found) the rows that --search finds
  icon: the name of the icon that stands for that mode
  sum: the time as hh:mm:ss
  label: the same time with its caption, as the tray menu shows it
and with --words a fifth, the time in words (&quot;2 hours, 5 minutes&quot;).
The total leaves out &quot;Idle&quot; unless the setting includeIdleInSumofTimes is
true, and Corvale&apos;s own time when includeSelfInSumofTimes is false. A search
adds up only the matching part of each row. While a tracker runs, the times
are those of its last save. Nothing is written.
</source>
        <translation>Addiert die Timer der Hauptdatenbank (oder FILE), die &apos;corvale report&apos; mit denselben Optionen auflisten würde, und gibt das Ergebnis in vier Zeilen aus:
  mode: was addiert wurde: 1 (total) jeder Timer, 2 (project) die Timer von
        --project, 4 (found) die Zeilen, die --search findet
  icon: der Name des Symbols, das für diese Art steht
  sum: die Zeit als hh:mm:ss
  label: dieselbe Zeit mit ihrer Beschriftung, wie das Menü im Systemabschnitt sie zeigt
und mit --words eine fünfte, die Zeit in Worten („2 Stunden, 5 Minuten“).
Die Summe lässt „Idle“ aus, außer die Einstellung includeIdleInSumofTimes ist true, und Corvales eigene Zeit, wenn includeSelfInSumofTimes false ist. Eine Suche addiert nur den passenden Teil jeder Zeile. Während eine Aufzeichnung läuft, sind die Zeiten die ihrer letzten Speicherung. Nichts wird geschrieben.
</translation>
    </message>
    <message>
        <source>corvale: no display to open the window on: %1.
Run &apos;corvale --help&apos; for the commands that work without one.
</source>
        <translation>corvale: kein Display, auf dem das Fenster geöffnet werden kann: %1.
&apos;corvale --help&apos; nennt die Befehle, die ohne eines auskommen.
</translation>
    </message>
    <message>
        <source>the settings</source>
        <translation>die Einstellungen</translation>
    </message>
    <message>
        <source>%1 cannot be made: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>%1 is open to other users</source>
        <translation>%1 ist für andere Benutzer offen</translation>
    </message>
    <message>
        <source>--platform needs x11 or wayland, not &apos;%1&apos;
usage: corvale %2</source>
        <translation>--platform braucht x11 oder wayland, nicht &apos;%1&apos;
Aufruf: corvale %2</translation>
    </message>
    <message>
        <source>--for needs a number of seconds
usage: corvale %1</source>
        <translation>--for braucht eine Zahl von Sekunden
Aufruf: corvale %1</translation>
    </message>
    <message>
        <source>--for needs a number of seconds, not &apos;%1&apos;
usage: corvale %2</source>
        <translation>--for braucht eine Zahl von Sekunden, nicht &apos;%1&apos;
Aufruf: corvale %2</translation>
    </message>
    <message>
        <source>track the desktop until stopped, saving to the database</source>
        <translation>die Arbeitsumgebung bis zum Anhalten verfolgen und in die Datenbank speichern</translation>
    </message>
    <message>
        <source>cannot track: this corvale was built without the X11 desktop layer</source>
        <translation>Aufzeichnung nicht möglich: dieses corvale wurde ohne die X11-Desktop-Schicht gebaut</translation>
    </message>
    <message>
        <source>cannot track: %1</source>
        <translation>Aufzeichnung nicht möglich: %1</translation>
    </message>
    <message>
        <source>tracking with %1</source>
        <translation>Aufzeichnung mit %1</translation>
    </message>
    <message>
        <source>cannot track: this corvale was built without the Wayland desktop layer</source>
        <translation>Aufzeichnung nicht möglich: dieses corvale wurde ohne die Wayland-Desktop-Schicht gebaut</translation>
    </message>
    <message>
        <source>cannot track into %1: it is a directory; give the path of a database file</source>
        <translation>Aufzeichnung in %1 nicht möglich: das ist ein Ordner; geben Sie den Pfad einer Datenbankdatei an</translation>
    </message>
    <message>
        <source>cannot track into %1: it is a loop of symbolic links</source>
        <translation>Aufzeichnung in %1 nicht möglich: das ist eine Schleife symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>the history is written again</source>
        <translation>der Verlauf wird wieder geschrieben</translation>
    </message>
    <message>
        <source>the history could not be written: %1 - tracking goes on into the database, and the history file is left as it is</source>
        <translation>der Verlauf konnte nicht geschrieben werden: %1 – die Aufzeichnung geht in die Datenbank weiter, und die Verlaufsdatei bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>the history could not be opened: %1 - tracking goes on into the database without it, and the history file is left as it is</source>
        <translation>der Verlauf konnte nicht geöffnet werden: %1 – die Aufzeichnung geht ohne ihn in die Datenbank weiter, und die Verlaufsdatei bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>the history could not be read for recovery: %1</source>
        <translation>der Verlauf konnte für die Wiederherstellung nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the history could not record what the database holds: %1</source>
        <translation>der Verlauf konnte nicht festhalten, was die Datenbank enthält: %1</translation>
    </message>
    <message>
        <source>the display went away; stopping the timer</source>
        <translation>das Display ist verschwunden; der Timer wird angehalten</translation>
    </message>
    <message>
        <source>the database could not be saved: %1</source>
        <translation>die Datenbank konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set</source>
        <translation>WAYLAND_DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>no Wayland compositor answers at %1</source>
        <translation>unter %1 antwortet kein Wayland-Compositor</translation>
    </message>
    <message>
        <source>Qt&apos;s Wayland platform is not installed (Debian: qt6-wayland)</source>
        <translation>die Wayland-Plattform von Qt ist nicht installiert (Debian: qt6-wayland)</translation>
    </message>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>the X display %1 does not answer</source>
        <translation>das X-Display %1 antwortet nicht</translation>
    </message>
    <message>
        <source>Qt&apos;s X11 platform is not installed (Debian: qt6-qpa-plugins)</source>
        <translation>die X11-Plattform von Qt ist nicht installiert (Debian: qt6-qpa-plugins)</translation>
    </message>
    <message>
        <source>folder shared with the other machines (Syncthing, Nextcloud, a network share): this machine&apos;s history is published there and theirs is read; empty: off</source>
        <translation>mit den anderen Rechnern geteilter Ordner (Syncthing, Nextcloud, eine Netzwerkfreigabe): der Verlauf dieses Rechners wird dort veröffentlicht und der ihre gelesen; leer: aus</translation>
    </message>
    <message>
        <source>this machine&apos;s name for the other machines; empty: the host name</source>
        <translation>der Name dieses Rechners für die anderen Rechner; leer: der Hostname</translation>
    </message>
    <message>
        <source>mixed into this machine&apos;s id in the shared folder; a new one gives a new id</source>
        <translation>fließt in die Kennung dieses Rechners im geteilten Ordner ein; ein neuer Wert ergibt eine neue Kennung</translation>
    </message>
    <message>
        <source>the history could not be published to %1: %2</source>
        <translation>der Verlauf konnte nicht nach %1 veröffentlicht werden: %2</translation>
    </message>
    <message>
        <source>the history is published to %1 again</source>
        <translation>der Verlauf wird wieder nach %1 veröffentlicht</translation>
    </message>
    <message>
        <source>another machine publishes its history under this machine&apos;s id %1 (a copy of this system?), so the two replace each other&apos;s: give one of them an id of its own in its preferences, or with &apos;corvale settings --unset machineSalt&apos;</source>
        <translation>ein anderer Rechner veröffentlicht seinen Verlauf unter der Kennung %1 dieses Rechners (eine Kopie dieses Systems?), sodass beide einander ersetzen: geben Sie einem der beiden eine eigene Kennung in seinen Einstellungen oder mit &apos;corvale settings --unset machineSalt&apos;</translation>
    </message>
    <message>
        <source>the folder %1 is not there (not synced yet, or a share not mounted)</source>
        <translation>den Ordner %1 gibt es nicht (noch nicht abgeglichen oder eine Freigabe nicht eingehängt)</translation>
    </message>
    <message>
        <source>opening the copy</source>
        <translation>beim Öffnen der Kopie</translation>
    </message>
    <message>
        <source>finishing the copy</source>
        <translation>beim Abschließen der Kopie</translation>
    </message>
    <message>
        <source>compacting the copy</source>
        <translation>beim Verdichten der Kopie</translation>
    </message>
    <message>
        <source>closing the copy</source>
        <translation>beim Schließen der Kopie</translation>
    </message>
    <message>
        <source>%1 must be letters, digits, &apos;-&apos; and &apos;_&apos; (at most 64), not &apos;%2&apos;</source>
        <translation>%1 muss aus Buchstaben, Ziffern, &apos;-&apos; und &apos;_&apos; bestehen (höchstens 64), nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>it is empty (still being copied?)</source>
        <translation>sie ist leer (wird sie noch kopiert?)</translation>
    </message>
    <message>
        <source>it is not an SQLite file</source>
        <translation>sie ist keine SQLite-Datei</translation>
    </message>
    <message>
        <source>it is half-copied (%1 of %2 bytes)</source>
        <translation>sie ist erst zum Teil kopiert (%1 von %2 Bytes)</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>sie kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the shared folder %1 is not there (not synced yet, or a share not mounted)</source>
        <translation>den geteilten Ordner %1 gibt es nicht (noch nicht abgeglichen oder eine Freigabe nicht eingehängt)</translation>
    </message>
    <message>
        <source>another machine publishes its history under this machine&apos;s id %1 (a copy of this system?): give one of them an id of its own in its preferences, or with &apos;corvale settings --unset machineSalt&apos;</source>
        <translation>ein anderer Rechner veröffentlicht seinen Verlauf unter der Kennung %1 dieses Rechners (eine Kopie dieses Systems?): geben Sie einem der beiden eine eigene Kennung in seinen Einstellungen oder mit &apos;corvale settings --unset machineSalt&apos;</translation>
    </message>
    <message>
        <source>no snapshot has come yet</source>
        <translation>es ist noch kein Schnappschuss gekommen</translation>
    </message>
    <message>
        <source>its time is left out</source>
        <translation>seine Zeit bleibt außen vor</translation>
    </message>
    <message>
        <source>its last good reading (published %1) stands in</source>
        <translation>sein letzter guter Stand (veröffentlicht %1) tritt an seine Stelle</translation>
    </message>
    <message>
        <source>its last good reading stands in</source>
        <translation>sein letzter guter Stand tritt an seine Stelle</translation>
    </message>
    <message>
        <source>the snapshot of %1 was skipped this time: %2; %3</source>
        <translation>der Schnappschuss von %1 wurde diesmal übersprungen: %2; %3</translation>
    </message>
    <message>
        <source>the latest interval of %1 ends %2 minutes ahead of this machine&apos;s clock (at %3): one of the two clocks is wrong; its times are kept as it recorded them</source>
        <translation>der neueste Zeitabschnitt von %1 endet %2 Minuten nach der Uhr dieses Rechners (um %3): eine der beiden Uhren geht falsch; seine Zeiten bleiben, wie er sie aufgezeichnet hat</translation>
    </message>
    <message>
        <source>the sync engine&apos;s conflict copies of the files of %1 are not read: %2</source>
        <translation>die Konfliktkopien des Abgleichprogramms von den Dateien von %1 werden nicht gelesen: %2</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>er kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>no machine is called &apos;%1&apos;; there are: %2</source>
        <translation>kein Rechner heißt &apos;%1&apos;; es gibt: %2</translation>
    </message>
    <message>
        <source>several machines are called &apos;%1&apos;; give one&apos;s id: %2</source>
        <translation>mehrere Rechner heißen &apos;%1&apos;; geben Sie die Kennung eines davon an: %2</translation>
    </message>
    <message>
        <source>this machine&apos;s own files are not forgotten: they are published again while the history is shared (turn that off with &apos;corvale settings syncFolder &quot;&quot;&apos;)</source>
        <translation>die eigenen Dateien dieses Rechners werden nicht vergessen: sie werden wieder veröffentlicht, solange der Verlauf geteilt wird (ausschalten mit &apos;corvale settings syncFolder &quot;&quot;&apos;)</translation>
    </message>
    <message>
        <source>%1 could not be removed</source>
        <translation>%1 konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>The timer set &quot;%1&quot; will be deleted.</source>
        <translation>Die Timer-Gruppe „%1“ wird gelöscht.</translation>
    </message>
    <message>
        <source>Back to the outline from the search field</source>
        <translation>Vom Suchfeld zurück zur Liste</translation>
    </message>
    <message>
        <source>Clear the selection, or abort a rename</source>
        <translation>Die Auswahl aufheben oder ein Umbenennen abbrechen</translation>
    </message>
    <message>
        <source>Open or close a row</source>
        <translation>Eine Zeile auf- oder zuklappen</translation>
    </message>
    <message>
        <source>The next control, the one before</source>
        <translation>Zum nächsten Bedienelement, zum vorigen</translation>
    </message>
    <message>
        <source>On the sum: sum the whole view again</source>
        <translation>Auf der Summe: wieder die ganze Ansicht summieren</translation>
    </message>
    <message>
        <source>On the sum: copy it</source>
        <translation>Auf der Summe: sie kopieren</translation>
    </message>
    <message numerus="yes">
        <source>Application with %n window(s)</source>
        <translation>
            <numerusform>Anwendung mit %n Fenster</numerusform>
            <numerusform>Anwendung mit %n Fenstern</numerusform>
        </translation>
    </message>
    <message>
        <source>Save</source>
        <comment>the title of the file dialog that saves</comment>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>the title of the file dialog that opens</comment>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>All machines</source>
        <translation>Alle Rechner</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Of this, %1 was on two machines at once, and counts on each.
</source>
        <translation>Davon lagen %1 auf zwei Rechnern zugleich und zählen auf jedem.
</translation>
    </message>
    <message>
        <source>* at the same time as another machine (%1 in all)
</source>
        <translation>* zur selben Zeit wie ein anderer Rechner (%1 insgesamt)
</translation>
    </message>
    <message>
        <source>no folder is shared with other machines; set one with &apos;corvale settings syncFolder FOLDER&apos; (a folder that Syncthing, Nextcloud or a network share keeps the same on each machine)</source>
        <translation>kein Ordner wird mit anderen Rechnern geteilt; legen Sie einen mit &apos;corvale settings syncFolder FOLDER&apos; fest (einen Ordner, den Syncthing, Nextcloud oder eine Netzwerkfreigabe auf jedem Rechner gleich hält)</translation>
    </message>
    <message>
        <source>cannot read the history of %1: %2</source>
        <translation>der Verlauf von %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the history of %1 is left out: %2</source>
        <translation>der Verlauf von %1 bleibt außen vor: %2</translation>
    </message>
    <message>
        <source>list the machines that share their history, or forget one</source>
        <translation>die Rechner auflisten, die ihren Verlauf teilen, oder einen vergessen</translation>
    </message>
    <message>
        <source>Prints the intervals of one day (today, or DATE as YYYY-MM-DD, in the local
time zone) from the history: start and end, the time, the application and
its window, joined where the same window went on. &apos;json&apos; prints [{&quot;start&quot;,
&quot;end&quot; (ISO 8601, UTC), &quot;seconds&quot;, &quot;app&quot;, &quot;window&quot; (null for none), &quot;idle&quot;}].
--all-machines: the stretches of every machine sharing its history (see &apos;corvale
report --help&apos;), in one order of time with the machine&apos;s name (&quot;machine&quot; in
json); those at the same time as another machine&apos;s are marked (&quot;overlaps&quot;).
--machine NAME: the day of that machine alone.
</source>
        <translation>Gibt die Zeitabschnitte eines Tages (heute oder DATE als YYYY-MM-DD, in der Ortszeitzone) aus dem Verlauf aus: Beginn und Ende, die Zeit, die Anwendung und ihr Fenster, zusammengefasst, wo dasselbe Fenster weiterlief. &apos;json&apos; gibt [{&quot;start&quot;, &quot;end&quot; (ISO 8601, UTC), &quot;seconds&quot;, &quot;app&quot;, &quot;window&quot; (null für keines), &quot;idle&quot;}] aus.
--all-machines: die Abschnitte jedes Rechners, der seinen Verlauf teilt (siehe &apos;corvale report --help&apos;), in einer zeitlichen Reihenfolge mit dem Namen des Rechners (&quot;machine&quot; in json); Abschnitte zur selben Zeit wie die eines anderen Rechners sind gekennzeichnet (&quot;overlaps&quot;).
--machine NAME: der Tag dieses einen Rechners.
</translation>
    </message>
    <message>
        <source>--machine needs the name of a machine (see &apos;corvale machines&apos;)</source>
        <translation>--machine braucht den Namen eines Rechners (siehe &apos;corvale machines&apos;)</translation>
    </message>
    <message>
        <source>give --all-machines or --machine NAME, not both</source>
        <translation>--all-machines oder --machine NAME angeben, nicht beides</translation>
    </message>
    <message>
        <source>its snapshot is not read: %1</source>
        <translation>sein Schnappschuss wird nicht gelesen: %1</translation>
    </message>
    <message>
        <source>its newest snapshot is not read (%1): the last good one is shown</source>
        <translation>sein neuester Schnappschuss wird nicht gelesen (%1): der letzte gute wird gezeigt</translation>
    </message>
    <message>
        <source>its history cannot be read: %1</source>
        <translation>sein Verlauf kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>its latest interval ends at %1, more than five minutes ahead of this machine&apos;s clock</source>
        <translation>sein neuester Zeitabschnitt endet um %1, mehr als fünf Minuten nach der Uhr dieses Rechners</translation>
    </message>
    <message>
        <source>another machine publishes under this machine&apos;s id: give one of them a new id (&apos;corvale settings --unset machineSalt&apos; on it)</source>
        <translation>ein anderer Rechner veröffentlicht unter der Kennung dieses Rechners: geben Sie einem der beiden eine neue Kennung (&apos;corvale settings --unset machineSalt&apos; auf ihm)</translation>
    </message>
    <message>
        <source>conflict copies, not read: %1</source>
        <translation>Konfliktkopien, nicht gelesen: %1</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>Last snapshot</source>
        <translation>Letzter Schnappschuss</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source> (this machine)</source>
        <translation> (dieser Rechner)</translation>
    </message>
    <message>
        <source>not published yet</source>
        <translation>noch nicht veröffentlicht</translation>
    </message>
    <message>
        <source>Shared folder: %1</source>
        <translation>Geteilter Ordner: %1</translation>
    </message>
    <message>
        <source>%1 is this machine: its files are published again while its history is shared (turn that off with &apos;corvale settings syncFolder &quot;&quot;&apos;)</source>
        <translation>%1 ist dieser Rechner: seine Dateien werden wieder veröffentlicht, solange sein Verlauf geteilt wird (ausschalten mit &apos;corvale settings syncFolder &quot;&quot;&apos;)</translation>
    </message>
    <message>
        <source>Forget the machine %1 (%2)?</source>
        <translation>Den Rechner %1 (%2) vergessen?</translation>
    </message>
    <message>
        <source>Its snapshot and description are removed from %1, and the sync engine removes them on the other machines too. Should %2 go on publishing, it comes back.</source>
        <translation>Sein Schnappschuss und seine Beschreibung werden aus %1 entfernt, und das Abgleichprogramm entfernt sie auch auf den anderen Rechnern. Veröffentlicht %2 weiter, kommt er zurück.</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>Forgot %1: removed %2
</source>
        <translation>%1 vergessen: %2 entfernt
</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>Lists the machines that share their history through the folder that &apos;corvale
settings syncFolder&apos; names (this machine first): the name each gave itself
(the setting machineName, else the host name), the start of its id, when it
last published, the first and last moment of its history and its total, and
below, what is wrong with any of them: a snapshot skipped (half-copied, not
an SQLite file, of a newer Corvale: the last good one stands in), a clock
ahead of this one, the sync engine&apos;s conflict copies (never read), another
machine publishing under this machine&apos;s id. &apos;json&apos; prints {&quot;folder&quot;,
&quot;machines&quot;: [...]}. Each machine publishes its own snapshot, at least every
five minutes while it tracks; a new one is checked and kept in
$XDG_CACHE_HOME/Corvale/Machines before it is read.
&apos;forget NAME&apos; (a name or the start of an id) asks, then removes that
machine&apos;s files from the folder (--yes: without asking); never this one&apos;s.
</source>
        <translation>Listet die Rechner, die ihren Verlauf über den Ordner teilen, den &apos;corvale settings syncFolder&apos; nennt (dieser Rechner zuerst): den Namen, den sich jeder gab (die Einstellung machineName, sonst der Hostname), den Anfang seiner Kennung, wann er zuletzt veröffentlicht hat, den ersten und letzten Zeitpunkt seines Verlaufs und seine Summe, und darunter, was mit einem von ihnen nicht stimmt: ein übersprungener Schnappschuss (erst zum Teil kopiert, keine SQLite-Datei, von einem neueren Corvale: der letzte gute tritt an seine Stelle), eine Uhr, die dieser voraus ist, die Konfliktkopien des Abgleichprogramms (nie gelesen), ein anderer Rechner, der unter der Kennung dieses Rechners veröffentlicht. &apos;json&apos; gibt {&quot;folder&quot;, &quot;machines&quot;: [...]} aus. Jeder Rechner veröffentlicht seinen eigenen Schnappschuss, mindestens alle fünf Minuten, während er aufzeichnet; ein neuer wird geprüft und in $XDG_CACHE_HOME/Corvale/Machines aufbewahrt, bevor er gelesen wird.
&apos;forget NAME&apos; (ein Name oder der Anfang einer Kennung) fragt und entfernt dann die Dateien dieses Rechners aus dem Ordner (--yes: ohne Rückfrage); nie die dieses Rechners.
</translation>
    </message>
    <message>
        <source>forget needs the name of a machine
usage: corvale %1</source>
        <translation>forget braucht den Namen eines Rechners
Aufruf: corvale %1</translation>
    </message>
    <message>
        <source>Without arguments (or with &apos;list&apos;), lists the rules: &apos;on&apos; or &apos;off&apos;, then what
each does, as the rule table of the preference window shows it. &apos;add NAME&apos;
adds a rule for the application of that name as Corvale shows it: --block
books its time to &quot;Private&quot;, without its name or window titles; --rename NEW
books it under NEW; --categories NAMES (&quot;Work, Admin&quot;) makes its timer a
member of those timer sets (made when missing); --no-titles books it without
window timers or titles. --rename, --categories and --no-titles go together;
--block goes alone. A rule of that name is replaced only with --replace, and
stays switched on or off as it was. &apos;remove NAME&apos; removes the rule. Timers
booked before a rule stay as they are.
</source>
        <translation>Ohne Argumente (oder mit &apos;list&apos;) listet der Befehl die Regeln: &apos;on&apos; oder &apos;off&apos;, dann was jede bewirkt, wie die Regeltabelle des Einstellungsfensters es zeigt. &apos;add NAME&apos; fügt eine Regel für die Anwendung dieses Namens hinzu, wie Corvale ihn zeigt: --block bucht ihre Zeit auf „Private“, ohne ihren Namen und ohne Fenstertitel; --rename NEW bucht sie unter NEW; --categories NAMES („Arbeit, Verwaltung“) macht ihren Timer zum Mitglied dieser Timer-Gruppen (die angelegt werden, wo sie fehlen); --no-titles bucht sie ohne Fenster-Timer und ohne Titel. --rename, --categories und --no-titles gehen zusammen; --block steht allein. Eine Regel dieses Namens wird nur mit --replace ersetzt und bleibt ein- oder ausgeschaltet, wie sie war. &apos;remove NAME&apos; entfernt die Regel. Timer, die vor einer Regel gebucht wurden, bleiben, wie sie sind.
</translation>
    </message>
    <message>
        <source>No rules. &apos;corvale rules add NAME --block&apos; adds one.</source>
        <translation>Keine Regeln. &apos;corvale rules add NAME --block&apos; fügt eine hinzu.</translation>
    </message>
    <message>
        <source>--rename needs the name to book the application under</source>
        <translation>--rename braucht den Namen, unter dem die Anwendung gebucht wird</translation>
    </message>
    <message>
        <source>--categories needs the names of timer sets, separated by commas</source>
        <translation>--categories braucht die Namen von Timer-Gruppen, durch Kommas getrennt</translation>
    </message>
    <message>
        <source>--block books nothing under the application&apos;s name: it goes without --rename, --categories and --no-titles</source>
        <translation>--block bucht nichts unter dem Namen der Anwendung: es geht ohne --rename, --categories und --no-titles</translation>
    </message>
    <message>
        <source>say what the rule does: --block, --rename NEW, --categories &quot;A, B&quot; or --no-titles</source>
        <translation>sagen Sie, was die Regel tut: --block, --rename NEW, --categories &quot;A, B&quot; oder --no-titles</translation>
    </message>
    <message>
        <source>there is a rule for &apos;%1&apos; already; --replace replaces it</source>
        <translation>für &apos;%1&apos; gibt es bereits eine Regel; --replace ersetzt sie</translation>
    </message>
    <message>
        <source>there is no rule for &apos;%1&apos;</source>
        <translation>für &apos;%1&apos; gibt es keine Regel</translation>
    </message>
    <message>
        <source>Removed the rule for &apos;%1&apos;</source>
        <translation>Regel für &apos;%1&apos; entfernt</translation>
    </message>
    <message>
        <source>%1 is not there yet: the history is shared once it is</source>
        <translation>%1 gibt es noch nicht: der Verlauf wird geteilt, sobald es ihn gibt</translation>
    </message>
    <message numerus="yes">
        <source>Corvale opens local files only; %n given file(s) left alone</source>
        <translation>
            <numerusform>Corvale öffnet nur lokale Dateien; %n angegebene Datei wurde übergangen</numerusform>
            <numerusform>Corvale öffnet nur lokale Dateien; %n angegebene Dateien wurden übergangen</numerusform>
        </translation>
    </message>
    <message>
        <source>the history is not shared: %1</source>
        <translation>der Verlauf wird nicht geteilt: %1</translation>
    </message>
    <message>
        <source>Usage: corvale %1</source>
        <translation>Aufruf: corvale %1</translation>
    </message>
    <message>
        <source>Writes every application and window of the main database (or FILE, which
must exist) to the CSV file OUT, for a spreadsheet: UTF-16 with a byte-order
mark, the total on line 2, then one line per window with its application and
time. OUT is replaced as a whole or not at all.
With --history, OUT gets the history instead, for spreadsheets: UTF-8, a header
line, then one line per day, application and window with the date (YYYY-MM-DD),
application, window (&quot;(no window)&quot; for time without one), seconds and hh:mm:ss;
all days, or those of --since DATE [--until DATE].
</source>
        <translation>Schreibt jede Anwendung und jedes Fenster der Hauptdatenbank (oder FILE, die es geben muss) in die CSV-Datei OUT, für eine Tabellenkalkulation: UTF-16 mit Byte-Order-Mark, die Summe in Zeile 2, dann eine Zeile je Fenster mit seiner Anwendung und Zeit. OUT wird ganz oder gar nicht ersetzt.
Mit --history bekommt OUT stattdessen den Verlauf, für Tabellenkalkulationen: UTF-8, eine Kopfzeile, dann eine Zeile je Tag, Anwendung und Fenster mit dem Datum (YYYY-MM-DD), der Anwendung, dem Fenster („(no window)“ für Zeit ohne Fenster), den Sekunden und hh:mm:ss; alle Tage oder die von --since DATE [--until DATE].
</translation>
    </message>
    <message>
        <source>Reads the projects file (&quot;Corvale Projects&quot; beside the database) and the
main database (or FILE), and prints one line per row of the project list: the
row (0 is &quot;All Timers&quot;, the whole store; row i + 1 is the i-th project), the
label, the colour tag (0 none, 1 to 6 the label colours; &apos;-&apos; for &quot;All
Timers&quot;, which has none) and the members: the timers the project lists, or
the applications of the store. &apos;corvale report --project LABEL&apos; shows a
project. A missing or unreadable projects file is an empty list. Nothing is
written.
</source>
        <translation>Liest die Datei der Timer-Gruppen („Corvale Projects“ neben der Datenbank) und die Hauptdatenbank (oder FILE) und gibt eine Zeile je Zeile der Liste der Timer-Gruppen aus: die Zeile (0 ist „Alle Timer“, der ganze Speicher; Zeile i + 1 ist die i-te Timer-Gruppe), die Bezeichnung, die Farbnummer (0 keine, 1 bis 6 die Farbmarkierungen; &apos;-&apos; für „Alle Timer“, das keine hat) und die Mitglieder: die Timer, die die Gruppe aufführt, oder die Anwendungen des Speichers. &apos;corvale report --project LABEL&apos; zeigt eine Timer-Gruppe. Eine fehlende oder unlesbare Datei der Timer-Gruppen ist eine leere Liste. Nichts wird geschrieben.
</translation>
    </message>
    <message>
        <source>the window opens on its History page</source>
        <translation>das Fenster öffnet sich auf seiner Seite „Verlauf“</translation>
    </message>
    <message>
        <source>the History page shows 0 a day, 1 a week, 2 a month, 3 a range</source>
        <translation>die Seite „Verlauf“ zeigt 0 einen Tag, 1 eine Woche, 2 einen Monat, 3 einen Zeitraum</translation>
    </message>
    <message>
        <source>the History page colours time by timer set</source>
        <translation>die Seite „Verlauf“ färbt die Zeit nach Timer-Gruppe</translation>
    </message>
    <message>
        <source>Corvale: %1</source>
        <translation>Corvale: %1</translation>
    </message>
    <message>
        <source>Made by Corvale on %1.</source>
        <translation>Erstellt von Corvale am %1.</translation>
    </message>
    <message>
        <source>Where the time went</source>
        <translation>Wohin die Zeit ging</translation>
    </message>
    <message>
        <source>Timer set %1</source>
        <translation>Timer-Gruppe %1</translation>
    </message>
    <message>
        <source>Nothing was recorded on %1.</source>
        <translation>Am %1 wurde nichts aufgezeichnet.</translation>
    </message>
    <message>
        <source>Nothing was recorded from %1 to %2.</source>
        <translation>Vom %1 bis %2 wurde nichts aufgezeichnet.</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Summen</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Leerlauf</translation>
    </message>
    <message>
        <source>In no timer set</source>
        <translation>In keiner Timer-Gruppe</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>Timeline of %1</source>
        <translation>Tagesablauf von %1</translation>
    </message>
    <message>
        <source>%1 stretches from %2 to %3; the applications and their times are listed below.</source>
        <translation>Abschnitte: %1, von %2 bis %3; die Anwendungen und ihre Zeiten stehen darunter.</translation>
    </message>
    <message>
        <source>Now, %1</source>
        <translation>Jetzt, %1</translation>
    </message>
    <message>
        <source>Hatched: idle or locked</source>
        <translation>Schraffiert: Leerlauf oder gesperrt</translation>
    </message>
    <message>
        <source>%1: %2. </source>
        <translation>%1: %2. </translation>
    </message>
    <message>
        <source>Active time per day</source>
        <translation>Aktive Zeit pro Tag</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>%1 · %2 · %3</source>
        <translation>%1 · %2 · %3</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Application and window</source>
        <translation>Anwendung und Fenster</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Timer sets</source>
        <translation>Timer-Gruppen</translation>
    </message>
    <message>
        <source>Timer set</source>
        <translation>Timer-Gruppe</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 Std. %2 Min.</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Today %1</source>
        <translation>Heute %1</translation>
    </message>
    <message>
        <source>%1–%2 · %3 · %4</source>
        <translation>%1–%2 · %3 · %4</translation>
    </message>
    <message>
        <source>The period before or after</source>
        <translation>Der Zeitraum davor oder danach</translation>
    </message>
    <message>
        <source>The period before or after, on the chart</source>
        <translation>Der Zeitraum davor oder danach, im Diagramm</translation>
    </message>
    <message>
        <source>Clear the timeline&apos;s selection</source>
        <translation>Die Auswahl im Tagesablauf aufheben</translation>
    </message>
    <message>
        <source>DAYS: with --today, --yesterday, --week (this week of the locale up to today),
--month (this month up to today) or --since DATE [--until DATE] (whole days
in the local time zone, YYYY-MM-DD, until today when --until is left out), the
report comes from the history (History.sqlite beside the database): the time
of each application and window in those days, under the names they had then,
so that resets, renames and freezes do not change it, and the total of each
day. &apos;table&apos; and &apos;json&apos; as above (json adds the active and idle seconds of the
range and of each day); &apos;csv&apos; prints one line per day, application and window
(as &apos;corvale export-csv --history&apos;); &apos;html&apos; prints one page to keep or send,
with the day&apos;s timeline or the bars of the days, the applications ranked with
their windows, the timer sets and the totals (no scripts, nothing fetched).
--project NAME counts only the time of that timer set&apos;s timers.
--all-machines: the days of every machine that shares its history through the
folder &apos;corvale settings syncFolder&apos; names (see &apos;corvale machines&apos;): this
machine&apos;s history and the latest snapshot of each other one, summed by
application and window, with a column for each machine (&apos;machines&apos; in json,
in their order; a Machine column in csv). Time on two machines at once counts
on both, and the report says how much there was. --machine NAME: the days
of that machine alone.
</source>
        <translation>DAYS: mit --today, --yesterday, --week (diese Woche nach den Regionaleinstellungen bis heute), --month (dieser Monat bis heute) oder --since DATE [--until DATE] (ganze Tage in der Ortszeitzone, YYYY-MM-DD, bis heute, wenn --until fehlt) kommt der Bericht aus dem Verlauf (History.sqlite neben der Datenbank): die Zeit jeder Anwendung und jedes Fensters an diesen Tagen, unter den Namen, die sie damals hatten, sodass Zurücksetzen, Umbenennen und Einfrieren nichts daran ändern, und die Summe jedes Tages. &apos;table&apos; und &apos;json&apos; wie oben (json nennt dazu die aktiven und die Leerlaufsekunden des Zeitraums und jedes Tages); &apos;csv&apos; gibt eine Zeile je Tag, Anwendung und Fenster aus (wie &apos;corvale export-csv --history&apos;); &apos;html&apos; gibt eine Seite zum Aufbewahren oder Versenden aus, mit dem Tagesablauf oder den Balken der Tage, den Anwendungen nach Zeit geordnet mit ihren Fenstern, den Timer-Gruppen und den Summen (keine Skripte, nichts wird geladen).
--project NAME zählt nur die Zeit der Timer dieser Timer-Gruppe.
--all-machines: die Tage jedes Rechners, der seinen Verlauf über den Ordner teilt, den &apos;corvale settings syncFolder&apos; nennt (siehe &apos;corvale machines&apos;): der Verlauf dieses Rechners und der neueste Schnappschuss jedes anderen, summiert nach Anwendung und Fenster, mit einer Spalte je Rechner (&apos;machines&apos; in json, in ihrer Reihenfolge; eine Spalte Machine in csv). Zeit auf zwei Rechnern zugleich zählt auf beiden, und der Bericht sagt, wie viel es war. --machine NAME: die Tage dieses einen Rechners.
</translation>
    </message>
    <message>
        <source>no timer set is called &apos;%1&apos;</source>
        <translation>keine Timer-Gruppe heißt &apos;%1&apos;</translation>
    </message>
    <message>
        <source>en</source>
        <comment>the language of the texts, as the page&apos;s lang attribute names it</comment>
        <translation>de</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>eine FIFO</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>Starts the timer and follows the front application and window of the
desktop ten times a second until it is stopped: by --for SECONDS, by
SIGINT (Ctrl-C), SIGTERM or SIGHUP. Each window title is a document with a
timer of its own under its application; a window whose title changes (a tab
switch) goes on with the document of the new title (the setting
followWindowRenames makes it rename the timer instead). Time with nothing in
front goes to the desktop (&quot;Desktop&quot;), and after minutesUntilIdle minutes
without input to &quot;Idle&quot; (see &apos;corvale settings&apos;).
Stopping books the time up to the last tick and writes the database (the
main one, or FILE); so do sleep, power-off and a switch to another user, and
a write happens every 15 minutes. On a terminal one line shows the front
application, its document with its time, and the total; --quiet, or output
that is not a terminal, shows nothing. Only one tracker may run per
database.
The desktop is what the session offers (--platform x11|wayland picks one):
on Wayland the front window comes from zwlr_foreign_toplevel_manager_v1
(sway and other wlroots desktops), else Corvale&apos;s KWin script, else its
GNOME Shell extension (scripts/install-desktop-integration installs both);
idle time from ext_idle_notifier_v1, else org_kde_kwin_idle, else
org.gnome.Mutter.IdleMonitor; the lock from the desktop&apos;s screen saver and
logind. Without any of them X11 is used as before. The sources in use are
named on standard error at the start, with what is not watched and why.
Every booked interval also goes to the history, History.sqlite beside the
database, committed at least every 30 seconds (CORVALE_HISTORY_COMMIT_SECONDS
sets another period; every second period while only the interval in front
grows) and at every write of the database; a start after a kill
or a power cut adds what was committed after the last write, and says so.
--no-history keeps none. With a shared folder set (&apos;corvale settings
syncFolder&apos;), the main database&apos;s history is also published there for the
other machines, at the start, every five minutes, after each write of the
database and at the end (see &apos;corvale machines --help&apos;).
Exit status: 0 after a clean stop, 1 when the database could not be
written or another tracker runs, 2 for a wrong command line or no display.
</source>
        <translation>Startet den Timer und verfolgt die vordere Anwendung und das vordere Fenster der Arbeitsumgebung zehnmal in der Sekunde, bis er angehalten wird: durch --for SECONDS, durch SIGINT (Strg-C), SIGTERM oder SIGHUP. Jeder Fenstertitel ist ein Dokument mit einem eigenen Timer unter seiner Anwendung; ein Fenster, dessen Titel sich ändert (ein Wechsel des Tabs), geht mit dem Dokument des neuen Titels weiter (die Einstellung followWindowRenames lässt es stattdessen den Timer umbenennen). Zeit ohne etwas im Vordergrund geht an die Arbeitsumgebung („Desktop“) und nach minutesUntilIdle Minuten ohne Eingabe an „Idle“ (siehe &apos;corvale settings&apos;).
Das Anhalten bucht die Zeit bis zum letzten Takt und schreibt die Datenbank (die Hauptdatenbank oder FILE); ebenso Ruhezustand, Ausschalten und ein Wechsel zu einem anderen Benutzer, und alle 15 Minuten wird geschrieben. Auf einem Terminal zeigt eine Zeile die vordere Anwendung, ihr Dokument mit seiner Zeit und die Summe; --quiet oder eine Ausgabe, die kein Terminal ist, zeigt nichts. Je Datenbank darf nur eine Aufzeichnung laufen.
Die Arbeitsumgebung ist, was die Sitzung bietet (--platform x11|wayland wählt eine): unter Wayland kommt das vordere Fenster von zwlr_foreign_toplevel_manager_v1 (sway und andere wlroots-Umgebungen), sonst vom KWin-Skript von Corvale, sonst von seiner GNOME-Shell-Erweiterung (scripts/install-desktop-integration installiert beide); die Leerlaufzeit von ext_idle_notifier_v1, sonst org_kde_kwin_idle, sonst org.gnome.Mutter.IdleMonitor; die Sperre vom Bildschirmschoner der Arbeitsumgebung und von logind. Ohne all das wird wie bisher X11 verwendet. Die benutzten Quellen werden beim Start auf der Standardfehlerausgabe genannt, mit dem, was nicht beobachtet wird, und warum.
Jeder gebuchte Zeitabschnitt geht auch in den Verlauf, History.sqlite neben der Datenbank, mindestens alle 30 Sekunden festgeschrieben (CORVALE_HISTORY_COMMIT_SECONDS setzt einen anderen Abstand; jeden zweiten Abstand, solange nur der vordere Zeitabschnitt wächst) und bei jedem Schreiben der Datenbank; ein Start nach einem Abbruch oder Stromausfall addiert, was nach dem letzten Schreiben festgeschrieben wurde, und sagt das. --no-history führt keinen. Ist ein geteilter Ordner gesetzt (&apos;corvale settings syncFolder&apos;), wird der Verlauf der Hauptdatenbank auch dort für die anderen Rechner veröffentlicht: beim Start, alle fünf Minuten, nach jedem Schreiben der Datenbank und am Ende (siehe &apos;corvale machines --help&apos;).
Rückgabewert: 0 nach einem sauberen Anhalten, 1, wenn die Datenbank nicht geschrieben werden konnte oder eine andere Aufzeichnung läuft, 2 bei einer falschen Befehlszeile oder ohne Display.
</translation>
    </message>
    <message>
        <source>the History page sums the histories of all the machines sharing syncFolder</source>
        <translation>die Seite „Verlauf“ summiert die Verläufe aller Rechner, die syncFolder teilen</translation>
    </message>
    <message>
        <source>the history could not be published to %1: the folder did not answer within %2 seconds, and is given up on</source>
        <translation>der Verlauf konnte nicht nach %1 veröffentlicht werden: der Ordner hat nicht innerhalb von %2 Sekunden geantwortet und wird aufgegeben</translation>
    </message>
</context>
<context>
    <name>corvale::AppPropertiesWindow</name>
    <message>
        <source>Leave this application out of the list</source>
        <translation>Diese Anwendung aus der Liste weglassen</translation>
    </message>
    <message>
        <source>Its time goes to “Private”, without its name or window titles.
Timers it already has stay until you delete them.</source>
        <translation>Ihre Zeit geht an „Private“, ohne ihren Namen und ohne Fenstertitel.
Ihre bisherigen Timer bleiben, bis Sie sie löschen.</translation>
    </message>
    <message>
        <source>Rename:</source>
        <translation>Umbenennen:</translation>
    </message>
    <message>
        <source>Show as</source>
        <translation>Anzeigen als</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Timer-Gruppen:</translation>
    </message>
    <message>
        <source>Record window titles</source>
        <translation>Fenstertitel aufzeichnen</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regel</translation>
    </message>
    <message>
        <source>Application:</source>
        <translation>Anwendung:</translation>
    </message>
    <message>
        <source>Name as Corvale shows it</source>
        <translation>Name, wie Corvale ihn zeigt</translation>
    </message>
    <message>
        <source>Names separated by commas</source>
        <translation>Namen, durch Kommas getrennt</translation>
    </message>
    <message>
        <source>Existing timer sets are offered as you type; any name is accepted.</source>
        <translation>Vorhandene Timer-Gruppen werden beim Tippen angeboten; jeder Name ist erlaubt.</translation>
    </message>
    <message>
        <source>Problem with the name</source>
        <translation>Problem mit dem Namen</translation>
    </message>
    <message>
        <source>Off: the application&apos;s time is kept as a whole, without window timers and without its window titles.</source>
        <translation>Aus: die Zeit der Anwendung wird als Ganzes geführt, ohne Fenster-Timer und ohne ihre Fenstertitel.</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Timer-Gruppen</translation>
    </message>
</context>
<context>
    <name>corvale::ApplicationBusAdaptor</name>
    <message>
        <source>Corvale has no action named %1</source>
        <translation>Corvale hat keine Aktion namens %1</translation>
    </message>
</context>
<context>
    <name>corvale::BusFrontWindowSource</name>
    <message>
        <source>run scripts/install-desktop-integration, then log out and in again</source>
        <translation>scripts/install-desktop-integration ausführen, dann ab- und wieder anmelden</translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension does not answer, and GNOME Shell does not say why (%1): %2</source>
        <translation>die GNOME-Shell-Erweiterung von Corvale antwortet nicht, und GNOME Shell sagt nicht, warum (%1): %2</translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension is not installed: %1</source>
        <translation>die GNOME-Shell-Erweiterung von Corvale ist nicht installiert: %1</translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension is disabled: run &apos;gnome-extensions enable %1&apos;</source>
        <translation>die GNOME-Shell-Erweiterung von Corvale ist ausgeschaltet: &apos;gnome-extensions enable %1&apos; ausführen</translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension failed with the error &quot;%1&quot;: %2</source>
        <translation>die GNOME-Shell-Erweiterung von Corvale ist mit dem Fehler „%1“ gescheitert: %2</translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension was refused as out of date for GNOME Shell %1: run scripts/install-desktop-integration, which installs the build for this shell, then log out and in again</source>
        <translation>die GNOME-Shell-Erweiterung von Corvale wurde als veraltet für GNOME Shell %1 abgelehnt: scripts/install-desktop-integration ausführen, das die Fassung für diese Shell installiert, dann ab- und wieder anmelden</translation>
    </message>
    <message>
        <source>(version unknown)</source>
        <translation>(Version unbekannt)</translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension is installed (state %1) but does not answer%2: %3</source>
        <translation>die GNOME-Shell-Erweiterung von Corvale ist installiert (Zustand %1), antwortet aber nicht%2: %3</translation>
    </message>
    <message>
        <source>cannot take the name %1 on the session bus (is another tracker running?)</source>
        <translation>der Name %1 auf dem Sitzungsbus kann nicht belegt werden (läuft eine andere Aufzeichnung?)</translation>
    </message>
    <message>
        <source>KWin did not load %1: %2</source>
        <translation>KWin hat %1 nicht geladen: %2</translation>
    </message>
    <message>
        <source>KWin loaded %1 but does not run it</source>
        <translation>KWin hat %1 geladen, führt es aber nicht aus</translation>
    </message>
    <message>
        <source>the GNOME Shell extension does not answer: %1</source>
        <translation>die GNOME-Shell-Erweiterung antwortet nicht: %1</translation>
    </message>
</context>
<context>
    <name>corvale::CVLabelViewController</name>
    <message>
        <source>Label:</source>
        <translation>Markierung:</translation>
    </message>
    <message>
        <source>No Colour</source>
        <translation>Keine Farbe</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
</context>
<context>
    <name>corvale::CVProjectFooterBox</name>
    <message>
        <source>New Timer Set</source>
        <translation>Neue Timer-Gruppe</translation>
    </message>
    <message>
        <source>Make a timer set and name it</source>
        <translation>Eine Timer-Gruppe anlegen und benennen</translation>
    </message>
    <message>
        <source>Delete Timer Set</source>
        <translation>Timer-Gruppe löschen</translation>
    </message>
    <message>
        <source>Delete the selected timer set, after a question</source>
        <translation>Die ausgewählte Timer-Gruppe nach einer Rückfrage löschen</translation>
    </message>
</context>
<context>
    <name>corvale::CVProjectListMenu</name>
    <message>
        <source>Timer &amp;Set</source>
        <translation>Timer-&amp;Gruppe</translation>
    </message>
    <message>
        <source>New Timer Set</source>
        <translation>Neue Timer-Gruppe</translation>
    </message>
    <message>
        <source>Rename Timer Set</source>
        <translation>Timer-Gruppe umbenennen</translation>
    </message>
    <message>
        <source>Delete Timer Set…</source>
        <translation>Timer-Gruppe löschen …</translation>
    </message>
    <message>
        <source>Freeze Timer Set</source>
        <translation>Timer-Gruppe einfrieren</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>Label Colour</source>
        <translation>Farbmarkierung</translation>
    </message>
</context>
<context>
    <name>corvale::CVSearchField</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Show only the programs and windows whose names contain the text (Ctrl+F)</source>
        <translation>Nur die Programme und Fenster anzeigen, deren Namen den Text enthalten (Strg+F)</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Empty the field and show every timer again</source>
        <translation>Das Feld leeren und wieder jeden Timer anzeigen</translation>
    </message>
</context>
<context>
    <name>corvale::CVWindow</name>
    <message>
        <source>Corvale</source>
        <translation>Corvale</translation>
    </message>
    <message>
        <source>Timer sets</source>
        <translation>Timer-Gruppen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Clear Timers</source>
        <translation>Timer zurücksetzen</translation>
    </message>
    <message>
        <source>Import Database…</source>
        <translation>Datenbank importieren …</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>CSV exportieren …</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy Sum of Times</source>
        <translation>Summe der Zeiten kopieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation>Sofort löschen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Einfrieren</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Alle aufklappen</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Alle zuklappen</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>About Corvale</source>
        <translation>Über Corvale</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Timer</source>
        <translation>&amp;Timer</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Set every timer back to zero</source>
        <translation>Jeden Timer auf null setzen</translation>
    </message>
    <message>
        <source>More controls</source>
        <translation>Weitere Bedienelemente</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Zeiten</translation>
    </message>
    <message>
        <source>Hide below</source>
        <translation>Ausblenden unter</translation>
    </message>
    <message>
        <source>Hide programs with less time than this</source>
        <translation>Programme mit weniger Zeit als dieser ausblenden</translation>
    </message>
    <message>
        <source>Every program is shown</source>
        <translation>Jedes Programm wird angezeigt</translation>
    </message>
    <message>
        <source>Programs with less time than %1 are hidden</source>
        <translation>Programme mit weniger Zeit als %1 werden ausgeblendet</translation>
    </message>
    <message>
        <source>No cutoff</source>
        <translation>Keine Untergrenze</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Timers</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>The timers since the last reset</source>
        <translation>Die Timer seit dem letzten Zurücksetzen</translation>
    </message>
    <message>
        <source>Your day and week in pictures (Ctrl+H)</source>
        <translation>Ihr Tag und Ihre Woche in Bildern (Strg+H)</translation>
    </message>
</context>
<context>
    <name>corvale::DayBarsChart</name>
    <message>
        <source>%1 h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Idle: %1</source>
        <translation>Leerlauf: %1</translation>
    </message>
</context>
<context>
    <name>corvale::DayTimeline</name>
    <message>
        <source>In use on more than one machine at once: %1–%2 (%3)</source>
        <translation>Auf mehr als einem Rechner zugleich in Gebrauch: %1–%2 (%3)</translation>
    </message>
</context>
<context>
    <name>corvale::DesktopShell</name>
    <message>
        <source>&lt;h3&gt;Corvale&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Tracks the time spent in each application and window.&lt;/p&gt;&lt;p&gt;Licence: %2&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Corvale&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Erfasst die Zeit in jeder Anwendung und jedem Fenster.&lt;/p&gt;&lt;p&gt;Lizenz: %2&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Corvale</source>
        <translation>Über Corvale</translation>
    </message>
</context>
<context>
    <name>corvale::HistoryAppModel</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
</context>
<context>
    <name>corvale::HistorySetModel</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Timer set</source>
        <translation>Timer-Gruppe</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
</context>
<context>
    <name>corvale::HistoryView</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Colour by timer set</source>
        <translation>Nach Timer-Gruppe färben</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren …</translation>
    </message>
    <message>
        <source>Save what is shown as an HTML page or as CSV</source>
        <translation>Das Angezeigte als HTML-Seite oder als CSV-Datei speichern</translation>
    </message>
    <message>
        <source>HTML Page…</source>
        <translation>HTML-Seite …</translation>
    </message>
    <message>
        <source>CSV…</source>
        <translation>CSV …</translation>
    </message>
    <message>
        <source>Applications and windows</source>
        <translation>Anwendungen und Fenster</translation>
    </message>
    <message>
        <source>The time of each application and its windows in the period shown</source>
        <translation>Die Zeit jeder Anwendung und ihrer Fenster im angezeigten Zeitraum</translation>
    </message>
    <message>
        <source>Timer sets</source>
        <translation>Timer-Gruppen</translation>
    </message>
    <message>
        <source>The time of each timer set in the period shown</source>
        <translation>Die Zeit jeder Timer-Gruppe im angezeigten Zeitraum</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Show a day</source>
        <translation>Einen Tag anzeigen</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Show a week</source>
        <translation>Eine Woche anzeigen</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Show a month</source>
        <translation>Einen Monat anzeigen</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Show a range of days</source>
        <translation>Einen Zeitraum von Tagen anzeigen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>The period before (Alt+Left)</source>
        <translation>Der Zeitraum davor (Alt+Links)</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>The period of today</source>
        <translation>Der Zeitraum von heute</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>The period after (Alt+Right)</source>
        <translation>Der Zeitraum danach (Alt+Rechts)</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Last day of the range</source>
        <translation>Letzter Tag des Zeitraums</translation>
    </message>
    <message>
        <source>First day of the range</source>
        <translation>Erster Tag des Zeitraums</translation>
    </message>
    <message>
        <source>A day of the period</source>
        <translation>Ein Tag des Zeitraums</translation>
    </message>
    <message>
        <source>All machines</source>
        <translation>Alle Rechner</translation>
    </message>
    <message>
        <source>Sum the histories of your other machines, from the shared folder, with this one&apos;s</source>
        <translation>Die Verläufe Ihrer anderen Rechner aus dem geteilten Ordner mit dem dieses Rechners summieren</translation>
    </message>
</context>
<context>
    <name>corvale::HistoryViewController</name>
    <message>
        <source>Nothing of the timer set “%1” was recorded</source>
        <translation>Von der Timer-Gruppe „%1“ wurde nichts aufgezeichnet</translation>
    </message>
    <message>
        <source>Nothing was recorded</source>
        <translation>Es wurde nichts aufgezeichnet</translation>
    </message>
    <message>
        <source>%1 on %2.</source>
        <translation>%1 am %2.</translation>
    </message>
    <message>
        <source>%1 from %2 to %3.</source>
        <translation>%1 vom %2 bis %3.</translation>
    </message>
    <message>
        <source>The history cannot be read: %1
The file is left as it is.</source>
        <translation>Der Verlauf kann nicht gelesen werden: %1
Die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>Active %1 · Idle %2</source>
        <translation>Aktiv %1 · Leerlauf %2</translation>
    </message>
    <message>
        <source>Timer set “%1”</source>
        <translation>Timer-Gruppe „%1“</translation>
    </message>
    <message>
        <source>In no timer set</source>
        <translation>In keiner Timer-Gruppe</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>Timeline of %1</source>
        <translation>Tagesablauf von %1</translation>
    </message>
    <message>
        <source>Stretches: %1, from %2 to %3; active %4, idle %5. The list below gives each application&apos;s time.</source>
        <translation>Abschnitte: %1, von %2 bis %3; aktiv %4, Leerlauf %5. Die Liste darunter nennt die Zeit jeder Anwendung.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Active time per day, %1</source>
        <translation>Aktive Zeit pro Tag, %1</translation>
    </message>
    <message>
        <source>nothing is shown</source>
        <translation>nichts wird angezeigt</translation>
    </message>
    <message>
        <source>Corvale %1</source>
        <translation>Corvale %1</translation>
    </message>
    <message>
        <source>Export the history shown</source>
        <translation>Den angezeigten Verlauf exportieren</translation>
    </message>
    <message>
        <source>The history could not be exported to %1.</source>
        <translation>Der Verlauf konnte nicht nach %1 exportiert werden.</translation>
    </message>
    <message>
        <source>This machine</source>
        <translation>Dieser Rechner</translation>
    </message>
    <message>
        <source>Machine %1</source>
        <translation>Rechner %1</translation>
    </message>
    <message>
        <source>%1 machines</source>
        <translation>%1 Rechner</translation>
    </message>
    <message>
        <source>%1 on two at once</source>
        <translation>%1 auf zweien zugleich</translation>
    </message>
    <message>
        <source>A lane for each machine: %1; on two at once %2.</source>
        <translation>Eine Spur je Rechner: %1; auf zweien zugleich %2.</translation>
    </message>
</context>
<context>
    <name>corvale::KeyboardShortcutsDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
</context>
<context>
    <name>corvale::LogindPowerWatcher</name>
    <message>
        <source>no system bus (%1)</source>
        <translation>kein Systembus (%1)</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>nicht verbunden</translation>
    </message>
    <message>
        <source>logind is not on the system bus</source>
        <translation>logind ist nicht auf dem Systembus</translation>
    </message>
</context>
<context>
    <name>corvale::MainWindowController</name>
    <message>
        <source>Timer still running.</source>
        <translation>Der Timer läuft noch.</translation>
    </message>
    <message>
        <source>There is a timer currently running. Corvale must remain open in order to keep track of time. Are you sure you wish to quit?</source>
        <translation>Gerade läuft ein Timer. Corvale muss geöffnet bleiben, um die Zeit zu erfassen. Möchten Sie wirklich beenden?</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Remain Open</source>
        <translation>Geöffnet lassen</translation>
    </message>
    <message>
        <source>Set every timer back to zero (last cleared %1)</source>
        <translation>Jeden Timer auf null setzen (zuletzt zurückgesetzt %1)</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pause the timer (Ctrl+T)</source>
        <translation>Den Timer anhalten (Strg+T)</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Start the timer (Ctrl+T)</source>
        <translation>Den Timer starten (Strg+T)</translation>
    </message>
    <message>
        <source>No timer matches the search</source>
        <translation>Kein Timer passt zur Suche</translation>
    </message>
    <message>
        <source>Drag rows of All Timers onto this timer set to add them</source>
        <translation>Ziehen Sie Zeilen aus „Alle Timer“ auf diese Timer-Gruppe, um sie hinzuzufügen</translation>
    </message>
    <message>
        <source>Counting the time of the window in front</source>
        <translation>Die Zeit des vorderen Fensters wird gezählt</translation>
    </message>
    <message>
        <source>Press Start (Ctrl+T) to count the time of the window in front</source>
        <translation>Drücken Sie „Starten“ (Strg+T), um die Zeit des vorderen Fensters zu zählen</translation>
    </message>
    <message>
        <source>Delete selected times</source>
        <translation>Ausgewählte Zeiten löschen</translation>
    </message>
    <message>
        <source>Are you sure you wish permanently delete the selected timing rows?</source>
        <translation>Möchten Sie die ausgewählten Zeilen wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>corvale::PrefGeneralPage</name>
    <message>
        <source>Tracking</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>Count time without input as Idle after</source>
        <translation>Zeit ohne Eingabe als „Idle“ zählen nach</translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>Minutes until idle</source>
        <translation>Minuten bis zum Leerlauf</translation>
    </message>
    <message>
        <source>A window&apos;s new title renames its timer (no tabs)</source>
        <translation>Ein neuer Fenstertitel benennt dessen Timer um (keine Tabs)</translation>
    </message>
    <message>
        <source>Show Corvale in:</source>
        <translation>Corvale anzeigen in:</translation>
    </message>
    <message>
        <source>The taskbar and the tray</source>
        <translation>Taskleiste und Systemabschnitt</translation>
    </message>
    <message>
        <source>The taskbar only</source>
        <translation>Nur Taskleiste</translation>
    </message>
    <message>
        <source>The tray only</source>
        <translation>Nur Systemabschnitt</translation>
    </message>
    <message>
        <source>Start Corvale when I log in</source>
        <translation>Corvale bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Corvale could not change its start at login.</source>
        <translation>Corvale konnte den Start bei der Anmeldung nicht ändern.</translation>
    </message>
    <message>
        <source>Start the timer when Corvale starts</source>
        <translation>Den Timer beim Start von Corvale starten</translation>
    </message>
    <message>
        <source>Sum and copying</source>
        <translation>Summe und Kopieren</translation>
    </message>
    <message>
        <source>Count Idle in the sum of all timers</source>
        <translation>„Idle“ in der Summe aller Timer mitzählen</translation>
    </message>
    <message>
        <source>Count Corvale&apos;s own time in the sum of all timers</source>
        <translation>Corvales eigene Zeit in der Summe aller Timer mitzählen</translation>
    </message>
    <message>
        <source>Include seconds when copying times as words</source>
        <translation>Beim Kopieren von Zeiten in Worten die Sekunden einschließen</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Database file</source>
        <translation>Datenbankdatei</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>Move To…</source>
        <translation>Verschieben nach …</translation>
    </message>
    <message>
        <source>Save a Copy…</source>
        <translation>Kopie speichern …</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>Vorgabe verwenden</translation>
    </message>
    <message>
        <source>Copy the database to a new place and keep it there from now on.</source>
        <translation>Die Datenbank an einen neuen Ort kopieren und sie von nun an dort führen.</translation>
    </message>
    <message>
        <source>Write a copy of the timers, with the timer sets, to a file of your choice.</source>
        <translation>Eine Kopie der Timer mit den Timer-Gruppen in eine Datei Ihrer Wahl schreiben.</translation>
    </message>
    <message>
        <source>Keep the database in the default place again.</source>
        <translation>Die Datenbank wieder am vorgegebenen Ort führen.</translation>
    </message>
    <message>
        <source>Other machines</source>
        <translation>Andere Rechner</translation>
    </message>
    <message>
        <source>Share history with my other machines</source>
        <translation>Verlauf mit meinen anderen Rechnern teilen</translation>
    </message>
    <message>
        <source>Corvale writes this machine&apos;s history into a folder that Syncthing, Nextcloud or a network share keeps the same on each of your machines, and reads theirs from it.</source>
        <translation>Corvale schreibt den Verlauf dieses Rechners in einen Ordner, den Syncthing, Nextcloud oder eine Netzwerkfreigabe auf jedem Ihrer Rechner gleich hält, und liest den ihren von dort.</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Geteilter Ordner</translation>
    </message>
    <message>
        <source>A folder your sync engine shares</source>
        <translation>Ein Ordner, den Ihr Abgleichprogramm teilt</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Choose the shared folder</source>
        <translation>Den geteilten Ordner auswählen</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>This machine&apos;s name</source>
        <translation>Name dieses Rechners</translation>
    </message>
    <message>
        <source>What your other machines call this one; empty: its host name.</source>
        <translation>Wie Ihre anderen Rechner diesen nennen; leer: sein Hostname.</translation>
    </message>
    <message>
        <source>This machine:</source>
        <translation>Dieser Rechner:</translation>
    </message>
    <message>
        <source>Give This Machine a New Id</source>
        <translation>Diesem Rechner eine neue Kennung geben</translation>
    </message>
    <message>
        <source>For a copy of another system: this machine publishes under an id of its own from now on.</source>
        <translation>Für eine Kopie eines anderen Systems: dieser Rechner veröffentlicht von nun an unter einer eigenen Kennung.</translation>
    </message>
    <message>
        <source>Not published: %1</source>
        <translation>Nicht veröffentlicht: %1</translation>
    </message>
    <message>
        <source>Published at %1.</source>
        <translation>Veröffentlicht um %1.</translation>
    </message>
    <message>
        <source>The folder is not there: not synced yet, or a share not mounted.</source>
        <translation>Den Ordner gibt es nicht: noch nicht abgeglichen oder eine Freigabe nicht eingehängt.</translation>
    </message>
    <message>
        <source>No other machine has published into the folder yet.</source>
        <translation>Noch kein anderer Rechner hat in den Ordner veröffentlicht.</translation>
    </message>
    <message>
        <source>Other machines in the folder: %1.</source>
        <translation>Andere Rechner im Ordner: %1.</translation>
    </message>
    <message>
        <source>Another machine publishes under this machine&apos;s id (a copy of this system?), so the two replace each other&apos;s history. Give one of them a new id.</source>
        <translation>Ein anderer Rechner veröffentlicht unter der Kennung dieses Rechners (eine Kopie dieses Systems?), sodass beide den Verlauf des anderen ersetzen. Geben Sie einem der beiden eine neue Kennung.</translation>
    </message>
    <message>
        <source>Scheduled export</source>
        <translation>Geplanter Export</translation>
    </message>
    <message>
        <source>Export the timers and clear them on a schedule</source>
        <translation>Die Timer nach Zeitplan exportieren und zurücksetzen</translation>
    </message>
    <message>
        <source>On:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>At:</source>
        <translation>Um:</translation>
    </message>
    <message>
        <source>A CSV file</source>
        <translation>Eine CSV-Datei</translation>
    </message>
    <message>
        <source>A copy of the database</source>
        <translation>Eine Kopie der Datenbank</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Beides</translation>
    </message>
    <message>
        <source>What to write</source>
        <translation>Was geschrieben wird</translation>
    </message>
    <message>
        <source>Write:</source>
        <translation>Schreiben:</translation>
    </message>
    <message>
        <source>Folder of the scheduled files</source>
        <translation>Ordner der geplanten Dateien</translation>
    </message>
    <message>
        <source>Into:</source>
        <translation>Nach:</translation>
    </message>
    <message>
        <source>Save a copy of the timers and the timer sets.</source>
        <translation>Eine Kopie der Timer und der Timer-Gruppen speichern.</translation>
    </message>
    <message>
        <source>Corvale Copy.cvd</source>
        <translation>Corvale-Kopie.cvd</translation>
    </message>
    <message>
        <source>The copy could not be saved.</source>
        <translation>Die Kopie konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>corvale::PrefWindow</name>
    <message>
        <source>Corvale Preferences</source>
        <translation>Corvale – Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>Rules for applications, by the name Corvale shows for them:</source>
        <translation>Regeln für Anwendungen, nach dem Namen, den Corvale für sie zeigt:</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Hinzufügen …</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten …</translation>
    </message>
    <message>
        <source>Duplicate…</source>
        <translation>Duplizieren …</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>A window is private when its title holds one of:</source>
        <translation>Ein Fenster ist privat, wenn sein Titel eines davon enthält:</translation>
    </message>
</context>
<context>
    <name>corvale::PrivateTitlesField</name>
    <message>
        <source>Private window titles</source>
        <translation>Private Fenstertitel</translation>
    </message>
    <message>
        <source>Texts separated by commas</source>
        <translation>Texte, durch Kommas getrennt</translation>
    </message>
    <message>
        <source>A window whose title holds one of these texts, in any case, is booked as its application&apos;s “Private window”, and its title is kept nowhere.</source>
        <translation>Ein Fenster, dessen Titel einen dieser Texte in beliebiger Schreibweise enthält, wird als „Private window“ seiner Anwendung gebucht, und sein Titel wird nirgends aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>corvale::ProjectOutlineModel</name>
    <message>
        <source>All Timers</source>
        <translation>Alle Timer</translation>
    </message>
    <message>
        <source>Timer Sets</source>
        <translation>Timer-Gruppen</translation>
    </message>
</context>
<context>
    <name>corvale::SingleInstance</name>
    <message>
        <source>the folder for Corvale&apos;s socket is %1 since %2</source>
        <translation>der Ordner für Corvales Socket ist %1, da %2</translation>
    </message>
    <message>
        <source>Corvale is already running, but did not answer on the session bus: %1</source>
        <translation>Corvale läuft bereits, hat aber auf dem Sitzungsbus nicht geantwortet: %1</translation>
    </message>
    <message>
        <source>Corvale&apos;s socket cannot be made: %1</source>
        <translation>Corvales Socket kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>Corvale is starting elsewhere and holds %1; try again</source>
        <translation>Corvale startet gerade anderswo und hält %1; versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Corvale is already running, but did not answer on its socket %1 within %2 seconds</source>
        <translation>Corvale läuft bereits, hat aber auf seinem Socket %1 nicht innerhalb von %2 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>cannot listen on %1: %2</source>
        <translation>auf %1 kann nicht gelauscht werden: %2</translation>
    </message>
</context>
<context>
    <name>corvale::SumOfTimesLabel</name>
    <message>
        <source>Sum of times</source>
        <translation>Summe der Zeiten</translation>
    </message>
    <message>
        <source>Press to sum the whole view again; its menu copies the sum</source>
        <translation>Drücken summiert wieder die ganze Ansicht; das Menü kopiert die Summe</translation>
    </message>
    <message>
        <source>Click to sum the whole view; right-click to copy the sum</source>
        <translation>Klicken summiert die ganze Ansicht; Rechtsklick kopiert die Summe</translation>
    </message>
    <message>
        <source>Sum of times: %1</source>
        <translation>Summe der Zeiten: %1</translation>
    </message>
    <message>
        <source>Copy Sum of Times</source>
        <translation>Summe der Zeiten kopieren</translation>
    </message>
</context>
<context>
    <name>corvale::TimeOutlineModel</name>
    <message>
        <source>Window of %1</source>
        <translation>Fenster von %1</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>%1, frozen</source>
        <translation>%1, eingefroren</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Time of %1</source>
        <translation>Zeit von %1</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Time Spent</source>
        <translation>Verbrachte Zeit</translation>
    </message>
</context>
<context>
    <name>corvale::WindowDisplayModes</name>
    <message>
        <source>Show In</source>
        <translation>Anzeigen in</translation>
    </message>
    <message>
        <source>Show Corvale in the taskbar, the tray or both</source>
        <translation>Corvale in der Taskleiste, im Systemabschnitt oder in beiden anzeigen</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons: Corvale stays in the taskbar, and its tray icon comes back in a session that has a tray.</source>
        <translation>Diese Arbeitsumgebung zeigt keine Symbole im Systemabschnitt: Corvale bleibt in der Taskleiste, und sein Symbol kehrt in einer Sitzung mit Systemabschnitt zurück.</translation>
    </message>
</context>
</TS>
