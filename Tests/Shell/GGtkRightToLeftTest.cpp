// The program's window on a desktop written right to left (ar_EG.UTF-8, GTK's direction right to left) and,
// as the guard, left to right: a text object's floating editor shows what is typed as it comes, and the
// fields and labels that show numbers lay them out left to right while the dialogs stay mirrored.
#include "App/GDynamicMenus.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GGtkMainWindowTest.h"
#include "Objects/GMessenger.h"
#include "Platform/Views/GGtkControl.h"
#include "Platform/Views/GGtkFieldEditor.h"
#include "Support/Base/StProcessLocale.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "TablesMeters/GUIGauge.h"
#include "TablesMeters/SGUIGaugeDlgOptions.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct SDirectionCase
{
    const char* m_pName;
    const char* m_pLocale;
    GtkTextDirection m_eDirection;
};

void PrintTo(const SDirectionCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

// The process's locale and GTK's direction are the case's from the window's making on; both are the
// process's own, so the cases keep a process each (Tests/SerialTests.cmake).
class GGtkRightToLeftTest : public GGtkMainWindowTest, public testing::WithParamInterface<SDirectionCase>
{
protected:
    void SetUp() override
    {
        m_pLocale = std::make_unique<StProcessLocale>(GetParam().m_pLocale);
        // GTK takes its direction from the locale's translations as it starts; it has started, so the
        // case's direction is set as the desktop's would be.
        if (GtkTest::OpenDisplay())
            gtk_widget_set_default_direction(GetParam().m_eDirection);
        GGtkMainWindowTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            GiveBrainItsController();
    }
    void TearDown() override
    {
        GGtkMainWindowTest::TearDown();
        gtk_widget_set_default_direction(GTK_TEXT_DIR_LTR);
        m_pLocale.reset();
    }
    GtkWidget* Focus() const { return gtk_window_get_focus(m_pWindow->Window()); }

    std::unique_ptr<StProcessLocale> m_pLocale;
};

// Pixels that differ between two shots of one widget inside a rectangle of it.
int Changed(const GtkTest::SWidgetShot& a, const GtkTest::SWidgetShot& b, const GdkRectangle& r)
{
    if (a.m_vPixels.size() != b.m_vPixels.size() || a.m_vPixels.empty())
        return -1;
    int nChanged = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            nChanged += a.At(x, y) != b.At(x, y);
    return nChanged;
}

TEST_P(GGtkRightToLeftTest, ATextObjectsFloatingEditorShowsEachKeyAsItIsTyped)
{
    GMessenger::DeliverAllPendingMessages();
    ClearNewExperimentsPage();
    ChooseCommand(L"IDSX_MENU_INSERT", GDynamicMenus::ksInsertText);
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [this]
        {
            GtkWidget* pFocus = Focus();
            return pFocus != nullptr && GTK_IS_TEXT_VIEW(pFocus) && gtk_widget_get_mapped(pFocus) &&
                   gtk_widget_get_allocated_width(pFocus) > 1;
        }))
        << "no floating editor has the keyboard";
    GtkWidget* pText = Focus();
    ASSERT_EQ(gtk_widget_get_direction(pText), GetParam().m_eDirection);
    GtkWidget* pArea = Widget()->GetArea();
    GtkTest::SWidgetShot before = GtkTest::OnScreen(pArea);
    for (const char c : std::string("Abc 1.5"))
    {
        GtkTest::PressKey(m_pWindow->Window(), gdk_unicode_to_keyval(static_cast<guint32>(c)));
        const GtkTest::SWidgetShot after = GtkTest::OnScreen(pArea);
        // Where the editor stands now, grown with its text.
        gint x = 0;
        gint y = 0;
        gtk_widget_translate_coordinates(pText, pArea, 0, 0, &x, &y);
        const GdkRectangle editor{x, y, gtk_widget_get_allocated_width(pText),
                                  gtk_widget_get_allocated_height(pText)};
        EXPECT_GT(Changed(before, after, editor), 0)
            << "the screen shows nothing of '" << c << "' in the editor at " << x << ", " << y << " ("
            << editor.width << " x " << editor.height << " px)";
        before = after;
    }
    EXPECT_EQ(GtkTest::BufferText(gtk_text_view_get_buffer(GTK_TEXT_VIEW(pText))).substr(0, 7), "Abc 1.5");
}

