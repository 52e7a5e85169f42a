<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>CheckExtensionWndCtrClass</name>
    <message>
        <source>Don&apos;t auto check browser extensions</source>
        <translation>Non controllare automaticamente le estensioni</translation>
    </message>
    <message>
        <source>Install Varnel Extensions</source>
        <translation>Installa le estensioni Varnel</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>To block access to websites, Varnel Corvanta requires extensions to be installed on your browsers.</source>
        <translation>Per bloccare l&apos;accesso ai siti web, Varnel Corvanta richiede che le estensioni siano installate nei tuoi browser.</translation>
    </message>
</context>
<context>
    <name>Corvanta</name>
    <message>
        <source>Check Browser Extensions</source>
        <translation>Controlla le estensioni del browser</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Controlla aggiornamenti</translation>
    </message>
    <message>
        <source>Disable App Lock</source>
        <translation>Disattiva il blocco app</translation>
    </message>
    <message>
        <source>Disable Web Bock</source>
        <translation>Disattiva il blocco web</translation>
    </message>
    <message>
        <source>Enable App Lock</source>
        <translation>Attiva il blocco app</translation>
    </message>
    <message>
        <source>Enable Web BLock</source>
        <translation>Attiva il blocco web</translation>
    </message>
    <message>
        <source>Export Configure...</source>
        <translation>Esporta configurazione...</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Registro dei tentativi falliti</translation>
    </message>
    <message>
        <source>Feedback and Support</source>
        <translation>Feedback e assistenza</translation>
    </message>
    <message>
        <source>Import Configure...</source>
        <translation>Importa configurazione...</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Open Main Window</source>
        <translation>Apri la finestra principale</translation>
    </message>
    <message>
        <source>Product FAQ</source>
        <translation>Domande frequenti</translation>
    </message>
    <message>
        <source>Quickly Add URLs to Block</source>
        <translation>Aggiungi rapidamente URL da bloccare</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Salva file</translation>
    </message>
    <message>
        <source>Show Log in Explorer</source>
        <translation>Mostra il registro nel file manager</translation>
    </message>
    <message>
        <source>The configuration could not be saved to this file.</source>
        <translation>Impossibile salvare la configurazione in questo file.</translation>
    </message>
    <message>
        <source>The configuration file is corrupted and cannot be imported.</source>
        <translation>Il file di configurazione è danneggiato e non può essere importato.</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Guida utente</translation>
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
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
</context>
<context>
    <name>IKmUpdatesService</name>
    <message>
        <source>A new version (%1) is available.</source>
        <translation>È disponibile una nuova versione (%1).</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>Il controllo degli aggiornamenti non è riuscito.</translation>
    </message>
    <message>
        <source>Update checks are not set up in this build.</source>
        <translation>Il controllo degli aggiornamenti non è configurato in questa versione.</translation>
    </message>
    <message>
        <source>You are using the latest version (%1).</source>
        <translation>Stai usando la versione più recente (%1).</translation>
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
        <translation>Pulsante</translation>
    </message>
</context>
<context>
    <name>QNetWorkProcess</name>
    <message>
        <source> is available!</source>
        <translation>!</translation>
    </message>
    <message>
        <source> is now available---</source>
        <translation> è ora disponibile: </translation>
    </message>
    <message>
        <source>. Would you like to download it now?</source>
        <translation>. Vuoi scaricarla ora?</translation>
    </message>
    <message>
        <source>A new version of </source>
        <translation>È disponibile una nuova versione di </translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Aggiornamento software</translation>
    </message>
    <message>
        <source>The network connection failed. Please check your connection and try again.</source>
        <translation>La connessione di rete non è riuscita. Controlla la connessione e riprova.</translation>
    </message>
    <message>
        <source>is currently the newest version available.</source>
        <translation>è la versione più recente disponibile.</translation>
    </message>
    <message>
        <source>you have </source>
        <translation>hai la </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Eccezioni</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>TXT file</source>
        <translation>File TXT</translation>
    </message>
</context>
<context>
    <name>RnAboutCtr</name>
    <message>
        <source>Copyright © 2026 Varnel. All rights reserved.</source>
        <translation>Copyright © 2026 Varnel. Tutti i diritti riservati.</translation>
    </message>
    <message>
        <source>More Info...</source>
        <translation>Maggiori informazioni...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
</context>
<context>
    <name>RnAllInfoRoom</name>
    <message>
        <source>The browsers take all web rules in one message of at most 1 MB. Not all of these entries fit into it.
