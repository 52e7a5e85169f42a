/*
 * Saves the current settings model, tells the host about changes through the shared message
 * manager, and puts the system switches back at quit. The model and the main window are plain
 * pointers set from outside, so the methods here test them before use. At quit the order counts:
 * tray icon first, then restoring and saving, then the status message, and the request to leave
 * the event loop last.
 */
#include "RnAppMgr.h"

#include "KmBrowserSetting.h"
#include "RnAppPreferencesEffects.h"
#include "RnBrowserMsgMgr.h"
#include "RnErrorLogMgr.h"
#include "RnPolicyTools.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnSharedMessage.h"
#include "RnSystemTaskMgr.h"
#include "RnUserDataMgr.h"

#include "IKmLogConfig.h"

#include <QCoreApplication>

RnAppMgr::RnAppMgr()
{
    // Settings models of the main program act on the system.
    RnPreferences::setEffects(&RnAppPreferencesEffects::instance());
}

RnAppMgr &RnAppMgr::instance()
{
    static RnAppMgr mgr;
    return mgr;
}

void RnAppMgr::saveAndNotify()
{
    if (!m_preferences)
        return;
    // The file is written before the message goes out, so a receiver that reads it on the message
    // finds the new values.
    m_preferences->savePreferencesToFile(RnProductInfo::instance().configFilePath());
    RnBrowserMsgMgr::instance().messageMgr()->writeMessage(RnSharedMessage(RnMessageDataChange), false);
}

void RnAppMgr::sendUrl(const QUrl &url)
{
    if (!url.isValid())
        return;
    RnSharedMessage message(RnMessageRedirUrlChange, url.toString().toUtf8());
    // Unlike saveAndNotify(), a missing model only skips the saving; the address is still sent.
    if (m_preferences)
        m_preferences->savePreferencesToFile(RnProductInfo::instance().configFilePath());
    RnBrowserMsgMgr::instance().messageMgr()->writeMessage(message, false);
}

void RnAppMgr::restoreSystemAndSave()
{
    if (m_preferences)
        m_preferences->savePreferencesToFile(RnProductInfo::instance().configFilePath());
    RnErrorLogMgr::instance().save();
    RnUserDataMgr::instance().save();
    RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
    // Keys the program may not write stay as they are; no elevated helper here.
    auto browser = KmBrowserSetting::instance();
    browser->setIncognitoAllowed(true);
    // These two flags are negative: false gives guest mode and the settings page back, while
    // incognito and the task manager take true.
    browser->setGuestModeDisabled(false);
    browser->setSettingsPageHidden(false);
    // The tools work again at once where the values could be written.
    RnPolicyTools::instance().refresh();
    RnProductInfo::instance().setChromeRunning(false);
    RnProductInfo::instance().setEdgeRunning(false);
}

void RnAppMgr::quitApp()
{
    // The window is known only as a QObject, so the slot is called by name. The direct connection
    // runs it before the next step.
    if (m_mainWindow)
        QMetaObject::invokeMethod(m_mainWindow, "setTrayVisible", Qt::DirectConnection, Q_ARG(bool, false));
    restoreSystemAndSave();
    RnBrowserMsgMgr::instance().messageMgr()->writeMessage(RnSharedMessage(RnMessageStatus), true);
    IKmLogConfig::Printf("exit");
    if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}
