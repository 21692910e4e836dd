#pragma once

#include "Base/QBXTypes.h"
#include "Objects/GStdObject.h"

#include <cstdint>

class GColumn;
class GQBXData;

// A data set (type 72): one run of data, owner of its columns and function models in the order they
// were added. Names of its data objects are unique within it.
class GDataSet : public GStdObject
{
public:
    // The parent is the data world; the creator adds the set to the data world's list.
    explicit GDataSet(GStdObject* pParent);
    ~GDataSet() override;

    // Stores the name and broadcasts message 91.
    void SetName(const cppstring& sName);
    const cppstring& GetName() const { return m_sName; }

    // The first child data object with exactly that name.
    GQBXData* GetDataObject(const cppstring& sName) const;
    // The descendant with that ID when it is a data object.
    GQBXData* GetDataObject(uint64_t nID) const;
    GColumn* GetColumn(const cppstring& sName) const;
    GColumn* GetColumn(uint64_t nID) const;

    // The base (the data-object text for an empty one, separators made blank) or, while a child data
    // object holds that, the base, a space and a number from 2; sFreeName counts as not taken.
    cppstring GetUniqueDataObjectName(const cppstring& sBase, const cppstring& sFreeName) const;

    cppstring m_sName;
    // False for hidden sets such as the curve-fit functions.
    bool m_bShownInDataBrowser = true;
};
