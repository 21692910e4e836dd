/*
 * Answers the drawing layer's questions about page space, screen area, cell height and colours.
 * The page size is taken from the main window once and kept in sAvailableSizeForPage, while the
 * screen rectangle is asked for anew on each call.
 */
#include "Pages/GXDrawing.h"

#include "Objects/GApplicationServices.h"
#include "Pages/GXDrawingContext.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Graphics/GXScreen.h"
#include "Platform/Graphics/MCDrawingUtils.h"

#include <string>

SRealPoint GXDrawing::OSGetAvailableLogicalPageSize()
{
    // A zero size means not yet known. Without a main window it stays zero, so the next call tries
    // again and logs again.
    if (sAvailableSizeForPage == SRealPoint{})
    {
        if (GApplicationServices& services = GApplicationServices::Get();
            services.GetMainWindowObject() != nullptr)
        {
            const GRealRect client = services.GetPageHolderClientRect();
            sAvailableSizeForPage = SRealPoint{client.Width(), client.Height()};
        }
        GSystemLog::Write("GXDrawing Initing: OSGetAvailableLogicalPageSize = {" +
                          std::to_string(static_cast<long>(sAvailableSizeForPage.x)) + ", " +
                          std::to_string(static_cast<long>(sAvailableSizeForPage.y)) + "}");
    }
    // The stored size is in system units; only the returned copy is divided down to logical ones.
    const GXDrawingContext context(true);
    return SRealPoint{context.OSConvertSystemDistanceToLogicalDistance(sAvailableSizeForPage.x),
                      context.OSConvertSystemDistanceToLogicalDistance(sAvailableSizeForPage.y)};
}

GRealRect GXDrawing::OSGetScreenRect()
{
    // The headless main window lies on the main screen.
    GDeviceRect frame;
    GDeviceRect visible;
    if (GApplicationServices::Get().GetMainWindowObject() == nullptr ||
        !GXScreen::GetMainScreen(&frame, &visible))
        return GRealRect();
    // Back to the bottom-left origin of screen coordinates, about the main screen's height.
    const double fY = static_cast<double>(frame.Height()) - visible.top - visible.Height();
    // With a frame 1080 high and a visible part from top 0 with height 1040, fY is 40 and the
    // result runs from 40 to 1080, leaving the lower strip out.
    return GRealRect(visible.left, fY, visible.left + visible.Width(), fY + visible.Height());
}

// Proportional to the size alone: 12 gives 12 / 72.0 * 1.5 = 0.25. The 72.0 keeps the division
// from being an integer one.
double GXDrawing::OSGetCellHeightForFontSize(int nFontSize, const GFontSpec* /*pFontSpec*/)
{
    return nFontSize / 72.0 * 1.5;
}

SColor GXDrawing::OSGetDrawnColor(const SColor& color)
{
    return MCDrawingUtils::SColorForPlatformColor(MCDrawingUtils::ColorForSColor(color));
}

SColor GXDrawing::OSGetThemeTextColor()
{
    return MCDrawingUtils::SColorForPlatformColor(MCDrawingUtils::ThemeTextColor());
}

GRealRect GXDrawing::OSGetAdjustedCellRectForText(const GRealRect& cell)
{
    GRealRect adjusted(cell);
    // Only the sides move: a cell from 1.0 to 3.0 becomes 1.01 to 2.96.
    adjusted.left += 0.01;
    adjusted.right -= 0.04;
    return adjusted;
}
