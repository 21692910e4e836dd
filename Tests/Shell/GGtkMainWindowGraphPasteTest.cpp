// A graph with a linear fit copied from the program's window and pasted elsewhere, as the user does it
// through the menus: the pasted fit's box keeps its size, and the document holds one curve-fit data set
// with the models of its own fits.
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GFunctionModel.h"
#include "GGtkMainWindowTest.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraphWithBins.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Platform/Responder/GDialogResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <utility>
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

class GraphPasteFixture : public GGtkMainWindowSquaresTest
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
    // A click on the graph beside a fit's box selects it alone; Edit > Copy.
    void CopyTheGraph(GUIGraph2D* pGraph)
    {
        const GRealRect graph = pGraph->GetXBounds();
        const SRealPoint at =
            WidgetPoint(graph.left + 0.5 * graph.Width(), graph.top + 0.02 * graph.Height());
        Send(GDK_BUTTON_PRESS, at, 1);
        Send(GDK_BUTTON_RELEASE, at, 1);
        ASSERT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{pGraph->GetID()});
        ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_EDIT", Text(L"IDSX_MENU_EDIT_COPY")));
    }
    // Into a new document or onto a new blank page, Edit > Paste.
    void PasteInto(EPasteInto eInto)
    {
        if (eInto == EPasteInto::kANewDocument)
            ASSERT_NO_FATAL_FAILURE(NewDocument());
        else
            AddPage(SAddNewPage::kBlank);
        ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_EDIT", Text(L"IDSX_MENU_EDIT_PASTE")));
        GMessenger::DeliverAllPendingMessages();
        Shoot();
    }
    // The graph the paste brought, which it left selected.
    GUIGraph2D* PastedGraph() const
    {
        const std::vector<uint64_t> vSelected = Page()->GetSelectedObjectIDs();
        for (uint64_t nID : vSelected)
            if (auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID)))
                return pGraph;
        return nullptr;
    }
    // Edit > Linear Fit on the graph; its one fit box.
    GUIHelperDataCurveFit* FitTheGraph(GUIGraph2D* pGraph)
    {
        Page()->SelectAll(false);
        pGraph->SetSelected(true);
        AppController().performMenuCommand(GDynamicMenus::ksAnalyzeLinearFit, nullptr);
        GMessenger::DeliverAllPendingMessages();
        Shoot();
        const std::vector<GUIHelperDataCurveFit*> vFits = FitsOnThePage();
        return vFits.size() == 1 ? vFits[0] : nullptr;
    }
};

class GraphPasteTest : public GraphPasteFixture, public testing::WithParamInterface<SGraphPasteCase>
{
};

// The number as a saved document keeps it: twelve significant digits.
double AsSaved(double fValue)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.12g", fValue);
    return std::strtod(text, nullptr);
}

std::vector<double> AsSaved(std::vector<double> vValues)
{
    for (double& fValue : vValues)
        fValue = AsSaved(fValue);
    return vValues;
}
} // namespace

