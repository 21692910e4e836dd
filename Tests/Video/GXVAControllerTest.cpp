// The video-analysis bar: its three button sets, their column layout, the buttons' states read from the
// analysis, what each press asks of the analysis, the tooltips of each set, and the point-series menu's
// set-up and choice.
#include "Video/GXVAController.h"
#include "Objects/GMessenger.h"
#include "Platform/Media/MCVAPopupShim.h"
#include "Video/ControllerBarTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
using V = std::vector<int32_t>;

// An analysis that refuses the modes the test names.
class RefusingAnalysis : public GVideoAnalysis
{
public:
    // Refusals are looked up in m_Refused at each call, so a test can change the set while a bar
    // exists and the next press or state update sees the change.
    bool CanSetVAMode(EVAMode eMode) override { return m_Refused.count(eMode) == 0; }
    bool SetVAMode(EVAMode eMode) override
    {
        // The request is recorded before the refusal check, so m_vAsked also holds refused modes.
        // That lets a test tell "asked and refused" ({kVAModeAddPoint}, mode unchanged) from
        // "never asked" (empty list).
        m_vAsked.push_back(eMode);
        if (!CanSetVAMode(eMode))
            return false;
        m_eMode = eMode;
        return true;
    }
    std::vector<cppstring> GetPointSeriesMenuStrings(int32_t* pActive) override
    {
        // Each menu opening asks for the strings once, so this counter stands for the number of
        // menus opened. The active index 2 is zero-based and counts the separator: it names "X and
        // Y".
        ++m_nMenuRequests;
        if (pActive != nullptr)
            *pActive = 2;
        return {L"Add Point Series", L"-", L"X and Y"};
    }
    bool HandlePointSeriesMenuSelection(int32_t nItem) override
    {
        m_vChosen.push_back(nItem);
        return true;
    }
    std::set<EVAMode> m_Refused;
    std::vector<EVAMode> m_vAsked;
    std::vector<int32_t> m_vChosen;
    int m_nMenuRequests = 0;
};

class GXVAControllerTest : public ControllerBarTest
{
protected:
    std::unique_ptr<GXVAController> MakeBar(GXVAController::EVAControllerType eType)
    {
        return std::make_unique<GXVAController>(m_pMovie, 4.0, 30 * kPt, 4, eType);
    }
    // The owner's analysis replaced by one that refuses what the test says.
    RefusingAnalysis* UseRefusingAnalysis(bool bPicture = false)
    {
        // MakeOwner comes first because it supplies m_pMovie, the owner that the new analysis is
        // then given. The movie takes ownership at the end, so the returned pointer and
        // m_pAnalysis are only borrowed: they stay valid until m_pVideoAnalysis is reset or
        // replaced.
        MakeOwner(bPicture);
        auto* p = new RefusingAnalysis();
        p->DefineStates();
        p->Reset();
        p->SetOwner(m_pMovie);
        p->SetVideoAnalysisType(kVideoAnalysisStandard);
        m_pAnalysis = p;
        m_pMovie->AdoptVideoAnalysis(std::unique_ptr<GVideoAnalysis>(p));
        return p;
    }
};

// vIDs is compared in order, not as a set. The order matters because the test takes the first six
// controls to be the mode buttons, which is why 5767 stands before 5766 in the standard sets.
struct SSetCase
{
    bool bPicture;
    GXVAController::EVAControllerType eType;
    V vIDs;
    const wchar_t* pFirstImage;
    const wchar_t* pLastImage;
};

