/*
 * Checks the conversion of stored function and curve fit strings into equations, and the narrowing
 * of a helper's range to its data. The calculated column tests build a source next to its inputs
 * in one data set, let KPWUtility write the equation into it and compare the text. The curve fit
 * tests need no world, as they pass strings in and out. The range tests put a helper on a graph,
 * because the helper reaches its base column through the graph. Most checks are driven by
 * parameter tables, so a new case is usually one more row.
 */
#include "FileFormat/TextImport/KPWUtility.h"
#include "Data/DataTestSupport.h"
#include "GraphHelpers/GUIHelperData.h"
#include "Graphs/GUIGraph2D.h"

#include <string>

namespace
{
// Builds a data set on demand and calculated column sources within it, for the tests that need
// real columns.
class KPWUtilityTest : public DataTest
{
protected:
    // A sibling calculated column over the named inputs, its source owned by the fixture.
    GCalcColumnSource* SiblingSource(const cppstring& sFunction, const std::vector<cppstring>& vCoefficients,
                                     const std::vector<uint64_t>& vInputIDs)
    {
        GColumn* pOutput = AddColumn(L"Out", Set());
        auto* pSource = new GCalcColumnSource(Brain());
        // m_Sources takes ownership, so the raw pointer returned to a test must not be deleted
        // there.
        m_Sources.emplace_back(pSource);
        pSource->m_nOutputColumnID = pOutput->GetID();
        pSource->m_sTPFunctionName = sFunction;
        pSource->m_vTPFunctionCoefficients = vCoefficients;
        pSource->m_vTPFunctionColumnIDs = vInputIDs;
        return pSource;
    }
    // Creates the data set on first use and returns the same one afterwards, so that inputs and
    // output are siblings whichever is made first.
    GDataSet* Set()
    {
        if (m_pSet == nullptr)
            m_pSet = AddDataSet(L"Run");
        return m_pSet;
    }
    uint64_t Input(const cppstring& sName) { return AddColumn(sName, Set())->GetID(); }

