// The curve-fit dialog, its coefficient rows, user functions and the set-delta dialog, run from a graph's
// fit command on the dialog host.
#include "Graphs/GraphTestSupport.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SCurveFitDialogOptions.h"
#include "Dialogs/GCurveFitDlg.h"
#include "Dialogs/SSetDelta.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Objects/GMessenger.h"
#include "Objects/GTemporaryObjects.h"
#include "Support/StDialogHost.h"

#include <cmath>
#include <functional>

namespace
{
using H = StDialogHost;
using Steps = std::vector<H::SStep>;

// Row numbers count from 0, so the built-in equations take rows 0 to 21 and the document's first
// user function lands on row 22.
constexpr long kBuiltIn = 22;
const char* kOK = "mOKButton";
const char* kTryFit = "mCurveFitTryFitBt";
const char* kPower = "mCurveFitPowerEt";
const char* kAuto = "mCurveFitAutomaticRadio";
const char* kManual = "mCurveFitManualRadio";
const char* kScroll = "mCurveFitEquationScroll";
const char* kParamScroll = "mCurveFitParameterScroll";

// The number is that of a visible row, not of a list entry: Row("mCurveFitParameter", 0, "Edit")
// gives "mCurveFitParameter0Edit", whichever coefficient has been scrolled there.
std::string Row(const char* pStem, std::size_t nRow, const char* pEnd)
{
    return pStem + std::to_string(nRow) + pEnd;
}

// Expected texts are looked up by key, so a reworded resource does not break the tests.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The alert's text as one: its headline and the rest joined again by the blank between sentences.
cppstring AlertText(const SAlertRequest& alert)
{
    // Without this case a headline alone would gain a trailing blank and no longer equal the
    // resource text it is compared with.
    if (alert.m_sInformation.empty())
        return alert.m_sMessage;
    return alert.m_sMessage + L" " + alert.m_sInformation;
}

// A test queues its scripts on the host first and then opens the dialog, which works through them
// before the call returns. Checks on the dialog's controls therefore have to be steps of a script,
// while checks on the graph and the document follow the call.
class GCurveFitDlgTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // The last selection and power are static and outlive a dialog, so without these two
        // resets a test would open on whatever the test before it had chosen.
        GCurveFitDlg::knInitialSelection = 0;
        GCurveFitDlg::kfInitialPower = 2.0;
        Brain()->GetPreferences()->m_bAllowAutomaticCurveFit = true;
    }
    void TearDown() override
    {
        // The preference belongs to the shared Brain object, not to the fixture, so a test that
        // switches it off must not leave it off for other fixtures.
        Brain()->GetPreferences()->m_bAllowAutomaticCurveFit = true;
        GraphFixture::TearDown();
    }

    // x from 0 to 9.9 by 0.1 and f(x) beside it, on the graph.
    GColumn* ShowFunction(const std::function<double(double)>& f)
    {
        std::vector<double> vX;
        std::vector<double> vY;
        for (int i = 0; i < 100; ++i)
        {
            // Each x is a product and not a running sum, so rounding errors do not add up over the
            // hundred samples.
            vX.push_back(i * 0.1);
            vY.push_back(f(i * 0.1));
        }
        return ShowTrace(vX, vY);
    }
    // Scrolls the equation list so that the row shows, and clicks it.
    static Steps Choose(long nRow, long nRows = kBuiltIn)
    {
        // Six equations are visible at once, so the list scrolls no further than nRows - 6. With
        // 22 rows, row 7 scrolls to 7 and is button 0, while row 21 stops at 16 and is button 5.
        // The inner max keeps the position from going negative for a list shorter than six.
        const long nPosition = std::min(nRow, std::max(nRows - 6, 0L));
        // Setting the value only moves the scroller; the click that follows makes the dialog act
        // on it. The radio button comes last because its number counts from the new position.
        return {H::Call([nPosition](GHeadlessControlStore& c)
                        { c.Control(kScroll)->SetScrollValue(static_cast<int32_t>(nPosition)); }),
                H::Click(kScroll),
                H::Click(Row("mCurveFitEquations", static_cast<std::size_t>(nRow - nPosition), "Radio"))};
    }
    // One click on a row's stepper, up or down.
    static Steps Step(std::size_t nRow, bool bUp)
    {
        // The stepper carries its direction as its integer value, 1 or -1, which must be set
        // before the click. The step runs long after this method has returned, so the lambda
        // copies the outlet name and the direction.
        const std::string sOutlet = Row("mCurveFitParameterSpinUpDown", nRow, "Bt");
        return {H::Call([=](GHeadlessControlStore& c) { c.Control(sOutlet)->SetIntValue(bUp ? 1 : -1); }),
                H::Click(sOutlet)};
    }
    static Steps Join(std::initializer_list<Steps> lParts)
    {
        // Keeps the order of the parts, so helpers that return several steps, such as Choose and
        // Step, can be mixed with literal lists in one script.
        Steps vAll;
        for (const Steps& v : lParts)
            vAll.insert(vAll.end(), v.begin(), v.end());
        return vAll;
    }
    static H::SStep Expect(std::function<void(GHeadlessControlStore&)> check)
    {
        // A check is an ordinary call step, so it sees the dialog exactly as the steps before it
        // left it.
        return H::Call(std::move(check));
    }
    static bool Enabled(GHeadlessControlStore& c, const char* pOutlet)
    {
        return c.Control(pOutlet)->IsEnabled();
    }
    static bool Shown(GHeadlessControlStore& c, const std::string& sOutlet)
    {
        return !c.Control(sOutlet)->m_bHidden;
    }

    std::vector<GUIHelperDataCurveFit*> Fits()
    {
        // The cast gives null for an object of another class, and that null would still be counted
        // in the size the tests compare.
        std::vector<GUIHelperDataCurveFit*> vFits;
        for (GStdObject* p : m_pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit))
            vFits.push_back(dynamic_cast<GUIHelperDataCurveFit*>(p));
        return vFits;
    }
    static GFunctionModel* ModelOf(const GUIHelperDataCurveFit* pFit)
    {
        // The helper holds its model by ID only, so the model has to be looked up.
        return GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pFit->m_nFitModelID);
    }
    // Zero after a dialog has closed means that its preview graph, and whatever hung on it, is
    // gone.
    std::size_t TemporaryObjects() { return Brain()->GetTemporaryObjects()->GetNumChildren(); }
    // The dialog's preview graph while it runs.
    GUIGraph2D* Preview()
    {
        // Takes the first graph among the temporary objects, which relies on one preview at a
        // time. With no dialog running there is none and the result is null.
        for (GStdObject* p : Brain()->GetTemporaryObjects()->GetChildPtrList())
            if (auto* pGraph = dynamic_cast<GUIGraph2D*>(p))
                return pGraph;
        return nullptr;
    }

    // Scripts are used up in the order in which dialogs open. A dialog opened from within another
    // takes the next script, so the outer dialog's script is queued first.
    StDialogHost m_Host;
    StAlertRecorder m_Alerts{1};
};

