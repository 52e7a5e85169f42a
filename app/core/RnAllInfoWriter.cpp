#include "RnAllInfoWriter.h"

#include "KmBlockRuleType.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTime>

namespace {

// Appends JSON text to one byte array, each object's members in the order
// QJsonObject keeps them (sorted by key), as QJsonDocument writes them.
class AnswerWriter
{
public:
    explicit AnswerWriter(QByteArray &out) : m_out(out) {}

    void raw(const char *text) { m_out.append(text); }
    void number(int value) { m_out.append(QByteArray::number(value)); }
    void boolean(bool value) { m_out.append(value ? "true" : "false"); }
    void string(const QString &text)
    {
        // Plain printable ASCII is written as it stands; anything else as
        // QJsonDocument escapes it.
        const QChar *c = text.constData();
        const qsizetype n = text.size();
        bool plain = true;
        for (qsizetype i = 0; i < n && plain; ++i) {
            const char16_t u = c[i].unicode();
            plain = u >= 0x20 && u < 0x7f && u != '"' && u != '\\';
        }
        if (plain) {
            m_out.append('"');
            const qsizetype at = m_out.size();
            m_out.resize(at + n);
            char *d = m_out.data() + at;
            for (qsizetype i = 0; i < n; ++i)
                d[i] = char(c[i].unicode());
            m_out.append('"');
            return;
        }
        const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        m_out.append(array.constData() + 1, array.size() - 2);
    }
    void time(const QTime &t)
    {
        raw("{\"hour\":");
        number(t.hour());
        raw(",\"minute\":");
        number(t.minute());
        raw("}");
    }
    void schedule(const KmScheduleGroup *group)
    {
        raw("[");
        bool first = true;
        const int count = group ? group->countOfItems() : 0;
        for (int i = 0; i < count; ++i) {
            const KmScheduleItem *item = group->itemAtIndex(i);
            if (!item)
                continue;
            raw(first ? "{\"dayMask\":" : ",{\"dayMask\":");
            first = false;
            number(int(item->repeatMask()));
            raw(",\"end\":");
            time(item->endTime());
            raw(",\"start\":");
            time(item->startTime());
            raw("}");
        }
        raw("]");
    }
    void item(const KmMonitorItem &item)
    {
        raw("{\"scheduleGroup\":");
        schedule(&item.schedule());
        raw(",\"url\":");
        string(item.name());
        raw(",\"useSelfSchedule\":");
        boolean(item.useSelfSchedule());
        raw("}");
    }
    void items(const KmMonitorItemsMgr *items)
    {
        raw("[");
        const KmMonitorItemsMap *map = items ? items->GetItemsMapPtr() : nullptr;
        bool first = true;
        if (map) {
            for (const auto &entry : *map) {
                const KmMonitorItem *entryItem = entry.second.get();
                if (!entryItem)
                    continue;
                if (!first)
                    raw(",");
                first = false;
                item(*entryItem);
            }
        }
        raw("]");
    }

private:
    QByteArray &m_out;
};

} // namespace

QByteArray allInfoAnswerBytes(RnPreferences *preferences, bool running)
{
    KmPlan *plan = preferences && preferences->planManager() ? preferences->planManager()->planAtIndex(0) : nullptr;
    KmMonitorItemsConfig *web = plan ? &plan->webItemsMgrCfg() : nullptr;
    const int pornType = preferences ? preferences->blockPornType() : 0;

    // About 150 bytes an entry with one window of its own.
    qsizetype entries = 0;
    if (running && web && web->blackItemsMgr())
        entries += qsizetype(web->blackItemsMgr()->countOfItems());
    QByteArray out;
    out.reserve(4096 + entries * 160);
    AnswerWriter w(out);
    w.raw("{\"aList\":");
    w.items(running && plan ? &plan->neverBlockItemsMgr() : nullptr);
    w.raw(",\"bList\":");
    w.items(running && plan ? &plan->foreveBlockItemsMgr() : nullptr);
    w.raw(",\"blockAll\":");
    w.boolean(running && web && web->blockRule() == KmBlockRuleWhite);
    w.raw(",\"blockPorn\":");
    w.boolean(running && pornType == 1);
    w.raw(",\"blockPornAlways\":");
    w.boolean(running && pornType == 2);
    w.raw(",\"enable\":");
    w.boolean(running && preferences && preferences->enableWebBlock());
    w.raw(",\"redirectUrl\":");
    w.string(running && preferences ? preferences->effectiveRedirectUrl().toString()
                                    : RnProductInfo::blockedPageUrl().toString());
    w.raw(",\"scheduleGroup\":");
    w.schedule(plan ? &plan->regularSchedule() : nullptr);
    w.raw(",\"type\":\"AllInfo\",\"wList\":");
    w.items(running && web ? web->blackItemsMgr() : nullptr);
    w.raw("}");
    return out;
}

qsizetype allInfoEntrySize(const KmMonitorItem &item)
{
    QByteArray out(",");
    AnswerWriter(out).item(item);
    return out.size();
}

RnAllInfoRoom::RnAllInfoRoom(RnPreferences *preferences)
    : m_left(RnBrowserMessageLimit - allInfoAnswerBytes(preferences, true).size())
{
}

bool RnAllInfoRoom::take(const KmMonitorItem &item)
{
    const qsizetype size = allInfoEntrySize(item);
    if (size > m_left)
        return false;
    m_left -= size;
    return true;
}

QString RnAllInfoRoom::notAddedText(int added, int notAdded)
{
    return QCoreApplication::translate("RnAllInfoRoom",
                                       "The browsers take all web rules in one message of at most 1 MB. Not all of "
                                       "these entries fit into it.\nEntries added: %1\nEntries not added: %2")
        .arg(added)
        .arg(notAdded);
}