TEST_F(GXVAControllerTest, EachKindOfAnalysisGetsItsButtonSetWithSixModeButtonsAndItsImages)
{
    const SSetCase cases[] = {
        {false,
         GXVAController::kVAControllerStandard,
         {5761, 5762, 5763, 5764, 5765, 5767, 5766, 5768, 5769, 5770},
         L"IDSX_SELECT_BITMAP",
         L"IDSX_VASTANDARD_LASTBITMAP"},
        {true,
         GXVAController::kVAControllerStandard,
         {5761, 5762, 5763, 5764, 5765, 5767, 5766, 5769, 5770},
         L"IDSX_SELECT_BITMAP",
         L"IDSX_VASTANDARD_LASTBITMAP"},
        {false,
         GXVAController::kVAControllerGel,
         {5763, 5764, 5771, 5772, 5761, 5765, 5766, 5769, 5770},
         L"IDSX_GEL_SETORIGIN_BITMAP",
         L"IDSX_GEL_LASTBITMAP"},
    };
    for (const SSetCase& c : cases)
    {
        SCOPED_TRACE(c.vIDs.size());
        MakeOwner(c.bPicture);
        const auto pBar = MakeBar(c.eType);
        EXPECT_EQ(BarIDs(*pBar), c.vIDs);
        for (size_t i = 0; i < pBar->m_vControls.size(); ++i)
        {
            auto* pButton = dynamic_cast<GXButtonControl*>(pBar->m_vControls[i].get());
            ASSERT_NE(pButton, nullptr);
            // Indexes 0 to 5 are mode buttons, the rest are not. In the standard set these are
            // 5761 to 5765 and 5767; in the gel set 5763, 5764, 5771, 5772, 5761 and 5765.
            EXPECT_EQ(pButton->m_bModeButton, i < 6) << i;
            EXPECT_TRUE(pButton->m_bSizeSet);
            EXPECT_NEAR(pButton->m_NaturalSize.Width(), 22 * kPt, 1e-12);
            // Every image of the set is in the resources.
            for (const auto& pBitmap : pButton->m_vBitmaps)
                EXPECT_GT(pBitmap->m_nWidth, 0) << i;
        }
        // A picture uses the same image range as a movie, so the range still has 10 names although
        // the bar has only 9 buttons, 5768 being left out. In the other two sets names and buttons
        // match: 10 and 10, 9 and 9.
        EXPECT_EQ(GXVAController::GetImageNames(c.pFirstImage, c.pLastImage).size(),
                  c.bPicture ? 10u : c.vIDs.size());
        // Ends this round's analysis before the next MakeOwner sets up another one. The bar
        // outlives it by a moment, until the end of the loop body.
        m_pMovie->m_pVideoAnalysis = nullptr;
    }
    const std::vector<cppstring> vStandard =
        GXVAController::GetImageNames(L"IDSX_SELECT_BITMAP", L"IDSX_VASTANDARD_LASTBITMAP");
    EXPECT_EQ(vStandard.front(), L"VASelect");
    EXPECT_EQ(vStandard.back(), L"VAShowScale");
}

TEST_F(GXVAControllerTest, ButtonsStackDownTheRightEdgeAndTheGelSetLeavesOneButtonsRoomAtTheTop)
{
    for (const auto eType : {GXVAController::kVAControllerStandard, GXVAController::kVAControllerGel})
    {
        SCOPED_TRACE(eType);
        MakeOwner();
        const double rhw = m_pMovie->GetResizeHandleWidth();
        const auto pBar = MakeBar(eType);
        // The column starts below the resize handle's width. The gel set starts one button height
        // lower, and each further button is 22 + 4 = 26 kPt down, so the third gel button has its
        // top at rhw + 22 + 2 * 26 = rhw + 74 kPt.
        double y = rhw + (eType == GXVAController::kVAControllerGel ? 22 * kPt : 0.0);
        for (const auto& p : pBar->m_vControls)
        {
            // The bar's 30 kPt end at x = 4.5. With a padding of 4 on the left and a button 22
            // wide, 4 remain on the right.
            EXPECT_NEAR(p->m_Bounds.left, 4.5 - 30 * kPt + 4 * kPt, 1e-12);
            EXPECT_NEAR(p->m_Bounds.top, y, 1e-12);
            EXPECT_NEAR(p->m_Bounds.Height(), 22 * kPt, 1e-12);
            y += 22 * kPt + 4 * kPt;
        }
        EXPECT_NEAR(pBar->m_fBarWidth, 30 * kPt, 1e-12);
        EXPECT_NEAR(pBar->m_fBarHeight, 4.0, 1e-12);
        m_pMovie->m_pVideoAnalysis = nullptr;
    }
}