// ---- Automatic fits with known answers

struct SKnownFit
{
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* pName;
    // Serves both as the row in the equation list and as the expected EFunctionType value, so the
    // list's order and the enumeration have to agree.
    long nRow;
    std::function<double(double)> f;
};

class GCurveFitKnownFitTest : public GCurveFitDlgTest, public testing::WithParamInterface<SKnownFit>
{
};

TEST_P(GCurveFitKnownFitTest, TryFitFindsTheKnownFunctionAndOKPutsTheFitOnTheGraph)
{
    const SKnownFit& c = GetParam();
    ShowFunction(c.f);
    m_Host.Script(
        Join({Choose(c.nRow),
              {Expect([](GHeadlessControlStore& s) { EXPECT_FALSE(Enabled(s, kOK)) << "no fit yet"; }),
               H::Click(kTryFit),
               Expect(
                   [](GHeadlessControlStore& s)
                   {
                       EXPECT_TRUE(Enabled(s, kOK));
                       // The samples carry no noise, so a fit of the right kind leaves only
                       // rounding error. The value is read back from the text the user sees.
                       EXPECT_LT(GTextUtils::CPPStringToReal(s.Control("mCurveFitRmseErrorValueTx")->m_sText),
                                 1e-6);
                       EXPECT_TRUE(Shown(s, "mCurveFitCorTx"));
                   }),
               H::OK()}}));
    // True opens the dialog for a curve fit; false opens the same dialog for a model.
    ASSERT_TRUE(m_pGraph->DoCurveFit(true));
    const std::vector<GUIHelperDataCurveFit*> vFits = Fits();
    // Stops the test here if there is no fit, since the next line indexes the list.
    ASSERT_EQ(vFits.size(), 1u);
    const GFunctionModel* pModel = ModelOf(vFits[0]);
    ASSERT_NE(pModel, nullptr);
    EXPECT_EQ(pModel->m_eFunctionType, static_cast<EFunctionType>(c.nRow));
    // Compares values and not coefficients, because different coefficients can describe the same
    // curve: a sine with its amplitude negated and its phase moved by half a turn is the same
    // function.
    for (double x : {0.0, 1.3, 4.7, 9.0})
        EXPECT_NEAR(pModel->CalculateValue(x), c.f(x), 1e-6) << x;
    EXPECT_EQ(GCurveFitDlg::knInitialSelection, c.nRow) << "the next opening starts on it";
    EXPECT_EQ(TemporaryObjects(), 0u);
}

// The sine runs at 1.5 / 2π, about 0.24 cycles per unit, far below the limit of 5 that a spacing
// of 0.1 allows, so OK raises no sampling question. The last argument names each test after its
// pName.
INSTANTIATE_TEST_SUITE_P(
    Traces, GCurveFitKnownFitTest,
    testing::Values(SKnownFit{"line", 1, [](double x) { return 2.0 * x + 1.0; }},
                    SKnownFit{"exponential", 11, [](double x) { return 3.0 * std::exp(-0.5 * x) + 1.0; }},
                    SKnownFit{"sine", 16, [](double x) { return 2.0 * std::sin(1.5 * x + 0.3) + 0.5; }}),
    [](const testing::TestParamInfo<SKnownFit>& info) { return std::string(info.param.pName); });

TEST_F(GCurveFitDlgTest, EveryChangeAfterAFitDisablesOKAndTakesTheFitOffThePreview)
{
    ShowFunction([](double x) { return 2.0 * x + 1.0; });
    // Counts the function models drawn on the preview, and gives 0 when there is no preview, so
    // the check fails cleanly instead of dereferencing null.
    auto previewFits = [this]
    { return Preview() != nullptr ? Preview()->GetTraceFunctionModelIDs().size() : 0u; };
    auto fitted = [&](bool bFitted)
    {
        // The inner lambda copies bFitted and previewFits, because the step runs after the call to
        // fitted has ended and its parameter is gone.
        return Expect(
            [=](GHeadlessControlStore& s)
            {
                EXPECT_EQ(Enabled(s, kOK), bFitted);
                EXPECT_EQ(previewFits(), bFitted ? 1u : 0u);
            });
    };
    // Two kinds of change are tried, each after a successful fit: another equation, and a click on
    // Automatic, which drops the fit even though that method is already in use.
    m_Host.Script(Join(
        {Choose(1),
         {H::Click(kTryFit), fitted(true)},
         Choose(2),
         {fitted(false), H::Click(kTryFit), fitted(true), H::Click(kAuto), fitted(false), H::Cancel()}}));
    // The result is true although the dialog was cancelled, so it does not tell whether a fit was
    // accepted; the empty list of fits does.
    EXPECT_TRUE(m_pGraph->DoCurveFit(true));
    EXPECT_TRUE(Fits().empty());
}

