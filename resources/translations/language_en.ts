<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>CheckExtensionWndCtrClass</name>
    <message>
        <source>Don&apos;t auto check browser extensions</source>
        <translation>Don&apos;t auto check browser extensions</translation>
    </message>
    <message>
        <source>Install Varnel Extensions</source>
        <translation>Install Varnel Extensions</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>To block access to websites, Varnel Corvanta requires extensions to be installed on your browsers.</source>
        <translation>To block access to websites, Varnel Corvanta requires extensions to be installed on your browsers.</translation>
    </message>
</context>
<context>
    <name>Corvanta</name>
    <message>
        <source>Check Browser Extensions</source>
        <translation>Check Browser Extensions</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>Disable App Lock</source>
        <translation>Disable App Lock</translation>
    </message>
    <message>
        <source>Disable Web Bock</source>
        <translation>Disable Web Block</translation>
    </message>
    <message>
        <source>Enable App Lock</source>
        <translation>Enable App Lock</translation>
    </message>
    <message>
        <source>Enable Web BLock</source>
        <translation>Enable Web Block</translation>
    </message>
    <message>
        <source>Export Configure...</source>
        <translation>Export Configuration...</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Failed Attempt Log</translation>
    </message>
    <message>
        <source>Feedback and Support</source>
        <translation>Feedback and Support</translation>
    </message>
    <message>
        <source>Import Configure...</source>
        <translation>Import Configuration...</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Open Main Window</source>
        <translation>Open Main Window</translation>
    </message>
    <message>
        <source>Product FAQ</source>
        <translation>Product FAQ</translation>
    </message>
    <message>
        <source>Quickly Add URLs to Block</source>
        <translation>Quickly Add URLs to Block</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Show Log in Explorer</source>
        <translation>Show Log in File Manager</translation>
    </message>
    <message>
        <source>The configuration could not be saved to this file.</source>
        <translation>The configuration could not be saved to this file.</translation>
    </message>
    <message>
        <source>The configuration file is corrupted and cannot be imported.</source>
        <translation>The file is corrupted and cannot be imported.</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>User Guide</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
</context>
<context>
    <name>IKmUpdatesService</name>
    <message>
        <source>A new version (%1) is available.</source>
        <translation>A new version (%1) is available.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>The update check failed.</translation>
    </message>
    <message>
        <source>Update checks are not set up in this build.</source>
        <translation>Update checks are not set up in this build.</translation>
    </message>
    <message>
        <source>You are using the latest version (%1).</source>
        <translation>You are using the latest version (%1).</translation>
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
        <translation>PushButton</translation>
    </message>
</context>
<context>
    <name>QNetWorkProcess</name>
    <message>
        <source> is available!</source>
        <translation> is available!</translation>
    </message>
    <message>
        <source> is now available---</source>
        <translation> is now available---</translation>
    </message>
    <message>
        <source>. Would you like to download it now?</source>
        <translation>. Would you like to download it now?</translation>
    </message>
    <message>
        <source>A new version of </source>
        <translation>A new version of </translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Software Update</translation>
    </message>
    <message>
        <source>The network connection failed. Please check your connection and try again.</source>
        <translation>The network connection failed. Please check your connection and try again.</translation>
    </message>
    <message>
        <source>is currently the newest version available.</source>
        <translation>is currently the newest version available.</translation>
    </message>
    <message>
        <source>you have </source>
        <translation>you have </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Exceptions</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>TXT file</source>
        <translation>TXT file</translation>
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
        <translation>More Info...</translation>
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
        <translation>The browsers take all web rules in one message of at most 1 MB. Not all of these entries fit into it.
Entries added: %1
Entries not added: %2</translation>
    </message>
