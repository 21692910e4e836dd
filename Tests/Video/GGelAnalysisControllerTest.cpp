/*
 * Takes a gel photograph from placing the origin, through a standard with its graph and curve fit,
 * to lanes whose band sizes are calculated from that fit. The order matters: the gel mode is
 * refused until the origin is done, choosing it makes the standard as series 0, and lanes are then
 * added through the point series menu. Sizes typed for standard bands feed the fit, and the lanes'
 * columns follow it. Most tests script the size dialog through the host, while the last fixture
 * answers the dialog request itself.
 */
#include "Video/GGelAnalysisController.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/SEventEntryOptions.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/StDialogHost.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <utility>

namespace
{
using H = StDialogHost;

const char* kBandSize = "mEventswithentryColumnValue1Et";

// A gel photograph on which one page unit is one centimetre, the origin at the top-left corner.
class GGelAnalysisControllerTest : public VideoAnalysisTest
{
protected:
    // Gives null unless the current analysis is a gel, so it is of use only after MakeAnalysis has
    // made one.
    GGelAnalysisController* Gel() { return dynamic_cast<GGelAnalysisController*>(m_pAnalysis); }
    void MakeGel()
    {
        MakeAnalysis(true, kVideoAnalysisGel);
        m_pAnalysis->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{1, 0}, 1);
    }
    // Origin placed, scale skipped, the gel mode chosen: the standard is made.
    void MakeStandard()
    {
        // A failed ASSERT leaves only the helper that contains it, so the calling test would still
        // run on after a failure here.
        MakeGel();
        ASSERT_TRUE(Gel()->SetVAMode(kVAModeSetOrigin));
        // Reports the origin as placed without a click; a new gel refuses the gel mode before this
        // step.
        Gel()->StateChangeActionCompleted(kVAModeSetOrigin);
        ASSERT_TRUE(Gel()->SetVAMode(kVAModeGelAddPoint));
    }
    // A band at the distance with its typed size.
    void Band(double fDistance, const cppstring& sSize)
    {
        // The answer is queued before the point is added, because the size dialog opens inside
        // TryAddVAPoint. All bands share x = 1.0 and differ only in their distance down the gel.
        m_Host.Script({H::Type(kBandSize, sSize), H::OK()});
        Gel()->TryAddVAPoint(Gel()->ConvertVAPointToPagePoint(SRealPoint{1.0, fDistance}));
    }
    GUIHelperDataCurveFit* Fit() const
    {
        // Takes the first fit on the page, which suffices while a test makes a single standard,
        // and gives null when there is none.
        const std::vector<uint64_t> vFits = Page()->GetObjectIDsOfType(kStdObjectTypePageHelperDataCurveFit);
        return vFits.empty() ? nullptr : dynamic_cast<GUIHelperDataCurveFit*>(Page()->GetChildPtrByID(vFits[0]));
    }
    EVideoAnalysisState State() const { return m_pAnalysis->m_AnalysisState.m_eCurrentState; }
    cppstring SetName(std::size_t n) const { return World()->GetDataSet(Series(n).m_nDataSetID)->GetName(); }

    StAlertRecorder m_Alerts;
    StDialogHost m_Host;
};

TEST_F(GGelAnalysisControllerTest, ANewGelWaitsForItsOrigin)
{
    MakeGel();
    EXPECT_EQ(State(), kVAState2);
    EXPECT_EQ(Gel()->GetCurrentStatusString(), L"Click the origin of the gel.");
    for (EVAMode eMode : {kVAModeAddPoint, kVAModeGelAddPoint, kVAModeGel7, kVAModeSetScale})
        EXPECT_FALSE(Gel()->SetVAMode(eMode)) << eMode;
    // The refused modes must leave no half-made standard behind.
    EXPECT_TRUE(Gel()->m_vPointSeries.empty());
    // Distances grow down the gel.
    const SRealPoint p = Gel()->ConvertLogicalPointToScaledPoint(SRealPoint{1, 2});
    EXPECT_DOUBLE_EQ(p.y, 2.0);
}