TEST_F(GCurveFitDlgTest, WithoutAutomaticFitsTheDialogOpensManualWithTheCurveShown)
{
    // Has to be set before the dialog opens, as the script checks the state it opens in.
    Brain()->GetPreferences()->m_bAllowAutomaticCurveFit = false;
    ShowFunction([](double x) { return x; });
    m_Host.Script({Expect(
                       [](GHeadlessControlStore& s)
                       {
                           EXPECT_FALSE(Enabled(s, kAuto));
                           EXPECT_EQ(s.Control(kManual)->State(), GControlPeer::kStateOn);
                           EXPECT_FALSE(Enabled(s, kTryFit));
                           // By hand there is nothing to compute first: the curve is drawn from
                           // the coefficients as they stand, so OK is available at once, unlike
                           // with an automatic fit.
                           EXPECT_TRUE(Enabled(s, kOK)) << "the proportional curve is shown at once";
                           EXPECT_FALSE(Shown(s, "mCurveFitCorTx"));
                       }),
                   H::OK()});
    ASSERT_TRUE(m_pGraph->DoCurveFit(true));
    ASSERT_EQ(Fits().size(), 1u);
    EXPECT_EQ(Fits()[0]->m_nFitMethod, kCurveFitMethodManual);
}

TEST_F(GCurveFitDlgTest, AModelHidesTheMethodTryFitAndTheResults)
{
    ShowFunction([](double x) { return x; });
    m_Host.Script({Expect(
                       [](GHeadlessControlStore& s)
                       {
                           // A model is not fitted to data, so the choice of method, the fit
                           // button and the measures of fit quality all go, while OK is enabled
                           // from the start.
                           for (const char* p :
                                {kAuto, kManual, kTryFit, "mCurveFitFitTypeGroup", "mCurveFitRmseTx",
                                 "mCurveFitRmseErrorValueTx", "mCurveFitCorTx", "mCurveFitCorErrorValueTx"})
                               EXPECT_FALSE(Shown(s, p)) << p;
                           EXPECT_TRUE(Enabled(s, kOK));
                           EXPECT_EQ(s.m_sTitle, Text(L"IDSX_MODEL_DIALOG_TITLE"));
                       }),
                   H::OK()});
    ASSERT_TRUE(m_pGraph->DoCurveFit(false));
    EXPECT_EQ(Fits().size(), 1u);
}

// ---- The power of the variable-power kinds

struct SPowerCase
{
    const wchar_t* pTyped;
    // Whether Try Fit is enabled once the text has been typed.
    bool bFitAllowed;
};

TEST_F(GCurveFitDlgTest, ThePowerFieldMustHoldAFiniteNumberOtherThanZero)
{
    ShowFunction([](double x) { return 3.0 * x * x * x; });
    // Zero is refused although it is a number, an empty field and "abc" because they are none; a
    // negative fraction such as -1.5 is allowed.
    const SPowerCase cases[] = {{L"3", true}, {L"0", false}, {L"", false}, {L"-1.5", true}, {L"abc", false}};
    // Both rows have a power as well as coefficients, so both show the power field.
    for (long nRow : {7L, 10L})
        for (const SPowerCase& c : cases)
        {
            SCOPED_TRACE(std::to_string(nRow) + " " +
                         GTextUtils::ConvertUTF16WideStringToUTF8String(c.pTyped));
            // The selection is remembered between openings, so this makes every case start from
            // row 0 and really change to the row under test.
            GCurveFitDlg::knInitialSelection = 0;
            m_Host.Script(Join({Choose(nRow),
                                {Expect(
                                     [](GHeadlessControlStore& s)
                                     {
                                         EXPECT_TRUE(Shown(s, kPower));
                                         EXPECT_TRUE(Shown(s, "mCurveFitPowerTx"));
                                         // The start values of -1 cannot pass for a real
                                         // selection, so a call that left them alone would fail
                                         // the checks. The whole text must be selected for typing
                                         // to replace the old power.
                                         int32_t nStart = -1;
                                         int32_t nEnd = -1;
                                         s.Control(kPower)->GetSelectedRange(&nStart, &nEnd);
                                         EXPECT_EQ(nStart, 0);
                                         EXPECT_EQ(nEnd,
                                                   static_cast<int32_t>(s.Control(kPower)->m_sText.size()));
                                     }),
                                 H::Type(kPower, c.pTyped),
                                 Expect(
                                     [&](GHeadlessControlStore& s)
                                     {
                                         EXPECT_EQ(Enabled(s, kTryFit), c.bFitAllowed);
                                         // OK stays disabled for an allowed power too, since no
                                         // fit has been made with it yet.
                                         EXPECT_FALSE(Enabled(s, kOK));
                                     }),
                                 H::Cancel()}}));
            EXPECT_TRUE(m_pGraph->DoCurveFit(true));
        }
    // The last power typed that OK kept is offered next time; Cancel keeps none.
    EXPECT_EQ(GCurveFitDlg::kfInitialPower, 2.0);
}

