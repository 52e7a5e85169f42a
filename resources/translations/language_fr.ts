<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>CheckExtensionWndCtrClass</name>
    <message>
        <source>Don&apos;t auto check browser extensions</source>
        <translation>Ne pas vérifier automatiquement les extensions</translation>
    </message>
    <message>
        <source>Install Varnel Extensions</source>
        <translation>Installer les extensions Varnel</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>To block access to websites, Varnel Corvanta requires extensions to be installed on your browsers.</source>
        <translation>Pour bloquer l&apos;accès aux sites web, Varnel Corvanta a besoin d&apos;extensions installées dans vos navigateurs.</translation>
    </message>
</context>
<context>
    <name>Corvanta</name>
    <message>
        <source>Check Browser Extensions</source>
        <translation>Vérifier les extensions du navigateur</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Disable App Lock</source>
        <translation>Désactiver le verrouillage des applications</translation>
    </message>
    <message>
        <source>Disable Web Bock</source>
        <translation>Désactiver le blocage web</translation>
    </message>
    <message>
        <source>Enable App Lock</source>
        <translation>Activer le verrouillage des applications</translation>
    </message>
    <message>
        <source>Enable Web BLock</source>
        <translation>Activer le blocage web</translation>
    </message>
    <message>
        <source>Export Configure...</source>
        <translation>Exporter la configuration...</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Journal des tentatives échouées</translation>
    </message>
    <message>
        <source>Feedback and Support</source>
        <translation>Commentaires et assistance</translation>
    </message>
    <message>
        <source>Import Configure...</source>
        <translation>Importer la configuration...</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Open Main Window</source>
        <translation>Ouvrir la fenêtre principale</translation>
    </message>
    <message>
        <source>Product FAQ</source>
        <translation>FAQ du produit</translation>
    </message>
    <message>
        <source>Quickly Add URLs to Block</source>
        <translation>Ajouter rapidement des URL à bloquer</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>Show Log in Explorer</source>
        <translation>Afficher le journal dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>The configuration could not be saved to this file.</source>
        <translation>La configuration n&apos;a pas pu être enregistrée dans ce fichier.</translation>
    </message>
    <message>
        <source>The configuration file is corrupted and cannot be imported.</source>
        <translation>Le fichier de configuration est endommagé et ne peut pas être importé.</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Guide de l&apos;utilisateur</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
</context>
<context>
    <name>IKmUpdatesService</name>
    <message>
        <source>A new version (%1) is available.</source>
        <translation>Une nouvelle version (%1) est disponible.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>La recherche de mises à jour a échoué.</translation>
    </message>
    <message>
        <source>Update checks are not set up in this build.</source>
        <translation>La recherche de mises à jour n&apos;est pas configurée dans cette version.</translation>
    </message>
    <message>
        <source>You are using the latest version (%1).</source>
        <translation>Vous utilisez la dernière version (%1).</translation>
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
        <translation>Bouton</translation>
    </message>
</context>
<context>
    <name>QNetWorkProcess</name>
    <message>
        <source> is available!</source>
        <translation> est disponible !</translation>
    </message>
    <message>
        <source> is now available---</source>
        <translation> est maintenant disponible – </translation>
    </message>
    <message>
        <source>. Would you like to download it now?</source>
        <translation>. Voulez-vous la télécharger maintenant ?</translation>
    </message>
    <message>
        <source>A new version of </source>
        <translation>Une nouvelle version de </translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour du logiciel</translation>
    </message>
    <message>
        <source>The network connection failed. Please check your connection and try again.</source>
        <translation>La connexion réseau a échoué. Vérifiez votre connexion et réessayez.</translation>
    </message>
    <message>
        <source>is currently the newest version available.</source>
        <translation>est la dernière version disponible.</translation>
    </message>
    <message>
        <source>you have </source>
        <translation>vous avez la </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Exceptions</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>TXT file</source>
        <translation>Fichier TXT</translation>
    </message>
</context>
<context>
    <name>RnAboutCtr</name>
    <message>
        <source>Copyright © 2026 Varnel. All rights reserved.</source>
        <translation>Copyright © 2026 Varnel. Tous droits réservés.</translation>
    </message>
    <message>
        <source>More Info...</source>
        <translation>Plus d&apos;infos...</translation>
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
        <translation>Les navigateurs reçoivent toutes les règles web dans un seul message de 1 Mo au plus. Ces entrées n&apos;y tiennent pas toutes.
