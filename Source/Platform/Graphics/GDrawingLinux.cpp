#include "Pages/GDrawing.h"

#include "App/GMainWindow.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Pages/GFontSpec.h"

#include <fontconfig/fontconfig.h>

namespace
{
// The family the drawing layer prefers as its default.
constexpr const wchar_t* kPreferredDefaultFamily = L"DejaVu Sans";
// The family fontconfig picks for the generic sans-serif family; empty when it picks none.
cppstring SystemSansFamily()
{
    cppstring sFamily;
    FcPattern* pPattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (pPattern == nullptr)
        return sFamily;
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult eResult = FcResultNoMatch;
    FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &eResult);
    FcChar8* pName = nullptr;
    if (pMatch != nullptr && FcPatternGetString(pMatch, FC_FAMILY, 0, &pName) == FcResultMatch)
        sFamily = GTextUtils::ConvertUTF8StringToUTF16WideString(reinterpret_cast<const char*>(pName));
    if (pMatch != nullptr)
        FcPatternDestroy(pMatch);
    FcPatternDestroy(pPattern);
    return sFamily;
}
} // namespace

void GDrawing::OSInitializeClient()
{
    GMainWindow* pMainWindow = GMainWindow::GetMainWindowObject();
    GUtils::AssertPreamble(pMainWindow != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pMainWindow == nullptr)
        return;
    gPixelMonitorRect = pMainWindow->m_MonitorFrame;
    const GRealRect client = pMainWindow->GetPageHolderClientRect();
    gPixelMaxClientRect.SetRect(0, 0, static_cast<int32_t>(client.Width()),
                                static_cast<int32_t>(client.Height()));
    gPixelScreenRect = gPixelMaxClientRect;
}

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
        const cppstring sSystem = SystemSansFamily();
        const cppstring sResult = GFontSpec::OSIsValidFontName(kPreferredDefaultFamily)
                                      ? cppstring(kPreferredDefaultFamily)
                                      : sSystem;
        GUtils::Trace(L"fontconfig sans-serif family: " + sSystem);
        GUtils::Trace(L"preferred default family: " + cppstring(kPreferredDefaultFamily));
        GUtils::Trace(L"***** OSDefaultFontName -> " + sResult + L" *****");
        return sResult;
    }();
    return sName;
}

GDeviceRect GDrawing::OSGetPixelScreenRect()
{
    const GMainWindow* pMainWindow = GMainWindow::GetMainWindowObject();
    return pMainWindow != nullptr ? pMainWindow->m_VisibleScreenFrame : GDeviceRect();
}

double GDrawing::GetFontScalerForMonitor()
{
    return 1.0;
}

int32_t GDrawing::ScaleFontSizeForMonitor(int32_t nSize)
{
    return nSize;
}
