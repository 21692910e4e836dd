/*
 * Keeps four text boxes above the image and fills them at draw time. PositionControls sizes the
 * read-outs from fixed sample texts, so they don't shift as the values change, and XDrawControls
 * fetches the current texts from the owner or its analysis just before drawing. m_eMode decides
 * whether the status box alone or the whole list is drawn, though the four boxes are created and
 * placed in either mode.
 */
#include "Video/GXTopController.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXStPen.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GXTextControl.h"

namespace
{
double Logical()
{
    return GDrawing::g_nScaleFactorByMonitorScaleType[GDrawing::gLogicalMonitorScaleType];
}

GXDrawingContext* PageContext()
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    return pPage != nullptr ? &pPage->m_DrawingContext : nullptr;
}
} // namespace

GXTopController::GXTopController(GUIQuickTime* pOwner, double fBarHeight, double fBarWidth, int32_t nSpacing,
                                 ETopControlMode eMode)
    : GXController(pOwner, fBarHeight, fBarWidth, nSpacing), m_eMode(eMode)
{
    CreateControls();
}

GXTopController::~GXTopController() = default;

void GXTopController::CreateControls()
{
    const double fHeight = LogicalDistance(kGXControlTextBoxHeight * Logical());
    // The overflow case in PositionControls relies on this order. The widths set here are
    // provisional and give way to measured ones at the end of this method.
    for (const int32_t nID : {kTimeID, kExamineID, kFrameID, kStatusID})
    {
        auto pText = std::make_unique<GXTextControl>(nID);
        const int32_t nWidth = nID == kExamineID ? kGXControlExamineBoxWidth : kGXControlTextBoxWidth;
        const GRealRect box(0, 0, LogicalDistance(nWidth * Logical()), fHeight);
        pText->m_Bounds = box;
        pText->m_NaturalSize = box;
        pText->m_bSizeSet = true;
        m_vControls.push_back(std::move(pText));
    }
    PositionControls(false);
}

cppstring GXTopController::SampleText(int32_t nControlID)
{
    // A new read-out needs a sample here, or its box is measured on an empty string after the
    // assertion.
    switch (nControlID)
    {
    case kTimeID:
        return L"0000.000 ";
    case kExamineID:
        return L" (-000.000, -000.000) ";
    case kFrameID:
        return L" 9999/9999";
    case kStatusID:
        return L"STEP 2: Set standard ladder.";
    default:
        GUtils::AssertPreamble(false, "Source/GXTopController", "PositionControls", 170, L"");
        return cppstring();
    }
}

GFontSpec GXTopController::GetFontSpecForDrawing()
{
    GFontSpec font = GDrawing::GetDefaultFontSpec(true);
    const double fSize =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_VIDEOCAPTURE_TOPCONTROL_FONT_SIZE", 9.0);
    const double fPhysical = GDrawing::g_nScaleFactorByMonitorScaleType[GDrawing::gPhysicalMonitorScaleType];
    // The size passes through the monitor factor, the large-text rule and then the 1.5 correction,
    // which cuts it to a whole number. If the large-text rule leaves 9 as it is at a factor of 1,
    // the result is 13.
    font.m_nFontSize = OSScaleFontSize(GDrawing::ScaleFontSizeForLargeText(fSize * fPhysical));
    font.m_Styles = SFontStyles{};
    font.m_Styles.m_bBold = true;
    return font;
}

double GXTopController::GetVerticalPadding()
{
    return LogicalDistance(2) * Logical();
}

void GXTopController::GetControlRect(GRealRect* pRect)
{
    if (pRect != nullptr)
        *pRect = OwnerAreaRect(GUIQuickTime::kGXE_PictureTopControl);
}

