#pragma once

#include "RnSharedMessage.h"

#include <QByteArray>
#include <QUrl>

#include <functional>

class RnPreferences;

// The settings model the windows edit, and the one way to save a change to
// "ap.cfg" and tell the host about it. The shell hands over the model and
// the mailbox writer at start; without a writer nothing is announced.
class RnChangeNotifier
{
public:
    using Writer = std::function<bool(const RnSharedMessage &message, bool final)>;

    static void setPreferences(RnPreferences *preferences);
    static RnPreferences *preferences();
    static void setWriter(Writer writer);

    // Saves the model (the current one without an argument) to the settings
    // file, then writes the message; false when either fails.
    static bool saveAndNotify(RnSharedMessageType type = RnMessageDataChange, const QByteArray &payload = QByteArray());
    static bool saveAndNotify(RnPreferences *preferences, RnSharedMessageType type = RnMessageDataChange,
                              const QByteArray &payload = QByteArray());

    // Saves the current model and hands the blocked page's address to the
    // host; an invalid address is neither saved nor sent.
    static bool announceBlockedPage(const QUrl &url);

    // Writes the message alone; final marks the last message of this run.
    static bool notify(RnSharedMessageType type, const QByteArray &payload = QByteArray(), bool final = false);
};