TEST_F(GGelAnalysisControllerTest, TheGelModeMakesTheStandardWithItsLogarithmicGraphAndFit)
{
    MakeStandard();
    EXPECT_EQ(State(), kVAState6);
    EXPECT_EQ(Gel()->m_eMode, kVAModeGelAddPoint);
    ASSERT_EQ(Gel()->m_vPointSeries.size(), 1u);
    EXPECT_TRUE(Series().m_bStandard);
    EXPECT_EQ(SetName(0), L"Standard");
    const GColumn* pBP = Col(Series().m_nExtraColumnID);
    ASSERT_NE(pBP, nullptr);
    EXPECT_EQ(pBP->GetName(), L"Base Pairs");
    EXPECT_TRUE(pBP->m_bUserEditable);
    EXPECT_EQ(Col(Series().m_nYColumnID)->GetName(), L"Distance");
    auto* pGraph = dynamic_cast<GUIGraphCartesian*>(GStdObject::GetStdObjectPtr(Gel()->m_nGraphID));
    ASSERT_NE(pGraph, nullptr);
    // Base pairs stand on the left axis and distances on the base axis. The logarithmic axis
    // cannot begin at zero, so its minimum is 10 while the distances start at 0.
    EXPECT_TRUE(pGraph->m_bLeftLog);
    EXPECT_EQ(pGraph->m_nLeftAutoscale, 3);
    EXPECT_EQ(pGraph->m_nBaseAutoscale, 0);
    EXPECT_EQ(pGraph->GetBaseMin(), 0.0);
    EXPECT_EQ(pGraph->m_fLeftMin, 10.0);
    EXPECT_EQ(pGraph->GetBaseColumnID(), Series().m_nYColumnID);
    EXPECT_EQ(pGraph->GetTraceColumnIDs(false), std::vector<uint64_t>{pBP->GetID()});
    GUIHelperDataCurveFit* pFit = Fit();
    ASSERT_NE(pFit, nullptr);
    // The fit is tied to the base-pairs column by ID, the same column that the graph traces.
    EXPECT_EQ(pFit->m_nTraceColumnID, pBP->GetID());
    EXPECT_TRUE(pFit->m_bUseEntireRange);
    EXPECT_TRUE(pFit->m_bLocked);
    EXPECT_DOUBLE_EQ(pFit->GetXBounds().right, pGraph->GetXBounds().right);
    // Choosing the gel mode again keeps it and selects the standard.
    Gel()->m_nActiveSeries = 5;
    // The active series was set to 5, an index no series has, so the 0 found afterwards can only
    // come from this call.
    EXPECT_TRUE(Gel()->SetVAMode(kVAModeGelAddPoint));
    EXPECT_EQ(Gel()->m_eMode, kVAModeGelAddPoint);
    EXPECT_EQ(Gel()->m_nActiveSeries, 0u);
    EXPECT_EQ(Gel()->m_vPointSeries.size(), 1u);
}

