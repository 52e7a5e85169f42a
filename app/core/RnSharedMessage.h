#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Message numbers of the mailbox.
enum RnSharedMessageType {
    RnMessageStatus = 0,
    RnMessageDataChange = 1,
    RnMessageEnableWebBlock = 2,
    RnMessageDisableWebBlock = 3,
    RnMessageOpenBlockAll = 4,
    RnMessageCloseBlockAll = 5,
    RnMessageRedirUrlChange = 6,
};

// One mailbox message: a type and its payload bytes.
class RnSharedMessage : public QObject
{
    Q_OBJECT
public:
    explicit RnSharedMessage(int type, const QByteArray &payload = QByteArray(),
                             QObject *parent = nullptr);

    int messageType() const { return m_type; }
    const QByteArray &payload() const { return m_payload; }
    QString payloadText() const { return QString::fromUtf8(m_payload); }

private:
    int m_type;
    QByteArray m_payload;
};
