<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="en_US">
<context>
    <name>CheckExtensionWndCtrClass</name>
    <message>
        <source>Don&apos;t auto check browser extensions</source>
        <translation>Não verificar automaticamente as extensões</translation>
    </message>
    <message>
        <source>Install Varnel Extensions</source>
        <translation>Instalar extensões Varnel</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>To block access to websites, Varnel Corvanta requires extensions to be installed on your browsers.</source>
        <translation>Para bloquear o acesso a sites, o Varnel Corvanta precisa de extensões instaladas nos seus navegadores.</translation>
    </message>
</context>
<context>
    <name>Corvanta</name>
    <message>
        <source>Check Browser Extensions</source>
        <translation>Verificar as extensões do navegador</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <source>Disable App Lock</source>
        <translation>Desativar o bloqueio de aplicações</translation>
    </message>
    <message>
        <source>Disable Web Bock</source>
        <translation>Desativar o bloqueio web</translation>
    </message>
    <message>
        <source>Enable App Lock</source>
        <translation>Ativar o bloqueio de aplicações</translation>
    </message>
    <message>
        <source>Enable Web BLock</source>
        <translation>Ativar o bloqueio web</translation>
    </message>
    <message>
        <source>Export Configure...</source>
        <translation>Exportar configuração...</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Registo de tentativas falhadas</translation>
    </message>
    <message>
        <source>Feedback and Support</source>
        <translation>Comentários e suporte</translation>
    </message>
    <message>
        <source>Import Configure...</source>
        <translation>Importar configuração...</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Open Main Window</source>
        <translation>Abrir a janela principal</translation>
    </message>
    <message>
        <source>Product FAQ</source>
        <translation>Perguntas frequentes</translation>
    </message>
    <message>
        <source>Quickly Add URLs to Block</source>
        <translation>Adicionar rapidamente URL a bloquear</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Guardar ficheiro</translation>
    </message>
    <message>
        <source>Show Log in Explorer</source>
        <translation>Mostrar o registo no gestor de ficheiros</translation>
    </message>
    <message>
        <source>The configuration could not be saved to this file.</source>
        <translation>Não foi possível guardar a configuração neste ficheiro.</translation>
    </message>
    <message>
        <source>The configuration file is corrupted and cannot be imported.</source>
        <translation>O ficheiro de configuração está danificado e não pode ser importado.</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Guia do utilizador</translation>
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
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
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
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
</context>
<context>
    <name>IKmUpdatesService</name>
    <message>
        <source>A new version (%1) is available.</source>
        <translation>Está disponível uma nova versão (%1).</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>A verificação de atualizações falhou.</translation>
    </message>
    <message>
        <source>Update checks are not set up in this build.</source>
        <translation>A verificação de atualizações não está configurada nesta versão.</translation>
    </message>
    <message>
        <source>You are using the latest version (%1).</source>
        <translation>Está a utilizar a versão mais recente (%1).</translation>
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
        <translation>Botão</translation>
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
        <translation> já está disponível; </translation>
    </message>
    <message>
        <source>. Would you like to download it now?</source>
        <translation>. Pretende transferi-la agora?</translation>
    </message>
    <message>
        <source>A new version of </source>
        <translation>Está disponível uma nova versão de </translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Atualização de software</translation>
    </message>
    <message>
        <source>The network connection failed. Please check your connection and try again.</source>
        <translation>A ligação de rede falhou. Verifique a sua ligação e tente novamente.</translation>
    </message>
    <message>
        <source>is currently the newest version available.</source>
        <translation>é a versão mais recente disponível.</translation>
    </message>
    <message>
        <source>you have </source>
        <translation>tem a </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Exceções</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>TXT file</source>
        <translation>Ficheiro TXT</translation>
    </message>
</context>
<context>
    <name>RnAboutCtr</name>
    <message>
        <source>Copyright © 2026 Varnel. All rights reserved.</source>
        <translation>Copyright © 2026 Varnel. Todos os direitos reservados.</translation>
    </message>
    <message>
        <source>More Info...</source>
        <translation>Mais informações...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versão</translation>
    </message>
