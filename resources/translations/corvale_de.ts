<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>KeyboardShortcutsDialog</name>
    <message>
        <source>Back to the outline from the search field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the selection, or abort a rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open or close a row</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RulesCommand</name>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No rules. &apos;corvale rules add NAME --block&apos; adds one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--rename needs the name to book the application under</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--categories needs the names of timer sets, separated by commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--block books nothing under the application&apos;s name: it goes without --rename, --categories and --no-titles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>say what the rule does: --block, --rename NEW, --categories &quot;A, B&quot; or --no-titles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is a rule for &apos;%1&apos; already; --replace replaces it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no rule for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed the rule for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale</name>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: it was not opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a special file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, not a file that can be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2; a file of more than %3 is not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 grew past %2 while it was read; it is not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the data folder %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed binary property list: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsupported format version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad integer sizes in the trailer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad object count or top object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the offset table lies outside the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>truncated length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reference to object %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reference cycle at object %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nesting deeper than %1 levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>object %1 lies outside the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>objects are shared too often</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an array runs past the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a dictionary runs past the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a dictionary key is not a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed real</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>date out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data runs past the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keyed-archive references (UID) are not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sets are not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown object type 0x%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>truncated integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>integer beyond 64 bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a string runs past the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an ASCII string holds a non-ASCII byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a string holds an unpaired surrogate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a UTF-8 text file (contains NUL bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not valid UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text before the &lt;plist&gt; element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the root element is &lt;%1&gt;, not &lt;plist&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>content after &lt;/plist&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends where a value was expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text where a value was expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a value was expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends inside a &lt;dict&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text inside a &lt;dict&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;%1&gt; where a &lt;key&gt; was expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; has no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown element &lt;%1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed XML declaration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsupported encoding %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unterminated DOCTYPE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends before &lt;/%1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends inside an element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed entity reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>malformed character reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>character reference beyond Unicode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>character reference to an invalid character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown entity &amp;%1;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes without keyboard or mouse input after which time goes to &quot;Idle&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time without input goes to &quot;Idle&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sum of times counts &quot;Idle&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sum of times counts Corvale itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>times copied in words carry their seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a new title of the same window renames its timer, instead of switching to the document of that title (tabs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time of day of the scheduled export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export and then clear the timers on the chosen days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>what the scheduled export writes: 0 CSV, 1 database, 2 both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>days of the scheduled export: names (mon,thu) or a sum of Sunday 1, Monday 2, Tuesday 4, Wednesday 8, Thursday 16, Friday 32, Saturday 64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folder of the scheduled export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 shows the taskbar entry, 0 hides it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the tray item is shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the timer was running when last started or stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start the timer at the next launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start the timer whenever the desktop application starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the main database file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>applications shown expanded in the window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>block, rename and category rules per application (corvale rules edits them)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>where the main window was left: frame, divider, time column, sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a window whose title holds one of these texts (in any case) is booked as &quot;Private window&quot;, without its title; texts separated by commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is being written by another process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot lock %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving the time database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvale could not take a %1 inhibitor from logind: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the front window is followed through X11 only, so native Wayland windows are not seen: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>idle time is not watched: %1 did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no desktop to track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the compositor offers no %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KWin&apos;s scripting (org.kde.KWin /Scripting) is not on the session bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the KWin script is not installed (run scripts/install-desktop-integration)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension does not answer (install it with scripts/install-desktop-integration, then log in again)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KWin script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNOME Shell extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>front window: %1, idle: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>idle time is not watched: the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle, and org.gnome.Mutter.IdleMonitor is not on the session bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>idle time is not watched: Xwayland cannot tell it, and the compositor offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle, and org.gnome.Mutter.IdleMonitor is not on the session bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the front window cannot be followed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the front window cannot be followed: no Wayland display answers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the front window cannot be followed: neither a Wayland nor an X display answers (WAYLAND_DISPLAY and DISPLAY)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set: this is no Wayland session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot connect to the Wayland display %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Wayland display %1 does not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no Wayland source follows the front window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the compositor withdrew %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvale lost the connection to the Wayland compositor; the front application is no longer followed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an extension is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the display name cannot be parsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the display has no such screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the X server cannot be reached or refused the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No X display: DISPLAY is not set (Corvale tracks an X11 desktop; under Wayland it needs Xwayland)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the X display &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop layer needs a running application object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection to the X display was lost; the front application is no longer followed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write the UUID registry: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Frozen %1)</source>
        <comment>after a frozen timer&apos;s name, with the day it was frozen</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>total
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>project
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>selected
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>found
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sleep, shutdown and session changes are not watched: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop cannot report them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the hours, minutes and seconds of a time in words</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minus %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database file (reset %1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no timers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a flat-layout file with an &quot;Apps&quot; array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds nothing that can be read as a timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replacing timers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing timers will replace all current timers. Your current timers will be saved in a backup file next to the Corvale database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace the timers with those of &quot;%1&quot;, the last of %2 files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No backup of the current timers could be written; nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set storage database location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database could not be copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the database: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the UUID registry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a directory, not a database file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read and could not be moved aside to %2 (%3); it is not written over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unreadable database %1 was kept as %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2. The file is kept: before the next save it is moved aside under a dated name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a flat-layout file with an &quot;Apps&quot; array; it was read only in part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped flat-layout entries that hold no time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Exporting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Timers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you wish to clear the currently visible timers?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds a property list whose root is not a dictionary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown periodicFormatType %1 - writing both files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scheduled export to %1 failed; the timers are kept for the next run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scheduled export could not be written; the timers are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipping a database entry without an application record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvale could not write %1; the previous file is kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>recovered %n minute(s) booked after the last save</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recovered %n second(s) booked after the last save</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reading the format version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a history of format version %2, which a newer Corvale writes (this one reads version %3 and older)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>making the file again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history %1 lost its log while tracking; it is opened again, and nothing is lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history %1 was removed while tracking; it is made again from what this run holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was replaced while tracking, and cannot be moved aside: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history %1 was replaced while tracking; it is made again from what this run holds, and the other file is kept as %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was removed while tracking, and cannot be made again: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reading its tables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a Corvale history: it holds the tables %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>checking it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file could not be opened again (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged (%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file could not be opened again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pending saves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Timers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the projects file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The timer set “%1” will be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected timer set?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project list cannot be written as a property list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application</source>
        <comment>a column of copied timers</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <comment>a column of copied timers</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original Name</source>
        <comment>a column of copied timers: the name before a rename</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <comment>a column of copied timers</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace the rule?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a rule for “%1” already. Saving this one replaces it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This desktop keeps every window in the taskbar (Wayland), so Corvale stays there too. The setting is kept for an X11 session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Taskbar Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Taskbar Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Tray Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Tray Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count time without input as Idle after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes until idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A window&apos;s new title renames its timer (no tabs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Corvale in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The taskbar and the tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The taskbar only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tray only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Corvale when I log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvale could not change its start at login.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the timer when Corvale starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum and copying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count Idle in the sum of all timers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count Corvale&apos;s own time in the sum of all timers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include seconds when copying times as words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move To…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save a Copy…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the database to a new place and keep it there from now on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a copy of the timers, with the timer sets, to a file of your choice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the database in the default place again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the timers and clear them on a schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A CSV file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A copy of the database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What to write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder of the scheduled files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Into:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save a copy of the timers and the timer sets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvale Copy.cvd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ⇒ blocked</source>
        <comment>after a rule&apos;s application name: its time is not booked</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ⇒ %1</source>
        <comment>a rule&apos;s new name after its application&apos;s</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1)</source>
        <comment>a rule&apos;s timer sets after its names</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · no titles</source>
        <comment>after a rule&apos;s names: its windows&apos; titles are not kept</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A rule needs the name of an application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active</source>
        <comment>the rule editor&apos;s column: whether a rule applies</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <comment>the rule editor&apos;s column: what a rule does</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Time Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asks first (on standard input, unless --yes), then removes every timer, sets
the last reset date to now, writes the main database (or FILE, which must
exist) and says how many timers went. Projects keep their members. Exit
status 1 when the answer was no or the file could not be written, 2 when the
database cannot be read (it is left as it is) or no answer could be read.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleared %1 and %2 (%3 in all) in %4
</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n application timer(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n window timer(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>cannot read the database %1: there is no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a flat-layout file with an &quot;Apps&quot; array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the database %1: %2. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as of its last save at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not saved yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, with what it committed to the history since</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a tracker is running (process %1); times are %2%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer on standard input; give --yes to %1 without asking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing was done: the answer was no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history could not be read, so the times are the database&apos;s alone: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no project is labelled &apos;%1&apos;; &apos;corvale projects&apos; lists them
usage: corvale %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the cutoff applies to &quot;%1&quot; only; a project is filtered by the search string alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: corvale COMMAND [ARGUMENTS]

Tracks the time spent in each application and window of the desktop,
and shows, exports and clears the timers.

Commands:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print this list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Run &apos;corvale COMMAND --help&apos; for its options and what it does.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: corvale </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;. Run &apos;corvale --help&apos; for the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the timers (table, json, html, rtf, tsv, text), or the history&apos;s days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the intervals of a day from the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove old intervals from the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list the projects with their colour and member count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the sum of times with its mode and label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write every timer to a CSV file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace the timers with a database file&apos;s, keeping a backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clear every timer and write the emptied database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list, add or remove the rules that block, rename or file applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print every setting, print one, or set one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: corvale %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--db needs a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format needs a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--search needs a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--cutoff needs a number of seconds, 0 or more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--project needs a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wrong number of arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes every application and window of the main database (or FILE, which
must exist) to the CSV file OUT, for a spreadsheet: UTF-16 with a byte-order
mark, the total on line 2, then one line per window with its application and
time. OUT is replaced as a whole or not at all.
With --history, OUT gets the history instead, for spreadsheets: UTF-8, a header
line, then one line per day, application and window with the date (YYYY-MM-DD),
application, window (&quot;(no window)&quot; for time without one), seconds and h:mm:ss;
all days, or those of --since DATE [--until DATE].
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--since and --until go with --history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;prune --before DATE&apos; removes from the history (History.sqlite beside the
database) every interval before the start of DATE (YYYY-MM-DD, local time);
an interval across that moment keeps its later part. The database and its
timers are not touched.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--before needs a date (YYYY-MM-DD), not &apos;%1&apos;
usage: corvale %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no history yet
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open the history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot prune the history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removed or shortened %1 intervals before %2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give one of --today, --yesterday, --week, --month, --since%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--until needs --since</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--until is before --since</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--since is after today; give --until too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAYS: with --today, --yesterday, --week (this week of the locale up to today),
--month (this month up to today) or --since DATE [--until DATE] (whole days
in the local time zone, YYYY-MM-DD, until today when --until is left out), the
report comes from the history (History.sqlite beside the database): the time
of each application and window in those days, under the names they had then,
so that resets, renames and freezes do not change it, and the total of each
day. &apos;table&apos; and &apos;json&apos; as above; &apos;csv&apos; prints one line per day, application
and window (as &apos;corvale export-csv --history&apos;).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; for a report of days
usage: corvale %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <comment>the last line of a report of days</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints the intervals of one day (today, or DATE as YYYY-MM-DD, in the local
time zone) from the history: start and end, the time, the application and
its window, joined where the same window went on. &apos;json&apos; prints [{&quot;start&quot;,
&quot;end&quot; (ISO 8601, UTC), &quot;seconds&quot;, &quot;app&quot;, &quot;window&quot; (null for none), &quot;idle&quot;}].
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a timeline is of one day
usage: corvale %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;
usage: corvale %2</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1; the previous timers are in %2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the projects could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history could not be told of the import: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads the projects file (&quot;Corvale Projects&quot; in the documents folder) and the
main database (or FILE), and prints one line per row of the project list: the
row (0 is &quot;All Timers&quot;, the whole store; row i + 1 is the i-th project), the
label, the colour tag (0 none, 1 to 6 the label colours; &apos;-&apos; for &quot;All
Timers&quot;, which has none) and the members: the timers the project lists, or
the applications of the store. &apos;corvale report --project LABEL&apos; shows a
project. A missing or unreadable projects file is an empty list. Nothing is
written.
</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV and database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a boolean (true, false, yes, no, 1 or 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an integer from %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a date (ISO 8601, such as 2026-03-27T19:00:00, or HH:mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a list of days (such as mon,thu) nor a number from 0 to 127</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (switched off)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (local time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this setting holds a list or a dictionary and cannot be typed in</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (true or false)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown setting &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot set %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not write the settings to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another Corvale is already running for %1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the lock file %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder %1 is not writable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no space is left on the disk of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the system gave no reason</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>corvale: no display to open the window on: %1.
Run &apos;corvale --help&apos; for the commands that work without one.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be made: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is open to other users</source>
        <translation type="unfinished"></translation>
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
sets another period) and at every write of the database; a start after a kill
or a power cut adds what was committed after the last write, and says so.
--no-history keeps none.
Exit status: 0 after a clean stop, 1 when the database could not be
written or another tracker runs, 2 for a wrong command line or no display.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--platform needs x11 or wayland, not &apos;%1&apos;
usage: corvale %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--for needs a number of seconds
usage: corvale %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--for needs a number of seconds, not &apos;%1&apos;
usage: corvale %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>track the desktop until stopped, saving to the database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot track: this corvale was built without the X11 desktop layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot track: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tracking with %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot track: this corvale was built without the Wayland desktop layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot track into %1: it is a directory; give the path of a database file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot track into %1: it is a loop of symbolic links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history is written again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history could not be written: %1 - tracking goes on into the database, and the history file is left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history could not be opened: %1 - tracking goes on into the database without it, and the history file is left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history could not be read for recovery: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history could not record what the database holds: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the display went away; stopping the timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no Wayland compositor answers at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qt&apos;s Wayland platform is not installed (Debian: qt6-wayland)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DISPLAY is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the X display %1 does not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qt&apos;s X11 platform is not installed (Debian: qt6-qpa-plugins)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::AppPropertiesWindow</name>
    <message>
        <source>Leave this application out of the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its time goes to “Private”, without its name or window titles.
Timers it already has stay until you delete them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record window titles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name as Corvale shows it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names separated by commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Existing timer sets are offered as you type; any name is accepted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problem with the name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off: the application&apos;s time is kept as a whole, without window timers and without its window titles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::ApplicationBusAdaptor</name>
    <message numerus="yes">
        <source>Corvale opens local files only; %n given file(s) left alone</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Corvale has no action named %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::BusFrontWindowSource</name>
    <message>
        <source>run scripts/install-desktop-integration, then log out and in again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension does not answer, and GNOME Shell does not say why (%1): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension is not installed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension is disabled: run &apos;gnome-extensions enable %1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension failed with the error &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension was refused as out of date for GNOME Shell %1: run scripts/install-desktop-integration, which installs the build for this shell, then log out and in again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(version unknown)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Corvale GNOME Shell extension is installed (state %1) but does not answer%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot take the name %1 on the session bus (is another tracker running?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KWin did not load %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KWin loaded %1 but does not run it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the GNOME Shell extension does not answer: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::CVLabelViewController</name>
    <message>
        <source>Label:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purple</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::CVProjectFooterBox</name>
    <message>
        <source>New Timer Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make a timer set and name it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Timer Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected timer set, after a question</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::CVProjectListMenu</name>
    <message>
        <source>Timer &amp;Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Timer Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename Timer Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Timer Set…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freeze Timer Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label Colour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::CVSearchField</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show only the programs and windows whose names contain the text (Ctrl+F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty the field and show every timer again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::CVWindow</name>
    <message>
        <source>Corvale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Timers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Database…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Sum of Times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Corvale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set every timer back to zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide programs with less time than this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every program is shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programs with less time than %1 are hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No cutoff</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::DesktopShell</name>
    <message>
        <source>&lt;h3&gt;Corvale&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Tracks the time spent in each application and window.&lt;/p&gt;&lt;p&gt;Licence: %2&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Corvale</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::KeyboardShortcutsDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::LogindPowerWatcher</name>
    <message>
        <source>no system bus (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logind is not on the system bus</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::MainWindowController</name>
    <message>
        <source>Timer still running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a timer currently running. Corvale must remain open in order to keep track of time. Are you sure you wish to quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remain Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set every timer back to zero (last cleared %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause the timer (Ctrl+T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the timer (Ctrl+T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No timer matches the search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag rows of All Timers onto this timer set to add them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counting the time of the window in front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Start (Ctrl+T) to count the time of the window in front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you wish permanently delete the selected timing rows?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::PrefWindow</name>
    <message>
        <source>Corvale Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules for applications, by the name Corvale shows for them:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A window is private when its title holds one of:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::PrivateTitlesField</name>
    <message>
        <source>Private window titles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texts separated by commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A window whose title holds one of these texts, in any case, is booked as its application&apos;s “Private window”, and its title is kept nowhere.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::ProjectOutlineModel</name>
    <message>
        <source>All Timers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer Sets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::SingleInstance</name>
    <message>
        <source>the folder for Corvale&apos;s socket is %1 since %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvale is already running, but did not answer on the session bus: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvale&apos;s socket cannot be made: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvale is starting elsewhere and holds %1; try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvale is already running, but did not answer on its socket %1 within %2 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot listen on %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::SumOfTimesLabel</name>
    <message>
        <source>Sum of times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press to sum the whole view again; its menu copies the sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to sum the whole view; right-click to copy the sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum of times: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Sum of Times</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::TimeOutlineModel</name>
    <message>
        <source>Window of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Application with %n window(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1, frozen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Spent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvale::WindowDisplayModes</name>
    <message>
        <source>Show In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Corvale in the taskbar, the tray or both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This desktop shows no tray icons: Corvale stays in the taskbar, and its tray icon comes back in a session that has a tray.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