    GDataSet* m_pSet = nullptr;
};

struct SFormulaCase
{
    const wchar_t* m_pFunction;
    const wchar_t* m_pEquation;
};

// The fixture already derives from gtest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class KPWUtilityFormulaTest : public KPWUtilityTest, public ::testing::WithParamInterface<SFormulaCase>
{
};

// Coefficients 2, 0.5, -3 and 1e-3 and inputs P, Q and R for every function of the table.
TEST_P(KPWUtilityFormulaTest, FunctionBecomesItsEquation)
{
    // All three inputs and four coefficients are supplied whatever the function needs; those it
    // does not use must leave no trace in the equation.
    const std::vector<uint64_t> vInputs = {Input(L"P"), Input(L"Q"), Input(L"R")};
    GCalcColumnSource* pSource =
        SiblingSource(GetParam().m_pFunction, {L"2", L"0.5", L"-3", L"1e-3"}, vInputs);
    KPWUtility::FunctionStringToKXCalcColumnEquation(pSource);
    EXPECT_EQ(pSource->GetEquation(), GetParam().m_pEquation);
}

// Coefficients enter the equation as text, without signs being merged or brackets added: C = -3
// gives "+-3" after a plus and "--3" after a minus. Names must match exactly, so a name in lower
// case or one without its brackets leaves the equation empty.
INSTANTIATE_TEST_SUITE_P(
    Table, KPWUtilityFormulaTest,
    ::testing::Values(
        SFormulaCase{L"XaddA()", L"\"P\"+2"}, SFormulaCase{L"XsubA()", L"\"P\"-2"},
        SFormulaCase{L"AsubX()", L"2-\"P\""}, SFormulaCase{L"XdotA()", L"\"P\"*2"},
        SFormulaCase{L"XdivA()", L"\"P\"/2"}, SFormulaCase{L"AdivX()", L"2/\"P\""},
        SFormulaCase{L"AdotXaddB()", L"2*\"P\"+0.5"}, SFormulaCase{L"QUADRATIC()", L"2*\"P\"^2+0.5*\"P\"+-3"},
        SFormulaCase{L"CUBIC()", L"2*\"P\"^3+0.5*\"P\"^2+-3*\"P\"+1e-3"},
        SFormulaCase{L"AdotBdotX()", L"2*0.5*\"P\""}, SFormulaCase{L"AdotXpowB()", L"2*\"P\"^0.5"},
        SFormulaCase{L"AdotBdotXpowC()", L"2*0.5*\"P\"^-3"}, SFormulaCase{L"AdivXpowB()", L"2/\"P\"^0.5"},
        SFormulaCase{L"AdivBaddX()", L"2/(0.5+\"P\")"}, SFormulaCase{L"XaddY()", L"\"P\"+\"Q\""},
        SFormulaCase{L"XsubY()", L"\"P\"-\"Q\""}, SFormulaCase{L"XdotY()", L"\"P\"*\"Q\""},
        SFormulaCase{L"XdivY()", L"\"P\"/\"Q\""},
        SFormulaCase{L"sqrtXXaddYYaddZZ()", L"sqrt(\"P\"^2+\"Q\"^2+\"R\"^2)"},
        SFormulaCase{L"AabsX()", L"2*abs(\"P\")"}, SFormulaCase{L"AlnX()", L"2*ln(\"P\")"},
        SFormulaCase{L"AlogX()", L"2*log(\"P\")"}, SFormulaCase{L"AsublogX()", L"2-log(\"P\")"},
        SFormulaCase{L"log100divX()", L"log(100/\"P\")"}, SFormulaCase{L"AeX()", L"2*exp(\"P\")"},
        SFormulaCase{L"AeCdotXaddB()", L"2*exp(--3*\"P\")+0.5"}, SFormulaCase{L"Adot10powX()", L"2*10^\"P\""},
        SFormulaCase{L"AsinX()", L"2*sin(\"P\")"}, SFormulaCase{L"AcosX()", L"2*cos(\"P\")"},
        SFormulaCase{L"AtanX()", L"2*tan(\"P\")"}, SFormulaCase{L"AarcsinX()", L"2*arcsin(\"P\")"},
        SFormulaCase{L"AarccosX()", L"2*arccos(\"P\")"}, SFormulaCase{L"AarctanX()", L"2*arctan(\"P\")"},
        SFormulaCase{L"DaddAsinBdotXaddC()", L"2*sin(0.5*\"P\"+-3)+1e-3"},
        SFormulaCase{L"DaddAcosBdotXaddC()", L"2*cos(0.5*\"P\"+-3)+1e-3"},
        SFormulaCase{L"BaddAcosXpow2()", L"2*cos(\"P\"^2)+0.5"},
        SFormulaCase{L"derivative()", L"derivative(\"P\",\"Q\")"},
        SFormulaCase{L"secondDerivative()", L"secondDerivative(\"P\",\"Q\")"},
        SFormulaCase{L"derivativeTimeShift()", L"derivativeTimeShift(\"P\",\"Q\")"},
        SFormulaCase{L"secondDerivativeTimeShift()", L"secondDerivativeTimeShift(\"P\",\"Q\")"},
        SFormulaCase{L"XdivYsubZ()", L"\"P\"/\"Q\"-\"R\""},
        // Functions without an equivalent, a name the table lacks and no name leave no equation.
        SFormulaCase{L"lowPassFilter()", L""}, SFormulaCase{L"integralStandard()", L""},
        SFormulaCase{L"BlockedToUnblockedMidTimes()", L""}, SFormulaCase{L"adotxaddb()", L""},
        SFormulaCase{L"AdotXaddB", L""}, SFormulaCase{L"", L""}));

// A case with its own coefficients and inputs, for lists that are short, hold a text that is no
// number or name a column that does not exist.
struct SPartialCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, as gtest requires.
    const char* m_pName;
    std::vector<const wchar_t*> m_vCoefficients;
    std::vector<int> m_vInputs; // indexes into P, T; -1 an ID that names no column
    const wchar_t* m_pFunction;
    const wchar_t* m_pEquation;
};

class KPWUtilityPartialTest : public KPWUtilityTest, public ::testing::WithParamInterface<SPartialCase>
{
};

TEST_P(KPWUtilityPartialTest, CoefficientsAsWrittenAndOnlyExistingInputsAreNumbered)
{
    const SPartialCase& c = GetParam();
    const uint64_t vColumns[] = {Input(L"Position"), Input(L"Time")};
    std::vector<uint64_t> vInputs;
    // 999999 stands for an ID without a column; the others are looked up by index, 0 for Position
    // and 1 for Time.
    for (int n : c.m_vInputs)
        vInputs.push_back(n < 0 ? 999999 : vColumns[n]);
    std::vector<cppstring> vCoefficients(c.m_vCoefficients.begin(), c.m_vCoefficients.end());
    GCalcColumnSource* pSource = SiblingSource(c.m_pFunction, vCoefficients, vInputs);
    KPWUtility::FunctionStringToKXCalcColumnEquation(pSource);
    EXPECT_EQ(pSource->GetEquation(), c.m_pEquation);
}

