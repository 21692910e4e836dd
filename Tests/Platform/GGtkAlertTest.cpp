/*
 * Shows real GTK message dialogs through the GUtils message box calls and checks their texts,
 * buttons, default and answer. The fixture routes alerts to GGtkAlert::Run. Such a call returns
 * when the dialog has been answered, so a test first hands GtkTest::WhenModalRunStarts a lambda
 * that finds the dialog, reads it into locals and clicks, and makes the call after that.
 * Expectations on what was seen follow once the call is back. One parameterised set covers the
 * kinds of box, and a second fixture checks that long messages fit the screen.
 */
#include "Platform/UI/GGtkAlert.h"
#include "Base/GUtils.h"
#include "Platform/Base/GAlertResponder.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using GtkTest::Narrow;

// What the user does with the alert: close it from the window (Escape, the close button), then click.
constexpr int kNoClick = -1;

struct SRealAlertCase
{
    const char* m_pName;
    // Makes the call and reduces its result to an int, so that calls with different return types
    // fit one table. MessageBox contributes a fixed 0.
    std::function<int()> m_Show;
    const char* m_pTitle;
    GtkMessageType m_eType;
    std::vector<std::string> m_vButtons;
    // Asks the window to close before any click. When a click follows, the alert has to survive
    // the close.
    bool m_bCloseFirst;
    // Response to click, counted from 0 in the order of m_vButtons, or kNoClick when the close
    // itself has to end the alert.
    int m_nClick;
    // What the call returns, which need not be the button's index: clicking "No", response 1,
    // makes YesNo return 0, and clicking "OK", response 0, makes OKCancel return 1.
    int m_nResult;
};

// The underscore must stay a plain character and not turn into a GTK mnemonic. The emoji checks
// the conversion to UTF-8, where it takes four bytes.
const std::vector<cppstring> kCustomButtons = {L"Keep_it", L"Throw away", L"\U0001F600 Later"};

// A close ends the box with one button and the box with "Cancel". The Yes/No box has no button
// that stands for closing, so its case goes on to click "No".
const SRealAlertCase kRealAlertCases[] = {
    {"MessageBoxClosesAsItsOneButton",
     []
     {
         GUtils::MessageBox(L"Run stored. Look at it later.");
         return 0;
     },
     "",
     GTK_MESSAGE_WARNING,
     {"OK"},
     true,
     kNoClick,
     0},
    {"YesNoStaysWhenClosedAndAnswersNo",
     [] { return int(GUtils::YesNo(L"Run stored. Look at it later.")); },
     "",
     GTK_MESSAGE_WARNING,
     {"Yes", "No"},
     true,
     1,
     0},
    {"OKCancelAnswersOK",
     [] { return int(GUtils::OKCancel(L"Run stored. Look at it later.")); },
     "",
     GTK_MESSAGE_WARNING,
     {"OK", "Cancel"},
     false,
     0,
     1},
    {"YesNoCancelClosesAsCancel",
     [] { return GUtils::YesNoCancel(L"Run stored. Look at it later."); },
     "",
     GTK_MESSAGE_WARNING,
     {"Yes", "No", "Cancel"},
     true,
     kNoClick,
     2},
    {"CustomShowsTitlesAsGiven",
     []
     { return GUtils::CustomMessageBox(L"Sensors", L"Run stored. Look at it later.", &kCustomButtons, 1); },
     "Sensors",
     GTK_MESSAGE_INFO,
     {"Keep_it", "Throw away", "\xF0\x9F\x98\x80 Later"},
     false,
     2,
     2},
};

// The alerts are shown in their GTK windows.
class GGtkRealAlertTest : public TallyscopeTest
{
protected:
    // The handler goes in after the base set-up and comes out before the base tear-down, so it is
    // in place for the test body alone.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GAlertResponder::SetAlertHandler(&GGtkAlert::Run);
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
};

class GGtkAlertTest : public GGtkRealAlertTest, public testing::WithParamInterface<SRealAlertCase>
{
};
} // namespace

