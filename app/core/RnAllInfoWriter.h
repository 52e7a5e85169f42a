#pragma once

#include <QByteArray>
#include <QString>

class KmMonitorItem;
class RnPreferences;

// The host's full answer ("AllInfo") as the browser extension receives it,
// written by the host and measured by the pages with the same code.

// What the browsers take in one message from the host, in bytes.
constexpr qsizetype RnBrowserMessageLimit = 1024 * 1024;

// The full answer for plan 0's web rules: compact JSON, members sorted by
// key; everything off unless running.
QByteArray allInfoAnswerBytes(RnPreferences *preferences, bool running);

// The bytes one more entry adds to a list of the answer (its object and the
// separator before it).
qsizetype allInfoEntrySize(const KmMonitorItem &item);

// The room the full answer still has while the main program runs, for
// entries a page is about to add to one of the answer's lists.
class RnAllInfoRoom
{
public:
    explicit RnAllInfoRoom(RnPreferences *preferences);

    // True when the entry fits; it then counts as added.
    bool take(const KmMonitorItem &item);

    // The warning when some entries were not added for want of room.
    static QString notAddedText(int added, int notAdded);

private:
    qsizetype m_left = 0;
};