Entrées ajoutées : %1
Entrées non ajoutées : %2</translation>
    </message>
</context>
<context>
    <name>RnAppLockCtr</name>
    <message>
        <source>%1 is already in the list.</source>
        <translation>%1 figure déjà dans la liste.</translation>
    </message>
    <message>
        <source>%1 starts other programs (a shell, a sandbox, an interpreter or an opener). Locking it would lock everything it starts, so it is not added.</source>
        <translation>%1 lance d&apos;autres programmes (un shell, un bac à sable, un interpréteur ou un programme d&apos;ouverture). Le verrouiller verrouillerait tout ce qu&apos;il lance ; il n&apos;est donc pas ajouté.</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Programs and launchers</source>
        <translation>Programmes et lanceurs</translation>
    </message>
</context>
<context>
    <name>RnCheckExtensionWndCtr</name>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installée</translation>
    </message>
</context>
<context>
    <name>RnCustomMenuWidgetClass</name>
    <message>
        <source>锁定单个exe(请务必找到精准的exe)</source>
        <translation>Verrouiller un seul programme (choisissez le fichier exact)</translation>
    </message>
    <message>
        <source>锁定整个目录下的exe</source>
        <translation>Verrouiller tous les programmes du dossier</translation>
    </message>
</context>
<context>
    <name>RnErrorLogWndCtr</name>
    <message>
        <source>App Name</source>
        <translation>Nom de l&apos;application</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Journal des tentatives échouées</translation>
    </message>
    <message>
        <source>Failed Time</source>
        <translation>Heure de l&apos;échec</translation>
    </message>
</context>
<context>
    <name>RnExceptionsWndCtr</name>
    <message>
        <source>Always Allow</source>
        <translation>Toujours autoriser</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Toujours bloquer</translation>
    </message>
</context>
<context>
    <name>RnForgetWndCtr</name>
    <message>
        <source>, then you will get a one-time used secret code.</source>
        <translation>, vous recevrez alors un code secret à usage unique.</translation>
    </message>
    <message>
        <source>Forget Password</source>
        <translation>Mot de passe oublié</translation>
    </message>
    <message>
        <source>Incorrect secret code!</source>
        <translation>Code secret incorrect !</translation>
    </message>
    <message>
        <source>Please use the email you used to place the order and send us the order information to</source>
        <translation>Veuillez utiliser l&apos;adresse e-mail de votre commande et nous envoyer les informations de commande à</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Secret Code</source>
        <translation>Code secret</translation>
    </message>
</context>
<context>
    <name>RnListView</name>
    <message>
        <source>To get started, please drag and drop app here or add it by clicking + button.</source>
        <translation>Pour commencer, glissez-déposez une application ici ou ajoutez-la avec le bouton +.</translation>
    </message>
</context>
<context>
    <name>RnMessageShowCtrClass</name>
    <message>
        <source>RnMessageShowCtr</source>
        <translation>Fenêtre des messages</translation>
    </message>
    <message>
        <source>send</source>
        <translation>Envoyer</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtr</name>
    <message>
        <source>Forget</source>
        <translation>Oublié</translation>
    </message>
    <message>
        <source>Incorrect password!</source>
        <translation>Mot de passe incorrect !</translation>
    </message>
    <message>
        <source>is locked</source>
        <translation>est verrouillé</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtrClass</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Oublié</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Type your Varnel Corvanta Password</source>
        <translation>Saisissez votre mot de passe Varnel Corvanta</translation>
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
        <translation>N&apos;oubliez PAS votre mot de passe. Le support Varnel ne peut ni réinitialiser ni récupérer un mot de passe oublié. Notez-le avant de cliquer sur Valider.</translation>
    </message>
    <message>
        <source>I have read and I understand this warning.</source>
        <translation>J&apos;ai lu et compris cet avertissement.</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>Un mot de passe vide n&apos;est pas autorisé.</translation>
    </message>
    <message>
        <source>Launch at System Startup</source>
        <translation>Lancer au démarrage du système</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Please set your Corvanta password. This will be used to unlock the blocked applications and program settings.</source>
        <translation>Veuillez définir votre mot de passe Corvanta. Il servira à déverrouiller les applications bloquées et les paramètres du programme.</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Those passwords don&apos;t match, please try again!</source>
        <translation>Les mots de passe ne correspondent pas, veuillez réessayer !</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>AVERTISSEMENT</translation>
    </message>
