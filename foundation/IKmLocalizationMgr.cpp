/*
 * Keeps the language name and a list of callbacks behind one mutex; setting a language also prunes
 * entries whose context is gone.
 */
#include "IKmLocalizationMgr.h"

IKmLocalizationMgr *IKmLocalizationMgr::SharedLocalizationMgr()
{
    static IKmLocalizationMgr *mgr = new IKmLocalizationMgr;
    return mgr;
}

void IKmLocalizationMgr::SetLanguage(const std::string &languageUtf8)
{
    // These copies run after the lock is released, so a callback may call Language or add another
    // callback without deadlocking.
    std::vector<Callback> toRun;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_language = languageUtf8;
        std::vector<Entry> alive;
        for (Entry &e : m_entries) {
            // hasContext tells a destroyed context from one that was null from the start.
            if (e.hasContext && e.context.isNull())
                continue;
            toRun.push_back(e.callback);
            alive.push_back(e);
        }
        m_entries.swap(alive);
    }
    for (const Callback &cb : toRun)
        if (cb)
            cb(languageUtf8);
}

std::string IKmLocalizationMgr::Language() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_language;
}

void IKmLocalizationMgr::AddLanguageChangeCallback(Callback callback, QObject *context)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(Entry{std::move(callback), QPointer<QObject>(context), context != nullptr});
}