TEST_P(GGtkAlertTest, ShowsHeadlineInformationAndButtonsAndAnswersTheChoice)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    const SRealAlertCase& c = GetParam();
    // Filled by the lambda while the alert is up and read after it is gone. The starting type,
    // default and dialog count differ from the expected values, so a lambda that returns early at
    // its ASSERT also fails the checks below.
    struct
    {
        std::string m_sPrimary, m_sSecondary, m_sTitle;
        std::vector<std::string> m_vButtons;
        GtkMessageType m_eType = GTK_MESSAGE_OTHER;
        int m_nDefault = -1;
        uint64_t m_nDialogs = 0;
        bool m_bClosed = false;
    } seen;
    // Must be arranged before m_Show is called, because that call does not return until the dialog
    // is answered.
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pDialog = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
            ASSERT_NE(pDialog, nullptr);
            seen.m_sPrimary = GtkTest::PrimaryText(pDialog);
            seen.m_sSecondary = GtkTest::SecondaryText(pDialog);
            seen.m_sTitle = GtkTest::Title(pDialog);
            seen.m_vButtons = GtkTest::ButtonTitles(pDialog);
            g_object_get(pDialog, "message-type", &seen.m_eType, nullptr);
            GtkWidget* pDefault = gtk_window_get_default_widget(GTK_WINDOW(pDialog));
            // Turns the default widget into its response, so that it can be compared with a button
            // index. -1 stands for no default widget, and is also GTK_RESPONSE_NONE, which GTK
            // gives for a widget without a response.
            seen.m_nDefault =
                pDefault != nullptr ? gtk_dialog_get_response_for_widget(GTK_DIALOG(pDialog), pDefault) : -1;
            seen.m_nDialogs = TallyscopeAppController::appController().dialogCount();
            if (c.m_bCloseFirst)
            {
                // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK
                // can cast. It captures nothing, so the flag's address travels as the user data.
                g_signal_connect(pDialog, "response",
                                 G_CALLBACK(+[](GtkDialog*, gint nResponse, gpointer p)
                                            {
                                                if (nResponse == GTK_RESPONSE_DELETE_EVENT)
                                                    *static_cast<bool*>(p) = true;
                                            }),
                                 &seen.m_bClosed);
                // The wait that follows keeps the order: a click sent at once could end the alert
                // before the close had been handled.
                gtk_window_close(GTK_WINDOW(pDialog));
                // The close arrives as an event of its own.
                EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return seen.m_bClosed; }));
            }
            if (c.m_nClick != kNoClick)
                GtkTest::Click(pDialog, c.m_nClick);
        });

    // The lambda above runs inside this call.
    EXPECT_EQ(c.m_Show(), c.m_nResult);
    // The message is split after its first sentence: that becomes the headline, and the rest
    // becomes the information below it.
    EXPECT_EQ(seen.m_sPrimary, "Run stored.");
    EXPECT_EQ(seen.m_sSecondary, "Look at it later.");
    EXPECT_EQ(seen.m_sTitle, c.m_pTitle);
    EXPECT_EQ(seen.m_eType, c.m_eType);
    EXPECT_EQ(seen.m_vButtons, c.m_vButtons);
    EXPECT_EQ(seen.m_nDefault, 0);
    EXPECT_EQ(seen.m_nDialogs, 1u);
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
    // A wait of zero looks just once, so the dialog must already be gone when the call returns.
    EXPECT_EQ(GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG, std::chrono::milliseconds(0)), nullptr);
}

// GoogleTest accepts letters, digits and underscores in these names, so m_pName must hold no
// spaces and must not repeat.
INSTANTIATE_TEST_SUITE_P(Boxes, GGtkAlertTest, testing::ValuesIn(kRealAlertCases),
                         [](const auto& info) { return std::string(info.param.m_pName); });

