/*
 * Runs the GTK page widget in a real window on an X display and checks drawing, mouse presses,
 * in-place text editors, drags of data objects, the accessibility tree and hover tracking. The
 * base fixture builds the window, shows the page in it and adds one filled object, whose recording
 * class notes the keys and edit ends that reach it. Tests feed simulated input, then run the main
 * loop until the expected state appears, because X and GTK deliver events and layout later than
 * the call that causes them. The pointer tests instead hand events straight to the drawing area,
 * so their order is fixed. Most expected numbers follow from the page standing at (8, 8) with one
 * pixel to the point.
 */
#include "Platform/Views/GGtkPageWidget.h"
#include "App/Services/GAccNode.h"
#include "App/Services/GAccessibleMixin.h"
#include "Pages/GXEdit.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Views/GGtkFieldEditor.h"
#include "Platform/Views/GXFieldEditor.h"
#include "Platform/Views/MCPage.h"
#include "Support/GtkTest.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/GDragInfo.h"

#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <memory>

namespace
{
// A table cell or text stand-in: it records the keys its editor reports and the ends of its edits.
class EditedObject : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    // The key is recorded and nothing more, so a reported key does not end the edit here. A test
    // that wants the edit over has to call OSDestroy itself.
    void OnXSpecialEdit(EKeyboardEvent eEvent) override { m_vKeys.push_back(eEvent); }
    void DeactivateLocalEdit(bool bKeep) override
    {
        TestPageObject::DeactivateLocalEdit(bKeep);
        // The text is read before OSDestroy below, while the editor still holds it. A dropped edit
        // adds an empty string, so the vector's size counts the ends of edits either way.
        m_vKept.push_back(bKeep ? m_pEdit->OSGetText() : cppstring());
        m_pEdit->OSDestroy();
    }
    std::vector<EKeyboardEvent> m_vKeys;
    std::vector<cppstring> m_vKept;
    // Points to the editor owned by the fixture. Open sets it before creating the editor, because
    // DeactivateLocalEdit uses it without a null check.
    GXEdit* m_pEdit = nullptr;
};

// A page shown in the page widget of a real window, 816 x 616 pixels: the page of 8 x 6 inches sits at
// (8, 8) at 72 pixels to the inch.
class GGtkPageWidgetTest : public PageFixture<RecordingPage>
{
protected:
    void SetUp() override
    {
        PageFixture<RecordingPage>::SetUp();
        // Synthesized keys arrive as core X events, which GDK only reads when it was opened for them.
        g_setenv("GDK_CORE_DEVICE_EVENTS", "1", FALSE);
        // The environment variable has to be set before this call opens the display. A skip leaves
        // m_pWindow and m_pWidget null, and TearDown tests for that.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        m_pWidget = std::make_unique<GGtkPageWidget>();
        m_pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(m_pWindow), 816, 616);
        gtk_container_add(GTK_CONTAINER(m_pWindow), m_pWidget->GetWidget());
        m_pWidget->swapInPage(Page()->GetView());
        gtk_widget_show_all(m_pWindow);
        // The window is sized and mapped asynchronously. Until the widget is 816 pixels wide and
        // its area is mapped, pixel positions would not match the tests' numbers and simulated
        // input could be lost.
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [this]
            { return m_pWidget->GetFrame().width == 816 && gtk_widget_get_mapped(m_pWidget->GetArea()); }));
        m_pObject = new EditedObject(Page());
        Page()->InsertObject(m_pObject, 0, false);
        m_pObject->OS_XInitializeOSUIObject(Page());
        // In points on the page, 2 x 1 inches in size. With the page at (8, 8) the object covers
        // widget pixels 80 to 224 across and 80 to 152 down, which the presses and pixel checks
        // below rely on.
        m_pObject->SetXBounds(Rect(72, 72, 216, 144));
        m_pObject->m_bFill = true;
    }
    void TearDown() override
    {
        // The order matters: the editor goes while its object and widgets still exist, the page
        // leaves the widget before the window is destroyed, and the base fixture tears the page
        // down last.
        m_pEdit.reset();
        if (m_pWindow != nullptr)
        {
            m_pWidget->RemovePage(Page()->GetView());
            gtk_widget_destroy(m_pWindow);
            m_pWidget.reset();
        }
        PageFixture<RecordingPage>::TearDown();
    }

    // The widget's pixels as it draws itself, 0xAARRGGBB.
    uint32_t PixelAt(int x, int y)
    {
        // The widget draws into an image in memory, so other windows on the display cannot cover
        // the result. The coordinates are not checked and must lie within 816 x 616.
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 816, 616);
        cairo_t* pCairo = cairo_create(pSurface);
        gtk_widget_draw(m_pWidget->GetWidget(), pCairo);
        cairo_destroy(pCairo);
        // Cairo asks for a flush before an image's memory is read directly.
        cairo_surface_flush(pSurface);
        // The stride counts bytes, so the row is found with the byte pointer and only then read as
        // 32-bit pixels.
        const auto* pRow =
            cairo_image_surface_get_data(pSurface) + y * cairo_image_surface_get_stride(pSurface);
        // Copied out before the surface, which owns the memory, is destroyed.
        const uint32_t nPixel = reinterpret_cast<const uint32_t*>(pRow)[x];
        cairo_surface_destroy(pSurface);
        return nPixel;
    }
    // The first press the page was handed; the pointer's moves come besides.
    const SXMouseState* Pressed() const
    {
        // The result points into the page's vector: it holds only until the vector is cleared or
        // another event is added. As the first match is returned, a test clears the vector before
        // it looks for a second press.
        for (const SXMouseState& state : Page()->m_vMouseEvents)
        {
            if (state.m_bButtonDown && state.m_nButton == 1)
                return &state;
        }
        return nullptr;
    }
    // The page widget is the window's only child and fills it, so coordinates in this window are
    // also the widget's.
    GdkWindow* Top() const { return gtk_widget_get_window(m_pWindow); }
    void Press(int x, int y, GdkEventType eType = GDK_BUTTON_PRESS)
    {
        // GDK warps the pointer to the place and sends the event; the caller has to run the loop
        // before the widget sees it. Only the event named is sent, so a press is not followed by a
        // release.
        gdk_test_simulate_button(Top(), x, y, 1, static_cast<GdkModifierType>(0), eType);
    }
    void Key(guint nKeyval)
    {
        // With -1 for both coordinates GDK places the key event in the middle of the window.
        gdk_test_simulate_key(Top(), -1, -1, nKeyval, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
        gdk_test_simulate_key(Top(), -1, -1, nKeyval, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE);
        // The server has made both events before the loop runs, however busy the machine is.
        gdk_display_sync(gdk_window_get_display(Top()));
        // The condition is never met, so this simply runs the loop for 50 ms to let the key take
        // effect.
        GtkTest::RunLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    }
    // Opens an editor of the kind over the object's 144 x 72 points.
    GGtkFieldEditor* Open(EEditControlType eType, bool bMonitor, const cppstring& sText)
    {
        // The editor of an earlier call is destroyed by this assignment, so a test that opens
        // several in turn ends each one first.
        m_pEdit = std::make_unique<GXEdit>(eType);
        m_pObject->m_pEdit = m_pEdit.get();
        m_pEdit->OSCreate(m_pObject, 7, &m_pObject->m_fontSpec, bMonitor, sText, SColor(), false);
        // The frame is relative to the object's corner and covers only 60 x 18 of its points. That
        // leaves the floating editor room to grow, and an editor wrongly given the whole object
        // would show in the frame tests.
        m_pEdit->OSSetBounds(&Page()->m_DrawingContext, Rect(0, 0, 60, 18));
        // Null when the editor has no peer or one of another class; callers assert on it before
        // they go on.
        auto* pPeer = dynamic_cast<GGtkFieldEditor*>(m_pEdit->GetEditor()->m_pPeer.get());
        // The editor's widgets are on screen and laid out in their frame before the user's keys and
        // presses come.
        if (pPeer != nullptr)
            GtkTest::RunLoopUntil(
                [pPeer]
                {
                    // GTK gives a widget a 1 x 1 allocation until its first layout, hence the test
                    // for more than 1. GetHost is null for the kinds without a host view, which
                    // then have nothing more to wait for. The outcome of the wait is not checked
                    // here, so a timeout still returns the peer.
                    return gtk_widget_get_mapped(pPeer->GetTextWidget()) &&
                           gtk_widget_get_allocated_width(pPeer->GetTextWidget()) > 1 &&
                           (pPeer->GetHost() == nullptr || gtk_widget_get_mapped(pPeer->GetHost()));
                });
        return pPeer;
    }

    std::unique_ptr<GGtkPageWidget> m_pWidget;
    GtkWidget* m_pWindow = nullptr;
    EditedObject* m_pObject = nullptr;
    // Declared last and owned here; m_pObject holds a plain pointer to the same editor.
    std::unique_ptr<GXEdit> m_pEdit;
};
} // namespace

