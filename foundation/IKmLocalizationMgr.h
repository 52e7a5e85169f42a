#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Tells interested parts of the program which interface language is in use.
class IKmLocalizationMgr
{
public:
    using Callback = std::function<void(const std::string &language)>;

    static IKmLocalizationMgr *SharedLocalizationMgr();

    // Records the language and runs every callback whose context still lives.
    void SetLanguage(const std::string &languageUtf8);
    std::string Language() const;

    // Adds a callback run on each SetLanguage; it is dropped once the context
    // object is destroyed (a null context keeps it for the whole run).
    void AddLanguageChangeCallback(Callback callback, QObject *context);

private:
    IKmLocalizationMgr() = default;
    struct Entry
    {
        Callback callback;
        QPointer<QObject> context;
        bool hasContext;
    };
    mutable std::mutex m_mutex;
    std::string m_language;
    std::vector<Entry> m_entries;
};
