/*
 * Drives a two-dimensional graph through its analysis commands and checks the helpers, traces,
 * undo steps and menus they leave behind. The base fixture replaces the modal dialogs with a
 * handler that looks up a scripted answer by layout name, so a test must set its answers before it
 * calls the command. Derived fixtures add what their group needs: peaks and summaries, a scripted
 * curve-fit dialog, or a document marked with another creator application. Results are read back
 * through the graph's subordinate objects by type, or through the global lookup by ID. The dialog
 * handler, the posted message queue and the controller's menus are shared beyond one test, so the
 * code that changes them also resets them.
 */
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/SCurveFitDialogOptions.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperData.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "GraphHelpers/Types/GEventMarkerMessageData.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Views/GXView.h"
#include "Shell/MCMenuUtils.h"
#include "Shell/TallyscopeAppController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{
// The graph's analysis commands, their dialogs answered by the test: each answer gets the request and
// says OK (true) or Cancel; the dialogs shown are kept by layout name.
class GUIGraph2DAnalysisTest : public GraphFixture
{
protected:
    using Answer = std::function<bool(const SModalDialogRequest&)>;
    // The base fixture comes first, because the graph and page that the tests use belong to it.
    void SetUp() override
    {
        GraphFixture::SetUp();
        // The name is recorded before an answer is looked up, so a dialog without a scripted
        // answer still counts as shown. Such a dialog is accepted with its record untouched: the
        // end test comes first in the condition, which returns 1 without calling anything. An
        // answer that returns false gives 0, the Cancel result.
        GDialogResponder::SetModalDialogHandler(
            [this](const SModalDialogRequest& request)
            {
                m_vShown.push_back(request.m_sNibName);
                const auto it = m_Answers.find(request.m_sNibName);
                return it == m_Answers.end() || it->second(request) ? 1L : 0L;
            });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the fixture goes; otherwise a
        // dialog shown later would call into a destroyed object.
        GDialogResponder::SetModalDialogHandler(nullptr);
        GraphFixture::TearDown();
    }
    // Returns a fresh list on each call, so a test has to call again after a command to see the
    // new state. The pointers stay valid only while the graph's objects live.
    std::vector<GStdObject*> Helpers(EStdObjectType eType) { return m_pGraph->GetSubordinateObjects(eType); }
    static SSelectNamesOptions& Names(const SModalDialogRequest& r)
    {
        // The cast is unchecked and holds only for requests of the name-selection dialog, whose
        // record has this type. The record comes back by reference, so an answer can write the
        // choice where the command will read it.
        return *static_cast<SSelectNamesOptions*>(r.m_pRecord);
    }
    // Keyed by layout name, one answer per dialog. Assigning again replaces the earlier answer,
    // which lets a test accept a dialog first and cancel it later.
    std::map<std::string, Answer> m_Answers;
    // Holds the layout names in the order shown since the test began, repeats included.
    std::vector<std::string> m_vShown;
};

// ---- Helpers on chosen traces

TEST_F(GUIGraph2DAnalysisTest, NewHelpersTakeTheOnlyTraceOrTheChosenOnes)
{
    // No visible trace: nothing, no dialog.
    EXPECT_TRUE(m_pGraph->CreateNewHelperData(kStdObjectTypePageHelperDataIntegral).empty());
    GColumn* pA = ShowTrace({1, 2, 3}, {1, 2, 3});
    // With a single trace there is nothing to choose, so the helper is made at once and the list
    // of shown dialogs stays empty.
    const std::vector<uint64_t> vOne = m_pGraph->CreateNewHelperData(kStdObjectTypePageHelperDataIntegral);
    ASSERT_EQ(vOne.size(), 1u);
    EXPECT_TRUE(m_vShown.empty());
    EXPECT_EQ(dynamic_cast<GUIHelperData*>(GStdObject::GetStdObjectPtr(vOne[0]))->m_nTraceColumnID,
              pA->GetID());

    GColumn* pB = ShowTrace({1, 2, 3}, {4, 5, 6});
    SSelectNamesOptions shown;
    // The record is copied before it is changed, so the copy keeps what the graph offered. The
    // answer then cuts the names down to pB's while the selected index stays 0. The helper lands
    // on pB, so the command goes by the names as answered and not by row 0 of the list it offered,
    // which was pA.
    m_Answers["SelectNamesDlg"] = [&](const SModalDialogRequest& r)
    {
        shown = Names(r);
        Names(r).m_vNames = {pB->GetFullName()};
        return true;
    };
    const std::vector<uint64_t> vChosen =
        m_pGraph->CreateNewHelperData(kStdObjectTypePageHelperDataStatistics);
    ASSERT_EQ(vChosen.size(), 1u);
    EXPECT_EQ(dynamic_cast<GUIHelperData*>(GStdObject::GetStdObjectPtr(vChosen[0]))->m_nTraceColumnID,
              pB->GetID());
    EXPECT_FALSE(shown.m_bSingleSelection);
    EXPECT_EQ(shown.m_vNames, (std::vector<cppstring>{pA->GetFullName(), pB->GetFullName()}));
    // Neither trace is of the latest run: the first row is checked.
    EXPECT_EQ(shown.m_vSelectedIndices, std::vector<uint64_t>{0});
    EXPECT_EQ(shown.m_sTitle, QBXResourceStrings::StringValueForKey(L"IDSX_SELECT_STATISTICS_COLUMNS"));

    // The latest run's traces are checked; Cancel makes nothing.
    m_pSet->m_bLatest = true;
    m_Answers["SelectNamesDlg"] = [&](const SModalDialogRequest& r)
    {
        shown = Names(r);
        return false;
    };
    EXPECT_TRUE(m_pGraph->CreateNewHelperData(kStdObjectTypePageHelperDataIntegral).empty());
    // Both traces belong to the set just marked as latest, so rows 0 and 1 are both checked.
    EXPECT_EQ(shown.m_vSelectedIndices, (std::vector<uint64_t>{0, 1}));
    // The one integral counted here is the helper made without a dialog at the start; the
    // statistics helper is of another type and the cancelled request added none.
    EXPECT_EQ(Helpers(kStdObjectTypePageHelperDataIntegral).size(), 1u);
}