// The graph named its fit's model among the columns it shows, and the curve-fit data set, asked for that
// model, wrote every model it held: a new document read the source's curve-fit data set a second time,
// renamed beside the one the paste had filled, and the pasted box took the copy's model, which no fit finds,
// and shrank to its icons.
TEST_P(GraphPasteTest, APastedFitKeepsItsBoxAndTheDocumentOneCurveFitDataSetOfItsFits)
{
    GUIGraph2D* pGraph = Graph();
    ASSERT_NE(pGraph, nullptr);
    GUIHelperDataCurveFit* pFit = FitTheGraph(pGraph);
    ASSERT_NE(pFit, nullptr);
    const GRealRect box = pFit->GetXBounds();
    ASSERT_GT(box.Width(), 1.0) << "the box shows its lines";
    // A second page like the first, with its own fit, which stays behind.
    AddPage(SAddNewPage::kCopyOfCurrent);
    ASSERT_EQ(FitsOnThePage().size(), 1u);
    Document()->SetCurrentPageIndex(0, true);
    GMessenger::DeliverAllPendingMessages();
    Shoot();

    ASSERT_NO_FATAL_FAILURE(CopyTheGraph(pGraph));
    ASSERT_NO_FATAL_FAILURE(PasteInto(GetParam().m_eInto));

    const std::vector<GUIHelperDataCurveFit*> vFits = FitsOnThePage();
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

// The markup was written with the stream's six significant digits: 3.14159265358 arrived as 3.14159, and the
// pasted fit's coefficients were cut the same way, within one document too.
TEST_P(GraphPasteTest, PastedValuesAndFitCoefficientsKeepEveryDigitASaveKeeps)
{
    TypeIntoTable({"1", "3.14159265358", "2", "2.71828182846", "3", "1.41421356237"});
    const std::vector<double> vX = Values(m_nXID);
    const std::vector<double> vY = Values(m_nYID);
    ASSERT_EQ(vY.size(), 10u);
    ASSERT_EQ(vY[0], 3.14159265358);
    GUIGraph2D* pGraph = Graph();
    ASSERT_NE(pGraph, nullptr);
    const GUIHelperDataCurveFit* pFit = FitTheGraph(pGraph);
    ASSERT_NE(pFit, nullptr);
    ASSERT_NE(pFit->GetModel(), nullptr);
    const std::vector<double> vCoefficients = pFit->GetModel()->m_vCoefficients;
    const std::vector<double> vUncertainties = pFit->GetModel()->m_vUncertainties;
    ASSERT_EQ(vCoefficients.size(), 2u);

    ASSERT_NO_FATAL_FAILURE(CopyTheGraph(pGraph));
    ASSERT_NO_FATAL_FAILURE(PasteInto(GetParam().m_eInto));

    const std::vector<GUIHelperDataCurveFit*> vFits = FitsOnThePage();
    ASSERT_EQ(vFits.size(), 1u);
    ASSERT_NE(vFits[0]->GetModel(), nullptr);
    EXPECT_EQ(vFits[0]->GetModel()->m_vCoefficients, AsSaved(vCoefficients));
    EXPECT_EQ(vFits[0]->GetModel()->m_vUncertainties, AsSaved(vUncertainties));
    if (GetParam().m_eInto != EPasteInto::kANewDocument)
        return;
    const GUIGraph2D* pPasted = PastedGraph();
    ASSERT_NE(pPasted, nullptr);
    const std::vector<uint64_t> vTraces = pPasted->GetTraceColumnIDs(false);
    ASSERT_EQ(vTraces.size(), 1u);
    EXPECT_EQ(Values(pPasted->GetBaseColumnID()), AsSaved(vX));
    EXPECT_EQ(Values(vTraces[0]), AsSaved(vY));
}

namespace
{
struct SCalculatedPasteCase
{
    const char* m_pName;
    // Made in this order in the table's data set, each from the columns before it; the graph plots the last.
    std::vector<std::pair<const wchar_t*, const wchar_t*>> m_vCalculated;
    // What the last computes from X (with Y = X squared and the parameter k = 2.5).
    double (*m_pOfX)(double);
    bool m_bReadsK;
    // The data set the paste makes holds these columns.
    std::vector<cppstring> m_vArriving;
};
void PrintTo(const SCalculatedPasteCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class CalculatedGraphPasteTest : public GraphPasteFixture,
                                 public testing::WithParamInterface<SCalculatedPasteCase>
{
};

std::vector<cppstring> ColumnNames(const GDataSet& set)
{
    std::vector<cppstring> vNames;
    for (uint64_t nID : set.GetColumnIDs(true))
        if (const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID)))
            vNames.push_back(pColumn->GetName());
    return vNames;
}
} // namespace

// The column asked its source for the columns the formula reads, and the source answered with nothing: a new
// document received the plotted column and its formula without the columns it reads, and computed nothing.
// A column the graph does not depend on, and a calculation from it, stay behind.
TEST_P(CalculatedGraphPasteTest, APastedGraphBringsWhatItsCalculationReadsAndComputesTheSourcesValues)
{
    const SCalculatedPasteCase& c = GetParam();
    auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(m_nXID)->GetParent());
    ASSERT_NE(pSet, nullptr);
    GColumn* pZ = pSet->AddNewColumn(L"Z");
    pZ->SetCellValues(0, {5, 4, 3, 2, 1, 0, -1, -2, -3, -4});
    pSet->AddNewCalcColumn(L"Unused", L"U", L"", L"3*\"Z\"+\"Y\"");
    Document()->AddMathConstant(L"k", 2.5, 0.25, L"");
    Document()->AddMathConstant(L"q", 7, 1, L"");
    GColumn* pPlotted = nullptr;
    for (const auto& [pName, pEquation] : c.m_vCalculated)
        pPlotted = pSet->AddNewCalcColumn(pName, pName, L"", pEquation);
    ASSERT_NE(pPlotted, nullptr);
    GUIGraph2D* pGraph = Graph();
    ASSERT_NE(pGraph, nullptr);
    pGraph->SetTraceIDs({pPlotted->GetID()});
    GMessenger::DeliverAllPendingMessages();
    Shoot();
    const std::vector<double> vSource = Values(pPlotted->GetID());
    ASSERT_EQ(vSource.size(), 10u);
    for (std::size_t i = 0; i < vSource.size(); ++i)
        ASSERT_DOUBLE_EQ(vSource[i], c.m_pOfX(double(i + 1))) << "row " << i;

    ASSERT_NO_FATAL_FAILURE(CopyTheGraph(pGraph));
    ASSERT_NO_FATAL_FAILURE(PasteInto(EPasteInto::kANewDocument));

    const GUIGraph2D* pPasted = PastedGraph();
    ASSERT_NE(pPasted, nullptr);
    const std::vector<uint64_t> vTraces = pPasted->GetTraceColumnIDs(false);
    ASSERT_EQ(vTraces.size(), 1u);
    const auto* pCopy = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(vTraces[0]));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetName(), c.m_vCalculated.back().first);
    EXPECT_EQ(Values(vTraces[0]), vSource);
    const auto* pPastedSet = dynamic_cast<const GDataSet*>(pCopy->GetParent());
    ASSERT_NE(pPastedSet, nullptr);
    EXPECT_EQ(ColumnNames(*pPastedSet), c.m_vArriving);
    // Only the parameter a pasted formula uses comes along.
    SMathConstant k;
    EXPECT_EQ(Document()->GetMathConstant(L"k", &k), c.m_bReadsK);
    if (c.m_bReadsK)
    {
        EXPECT_EQ(k.m_fValue, 2.5);
    }
    EXPECT_FALSE(Document()->GetMathConstant(L"q", nullptr));
}

