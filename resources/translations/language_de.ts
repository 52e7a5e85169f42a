<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>CheckExtensionWndCtrClass</name>
    <message>
        <source>Don&apos;t auto check browser extensions</source>
        <translation>Browser-Erweiterungen nicht automatisch prüfen</translation>
    </message>
    <message>
        <source>Install Varnel Extensions</source>
        <translation>Varnel-Erweiterungen installieren</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>To block access to websites, Varnel Corvanta requires extensions to be installed on your browsers.</source>
        <translation>Um den Zugriff auf Websites zu sperren, benötigt Varnel Corvanta in Ihren Browsern installierte Erweiterungen.</translation>
    </message>
</context>
<context>
    <name>Corvanta</name>
    <message>
        <source>Check Browser Extensions</source>
        <translation>Browsererweiterungen prüfen</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Disable App Lock</source>
        <translation>App-Sperre ausschalten</translation>
    </message>
    <message>
        <source>Disable Web Bock</source>
        <translation>Web-Sperre ausschalten</translation>
    </message>
    <message>
        <source>Enable App Lock</source>
        <translation>App-Sperre einschalten</translation>
    </message>
    <message>
        <source>Enable Web BLock</source>
        <translation>Web-Sperre einschalten</translation>
    </message>
    <message>
        <source>Export Configure...</source>
        <translation>Konfiguration exportieren...</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Protokoll fehlgeschlagener Versuche</translation>
    </message>
    <message>
        <source>Feedback and Support</source>
        <translation>Feedback und Support</translation>
    </message>
    <message>
        <source>Import Configure...</source>
        <translation>Konfiguration importieren...</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Open Main Window</source>
        <translation>Hauptfenster öffnen</translation>
    </message>
    <message>
        <source>Product FAQ</source>
        <translation>Häufige Fragen zum Produkt</translation>
    </message>
    <message>
        <source>Quickly Add URLs to Block</source>
        <translation>Zu sperrende URLs schnell hinzufügen</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Show Log in Explorer</source>
        <translation>Protokoll im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>The configuration could not be saved to this file.</source>
        <translation>Die Konfiguration konnte nicht in diese Datei gespeichert werden.</translation>
    </message>
    <message>
        <source>The configuration file is corrupted and cannot be imported.</source>
        <translation>Die Konfigurationsdatei ist beschädigt und kann nicht importiert werden.</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
</context>
<context>
    <name>CorvantaClass</name>
    <message>
        <source>Varnel Corvanta</source>
        <translation>Varnel Corvanta</translation>
    </message>
</context>
<context>
    <name>General</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
</context>
<context>
    <name>IKmUpdatesService</name>
    <message>
        <source>A new version (%1) is available.</source>
        <translation>Eine neue Version (%1) ist verfügbar.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Update checks are not set up in this build.</source>
        <translation>In dieser Ausgabe ist keine Suche nach Updates eingerichtet.</translation>
    </message>
    <message>
        <source>You are using the latest version (%1).</source>
        <translation>Sie verwenden die neueste Version (%1).</translation>
    </message>
</context>
<context>
    <name>KmMaskWidgetClass</name>
    <message>
        <source>KmMaskWidget</source>
        <translation>KmMaskWidget</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>Schaltfläche</translation>
    </message>
</context>
<context>
    <name>QNetWorkProcess</name>
    <message>
        <source> is available!</source>
        <translation> ist verfügbar!</translation>
    </message>
    <message>
        <source> is now available---</source>
        <translation> ist jetzt verfügbar – </translation>
    </message>
    <message>
        <source>. Would you like to download it now?</source>
        <translation>. Möchten Sie sie jetzt herunterladen?</translation>
    </message>
    <message>
        <source>A new version of </source>
        <translation>Eine neue Version von </translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Software-Aktualisierung</translation>
    </message>
    <message>
        <source>The network connection failed. Please check your connection and try again.</source>
        <translation>Die Netzwerkverbindung ist fehlgeschlagen. Bitte prüfen Sie Ihre Verbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>is currently the newest version available.</source>
        <translation>ist die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>you have </source>
        <translation>Sie haben </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Ausnahmen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>TXT file</source>
        <translation>TXT-Datei</translation>
    </message>
</context>
<context>
    <name>RnAboutCtr</name>
    <message>
        <source>Copyright © 2026 Varnel. All rights reserved.</source>
        <translation>Copyright © 2026 Varnel. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>More Info...</source>
        <translation>Weitere Infos...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>RnAllInfoRoom</name>
    <message>
        <source>The browsers take all web rules in one message of at most 1 MB. Not all of these entries fit into it.
