#include "App/GDataBrowser.h"

#include "Data/GDataWorld.h"

// There is no outline view on this machine: the outline is the list of item IDs the view would show,
// and its state is kept as it was last set.

void GDataBrowser::OSSyncToDataWorld()
{
    const auto* pWorld = dynamic_cast<const GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    m_vOutlineIDs =
        pWorld != nullptr ? pWorld->GetExposedDeepChildIDVector(true, true) : std::vector<uint64_t>();
}

void GDataBrowser::OSGetDataBrowserState(SDataBrowserState* pState)
{
    if (pState != nullptr)
        *pState = m_State;
}

void GDataBrowser::OSSetDataBrowserState(const SDataBrowserState* pState)
{
    if (pState != nullptr)
        m_State = *pState;
}
