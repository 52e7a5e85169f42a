#include "RnPreferences.h"

#include "KmFileRead.h"
#include "KmFileStamp.h"
#include "KmLockSdkControl.h"
#include "KmMonitorTask.h"
#include "KmMonitorTaskMgr.h"
#include "KmPlan.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnProductInfo.h"
#include "RnUserDataMgr.h"

#include "IKmLogConfig.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QPasswordDigestor>
#include <QSaveFile>
#include <QThread>

#include <sodium.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

namespace {

RnPreferencesEffects *g_effects = nullptr;

const char kDigestValue[] = "axcvpd";
const char kDigestScheme[] = "pbkdf2-sha256";
constexpr int kDigestKeyBytes = 32;

bool isLegacyDigest(const QString &digest)
{
    if (digest.size() != 32)
        return false;
    for (QChar c : digest) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

bool constantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray deriveKey(const QString &text, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, text.toUtf8(), salt,
                                             iterations, kDigestKeyBytes);
}

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The current form: libsodium's Argon2id text ("$argon2id$v=19$m=...").
bool isArgon2Digest(const QString &digest)
{
    return digest.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

// True when a right password should store its digest anew: an older form,
// or Argon2id with other limits than today's.
bool needsRehash(const QString &digest)
{
    if (!isArgon2Digest(digest))
        return true;
    const QByteArray stored = digest.toLatin1();
    return crypto_pwhash_str_needs_rehash(stored.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

// Argon2id; older forms: "pbkdf2-sha256$<iterations>$<salt base64>$<key base64>"
// and 32 lower-case hexadecimal digits of MD5.
bool matchesDigest(const QString &text, const QString &digest)
{
    if (isArgon2Digest(digest)) {
        const QByteArray stored = digest.toLatin1();
        const QByteArray bytes = text.toUtf8();
        if (!sodiumReady() || stored.size() >= crypto_pwhash_STRBYTES)
            return false;
        return crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                        (unsigned long long)bytes.size()) == 0;
    }
    if (isLegacyDigest(digest)) {
        const QByteArray md5 = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
        return constantTimeEqual(md5, digest.toLatin1());
    }
    const QStringList parts = digest.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kDigestScheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.isEmpty() || key.decoded.size() != kDigestKeyBytes)
        return false;
    return constantTimeEqual(deriveKey(text, salt.decoded, iterations), key.decoded);
}

// The settings file or an import: a regular file of at most a few hundred MB.
KmFileRead::Status readFile(const QString &path, QByteArray &bytes)
{
    return KmFileRead::readFile(path, KmFileRead::SettingsLimit, &bytes);
}

// Reads only the plans of a settings record.
class PlanReader : public KmCodeObject
{
public:
    std::unique_ptr<KmPlanMgr> plans = std::make_unique<KmPlanMgr>();

protected:
    void decode() override { decodeObjectForKey(plans.get(), "planMgr"); }
};

// A settings file read and checked ahead of its load, on a thread of its own,
// and its plans, the bulk of the work, read there too. The plans are moved
// to the thread that started the read, which takes them at the load.
class ReadAhead
{
public:
    ~ReadAhead() { wait(); }

    void start(const QString &path)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (m_thread.joinable() || m_ready)
            return;
        m_path = path;
        m_done = false;
        QThread *const taker = QThread::currentThread();
        m_thread = std::thread([this, taker] {
            m_stamp = KmPlatform::fileStamp(m_path);
            m_status = readFile(m_path, m_bytes);
            m_check = m_status == KmFileRead::Status::Read ? kmCheckRecord(m_bytes.constData(), size_t(m_bytes.size()))
                                                           : KmRecordCheck::Damaged;
            if (m_check == KmRecordCheck::Intact) {
                // A read that runs out of its budget leaves the plans to the
                // load, which then finds the file damaged.
                PlanReader reader;
                if (kmDecodeRecord(m_bytes, reader)) {
                    reader.plans->moveTreeToThread(taker);
                    m_plans = std::move(reader.plans);
                }
            }
            if (KmPlatform::fileStamp(m_path) != m_stamp)
                m_stamp = KmFileStamp(); // changed while read: read again
            const std::lock_guard<std::mutex> done(m_doneLock);
            m_done = true;
            if (m_waiter)
                QMetaObject::invokeMethod(m_waiter, &QEventLoop::quit, Qt::QueuedConnection);
        });
    }

    // Returns once the read has finished; meanwhile the events that are not
    // the user's input are handled.
    void handleEventsUntilRead()
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            if (!m_thread.joinable())
                return;
        }
        QEventLoop loop;
        {
            const std::lock_guard<std::mutex> done(m_doneLock);
            if (m_done)
                return;
            m_waiter = &loop;
        }
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        const std::lock_guard<std::mutex> done(m_doneLock);
        m_waiter = nullptr;
    }

    // The bytes read ahead for path, once, while the file is unchanged, and
    // their plans when they could be read.
    bool take(const QString &path, KmFileRead::Status &status, QByteArray &bytes, KmRecordCheck &check,
              std::unique_ptr<KmPlanMgr> &plans)
    {
        wait();
        const std::lock_guard<std::mutex> hold(m_lock);
        if (!m_ready || path != m_path)
            return false;
        m_ready = false;
        const QByteArray read = std::move(m_bytes);
        m_bytes = QByteArray();
        std::unique_ptr<KmPlanMgr> readPlans = std::move(m_plans);
        if (!m_stamp.exists || KmPlatform::fileStamp(path) != m_stamp)
            return false;
        status = m_status;
        bytes = read;
        check = m_check;
        plans = std::move(readPlans);
        return true;
    }

