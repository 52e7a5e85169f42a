#include "KmDataFilter.h"

#include "IKmThread.h"
#include "KmCryptItemGroup.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"

#include <QString>

#include <chrono>

namespace Brimwold {

namespace {
// The first pass gets number 1, which leaves 0 free to mean "no pass" in done and t_deliveryPass.
std::atomic<std::uint64_t> g_lastPass{0};
thread_local std::uint64_t t_deliveryPass = 0;

// Index from which matches go out in batches.
constexpr std::size_t kBatchFromIndex = 1000;
} // namespace

struct KmDataFilter::Snapshot
{
    std::uint64_t pass = 0;
    QString text;
    std::vector<std::shared_ptr<KmMonitorItem>> items;
};

KmDataFilter::KmDataFilter(KmMonitorItemsConfig *itemsConfig, KmMonitorItemsConfig *secondConfig,
                           KmDataFilterDelegate *delegate, int pauseMs, int batchSize)
    : m_itemsConfig(itemsConfig), m_secondConfig(secondConfig), m_delegate(delegate),
      m_pauseMs(pauseMs < 0 ? 0 : pauseMs), m_batchSize(batchSize < 1 ? 1 : std::size_t(batchSize)),
      m_event(IKmEvent::MallocEvent())
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        requestPassLocked();
    }
    m_thread = IKmThread::MallocThread([this] { Execute(); });
    m_thread->Start();
}

KmDataFilter::~KmDataFilter()
{
    // Set before the event, so that the woken worker finds the flag and leaves its loop instead of
    // waiting again.
    m_quit = true;
    m_event->Set();
    m_thread->Wait();
}

void KmDataFilter::requestPassLocked()
{
    // The copied pointers keep the items alive if the list drops them during the walk. Without a
    // configuration or a current list the pass still runs, but only resets the delegate.
    auto next = std::make_shared<Snapshot>();
    next->pass = ++g_lastPass;
    next->text = QString::fromStdString(m_filtString);
    if (m_itemsConfig) {
        if (const KmMonitorItemsMgr *list = m_itemsConfig->currentItemsMgr()) {
            const KmMonitorItemsMap *map = list->GetItemsMapPtr();
            next->items.reserve(map->size());
            for (const auto &entry : *map)
                next->items.push_back(entry.second);
        }
    }
    m_next = std::move(next);
    m_requested = m_next->pass;
    m_event->Set();
}

void KmDataFilter::SetFiltString(const std::string &text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (text == m_filtString)
        return;
    m_filtString = text;
    requestPassLocked();
}

std::string KmDataFilter::FiltString() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_filtString;
}

void KmDataFilter::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    requestPassLocked();
}

KmDataFilterDelegate *KmDataFilter::Delegate() const
{
    return m_delegate;
}

std::uint64_t KmDataFilter::CurrentPass() const
{
    return m_requested;
}

std::uint64_t KmDataFilter::DeliveryPass()
{
    return t_deliveryPass;
}

bool KmDataFilter::stale(std::uint64_t pass) const
{
    return m_requested.load() != pass;
}

bool KmDataFilter::CheckItem(const std::shared_ptr<KmMonitorItem> &item, const Snapshot &pass) const
{
    if (pass.text.isEmpty())
        return true;
    return item && item->name().contains(pass.text, Qt::CaseSensitive);
}

bool KmDataFilter::CheckGroupItem(const std::shared_ptr<Brimwold::KmCryptItemGroup> &group,
                                  const Snapshot &pass) const
{
    if (pass.text.isEmpty())
        return true;
    return group && QString::fromStdString(group->GetGroupName()).contains(pass.text, Qt::CaseSensitive);
}

void KmDataFilter::pause(std::uint64_t pass)
{
    // A wake-up left from an earlier request does not shorten the pause;
    // the loop above looks at the flags, not at the event.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_pauseMs);
    while (!m_quit && !stale(pass)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Less than a millisecond left is cut to 0 and ends the pause, so Wait never gets a
        // negative time here; -1 is the endless wait in Execute.
        if (left.count() <= 0)
            return;
        m_event->Wait(int(left.count()));
    }
}

void KmDataFilter::Execute()
{
    std::uint64_t done = 0;
    while (!m_quit) {
        // Sleep until a pass is asked for that has not run yet. The event
        // stays set when it was set before the wait, so no request is lost.
        if (m_requested.load() == done) {
            m_event->Wait(KmInfiniteTimeOut);
            continue;
        }
        std::shared_ptr<const Snapshot> pass;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            pass = m_next;
        }
        done = pass->pass;
        t_deliveryPass = pass->pass;
        if (m_delegate)
            m_delegate->KmDataFilterResetData();

        std::vector<std::shared_ptr<KmMonitorItem>> batch;
        bool restarted = false;
        for (std::size_t i = 0; i < pass->items.size(); ++i) {
            if (m_quit)
                return;
            if (CheckItem(pass->items[i], *pass))
                batch.push_back(pass->items[i]);
            if (stale(pass->pass)) {
                restarted = true;
                break;
            }
            if (i >= kBatchFromIndex && batch.size() >= m_batchSize) {
                if (m_delegate)
                    m_delegate->KmDataFilterLoadItems(batch);
                batch.clear();
                // The pause ends early for a new pass or the end.
                pause(pass->pass);
            }
        }
        if (m_quit)
            return;
        if (!restarted && !batch.empty() && !stale(pass->pass) && m_delegate)
            m_delegate->KmDataFilterLoadItems(batch);
        t_deliveryPass = 0;
    }
}

} // namespace Brimwold
