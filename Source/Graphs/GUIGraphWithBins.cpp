#include "Graphs/GUIGraphWithBins.h"

#include "Data/GBulkSource.h"
#include "Pages/SNonPageRefIDs.h"

GUIGraphWithBins::GUIGraphWithBins(EStdObjectType eType, GStdObject* pParent) : GUIGraph2D(eType, pParent)
{
}

GUIGraphWithBins::~GUIGraphWithBins() = default;

void GUIGraphWithBins::Refresh()
{
    ++m_nRefreshCount;
    GUIGraph2D::Refresh();
}

GBulkSource* GUIGraphWithBins::GetSource() const
{
    return dynamic_cast<GBulkSource*>(GetStdObjectPtr(m_nSourceID));
}

bool GUIGraphWithBins::GetNonPageRefIDs(void* pRequest)
{
    auto* pRefs = static_cast<SNonPageRefIDs*>(pRequest);
    if (pRefs == nullptr)
        return false;
    if (pRefs->m_bOwn)
    {
        for (uint64_t nID : {m_nSourceID, m_nDataSetID})
        {
            if (nID != 0)
                pRefs->m_vIDs.push_back(nID);
        }
        return true;
    }
    if (const GBulkSource* pSource = GetSource())
    {
        for (uint64_t nID : pSource->GetInputIDs())
        {
            pRefs->m_vIDs.push_back(nID);
            if (GStdObject* pInput = GStdObject::GetStdObjectPtr(nID))
                pInput->GetNonPageRefIDs(&pRefs->m_vIDs);
        }
    }
    return true;
}