Entries added: %1
Entries not added: %2</source>
        <translation>I browser ricevono tutte le regole web in un unico messaggio di al massimo 1 MB. Non tutte queste voci vi rientrano.
Voci aggiunte: %1
Voci non aggiunte: %2</translation>
    </message>
</context>
<context>
    <name>RnAppLockCtr</name>
    <message>
        <source>%1 is already in the list.</source>
        <translation>%1 è già nell&apos;elenco.</translation>
    </message>
    <message>
        <source>%1 starts other programs (a shell, a sandbox, an interpreter or an opener). Locking it would lock everything it starts, so it is not added.</source>
        <translation>%1 avvia altri programmi (una shell, una sandbox, un interprete o un programma di apertura). Bloccarlo bloccherebbe tutto ciò che avvia, quindi non viene aggiunto.</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tutti i file</translation>
    </message>
    <message>
        <source>Programs and launchers</source>
        <translation>Programmi e avviatori</translation>
    </message>
</context>
<context>
    <name>RnCheckExtensionWndCtr</name>
    <message>
        <source>Install</source>
        <translation>Installa</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installata</translation>
    </message>
</context>
<context>
    <name>RnCustomMenuWidgetClass</name>
    <message>
        <source>锁定单个exe(请务必找到精准的exe)</source>
        <translation>Blocca un solo programma (scegli il file esatto)</translation>
    </message>
    <message>
        <source>锁定整个目录下的exe</source>
        <translation>Blocca tutti i programmi della cartella</translation>
    </message>
</context>
<context>
    <name>RnErrorLogWndCtr</name>
    <message>
        <source>App Name</source>
        <translation>Nome app</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Registro dei tentativi falliti</translation>
    </message>
    <message>
        <source>Failed Time</source>
        <translation>Ora del tentativo</translation>
    </message>
</context>
<context>
    <name>RnExceptionsWndCtr</name>
    <message>
        <source>Always Allow</source>
        <translation>Consenti sempre</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Blocca sempre</translation>
    </message>
</context>
<context>
    <name>RnForgetWndCtr</name>
    <message>
        <source>, then you will get a one-time used secret code.</source>
        <translation>, quindi riceverai un codice segreto monouso.</translation>
    </message>
    <message>
        <source>Forget Password</source>
        <translation>Password dimenticata</translation>
    </message>
    <message>
        <source>Incorrect secret code!</source>
        <translation>Codice segreto errato!</translation>
    </message>
    <message>
        <source>Please use the email you used to place the order and send us the order information to</source>
        <translation>Usa l&apos;indirizzo email con cui hai effettuato l&apos;ordine e inviaci le informazioni dell&apos;ordine a</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reimposta</translation>
    </message>
    <message>
        <source>Secret Code</source>
        <translation>Codice segreto</translation>
    </message>
</context>
<context>
    <name>RnListView</name>
    <message>
        <source>To get started, please drag and drop app here or add it by clicking + button.</source>
        <translation>Per iniziare, trascina qui un&apos;applicazione o aggiungila con il pulsante +.</translation>
    </message>
</context>
<context>
    <name>RnMessageShowCtrClass</name>
    <message>
        <source>RnMessageShowCtr</source>
        <translation>Finestra dei messaggi</translation>
    </message>
    <message>
        <source>send</source>
        <translation>Invia</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtr</name>
    <message>
        <source>Forget</source>
        <translation>Dimenticata</translation>
    </message>
    <message>
        <source>Incorrect password!</source>
        <translation>Password errata!</translation>
    </message>
    <message>
        <source>is locked</source>
        <translation>è bloccato</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtrClass</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Dimenticata</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Type your Varnel Corvanta Password</source>
        <translation>Digita la password di Varnel Corvanta</translation>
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
        <translation>NON dimenticare la password. L&apos;assistenza Varnel non può reimpostarla né recuperarla se la dimentichi. Annotala prima di fare clic su Invia.</translation>
    </message>
    <message>
        <source>I have read and I understand this warning.</source>
        <translation>Ho letto e compreso questo avviso.</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>Non è consentita una password vuota.</translation>
    </message>
    <message>
        <source>Launch at System Startup</source>
        <translation>Avvia all&apos;avvio del sistema</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Please set your Corvanta password. This will be used to unlock the blocked applications and program settings.</source>
        <translation>Imposta la password di Corvanta. Servirà per sbloccare le applicazioni bloccate e le impostazioni del programma.</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Those passwords don&apos;t match, please try again!</source>
        <translation>Le password non corrispondono, riprova!</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>ATTENZIONE</translation>
    </message>
