/*
 * Keeps one owned property per key in a sorted map, so replacing or removing an entry also deletes
 * its property.
 */
#include "DataServer/QBXDictionary.h"

QBXDictionary::QBXDictionary() = default;

QBXDictionary::~QBXDictionary() = default;

void QBXDictionary::SetPropForKey(const cppstring& sKey, QBXProperty* pProperty)
{
    const auto it = m_Entries.find(sKey);
    if (it != m_Entries.end())
    {
        // Erasing here would delete the very object the caller passes, and the emplace below would
        // then store a dangling pointer.
        if (it->second.get() == pProperty)
            return;
        m_Entries.erase(it);
    }
    if (pProperty != nullptr)
        m_Entries.emplace(sKey, std::unique_ptr<QBXProperty>(pProperty));
}

QBXProperty* QBXDictionary::GetPropForKey(const cppstring& sKey) const
{
    const auto it = m_Entries.find(sKey);
    return it != m_Entries.end() ? it->second.get() : nullptr;
}

std::vector<cppstring> QBXDictionary::GetKeys() const
{
    std::vector<cppstring> vKeys;
    for (const auto& entry : m_Entries)
        vKeys.push_back(entry.first);
    return vKeys;
}
