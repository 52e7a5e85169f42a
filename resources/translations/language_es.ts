<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>CheckExtensionWndCtrClass</name>
    <message>
        <source>Don&apos;t auto check browser extensions</source>
        <translation>No comprobar automáticamente las extensiones</translation>
    </message>
    <message>
        <source>Install Varnel Extensions</source>
        <translation>Instalar extensiones de Varnel</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>To block access to websites, Varnel Corvanta requires extensions to be installed on your browsers.</source>
        <translation>Para bloquear el acceso a sitios web, Varnel Corvanta necesita que haya extensiones instaladas en sus navegadores.</translation>
    </message>
</context>
<context>
    <name>Corvanta</name>
    <message>
        <source>Check Browser Extensions</source>
        <translation>Comprobar las extensiones del navegador</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Disable App Lock</source>
        <translation>Desactivar el bloqueo de aplicaciones</translation>
    </message>
    <message>
        <source>Disable Web Bock</source>
        <translation>Desactivar el bloqueo web</translation>
    </message>
    <message>
        <source>Enable App Lock</source>
        <translation>Activar el bloqueo de aplicaciones</translation>
    </message>
    <message>
        <source>Enable Web BLock</source>
        <translation>Activar el bloqueo web</translation>
    </message>
    <message>
        <source>Export Configure...</source>
        <translation>Exportar configuración...</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Registro de intentos fallidos</translation>
    </message>
    <message>
        <source>Feedback and Support</source>
        <translation>Comentarios y soporte</translation>
    </message>
    <message>
        <source>Import Configure...</source>
        <translation>Importar configuración...</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Open Main Window</source>
        <translation>Abrir la ventana principal</translation>
    </message>
    <message>
        <source>Product FAQ</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>Quickly Add URLs to Block</source>
        <translation>Añadir rápidamente URL para bloquear</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>Show Log in Explorer</source>
        <translation>Mostrar el registro en el gestor de archivos</translation>
    </message>
    <message>
        <source>The configuration could not be saved to this file.</source>
        <translation>No se pudo guardar la configuración en este archivo.</translation>
    </message>
    <message>
        <source>The configuration file is corrupted and cannot be imported.</source>
        <translation>El archivo de configuración está dañado y no se puede importar.</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Guía del usuario</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Omitir</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
</context>
<context>
    <name>IKmUpdatesService</name>
    <message>
        <source>A new version (%1) is available.</source>
        <translation>Hay una nueva versión (%1) disponible.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>No se pudo comprobar si hay actualizaciones.</translation>
    </message>
    <message>
        <source>Update checks are not set up in this build.</source>
        <translation>Esta compilación no tiene configurada la comprobación de actualizaciones.</translation>
    </message>
    <message>
        <source>You are using the latest version (%1).</source>
        <translation>Está usando la versión más reciente (%1).</translation>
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
        <translation>Botón</translation>
    </message>
</context>
<context>
    <name>QNetWorkProcess</name>
    <message>
        <source> is available!</source>
        <translation> disponible!</translation>
    </message>
    <message>
        <source> is now available---</source>
        <translation> ya está disponible; </translation>
    </message>
    <message>
        <source>. Would you like to download it now?</source>
        <translation>. ¿Desea descargarla ahora?</translation>
    </message>
    <message>
        <source>A new version of </source>
        <translation>¡Hay una nueva versión de </translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>The network connection failed. Please check your connection and try again.</source>
        <translation>La conexión de red ha fallado. Compruebe su conexión e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>is currently the newest version available.</source>
        <translation>es la versión más reciente disponible.</translation>
    </message>
    <message>
        <source>you have </source>
        <translation>usted tiene la </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Excepciones</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>TXT file</source>
        <translation>Archivo TXT</translation>
    </message>
</context>
<context>
    <name>RnAboutCtr</name>
    <message>
        <source>Copyright © 2026 Varnel. All rights reserved.</source>
        <translation>Copyright © 2026 Varnel. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>More Info...</source>
        <translation>Más información...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
</context>
<context>
    <name>RnAllInfoRoom</name>
    <message>
        <source>The browsers take all web rules in one message of at most 1 MB. Not all of these entries fit into it.
