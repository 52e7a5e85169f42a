/*
 * Asks an address for the newest version and compares it with the product's own. The quiet check
 * at startup and the manual one both run through startCheck, which sends one asynchronous GET.
 * Each outcome, failures included, ends in finish, which emits the signal and then tells either
 * the delegate or the user through the presenter.
 */
#include "IKmUpdatesService.h"

#include "IKmLogConfig.h"
#include "KmBaseServiceSettings.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>
#include <QVersionNumber>

IKmUpdatesService *IKmUpdatesService::Shared()
{
    // The application owns the service as its parent; the QPointer turns null when the service is
    // deleted, so no dangling pointer is handed out.
    static QPointer<IKmUpdatesService> service;
    if (!service)
        service = new IKmUpdatesService;
    return service;
}

IKmUpdatesService::IKmUpdatesService()
    : QObject(QCoreApplication::instance()), m_endpoint(KmBaseServiceSettings::updateEndpoint())
{
    m_presenter = [](const QString &title, const QString &text) {
        auto *box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok);
        // Nobody keeps a pointer to the box, so it must delete itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    };
}

void IKmUpdatesService::SetProductMeta(std::shared_ptr<IKmProductMeta> meta, bool startUp)
{
    m_meta = std::move(meta);
    // The zero timer puts the check off until the event loop runs. With no address the quiet check
    // is dropped here, so checkFinished is not emitted either.
    if (startUp && !m_endpoint.empty())
        QTimer::singleShot(0, this, [this] { startCheck(false, nullptr); });
}

void IKmUpdatesService::CheckForUpdatesManually(std::shared_ptr<IKmUpdatesDelegate> delegate)
{
    startCheck(true, std::move(delegate));
}

QString IKmUpdatesService::resultText(Result result, const QString &version)
{
    switch (result) {
    case UpToDate:
        return tr("You are using the latest version (%1).").arg(version);
    case NewerAvailable:
        return tr("A new version (%1) is available.").arg(version);
    case Failed:
        return tr("The update check failed.");
    case NotConfigured:
        break;
    }
    return tr("Update checks are not set up in this build.");
}

void IKmUpdatesService::startCheck(bool manual, std::shared_ptr<IKmUpdatesDelegate> delegate)
{
    // Captured by the reply handler, so the answer is compared with the version that was sent even
    // if SetProductMeta runs in between.
    const QString current = m_meta ? QString::fromStdString(m_meta->Version()) : QString();
    const QUrl base(QString::fromStdString(m_endpoint));
    if (m_endpoint.empty() || !base.isValid()
        || (base.scheme() != QLatin1String("https") && base.scheme() != QLatin1String("http"))) {
        IKmLogConfig::Printf("IKmUpdatesService: no update address set, nothing checked");
        finish(manual, delegate, NotConfigured, current);
        return;
    }
    QUrl url = base;
    // Starting from the address's own query keeps its items: "?a=1" becomes "?a=1&product=...".
    QUrlQuery query(url);
    if (m_meta) {
        query.addQueryItem(QStringLiteral("product"), QString::fromStdString(m_meta->ProductId()));
        query.addQueryItem(QStringLiteral("version"), current);
        query.addQueryItem(QStringLiteral("company"), QString::fromStdString(m_meta->Company()));
    }
    url.setQuery(query);
    if (!m_nam)
        m_nam = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // A transfer stalled for 15 seconds is aborted and arrives below as an error.
    request.setTransferTimeout(15000);
    QNetworkReply *reply = m_nam->get(request);
    // With this as context, the handler is not called once the service is gone. The captured
    // shared_ptr keeps the delegate alive until then.
    connect(reply, &QNetworkReply::finished, this, [this, reply, manual, delegate, current] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            IKmLogConfig::Printf("IKmUpdatesService: check failed (%s)",
                                 reply->errorString().toUtf8().constData());
            finish(manual, delegate, Failed, current);
            return;
        }
        // Caps the memory an answer can take. A longer one is cut, no longer parses and gives an
        // empty object, which ends as Failed.
        const QJsonObject obj = QJsonDocument::fromJson(reply->read(64 * 1024)).object();
        const QString latest = obj.value(QStringLiteral("version")).toString();
        const QVersionNumber latestNumber = QVersionNumber::fromString(latest);
        if (latest.isEmpty() || latestNumber.isNull()) {
            IKmLogConfig::Printf("IKmUpdatesService: check failed (no version in the answer)");
            finish(manual, delegate, Failed, current);
            return;
        }
        // Compares number by number, not as text, so 1.10 is newer than 1.9.
        const bool newer = QVersionNumber::compare(latestNumber, QVersionNumber::fromString(current)) > 0;
        IKmLogConfig::Printf("IKmUpdatesService: newest version %s", latest.toUtf8().constData());
        finish(manual, delegate, newer ? NewerAvailable : UpToDate, newer ? latest : current);
    });
}

void IKmUpdatesService::finish(bool manual, const std::shared_ptr<IKmUpdatesDelegate> &delegate,
                               Result result, const QString &version)
{
    emit checkFinished(result, version);
    if (delegate) {
        delegate->UpdateCheckFinished(result, version);
        return;
    }
    // A quiet check speaks up only for a newer version.
    if (manual || result == NewerAvailable)
        present(resultText(result, version));
}

void IKmUpdatesService::present(const QString &text)
{
    // An empty presenter silences the messages.
    if (m_presenter)
        m_presenter(tr("Note"), text);
}