TEST_F(GXVAControllerTest, StatesShowTheModeTheRefusedModesAndTheDisplaySwitches)
{
    RefusingAnalysis* p = UseRefusingAnalysis();
    const auto pBar = MakeBar(GXVAController::kVAControllerStandard);
    // IDs: 5761 5762 5763 5764 5765 5767 5766 5768 5769 5770.
    p->m_eMode = kVAModeSelectPoint;
    // States are 0 for normal, 1 for pressed and 2 for disabled. Here 5761 is the active mode (1),
    // 5762 and 5764 are refused (2), and the last three follow the switches: trails on (1), axes
    // off (0), scale on (1).
    p->m_Refused = {kVAModeAddPoint, kVAModeSetScale};
    p->m_bShowTrails = true;
    p->m_bShowAxes = false;
    p->m_bShowScale = true;
    pBar->UpdateButtonStates();
    EXPECT_EQ(BarStates(*pBar), (V{1, 2, 0, 2, 0, 0, 0, 1, 0, 1}));
    // The active mode wins over a refusal of it.
    p->m_eMode = kVAModeSetScale;
    // m_Refused is unchanged, so kVAModeSetScale is now both active and refused: 5764 must read 1,
    // not 2, while 5762 stays at 2. 5761 falls back to 0 because its mode is no longer the active
    // one.
    p->m_bShowTrails = false;
    p->m_bShowAxes = true;
    pBar->UpdateButtonStates();
    EXPECT_EQ(BarStates(*pBar), (V{0, 2, 0, 1, 0, 0, 0, 0, 1, 1}));
    // Without an analysis every button is normal.
    m_pMovie->m_pVideoAnalysis = nullptr;
    pBar->UpdateButtonStates();
    // The parentheses matter: V(10, 0) is ten zeros, one for each button, whereas braces would
    // give the two elements 10 and 0.
    EXPECT_EQ(BarStates(*pBar), (V(10, 0)));
}

struct SPressCase
{
    int32_t nID;
    EVAMode eModeBefore;
    std::set<EVAMode> refused;
    bool bDisabledButton;
    EVAMode eModeAfter;
    std::vector<EVAMode> vAsked;
};

TEST_F(GXVAControllerTest, ModePressesAskTheAnalysisUnlessTheButtonIsDisabled)
{
    // The first five rows are accepted modes. The last three leave the mode alone for different
    // reasons: the analysis refuses, the button is disabled so that nothing is asked, or the
    // button (5766) is not a mode button at all.
    const SPressCase cases[] = {
        {5761, kVAModeNone, {}, false, kVAModeSelectPoint, {kVAModeSelectPoint}},
        {5762, kVAModeNone, {}, false, kVAModeAddPoint, {kVAModeAddPoint}},
        {5763, kVAModeNone, {}, false, kVAModeSetOrigin, {kVAModeSetOrigin}},
        {5764, kVAModeNone, {}, false, kVAModeSetScale, {kVAModeSetScale}},
        {5765, kVAModeNone, {}, false, kVAModePhotoDistance, {kVAModePhotoDistance}},
        {5762, kVAModeSelectPoint, {kVAModeAddPoint}, false, kVAModeSelectPoint, {kVAModeAddPoint}},
        {5762, kVAModeSelectPoint, {}, true, kVAModeSelectPoint, {}},
        {5766, kVAModeSetOrigin, {}, false, kVAModeSetOrigin, {}},
    };
    for (const SPressCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nID << " from " << c.eModeBefore);
        RefusingAnalysis* p = UseRefusingAnalysis();
        const auto pBar = MakeBar(GXVAController::kVAControllerStandard);
        p->m_eMode = c.eModeBefore;
        p->m_Refused = c.refused;
        auto* pButton = static_cast<GXButtonControl*>(pBar->GetControlByID(c.nID));
        // The other mode buttons were shown pressed; an accepted mode clears them.
        for (const auto& pControl : pBar->m_vControls)
            static_cast<GXButtonControl*>(pControl.get())->SetActive(pControl.get() == pButton ? 0 : 1);
        // Must follow the loop above, which has just set the pressed button to 0 and would
        // overwrite the disabled state.
        if (c.bDisabledButton)
            pButton->SetActive(2);
        // Taken right before the press, so refreshes during set-up don't count. One press gives
        // exactly one refresh in every row, even when the button is disabled or the mode is
        // refused.
        const int nRefreshes = m_pMovie->m_nRefreshes;
        pBar->HandleMouseEvent(Press(Centre(pButton).x, Centre(pButton).y));
        EXPECT_EQ(p->m_eMode, c.eModeAfter);
        EXPECT_EQ(p->m_vAsked, c.vAsked);
        EXPECT_EQ(m_pMovie->m_nRefreshes, nRefreshes + 1);
        // An accepted mode switches the other mode buttons off; anything else leaves them.
        const bool bAccepted = !c.vAsked.empty() && c.refused.count(c.vAsked.front()) == 0;
        // Any mode button other than the pressed one will do as a witness: 5761, or 5762 when 5761
        // itself is pressed. It was set to 1 above, so a 0 afterwards can only come from the
        // press.
        const int32_t nOther = c.nID == 5761 ? 5762 : 5761;
        EXPECT_EQ(static_cast<GXButtonControl*>(pBar->GetControlByID(nOther))->m_nState, bAccepted ? 0 : 1);
        m_pMovie->m_pVideoAnalysis = nullptr;
    }
}