// Two rules show here. A coefficient that is no number ends the list: with 2, abc, 0.5 only the
// first is filled in, and #2# stays in the equation instead of moving 0.5 up. An input without a
// column is passed over instead, so the next existing one takes its number: missing, Position,
// Time gives Position as first and Time as second. An input that is lacking altogether leaves its
// @2@ behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, KPWUtilityPartialTest,
    ::testing::Values(
        SPartialCase{"Linear", {L"2", L"0.5"}, {1}, L"AdotXaddB()", L"2*\"Time\"+0.5"},
        SPartialCase{"QuadraticUsesItsInputThrice",
                     {L"1", L"2", L"3"},
                     {0},
                     L"QUADRATIC()",
                     L"1*\"Position\"^2+2*\"Position\"+3"},
        SPartialCase{"Derivative", {}, {0, 1}, L"derivative()", L"derivative(\"Position\",\"Time\")"},
        SPartialCase{"ExponentKeptAsWritten", {L"1e-3", L"2.50"}, {1}, L"AdotXaddB()", L"1e-3*\"Time\"+2.50"},
        SPartialCase{
            "NoNumberStopsTheCoefficients", {L"2", L"abc", L"0.5"}, {1}, L"AdotXaddB()", L"2*\"Time\"+#2#"},
        SPartialCase{"MissingColumnTakesNoNumber",
                     {},
                     {-1, 0, 1},
                     L"derivative()",
                     L"derivative(\"Position\",\"Time\")"},
        SPartialCase{"TooFewInputs", {}, {0}, L"XaddY()", L"\"Position\"+@2@"}),
    [](const auto& info) { return std::string(info.param.m_pName); });

// The helper that builds the source sets the output column's ID in the source but not the link
// back. The conversion has to make that link itself, even for a function that yields no equation.
TEST_F(KPWUtilityTest, OutputColumnIsPointedAtTheSourceEvenWithoutAnEquation)
{
    GCalcColumnSource* pSource = SiblingSource(L"lowPassFilter()", {}, {});
    GColumn* pOutput = m_pWorld->GetColumn(pSource->m_nOutputColumnID);
    ASSERT_NE(pOutput, nullptr);
    KPWUtility::FunctionStringToKXCalcColumnEquation(pSource);
    EXPECT_EQ(pOutput->m_nDataSourceID, pSource->GetID());
    EXPECT_TRUE(pSource->GetEquation().empty());
}

// A model with percent signs before its letters, and the equation expected from it.
struct SFitCase
{
    const wchar_t* m_pModel;
    const wchar_t* m_pEquation;
};

class KPWUtilityFitTest : public ::testing::TestWithParam<SFitCase>
{
};

TEST_P(KPWUtilityFitTest, ModelBecomesItsFitEquation)
{
    EXPECT_EQ(KPWUtility::CurveFitStringToKXCustomCurveFitString(GetParam().m_pModel),
              GetParam().m_pEquation);
}

// Every row of the table agrees with the rewrite.
TEST_P(KPWUtilityFitTest, TableAndRewriteAgree)
{
    EXPECT_EQ(KPWUtility::CustomCurveFitStringToKXCurveFitString(GetParam().m_pModel),
              GetParam().m_pEquation);
}

// These rows run through both tests above, so both functions must give the same result for them.
INSTANTIATE_TEST_SUITE_P(Table, KPWUtilityFitTest,
                         ::testing::Values(SFitCase{L"%A*%X", L"A*x"}, SFitCase{L"%A*%X+%B", L"A*x+B"},
                                           SFitCase{L"%A*%X^2+%B*%X+%C", L"A*x^2+B*x+C"},
                                           SFitCase{L"%A*%X^%B", L"A*x^B"}, SFitCase{L"%A/%X", L"A/x"},
                                           SFitCase{L"%A/%X^%B", L"A/x^B"},
                                           SFitCase{L"%A*exp(-%C*%X)+%B", L"A*exp(-C*x)+B"},
                                           SFitCase{L"%A*ln(%X)", L"A*ln(x)"}));

class KPWUtilityRewriteTest : public ::testing::TestWithParam<SFitCase>
{
};

TEST_P(KPWUtilityRewriteTest, ModelOutsideTheTableIsRewritten)
{
    EXPECT_EQ(KPWUtility::CurveFitStringToKXCustomCurveFitString(GetParam().m_pModel),
              GetParam().m_pEquation);
}