Entries added: %1
Entries not added: %2</source>
        <translation>Die Browser nehmen alle Web-Regeln in einer einzigen Nachricht von höchstens 1 MB entgegen. Nicht alle dieser Einträge passen hinein.
Hinzugefügte Einträge: %1
Nicht hinzugefügte Einträge: %2</translation>
    </message>
</context>
<context>
    <name>RnAppLockCtr</name>
    <message>
        <source>%1 is already in the list.</source>
        <translation>%1 ist bereits in der Liste.</translation>
    </message>
    <message>
        <source>%1 starts other programs (a shell, a sandbox, an interpreter or an opener). Locking it would lock everything it starts, so it is not added.</source>
        <translation>%1 startet andere Programme (eine Shell, eine Sandbox, einen Interpreter oder ein Öffnungsprogramm). Es zu sperren, würde alles sperren, was es startet; daher wird es nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Programs and launchers</source>
        <translation>Programme und Starter</translation>
    </message>
</context>
<context>
    <name>RnCheckExtensionWndCtr</name>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
</context>
<context>
    <name>RnCustomMenuWidgetClass</name>
    <message>
        <source>锁定单个exe(请务必找到精准的exe)</source>
        <translation>Ein einzelnes Programm sperren (genau die richtige Datei wählen)</translation>
    </message>
    <message>
        <source>锁定整个目录下的exe</source>
        <translation>Alle Programme im Ordner sperren</translation>
    </message>
</context>
<context>
    <name>RnErrorLogWndCtr</name>
    <message>
        <source>App Name</source>
        <translation>App-Name</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Protokoll der Fehlversuche</translation>
    </message>
    <message>
        <source>Failed Time</source>
        <translation>Zeitpunkt</translation>
    </message>
</context>
<context>
    <name>RnExceptionsWndCtr</name>
    <message>
        <source>Always Allow</source>
        <translation>Immer zulassen</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Immer blockieren</translation>
    </message>
</context>
<context>
    <name>RnForgetWndCtr</name>
    <message>
        <source>, then you will get a one-time used secret code.</source>
        <translation>, dann erhalten Sie einen einmal gültigen Geheimcode.</translation>
    </message>
    <message>
        <source>Forget Password</source>
        <translation>Passwort vergessen</translation>
    </message>
    <message>
        <source>Incorrect secret code!</source>
        <translation>Falscher Geheimcode!</translation>
    </message>
    <message>
        <source>Please use the email you used to place the order and send us the order information to</source>
        <translation>Bitte senden Sie uns von der E-Mail-Adresse, mit der Sie bestellt haben, die Bestellinformationen an</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Secret Code</source>
        <translation>Geheimcode</translation>
    </message>
</context>
<context>
    <name>RnListView</name>
    <message>
        <source>To get started, please drag and drop app here or add it by clicking + button.</source>
        <translation>Ziehen Sie zum Start eine App hierher oder fügen Sie sie mit der Schaltfläche + hinzu.</translation>
    </message>
</context>
<context>
    <name>RnMessageShowCtrClass</name>
    <message>
        <source>RnMessageShowCtr</source>
        <translation>Nachrichtenfenster</translation>
    </message>
    <message>
        <source>send</source>
        <translation>Senden</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtr</name>
    <message>
        <source>Forget</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>Incorrect password!</source>
        <translation>Falsches Passwort!</translation>
    </message>
    <message>
        <source>is locked</source>
        <translation>ist gesperrt</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtrClass</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Type your Varnel Corvanta Password</source>
        <translation>Geben Sie Ihr Varnel Corvanta-Passwort ein</translation>
    </message>
    <message>
        <source>Varnel Corvanta</source>
        <translation>Varnel Corvanta</translation>
    </message>
</context>
<context>
    <name>RnPasswordSetWndCtr</name>
    <message>
        <source>DO NOT forget your password. Varnel Support cannot reset or retrieve the password once you forget it. You can make a note of the password before clicking the submit.</source>
        <translation>Vergessen Sie Ihr Passwort NICHT. Der Varnel-Support kann ein vergessenes Passwort weder zurücksetzen noch wiederherstellen. Notieren Sie sich das Passwort, bevor Sie auf Senden klicken.</translation>
    </message>
    <message>
        <source>I have read and I understand this warning.</source>
        <translation>Ich habe diese Warnung gelesen und verstanden.</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>Ein leeres Passwort ist nicht erlaubt.</translation>
    </message>
    <message>
        <source>Launch at System Startup</source>
        <translation>Beim Systemstart ausführen</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Please set your Corvanta password. This will be used to unlock the blocked applications and program settings.</source>
        <translation>Bitte legen Sie Ihr Corvanta-Passwort fest. Damit werden gesperrte Anwendungen und die Programmeinstellungen entsperrt.</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Those passwords don&apos;t match, please try again!</source>
        <translation>Die Passwörter stimmen nicht überein, bitte versuchen Sie es erneut!</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>WARNUNG</translation>
    </message>
