#pragma once

#include <QMessageBox>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>

// Product constants, the data paths under the local application data, the
// web addresses and extension ids of the build, and the per-browser values
// of the user-data store.
class RnProductInfo : public QObject
{
    Q_OBJECT

public:
    static RnProductInfo &instance();

    static QString productName();
    static QString version();
    static QString productId();

    // Folders are created when missing, the user's alone (0700); paths have
    // native separators.
    static QString appDataLocalDir(const QString &subFolder = QString());
    // The program's data, log and registry folders and their files made the
    // user's alone, where an older run left them open to others.
    static void tightenDataFolders();
    static QString configFilePath();
    static QString errorLogFilePath();
    static QString logDir();
    static QString logFilePath();
    static QString logFile();
    static QString ecvFilePath();
    static QString appDataDir();
    static QString documentsDir();
    static QString documentsProductDir();
    static void removeDataDirs();
    static QString deviceId();

    static QUrl blockedPageUrl();
    // Build settings of the components nothing wires: the product web
    // service's base address and the default RC5 key (hex); both may be empty.
    static QString webServiceUrl();
    static QString rc5DefaultKeyHex();
    static QUrl faqUrl();
    static QUrl userGuideUrl();
    static QUrl productPageUrl();
    static QUrl supportUrl();
    // The support mail address of the forgot-password dialog.
    static QString supportMailAddress();
    // The key of the recovery codes; empty when recovery is not set up.
    static QByteArray recoveryKey();

    // The extension's store pages (Opera: the user guide's section on it)
    // and Chrome's built-in extensions page.
    static QUrl chromeStoreUrl();
    static QUrl edgeStoreUrl();
    static QUrl operaStoreUrl();
    static QUrl firefoxStoreUrl();
    static QUrl chromeExtensionsPageUrl();

    static QString chromeExtensionId();
    static QString braveExtensionId();
    static QString edgeExtensionId();
    static QString operaExtensionId();
    static QString firefoxExtensionId();

    static QString chromePath();
    static void setChromePath(const QString &path);
    static QString edgePath();
    static void setEdgePath(const QString &path);
    static QString firefoxPath();
    static void setFirefoxPath(const QString &path);
    static QString operaPath();
    static void setOperaPath(const QString &path);
    static QString bravePath();
    static void setBravePath(const QString &path);

    static bool chromeConnected();
    static void setChromeConnected(bool on);
    static bool edgeConnected();
    static void setEdgeConnected(bool on);
    static bool firefoxConnected();
    static void setFirefoxConnected(bool on);
    static bool operaConnected();
    static void setOperaConnected(bool on);
    static bool braveConnected();
    static void setBraveConnected(bool on);

    static bool chromeRunning();
    static void setChromeRunning(bool on);
    static bool edgeRunning();
    static void setEdgeRunning(bool on);
    static bool firefoxRunning();
    static void setFirefoxRunning(bool on);

    // Browser numbering 0 Chrome, 1 Edge, 2 Opera, 3 Brave, 4 Firefox: does
    // its connected value exist at all?
    static bool hasBrowserFlag(int browserType);

    bool filterResetNeeded() const;
    void setFilterResetNeeded(bool needed);

    // The host: the main program's running flag, as last seen in the mailbox.
    bool isAppRunning() const;
    void setAppRunning(bool running);
    // The host's run log: computed on the first call, unchanged afterwards.
    QString runLogFilePath(const QString &name);

signals:
    void appRuningChange();

private:
    RnProductInfo() = default;

    bool m_filterResetNeeded = false;
    mutable QMutex m_runningLock;
    bool m_appRunning = false;
    QMutex m_runLogLock;
    QString m_runLogPath;
};

// A non-modal message box without parent that deletes itself when closed.
QMessageBox *showMessageBox(const QString &title, const QString &text, QMessageBox::Icon icon,
                            QMessageBox::StandardButtons buttons);
