#pragma once

#include "KmCodeObject.h"
#include "KmLockSDKGlobal.h"

#include <memory>
#include <string>

class KmScheduleGroup;

namespace Brimwold {

// An item of the older item model, still read and written inside every item
// list. A copy shares the schedule group of the original.
class KMLOCKSDK_EXPORT IKmCryptItem : public KmCodeObject
{
public:
    enum CryptItemType : int { AppPath = 0, WebUrl = 1, Keyword = 2 };

    IKmCryptItem();
    IKmCryptItem(const IKmCryptItem &other);
    IKmCryptItem(IKmCryptItem &&other) noexcept;
    IKmCryptItem &operator=(const IKmCryptItem &other);
    IKmCryptItem &operator=(IKmCryptItem &&other) noexcept;
    ~IKmCryptItem() override;

    void encode() const override;
    void decode() override;
    size_t decodedFootprint() const override { return 350; }

    virtual CryptItemType ItemType() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string value() const = 0;
    virtual std::string UrlHost() const;

    // A new web-address item for type WebUrl, an empty pointer otherwise.
    static std::shared_ptr<IKmCryptItem> MallocCryptItem(const std::string &value, CryptItemType type);

    const std::shared_ptr<KmScheduleGroup> &scheduleGroup() const { return m_scheduleGroup; }
    bool useSelfSchedule() const { return m_useSelfSchedule; }

protected:
    // Stores a non-empty byte string as a C string under key.
    void encodeTextField(const std::string &text, const char *key) const;
    // Replaces text with the stored C string (up to its zero byte) when the
    // key holds a non-empty one.
    void decodeTextField(std::string &text, const char *key);

private:
    std::shared_ptr<KmScheduleGroup> m_scheduleGroup;
    bool m_useSelfSchedule = false;
};

// A program path.
class KMLOCKSDK_EXPORT KmCryptItemApp : public IKmCryptItem
{
public:
    explicit KmCryptItemApp(const std::string &path = std::string());

    void encode() const override;
    void decode() override;
    CryptItemType ItemType() const override { return AppPath; }
    // The file name of the path without ".exe" (exact case), as UTF-8.
    std::string Name() const override;
    std::string value() const override { return m_path; }

private:
    std::string m_path;
};

// A web address.
class KMLOCKSDK_EXPORT KmCryptItemURL : public IKmCryptItem
{
public:
    explicit KmCryptItemURL(const std::string &url = std::string());

    void encode() const override;
    void decode() override;
    CryptItemType ItemType() const override { return WebUrl; }
    std::string Name() const override { return m_url; }
    std::string value() const override { return m_url; }

private:
    std::string m_url;
};

// A keyword.
class KMLOCKSDK_EXPORT KmCryptItemKeyword : public IKmCryptItem
{
public:
    explicit KmCryptItemKeyword(const std::string &keyword = std::string());

    void encode() const override;
    void decode() override;
    CryptItemType ItemType() const override { return Keyword; }
    std::string Name() const override { return m_keyword; }
    std::string value() const override { return m_keyword; }

private:
    std::string m_keyword;
};

} // namespace Brimwold
