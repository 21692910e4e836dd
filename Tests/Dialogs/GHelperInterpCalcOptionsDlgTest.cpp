// The interpolation calculator's dialog over a graph with two fits, a line and a parabola, on the
// dialog host.
#include "Dialogs/GHelperInterpCalcOptionsDlg.h"

#include "Data/DataTestSupport.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GraphTestSupport.h"
#include "HelperOptionsTestSupport.h"

#include <cmath>
#include <limits>
#include <utility>

namespace
{
using H = StDialogHost;
// Stands for a result that does not exist. NaN never compares equal, not even to itself, so a case
// holding it has to be checked with std::isnan.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Both fits share the x column inherited from the base, so choosing the other fit changes the y
// side of the dialog and leaves the x side. The numbers are easy to follow by hand: on the line y
// 5 belongs to x 2, on the parabola y 4 belongs to x 2.
class GHelperInterpCalcOptionsDlgTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because the steps below use its m_pX.
        GraphFixture::SetUp();
        // y = 2 x + 1 and y2 = x², both over x 0 to 10.
        m_pY = ShowTrace({0, 5, 10}, {1, 11, 21});
        m_pY2 = ShowTrace({0, 5, 10}, {0, 25, 100});
        m_pX->SetUnits(L"s");
        m_pY->SetUnits(L"m");
        m_pY2->SetUnits(L"m²");
        // Fixed decimal places make the expected texts exact. A computed value is shown with one
        // place more than its column has: x with 2 places reads "2.000", y with 1 place reads
        // "7.00", while the stored y opens as "5.0".
        for (auto [pColumn, nPlaces] : {std::pair{m_pX, 2}, std::pair{m_pY, 1}, std::pair{m_pY2, 1}})
        {
            pColumn->m_nPrecision = nPlaces;
            pColumn->m_bPrecisionIsDecimal = true;
            pColumn->m_bAutomaticDecimal = false;
        }
        m_pLine = AddHelper<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit, m_pY, 0, 10);
        m_pLine->InitializeLinearFit();
        // The coefficients are written by hand, highest power first, so the results rest on
        // exactly 2 x + 1 and not on what a fit to the points would give.
        m_pLine->GetModel()->m_vCoefficients = {2, 1};
        m_pParabola = AddHelper<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit, m_pY2, 0, 10);
        m_pParabola->InitializeLinearFit();
        // The helper begins as a linear fit and is then turned into a quadratic, which needs three
        // coefficients: 1, 0, 0 is x².
        m_pParabola->GetModel()->ModifyFunctionModel(kFunctionTypeQuadratic, 1.0, L"x");
        m_pParabola->GetModel()->m_vCoefficients = {1, 0, 0};
    }
    // The range 0 to 10 bounds the x values that count as a solution. The direction and the x
    // value keep the record's defaults unless a test sets them.
    SGUIHelperDataInterpCalcDlgOptions Record(uint64_t nFit, double y) const
    {
        SGUIHelperDataInterpCalcDlgOptions r;
        r.m_nGraphID = m_pGraph->GetID();
        r.m_nCurveFitHelperID = nFit;
        r.m_fYValue = y;
        r.m_fRangeStart = 0;
        r.m_fRangeEnd = 10;
        return r;
    }
    // The steps are queued before the call, since the dialog returns only when it has ended: true
    // after OK, false after Cancel.
    bool Run(SGUIHelperDataInterpCalcDlgOptions* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSHelperDataInterpCalcOptionsDialog(pRecord);
    }
    // Builds a step that compares both value texts and the state of OK at that point of the
    // script. It captures by value because it is played long after this function has returned.
    static H::SStep Expect(cppstring sY, cppstring sX, bool bOK)
    {
        return H::Call(
            [=](GHeadlessControlStore& s)
            {
                EXPECT_EQ(Ctl(s, "mInterpcalcValueY").m_sText, sY);
                EXPECT_EQ(Ctl(s, "mInterpcalcValueX").m_sText, sX);
                EXPECT_EQ(Ctl(s, "mOKButton").IsEnabled(), bOK);
            });
    }

    GColumn* m_pY = nullptr;
    GColumn* m_pY2 = nullptr;
    GUIHelperDataCurveFit* m_pLine = nullptr;
    GUIHelperDataCurveFit* m_pParabola = nullptr;
    StDialogHost m_Host;
    // Built from m_Host, so it must stay declared after it: members are constructed in the order
    // of their declaration.
    StHelperOutletKinds m_Kinds{m_Host};
};

