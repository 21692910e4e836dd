// Editors in place in the program's window: while a text object's, a table cell's or an annotation's text
// is edited, Undo and Redo are the editor's own steps, back to the text the edit began with; an editor
// shows the whole of the text it edits, however long the user types it; and it lies over what it edits in
// either text direction of the desktop, showing on the screen what is typed into it.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "GGtkMainWindowTest.h"
#include "Graphs/GAxis.h"
#include "Pages/GPage.h"
#include "Pages/GUIText.h"
#include "Pages/GUITextAnnotation.h"
#include "Platform/Views/GGtkFieldEditor.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Views/GXFieldEditor.h"
#include "Platform/Views/GXView.h"
#include "Support/GtkTest.h"
#include "TablesMeters/GUIGauge.h"
#include "TablesMeters/GUIThermometer.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
enum class EEdited
{
    kText,
    kCell,
    kAnnotation,
};

// An item of the Edit menu as its opened menu shows it.
struct SShownItem
{
    std::string m_sLabel;
    bool m_bEnabled;
    bool operator==(const SShownItem&) const = default;
};

void PrintTo(const SShownItem& item, std::ostream* pOut)
{
    *pOut << '"' << item.m_sLabel << '"' << (item.m_bEnabled ? " enabled" : " disabled");
}

enum class EEnd
{
    kThermometerMax,
    kThermometerMin,
    kGaugeMax,
    kGraphLeftMax,
};

