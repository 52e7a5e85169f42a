<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>CheckExtensionWndCtrClass</name>
    <message>
        <source>Don&apos;t auto check browser extensions</source>
        <translation>ブラウザー拡張機能を自動でチェックしない</translation>
    </message>
    <message>
        <source>Install Varnel Extensions</source>
        <translation>Varnel 拡張機能のインストール</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>To block access to websites, Varnel Corvanta requires extensions to be installed on your browsers.</source>
        <translation>Web サイトへのアクセスをブロックするには、ブラウザーに Varnel Corvanta の拡張機能をインストールする必要があります。</translation>
    </message>
</context>
<context>
    <name>Corvanta</name>
    <message>
        <source>Check Browser Extensions</source>
        <translation>ブラウザー拡張機能を確認</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Disable App Lock</source>
        <translation>アプリロックを無効にする</translation>
    </message>
    <message>
        <source>Disable Web Bock</source>
        <translation>Web ブロックを無効にする</translation>
    </message>
    <message>
        <source>Enable App Lock</source>
        <translation>アプリロックを有効にする</translation>
    </message>
    <message>
        <source>Enable Web BLock</source>
        <translation>Web ブロックを有効にする</translation>
    </message>
    <message>
        <source>Export Configure...</source>
        <translation>設定をエクスポート...</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>失敗した試行のログ</translation>
    </message>
    <message>
        <source>Feedback and Support</source>
        <translation>フィードバックとサポート</translation>
    </message>
    <message>
        <source>Import Configure...</source>
        <translation>設定をインポート...</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Open Main Window</source>
        <translation>メインウィンドウを開く</translation>
    </message>
    <message>
        <source>Product FAQ</source>
        <translation>製品に関するよくある質問</translation>
    </message>
    <message>
        <source>Quickly Add URLs to Block</source>
        <translation>ブロックする URL をすばやく追加</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>ファイルを保存</translation>
    </message>
    <message>
        <source>Show Log in Explorer</source>
        <translation>ログをファイルマネージャーで表示</translation>
    </message>
    <message>
        <source>The configuration could not be saved to this file.</source>
        <translation>このファイルに設定を保存できませんでした。</translation>
    </message>
    <message>
        <source>The configuration file is corrupted and cannot be imported.</source>
        <translation>設定ファイルが破損しているため、インポートできません。</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>ユーザーガイド</translation>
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
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
</context>
<context>
    <name>IKmUpdatesService</name>
    <message>
        <source>A new version (%1) is available.</source>
        <translation>新しいバージョン（%1）が利用可能です。</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>アップデートの確認に失敗しました。</translation>
    </message>
    <message>
        <source>Update checks are not set up in this build.</source>
        <translation>このビルドではアップデートの確認が設定されていません。</translation>
    </message>
    <message>
        <source>You are using the latest version (%1).</source>
        <translation>最新バージョン（%1）をお使いです。</translation>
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
        <translation>ボタン</translation>
    </message>
</context>
<context>
    <name>QNetWorkProcess</name>
    <message>
        <source> is available!</source>
        <translation> があります。</translation>
    </message>
    <message>
        <source> is now available---</source>
        <translation> が公開されています。</translation>
    </message>
    <message>
        <source>. Would you like to download it now?</source>
        <translation>。今すぐダウンロードしますか?</translation>
    </message>
    <message>
        <source>A new version of </source>
        <translation>新しいバージョン: </translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>ソフトウェア更新</translation>
    </message>
    <message>
        <source>The network connection failed. Please check your connection and try again.</source>
        <translation>ネットワークに接続できませんでした。接続を確認してもう一度お試しください。</translation>
    </message>
    <message>
        <source>is currently the newest version available.</source>
        <translation>は最新バージョンです。</translation>
    </message>
    <message>
        <source>you have </source>
        <translation>現在のバージョン: </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>例外</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>TXT file</source>
        <translation>TXTファイル</translation>
    </message>
</context>
<context>
    <name>RnAboutCtr</name>
    <message>
        <source>Copyright © 2026 Varnel. All rights reserved.</source>
        <translation>Copyright © 2026 Varnel. All rights reserved.</translation>
    </message>
    <message>
        <source>More Info...</source>
        <translation>詳細情報...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
</context>
<context>
    <name>RnAllInfoRoom</name>
    <message>
        <source>The browsers take all web rules in one message of at most 1 MB. Not all of these entries fit into it.
