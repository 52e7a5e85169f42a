#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QString>
#include <QStringList>

namespace KmTest {

// A recovery code as support makes it: the twelve random hex digits given,
// the first thirteen hex digits of their HMAC-SHA256 under the key, upper
// case, in five groups of five joined by "-".
inline QString recoveryCode(const QByteArray &key, const QByteArray &random = "0123456789AB")
{
    const QByteArray mac = QMessageAuthenticationCode::hash(random, key, QCryptographicHash::Sha256);
    const QString digits = QString::fromLatin1(random + mac.toHex().left(13)).toUpper();
    QStringList groups;
    for (int i = 0; i < digits.size(); i += 5)
        groups << digits.mid(i, 5);
    return groups.join(QLatin1Char('-'));
}

} // namespace KmTest