TEST_F(GGelAnalysisControllerTest, StandardBandsThenLanesWalkTheStates)
{
    MakeStandard();
    Band(0.5, L"2000");
    EXPECT_EQ(State(), kVAState6);
    // A cancelled size adds no band.
    m_Host.Script({H::Cancel()});
    Gel()->TryAddVAPoint(Gel()->ConvertVAPointToPagePoint(SRealPoint{1.0, 0.7}));
    EXPECT_EQ(Cells(Series().m_nXColumnID).size(), 1u);
    // The second band moves the state from 6 to 7; a single band, or a cancelled one, leaves it at
    // 6.
    Band(1.0, L"1000");
    EXPECT_EQ(State(), kVAState7);
    EXPECT_EQ(Gel()->GetCurrentStatusString(), L"Click the bands of a lane.");
    Band(1.5, L"600");
    Band(2.0, L"350");
    Band(2.5, L"200");
    EXPECT_EQ(Cells(Series().m_nExtraColumnID), (std::vector<double>{2000, 1000, 600, 350, 200}));
    EXPECT_EQ(Cells(Series().m_nYColumnID), (std::vector<double>{0.5, 1, 1.5, 2, 2.5}));
    // Plain point adding is refused while there is only the standard; adding a lane switches to
    // that mode by itself.
    EXPECT_FALSE(Gel()->SetVAMode(kVAModeAddPoint));

    // The lane menu adds the first lane: state 9, named with number 2; the next gets 3.
    EXPECT_TRUE(Gel()->HandlePointSeriesMenuSelection(0));
    EXPECT_EQ(State(), kVAState9);
    EXPECT_EQ(Gel()->m_eMode, kVAModeAddPoint);
    EXPECT_EQ(SetName(1), L"Lane 2");
    EXPECT_EQ(Gel()->m_nActiveSeries, 1u);
    EXPECT_EQ(Col(Series(1).m_nYColumnID)->m_ePPStyle, static_cast<EPointProtectorStyle>(8));
    const auto* pSource = dynamic_cast<const GCalcColumnSource*>(Col(Series(1).m_nExtraColumnID)->GetDataSourcePtr());
    ASSERT_NE(pSource, nullptr);
    // The lane's sizes are calculated, not typed. The standard's columns carry their data set's
    // name before the bar, while the lane's own Distance has no prefix.
    EXPECT_EQ(pSource->GetEquation(),
              L"ElectrophoresisInterpolate(\"Standard|Distance\", \"Standard|Base Pairs\", \"Distance\")");

    // Lane bands get the standard fit's sizes, and follow a standard band that moves.
    ClickAtScaled(1.0, 1.25);
    ClickAtScaled(1.2, 2.25);
    ASSERT_NE(Fit(), nullptr);
    // The model serves as the reference for the lane's cells below, so the fit must have succeeded
    // first.
    EXPECT_EQ(Fit()->GetModel()->m_nFitStatus, 0);
    EXPECT_EQ(Cells(Series(1).m_nYColumnID).size(), 2u);
    const double fBefore = Cell(Series(1).m_nExtraColumnID, 0);
    EXPECT_NEAR(fBefore, Fit()->GetModel()->CalculateValue(1.25), 1e-6);
    // Distance 1.25 lies between the standard's bands at 1.0 and 1.5, so its size must lie between
    // their 1000 and 600.
    EXPECT_GT(fBefore, 600);
    EXPECT_LT(fBefore, 1000);
    EXPECT_NEAR(Cell(Series(1).m_nExtraColumnID, 1), Fit()->GetModel()->CalculateValue(2.25), 1e-6);
    // A standard band dragged further down the gel.
    Gel()->m_nActiveSeries = 0;
    m_pMovie->m_nRefreshes = 0;
    // Series 0 is active again here, so the band picked at 0.5 is the standard's first and not one
    // of the lane's.
    ASSERT_TRUE(Gel()->SetVAMode(kVAModeSelectPoint));
    ASSERT_TRUE(Gel()->TryVASelectPoint(Gel()->ConvertVAPointToPagePoint(SRealPoint{1.0, 0.5})));
    Gel()->MoveVASelectPoint(Gel()->ConvertVAPointToPagePoint(SRealPoint{1.0, 0.8}));
    EXPECT_NEAR(Cell(Series().m_nYColumnID, 0), 0.8, 1e-9);
    const double fMoved = Cell(Series(1).m_nExtraColumnID, 0);
    // The lane's distance of 1.25 has not changed, so a shift of more than one base pair shows
    // that the fit was redone and the lane recalculated. The next check ties the new value to the
    // new model.
    EXPECT_GT(std::fabs(fMoved - fBefore), 1.0);
    EXPECT_NEAR(fMoved, Fit()->GetModel()->CalculateValue(1.25), 1e-6);

    EXPECT_TRUE(Gel()->HandlePointSeriesMenuSelection(0));
    EXPECT_EQ(SetName(2), L"Lane 3");
    EXPECT_EQ(State(), kVAState9);
}

// Both the table and the export must give the very digits typed, with no decimals and no grouping
// of thousands.
TEST_F(GGelAnalysisControllerTest, TheStandardsBasePairsShowAndExportAsTyped)
{
    MakeStandard();
    for (auto [fDistance, pSize] : {std::pair{0.5, L"10493"}, {1.0, L"4266"}, {2.0, L"1285"}})
        Band(fDistance, pSize);
    GColumn* pBP = Col(Series().m_nExtraColumnID);
    const std::vector<cppstring> vTyped{L"10493", L"4266", L"1285"};
    for (uint64_t i = 0; i < vTyped.size(); ++i)
        EXPECT_EQ(pBP->GetCellDisplayText(i, false), vTyped[i]) << "the table's cell " << i;
    std::wostringstream gis;
    const std::vector<uint64_t> vSets{Series().m_nDataSetID};
    ASSERT_TRUE(World()->GISExportDataSets(&gis, &vSets));
    std::wistringstream lines(gis.str());
    std::wstring sLine;
    // The first line is read and dropped; the bands' rows start with the second.
    std::getline(lines, sLine);
    for (const cppstring& sTyped : vTyped)
    {
        ASSERT_TRUE(std::getline(lines, sLine));
        // Base pairs are the last column, so the text after the last tab is the size. getline
        // splits at the line feed and leaves the carriage return, which is why it is added to the
        // expected text.
        EXPECT_EQ(sLine.substr(sLine.rfind(L'\t') + 1), sTyped + L"\r");
    }
}

