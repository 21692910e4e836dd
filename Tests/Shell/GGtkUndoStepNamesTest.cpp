// The steps whose undo label is handed over by a value or by a key of the code's own, taken in the
// program's window: the Edit menu names each by its text from the strings files, before and after Undo.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "GGtkMainWindowTest.h"
#include "Graphs/GAxis.h"
#include "Objects/GDocument.h"
#include "Objects/SMathConstant.h"
#include "Pages/GPage.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Support/GtkTest.h"
#include "TablesMeters/GUIConstant.h"
#include "TablesMeters/GUIGauge.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace
{
class GGtkUndoStepNamesTest;

struct SStepCase
{
    const char* m_pName;
    void (GGtkUndoStepNamesTest::*m_pTake)();
    const wchar_t* m_pStepKey; // whose text names the step
};

// The case's name in the test's name (as CTest lists it) and in failures.
void PrintTo(const SStepCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGtkUndoStepNamesTest : public GGtkMainWindowSquaresTest, public testing::WithParamInterface<SStepCase>
{
public:
    // A parameter control of the constant "k", and a click on its upper spin button.
    void StepAParameterControl()
    {
        ASSERT_EQ(Document()->AddMathConstant(L"k", 2, 0.5, L""), L"k");
        ChooseCommand(L"IDSX_MENU_INSERT", GDynamicMenus::ksInsertConstant);
        Brain()->ClearUndoAndRedo();
        auto* pControl = Only<GUIConstant>(kStdObjectTypePageConstant);
        ASSERT_NE(pControl, nullptr);
        Shoot();
        const GRealRect up = pControl->GetElementAreaMap()[kGXE_ConstantSpinUp].m_Rect;
        ASSERT_FALSE(up.IsEmpty());
        ClickAtPixel(ElementToWidget(pControl, up.Center()));
        SMathConstant constant;
        ASSERT_TRUE(Document()->GetMathConstant(L"k", &constant));
        EXPECT_EQ(constant.m_fValue, 2.5);
    }
    // The typed data as the latest run against time, matched by Analyze > Graph Match.
    void MatchTheGraph()
    {
        auto* pX = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(m_nXID));
        ASSERT_NE(pX, nullptr);
        pX->m_sMatchTag = GColumn::k_sIdentifierTime;
        auto* pSet = dynamic_cast<GDataSet*>(pX->GetParent());
        ASSERT_NE(pSet, nullptr);
        pSet->m_bLatest = true;
        Document()->m_bShowGraphMatchOnToolbar = true;
        const std::size_t nSets = Brain()->m_pDataWorld->GetChildPtrList().size();
        ChooseCommand(L"IDSX_MENU_ANALYZE", GDynamicMenus::ksAnalyzeGraphMatch);
        EXPECT_EQ(Brain()->m_pDataWorld->GetChildPtrList().size(), nSets + 1) << "the target's data set";
    }
    // A click on a gauge's maximum, and a new maximum typed there.
    void TypeAGaugesEnd()
    {
        auto* pGauge = AddObject<GUIGauge>(kStdObjectTypePageGauge, GRealRect(6, 3, 9.7, 5.183));
        ASSERT_NE(pGauge, nullptr);
        Shoot();
        const GXElementArea* pArea = pGauge->m_Axis.Area(GAxis::kAreaEditMax);
        ASSERT_NE(pArea, nullptr);
        ClickAtPixel(ElementToWidget(pGauge, pArea->m_Rect.Center()));
        ASSERT_TRUE(pGauge->m_Axis.m_Editor.IsEditing());
        GtkWindow* pWindow = m_pWindow->Window();
        for (const guint nKey : {GDK_KEY_2, GDK_KEY_5, GDK_KEY_0})
            GtkTest::PressKey(pWindow, nKey, 0);
        GtkTest::PressKey(pWindow, GDK_KEY_Return, 0);
        EXPECT_EQ(pGauge->GetMax(), 250);
    }
    // Cells of both columns dragged over, then Edit > Clear.
    void ClearCells()
    {
        DragOverCells(m_nXID, 0, m_nYID, 2);
        ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditClear);
        EXPECT_EQ(Values(m_nYID).size(), 10u);
        EXPECT_TRUE(std::isnan(Values(m_nYID)[1]));
    }
    // A drag across the middle of the graph selects rows of its trace, which Experiment > Add Data Tag tags.
    void AddADataTag()
    {
        // The step is named as its command is, without the ellipsis of an item that asks more.
        std::string sCommand = Text(L"IDSX_MENU_EXPERIMENT_ADD_DATA_TAG");
        for (const std::string sEllipsis : {"\u2026", "..."})
            if (sCommand.size() > sEllipsis.size() &&
                sCommand.compare(sCommand.size() - sEllipsis.size(), sEllipsis.size(), sEllipsis) == 0)
                sCommand.resize(sCommand.size() - sEllipsis.size());
        EXPECT_EQ(Text(L"IDSX_EXPADDEVENTTAG"), sCommand);
        const GRealRect graph = Graph()->GetXBounds();
        const double y = (graph.top + graph.bottom) / 2;
        DragBetweenPixels(WidgetPoint(graph.left + graph.Width() * 0.4, y),
                          WidgetPoint(graph.left + graph.Width() * 0.7, y));
        auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(m_nYID)->GetParent());
        ASSERT_NE(pSet, nullptr);
        ChooseCommand(L"IDSX_MENU_EXPERIMENT", GDynamicMenus::ksExperimentAddDataTag);
        EXPECT_GT(pSet->GetMetadata().GetNumberOfMetadataElements(), 0u);
    }
    void NewDataSet() { ChooseCommand(L"IDSX_MENU_DATA", GDynamicMenus::ksDataNewDataSet); }
    void InsertARectangle() { ChooseCommand(L"IDSX_MENU_INSERT", GDynamicMenus::ksInsertRectangle); }

