// The program's window on a desktop written right to left (ar_EG.UTF-8, GTK's direction right to left) and,
// as the guard, left to right: a text object's floating editor shows what is typed as it comes, and the
// fields and labels that show numbers lay them out left to right while the dialogs stay mirrored.
#include "App/GDynamicMenus.h"
#include "GGtkMainWindowTest.h"
#include "Objects/GMessenger.h"
#include "Platform/Views/GGtkFieldEditor.h"
#include "Support/Base/StProcessLocale.h"
#include "Support/GtkTest.h"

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

INSTANTIATE_TEST_SUITE_P(Desktops, GGtkRightToLeftTest,
                         testing::Values(SDirectionCase{"LeftToRight", "C", GTK_TEXT_DIR_LTR},
                                         SDirectionCase{"RightToLeft", "ar_EG.UTF-8", GTK_TEXT_DIR_RTL}),
                         [](const testing::TestParamInfo<SDirectionCase>& info) { return info.param.m_pName; });
} // namespace
