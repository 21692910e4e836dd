// The bar framework: button sizes for the monitor and large toolbars, the slider's geometry and presses,
// the mouse dispatch to the first control or to every slider under a drag, tooltips by list index, and
// the buttons' images by state.
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Video/ControllerBarTestSupport.h"
#include "Video/GXTextControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// A bar whose controls the test places; it records what the dispatch hands it.
class TestBar : public GXController
{
public:
    TestBar() : GXController(nullptr, 1.0, 1.0, 2) {}
    // Creation and positioning do nothing, so the bar holds just the controls a test adds, at the
    // bounds it gave them.
    void CreateControls() override {}
    void PositionControls(bool) override {}
    // Stores the ID at the moment the dispatch calls the handler, so the vector shows both which
    // controls were reached and in what order.
    void HandleMouseDown(GXControl* p, const SXMouseState&) override { m_vDown.push_back(p->m_nControlID); }
    void HandleMouseUp(GXControl* p, const SXMouseState&) override { m_vUp.push_back(p->m_nControlID); }
    void GetControlRect(GRealRect* pRect) override { *pRect = m_Area; }
    void UpdateButtonStates() override { ++m_nStateUpdates; }
    uint64_t GetStartTooltipID() override
    {
        return QBXResourceStrings::GetStringIndexByKey(L"IDSX_MOVIE_PLAY");
    }

    // Builds the control, places it and hands its ownership to the bar. The returned pointer stays
    // valid while the list grows, because the list holds pointers, but it dangles once the
    // controls are destroyed. The order of the calls is the order in which the dispatch searches
    // the controls.
    template <class T, class... A> T* Add(const GRealRect& bounds, A&&... args)
    {
        auto p = std::make_unique<T>(std::forward<A>(args)...);
        p->m_Bounds = bounds;
        T* pRaw = p.get();
        m_vControls.push_back(std::move(p));
        return pRaw;
    }

    GRealRect m_Area{0, 0, 4, 1};
    std::vector<int32_t> m_vDown;
    std::vector<int32_t> m_vUp;
    int m_nStateUpdates = 0;
};

using GXControllerTest = ControllerBarTest;

struct SScaleCase
{
    int32_t nScaleType;
    bool bLarge;
    int n;
    int nExpected;
};

TEST_F(GXControllerTest, ScaleBitmapControlScalesForTheMonitorAndLargeToolbarsAndTruncates)
{
    // The expected sizes fit factors of 1, 1.25, 1.5, 2, 3 and 4 for types 0 to 5, with another
    // 1.5 for large toolbars. Type 2 with large toolbars makes 22 * 1.5 * 1.5 = 49.5, which is cut
    // to 49, and type 4 makes 37 * 3 * 1.5 = 166.5, cut to 166. Rounding to the nearest would give
    // 50 and 167.
    const SScaleCase cases[] = {
        {0, false, 22, 22}, {0, true, 22, 33},  {1, false, 22, 27}, {2, true, 22, 49},
        {3, false, 16, 32}, {4, true, 37, 166}, {5, false, 22, 88}, {2, false, 37, 55},
    };
    const StBarScale keep;
    for (const SScaleCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nScaleType << " large " << c.bLarge << " n " << c.n);
        // Both settings are global, so every row sets both and takes nothing over from the row
        // before.
        GDrawing::gPhysicalMonitorScaleType = c.nScaleType;
        GetAppPrefs()->m_bLargeToolbars = c.bLarge;
        EXPECT_EQ(GXController::ScaleBitmapControl(c.n), c.nExpected);
    }
}

TEST_F(GXControllerTest, FontSizesGetThePlatformCorrectionTruncated)
{
    TestBar bar;
    // A factor of 1.5 gives 13.5, which is cut to 13. The size 10 comes out whole at 15, and 0
    // stays 0 without being raised to a minimum.
    EXPECT_EQ(bar.OSScaleFontSize(9), 13);
    EXPECT_EQ(bar.OSScaleFontSize(10), 15);
    EXPECT_EQ(bar.OSScaleFontSize(0), 0);
}