// Where a layout draws a character of its text, in pixels from the layout's left.
int DrawnAt(PangoLayout* pLayout, int nByte)
{
    PangoRectangle at{};
    pango_layout_index_to_pos(pLayout, nByte, &at);
    return PANGO_PIXELS(at.x);
}

// Whether the layout reads its text left to right: each character drawn right of the one before it.
testing::AssertionResult ReadsLeftToRight(PangoLayout* pLayout)
{
    const char* pText = pango_layout_get_text(pLayout);
    int nLast = -1;
    for (const char* p = pText; *p != '\0'; p = g_utf8_next_char(p))
    {
        if (*p == ' ')
            continue;
        const int x = DrawnAt(pLayout, static_cast<int>(p - pText));
        if (x <= nLast)
            return testing::AssertionFailure()
                   << "\"" << pText << "\" is drawn out of its order at byte " << (p - pText);
        nLast = x;
    }
    return testing::AssertionSuccess();
}

// A gauge's minimum and maximum, shown by the dialog and typed, read left to right; the dialog and its
// fields stay mirrored: the field's text stands at its start side, the right one on a right-to-left desktop.
TEST_P(GGtkRightToLeftTest, TheGaugeDialogsNegativeEndsReadLeftToRightWhereTheMirroredFieldsShowThem)
{
    const bool bRightToLeft = GetParam().m_eDirection == GTK_TEXT_DIR_RTL;
    SGUIGaugeDlgOptions r = GUIGauge::GetDefaultSGUIGaugeDlgOptions();
    r.m_bAutoscaleKnown = true;
    r.m_bAutoscale = false;
    r.m_fMin = -12.5;
    r.m_fMax = 3;
    bool bRan = false;
    const auto Check = [&](GtkWidget* pWindow)
    {
        ASSERT_NE(pWindow, nullptr);
        bRan = true;
        EXPECT_EQ(gtk_widget_get_direction(pWindow), GetParam().m_eDirection) << "the dialog is mirrored";
        GtkWidget* pMin = ModalDriver::FindOutlet(pWindow, "mGaugeOptionsMin");
        GtkWidget* pMax = ModalDriver::FindOutlet(pWindow, "mGaugeOptionsMax");
        GtkWidget* pCancel = ModalDriver::FindOutlet(pWindow, "mCancelButton");
        ASSERT_NE(pMin, nullptr);
        ASSERT_NE(pMax, nullptr);
        ASSERT_NE(pCancel, nullptr);
        // Typed into the maximum, then the focus gone on: a focused field lays out what has no letters by
        // the keyboard's direction.
        GtkTest::TypeInto(GTK_WINDOW(pWindow), pMax, "-0.5", 200000);
        gtk_widget_grab_focus(pCancel);
        for (GtkWidget* pField : {pMin, pMax})
        {
            const std::string sText = gtk_entry_get_text(GTK_ENTRY(pField));
            SCOPED_TRACE(sText);
            ASSERT_EQ(sText.substr(0, 2), pField == pMin ? "-1" : "-0");
            PangoLayout* pLayout = gtk_entry_get_layout(GTK_ENTRY(pField));
            EXPECT_TRUE(ReadsLeftToRight(pLayout));
            gint nX = 0;
            gint nY = 0;
            gtk_entry_get_layout_offsets(GTK_ENTRY(pField), &nX, &nY);
            PangoRectangle logical{};
            pango_layout_get_pixel_extents(pLayout, nullptr, &logical);
            const int nMiddle = nX + logical.x + logical.width / 2;
            EXPECT_EQ(nMiddle > gtk_widget_get_allocated_width(pField) / 2, bRightToLeft)
                << "the text's middle stands at " << nMiddle << " of "
                << gtk_widget_get_allocated_width(pField);
        }
    };
    GtkTest::WhenModalRunStarts(
        [&]
        {
            Check(ModalDriver::ModalWindow());
            TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseCancel);
        });
    GDialogs::OSGaugeOptionsDialog(&r);
    EXPECT_TRUE(bRan);
}