INSTANTIATE_TEST_SUITE_P(Pastes, CalculatedGraphPasteTest,
                         testing::Values(SCalculatedPasteCase{"OneLevel",
                                                              {{L"CC", L"\"Y\"-2*\"X\""}},
                                                              [](double x) { return x * x - 2 * x; },
                                                              false,
                                                              {L"X", L"Y", L"CC"}},
                                         SCalculatedPasteCase{"TwoLevels",
                                                              {{L"D", L"\"Y\"-\"X\""}, {L"CC", L"2*\"D\""}},
                                                              [](double x) { return 2 * (x * x - x); },
                                                              false,
                                                              {L"X", L"Y", L"D", L"CC"}},
                                         SCalculatedPasteCase{"AParameterTwoLevelsDown",
                                                              {{L"D", L"k*\"Y\""}, {L"CC", L"\"D\"-\"X\""}},
                                                              [](double x) { return 2.5 * x * x - x; },
                                                              true,
                                                              {L"X", L"Y", L"D", L"CC"}}));

namespace
{
// Each page object of the current page by its kind, in child order, with its bounds.
std::vector<std::pair<EStdObjectType, GRealRect>> ObjectsOf(GPage* pPage, const std::vector<uint64_t>& vIDs)
{
    std::vector<std::pair<EStdObjectType, GRealRect>> vObjects;
    for (GUIObject* pObject : pPage->GetGUIObjectPtrVector())
        if (std::find(vIDs.begin(), vIDs.end(), pObject->GetID()) != vIDs.end())
            vObjects.emplace_back(pObject->m_eStdType, pObject->GetXBounds());
    return vObjects;
}
} // namespace