class GGtkEditorsInPlaceTest : public GGtkMainWindowTest
{
protected:
    void SetUp() override
    {
        GGtkMainWindowTest::SetUp();
        // The menus see the window.
        if (!IsSkipped() && !HasFatalFailure())
            GiveBrainItsController();
    }
    SShownItem EditItem(const cppstring& sCode)
    {
        GtkWidget* pItem = MenuItem(L"IDSX_MENU_EDIT", sCode);
        EXPECT_NE(pItem, nullptr);
        if (pItem == nullptr)
            return {};
        SShownItem shown{Label(pItem), gtk_widget_get_sensitive(pItem) != FALSE};
        gtk_menu_popdown(GTK_MENU(gtk_widget_get_parent(pItem)));
        gtk_menu_shell_deselect(GTK_MENU_SHELL(m_pWindow->MenuBar()));
        return shown;
    }
    // The widget that has the window's keyboard.
    GtkWidget* Focus() const { return gtk_window_get_focus(m_pWindow->Window()); }
    // What the editor in place shows.
    std::string Shown() const
    {
        GtkWidget* pFocus = Focus();
        if (pFocus != nullptr && GTK_IS_ENTRY(pFocus))
            return gtk_entry_get_text(GTK_ENTRY(pFocus));
        if (pFocus != nullptr && GTK_IS_TEXT_VIEW(pFocus))
            return GtkTest::BufferText(gtk_text_view_get_buffer(GTK_TEXT_VIEW(pFocus)));
        return "(no editor)";
    }
    // An editor in place has the keyboard and is laid out on screen.
    testing::AssertionResult EditorShows()
    {
        const bool bShown = GtkTest::RunLoopUntil(
            [this]
            {
                GtkWidget* pFocus = Focus();
                return pFocus != nullptr && (GTK_IS_ENTRY(pFocus) || GTK_IS_TEXT_VIEW(pFocus)) &&
                       gtk_widget_get_mapped(pFocus) && gtk_widget_get_allocated_width(pFocus) > 1;
            });
        if (!bShown)
            return testing::AssertionFailure() << "no editor in place has the keyboard";
        return testing::AssertionSuccess();
    }
    // Insert > Text on a page of its own.
    testing::AssertionResult InsertText()
    {
        GMessenger::DeliverAllPendingMessages();
        ClearNewExperimentsPage();
        ChooseCommand(L"IDSX_MENU_INSERT", GDynamicMenus::ksInsertText);
        return EditorShows();
    }
    // The new experiment's graph selected by a click on it, and Insert > Text Annotation.
    testing::AssertionResult AnnotateTheGraph()
    {
        GMessenger::DeliverAllPendingMessages();
        GUIGraph2D* pGraph = Graph();
        if (pGraph == nullptr)
            return testing::AssertionFailure() << "no graph";
        Shoot();
        ClickAtPixel(ElementToWidget(pGraph, pGraph->GetXDataBounds().Center()));
        if (!pGraph->XIsSelected())
            return testing::AssertionFailure() << "the click did not select the graph";
        ChooseCommand(L"IDSX_MENU_INSERT", GDynamicMenus::ksInsertAnnotation);
        return EditorShows();
    }
    // The element whose scale the case edits, at its place on the page, and that scale.
    std::pair<GXPageElement*, GAxis*> PlaceScale(EEnd eEnd)
    {
        if (eEnd == EEnd::kGraphLeftMax)
        {
            GMessenger::DeliverAllPendingMessages();
            GUIGraph2D* pGraph = Graph();
            return {pGraph, pGraph != nullptr ? &pGraph->m_LeftAxis : nullptr};
        }
        ClearNewExperimentsPage();
        const GRealRect page = Page()->GetXBounds();
        if (eEnd == EEnd::kGaugeMax)
        {
            auto* pGauge =
                AddObject<GUIGauge>(kStdObjectTypePageGauge,
                                    GRealRect(page.Width() / 2 - 1.85, 1, page.Width() / 2 + 1.85, 3.183));
            return {pGauge, pGauge != nullptr ? &pGauge->m_Axis : nullptr};
        }
        const double fLeft = page.Width() / 2;
        auto* pThermometer = AddObject<GUIThermometer>(
            kStdObjectTypePageThermometer,
            GRealRect(fLeft, 1, fLeft + GUIThermometer::kfDefaultWidth, 1 + GUIThermometer::kfDefaultHeight));
        if (pThermometer == nullptr)
            return {nullptr, nullptr};
        pThermometer->SetLeftMin(-20, false);
        pThermometer->SetLeftMax(120, false);
        return {pThermometer, &pThermometer->m_LeftAxis};
    }
    // A point of the end's area that the scale takes for its end, and no scale of the element tried before it
    // takes for a drag: a graph's axis areas overlap the labels, and its axis title, which the area reaches
    // over, takes a press for its columns.
    static SRealPoint EndPoint(EEnd eEnd, GXPageElement* pElement, GAxis& axis, const GRealRect& area)
    {
        const uint32_t nEnd = eEnd == EEnd::kThermometerMin ? GAxis::kHitEditMin : GAxis::kHitEditMax;
        auto* pGraph = dynamic_cast<GUIGraph2D*>(pElement);
        for (int i = 1; i < 8; ++i)
            for (int j = 1; j < 4; ++j)
            {
                const SRealPoint p{area.left + area.Width() * i / 8, area.top + area.Height() * j / 4};
                const bool bBaseTakes = pGraph != nullptr && &axis != &pGraph->m_BaseAxis &&
                                        pGraph->m_BaseAxis.IsInsideElementArea(p);
                const bool bTitleTakes = pGraph != nullptr && pGraph->XGetHighestElementAreaKeyAtPoint(p) ==
                                                                  kGXE_Graph2DYAxisTitle;
                if (!bBaseTakes && !bTitleTakes && axis.IsInsideElementArea(p) && axis.m_nHitArea == nEnd)
                    return p;
            }
        ADD_FAILURE() << "no point of the end's area is the end's alone";
        return area.Center();
    }
    GUIText* OnlyText(EStdObjectType eType) const
    {
        const std::vector<uint64_t> vIDs = Page()->GetChildIDVectorByType(eType);
        return vIDs.size() == 1 ? dynamic_cast<GUIText*>(GStdObject::GetStdObjectPtr(vIDs.front())) : nullptr;
    }
};

