/*
 * Checks live readouts in the toolbar, from a button model's texts, widths and icon up to real GTK
 * widgets and the program's own start. The fixtures build on one another: the first scripts
 * readouts and source kinds in a fake core and takes one button through query, measuring, choice
 * of form and layout; the next adds a window, a controller and the bar that mirrors the
 * controller's buttons. Text size, font and separator width are static in the button class, so the
 * fixtures set them before use. Widget checks run the GTK loop first, because allocation happens
 * there.
 */
#include "Shell/MCLiveReadoutBarButton.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/QBXResourceStrings.h"
#include "MainWindowTest.h"
#include "Objects/GMessenger.h"
#include "Platform/Graphics/MCDrawingUtils.h"
#include "Platform/Window/GGtkLiveReadoutBar.h"
#include "Shell/MCWindowController.h"
#include "Shell/ScriptedCoreLink.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<cppstring>;

// Taken from the resources, as the collapsed button's title is compared with it, so the tests do
// not depend on which character is used.
cppstring Ellipsis()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_ELLIPSIS");
}

// Measures in the font the buttons use at this moment. Widths vary with the installed fonts, so
// expected widths are computed here and not written as numbers.
uint32_t Width(const cppstring& sText)
{
    return static_cast<uint32_t>(
        MCDrawingUtils::widthOfCPPString(sText, MCLiveReadoutBarButton::readoutFont()));
}

// -- A bar button as it shows: the title it names itself by, and its icon and title widgets.
std::string ShownTitle(GtkWidget* pButton)
{
    // The accessible name may be null; it then reads as an empty title and fails a comparison
    // without crashing.
    const char* pName = atk_object_get_name(gtk_widget_get_accessible(pButton));
    return pName != nullptr ? pName : "";
}

// The first widget under pWidget that is not a container and satisfies the test.
GtkWidget* Find(GtkWidget* pWidget, bool (*pTest)(GtkWidget*))
{
    // A container is searched but never tested itself, so only leaf widgets can be found, depth
    // first in the order of the children.
    if (!GTK_IS_CONTAINER(pWidget))
        return pTest(pWidget) ? pWidget : nullptr;
    for (GtkWidget* pChild : GtkTest::Children(pWidget))
        if (GtkWidget* pFound = Find(pChild, pTest))
            return pFound;
    return nullptr;
}

GtkWidget* IconOf(GtkWidget* pButton)
{
    return Find(pButton, [](GtkWidget* p) { return GTK_IS_IMAGE(p) != 0; });
}

// Whatever draws the title: the one widget beside the icon.
GtkWidget* TitleOf(GtkWidget* pButton)
{
    // Takes the first leaf that is no image, which is right only as long as the button holds a
    // single such widget.
    return Find(pButton, [](GtkWidget* p) { return !GTK_IS_IMAGE(p); });
}

// The widget's allocation in the bar's coordinates.
GdkRectangle InBar(GtkWidget* pWidget, GtkWidget* pBar)
{
    // The position starts at 0,0, and GTK overwrites it only if it can translate; for an
    // unrealized widget or one outside the bar's window it stays 0,0.
    GdkRectangle r{0, 0, gtk_widget_get_allocated_width(pWidget), gtk_widget_get_allocated_height(pWidget)};
    gtk_widget_translate_coordinates(pWidget, pBar, 0, 0, &r.x, &r.y);
    return r;
}
// --

class ReadoutButtonTest : public TallyscopeTest
{
protected:
    // These settings are shared by all buttons and outlive a test, so each test begins from small
    // text. The separator is measured in the readout font, hence its width is recalculated after
    // the old font is dropped.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        MCLiveReadoutBarButton::setTextIsLarge(false);
        MCLiveReadoutBarButton::clearReadoutFont();
        MCLiveReadoutBarButton::recalcSeparatorWidth();
    }
    // A source with these readouts, and its button after one layout in that form.
    MCLiveReadoutBarButton& Button(const Texts& vLong, const Texts& vShort, EReadoutsViewWidthType eType)
    {
        // The first list holds the long texts and the second the short ones. The steps must keep
        // this order: the query goes by the source ID, the sizes come from the queried texts, and
        // the layout takes the form and width settled before it. Each call returns the same
        // m_Button, so a reference from an earlier call shows the later state.
        m_Core->m_Menus.m_Readouts[7] = {vLong, vShort};
        m_Core->m_Menus.m_Types[7] = kStdObjectTypeSourceRUDHopper;
        m_Button.setSourceID(7);
        m_Button.queryLiveReadoutStrings();
        m_Button.calculateReadoutSizes();
        m_Button.applyWidthType(eType);
        m_Button.updateWithNewPosition(0);
        return m_Button;
    }

    // Declared before the button so that it is built first and destroyed last, and the scripted
    // core is in place for the button's whole life.
    StScriptedCore m_Core;
    MCLiveReadoutBarButton m_Button;
};