// A percent sign followed by a letter is dropped; the letter becomes a capital, except X, which
// becomes a small x, so "%z*%x" gives "Z*x". Before anything else, or at the end, the sign is
// kept: in "%%A%1" the first one precedes another sign and stays, the second goes with A, and the
// third precedes a digit and stays, which gives "%A%1". A trailing space is kept as well.
INSTANTIATE_TEST_SUITE_P(Rewrite, KPWUtilityRewriteTest,
                         ::testing::Values(SFitCase{L"%A*cos(%B*%X)", L"A*cos(B*x)"},
                                           SFitCase{L"%A*sin(%b*%X+%C)", L"A*sin(B*x+C)"},
                                           SFitCase{L"%z*%x", L"Z*x"}, SFitCase{L"%A+5%", L"A+5%"},
                                           SFitCase{L"%%A%1", L"%A%1"}, SFitCase{L"", L""},
                                           SFitCase{L"%A*%X ", L"A*x "}));

// The range a helper of the given type starts with and the range it should have afterwards.
struct SNarrowCase
{
    const char* m_pName;
    EStdObjectType m_eType;
    double m_fStart;
    double m_fEnd;
    double m_fNewStart;
    double m_fNewEnd;
};

class KPWUtilityNarrowTest : public KPWUtilityTest, public ::testing::WithParamInterface<SNarrowCase>
{
};

// The base column holds 1 to 5 between a text and a struck-through 99.
TEST_P(KPWUtilityNarrowTest, RangeIsNarrowedToTheValidValues)
{
    const SNarrowCase& c = GetParam();
    GColumn* pBase = ColumnOf({1.0, 2.0, 3.0, 4.0, 5.0});
    pBase->AddTextCell(L"t");
    pBase->AddValueCell(99.0);
    // Rows count from 0: the five values take 0 to 4, the text 5 and the value 99 row 6. If the
    // struck-through 99 still counted, the end of 10 would lie within the data and stay at 10
    // instead of moving to 5.
    pBase->StrikeThroughOrRestoreCells(6, 6, true, false);
    GUIGraph2D graph(kStdObjectTypePageGraphCartesian, nullptr);
    GUIHelperData helper(c.m_eType, nullptr);
    graph.AddSubordinateObject(&helper);
    // The base column belongs to the graph, so the helper must be on the graph and the ID set
    // before the range is narrowed.
    graph.m_nBaseColumnID = pBase->GetID();
    helper.m_fRangeStart = c.m_fStart;
    helper.m_fRangeEnd = c.m_fEnd;
    KPWUtility::SnugHelperSelectionRange(&helper);
    EXPECT_EQ(helper.m_fRangeStart, c.m_fNewStart);
    EXPECT_EQ(helper.m_fRangeEnd, c.m_fNewEnd);
}

// A bound moves only if it lies outside the data: 0 to 10 becomes 1 to 5, -1 to 3 becomes 1 to 3,
// and 2 to 4 stays. The interpolation helper keeps its range even though both ends lie beyond the
// values.
INSTANTIATE_TEST_SUITE_P(
    Helpers, KPWUtilityNarrowTest,
    ::testing::Values(
        SNarrowCase{"IntegralBeyondBothEnds", kStdObjectTypePageHelperDataIntegral, 0, 10, 1, 5},
        SNarrowCase{"StatisticsInside", kStdObjectTypePageHelperDataStatistics, 2, 4, 2, 4},
        SNarrowCase{"CurveFitBeforeTheStart", kStdObjectTypePageHelperDataCurveFit, -1, 3, 1, 3},
        SNarrowCase{"InterpolationLeftAlone", kStdObjectTypePageHelperDataInterpCalc, 0, 10, 0, 10}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(KPWUtilityTest, HelperWithoutABaseColumnOrValidValuesIsLeftAlone)
{
    // The range goes through three calls without being reset, so a change made by one of them
    // would normally still show in the checks at the end.
    GUIHelperData helper(kStdObjectTypePageHelperDataIntegral, nullptr);
    helper.m_fRangeStart = -1.0;
    helper.m_fRangeEnd = 10.0;
    // Not on a graph, so without a base column.
    KPWUtility::SnugHelperSelectionRange(&helper);
    GUIGraph2D graph(kStdObjectTypePageGraphCartesian, nullptr);
    graph.AddSubordinateObject(&helper);
    // On a graph now, but with an ID that names no column.
    graph.m_nBaseColumnID = 999999;
    KPWUtility::SnugHelperSelectionRange(&helper);
    // The base column exists this time but holds a text alone, so there is no smallest or largest
    // value to narrow to.
    GColumn* pText = AddColumn(L"Text");
    pText->AddTextCell(L"a");
    graph.m_nBaseColumnID = pText->GetID();
    KPWUtility::SnugHelperSelectionRange(&helper);
    EXPECT_EQ(helper.m_fRangeStart, -1.0);
    EXPECT_EQ(helper.m_fRangeEnd, 10.0);
}
} // namespace