// A standard's exponential fit against scipy.optimize.curve_fit of A*10^(B*d)+C on the same bands (scipy
// 1.10, method "lm" with the analytic Jacobian, tolerances 1e-15, started from the line through the
// logarithms), and the lane bands' base pairs from it. Three bands are solved exactly.
struct SStandardCase
{
    const char* m_pName;
    std::vector<std::pair<double, const wchar_t*>> m_vBands;
    // The coefficients of A*10^(B*d)+C, in the order in which the model keeps them.
    double A, B, C;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const SStandardCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGelStandardFitTest : public GGelAnalysisControllerTest,
                            public ::testing::WithParamInterface<SStandardCase>
{
};

TEST_P(GGelStandardFitTest, TheStandardIsFittedAsScipyFitsItAndTheLanesFollow)
{
    const SStandardCase& c = GetParam();
    MakeStandard();
    // Four centimetres to a page unit, so that the bands lie on the photo.
    Gel()->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{1, 0}, 4);
    // The scale has to be changed before this loop, since Band turns distances into page points.
    // At four to a unit, the farthest band at 9.126 falls about 2.28 page units down.
    for (const auto& [fDistance, pSize] : c.m_vBands)
        Band(fDistance, pSize);
    const GFunctionModel* pModel = Fit()->GetModel();
    ASSERT_EQ(pModel->m_nFitStatus, 0);
    EXPECT_TRUE(Fit()->m_bFitValid);
    const std::vector<double> vExpected{c.A, c.B, c.C};
    ASSERT_EQ(pModel->m_vCoefficients.size(), 3u);
    // The tolerance is relative, one part in a million of each coefficient. It takes the absolute
    // value because B, and C in the case Six, are negative, and a negative tolerance could never
    // be met.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(pModel->m_vCoefficients[i], vExpected[i], 1e-6 * std::fabs(vExpected[i])) << i;
    // Three bands determine three coefficients exactly and leave no degree of freedom, so the
    // error is NaN there and a number with four or six bands.
    EXPECT_EQ(std::isnan(Fit()->m_fFitError), c.m_vBands.size() == 3) << "no error without a band to spare";

