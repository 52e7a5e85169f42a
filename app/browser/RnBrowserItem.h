#pragma once

#include <QObject>
#include <QString>

// The main program's numbering of the supported browsers.
enum RnBrowserType {
    RnBrowserChrome = 0,
    RnBrowserEdge = 1,
    RnBrowserOpera = 2,
    RnBrowserBrave = 3,
    RnBrowserFirefox = 4,
};

// One detected browser and whether the blocking extension is installed in it.
class RnBrowserItem : public QObject
{
    Q_OBJECT

public:
    RnBrowserItem(int type, bool installed, QObject *parent = nullptr);

    int browserType() const { return m_type; }
    bool isInstalled() const { return m_installed; }
    void setInstalled(bool installed) { m_installed = installed; }

    // "Chrome", "Edge", "Opera", "Brave", "Firefox"; empty for an unknown type.
    QString displayName() const;

    // The extension's store page of this browser (Opera: the user guide).
    void openStorePage();
    // Chrome only: Chrome's built-in extensions page.
    void openExtensionsPage();
    // In this browser when its executable is stored, else with the default
    // handler of the address's scheme.
    void openUrlInBrowser(const QString &address);

    // The stored executable path of this browser; empty for an unknown type.
    QString browserPath() const;
    void setBrowserPath(const QString &path);
    // "chrome", "msedge", "opera", "brave", "firefox"; empty for an unknown type.
    QString processName() const;
    // Installed and the extension's connected mark is set.
    bool isConnected() const;
    // The stored path names an existing file and path contains that file's
    // folder (case-sensitive).
    bool pathBelongsToBrowser(const QString &path) const;

private:
    int m_type;
    bool m_installed;
};