Entries added: %1
Entries not added: %2</source>
        <translation>Los navegadores reciben todas las reglas web en un único mensaje de 1 MB como máximo. No todas estas entradas caben en él.
Entradas añadidas: %1
Entradas no añadidas: %2</translation>
    </message>
</context>
<context>
    <name>RnAppLockCtr</name>
    <message>
        <source>%1 is already in the list.</source>
        <translation>%1 ya está en la lista.</translation>
    </message>
    <message>
        <source>%1 starts other programs (a shell, a sandbox, an interpreter or an opener). Locking it would lock everything it starts, so it is not added.</source>
        <translation>%1 inicia otros programas (un shell, un entorno aislado, un intérprete o un programa de apertura). Bloquearlo bloquearía todo lo que inicia, por eso no se añade.</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Programs and launchers</source>
        <translation>Programas y lanzadores</translation>
    </message>
</context>
<context>
    <name>RnCheckExtensionWndCtr</name>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Instalada</translation>
    </message>
</context>
<context>
    <name>RnCustomMenuWidgetClass</name>
    <message>
        <source>锁定单个exe(请务必找到精准的exe)</source>
        <translation>Bloquear un solo programa (elija el archivo exacto)</translation>
    </message>
    <message>
        <source>锁定整个目录下的exe</source>
        <translation>Bloquear todos los programas de la carpeta</translation>
    </message>
</context>
<context>
    <name>RnErrorLogWndCtr</name>
    <message>
        <source>App Name</source>
        <translation>Nombre de la aplicación</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Registro de intentos fallidos</translation>
    </message>
    <message>
        <source>Failed Time</source>
        <translation>Hora del fallo</translation>
    </message>
</context>
<context>
    <name>RnExceptionsWndCtr</name>
    <message>
        <source>Always Allow</source>
        <translation>Permitir siempre</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Bloquear siempre</translation>
    </message>
</context>
<context>
    <name>RnForgetWndCtr</name>
    <message>
        <source>, then you will get a one-time used secret code.</source>
        <translation>, y recibirá un código secreto de un solo uso.</translation>
    </message>
    <message>
        <source>Forget Password</source>
        <translation>Contraseña olvidada</translation>
    </message>
    <message>
        <source>Incorrect secret code!</source>
        <translation>¡Código secreto incorrecto!</translation>
    </message>
    <message>
        <source>Please use the email you used to place the order and send us the order information to</source>
        <translation>Utilice el correo electrónico con el que realizó el pedido y envíenos la información del pedido a</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Secret Code</source>
        <translation>Código secreto</translation>
    </message>
</context>
<context>
    <name>RnListView</name>
    <message>
        <source>To get started, please drag and drop app here or add it by clicking + button.</source>
        <translation>Para empezar, arrastre y suelte una aplicación aquí o añádala con el botón +.</translation>
    </message>
</context>
<context>
    <name>RnMessageShowCtrClass</name>
    <message>
        <source>RnMessageShowCtr</source>
        <translation>Ventana de mensajes</translation>
    </message>
    <message>
        <source>send</source>
        <translation>Enviar</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtr</name>
    <message>
        <source>Forget</source>
        <translation>Olvidé</translation>
    </message>
    <message>
        <source>Incorrect password!</source>
        <translation>¡Contraseña incorrecta!</translation>
    </message>
    <message>
        <source>is locked</source>
        <translation>está bloqueado</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtrClass</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Olvidé</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Type your Varnel Corvanta Password</source>
        <translation>Escriba su contraseña de Varnel Corvanta</translation>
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
        <translation>NO olvide su contraseña. El soporte de Varnel no puede restablecer ni recuperar la contraseña si la olvida. Puede anotarla antes de hacer clic en Enviar.</translation>
    </message>
    <message>
        <source>I have read and I understand this warning.</source>
        <translation>He leído y entiendo esta advertencia.</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>No se permite una contraseña vacía.</translation>
    </message>
    <message>
        <source>Launch at System Startup</source>
        <translation>Iniciar con el sistema</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Please set your Corvanta password. This will be used to unlock the blocked applications and program settings.</source>
        <translation>Establezca su contraseña de Corvanta. Se usará para desbloquear las aplicaciones bloqueadas y la configuración del programa.</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Repetir</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Those passwords don&apos;t match, please try again!</source>
        <translation>Las contraseñas no coinciden, inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>ADVERTENCIA</translation>
    </message>