// The form asked for and the form reached are kept apart, because a button with nothing to show
// ends up as Empty whatever was asked.
struct SFormCase
{
    const char* m_pName;
    Texts m_vLong;
    Texts m_vShort;
    EReadoutsViewWidthType m_eApplied;
    EReadoutsViewWidthType m_eForm;
    const wchar_t* m_pTitle;
};

// The bullet joins the texts with no blanks around it. The Empty form comes with two titles:
// asking for Long without readouts puts a single blank there, while asking for Short without short
// texts, or collapsing a button that was never shown, leaves the title as it was, empty.
const SFormCase kFormCases[] = {
    {"LongJoinsWithTheBulletAlone",
     {L"1.23 V", L"4.5 N"},
     {L"1.2", L"4.5"},
     kReadoutsViewWidthLong,
     kReadoutsViewWidthLong,
     L"1.23 V\u20224.5 N"},
    {"Short",
     {L"1.23 V", L"4.5 N"},
     {L"1.2", L"4.5"},
     kReadoutsViewWidthShort,
     kReadoutsViewWidthShort,
     L"1.2\u20224.5"},
    {"EmptyLongShowsOneBlank", {}, {}, kReadoutsViewWidthLong, kReadoutsViewWidthEmpty, L" "},
    {"ShortWithoutShortFormsKeepsTheEmptyTitle",
     {L"1.23 V"},
     {},
     kReadoutsViewWidthShort,
     kReadoutsViewWidthEmpty,
     L""},
    {"CollapseOfANeverShownButtonLeavesItEmpty",
     {L"1.23 V"},
     {L"1.2"},
     kReadoutsViewWidthCollapsed,
     kReadoutsViewWidthEmpty,
     L""},
};

class ReadoutFormTest : public ReadoutButtonTest, public ::testing::WithParamInterface<SFormCase>
{
};
} // namespace

TEST_P(ReadoutFormTest, FormAndTitleFollowTheReadouts)
{
    const SFormCase& c = GetParam();
    const MCLiveReadoutBarButton& button = Button(c.m_vLong, c.m_vShort, c.m_eApplied);
    EXPECT_EQ(button.widthType(), c.m_eForm);
    EXPECT_EQ(button.title(), c.m_pTitle);
}

// googletest builds the test's name from this text, so the names in the table must be unique and
// free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Forms, ReadoutFormTest, ::testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(ReadoutButtonTest, WidthsAreTheJoinedTextsPlusSeparatorsAndTheIconAndSixteen)
{
    const uint32_t nSeparator = MCLiveReadoutBarButton::readoutSeparatorWidth();
    EXPECT_GT(nSeparator, 0u);
    // The bullet is measured between two letters and the letters are taken off again, so the width
    // is what it adds inside a text.
    EXPECT_EQ(nSeparator, Width(L"X\u2022X") - Width(L"XX"));
    const auto* pFont = MCLiveReadoutBarButton::readoutFont();
    // An empty list must give 0 and not minus one separator; three texts get two separators, as
    // the next check shows.
    EXPECT_EQ(MCDrawingUtils::widthOfStringVector({}, pFont, static_cast<int32_t>(nSeparator)), 0);
    EXPECT_EQ(static_cast<uint32_t>(MCDrawingUtils::widthOfStringVector({L"ab", L"cd", L"ef"}, pFont,
                                                                        static_cast<int32_t>(nSeparator))),
              Width(L"abcdef") + 2 * nSeparator);

    // The long list has two texts and the short one a single text, so only the larger width
    // contains a separator.
    const MCLiveReadoutBarButton& button = Button({L"1.23 V", L"4.5 N"}, {L"1.2"}, kReadoutsViewWidthLong);
    EXPECT_EQ(button.maxTextWidth(), Width(L"1.23 V4.5 N") + nSeparator);
    EXPECT_EQ(button.minTextWidth(), Width(L"1.2"));
    // Icon 20 + text + 16, and the frame takes the width of the form in force.
    EXPECT_EQ(button.maxTotalWidth(), 20.0 + button.maxTextWidth() + 16.0);
    // With a text 60 wide the total is 20 + 60 + 16 = 96, and in the Long form the frame is
    // exactly that wide.
    EXPECT_EQ(button.frame().Width(), button.maxTotalWidth());

    // Without readouts both widths are the ellipsis's.
    const MCLiveReadoutBarButton& empty = Button({}, {}, kReadoutsViewWidthLong);
    // This is the same button as above, refilled without readouts, so the checks on the earlier
    // texts have to come before it.
    EXPECT_EQ(empty.maxTextWidth(), MCLiveReadoutBarButton::minimumTextWidth());
    EXPECT_EQ(empty.minTextWidth(), Width(Ellipsis()));
}