</context>
<context>
    <name>RnPopularUrls</name>
    <message>
        <source>Dating Sites</source>
        <translation>Siti di incontri</translation>
    </message>
    <message>
        <source>Email Sites</source>
        <translation>Siti di posta elettronica</translation>
    </message>
    <message>
        <source>Gambling Sites</source>
        <translation>Siti di gioco d&apos;azzardo</translation>
    </message>
    <message>
        <source>Games Sites</source>
        <translation>Siti di giochi</translation>
    </message>
    <message>
        <source>News Sites</source>
        <translation>Siti di notizie</translation>
    </message>
    <message>
        <source>Porn Sites</source>
        <translation>Siti porno</translation>
    </message>
    <message>
        <source>Proxy Sites</source>
        <translation>Siti proxy</translation>
    </message>
    <message>
        <source>Search Engines</source>
        <translation>Motori di ricerca</translation>
    </message>
    <message>
        <source>Shopping Sites</source>
        <translation>Siti di shopping</translation>
    </message>
    <message>
        <source>Social Sites</source>
        <translation>Social network</translation>
    </message>
    <message>
        <source>Video Sites</source>
        <translation>Siti di video</translation>
    </message>
</context>
<context>
    <name>RnPreferencesWndCtr</name>
    <message>
        <source>A new password applied</source>
        <translation>La nuova password è stata applicata</translation>
    </message>
    <message>
        <source>After leaving your Computer for</source>
        <translation>Dopo aver lasciato il computer per</translation>
    </message>
    <message>
        <source>App Lock</source>
        <translation>Blocco app</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Password attuale</translation>
    </message>
    <message>
        <source>Customize lock background image</source>
        <translation>Personalizza l&apos;immagine di sfondo del blocco</translation>
    </message>
    <message>
        <source>Disable CMD</source>
        <translation>Disattiva il terminale</translation>
    </message>
    <message>
        <source>Disable System Settings</source>
        <translation>Disattiva le impostazioni di sistema</translation>
    </message>
    <message>
        <source>Disable TaskMgr</source>
        <translation>Disattiva il monitor di sistema</translation>
    </message>
    <message>
        <source>Disable guest browsing mode (requires browser restart)</source>
        <translation>Disattiva la modalità ospite</translation>
    </message>
    <message>
        <source>Disable private browsing mode</source>
        <translation>Disattiva la navigazione privata</translation>
    </message>
    <message>
        <source>Enable automatic lock after leaving your Computer</source>
        <translation>Blocca automaticamente quando lasci il computer</translation>
    </message>
    <message>
        <source>Enable automatic lock when app is deactivated</source>
        <translation>Blocca automaticamente quando l&apos;app non è più attiva</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>Non è consentita una password vuota.</translation>
    </message>
    <message>
        <source>Launch at system startup</source>
        <translation>Avvia all&apos;avvio del sistema</translation>
    </message>
    <message>
        <source>Lock Browser when the extension is disabled or uninstalled</source>
        <translation>Blocca il browser quando l&apos;estensione viene disattivata o disinstallata</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Nuova password</translation>
    </message>
    <message>
        <source>No image Selected</source>
        <translation>Nessuna immagine selezionata</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Please enter a URL</source>
        <translation>Inserisci un URL</translation>
    </message>
    <message>
        <source>Please enter a web address that starts with http:// or https://.</source>
        <translation>Inserisci un indirizzo web che inizi con http:// o https://.</translation>
    </message>
    <message>
        <source>Please enter the correct current password.</source>
        <translation>Inserisci la password attuale corretta.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Prohibit removing or disabling Varnel Web Blocker (require browser restart)</source>
        <translation>Impedisci la rimozione o la disattivazione di Varnel Web Blocker</translation>
    </message>
    <message>
        <source>Redirect to a custom URL when website is blocked</source>
        <translation>Reindirizza a un URL personalizzato quando un sito è bloccato</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Ripeti la password</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Cambia</translation>
    </message>
    <message>
        <source>Reset Password</source>
        <translation>Cambia password</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in guest browsing mode.</source>
        <translation>Il blocco web non funziona nella modalità ospite.</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in private browsing mode.</source>
        <translation>Il blocco web non funziona nella navigazione privata.</translation>
    </message>
    <message>
        <source>The setting could not be changed. It needs administrator rights, and the request for them was refused or is not possible here.</source>
        <translation>Non è stato possibile modificare l&apos;impostazione. Richiede i diritti di amministratore e la richiesta è stata rifiutata o qui non è possibile.</translation>
    </message>
    <message>
        <source>The two passwords you entered must be the same.</source>
        <translation>Le due password inserite devono coincidere.</translation>
    </message>
    <message>
        <source>Unchecking will automatically remove Varnel Web Blocker extension. Re-checking triggers automatic reinstallation.</source>
        <translation>Togliendo la spunta l&apos;estensione Varnel Web Blocker viene rimossa automaticamente. Rimettendola viene reinstallata automaticamente.</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Blocco web</translation>
    </message>
    <message>
        <source>When the blocked app is deactivated for</source>
        <translation>Quando l&apos;app bloccata è inattiva da</translation>
    </message>
    <message>
        <source>mins, it will be auto locked.</source>
        <translation>min, viene bloccata automaticamente.</translation>
    </message>
    <message>
        <source>mins, the blocked apps will be auto locked.</source>
        <translation>min, le app bloccate vengono bloccate automaticamente.</translation>
    </message>
    <message>
        <source>restart browser required</source>
        <translation>riavvio del browser necessario</translation>
    </message>