</context>
<context>
    <name>RnPopularUrls</name>
    <message>
        <source>Dating Sites</source>
        <translation>Sites de rencontre</translation>
    </message>
    <message>
        <source>Email Sites</source>
        <translation>Sites de messagerie</translation>
    </message>
    <message>
        <source>Gambling Sites</source>
        <translation>Sites de jeux d&apos;argent</translation>
    </message>
    <message>
        <source>Games Sites</source>
        <translation>Sites de jeux</translation>
    </message>
    <message>
        <source>News Sites</source>
        <translation>Sites d&apos;actualités</translation>
    </message>
    <message>
        <source>Porn Sites</source>
        <translation>Sites pornographiques</translation>
    </message>
    <message>
        <source>Proxy Sites</source>
        <translation>Sites proxy</translation>
    </message>
    <message>
        <source>Search Engines</source>
        <translation>Moteurs de recherche</translation>
    </message>
    <message>
        <source>Shopping Sites</source>
        <translation>Sites d&apos;achat</translation>
    </message>
    <message>
        <source>Social Sites</source>
        <translation>Réseaux sociaux</translation>
    </message>
    <message>
        <source>Video Sites</source>
        <translation>Sites de vidéos</translation>
    </message>
</context>
<context>
    <name>RnPreferencesWndCtr</name>
    <message>
        <source>A new password applied</source>
        <translation>Le nouveau mot de passe est appliqué</translation>
    </message>
    <message>
        <source>After leaving your Computer for</source>
        <translation>Après avoir quitté l&apos;ordinateur depuis</translation>
    </message>
    <message>
        <source>App Lock</source>
        <translation>Verrouillage d&apos;applications</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Mot de passe actuel</translation>
    </message>
    <message>
        <source>Customize lock background image</source>
        <translation>Personnaliser l&apos;image de fond du verrouillage</translation>
    </message>
    <message>
        <source>Disable CMD</source>
        <translation>Désactiver le terminal</translation>
    </message>
    <message>
        <source>Disable System Settings</source>
        <translation>Désactiver les paramètres système</translation>
    </message>
    <message>
        <source>Disable TaskMgr</source>
        <translation>Désactiver le moniteur système</translation>
    </message>
    <message>
        <source>Disable guest browsing mode (requires browser restart)</source>
        <translation>Désactiver le mode invité</translation>
    </message>
    <message>
        <source>Disable private browsing mode</source>
        <translation>Désactiver la navigation privée</translation>
    </message>
    <message>
        <source>Enable automatic lock after leaving your Computer</source>
        <translation>Verrouiller automatiquement quand vous quittez l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Enable automatic lock when app is deactivated</source>
        <translation>Verrouiller automatiquement quand l&apos;application n&apos;est plus active</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>Un mot de passe vide n&apos;est pas autorisé.</translation>
    </message>
    <message>
        <source>Launch at system startup</source>
        <translation>Lancer au démarrage du système</translation>
    </message>
    <message>
        <source>Lock Browser when the extension is disabled or uninstalled</source>
        <translation>Verrouiller le navigateur quand l&apos;extension est désactivée ou désinstallée</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message>
        <source>No image Selected</source>
        <translation>Aucune image sélectionnée</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>Please enter a URL</source>
        <translation>Veuillez saisir une adresse</translation>
    </message>
    <message>
        <source>Please enter a web address that starts with http:// or https://.</source>
        <translation>Veuillez saisir une adresse web qui commence par http:// ou https://.</translation>
    </message>
    <message>
        <source>Please enter the correct current password.</source>
        <translation>Veuillez saisir le mot de passe actuel correct.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Prohibit removing or disabling Varnel Web Blocker (require browser restart)</source>
        <translation>Interdire la suppression ou la désactivation de Varnel Web Blocker</translation>
    </message>
    <message>
        <source>Redirect to a custom URL when website is blocked</source>
        <translation>Rediriger vers une adresse personnalisée quand un site est bloqué</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Répéter le mot de passe</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Changer</translation>
    </message>
    <message>
        <source>Reset Password</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in guest browsing mode.</source>
        <translation>Le blocage web ne fonctionne pas en mode invité.</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in private browsing mode.</source>
        <translation>Le blocage web ne fonctionne pas en navigation privée.</translation>
    </message>
    <message>
        <source>The setting could not be changed. It needs administrator rights, and the request for them was refused or is not possible here.</source>
        <translation>Le réglage n&apos;a pas pu être modifié. Il nécessite des droits d&apos;administrateur, et la demande a été refusée ou n&apos;est pas possible ici.</translation>
    </message>
    <message>
        <source>The two passwords you entered must be the same.</source>
        <translation>Les deux mots de passe saisis doivent être identiques.</translation>
    </message>
    <message>
        <source>Unchecking will automatically remove Varnel Web Blocker extension. Re-checking triggers automatic reinstallation.</source>
        <translation>Décocher la case supprime automatiquement l&apos;extension Varnel Web Blocker. La recocher la réinstalle automatiquement.</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Blocage web</translation>
    </message>
    <message>
        <source>When the blocked app is deactivated for</source>
        <translation>Quand l&apos;application bloquée est inactive depuis</translation>
    </message>
    <message>
        <source>mins, it will be auto locked.</source>
        <translation>min, elle est verrouillée automatiquement.</translation>
    </message>
    <message>
        <source>mins, the blocked apps will be auto locked.</source>
        <translation>min, les applications bloquées sont verrouillées automatiquement.</translation>
    </message>
    <message>
        <source>restart browser required</source>
        <translation>redémarrage du navigateur requis</translation>
    </message>