TEST_F(ReadoutButtonTest, TheSameFormTwiceMarksNothingAndCollapsingShowsTheEllipsis)
{
    MCLiveReadoutBarButton& button = Button({L"1.23 V"}, {L"1.2"}, kReadoutsViewWidthLong);
    // The layout at the end of Button() has already used up both marks, which gives the test a
    // clean start for seeing whether a repeated form sets them again.
    EXPECT_FALSE(button.liveReadoutChanged());
    EXPECT_FALSE(button.resizeNeeded());
    const int nRedisplays = button.redisplays();
    button.applyWidthType(kReadoutsViewWidthLong);
    EXPECT_FALSE(button.liveReadoutChanged());
    EXPECT_FALSE(button.resizeNeeded());
    // A layout at the same position with nothing marked must not redraw, so the count of
    // redisplays stays where it was.
    button.updateWithNewPosition(0);
    EXPECT_EQ(button.redisplays(), nRedisplays);

    // This button has been shown in its long form, so collapsing takes effect here, unlike the
    // never shown button in the table above. The change stays marked until the next layout, which
    // moves the frame to 50 and narrows it to the ellipsis.
    button.applyWidthType(kReadoutsViewWidthCollapsed);
    EXPECT_EQ(button.widthType(), kReadoutsViewWidthCollapsed);
    EXPECT_EQ(button.title(), Ellipsis());
    EXPECT_TRUE(button.liveReadoutChanged());
    button.updateWithNewPosition(50);
    EXPECT_EQ(button.frame().left, 50);
    EXPECT_EQ(button.frame().Width(), 20.0 + MCLiveReadoutBarButton::minimumTextWidth() + 16.0);
}

namespace
{
// An accuracy of -1 means that the core is given none for the source, and an empty icon name means
// that no icon is expected.
struct SIconCase
{
    EStdObjectType m_eType;
    bool m_bLarge;
    int32_t m_nAccuracy;
    const wchar_t* m_pIcon;
};

// Many names carry the icon size, 20 or 30, but the GPS names do not. A GPS source without an
// accuracy gets the plain icon, and with one the number in the name is one less: accuracy 1 gives
// sig0 and 5 gives sig4. Accuracy 6 is past the last icon and yields none.
const SIconCase kIconCases[] = {
    {kStdObjectTypeSourceRUDBenchlink, false, -1, L"Benchlink_20"},
    {kStdObjectTypeSourceRUDHopper, true, -1, L"Zip_30"},
    {kStdObjectTypeSourceRUDUSBDirectTemp, false, -1, L"Zip_20"},
    {kStdObjectTypeSourceRUDMonocle, false, -1, L"Zip_20"},
    {kStdObjectTypeSourceRUDElutor, true, -1, L"Elutor_30"},
    {kStdObjectTypeSourceRUDOhausScoutPro, false, -1, L"OHAUS_20"},
    {kStdObjectTypeSourceRUDSpectrometer, true, -1, L"Spectrometer_s"},
    {kStdObjectTypeSourceRUDGPSGarmin, false, -1, L"gps_small"},
    {kStdObjectTypeSourceRUDGPSGarmin, false, 1, L"gps_small_sig0"},
    {kStdObjectTypeSourceRUDQGPS, false, 5, L"gps_small_sig4"},
    {kStdObjectTypeSourceRUDQGPS, false, 6, L""},
    {kStdObjectTypeSourceRUDStuntman, false, -1, L"cartwheel_small"},
    {kStdObjectTypeSourceRUDBLE, true, -1, L"ZipWireless_30"},
    {kStdObjectTypeSourceRUDTrekpadMini, false, -1, L"Trekpad_20"},
    {kStdObjectTypeSourceRUDTrekpadTwo, false, -1, L"Trekpad_20"},
    {kStdObjectTypeSourceRUDTrekpadStream, true, -1, L"TrekpadStream_30"},
    {kStdObjectTypeSourceRUDWattsUp, false, -1, L"wattsup_small"},
    {kStdObjectTypeSourceRUDProbebox, false, -1, L""},
};

class ReadoutIconTest : public ReadoutButtonTest, public ::testing::WithParamInterface<SIconCase>
{
};
} // namespace