</context>
<context>
    <name>RnAllInfoRoom</name>
    <message>
        <source>The browsers take all web rules in one message of at most 1 MB. Not all of these entries fit into it.
Entries added: %1
Entries not added: %2</source>
        <translation>Os navegadores recebem todas as regras web numa única mensagem de 1 MB no máximo. Nem todas estas entradas cabem nela.
Entradas adicionadas: %1
Entradas não adicionadas: %2</translation>
    </message>
</context>
<context>
    <name>RnAppLockCtr</name>
    <message>
        <source>%1 is already in the list.</source>
        <translation>%1 já está na lista.</translation>
    </message>
    <message>
        <source>%1 starts other programs (a shell, a sandbox, an interpreter or an opener). Locking it would lock everything it starts, so it is not added.</source>
        <translation>%1 inicia outros programas (uma shell, uma sandbox, um interpretador ou um programa de abertura). Bloqueá-lo bloquearia tudo o que inicia, por isso não é adicionado.</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos os ficheiros</translation>
    </message>
    <message>
        <source>Programs and launchers</source>
        <translation>Programas e lançadores</translation>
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
        <translation>Bloquear um único programa (escolha o arquivo exato)</translation>
    </message>
    <message>
        <source>锁定整个目录下的exe</source>
        <translation>Bloquear todos os programas da pasta</translation>
    </message>
</context>
<context>
    <name>RnErrorLogWndCtr</name>
    <message>
        <source>App Name</source>
        <translation>Nome da aplicação</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Registo de tentativas falhadas</translation>
    </message>
    <message>
        <source>Failed Time</source>
        <translation>Hora da falha</translation>
    </message>
</context>
<context>
    <name>RnExceptionsWndCtr</name>
    <message>
        <source>Always Allow</source>
        <translation>Permitir sempre</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Bloquear sempre</translation>
    </message>
</context>
<context>
    <name>RnForgetWndCtr</name>
    <message>
        <source>, then you will get a one-time used secret code.</source>
        <translation>, e receberá um código secreto de utilização única.</translation>
    </message>
    <message>
        <source>Forget Password</source>
        <translation>Palavra-passe esquecida</translation>
    </message>
    <message>
        <source>Incorrect secret code!</source>
        <translation>Código secreto incorreto!</translation>
    </message>
    <message>
        <source>Please use the email you used to place the order and send us the order information to</source>
        <translation>Utilize o e-mail com que fez a encomenda e envie-nos as informações da encomenda para</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Repor</translation>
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
        <translation>Para começar, arraste e largue uma aplicação aqui ou adicione-a com o botão +.</translation>
    </message>
</context>
<context>
    <name>RnMessageShowCtrClass</name>
    <message>
        <source>RnMessageShowCtr</source>
        <translation>Janela de mensagens</translation>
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
        <translation>Esqueci</translation>
    </message>
    <message>
        <source>Incorrect password!</source>
        <translation>Senha incorreta!</translation>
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
        <translation>Esqueci</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Type your Varnel Corvanta Password</source>
        <translation>Digite sua senha do Varnel Corvanta</translation>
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
        <translation>NÃO se esqueça da palavra-passe. O suporte da Varnel não a pode repor nem recuperar se a esquecer. Anote-a antes de clicar em Enviar.</translation>
    </message>
    <message>
        <source>I have read and I understand this warning.</source>
        <translation>Li e compreendi este aviso.</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>Não é permitida uma palavra-passe vazia.</translation>
    </message>
    <message>
        <source>Launch at System Startup</source>
        <translation>Iniciar com o sistema</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>Please set your Corvanta password. This will be used to unlock the blocked applications and program settings.</source>
        <translation>Defina a sua palavra-passe do Corvanta. Será usada para desbloquear as aplicações bloqueadas e as definições do programa.</translation>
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
        <translation>As palavras-passe não coincidem, tente novamente!</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>AVISO</translation>
    </message>
