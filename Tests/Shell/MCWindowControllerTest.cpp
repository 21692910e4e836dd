/*
 * Checks how a window controller lays out its bar of live readout buttons and how it answers the
 * window's resize and full-screen calls. The width calculations are static and get plain lists of
 * numbers, while the bar tests drive a real controller whose buttons come from a maker that the
 * fixture replaces before each creation. The fake buttons turn a width type into a frame at once,
 * so the expected positions are sums of known widths. The collapsed width is a static of the
 * button class, which constructing any fake button sets.
 */
#include "Shell/MCWindowController.h"
#include "Shell/ScriptedCoreLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Types = std::vector<EReadoutsViewWidthType>;
constexpr EReadoutsViewWidthType k1 = kReadoutsViewWidthCollapsed;
constexpr EReadoutsViewWidthType k2 = kReadoutsViewWidthShort;
constexpr EReadoutsViewWidthType k3 = kReadoutsViewWidthLong;

// A button of known short and long widths, 40 points collapsed, whose width follows its type at once.
class FakeButton : public MCLiveReadoutBarButton
{
public:
    // The collapsed width is shared by all buttons, so building one button sets it for the others
    // too.
    FakeButton(double fMin, double fMax) : m_fMin(fMin), m_fMax(fMax) { s_nMinimumTextWidth = 40; }
    double minTotalWidth() const override { return m_fMin; }
    double maxTotalWidth() const override { return m_fMax; }
    void queryLiveReadoutStrings() override {}
    bool hasReadouts() const override { return true; }
    void calculateReadoutSizes() override {}
    void updateImage() override {}
    // The left edge stays and only the right one moves. The next button's place then depends on
    // this width.
    void applyWidthType(EReadoutsViewWidthType eType) override
    {
        m_eWidthType = eType;
        const double fWidth = eType == kReadoutsViewWidthShort  ? m_fMin
                              : eType == kReadoutsViewWidthLong ? m_fMax
                                                                : minimumTextWidth();
        m_Frame.right = m_Frame.left + fWidth;
    }
    // Moving keeps the width, so a type applied earlier survives a new layout.
    void updateWithNewPosition(double fX) override
    {
        const double fWidth = m_Frame.Width();
        m_Frame.left = fX;
        m_Frame.right = fX + fWidth;
    }

private:
    double m_fMin;
    double m_fMax;
};

// The two width lists run in parallel, one entry for each button.
struct STypesCase
{
    const char* m_pName;
    std::vector<double> m_vMinimums;
    std::vector<double> m_vMaximums;
    double m_fTarget;
    Types m_vExpected;
};

// No button is kept here: the temporary in SetUp is built only for the static width that its
// constructor leaves behind.
class ReadoutTypesTest : public testing::TestWithParam<STypesCase>
{
protected:
    // Collapsed buttons are 40 points wide.
    void SetUp() override { FakeButton(0, 0); }
};

TEST_P(ReadoutTypesTest, EarlierButtonsKeepTheWiderReadoutsThatFit)
{
    // The types go in as all long, so a result with shorter types comes from the calculation and
    // not from the starting values.
    Types vTypes(GetParam().m_vMinimums.size(), k3);
    MCWindowController::calculateReadoutsTypes(&vTypes, GetParam().m_vMinimums, GetParam().m_vMaximums,
                                               GetParam().m_fTarget);
    EXPECT_EQ(vTypes, GetParam().m_vExpected);
}