TEST_F(GXVAControllerTest, SwitchingAxesOrScaleOffInItsModeEndsTheModeAndTrailsStayOnAPicture)
{
    struct SCase
    {
        bool bPicture;
        int32_t nID;
        EVAMode eMode;
        EVAMode eModeAfter;
    };
    // Each switch is paired with the mode it belongs to: axes (5769) with setting the origin,
    // scale (5770) with setting the scale. Only the matching pair falls back to kVAModeNone;
    // crossed pairs and the trails switch keep the mode.
    const SCase cases[] = {
        {false, 5769, kVAModeSetOrigin, kVAModeNone},    {false, 5769, kVAModeSetScale, kVAModeSetScale},
        {false, 5770, kVAModeSetScale, kVAModeNone},     {false, 5770, kVAModeSetOrigin, kVAModeSetOrigin},
        {false, 5768, kVAModeAddPoint, kVAModeAddPoint},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.nID);
        RefusingAnalysis* p = UseRefusingAnalysis(c.bPicture);
        const auto pBar = MakeBar(GXVAController::kVAControllerStandard);
        p->m_eMode = c.eMode;
        // All three start on, so the first press turns exactly one off and the checks below also
        // prove that the other two were not touched.
        p->m_bShowTrails = p->m_bShowAxes = p->m_bShowScale = true;
        const SRealPoint at = Centre(pBar->GetControlByID(c.nID));
        pBar->HandleMouseEvent(Press(at.x, at.y));
        EXPECT_EQ(p->m_eMode, c.eModeAfter);
        EXPECT_EQ(p->m_bShowTrails, c.nID != 5768);
        EXPECT_EQ(p->m_bShowAxes, c.nID != 5769);
        EXPECT_EQ(p->m_bShowScale, c.nID != 5770);
        // Off, then on again.
        pBar->HandleMouseEvent(Press(at.x, at.y));
        EXPECT_TRUE(p->m_bShowTrails && p->m_bShowAxes && p->m_bShowScale);
        m_pMovie->m_pVideoAnalysis = nullptr;
    }
    // A picture has no trails button; its trails switch does nothing when pressed.
    RefusingAnalysis* p = UseRefusingAnalysis(true);
    GXVAController bar(m_pMovie, 4.0, 30 * kPt, 4, GXVAController::kVAControllerStandard);
    EXPECT_EQ(bar.GetControlByID(5768), nullptr);
    GXButtonControl trails(L"VAShowTrails", 5768);
    p->m_bShowTrails = true;
    // The bar has no 5768 that a click could hit, so a button made here is handed straight to the
    // handler. This reaches the picture check inside it, past the search for a control under the
    // mouse.
    bar.HandleMouseDown(&trails, Press(0, 0));
    EXPECT_TRUE(p->m_bShowTrails);
}

