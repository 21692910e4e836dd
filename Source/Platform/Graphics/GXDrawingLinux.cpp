#include "Pages/GXDrawing.h"

#include "App/GMainWindow.h"
#include "Pages/GXDrawingContext.h"
#include "Platform/GSystemLog.h"

#include <string>

SRealPoint GXDrawing::OSGetAvailableLogicalPageSize()
{
    if (sAvailableSizeForPage == SRealPoint{})
    {
        if (const GMainWindow* pMainWindow = GMainWindow::GetMainWindowObject())
        {
            const GRealRect client = pMainWindow->GetPageHolderClientRect();
            sAvailableSizeForPage = SRealPoint{client.Width(), client.Height()};
        }
        GSystemLog::Write("GXDrawing Initing: OSGetAvailableLogicalPageSize = {" +
                          std::to_string(static_cast<long>(sAvailableSizeForPage.x)) + ", " +
                          std::to_string(static_cast<long>(sAvailableSizeForPage.y)) + "}");
    }
    const GXDrawingContext context(true);
    return SRealPoint{context.OSConvertSystemDistanceToLogicalDistance(sAvailableSizeForPage.x),
                      context.OSConvertSystemDistanceToLogicalDistance(sAvailableSizeForPage.y)};
}

GRealRect GXDrawing::OSGetScreenRect()
{
    const GMainWindow* pMainWindow = GMainWindow::GetMainWindowObject();
    if (pMainWindow == nullptr)
        return GRealRect();
    // Back to the platform's own bottom-left origin.
    const GDeviceRect& visible = pMainWindow->m_VisibleScreenFrame;
    const double fScreenHeight = pMainWindow->m_MonitorFrame.Height();
    const double fY = fScreenHeight - visible.top - visible.Height();
    return GRealRect(visible.left, fY, visible.left + visible.Width(), fY + visible.Height());
}

double GXDrawing::OSGetCellHeightForFontSize(int nFontSize, const GFontSpec* /*pFontSpec*/)
{
    return nFontSize / 72.0 * 1.5;
}

GRealRect GXDrawing::OSGetAdjustedCellRectForText(const GRealRect& cell)
{
    GRealRect adjusted(cell);
    adjusted.left += 0.01;
    adjusted.right -= 0.04;
    return adjusted;
}