</context>
<context>
    <name>RnPopularUrls</name>
    <message>
        <source>Dating Sites</source>
        <translation>Dating-Seiten</translation>
    </message>
    <message>
        <source>Email Sites</source>
        <translation>E-Mail-Seiten</translation>
    </message>
    <message>
        <source>Gambling Sites</source>
        <translation>Glücksspielseiten</translation>
    </message>
    <message>
        <source>Games Sites</source>
        <translation>Spieleseiten</translation>
    </message>
    <message>
        <source>News Sites</source>
        <translation>Nachrichtenseiten</translation>
    </message>
    <message>
        <source>Porn Sites</source>
        <translation>Pornoseiten</translation>
    </message>
    <message>
        <source>Proxy Sites</source>
        <translation>Proxy-Seiten</translation>
    </message>
    <message>
        <source>Search Engines</source>
        <translation>Suchmaschinen</translation>
    </message>
    <message>
        <source>Shopping Sites</source>
        <translation>Shopping-Seiten</translation>
    </message>
    <message>
        <source>Social Sites</source>
        <translation>Soziale Netzwerke</translation>
    </message>
    <message>
        <source>Video Sites</source>
        <translation>Videoseiten</translation>
    </message>
</context>
<context>
    <name>RnPreferencesWndCtr</name>
    <message>
        <source>A new password applied</source>
        <translation>Das neue Passwort gilt jetzt</translation>
    </message>
    <message>
        <source>After leaving your Computer for</source>
        <translation>Wenn Sie den Computer verlassen haben seit</translation>
    </message>
    <message>
        <source>App Lock</source>
        <translation>App-Sperre</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Aktuelles Passwort</translation>
    </message>
    <message>
        <source>Customize lock background image</source>
        <translation>Eigenes Hintergrundbild für die Sperre</translation>
    </message>
    <message>
        <source>Disable CMD</source>
        <translation>Terminal deaktivieren</translation>
    </message>
    <message>
        <source>Disable System Settings</source>
        <translation>Systemeinstellungen deaktivieren</translation>
    </message>
    <message>
        <source>Disable TaskMgr</source>
        <translation>Systemmonitor deaktivieren</translation>
    </message>
    <message>
        <source>Disable guest browsing mode (requires browser restart)</source>
        <translation>Gastmodus deaktivieren</translation>
    </message>
    <message>
        <source>Disable private browsing mode</source>
        <translation>Privaten Modus deaktivieren</translation>
    </message>
    <message>
        <source>Enable automatic lock after leaving your Computer</source>
        <translation>Automatisch sperren, wenn Sie den Computer verlassen</translation>
    </message>
    <message>
        <source>Enable automatic lock when app is deactivated</source>
        <translation>Automatisch sperren, wenn die App nicht mehr aktiv ist</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>Ein leeres Passwort ist nicht erlaubt.</translation>
    </message>
    <message>
        <source>Launch at system startup</source>
        <translation>Beim Systemstart ausführen</translation>
    </message>
    <message>
        <source>Lock Browser when the extension is disabled or uninstalled</source>
        <translation>Browser sperren, wenn die Erweiterung deaktiviert oder entfernt wird</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>No image Selected</source>
        <translation>Kein Bild ausgewählt</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Please enter a URL</source>
        <translation>Bitte eine Adresse eingeben</translation>
    </message>
    <message>
        <source>Please enter a web address that starts with http:// or https://.</source>
        <translation>Bitte geben Sie eine Webadresse ein, die mit http:// oder https:// beginnt.</translation>
    </message>
    <message>
        <source>Please enter the correct current password.</source>
        <translation>Bitte geben Sie das richtige aktuelle Passwort ein.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Prohibit removing or disabling Varnel Web Blocker (require browser restart)</source>
        <translation>Entfernen oder Deaktivieren von Varnel Web Blocker verhindern</translation>
    </message>
    <message>
        <source>Redirect to a custom URL when website is blocked</source>
        <translation>Bei gesperrten Websites zu einer eigenen Adresse umleiten</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Passwort wiederholen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Reset Password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in guest browsing mode.</source>
        <translation>Die Web-Sperre wirkt im Gastmodus nicht.</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in private browsing mode.</source>
        <translation>Die Web-Sperre wirkt im privaten Modus nicht.</translation>
    </message>
    <message>
        <source>The setting could not be changed. It needs administrator rights, and the request for them was refused or is not possible here.</source>
        <translation>Die Einstellung konnte nicht geändert werden. Dafür sind Administratorrechte nötig, und die Anfrage danach wurde abgelehnt oder ist hier nicht möglich.</translation>
    </message>
    <message>
        <source>The two passwords you entered must be the same.</source>
        <translation>Die beiden eingegebenen Passwörter müssen gleich sein.</translation>
    </message>
    <message>
        <source>Unchecking will automatically remove Varnel Web Blocker extension. Re-checking triggers automatic reinstallation.</source>
        <translation>Ohne Häkchen wird die Erweiterung Varnel Web Blocker automatisch entfernt. Mit erneutem Häkchen wird sie automatisch wieder installiert.</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Web-Sperre</translation>
    </message>
    <message>
        <source>When the blocked app is deactivated for</source>
        <translation>Wenn die gesperrte App nicht aktiv ist seit</translation>
    </message>
    <message>
        <source>mins, it will be auto locked.</source>
        <translation>Min., wird sie automatisch gesperrt.</translation>
    </message>
    <message>
        <source>mins, the blocked apps will be auto locked.</source>
        <translation>Min., werden die gesperrten Apps automatisch gesperrt.</translation>
    </message>
    <message>
        <source>restart browser required</source>
        <translation>Browser-Neustart erforderlich</translation>
    </message>