namespace
{
struct SLongAlertCase
{
    const char* m_pName;
    std::string m_sMessage;
    // Whether the middle of the message has to be left out.
    bool m_bShortened;
};

// Builds one long word without spaces, 2 * nTerms - 1 characters long: Sum(3) is "A+X+X", and
// Sum(10001) has 20001 characters.
std::string Sum(std::size_t nTerms)
{
    std::string s = "A";
    for (std::size_t n = 1; n < nTerms; ++n)
        s += "+X";
    return s;
}

class GGtkAlertFitTest : public GGtkRealAlertTest
{
};
} // namespace

// An alert quoting a long text fits the screen's work area: the text wraps, between any two characters
// where a word is longer than the line, and one too long to read is shown by its beginning and its end.
TEST_F(GGtkAlertFitTest, AnAlertWithALongTextFitsTheWorkAreaAndShowsItsBeginningAndEnd)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // Length decides about shortening, not the lack of spaces: the word of 200 letters has to be
    // shown whole, while three sums of 799 characters are cut although spaces separate them. The
    // messages have one sentence, so the headline carries all of the text.
    const SLongAlertCase cases[] = {
        {"Short", "The formula cannot go on at A+X+).", false},
        {"OneLongWord", "The formula cannot go on at " + Sum(10001) + "+).", true},
        {"ManyWords", "The formula cannot go on at " + std::string(200, 'W') + " and more words of it.",
         false},
        {"ManyLongWords", "Begins " + Sum(400) + " " + Sum(400) + " " + Sum(400) + " ends.", true},
    };
    for (const SLongAlertCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        std::string sShown;
        GdkRectangle window{0, 0, 0, 0};
        GdkRectangle area{0, 0, 0, 0};
        GtkTest::WhenModalRunStarts(
            [&]
            {
                GtkWidget* pDialog = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
                ASSERT_NE(pDialog, nullptr);
                // Until GTK has mapped the dialog and given it its size, the width is a
                // placeholder of 1 and the geometry read below would mean nothing.
                EXPECT_TRUE(GtkTest::RunLoopUntil(
                    [pDialog] {
                        return gtk_widget_get_mapped(pDialog) && gtk_widget_get_allocated_width(pDialog) > 1;
                    }));
                sShown = GtkTest::PrimaryText(pDialog);
                GdkWindow* pWindow = gtk_widget_get_window(pDialog);
                // Includes the window manager's borders and title bar, which have to fit as well.
                // The rectangle is in root window coordinates, like the work area, so the two can
                // be compared directly.
                gdk_window_get_frame_extents(pWindow, &window);
                gdk_monitor_get_workarea(
                    gdk_display_get_monitor_at_window(gtk_widget_get_display(pDialog), pWindow), &area);
                GtkTest::Click(pDialog, 0);
            });
        GUtils::MessageBox(GtkTest::Wide(c.m_sMessage));
        EXPECT_GE(window.x, area.x);
        EXPECT_GE(window.y, area.y);
        EXPECT_LE(window.x + window.width, area.x + area.width) << window.width << " wide";
        EXPECT_LE(window.y + window.height, area.y + area.height) << window.height << " high";
        // If both rectangles had kept their zeros, the four checks above would pass. This one
        // shows that a real window was measured.
        EXPECT_GT(window.width, 1);
        if (!c.m_bShortened)
        {
            EXPECT_EQ(sShown, c.m_sMessage);
            continue;
        }
        // Counts bytes of UTF-8, of which the ellipsis takes three.
        EXPECT_LT(sShown.size(), 1000u);
        const std::string sEllipsis = "\xE2\x80\xA6";
        const std::size_t nCut = sShown.find(sEllipsis);
        ASSERT_NE(nCut, std::string::npos) << sShown.substr(0, 100);
        EXPECT_EQ(sShown.substr(0, nCut), c.m_sMessage.substr(0, nCut));
        // Whatever follows the ellipsis must be the exact tail of the message: an end of 40 bytes
        // is compared with the message's last 40.
        const std::string sEnd = sShown.substr(nCut + sEllipsis.size());
        EXPECT_EQ(sEnd, c.m_sMessage.substr(c.m_sMessage.size() - sEnd.size()));
    }
}