protected:
    GDocument* Document() const { return Brain()->m_pDocument; }
    template <class T> T* Only(EStdObjectType eType) const
    {
        const std::vector<uint64_t> vIDs = Page()->GetChildIDVectorByType(eType);
        return vIDs.size() == 1 ? dynamic_cast<T*>(GStdObject::GetStdObjectPtr(vIDs.front())) : nullptr;
    }
    // A text of the strings files, and no key of them.
    static testing::AssertionResult IsAText(const cppstring& sLabel)
    {
        if (QBXResourceStrings::stringIndices.count(sLabel) != 0)
            return testing::AssertionFailure() << "the key " << GtkTest::Narrow(sLabel);
        const std::vector<cppstring>& vTexts = QBXResourceStrings::stringData;
        if (sLabel.empty() || std::find(vTexts.begin(), vTexts.end(), sLabel) == vTexts.end())
            return testing::AssertionFailure()
                   << "\"" << GtkTest::Narrow(sLabel) << "\" is no text of the strings";
        return testing::AssertionSuccess();
    }
};
} // namespace

TEST_P(GGtkUndoStepNamesTest, TheEditMenuNamesTheStepByItsText)
{
    const SStepCase& c = GetParam();
    // The menus see the window, and the step is the top one whatever the undo levels are.
    GiveBrainItsController();
    (this->*c.m_pTake)();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Brain()->m_UndoStack.empty());
    EXPECT_TRUE(IsAText(Brain()->m_UndoStack.back().m_sLabel));
    const std::string sStep = Text(c.m_pStepKey);
    EXPECT_EQ(CommandTitle(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo),
              Text(L"IDSX_MENU_EDIT_UNDO") + " " + sStep);

    ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo);
    ASSERT_FALSE(Brain()->m_RedoStack.empty());
    EXPECT_TRUE(IsAText(Brain()->m_RedoStack.back().m_sLabel));
    EXPECT_EQ(CommandTitle(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditRedo),
              Text(L"IDSX_MENU_EDIT_REDO") + " " + sStep);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GGtkUndoStepNamesTest,
    testing::Values(
        SStepCase{"ParameterControlsSpinButton", &GGtkUndoStepNamesTest::StepAParameterControl,
                  L"IDSX_MATH_CONSTANTS_CHANGED"},
        SStepCase{"GraphMatch", &GGtkUndoStepNamesTest::MatchTheGraph, L"IDSX_GENERATE_GRAPH_MATCH"},
        SStepCase{"GaugesEndTyped", &GGtkUndoStepNamesTest::TypeAGaugesEnd, L"IDSX_GAUGECHANGE"},
        // Labels chosen by the selection, or handed on through the data world's paste, or by the command.
        SStepCase{"CellsCleared", &GGtkUndoStepNamesTest::ClearCells, L"IDSX_CLEARCELLS"},
        SStepCase{"DataTagAdded", &GGtkUndoStepNamesTest::AddADataTag, L"IDSX_EXPADDEVENTTAG"},
        SStepCase{"NewDataSet", &GGtkUndoStepNamesTest::NewDataSet, L"IDSX_NEWDATASET"},
        SStepCase{"RectangleInserted", &GGtkUndoStepNamesTest::InsertARectangle, L"IDSX_INSERT_RECTANGLE"}));
