#pragma once

#include "Base/QBXTypes.h"
#include "Objects/GStdObject.h"

// The base of every named piece of data in the data world: columns and function models.
class GQBXData : public GStdObject
{
public:
    GQBXData(EStdObjectType eType, GStdObject* pParent);
    ~GQBXData() override;

    // -- Names. The long name is made valid for the data world (no separator, no double quote).
    void SetName(const cppstring& sName, bool bAnnounce);
    const cppstring& GetName() const { return m_sName; }
    // The parent's name when the parent is a data set, otherwise empty.
    cppstring GetParentName() const;
    // The parent's name, the separator text, then the long name.
    cppstring GetFullName() const;

    cppstring m_sName;
};