// AllShort: three short buttons take 150 of 200, but one long among them would need 300. Narrow:
// four collapsed take 160, the first one short makes 180, and a second would make 200, over 196.
// TooNarrowForAny: two collapsed need 80 of 50 and still stay collapsed, so the result may be
// wider than the target.
INSTANTIATE_TEST_SUITE_P(
    Widths, ReadoutTypesTest,
    testing::Values(STypesCase{"AllLong", {60, 60, 60}, {100, 100, 100}, 400, {k3, k3, k3}},
                    STypesCase{"AllShort", {50, 50, 50}, {200, 200, 200}, 200, {k2, k2, k2}},
                    // The first pass ends 3, 2, 1, 1; the second evens them out.
                    STypesCase{"EvenedOut", {60, 60, 60, 60}, {100, 100, 100, 100}, 250, {k2, k2, k2, k2}},
                    STypesCase{"Narrow", {60, 60, 60, 60}, {100, 100, 100, 100}, 196, {k2, k1, k1, k1}},
                    STypesCase{"TooNarrowForAny", {60, 60}, {100, 100}, 50, {k1, k1}},
                    STypesCase{"NoButtons", {}, {}, 100, {}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST(MCWindowControllerLiveReadouts, TheTotalTakesEachButtonsWidthForItsType)
{
    // The collapsed button counts with the shared width and not with its own minimum of 60.
    // Reading that width from the class keeps the sum right whatever value it has when this test
    // runs.
    EXPECT_EQ(MCWindowController::calculateTotalLiveReadoutsWidthFromMinimums({60, 70, 80}, {100, 110, 120},
                                                                              {k1, k2, k3}),
              MCLiveReadoutBarButton::minimumTextWidth() + 70 + 120);
    EXPECT_EQ(MCWindowController::calculateTotalLiveReadoutsWidthFromMinimums({}, {}, {}), 0.0);
}

class LiveReadoutBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The bar is 1024 wide and 24 high, with its top at 696.
        m_Controller.setLiveReadoutsBarFrame(GRealRect(0, 696, 1024, 720));
        m_Controller.setPageHolderHeight(640);
    }
    void Add(int32_t nSourceID, double fMin, double fMax)
    {
        // The maker has to be set before the creation that uses it. It holds copies of the widths,
        // so each button gets its own pair.
        m_Controller.setLiveReadoutButtonMaker([=] { return std::make_unique<FakeButton>(fMin, fMax); });
        m_Controller.createLiveReadoutToolbarButtonForSourceID(nSourceID);
    }
    std::vector<std::pair<int32_t, double>> Places() const
    {
        // Pairs follow the controller's own button order, which lets a test see a reordering as
        // well as a shift.
        std::vector<std::pair<int32_t, double>> vPlaces;
        for (const auto& pButton : m_Controller.liveReadoutButtons())
            vPlaces.emplace_back(pButton->sourceID(), pButton->frame().left);
        return vPlaces;
    }

    MCWindowController m_Controller;
};
} // namespace

TEST_F(LiveReadoutBarTest, ButtonsAreLaidOutInOrderAndRemovingOneMovesOnlyThoseAfterIt)
{
    EXPECT_TRUE(m_Controller.isNoDeviceTextShown());
    Add(11, 60, 100);
    Add(12, 70, 120);
    Add(13, 80, 140);
    EXPECT_FALSE(m_Controller.isNoDeviceTextShown());
    // The text size does not change, hence false. All three fit at their long widths, 100 + 120 +
    // 140 = 360 of 1024, so they start at 0, 100 and 220.
    EXPECT_FALSE(m_Controller.updateLiveReadoutToolbar(false));
    EXPECT_EQ(Places(), (std::vector<std::pair<int32_t, double>>{{11, 0}, {12, 100}, {13, 220}}));

    const int nRedraws = m_Controller.liveReadoutsBarRedraws();
    // An ID without a button still costs one redraw but leaves the buttons alone.
    m_Controller.deleteLiveReadoutToolbarButtonForSourceID(99);
    EXPECT_EQ(m_Controller.liveReadoutsBarRedraws(), nRedraws + 1);
    EXPECT_EQ(Places().size(), 3u);

    // Button 13 moves from 220 to 100, the right edge of button 11.
    m_Controller.deleteLiveReadoutToolbarButtonForSourceID(12);
    EXPECT_EQ(Places(), (std::vector<std::pair<int32_t, double>>{{11, 0}, {13, 100}}));
    m_Controller.deleteLiveReadoutToolbarButtonForSourceID(11);
    m_Controller.deleteLiveReadoutToolbarButtonForSourceID(13);
    EXPECT_TRUE(m_Controller.isNoDeviceTextShown());
}

TEST_F(LiveReadoutBarTest, LargeAndSmallTextChangeTheBarAndThePageHolderByOppositeAmounts)
{
    Add(11, 60, 100);
    // Large text makes the bar 10 higher, 24 to 34, and the page holder 10 lower, 640 to 630. The
    // bar's top stays, so it grows at its bottom edge.
    EXPECT_TRUE(m_Controller.updateLiveReadoutToolbar(true));
    EXPECT_EQ(m_Controller.liveReadoutsBarFrame().Height(), 34.0);
    EXPECT_EQ(m_Controller.liveReadoutsBarFrame().top, 696.0);
    EXPECT_EQ(m_Controller.pageHolderHeight(), 630.0);
    EXPECT_EQ(m_Controller.liveReadoutButtons().front()->frame().Height(), 34.0);
    EXPECT_TRUE(MCLiveReadoutBarButton::textIsLarge());
    EXPECT_EQ(m_Controller.noDeviceTextSize(), 14.0);
    // Asking for the size already in use returns false and must not take the 10 points off the
    // holder a second time.
    EXPECT_FALSE(m_Controller.updateLiveReadoutToolbar(true));
    EXPECT_EQ(m_Controller.pageHolderHeight(), 630.0);
    EXPECT_TRUE(m_Controller.updateLiveReadoutToolbar(false));
    EXPECT_EQ(m_Controller.liveReadoutsBarFrame().Height(), 24.0);
    EXPECT_EQ(m_Controller.pageHolderHeight(), 640.0);
    EXPECT_EQ(m_Controller.noDeviceTextSize(), 11.0);
}

