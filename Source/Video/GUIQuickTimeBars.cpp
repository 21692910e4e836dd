// The controller bars of the movie and picture page objects: adding and removing them with the room they
// take inside the bounds, the minimum size they add, switching video analysis on and off, and the
// examined-position read-out.
#include "Video/GUIQuickTime.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Video/GVideoAnalysis.h"

namespace
{
double L(double n)
{
    return GXController::LogicalDistance(n);
}

void InvalidateOnCurrentPage(const GRealRect& rect)
{
    GApplicationBrain* pApp = GetAppBrain();
    if (GPage* pPage = pApp != nullptr ? pApp->GetCurrentPage() : nullptr)
        pPage->OS_XInvalidateRect(rect);
}
} // namespace

void GUIQuickTime::AddVAControls()
{
    const double fHeight = GetXInteriorBounds().Height();
    const double fWidth = 2 * L(4) + L(GXController::ScaleBitmapControl(22));
    const bool bGel =
        m_pVideoAnalysis != nullptr && m_pVideoAnalysis->m_eAnalysisType != kVideoAnalysisStandard;
    m_pVAController = std::make_unique<GXVAController>(this, fHeight, fWidth, 4,
                                                       bGel ? GXVAController::kVAControllerGel
                                                            : GXVAController::kVAControllerStandard);
    m_pVAController->m_Color = m_backgroundColor;
    m_BarMargins.right = m_pVAController->m_fBarWidth;
    GRealRect bounds = GetXBounds();
    bounds.right += m_BarMargins.right;
    SetXBounds(bounds);
}

void GUIQuickTime::AddTopControls()
{
    const double fWidth = GetXBounds().Width() - m_BarMargins.right;
    const double fHeight = L(GXTopController::kGXControlTextBoxHeight);
    const bool bGel = m_pVideoAnalysis != nullptr && m_pVideoAnalysis->m_eAnalysisType == kVideoAnalysisGel;
    m_pTopController = std::make_unique<GXTopController>(this, fHeight, fWidth, 2,
                                                         bGel ? GXTopController::kTopControlStatusLine
                                                              : GXTopController::kTopControlReadouts);
    m_pTopController->m_Color = m_backgroundColor;
    m_BarMargins.top = m_pTopController->m_fBarHeight;
    GRealRect bounds = GetXBounds();
    bounds.bottom += m_BarMargins.top;
    SetXBounds(bounds);
}

void GUIQuickTime::AddMovieControls()
{
    const double fGap = L(6);
    const double fButton = L(GXController::ScaleBitmapControl(22));
    const double fScale = GDrawing::g_nScaleFactorByMonitorScaleType[GDrawing::gPhysicalMonitorScaleType];
    m_pMovieController = std::make_unique<GXMovieController>(this, fButton + 2 * fScale * fGap,
                                                             GetXBounds().Width() - m_BarMargins.right, 6);
    m_pMovieController->m_Color = m_backgroundColor;
    m_BarMargins.bottom = fGap + m_pMovieController->m_fBarHeight;
    GRealRect bounds = GetXBounds();
    bounds.bottom += m_BarMargins.bottom;
    SetXBounds(bounds);
}

void GUIQuickTime::RemoveTopControls()
{
    if (m_pTopController == nullptr)
        return;
    GRealRect bounds = GetXBounds();
    bounds.bottom -= m_BarMargins.top;
    m_BarMargins.top = 0;
    SetXBounds(bounds);
    m_pTopController.reset();
}

void GUIQuickTime::RemoveVAControls()
{
    if (m_pVAController == nullptr)
        return;
    const GRealRect oldBounds = GetXBounds();
    GRealRect bounds = oldBounds;
    bounds.right -= m_BarMargins.right;
    m_BarMargins.right = 0;
    m_pVAController.reset();
    SetXBounds(bounds);
    InvalidateOnCurrentPage(oldBounds);
}

void GUIQuickTime::RemoveMovieControls()
{
    if (m_pMovieController == nullptr)
        return;
    const GRealRect oldBounds = GetXBounds();
    GRealRect bounds = oldBounds;
    bounds.bottom -= m_BarMargins.bottom;
    m_BarMargins.bottom = 0;
    SetXBounds(bounds);
    m_pMovieController.reset();
    InvalidateOnCurrentPage(oldBounds);
}