TEST_F(GUIGraph2DAnalysisTest, LinearFitDrawsItsModelAgainstTheTracesBase)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {2, 4, 6});
    m_pGraph->Message(GMsg::kNewLinearFit, nullptr);
    const std::vector<GStdObject*> vFits = Helpers(kStdObjectTypePageHelperDataCurveFit);
    ASSERT_EQ(vFits.size(), 1u);
    auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(vFits[0]);
    ASSERT_NE(GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pFit->m_nFitModelID), nullptr);
    EXPECT_TRUE(pFit->IsLinearFit());
    EXPECT_EQ(pFit->m_nTraceColumnID, pY->GetID());
    // A fit shows up on the graph twice: as a helper object and as a trace known by the ID of its
    // function model. The model has no base column of its own, so the graph has to resolve its ID
    // to the base of the fitted trace.
    EXPECT_EQ(m_pGraph->GetTraceFunctionModelIDs(), std::vector<uint64_t>{pFit->m_nFitModelID});
    EXPECT_EQ(m_pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(pFit->m_nFitModelID)), m_pX->GetID());
}

// One case of the variable test: the full and short names given to the base column, and the
// variable expected from them. The case text becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct SVariableRow
{
    const char* m_pCase;
    const wchar_t* m_pName;
    const wchar_t* m_pShortName;
    const wchar_t* m_pVariable;
};

class GUIGraph2DFitVariableTest : public GUIGraph2DAnalysisTest,
                                  public ::testing::WithParamInterface<SVariableRow>
{
};

// Only a one-letter name of the base fits the dialog's equation; any other gives the default variable.
TEST_P(GUIGraph2DFitVariableTest, LinearFitTakesAOneLetterBaseNameAsItsVariable)
{
    ShowTrace({1, 2, 3}, {2, 4, 6});
    // Both names are set in every case, an empty short name included, so that the fixture's own
    // names can't decide the result. This has to happen before the fit is made, since the variable
    // is picked at that moment.
    m_pX->SetName(GetParam().m_pName, false);
    m_pX->SetShortName(GetParam().m_pShortName);
    m_pGraph->Message(GMsg::kNewLinearFit, nullptr);
    const std::vector<GStdObject*> vFits = Helpers(kStdObjectTypePageHelperDataCurveFit);
    ASSERT_EQ(vFits.size(), 1u);
    auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(vFits[0]);
    // The variable is kept in two places, the helper and its model, and the two have to agree.
    EXPECT_EQ(pFit->GetShortVariableName(), GetParam().m_pVariable);
    EXPECT_EQ(GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pFit->m_nFitModelID)->m_sVariableName,
              GetParam().m_pVariable);
}

// Time with the short name t gives t, and T with an empty short name falls back to the full name
// and gives T. In the last two rows no name has exactly one letter, so the default x is used.
INSTANTIATE_TEST_SUITE_P(Names, GUIGraph2DFitVariableTest,
                         ::testing::Values(SVariableRow{"ShortName", L"Time", L"t", L"t"},
                                           SVariableRow{"NameWithoutShortName", L"T", L"", L"T"},
                                           SVariableRow{"LongShortName", L"Time", L"pos", L"x"},
                                           SVariableRow{"LongNameWithoutShortName", L"Time", L"", L"x"}),
                         [](const auto& info) { return std::string(info.param.m_pCase); });

// The helper's menu is the menu file's linear-fit or curve-fit menu, as its model is linear or not.
TEST_F(GUIGraph2DAnalysisTest, FitContextMenuFollowsTheModelsKind)
{
    // The menus are checked while the test still owns them; only then does ownership move to the
    // shared controller. The reset at the end of the test keeps them from reaching later tests.
    auto pMenus = std::make_unique<GDynamicMenus>();
    ASSERT_TRUE(pMenus->LoadMenuFromXML());
    TallyscopeAppController::appController().setDynamicMenus(std::move(pMenus));
    ShowTrace({1, 2, 3}, {2, 4, 6});
    m_pGraph->Message(GMsg::kNewLinearFit, nullptr);
    auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(Helpers(kStdObjectTypePageHelperDataCurveFit).at(0));
    // The menu is attached to the helper's view, so a view has to exist before the menu is set up.
    // The check avoids making a second one if the helper already has it.
    if (pFit->GetView() == nullptr)
        pFit->OS_XInitializeOSUIObject(m_pGraph);
    GFunctionModel* pModel = GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pFit->m_nFitModelID);
    struct SMenuCase
    {
        EFunctionType m_eType;
        const wchar_t* m_pName;
        const wchar_t* m_pOptionsCode;
    };
    // Both rounds use the same helper and change only its model, which shows that the menu is
    // chosen from the model's type at the time of the call. The quadratic round also shows that
    // the linear menu left by the first round is replaced.
    for (const SMenuCase& c : {SMenuCase{kFunctionTypeLinear, L"IDSX_RMB_HELPER_LINEARFIT", L"HFOp"},
                               SMenuCase{kFunctionTypeQuadratic, L"IDSX_RMB_HELPER_CURVEFIT", L"HCOp"}})
    {
        SCOPED_TRACE(c.m_eType);
        pModel->ModifyFunctionModel(c.m_eType, 1.0, L"x");
        pFit->OS_SetupContextualMenu();
        SXContextMenu* pMenu = pFit->OS_XGetContextualMenuPtr();
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(pMenu->m_sDescription, QBXResourceStrings::StringValueForKey(c.m_pName));
        EXPECT_EQ(pFit->GetView()->m_pMenu, pMenu);
        // Builds the real menu from the helper's description, and the command key of its first
        // item then tells the two menus apart: HFOp for the linear fit and HCOp for the curve fit.
        const std::unique_ptr<MCMenu> pBuilt =
            MCMenuUtils::contextMenuFromCrossPlatformDescriptionName(pMenu->m_sDescription);
        ASSERT_NE(pBuilt, nullptr);
        ASSERT_GT(pBuilt->Count(), 0);
        EXPECT_EQ(pBuilt->m_vItems.front().m_pRepresentedObject->m_sCommandKey, c.m_pOptionsCode);
    }
    // Without its model it has no menu.
    pFit->m_nFitModelID = 0;
    EXPECT_EQ(pFit->OS_XGetContextualMenuPtr(), nullptr);
    // The view still points to the menu of the last round, so setting up again has to clear that
    // pointer and not merely skip the helper.
    pFit->OS_SetupContextualMenu();
    EXPECT_EQ(pFit->GetView()->m_pMenu, nullptr);
    TallyscopeAppController::appController().setDynamicMenus(nullptr);
}