TEST_F(LiveReadoutBarTest, InANarrowWindowTheCollapsedButtonsArePlacedFirst)
{
    m_Controller.setLiveReadoutsBarFrame(GRealRect(0, 696, 200, 720));
    for (int32_t nID = 1; nID <= 4; ++nID)
        Add(nID, 60, 100);
    m_Controller.updateLiveReadoutToolbar(false);
    // Buttons 2, 3 and 4 are collapsed and take 40 each, so button 1, the one short button, starts
    // at 120 and ends at 180. A second short button would make exactly 200, the bar's full width,
    // and is not given.
    EXPECT_EQ(Places(), (std::vector<std::pair<int32_t, double>>{{2, 0}, {3, 40}, {4, 80}, {1, 120}}));
    EXPECT_EQ(m_Controller.liveReadoutButtons().back()->widthType(), k2);
}

// When the window is on no screen, the test passes null for the usable area.
struct SResizeCase
{
    const char* m_pName;
    GRealRect m_Frame;
    bool m_bOnScreen;
    bool m_bFullScreenChange;
    SRealPoint m_Proposed;
    SRealPoint m_Expected;
};

class WindowResizeTest : public testing::TestWithParam<SResizeCase>
{
};

TEST_P(WindowResizeTest, ASizeBeyondTheUsableAreaIsCutBackToIt)
{
    const GRealRect visible(0, 30, 1280, 1000);
    MCWindowController controller;
    // Only the start of the change is reported, so the controller is still in transition when the
    // resize comes.
    if (GetParam().m_bFullScreenChange)
        controller.windowWillEnterFullScreen();
    const SRealPoint size = controller.windowWillResize(
        GetParam().m_Frame, GetParam().m_bOnScreen ? &visible : nullptr, GetParam().m_Proposed);
    EXPECT_EQ(size, GetParam().m_Expected);
}

// TooWide: from its left at 400 a width of 1000 would end at 1400, so it is cut to 1280 - 400 =
// 880.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowResizeTest,
    testing::Values(
        SResizeCase{"Fits", GRealRect(100, 100, 900, 700), true, false, {1000, 800}, {1000, 800}},
        SResizeCase{"TooWide", GRealRect(400, 100, 1200, 700), true, false, {1000, 600}, {880, 600}},
        // It grows down from its top at 100: 1000 high would end at 1100, 100 below the area.
        SResizeCase{"TooHigh", GRealRect(100, 100, 900, 700), true, false, {800, 1000}, {800, 900}},
        SResizeCase{
            "DuringFullScreenChange", GRealRect(400, 100, 1200, 700), true, true, {2000, 2000}, {2000, 2000}},
        SResizeCase{"OnNoScreen", GRealRect(400, 100, 1200, 700), false, false, {2000, 2000}, {2000, 2000}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST(MCWindowControllerWindowDelegate, FullScreenChangesAndResizesFitThePagesAgain)
{
    StScriptedCore core;
    MCWindowController controller;
    controller.windowWillEnterFullScreen();
    EXPECT_TRUE(controller.isTransitioningToFromFullscreen());
    controller.windowDidEnterFullScreen();
    EXPECT_FALSE(controller.isTransitioningToFromFullscreen());
    controller.windowWillExitFullScreen();
    controller.windowDidExitFullScreen();
    controller.windowDidResize();
    core->m_Answers.m_bDocument = false;
    controller.windowDidResize();
    // Six delegate calls leave exactly three entries, so a call that fits the pages once too often
    // fails here as well.
    EXPECT_EQ(core->m_vLog,
              (std::vector<std::string>{"UseEntireWindow", "UseEntireWindow", "UseEntireWindow"}));
}