TEST_F(GXControllerTest, SliderBarIsTheMiddleHalfInsetByTheThumbAndTheThumbFollowsThePosition)
{
    const StBarScale keep;
    GDrawing::gLogicalMonitorScaleType = 0;
    GXSliderControl slider;
    slider.m_Bounds = GRealRect(1, 2, 1 + 200 * kPt, 2 + 20 * kPt);
    // The inset on each side, 16 points, which is also the thumb's width. Of the 200 points of the
    // control, 168 are left for the bar, and of its height of 20 points the bar takes the part
    // from 5 to 15.
    const double m = 16 * kPt;
    const GRealRect bar = slider.GetSliderBarRect();
    EXPECT_NEAR(bar.left, 1 + m, 1e-12);
    EXPECT_NEAR(bar.right, 1 + 200 * kPt - m, 1e-12);
    EXPECT_NEAR(bar.top, 2 + 5 * kPt, 1e-12);
    EXPECT_NEAR(bar.bottom, 2 + 15 * kPt, 1e-12);
    // A quarter of the 168 points puts the thumb's centre 42 points right of the bar's left end.
    // The thumb reaches 8 points to either side of it.
    slider.SetSliderPositionAsPercent(25);
    EXPECT_NEAR(slider.GetSliderThumbPosition(), bar.left + bar.Width() / 4, 1e-12);
    const GRealRect thumb = slider.GetSliderThumbRect();
    EXPECT_NEAR(thumb.left, slider.GetSliderThumbPosition() - m / 2, 1e-12);
    EXPECT_NEAR(thumb.right, slider.GetSliderThumbPosition() + m / 2, 1e-12);
    EXPECT_EQ(thumb.top, bar.top);
    EXPECT_EQ(thumb.bottom, bar.bottom);
    // Scale type 3 doubles the inset.
    GDrawing::gLogicalMonitorScaleType = 3;
    EXPECT_NEAR(slider.GetSliderBarRect().left, 1 + 2 * m, 1e-12);
}

struct SSliderPress
{
    double fPointsFromLeft;
    bool bDown;
    double fExpected;
};

TEST_F(GXControllerTest, SliderPressesPutThePositionUnderThePointerWithinTheBar)
{
    const StBarScale keep;
    GDrawing::gLogicalMonitorScaleType = 0;
    // The bar runs from 16 to 216 points: 200 points, 2 points a percent.
    const SSliderPress cases[] = {
        {0, true, 0},       {10, true, 0},    {16, true, 0},    {116, true, 50},
        {91.6, true, 37.8}, {216, true, 100}, {300, true, 100}, {116, false, 12},
    };
    for (const SSliderPress& c : cases)
    {
        SCOPED_TRACE(c.fPointsFromLeft);
        GXSliderControl slider;
        slider.m_Bounds = GRealRect(0, 0, 232 * kPt, 20 * kPt);
        slider.m_fPosition = 12;
        // Calls the slider directly, without the bar's hit test. That is how the press at 300
        // points reaches a control only 232 points wide.
        slider.HandleMouseDown(c.bDown ? Press(c.fPointsFromLeft * kPt, 0.1)
                                       : Release(c.fPointsFromLeft * kPt, 0.1));
        EXPECT_NEAR(slider.m_fPosition, c.fExpected, 1e-9);
    }
    // No bar width between the insets: a press at its left edge gives 0.
    GXSliderControl narrow;
    // The width of 32 points is used up by two insets of 16. The share of the bar's width would be
    // 0 divided by 0 here, so the slider needs a defined answer, and the old position of 40 must
    // not stay either.
    narrow.m_Bounds = GRealRect(0, 0, 32 * kPt, 20 * kPt);
    narrow.m_fPosition = 40;
    narrow.HandleMouseDown(Press(16 * kPt, 0.1));
    EXPECT_EQ(narrow.m_fPosition, 0.0);
}

TEST_F(GXControllerTest, SliderPositionsAreLimitedAndItsHitTestIsStrict)
{
    TestBar bar;
    EXPECT_EQ(bar.GetSliderControl(), nullptr);
    bar.SetSliderPositionAsPercent(50); // without a slider nothing happens
    GXSliderControl* pSlider = bar.Add<GXSliderControl>(GRealRect(1, 1, 3, 2));
    EXPECT_EQ(bar.GetSliderControl(), pSlider);
    // Values are limited to 0 to 100 when they are stored, and a fraction such as 37.8 is kept as
    // it is.
    for (const auto& [fIn, fStored] :
         {std::pair{150.0, 100.0}, std::pair{-5.0, 0.0}, std::pair{37.8, 37.8}, std::pair{100.0, 100.0}})
    {
        bar.SetSliderPositionAsPercent(fIn);
        EXPECT_EQ(pSlider->m_fPosition, fStored) << fIn;
    }
    EXPECT_TRUE(pSlider->PtIsInside({2, 1.5}));
    // One point on each of the four edges, all of which must miss.
    for (const SRealPoint p : {SRealPoint{1, 1.5}, SRealPoint{3, 1.5}, SRealPoint{2, 1}, SRealPoint{2, 2}})
        EXPECT_FALSE(pSlider->PtIsInside(p)) << p.x << ", " << p.y;
    // Other controls take their edges.
    GXTextControl text(5773);
    text.m_Bounds = GRealRect(1, 1, 3, 2);
    EXPECT_TRUE(text.PtIsInside({1, 1}));
    EXPECT_TRUE(text.PtIsInside({3, 2}));
}

