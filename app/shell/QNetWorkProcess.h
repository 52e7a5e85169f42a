#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkInterface;
class QNetworkReply;
class QWidget;
class RnUserDataMgr;

// A client of the product's web service: a device identifier, a count of
// starts per version, a report of a version's first start, and the question
// whether a newer version exists. Nothing in the program creates it.
//
// Requests go only to the service address of the build (none: nothing is
// sent); every request has a time limit; a download address is opened only
// when it is https, and nothing is ever downloaded or run.
class QNetWorkProcess : public QObject
{
    Q_OBJECT

public:
    static QNetWorkProcess *instance(QObject *parent = nullptr);

    // serviceUrl: the base address the two API paths are appended to.
    explicit QNetWorkProcess(QObject *parent = nullptr, const QString &serviceUrl = QString());
    ~QNetWorkProcess() override;

    void setDialogParent(QWidget *parent);
    // manual != 0: the user asked, so "newest" and failure answers show too.
    void checkUpdate(int manual);
    void installSuccess();

    QString deviceId() const { return m_deviceId; }
    QUrl updateInformationUrl() const;
    QUrl installSuccessUrl() const;

    static QString get_device_id();
    static QString systemUuid();
    static bool isVirtualAdapter(const QNetworkInterface &adapter);
    // The firmware's product UUID; a test may point it elsewhere.
    static void setProductUuidFile(const QString &path);

    // Each request is given up after this long (10 s unless set).
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

public slots:
    void finishedConnected(QNetworkReply *reply);

private:
    QUrl endpoint(const char *path) const;
    void send(const QUrl &url);
    void handleUpdateAnswer(const QByteArray &body);
    QString newVersionText(const QString &version) const;

    QNetworkAccessManager *m_manager = nullptr;
    int m_manual = 0;
    QString m_deviceId;
    RnUserDataMgr *m_store = nullptr;
    QPointer<QWidget> m_dialogParent;
    QString m_serviceUrl;
    int m_timeoutMs = 10000;
};
