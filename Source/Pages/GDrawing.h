#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Pages/Types/GDeviceRect.h"
#include "Pages/Types/SDevicePoint.h"

#include <array>
#include <cstdint>

class GFontSpec;

// A side of a page or sheet; also the index into the margins.
enum ESide : int32_t
{
    kSideLeft = 0,
    kSideTop = 1,
    kSideRight = 2,
    kSideBottom = 3,
};

// A line thickness in screen pixels; 0 is the thinnest line.
enum EThickness : int32_t
{
    kThicknessHairline = 0,
};

// The units of the drawing layer. Page geometry is kept in page units (inches: 72 screen pixels and 72
// printer points at the default resolutions); the screen ("client") and the printer are addressed in
// integer device pixels. Rounding to a pixel adds one half and truncates toward zero.
class GDrawing
{
public:
    GDrawing() = delete;

    static constexpr int32_t kMinStandardFontSize = 8;
    static constexpr double kfLargeTextFactor = 1.25;
    static constexpr int32_t kNumMonitorScaleTypes = 6;

    // -- Set-up.
    static void InitializeClient();
    static void SetClientDefaults();
    // Needs the main window object.
    static void UpdateClientConversion();
    static void InitializePrinter(void* pPrintInfo);
    static void SetPrinterDefaults();
    static void UpdatePrinterConversion();

    // -- Page units to device pixels: rectangle edges (int)(v * c + 0.5) + o, points and positions
    // (int)(o + v * c + 0.5); the two differ for negative values.
    static GDeviceRect ConvertRealPageRectToClient(const GRealRect& rect);
    static GDeviceRect ConvertRealPageRectToPrinter(const GRealRect& rect);
    static SDevicePoint ConvertRealPagePointToClient(const SRealPoint& point);
    static SDevicePoint ConvertRealPagePointToPrinter(const SRealPoint& point);
    static int32_t ConvertRealPageDimensionToClient(double fValue, bool bHorizontal);
    static int32_t ConvertRealPageDimensionToPrinter(double fValue, bool bHorizontal);
    static int32_t ConvertRealPagePositionToClient(double fValue, bool bHorizontal);
    static int32_t ConvertRealPagePositionToPrinter(double fValue, bool bHorizontal);
    static GDeviceRect ConvertRealPageRectToDevice(const GRealRect& rect, bool bPrinter);
    static SDevicePoint ConvertRealPagePointToDevice(const SRealPoint& point, bool bPrinter);
    static int32_t ConvertRealPageDimensionToDevice(double fValue, bool bHorizontal, bool bPrinter);
    static int32_t ConvertRealPagePositionToDevice(double fValue, bool bHorizontal, bool bPrinter);
    static int32_t ConvertRealPageDimension(double fValue, bool bHorizontal, bool bPrinter);
    static int32_t ConvertRealPagePosition(double fValue, bool bHorizontal, bool bPrinter);

    // -- Device pixels to page units.
    static GRealRect ConvertClientRectToReal(const GDeviceRect& rect);
    static GRealRect ConvertPrinterRectToReal(const GDeviceRect& rect);
    static GRealRect ConvertDeviceRectToReal(const GDeviceRect& rect, bool bPrinter);
    static SRealPoint ConvertClientPointToReal(const SDevicePoint& point);
    static SRealPoint ConvertPrinterPointToReal(const SDevicePoint& point);
    static SRealPoint ConvertDevicePointToPage(const SDevicePoint& point, bool bPrinter);
    static double ConvertClientDimensionToReal(long nValue, bool bHorizontal);
    static double ConvertPrinterDimensionToReal(long nValue, bool bHorizontal);
    static double ConvertDimensionToReal(long nValue, bool bHorizontal, bool bPrinter);
    static double ConvertClientPositionToReal(long nValue, bool bHorizontal);
    static double ConvertPrinterPositionToReal(long nValue, bool bHorizontal);

    // -- Scaling device rectangles.
    // Width and height times the factor, truncated, the anchor's point kept.
    static void ScaleByProportion(GDeviceRect& rect, double fFactor, ERectAnchor eAnchor);
    // The largest rectangle of rect's proportions at the frame's top-left corner.
    static void ScaleToFitFrame(GDeviceRect& rect, GDeviceRect frame);

    // -- Margins and sizes.
    static int32_t GetPixelMargin(ESide eSide);
    // Left, top, right, bottom, in page units; also stored in gRealMarginSizes.
    static std::array<double, 4> GetRealMargins();
    static double GetMainWindowScaleFactor();
    static int32_t ConvertEThicknessToPixels(EThickness eThickness, bool bPrinter);
    static int32_t GetFooterHeightInPixels(const GDeviceRect& page);
    static double GetMonitorPixelSize();
    static double GetPrinterPixelSize();

    // -- Fonts. The flag chooses family 1 (set) or 3.
    static void SetFontFromDefaultFontSpec(GFontSpec* pSpec, bool bFlag);
    static GFontSpec GetDefaultFontSpec(bool bFlag);
    static GFontSpec GetDefaultControlFontSpec(bool bFlag);
    static int32_t GetMinHelperFontSize();
    static int32_t GetMinHelperFontSizeForLargeText();
    static double GetLargeFontSizeFromStandardSize(double fSize);
    static double GetStandardFontSizeFromLargeSize(double fSize);
    // Large-text mode is the preference "LargeText"; large icons "LargeToolbars".
    static int32_t ScaleFontSizeForLargeText(double fSize);
    static int32_t ScaleFontSizeForStandardText(double fSize);
    static int32_t ScaleFontSizeForLargeTextOrLargeIcons(double fSize);

    // -- Platform half.
    // The client rectangles from the main window's page area; the main window must exist.
    static void OSInitializeClient();
    // Fixed values of a portrait letter sheet at 72 pixels per unit, whatever the print information.
    static void OSInitializePrinter(void* pPrintInfo);
    // The family of the system's default font.
    static cppstring OSDefaultFontName(bool bFlag);
    // The main screen's visible area; all zero without a main window.
    static GDeviceRect OSGetPixelScreenRect();
    static double GetFontScalerForMonitor();
    static int32_t ScaleFontSizeForMonitor(int32_t nSize);

    // -- State.
    static double gMonitorDPI;
    static double gPrinterDPI;
    static double gClientConverter;
    static double gPrinterConverter;
    static int32_t gClientPageXOffset;
    static int32_t gClientPageYOffset;
    static int32_t gPrinterPageXOffset;
    static int32_t gPrinterPageYOffset;
    static GDeviceRect gPixelMonitorRect;
    static GDeviceRect gPixelScreenRect;
    static GDeviceRect gPixelMaxClientRect;
    static GRealRect gRealMaxClientRect;
    static GDeviceRect gPixelPrinterRect;
    static GDeviceRect gPixelPaperRect;
    static GRealRect gRealPrinterRect;
    static GRealRect gRealPaperRect;
    static std::array<double, 4> gRealMarginSizes;
    static double gArrowThickness;
    static int32_t gShadowSize;
    static int32_t gScrollbarSize;
    static double g_nScaleFactorByMonitorScaleType[kNumMonitorScaleTypes];
    static int32_t gPhysicalMonitorScaleType;
    static int32_t gLogicalMonitorScaleType;
};
