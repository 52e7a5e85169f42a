<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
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
        <source>Block all websites</source>
        <translation>Blocca tutti i siti web</translation>
    </message>
    <message>
        <source>Block porn sites</source>
        <translation>Blocca siti porno</translation>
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
        <source>Import...</source>
        <translation>Importa...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>This is not a valid URL or keyword. Please check it and try again.</source>
        <translation>Non è un URL o una parola chiave valida. Controlla e riprova.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
</TS>