// The stored direction is not honoured on opening: x is solved from y in both passes, and OK
// stores that direction even where the record came in with the other.
TEST_F(GHelperInterpCalcOptionsDlgTest, ItOpensSolvingXFromTheStoredYWhicheverWayTheHelperSolves)
{
    for (const bool bStoredCalculateX : {true, false})
    {
        SCOPED_TRACE(bStoredCalculateX ? "stored x from y" : "stored y from x");
        SGUIHelperDataInterpCalcDlgOptions r = Record(m_pLine->GetID(), 5);
        r.m_bCalculateX = bStoredCalculateX;
        // An x that does not fit y 5, as the line gives 19 at 9. Finding 2 afterwards shows that x
        // was computed as (5 - 1) / 2 and not carried over.
        r.m_fXValue = 9;
        // Both passes share one host, and its list of shown dialogs would otherwise still hold the
        // first pass's entry at the check below.
        m_Host.m_vShown.clear();
        ASSERT_TRUE(Run(
            &r, {H::Call(
                     [&](GHeadlessControlStore& s)
                     {
                         GHeadlessControl& fits = Ctl(s, "mInterpcalcCurveFit");
                         // Guards the index into m_vItems below. A failed ASSERT leaves only this
                         // lambda, and the rest of the script still runs.
                         ASSERT_EQ(fits.NumberOfItems(), 2);
                         EXPECT_EQ(fits.m_vItems[0].m_sTitle, m_pLine->GetCurveFitAndColumnDisplayName());
                         EXPECT_EQ(fits.IndexOfSelectedItem(), 0);
                         EXPECT_EQ(Ctl(s, "mInterpcalcColumnNameY").m_sText, m_pY->GetFullNameWithSpaces());
                         EXPECT_EQ(Ctl(s, "mInterpcalcColumnUnitsY").m_sText, L"m");
                         EXPECT_EQ(Ctl(s, "mInterpcalcColumnNameX").m_sText, m_pX->GetFullNameWithSpaces());
                         EXPECT_EQ(Ctl(s, "mInterpcalcColumnUnitsX").m_sText, L"s");
                     }),
                 Expect(L"5.0", L"2.000", true), H::OK()}));
        EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"HelperInterpCalcOptionsDlg"});
        EXPECT_TRUE(r.m_bCalculateX);
        EXPECT_DOUBLE_EQ(r.m_fYValue, 5);
        EXPECT_DOUBLE_EQ(r.m_fXValue, 2);
        EXPECT_EQ(r.m_nCurveFitHelperID, m_pLine->GetID());
    }
}

// The field typed into last decides the direction, and the other field is the result. On the line,
// y 15 gives x (15 - 1) / 2 = 7, and x 3 gives y 7; typing y 3 after that turns the direction
// round and gives x 1. On the parabola, y 6.25 gives x 2.5, the root inside the range.
TEST_F(GHelperInterpCalcOptionsDlgTest, EachTypedValueComputesTheOtherAndSetsTheDirection)
{
    const struct
    {
        const char* m_pName;
        bool m_bParabola;
        // Ends without OK, which the loop adds for every case.
        std::vector<H::SStep> m_vSteps;
        bool m_bCalculateX;
        // The values expected in the record after OK, with kNone for a side that could not be
        // computed. Line y 100 would need x 49.5, and x 11 lies past the end of the range at 10.
        // OK stays enabled in both, because the typed side is still a finite number.
        double m_fY;
        double m_fX;
    } cases[] = {
        {"line, y typed",
         false,
         {H::Type("mInterpcalcValueY", L"15"), Expect(L"15", L"7.000", true)},
         true,
         15,
         7},
        {"line, x typed",
         false,
         {H::Type("mInterpcalcValueX", L"3"), Expect(L"7.00", L"3", true)},
         false,
         7,
         3},
        {"line, x then y",
         false,
         {H::Type("mInterpcalcValueX", L"3"), H::Type("mInterpcalcValueY", L"3"),
          Expect(L"3", L"1.000", true)},
         true,
         3,
         1},
        {"parabola, y typed",
         true,
         {H::Type("mInterpcalcValueY", L"6.25"), Expect(L"6.25", L"2.500", true)},
         true,
         6.25,
         2.5},
        {"parabola, x typed",
         true,
         {H::Type("mInterpcalcValueX", L"1.5"), Expect(L"2.25", L"1.5", true)},
         false,
         2.25,
         1.5},
        // No x of the range gives that y: the bad-value text, which is no number and stored as none.
        {"line, y out of reach",
         false,
         {H::Type("mInterpcalcValueY", L"100"), Expect(L"100", Key(L"IDSX_INTERPCALC_BAD_VALUE"), true)},
         true,
         100,
         kNone},
        {"line, x outside the range",
         false,
         {H::Type("mInterpcalcValueX", L"11"), Expect(Key(L"IDSX_INTERPCALC_BAD_VALUE"), L"11", true)},
         false,
         kNone,
         11},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        SGUIHelperDataInterpCalcDlgOptions r = Record((c.m_bParabola ? m_pParabola : m_pLine)->GetID(), 5);
        // The table is const, so the steps are copied before OK is added.
        std::vector<H::SStep> vSteps = c.m_vSteps;
        vSteps.push_back(H::OK());
        ASSERT_TRUE(Run(&r, vSteps));
        EXPECT_EQ(r.m_bCalculateX, c.m_bCalculateX);
        // Checks y and x by the same rule, each stored value paired with the wanted one.
        for (const auto& [fStored, fWanted] :
             {std::pair{r.m_fYValue, c.m_fY}, std::pair{r.m_fXValue, c.m_fX}})
        {
            // EXPECT_NEAR fails whenever one side is NaN, so a missing result needs its own test.
            if (std::isnan(fWanted))
                EXPECT_TRUE(std::isnan(fStored)) << fStored;
            else
                EXPECT_NEAR(fStored, fWanted, 1e-9);
        }
    }
}