void GXTopController::PositionControls(bool /*bForce*/)
{
    GRealRect area;
    GetControlRect(&area);
    // The right edge still free, which moves left by each read-out's width: from 10, widths 2, 3
    // and 2 give 8 to 10, 5 to 8 and 3 to 5.
    double r = area.right;
    bool bOverflow = false;
    double h = 0.0;
    const GFontSpec font = GetFontSpecForDrawing();
    GXDrawingContext* pContext = PageContext();
    for (const auto& pControl : m_vControls)
    {
        auto* pText = static_cast<GXTextControl*>(pControl.get());
        const cppstring sSample = SampleText(pText->m_nControlID);
        pText->m_FontSpec = font;
        const SRealPoint extent = pText->GetTextExtent(pContext, sSample);
        const double w = extent.x;
        h = extent.y;
        if (pText->m_nControlID == kStatusID)
            pText->m_Bounds = GRealRect(area.left, area.top, area.right, area.top + h);
        else
        {
            double fLeft = r - w;
            double fRight = r;
            // The box is pushed right and keeps its width: r at 1 and a width of 3 give 0 to 3. r
            // still drops, to -2, so the read-outs that follow start at 0 too.
            if (fLeft < 0)
            {
                fRight -= fLeft;
                fLeft = 0;
                bOverflow = true;
            }
            pText->m_Bounds = GRealRect(fLeft, area.top, fRight, area.top + h);
            r -= w;
        }
        GUtils::AssertPreamble(pText->m_bSizeSet, "Source/GXTopController", "PositionControls", 213, L"");
        pText->m_NaturalSize = GRealRect(0, 0, w, h);
    }
    if (bOverflow && m_vControls.size() >= 3)
    {
        // Indices 0, 1 and 2 are time, examined position and frame. With an area from 0 to 6 and
        // widths 2, 5 and 2, time has 4 to 6 and frame 0 to 2, so the examined position shrinks
        // from 0 to 5 down to 2 to 4.
        GXControl* pExamine = m_vControls[1].get();
        pExamine->m_Bounds.left = m_vControls[2]->m_Bounds.right;
        pExamine->m_Bounds.right = m_vControls[0]->m_Bounds.left;
    }
    m_fBarHeight = h;
}

void GXTopController::XDrawControls(GXDrawingContext* pContext)
{
    GRealRect area;
    GetControlRect(&area);
    if (pContext == nullptr)
        return;
    {
        GXStPen pen(pContext, m_Color, 0.0, kTickStyleSolid, m_Color, kFillStyleFilled);
        pen.OSRectangle(area);
    }
    const GFontSpec font = GetFontSpecForDrawing();
    if (m_eMode == kTopControlStatusLine)
    {
        auto* pStatus = static_cast<GXTextControl*>(GetControlByID(kStatusID));
        if (pStatus == nullptr)
            return;
        GVideoAnalysis* pAnalysis = m_pOwner != nullptr ? m_pOwner->GetVideoAnalysis() : nullptr;
        // Without an analysis the line is emptied, so no earlier status stays on screen.
        pStatus->m_sText = pAnalysis != nullptr ? pAnalysis->GetCurrentStatusString() : cppstring();
        pStatus->m_FontSpec = font;
        pStatus->XDraw(pContext);
        return;
    }
    for (const auto& pControl : m_vControls)
    {
        auto* pText = static_cast<GXTextControl*>(pControl.get());
        if (m_pOwner != nullptr)
        {
            // The frame text is renewed only while DisplayFrameCount allows it and otherwise keeps
            // its last value. The total is shown less one: a current value of 5 with a total of
            // 100 reads 5/99.
            if (pText->m_nControlID == kTimeID)
                pText->m_sText = m_pOwner->GetTimeDisplayString();
            else if (pText->m_nControlID == kExamineID)
                pText->m_sText = m_pOwner->GetExamineText();
            else if (pText->m_nControlID == kFrameID && m_pOwner->DisplayFrameCount())
                pText->m_sText =
                    GTextUtils::LongToCPPString(m_pOwner->GetFrameCountAtCurrent()) + L"/" +
                    GTextUtils::LongToCPPString(static_cast<long>(m_pOwner->GetTotalFrameCount()) - 1);
        }
        pText->m_FontSpec = font;
    }
    for (const auto& pControl : m_vControls)
        pControl->XDraw(pContext);
}

uint64_t GXTopController::GetStartTooltipID()
{
    return QBXResourceStrings::GetStringIndexByKey(
        m_eMode == kTopControlStatusLine ? L"IDSX_MOVIE_STATUS_TOOLTIP" : L"IDSX_MOVIE_FRAME_COUNT_TOOLTIP");
}