</context>
<context>
    <name>RnPopularUrls</name>
    <message>
        <source>Dating Sites</source>
        <translation>Sites de encontros</translation>
    </message>
    <message>
        <source>Email Sites</source>
        <translation>Sites de e-mail</translation>
    </message>
    <message>
        <source>Gambling Sites</source>
        <translation>Sites de apostas</translation>
    </message>
    <message>
        <source>Games Sites</source>
        <translation>Sites de jogos</translation>
    </message>
    <message>
        <source>News Sites</source>
        <translation>Sites de notícias</translation>
    </message>
    <message>
        <source>Porn Sites</source>
        <translation>Sites pornográficos</translation>
    </message>
    <message>
        <source>Proxy Sites</source>
        <translation>Sites de proxy</translation>
    </message>
    <message>
        <source>Search Engines</source>
        <translation>Motores de pesquisa</translation>
    </message>
    <message>
        <source>Shopping Sites</source>
        <translation>Sites de compras</translation>
    </message>
    <message>
        <source>Social Sites</source>
        <translation>Redes sociais</translation>
    </message>
    <message>
        <source>Video Sites</source>
        <translation>Sites de vídeo</translation>
    </message>
</context>
<context>
    <name>RnPreferencesWndCtr</name>
    <message>
        <source>A new password applied</source>
        <translation>A nova palavra-passe foi aplicada</translation>
    </message>
    <message>
        <source>After leaving your Computer for</source>
        <translation>Depois de deixar o computador durante</translation>
    </message>
    <message>
        <source>App Lock</source>
        <translation>Bloqueio de aplicações</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Palavra-passe atual</translation>
    </message>
    <message>
        <source>Customize lock background image</source>
        <translation>Personalizar a imagem de fundo do bloqueio</translation>
    </message>
    <message>
        <source>Disable CMD</source>
        <translation>Desativar o terminal</translation>
    </message>
    <message>
        <source>Disable System Settings</source>
        <translation>Desativar as definições do sistema</translation>
    </message>
    <message>
        <source>Disable TaskMgr</source>
        <translation>Desativar o monitor do sistema</translation>
    </message>
    <message>
        <source>Disable guest browsing mode (requires browser restart)</source>
        <translation>Desativar o modo de convidado</translation>
    </message>
    <message>
        <source>Disable private browsing mode</source>
        <translation>Desativar a navegação privada</translation>
    </message>
    <message>
        <source>Enable automatic lock after leaving your Computer</source>
        <translation>Bloquear automaticamente ao deixar o computador</translation>
    </message>
    <message>
        <source>Enable automatic lock when app is deactivated</source>
        <translation>Bloquear automaticamente quando a aplicação fica inativa</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>Não é permitida uma palavra-passe vazia.</translation>
    </message>
    <message>
        <source>Launch at system startup</source>
        <translation>Iniciar com o sistema</translation>
    </message>
    <message>
        <source>Lock Browser when the extension is disabled or uninstalled</source>
        <translation>Bloquear o navegador quando a extensão for desativada ou desinstalada</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Nova palavra-passe</translation>
    </message>
    <message>
        <source>No image Selected</source>
        <translation>Nenhuma imagem selecionada</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Please enter a URL</source>
        <translation>Introduza um URL</translation>
    </message>
    <message>
        <source>Please enter a web address that starts with http:// or https://.</source>
        <translation>Introduza um endereço web que comece por http:// ou https://.</translation>
    </message>
    <message>
        <source>Please enter the correct current password.</source>
        <translation>Introduza a palavra-passe atual correta.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Prohibit removing or disabling Varnel Web Blocker (require browser restart)</source>
        <translation>Impedir a remoção ou desativação do Varnel Web Blocker</translation>
    </message>
    <message>
        <source>Redirect to a custom URL when website is blocked</source>
        <translation>Redirecionar para um URL personalizado quando um site for bloqueado</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Repetir a palavra-passe</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>Reset Password</source>
        <translation>Alterar a palavra-passe</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in guest browsing mode.</source>
        <translation>O bloqueio web não funciona no modo de convidado.</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in private browsing mode.</source>
        <translation>O bloqueio web não funciona na navegação privada.</translation>
    </message>
    <message>
        <source>The setting could not be changed. It needs administrator rights, and the request for them was refused or is not possible here.</source>
        <translation>Não foi possível alterar a definição. São necessários direitos de administrador, e o pedido foi recusado ou não é possível aqui.</translation>
    </message>
    <message>
        <source>The two passwords you entered must be the same.</source>
        <translation>As duas palavras-passe introduzidas têm de ser iguais.</translation>
    </message>
    <message>
        <source>Unchecking will automatically remove Varnel Web Blocker extension. Re-checking triggers automatic reinstallation.</source>
        <translation>Ao desmarcar, a extensão Varnel Web Blocker é removida automaticamente. Ao voltar a marcar, é reinstalada automaticamente.</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Bloqueio web</translation>
    </message>
    <message>
        <source>When the blocked app is deactivated for</source>
        <translation>Quando a aplicação bloqueada estiver inativa durante</translation>
    </message>
    <message>
        <source>mins, it will be auto locked.</source>
        <translation>min, será bloqueada automaticamente.</translation>
    </message>
    <message>
        <source>mins, the blocked apps will be auto locked.</source>
        <translation>min, as aplicações bloqueadas serão bloqueadas automaticamente.</translation>
    </message>
    <message>
        <source>restart browser required</source>
        <translation>é necessário reiniciar o navegador</translation>
    </message>
