#include "Data/GQBXData.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"

GQBXData::GQBXData(EStdObjectType eType, GStdObject* pParent) : GStdObject(eType, pParent)
{
}

GQBXData::~GQBXData() = default;

void GQBXData::SetName(const cppstring& sName, bool)
{
    m_sName = GTextUtils::GetValidDataWorldName(sName);
}

cppstring GQBXData::GetParentName() const
{
    const GDataSet* pDataSet = dynamic_cast<const GDataSet*>(GetParent());
    return pDataSet ? pDataSet->GetName() : cppstring();
}

cppstring GQBXData::GetFullName() const
{
    return GetParentName() + QBXResourceStrings::StringValueForKey(L"IDSX_SEPARATOR") + m_sName;
}