struct SUndoCase
{
    const char* m_pName;
    EEdited m_eEdited;
};

void PrintTo(const SUndoCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGtkEditorUndoTest : public GGtkEditorsInPlaceTest, public testing::WithParamInterface<SUndoCase>
{
protected:
    // The edit of the case opened on a new object's text, as the user opens it.
    void Open()
    {
        switch (GetParam().m_eEdited)
        {
        case EEdited::kText:
            ASSERT_TRUE(InsertText());
            break;
        case EEdited::kAnnotation:
            ASSERT_TRUE(AnnotateTheGraph());
            break;
        case EEdited::kCell:
        {
            ASSERT_NE(Table(), nullptr);
            const uint64_t nColumnID = Table()->GetColumnIDByIndex(0);
            ASSERT_TRUE(TableShows(nColumnID, 0));
            TypeIntoTable({"12"});
            DragOverCells(nColumnID, 0, nColumnID, 0);
            ASSERT_TRUE(EditorShows());
            break;
        }
        }
    }
    // What the edited object holds once its edit ended.
    std::string Held() const
    {
        switch (GetParam().m_eEdited)
        {
        case EEdited::kText:
        case EEdited::kAnnotation:
        {
            const GUIText* pText =
                OnlyText(GetParam().m_eEdited == EEdited::kText ? kStdObjectTypePageText
                                                                : kStdObjectTypePageTextAnnotation);
            return pText != nullptr ? GtkTest::Narrow(pText->GetStyledText().m_sText) : "(no text)";
        }
        case EEdited::kCell:
        {
            const std::vector<double> vValues = Values(Table()->GetColumnIDByIndex(0));
            return !vValues.empty() && std::isfinite(vValues[0]) ? std::to_string(std::lround(vValues[0]))
                                                                 : "(no value)";
        }
        }
        return "";
    }
    // Return, and Escape for the cell below that Return opens; a click on the page's empty corner.
    void EndTheEdit()
    {
        if (GetParam().m_eEdited == EEdited::kCell)
        {
            GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_Return);
            GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_Escape);
        }
        else
        {
            const GRealRect page = Page()->GetXBounds();
            ClickAtPixel(WidgetPoint(page.Width() - 0.1, page.Height() - 0.1));
        }
        EXPECT_EQ(GGtkFieldEditor::Of(Focus()), nullptr) << "the edit ended";
    }
};
} // namespace

