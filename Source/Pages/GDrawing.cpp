/*
 * Converts between page units and device pixels for two devices, the client window and the
 * printer. Each has a converter, in pixels per page unit, and a pair of page offsets, all static
 * and shared by every caller. Set-up fills them in three steps (defaults, platform values, derived
 * conversion), and conversions made earlier use the initial values. The rest fits rectangles to
 * frames, derives margins and line widths from the same state, and supplies default fonts and
 * large-text sizes.
 */
#include "Pages/GDrawing.h"

#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GFontSpec.h"

double GDrawing::gMonitorDPI = 72.0;
double GDrawing::gPrinterDPI = 300.0;
double GDrawing::gClientConverter = 72.0;
// Starts at 72 although gPrinterDPI starts at 300. This fits the initial rectangles below, where
// 720 by 540 pixels make 10 by 7.5 units; UpdatePrinterConversion replaces it.
double GDrawing::gPrinterConverter = 72.0;
int32_t GDrawing::gClientPageXOffset = 0;
int32_t GDrawing::gClientPageYOffset = 0;
int32_t GDrawing::gPrinterPageXOffset = 0;
int32_t GDrawing::gPrinterPageYOffset = 0;
GDeviceRect GDrawing::gPixelMonitorRect{0, 0, 640, 480};
GDeviceRect GDrawing::gPixelScreenRect{0, 0, 640, 480};
GDeviceRect GDrawing::gPixelMaxClientRect{0, 0, 640, 440};
GRealRect GDrawing::gRealMaxClientRect{0.0, 0.0, 640.0 / 72.0, 440.0 / 72.0};
GDeviceRect GDrawing::gPixelPrinterRect{0, 0, 720, 540};
// The paper reaches 36 pixels beyond the printable area on each side, which at 72 pixels per unit
// is the 0.5 in the real rectangles and margins.
GDeviceRect GDrawing::gPixelPaperRect{-36, -36, 756, 576};
GRealRect GDrawing::gRealPrinterRect{0.0, 0.0, 10.0, 7.5};
GRealRect GDrawing::gRealPaperRect{-0.5, -0.5, 10.5, 8.0};
std::array<double, 4> GDrawing::gRealMarginSizes{0.5, 0.5, 0.5, 0.5};
double GDrawing::gArrowThickness = 0.08;
int32_t GDrawing::gShadowSize = 12;
int32_t GDrawing::gScrollbarSize = 15;
double GDrawing::g_nScaleFactorByMonitorScaleType[kNumMonitorScaleTypes] = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
int32_t GDrawing::gPhysicalMonitorScaleType = 0;
int32_t GDrawing::gLogicalMonitorScaleType = 0;

namespace
{
// Adds one half and truncates toward zero.
int32_t RoundToPixel(double fValue)
{
    // For example, 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int32_t>(fValue + 0.5);
}

GDeviceRect RectToDevice(const GRealRect& rect, double fConverter, int32_t nXOffset, int32_t nYOffset)
{
    // Edges are rounded before the offset is added, so a change of offset moves all four by the
    // same whole number of pixels and the size stays the same. With converter 72 and x offset 10,
    // a left edge of 0.5 becomes 36 + 10 = 46.
    return GDeviceRect(
        RoundToPixel(rect.left * fConverter) + nXOffset, RoundToPixel(rect.top * fConverter) + nYOffset,
        RoundToPixel(rect.right * fConverter) + nXOffset, RoundToPixel(rect.bottom * fConverter) + nYOffset);
}

SDevicePoint PointToDevice(const SRealPoint& point, double fConverter, int32_t nXOffset, int32_t nYOffset)
{
    // Here the offset goes in before the rounding, unlike in RectToDevice.
    return SDevicePoint{RoundToPixel(nXOffset + point.x * fConverter),
                        RoundToPixel(nYOffset + point.y * fConverter)};
}

GRealRect RectToReal(const GDeviceRect& rect, double fConverter, int32_t nXOffset, int32_t nYOffset)
{
    // The offset comes off before the division, the reverse of the way out: pixel 46 with offset
    // 10 and converter 72 gives 0.5. The converter must not be zero.
    return GRealRect((rect.left - nXOffset) / fConverter, (rect.top - nYOffset) / fConverter,
                     (rect.right - nXOffset) / fConverter, (rect.bottom - nYOffset) / fConverter);
}

SRealPoint PointToReal(const SDevicePoint& point, double fConverter, int32_t nXOffset, int32_t nYOffset)
{
    return SRealPoint{(point.x - nXOffset) / fConverter, (point.y - nYOffset) / fConverter};
}

bool IsLargeText()
{
    // Asked anew on each call, so a changed preference shows in the next size computed.
    return GetAppPrefs()->m_bLargeText;
}

// "IDSX_TEXT_JUSTIFICATION_DEFAULT", read once.
int32_t DefaultJustification()
{
    // The initialiser runs on the first call, so the resource strings must be available by then;
    // the result is kept for the rest of the run.
    static const int32_t nJustification = []
    {
        const cppstring sValue = QBXResourceStrings::StringValueForKey(L"IDSX_TEXT_JUSTIFICATION_DEFAULT");
        if (sValue == L"center")
            return 1;
        if (sValue == L"right")
            return 2;
        // Any other text, an empty one included, gives 0.
        return 0;
    }();
    return nJustification;
}
} // namespace