TEST_F(GCurveFitDlgTest, TheChosenEquationAndPowerComeBackAndARowBeyondTheListFallsBackToTheFirst)
{
    ShowFunction([](double x) { return 3.0 * x * x * x; });
    // With the power fixed at 3 the single coefficient of A*X^n has to come out as the 3 of the
    // sampled 3x³.
    m_Host.Script(Join({Choose(7), {H::Type(kPower, L"3"), H::Click(kTryFit), H::OK()}}));
    ASSERT_TRUE(m_pGraph->DoCurveFit(true));
    EXPECT_EQ(GCurveFitDlg::knInitialSelection, 7);
    EXPECT_EQ(GCurveFitDlg::kfInitialPower, 3.0);
    EXPECT_NEAR(ModelOf(Fits()[0])->m_vCoefficients[0], 3.0, 1e-9);
    m_Host.Script({Expect(
                       [](GHeadlessControlStore& s)
                       {
                           // Row 7 is below the furthest scroll position of 16, so the list can
                           // start right at it and the chosen row is visible button 0.
                           EXPECT_EQ(s.Control("mCurveFitEquations0Radio")->State(), GControlPeer::kStateOn)
                               << "the list starts at the chosen row";
                           EXPECT_EQ(s.Control("mCurveFitEquations0Radio")->m_sText, L"A*X^n");
                           EXPECT_EQ(s.Control(kPower)->m_sText, L"3.000");
                       }),
                   H::Cancel()});
    EXPECT_TRUE(m_pGraph->DoCurveFit(true));
    // Any row past the last one will do; such a value could remain after user functions have gone.
    // The dialog corrects the remembered selection itself, so it reads 0 afterwards even though
    // the dialog was cancelled.
    GCurveFitDlg::knInitialSelection = 40;
    m_Host.Script(
        {Expect([](GHeadlessControlStore& s)
                { EXPECT_EQ(s.Control("mCurveFitEquations0Radio")->State(), GControlPeer::kStateOn); }),
         H::Cancel()});
    EXPECT_TRUE(m_pGraph->DoCurveFit(true));
    EXPECT_EQ(GCurveFitDlg::knInitialSelection, 0);
}

// ---- Weighting, the time offset

TEST_F(GCurveFitDlgTest, AWeightColumnHidesTheCorrelationAndOnlyOtherColumnsAreOffered)
{
    ShowFunction([](double x) { return 2.0 * x + 1.0; });
    // One weight for each of the 100 samples. As all are equal, the fitted line stays the same and
    // only the dialog's handling of weights is tested.
    GColumn* pWeights = AddColumn(m_pSet, L"Weights", std::vector<double>(100, 1.0));
    m_Host.Script(
        Join({Choose(1),
              {Expect(
                   [&](GHeadlessControlStore& s)
                   {
                       GHeadlessControl* pPopUp = s.Control("mCurveFitWeightColumnPopUp");
                       // The weight column is the second item; the x and y columns of the trace
                       // itself are not offered.
                       ASSERT_EQ(pPopUp->NumberOfItems(), 2);
                       EXPECT_EQ(pPopUp->m_vItems[1].m_sTitle, pWeights->GetName());
                       EXPECT_TRUE(Shown(s, "mCurveFitWeightColumnTx"));
                   }),
               H::Select("mCurveFitWeightColumnPopUp", 1), H::Click(kTryFit),
               Expect(
                   [](GHeadlessControlStore& s)
                   {
                       EXPECT_TRUE(Enabled(s, kOK));
                       EXPECT_FALSE(Shown(s, "mCurveFitCorTx"));
                       // Hiding the label is not enough: the value's text must be empty as well,
                       // or an old correlation would stand there without its caption.
                       EXPECT_TRUE(s.Control("mCurveFitCorErrorValueTx")->m_sText.empty());
                   }),
               H::Click(kManual),
               Expect([](GHeadlessControlStore& s)
                      { EXPECT_FALSE(Shown(s, "mCurveFitWeightColumnPopUp")) << "no weighting by hand"; }),
               H::Click(kAuto), H::Click(kTryFit), H::OK()}}));
    ASSERT_TRUE(m_pGraph->DoCurveFit(true));
    // The column was selected once, before the switch to manual and back, so this also shows that
    // the choice survives the switch.
    EXPECT_EQ(Fits()[0]->m_nWeightColumnID, pWeights->GetID());
}

TEST_F(GCurveFitDlgTest, TheTimeOffsetShowsTheSelectionsLeftEdgeWithOneDigitMoreThanTheBase)
{
    ShowFunction([](double x) { return 2.0 * x + 1.0; });
    // A precision of 2 gives the three digits expected in the label, as in "0.000 s".
    m_pX->m_nPrecision = 2;
    m_pX->SetUnits(L"s");
    // Moving the selection does not update the label by itself. The box is clicked off and on
    // again so that the offset is taken from the new left edge, 2.5. After three clicks in all it
    // is on, which is why the model must use the offset.
    m_Host.Script(
        {H::Click("mCurveFitTimeOffsetCheck"),
         Expect([](GHeadlessControlStore& s)
                { EXPECT_EQ(s.Control("mCurveFitTimeOffsetCheck")->m_sText, L"Time Offset: X = 0.000 s"); }),
         H::Call([this](GHeadlessControlStore&)
                 { Preview()->SetSelectionRect(GRealRect(2.5, 0, 7, 10), false); }),
         H::Click("mCurveFitTimeOffsetCheck"), H::Click("mCurveFitTimeOffsetCheck"),
         Expect([](GHeadlessControlStore& s)
                { EXPECT_EQ(s.Control("mCurveFitTimeOffsetCheck")->m_sText, L"Time Offset: X = 2.500 s"); }),
         H::Click(kTryFit), H::OK()});
    ASSERT_TRUE(m_pGraph->DoCurveFit(true));
    const GFunctionModel* pModel = ModelOf(Fits()[0]);
    EXPECT_TRUE(pModel->m_bUseTimeOffset);
    EXPECT_DOUBLE_EQ(pModel->m_fTimeOffset, 2.5);
}

// ---- The sine's sampling question, and the helper after a "no"

