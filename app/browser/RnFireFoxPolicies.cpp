/*
 * Reads and changes one switch in Firefox's policy file and keeps the policies section in memory.
 * The path is fixed at construction from the first installation folder found; while it is empty,
 * queries give defaults and changes do nothing. Queries answer from memory, whereas a change
 * rereads the file, alters the section, writes the whole document back and then renews the section
 * in memory.
 */
#include "RnFireFoxPolicies.h"

#include "IKmFileProvider.h"
#include "IKmLogConfig.h"
#include "IKmStringHelper.h"
#include "KmSystemFolders.h"

namespace {

const char kDistribution[] = "distribution";
const char kPoliciesFile[] = "policies.json";
const char kPolicies[] = "policies";
const char kDisablePrivateBrowsing[] = "DisablePrivateBrowsing";

// Cuts at the last slash: "a/b/policies.json" gives "a/b", and a path without a slash gives an
// empty string.
std::string folderOf(const std::string &path)
{
    const auto cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

} // namespace

std::shared_ptr<RnFireFoxPolicies> RnFireFoxPolicies::instance()
{
    static std::shared_ptr<RnFireFoxPolicies> shared = std::make_shared<RnFireFoxPolicies>();
    return shared;
}

// m_filePath must stay declared before m_policies: members are initialised in declaration order,
// and readPolicies() uses the path.
RnFireFoxPolicies::RnFireFoxPolicies(QObject *parent)
    : QObject(parent), m_filePath(policiesFilePath()), m_policies(readPolicies())
{
}

std::string RnFireFoxPolicies::firefoxInstallDir() const
{
    for (const QString &folder : KmPlatform::firefoxInstallFolders()) {
        const std::string path = IKmStringHelper::ToUTF8String(folder);
        if (IKmFileProvider::PathFileExist(path))
            return path;
    }
    return std::string();
}

std::string RnFireFoxPolicies::policiesFilePath() const
{
    const std::string dir = firefoxInstallDir();
    if (dir.empty())
        return std::string();
    return IKmFileProvider::AppendPathComponent(IKmFileProvider::AppendPathComponent(dir, kDistribution),
                                                kPoliciesFile);
}

IKmJsonValue RnFireFoxPolicies::readPolicies() const
{
    if (m_filePath.empty())
        return IKmJsonValue::JsonValueNull();
    const IKmJsonValue root = IKmJsonReader::ReadJsonFile(m_filePath);
    return root[kPolicies];
}

bool RnFireFoxPolicies::isPrivateBrowsingEnabled() const
{
    if (m_filePath.empty())
        return true;
    // The policy says the opposite of this question, so true in the file means false here.
    return !m_policies[kDisablePrivateBrowsing].GetValueBool();
}

void RnFireFoxPolicies::setPrivateBrowsingEnabled(bool enabled)
{
    if (m_filePath.empty())
        return;

    // Start from the file as it is now, so changes made by others stay.
    IKmJsonValue root;
    if (IKmFileProvider::PathFileExist(m_filePath)) {
        std::string error;
        root = IKmJsonReader::ReadJsonFile(m_filePath, &error);
        if (!error.empty() || !root.IsObject()) {
            IKmLogConfig::Printf("RnFireFoxPolicies: %s left as it is: %s", m_filePath.c_str(),
                                 error.empty() ? "not a JSON object" : error.c_str());
            return;
        }
    }
    IKmJsonValue policies = root[kPolicies];
    // A null section is let through, so a policy can be added where none was set; another
    // non-object type would lose its content.
    if (!policies.IsNull() && !policies.IsObject()) {
        IKmLogConfig::Printf("RnFireFoxPolicies: %s left as it is: \"policies\" is not an object",
                             m_filePath.c_str());
        return;
    }
    // Kept for a failed write, so that the section in memory does not report a change that never
    // reached the disk.
    const IKmJsonValue before = policies;
    policies.SetBoolMember(kDisablePrivateBrowsing, !enabled);
    root.SetMember(kPolicies, policies);

    IKmFileProvider::CreateDir(folderOf(m_filePath));
    if (IKmJsonWriter::WriteJsonFile(m_filePath, root)) {
        m_policies = policies;
    } else {
        IKmLogConfig::Printf("RnFireFoxPolicies: cannot write %s", m_filePath.c_str());
        m_policies = before;
    }
}