// The steps run in one dialog, each on the state the last one left. A bad text empties the other
// field and disables OK, and the next good number brings both back: 9 gives x 4, later x 2 gives y
// 5. "9x" shows that a number at the start of the text is not enough, and "1e999" that a number
// too large for a double is refused as well.
TEST_F(GHelperInterpCalcOptionsDlgTest, OKIsEnabledExactlyWhileTheTypedValueIsAFiniteNumber)
{
    SGUIHelperDataInterpCalcDlgOptions r = Record(m_pLine->GetID(), 5);
    // Text that is no number gives no result, never the one at 0.
    ASSERT_FALSE(Run(&r, {H::Type("mInterpcalcValueY", L""),
                          Expect(L"", L"", false),
                          H::Type("mInterpcalcValueY", L"-"),
                          Expect(L"-", L"", false),
                          H::Type("mInterpcalcValueY", L"NaN"),
                          Expect(L"NaN", L"", false),
                          H::Type("mInterpcalcValueY", L"abc"),
                          Expect(L"abc", L"", false),
                          H::Type("mInterpcalcValueY", L"9x"),
                          Expect(L"9x", L"", false),
                          H::Type("mInterpcalcValueY", L"9"),
                          Expect(L"9", L"4.000", true),
                          H::Type("mInterpcalcValueX", L"+"),
                          Expect(L"", L"+", false),
                          H::Type("mInterpcalcValueX", L"1e999"),
                          Expect(L"", L"1e999", false),
                          H::Type("mInterpcalcValueX", L"NaN"),
                          Expect(L"", L"NaN", false),
                          H::Type("mInterpcalcValueX", L"2"),
                          Expect(L"5.00", L"2", true),
                          H::Cancel()}));
}

// Choosing a fit replaces the y in the dialog and does not keep the old one. The record brings y
// 5, but the parabola's column has the live value 4, so x becomes 2; a y kept at 5 would have
// given about 2.236.
TEST_F(GHelperInterpCalcOptionsDlgTest, AnotherFitPutsItsColumnsLiveValueInYAndRecomputes)
{
    // Set before the dialog opens, so the value is there when the selection changes.
    m_pY2->SetLiveDataValue(4);
    SGUIHelperDataInterpCalcDlgOptions r = Record(m_pLine->GetID(), 5);
    ASSERT_TRUE(Run(&r, {H::Select("mInterpcalcCurveFit", 1),
                         H::Call(
                             [&](GHeadlessControlStore& s)
                             {
                                 EXPECT_EQ(Ctl(s, "mInterpcalcColumnNameY").m_sText,
                                           m_pY2->GetFullNameWithSpaces());
                                 EXPECT_EQ(Ctl(s, "mInterpcalcColumnUnitsY").m_sText, L"m²");
                             }),
                         Expect(L"4.00", L"2.000", true), H::OK()}));
    EXPECT_EQ(r.m_nCurveFitHelperID, m_pParabola->GetID());
    EXPECT_DOUBLE_EQ(r.m_fXValue, 2);
}

