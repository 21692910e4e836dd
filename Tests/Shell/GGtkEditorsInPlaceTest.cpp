// Editors in place in the program's window: while a text object's, a table cell's or an annotation's text
// is edited, Undo and Redo are the editor's own steps, back to the text the edit began with.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "GGtkMainWindowTest.h"
#include "Pages/GPage.h"
#include "Pages/GUIText.h"
#include "Pages/GUITextAnnotation.h"
#include "Platform/Views/GGtkFieldEditor.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cmath>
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
            GMessenger::DeliverAllPendingMessages();
            ClearNewExperimentsPage();
            ChooseCommand(L"IDSX_MENU_INSERT", GDynamicMenus::ksInsertText);
            ASSERT_TRUE(EditorShows());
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
    if (GetParam().m_eEdited == EEdited::kCell)
        EXPECT_EQ(sBegan, "12");
    else
        EXPECT_EQ(sBegan, Text(L"IDSX_DEFAULT_TEXT"));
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
    const std::string sEdit =
        GetParam().m_eEdited == EEdited::kCell ? Text(L"IDSX_TABLEEDITCELL") : sTyping;
    EXPECT_EQ(EditItem(GDynamicMenus::ksEditUndo), (SShownItem{sUndo + " " + sEdit, true}));
    ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo);
    EXPECT_EQ(Held(), sBegan);
}

INSTANTIATE_TEST_SUITE_P(Editors, GGtkEditorUndoTest,
                         testing::Values(SUndoCase{"Text", EEdited::kText},
                                         SUndoCase{"TableCell", EEdited::kCell},
                                         SUndoCase{"Annotation", EEdited::kAnnotation}),
                         [](const testing::TestParamInfo<SUndoCase>& info) { return info.param.m_pName; });
