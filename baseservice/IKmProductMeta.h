/*
 * Keeps a product's id, which has no setter, beside a version and company that can be filled in
 * later; the private constructor leaves the static factory as the way to make a record.
 */
#pragma once

#include <memory>
#include <string>

// What the update service knows of the product: id, version and company.
class IKmProductMeta
{
public:
    static std::shared_ptr<IKmProductMeta> MallocProductMeta(const std::string &productId);

    // The reference is valid only while the record lives.
    const std::string &ProductId() const { return m_productId; }
    const std::string &Version() const { return m_version; }
    const std::string &Company() const { return m_company; }
    void SetVersion(const std::string &version) { m_version = version; }
    void SetCompany(const std::string &company) { m_company = company; }

private:
    explicit IKmProductMeta(std::string productId) : m_productId(std::move(productId)) {}
    std::string m_productId;
    std::string m_version;
    std::string m_company;
};