TEST_F(GUIGraph2DAnalysisTest, InitialRangeIsTheSelectionOrTheAxisNarrowedToTheData)
{
    GColumn* pY = ShowTrace({2, 3, 4}, {1, 2, 3});
    // The trace's x values run from 2 to 4, and the range comes back with the lower end first
    // whatever the axis direction. An axis from 10 to 0 contains all the data, so the result is 2
    // to 4; an axis from 2.5 to 3.5 cuts off both ends.
    const auto nY = static_cast<unsigned long>(pY->GetID());
    // Reversed axis, data inside it.
    m_pGraph->SetBaseMin(10, false);
    m_pGraph->SetBaseMax(0, false);
    EXPECT_EQ(m_pGraph->GetHelperDataRange(nY), (std::pair<double, double>{2.0, 4.0}));
    // Data reaching past the axis: the axis's ends.
    m_pGraph->SetBaseMin(2.5, false);
    m_pGraph->SetBaseMax(3.5, false);
    EXPECT_EQ(m_pGraph->GetHelperDataRange(nY), (std::pair<double, double>{2.5, 3.5}));
    // A selection drawn right to left.
    m_pGraph->SetSelectionRect(GRealRect(5, 7, 1, 6), false);
    // The selection wins over both other sources: 5 to 1 comes back as 1 to 5, although the axis
    // still shows 2.5 to 3.5 and the data covers just 2 to 4. Its vertical extent plays no part in
    // the result.
    EXPECT_EQ(m_pGraph->GetHelperDataRange(nY), (std::pair<double, double>{1.0, 5.0}));
}

TEST_F(GUIGraph2DAnalysisTest, InterpolationNeedsAFitAndGoesWithItsUndoStepOnCancel)
{
    ShowTrace({1, 2, 3}, {2, 4, 6});
    // Interpolation reads its values from a fit, so without one the command gives up before it
    // shows a dialog.
    m_pGraph->CreateNewInterpCalc();
    EXPECT_TRUE(Helpers(kStdObjectTypePageHelperDataInterpCalc).empty());
    EXPECT_TRUE(m_vShown.empty());

    m_pGraph->Message(GMsg::kNewLinearFit, nullptr);
    GStdObject* pFit = Helpers(kStdObjectTypePageHelperDataCurveFit).front();
    // The test records the undo step that the command expects to find on top of the stack. The
    // steps are counted afterwards, so a cancelled dialog that takes the step away leaves one
    // fewer than the count.
    Brain()->RecordComboUndo(L"IDSX_NEWHELPER", true, false);
    const std::size_t nSteps = Brain()->m_UndoStack.size();
    m_Answers["HelperInterpCalcOptionsDlg"] = [](const SModalDialogRequest&) { return false; };
    m_pGraph->CreateNewInterpCalc();
    EXPECT_TRUE(Helpers(kStdObjectTypePageHelperDataInterpCalc).empty());
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps - 1);

    m_Answers["HelperInterpCalcOptionsDlg"] = [](const SModalDialogRequest&) { return true; };
    m_pGraph->CreateNewInterpCalc();
    const std::vector<GStdObject*> vCalcs = Helpers(kStdObjectTypePageHelperDataInterpCalc);
    ASSERT_EQ(vCalcs.size(), 1u);
    const auto* pCalc = dynamic_cast<GUIHelperData*>(vCalcs[0]);
    // The link runs both ways: the calculation stores the fit's ID, and the fit broadcasts to the
    // calculation so that its changes can reach it.
    EXPECT_EQ(pCalc->m_nCurveFitHelperID, pFit->GetID());
    EXPECT_TRUE(pFit->IsBroadcastingTo(pCalc->GetID()));
}

// ---- Peak integration

class GUIGraph2DPeakTest : public GUIGraph2DAnalysisTest
{
protected:
    // The factory makes an object that belongs to the page only; the second call attaches it to
    // the graph and ties it to the column. Without that tie the integration command could not
    // match the peak to the chosen trace.
    GUIHelperDataGCPeakIntegral* AddPeak(GColumn* pColumn)
    {
        auto* pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(
            GDocument::FactoryCreate(kStdObjectTypePageHelperDataGCPeakIntegral, Page()));
        m_pGraph->AddHelperDataObjectWithOffset(pPeak, pColumn);
        return pPeak;
    }
    // The summary refers to its peaks by ID, so they must be made first.
    GUIHelper* AddSummary(const std::vector<uint64_t>& vPeaks)
    {
        auto* pSummary = dynamic_cast<GUIHelper*>(
            GDocument::FactoryCreate(kStdObjectTypePageHelperGCPeakIntegralSummary, Page()));
        pSummary->SetPeakIDs(vPeaks);
        m_pGraph->AddSubordinateObject(pSummary);
        // The height of 0.5 matters: it is the amount by which the graph's bottom moves down when
        // an accepted integration removes this summary.
        pSummary->SetXBounds(GRealRect(0, 0, 2, 0.5));
        return pSummary;
    }
};