// ---- Set-up

void GDrawing::InitializeClient()
{
    // The defaults go first because they would overwrite anything the platform step puts in these
    // rectangles. The conversion goes last because it copies gMonitorDPI as it stands by then.
    SetClientDefaults();
    OSInitializeClient();
    UpdateClientConversion();
}

void GDrawing::SetClientDefaults()
{
    // Only the rectangles are reset; the resolution, the converter and the offsets keep their
    // values.
    gPixelMonitorRect.SetRect(0, 0, 640, 480);
    gPixelScreenRect.SetRect(0, 0, 640, 480);
    gPixelMaxClientRect.SetRect(0, 0, 640, 440);
    gRealMaxClientRect.SetRect(0.0, 0.0, 640.0 / 72.0, 440.0 / 72.0);
}

void GDrawing::UpdateClientConversion()
{
    // The main window has to exist before this runs. Call it again after changing gMonitorDPI,
    // since the client conversions read the copy in gClientConverter.
    GApplicationServices& services = GApplicationServices::Get();
    GUtils::AssertPreamble(services.GetMainWindowObject() != nullptr, __FILE__, __func__, __LINE__,
                           L"No main window");
    gClientConverter = gMonitorDPI;
    services.CalculatePageOffsets();
}

void GDrawing::InitializePrinter(void* pPrintInfo)
{
    // Same order as for the client: defaults, platform values, then the conversion derived from
    // them.
    SetPrinterDefaults();
    OSInitializePrinter(pPrintInfo);
    UpdatePrinterConversion();
}

void GDrawing::SetPrinterDefaults()
{
    gPixelPrinterRect.SetRect(0, 0, 720, 540);
    gPixelPaperRect = gPixelPrinterRect;
    // Growing by 72 in each direction about the centre adds 36 pixels a side, giving -36, -36,
    // 756, 576.
    gPixelPaperRect.Resize(72, 72, kAnchorCenter);
    gRealMarginSizes = {0.5, 0.5, 0.5, 0.5};
    gRealPrinterRect.SetRect(0.0, 0.0, 10.0, 7.5);
    gRealPaperRect.SetRect(-0.5, -0.5, 10.5, 8.0);
}

void GDrawing::UpdatePrinterConversion()
{
    gPrinterConverter = gPrinterDPI;
    gPrinterPageXOffset = 0;
    gPrinterPageYOffset = 0;
    // Must come after the converter and offsets are set, as the conversion reads them. At 300
    // pixels per unit, a width of 3000 pixels becomes 10 units.
    gRealPrinterRect = ConvertPrinterRectToReal(gPixelPrinterRect);
}

// ---- Page units to device pixels

GDeviceRect GDrawing::ConvertRealPageRectToClient(const GRealRect& rect)
{
    return RectToDevice(rect, gClientConverter, gClientPageXOffset, gClientPageYOffset);
}

GDeviceRect GDrawing::ConvertRealPageRectToPrinter(const GRealRect& rect)
{
    return RectToDevice(rect, gPrinterConverter, gPrinterPageXOffset, gPrinterPageYOffset);
}

SDevicePoint GDrawing::ConvertRealPagePointToClient(const SRealPoint& point)
{
    return PointToDevice(point, gClientConverter, gClientPageXOffset, gClientPageYOffset);
}

SDevicePoint GDrawing::ConvertRealPagePointToPrinter(const SRealPoint& point)
{
    return PointToDevice(point, gPrinterConverter, gPrinterPageXOffset, gPrinterPageYOffset);
}

