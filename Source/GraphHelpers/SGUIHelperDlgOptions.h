#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Pages/TakeIfKnown.h"

#include <cstdint>
#include <limits>
#include <vector>

class GUIHelperData;

// The records of the graph helpers' option dialogs, with the values the page's editors compare; a value
// whose flag is clear is left as each helper has it.

// The font and colour part of the helpers' records. Each value follows its "known" flag, clear where
// several edited helpers differ; a value is applied only while its flag is set.
struct SAppearance
{
    // Which controls the full appearance dialog offers: 0 font styles and background, 2 neither, else
    // the background without font styles.
    int32_t m_nKind = 1;
    bool m_bFontNameKnown = true;
    cppstring m_sFontName;
    bool m_bFontSizeKnown = true;
    int32_t m_nFontSize = 12;
    bool m_bBoldKnown = true;
    bool m_bBold = false;
    bool m_bItalicKnown = true;
    bool m_bItalic = false;
    // Two styles the dialog does not offer.
    bool m_bOutlineKnown = true;
    bool m_bOutline = false;
    bool m_bShadowKnown = true;
    bool m_bShadow = false;
    bool m_bUnderlineKnown = true;
    bool m_bUnderline = false;
    bool m_bTextColorKnown = true;
    SColor m_TextColor{0, 0, 0, 0xFFFF, EColor(0)};
    bool m_bBackgroundColorKnown = true;
    // White, so that the default black text passes the appearance dialog's same-colour check.
    SColor m_BackgroundColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, EColor(0)};
    bool m_bBackgroundTransparent = false;
};
using SHelperAppearance = SAppearance;

inline void TakeAppearance(const SHelperAppearance& given, SHelperAppearance* pStored)
{
    TakeIfKnown(given.m_bFontNameKnown, &pStored->m_sFontName, given.m_sFontName);
    TakeIfKnown(given.m_bFontSizeKnown, &pStored->m_nFontSize, given.m_nFontSize);
    TakeIfKnown(given.m_bTextColorKnown, &pStored->m_TextColor, given.m_TextColor);
}

struct SGUIHelperExamineDlgOptions
{
    bool m_bFontNameKnown = true;
    cppstring m_sFontName;
    bool m_bFontSizeKnown = true;
    int32_t m_nFontSize = 10;
};

struct SGUIHelperLegendDlgOptions
{
    bool m_bFontNameKnown = true;
    cppstring m_sFontName;
    bool m_bFontSizeKnown = true;
    int32_t m_nFontSize = 10;
};

struct SGUIHelperDataStatisticsDlgOptions
{
    SHelperAppearance m_Appearance;
    bool m_bPrecisionKnown = true;
    int32_t m_nPrecision = 4;
    bool m_bDecimalPlacesKnown = true;
    bool m_bDecimalPlaces = false;
    bool m_bShowKnown = true;
    bool m_bShow = true;
    bool m_bEntireRangeKnown = true;
    bool m_bEntireRange = false;
};

struct SGUIHelperPhotoDistanceDlgOptions
{
    SHelperAppearance m_Appearance;
    bool m_bPrecisionKnown = true;
    int32_t m_nPrecision = 3;
    bool m_bDecimalPlacesKnown = true;
    bool m_bDecimalPlaces = false;
};

// The integral helper's record has the statistics helper's values.
struct SGUIHelperDataIntegralDlgOptions : SGUIHelperDataStatisticsDlgOptions
{
};

// The interpolation helper's options; the editors compare none of them.
struct SGUIHelperDataInterpCalcDlgOptions
{
    bool m_bShowKnown = true;
    bool m_bShow = true;
    SHelperAppearance m_Appearance;
    uint64_t m_nGraphID = 0;
    uint64_t m_nCurveFitHelperID = 0;
    double m_fYValue = std::numeric_limits<double>::quiet_NaN();
    double m_fXValue = std::numeric_limits<double>::quiet_NaN();
    // True: x is solved from y; false: y is evaluated at x.
    bool m_bCalculateX = true;
    double m_fRangeStart = std::numeric_limits<double>::quiet_NaN();
    double m_fRangeEnd = std::numeric_limits<double>::quiet_NaN();
};

// The peak summary's options, and the exchange record of the peak-integration dialog.
struct SGUIHelperGCPeakIntegralSummaryDlgOptions
{
    SHelperAppearance m_Appearance;
    bool m_bPrecisionKnown = true;
    int32_t m_nPrecision = 2;
    bool m_bDecimalPlacesKnown = true;
    bool m_bDecimalPlaces = true;
    std::vector<uint64_t> m_vPeakIDs;
    // What the peak-integration dialog works on: the graph, the trace, and that trace's peaks, handed to
    // the dialog and returned at OK (not owned).
    uint64_t m_nGraphID = 0;
    uint64_t m_nColumnID = 0;
    std::vector<GUIHelperData*> m_vPeaks;
};

struct SGUIHelperDataEventMarkerDlgOptions
{
    SHelperAppearance m_Appearance;
    bool m_bShowKnown = true;
    bool m_bShow = true;
    bool m_bDisplayXKnown = true;
    bool m_bDisplayX = true;
    bool m_bDisplayYKnown = true;
    bool m_bDisplayY = true;
    // The marker's text, which lives in its data set's metadata.
    bool m_bLabelKnown = true;
    cppstring m_sLabel;
};

// One coefficient of a fit, each of its three values with a flag of its own.
struct SFitCoefficient
{
    bool m_bValueKnown = true;
    double m_fValue = 0.0;
    bool m_bStepKnown = true;
    double m_fStep = 0.0;
    bool m_bNameKnown = true;
    cppstring m_sName;
};

struct SGUIHelperDataCurveFitDlgOptions
{
    SHelperAppearance m_Appearance;
    bool m_bPrecisionKnown = true;
    int32_t m_nPrecision = 3;
    bool m_bDecimalPlacesKnown = true;
    bool m_bDecimalPlaces = false;
    // None of the edited fits uses fit method 1.
    bool m_bNoneUsesMethod1 = false;
    bool m_bShowUncertaintyKnown = true;
    bool m_bShowUncertainty = false;
    bool m_bShowKnown = true;
    bool m_bShow = true;
    bool m_bShowRMSEKnown = true;
    bool m_bShowRMSE = true;
    bool m_bEntireRangeKnown = true;
    bool m_bEntireRange = false;
    // The linear fit is the moveable kind (method 2).
    bool m_bManualAdjustment = false;
    // The model is linear and the method is not 1: the manual dialog offers the moveable choice.
    bool m_bMoveableOffered = false;
    // Fits of a method other than 1 only.
    std::vector<SFitCoefficient> m_vCoefficients;
};