</context>
<context>
    <name>RnQuickAddURLCtr</name>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Quickly Add URLs</source>
        <translation>Adicionar URLs rapidamente</translation>
    </message>
    <message>
        <source>You can add up to 100 websittes at a time</source>
        <translation>Pode adicionar até 100 sites de cada vez</translation>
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
        <translation>Todos os dias</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Sexta</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Invalid time schedule!</source>
        <translation>Horário inválido!</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Seg</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Segunda</translation>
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
        <translation>Qui</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Quinta</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Ter</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Terça</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Qua</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Quarta</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>Fim de semana</translation>
    </message>
    <message>
        <source>Working Day</source>
        <translation>Dias úteis</translation>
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
        <translation>Adicionar horário</translation>
    </message>
    <message>
        <source>Click &quot;Add Schedule&quot; button to create your schedule.</source>
        <translation>Clique no botão «Adicionar horário» para criar o seu horário.</translation>
    </message>
    <message>
        <source>Custom Schedule</source>
        <translation>Horário personalizado</translation>
    </message>
    <message>
        <source>General Schedule</source>
        <translation>Horário geral</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Horário</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this app.</source>
        <translation>Ative «Horário personalizado» para personalizar o horário desta aplicação.</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this website.</source>
        <translation>Ative «Horário personalizado» para personalizar o horário deste site.</translation>
    </message>
</context>
<context>
    <name>RnStartupGuard</name>
    <message>
        <source>%1 cannot start: the lock that keeps a second copy from running cannot be taken. The log says why.</source>
        <translation>%1 não pode iniciar: não é possível obter o bloqueio que impede a execução de uma segunda cópia. O registo indica o motivo.</translation>
    </message>
</context>
<context>
    <name>RnTitleBar</name>
    <message>
        <source>App Lock</source>
        <translation>Bloqueio de apps</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Bloqueio web</translation>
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
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Bloquear sempre</translation>
    </message>
    <message>
        <source>Block all websites</source>
        <translation>Bloquear todos os sites</translation>
    </message>
    <message>
        <source>Block porn sites</source>
        <translation>Bloquear sites pornográficos</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>URL ou palavra-chave</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Follow Schedule</source>
        <translation>Seguir o horário</translation>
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
        <translation>Guardar ficheiro</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Pesquisar</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>Não foi possível guardar a lista neste ficheiro.</translation>
    </message>
    <message>
        <source>This is not a valid URL or keyword. Please check it and try again.</source>
        <translation>Não é um URL nem uma palavra-chave válida. Verifique e tente novamente.</translation>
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
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>URL ou palavra-chave</translation>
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
        <translation>Guardar ficheiro</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Pesquisar</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>Não foi possível guardar a lista neste ficheiro.</translation>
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
        <translation>Adicionar</translation>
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