TEST_F(GGtkPageWidgetTest, ThePageAndItsElementsDrawInTheWidgetAndTakeItsPressesFocusAndTooltip)
{
    // Page point (100, 100) lies in the object, which spans 72 to 216 across and 72 to 144 down.
    EXPECT_EQ(PixelAt(8 + 100, 8 + 100), OpaquePixel(m_pObject->m_FillColor));
    // At 300 points across, the place is right of the object's edge at 216, on the bare page.
    EXPECT_NE(PixelAt(8 + 300, 8 + 100), OpaquePixel(m_pObject->m_FillColor));

    // Page point (36, 216) is left of the object. The page reports positions in inches, so 36 / 72
    // = 0.5 and 216 / 72 = 3.0 are expected below.
    Press(8 + 36, 8 + 216);
    ASSERT_TRUE(GtkTest::RunLoopUntil([this] { return Pressed() != nullptr; }));
    const SXMouseState& onPage = *Pressed();
    EXPECT_NEAR(onPage.m_Point.x, 0.5, 1e-6);
    EXPECT_NEAR(onPage.m_Point.y, 3.0, 1e-6);
    EXPECT_EQ(onPage.m_nButton, 1);
    EXPECT_TRUE(gtk_widget_is_focus(m_pWidget->GetArea()));

    // Pressed returns the first press it finds, so the one on the bare page must go before the
    // next is awaited.
    Page()->m_vMouseEvents.clear();
    Press(8 + 100, 8 + 100);
    ASSERT_TRUE(GtkTest::RunLoopUntil([this] { return Pressed() != nullptr; }));
    EXPECT_EQ(Pressed()->m_pResponder, m_pObject) << "the element under the press";

    Page()->OS_XShowTooltip(L"Column 1", SRealPoint{}, 0);
    // GTK returns a copy that the caller frees. After the tooltip is hidden the result is null, so
    // the later call leaves nothing to free.
    gchar* pTip = gtk_widget_get_tooltip_text(m_pWidget->GetArea());
    EXPECT_STREQ(pTip, "Column 1");
    g_free(pTip);
    Page()->OS_XHideTooltip();
    EXPECT_EQ(gtk_widget_get_tooltip_text(m_pWidget->GetArea()), nullptr);
}

// One editor kind at one scale, with the place and size its widget must have inside the page
// widget.
struct SFrameCase
{
    const char* m_pName;
    EEditControlType m_eType;
    int m_nScale;                        // widget pixels to the page's point
    int m_nX, m_nY, m_nWidth, m_nHeight; // widget pixels
};

class GGtkEditorFrameTest : public GGtkPageWidgetTest, public testing::WithParamInterface<SFrameCase>
{
protected:
    // The case's editor opened at the case's scale, in a font whose line fits the smallest frame (the
    // floating editor grows only past what fits); the widget the overlay places, null without an editor.
    GtkWidget* OpenTheCasesEditor(GGtkFieldEditor** ppPeer)
    {
        const SFrameCase& c = GetParam();
        if (c.m_nScale != 1)
        {
            // At scale 2 this gives 816 + 352 = 1168 by 616 + 264 = 880, which is the page of 576
            // x 432 points doubled plus 8 pixels on each side.
            gtk_window_resize(GTK_WINDOW(m_pWindow), 816 + 352 * (c.m_nScale - 1),
                              616 + 264 * (c.m_nScale - 1));
            EXPECT_TRUE(GtkTest::RunLoopUntil([this, &c] { return m_pWidget->GetScale() == c.m_nScale; }));
        }
        // Set before Open, which passes this font to the editor.
        m_pObject->m_fontSpec.m_nFontSize = 9;
        *ppPeer = Open(c.m_eType, false, L"12");
        if (*ppPeer == nullptr)
            return nullptr;
        // A single line's text widget is placed by itself. For the other two kinds the text widget
        // sits in a parent, and the parent is what carries the frame.
        return c.m_eType != kEditControlSingleLine ? gtk_widget_get_parent((*ppPeer)->GetTextWidget())
                                                   : (*ppPeer)->GetTextWidget();
    }
};

// The object's view stands at (80, 80) in the widget at scale 1, at (152, 152) at scale 2, where the page
// of 8 x 6 inches fills a widget of 1168 x 880; the given rectangle is 60 x 18 points at its corner. The
// editor is given exactly its frame, whatever its own least size: the cell's neighbours stay uncovered.
TEST_P(GGtkEditorFrameTest, EachKindStandsAtItsFrameAndTakesTheFocus)
{
    const SFrameCase& c = GetParam();
    GGtkFieldEditor* pPeer = nullptr;
    GtkWidget* pTop = OpenTheCasesEditor(&pPeer);
    ASSERT_NE(pPeer, nullptr);
    // The floating editor's margins place it in its host view, on the layer over the page's frame.
    GtkWidget* pLayer = pPeer->GetHost() != nullptr ? gtk_widget_get_parent(pPeer->GetHost()) : nullptr;
    // Margins count from the widget that holds the child. Only the floating editor stands in a
    // layer with an offset of its own, so for the other kinds the offset is 0 and their own
    // margins are the whole position.
    const int nLayerX = pLayer != nullptr ? gtk_widget_get_margin_start(pLayer) : 0;
    const int nLayerY = pLayer != nullptr ? gtk_widget_get_margin_top(pLayer) : 0;
    // Margins and size request are what the overlay is told; the allocation checked further down
    // is what the widget was really given. The two can differ when a widget's least size is larger
    // than its frame.
    EXPECT_EQ(gtk_widget_get_margin_start(pTop) + nLayerX, c.m_nX);
    EXPECT_EQ(gtk_widget_get_margin_top(pTop) + nLayerY, c.m_nY);
    gint nWidth = 0;
    gint nHeight = 0;
    gtk_widget_get_size_request(pTop, &nWidth, &nHeight);
    EXPECT_EQ(std::make_pair(nWidth, nHeight), std::make_pair(c.m_nWidth, c.m_nHeight));
    // Where the widget is in the page widget and the size it was given.
    const std::vector<int> vFrame{c.m_nX, c.m_nY, c.m_nWidth, c.m_nHeight};
    // Kept outside the wait so that, after a timeout, the comparison below prints the last frame
    // seen. The wait's own result can therefore be ignored.
    std::vector<int> vGiven;
    GtkTest::RunLoopUntil(
        [&]
        {
            GtkAllocation a{};
            gtk_widget_get_allocation(pTop, &a);
            gint x = -1;
            gint y = -1;
            gtk_widget_translate_coordinates(pTop, m_pWidget->GetWidget(), 0, 0, &x, &y);
            vGiven = {x, y, a.width, a.height};
            return vGiven == vFrame;
        });
    EXPECT_EQ(vGiven, vFrame);
    EXPECT_TRUE(gtk_widget_is_focus(pPeer->GetTextWidget()));
    // Of the three kinds only the floating one has a host view.
    EXPECT_EQ(pPeer->GetHost() != nullptr, c.m_eType == kEditControlFloating);
    m_pEdit->OSDestroy();
    // The area must not have taken the focus once the floating editor is gone. For the other kinds
    // the second operand is false, so the check passes wherever the focus went.
    EXPECT_FALSE(gtk_widget_is_focus(m_pWidget->GetArea()) && c.m_eType == kEditControlFloating)
        << "the floating editor leaves the window without a focus";
}

// The frames follow from the 60 x 18 rectangle at (80, 80). The single line is inset by 4 at the
// left and right and 2 at the top: 84, 82, 60 - 8 = 52, 18 - 2 = 16. The multi-line one reaches
// out by 1 at the sides and 2 above and below: 79, 78, 62, 22. The floating one keeps the
// rectangle. At scale 2 the corner is at (152, 152) and each inset and size doubles, so the single
// line stands at 160, 156 with 104 x 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, GGtkEditorFrameTest,
    testing::Values(SFrameCase{"singleLine", kEditControlSingleLine, 1, 84, 82, 52, 16},
                    SFrameCase{"multiLine", kEditControlMultiLine, 1, 79, 78, 62, 22},
                    SFrameCase{"floating", kEditControlFloating, 1, 80, 80, 60, 18},
                    SFrameCase{"singleLineAtScale2", kEditControlSingleLine, 2, 160, 156, 104, 32},
                    SFrameCase{"multiLineAtScale2", kEditControlMultiLine, 2, 150, 148, 124, 44},
                    SFrameCase{"floatingAtScale2", kEditControlFloating, 2, 152, 152, 120, 36}),
    [](const testing::TestParamInfo<SFrameCase>& info) { return info.param.m_pName; });