</context>
<context>
    <name>RnAppLockCtr</name>
    <message>
        <source>%1 is already in the list.</source>
        <translation>%1 is already in the list.</translation>
    </message>
    <message>
        <source>%1 starts other programs (a shell, a sandbox, an interpreter or an opener). Locking it would lock everything it starts, so it is not added.</source>
        <translation>%1 starts other programs (a shell, a sandbox, an interpreter or an opener). Locking it would lock everything it starts, so it is not added.</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Programs and launchers</source>
        <translation>Programs and launchers</translation>
    </message>
</context>
<context>
    <name>RnCheckExtensionWndCtr</name>
    <message>
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installed</translation>
    </message>
</context>
<context>
    <name>RnCustomMenuWidgetClass</name>
    <message>
        <source>锁定单个exe(请务必找到精准的exe)</source>
        <translation>Lock a single program (choose the exact file)</translation>
    </message>
    <message>
        <source>锁定整个目录下的exe</source>
        <translation>Lock every program in the folder</translation>
    </message>
</context>
<context>
    <name>RnErrorLogWndCtr</name>
    <message>
        <source>App Name</source>
        <translation>App Name</translation>
    </message>
    <message>
        <source>Failed Attempt Log</source>
        <translation>Failed Attempt Log</translation>
    </message>
    <message>
        <source>Failed Time</source>
        <translation>Failed Time</translation>
    </message>
</context>
<context>
    <name>RnExceptionsWndCtr</name>
    <message>
        <source>Always Allow</source>
        <translation>Always Allow</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Always Block</translation>
    </message>
</context>
<context>
    <name>RnForgetWndCtr</name>
    <message>
        <source>, then you will get a one-time used secret code.</source>
        <translation>, then you will get a one-time secret code.</translation>
    </message>
    <message>
        <source>Forget Password</source>
        <translation>Forgot Password</translation>
    </message>
    <message>
        <source>Incorrect secret code!</source>
        <translation>Incorrect secret code!</translation>
    </message>
    <message>
        <source>Please use the email you used to place the order and send us the order information to</source>
        <translation>Please use the email you used to place the order and send us the order information to</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Secret Code</source>
        <translation>Secret Code</translation>
    </message>
</context>
<context>
    <name>RnListView</name>
    <message>
        <source>To get started, please drag and drop app here or add it by clicking + button.</source>
        <translation>To get started, drag and drop an app here or add it by clicking the + button.</translation>
    </message>
</context>
<context>
    <name>RnMessageShowCtrClass</name>
    <message>
        <source>RnMessageShowCtr</source>
        <translation>RnMessageShowCtr</translation>
    </message>
    <message>
        <source>send</source>
        <translation>send</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtr</name>
    <message>
        <source>Forget</source>
        <translation>Forgot?</translation>
    </message>
    <message>
        <source>Incorrect password!</source>
        <translation>Incorrect password!</translation>
    </message>
    <message>
        <source>is locked</source>
        <translation>is locked</translation>
    </message>
</context>
<context>
    <name>RnPasswordEnterWndCtrClass</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Forgot?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Type your Varnel Corvanta Password</source>
        <translation>Type your Varnel Corvanta password</translation>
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
        <translation>DO NOT forget your password. Varnel Support cannot reset or retrieve the password once you forget it. You can make a note of the password before clicking Submit.</translation>
    </message>
    <message>
        <source>I have read and I understand this warning.</source>
        <translation>I have read and I understand this warning.</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>An empty password is not allowed.</translation>
    </message>
    <message>
        <source>Launch at System Startup</source>
        <translation>Launch at System Startup</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Please set your Corvanta password. This will be used to unlock the blocked applications and program settings.</source>
        <translation>Please set your Corvanta password. This will be used to unlock the blocked applications and program settings.</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>Those passwords don&apos;t match, please try again!</source>
        <translation>Those passwords don&apos;t match, please try again!</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>WARNING</translation>
    </message>