private:
    void wait()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (m_thread.joinable()) {
            m_thread.join();
            m_ready = true;
        }
    }

    std::mutex m_lock;
    std::thread m_thread;
    std::mutex m_doneLock; // the worker's end and the loop that waits for it
    bool m_done = false;
    QEventLoop *m_waiter = nullptr;
    bool m_ready = false;
    QString m_path;
    KmFileStamp m_stamp;
    KmFileRead::Status m_status = KmFileRead::Status::Missing;
    QByteArray m_bytes;
    KmRecordCheck m_check = KmRecordCheck::Damaged;
    std::unique_ptr<KmPlanMgr> m_plans;
};

ReadAhead &readAhead()
{
    static ReadAhead ahead;
    return ahead;
}

// Sees whether a checked record holds a plan manager, applying nothing.
class SettingsProbe : public KmCodeObject
{
public:
    bool hasPlanMgr = false;

protected:
    void decode() override
    {
        KmCodeObject plans;
        hasPlanMgr = decodeObjectForKey(&plans, "planMgr");
    }
};

// Keeps a settings file that cannot be read beside it, before a save replaces it.
void keepDamagedCopy(const QString &path, const QByteArray &bytes)
{
    const QString aside = KmFileRead::keepCopyAside(path, bytes);
    if (!aside.isEmpty())
        IKmLogConfig::Printf("loadPreferencesFromFile: %s is damaged, copy kept as %s", qUtf8Printable(path),
                             qUtf8Printable(aside));
    else
        IKmLogConfig::Printf("loadPreferencesFromFile: %s is damaged, no copy could be kept", qUtf8Printable(path));
}

// A settings path that is no regular file, or one too large to read, is
// moved aside whole, so that a later save neither fails on it nor loses it.
void moveDamagedAside(const QString &path, KmFileRead::Status status)
{
    const QString aside = KmFileRead::moveAside(path);
    if (!aside.isEmpty())
        IKmLogConfig::Printf("loadPreferencesFromFile: %s is %s, moved aside as %s", qUtf8Printable(path),
                             KmFileRead::statusText(status), qUtf8Printable(aside));
    else
        IKmLogConfig::Printf("loadPreferencesFromFile: %s is %s and cannot be moved aside", qUtf8Printable(path),
                             KmFileRead::statusText(status));
}

} // namespace

RnPreferences::RnPreferences(bool apply, QObject *parent)
    : RnPreferences(g_effects, apply, parent)
{
}

RnPreferences::RnPreferences(RnPreferencesEffects *effects, bool apply, QObject *parent)
    : QObject(parent), m_effects(effects)
{
    addDefaultPlan();
    if (!m_effects)
        return;
    const QString digest = RnUserDataMgr::instance().stringValue(QString::fromLatin1(kDigestValue));
    if (!digest.isEmpty())
        m_digest = digest;
    if (apply) {
        applyAppLockTask();
        applySystemOptions();
    }
}

