#include "RnResetCodeMgr.h"

#include "RnProductInfo.h"
#include "RnUserDataMgr.h"

#include "IKmLogConfig.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {

const QString kArrayName = QStringLiteral("codeArray");
constexpr int kRandomDigits = 12;
constexpr int kCheckDigits = 13;

bool isUpperHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The 25 digits of a well-formed code, else empty.
QByteArray codeDigits(const QString &code)
{
    if (code.size() != RnResetCodeMgr::codeLength)
        return {};
    QByteArray digits;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (i % 6 == 5) {
            if (c != QLatin1Char('-'))
                return {};
        } else if (isUpperHexDigit(c)) {
            digits.append(char(c.unicode()));
        } else {
            return {};
        }
    }
    return digits;
}

bool constantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

RnResetCodeMgr &RnResetCodeMgr::instance()
{
    static RnResetCodeMgr mgr;
    return mgr;
}

RnResetCodeMgr::RnResetCodeMgr(QObject *parent) : QObject(parent), m_key(RnProductInfo::recoveryKey())
{
    loadFromLocal();
}

bool RnResetCodeMgr::containsCode(const QString &code) const
{
    return m_codes.contains(code, Qt::CaseSensitive);
}

void RnResetCodeMgr::addCode(const QString &code)
{
    m_codes.append(code);
    saveTolocal();
}

bool RnResetCodeMgr::verifyCode(const QString &code) const
{
    if (m_key.isEmpty()) {
        if (!m_noKeyLogged) {
            m_noKeyLogged = true;
            IKmLogConfig::Printf("recovery codes are not set up: every code is refused");
        }
        return false;
    }
    return verifyCodeWithKey(code, m_key);
}

void RnResetCodeMgr::setRecoveryKey(const QByteArray &key)
{
    m_key = key;
    m_noKeyLogged = false;
}

bool RnResetCodeMgr::verifyCodeWithKey(const QString &code, const QByteArray &key)
{
    if (key.isEmpty())
        return false;
    const QByteArray digits = codeDigits(code);
    if (digits.size() != kRandomDigits + kCheckDigits)
        return false;
    const QByteArray expected = QMessageAuthenticationCode::hash(digits.left(kRandomDigits), key,
                                                                 QCryptographicHash::Sha256)
                                    .toHex()
                                    .toUpper()
                                    .left(kCheckDigits);
    return constantTimeEqual(expected, digits.mid(kRandomDigits));
}

void RnResetCodeMgr::loadFromLocal()
{
    RnUserDataMgr &store = RnUserDataMgr::instance();
    store.forEachArrayKey(kArrayName, [this, &store](int, const QString &valueName) {
        m_codes.append(store.stringValue(valueName));
    });
}

void RnResetCodeMgr::saveTolocal()
{
    RnUserDataMgr &store = RnUserDataMgr::instance();
    store.setArray(kArrayName, int(m_codes.size()), [this, &store](int index, const QString &valueName) {
        store.setValue(m_codes.at(index), valueName);
    });
}