</context>
<context>
    <name>RnPopularUrls</name>
    <message>
        <source>Dating Sites</source>
        <translation>Dating Sites</translation>
    </message>
    <message>
        <source>Email Sites</source>
        <translation>Email Sites</translation>
    </message>
    <message>
        <source>Gambling Sites</source>
        <translation>Gambling Sites</translation>
    </message>
    <message>
        <source>Games Sites</source>
        <translation>Games Sites</translation>
    </message>
    <message>
        <source>News Sites</source>
        <translation>News Sites</translation>
    </message>
    <message>
        <source>Porn Sites</source>
        <translation>Porn Sites</translation>
    </message>
    <message>
        <source>Proxy Sites</source>
        <translation>Proxy Sites</translation>
    </message>
    <message>
        <source>Search Engines</source>
        <translation>Search Engines</translation>
    </message>
    <message>
        <source>Shopping Sites</source>
        <translation>Shopping Sites</translation>
    </message>
    <message>
        <source>Social Sites</source>
        <translation>Social Sites</translation>
    </message>
    <message>
        <source>Video Sites</source>
        <translation>Video Sites</translation>
    </message>
</context>
<context>
    <name>RnPreferencesWndCtr</name>
    <message>
        <source>A new password applied</source>
        <translation>A new password applied</translation>
    </message>
    <message>
        <source>After leaving your Computer for</source>
        <translation>After leaving your computer for</translation>
    </message>
    <message>
        <source>App Lock</source>
        <translation>App Lock</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Current Password</translation>
    </message>
    <message>
        <source>Customize lock background image</source>
        <translation>Customize lock background image</translation>
    </message>
    <message>
        <source>Disable CMD</source>
        <translation>Disable Terminal</translation>
    </message>
    <message>
        <source>Disable System Settings</source>
        <translation>Disable System Settings</translation>
    </message>
    <message>
        <source>Disable TaskMgr</source>
        <translation>Disable System Monitor</translation>
    </message>
    <message>
        <source>Disable guest browsing mode (requires browser restart)</source>
        <translation>Disable guest browsing mode</translation>
    </message>
    <message>
        <source>Disable private browsing mode</source>
        <translation>Disable private browsing mode</translation>
    </message>
    <message>
        <source>Enable automatic lock after leaving your Computer</source>
        <translation>Enable automatic lock after leaving your computer</translation>
    </message>
    <message>
        <source>Enable automatic lock when app is deactivated</source>
        <translation>Enable automatic lock when an app is deactivated</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>It&apos;s not allow to set an empty password.</source>
        <translation>An empty password is not allowed.</translation>
    </message>
    <message>
        <source>Launch at system startup</source>
        <translation>Launch at system startup</translation>
    </message>
    <message>
        <source>Lock Browser when the extension is disabled or uninstalled</source>
        <translation>Lock the browser when the extension is disabled or uninstalled</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>No image Selected</source>
        <translation>No image selected</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Please enter a URL</source>
        <translation>Please enter a URL</translation>
    </message>
    <message>
        <source>Please enter a web address that starts with http:// or https://.</source>
        <translation>Please enter a web address that starts with http:// or https://.</translation>
    </message>
    <message>
        <source>Please enter the correct current password.</source>
        <translation>Please enter the correct current password.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Prohibit removing or disabling Varnel Web Blocker (require browser restart)</source>
        <translation>Prohibit removing or disabling Varnel Web Blocker</translation>
    </message>
    <message>
        <source>Redirect to a custom URL when website is blocked</source>
        <translation>Redirect to a custom URL when a website is blocked</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Repeat Password</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Reset Password</source>
        <translation>Reset Password</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in guest browsing mode.</source>
        <translation>The Web Block feature does not work in guest browsing mode.</translation>
    </message>
    <message>
        <source>The Web Block feature does not work in private browsing mode.</source>
        <translation>The Web Block feature does not work in private browsing mode.</translation>
    </message>
    <message>
        <source>The setting could not be changed. It needs administrator rights, and the request for them was refused or is not possible here.</source>
        <translation>The setting could not be changed. It needs administrator rights, and the request for them was refused or is not possible here.</translation>
    </message>
    <message>
        <source>The two passwords you entered must be the same.</source>
        <translation>The two passwords you entered must be the same.</translation>
    </message>
    <message>
        <source>Unchecking will automatically remove Varnel Web Blocker extension. Re-checking triggers automatic reinstallation.</source>
        <translation>Unchecking will automatically remove Varnel Web Blocker extension. Re-checking triggers automatic reinstallation.</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Web Block</translation>
    </message>
    <message>
        <source>When the blocked app is deactivated for</source>
        <translation>When the blocked app is deactivated for</translation>
    </message>
    <message>
        <source>mins, it will be auto locked.</source>
        <translation>mins, it will be auto locked.</translation>
    </message>
    <message>
        <source>mins, the blocked apps will be auto locked.</source>
        <translation>mins, the blocked apps will be auto locked.</translation>
    </message>
    <message>
        <source>restart browser required</source>
        <translation>browser restart required</translation>
    </message>