</context>
<context>
    <name>RnQuickAddURLCtr</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Quickly Add URLs</source>
        <translation>Ajout rapide d&apos;URL</translation>
    </message>
    <message>
        <source>You can add up to 100 websittes at a time</source>
        <translation>Vous pouvez ajouter jusqu&apos;à 100 sites web à la fois</translation>
    </message>
</context>
<context>
    <name>RnScheduleListItem</name>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Invalid time schedule!</source>
        <translation>Horaire non valide !</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sam</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dim</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Thur</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>Week-end</translation>
    </message>
    <message>
        <source>Working Day</source>
        <translation>Jours ouvrables</translation>
    </message>
    <message>
        <source>to</source>
        <translation>à</translation>
    </message>
</context>
<context>
    <name>RnScheduleWndCtr</name>
    <message>
        <source>Add Schedule</source>
        <translation>Ajouter un horaire</translation>
    </message>
    <message>
        <source>Click &quot;Add Schedule&quot; button to create your schedule.</source>
        <translation>Cliquez sur le bouton « Ajouter un horaire » pour créer votre horaire.</translation>
    </message>
    <message>
        <source>Custom Schedule</source>
        <translation>Horaire personnalisé</translation>
    </message>
    <message>
        <source>General Schedule</source>
        <translation>Horaire général</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Horaire</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this app.</source>
        <translation>Activez « Horaire personnalisé » pour personnaliser l&apos;horaire de cette application.</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this website.</source>
        <translation>Activez « Horaire personnalisé » pour personnaliser l&apos;horaire de ce site web.</translation>
    </message>
</context>
<context>
    <name>RnStartupGuard</name>
    <message>
        <source>%1 cannot start: the lock that keeps a second copy from running cannot be taken. The log says why.</source>
        <translation>%1 ne peut pas démarrer : le verrou qui empêche une seconde copie de s&apos;exécuter ne peut pas être pris. Le journal en indique la raison.</translation>
    </message>
</context>
<context>
    <name>RnTitleBar</name>
    <message>
        <source>App Lock</source>
        <translation>Verrouillage d&apos;applis</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Planning</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Blocage Web</translation>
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
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Toujours bloquer</translation>
    </message>
    <message>
        <source>Block all websites</source>
        <translation>Bloquer tous les sites web</translation>
    </message>
    <message>
        <source>Block porn sites</source>
        <translation>Bloquer les sites pornographiques</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>Saisir une URL ou un mot-clé</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Follow Schedule</source>
        <translation>Suivre le planning</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>Importer un TXT</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>La liste n’a pas pu être enregistrée dans ce fichier.</translation>
    </message>
    <message>
        <source>This is not a valid URL or keyword. Please check it and try again.</source>
        <translation>Ce n&apos;est ni une URL ni un mot-clé valide. Vérifiez la saisie et réessayez.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation>Débloquer</translation>
    </message>
</context>
<context>
    <name>RnWebListCtr</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>Saisir une URL ou un mot-clé</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>Importer un TXT</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>La liste n&apos;a pas pu être enregistrée dans ce fichier.</translation>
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
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
</TS>
