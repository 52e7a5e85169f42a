#include "RnProductInfo.h"

#include "RnDialogSeam.h"

#include "IKmLogConfig.h"
#include "KmPlatformPaths.h"
#include "RnBuildSettings.h"
#include "RnLanguageMgr.h"
#include "RnUserDataMgr.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QUuid>

namespace {

QUrl tolerantUrl(const char *text)
{
    return QUrl(QString::fromUtf8(text), QUrl::TolerantMode);
}

QString storedString(const char *name)
{
    return RnUserDataMgr::instance().stringValue(QString::fromLatin1(name));
}

bool storedBool(const char *name)
{
    return RnUserDataMgr::instance().boolValue(QString::fromLatin1(name));
}

void store(const char *name, const QString &value)
{
    RnUserDataMgr::instance().setValue(value, QString::fromLatin1(name));
}

void store(const char *name, bool value)
{
    RnUserDataMgr::instance().setValue(value, QString::fromLatin1(name));
}

QString nativeJoin(const QString &folder, const QString &name)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

} // namespace

RnProductInfo &RnProductInfo::instance()
{
    static RnProductInfo info;
    return info;
}

QString RnProductInfo::productName()
{
    return QStringLiteral("Varnel Corvanta");
}

QString RnProductInfo::version()
{
    return QStringLiteral("3.8.1");
}

QString RnProductInfo::productId()
{
    return QStringLiteral("74");
}

QString RnProductInfo::appDataLocalDir(const QString &subFolder)
{
    const QString name = subFolder.isEmpty() ? QStringLiteral("dcev") : subFolder;
    const QString path = QDir(KmPlatform::localAppDataPath()).filePath(name);
    KmPlatform::makePrivateFolder(path);
    return QDir::toNativeSeparators(path);
}

void RnProductInfo::tightenDataFolders()
{
    for (const QString &name : {QStringLiteral("dcev"), QStringLiteral("ecvus"), QStringLiteral("Varnel Corvanta Log")})
        KmPlatform::tightenFolder(QDir(KmPlatform::localAppDataPath()).filePath(name));
    KmPlatform::tightenFolder(KmPlatform::registryRoot());
}

QString RnProductInfo::configFilePath()
{
    return nativeJoin(appDataLocalDir(QStringLiteral("dcev")), QStringLiteral("ap.cfg"));
}

QString RnProductInfo::errorLogFilePath()
{
    return nativeJoin(appDataLocalDir(QStringLiteral("dcev")), QStringLiteral("erlg.cfg"));
}

QString RnProductInfo::logDir()
{
    return appDataLocalDir(QStringLiteral("Varnel Corvanta Log"));
}

QString RnProductInfo::logFilePath()
{
    static const QString path = nativeJoin(logDir(), QStringLiteral("hr.log"));
    return path;
}

QString RnProductInfo::logFile()
{
    return QString::fromLocal8Bit(IKmLogConfig::GetLogPathFile().c_str());
}

QString RnProductInfo::ecvFilePath()
{
    return nativeJoin(appDataLocalDir(QStringLiteral("ecvus")), QStringLiteral("ecv.cfg"));
}

QString RnProductInfo::appDataDir()
{
    // The parent of the local application data, as "AppData" is of "Local".
    QDir dir(KmPlatform::localAppDataPath());
    dir.cdUp();
    return QDir::toNativeSeparators(dir.absolutePath());
}

QString RnProductInfo::documentsDir()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::home().filePath(QStringLiteral("Documents"));
    return QDir::toNativeSeparators(docs);
}

QString RnProductInfo::documentsProductDir()
{
    const QString path = QDir(QDir::fromNativeSeparators(documentsDir())).filePath(productName());
    QDir().mkpath(path);
    return QDir::toNativeSeparators(path);
}

void RnProductInfo::removeDataDirs()
{
    const QDir local(KmPlatform::localAppDataPath());
    for (const QString &name : {QStringLiteral("dcev"), QStringLiteral("ecvus")}) {
        QDir dir(local.filePath(name));
        if (dir.exists())
            dir.removeRecursively();
    }
}

QString RnProductInfo::deviceId()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nif : interfaces) {
        const auto flags = nif.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack) && !nif.addressEntries().isEmpty())
            return nif.hardwareAddress();
    }
    qDebug() << "get_device_id() is failed!";
    return QUuid::createUuid().toString();
}

QString RnProductInfo::webServiceUrl()
{
    return QStringLiteral(RN_WEB_SERVICE_URL);
}

QString RnProductInfo::supportMailAddress()
{
    return QStringLiteral(RN_SUPPORT_MAIL);
}

QByteArray RnProductInfo::recoveryKey()
{
    return QByteArrayLiteral(RN_RECOVERY_KEY);
}

QString RnProductInfo::rc5DefaultKeyHex()
{
    return QStringLiteral(RN_RC5_DEFAULT_KEY);
}

QUrl RnProductInfo::blockedPageUrl()
{
    return tolerantUrl(RN_BLOCKED_PAGE_URL);
}

QUrl RnProductInfo::faqUrl()
{
    return tolerantUrl(RN_FAQ_URL);
}

QUrl RnProductInfo::userGuideUrl()
{
    if (RnLanguageMgr::instance()->currentLanguage() == RnLanguageMgr::japanese())
        return tolerantUrl(RN_USER_GUIDE_URL_JA);
    return tolerantUrl(RN_USER_GUIDE_URL);
}