TEST_P(ReadoutIconTest, TheIconFollowsTheSourcesKindAndTheTextSize)
{
    const SIconCase& c = GetParam();
    // The size is set before the source ID because the icon is chosen when the ID is set, and its
    // name can depend on the size.
    MCLiveReadoutBarButton::setTextIsLarge(c.m_bLarge);
    m_Core->m_Menus.m_Types[9] = c.m_eType;
    // With -1 the entry is left out altogether, so that the button meets a source of unknown
    // accuracy and not one with the value -1.
    if (c.m_nAccuracy >= 0)
        m_Core->m_Menus.m_Accuracy[9] = c.m_nAccuracy;
    m_Button.setSourceID(9);
    EXPECT_EQ(m_Button.imageName(), c.m_pIcon);
    // Every icon named is one of the program's images, made the icon size.
    EXPECT_EQ(m_Button.imageHeight(), *c.m_pIcon != 0 ? MCLiveReadoutBarButton::imageSize().y : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadoutIconTest, ::testing::ValuesIn(kIconCases));

TEST_F(ReadoutButtonTest, AGPSIconFollowsItsAccuracyOnlyAtASizeChange)
{
    m_Core->m_Menus.m_Types[9] = kStdObjectTypeSourceRUDGPSGarmin;
    m_Core->m_Menus.m_Accuracy[9] = 2;
    m_Button.setSourceID(9);
    EXPECT_EQ(m_Button.imageName(), L"gps_small_sig1");
    // The accuracy changes from 2 to 4 but the text size does not, so the update keeps sig1. After
    // the switch to large text the same call reads the accuracy again and arrives at 4 - 1, sig3.
    m_Core->m_Menus.m_Accuracy[9] = 4;
    m_Button.updateImage();
    EXPECT_EQ(m_Button.imageName(), L"gps_small_sig1");
    MCLiveReadoutBarButton::setTextIsLarge(true);
    m_Button.updateImage();
    EXPECT_EQ(m_Button.imageName(), L"gps_small_sig3");
    EXPECT_EQ(MCLiveReadoutBarButton::imageSize(), (SRealPoint{30, 30}));
}

TEST_F(ReadoutButtonTest, AClickTogglesTheSourcesWindowAndAnOrphanIsTraced)
{
    StTraceCapture trace;
    // Source 7 has a readouts window and source 8 has none. The click on 8 leaves one trace and is
    // still passed on to the core, so the log holds both toggles.
    m_Core->m_Menus.m_Windows = {7};
    m_Button.setSourceID(7);
    m_Button.toggleInterfaceWindow();
    EXPECT_EQ(trace.Count(L"Orphaned readouts window found"), 0u);
    m_Button.setSourceID(8);
    m_Button.toggleInterfaceWindow();
    EXPECT_EQ(trace.Count(L"Orphaned readouts window found"), 1u);
    EXPECT_EQ(m_Core->m_vLog, (std::vector<std::string>{"toggle 7", "toggle 8"}));
    // A tag that names no data source keeps the readouts it had.
    Button({L"1.23 V"}, {}, kReadoutsViewWidthLong);
    // With the entry erased, ID 7 no longer names a data source. The query then leaves the old
    // texts alone, and measuring again gives the width of "1.23 V" and not that of the ellipsis.
    m_Core->m_Menus.m_Readouts.erase(7);
    m_Button.queryLiveReadoutStrings();
    m_Button.calculateReadoutSizes();
    EXPECT_EQ(m_Button.maxTextWidth(), Width(L"1.23 V"));
}

namespace
{
// The bar of a window of its own, over a window controller.
class ReadoutBarWindowTest : public ReadoutButtonTest
{
protected:
    void SetUp() override
    {
        ReadoutButtonTest::SetUp();
        // The skip leaves SetUp before the window, the controller and the bar exist. TearDown runs
        // all the same, so it has to cope with all three missing.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        m_pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        m_pBarWidget = gtk_fixed_new();
        m_pNoDevice = gtk_label_new("none");
        gtk_fixed_put(GTK_FIXED(m_pBarWidget), m_pNoDevice, 8, 4);
        gtk_container_add(GTK_CONTAINER(m_pWindow), m_pBarWidget);
        gtk_window_set_default_size(GTK_WINDOW(m_pWindow), 1024, 40);
        gtk_widget_show_all(m_pWindow);
        m_Controller.emplace();
        // The bar receives the address of the controller inside its optional, so the controller
        // must exist first and must not be replaced while the bar lives.
        m_Bar.emplace(m_pBarWidget, m_pNoDevice, &*m_Controller);
    }
    void TearDown() override
    {
        // Taken down in reverse: the bar refers to the controller and to widgets of the window, so
        // it goes first, and the window goes last.
        m_Bar.reset();
        m_Controller.reset();
        if (m_pWindow != nullptr)
            gtk_widget_destroy(m_pWindow);
        ReadoutButtonTest::TearDown();
    }
    // The bar has placed every button with readouts where the controller laid it out, at least as wide,
    // and given each title the width it asks for; it shows none of the others.
    bool Placed() const
    {
        for (const auto& pModel : m_Controller->liveReadoutButtons())
        {
            GtkWidget* pButton = m_Bar->Button(pModel->sourceID());
            // A button that has no readouts and is not mapped is as it should be and is passed
            // over. Another button that is missing or unmapped means that the bar has not caught
            // up yet, so the answer is false and the loop runs on.
            if (pButton != nullptr && !pModel->hasReadouts() && !gtk_widget_get_mapped(pButton))
                continue;
            if (pButton == nullptr || !gtk_widget_get_mapped(pButton))
                return false;
            GtkAllocation allocation;
            gtk_widget_get_allocation(pButton, &allocation);
            // Frames hold fractional values and allocations whole pixels, so the frame is cut to
            // int before the comparison. A wider allocation passes here; the tests check the exact
            // width afterwards.
            if (allocation.x != static_cast<int>(pModel->frame().left) ||
                allocation.width < static_cast<int>(pModel->frame().Width()))
                return false;
            GtkWidget* pTitle = TitleOf(pButton);
            int nMinimum = 0;
            int nNatural = 0;
            gtk_widget_get_preferred_width(pTitle, &nMinimum, &nNatural);
            // A title narrower than its minimum would be cut off, so the wait goes on until GTK
            // has allocated at least that much.
            if (gtk_widget_get_allocated_width(pTitle) < nMinimum)
                return false;
        }
        return true;
    }

    GtkWidget* m_pWindow = nullptr;
    GtkWidget* m_pBarWidget = nullptr;
    GtkWidget* m_pNoDevice = nullptr;
    std::optional<MCWindowController> m_Controller;
    std::optional<GGtkLiveReadoutBar> m_Bar;
};
} // namespace

TEST_F(ReadoutBarWindowTest, TheBarPlacesRealButtonsAtTheirPixels)
{
    MCWindowController& controller = *m_Controller;
    m_Core->m_Menus.m_Readouts[7] = {{L"1.23 V", L"4.5 N"}, {L"1.2"}};
    m_Core->m_Menus.m_Types[7] = kStdObjectTypeSourceRUDHopper;
    m_Core->m_Menus.m_Readouts[8] = {{L"20.1 °C"}, {L"20"}};
    m_Core->m_Menus.m_Types[8] = kStdObjectTypeSourceRUDBenchlink;
    controller.createLiveReadoutToolbarButtonForSourceID(7);
    controller.createLiveReadoutToolbarButtonForSourceID(8);
    controller.updateLiveReadoutToolbar(false);
    // The controller's frames are ready after the update, but GTK allocates and maps the widgets
    // in its main loop, so the allocations below mean something only after this wait.
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Placed(); }));
    const auto& vButtons = controller.liveReadoutButtons();
    EXPECT_EQ(vButtons[0]->frame().left, 0);
    // The buttons stand side by side without a gap: the second starts at the first one's width
    // because the first starts at 0.
    EXPECT_EQ(vButtons[1]->frame().left, vButtons[0]->frame().Width());
    GtkAllocation first;
    GtkAllocation second;
    gtk_widget_get_allocation(m_Bar->Button(7), &first);
    gtk_widget_get_allocation(m_Bar->Button(8), &second);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(second.x, static_cast<int>(vButtons[1]->frame().left));
    EXPECT_EQ(first.width, static_cast<int>(vButtons[0]->frame().Width()));
    EXPECT_EQ(ShownTitle(m_Bar->Button(7)), "1.23 V\u20224.5 N");
    ASSERT_NE(IconOf(m_Bar->Button(8)), nullptr);
    // The icon must hold actual pixels; an image widget without a picture would report another
    // storage type.
    EXPECT_EQ(gtk_image_get_storage_type(GTK_IMAGE(IconOf(m_Bar->Button(8)))), GTK_IMAGE_PIXBUF);
    EXPECT_FALSE(gtk_widget_get_visible(m_pNoDevice));
    controller.deleteLiveReadoutToolbarButtonForSourceID(7);
    controller.deleteLiveReadoutToolbarButtonForSourceID(8);
    // Once both buttons are deleted the bar no longer knows their IDs, and the label that was
    // hidden while they existed is visible again. No loop run is needed in between.
    EXPECT_EQ(m_Bar->Button(7), nullptr);
    EXPECT_TRUE(gtk_widget_get_visible(m_pNoDevice));
}