</context>
<context>
    <name>RnPopularUrls</name>
    <message>
        <source>Dating Sites</source>
        <translation>Sitios de citas</translation>
    </message>
    <message>
        <source>Email Sites</source>
        <translation>Sitios de correo electrónico</translation>
    </message>
    <message>
        <source>Gambling Sites</source>
        <translation>Sitios de apuestas</translation>
    </message>
    <message>
        <source>Games Sites</source>
        <translation>Sitios de juegos</translation>
    </message>
    <message>
        <source>News Sites</source>
        <translation>Sitios de noticias</translation>
    </message>
    <message>
        <source>Porn Sites</source>
        <translation>Sitios porno</translation>
    </message>
    <message>
        <source>Proxy Sites</source>
        <translation>Sitios proxy</translation>
    </message>
    <message>
        <source>Search Engines</source>
        <translation>Motores de búsqueda</translation>
    </message>
    <message>
        <source>Shopping Sites</source>
        <translation>Sitios de compras</translation>
    </message>
    <message>
        <source>Social Sites</source>
        <translation>Redes sociales</translation>
    </message>
    <message>
        <source>Video Sites</source>
        <translation>Sitios de vídeo</translation>
    </message>
</context>
<context>
    <name>RnPreferencesWndCtr</name>
    <message>
        <source>A new password applied</source>
        <translation>Se ha aplicado la contraseña nueva</translation>
    </message>
    <message>
        <source>After leaving your Computer for</source>
        <translation>Tras dejar el ordenador durante</translation>
    </message>
    <message>
        <source>App Lock</source>
        <translation>Bloqueo de aplicaciones</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Contraseña actual</translation>
    </message>
    <message>
        <source>Customize lock background image</source>
        <translation>Personalizar la imagen de fondo del bloqueo</translation>
    </message>
    <message>
        <source>Disable CMD</source>
        <translation>Desactivar el terminal</translation>
    </message>
    <message>
        <source>Disable System Settings</source>
        <translation>Desactivar la configuración del sistema</translation>
    </message>
    <message>
        <source>Disable TaskMgr</source>
        <translation>Desactivar el monitor del sistema</translation>
    </message>
    <message>
        <source>Disable guest browsing mode (requires browser restart)</source>
        <translation>Desactivar el modo invitado</translation>
    </message>
    <message>
        <source>Disable private browsing mode</source>
        <translation>Desactivar la navegación privada</translation>
    </message>
    <message>
        <source>Enable automatic lock after leaving your Computer</source>
        <translation>Bloquear automáticamente al dejar el ordenador</translation>
    </message>
    <message>
        <source>Enable automatic lock when app is deactivated</source>
        <translation>Bloquear automáticamente cuando la aplicación queda inactiva</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>No se permite una contraseña vacía.</translation>
    </message>
    <message>
        <source>Launch at system startup</source>
        <translation>Iniciar al arrancar el sistema</translation>
    </message>
    <message>
        <source>Lock Browser when the extension is disabled or uninstalled</source>
        <translation>Bloquear el navegador cuando la extensión se desactive o desinstale</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Contraseña nueva</translation>
    </message>
    <message>
        <source>No image Selected</source>
        <translation>Ninguna imagen seleccionada</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Please enter a URL</source>
        <translation>Introduzca una URL</translation>
    </message>
    <message>
        <source>Please enter a web address that starts with http:// or https://.</source>
        <translation>Introduzca una dirección web que empiece por http:// o https://.</translation>
    </message>
    <message>
        <source>Please enter the correct current password.</source>
        <translation>Introduzca la contraseña actual correcta.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Prohibit removing or disabling Varnel Web Blocker (require browser restart)</source>
        <translation>Impedir que se quite o desactive Varnel Web Blocker</translation>
    </message>
    <message>
        <source>Redirect to a custom URL when website is blocked</source>
        <translation>Redirigir a una URL propia cuando se bloquee un sitio web</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Repetir la contraseña</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Reset Password</source>
        <translation>Cambiar la contraseña</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in guest browsing mode.</source>
        <translation>El bloqueo web no funciona en el modo invitado.</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in private browsing mode.</source>
        <translation>El bloqueo web no funciona en la navegación privada.</translation>
    </message>
    <message>
        <source>The setting could not be changed. It needs administrator rights, and the request for them was refused or is not possible here.</source>
        <translation>No se pudo cambiar el ajuste. Requiere derechos de administrador, y la solicitud se rechazó o no es posible aquí.</translation>
    </message>
    <message>
        <source>The two passwords you entered must be the same.</source>
        <translation>Las dos contraseñas introducidas deben coincidir.</translation>
    </message>
    <message>
        <source>Unchecking will automatically remove Varnel Web Blocker extension. Re-checking triggers automatic reinstallation.</source>
        <translation>Al desmarcar la casilla se quita automáticamente la extensión Varnel Web Blocker. Al volver a marcarla se reinstala automáticamente.</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Bloqueo web</translation>
    </message>
    <message>
        <source>When the blocked app is deactivated for</source>
        <translation>Cuando la aplicación bloqueada esté inactiva durante</translation>
    </message>
    <message>
        <source>mins, it will be auto locked.</source>
        <translation>min, se bloqueará automáticamente.</translation>
    </message>
    <message>
        <source>mins, the blocked apps will be auto locked.</source>
        <translation>min, las aplicaciones bloqueadas se bloquearán automáticamente.</translation>
    </message>
    <message>
        <source>restart browser required</source>
        <translation>hay que reiniciar el navegador</translation>
    </message>