TEST_F(GUIGraph2DPeakTest, OKReattachesThePeaksUnderANewSummary)
{
    GColumn* pA = ShowTrace({1, 2, 3}, {1, 5, 1});
    GColumn* pB = ShowTrace({1, 2, 3}, {2, 6, 2});
    GUIHelperData* pPeakA = AddPeak(pA);
    GUIHelperData* pPeakB = AddPeak(pB);
    // Only the ID of the first summary is kept, because the command deletes that object and a
    // pointer would be left dangling. The other summary must survive, so its pointer can be
    // compared afterwards.
    const uint64_t nOldSummary = AddSummary({pPeakA->GetID()})->GetID();
    GUIHelper* pOtherSummary = AddSummary({pPeakB->GetID()});
    // Read after both summaries are attached, so the later difference comes from the command
    // alone.
    const double fBottom = m_pGraph->GetXBounds().bottom;
    SGUIHelperGCPeakIntegralSummaryDlgOptions shown;
    m_Answers["SelectNamesDlg"] = [&](const SModalDialogRequest& r)
    {
        EXPECT_TRUE(Names(r).m_bSingleSelection);
        // Row 0 is pA, the trace shown first. This answer picks by index and leaves the offered
        // names as they are.
        Names(r).m_vSelectedIndices = {0};
        return true;
    };
    // Copies the record so that it can be checked after the command returns. Two peaks exist, so
    // the single one counted while the dialog runs is pPeakB's, whose column was not chosen.
    m_Answers["GCPeakIntegrationDlg"] = [&](const SModalDialogRequest& r)
    {
        shown = *static_cast<SGUIHelperGCPeakIntegralSummaryDlgOptions*>(r.m_pRecord);
        // While the dialog runs the peak is off the graph.
        EXPECT_TRUE(Helpers(kStdObjectTypePageHelperDataGCPeakIntegral).size() == 1);
        return true;
    };
    m_pGraph->DoGCPeakIntegration();
    EXPECT_EQ(shown.m_nGraphID, m_pGraph->GetID());
    EXPECT_EQ(shown.m_nColumnID, pA->GetID());
    EXPECT_EQ(shown.m_vPeaks, std::vector<GUIHelperData*>{pPeakA});
    EXPECT_EQ(shown.m_nPrecision, 1);
    EXPECT_TRUE(shown.m_bDecimalPlaces);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_GCPEAKINTEGRATION"));
    // The old summary gave its height to the graph and went; the summary of the other column stays.
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nOldSummary), nullptr);
    EXPECT_DOUBLE_EQ(m_pGraph->GetXBounds().bottom, fBottom + 0.5);
    const std::vector<GStdObject*> vSummaries = Helpers(kStdObjectTypePageHelperGCPeakIntegralSummary);
    ASSERT_EQ(vSummaries.size(), 2u);
    // The new summary is appended behind the surviving one, so the position in the list tells the
    // two apart.
    EXPECT_EQ(vSummaries[0], pOtherSummary);
    EXPECT_EQ(dynamic_cast<GUIHelper*>(vSummaries[1])->GetPeakIDs(), std::vector<uint64_t>{pPeakA->GetID()});
    // The peak is the same object as before, taken off for the dialog and put back, not a
    // replacement; visibility and owner both have to be restored.
    EXPECT_TRUE(pPeakA->IsVisible());
    EXPECT_EQ(pPeakA->GetSubordinateToPtr(), m_pGraph);
}

TEST_F(GUIGraph2DPeakTest, CancelUndoesThroughAQueuedUndoWhoseStepHoldsThePeaks)
{
    GColumn* pA = ShowTrace({1, 2, 3}, {1, 5, 1});
    // The peak and its summary are deleted by the cancelled command, so only their IDs are kept
    // for the checks.
    const uint64_t nPeak = AddPeak(pA)->GetID();
    const uint64_t nSummary = AddSummary({nPeak})->GetID();
    m_Answers["GCPeakIntegrationDlg"] = [](const SModalDialogRequest&) { return false; };
    m_pGraph->DoGCPeakIntegration();
    // Cancel posts the undo and does not carry it out on the spot. Until the message is delivered
    // the peak and its summary are gone from the document and exist only in the snapshot of the
    // top undo step, which therefore must have been taken before they were removed.
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kUndo));
    // The step taken before the peaks left holds both of them, so the undo brings them back.
    const cppstring& sSnapshot = Brain()->m_UndoStack.back().m_sSnapshot;
    EXPECT_NE(sSnapshot.find(L"PageHelperDataGCPeakIntegral"), cppstring::npos);
    EXPECT_NE(sSnapshot.find(L"PageHelperGCPeakIntegralSummary"), cppstring::npos);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nPeak), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nSummary), nullptr);
    // The queued undo is dropped here so that it can't be delivered during another test.
    GMessenger::ClearPendingMessages();
}

TEST_F(GUIGraph2DPeakTest, PeaksFindTheirGroupAgainAfterReading)
{
    GColumn* pA = ShowTrace({1, 2, 3}, {1, 5, 1});
    GUIHelperDataGCPeakIntegral* pLeft = AddPeak(pA);
    GUIHelperDataGCPeakIntegral* pRight = AddPeak(pA);
    GUIHelper* pSummary = AddSummary({pLeft->GetID(), pRight->GetID()});
    // The stored IDs are what a document keeps of a peak's group, and the pass turns them back
    // into pointers. The left peak names itself and the right peak, so both ends resolve. The
    // right peak's leftmost ID finds no object and its rightmost is not set here; in both cases
    // the peak becomes its own end.
    pLeft->m_nStoredRightmostID = pRight->GetID();
    pLeft->m_nStoredLeftmostID = pLeft->GetID();
    pRight->m_nStoredLeftmostID = 999999; // names nothing
    // Both counters are read after all the setup, since making the peaks and the summary may
    // already have raised them; only the differences are checked.
    const int nCalculations = pLeft->m_nCalculations;
    const int nRebuilds = pSummary->m_nRebuilds;
    m_pGraph->Message(GMsg::kDocumentOpened, nullptr);
    EXPECT_EQ(pLeft->GetGroupRightmost(), pRight);
    EXPECT_EQ(pLeft->GetGroupLeftmost(), pLeft);
    EXPECT_EQ(pRight->GetGroupLeftmost(), pRight);
    EXPECT_EQ(pRight->GetGroupRightmost(), pRight);
    EXPECT_EQ(pLeft->m_nCalculations, nCalculations + 1);
    // Once for the pass, however many of its peaks changed.
    EXPECT_EQ(pSummary->m_nRebuilds, nRebuilds + 1);
    // Pasting and restoring from undo run the same pass as opening, with one rebuild each, so the
    // total is 1 + 2 = 3.
    m_pGraph->Message(GMsg::kPasted, nullptr);
    m_pGraph->Message(GMsg::kDocumentRestoredFromUndo, nullptr);
    EXPECT_EQ(pSummary->m_nRebuilds, nRebuilds + 3);
}