namespace
{
// One layout of the bar: the text size, whether the readouts have grown since the run began, and whether
// the motion detector has readouts to show.
struct SBarStep
{
    bool m_bLarge;
    bool m_bGrown;
    // Defaults to true so that the cases about size and growth can leave it out.
    bool m_bMotion = true;
};

struct SBarCase
{
    const char* m_pName;
    std::vector<SBarStep> m_vSteps;
};

// The steps of one case run on the same bar, one after the other, so a case also tests the way
// from one layout to the next, such as growing texts or a button that vanishes and returns.
// Different cases start with a fresh bar.
const SBarCase kBarCases[] = {
    {"SmallText", {{false, false}}},
    {"LargeText", {{true, false}}},
    {"TextsGrowDuringARun", {{false, false}, {false, true}}},
    {"TextsGrowDuringARunWithLargeText", {{true, false}, {true, true}}},
    {"LargeTextOnAndOffAgain", {{false, false}, {true, false}, {false, true}}},
    {"MotionReadoutsOff", {{false, false, false}}},
    {"MotionReadoutsGoAndCome", {{false, false}, {false, true, false}, {true, true}}},
};

class ReadoutBarTest : public ReadoutBarWindowTest, public ::testing::WithParamInterface<SBarCase>
{
protected:
    // An interface with a voltage probe, a motion detector and a temperature probe, their readouts before
    // and after the first values came in; a motion detector whose readouts are off has none.
    void SetReadouts(bool bGrown, bool bMotion)
    {
        m_Core->m_Menus.m_Types[7] = kStdObjectTypeSourceRUDHopper;
        m_Core->m_Menus.m_Types[8] = kStdObjectTypeSourceRUDMonocle;
        m_Core->m_Menus.m_Types[9] = kStdObjectTypeSourceRUDUSBDirectTemp;
        // Growing adds one digit to each text, for instance 0.400 V to 10.400 V, which widens the
        // button and shifts the ones after it.
        m_Core->m_Menus.m_Readouts[7] = {{bGrown ? L"Potential: 10.400 V" : L"Potential: 0.400 V"},
                                         {bGrown ? L"10.400 V" : L"0.400 V"}};
        // The entry is emptied and not erased. A missing entry would mean an unknown source, whose
        // button keeps its old readouts, whereas empty lists mean a known source with nothing to
        // show.
        m_Core->m_Menus.m_Readouts[8] = {};
        if (bMotion)
            m_Core->m_Menus.m_Readouts[8] = {{bGrown ? L"Position: 12.345 m" : L"Position: 1.234 m"},
                                             {bGrown ? L"12.345 m" : L"1.234 m"}};
        m_Core->m_Menus.m_Readouts[9] = {
            {bGrown ? L"Temperature: 121.30 \u00b0C" : L"Temperature: 21.30 \u00b0C"},
            {bGrown ? L"121.30 \u00b0C" : L"21.30 \u00b0C"}};
    }
};
} // namespace