Entries added: %1
Entries not added: %2</source>
        <translation>ブラウザーはすべての Web ルールを最大 1 MB の 1 つのメッセージで受け取ります。これらのエントリはすべては収まりません。
追加したエントリ: %1
追加しなかったエントリ: %2</translation>
    </message>
</context>
<context>
    <name>RnAppLockCtr</name>
    <message>
        <source>%1 is already in the list.</source>
        <translation>%1 はすでにリストにあります。</translation>
    </message>
    <message>
        <source>%1 starts other programs (a shell, a sandbox, an interpreter or an opener). Locking it would lock everything it starts, so it is not added.</source>
        <translation>%1 は他のプログラム（シェル、サンドボックス、インタープリター、オープナー）を起動します。これをロックすると起動するものすべてがロックされるため、追加されません。</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>すべてのファイル</translation>
    </message>
    <message>
        <source>Programs and launchers</source>
        <translation>プログラムとランチャー</translation>
    </message>
</context>
<context>
    <name>RnCheckExtensionWndCtr</name>
    <message>
        <source>Install</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>インストール済み</translation>
    </message>
</context>
<context>
    <name>RnCustomMenuWidgetClass</name>
    <message>
        <source>锁定单个exe(请务必找到精准的exe)</source>
        <translation>単一のプログラムをロック（正確なファイルを選択してください）</translation>
    </message>
    <message>
        <source>锁定整个目录下的exe</source>
        <translation>フォルダー内のすべてのプログラムをロック</translation>
    </message>
</context>
<context>
    <name>RnErrorLogWndCtr</name>
    <message>
        <source>App Name</source>
        <translation>アプリ名</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>失敗した試行のログ</translation>
    </message>
    <message>
        <source>Failed Time</source>
        <translation>失敗した日時</translation>
    </message>
</context>
<context>
    <name>RnExceptionsWndCtr</name>
    <message>
        <source>Always Allow</source>
        <translation>常に許可</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>常にブロック</translation>
    </message>
</context>
<context>
    <name>RnForgetWndCtr</name>
    <message>
        <source>, then you will get a one-time used secret code.</source>
        <translation>。使い捨てのシークレットコードをお送りします。</translation>
    </message>
    <message>
        <source>Forget Password</source>
        <translation>パスワードを忘れた場合</translation>
    </message>
    <message>
        <source>Incorrect secret code!</source>
        <translation>シークレットコードが正しくありません!</translation>
    </message>
    <message>
        <source>Please use the email you used to place the order and send us the order information to</source>
        <translation>ご注文時のメールアドレスから、ご注文情報を次のアドレスにお送りください:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Secret Code</source>
        <translation>シークレットコード</translation>
    </message>
</context>
<context>
    <name>RnListView</name>
    <message>
        <source>To get started, please drag and drop app here or add it by clicking + button.</source>
        <translation>はじめに、ここにアプリをドラッグ＆ドロップするか、＋ボタンをクリックして追加してください。</translation>
    </message>
</context>
<context>
    <name>RnMessageShowCtrClass</name>
    <message>
        <source>RnMessageShowCtr</source>
        <translation>メッセージウィンドウ</translation>
    </message>
    <message>
        <source>send</source>
        <translation>送信</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtr</name>
    <message>
        <source>Forget</source>
        <translation>忘れた場合</translation>
    </message>
    <message>
        <source>Incorrect password!</source>
        <translation>パスワードが正しくありません！</translation>
    </message>
    <message>
        <source>is locked</source>
        <translation>はロックされています</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtrClass</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>忘れた場合</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Type your Varnel Corvanta Password</source>
        <translation>Varnel Corvanta のパスワードを入力してください</translation>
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
        <translation>パスワードを忘れないでください。パスワードを忘れた場合、Varnel サポートはリセットも復元もできません。送信をクリックする前にパスワードを書き留めておいてください。</translation>
    </message>
    <message>
        <source>I have read and I understand this warning.</source>
        <translation>この警告を読み、理解しました。</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>空のパスワードは設定できません。</translation>
    </message>
    <message>
        <source>Launch at System Startup</source>
        <translation>システム起動時に開始</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Please set your Corvanta password. This will be used to unlock the blocked applications and program settings.</source>
        <translation>Corvanta のパスワードを設定してください。ブロックしたアプリケーションとプログラムの設定のロック解除に使います。</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>再入力</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Those passwords don&apos;t match, please try again!</source>
        <translation>パスワードが一致しません。もう一度お試しください。</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>RnPopularUrls</name>
    <message>
        <source>Dating Sites</source>
        <translation>出会い系サイト</translation>
    </message>
    <message>
        <source>Email Sites</source>
        <translation>メールサイト</translation>
    </message>
    <message>
        <source>Gambling Sites</source>
        <translation>ギャンブルサイト</translation>
    </message>
    <message>
        <source>Games Sites</source>
        <translation>ゲームサイト</translation>
    </message>
    <message>
        <source>News Sites</source>
        <translation>ニュースサイト</translation>
    </message>
    <message>
        <source>Porn Sites</source>
        <translation>アダルトサイト</translation>
    </message>
    <message>
        <source>Proxy Sites</source>
        <translation>プロキシサイト</translation>
    </message>
    <message>
        <source>Search Engines</source>
        <translation>検索エンジン</translation>
    </message>
    <message>
        <source>Shopping Sites</source>
        <translation>ショッピングサイト</translation>
    </message>
    <message>
        <source>Social Sites</source>
        <translation>SNS サイト</translation>
    </message>
    <message>
        <source>Video Sites</source>
        <translation>動画サイト</translation>
    </message>