</context>
<context>
    <name>RnQuickAddURLCtr</name>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Quickly Add URLs</source>
        <translation>Aggiungi URL rapidamente</translation>
    </message>
    <message>
        <source>You can add up to 100 websittes at a time</source>
        <translation>Puoi aggiungere fino a 100 siti web alla volta</translation>
    </message>
</context>
<context>
    <name>RnScheduleListItem</name>
    <message>
        <source>Custom</source>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Ogni giorno</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>Invalid time schedule!</source>
        <translation>Orario non valido!</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sab</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dom</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domenica</translation>
    </message>
    <message>
        <source>Thur</source>
        <translation>Gio</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>Fine settimana</translation>
    </message>
    <message>
        <source>Working Day</source>
        <translation>Giorni feriali</translation>
    </message>
    <message>
        <source>to</source>
        <translation>a</translation>
    </message>
</context>
<context>
    <name>RnScheduleWndCtr</name>
    <message>
        <source>Add Schedule</source>
        <translation>Aggiungi programma</translation>
    </message>
    <message>
        <source>Click &quot;Add Schedule&quot; button to create your schedule.</source>
        <translation>Fai clic sul pulsante «Aggiungi programma» per creare il tuo programma.</translation>
    </message>
    <message>
        <source>Custom Schedule</source>
        <translation>Programma personalizzato</translation>
    </message>
    <message>
        <source>General Schedule</source>
        <translation>Programma generale</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Programma</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this app.</source>
        <translation>Attiva «Programma personalizzato» per personalizzare il programma di questa applicazione.</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this website.</source>
        <translation>Attiva «Programma personalizzato» per personalizzare il programma di questo sito web.</translation>
    </message>
</context>
<context>
    <name>RnStartupGuard</name>
    <message>
        <source>%1 cannot start: the lock that keeps a second copy from running cannot be taken. The log says why.</source>
        <translation>%1 non può avviarsi: non è possibile ottenere il blocco che impedisce l&apos;avvio di una seconda copia. Il registro ne indica il motivo.</translation>
    </message>
</context>
<context>
    <name>RnTitleBar</name>
    <message>
        <source>App Lock</source>
        <translation>Blocco app</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Pianifica</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Blocco web</translation>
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
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Blocca sempre</translation>
    </message>
    <message>
        <source>Block all websites</source>
        <translation>Blocca tutti i siti web</translation>
    </message>
    <message>
        <source>Block porn sites</source>
        <translation>Blocca siti porno</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Svuota</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>Inserisci URL o parola chiave</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Follow Schedule</source>
        <translation>Segui la pianificazione</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>Importa TXT</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importa...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Salva file</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>Impossibile salvare l’elenco in questo file.</translation>
    </message>
    <message>
        <source>This is not a valid URL or keyword. Please check it and try again.</source>
        <translation>Non è un URL o una parola chiave valida. Controlla e riprova.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation>Sblocca</translation>
    </message>
</context>
<context>
    <name>RnWebListCtr</name>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>Inserisci URL o parola chiave</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>Importa TXT</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importa...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Salva file</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>Impossibile salvare l&apos;elenco in questo file.</translation>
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
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importa...</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
</TS>