// ---- Curve fits

class GUIGraph2DCurveFitTest : public GUIGraph2DAnalysisTest
{
protected:
    // The dialog makes a fit of the equation on the chosen trace and answers with the check boxes.
    void FitWith(const cppstring& sEquation, std::vector<double> vParameters, bool bShow, bool bCreate,
                 bool bPlot)
    {
        // Only installs the answer; the fit is made when the command shows the dialog. The
        // arguments are captured by copy because they must outlive this call, while the OK flag
        // and the record copy are reached through the fixture. That is why a test can still clear
        // the flag after calling this.
        m_Answers["CurveFitDlg"] = [=, this](const SModalDialogRequest& r)
        {
            auto& options = *static_cast<SCurveFitDialogOptions*>(r.m_pRecord);
            // Copied before any change, so the tests see what the graph offered and not what the
            // dialog answered.
            m_Shown = options;
            // A name and its equation share an index, so both lists grow together. This comes
            // before the Cancel exit, so a custom fit is added even when the dialog is not
            // accepted.
            options.m_vCustomFitNames.push_back(L"Mine");
            options.m_vCustomFitEquations.push_back(L"A*x");
            // As the dialog does: only an accepted dialog hands a helper over.
            if (!m_bOK)
                return false;
            auto* pFit = new GUIHelperDataCurveFit(Page());
            pFit->m_nTraceColumnID = options.m_nTraceID;
            GFunctionModel* pModel = GDataSet::GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
            // The coefficients follow the order of the constants in the equation: for A*x+B, the
            // values {2, 1} mean A = 2 and B = 1.
            pModel->ModifyFunctionModel(sEquation, L"x", L"x");
            pModel->m_vCoefficients = vParameters;
            pFit->m_nFitModelID = pModel->GetID();
            // The helper is handed over as a plain pointer and the command decides what becomes of
            // it. If the fit is to be shown it ends up among the graph's helpers; if not, none is
            // left there.
            options.m_pFitHelper = pFit;
            options.m_bShowCurveFit = bShow;
            options.m_bCreateColumn = bCreate;
            options.m_bPlotColumn = bPlot;
            return true;
        };
    }
    SCurveFitDialogOptions m_Shown;
    // Read when the dialog is shown, not when the answer is installed.
    bool m_bOK = true;
};

TEST_F(GUIGraph2DCurveFitTest, OneTraceFitsWithoutAskingAndCancelKeepsTheCustomFits)
{
    // False means that the curve-fit dialog was not reached, here for want of a trace. Once it has
    // been shown the result is true, even when the user cancels it, as the second call checks.
    EXPECT_FALSE(m_pGraph->DoCurveFit(true));
    GColumn* pY = ShowTrace({1, 2, 3}, {2, 4, 6});
    FitWith(L"A*x", {2.0}, true, false, false);
    m_bOK = false;
    EXPECT_TRUE(m_pGraph->DoCurveFit(true));
    // A single entry covers both calls: the first showed nothing, and the second went straight to
    // the fit dialog because a lone trace needs no choice.
    EXPECT_EQ(m_vShown, std::vector<std::string>{"CurveFitDlg"});
    EXPECT_EQ(m_Shown.m_nTraceID, pY->GetID());
    EXPECT_EQ(m_Shown.m_nGraphID, m_pGraph->GetID());
    EXPECT_FALSE(m_Shown.m_bRightAxis);
    EXPECT_TRUE(Helpers(kStdObjectTypePageHelperDataCurveFit).empty());
    EXPECT_EQ(Document()->m_vCustomCurveFits, std::vector<cppstring>{L"A*x"});
    EXPECT_EQ(Document()->m_vCustomCurveFitDescriptions, std::vector<cppstring>{L"Mine"});
}

TEST_F(GUIGraph2DCurveFitTest, TraceChoiceCancelledOrOnTheRightAxis)
{
    ShowTrace({1, 2, 3}, {2, 4, 6});
    GColumn* pRight = ShowTrace({1, 2, 3}, {1, 1, 1});
    m_Answers["SelectNamesDlg"] = [](const SModalDialogRequest&) { return false; };
    EXPECT_FALSE(m_pGraph->DoCurveFit(true));
    m_pGraph->SetRightYAxis(true);
    // The axis is switched on and the trace listed on it before the fit, because the command
    // passes the axis side of the chosen trace to the dialog.
    m_pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(pRight->GetID()));
    m_Answers["SelectNamesDlg"] = [](const SModalDialogRequest& r)
    {
        // Row 1 is the second trace shown, the one placed on the right axis.
        Names(r).m_vSelectedIndices = {1};
        return true;
    };
    // Neither a shown fit nor a column is asked for, since only the record handed to the dialog is
    // of interest here.
    FitWith(L"A*x", {1.0}, false, false, false);
    EXPECT_TRUE(m_pGraph->DoCurveFit(false));
    EXPECT_EQ(m_Shown.m_nTraceID, pRight->GetID());
    EXPECT_TRUE(m_Shown.m_bRightAxis);
}

TEST_F(GUIGraph2DCurveFitTest, ShownFitStaysInBlackWithItsModelAsATrace)
{
    ShowTrace({1, 2, 3}, {2, 4, 6});
    FitWith(L"A*x", {2.0}, true, false, false);
    EXPECT_TRUE(m_pGraph->DoCurveFit(true));
    const std::vector<GStdObject*> vFits = Helpers(kStdObjectTypePageHelperDataCurveFit);
    ASSERT_EQ(vFits.size(), 1u);
    auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(vFits[0]);
    const SColor black = GXColor::GetStandardColor(kColorBlack);
    // The helper and its model each keep a colour, and both must be black so that the box matches
    // the drawn curve.
    EXPECT_EQ(pFit->m_Color, black);
    EXPECT_EQ(m_pGraph->GetTraceFunctionModelIDs(), std::vector<uint64_t>{pFit->m_nFitModelID});
    EXPECT_EQ(GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pFit->m_nFitModelID)->m_Color, black);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, QBXResourceStrings::StringValueForKey(L"IDSX_NEWHELPER"));
    // Takes away the model's trace only; the fitted column stays on the graph.
    m_pGraph->RemoveCurveFitObjects();
    EXPECT_TRUE(m_pGraph->GetTraceFunctionModelIDs().empty());
    EXPECT_EQ(m_pGraph->GetNumberOfTraceColumns(), 1u);
}