TEST_F(GXControllerTest, PressAndReleaseGoToTheFirstControlOnlyAndDragsToEverySliderUnderThePointer)
{
    TestBar bar;
    bar.Add<GXButtonControl>(GRealRect(0, 0, 2, 1), L"MoviePlay", 5750);
    bar.Add<GXButtonControl>(GRealRect(1, 0, 3, 1), L"MovieStop", 5751);
    // Both sliders cover the whole bar but come after the buttons in the list, so a press over a
    // button finds the button first.
    GXSliderControl* pFirst = bar.Add<GXSliderControl>(GRealRect(0, 0, 4, 1));
    GXSliderControl* pSecond = bar.Add<GXSliderControl>(GRealRect(0, 0, 4, 1));

    // The point 1.5 lies in both buttons, and the one added first gets the press.
    EXPECT_TRUE(bar.HandleMouseEvent(Press(1.5, 0.5)));
    EXPECT_EQ(bar.m_vDown, (std::vector<int32_t>{5750}));
    // At 2.5 only the second button is hit. It gets the release although the press went to the
    // first: the dispatch looks at the pointer's present place and does not remember the pressed
    // control.
    EXPECT_TRUE(bar.HandleMouseEvent(Release(2.5, 0.5)));
    EXPECT_EQ(bar.m_vUp, (std::vector<int32_t>{5751}));
    EXPECT_EQ(pFirst->m_fPosition, 0.0);

    bar.m_vDown.clear();
    // A drag passes over the buttons and goes on through the whole list, so each slider is moved
    // and the bar's press handler is called once for each of them.
    EXPECT_TRUE(bar.HandleMouseEvent(Drag(2.0, 0.5)));
    EXPECT_EQ(bar.m_vDown, (std::vector<int32_t>{5759, 5759}));
    // The middle of a control 4 units wide is 50 percent whatever the inset, as both sides are
    // inset alike.
    EXPECT_NEAR(pFirst->m_fPosition, 50.0, 1e-9);
    EXPECT_NEAR(pSecond->m_fPosition, 50.0, 1e-9);

    // A move without the button, and presses over no control, reach nothing.
    bar.m_vDown.clear();
    bar.m_vUp.clear();
    // The event counts as handled even when no control receives it, so the return value does not
    // tell whether anything was hit. The presses that follow lie below the controls, which end at
    // 1.
    EXPECT_TRUE(bar.HandleMouseEvent(Drag(2.0, 0.5, false)));
    EXPECT_TRUE(bar.HandleMouseEvent(Press(3.5, 2.0)));
    EXPECT_TRUE(bar.HandleMouseEvent(Release(3.5, 2.0)));
    EXPECT_TRUE(bar.m_vDown.empty());
    EXPECT_TRUE(bar.m_vUp.empty());
}

TEST_F(GXControllerTest, TooltipsAreTheEntriesAfterTheStartByListIndex)
{
    TestBar bar;
    // The first two buttons overlap between 0 and 1, which lets the search be seen to go past a
    // control without a tooltip and on to the next one under the pointer.
    bar.Add<GXButtonControl>(GRealRect(0, 0, 1, 1), L"MoviePlay", 5750)->m_bShowsTooltip = false;
    bar.Add<GXButtonControl>(GRealRect(0, 0, 2, 1), L"MovieStop", 5751);
    bar.Add<GXButtonControl>(GRealRect(2, 0, 3, 1), L"MovieRewind", 5752);
    // The text is found by adding the control's place in the list to the start entry. The third
    // button, at index 2, gets entry 2 although the first has no tooltip, so such a control still
    // uses up its entry. Adding or moving a control shifts the texts of those behind it.
    const std::pair<SRealPoint, cppstring> cases[] = {
        {{0.5, 0.5}, Entry(L"IDSX_MOVIE_PLAY", 1)}, // the first has no tooltip: the second's is given
        {{1.5, 0.5}, Entry(L"IDSX_MOVIE_PLAY", 1)},
        {{2.5, 0.5}, Entry(L"IDSX_MOVIE_PLAY", 2)},
        {{3.5, 0.5}, L""},
    };
    for (const auto& [point, sText] : cases)
    {
        SXMouseState state;
        state.m_Point = point;
        EXPECT_EQ(bar.GetTooltipText(state), sText) << point.x;
    }
    EXPECT_EQ(Entry(L"IDSX_MOVIE_PLAY", 1), L"Stop");
}