RnPreferences::~RnPreferences()
{
    if (!m_effects)
        return;
    // A task points at its plan: drop the tasks on the plans that go now.
    KmMonitorTaskMgr &tasks = KmLockSdkControl::shareControl().taskMgr();
    for (int i = tasks.countOfTaskArray() - 1; i >= 0; --i) {
        const KmPlan *plan = &tasks.taskAtIndex(i)->plan();
        for (int p = 0; p < m_planMgr.countOfPlanArray(); ++p) {
            if (m_planMgr.planAtIndex(p) == plan) {
                tasks.removeTaskAtIndex(i);
                break;
            }
        }
    }
}

void RnPreferences::setEffects(RnPreferencesEffects *effects)
{
    g_effects = effects;
}

RnPreferencesEffects *RnPreferences::effects()
{
    return g_effects;
}

void RnPreferences::addDefaultPlan()
{
    auto *plan = new KmPlan();
    plan->regularSchedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
    m_planMgr.addPlan(plan);
}

void RnPreferences::setEnableIncognito(bool on)
{
    if (on == m_enableIncognito)
        return;
    m_enableIncognito = on;
    if (m_effects)
        m_effects->setIncognitoAllowed(on);
}

void RnPreferences::setDisableGuest(bool on)
{
    if (on == m_disableGuest)
        return;
    m_disableGuest = on;
    if (m_effects)
        m_effects->setGuestModeDisabled(on);
}

void RnPreferences::setDisableSettings(bool on)
{
    if (on == m_disableSettings)
        return;
    m_disableSettings = on;
    if (m_effects)
        m_effects->setSettingsPageHidden(on);
}

void RnPreferences::setEnableAppLock(bool on)
{
    m_enableAppLock = on;
    applyAppLockTask();
}

void RnPreferences::setEnableCMD(bool on)
{
    m_enableCMD = on;
    applySystemOptions();
}

void RnPreferences::setEnableTaskMgr(bool on)
{
    m_enableTaskMgr = on;
    applySystemOptions();
}

bool RnPreferences::isAutoRun() const
{
    return m_effects && m_effects->isAutoRun();
}

void RnPreferences::setAutoRun(bool on)
{
    if (m_effects)
        m_effects->setAutoRun(on);
}

bool RnPreferences::isExtensionForced() const
{
    return m_effects && m_effects->isExtensionForced();
}

void RnPreferences::setExtensionForced(bool forced)
{
    if (m_effects)
        m_effects->setExtensionForced(forced);
}

void RnPreferences::refreshGuestFromPolicy()
{
    if (m_effects)
        m_disableGuest = m_effects->isGuestModeDisabled();
}

void RnPreferences::refreshIncognitoFromPolicy()
{
    if (m_effects)
        m_enableIncognito = m_effects->isIncognitoAllowed();
}

QUrl RnPreferences::effectiveRedirectUrl() const
{
    if (m_useRedirectUrl && m_redirectUrl.isValid())
        return m_redirectUrl;
    return RnProductInfo::instance().blockedPageUrl();
}