// Typing, two Undos, Redo by Ctrl+Shift+Z, Undo, Redo by Ctrl+Y, all as keys: the editor's steps go back to
// the text the edit began with and no further, the Edit menu names and enables them as they stand, and the
// program's own steps wait for the edit's end, which adds the whole edit as one of them, named as before.
TEST_P(GGtkEditorUndoTest, UndoStopsAtTheTextTheEditBeganWithAndRedoBringsTheTypingBack)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    GtkWindow* pWindow = m_pWindow->Window();
    const std::string sBegan = Shown();
    EXPECT_EQ(sBegan,
              GetParam().m_eEdited == EEdited::kCell ? std::string("12") : Text(L"IDSX_DEFAULT_TEXT"));
    EXPECT_EQ(Held(), sBegan);
    const std::string sUndo = Text(L"IDSX_MENU_EDIT_UNDO");
    const std::string sRedo = Text(L"IDSX_MENU_EDIT_REDO");
    const std::string sTyping = Text(L"IDSX_TEXT_ACTION_TYPING");
    const std::size_t nSteps = Brain()->m_UndoStack.size();

    GtkTest::PressKey(pWindow, GDK_KEY_End, GDK_CONTROL_MASK);
    for (const guint nKey : {GDK_KEY_3, GDK_KEY_4, GDK_KEY_5})
        GtkTest::PressKey(pWindow, nKey);
    const std::string sTyped = sBegan + "345";
    ASSERT_EQ(Shown(), sTyped);
    EXPECT_EQ(EditItem(GDynamicMenus::ksEditUndo), (SShownItem{sUndo + " " + sTyping, true}));
    EXPECT_EQ(EditItem(GDynamicMenus::ksEditRedo), (SShownItem{sRedo, false}));

    for (int i = 0; i < 2; ++i)
    {
        GtkTest::PressKey(pWindow, GDK_KEY_z, GDK_CONTROL_MASK);
        EXPECT_EQ(Shown(), sBegan) << "after Undo " << i + 1;
    }
    EXPECT_EQ(EditItem(GDynamicMenus::ksEditUndo), (SShownItem{sUndo, false}));
    EXPECT_EQ(EditItem(GDynamicMenus::ksEditRedo), (SShownItem{sRedo + " " + sTyping, true}));

    GtkTest::PressKey(pWindow, GDK_KEY_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_EQ(Shown(), sTyped) << "Redo by Ctrl+Shift+Z";
    GtkTest::PressKey(pWindow, GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_EQ(Shown(), sBegan);
    GtkTest::PressKey(pWindow, GDK_KEY_y, GDK_CONTROL_MASK);
    EXPECT_EQ(Shown(), sTyped) << "Redo by Ctrl+Y";
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps) << "the program's steps wait for the edit's end";

    EndTheEdit();
    EXPECT_EQ(Held(), sTyped);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + 1) << "the edit is one step";
    const std::string sEdit = GetParam().m_eEdited == EEdited::kCell ? Text(L"IDSX_TABLEEDITCELL") : sTyping;
    EXPECT_EQ(EditItem(GDynamicMenus::ksEditUndo), (SShownItem{sUndo + " " + sEdit, true}));
    ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo);
    EXPECT_EQ(Held(), sBegan);
}

INSTANTIATE_TEST_SUITE_P(Editors, GGtkEditorUndoTest,
                         testing::Values(SUndoCase{"Text", EEdited::kText},
                                         SUndoCase{"TableCell", EEdited::kCell},
                                         SUndoCase{"Annotation", EEdited::kAnnotation}),
                         [](const testing::TestParamInfo<SUndoCase>& info) { return info.param.m_pName; });

