/*
 * Identifies the device, counts starts per version and asks a web service whether a newer version
 * exists. Construction settles the device identifier and the count, and on a version's first start
 * also sends the install report. Requests are built by endpoint and go out through send; their
 * replies come back asynchronously to finishedConnected, which passes successful update answers to
 * handleUpdateAnswer. The manual flag stored by checkUpdate links the two halves, as it decides
 * which outcomes the user gets to see.
 */
#include "QNetWorkProcess.h"

#include "IKmLogConfig.h"
#include "KmShell.h"
#include "RnDialogSeam.h"
#include "RnLanguageMgr.h"
#include "RnProductInfo.h"
#include "RnUserDataMgr.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QUrlQuery>
#include <QUuid>
#include <QVersionNumber>

namespace {

constexpr char kUpdateInformationPath[] = "/API/update_information/";
constexpr char kInstallSuccessPath[] = "/API/install_success/";
const char *const kTitle = QT_TRANSLATE_NOOP("QNetWorkProcess", "Software Update");

// Kept in a variable, not a constant, so that setProductUuidFile can redirect systemUuid.
QString g_productUuidFile = QStringLiteral("/sys/class/dmi/id/product_uuid");

// The version is part of the key, so each version has its own count: version 1.2.0 uses
// "run_times(1.2.0)".
QString runTimesName()
{
    return QStringLiteral("run_times(%1)").arg(RnProductInfo::version());
}

QString tr(const char *text)
{
    return QCoreApplication::translate("QNetWorkProcess", text);
}

} // namespace

QNetWorkProcess *QNetWorkProcess::instance(QObject *parent)
{
    // The QPointer clears itself when the parent deletes the client, so the next call builds a new
    // one. The parent argument matters only to the call that creates the object.
    static QPointer<QNetWorkProcess> client;
    if (!client)
        client = new QNetWorkProcess(parent, RnProductInfo::webServiceUrl());
    return client;
}

QNetWorkProcess::QNetWorkProcess(QObject *parent, const QString &serviceUrl)
    : QObject(parent), m_serviceUrl(serviceUrl)
{
    qDebug() << "QNetWorkProcess::QNetWorkProcess()";
    qDebug() << "QSslSocket=" << QSslSocket::sslLibraryBuildVersionString();
    qDebug() << "OpenSSL support:" << QSslSocket::supportsSsl();
    // Must exist before installSuccess is called below, since send uses it at once.
    m_manager = new QNetworkAccessManager(this);
    m_store = &RnUserDataMgr::instance();

    // Settled before the install report, because endpoint puts the identifier into every address.
    // Storing it keeps it stable even if the network adapters change later.
    if (!m_store->containsKey(QStringLiteral("device_id"))) {
        m_deviceId = get_device_id();
        m_store->setValue(m_deviceId, QStringLiteral("device_id"));
    } else {
        m_deviceId = m_store->stringValue(QStringLiteral("device_id"));
    }

    const QString runTimes = runTimesName();
    // A missing key marks the first start of this version. The count is written before the report
    // goes out, so later starts take the other branch whether or not the report arrived.
    if (!m_store->containsKey(runTimes)) {
        m_store->setValue(1, runTimes);
        installSuccess();
    } else {
        m_store->setValue(m_store->intValue(runTimes) + 1, runTimes);
    }
    connect(m_manager, SIGNAL(finished(QNetworkReply *)), this, SLOT(finishedConnected(QNetworkReply *)));
}

QNetWorkProcess::~QNetWorkProcess() = default;

void QNetWorkProcess::setDialogParent(QWidget *parent)
{
    // Held through a QPointer, so dialogs simply get no parent once the widget is gone.
    m_dialogParent = parent;
}

// Builds the full address of one API call, or an empty QUrl when the service address is missing,
// invalid or relative. send treats that empty result as "not set up".
QUrl QNetWorkProcess::endpoint(const char *path) const
{
    if (m_serviceUrl.isEmpty())
        return QUrl();
    QUrl url(m_serviceUrl);
    if (!url.isValid() || url.isRelative())
        return QUrl();
    QString base = url.path();
    // Drops trailing slashes, as the API paths start with one: a base path "/app/" gives
    // "/app/API/update_information/", without a double slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + QLatin1String(path));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("product_id"), RnProductInfo::productId());
    query.addQueryItem(QStringLiteral("version"), RnProductInfo::version());
    query.addQueryItem(QStringLiteral("device_id"), m_deviceId);
    // Replaces any query the service address itself carried.
    url.setQuery(query);
    return url;
}