TEST_F(GXVAControllerTest, TheMenuButtonsSendTheOpeningMessageMarkTheAnalysisAndHandTheChoiceOver)
{
    RefusingAnalysis* p = UseRefusingAnalysis();
    // A plain object on the same page that records the messages it receives; it shows how often
    // the opening message was sent.
    auto* pCounter = new TestPageObject(Page());
    Page()->InsertObject(pCounter, 0, false);
    auto pBar = MakeBar(GXVAController::kVAControllerStandard);
    const SRealPoint at = Centre(pBar->GetControlByID(5767));
    pBar->HandleMouseEvent(Press(at.x, at.y));
    EXPECT_EQ(p->m_nMenuRequests, 1);
    EXPECT_TRUE(p->m_bPopUpMark);

    // The gel's lane button opens it only when mode 7 is accepted.
    p->m_bPopUpMark = false;
    // The mark was cleared first, so that finding it set again below is the work of the gel bar
    // and not left over from the standard one.
    pBar = MakeBar(GXVAController::kVAControllerGel);
    const SRealPoint lane = Centre(pBar->GetControlByID(5772));
    // With the mode refused the press must stop before the menu: the request count stays at 1.
    // Once the refusal is lifted, the same press sets the mode and raises the count to 2.
    p->m_Refused = {kVAModeGel7};
    pBar->HandleMouseEvent(Press(lane.x, lane.y));
    EXPECT_EQ(p->m_nMenuRequests, 1);
    p->m_Refused.clear();
    pBar->HandleMouseEvent(Press(lane.x, lane.y));
    EXPECT_EQ(p->m_nMenuRequests, 2);
    EXPECT_EQ(p->m_eMode, kVAModeGel7);
    EXPECT_TRUE(p->m_bPopUpMark);
    // Two messages for three presses: one from the standard button, one from the accepted lane
    // press, none from the refused one.
    EXPECT_EQ(std::count(pCounter->m_vReceived.begin(), pCounter->m_vReceived.end(),
                         GMsg::kVideoAnalysisPopupOpening),
              2);

    // The menu's choice reaches the analysis while its object still holds it.
    MCVAPopupShim shim(p, m_pMovie->GetID());
    shim.handlePointSeriesMenuSelection(2);
    EXPECT_EQ(p->m_vChosen, (V{2}));
    EXPECT_TRUE(shim.handledSelection);
    MCVAPopupShim stale(p, m_pMovie->GetID());
    // Moving the analysis out leaves the object without one, while pTaken keeps it alive so that p
    // can still be read. The stale shim must then drop its choice: m_vChosen stays at {2} and
    // handledSelection stays false.
    const std::unique_ptr<GVideoAnalysis> pTaken = std::move(m_pMovie->m_pVideoAnalysis);
    stale.handlePointSeriesMenuSelection(0);
    EXPECT_EQ(p->m_vChosen, (V{2}));
    EXPECT_FALSE(stale.handledSelection);
    // Other threads run beside the test: the child starts afresh rather than forking them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(MCVAPopupShim(nullptr, 1), "");
}

TEST_F(GXVAControllerTest, TooltipsFollowTheStartEntryOfEachSet)
{
    struct SCase
    {
        bool bPicture;
        GXVAController::EVAControllerType eType;
        const wchar_t* pStart;
        const wchar_t* pFirst;
    };
    const SCase cases[] = {
        {false, GXVAController::kVAControllerStandard, L"IDSX_MOVIE_START_TOOLTIP",
         L"IDSX_MOVIE_TOOLTIP_SELECT"},
        {true, GXVAController::kVAControllerStandard, L"IDSX_PICTURE_START_TOOLTIP",
         L"IDSX_PICTURE_TOOLTIP_SELECT"},
        {false, GXVAController::kVAControllerGel, L"IDSX_MOVIE_GEL_START_TOOLTIP",
         L"IDSX_GEL_TOOLTIP_SETORIGIN"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pStart);
        MakeOwner(c.bPicture);
        const auto pBar = MakeBar(c.eType);
        // The expected ID is one past the set's start entry.
        EXPECT_EQ(pBar->GetStartTooltipID(), QBXResourceStrings::GetStringIndexByKey(c.pStart) + 1);
        SXMouseState state;
        // The last control is 5770 in all three sets, at index 9 for a movie and 8 for a picture
        // or the gel. One literal text therefore fits every case and checks the resource entry
        // independently of Entry.
        state.m_Point = Centre(pBar->m_vControls.back().get());
        EXPECT_EQ(pBar->GetTooltipText(state), Entry(c.pFirst, pBar->m_vControls.size() - 1));
        EXPECT_EQ(pBar->GetTooltipText(state), L"Show or hide the scale");
        m_pMovie->m_pVideoAnalysis = nullptr;
    }
}
} // namespace