// The markup wrote the page's bounds and every object's with six digits: a page 13.3194444444 high read as
// 13.3194 was another page, so each pasted object was scaled by 1.000003, and each size lost its seventh
// digit besides, in a paste that moves nothing but copies off identical places.
TEST_F(GraphPasteFixture, ObjectsPastedIntoANewDocumentOfTheSameSizeKeepTheirSizes)
{
    const GRealRect page = Page()->GetXBounds();
    char six[32];
    std::snprintf(six, sizeof(six), "%.6g", page.bottom);
    ASSERT_NE(std::strtod(six, nullptr), page.bottom) << "a page whose height six digits keep shows nothing";
    GUIGraph2D* pGraph = Graph();
    ASSERT_NE(pGraph, nullptr);
    ClickAtPixel(ElementToWidget(pGraph, pGraph->GetXDataBounds().Center()));
    ASSERT_TRUE(pGraph->XIsSelected());
    ChooseCommand(L"IDSX_MENU_INSERT", GDynamicMenus::ksInsertAnnotation);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return EditorView() != nullptr; }));
    for (const char c : std::string("Peak"))
        GtkTest::PressKey(m_pWindow->Window(), gdk_unicode_to_keyval(static_cast<guint32>(c)), 0);
    ClickAtPixel(ElementToWidget(pGraph, pGraph->GetXDataBounds().Center()));
    GMessenger::DeliverAllPendingMessages();
    ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditSelectAll);
    const std::vector<std::pair<EStdObjectType, GRealRect>> vCopied =
        ObjectsOf(Page(), Page()->GetSelectedObjectIDs());
    ASSERT_EQ(vCopied.size(), 4u) << "the table, the graph, its annotation and the annotation's arrowhead";
    ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_EDIT", Text(L"IDSX_MENU_EDIT_COPY")));

    ASSERT_NO_FATAL_FAILURE(PasteInto(EPasteInto::kANewDocument));

    ASSERT_EQ(Page()->GetXBounds(), page);
    std::vector<std::pair<EStdObjectType, GRealRect>> vPasted =
        ObjectsOf(Page(), Page()->GetSelectedObjectIDs());
    ASSERT_EQ(vPasted.size(), vCopied.size());
    // In the copy's order of kinds: the new document's own objects stand first.
    std::stable_sort(vPasted.begin(), vPasted.end(),
                     [&](const auto& a, const auto& b)
                     {
                         const auto Rank = [&](EStdObjectType e)
                         {
                             return std::find_if(vCopied.begin(), vCopied.end(),
                                                 [e](const auto& c) { return c.first == e; }) -
                                    vCopied.begin();
                         };
                         return Rank(a.first) < Rank(b.first);
                     });
    GRealRect copiedGraph, pastedGraph, copiedNote, pastedNote;
    for (std::size_t i = 0; i < vCopied.size(); ++i)
    {
        const auto& [eKind, copied] = vCopied[i];
        ASSERT_EQ(vPasted[i].first, eKind);
        const GRealRect& pasted = vPasted[i].second;
        // A paste moves its objects off the new document's own and into the page, and leaves their sizes.
        EXPECT_NEAR(pasted.Width(), copied.Width(), 1e-10) << "kind " << int(eKind);
        EXPECT_NEAR(pasted.Height(), copied.Height(), 1e-10) << "kind " << int(eKind);
        if (eKind == kStdObjectTypePageGraphCartesian)
            std::tie(copiedGraph, pastedGraph) = std::pair(copied, pasted);
        if (eKind == kStdObjectTypePageTextAnnotation)
            std::tie(copiedNote, pastedNote) = std::pair(copied, pasted);
    }
    EXPECT_NEAR(pastedNote.left - pastedGraph.left, copiedNote.left - copiedGraph.left, 1e-10);
    EXPECT_NEAR(pastedNote.top - pastedGraph.top, copiedNote.top - copiedGraph.top, 1e-10);
}

namespace
{
std::vector<std::string> DataSetNames(const GDataWorld& world)
{
    std::vector<std::string> vNames;
    for (GStdObject* pChild : world.GetChildPtrList())
        if (const auto* pSet = dynamic_cast<const GDataSet*>(pChild))
            vNames.push_back(GtkTest::Narrow(pSet->GetName()));
    std::sort(vNames.begin(), vNames.end());
    return vNames;
}
} // namespace

// The table named the FFT's and the histogram's columns among those it shows, so their data sets were written
// twice, once as the graphs' own and once more as shown: a new document read both, and kept the second copy
// of each, renamed "FFT 2" and "Histogram 2".
TEST_F(GraphPasteFixture, SelectAllWithAnFFTAndAHistogramPastedIntoANewDocumentKeepsTheirDataSetsNames)
{
    AppController().performMenuCommand(GDynamicMenus::ksInsertOtherGraphFFT, nullptr);
    AppController().performMenuCommand(GDynamicMenus::ksInsertOtherGraphHistogram, nullptr);
    GMessenger::DeliverAllPendingMessages();
    Shoot();
    const std::vector<std::string> vNames = DataSetNames(*Brain()->m_pDataWorld);
    ASSERT_EQ(vNames.size(), 3u);
    GUIGraph2D* pGraph = Graph();
    ASSERT_NE(pGraph, nullptr);
    ClickAtPixel(ElementToWidget(pGraph, pGraph->GetXDataBounds().Center()));
    ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditSelectAll);
    ASSERT_EQ(Page()->GetSelectedObjectIDs().size(), 4u);
    ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_EDIT", Text(L"IDSX_MENU_EDIT_COPY")));

    ASSERT_NO_FATAL_FAILURE(PasteInto(EPasteInto::kANewDocument));

    EXPECT_EQ(DataSetNames(*Brain()->m_pDataWorld), vNames);
    for (EStdObjectType eKind : {kStdObjectTypePageGraphFFT, kStdObjectTypePageGraphHistogram})
    {
        const std::vector<uint64_t> vGraphs = Page()->GetChildIDVectorByType(eKind);
        ASSERT_EQ(vGraphs.size(), 1u);
        const auto* pBins = dynamic_cast<const GUIGraphWithBins*>(GStdObject::GetStdObjectPtr(vGraphs[0]));
        ASSERT_NE(pBins, nullptr);
        const auto* pSet = Brain()->m_pDataWorld->GetDataSet(pBins->GetDataSetID());
        ASSERT_NE(pSet, nullptr) << "the pasted graph finds its data set";
        EXPECT_EQ(GtkTest::Narrow(pSet->GetName()),
                  eKind == kStdObjectTypePageGraphFFT ? "FFT" : "Histogram");
    }
}