namespace
{
// The text's extent as the widget lays out its font, in pixels.
PangoRectangle TextExtent(GtkWidget* pWidget, const std::string& sText, const PangoFontDescription* pFont)
{
    PangoLayout* pLayout = gtk_widget_create_pango_layout(pWidget, sText.c_str());
    if (pFont != nullptr)
        pango_layout_set_font_description(pLayout, pFont);
    PangoRectangle ink{};
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(pLayout, &ink, &logical);
    g_object_unref(pLayout);
    return logical;
}

// A one-line editor shows its whole text: as wide as its text and its padding, nothing scrolled away.
testing::AssertionResult EntryShowsItsWholeText(GtkWidget* pEntry)
{
    const std::string sText = gtk_entry_get_text(GTK_ENTRY(pEntry));
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(gtk_entry_get_layout(GTK_ENTRY(pEntry)), nullptr, &logical);
    GtkBorder padding{};
    gtk_style_context_get_padding(gtk_widget_get_style_context(pEntry), gtk_widget_get_state_flags(pEntry),
                                  &padding);
    const int nWidth = gtk_widget_get_allocated_width(pEntry);
    const int nHeight = gtk_widget_get_allocated_height(pEntry);
    gint nX = 0;
    gint nY = 0;
    gtk_entry_get_layout_offsets(GTK_ENTRY(pEntry), &nX, &nY);
    if (nWidth < logical.width + padding.left + padding.right || nHeight < logical.height || nX < 0 ||
        nX + logical.width > nWidth)
        return testing::AssertionFailure()
               << "\"" << sText << "\" of " << logical.width << " x " << logical.height << " px (padding "
               << padding.left << " + " << padding.right << ") in an editor of " << nWidth << " x " << nHeight
               << ", the text at x = " << nX;
    return testing::AssertionSuccess();
}

// A text view in place shows its whole text: each paragraph on one line, as wide as the widest, nothing
// scrolled away.
testing::AssertionResult TextViewShowsItsWholeText(GtkWidget* pView)
{
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(pView));
    const std::string sText = GtkTest::BufferText(pBuffer);
    GtkTextIter at;
    gtk_text_buffer_get_start_iter(pBuffer, &at);
    // The font the editor gives the text: its tag's.
    PangoFontDescription* pFont = nullptr;
    GSList* pTags = gtk_text_iter_get_tags(&at);
    if (pTags != nullptr)
        g_object_get(pTags->data, "font-desc", &pFont, nullptr);
    g_slist_free(pTags);
    const PangoRectangle logical = TextExtent(pView, sText, pFont);
    if (pFont != nullptr)
        pango_font_description_free(pFont);
    int nLines = 1;
    while (gtk_text_view_forward_display_line(GTK_TEXT_VIEW(pView), &at) && !gtk_text_iter_is_end(&at))
        ++nLines;
    const int nParagraphs = gtk_text_buffer_get_line_count(pBuffer);
    const int nWidth = gtk_widget_get_allocated_width(pView);
    GtkWidget* pScroller = gtk_widget_get_parent(pView);
    double fScrolledX = 0;
    double fScrolledY = 0;
    if (GTK_IS_SCROLLED_WINDOW(pScroller))
    {
        fScrolledX =
            gtk_adjustment_get_value(gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(pScroller)));
        fScrolledY =
            gtk_adjustment_get_value(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(pScroller)));
    }
    if (nLines != nParagraphs || nWidth < logical.width || fScrolledX != 0 || fScrolledY != 0)
        return testing::AssertionFailure()
               << "\"" << sText << "\" of " << logical.width << " px and " << nParagraphs << " paragraphs on "
               << nLines << " lines of an editor " << nWidth << " px wide, scrolled by " << fScrolledX << ", "
               << fScrolledY;
    return testing::AssertionSuccess();
}
} // namespace

// The annotation's editor is as wide as its text from the first key on, and grows with each word typed.
TEST_F(GGtkEditorsInPlaceTest, AnAnnotationsEditorIsAsWideAsItsTextAndGrowsWithTheTyping)
{
    ASSERT_TRUE(AnnotateTheGraph());
    GtkWindow* pWindow = m_pWindow->Window();
    GtkWidget* pView = Focus();
    ASSERT_TRUE(GTK_IS_TEXT_VIEW(pView));
    EXPECT_TRUE(TextViewShowsItsWholeText(pView));
    std::string sTyped;
    for (const char* pWord : {"Water ", "boils ", "at ", "the ", "top ", "of ", "the ", "curve"})
    {
        for (const char* p = pWord; *p != '\0'; ++p)
            GtkTest::PressKey(pWindow, gdk_unicode_to_keyval(static_cast<guint32>(*p)));
        sTyped += pWord;
        ASSERT_EQ(Shown(), sTyped);
        // Laid out again for what was typed.
        GtkTest::RunLoopUntil([&] { return TextViewShowsItsWholeText(pView); }, std::chrono::seconds(2));
        EXPECT_TRUE(TextViewShowsItsWholeText(pView)) << "after \"" << sTyped << "\"";
    }
}

