#pragma once

#include "RnBrowserItem.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The detected browsers with their extension-installed flags, the extension
// tests and the registration of the native-messaging host.
class RnBrowserItemMgr : public QObject
{
    Q_OBJECT

public:
    // The process-wide manager.
    static RnBrowserItemMgr *instance();
    explicit RnBrowserItemMgr(QObject *parent = nullptr);
    ~RnBrowserItemMgr() override;

    // Detects the browsers again, tests each for the extension, puts them
    // into the order Chrome, Edge, Firefox, Opera, Brave and registers the
    // host for each.
    void resetValue();
    // The same, with the installed programs looked through on a worker; the
    // list changes on this object's thread once they have been.
    void resetValueInBackground();

    int count() const { return int(m_items.size()); }
    // Valid until the next resetValue() or clearItems(); null out of range.
    RnBrowserItem *itemAt(int index) const;
    RnBrowserItem *itemForType(int type) const;
    // True also for an empty list.
    bool allInstalled() const;
    void clearItems();
    void refreshInstalledStates();
    QList<RnBrowserItem *> browserItems() const { return m_items; }

    // Creates the item of a detection name with its extension test's answer
    // and appends it; an unknown name adds nothing.
    void addBrowserItem(const QString &detectionName);
    void sortItems();
    // Takes ownership.
    void appendItem(RnBrowserItem *item);
    bool hasUnconnectedItem() const;
    bool isExtensionUnconnected(int type) const;
    bool installedFlagFor(int type) const;

    // The extension test of a browser type; false for an unknown type.
    static bool isExtensionInstalled(int type);
    static bool isChromeExtensionInstalled();
    static bool isEdgeExtensionInstalled();
    static bool isBraveExtensionInstalled();
    static bool isOperaExtensionInstalled();
    static bool isFirefoxExtensionInstalled();
    // The Firefox profile's extensions folder; empty when there is no
    // profiles folder or no profile fits.
    static QString firefoxExtensionsDir();

    // The program's folder (native separators).
    static QString applicationFolder();
    // The manifest beside the program for a browser type; the folder alone
    // for an unknown type.
    static QString hostManifestPath(int type);
    // Makes the host entry in a native-messaging folder a link to the
    // manifest, writing only when it is missing or points elsewhere.
    static void checkHostConfig(const QString &hostFolder, const QString &manifestPath);
    // The same for Chrome's folders, with Chrome's log lines.
    static void checkChromeHostConfig(const QString &hostFolder, const QString &manifestPath);
    // For every item, in list order, the entries of its browser.
    void registerNativeHosts();
    static void checkEdgeHostConfig();
    static void checkOperaHostConfig();
    static void checkBraveHostConfig();
    static void checkFirefoxHostConfig();

    // File name of the host entry in a native-messaging folder.
    static QString hostEntryName();

private:
    // Feeds installed-program names to the predicate until it answers true.
    static void foreachInstallApp(const std::function<bool(const QString &)> &predicate);
    // Every browser's detection names; Chrome's only when it is not known to
    // run.
    static QStringList wantedNames(bool chromeRunning);
    // The wanted names the installed programs show, one a browser, in the
    // order found.
    static QStringList installedBrowserNames(QStringList wanted);
    void applyDetection(bool chromeRunning, const QStringList &found);

    QList<RnBrowserItem *> m_items;
    quint64 m_detection = 0; // the latest detection started
};