int32_t GDrawing::ConvertRealPageDimensionToClient(double fValue, bool /*bHorizontal*/)
{
    // A dimension is a length, so no offset applies, and the direction is ignored because one
    // converter serves both axes.
    return RoundToPixel(fValue * gClientConverter);
}

int32_t GDrawing::ConvertRealPageDimensionToPrinter(double fValue, bool /*bHorizontal*/)
{
    return RoundToPixel(fValue * gPrinterConverter);
}

int32_t GDrawing::ConvertRealPagePositionToClient(double fValue, bool bHorizontal)
{
    // A position does depend on the direction, which picks the offset. With x offset 20 and
    // converter 72, 0.5 across becomes 56.
    const int32_t nOffset = bHorizontal ? gClientPageXOffset : gClientPageYOffset;
    return RoundToPixel(nOffset + fValue * gClientConverter);
}

int32_t GDrawing::ConvertRealPagePositionToPrinter(double fValue, bool bHorizontal)
{
    const int32_t nOffset = bHorizontal ? gPrinterPageXOffset : gPrinterPageYOffset;
    return RoundToPixel(nOffset + fValue * gPrinterConverter);
}

GDeviceRect GDrawing::ConvertRealPageRectToDevice(const GRealRect& rect, bool bPrinter)
{
    return bPrinter ? ConvertRealPageRectToPrinter(rect) : ConvertRealPageRectToClient(rect);
}

SDevicePoint GDrawing::ConvertRealPagePointToDevice(const SRealPoint& point, bool bPrinter)
{
    return bPrinter ? ConvertRealPagePointToPrinter(point) : ConvertRealPagePointToClient(point);
}

int32_t GDrawing::ConvertRealPageDimensionToDevice(double fValue, bool bHorizontal, bool bPrinter)
{
    return bPrinter ? ConvertRealPageDimensionToPrinter(fValue, bHorizontal)
                    : ConvertRealPageDimensionToClient(fValue, bHorizontal);
}

int32_t GDrawing::ConvertRealPagePositionToDevice(double fValue, bool bHorizontal, bool bPrinter)
{
    return bPrinter ? ConvertRealPagePositionToPrinter(fValue, bHorizontal)
                    : ConvertRealPagePositionToClient(fValue, bHorizontal);
}

int32_t GDrawing::ConvertRealPageDimension(double fValue, bool bHorizontal, bool bPrinter)
{
    return ConvertRealPageDimensionToDevice(fValue, bHorizontal, bPrinter);
}

int32_t GDrawing::ConvertRealPagePosition(double fValue, bool bHorizontal, bool bPrinter)
{
    return ConvertRealPagePositionToDevice(fValue, bHorizontal, bPrinter);
}

// ---- Device pixels to page units

GRealRect GDrawing::ConvertClientRectToReal(const GDeviceRect& rect)
{
    return RectToReal(rect, gClientConverter, gClientPageXOffset, gClientPageYOffset);
}

GRealRect GDrawing::ConvertPrinterRectToReal(const GDeviceRect& rect)
{
    return RectToReal(rect, gPrinterConverter, gPrinterPageXOffset, gPrinterPageYOffset);
}

GRealRect GDrawing::ConvertDeviceRectToReal(const GDeviceRect& rect, bool bPrinter)
{
    return bPrinter ? ConvertPrinterRectToReal(rect) : ConvertClientRectToReal(rect);
}

SRealPoint GDrawing::ConvertClientPointToReal(const SDevicePoint& point)
{
    return PointToReal(point, gClientConverter, gClientPageXOffset, gClientPageYOffset);
}

SRealPoint GDrawing::ConvertPrinterPointToReal(const SDevicePoint& point)
{
    return PointToReal(point, gPrinterConverter, gPrinterPageXOffset, gPrinterPageYOffset);
}

SRealPoint GDrawing::ConvertDevicePointToPage(const SDevicePoint& point, bool bPrinter)
{
    return bPrinter ? ConvertPrinterPointToReal(point) : ConvertClientPointToReal(point);
}

double GDrawing::ConvertClientDimensionToReal(long nValue, bool /*bHorizontal*/)
{
    // Dividing by a double keeps the fraction: 100 pixels at 72 per unit are about 1.39 units.
    return nValue / gClientConverter;
}

double GDrawing::ConvertPrinterDimensionToReal(long nValue, bool /*bHorizontal*/)
{
    return nValue / gPrinterConverter;
}

