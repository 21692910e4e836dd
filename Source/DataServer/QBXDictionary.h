#pragma once

#include "DataServer/QBXProperty.h"

#include <map>
#include <memory>
#include <vector>

// A dictionary of the property tree: keys in their sorted order, each owning its property.
class QBXDictionary : public QBXProperty
{
public:
    QBXDictionary();
    ~QBXDictionary() override;

    EType GetType() const override { return kTypeDictionary; }
    // Replaces (and deletes) what the key held; a null property removes the key. Setting the same
    // property again changes nothing.
    void SetPropForKey(const cppstring& sKey, QBXProperty* pProperty);
    // Null when the key is not there; the dictionary keeps ownership.
    QBXProperty* GetPropForKey(const cppstring& sKey) const;
    std::vector<cppstring> GetKeys() const;

private:
    std::map<cppstring, std::unique_ptr<QBXProperty>> m_Entries;
};