</context>
<context>
    <name>RnQuickAddURLCtr</name>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Quickly Add URLs</source>
        <translation>Quickly Add URLs</translation>
    </message>
    <message>
        <source>You can add up to 100 websittes at a time</source>
        <translation>You can add up to 100 websites at a time</translation>
    </message>
</context>
<context>
    <name>RnScheduleListItem</name>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Every Day</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Invalid time schedule!</source>
        <translation>Invalid time schedule!</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Thur</source>
        <translation>Thur</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>Weekend</translation>
    </message>
    <message>
        <source>Working Day</source>
        <translation>Working Day</translation>
    </message>
    <message>
        <source>to</source>
        <translation>to</translation>
    </message>
</context>
<context>
    <name>RnScheduleWndCtr</name>
    <message>
        <source>Add Schedule</source>
        <translation>Add Schedule</translation>
    </message>
    <message>
        <source>Click &quot;Add Schedule&quot; button to create your schedule.</source>
        <translation>Click the &quot;Add Schedule&quot; button to create your schedule.</translation>
    </message>
    <message>
        <source>Custom Schedule</source>
        <translation>Custom Schedule</translation>
    </message>
    <message>
        <source>General Schedule</source>
        <translation>General Schedule</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this app.</source>
        <translation>Slide on &quot;Custom Schedule&quot; to start customizing the schedule for this app.</translation>
    </message>
    <message>
        <source>Slide on &quot;Custom Schedule&quot; to start customizing schedule for this website.</source>
        <translation>Slide on &quot;Custom Schedule&quot; to start customizing the schedule for this website.</translation>
    </message>
</context>
<context>
    <name>RnStartupGuard</name>
    <message>
        <source>%1 cannot start: the lock that keeps a second copy from running cannot be taken. The log says why.</source>
        <translation>%1 cannot start: the lock that keeps a second copy from running cannot be taken. The log says why.</translation>
    </message>
</context>
<context>
    <name>RnTitleBar</name>
    <message>
        <source>App Lock</source>
        <translation>App Lock</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Web Block</source>
        <translation>Web Block</translation>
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
        <translation>Add</translation>
    </message>
    <message>
        <source>Always Block</source>
        <translation>Always Block</translation>
    </message>
    <message>
        <source>Block all websites</source>
        <translation>Block all websites</translation>
    </message>
    <message>
        <source>Block porn sites</source>
        <translation>Block porn sites</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>Enter URL or keyword</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Follow Schedule</source>
        <translation>Follow Schedule</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>Import Txt</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>The list could not be saved to this file.</translation>
    </message>
    <message>
        <source>This is not a valid URL or keyword. Please check it and try again.</source>
        <translation>This is not a valid URL or keyword. Please check it and try again.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation>Unblock</translation>
    </message>
</context>
<context>
    <name>RnWebListCtr</name>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Enter URL or keyword</source>
        <translation>Enter URL or keyword</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Import Txt</source>
        <translation>Import Txt</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>The list could not be saved to this file.</source>
        <translation>The list could not be saved to this file.</translation>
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
        <translation>Add</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
</TS>