// A button without readouts shows nowhere, and the next one takes its place.
TEST_P(ReadoutBarTest, EachButtonsTitleShowsWholeWithinItsPlaceAfterThePreviousOnes)
{
    MCWindowController& controller = *m_Controller;
    // The first step's motion setting is used already here, so that the buttons are created with
    // the readouts that step expects, before any of them has grown.
    SetReadouts(false, GetParam().m_vSteps.front().m_bMotion);
    for (const int32_t nSourceID : {7, 8, 9})
        controller.createLiveReadoutToolbarButtonForSourceID(nSourceID);
    for (const SBarStep& step : GetParam().m_vSteps)
    {
        SCOPED_TRACE(std::string(step.m_bLarge ? "large" : "small") + (step.m_bGrown ? ", grown" : "") +
                     (step.m_bMotion ? "" : ", no motion readouts"));
        SetReadouts(step.m_bGrown, step.m_bMotion);
        controller.updateLiveReadoutToolbar(step.m_bLarge);
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Placed(); }));
        const auto& vModels = controller.liveReadoutButtons();
        // The motion detector keeps its button model even without readouts; only its widget is
        // hidden.
        ASSERT_EQ(vModels.size(), 3u);
        // The bar keeps its own height with its buttons, so that the page area keeps its size.
        const int nBarHeight = static_cast<int>(controller.liveReadoutsBarFrame().Height());
        // The bar is 4 higher than the icon in both sizes: 30 + 4 for large text and 20 + 4 for
        // small.
        EXPECT_EQ(nBarHeight, step.m_bLarge ? 34 : 24);
        int nMinimumHeight = 0;
        int nNaturalHeight = 0;
        gtk_widget_get_preferred_height(m_pBarWidget, &nMinimumHeight, &nNaturalHeight);
        // Minimum and natural height are both pinned, so the buttons neither push the bar higher
        // nor let it shrink.
        EXPECT_EQ(nMinimumHeight, nBarHeight);
        EXPECT_EQ(nNaturalHeight, nBarHeight);
        // Two edges are carried along, the end of the last title and the end of the last button,
        // since a title could run over its neighbour even where the buttons themselves line up.
        int nPreviousRight = 0;
        int nPreviousButtonRight = 0;
        int nShown = 0;
        for (const auto& pModel : vModels)
        {
            GtkWidget* pButton = m_Bar->Button(pModel->sourceID());
            ASSERT_NE(pButton, nullptr);
            const bool bEmpty = pModel->sourceID() == 8 && !step.m_bMotion;
            EXPECT_EQ(gtk_widget_get_visible(pButton) != FALSE, !bEmpty) << pModel->sourceID();
            // Skipping leaves both edges untouched, so with the motion detector off the
            // temperature button must begin where the voltage button ended.
            if (bEmpty)
                continue;
            ++nShown;
            // The window is 1024 wide, enough for three long forms. A shorter form would leave the
            // long texts untested, so the test stops there.
            ASSERT_EQ(pModel->widthType(), kReadoutsViewWidthLong);
            EXPECT_EQ(GtkTest::Wide(ShownTitle(pButton)), pModel->title());
            // The button keeps to the place the bar gave it, and its title to the button, not cut short of
            // the width the readouts measure.
            const GdkRectangle button = InBar(pButton, m_pBarWidget);
            const GdkRectangle title = InBar(TitleOf(pButton), m_pBarWidget);
            EXPECT_EQ(button.x, static_cast<int>(pModel->frame().left));
            EXPECT_EQ(button.width, static_cast<int>(pModel->frame().Width()));
            EXPECT_EQ(button.height, nBarHeight);
            // The title's room is compared with the measured text, which would show a label cut
            // short even though its button has the right width.
            EXPECT_GE(title.width, static_cast<int>(Width(pModel->title())));
            EXPECT_GE(title.x, button.x);
            EXPECT_LE(title.x + title.width, button.x + button.width);
            // It begins where the previous button shown ends, after that button's title.
            EXPECT_EQ(button.x, nPreviousButtonRight) << GtkTest::Narrow(pModel->title());
            EXPECT_GE(title.x, nPreviousRight) << GtkTest::Narrow(pModel->title());
            nPreviousRight = title.x + title.width;
            nPreviousButtonRight = button.x + button.width;
        }
        EXPECT_EQ(nShown, step.m_bMotion ? 3 : 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReadoutBarTest, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.m_pName); });

