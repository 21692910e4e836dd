#pragma once

#include "DataServer/Property/QBXProperty.h"

#include <map>
#include <memory>
#include <vector>

// A dictionary of the property tree: keys in their sorted order, each owning its property.
class QBXDictionary : public QBXProperty
{
public:
    QBXDictionary();
    QBXDictionary(const QBXDictionary& other);
    ~QBXDictionary() override;

    QBXProperty* Copy() const override { return new QBXDictionary(*this); }
    bool Equals(const QBXProperty& other) const override;
    EType GetType() const override { return kTypeDictionary; }
    void StreamJSON(cppstring& sOut, uint32_t nLevel, bool bPretty) const override;

    // Replaces (and deletes) what the key held; a null property removes the key. Setting the same
    // property again changes nothing.
    void SetPropForKey(const cppstring& sKey, QBXProperty* pProperty);
    // Null when the key is not there; the dictionary keeps ownership.
    QBXProperty* GetPropForKey(const cppstring& sKey) const;
    // The current millisecond time stamp, its low 32 bits, as an unsigned value under the key.
    void SetTimestampForKey(const cppstring& sKey);
    void AssignFromDictionary(const QBXDictionary& other);
    void Clear();
    std::vector<cppstring> GetKeys() const;
    std::size_t GetCount() const { return m_Entries.size(); }

private:
    std::map<cppstring, std::unique_ptr<QBXProperty>> m_Entries;
};