TEST_F(GCurveFitDlgTest, ASineAboveHalfTheSamplingRateAsksAndNoThenCancelLeavesNoHelper)
{
    // Sampled at 1 per unit, a frequency of 0.8 per unit shows as a slower sine; fit a fast one directly.
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < 40; ++i)
    {
        vX.push_back(i * 0.25);
        vY.push_back(std::sin(5.0 * i * 0.25));
    }
    ShowTrace(vX, vY);
    // The answer has to be in place before the dialog runs, as the question comes up while OK is
    // being handled.
    m_Alerts.m_nAnswer = 1; // no
    // The ID is kept and not the pointer, because the helper is destroyed before the test looks
    // for it again.
    uint64_t nHelperID = 0;
    m_Host.Script(Join(
        {Choose(16),
         {H::Click(kTryFit),
          H::Call(
              [&](GHeadlessControlStore&) {
                  nHelperID =
                      Preview()->GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit).at(0)->GetID();
              }),
          H::OK(), H::Cancel()}}));
    // The host's count of refused OKs is not reset here, so the test compares with the value
    // before the dialog.
    const std::size_t nRefused = static_cast<std::size_t>(m_Host.m_nRefusedOKs);
    // The record is filled in by hand and the dialog opened directly, so that the test can choose
    // the base delta itself instead of having it come from the graph.
    SCurveFitDialogOptions options;
    options.m_nGraphID = m_pGraph->GetID();
    options.m_nTraceID = m_pGraph->GetTraceColumnIDs(true).front();
    // The samples are really 0.25 apart, close enough for the fit to find the sine. Its 5 / 2π,
    // about 0.8 cycles per unit, lies below their limit of 2 but above the limit of 0.5 that a
    // delta of 1 stands for, so the question is asked.
    options.m_fBaseDelta = 1.0;
    // "No" refuses the OK and leaves the dialog open; the Cancel that follows closes it, hence
    // false.
    EXPECT_FALSE(GDialogs::OSCurveFitDialog(&options, true));
    ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1u);
    EXPECT_EQ(AlertText(m_Alerts.m_vAlerts[0]), Text(L"IDSX_SIN_CURVEFIT_NYQUIST_FREQ_ERROR"));
    EXPECT_EQ(static_cast<std::size_t>(m_Host.m_nRefusedOKs), nRefused + 1);
    // The helper went with the preview graph's temporary objects: nothing is left owned by nobody.
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nHelperID), nullptr) << "destroyed with the preview graph";
    EXPECT_EQ(TemporaryObjects(), 0u);
    EXPECT_TRUE(Fits().empty());

    // With yes the fit is kept; an x delta of 0 never asks.
    m_Alerts.m_vAlerts.clear();
    m_Alerts.m_nAnswer = 0;
    for (double fDelta : {1.0, 0.0})
    {
        SCOPED_TRACE(fDelta);
        // Opening directly on the sine's row spares the steps that choose it.
        GCurveFitDlg::knInitialSelection = 16;
        m_Host.Script({H::Click(kTryFit), H::OK()});
        // A fresh copy for each pass, with the helper cleared so that the check below sees only
        // what this dialog set.
        SCurveFitDialogOptions again = options;
        again.m_pFitHelper = nullptr;
        again.m_fBaseDelta = fDelta;
        EXPECT_TRUE(GDialogs::OSCurveFitDialog(&again, true));
        // The list is not cleared between the passes. The delta of 1 adds the one alert and the
        // delta of 0 must add none, so the count is 1 both times.
        EXPECT_EQ(m_Alerts.m_vAlerts.size(), 1u);
        ASSERT_NE(again.m_pFitHelper, nullptr);
        EXPECT_EQ(TemporaryObjects(), 0u);
        // After OK the helper belongs to the caller. It is no longer among the temporary objects,
        // so nothing else would free it here.
        delete again.m_pFitHelper;
    }
}

// Cancel takes back the model it made, while the curve-fit data set, made on first need, stays hidden with
// any earlier fits. The record names no helper again, as on entry: the helper went with the preview graph.
TEST_F(GCurveFitDlgTest, CancelTakesBackTheModelAndForgetsTheHelper)
{
    ShowFunction([](double x) { return 2.0 * x + 1.0; });
    // The order matters: the pass without an earlier fit has to come first, while the curve-fit
    // data set has no models.
    for (const bool bEarlierFit : {false, true})
    {
        SCOPED_TRACE(bEarlierFit ? "after an earlier fit" : "the document's first fit");
        const uint64_t nEarlier =
            bEarlierFit ? GDataSet::GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Earlier")->GetID()
                        : 0;
        // Messages are delivered before the dialog and again after it, so that those of the set-up
        // do not mix with those of the cancel, and the checks see the state once all of them have
        // been handled.
        GMessenger::DeliverAllPendingMessages();
        m_Host.Script({H::Click(kTryFit), H::Cancel()});
        SCurveFitDialogOptions options;
        options.m_nGraphID = m_pGraph->GetID();
        options.m_nTraceID = m_pGraph->GetTraceColumnIDs(true).front();
        EXPECT_FALSE(GDialogs::OSCurveFitDialog(&options, true));
        GMessenger::DeliverAllPendingMessages();
        EXPECT_EQ(options.m_pFitHelper, nullptr);
        const GDataSet* pSet = GDataSet::GetCurveFitDataSet(false);
        ASSERT_NE(pSet, nullptr);
        ASSERT_EQ(pSet->GetNumChildren(), bEarlierFit ? 1u : 0u);
        if (bEarlierFit)
        {
            // The count alone would also be right if the earlier model had been removed and the
            // cancelled one kept, so the ID is compared.
            EXPECT_EQ(pSet->GetChildPtrList().front()->GetID(), nEarlier);
        }
        EXPECT_EQ(TemporaryObjects(), 0u);
        EXPECT_TRUE(Fits().empty());
    }
}

// ---- Coefficient rows