TEST_F(GUIGraph2DCurveFitTest, FitColumnUsesNewConstantsAndEvaluatesLikeTheModel)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {3, 5, 7});
    // "A1" is taken: the first constant becomes unique.
    Document()->AddMathConstant(L"A1", 9.0, 1.0, cppstring());
    // Counted after A1 is added, so the fit's two constants are found at this index and the next.
    const std::size_t nConstants = Document()->m_vMathConstants.size();
    FitWith(L"A*x+B", {2.0, 1.0}, false, true, true);
    const std::size_t nTraces = m_pGraph->GetNumberOfTraceColumns();
    EXPECT_TRUE(m_pGraph->DoCurveFit(true));
    EXPECT_TRUE(Helpers(kStdObjectTypePageHelperDataCurveFit).empty());
    ASSERT_EQ(Document()->m_vMathConstants.size(), nConstants + 2);
    // These references point into the document's list and hold only while no further constant is
    // added.
    const SMathConstant& a = Document()->m_vMathConstants[nConstants];
    const SMathConstant& b = Document()->m_vMathConstants[nConstants + 1];
    EXPECT_NE(a.m_sName, L"A1");
    // The new name starts with A1 but must differ from it, because that name already belongs to
    // the constant with the value 9. B1 is free and is used unchanged.
    EXPECT_EQ(a.m_sName.substr(0, 2), L"A1");
    EXPECT_EQ(a.m_fValue, 2.0);
    EXPECT_EQ(b.m_sName, L"B1");
    EXPECT_EQ(b.m_fValue, 1.0);
    // The new column, plotted, in the trace's data set.
    ASSERT_EQ(m_pGraph->GetNumberOfTraceColumns(), nTraces + 1);
    // The new trace is appended, so the last ID is the fit's column.
    auto* pFitColumn =
        dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(m_pGraph->GetTraceColumnIDs(false).back()));
    ASSERT_NE(pFitColumn, nullptr);
    EXPECT_EQ(pFitColumn->GetParent(), pY->GetParent());
    for (uint64_t i = 0; i < 3; ++i)
    {
        double f = 0;
        ASSERT_TRUE(pFitColumn->GetValidCellValue(i, &f, true)) << i;
        // Row i has x = i + 1, so the expected cells are 3, 5 and 7. The column has to reach them
        // through its new constants, in agreement with the model's 2x + 1.
        EXPECT_DOUBLE_EQ(f, 2.0 * static_cast<double>(i + 1) + 1.0);
    }
}

TEST_F(GUIGraph2DCurveFitTest, DescriptionNamesModelColumnAndWeight)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {2, 4, 6});
    FitWith(L"A*x", {2.0}, true, false, false);
    m_pGraph->DoCurveFit(true);
    auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(Helpers(kStdObjectTypePageHelperDataCurveFit).front());
    auto text = [](const wchar_t* p) { return QBXResourceStrings::StringValueForKey(p); };
    const cppstring sPlain = m_pGraph->GetFitDescription(static_cast<unsigned long>(pFit->m_nFitModelID));
    EXPECT_NE(sPlain.find(pY->GetFullName()), cppstring::npos);
    // Without a weight column this piece of text is left out of the description.
    EXPECT_EQ(sPlain.find(text(L"IDSX_FUNCTION_MODEL_DESCRIPTION_COLUMN_SUB")), cppstring::npos);
    GColumn* pWeight = AddColumn(m_pSet, L"Weight", {1, 1, 1});
    // The description is put together at each call from the helper's current fields, so setting
    // the ID is enough to make the weight appear.
    pFit->m_nWeightColumnID = pWeight->GetID();
    const cppstring sWeighted = m_pGraph->GetFitDescription(static_cast<unsigned long>(pFit->m_nFitModelID));
    EXPECT_NE(sWeighted.find(L"Weight"), cppstring::npos);
    EXPECT_GT(sWeighted.size(), sPlain.size());
}

// ---- Data tags and event markers

TEST_F(GUIGraph2DAnalysisTest, DataTagsAtTheExaminedRowOrOnTheSelectedRows)
{
    GColumn* pY = ShowTrace({0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0});
    GMetadataObject& metadata = m_pSet->GetMetadata();
    // Neither examine nor a selection: nothing.
    m_pGraph->DoAddEventTag();
    EXPECT_EQ(metadata.GetNumberOfMetadataElements(), 0u);
    // A selection over rows 2 to 4: three elements in row order, each with a marker.
    m_pGraph->SetSelectionRect(GRealRect(1.5, 0, 4.5, 1), false);
    m_pGraph->DoAddEventTag();
    ASSERT_EQ(metadata.GetNumberOfMetadataElements(), 3u);
    GMetadataElement element;
    // Here x equals the row number, so a selection from 1.5 to 4.5 takes rows 2, 3 and 4. Their y
    // values are 3, 2 and 1 while the rectangle spans 0 to 1 vertically, which shows that only the
    // horizontal extent counts.
    for (uint64_t nRow : {2, 3, 4})
    {
        ASSERT_TRUE(metadata.FindMetadataElementByRowIndex(nRow, &element, kMetadataTypeAny)) << nRow;
        EXPECT_TRUE(element.ContainsColumnID(pY->GetID()));
    }
    EXPECT_EQ(Helpers(kStdObjectTypePageHelperDataEventMarker).size(), 3u);
    // Examine on a row already tagged for the trace: nothing more.
    m_pGraph->m_bShowExamine = true;
    // The examined position goes to the nearest row: 3.1 means row 3, which is already tagged, and
    // 0.9 further down means row 1, not row 0. The selection is still set, yet examining adds at
    // most one element for its own row.
    m_pGraph->m_ExaminePoint = SRealPoint{3.1, 0};
    m_pGraph->DoAddEventTag();
    EXPECT_EQ(metadata.GetNumberOfMetadataElements(), 3u);
    m_pGraph->m_ExaminePoint = SRealPoint{0.9, 0};
    m_pGraph->DoAddEventTag();
    EXPECT_TRUE(metadata.FindMetadataElementByRowIndex(1, &element, kMetadataTypeAny));
    EXPECT_EQ(Helpers(kStdObjectTypePageHelperDataEventMarker).size(), 4u);
}