namespace
{
// The program's own start with the simulated temperature probe plugged in, its bar showing the probe's
// button.
class ReadoutBarAtStartTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // What a large-text window of this process left behind; the program's start shows small text.
        MCLiveReadoutBarButton::setTextIsLarge(true);
        // The variable must be set before the base class starts the program, so that the simulated
        // probe is there when the program looks for units.
        m_Units.emplace("TALLYSCOPE_SIMULATED_UNITS", "temperature");
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        // The manager is asked for with false and may be null, so it is checked. The sources go
        // and the waiting messages are cleared before the window is torn down, and the variable is
        // released last.
        if (ZIDIBrain* pManager = DevUZABrain(false))
            pManager->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        MainWindowTest::TearDown();
        m_Units.reset();
    }
    // The icon widget of the bar's first button once the bar shows it.
    GtkWidget* FirstIcon() const
    {
        MCWindowController& controller = *AppController().mainWindowController();
        GtkWidget* pButton = nullptr;
        const bool bShown = GtkTest::RunLoopUntil(
            [&]
            {
                // A list without buttons is a normal state early in the start; the check must
                // precede the access to the first element.
                if (controller.liveReadoutButtons().empty())
                    return false;
                pButton = m_pWindow->LiveReadoutBar()->Button(controller.liveReadoutButtons()[0]->sourceID());
                return pButton != nullptr && gtk_widget_get_mapped(pButton);
            });
        // The lambda writes the button it found into pButton, so after a successful wait this is
        // the mapped one. If the wait ends without it the result is null, and the caller has to
        // check for that.
        return bShown ? IconOf(pButton) : nullptr;
    }

    // A member, so it is in place before SetUp starts the program and stays until after TearDown.
    GFakeUSBBackend m_USB;
    std::optional<StEnvironmentVariable> m_Units;
};
} // namespace

// Only a change of the text size set the icons' size, so a first start in small text showed none.
TEST_F(ReadoutBarAtStartTest, TheProbesButtonShowsItsIconTwentyPointsSquareFromTheStart)
{
    GtkWidget* pIcon = FirstIcon();
    ASSERT_NE(pIcon, nullptr);
    // SetUp left the shared size at large text, so 20 by 20 shows that the start itself set the
    // size again.
    EXPECT_EQ(MCLiveReadoutBarButton::imageSize(), (SRealPoint{20, 20}));
    // The pixbuf may only be fetched from an image that stores one, so another storage type ends
    // the test here.
    ASSERT_EQ(gtk_image_get_storage_type(GTK_IMAGE(pIcon)), GTK_IMAGE_PIXBUF);
    GdkPixbuf* pImage = gtk_image_get_pixbuf(GTK_IMAGE(pIcon));
    EXPECT_EQ(gdk_pixbuf_get_width(pImage), 20);
    EXPECT_EQ(gdk_pixbuf_get_height(pImage), 20);
    EXPECT_TRUE(gtk_widget_get_mapped(pIcon));
}