</context>
<context>
    <name>RnQuickAddURLCtr</name>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Quickly Add URLs</source>
        <translation>Añadir URL rápidamente</translation>
    </message>
    <message>
        <source>You can add up to 100 websittes at a time</source>
        <translation>Puede añadir hasta 100 sitios web a la vez</translation>
    </message>
</context>
<context>
    <name>RnScheduleListItem</name>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Todos los días</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Vie</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Invalid time schedule!</source>
        <translation>¡Horario no válido!</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sáb</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dom</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>Thur</source>
        <translation>Jue</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mié</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>Fin de semana</translation>
    </message>
    <message>
        <source>Working Day</source>
        <translation>Días laborables</translation>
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
        <translation>Añadir horario</translation>
    </message>
    <message>
        <source>Click &quot;Add Schedule&quot; button to create your schedule.</source>
        <translation>Haga clic en el botón «Añadir horario» para crear su horario.</translation>
    </message>
    <message>
        <source>Custom Schedule</source>
        <translation>Horario personalizado</translation>
    </message>
    <message>
        <source>General Schedule</source>
        <translation>Horario general</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Horario</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this app.</source>
        <translation>Active «Horario personalizado» para personalizar el horario de esta aplicación.</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this website.</source>
        <translation>Active «Horario personalizado» para personalizar el horario de este sitio web.</translation>
    </message>
</context>
<context>
    <name>RnStartupGuard</name>
    <message>
        <source>%1 cannot start: the lock that keeps a second copy from running cannot be taken. The log says why.</source>
        <translation>%1 no puede iniciarse: no se puede obtener el bloqueo que impide que se ejecute una segunda copia. El registro indica el motivo.</translation>
    </message>
</context>
<context>
    <name>RnTitleBar</name>
    <message>
        <source>App Lock</source>
        <translation>Bloqueo de aplicaciones</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Horario</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Bloqueo web</translation>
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
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Bloquear siempre</translation>
    </message>
    <message>
        <source>Block all websites</source>
        <translation>Bloquear todos los sitios web</translation>
    </message>
    <message>
        <source>Block porn sites</source>
        <translation>Bloquear sitios porno</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>URL o palabra clave</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Follow Schedule</source>
        <translation>Según el horario</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>Importar TXT</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importar...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>No se pudo guardar la lista en este archivo.</translation>
    </message>
    <message>
        <source>This is not a valid URL or keyword. Please check it and try again.</source>
        <translation>No es una URL ni una palabra clave válida. Compruébela e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation>Desbloquear</translation>
    </message>
</context>
<context>
    <name>RnWebListCtr</name>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>URL o palabra clave</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>Importar TXT</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importar...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>No se pudo guardar la lista en este archivo.</translation>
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
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importar...</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
</TS>
