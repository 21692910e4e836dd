#include "Data/GDataSet.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GQBXData.h"

GDataSet::GDataSet(GStdObject* pParent)
    : GStdObject(kStdObjectTypeDataSet, pParent),
      m_sName(QBXResourceStrings::StringValueForKey(L"IDSX_BLANK"))
{
    ++m_nBroadcastEnabled;
}

GDataSet::~GDataSet() = default;

void GDataSet::SetName(const cppstring& sName)
{
    m_sName = sName;
    Broadcast(GMsg::kNameChanged, this);
}

GQBXData* GDataSet::GetDataObject(const cppstring& sName) const
{
    for (GStdObject* pChild : m_lChildren)
    {
        GQBXData* pData = dynamic_cast<GQBXData*>(pChild);
        if (pData != nullptr && pData->GetName() == sName)
            return pData;
    }
    return nullptr;
}

GQBXData* GDataSet::GetDataObject(uint64_t nID) const
{
    return dynamic_cast<GQBXData*>(GetDeepChildPtrByID(nID));
}

GColumn* GDataSet::GetColumn(const cppstring& sName) const
{
    return dynamic_cast<GColumn*>(GetDataObject(sName));
}

GColumn* GDataSet::GetColumn(uint64_t nID) const
{
    return dynamic_cast<GColumn*>(GetDataObject(nID));
}

cppstring GDataSet::GetUniqueDataObjectName(const cppstring& sBase, const cppstring& sFreeName) const
{
    cppstring sStem = sBase.empty() ? QBXResourceStrings::StringValueForKey(L"IDSX_DATA_OBJECT") : sBase;
    GTextUtils::StringReplace(&sStem, QBXResourceStrings::StringValueForKey(L"IDSX_SEPARATOR"),
                              QBXResourceStrings::StringValueForKey(L"IDSX_BLANK"));
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    cppstring sCandidate = sStem;
    for (int64_t n = 2; GetDataObject(sCandidate) != nullptr && sCandidate != sFreeName; ++n)
        sCandidate = sStem + sSpace + GTextUtils::LongToCPPString(n);
    return sCandidate;
}
