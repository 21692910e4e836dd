/*
 * Sets the drawing layer's shared rectangles and resolutions for screen and printer, and chooses
 * the default font. OSInitializeClient takes the monitor from GXScreen and the client area from
 * the page holder, while OSInitializePrinter sets a fixed page. OSDefaultFontName asks fontconfig
 * once and keeps the answer.
 */
#include "Pages/GDrawing.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GFontSpec.h"
#include "Platform/Graphics/GXScreen.h"

#include <fontconfig/fontconfig.h>

namespace
{
// The family the drawing layer takes as the system font when it is installed.
constexpr const char* kPreferredSystemFamily = "DejaVu Sans";

// The system font's display name (its family) and its font name (the PostScript name): the preferred
// family when fontconfig has it, else fontconfig's match for the generic sans-serif family.
struct SSystemFont
{
    cppstring sDisplayName;
    cppstring sFontName;
};

SSystemFont GetSystemFont()
{
    SSystemFont font;
    const char* pFamily =
        GFontSpec::OSIsValidFontName(GTextUtils::ConvertUTF8StringToUTF16WideString(kPreferredSystemFamily))
            ? kPreferredSystemFamily
            : "sans-serif";
    FcPattern* pPattern = FcPatternCreate();
    FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(pFamily));
    FcPatternAddDouble(pPattern, FC_SIZE, 12.0);
    // FcFontMatch expects both substitutions first: this one applies the configured rules, the
    // next fills in properties still unset.
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult eResult = FcResultNoMatch;
    FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &eResult);
    // The text fontconfig returns belongs to pMatch, so it is converted into a string of our own,
    // and both reads must come before pMatch is destroyed. No match or no such property gives an
    // empty name.
    auto read = [pMatch](const char* pObject)
    {
        FcChar8* pValue = nullptr;
        if (pMatch == nullptr || FcPatternGetString(pMatch, pObject, 0, &pValue) != FcResultMatch)
            return cppstring();
        return GTextUtils::ConvertUTF8StringToUTF16WideString(reinterpret_cast<const char*>(pValue));
    };
    font.sDisplayName = read(FC_FAMILY);
    font.sFontName = read(FC_POSTSCRIPT_NAME);
    if (pMatch != nullptr)
        FcPatternDestroy(pMatch);
    FcPatternDestroy(pPattern);
    return font;
}
} // namespace

void GDrawing::OSInitializeClient()
{
    GDeviceRect visible;
    GXScreen::GetMainScreen(&gPixelMonitorRect, &visible);
    GApplicationServices& services = GApplicationServices::Get();
    const bool bMainWindow = services.GetMainWindowObject() != nullptr;
    GUtils::AssertPreamble(bMainWindow, __FILE__, __func__, __LINE__, L"");
    // Holds when there is no main window, so that case fails only the check above. Neither result
    // is used, and the method goes on either way.
    GUtils::AssertPreamble(!bMainWindow || services.HasPageHolder(), __FILE__, __func__, __LINE__, L"");
    const GRealRect client = services.GetPageHolderClientRect();
    // The casts drop fractions: a width of 1023.9 becomes 1023.
    gPixelMaxClientRect.SetRect(0, 0, static_cast<int32_t>(client.Width()),
                                static_cast<int32_t>(client.Height()));
    // Here the screen rectangle is the page holder's client area, whereas OSGetPixelScreenRect
    // gives the visible part of the monitor.
    gPixelScreenRect = gPixelMaxClientRect;
}

// The print info is not looked at, so the page is the same for every printer.
void GDrawing::OSInitializePrinter(void* /*pPrintInfo*/)
{
    gRealPrinterRect.SetRect(0.0, 0.0, 7.0, 10.0);
    gRealPaperRect.SetRect(0.0, 0.0, 8.0, 11.0);
    gPixelPaperRect.SetRect(0, 0, 612, 792);
    gPixelPrinterRect.SetRect(0, 0, 540, 720);
    gPrinterDPI = 72.0;
    gMonitorDPI = 72.0;
}

cppstring GDrawing::OSDefaultFontName(bool /*bFlag*/)
{
    // Fixed for the run at the first call: every new font asks for it.
    static const cppstring sName = []
    {
        const SSystemFont font = GetSystemFont();
        // The PostScript name is the fallback and is not checked itself; it is empty when
        // fontconfig found no match.
        const cppstring sResult =
            GFontSpec::OSIsValidFontName(font.sDisplayName) ? font.sDisplayName : font.sFontName;
        GUtils::Trace(L"[[[NSFont systemFontOfSize:12.0] fontName] cppString] " + font.sFontName);
        GUtils::Trace(L"[[[NSFont systemFontOfSize:12.0] displayName] cppString] " + font.sDisplayName);
        GUtils::Trace(L"***** OSDefaultFontName -> " + sResult + L" *****");
        return sResult;
    }();
    return sName;
}

GDeviceRect GDrawing::OSGetPixelScreenRect()
{
    GDeviceRect frame;
    GDeviceRect visible;
    GXScreen::GetMainScreen(&frame, &visible);
    return visible;
}

// Agrees with ScaleFontSizeForMonitor, which returns the size unchanged: 12 stays 12. A change to
// one needs the same change in the other.
double GDrawing::GetFontScalerForMonitor()
{
    return 1.0;
}

int32_t GDrawing::ScaleFontSizeForMonitor(int32_t nSize)
{
    return nSize;
}