TEST_F(GCurveFitDlgTest, AStepMovesTheCoefficientByTheRowsStepAndShowsThreeDigits)
{
    ShowFunction([](double x) { return 2.0 * x + 1.0; });
    const std::string sField = Row("mCurveFitParameter", 0, "Edit");
    m_Host.Script(Join({Choose(1),
                        {H::Click(kTryFit), H::Type(sField, L"1.23456")},
                        Step(0, true),
                        {Expect(
                            [&](GHeadlessControlStore& s)
                            {
                                // 1.23456 + 0.1 is 1.33456, shown as 1.335. Stepping from the
                                // rounded 1.235 would show the same text, so only the model's
                                // coefficient, checked after OK, tells whether digits were lost.
                                EXPECT_EQ(s.Control(sField)->m_sText, L"1.335");
                                // Nobody clicked Manual: changing a coefficient after an automatic
                                // fit switches the method.
                                EXPECT_EQ(s.Control(kManual)->State(), GControlPeer::kStateOn);
                                EXPECT_TRUE(Enabled(s, kOK)) << "the curve follows the coefficients";
                            })},
                        {H::OK()}}));
    ASSERT_TRUE(m_pGraph->DoCurveFit(true));
    const GFunctionModel* pModel = ModelOf(Fits()[0]);
    EXPECT_DOUBLE_EQ(pModel->m_vCoefficients[0], 1.23456 + 0.1) << "the coefficient keeps every digit";
    EXPECT_EQ(Fits()[0]->m_nFitMethod, kCurveFitMethodManual);
}

TEST_F(GCurveFitDlgTest, ATypedCoefficientThatIsNoNumberKeepsTheCoefficientAndDisablesOK)
{
    ShowFunction([](double x) { return 2.0 * x + 1.0; });
    const std::string sField = Row("mCurveFitParameter", 1, "Edit");
    // A lone minus sign is what the field holds while a negative number is being typed, so it must
    // not alter the coefficient, only block OK and Try Fit until the text is a number again.
    m_Host.Script(Join({Choose(1),
                        {H::Click(kTryFit), H::Type(sField, L"-"),
                         Expect(
                             [](GHeadlessControlStore& s)
                             {
                                 EXPECT_FALSE(Enabled(s, kOK));
                                 EXPECT_FALSE(Enabled(s, kTryFit));
                             }),
                         H::Type(sField, L"4"), H::OK()}}));
    ASSERT_TRUE(m_pGraph->DoCurveFit(true));
    const GFunctionModel* pModel = ModelOf(Fits()[0]);
    // The slope still comes from the fit, hence the tolerance; the other coefficient is the typed
    // 4 exactly.
    EXPECT_NEAR(pModel->m_vCoefficients[0], 2.0, 1e-6);
    EXPECT_EQ(pModel->m_vCoefficients[1], 4.0);
}

TEST_F(GCurveFitDlgTest, TheSetDeltaDialogSetsTheRowsStepAndCancelKeepsIt)
{
    ShowFunction([](double x) { return 2.0 * x + 1.0; });
    const std::string sField = Row("mCurveFitParameter", 0, "Edit");
    const std::string sDelta = Row("mCurveFitParameterDelta", 0, "Bt");
    // The coefficient starts at 1. The first set-delta dialog makes the step 2.5, so a step up
    // gives 3.5; the second is cancelled, the step stays 2.5, and another step up gives 6.
    m_Host.Script(
        Join({Choose(1),
              {H::Type(sField, L"1"), H::Click(sDelta)},
              Step(0, true),
              {H::Click(sDelta)},
              Step(0, true),
              {Expect([&](GHeadlessControlStore& s) { EXPECT_EQ(s.Control(sField)->m_sText, L"6.000"); }),
               H::OK()}}));
    m_Host.Script({Expect(
                       [](GHeadlessControlStore& s)
                       {
                           EXPECT_EQ(s.Control("mSetDeltaDelta")->m_sText, L"0.100");
                           EXPECT_EQ(s.Control("mSetDeltaCoefficient")->m_sText, L"Step of m (Slope):");
                       }),
                   H::Type("mSetDeltaDelta", L"2.5"), H::OK()});
    // Had the cancelled 7 been taken, the last step would have ended at 10.5 and not at 6.
    m_Host.Script({H::Type("mSetDeltaDelta", L"7"), H::Cancel()});
    ASSERT_TRUE(m_pGraph->DoCurveFit(true));
    EXPECT_EQ(ModelOf(Fits()[0])->m_vCoefficients[0], 6.0);
}

TEST_F(GCurveFitDlgTest, RowsShowOnlyTheCoefficientsAndElevenScrollWithStepsReset)
{
    ShowFunction([](double x) { return x; });
    // A user function of eleven coefficients.
    Document()->m_vCustomCurveFits = {L"A+B*x+C*x^2+D*x^3+E*x^4+F*x^5+G*x^6+H*x^7+I*x^8+J*x^9+K*x^10"};
    // Runs parallel to the list of equations: the entry at an index describes the equation at the
    // same index.
    Document()->m_vCustomCurveFitDescriptions = {L"Eleven"};
    auto rowsShown = [](std::size_t nShown)
    {
        return Expect(
            [=](GHeadlessControlStore& s)
            {
                for (std::size_t i = 0; i < 6; ++i)
                    for (const std::string& sOutlet :
                         {Row("mCurveFitParameter", i, "Edit"), Row("mCurveFitParameterName", i, "Tx"),
                          Row("mCurveFitParameterSpinUpDown", i, "Bt"),
                          Row("mCurveFitParameterDelta", i, "Bt")})
                        EXPECT_EQ(Shown(s, sOutlet), i < nShown) << sOutlet;
            });
    };
    // With the user function the list has 23 rows, so row 22 scrolls to 17 and is button 5.
    // Scrolling the eleven coefficients by 5 puts the sixth to the eleventh, F to K, on the six
    // rows.
    m_Host.Script(Join(
        {Choose(3), // four coefficients
         {rowsShown(4), Expect([](GHeadlessControlStore& s) { EXPECT_FALSE(Shown(s, kParamScroll)); })},
         Choose(kBuiltIn, kBuiltIn + 1),
         {rowsShown(6), Expect([](GHeadlessControlStore& s) { EXPECT_TRUE(Shown(s, kParamScroll)); }),
          H::Click(Row("mCurveFitParameterDelta", 0, "Bt")),
          H::Call([](GHeadlessControlStore& c) { c.Control(kParamScroll)->SetScrollValue(5); }),
          H::Click(kParamScroll),
          Expect(
              [](GHeadlessControlStore& s)
              {
                  EXPECT_EQ(s.Control("mCurveFitParameterName0Tx")->m_sText, L"F");
                  EXPECT_EQ(s.Control("mCurveFitParameterName5Tx")->m_sText, L"K");
              })},
         Step(0, true),
         {Expect([](GHeadlessControlStore& s)
                 { EXPECT_EQ(s.Control("mCurveFitParameter0Edit")->m_sText, L"1.100") << "step 0.1 again"; }),
          H::OK()}}));
    // Answers the set-delta dialog that the script above opens for A.
    m_Host.Script({H::Type("mSetDeltaDelta", L"5"), H::OK()});
    ASSERT_TRUE(m_pGraph->DoCurveFit(true));
    const GFunctionModel* pModel = ModelOf(Fits()[0]);
    ASSERT_EQ(pModel->m_vCoefficients.size(), 11u);
    EXPECT_DOUBLE_EQ(pModel->m_vCoefficients[5], 1.1);
}

