#pragma once

#include "Base/QBXTypes.h"
#include "Objects/GStdObject.h"

// A data set (type 72): one run of data, owner of its columns and function models in the order they
// were added.
class GDataSet : public GStdObject
{
public:
    // The parent is the data world; the creator adds the set to the data world's list.
    explicit GDataSet(GStdObject* pParent);
    ~GDataSet() override;

    void SetName(const cppstring& sName) { m_sName = sName; }
    const cppstring& GetName() const { return m_sName; }

    cppstring m_sName;
};