namespace
{
struct SEndCase
{
    const char* m_pName;
    EEnd m_eEnd;
    const char* m_pShown; // null: whatever the end reads
};

void PrintTo(const SEndCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGtkEndEditorTest : public GGtkEditorsInPlaceTest, public testing::WithParamInterface<SEndCase>
{
};
} // namespace

// A click on a scale's end opens an editor that shows the whole value, and grows as digits are typed.
TEST_P(GGtkEndEditorTest, AnEndsEditorIsAsWideAsItsValueAndGrowsWithTheTyping)
{
    const SEndCase& c = GetParam();
    const auto [pElement, pAxis] = PlaceScale(c.m_eEnd);
    ASSERT_NE(pAxis, nullptr);
    Shoot();
    const GXElementArea* pArea =
        pAxis->Area(c.m_eEnd == EEnd::kThermometerMin ? GAxis::kAreaEditMin : GAxis::kAreaEditMax);
    ASSERT_NE(pArea, nullptr);
    ASSERT_FALSE(pArea->m_Rect.IsEmpty()) << "the scale is laid out";
    ClickAtPixel(ElementToWidget(pElement, EndPoint(c.m_eEnd, pElement, *pAxis, pArea->m_Rect)));
    ASSERT_TRUE(pAxis->m_Editor.IsEditing());
    ASSERT_TRUE(EditorShows());
    GtkWidget* pEntry = Focus();
    ASSERT_TRUE(GTK_IS_ENTRY(pEntry));
    if (c.m_pShown != nullptr)
    {
        EXPECT_EQ(Shown(), c.m_pShown);
    }
    EXPECT_TRUE(EntryShowsItsWholeText(pEntry));

    GtkWindow* pWindow = m_pWindow->Window();
    GtkTest::PressKey(pWindow, GDK_KEY_End);
    const std::string sBegan = Shown();
    std::string sTyped = sBegan;
    for (const guint nKey : {GDK_KEY_0, GDK_KEY_5, GDK_KEY_5})
    {
        GtkTest::PressKey(pWindow, nKey);
        sTyped += static_cast<char>(gdk_keyval_to_unicode(nKey));
        ASSERT_EQ(Shown(), sTyped);
        GtkTest::RunLoopUntil([&] { return EntryShowsItsWholeText(pEntry); }, std::chrono::seconds(2));
        EXPECT_TRUE(EntryShowsItsWholeText(pEntry)) << "after typing \"" << sTyped << "\"";
    }
    GtkTest::PressKey(pWindow, GDK_KEY_Escape);
    EXPECT_FALSE(pAxis->m_Editor.IsEditing());
}

INSTANTIATE_TEST_SUITE_P(Ends, GGtkEndEditorTest,
                         testing::Values(SEndCase{"ThermometersMaximum", EEnd::kThermometerMax, "120"},
                                         SEndCase{"ThermometersMinimum", EEnd::kThermometerMin, "-20"},
                                         SEndCase{"GaugesMaximum", EEnd::kGaugeMax, nullptr},
                                         SEndCase{"GraphsLeftMaximum", EEnd::kGraphLeftMax, nullptr}),
                         [](const testing::TestParamInfo<SEndCase>& info) { return info.param.m_pName; });

namespace
{
enum class EPlaced
{
    kCell,
    kText,
    kAnnotation,
    kGraphEnd,
    kMeterEnd,
};

struct SPlacementCase
{
    const char* m_pName;
    EPlaced m_eEditor;
    GtkTextDirection m_eDirection;
};

void PrintTo(const SPlacementCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

// The desktop's text direction is the case's from the window's making on: the page is drawn left to right
// either way, and so is where its editors stand.
class GGtkEditorPlacementTest : public GGtkEditorsInPlaceTest,
                                public testing::WithParamInterface<SPlacementCase>
{
protected:
    void SetUp() override
    {
        // GTK takes its default direction from the locale as it starts: it starts first, and the case's
        // direction is set after.
        if (GtkTest::OpenDisplay())
            gtk_widget_set_default_direction(GetParam().m_eDirection);
        GGtkEditorsInPlaceTest::SetUp();
    }
    void TearDown() override
    {
        GGtkEditorsInPlaceTest::TearDown();
        gtk_widget_set_default_direction(GTK_TEXT_DIR_LTR);
    }
    // The case's editor opened as the user opens it.
    void Open()
    {
        switch (GetParam().m_eEditor)
        {
        case EPlaced::kCell:
        {
            // A click on a cell of the first column, and 4.5 typed.
            ASSERT_NE(Table(), nullptr);
            const uint64_t nColumnID = Table()->GetColumnIDByIndex(0);
            ASSERT_TRUE(TableShows(nColumnID, 0));
            DragOverCells(nColumnID, 0, nColumnID, 0);
            for (const guint nKey : {GDK_KEY_4, GDK_KEY_period, GDK_KEY_5})
                GtkTest::PressKey(m_pWindow->Window(), nKey);
            ASSERT_TRUE(EditorShows());
            ASSERT_EQ(Shown(), "4.5");
            break;
        }
        case EPlaced::kText:
            ASSERT_TRUE(InsertText());
            break;
        case EPlaced::kAnnotation:
            ASSERT_TRUE(AnnotateTheGraph());
            break;
        case EPlaced::kGraphEnd:
        case EPlaced::kMeterEnd:
        {
            const EEnd eEnd =
                GetParam().m_eEditor == EPlaced::kGraphEnd ? EEnd::kGraphLeftMax : EEnd::kGaugeMax;
            const auto [pElement, pAxis] = PlaceScale(eEnd);
            ASSERT_NE(pAxis, nullptr);
            Shoot();
            const GXElementArea* pArea = pAxis->Area(GAxis::kAreaEditMax);
            ASSERT_NE(pArea, nullptr);
            ClickAtPixel(ElementToWidget(pElement, EndPoint(eEnd, pElement, *pAxis, pArea->m_Rect)));
            ASSERT_TRUE(EditorShows());
            break;
        }
        }
    }
    // A rectangle of the element's view in the holder's pixels.
    GdkRectangle InHolder(const GXView* pView, const SXSystemRect& r) const
    {
        const SRealPoint from = Widget()->ViewToWidget(pView, SRealPoint{r.x, r.y});
        const SRealPoint to = Widget()->ViewToWidget(pView, SRealPoint{r.x + r.width, r.y + r.height});
        return GdkRectangle{static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y)),
                            static_cast<int>(std::lround(to.x - from.x)),
                            static_cast<int>(std::lround(to.y - from.y))};
    }
    // Where the widget lies in the holder as GTK allocated it.
    GdkRectangle InHolder(GtkWidget* pWidget) const
    {
        gint x = 0;
        gint y = 0;
        gtk_widget_translate_coordinates(pWidget, Widget()->GetWidget(), 0, 0, &x, &y);
        return GdkRectangle{x, y, gtk_widget_get_allocated_width(pWidget),
                            gtk_widget_get_allocated_height(pWidget)};
    }
};

testing::AssertionResult Near(const GdkRectangle& shown, const GdkRectangle& expected, bool bSize)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    if (near(shown.x, expected.x) && near(shown.y, expected.y) &&
        (!bSize || (near(shown.width, expected.width) && near(shown.height, expected.height))))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the editor lies at " << shown.x << ", " << shown.y << " (" << shown.width << " x "
           << shown.height << " px), what it edits at " << expected.x << ", " << expected.y << " ("
           << expected.width << " x " << expected.height << " px)";
}
} // namespace