// ---- User functions

TEST_F(GCurveFitDlgTest, ADefinedFunctionIsKeptInXAndStaysAfterCancel)
{
    GColumn* pY = ShowFunction([](double t) { return 2.0 * t * t; });
    // Equations are shown and typed in the base column's name, so this makes t the variable
    // throughout the dialog.
    m_pX->SetName(L"t", false);
    m_pX->SetShortName(L"t");
    (void)pY;
    m_Host.Script(Join({Choose(2),
                        {H::Click("mCurvefitDefineFunctionBt"),
                         Expect(
                             [](GHeadlessControlStore& s)
                             {
                                 // The new function is the last of 23 rows, and the list has
                                 // scrolled to its end, so it appears on the last visible row,
                                 // number 5.
                                 EXPECT_EQ(s.Control("mCurveFitEquations5Radio")->m_sText,
                                           GFunctionModel::GetFunctionStringWithVariable(L"A*x^2", L"t"));
                                 EXPECT_EQ(s.Control("mCurveFitEquations5Radio")->State(),
                                           GControlPeer::kStateOn);
                                 EXPECT_TRUE(Enabled(s, "mCurvefitDeleteFunctionBt"));
                             }),
                         H::Cancel()}}));
    // The define dialog starts from the equation selected in the list, here the quadratic of row
    // 2, already rewritten in t.
    m_Host.Script({Expect(
                       [](GHeadlessControlStore& s)
                       {
                           EXPECT_EQ(s.Control("mCurvefitCustomFunctionformTx")->m_sText, L"f(t) =");
                           EXPECT_EQ(s.Control("mCurvefitCustomDefineEdit")->m_sText,
                                     GFunctionModel::GetFunctionStringWithVariable(L"A*x^2+B*x+C", L"t"));
                           EXPECT_EQ(s.Control("mCurvefitCustomDescriptionEdit")->m_sText, L"Quadratic");
                       }),
                   H::Type("mCurvefitCustomDefineEdit", L"A*t^2"),
                   H::Type("mCurvefitCustomDescriptionEdit", L"Mine"), H::OK()});
    EXPECT_TRUE(m_pGraph->DoCurveFit(true));
    // Typed as A*t^2 but stored in x, so the function also works on graphs whose base column has
    // another name. It belongs to the document, so cancelling the fit does not remove it.
    EXPECT_EQ(Document()->m_vCustomCurveFits, std::vector<cppstring>{L"A*x^2"});
    EXPECT_EQ(Document()->m_vCustomCurveFitDescriptions, std::vector<cppstring>{L"Mine"});
    EXPECT_TRUE(Fits().empty());
    EXPECT_EQ(TemporaryObjects(), 0u);
}

TEST_F(GCurveFitDlgTest, DefiningAnExistingRowSelectsItAndDeletingTheOnlyUserFunctionSelectsTheLastBuiltIn)
{
    ShowFunction([](double x) { return x; });
    Document()->m_vCustomCurveFits = {L"A*x^2"};
    Document()->m_vCustomCurveFitDescriptions = {L"Mine"};
    // Row 1 is chosen first, so that the jump to the user function's row can only come from the
    // define dialog.
    m_Host.Script(
        Join({Choose(1),
              {H::Click("mCurvefitDefineFunctionBt"),
               Expect(
                   [](GHeadlessControlStore& s)
                   {
                       EXPECT_EQ(GCurveFitDlg::knInitialSelection, kBuiltIn);
                       EXPECT_EQ(s.Control("mCurveFitEquations5Radio")->State(), GControlPeer::kStateOn);
                   }),
               H::Click("mCurvefitDeleteFunctionBt"),
               Expect(
                   [](GHeadlessControlStore& s)
                   {
                       // With the user function gone, the last row is 21 and the list ends at
                       // scroll position 16, so the selected row is again visible button 5.
                       EXPECT_EQ(GCurveFitDlg::knInitialSelection, kBuiltIn - 1);
                       EXPECT_FALSE(Enabled(s, "mCurvefitDeleteFunctionBt"));
                       EXPECT_EQ(s.Control("mCurveFitEquations5Radio")->State(), GControlPeer::kStateOn)
                           << "the list ends with the built-in equations";
                   }),
               H::Cancel()}}));
    // The variable is the base column's name.
    m_Host.Script({H::Type("mCurvefitCustomDefineEdit", L"A*X^2"),
                   H::Type("mCurvefitCustomDescriptionEdit", L"Mine"), H::OK()});
    EXPECT_TRUE(m_pGraph->DoCurveFit(true));
    // Had the definition added a second copy instead of selecting the existing row, one would
    // still be here after the delete.
    EXPECT_TRUE(Document()->m_vCustomCurveFits.empty());
    EXPECT_TRUE(Document()->m_vCustomCurveFitDescriptions.empty());
}

