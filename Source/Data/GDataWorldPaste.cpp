#include "App/GApplicationBrain.h"
#include "Data/GDataFilterSource.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "Graphs/GUIGraphWithBins.h"
#include "Objects/GDocument.h"

#include <vector>

void GDataWorld::CleanupAfterPaste()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pSourceServer == nullptr || pBrain->m_pDocument == nullptr)
        return;
    for (GStdObject* pChild : pBrain->m_pSourceServer->GetChildPtrList())
    {
        auto* pFilter = dynamic_cast<GDataFilterSource*>(pChild);
        if (pFilter == nullptr)
            continue;
        pFilter->InitSource();
        for (uint64_t nID : pFilter->GetOutputIDs())
        {
            if (auto* pOutput = dynamic_cast<GQBXData*>(GetStdObjectPtr(nID)))
            {
                pOutput->m_nDataSourceID = pFilter->GetID();
                pFilter->RegisterListener(nID);
            }
        }
        for (uint64_t nID : pFilter->GetInputIDs())
        {
            if (auto* pInput = dynamic_cast<GQBXData*>(GetStdObjectPtr(nID)))
                pInput->RegisterListener(pFilter->GetID());
        }
    }
    std::vector<uint64_t> vOrphans;
    for (GStdObject* pChild : GetChildPtrList())
    {
        const auto* pSet = dynamic_cast<const GDataSet*>(pChild);
        if (pSet == nullptr || !(pSet->m_bHistogram || pSet->m_bFFT))
            continue;
        const EStdObjectType eGraph =
            pSet->m_bHistogram ? kStdObjectTypePageGraphHistogram : kStdObjectTypePageGraphFFT;
        bool bShown = false;
        for (GStdObject* pObject : pBrain->m_pDocument->GetDeepListOfChildPtrsByType(eGraph))
        {
            const auto* pGraph = dynamic_cast<const GUIGraphWithBins*>(pObject);
            bShown = bShown || (pGraph != nullptr && pGraph->GetDataSetID() == pSet->GetID());
        }
        if (!bShown)
            vOrphans.push_back(pSet->GetID());
    }
    for (uint64_t nID : vOrphans)
        DeleteObject(this, nID);
}