// Each editor in place, as GTK lays its widget out, covers what it edits: a single line the frame its view
// rings, a text object's its frame; a floating editor starts where its frame does and grows with its text.
TEST_P(GGtkEditorPlacementTest, TheEditorLiesOverWhatItEditsInEitherTextDirection)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    GGtkFieldEditor* pPeer = GGtkFieldEditor::Of(Focus());
    ASSERT_NE(pPeer, nullptr);
    const GXFieldEditor* pEditor = pPeer->GetEditor();
    const GXView* pView = pEditor->m_pElement->GetView();
    GtkWidget* pText = pPeer->GetTextWidget();
    ASSERT_EQ(gtk_widget_get_direction(pText), GetParam().m_eDirection);
    GtkWidget* pParent = gtk_widget_get_parent(pText);
    GtkWidget* pShown = GTK_IS_SCROLLED_WINDOW(pParent) ? pParent : pText;
    if (GTK_IS_ENTRY(pText))
    {
        EXPECT_TRUE(Near(InHolder(pShown), InHolder(pView, pView->m_EditFieldFrame), true));
        EXPECT_TRUE(EntryShowsItsWholeText(pText));
    }
    else
    {
        EXPECT_TRUE(Near(InHolder(pShown), InHolder(pView, pEditor->m_Frame), pPeer->GetHost() == nullptr));
    }
    if (GetParam().m_eEditor == EPlaced::kCell)
    {
        const SRealPoint cell = CellPoint(Table()->GetColumnIDByIndex(0), 0);
        const GdkRectangle shown = InHolder(pShown);
        EXPECT_TRUE(cell.x > shown.x && cell.x < shown.x + shown.width && cell.y > shown.y &&
                    cell.y < shown.y + shown.height)
            << "the cell's middle " << cell.x << ", " << cell.y << " is not under the editor";
        // The typed value stands at the cell's right, where the page shows the cells' values.
        PangoRectangle logical{};
        pango_layout_get_pixel_extents(gtk_entry_get_layout(GTK_ENTRY(pText)), nullptr, &logical);
        gint nX = 0;
        gint nY = 0;
        gtk_entry_get_layout_offsets(GTK_ENTRY(pText), &nX, &nY);
        EXPECT_GT(nX + logical.width, gtk_widget_get_allocated_width(pText) - 4)
            << "the text ends at x = " << nX + logical.width << " in an editor "
            << gtk_widget_get_allocated_width(pText) << " px wide";
    }
    // A key typed shows on the screen where the editor stands.
    GtkWidget* pArea = Widget()->GetArea();
    gint x = 0;
    gint y = 0;
    gtk_widget_translate_coordinates(pShown, pArea, 0, 0, &x, &y);
    const int nWidth = gtk_widget_get_allocated_width(pShown);
    const int nHeight = gtk_widget_get_allocated_height(pShown);
    const GtkTest::SWidgetShot before = GtkTest::OnScreen(pArea);
    GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_7);
    const GtkTest::SWidgetShot after = GtkTest::OnScreen(pArea);
    int nChanged = 0;
    for (int j = y; j < y + nHeight; ++j)
        for (int i = x; i < x + nWidth; ++i)
            nChanged += before.At(i, j) != after.At(i, j);
    EXPECT_GT(nChanged, 0) << "the screen shows nothing of the typing";
}