double GDrawing::ConvertDimensionToReal(long nValue, bool bHorizontal, bool bPrinter)
{
    return bPrinter ? ConvertPrinterDimensionToReal(nValue, bHorizontal)
                    : ConvertClientDimensionToReal(nValue, bHorizontal);
}

double GDrawing::ConvertClientPositionToReal(long nValue, bool bHorizontal)
{
    const int32_t nOffset = bHorizontal ? gClientPageXOffset : gClientPageYOffset;
    // Undoes ConvertRealPagePositionToClient, to within the rounding to whole pixels.
    return (nValue - nOffset) / gClientConverter;
}

double GDrawing::ConvertPrinterPositionToReal(long nValue, bool bHorizontal)
{
    const int32_t nOffset = bHorizontal ? gPrinterPageXOffset : gPrinterPageYOffset;
    return (nValue - nOffset) / gPrinterConverter;
}

// ---- Scaling device rectangles

void GDrawing::ScaleByProportion(GDeviceRect& rect, double fFactor, ERectAnchor eAnchor)
{
    const int32_t nWidth = rect.Width();
    const int32_t nHeight = rect.Height();
    const int32_t nNewWidth = static_cast<int32_t>(nWidth * fFactor);
    const int32_t nNewHeight = static_cast<int32_t>(nHeight * fFactor);
    // Resize takes the change in size, not the new size. The new sizes are truncated: a width of
    // 101 at factor 0.5 becomes 50, so the change passed is -51.
    rect.Resize(nNewWidth - nWidth, nNewHeight - nHeight, eAnchor);
}

void GDrawing::ScaleToFitFrame(GDeviceRect& rect, GDeviceRect frame)
{
    // Normalised first so that left and top really are the corner to align. The frame is a copy,
    // so the caller's own stays untouched.
    rect.Normalize();
    frame.Normalize();
    // These would leave a ratio or a scale factor without a usable value; the rectangle returns
    // normalised but neither moved nor scaled. A zero height in rect may pass: its ratio becomes
    // infinite, so the width decides the scale.
    if (frame.Width() == 0 || frame.Height() == 0 || rect.Width() == 0)
        return;
    rect.Offset(frame.left - rect.left, frame.top - rect.top);
    // The cast avoids integer division, which would turn 4 by 3 into a ratio of 1.
    const double fFrameRatio = static_cast<double>(frame.Width()) / frame.Height();
    const double fRectRatio = static_cast<double>(rect.Width()) / rect.Height();
    // The tighter direction sets the factor. A 100 by 50 rectangle in a 300 by 100 frame has ratio
    // 2 against 3, so height decides: factor 2 gives 200 by 100, at the frame's top left and not
    // centred. Equal ratios take the frame itself, which avoids truncation.
    if (fFrameRatio > fRectRatio)
        ScaleByProportion(rect, static_cast<double>(frame.Height()) / rect.Height(), kAnchorTopLeft);
    else if (fFrameRatio < fRectRatio)
        ScaleByProportion(rect, static_cast<double>(frame.Width()) / rect.Width(), kAnchorTopLeft);
    else
        rect = frame;
}

// ---- Margins and sizes

int32_t GDrawing::GetPixelMargin(ESide eSide)
{
    // The subtraction is reversed for right and bottom so that paper reaching beyond the printable
    // area counts as positive on every side: 0 - (-36) and 756 - 720 both give 36.
    switch (eSide)
    {
    case kSideLeft:
        return gPixelPrinterRect.left - gPixelPaperRect.left;
    case kSideTop:
        return gPixelPrinterRect.top - gPixelPaperRect.top;
    case kSideRight:
        return gPixelPaperRect.right - gPixelPrinterRect.right;
    case kSideBottom:
        return gPixelPaperRect.bottom - gPixelPrinterRect.bottom;
    }
    return 0;
}

std::array<double, 4> GDrawing::GetRealMargins()
{
    // Refreshes the shared array as well as returning a copy, and ESide values serve as its
    // indexes. It needs the current gPrinterConverter: 36 pixels at 72 per unit give 0.5.
    for (ESide eSide : {kSideLeft, kSideTop, kSideRight, kSideBottom})
        gRealMarginSizes[eSide] = GetPixelMargin(eSide) / gPrinterConverter;
    return gRealMarginSizes;
}

double GDrawing::GetMainWindowScaleFactor()
{
    return GApplicationServices::Get().GetMainWindowScaleFactor();
}