// The page arranged under an open edit moves its object: the editor's widget goes with its field, by the
// same pixels, rather than standing over whatever comes to the object's old place.
TEST_P(GGtkEditorFrameTest, EachKindFollowsItsObjectWhenTheObjectMoves)
{
    const SFrameCase& c = GetParam();
    GGtkFieldEditor* pPeer = nullptr;
    GtkWidget* pTop = OpenTheCasesEditor(&pPeer);
    ASSERT_NE(pPeer, nullptr);
    // Measured afresh at each call, because the overlay moves the widget in a later layout pass
    // and not within SetXBounds.
    const auto Place = [&]
    {
        gint x = -1;
        gint y = -1;
        gtk_widget_translate_coordinates(pTop, m_pWidget->GetWidget(), 0, 0, &x, &y);
        return std::make_pair(x, y);
    };
    // The starting place must be reached before the object moves; otherwise a late first layout
    // could be taken for the move.
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return Place() == std::make_pair(c.m_nX, c.m_nY); }));

    m_pObject->SetXBounds(Rect(72 + 100, 72 + 150, 216 + 100, 144 + 150));
    // The object moves by points, the widget by pixels. At scale 2 the floating editor goes from
    // (152, 152) to (152 + 200, 152 + 300) = (352, 452).
    const std::pair<gint, gint> moved{c.m_nX + 100 * c.m_nScale, c.m_nY + 150 * c.m_nScale};
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return Place() == moved; }))
        << "at " << Place().first << ", " << Place().second;
    // Moving the widget must not cost it the focus, or the user's typing would stop reaching the
    // edit.
    EXPECT_TRUE(gtk_widget_is_focus(pPeer->GetTextWidget()));
    m_pEdit->OSDestroy();
}

// The object's corner is 72 points in from the page's left and top: the floating editor may grow to the
// page's other edges less the text margin of 0.07 inches.
TEST_F(GGtkPageWidgetTest, TheFloatingEditorGrowsWithItsTextUpToThePagesEdgesLessTheMargin)
{
    // Sixty lines are far more than the room below the object can hold, so the height runs into
    // its limit.
    cppstring sText;
    for (int i = 0; i < 60; ++i)
        sText += L"line\n";
    GGtkFieldEditor* pPeer = Open(kEditControlFloating, false, sText);
    ASSERT_NE(pPeer, nullptr);
    // The page is 8 x 72 = 576 points wide and 6 x 72 = 432 high, and the margin is 0.07 x 72 =
    // 5.04 points. That leaves 498.96 across and 354.96 down; the widget's limits of 499 and 355
    // below are these in whole pixels.
    EXPECT_NEAR(m_pEdit->GetEditor()->m_fLargestWidth, 576 - 72 - 5.04, 1e-9);
    EXPECT_NEAR(m_pEdit->GetEditor()->m_fLargestHeight, 432 - 72 - 5.04, 1e-9);
    GtkWidget* pTop = gtk_widget_get_parent(pPeer->GetTextWidget());
    GtkAllocation a{};
    // The editor grows as GTK lays it out again, so the height is awaited. The wait accepts any
    // height from 355 up, and the equality after it then rules out a larger one.
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            gtk_widget_get_allocation(pTop, &a);
            return a.height >= 355;
        }));
    EXPECT_EQ(a.height, 355) << "sixty lines are taller than the room below";
    // Short lines need little width, so only the bounds are checked: no narrower than the 60 it
    // opened with and no wider than the limit.
    EXPECT_GE(a.width, 60);
    EXPECT_LE(a.width, 499);
}

// One key pressed in one kind of editor, with the state before it and the text, caret and report
// expected after it.
struct SKeyCase
{
    const char* m_pName;
    EEditControlType m_eType;
    bool m_bMonitor;
    const wchar_t* m_pText;
    // The selection before the key; equal values mean a bare caret.
    long m_nStart, m_nEnd;
    guint m_nKeyval;
    EKeyboardEvent m_eReported; // none: the key is the editor's own
    const wchar_t* m_pTextAfter;
    // One number is enough, since after each listed key nothing is left selected.
    long m_nCaretAfter;
};

class GGtkEditorKeyTest : public GGtkPageWidgetTest, public testing::WithParamInterface<SKeyCase>
{
};

// A key typed into an editor acts once: on the text as the widget shows it, or reported to the element.
TEST_P(GGtkEditorKeyTest, EachKeyActsOnceOnTheTextOrIsReported)
{
    const SKeyCase& c = GetParam();
    GGtkFieldEditor* pPeer = Open(c.m_eType, c.m_bMonitor, c.m_pText);
    ASSERT_NE(pPeer, nullptr);
    // The selection is set through the editor and later read back both from the widget and from
    // the editor, so a difference between the two shows up.
    m_pEdit->OSSetSelection(c.m_nStart, c.m_nEnd);
    GtkTest::PressKey(GTK_WINDOW(m_pWindow), c.m_nKeyval);
    // An empty list shows that the editor kept the key to itself; a list of exactly one shows that
    // it was reported once, not twice.
    if (c.m_eReported == kKeyNone)
        EXPECT_TRUE(m_pObject->m_vKeys.empty());
    else
        EXPECT_EQ(m_pObject->m_vKeys, std::vector<EKeyboardEvent>{c.m_eReported});
    // What the widget shows, and what the editor holds.
    GtkWidget* pText = pPeer->GetTextWidget();
    std::string sShown;
    gint nCaret = -1;
    gint nBound = -1;
    // The single line is a GtkEntry and the other kinds are text views, and GTK reads text and
    // caret differently for each.
    if (GTK_IS_ENTRY(pText))
    {
        sShown = gtk_entry_get_text(GTK_ENTRY(pText));
        // GTK returns false when nothing is selected; both ends are then taken from the cursor's
        // position.
        if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(pText), &nCaret, &nBound))
            nCaret = nBound = gtk_editable_get_position(GTK_EDITABLE(pText));
    }
    else
    {
        GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(pText));
        sShown = GtkTest::BufferText(pBuffer);
        GtkTextIter at;
        // A text buffer marks the caret and the other end of the selection separately; equal
        // offsets mean that nothing is selected.
        gtk_text_buffer_get_iter_at_mark(pBuffer, &at, gtk_text_buffer_get_insert(pBuffer));
        nCaret = gtk_text_iter_get_offset(&at);
        gtk_text_buffer_get_iter_at_mark(pBuffer, &at, gtk_text_buffer_get_selection_bound(pBuffer));
        nBound = gtk_text_iter_get_offset(&at);
    }
    EXPECT_EQ(sShown, GtkTest::Narrow(c.m_pTextAfter));
    // The same expected number on both sides checks the caret and, at once, that no selection
    // remains.
    EXPECT_EQ(std::make_pair(nCaret, nBound), std::make_pair(int(c.m_nCaretAfter), int(c.m_nCaretAfter)));
    EXPECT_EQ(m_pEdit->OSGetText(), c.m_pTextAfter);
    long nStart = -1;
    long nEnd = -1;
    m_pEdit->OSGetSelection(&nStart, &nEnd);
    EXPECT_EQ(std::make_pair(nStart, nEnd), std::make_pair(c.m_nCaretAfter, c.m_nCaretAfter));
}

