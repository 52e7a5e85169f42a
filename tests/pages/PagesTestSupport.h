#pragma once

#include "KmSharedSegment.h"
#include "RnAppMgr.h"
#include "RnBrowserMsgMgr.h"
#include "RnLanguageMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QtEndian>

#include <memory>

// Sequence number of the mailbox (one step per message written) and the type
// of the last message, read straight from the shared segment.
inline quint32 mailboxSequence()
{
    KmPlatform::KmSharedSegment segment(QStringLiteral("RnChromeHostApp"));
    if (!segment.attach())
        return 0;
    return qFromLittleEndian<quint32>(segment.constData());
}

inline int mailboxType()
{
    KmPlatform::KmSharedSegment segment(QStringLiteral("RnChromeHostApp"));
    if (!segment.attach())
        return -1;
    return qFromLittleEndian<qint32>(static_cast<const uchar *>(segment.constData()) + 8);
}

// Sees what the pages save and announce: "ap.cfg" and the host's side of
// the mailbox.
class KmSaveWatch
{
public:
    KmSaveWatch()
    {
        // The program's wiring and side of the mailbox first, so the reader
        // attaches to its segment.
        RnAppMgr::instance();
        RnBrowserMsgMgr::instance().messageMgr();
        m_reader = std::make_unique<RnShareMessageMgr>(QStringLiteral("RnChromeHostApp"), 4096);
        reset();
    }
    static QString configPath() { return RnProductInfo::instance().configFilePath(); }

    // Forgets what was saved and sent so far.
    void reset()
    {
        QFile::remove(configPath());
        poll();
    }
    bool saved() const { return QFile::exists(configPath()); }
    // The type of a message sent since the last call, -1 for none.
    int sentType()
    {
        return poll();
    }

private:
    int poll()
    {
        bool fresh = false;
        int type = -1;
        m_reader->setRunningListener([&](bool) { fresh = true; });
        m_reader->readMessage([&](const RnSharedMessage &m) { type = m.messageType(); });
        m_reader->setRunningListener({});
        return fresh ? type : -1;
    }
    std::unique_ptr<RnShareMessageMgr> m_reader;
};

inline void switchLanguage(const QString &language)
{
    RnLanguageMgr::instance()->setLanguage(language);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}