// Whatever shows a number in a dialog, set by the program or typed, lays it out left to right; a text with
// letters keeps the desktop's direction, and the widget keeps its place in the mirrored dialog.
TEST_P(GGtkRightToLeftTest, FieldsLabelsAndButtonTitlesReadTheirNumbersLeftToRight)
{
    const bool bRightToLeft = GetParam().m_eDirection == GTK_TEXT_DIR_RTL;
    GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    GtkWidget* pEntry = gtk_entry_new();
    GtkWidget* pLabel = gtk_label_new("");
    GtkWidget* pRadio = gtk_radio_button_new_with_label(nullptr, "");
    gtk_label_set_xalign(GTK_LABEL(pLabel), 0);
    for (GtkWidget* p : {pEntry, pLabel, pRadio})
        gtk_container_add(GTK_CONTAINER(pBox), p);
    gtk_container_add(GTK_CONTAINER(pWindow), pBox);
    gtk_widget_show_all(pWindow);
    GGtkControl entry(pEntry);
    GGtkControl label(pLabel);
    GGtkControl radio(pRadio);
    const auto RadioLabel = [&] { return GTK_LABEL(gtk_bin_get_child(GTK_BIN(pRadio))); };
    const struct
    {
        const char* m_pText;
        bool m_bNumber;
    } cases[] = {{"-1.25", true}, {"1: 0.000, -2.345", true}, {"(s)", false}, {"-3", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pText);
        const cppstring sText = GtkTest::Wide(c.m_pText);
        entry.SetStringValue(sText);
        label.SetStringValue(sText);
        radio.SetTitle(sText);
        for (GtkWidget* pShown : {pEntry, pLabel, GTK_WIDGET(RadioLabel())})
        {
            PangoLayout* pLayout = GTK_IS_ENTRY(pShown) ? gtk_entry_get_layout(GTK_ENTRY(pShown))
                                                        : gtk_label_get_layout(GTK_LABEL(pShown));
            if (c.m_bNumber)
            {
                EXPECT_TRUE(ReadsLeftToRight(pLayout)) << G_OBJECT_TYPE_NAME(pShown);
            }
            else
            {
                EXPECT_EQ(gtk_widget_get_direction(pShown), GetParam().m_eDirection)
                    << G_OBJECT_TYPE_NAME(pShown);
            }
        }
        // The field's and the label's text stand at their start side as before.
        const float fStart = bRightToLeft ? 1.0F : 0.0F;
        const bool bTurned = c.m_bNumber && bRightToLeft;
        EXPECT_EQ(gtk_entry_get_alignment(GTK_ENTRY(pEntry)), bTurned ? fStart : 0.0F);
        EXPECT_EQ(gtk_label_get_xalign(GTK_LABEL(pLabel)), bTurned ? fStart : 0.0F);
    }
    // Typed, as the keys come.
    gtk_entry_set_text(GTK_ENTRY(pEntry), "");
    GtkTest::TypeInto(GTK_WINDOW(pWindow), pEntry, "-7.5", 300000);
    gtk_widget_grab_focus(pRadio);
    EXPECT_TRUE(ReadsLeftToRight(gtk_entry_get_layout(GTK_ENTRY(pEntry))));
    EXPECT_EQ(gtk_widget_get_direction(pRadio), GetParam().m_eDirection) << "the button stays mirrored";
    gtk_widget_destroy(pWindow);
}

INSTANTIATE_TEST_SUITE_P(Desktops, GGtkRightToLeftTest,
                         testing::Values(SDirectionCase{"LeftToRight", "C", GTK_TEXT_DIR_LTR},
                                         SDirectionCase{"RightToLeft", "ar_EG.UTF-8", GTK_TEXT_DIR_RTL}),
                         [](const testing::TestParamInfo<SDirectionCase>& info) { return info.param.m_pName; });
} // namespace
