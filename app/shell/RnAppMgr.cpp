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

#include <QApplication>
#include <QPointer>
#include <QWidget>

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

void RnAppMgr::closeOwnWindows()
{
    // Closing one window may close or delete another: each is looked at when
    // its turn comes.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows.append(w);
    for (const QPointer<QWidget> &w : qAsConst(windows)) {
        if (!w || !w->isWindow() || !w->isVisible() || m_keptOpen.contains(w.data()))
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop
            || w->windowFlags().testFlag(Qt::BypassWindowManagerHint))
            continue;
        w->close();
    }
}

void RnAppMgr::setKeptOpen(const QWidget *window, bool keep)
{
    if (keep)
        m_keptOpen.insert(window);
    else
        m_keptOpen.remove(window);
}