// A table cell with monitoring, and a text object's editor and an annotation's without: the two lines of
// the text are alike, so Up and Down keep the caret's column.
namespace
{
// Short names that keep the table of cases readable.
constexpr auto kCell = kEditControlSingleLine;
constexpr auto kText = kEditControlMultiLine;
constexpr auto kNote = kEditControlFloating;
} // namespace
// In a cell a key is reported when it has nothing to do in the text: Left from 2 moves to 1, but
// Left at 0 is passed on. With "12" selected, Left only collapses the selection to 0 and is not
// reported. In "abc\nabc" the second line starts at offset 4, so offset 5 is its column 1: Up goes
// to 1, Home to 4 and End to 7. Return and Tab are reported by a cell but typed into a text or a
// note.
INSTANTIATE_TEST_SUITE_P(
    Cases, GGtkEditorKeyTest,
    testing::Values(
        SKeyCase{"cellLeft", kCell, true, L"abcd", 2, 2, GDK_KEY_Left, kKeyNone, L"abcd", 1},
        SKeyCase{"cellLeftOverSelection", kCell, true, L"12", 0, 2, GDK_KEY_Left, kKeyNone, L"12", 0},
        SKeyCase{"cellLeftAtStart", kCell, true, L"12", 0, 0, GDK_KEY_Left, kKeyLeft, L"12", 0},
        SKeyCase{"cellRight", kCell, true, L"abcd", 2, 2, GDK_KEY_Right, kKeyNone, L"abcd", 3},
        SKeyCase{"cellRightAtEnd", kCell, true, L"12", 2, 2, GDK_KEY_Right, kKeyRight, L"12", 2},
        SKeyCase{"cellUp", kCell, true, L"abcd", 2, 2, GDK_KEY_Up, kKeyUp, L"abcd", 2},
        SKeyCase{"cellDown", kCell, true, L"abcd", 2, 2, GDK_KEY_Down, kKeyDown, L"abcd", 2},
        SKeyCase{"cellHome", kCell, true, L"abcd", 2, 2, GDK_KEY_Home, kKeyNone, L"abcd", 0},
        SKeyCase{"cellEnd", kCell, true, L"abcd", 2, 2, GDK_KEY_End, kKeyNone, L"abcd", 4},
        SKeyCase{"cellEscape", kCell, true, L"abcd", 2, 2, GDK_KEY_Escape, kKeyCancel, L"abcd", 2},
        SKeyCase{"cellReturn", kCell, true, L"abcd", 2, 2, GDK_KEY_Return, kKeyReturn, L"abcd", 2},
        SKeyCase{"cellKeypadEnter", kCell, true, L"abcd", 2, 2, GDK_KEY_KP_Enter, kKeyReturn, L"abcd", 2},
        SKeyCase{"cellTab", kCell, true, L"abcd", 2, 2, GDK_KEY_Tab, kKeyTab, L"abcd", 2},
        SKeyCase{"cellBackSpace", kCell, true, L"abcd", 2, 2, GDK_KEY_BackSpace, kKeyNone, L"acd", 1},
        SKeyCase{"cellDelete", kCell, true, L"abcd", 2, 2, GDK_KEY_Delete, kKeyNone, L"abd", 2},
        SKeyCase{"cellLetter", kCell, true, L"abcd", 2, 2, GDK_KEY_x, kKeyNone, L"abxcd", 3},
        SKeyCase{"textLeft", kText, false, L"abc\nabc", 5, 5, GDK_KEY_Left, kKeyNone, L"abc\nabc", 4},
        SKeyCase{"textRight", kText, false, L"abc\nabc", 5, 5, GDK_KEY_Right, kKeyNone, L"abc\nabc", 6},
        SKeyCase{"textUp", kText, false, L"abc\nabc", 5, 5, GDK_KEY_Up, kKeyNone, L"abc\nabc", 1},
        SKeyCase{"textDown", kText, false, L"abc\nabc", 1, 1, GDK_KEY_Down, kKeyNone, L"abc\nabc", 5},
        SKeyCase{"textHome", kText, false, L"abc\nabc", 5, 5, GDK_KEY_Home, kKeyNone, L"abc\nabc", 4},
        SKeyCase{"textEnd", kText, false, L"abc\nabc", 5, 5, GDK_KEY_End, kKeyNone, L"abc\nabc", 7},
        SKeyCase{"textReturn", kText, false, L"abc\nabc", 5, 5, GDK_KEY_Return, kKeyNone, L"abc\na\nbc", 6},
        SKeyCase{"textTab", kText, false, L"abc\nabc", 5, 5, GDK_KEY_Tab, kKeyNone, L"abc\na\tbc", 6},
        SKeyCase{"textBackSpace", kText, false, L"abc\nabc", 5, 5, GDK_KEY_BackSpace, kKeyNone, L"abc\nbc",
                 4},
        SKeyCase{"textDelete", kText, false, L"abc\nabc", 5, 5, GDK_KEY_Delete, kKeyNone, L"abc\nac", 5},
        SKeyCase{"textLetter", kText, false, L"abc\nabc", 5, 5, GDK_KEY_x, kKeyNone, L"abc\naxbc", 6},
        SKeyCase{"noteLeft", kNote, false, L"abc", 2, 2, GDK_KEY_Left, kKeyNone, L"abc", 1},
        SKeyCase{"noteRight", kNote, false, L"abc", 1, 1, GDK_KEY_Right, kKeyNone, L"abc", 2},
        SKeyCase{"noteReturn", kNote, false, L"abc", 1, 1, GDK_KEY_Return, kKeyNone, L"a\nbc", 2},
        SKeyCase{"noteTab", kNote, false, L"abc", 1, 1, GDK_KEY_Tab, kKeyNone, L"a\tbc", 2}),
    [](const testing::TestParamInfo<SKeyCase>& info) { return info.param.m_pName; });

TEST_F(GGtkPageWidgetTest, ASingleLineWithoutMonitoringEndsByItsMovementsAndTypingLeavesTheDocumentClean)
{
    // GDK_KEY_ISO_Left_Tab is the key value X gives for Shift and Tab together.
    const std::pair<guint, EKeyboardEvent> kEnds[] = {
        {GDK_KEY_Return, kKeyReturn}, {GDK_KEY_Tab, kKeyTab}, {GDK_KEY_ISO_Left_Tab, kKeyBackTab}};
    for (const auto& [nKeyval, eMovement] : kEnds)
    {
        ASSERT_NE(Open(kEditControlSingleLine, false, L"12"), nullptr);
        // Cleared after the editor is open, so that only the typed key can set it again.
        Document()->m_bDirty = false;
        Key(GDK_KEY_3);
        // The editor opens with its caret at the end, so the 3 is added after "12".
        EXPECT_EQ(m_pEdit->OSGetText(), L"123");
        EXPECT_FALSE(Document()->m_bDirty);
        // Only the movement key typed next may be in the list when it is compared.
        m_pObject->m_vKeys.clear();
        Key(nKeyval);
        EXPECT_EQ(m_pObject->m_vKeys, std::vector<EKeyboardEvent>{eMovement});
        // The recording object leaves the editor open on a movement, so the pass ends it before
        // the next one opens another.
        m_pEdit->OSDestroy();
    }
}

