/*
 * Maps text keys to owned properties and writes them as a JSON object in key order. Changes go
 * through SetPropForKey, which takes ownership of the pointer it is given; copying a dictionary
 * feeds it a deep copy of each value. Comparison and output recurse into the values.
 */
#include "DataServer/Property/QBXDictionary.h"

#include "Base/GTimeUtils.h"
#include "DataServer/Property/QBXValue.h"

QBXDictionary::QBXDictionary() = default;

QBXDictionary::QBXDictionary(const QBXDictionary& other) : QBXProperty()
{
    AssignFromDictionary(other);
}

QBXDictionary::~QBXDictionary()
{
    Clear();
}

void QBXDictionary::SetPropForKey(const cppstring& sKey, QBXProperty* pProperty)
{
    const auto it = m_Entries.find(sKey);
    if (it != m_Entries.end())
    {
        // Erasing the entry would delete the very property that is being set, leaving a dangling
        // pointer to store.
        if (it->second.get() == pProperty)
            return;
        // The old entry has to go first, because emplace leaves an existing key as it is.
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

void QBXDictionary::SetTimestampForKey(const cppstring& sKey)
{
    // The cast keeps the value modulo 2^32, so in milliseconds it starts again from 0 after about
    // 49.7 days; a later stamp can be the smaller number.
    SetPropForKey(sKey, new QBXValue(static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp())));
}

void QBXDictionary::AssignFromDictionary(const QBXDictionary& other)
{
    if (&other == this)
        return;
    Clear();
    for (const auto& entry : other.m_Entries)
        SetPropForKey(entry.first, entry.second->Copy());
}

void QBXDictionary::Clear()
{
    m_Entries.clear();
}

std::vector<cppstring> QBXDictionary::GetKeys() const
{
    std::vector<cppstring> vKeys;
    vKeys.reserve(m_Entries.size());
    for (const auto& entry : m_Entries)
        vKeys.push_back(entry.first);
    return vKeys;
}

bool QBXDictionary::Equals(const QBXProperty& other) const
{
    if (other.GetType() != kTypeDictionary)
        return false;
    const auto& otherDictionary = static_cast<const QBXDictionary&>(other);
    if (otherDictionary.m_Entries.size() != m_Entries.size())
        return false;
    // With equal counts, finding each key of this side in the other proves that both have the same
    // keys, so no second pass is needed.
    for (const auto& entry : m_Entries)
    {
        const QBXProperty* pOther = otherDictionary.GetPropForKey(entry.first);
        if (pOther == nullptr || !pOther->Equals(*entry.second))
            return false;
    }
    return true;
}

void QBXDictionary::StreamJSON(cppstring& sOut, uint32_t nLevel, bool bPretty) const
{
    if (bPretty)
    {
        sOut.push_back(L'\n');
        sOut.append(nLevel, L'\t');
    }
    sOut.push_back(L'{');
    bool bFirst = true;
    for (const auto& entry : m_Entries)
    {
        if (!bFirst)
            sOut.push_back(L',');
        bFirst = false;
        if (bPretty)
        {
            sOut.push_back(L'\n');
            sOut.append(nLevel + 1, L'\t');
        }
        // Keys are escaped like texts: a raw quotation mark in a key would break every client.
        StreamQuoted(sOut, entry.first);
        sOut.append(L": ");
        // In pretty form a nested container starts with its own line break, so its bracket stands
        // on the line below the key.
        entry.second->StreamJSON(sOut, nLevel + 1, bPretty);
    }
    if (bPretty)
    {
        sOut.push_back(L'\n');
        sOut.append(nLevel, L'\t');
    }
    sOut.push_back(L'}');
}