QUrl QNetWorkProcess::updateInformationUrl() const
{
    return endpoint(kUpdateInformationPath);
}

QUrl QNetWorkProcess::installSuccessUrl() const
{
    return endpoint(kInstallSuccessPath);
}

void QNetWorkProcess::send(const QUrl &url)
{
    if (!url.isValid()) {
        IKmLogConfig::Printf("QNetWorkProcess: no web service is set up, nothing sent");
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json;charset=utf-8"));
    // A request that runs out of time still reaches finishedConnected, as an error.
    request.setTransferTimeout(m_timeoutMs);
    m_manager->get(request);
}

void QNetWorkProcess::checkUpdate(int manual)
{
    // Kept in a member because the answer arrives later; finishedConnected and handleUpdateAnswer
    // read it then.
    m_manual = manual;
    const QUrl url = updateInformationUrl();
    qDebug() << "checkUpdate=" << url.toString();
    send(url);
}

void QNetWorkProcess::installSuccess()
{
    qDebug() << "install success start";
    const QUrl url = installSuccessUrl();
    qDebug() << "installSuccess=" << url.toString();
    send(url);
    qDebug() << "install success end";
}

// Tries three sources in turn: the hardware address of the first suitable adapter, the system
// UUID, and finally a random UUID. The last differs at each call, so callers that need a stable
// value must store it, as the constructor does.
QString QNetWorkProcess::get_device_id()
{
    const QList<QNetworkInterface> adapters = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &adapter : adapters) {
        const auto flags = adapter.flags();
        // Only a running, physical Ethernet or Wi-Fi adapter with an address counts; others may
        // come and go or share made-up hardware addresses.
        const bool wanted = (flags & QNetworkInterface::IsUp) && (flags & QNetworkInterface::IsRunning)
                            && !(flags & QNetworkInterface::IsLoopBack)
                            && (adapter.type() == QNetworkInterface::Ethernet
                                || adapter.type() == QNetworkInterface::Wifi)
                            && !isVirtualAdapter(adapter) && !adapter.addressEntries().isEmpty();
        if (wanted && !adapter.hardwareAddress().isEmpty())
            return adapter.hardwareAddress();
    }
    qDebug() << "get_device_id()  mac addrss is failed!";
    const QString uuid = systemUuid();
    // A UUID in its usual text form has 32 hex digits and 4 hyphens, 36 characters; anything else,
    // including an empty result, is passed over.
    if (uuid.size() == 36)
        return uuid;
    qDebug() << "get_device_id() system uuid is failed!";
    return QUuid::createUuid().toString();
}