    Gel()->HandlePointSeriesMenuSelection(0);
    // Both distances lie between the first and the last band of every case, so the lanes are read
    // within the fitted range.
    const std::vector<double> vLane{2.5, 4.75};
    for (double d : vLane)
        ClickAtScaled(1.0, d);
    const std::vector<double> vSizes = Cells(Series(1).m_nExtraColumnID);
    ASSERT_EQ(vSizes.size(), vLane.size());
    for (std::size_t i = 0; i < vLane.size(); ++i)
    {
        // For the case Three, distance 2.5 gives about 9323.6 + 66.6 = 9390.2, between the bands
        // of 10493 and 4266.
        const double fExpected = c.A * std::pow(10.0, c.B * vLane[i]) + c.C;
        EXPECT_NEAR(vSizes[i], fExpected, 1e-6 * fExpected) << vLane[i];
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Bands, GGelStandardFitTest,
    ::testing::Values(
        SStandardCase{"Three",
                      {{2.136, L"10493"}, {5.097, L"4266"}, {9.126, L"1285"}},
                      20092.805194899276,
                      -0.13338337798357458,
                      66.61690043342882},
        SStandardCase{"Four",
                      {{1.0, L"10000"}, {2.0, L"5000"}, {3.5, L"2000"}, {5.0, L"1000"}},
                      20025.465349814946,
                      -0.3255490608029896,
                      535.1348535741738},
        SStandardCase{
            "Six",
            {{1.1, L"12000"}, {1.9, L"8000"}, {2.8, L"5000"}, {3.9, L"3000"}, {5.2, L"1500"}, {6.6, L"700"}},
            20915.300182443618,
            -0.2191344939520255,
            -17.623397405283477}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(GGelAnalysisControllerTest, TheLaneMenuListsLanesByTheirDataSets)
{
    MakeStandard();
    Band(0.0, L"1000");
    Band(1.0, L"100");
    // Item 0 adds a lane each time, so six lanes follow the standard, numbered 2 to 7.
    for (int i = 0; i < 6; ++i)
        Gel()->HandlePointSeriesMenuSelection(0);
    int32_t nActive = -1;
    const std::vector<cppstring> vItems = Gel()->GetPointSeriesMenuStrings(&nActive);
    EXPECT_EQ(vItems, (std::vector<cppstring>{L"Add Lane", L"Lane 2", L"Lane 3", L"Lane 4", L"Lane 5", L"Lane 6",
                                              L"Lane 7"}));
    // The standard is series 0 but is not listed; its place is taken by Add Lane, so a lane's item
    // index equals its series index. The lane added last is active.
    EXPECT_EQ(nActive, 6);
    EXPECT_TRUE(Gel()->HandlePointSeriesMenuSelection(2));
    EXPECT_EQ(Gel()->m_nActiveSeries, 2u);
    // The last item is 6, so index 7 matches nothing and must leave the active series alone.
    Gel()->HandlePointSeriesMenuSelection(7);
    EXPECT_EQ(Gel()->m_nActiveSeries, 2u);
}

TEST_F(GGelAnalysisControllerTest, ASecondStandardNumbersItselfAndItsLanes)
{
    // Both names are taken before the standard is made. The standard becomes Standard-2 and hands
    // its suffix to its lanes, so Lane 2-2 does not clash with the existing Lane 2 and the count
    // still begins at 2.
    World()->AddNewDataSet(L"Standard");
    World()->AddNewDataSet(L"Lane 2");
    MakeStandard();
    EXPECT_EQ(SetName(0), L"Standard-2");
    Gel()->HandlePointSeriesMenuSelection(0);
    Gel()->HandlePointSeriesMenuSelection(0);
    EXPECT_EQ(SetName(1), L"Lane 2-2");
    EXPECT_EQ(SetName(2), L"Lane 3-2");
}

TEST_F(GGelAnalysisControllerTest, AStandardWithoutANumberNamesItsLanesAsTheFirstStandardDoes)
{
    MakeStandard();
    // The new name ends in no number, so the lane gets no suffix. The existing Lane 4 moves the
    // next number on to 5.
    World()->GetDataSet(Series().m_nDataSetID)->SetName(L"Standard ABC");
    World()->AddNewDataSet(L"Lane 4");
    Gel()->HandlePointSeriesMenuSelection(0);
    EXPECT_EQ(SetName(1), L"Lane 5");
}
} // namespace

namespace
{
// The band-size dialog answered by the scripted responder, past the window's own checks.
class GGelBandSizeTest : public VideoAnalysisTest
{
protected:
    void TearDown() override
    {
        // The handler is static and its lambda refers to the test's local variables, so it must be
        // removed before another test opens a dialog. TearDown runs even when an assertion has
        // failed.
        GDialogResponder::SetModalDialogHandler(nullptr);
        VideoAnalysisTest::TearDown();
    }
};

// Text without a number gives 0, 250.7 is cut to 250 and not rounded to 251, and -3 keeps its
// sign. All three still add a band.
TEST_F(GGelBandSizeTest, ABandSizeIsReadAsAWholeNumberAndTextGivesZero)
{
    std::vector<cppstring> vTyped{L"abc", L"250.7", L"-3"};
    std::size_t nNext = 0;
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request) -> long
        {
            // The request carries its record as an untyped pointer; the cast relies on this being
            // the event entry dialog, which the nib name confirms.
            auto* pEntry = static_cast<SEventEntryOptions*>(request.m_pRecord);
            EXPECT_EQ(request.m_sNibName, "EventsWithEntryDlg");
            EXPECT_TRUE(pEntry->m_bGelAnalysis);
            EXPECT_EQ(pEntry->m_nNumColumns, 1u);
            // Each band opens the dialog once and takes the next text; at() throws if a fourth
            // dialog is opened.
            pEntry->m_vValues[0] = vTyped.at(nNext++);
            return 1;
        });
    MakeAnalysis(true, kVideoAnalysisGel);
    auto* pGel = dynamic_cast<GGelAnalysisController*>(m_pAnalysis);
    pGel->SetVAMode(kVAModeSetOrigin);
    pGel->StateChangeActionCompleted(kVAModeSetOrigin);
    ASSERT_TRUE(pGel->SetVAMode(kVAModeGelAddPoint));
    for (double fDistance : {0.5, 1.0, 1.5})
        pGel->TryAddVAPoint(pGel->ConvertVAPointToPagePoint(SRealPoint{1.0, fDistance}));
    EXPECT_EQ(Cells(Series().m_nExtraColumnID), (std::vector<double>{0, 250, -3}));
}
} // namespace