TEST_F(GGtkPageWidgetTest, TypingInATextMarksTheDocumentAndThreeRunsRoundTripThroughTheBuffersTags)
{
    GGtkFieldEditor* pPeer = Open(kEditControlMultiLine, false, L"");
    ASSERT_NE(pPeer, nullptr);
    GStyledText text;
    text.m_sText = L"redboldsmall";
    GFontSpec plain = m_pObject->m_fontSpec;
    GFontSpec red = plain;
    red.m_Color = GXColor::GetStandardColor(kColorRed);
    GFontSpec bold = plain;
    bold.m_Styles.m_bBold = true;
    GFontSpec small = plain;
    small.m_nFontSize = 8;
    // A run goes from its first offset up to but not including its second: "red" is 0 to 3, "bold"
    // 3 to 7 and "small" 7 to 12. The runs join without a gap and cover the whole text.
    text.m_StyleRuns = {GStyleRun(0, 3, red), GStyleRun(3, 7, bold), GStyleRun(7, 12, small)};
    m_pEdit->OSSetStyledText(text);
    // Read from the widget's buffer, so this checks that the fonts survive the way into tags and
    // back.
    const GStyledText shown = pPeer->ReadStyledText();
    EXPECT_EQ(shown.m_sText, text.m_sText);
    EXPECT_EQ(shown.m_StyleRuns, text.m_StyleRuns);

    Document()->m_bDirty = false;
    // Offset 3 is the border between the red and the bold run. A letter typed there belongs to the
    // run before it, so red becomes "redx", 0 to 4.
    m_pEdit->OSSetSelection(3, 3);
    Key(GDK_KEY_x);
    EXPECT_EQ(m_pEdit->OSGetText(), L"redxboldsmall");
    EXPECT_TRUE(Document()->m_bDirty);
    // A save while editing takes each run once.
    GStyledText saved = text;
    m_pEdit->OSGetStyledText(&saved);
    EXPECT_EQ(saved.m_sText, L"redxboldsmall");
    // The typed letter widened the red run; a fourth run would mean it was stored as one of its
    // own.
    EXPECT_EQ(saved.m_StyleRuns.size(), 3u);
    EXPECT_EQ(pPeer->ReadStyledText().m_StyleRuns, saved.m_StyleRuns) << "typed text shows in its run's font";

    // Keys typed one by one inside a run and at the end, then the whole text doubled with the keys of copy
    // and paste: the buffer keeps one tag a font and shows the runs the object stores.
    GtkTextTagTable* pTags =
        gtk_text_buffer_get_tag_table(gtk_text_view_get_buffer(GTK_TEXT_VIEW(pPeer->GetTextWidget())));
    const gint nTags = gtk_text_tag_table_get_size(pTags);
    // One tag for each of the three fonts. The count is compared again after typing and pasting,
    // since a tag added per key would make the table grow with the length of the edit.
    EXPECT_EQ(nTags, 3);
    GtkWindow* pWindow = GTK_WINDOW(m_pWindow);
    // In "redxboldsmall" offset 6 lies after "redxbo", inside the bold run of 4 to 8, so the forty
    // letters widen that run.
    m_pEdit->OSSetSelection(6, 6);
    for (int i = 0; i < 40; ++i)
        GtkTest::PressKey(pWindow, GDK_KEY_o);
    // The text has 13 + 40 = 53 characters here, so 1000 is past its end; the letters that follow
    // are expected at the end, in the small font.
    m_pEdit->OSSetSelection(1000, -1);
    for (int i = 0; i < 40; ++i)
        GtkTest::PressKey(pWindow, GDK_KEY_l);
    const cppstring sTyped = L"redxbo" + cppstring(40, L'o') + L"ldsmall" + cppstring(40, L'l');
    ASSERT_EQ(m_pEdit->OSGetText(), sTyped);
    EXPECT_EQ(gtk_text_tag_table_get_size(pTags), nTags) << "no tag for a key";
    // The keys select all, copy, go to the end and paste. Going to the end also drops the
    // selection, so the paste adds to the text and does not replace it.
    GtkTest::PressKey(pWindow, GDK_KEY_a, GDK_CONTROL_MASK);
    GtkTest::PressKey(pWindow, GDK_KEY_c, GDK_CONTROL_MASK);
    GtkTest::PressKey(pWindow, GDK_KEY_End, GDK_CONTROL_MASK);
    GtkTest::PressKey(pWindow, GDK_KEY_v, GDK_CONTROL_MASK);
    // GTK fetches the clipboard asynchronously, so the paste may come after the key press has
    // returned. The text has 6 + 40 + 7 + 40 = 93 characters and must reach 186.
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return m_pEdit->OSGetText().size() == 2 * sTyped.size(); }));
    EXPECT_EQ(m_pEdit->OSGetText(), sTyped + sTyped);
    EXPECT_EQ(gtk_text_tag_table_get_size(pTags), nTags) << "no tag for a paste";
    m_pEdit->OSGetStyledText(&saved);
    // The pasted text takes the font typing takes at the end.
    const unsigned long nRed = 4;
    // The bold run now holds its 4 letters and the forty typed ones, so it goes from 4 to 48. The
    // small run takes the remaining 45 and the 93 pasted, from 48 to 186.
    const unsigned long nBold = nRed + 44;
    EXPECT_EQ(saved.m_StyleRuns,
              (std::vector<GStyleRun>{GStyleRun(0, nRed, red), GStyleRun(nRed, nBold, bold),
                                      GStyleRun(nBold, 2 * sTyped.size(), small)}));
    EXPECT_EQ(pPeer->ReadStyledText().m_StyleRuns, saved.m_StyleRuns);

    // Pasted again at the start, the copy takes the red run's font alone: the tags a paste copies stay off.
    GtkTest::PressKey(pWindow, GDK_KEY_Home, GDK_CONTROL_MASK);
    GtkTest::PressKey(pWindow, GDK_KEY_v, GDK_CONTROL_MASK);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return m_pEdit->OSGetText().size() == 3 * sTyped.size(); }));
    m_pEdit->OSGetStyledText(&saved);
    // The 93 characters pasted in front all join the red run, which now ends at 93 + 4 = 97. The
    // bold run follows up to 93 + 48 = 141 and the small one up to 3 x 93 = 279.
    EXPECT_EQ(saved.m_StyleRuns,
              (std::vector<GStyleRun>{GStyleRun(0, sTyped.size() + nRed, red),
                                      GStyleRun(sTyped.size() + nRed, sTyped.size() + nBold, bold),
                                      GStyleRun(sTyped.size() + nBold, 3 * sTyped.size(), small)}));
    EXPECT_EQ(pPeer->ReadStyledText().m_StyleRuns, saved.m_StyleRuns);
    EXPECT_EQ(gtk_text_tag_table_get_size(pTags), nTags);
}

TEST_F(GGtkPageWidgetTest, APressOutsideTheFloatingEditorEndsTheEditAndKeepsTheText)
{
    // The caret stands at the end of the opened text, so the "s" typed next makes it "notes".
    ASSERT_NE(Open(kEditControlFloating, false, L"note"), nullptr);
    Key(GDK_KEY_s);
    // The place is outside the editor at (80, 80), and also below the page, which ends at 8 + 432
    // = 440 pixels.
    Press(600, 500);
    // The object adds an entry when its edit is ended, so a non-empty list is the sign that the
    // press has been handled.
    ASSERT_TRUE(GtkTest::RunLoopUntil([this] { return !m_pObject->m_vKept.empty(); }));
    EXPECT_EQ(m_pObject->m_vKept, std::vector<cppstring>{L"notes"});
    EXPECT_FALSE(m_pEdit->IsEditing());
    EXPECT_EQ(Pressed(), nullptr) << "the press went to the editor's host, not the page";
}

namespace
{
void OnDataReceived(GtkWidget*, GdkDragContext* pContext, gint, gint, GtkSelectionData* pData, guint,
                    guint nTime, gpointer pReceived)
{
    // GTK reports a negative length when no data could be had; the test for more than 0 also keeps
    // such a value out of the conversion to size_t.
    const gint nLength = gtk_selection_data_get_length(pData);
    if (nLength > 0)
        static_cast<std::string*>(pReceived)->assign(
            reinterpret_cast<const char*>(gtk_selection_data_get_data(pData)),
            static_cast<std::size_t>(nLength));
    gtk_drag_finish(pContext, TRUE, FALSE, nTime);
}
} // namespace