QString QNetWorkProcess::systemUuid()
{
    // The firmware's own record; no outside program is started.
    QFile file(g_productUuidFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Reads at most 256 bytes, ample for a UUID, so an unexpectedly large file does no harm.
    const QString text = QString::fromLatin1(file.read(256)).trimmed();
    const int newline = text.indexOf(QLatin1Char('\n'));
    // With several lines the first is taken as a heading and dropped: "UUID", a line break and
    // "abc" give "abc". A single line is returned whole.
    return newline < 0 ? text : text.mid(newline + 1).trimmed();
}

void QNetWorkProcess::setProductUuidFile(const QString &path)
{
    g_productUuidFile = path;
}

bool QNetWorkProcess::isVirtualAdapter(const QNetworkInterface &adapter)
{
    static const char *const marks[] = {"virtual", "vmware", "hyper-v", "loopback", "veth",  "virbr",
                                        "docker",  "vmnet",  "tap",     "tun",      "br",    "macvtap"};
    // Both names are searched in lower case as substrings, so "tun" covers "tun0" and "br" covers
    // "br0". The space keeps a mark from matching across the join.
    const QString name = adapter.name().toLower() + QLatin1Char(' ') + adapter.humanReadableName().toLower();
    for (const char *mark : marks)
        if (name.contains(QLatin1String(mark)))
            return true;
    return false;
}

void QNetWorkProcess::finishedConnected(QNetworkReply *reply)
{
    const QString path = reply->url().path();
    qDebug() << path;
    const bool isUpdate = !path.isEmpty() && updateInformationUrl().toString().contains(path);
    if (reply->error() != QNetworkReply::NoError) {
        // A failed automatic check stays silent and is only logged; the user sees a message only
        // after asking.
        if (isUpdate && m_manual) {
            RnDialogSeam::Request box;
            box.parent = m_dialogParent;
            box.icon = QMessageBox::Information;
            box.title = tr(kTitle);
            box.text = tr("The network connection failed. Please check your connection and try again.");
            RnDialogSeam::show(box);
        }
        qWarning() << "get return data is failed!";
    } else {
        const QByteArray body = reply->readAll();
        qDebug() << QString::fromUtf8(body);
        if (isUpdate)
            handleUpdateAnswer(body);
    }
    // The receiver has to free the reply. deleteLater is needed because the reply may still be in
    // use while its finished signal is being handled.
    reply->deleteLater();
}

QString QNetWorkProcess::newVersionText(const QString &version) const
{
    const QString product = RnProductInfo::productName();
    const QString current = RnProductInfo::version();
    // Japanese uses one whole sentence, as its word order does not fit the fragments joined below.
    // The three-argument form of arg fills all places in one pass, so a "%2" inside a product name
    // would not be replaced.
    if (RnLanguageMgr::instance()->currentLanguage() == QStringLiteral("日本語"))
        return QStringLiteral("%1 の新しいバージョンがあります。\r\n%1 %2 が公開されています (現在のバージョンは %3)。"
                              "今すぐダウンロードしますか?")
            .arg(product, version, current);
    return tr("A new version of ") + product + tr(" is available!") + QStringLiteral("\r\n") + product
           + QLatin1Char(' ') + version + tr(" is now available---") + tr("you have ") + current
           + tr(". Would you like to download it now?");
}

void QNetWorkProcess::handleUpdateAnswer(const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        return;
    const QJsonObject answer = doc.object();
    // Going through QVariant accepts the code as a number or as text, 400 or "400". A missing or
    // unreadable code becomes 0, which matches no case.
    const int code = answer.value(QStringLiteral("code")).toVariant().toInt();
    // 400 is this service's answer for "a newer version exists", not a failure.
    if (code == 400) {
        const QString downloadUrl = answer.value(QStringLiteral("download_url")).toString();
        const QString version = answer.value(QStringLiteral("version")).toString();
        const QString ignored = m_store->stringValue(QStringLiteral("Ignore_version"));
        // An automatic check stays quiet for versions up to the ignored one; a manual check always
        // asks. Parts compare as numbers: with 2.9.0 ignored, 2.10.0 is still offered, though as
        // text it would sort lower.
        if (!ignored.isEmpty() && !m_manual
            && QVersionNumber::compare(QVersionNumber::fromString(ignored), QVersionNumber::fromString(version)) >= 0)
            return;
        RnDialogSeam::Request box;
        box.parent = m_dialogParent;
        box.icon = QMessageBox::Information;
        box.title = tr(kTitle);
        box.text = newVersionText(version);
        box.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Ignore;
        box.defaultButton = QMessageBox::Yes;
        const QMessageBox::StandardButton pressed = RnDialogSeam::exec(box);
        if (pressed == QMessageBox::Yes) {
            const QUrl url(downloadUrl);
            // The address comes from the answer, so its scheme and host are checked before it is
            // handed to the system.
            if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
                KmPlatform::openAddress(url);
            else
                IKmLogConfig::Printf("QNetWorkProcess: the download address is not https, not opened");
        } else if (pressed == QMessageBox::Ignore) {
            // Only Ignore is remembered. After No, the next check offers the same version again.
            m_store->setValue(version, QStringLiteral("Ignore_version"));
        }
        return;
    }
    // 201 means the running version is the newest, which is worth a dialog only if the user asked.
    if (code == 201 && m_manual) {
        RnDialogSeam::Request box;
        box.parent = m_dialogParent;
        box.icon = QMessageBox::Information;
        box.title = tr(kTitle);
        box.text = QStringLiteral("%1 %2 %3").arg(RnProductInfo::productName(), RnProductInfo::version(),
                                                  tr("is currently the newest version available."));
        RnDialogSeam::exec(box);
    }
}
