#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// The one-time recovery codes: the codes used so far, kept in the registry
// user-data array "codeArray", and the check of a code against the
// recovery key.
//
// A code is five groups of five upper-case hex digits joined by "-": twelve
// random digits, then the first thirteen hex digits (upper case) of
// HMAC-SHA256 under the key of those twelve digits as text.
class RnResetCodeMgr : public QObject
{
    Q_OBJECT

public:
    static constexpr int codeLength = 29;

    static RnResetCodeMgr &instance();
    explicit RnResetCodeMgr(QObject *parent = nullptr);

    // Exact, case-sensitive.
    bool containsCode(const QString &code) const;
    // Appends and saves at once; no duplicate test.
    void addCode(const QString &code);
    // True when the code is well-formed and its check digits match the key.
    // Without a key every code is refused.
    bool verifyCode(const QString &code) const;

    QStringList codes() const { return m_codes; }

    // Starts with the build's key; tests give their own.
    void setRecoveryKey(const QByteArray &key);
    // The default check, for a given key.
    static bool verifyCodeWithKey(const QString &code, const QByteArray &key);

protected:
    void loadFromLocal();
    void saveTolocal();

private:
    QStringList m_codes;
    QByteArray m_key;
    mutable bool m_noKeyLogged = false;
};