void GUIQuickTime::ResetAllControls()
{
    RemoveTopControls();
    RemoveVAControls();
    RemoveMovieControls();
}

void GUIQuickTime::AdjustObjectBoundsAndControlRect()
{
    GRealRect bounds = GetXBounds();
    bounds.left += m_BarMargins.left;
    bounds.bottom -= m_BarMargins.top + m_BarMargins.bottom;
    bounds.right -= m_BarMargins.right;
    SetXBounds(bounds);
}

GXPageElement::Size GUIQuickTime::GetMinimumSize()
{
    return Size{GetMinPixelWidthLogical() + m_BarMargins.right,
                m_BarMargins.top + m_BarMargins.bottom + GetMinPixelHeightLogical()};
}

void GUIQuickTime::VAEnable()
{
    if (!m_bVideoAnalysisUsed && m_pVideoAnalysis != nullptr)
    {
        if (GApplicationBrain* pApp = GetAppBrain())
            pApp->RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_VA_ENABLE_VIDEO_ANALYSIS"),
                                  true, false);
        m_pVideoAnalysis->SetVideoAnalysisType(kVideoAnalysisStandard);
        m_nVAStatus = 1;
        AddVAControls();
        m_pVideoAnalysis->InitVAOriginAndOldRectSize();
        if (m_pVideoAnalysis->m_vPointSeries.empty())
            m_pVideoAnalysis->AddVAPointSeries();
        CreateUserParameter(0.0);
        m_bVideoAnalysisUsed = true;
    }
    else
        AddVAControls();
    Refresh();
}

cppstring GUIQuickTime::GetExamineText() const
{
    if (m_pVideoAnalysis == nullptr || m_pVideoAnalysis->m_vPointSeries.empty())
        return cppstring();
    GApplicationBrain* pApp = GetAppBrain();
    GDataWorld* pWorld = pApp != nullptr ? pApp->m_pDataWorld : nullptr;
    const VAPointSeries& series = m_pVideoAnalysis->m_vPointSeries.front();
    const GColumn* pX = pWorld != nullptr ? pWorld->GetColumn(series.m_nXColumnID) : nullptr;
    const GColumn* pY = pWorld != nullptr ? pWorld->GetColumn(series.m_nYColumnID) : nullptr;
    if (pX == nullptr || pY == nullptr)
        return cppstring();
    const SRealPoint examine = m_pVideoAnalysis->m_MousePosition;
    cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_EXAMINE_POINT");
    sText = GTextUtils::StringReplace(
        sText, QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_EXAMINE_POINT_SUB_X"),
        GTextUtils::RealToCPPString(examine.x, pX->GetPrecision(), pX->IsPrecisionDecimal()));
    sText = GTextUtils::StringReplace(
        sText, QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_EXAMINE_POINT_SUB_Y"),
        GTextUtils::RealToCPPString(examine.y, pY->GetPrecision(), pY->IsPrecisionDecimal()));
    return sText;
}

// ---- The bars' side of the object's mouse and tooltips

GXController* GUIQuickTime::ControllerOfArea(const cppstring& sAreaKey) const
{
    if (sAreaKey == kGXE_PictureVAControl)
        return m_pVAController.get();
    if (sAreaKey == kGXE_PictureTopControl)
        return m_pTopController.get();
    if (sAreaKey == kGXE_PictureMovieControl)
        return m_pMovieController.get();
    return nullptr;
}

void GUIQuickTime::XPassMouseToController(const cppstring& sAreaKey, const SXMouseState& state)
{
    if (GXController* pBar = ControllerOfArea(sAreaKey))
        pBar->HandleMouseEvent(state);
}

bool GUIQuickTime::XHasController(const cppstring& sAreaKey) const
{
    return ControllerOfArea(sAreaKey) != nullptr;
}

cppstring GUIQuickTime::XGetControllerTooltip(const cppstring& sAreaKey, const SXMouseState& state)
{
    GXController* pBar = ControllerOfArea(sAreaKey);
    return pBar != nullptr ? pBar->GetTooltipText(state) : cppstring();
}