INSTANTIATE_TEST_SUITE_P(
    Editors, GGtkEditorPlacementTest,
    testing::Values(SPlacementCase{"TableCellLeftToRight", EPlaced::kCell, GTK_TEXT_DIR_LTR},
                    SPlacementCase{"TableCellRightToLeft", EPlaced::kCell, GTK_TEXT_DIR_RTL},
                    SPlacementCase{"TextLeftToRight", EPlaced::kText, GTK_TEXT_DIR_LTR},
                    SPlacementCase{"TextRightToLeft", EPlaced::kText, GTK_TEXT_DIR_RTL},
                    SPlacementCase{"AnnotationLeftToRight", EPlaced::kAnnotation, GTK_TEXT_DIR_LTR},
                    SPlacementCase{"AnnotationRightToLeft", EPlaced::kAnnotation, GTK_TEXT_DIR_RTL},
                    SPlacementCase{"GraphsEndLeftToRight", EPlaced::kGraphEnd, GTK_TEXT_DIR_LTR},
                    SPlacementCase{"GraphsEndRightToLeft", EPlaced::kGraphEnd, GTK_TEXT_DIR_RTL},
                    SPlacementCase{"GaugesEndLeftToRight", EPlaced::kMeterEnd, GTK_TEXT_DIR_LTR},
                    SPlacementCase{"GaugesEndRightToLeft", EPlaced::kMeterEnd, GTK_TEXT_DIR_RTL}),
    [](const testing::TestParamInfo<SPlacementCase>& info) { return info.param.m_pName; });