</context>
<context>
    <name>RnPreferencesWndCtr</name>
    <message>
        <source>A new password applied</source>
        <translation>新しいパスワードを適用しました</translation>
    </message>
    <message>
        <source>After leaving your Computer for</source>
        <translation>コンピューターから離れて</translation>
    </message>
    <message>
        <source>App Lock</source>
        <translation>アプリロック</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>現在のパスワード</translation>
    </message>
    <message>
        <source>Customize lock background image</source>
        <translation>ロック画面の背景画像をカスタマイズする</translation>
    </message>
    <message>
        <source>Disable CMD</source>
        <translation>ターミナルを無効にする</translation>
    </message>
    <message>
        <source>Disable System Settings</source>
        <translation>システム設定を無効にする</translation>
    </message>
    <message>
        <source>Disable TaskMgr</source>
        <translation>システムモニターを無効にする</translation>
    </message>
    <message>
        <source>Disable guest browsing mode (requires browser restart)</source>
        <translation>ゲストモードを無効にする</translation>
    </message>
    <message>
        <source>Disable private browsing mode</source>
        <translation>プライベートブラウズを無効にする</translation>
    </message>
    <message>
        <source>Enable automatic lock after leaving your Computer</source>
        <translation>コンピューターから離れたら自動的にロックする</translation>
    </message>
    <message>
        <source>Enable automatic lock when app is deactivated</source>
        <translation>アプリが非アクティブになったら自動的にロックする</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>空のパスワードは設定できません。</translation>
    </message>
    <message>
        <source>Launch at system startup</source>
        <translation>システム起動時に起動する</translation>
    </message>
    <message>
        <source>Lock Browser when the extension is disabled or uninstalled</source>
        <translation>拡張機能が無効化またはアンインストールされたらブラウザーをロックする</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新しいパスワード</translation>
    </message>
    <message>
        <source>No image Selected</source>
        <translation>画像が選択されていません</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Please enter a URL</source>
        <translation>URLを入力してください</translation>
    </message>
    <message>
        <source>Please enter a web address that starts with http:// or https://.</source>
        <translation>http:// または https:// で始まるWebアドレスを入力してください。</translation>
    </message>
    <message>
        <source>Please enter the correct current password.</source>
        <translation>正しい現在のパスワードを入力してください。</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Prohibit removing or disabling Varnel Web Blocker (require browser restart)</source>
        <translation>Varnel Web Blocker の削除や無効化を禁止する</translation>
    </message>
    <message>
        <source>Redirect to a custom URL when website is blocked</source>
        <translation>WebサイトがブロックされたらカスタムURLにリダイレクトする</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>パスワードの再入力</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>再設定</translation>
    </message>
    <message>
        <source>Reset Password</source>
        <translation>パスワードの再設定</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in guest browsing mode.</source>
        <translation>Webブロックはゲストモードでは機能しません。</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in private browsing mode.</source>
        <translation>Webブロックはプライベートブラウズでは機能しません。</translation>
    </message>
    <message>
        <source>The setting could not be changed. It needs administrator rights, and the request for them was refused or is not possible here.</source>
        <translation>設定を変更できませんでした。管理者権限が必要ですが、その要求が拒否されたか、ここでは行えません。</translation>
    </message>
    <message>
        <source>The two passwords you entered must be the same.</source>
        <translation>入力した2つのパスワードは同じでなければなりません。</translation>
    </message>
    <message>
        <source>Unchecking will automatically remove Varnel Web Blocker extension. Re-checking triggers automatic reinstallation.</source>
        <translation>チェックを外すと Varnel Web Blocker 拡張機能が自動的に削除されます。再びチェックすると自動的に再インストールされます。</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Webブロック</translation>
    </message>
    <message>
        <source>When the blocked app is deactivated for</source>
        <translation>ブロック対象のアプリが非アクティブな状態が</translation>
    </message>
    <message>
        <source>mins, it will be auto locked.</source>
        <translation>分続くと自動的にロックされます。</translation>
    </message>
    <message>
        <source>mins, the blocked apps will be auto locked.</source>
        <translation>分経つと、ブロック対象のアプリが自動的にロックされます。</translation>
    </message>
    <message>
        <source>restart browser required</source>
        <translation>ブラウザーの再起動が必要</translation>
    </message>
