/*
 * Sets the two selection colours and tells which colour codes this platform accepts and whether
 * they have RGB values.
 */
#include "Pages/Types/GXColor.h"

#include "Base/GUtils.h"

void GXColor::OSInitSelectionColors()
{
    // Equal channels make both colours greys.
    gLightSelectColor.red = gLightSelectColor.green = gLightSelectColor.blue = 0xF7F7;
    gDarkSelectColor.red = gDarkSelectColor.green = gDarkSelectColor.blue = 0xF0F0;
}

bool GXColor::OSSupportsThisColor(EColor eColor, bool* pHasRGB)
{
    GUtils::AssertPreamble(pHasRGB != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pHasRGB == nullptr)
        return false;
    *pHasRGB = true;
    if (eColor >= 0 && eColor < kNumStandardColors)
        return true;
    // The special codes: custom, transparent and three system colours the shell draws.
    if (eColor >= kColorWindowBackground && eColor <= kColorCustom)
    {
        *pHasRGB = false;
        return true;
    }
    // Here pHasRGB is still true, so it means something only after a true answer.
    return false;
}