QString RnPreferences::passwordHash(const QString &text)
{
    char out[crypto_pwhash_STRBYTES] = {};
    const QByteArray bytes = text.toUtf8();
    if (!sodiumReady()
        || crypto_pwhash_str(out, bytes.constData(), (unsigned long long)bytes.size(),
                             crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        IKmLogConfig::Printf("password: no digest could be computed");
        return QString();
    }
    return QString::fromLatin1(out);
}

bool RnPreferences::checkPassword(const QString &text)
{
    if (m_digest.isEmpty())
        return text.isEmpty();
    if (!matchesDigest(text, m_digest))
        return false;
    if (needsRehash(m_digest))
        setPassword(text);
    return true;
}

void RnPreferences::setPassword(const QString &text)
{
    if (!m_effects)
        return;
    QString digest;
    if (!text.isEmpty()) {
        digest = passwordHash(text);
        if (digest.isEmpty())
            return; // the password stays as it was
    }
    m_digest = digest;
    RnUserDataMgr &store = RnUserDataMgr::instance();
    if (!m_digest.isEmpty())
        store.setValue(m_digest, QString::fromLatin1(kDigestValue));
    else
        store.removeKey(QString::fromLatin1(kDigestValue));
}

bool RnPreferences::loadPreferencesFromFile(const QString &path)
{
    if (loadFromFile(path, false))
        return true;
    // No settings to read (the first start, a damaged file): the browser
    // policies this user cannot write show as the system has them.
    if (m_effects) {
        if (!m_effects->isIncognitoPolicyWritable())
            m_enableIncognito = m_effects->isIncognitoAllowed();
        if (!m_effects->isGuestPolicyWritable())
            m_disableGuest = m_effects->isGuestModeDisabled();
    }
    return false;
}

bool RnPreferences::importPreferencesFromFile(const QString &path)
{
    return loadFromFile(path, true);
}

void RnPreferences::readAhead(const QString &path)
{
    ::readAhead().start(path);
}

void RnPreferences::handleEventsUntilReadAhead()
{
    ::readAhead().handleEventsUntilRead();
}

bool RnPreferences::loadFromFile(const QString &path, bool import)
{
    QByteArray bytes;
    KmFileRead::Status status = KmFileRead::Status::Missing;
    KmRecordCheck check = KmRecordCheck::Damaged;
    std::unique_ptr<KmPlanMgr> plans;
    if (import || !::readAhead().take(path, status, bytes, check, plans)) {
        status = readFile(path, bytes);
        // The whole record tree is checked before the applying read starts:
        // a damaged nested record refuses the file before anything is read.
        if (status == KmFileRead::Status::Read)
            check = kmCheckRecord(bytes.constData(), size_t(bytes.size()));
    }
    if (status == KmFileRead::Status::Missing || status == KmFileRead::Status::Failed) {
        if (m_effects)
            IKmLogConfig::Printf("loadPreferencesFromFile open file error");
        return false;
    }
    if (status != KmFileRead::Status::Read) {
        if (m_effects) {
            IKmLogConfig::Printf("loadPreferencesFromFile load data error");
            if (!import)
                moveDamagedAside(path, status);
        }
        return false;
    }
    if (check != KmRecordCheck::Intact) {
        if (m_effects) {
            IKmLogConfig::Printf("loadPreferencesFromFile load data error");
            if (!import && !bytes.isEmpty())
                keepDamagedCopy(path, bytes);
        }
        return false;
    }
    if (import) {
        SettingsProbe probe;
        kmDecodeRecord(bytes, probe);
        if (!probe.hasPlanMgr) {
            if (m_effects)
                IKmLogConfig::Printf("loadPreferencesFromFile no settings record");
            return false;
        }
    }
    const int before = m_decodeCount;
    m_readPlans = std::move(plans);
    const bool decoded = kmDecodeRecord(bytes, *this);
    m_readPlans.reset();
    if (!decoded) {
        // Records that would decode into many times the file's size are
        // found only while read: the read stops there, and the file is
        // damaged all the same.
        if (m_effects) {
            IKmLogConfig::Printf("loadPreferencesFromFile load data error");
            if (!import)
                keepDamagedCopy(path, bytes);
        }
        return false;
    }
    return m_decodeCount != before;
}

bool RnPreferences::savePreferencesToFile(const QString &path) const
{
    QString error;
    const bool ok = kmSaveRecordFile(*this, path, &error);
    if (ok) {
        qDebug() << "info:save preferss file";
    } else {
        qDebug() << "error:save preferss file false";
        IKmLogConfig::Printf("savePreferencesToFile failed: %s: %s", qPrintable(path),
                             qPrintable(error));
    }
    return ok;
}

void RnPreferences::applyAppLockTask()
{
    if (!m_effects)
        return;
    KmLockSdkControl &control = KmLockSdkControl::shareControl();
    KmMonitorTask *task = nullptr;
    if (control.taskMgr().countOfTaskArray() == 0) {
        KmPlan *plan = m_planMgr.planAtIndex(0);
        if (!plan)
            return;
        task = control.newTaskPlan(*plan, KmPlanRuleType(0));
        if (QObject *receiver = m_effects->lockMessageReceiver()) {
            connect(task, SIGNAL(stopRunningAppMsg(const KmMonitorItem *, const QString &)),
                             receiver, SLOT(stopRunningAppMsg(const KmMonitorItem *, const QString &)));
        }
    } else {
        task = control.taskMgr().taskAtIndex(0);
    }
    if (!task)
        return;
    if (m_enableAppLock)
        task->start();
    else
        task->stop();
}

void RnPreferences::applySettingsPolicy()
{
    if (m_effects->isSettingsPolicyWritable())
        m_effects->setSettingsPageHidden(m_disableSettings);
    else
        m_disableSettings = m_effects->isSettingsPageHidden();
}

void RnPreferences::applySystemOptions()
{
    if (!m_effects)
        return;
    m_effects->setTaskMgrEnabled(m_enableTaskMgr);
    applySettingsPolicy();
    m_lockOption.setEnableCmd(m_enableCMD);
}

void RnPreferences::encode() const
{
    encodeIntForKey(m_blockPornType, "blockPornType");
    encodeIntForKey(m_disableExtensionLock ? 1 : 0, "disableExtensionLock");
    encodeIntForKey(m_noCheckExtension ? 1 : 0, "noCheckExtension");
    encodeIntForKey(m_enableIncognito ? 1 : 0, "enableIncognito");
    encodeIntForKey(m_disableGuest ? 1 : 0, "disableGuest");
    encodeIntForKey(m_disableSettings ? 1 : 0, "disableSettings");
    encodeObjectForKey(&m_planMgr, "planMgr");
    encodeObjectForKey(&m_lockOption, "lockSdkoption");
    encodeIntForKey(m_useCustomBackground ? 1 : 0, "useCustomBackground");
    encodeIntForKey(m_enableAppLock ? 1 : 0, "enableAppLock");
    encodeIntForKey(m_enableWebBlock ? 1 : 0, "enableWebBlock");
    encodeIntForKey(m_enableCMD ? 1 : 0, "enableCMD");
    encodeIntForKey(m_enableTaskMgr ? 1 : 0, "enableTaskMgr");
    encodeIntForKey(m_enableBlockPorn ? 1 : 0, "_enableBlockPorn");
    if (!m_customBackgroundPath.isEmpty())
        encodeQStringForKey("customBackgroundPath", m_customBackgroundPath);
    if (m_redirectUrl.isValid()) {
        encodeQUrlForKey("redirectUrl", m_redirectUrl);
        encodeIntForKey(m_useRedirectUrl ? 1 : 0, "useRedirectUrl");
    }
}

void RnPreferences::decode()
{
    ++m_decodeCount;
    auto readBool = [this](const char *key, bool &field) {
        if (containKey(key))
            field = decodeIntForKey(key) != 0;
    };
    if (containKey("blockPornType"))
        m_blockPornType = decodeIntForKey("blockPornType");
    readBool("enableIncognito", m_enableIncognito);
    readBool("disableGuest", m_disableGuest);
    readBool("disableSettings", m_disableSettings);

    if (m_effects) {
        if (m_effects->isIncognitoPolicyWritable())
            m_effects->setIncognitoAllowed(m_enableIncognito);
        else
            m_enableIncognito = m_effects->isIncognitoAllowed();
        applySettingsPolicy();
        if (m_effects->isGuestPolicyWritable())
            m_effects->setGuestModeDisabled(m_disableGuest);
        else
            m_disableGuest = m_effects->isGuestModeDisabled();
    }

    readBool("disableExtensionLock", m_disableExtensionLock);
    readBool("noCheckExtension", m_noCheckExtension);

    if (containKey("redirectUrl")) {
        m_redirectUrl = decodeQUrlForKey("redirectUrl");
        if (m_redirectUrl.isValid())
            m_useRedirectUrl = decodeIntForKey("useRedirectUrl") != 0;
    }

    readBool("_enableBlockPorn", m_enableBlockPorn);
    readBool("enableAppLock", m_enableAppLock);
    readBool("enableWebBlock", m_enableWebBlock);
    readBool("enableCMD", m_enableCMD);
    readBool("enableTaskMgr", m_enableTaskMgr);

    if (m_planMgr.countOfPlanArray() > 0) {
        if (m_effects) {
            if (!m_effects->isTaskMgrWritable())
                m_enableTaskMgr = m_effects->isTaskMgrEnabled();
            // A task points at its plan: drop the tasks before the plan.
            KmLockSdkControl::shareControl().taskMgr().clearTask();
        }
        m_planMgr.removePlanAtIndex(0);
    }
    if (m_readPlans)
        m_planMgr.appendPlansOf(*m_readPlans);
    else
        decodeObjectForKey(&m_planMgr, "planMgr");
    if (m_planMgr.countOfPlanArray() == 0)
        addDefaultPlan();
    applyAppLockTask();

    decodeObjectForKey(&m_lockOption, "lockSdkoption");
    m_useCustomBackground = decodeIntForKey("useCustomBackground") != 0;
    m_customBackgroundPath = decodeQStringForKey("customBackgroundPath");
    applySystemOptions();
}