</context>
<context>
    <name>RnQuickAddURLCtr</name>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Quickly Add URLs</source>
        <translation>URLをすばやく追加</translation>
    </message>
    <message>
        <source>You can add up to 100 websittes at a time</source>
        <translation>一度に最大100件のウェブサイトを追加できます</translation>
    </message>
</context>
<context>
    <name>RnScheduleListItem</name>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>毎日</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>金</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>金曜日</translation>
    </message>
    <message>
        <source>From</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Invalid time schedule!</source>
        <translation>無効なスケジュールです！</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>月曜日</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>土</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>土曜日</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>日曜日</translation>
    </message>
    <message>
        <source>Thur</source>
        <translation>木</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>木曜日</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>火</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>火曜日</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>水</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>水曜日</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>週末</translation>
    </message>
    <message>
        <source>Working Day</source>
        <translation>平日</translation>
    </message>
    <message>
        <source>to</source>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>RnScheduleWndCtr</name>
    <message>
        <source>Add Schedule</source>
        <translation>スケジュール追加</translation>
    </message>
    <message>
        <source>Click &quot;Add Schedule&quot; button to create your schedule.</source>
        <translation>「スケジュール追加」ボタンをクリックしてスケジュールを作成してください。</translation>
    </message>
    <message>
        <source>Custom Schedule</source>
        <translation>カスタムスケジュール</translation>
    </message>
    <message>
        <source>General Schedule</source>
        <translation>全般スケジュール</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>スケジュール</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this app.</source>
        <translation>「カスタムスケジュール」をオンにすると、このアプリ専用のスケジュールを設定できます。</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this website.</source>
        <translation>「カスタムスケジュール」をオンにすると、このウェブサイト専用のスケジュールを設定できます。</translation>
    </message>
</context>
<context>
    <name>RnStartupGuard</name>
    <message>
        <source>%1 cannot start: the lock that keeps a second copy from running cannot be taken. The log says why.</source>
        <translation>%1 を起動できません。二重起動を防ぐためのロックを取得できません。理由はログに記録されています。</translation>
    </message>
</context>
<context>
    <name>RnTitleBar</name>
    <message>
        <source>App Lock</source>
        <translation>アプリロック</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>スケジュール</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Webブロック</translation>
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
        <translation>追加</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>常にブロック</translation>
    </message>
    <message>
        <source>Block all websites</source>
        <translation>すべてのウェブサイトをブロック</translation>
    </message>
    <message>
        <source>Block porn sites</source>
        <translation>アダルトサイトをブロック</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>すべてクリア</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>URLまたはキーワード</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Follow Schedule</source>
        <translation>スケジュールに従う</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>TXT をインポート</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>インポート...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>ファイルを保存</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>リストをこのファイルに保存できませんでした。</translation>
    </message>
    <message>
        <source>This is not a valid URL or keyword. Please check it and try again.</source>
        <translation>有効な URL またはキーワードではありません。確認してもう一度お試しください。</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation>ブロックしない</translation>
    </message>
</context>
<context>
    <name>RnWebListCtr</name>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>URLまたはキーワード</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>TXT をインポート</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>インポート...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>ファイルを保存</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>このファイルにリストを保存できませんでした。</translation>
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
        <translation>追加</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>インポート...</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
</TS>
