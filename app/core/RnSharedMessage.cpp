#include "RnSharedMessage.h"

RnSharedMessage::RnSharedMessage(int type, const QByteArray &payload, QObject *parent)
    : QObject(parent), m_type(type), m_payload(payload)
{
}