TEST_F(GGtkPageWidgetTest, ADragOfDataObjectsCarriesTheIDsToADropTargetAndReturnsWhenItEnds)
{
    // A second window takes drops of data objects.
    GtkWidget* pTarget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(pTarget), 200, 200);
    gtk_window_move(GTK_WINDOW(pTarget), 900, 100);
    // The flag limits the target to drags that start in this program. The cast is needed because
    // the struct's field is not const, although the string is only read.
    GtkTargetEntry entry{const_cast<gchar*>("QBX_DragType_DataObjects"), GTK_TARGET_SAME_APP, 0};
    gtk_drag_dest_set(pTarget, GTK_DEST_DEFAULT_ALL, &entry, 1, GDK_ACTION_COPY);
    std::string sReceived;
    g_signal_connect(pTarget, "drag-data-received", G_CALLBACK(OnDataReceived), &sReceived);
    gtk_widget_show_all(pTarget);
    ASSERT_TRUE(GtkTest::RunLoopUntil([pTarget] { return gtk_widget_get_mapped(pTarget); }));
    gint nTargetX = 0;
    gint nTargetY = 0;
    gdk_window_get_origin(gtk_widget_get_window(pTarget), &nTargetX, &nTargetY);

    // The user presses on the element, moves over the other window and lets go there.
    gdk_test_simulate_button(Top(), 100, 100, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
    GtkTest::RunLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    // OS_XBeginDataDrag returns only when the drag is over, so the rest of the gesture must come
    // from a timer that fires while the drag runs. The callback gets a single pointer, hence the
    // struct, which lives on this stack frame and must outlast the timer.
    struct SScript
    {
        GdkWindow* m_pTarget;
    } script{gtk_widget_get_window(pTarget)};
    // Late enough for the drag to have its grab on a busy machine.
    g_timeout_add(
        500,
        [](gpointer p) -> gboolean
        {
            GdkWindow* pWindow = static_cast<SScript*>(p)->m_pTarget;
            // GDK's simulated press also warps the pointer, which is what brings the drag over the
            // target window before the release.
            gdk_test_simulate_button(pWindow, 90, 90, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
            // The state of a release names the button as still held, as X reports it.
            gdk_test_simulate_button(pWindow, 100, 100, 1, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE);
            return G_SOURCE_REMOVE;
        },
        &script);
    GDragInfo drag;
    drag.SetObjectIDs({7, 9});
    m_pObject->m_vLocalDragOperations = {kDragOperationCopy};
    m_pObject->OS_XBeginDataDrag(SXMouseState(), drag, L"multi_column", SRealPoint{});
    // The data may arrive after the drag has returned. OnDataReceived leaves the string empty
    // unless it got data, so a non-empty one means the IDs are here.
    GtkTest::RunLoopUntil([&] { return !sReceived.empty(); }, std::chrono::seconds(10));
    gtk_widget_destroy(pTarget);

    plist_t pList = nullptr;
    // The payload is a binary property list. If nothing arrived or it cannot be parsed, pList
    // stays null and the assertion below ends the test.
    plist_from_bin(sReceived.data(), static_cast<uint32_t>(sReceived.size()), &pList);
    ASSERT_NE(pList, nullptr);
    // Asserted before the items are fetched by index; the order of the IDs counts as well as their
    // number.
    ASSERT_EQ(plist_array_get_size(pList), 2u);
    uint64_t nFirst = 0;
    uint64_t nSecond = 0;
    plist_get_uint_val(plist_array_get_item(pList, 0), &nFirst);
    plist_get_uint_val(plist_array_get_item(pList, 1), &nSecond);
    // Frees the array together with its items, so the numbers are read out first.
    plist_free(pList);
    EXPECT_EQ(std::make_pair(nFirst, nSecond), std::make_pair(uint64_t(7), uint64_t(9)));
}

namespace
{
// A graph's axis stand-in: it takes data objects dropped anywhere on it, copying.
class ColumnTarget : public TestPageObject
{
public:
    explicit ColumnTarget(GStdObject* pParent) : TestPageObject(pParent)
    {
        GXElementArea area;
        // In inches from the object's corner. The test gives the object 144 x 72 points, which is
        // 2 x 1 inches, so the area covers all of it.
        area.m_Rect = GRealRect(0, 0, 2, 1);
        area.m_nPriority = 1;
        area.m_nDropOperation = kDragOperationCopy;
        area.m_vDropDataTypes = {kDataTypeDataObjects};
        m_ElementAreas[L"A_Axis"] = area;
    }
    bool XDragOperationAllowedInArea(GDragInfo&, const cppstring&, const SXMouseState&) override
    {
        return true;
    }
    bool XDragPerformDropInArea(GDragInfo& drag, const cppstring&) override
    {
        // The pointer is null when the drag carries no object IDs; the drop is then still reported
        // as done, but nothing joins.
        if (drag.GetObjectIDs() != nullptr)
            m_vJoined.insert(m_vJoined.end(), drag.GetObjectIDs()->begin(), drag.GetObjectIDs()->end());
        return true;
    }
    std::vector<uint64_t> m_vJoined;
};
} // namespace

TEST_F(GGtkPageWidgetTest, WhereTwoObjectsOverlapTheFrontOnesPixelsShow)
{
    TestPageObject* pFront = AddObject(Rect(144, 108, 288, 180));
    pFront->m_bFill = true;
    pFront->m_FillColor = GXColor::GetStandardColor(kColorBlue);
    // The page at (8, 8): the back object covers 80 to 224 across, the front 152 to 296.
    EXPECT_EQ(PixelAt(100, 100), OpaquePixel(m_pObject->m_FillColor));
    // The front object covers 152 to 296 across and 116 to 188 down, the back one 80 to 224 and 80
    // to 152. So (200, 140) lies in both and must show the front colour, while (100, 100) is only
    // in the back one and (280, 170) only in the front one.
    EXPECT_EQ(PixelAt(200, 140), OpaquePixel(pFront->m_FillColor));
    EXPECT_EQ(PixelAt(280, 170), OpaquePixel(pFront->m_FillColor));
}

TEST_F(GGtkPageWidgetTest, AColumnDraggedFromOneObjectOntoAnotherOnThePageJoinsIt)
{
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run 1");
    // The drag carries this ID, so it has to belong to a column that exists in the data world.
    const uint64_t nColumn = pSet->AddNewColumn(L"Position")->GetID();
    auto* pTarget = new ColumnTarget(Page());
    Page()->InsertObject(pTarget, 0, false);
    pTarget->OS_XInitializeOSUIObject(Page());
    pTarget->SetXBounds(Rect(288, 72, 432, 144));
    // The source offers copy and move while the target's area declares copy, so the two have one
    // operation in common.
    m_pObject->m_vLocalDragOperations = {kDragOperationCopy, kDragOperationMove};

    // The user presses on the source, moves onto the target (widget 296 to 440 across) and lets go there.
    Press(100, 100);
    GtkTest::RunLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    // As in the drag to a second window, the timer supplies the rest of the gesture while
    // OS_XBeginDataDrag runs, and the struct must outlast it.
    struct SScript
    {
        GdkWindow* m_pWindow;
    } script{Top()};
    // Late enough for the drag to have its grab on a busy machine.
    g_timeout_add(
        500,
        [](gpointer p) -> gboolean
        {
            GdkWindow* pWindow = static_cast<SScript*>(p)->m_pWindow;
            // Both places lie in the target, which spans 296 to 440 across and 80 to 152 down in
            // the widget.
            gdk_test_simulate_button(pWindow, 350, 100, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
            gdk_test_simulate_button(pWindow, 360, 110, 1, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE);
            return G_SOURCE_REMOVE;
        },
        &script);
    GDragInfo drag;
    drag.SetObjectIDs({nColumn});
    m_pObject->OS_XBeginDataDrag(SXMouseState(), drag, L"multi_column", SRealPoint{});
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return !pTarget->m_vJoined.empty(); }, std::chrono::seconds(20)));
    // Equality with a list of one also shows that the drop was carried out once.
    EXPECT_EQ(pTarget->m_vJoined, std::vector<uint64_t>{nColumn});
    // Removes the data set this test added before the fixture is torn down.
    Brain()->m_pDataWorld->DestroyAllChildren();
}

namespace
{
// An element that presents a tree of one text node, as an element taking the accessible role does.
class AccessibleObject : public TestPageObject, public GAccessibleMixin
{
public:
    using TestPageObject::TestPageObject;
    // Each call makes a new node, so a rebuild brings a different tree with the same content.
    GAccNode* AccRebuildTreeSelf() override
    {
        auto* pNode = new GAccNode();
        pNode->m_nRole = kAccRoleText;
        pNode->m_Title = L"Reading";
        // In inches on the page, not on the object. The object covers 1 to 3 across and 1 to 2
        // down, so the node lies within it.
        pNode->m_Bounds = GRealRect(1.25, 1.25, 2.0, 1.5);
        return pNode;
    }
};

AtkObject* ChildOf(AtkObject* pObject, int nIndex)
{
    // ATK returns a new reference. It is dropped here so that callers need not do so, which means
    // the result is borrowed and holds only while something else keeps the child. No child at the
    // index gives null.
    AtkObject* pChild = atk_object_ref_accessible_child(pObject, nIndex);
    if (pChild != nullptr)
        g_object_unref(pChild);
    return pChild;
}

std::string AttributeOf(AtkObject* pObject, const char* pName)
{
    // Stays empty when the attribute is absent, so a comparison with a real value then fails and
    // nothing is dereferenced. The value is copied because freeing the set also frees its strings.
    std::string sValue;
    AtkAttributeSet* pSet = atk_object_get_attributes(pObject);
    for (GSList* p = pSet; p != nullptr; p = p->next)
    {
        const auto* pAttribute = static_cast<const AtkAttribute*>(p->data);
        if (std::string(pAttribute->name) == pName)
            sValue = pAttribute->value;
    }
    atk_attribute_set_free(pSet);
    return sValue;
}

GRealRect ExtentsOf(AtkObject* pObject)
{
    gint x = 0;
    gint y = 0;
    gint w = 0;
    gint h = 0;
    atk_component_get_extents(ATK_COMPONENT(pObject), &x, &y, &w, &h, ATK_XY_SCREEN);
    // ATK gives a corner and a size; the rectangle wants its right and bottom edges.
    return GRealRect(x, y, x + w, y + h);
}
} // namespace