TEST_F(GXControllerTest, ModeButtonsAloneAreSwitchedOffAndControlsAreFoundByID)
{
    TestBar bar;
    GXButtonControl* pMode = bar.Add<GXButtonControl>(GRealRect(0, 0, 1, 1), L"VASelect", 5761);
    GXButtonControl* pOther = bar.Add<GXButtonControl>(GRealRect(0, 0, 1, 1), L"VAShowAxes", 5769);
    pMode->m_bModeButton = true;
    pMode->SetActive(1);
    pOther->SetActive(1);
    // Both buttons are active at this point, and only the one marked as a mode button falls back
    // to state 0.
    bar.SetModeControlsOff();
    EXPECT_EQ(pMode->m_nState, 0);
    EXPECT_TRUE(pOther->IsActive());
    pOther->SetActive(2);
    EXPECT_TRUE(pOther->IsDisabled());
    EXPECT_EQ(bar.GetControlByID(5769), pOther);
    EXPECT_EQ(bar.GetControlByID(1), nullptr);
    // Frees the controls, so the two button pointers must not be used after this.
    bar.DestroyControls();
    EXPECT_TRUE(bar.m_vControls.empty());
}

// A new button loads its three images, and draws the one of its state scaled into its bounds.
TEST_F(GXControllerTest, AButtonDrawsTheImageOfItsStateAndNothingWithoutImages)
{
    GXButtonControl fresh(L"MoviePlay", 5750);
    EXPECT_EQ(fresh.m_nState, 0);
    EXPECT_FALSE(fresh.m_bModeButton);
    EXPECT_TRUE(fresh.m_Bounds.IsEmpty());
    // One image for each state, and the state serves as the index: 0 normal, 1 down, 2 off.
    ASSERT_EQ(fresh.m_vBitmaps.size(), 3u);
    for (const auto& pBitmap : fresh.m_vBitmaps)
        EXPECT_EQ(pBitmap->m_nWidth, 44);

    // The face at the left middle, clear of the glyph: light when normal, blue when down, light when off.
    const std::pair<int32_t, uint32_t> cases[] = {{0, 0xFFECECEC}, {1, 0xFF7896C8}, {2, 0xFFECECEC}};
    for (const auto& [nState, nPixel] : cases)
    {
        SCOPED_TRACE(nState);
        // A new target for each state, so the pixel read cannot come from the image drawn before.
        auto pTarget = GXDrawingTarget::MakeImage(44, 44);
        GXButtonControl button(L"MoviePlay", 5750);
        button.m_Bounds = GRealRect(0, 0, 44 * kPt, 44 * kPt);
        button.SetActive(nState);
        button.XDraw(pTarget->GetContext());
        EXPECT_EQ(pTarget->GetPixel(8, 22), nPixel);
    }
    const StTraceCapture traces;
    auto pTarget = GXDrawingTarget::MakeImage(44, 44);
    GXButtonControl missing(L"NoSuchButton", 5750);
    missing.m_Bounds = GRealRect(0, 0, 44 * kPt, 44 * kPt);
    missing.XDraw(pTarget->GetContext());
    EXPECT_EQ(pTarget->GetPixel(22, 22), 0u);
    // A state beyond the three images, on a button that has none. Drawing must still leave the
    // target's pixel at 0.
    missing.SetActive(7);
    missing.XDraw(pTarget->GetContext());
    EXPECT_EQ(pTarget->GetPixel(22, 22), 0u);
}

TEST_F(GXControllerTest, DrawingFillsTheAreaInTheBarColourThenUpdatesTheStatesThenDrawsTheControls)
{
    TestBar bar;
    bar.m_Area = GRealRect(0, 0, 60 * kPt, 30 * kPt);
    bar.m_Color = GXColor::GetStandardColor(kColorRed);
    // The button covers the right half and is set to its down state. The left half is left free to
    // show the bar's own colour.
    bar.Add<GXButtonControl>(GRealRect(30 * kPt, 0, 60 * kPt, 30 * kPt), L"MovieStop", 5751)->SetActive(1);
    auto pTarget = GXDrawingTarget::MakeImage(60, 30);
    bar.XDrawControls(pTarget->GetContext());
    // One drawing asks for the button states exactly once, not once for each control.
    EXPECT_EQ(bar.m_nStateUpdates, 1);
    const SColor red = GXColor::GetStandardColor(kColorRed);
    // The colour's channels have 16 bits. The shift keeps the upper 8 of each, which are packed
    // below a full alpha as the pixel value holds them.
    const uint32_t nRed = 0xFF000000u | uint32_t(red.red >> 8) << 16 | uint32_t(red.green >> 8) << 8 |
                          uint32_t(red.blue >> 8);
    EXPECT_EQ(pTarget->GetPixel(10, 15), nRed);
    // The stop button's down face.
    EXPECT_EQ(pTarget->GetPixel(33, 15), 0xFF7896C8u);
}
} // namespace
