#include "Collection/GReplayWindow.h"

#include "Data/GDataSet.h"

GReplayWindow::GReplayWindow(GStdObject* pParent) : GUtilityWindow(kStdObjectTypeReplayWindow, pParent)
{
    OSInitialize();
    // A window-less replay window has no size to keep.
    if (m_pWindowController)
        SetResize(false);
}

bool GReplayWindow::IsDataSetReplayAble(const GDataSet* pDataSet)
{
    return pDataSet != nullptr && !pDataSet->m_bFFT && !pDataSet->m_bHistogram &&
           pDataSet->m_bShownInDataBrowser;
}
