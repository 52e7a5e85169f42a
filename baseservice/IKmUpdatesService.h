#pragma once

#include "IKmProductMeta.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

// Receives the result of a manual check instead of the service's own message.
class IKmUpdatesDelegate
{
public:
    virtual ~IKmUpdatesDelegate() = default;
    virtual void UpdateCheckFinished(int result, const QString &latestVersion) = 0;
};

// The update check: asks the configured address which version is current and
// tells the user. It never downloads or runs anything and never blocks: every
// request runs on the event loop. Without an address no request is made.
//
// The address answers a GET with query items "product", "version" and
// "company" with a JSON object whose member "version" is the newest version.
class IKmUpdatesService : public QObject
{
    Q_OBJECT
public:
    enum Result { UpToDate = 0, NewerAvailable = 1, Failed = 2, NotConfigured = 3 };
    Q_ENUM(Result)

    static IKmUpdatesService *Shared();

    // startUp true: the program has just started, one quiet check follows on
    // the event loop (it speaks up only for a newer version); false: the
    // record is taken over (for instance after a language change), no check.
    void SetProductMeta(std::shared_ptr<IKmProductMeta> meta, bool startUp);
    std::shared_ptr<IKmProductMeta> ProductMeta() const { return m_meta; }

    // A check the user asked for. A null delegate: the service shows the
    // result in its own message.
    void CheckForUpdatesManually(std::shared_ptr<IKmUpdatesDelegate> delegate);

    // The address (default: the build setting).
    void SetEndpoint(const std::string &endpoint) { m_endpoint = endpoint; }
    std::string Endpoint() const { return m_endpoint; }

    // How messages reach the user; the default is a non-modal message box.
    using Presenter = std::function<void(const QString &title, const QString &text)>;
    void SetPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

    static QString resultText(Result result, const QString &version);

signals:
    void checkFinished(int result, const QString &latestVersion);

private:
    IKmUpdatesService();
    void startCheck(bool manual, std::shared_ptr<IKmUpdatesDelegate> delegate);
    void finish(bool manual, const std::shared_ptr<IKmUpdatesDelegate> &delegate, Result result,
                const QString &version);
    void present(const QString &text);

    std::shared_ptr<IKmProductMeta> m_meta;
    std::string m_endpoint;
    Presenter m_presenter;
    QNetworkAccessManager *m_nam = nullptr;
};