TEST_F(GGtkPageWidgetTest, ThePageIsAGroupOfItsObjectsUnderTheAreaWithItsTitleNumberAndPress)
{
    Page()->m_sTitle = L"Motion";
    AtkObject* pArea = gtk_widget_get_accessible(m_pWidget->GetArea());
    // Asserted first, since the child at index 0 is used without a null check.
    ASSERT_EQ(atk_object_get_n_accessible_children(pArea), 1);
    AtkObject* pPage = ChildOf(pArea, 0);
    EXPECT_EQ(atk_object_get_parent(pPage), pArea);
    EXPECT_EQ(atk_object_get_role(pPage), ATK_ROLE_GROUPING);
    EXPECT_STREQ(atk_object_get_name(pPage), "Motion");
    EXPECT_STREQ(atk_object_get_description(pPage), "Page number 1");
    EXPECT_EQ(AttributeOf(pPage, "help"), "Page number 1. Motion.");
    EXPECT_EQ(AttributeOf(pPage, "roledescription"), "page");
    ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(pPage)), 1);
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(pPage), 0), "press");
    EXPECT_STREQ(atk_action_get_description(ATK_ACTION(pPage), 0), "View preferences for this page.");
    // A new title replaces the page's as it is.
    atk_object_set_name(pPage, "Forces and motion");
    EXPECT_EQ(Page()->m_sTitle, L"Forces and motion");

    // The page lies where the holder shows it; its object, a group, where the object's view is.
    const SXSystemRect frame = m_pWidget->pageFrameInScreenCoordinates();
    EXPECT_EQ(ExtentsOf(pPage), GRealRect(frame.x, frame.y, frame.x + frame.width, frame.y + frame.height));
    ASSERT_EQ(atk_object_get_n_accessible_children(pPage), 1);
    AtkObject* pObject = ChildOf(pPage, 0);
    EXPECT_EQ(atk_object_get_parent(pObject), pPage);
    EXPECT_EQ(atk_object_get_index_in_parent(pObject), 0);
    EXPECT_EQ(atk_object_get_role(pObject), ATK_ROLE_GROUPING);
    EXPECT_EQ(AttributeOf(pObject, "roledescription"), atk_role_get_localized_name(ATK_ROLE_GROUPING));
    EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(pObject)), 0);
    const double s = m_pWidget->GetScale();
    const GRealRect inObject = ExtentsOf(pObject);
    // The object starts 72 points into the page, and the scale turns points into pixels. One pixel
    // of tolerance allows for rounding to ATK's whole numbers.
    EXPECT_NEAR(inObject.left, frame.x + 72 * s, 1.0);
    EXPECT_NEAR(inObject.Width(), 144 * s, 1.0);
    // A point on the object finds it; one on the bare page the page; the object has no tree of its own.
    AtkObject* pHit =
        atk_component_ref_accessible_at_point(ATK_COMPONENT(pPage), static_cast<gint>(inObject.left) + 2,
                                              static_cast<gint>(inObject.top) + 2, ATK_XY_SCREEN);
    EXPECT_EQ(pHit, pObject);
    // The lookup by point returns a reference of its own, which is released after each hit.
    g_object_unref(pHit);
    // Two pixels in from the page's corner is on the page but well short of the object, which
    // begins 72 points in.
    pHit = atk_component_ref_accessible_at_point(ATK_COMPONENT(pPage), static_cast<gint>(frame.x) + 2,
                                                 static_cast<gint>(frame.y) + 2, ATK_XY_SCREEN);
    EXPECT_EQ(pHit, pPage);
    g_object_unref(pHit);
    EXPECT_EQ(atk_object_get_n_accessible_children(pObject), 0);
    EXPECT_EQ(atk_component_ref_accessible_at_point(ATK_COMPONENT(pObject), 0, 0, ATK_XY_SCREEN), nullptr);
}

TEST_F(GGtkPageWidgetTest, AnObjectsNewTreeBecomesItsViewsChildAndAGoneViewAnswersForNothing)
{
    auto* pAccessible = new AccessibleObject(Page());
    Page()->InsertObject(pAccessible, 0, false);
    pAccessible->OS_XInitializeOSUIObject(Page());
    pAccessible->SetXBounds(Rect(72, 72, 216, 144));
    AtkObject* pPage = ChildOf(gtk_widget_get_accessible(m_pWidget->GetArea()), 0);
    // The fixture's own object is the first child and the one just inserted is the second, at
    // index 1.
    ASSERT_EQ(atk_object_get_n_accessible_children(pPage), 2);
    AtkObject* pObject = ChildOf(pPage, 1);
    // ChildOf returns a borrowed pointer. This reference keeps the accessible element alive after
    // its object is deleted, as an assistive program would, and it is released at the end.
    g_object_ref(pObject);
    int nAdded = 0;
    g_signal_connect(
        pObject, "children-changed::add",
        G_CALLBACK(+[](AtkObject*, guint, gpointer, gpointer pCount) { ++*static_cast<int*>(pCount); }),
        &nAdded);

    pAccessible->AccRebuildTree();
    // Checked without running the loop: the signal must have been sent by the time the rebuild
    // returns.
    EXPECT_EQ(nAdded, 1);
    ASSERT_EQ(atk_object_get_n_accessible_children(pObject), 1);
    AtkObject* pTree = ChildOf(pObject, 0);
    EXPECT_STREQ(atk_object_get_name(pTree), "Reading");
    EXPECT_EQ(atk_object_get_role(pTree), ATK_ROLE_STATIC);
    // The node's page inches lie on the page where the holder shows it.
    const SXSystemRect frame = m_pWidget->pageFrameInScreenCoordinates();
    // Pixels to the inch here, since the node's bounds are in inches while the scale counts pixels
    // to the point.
    const double s = m_pWidget->GetScale() * 72;
    const GRealRect tree = ExtentsOf(pTree);
    // At scale 1 this is 1.25 x 72 = 90 pixels from the page's left edge, and the width is (2.0 -
    // 1.25) x 72 = 54.
    EXPECT_NEAR(tree.left, frame.x + 1.25 * s, 1.0);
    EXPECT_NEAR(tree.Width(), 0.75 * s, 1.0);
    // The point (0, 0) was not picked to lie on the node: once the object has a tree, it answers
    // with it for this point, where an object without one gives null.
    AtkObject* pHit = atk_component_ref_accessible_at_point(ATK_COMPONENT(pObject), 0, 0, ATK_XY_SCREEN);
    EXPECT_EQ(pHit, pTree);
    g_object_unref(pHit);
    // A rebuilt tree replaces the one before.
    pAccessible->AccRebuildTree();
    // Still one child after a second rebuild, so the old tree was taken away and the new one not
    // added beside it.
    EXPECT_EQ(atk_object_get_n_accessible_children(pObject), 1);
    EXPECT_NE(ChildOf(pObject, 0), nullptr);

    // The object goes; the element an assistive program still holds is defunct and leads nowhere.
    GStdObject::DeleteObject(Page(), pAccessible->GetID());
    EXPECT_EQ(atk_object_get_n_accessible_children(pPage), 1);
    AtkStateSet* pStates = atk_object_ref_state_set(pObject);
    EXPECT_TRUE(atk_state_set_contains_state(pStates, ATK_STATE_DEFUNCT));
    g_object_unref(pStates);
    EXPECT_EQ(atk_object_get_n_accessible_children(pObject), 0);
    EXPECT_EQ(atk_object_get_parent(pObject), nullptr);
    // Gives back the reference taken above, which was held to see what a defunct element answers.
    g_object_unref(pObject);
}

// ---- The pointer as the area's events tell it