struct SBadFunction
{
    const char* pName;
    // An owning string, because some of the equations are put together at run time.
    cppstring sEquation;
    // Null where the alert is not a plain resource text; the test then tells those cases apart by
    // pName.
    const wchar_t* pMessageKey;
};

TEST_F(GCurveFitDlgTest, AFunctionTheParserRefusesIsNamedAndNothingIsAdded)
{
    ShowFunction([](double x) { return x; });
    // A0 plus A1*X to A31*X makes 32 coefficients, the most that is accepted; the next string adds
    // A32 as the 33rd.
    cppstring s32 = L"A0";
    cppstring s33 = L"A0";
    for (int i = 1; i < 32; ++i)
        s32 += L"+A" + std::to_wstring(i) + L"*X";
    s33 = s32 + L"+A32*X";
    // A followed by 10,000 times +X: no brackets at all, yet still refused as too deep.
    cppstring sLongSum = L"A";
    for (int i = 1; i <= 10000; ++i)
        sLongSum += L"+X";
    // The equation is typed in the base column's name.
    const cppstring sNoVariable =
        GTextUtils::StringReplace(Text(L"IDSX_NO_VARIABLE"), Text(L"IDSX_NO_VARIABLE_SUB"), L"X");
    const SBadFunction cases[] = {
        {"no coefficient", L"X^2", L"IDSX_FUNCTION_MISSING_COEFFICIENTS"},
        {"no variable", L"A*2", nullptr},
        {"33 coefficients", s33, L"IDSX_TOO_MANY_COEFFICIENTS"},
        {"syntax", L"A*(X", nullptr},
        // Beyond the limits of what calculated columns take as well.
        {"a flat sum of 10,001 terms", sLongSum, L"IDSX_PARSE_TOO_DEEP"},
    };
    for (const SBadFunction& c : cases)
    {
        SCOPED_TRACE(c.pName);
        m_Alerts.m_vAlerts.clear();
        m_Host.Script({H::Click("mCurvefitDefineFunctionBt"), H::Cancel()});
        // The refused OK leaves the define dialog open with the focus back in the equation field,
        // so the equation can be corrected at once. The Cancel then closes it.
        m_Host.Script({H::Type("mCurvefitCustomDefineEdit", c.sEquation),
                       H::Type("mCurvefitCustomDescriptionEdit", L"Bad"), H::OK(),
                       Expect([](GHeadlessControlStore& s)
                              { EXPECT_EQ(s.m_pFirstResponder, s.Control("mCurvefitCustomDefineEdit")); }),
                       H::Cancel()});
        EXPECT_TRUE(m_pGraph->DoCurveFit(true));
        // One alert for each refused equation: the list is emptied at the top of the loop.
        ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1u);
        const cppstring sShown = AlertText(m_Alerts.m_vAlerts[0]);
        if (c.pMessageKey != nullptr)
            EXPECT_EQ(sShown, Text(c.pMessageKey));
        else if (std::string(c.pName) == "no variable")
            EXPECT_EQ(sShown, sNoVariable);
        else
            EXPECT_NE(sShown.find(L"A*("), cppstring::npos) << "the text up to where parsing stopped";
        EXPECT_TRUE(Document()->m_vCustomCurveFits.empty());
    }
    // 32 coefficients are a function still.
    m_Host.Script({H::Click("mCurvefitDefineFunctionBt"), H::Cancel()});
    m_Host.Script({H::Type("mCurvefitCustomDefineEdit", s32), H::OK()});
    EXPECT_TRUE(m_pGraph->DoCurveFit(true));
    EXPECT_EQ(Document()->m_vCustomCurveFits.size(), 1u);
}

// ---- The set-delta dialog alone

struct SDeltaCase
{
    const wchar_t* pTyped;
    // What the field holds after typing, which may be less than what was typed.
    const wchar_t* pShown;
    bool bAccepted;
};

TEST_F(GCurveFitDlgTest, SetDeltaAcceptsAStepOtherThanZeroTypedWithoutSignOrExponent)
{
    // The field drops the sign of "-2", leaving 2, and keeps only the 1 of "1e3". Zero and an
    // empty field are shown as typed but cannot be accepted.
    const SDeltaCase cases[] = {
        {L"0.5", L"0.5", true}, {L"0", L"0", false}, {L"-2", L"2", true},
        {L"1e3", L"1", true},   {L"", L"", false},
    };
    for (const SDeltaCase& c : cases)
    {
        SCOPED_TRACE(GTextUtils::ConvertUTF16WideStringToUTF8String(c.pTyped));
        SSetDelta delta;
        delta.m_sName = L"A";
        delta.m_fDelta = 0.25;
        // Where OK is accepted it closes the dialog. The final Cancel is there for the refused
        // cases, which would otherwise stay open.
        m_Host.Script({H::Type("mSetDeltaDelta", c.pTyped),
                       Expect(
                           [&](GHeadlessControlStore& s)
                           {
                               EXPECT_EQ(s.Control("mSetDeltaDelta")->m_sText, c.pShown);
                               EXPECT_EQ(Enabled(s, kOK), c.bAccepted);
                           }),
                       H::OK(), H::Cancel()});
        const int nRefused = m_Host.m_nRefusedOKs;
        const bool bOK = GDialogs::OSSetDeltaDialog(&delta);
        EXPECT_EQ(bOK, c.bAccepted);
        // A refused step leaves the caller's 0.25 untouched. An accepted one is the number shown
        // in the field, so "1e3" gives 1 and not 1000.
        EXPECT_EQ(delta.m_fDelta, c.bAccepted ? GTextUtils::CPPStringToReal(c.pShown) : 0.25);
        EXPECT_EQ(m_Host.m_nRefusedOKs, nRefused + (c.bAccepted ? 0 : 1));
    }
}
} // namespace
