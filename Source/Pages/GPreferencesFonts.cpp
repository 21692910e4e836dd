// The preferences' font sizes, scaled for the monitor and large text.
#include "App/Services/GPreferences.h"

#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GDrawing.h"
#include "Pages/GFontSpec.h"

double GPreferences::GetFontSizeScaleFactor(bool bEmbossing) const
{
    // The embossing factor replaces the other two outright, so neither large text nor the monitor
    // affects an embossed size.
    if (bEmbossing)
        return GApplicationServices::Get().GetEmbossingScaleFactor();
    const double fLargeText =
        m_bLargeText ? QBXResourceStrings::GetRealFromStringsFile(L"IDSX_LARGE_TEXT_SCALE_FACTOR", 1.25)
                     : 1.0;
    return fLargeText * GDrawing::GetFontScalerForMonitor();
}

void GPreferences::ResizeFontFromAppPrefs(GFontSpec* pFont, bool bEmbossing) const
{
    // The cast drops the fraction: 11 at a factor of 1.25 gives 13.75, stored as 13.
    pFont->m_nFontSize = static_cast<int32_t>(pFont->m_nFontSize * GetFontSizeScaleFactor(bEmbossing));
}
