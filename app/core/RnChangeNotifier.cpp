#include "RnChangeNotifier.h"

#include "RnPreferences.h"
#include "RnProductInfo.h"

namespace {

RnPreferences *g_preferences = nullptr;

RnChangeNotifier::Writer &writer()
{
    static RnChangeNotifier::Writer shared;
    return shared;
}

} // namespace

void RnChangeNotifier::setPreferences(RnPreferences *preferences)
{
    g_preferences = preferences;
}

RnPreferences *RnChangeNotifier::preferences()
{
    return g_preferences;
}

void RnChangeNotifier::setWriter(Writer writer)
{
    ::writer() = std::move(writer);
}

bool RnChangeNotifier::saveAndNotify(RnSharedMessageType type, const QByteArray &payload)
{
    return saveAndNotify(g_preferences, type, payload);
}

bool RnChangeNotifier::saveAndNotify(RnPreferences *preferences, RnSharedMessageType type, const QByteArray &payload)
{
    if (!preferences)
        return false;
    const bool saved = preferences->savePreferencesToFile(RnProductInfo::configFilePath());
    // The host reads the file again; a failed save still announces the
    // switches it carries.
    const bool written = notify(type, payload);
    return saved && written;
}

bool RnChangeNotifier::announceBlockedPage(const QUrl &url)
{
    if (!url.isValid())
        return false;
    bool saved = true;
    if (g_preferences)
        saved = g_preferences->savePreferencesToFile(RnProductInfo::configFilePath());
    // The address travels in the message itself.
    const bool written = notify(RnMessageRedirUrlChange, url.toString().toUtf8());
    return saved && written;
}

bool RnChangeNotifier::notify(RnSharedMessageType type, const QByteArray &payload, bool final)
{
    const Writer &write = writer();
    return write && write(RnSharedMessage(type, payload), final);
}