</context>
<context>
    <name>RnQuickAddURLCtr</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Quickly Add URLs</source>
        <translation>URLs schnell hinzufügen</translation>
    </message>
    <message>
        <source>You can add up to 100 websittes at a time</source>
        <translation>Sie können bis zu 100 Websites auf einmal hinzufügen</translation>
    </message>
</context>
<context>
    <name>RnScheduleListItem</name>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Invalid time schedule!</source>
        <translation>Ungültiger Zeitplan!</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Thur</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>Wochenende</translation>
    </message>
    <message>
        <source>Working Day</source>
        <translation>Arbeitstage</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
</context>
<context>
    <name>RnScheduleWndCtr</name>
    <message>
        <source>Add Schedule</source>
        <translation>Zeitplan hinzufügen</translation>
    </message>
    <message>
        <source>Click &quot;Add Schedule&quot; button to create your schedule.</source>
        <translation>Klicken Sie auf „Zeitplan hinzufügen“, um Ihren Zeitplan zu erstellen.</translation>
    </message>
    <message>
        <source>Custom Schedule</source>
        <translation>Eigener Zeitplan</translation>
    </message>
    <message>
        <source>General Schedule</source>
        <translation>Allgemeiner Zeitplan</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this app.</source>
        <translation>Schalten Sie „Eigener Zeitplan“ ein, um für diese App einen eigenen Zeitplan festzulegen.</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this website.</source>
        <translation>Schalten Sie „Eigener Zeitplan“ ein, um für diese Website einen eigenen Zeitplan festzulegen.</translation>
    </message>
</context>
<context>
    <name>RnStartupGuard</name>
    <message>
        <source>%1 cannot start: the lock that keeps a second copy from running cannot be taken. The log says why.</source>
        <translation>%1 kann nicht starten: Die Sperre, die einen zweiten Start verhindert, lässt sich nicht setzen. Den Grund nennt das Protokoll.</translation>
    </message>
</context>
<context>
    <name>RnTitleBar</name>
    <message>
        <source>App Lock</source>
        <translation>App-Sperre</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Web-Sperre</translation>
    </message>
</context>
<context>
    <name>RnTitlebarClass</name>
    <message>
        <source>Varnel Corvanta</source>
        <translation>Varnel Corvanta</translation>
    </message>
</context>
<context>
    <name>RnWebBlockCtr</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Immer blockieren</translation>
    </message>
    <message>
        <source>Block all websites</source>
        <translation>Alle Websites blockieren</translation>
    </message>
    <message>
        <source>Block porn sites</source>
        <translation>Pornoseiten blockieren</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>URL oder Stichwort</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Follow Schedule</source>
        <translation>Nach Zeitplan</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>TXT importieren</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>Die Liste konnte nicht in diese Datei gespeichert werden.</translation>
    </message>
    <message>
        <source>This is not a valid URL or keyword. Please check it and try again.</source>
        <translation>Dies ist keine gültige URL und kein gültiges Stichwort. Bitte prüfen Sie die Eingabe und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation>Nicht blockieren</translation>
    </message>
</context>
<context>
    <name>RnWebListCtr</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>URL oder Stichwort</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>TXT importieren</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>Die Liste konnte nicht in dieser Datei gespeichert werden.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
<context>
    <name>RnWebListCtrClass</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
</TS>