QUrl RnProductInfo::productPageUrl()
{
    const QString language = RnLanguageMgr::instance()->currentLanguage();
    if (language == RnLanguageMgr::german())
        return tolerantUrl(RN_PRODUCT_PAGE_URL_DE);
    if (language == RnLanguageMgr::spanish())
        return tolerantUrl(RN_PRODUCT_PAGE_URL_ES);
    if (language == RnLanguageMgr::french())
        return tolerantUrl(RN_PRODUCT_PAGE_URL_FR);
    if (language == RnLanguageMgr::italian())
        return tolerantUrl(RN_PRODUCT_PAGE_URL_IT);
    if (language == RnLanguageMgr::portuguese())
        return tolerantUrl(RN_PRODUCT_PAGE_URL_PT);
    if (language == RnLanguageMgr::japanese())
        return tolerantUrl(RN_PRODUCT_PAGE_URL_JA);
    return tolerantUrl(RN_PRODUCT_PAGE_URL);
}

QUrl RnProductInfo::supportUrl()
{
    return tolerantUrl(RN_SUPPORT_URL);
}

QUrl RnProductInfo::chromeStoreUrl()
{
    return tolerantUrl(RN_CHROME_STORE_URL);
}

QUrl RnProductInfo::edgeStoreUrl()
{
    return tolerantUrl(RN_EDGE_STORE_URL);
}

QUrl RnProductInfo::operaStoreUrl()
{
    return tolerantUrl(RN_OPERA_STORE_URL);
}

QUrl RnProductInfo::firefoxStoreUrl()
{
    return tolerantUrl(RN_FIREFOX_STORE_URL);
}

QUrl RnProductInfo::chromeExtensionsPageUrl()
{
    return tolerantUrl(RN_CHROME_EXTENSIONS_PAGE_URL);
}

QString RnProductInfo::chromeExtensionId()
{
    return QStringLiteral(RN_CHROME_EXTENSION_ID);
}

QString RnProductInfo::braveExtensionId()
{
    return chromeExtensionId();
}

QString RnProductInfo::edgeExtensionId()
{
    return QStringLiteral(RN_EDGE_EXTENSION_ID);
}

QString RnProductInfo::operaExtensionId()
{
    return QStringLiteral(RN_OPERA_EXTENSION_ID);
}

QString RnProductInfo::firefoxExtensionId()
{
    return QStringLiteral(RN_FIREFOX_EXTENSION_ID);
}

QString RnProductInfo::chromePath() { return storedString("cmpt"); }
void RnProductInfo::setChromePath(const QString &path) { store("cmpt", path); }
QString RnProductInfo::edgePath() { return storedString("edpt"); }
void RnProductInfo::setEdgePath(const QString &path) { store("edpt", path); }
QString RnProductInfo::firefoxPath() { return storedString("ffpt"); }
void RnProductInfo::setFirefoxPath(const QString &path) { store("ffpt", path); }
QString RnProductInfo::operaPath() { return storedString("oppt"); }
void RnProductInfo::setOperaPath(const QString &path) { store("oppt", path); }
QString RnProductInfo::bravePath() { return storedString("brpt"); }
void RnProductInfo::setBravePath(const QString &path) { store("brpt", path); }

bool RnProductInfo::chromeConnected() { return storedBool("cmct"); }
void RnProductInfo::setChromeConnected(bool on) { store("cmct", on); }
bool RnProductInfo::edgeConnected() { return storedBool("edct"); }
void RnProductInfo::setEdgeConnected(bool on) { store("edct", on); }
bool RnProductInfo::firefoxConnected() { return storedBool("ffct"); }
void RnProductInfo::setFirefoxConnected(bool on) { store("ffct", on); }
bool RnProductInfo::operaConnected() { return storedBool("opct"); }
void RnProductInfo::setOperaConnected(bool on) { store("opct", on); }
bool RnProductInfo::braveConnected() { return storedBool("brct"); }
void RnProductInfo::setBraveConnected(bool on) { store("brct", on); }

bool RnProductInfo::chromeRunning() { return storedBool("cmru"); }
void RnProductInfo::setChromeRunning(bool on) { store("cmru", on); }
bool RnProductInfo::edgeRunning() { return storedBool("edru"); }
void RnProductInfo::setEdgeRunning(bool on) { store("edru", on); }
bool RnProductInfo::firefoxRunning() { return storedBool("ffru"); }
void RnProductInfo::setFirefoxRunning(bool on) { store("ffru", on); }

bool RnProductInfo::hasBrowserFlag(int browserType)
{
    static const char *const names[] = {"cmct", "edct", "opct", "brct", "ffct"};
    if (browserType < 0 || browserType > 4)
        return false;
    return RnUserDataMgr::instance().containsKey(QString::fromLatin1(names[browserType]));
}

bool RnProductInfo::filterResetNeeded() const
{
    return m_filterResetNeeded;
}

void RnProductInfo::setFilterResetNeeded(bool needed)
{
    m_filterResetNeeded = needed;
}

bool RnProductInfo::isAppRunning() const
{
    QMutexLocker lock(&m_runningLock);
    return m_appRunning;
}

void RnProductInfo::setAppRunning(bool running)
{
    {
        QMutexLocker lock(&m_runningLock);
        if (m_appRunning == running)
            return;
        m_appRunning = running;
    }
    emit appRuningChange();
}

QString RnProductInfo::runLogFilePath(const QString &name)
{
    QMutexLocker lock(&m_runLogLock);
    if (m_runLogPath.isEmpty()) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd__hh_mm_ss"));
        const QString file = name.isEmpty() ? stamp + QStringLiteral(".log") : name + stamp;
        m_runLogPath = nativeJoin(logDir(), file);
    }
    return m_runLogPath;
}

QMessageBox *showMessageBox(const QString &title, const QString &text, QMessageBox::Icon icon,
                            QMessageBox::StandardButtons buttons)
{
    RnDialogSeam::Request request;
    request.title = title;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    return RnDialogSeam::show(request);
}
