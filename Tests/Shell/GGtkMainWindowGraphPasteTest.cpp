// A graph with a linear fit copied from the program's window and pasted elsewhere, as the user does it
// through the menus: the pasted fit's box keeps its size, and the document holds one curve-fit data set
// with the models of its own fits.
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GFunctionModel.h"
#include "GGtkMainWindowTest.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Platform/Responder/GDialogResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
enum class EPasteInto
{
    kANewDocument,
    kAnotherPageOfTheSameDocument
};

struct SGraphPasteCase
{
    const char* m_pName;
    EPasteInto m_eInto;
};
void PrintTo(const SGraphPasteCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GraphPasteTest : public GGtkMainWindowSquaresTest, public testing::WithParamInterface<SGraphPasteCase>
{
protected:
    void SetUp() override
    {
        GGtkMainWindowSquaresTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            GiveBrainItsController();
    }
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        GMessenger::ClearPendingMessages();
        GGtkMainWindowSquaresTest::TearDown();
    }
    GDocument* Document() const { return Brain()->m_pDocument; }

    // Page > Add Page with the dialog's kind chosen; the new page is the current one.
    void AddPage(int32_t nKind)
    {
        GDialogResponder::SetModalDialogHandler(
            [nKind](const SModalDialogRequest& request) -> long
            {
                static_cast<SAddNewPage*>(request.m_pRecord)->m_nKind = nKind;
                return 1;
            });
        AppController().performMenuCommand(GDynamicMenus::ksPageAdd, nullptr);
        GDialogResponder::SetModalDialogHandler(nullptr);
        GMessenger::DeliverAllPendingMessages();
        Shoot();
    }
    // The current page's fit boxes, laid out as the window draws them.
    std::vector<GUIHelperDataCurveFit*> FitsOnThePage() const
    {
        std::vector<GUIHelperDataCurveFit*> vFits;
        for (GStdObject* pObject : Page()->GetDeepListOfChildPtrsByType(kStdObjectTypePageHelperDataCurveFit))
            if (auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(pObject))
                vFits.push_back(pFit);
        return vFits;
    }
    // The models of every fit box of every page.
    std::set<uint64_t> ModelsOfTheDocumentsFits() const
    {
        std::set<uint64_t> vModels;
        for (GStdObject* pObject :
             Document()->GetDeepListOfChildPtrsByType(kStdObjectTypePageHelperDataCurveFit))
            if (const auto* pFit = dynamic_cast<const GUIHelperDataCurveFit*>(pObject))
                vModels.insert(pFit->m_nFitModelID);
        return vModels;
    }
    // The data sets named as the curve-fit data set, or as a copy of it that a clash of names renamed.
    std::vector<GDataSet*> CurveFitDataSets() const
    {
        std::vector<GDataSet*> vSets;
        for (GStdObject* pChild : Brain()->m_pDataWorld->GetChildPtrList())
            if (auto* pSet = dynamic_cast<GDataSet*>(pChild);
                pSet != nullptr && pSet->GetName().rfind(GDataSet::k_sCurveFitDataSetName, 0) == 0)
                vSets.push_back(pSet);
        return vSets;
    }
    static std::set<uint64_t> Models(const GDataSet& set)
    {
        std::set<uint64_t> vModels;
        for (GStdObject* pChild : set.GetChildPtrList())
            if (dynamic_cast<const GFunctionModel*>(pChild) != nullptr)
                vModels.insert(pChild->GetID());
        return vModels;
    }
    // File > New with the changes not saved.
    void NewDocument()
    {
        GtkTest::WhenModalRunStarts(
            []
            {
                GtkWidget* pAlert = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
                ASSERT_NE(pAlert, nullptr);
                GtkTest::Click(pAlert, 2);
            });
        ChooseCommand(L"IDSX_MENU_FILE", GDynamicMenus::ksFileNew);
        GMessenger::DeliverAllPendingMessages();
        ASSERT_FALSE(Document()->m_bDirty);
        ASSERT_TRUE(FitsOnThePage().empty());
    }
};
} // namespace

// The graph named its fit's model among the columns it shows, and the curve-fit data set, asked for that
// model, wrote every model it held: a new document read the source's curve-fit data set a second time,
// renamed beside the one the paste had filled, and the pasted box took the copy's model, which no fit finds,
// and shrank to its icons.
TEST_P(GraphPasteTest, APastedFitKeepsItsBoxAndTheDocumentOneCurveFitDataSetOfItsFits)
{
    GUIGraph2D* pGraph = Graph();
    ASSERT_NE(pGraph, nullptr);
    Page()->SelectAll(false);
    pGraph->SetSelected(true);
    AppController().performMenuCommand(GDynamicMenus::ksAnalyzeLinearFit, nullptr);
    GMessenger::DeliverAllPendingMessages();
    Shoot();
    std::vector<GUIHelperDataCurveFit*> vFits = FitsOnThePage();
    ASSERT_EQ(vFits.size(), 1u);
    const GRealRect box = vFits[0]->GetXBounds();
    ASSERT_GT(box.Width(), 1.0) << "the box shows its lines";
    // A second page like the first, with its own fit, which stays behind.
    AddPage(SAddNewPage::kCopyOfCurrent);
    ASSERT_EQ(FitsOnThePage().size(), 1u);
    Document()->SetCurrentPageIndex(0, true);
    GMessenger::DeliverAllPendingMessages();
    Shoot();

    // A click on the graph beside its box selects it alone; Edit > Copy.
    const GRealRect graph = pGraph->GetXBounds();
    const SRealPoint at = WidgetPoint(graph.left + 0.5 * graph.Width(), graph.top + 0.02 * graph.Height());
    Send(GDK_BUTTON_PRESS, at, 1);
    Send(GDK_BUTTON_RELEASE, at, 1);
    ASSERT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{pGraph->GetID()});
    ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_EDIT", Text(L"IDSX_MENU_EDIT_COPY")));

    if (GetParam().m_eInto == EPasteInto::kANewDocument)
        ASSERT_NO_FATAL_FAILURE(NewDocument());
    else
        AddPage(SAddNewPage::kBlank);
    ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_EDIT", Text(L"IDSX_MENU_EDIT_PASTE")));
    GMessenger::DeliverAllPendingMessages();
    Shoot();

    vFits = FitsOnThePage();
    ASSERT_EQ(vFits.size(), 1u);
    ASSERT_NE(vFits[0]->GetModel(), nullptr) << "the pasted box finds its model";
    EXPECT_EQ(vFits[0]->GetModel()->m_eFunctionType, kFunctionTypeLinear);
    const GRealRect pasted = vFits[0]->GetXBounds();
    EXPECT_NEAR(pasted.Width(), box.Width(), 1e-3);
    EXPECT_NEAR(pasted.Height(), box.Height(), 1e-3);
    const std::vector<GDataSet*> vSets = CurveFitDataSets();
    ASSERT_EQ(vSets.size(), 1u);
    EXPECT_EQ(vSets[0]->GetName(), GDataSet::k_sCurveFitDataSetName);
    EXPECT_EQ(Models(*vSets[0]), ModelsOfTheDocumentsFits());
    EXPECT_EQ(ModelsOfTheDocumentsFits().size(), GetParam().m_eInto == EPasteInto::kANewDocument ? 1u : 3u);
}

INSTANTIATE_TEST_SUITE_P(Pastes, GraphPasteTest,
                         testing::Values(SGraphPasteCase{"IntoANewDocument", EPasteInto::kANewDocument},
                                         SGraphPasteCase{"IntoAnotherPageOfTheSameDocument",
                                                         EPasteInto::kAnotherPageOfTheSameDocument}));
