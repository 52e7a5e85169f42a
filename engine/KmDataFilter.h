#pragma once

#include "KmLockSDKGlobal.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class IKmEvent;
class IKmThread;
class KmMonitorItem;
class KmMonitorItemsConfig;

namespace Brimwold {
class KmCryptItemGroup;
}

// Receives the results of a KmDataFilter, on the filter's worker thread.
// Inside a callback, KmDataFilter::DeliveryPass() names the pass it belongs to.
class KMLOCKSDK_EXPORT KmDataFilterDelegate
{
public:
    // A pass starts: clear what is shown.
    virtual void KmDataFilterResetData() = 0;
    // Groups found (never called).
    virtual void KmDataFilterLoadData(std::vector<std::shared_ptr<Brimwold::KmCryptItemGroup>> groups) = 0;
    // A batch of matching items, in list order.
    virtual void KmDataFilterLoadItems(std::vector<std::shared_ptr<KmMonitorItem>> items) = 0;
};

namespace Brimwold {

// Filters the current list of an item-list configuration by a search text on
// a worker thread of its own and hands the matches to the delegate in batches.
// A pass starts at construction and after every Reset or change of the text.
//
// The constructor, Reset and SetFiltString take the copy of the list that the
// next pass walks: call them on the thread that changes the list.
class KMLOCKSDK_EXPORT KmDataFilter
{
public:
    // pauseMs: rest after each delivery once the walk passed index 1000;
    // batchSize: matches per delivery from then on.
    KmDataFilter(KmMonitorItemsConfig *itemsConfig, KmMonitorItemsConfig *secondConfig,
                 KmDataFilterDelegate *delegate, int pauseMs = 1000, int batchSize = 20);
    // Stops the worker and waits until it has ended.
    ~KmDataFilter();

    KmDataFilter(const KmDataFilter &) = delete;
    KmDataFilter &operator=(const KmDataFilter &) = delete;

    // The text as UTF-8; a new text restarts the pass.
    void SetFiltString(const std::string &text);
    std::string FiltString() const;
    // Ends the running pass and starts a new one.
    void Reset();
    KmDataFilterDelegate *Delegate() const;

    // Number of the newest requested pass. Pass numbers are unique in the
    // process, across filters.
    std::uint64_t CurrentPass() const;
    // Inside a delegate callback: the pass the call belongs to; 0 elsewhere.
    static std::uint64_t DeliveryPass();

    // The worker loop.
    void Execute();

private:
    struct Snapshot;
    bool CheckItem(const std::shared_ptr<KmMonitorItem> &item, const Snapshot &pass) const;
    bool CheckGroupItem(const std::shared_ptr<Brimwold::KmCryptItemGroup> &group, const Snapshot &pass) const;
    // Takes the list copy and the text for a new pass; the caller holds m_mutex.
    void requestPassLocked();
    bool stale(std::uint64_t pass) const;
    void pause(std::uint64_t pass);

    KmMonitorItemsConfig *m_itemsConfig;
    KmMonitorItemsConfig *m_secondConfig;
    KmDataFilterDelegate *m_delegate;
    const int m_pauseMs;
    const std::size_t m_batchSize;

    mutable std::mutex m_mutex; // guards m_filtString and m_next
    std::string m_filtString;
    std::shared_ptr<const Snapshot> m_next;
    std::atomic<std::uint64_t> m_requested{0};
    std::atomic<bool> m_quit{false};

    std::shared_ptr<IKmEvent> m_event;
    std::shared_ptr<IKmThread> m_thread;
};

} // namespace Brimwold