namespace
{
// An event on the area as GDK hands it over, dispatched at once: the X server is not asked, and nothing
// the server sends meanwhile comes between.
void SendToArea(GtkWidget* pArea, GdkEventType eType, double x, double y, guint nState = 0,
                GdkNotifyType eDetail = GDK_NOTIFY_NONLINEAR, GdkCrossingMode eMode = GDK_CROSSING_NORMAL)
{
    // The event comes zeroed, so only the fields a test depends on are filled in below.
    GdkEvent* pEvent = gdk_event_new(eType);
    GdkWindow* pWindow = gtk_widget_get_window(pArea);
    // Keeps root and window coordinates apart: code that takes one for the other is off by 1000
    // and shows up in the test of the pointer's place.
    constexpr double kfRootOffset = 1000;
    switch (eType)
    {
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
        // The event owns its window and drops a reference when it is freed, so it must be given
        // one of its own.
        pEvent->crossing.window = GDK_WINDOW(g_object_ref(pWindow));
        pEvent->crossing.x = x;
        pEvent->crossing.y = y;
        pEvent->crossing.x_root = x + kfRootOffset;
        pEvent->crossing.y_root = y + kfRootOffset;
        pEvent->crossing.mode = eMode;
        pEvent->crossing.detail = eDetail;
        pEvent->crossing.state = nState;
        break;
    case GDK_MOTION_NOTIFY:
        pEvent->motion.window = GDK_WINDOW(g_object_ref(pWindow));
        pEvent->motion.x = x;
        pEvent->motion.y = y;
        pEvent->motion.x_root = x + kfRootOffset;
        pEvent->motion.y_root = y + kfRootOffset;
        pEvent->motion.state = nState;
        break;
    // Presses and releases come here; both use the button member of the event and always stand for
    // button 1.
    default:
        pEvent->button.window = GDK_WINDOW(g_object_ref(pWindow));
        pEvent->button.x = x;
        pEvent->button.y = y;
        pEvent->button.x_root = x + kfRootOffset;
        pEvent->button.y_root = y + kfRootOffset;
        pEvent->button.button = 1;
        pEvent->button.state = nState;
        break;
    }
    // Events that GDK delivers name their device, and handlers may ask for it, so the made-up one
    // names the default seat's pointer.
    gdk_event_set_device(pEvent,
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    // Runs the handlers before it returns, so a test can check the result on the next line without
    // running the loop.
    gtk_widget_event(pArea, pEvent);
    gdk_event_free(pEvent);
}

// One event sent to the area, and whether the hover timer must be running after it.
struct SPointerStep
{
    GdkEventType m_eType;
    // The buttons held just before the event, as in X: a release of button 1 still carries
    // GDK_BUTTON1_MASK.
    guint m_nState;
    GdkNotifyType m_eDetail;
    GdkCrossingMode m_eMode;
    bool m_bTimerAfter;
};

struct SPointerCase
{
    const char* m_pName;
    std::vector<SPointerStep> m_vSteps;
};

class GGtkPagePointerTest : public GGtkPageWidgetTest, public testing::WithParamInterface<SPointerCase>
{
};
} // namespace

constexpr GdkNotifyType kNonlinear = GDK_NOTIFY_NONLINEAR;
constexpr GdkCrossingMode kNormal = GDK_CROSSING_NORMAL;

// The page's hover timer runs while the pointer is over the area, and through a press that leaves it
// until its release.
TEST_P(GGtkPagePointerTest, TheHoverTimerFollowsThePointerOverTheArea)
{
    const auto* pPage = dynamic_cast<MCPage*>(Page()->GetView());
    ASSERT_NE(pPage, nullptr);
    // The real pointer may happen to be over the window when it is shown. This leave puts each
    // case in the same starting state, with no timer.
    SendToArea(m_pWidget->GetArea(), GDK_LEAVE_NOTIFY, 900, 300);
    ASSERT_EQ(pPage->overTimer(), nullptr);
    for (size_t i = 0; i < GetParam().m_vSteps.size(); ++i)
    {
        const SPointerStep& step = GetParam().m_vSteps[i];
        // The place moves by one pixel a step, so no two events of a case are at the same point.
        SendToArea(m_pWidget->GetArea(), step.m_eType, 100 + i, 100, step.m_nState, step.m_eDetail,
                   step.m_eMode);
        EXPECT_EQ(pPage->overTimer() != nullptr, step.m_bTimerAfter) << "step " << i;
        // The widget's own idea of the pointer must agree with the page's timer after each step,
        // not only at the end.
        EXPECT_EQ(m_pWidget->IsPointerOver(), step.m_bTimerAfter) << "step " << i;
    }
}

// A leave with button 1 held keeps the timer running, as a drag may go outside; its release then
// stops the timer, because the pointer is out. If an enter came before that release, the pointer
// is in again, so the timer goes on until a plain leave. A leave of kind inferior only goes into a
// child window and changes nothing. A leave caused by a grab stops the timer at once, even with
// button 1 held, and so does a leave with only button 3 held.
INSTANTIATE_TEST_SUITE_P(
    Sequences, GGtkPagePointerTest,
    testing::Values(SPointerCase{"InAndOut",
                                 {{GDK_ENTER_NOTIFY, 0, kNonlinear, kNormal, true},
                                  {GDK_LEAVE_NOTIFY, 0, kNonlinear, kNormal, false}}},
                    SPointerCase{"IntoAWindowInsideIsNoLeave",
                                 {{GDK_ENTER_NOTIFY, 0, kNonlinear, kNormal, true},
                                  {GDK_LEAVE_NOTIFY, 0, GDK_NOTIFY_INFERIOR, kNormal, true}}},
                    SPointerCase{"ALeftDragOutEndsWithItsRelease",
                                 {{GDK_ENTER_NOTIFY, 0, kNonlinear, kNormal, true},
                                  {GDK_LEAVE_NOTIFY, GDK_BUTTON1_MASK, kNonlinear, kNormal, true},
                                  {GDK_MOTION_NOTIFY, GDK_BUTTON1_MASK, kNonlinear, kNormal, true},
                                  {GDK_BUTTON_RELEASE, GDK_BUTTON1_MASK, kNonlinear, kNormal, false}}},
                    SPointerCase{"ADragThatComesBackGoesOnAfterTheRelease",
                                 {{GDK_ENTER_NOTIFY, 0, kNonlinear, kNormal, true},
                                  {GDK_LEAVE_NOTIFY, GDK_BUTTON1_MASK, kNonlinear, kNormal, true},
                                  {GDK_ENTER_NOTIFY, GDK_BUTTON1_MASK, kNonlinear, kNormal, true},
                                  {GDK_BUTTON_RELEASE, GDK_BUTTON1_MASK, kNonlinear, kNormal, true},
                                  {GDK_LEAVE_NOTIFY, 0, kNonlinear, kNormal, false}}},
                    SPointerCase{
                        "AGrabThatTakesThePointerEndsTheDrag",
                        {{GDK_ENTER_NOTIFY, 0, kNonlinear, kNormal, true},
                         {GDK_LEAVE_NOTIFY, GDK_BUTTON1_MASK, kNonlinear, GDK_CROSSING_GRAB, false}}},
                    SPointerCase{"OtherButtonsHeldAreNoDrag",
                                 {{GDK_ENTER_NOTIFY, 0, kNonlinear, kNormal, true},
                                  {GDK_LEAVE_NOTIFY, GDK_BUTTON3_MASK, kNonlinear, kNormal, false}}}),
    [](const testing::TestParamInfo<SPointerCase>& info) { return std::string(info.param.m_pName); });

TEST_F(GGtkPageWidgetTest, ThePointersPlaceIsTheLastEventsAndTheHoverPassAsksTheServerNothing)
{
    GtkWidget* pArea = m_pWidget->GetArea();
    Display* pDisplay = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    MCPage* pPage = dynamic_cast<MCPage*>(Page()->GetView());
    // The page sits at (8, 8) of the area, one point a pixel.
    const GdkEventType eTypes[] = {GDK_ENTER_NOTIFY, GDK_MOTION_NOTIFY, GDK_BUTTON_PRESS, GDK_LEAVE_NOTIFY};
    // Each kind of event must update the stored place, so each one is sent at a new x: 308, 318,
    // 328 and 338.
    for (size_t i = 0; i < std::size(eTypes); ++i)
    {
        const GdkEventType eType = eTypes[i];
        const double x = 308 + 10.0 * i;
        SendToArea(pArea, eType, x, 108);
        // The pass for the move may set a cursor; with the pointer still, nothing goes to the server.
        pPage->mouseOverTimer();
        SRealPoint inPage;
        SRealPoint onScreen;
        // Xlib numbers its requests in order, so an unchanged next number proves that neither the
        // query nor the hover pass sent one. A query to the server would cost a round trip at each
        // tick of the timer.
        const unsigned long nRequest = XNextRequest(pDisplay);
        ASSERT_TRUE(m_pWidget->PointerLocation(&inPage, &onScreen)) << eType;
        pPage->mouseOverTimer();
        EXPECT_EQ(XNextRequest(pDisplay), nRequest) << eType;
        // For the first event, 308 - 8 = 300 and 108 - 8 = 100 on the page. On the screen it is
        // 308 + 1000 = 1308 and 108 + 1000 = 1108, from the root offset of SendToArea.
        EXPECT_EQ(inPage, (SRealPoint{x - 8, 100})) << eType;
        EXPECT_EQ(onScreen, (SRealPoint{x + 1000, 1108})) << eType;
        // Ends the press before the next event, so that the leave is not taken for a drag going
        // out of the area.
        if (eType == GDK_BUTTON_PRESS)
            SendToArea(pArea, GDK_BUTTON_RELEASE, x, 108, GDK_BUTTON1_MASK);
    }
}
