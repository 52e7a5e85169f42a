#pragma once

#include "KmSystemFolders.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Our own managed-policy file in a Chromium-family browser's policy folder
// ("varnel-corvanta.json"): it holds exactly the policies of ours that are
// in force, nothing else. Written whole (a temporary file renamed into
// place), readable by everyone, removed once no policy of ours is left;
// other files in the folder are never touched.
namespace KmBrowserSettingPolicyFile {

using Browser = KmPlatform::KmPolicyBrowser;

QString fileName();
QString filePath(Browser browser);

// The policies in our file (only the names we write); empty without a file
// or when it does not parse.
QJsonObject policies(Browser browser);
// One policy of our file; null when the file does not hold it.
QJsonValue policy(Browser browser, const QString &name);

// Sets one policy (a null or undefined value removes it) and rewrites the
// file when its contents change; false when the file could not be written
// or removed.
bool setPolicy(Browser browser, const QString &name, const QJsonValue &value);

// The folder exists and can be written, or can be created.
bool isWritable(Browser browser);

} // namespace KmBrowserSettingPolicyFile