int32_t GDrawing::ConvertEThicknessToPixels(EThickness eThickness, bool bPrinter)
{
    // Zero stands for the hairline, so callers must not take it as no line at all.
    if (eThickness == kThicknessHairline)
        return 0;
    const double fConverter = bPrinter ? gPrinterConverter : gClientConverter;
    // The enum's value counts pixels at gMonitorDPI. With 72 there and a printer converter of 300,
    // a value of 6 becomes 25 printer pixels.
    return RoundToPixel(static_cast<int32_t>(eThickness) / gMonitorDPI * fConverter);
}

int32_t GDrawing::GetFooterHeightInPixels(const GDeviceRect& page)
{
    // Integer division: 540 pixels give 13, and a page under 40 pixels high gives 0.
    return page.Height() / 40;
}

double GDrawing::GetMonitorPixelSize()
{
    GUtils::AssertPreamble(gMonitorDPI != 0.0, __FILE__, __func__, __LINE__, L"No monitor resolution");
    // The result is in page units, 1/72 at the initial resolution.
    return 1.0 / gMonitorDPI;
}

double GDrawing::GetPrinterPixelSize()
{
    GUtils::AssertPreamble(gPrinterDPI != 0.0, __FILE__, __func__, __LINE__, L"No printer resolution");
    return 1.0 / gPrinterDPI;
}

// ---- Fonts

void GDrawing::SetFontFromDefaultFontSpec(GFontSpec* pSpec, bool bFlag)
{
    // Each field named here is overwritten, so nothing set in them earlier survives. The flag
    // affects only the font family number and the font name.
    pSpec->m_nFontSize = 12;
    pSpec->m_nJustification = DefaultJustification();
    pSpec->m_nVerticalJustification = 0;
    pSpec->m_Styles = SFontStyles();
    pSpec->m_nFontFamily = bFlag ? 1 : 3;
    pSpec->m_Color = SColor();
    pSpec->m_sFontName = OSDefaultFontName(bFlag);
    pSpec->m_nReservedSize = 0;
    pSpec->m_fRotation = 0.0;
    pSpec->m_bReserved = false;
}

GFontSpec GDrawing::GetDefaultFontSpec(bool bFlag)
{
    GFontSpec spec;
    SetFontFromDefaultFontSpec(&spec, bFlag);
    return spec;
}

GFontSpec GDrawing::GetDefaultControlFontSpec(bool bFlag)
{
    GFontSpec spec = GetDefaultFontSpec(bFlag);
    // Only the size departs from the default spec, 8 in place of 12.
    spec.m_nFontSize = 8;
    return spec;
}

int32_t GDrawing::GetMinHelperFontSize()
{
    return 8;
}

int32_t GDrawing::GetMinHelperFontSizeForLargeText()
{
    static const int32_t nSize = []
    {
        // Truncated first, then held to the same floor of 8 that GetMinHelperFontSize returns: 7.9
        // becomes 7 and then 8. The value is read on the first call and kept.
        const int32_t nRead = static_cast<int32_t>(
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_HELPER_MIN_FONT_SIZE_FOR_LARGE_TEXT", 16.0));
        return nRead < 8 ? 8 : nRead;
    }();
    return nSize;
}

double GDrawing::GetLargeFontSizeFromStandardSize(double fSize)
{
    // Scales whatever the preference says and keeps the fraction, so
    // GetStandardFontSizeFromLargeSize can undo it.
    return fSize * kfLargeTextFactor;
}

double GDrawing::GetStandardFontSizeFromLargeSize(double fSize)
{
    return fSize / kfLargeTextFactor;
}

int32_t GDrawing::ScaleFontSizeForLargeText(double fSize)
{
    // The fraction is dropped in both cases: with large text off, 10.5 gives 10.
    return static_cast<int32_t>(IsLargeText() ? fSize * kfLargeTextFactor : fSize);
}

int32_t GDrawing::ScaleFontSizeForStandardText(double fSize)
{
    // Going up and back through the two truncating methods can lose a size. If the factor were
    // 1.25, 10 would become 12 and then 9; the two methods returning doubles avoid this.
    return static_cast<int32_t>(IsLargeText() ? fSize / kfLargeTextFactor : fSize);
}

int32_t GDrawing::ScaleFontSizeForLargeTextOrLargeIcons(double fSize)
{
    // Either preference is enough, and with both on the factor still applies once.
    const bool bLarge = IsLargeText() || GetAppPrefs()->m_bLargeToolbars;
    return static_cast<int32_t>(bLarge ? fSize * kfLargeTextFactor : fSize);
}