TEST_F(GUIGraph2DAnalysisTest, OneMarkerPerColumnAndKeyAlsoForANewTrace)
{
    GColumn* pY = ShowTrace({0, 1, 2}, {1, 2, 3});
    // The same column shown against a second base.
    GColumn* pOtherBase = AddColumn(m_pSet, L"T", {0, 1, 2});
    // Two trace pairs now share one column, so a marker made per pair would give two; the count
    // below shows that markers go by column and key.
    m_pGraph->SetTraceIDPairs({{m_pX->GetID(), pY->GetID()}, {pOtherBase->GetID(), pY->GetID()}}, true);
    // Adding the element to the data set already brings the marker to the graph, without a call on
    // the graph itself.
    const uint64_t nKey = m_pSet->AddMetadataElement(1, {pY->GetID()}, false);
    EXPECT_EQ(Helpers(kStdObjectTypePageHelperDataEventMarker).size(), 1u);
    GEventMarkerMessageData record{m_pSet->GetID(), nKey};
    // A repeated request for the same column and key adds nothing, and a null record is accepted
    // and ignored.
    m_pGraph->CreateNewHelperDataEventMarker(&record);
    m_pGraph->CreateNewHelperDataEventMarker(nullptr);
    EXPECT_EQ(Helpers(kStdObjectTypePageHelperDataEventMarker).size(), 1u);

    // A column with two tags becomes a trace: two markers, and again none more.
    GColumn* pZ = AddColumn(m_pSet, L"Z", {3, 2, 1});
    // Z is not yet a trace when it gets its two tags, so their markers have to be caught up once
    // it becomes one.
    m_pSet->AddMetadataElement(0, {pZ->GetID()}, false);
    m_pSet->AddMetadataElement(2, {pZ->GetID()}, false);
    const std::size_t nBefore = Helpers(kStdObjectTypePageHelperDataEventMarker).size();
    m_pGraph->AppendTraceID(static_cast<unsigned long>(pZ->GetID()), 0);
    // Exactly one marker per tag may result, whether it comes from appending the trace or from
    // this call.
    m_pGraph->CreateMetadataHelpersForNewTrace(static_cast<unsigned long>(pZ->GetID()));
    EXPECT_EQ(Helpers(kStdObjectTypePageHelperDataEventMarker).size(), nBefore + 2);
}

// ---- Helpers of the sibling analysis application's documents

class GUIGraph2DPlacementTest : public GUIGraph2DAnalysisTest
{
protected:
    void SetUp() override
    {
        GUIGraph2DAnalysisTest::SetUp();
        Document()->m_nCreatorApp = kAppTypeSiblingAnalysis4;
        m_pGraph->ResizeElementAreas(Context());
        // The data area is read only after the element areas have been laid out, because the
        // expected positions are worked out from it.
        m_Area = m_pGraph->GetAreaRect(kGXE_Graph2DDataArea);
    }
    void TearDown() override
    {
        // Resets the creator and drops the refresh that placing the helpers posts, both before the
        // base fixture takes the document down.
        Document()->m_nCreatorApp = -1;
        GMessenger::ClearPendingMessages();
        GUIGraph2DAnalysisTest::TearDown();
    }
    GUIObject* AddBox(EStdObjectType eType, double fWidth)
    {
        auto* pBox = dynamic_cast<GUIObject*>(GDocument::FactoryCreate(eType, Page()));
        m_pGraph->AddSubordinateObject(pBox);
        pBox->SetXBounds(GRealRect(0, 0, fWidth, 0.5));
        // Cleared last, after attaching and sizing, so the box enters the test as one still to be
        // placed.
        pBox->m_pagePositionInfo.m_bPlaced = false;
        return pBox;
    }
    GRealRect m_Area;
};

TEST_F(GUIGraph2DPlacementTest, BoxesGoInRowsOrToTheirStoredPositionOnce)
{
    ShowTrace({1, 2}, {1, 2});
    // Two boxes take 0.9 of the area's width, which leaves room for the margins; a third would
    // bring it to 1.35 and has to move to the next row.
    const double fW = m_Area.Width() * 0.45;
    GUIObject* pFirst = AddBox(kStdObjectTypePageHelperDataStatistics, fW);
    GUIObject* pSecond = AddBox(kStdObjectTypePageHelperDataStatistics, fW);
    GUIObject* pThird = AddBox(kStdObjectTypePageHelperDataCurveFit, fW);
    GUIObject* pStored = AddBox(kStdObjectTypePageHelperDataCurveFit, fW);
    // The point is in data coordinates, so the checks below convert it through the base and left
    // axes. A box with such a point takes no place in the rows.
    pStored->m_pagePositionInfo.m_Point = SRealPoint{5, 5};
    m_pGraph->PlacePMHelpers();
    const double x0 = m_Area.left + 0.02;
    const double y0 = m_Area.top + 0.015;
    EXPECT_NEAR(pFirst->m_SubordinateOffset.x, x0, 1e-9);
    EXPECT_NEAR(pFirst->m_SubordinateOffset.y, y0, 1e-9);
    EXPECT_NEAR(pSecond->m_SubordinateOffset.x, x0 + fW + 0.02, 1e-9);
    // The third would pass the right edge: a new row.
    EXPECT_NEAR(pThird->m_SubordinateOffset.x, x0, 1e-9);
    EXPECT_NEAR(pThird->m_SubordinateOffset.y, y0 + 0.5 + 0.015, 1e-9);
    EXPECT_NEAR(pStored->m_SubordinateOffset.x, m_pGraph->m_BaseAxis.XConvertDataToLogical(5), 1e-9);
    EXPECT_NEAR(pStored->m_SubordinateOffset.y, m_pGraph->m_LeftAxis.XConvertDataToLogical(5), 1e-9);
    EXPECT_TRUE(pStored->m_pagePositionInfo.m_bPlaced);
    // Not-a-number marks a box without a stored position; the point is cleared once used, so it
    // can't move the box a second time.
    EXPECT_TRUE(std::isnan(pStored->m_pagePositionInfo.m_Point.x));
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kRefresh));
    // Once per graph.
    pFirst->m_SubordinateOffset = SRealPoint{0, 0};
    // Even a box marked as unplaced stays at 0, so the graph itself remembers that it has been
    // laid out.
    pFirst->m_pagePositionInfo.m_bPlaced = false;
    m_pGraph->PlacePMHelpers();
    EXPECT_EQ(pFirst->m_SubordinateOffset.x, 0.0);
}

