#include "RnAppMgr.h"

#include "KmBrowserSetting.h"
#include "RnAppPreferencesEffects.h"
#include "RnBrowserMsgMgr.h"
#include "RnChangeNotifier.h"
#include "RnErrorLogMgr.h"
#include "RnPolicyTools.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnSystemTaskMgr.h"
#include "RnUserDataMgr.h"

#include "IKmLogConfig.h"

#include <QCoreApplication>

RnAppMgr::RnAppMgr()
{
    // Settings models of the main program act on the system.
    RnPreferences::setEffects(&RnAppPreferencesEffects::instance());
    // Saved changes reach the host through the mailbox.
    RnChangeNotifier::setWriter([](const RnSharedMessage &message, bool final) {
        return RnBrowserMsgMgr::instance().messageMgr()->writeMessage(message, final);
    });
}

RnAppMgr &RnAppMgr::instance()
{
    static RnAppMgr mgr;
    return mgr;
}

void RnAppMgr::restoreSystemAndSave()
{
    if (RnPreferences *preferences = RnChangeNotifier::preferences())
        preferences->savePreferencesToFile(RnProductInfo::instance().configFilePath());
    RnErrorLogMgr::instance().save();
    RnUserDataMgr::instance().save();
    RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
    // Keys the program may not write stay as they are; no elevated helper here.
    auto browser = KmBrowserSetting::instance();
    browser->setIncognitoAllowed(true);
    browser->setGuestModeDisabled(false);
    browser->setSettingsPageHidden(false);
    // The tools work again at once where the values could be written.
    RnPolicyTools::instance().refresh();
    RnProductInfo::instance().setChromeRunning(false);
    RnProductInfo::instance().setEdgeRunning(false);
}

void RnAppMgr::quitApp()
{
    if (m_mainWindow)
        QMetaObject::invokeMethod(m_mainWindow, "setTrayVisible", Qt::DirectConnection, Q_ARG(bool, false));
    restoreSystemAndSave();
    RnChangeNotifier::notify(RnMessageStatus, QByteArray(), true);
    IKmLogConfig::Printf("exit");
    if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}