// Without a fit there is no function to solve: typing 3, a finite number, gives no result and
// leaves OK disabled.
TEST_F(GHelperInterpCalcOptionsDlgTest, AFitThatIsNotOnTheGraphShowsNothingAndKeepsOKDisabled)
{
    // Must exist before the dialog runs, to catch the page the Help step opens.
    StHelpRecorder help;
    // The graph's own ID stands where a fit's ID belongs, so it matches no entry of the pop-up.
    SGUIHelperDataInterpCalcDlgOptions r = Record(m_pGraph->GetID(), 5);
    ASSERT_FALSE(Run(&r, {H::Call(
                              [](GHeadlessControlStore& s)
                              {
                                  EXPECT_EQ(Ctl(s, "mInterpcalcCurveFit").IndexOfSelectedItem(), -1);
                                  for (const char* p : {"mInterpcalcColumnNameY", "mInterpcalcColumnUnitsY",
                                                        "mInterpcalcColumnNameX", "mInterpcalcColumnUnitsX"})
                                      EXPECT_TRUE(Ctl(s, p).m_sText.empty()) << p;
                              }),
                          Expect(L"", L"", false), H::Type("mInterpcalcValueY", L"3"),
                          Expect(L"3", L"", false), H::Help(), H::Cancel()}));
    EXPECT_EQ(help.m_vOpened, std::vector<std::string>{"InterpolationCalculator.html"});
}

TEST_F(GHelperInterpCalcOptionsDlgTest, ATimeOfDayBaseIsReadAndShownAsTimesOfDay)
{
    // Fixes the zone, so that the text for a time of day does not depend on the machine the test
    // runs on.
    StTimeZone utc("UTC");
    m_pX->SetDataType(kColumnDataTypeTime);
    SGUIHelperDataInterpCalcDlgOptions r = Record(m_pLine->GetID(), 5);
    cppstring sTwoSeconds;
    // The column itself writes the text that is typed later, so the test needs no time format of
    // its own.
    m_pX->GenerateFormattedTextForValue(2, &sTwoSeconds);
    ASSERT_TRUE(
        Run(&r, {H::Call(
                     [&](GHeadlessControlStore& s)
                     {
                         const cppstring sX = Ctl(s, "mInterpcalcValueX").m_sText;
                         EXPECT_NE(sX.find(L':'), cppstring::npos) << "a time of day";
                         // The computed x of 2 is read back from its text by the dialog's own
                         // parser. The tolerance leaves room for digits the text does not carry.
                         EXPECT_NEAR(GHelperInterpCalcOptionsDlg::ColumnValueFromString(sX, m_pX), 2, 1e-3);
                     }),
                 H::Type("mInterpcalcValueX", sTwoSeconds), Expect(L"5.00", sTwoSeconds, true), H::OK()}));
    // Typing x turned the direction round, so y is now the result: 2 · 2 + 1 = 5.
    EXPECT_FALSE(r.m_bCalculateX);
    EXPECT_NEAR(r.m_fXValue, 2, 1e-3);
    EXPECT_NEAR(r.m_fYValue, 5, 1e-9);
}

// The values the dialog writes itself do not run the calculation again.
TEST_F(GHelperInterpCalcOptionsDlgTest, WhileTheGuardIsClearAValueActionChangesNothingButOK)
{
    SGUIHelperDataInterpCalcDlgOptions r = Record(m_pLine->GetID(), 5);
    ASSERT_TRUE(
        Run(&r, {H::Call([](GHeadlessControlStore& s) { Ctl(s, "mInterpcalcValueY").m_sText = L"9"; }),
                 H::Call(
                     [&](GHeadlessControlStore& s)
                     {
                         // A second dialog is set up on the same controls with a copy of the
                         // record, so that its guard can be cleared by hand without touching the
                         // record the running dialog will store.
                         GHelperInterpCalcOptionsDlg dialog;
                         SGUIHelperDataInterpCalcDlgOptions copy = r;
                         dialog.Initialize(&s, &copy);
                         // The flag works as a permission: while it is false, the value handlers
                         // do not calculate.
                         dialog.m_bCalculationGuard = false;
                         Ctl(s, "mInterpcalcValueY").m_sText = L"1";
                         // Both handlers are called by hand after the text was changed directly.
                         // On the line y 1 would give x 0, but x still reads "2.000"; only OK
                         // changes, to disabled.
                         dialog.OnValueY();
                         dialog.OnValueX();
                     }),
                 Expect(L"1", L"2.000", false), H::Type("mInterpcalcValueY", L"9"), H::OK()}));
    // Typing 9 reaches the running dialog, which calculates again: (9 - 1) / 2 = 4.
    EXPECT_DOUBLE_EQ(r.m_fXValue, 4);
}
} // namespace