TEST_F(GUIGraph2DPlacementTest, StatisticsOfOneTraceSpreadToTheOtherLeftTraces)
{
    GColumn* pA = ShowTrace({1, 2}, {1, 2});
    GColumn* pB = ShowTrace({1, 2}, {3, 4});
    GDataSet* pPrediction = AddSet(L"Prediction");
    pPrediction->m_bPrediction = true;
    GColumn* pP = AddColumn(pPrediction, L"P", {1, 2});
    m_pGraph->AppendTraceID(static_cast<unsigned long>(pP->GetID()), 0);
    auto* pFirst = dynamic_cast<GUIHelperData*>(
        GDocument::FactoryCreate(kStdObjectTypePageHelperDataStatistics, Page()));
    m_pGraph->AddHelperDataObjectWithOffset(pFirst, pA);
    // Of the traces on the left axis, A has its statistics already and P belongs to a prediction
    // set, so only B gets a new box and the total is two.
    m_pGraph->AddMissingStatsHelpers();
    const std::vector<GStdObject*> vStats = Helpers(kStdObjectTypePageHelperDataStatistics);
    ASSERT_EQ(vStats.size(), 2u);
    const auto* pAdded = dynamic_cast<GUIHelperData*>(vStats[1]);
    EXPECT_EQ(pAdded->m_nTraceColumnID, pB->GetID());
    // The original and the new box both carry the added mark. The new one stays unplaced, which
    // leaves it to the layout to give it a position.
    EXPECT_TRUE(pAdded->m_pagePositionInfo.m_bAdded);
    EXPECT_FALSE(pAdded->m_pagePositionInfo.m_bPlaced);
    EXPECT_TRUE(pFirst->m_pagePositionInfo.m_bAdded);
    // Expanded once: a second call adds nothing.
    m_pGraph->AddMissingStatsHelpers();
    EXPECT_EQ(Helpers(kStdObjectTypePageHelperDataStatistics).size(), 2u);
}

TEST_F(GUIGraph2DPlacementTest, HiddenGraphsHideTheirLaidOutHelpers)
{
    ShowTrace({1, 2}, {1, 2});
    GUIObject* pStats = AddBox(kStdObjectTypePageHelperDataStatistics, 1);
    GUIObject* pLegend = AddBox(kStdObjectTypePageHelperLegend, 1);
    // This static call goes over the graphs and skips visible ones, so the first run has to leave
    // the box alone.
    GUIGraph2D::HideAllHelpersOnHiddenGraphs();
    EXPECT_TRUE(pStats->IsVisible());
    m_pGraph->SetVisible(false);
    GUIGraph2D::HideAllHelpersOnHiddenGraphs();
    EXPECT_FALSE(pStats->IsVisible());
    // Not a kind the layout places.
    EXPECT_TRUE(pLegend->IsVisible());
}
} // namespace

namespace
{
TEST_F(GUIGraph2DAnalysisTest, APredictionTakesTheBasesNameUnitsAndTimeOfDay)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {2, 4, 6});
    pY->SetUnits(L"m");
    m_pX->SetUnits(L"s");
    // The type, the format and the start time have to reach the prediction's base together, or the
    // same numbers would be shown as different times.
    m_pX->SetDataType(kColumnDataTypeDateAndTime);
    m_pX->m_sTimeOfDayFormat = L"%H:%M";
    m_pX->m_nStartTime = 1000;
    const unsigned long nID = m_pGraph->AddNewPredictionColumn();
    auto* pPrediction = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
    ASSERT_NE(pPrediction, nullptr);
    EXPECT_TRUE(m_pGraph->IsTraceID(nID));
    EXPECT_EQ(pPrediction->GetUnits(), L"m");
    EXPECT_EQ(pPrediction->GetNumCells(), 0u);
    // Three is a precision here without decimal places or automatic decimals, as the next check
    // confirms.
    EXPECT_EQ(pPrediction->GetPrecision(), 3);
    EXPECT_FALSE(pPrediction->IsPrecisionDecimal() || pPrediction->IsAutomaticDecimal());
    auto* pSet = dynamic_cast<GDataSet*>(pPrediction->GetParent());
    ASSERT_NE(pSet, nullptr);
    EXPECT_TRUE(pSet->m_bPrediction);
    const std::vector<uint64_t> vColumns = pSet->GetColumnIDs(true);
    ASSERT_EQ(vColumns.size(), 2u);
    // The prediction set holds its base first and the predicted column second, so index 0 is the
    // copy of the graph's base.
    auto* pX = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns[0]));
    EXPECT_EQ(pX->GetName(), m_pX->GetName());
    EXPECT_EQ(pX->GetUnits(), L"s");
    EXPECT_TRUE(pX->IsTimeOfDayDataType());
    EXPECT_EQ(pX->m_sTimeOfDayFormat, L"%H:%M");
    EXPECT_EQ(pX->m_nStartTime, 1000);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_DRAWPREDICTION"));
}
} // namespace
