/*
 * Checks how MatchTPDefinition recognises an equation by the shape of its text and splits it into
 * a template name, column names, numbers and user parameters. Each table row pairs an equation
 * with the complete result expected, and one parameterised test runs every row twice, with a
 * definition to fill and with a null one. The return value and the template name are separate
 * results, as a shape can match and still leave the name empty. A last test covers equations
 * longer than the matcher's length limit.
 */
#include "Formula/GCalcColumnTPFunctionDefinitions.h"

#include "FormulaTestSupport.h"
#include "FormulaValues.h"

namespace
{
// On a row that does not match, the name and the three vectors are expected to be empty. A pattern
// that fails partway, as with "X" + 5 + 1 after a good start, must therefore leave nothing behind
// in the definition.
struct STemplateCase
{
    const char* m_pName;
    // Columns stand in double quotes, and a bare word such as the k in k/"X" is a user parameter.
    // Blanks are accepted around the operator in "X" + 5 but refused at the end of "X"/"Y", so
    // spacing is part of what a row tests.
    const wchar_t* m_pEquation;
    // Does not imply a name: beatsPerMinute("A","B") matches and fills both columns but gets an
    // empty template, while the form with five numbers after the columns is named
    // beatsPerMinute().
    bool m_bMatched;
    // Names the form and not the order typed: "X" + 5 and 5+"X" both give XaddA(), and k/"X" gives
    // AdivX() just as 4/"X" does.
    const wchar_t* m_pTemplate;
    // Follows the order in the equation, but a repeated column is not treated alike everywhere:
    // the quadratic row mentions X twice and lists it once, while the sqrt row lists X, X, Y, Y,
    // Z, Z. For 3*abs("Temp") the list is empty, because the quoted name is expected among the
    // parameters.
    std::vector<cppstring> m_vColumns;
    // Numbers in reading order, so 2*sin(3*"X"+1)+4 gives 2, 3, 1, 4. Numbers fixed by the
    // template are left out: 5*10^"pH" gives just 5, and 3*cos("A")^2+1 gives 3 and 1 without the
    // exponent. The row 2*log(100/"T") stores neither of its numbers.
    std::vector<double> m_vCoefficients;
    // Takes more than bare parameters: the sine and cosine rows expect the function's name here.
    // In stepColumnBased("X", 1, k, 2, 3) the k comes here and the coefficients close up to 1, 2,
    // 3, so the vectors alone do not tell which argument it was.
    std::vector<cppstring> m_vParameters;
};

class HandheldTemplates : public FormulaFunctionTest, public ::testing::WithParamInterface<STemplateCase>
{
};

TEST_P(HandheldTemplates, ShapeGivesTemplateAndArguments)
{
    const STemplateCase& c = GetParam();
    STPCalcColumnDefinition definition;
    // A marker value that the equation cannot produce, set before matching so that the last check
    // can tell whether the matcher touched the IDs.
    definition.columnIDs = {7};
    EXPECT_EQ(GCalcColumnTPFunctionDefinitions::MatchTPDefinition(c.m_pEquation, &definition), c.m_bMatched);
    // The definition is optional: with a null pointer the answer must be the same as above, and
    // nothing may be written through it.
    EXPECT_EQ(GCalcColumnTPFunctionDefinitions::MatchTPDefinition(c.m_pEquation, nullptr), c.m_bMatched);
    EXPECT_EQ(definition.functionName, c.m_pTemplate);
    EXPECT_EQ(definition.columnNames, c.m_vColumns);
    // Exact comparison of doubles holds because the numbers in the table, such as 2.5, 0.5 and
    // 1500, have exact binary forms.
    EXPECT_EQ(definition.coefficients, c.m_vCoefficients);
    EXPECT_EQ(definition.userParameters, c.m_vParameters);
    // Matching deals in column names; the IDs must survive both a match and a miss.
    EXPECT_EQ(definition.columnIDs, (std::vector<uint64_t>{7}));
}

using V = std::vector<cppstring>;
using D = std::vector<double>;

// Each template's shape, then a near miss of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandheldTemplates,
    ::testing::Values(
        STemplateCase{"XaddA", LR"("X" + 5)", true, L"XaddA()", V{L"X"}, D{5}, V{}},
        STemplateCase{"XaddAMiss", LR"("X" + 5 + 1)", false, L"", V{}, D{}, V{}},
        STemplateCase{"AaddX", LR"(5+"X")", true, L"XaddA()", V{L"X"}, D{5}, V{}},
        STemplateCase{"AaddXMiss", LR"(5-"X")", false, L"", V{}, D{}, V{}},
        STemplateCase{"XsubA", LR"("X"-2.5)", true, L"XsubA()", V{L"X"}, D{2.5}, V{}},
        STemplateCase{"XsubAMiss", LR"("X"-k)", false, L"", V{}, D{}, V{}},
        STemplateCase{"XdotA", LR"("X"*1.5e3)", true, L"XdotA()", V{L"X"}, D{1500}, V{}},
        STemplateCase{"XdotAMiss", LR"("X"*1,5)", false, L"", V{}, D{}, V{}},
        STemplateCase{"AdotX", LR"(-2*"Mass 1")", true, L"XdotA()", V{L"Mass 1"}, D{-2}, V{}},
        STemplateCase{"AdotXMiss", L"-2*\"Mass (1)\"", false, L"", V{}, D{}, V{}},
        STemplateCase{"XdivA", LR"("X" / 4)", true, L"XdivA()", V{L"X"}, D{4}, V{}},
        STemplateCase{"XdivAMiss", LR"("X" / "Y" / 4)", false, L"", V{}, D{}, V{}},
        STemplateCase{"AdivX", LR"(4/"X")", true, L"AdivX()", V{L"X"}, D{4}, V{}},
        STemplateCase{"AdivXMiss", LR"(4/"X"^2)", true, L"AdivXpowB()", V{L"X"}, D{4, 2}, V{}},
        STemplateCase{"UserParameterdivX", LR"(k/"X")", true, L"AdivX()", V{L"X"}, D{}, V{L"k"}},
        STemplateCase{"UserParameterdivXMiss", LR"(k m/"X")", false, L"", V{}, D{}, V{}},
        STemplateCase{"AdotXaddB", LR"(2*"X"+1)", true, L"AdotXaddB()", V{L"X"}, D{2, 1}, V{}},
        STemplateCase{"AdotXaddBMiss", LR"(2*"X"+"Y")", false, L"", V{}, D{}, V{}},
        STemplateCase{"Quadratic", LR"(2*"X"^2 + 3*"X" + 1)", true, L"QUADRATIC()", V{L"X"}, D{2, 3, 1}, V{}},
        STemplateCase{"QuadraticMiss", LR"(2*"X"^2 + 3*"Y" + 1)", false, L"", V{}, D{}, V{}},
        STemplateCase{"Cubic", LR"(1*"X"^3+2*"X"^2+3*"X"+4)", true, L"CUBIC()", V{L"X"}, D{1, 2, 3, 4}, V{}},
        STemplateCase{"CubicMiss", LR"(1*"X"^3+2*"X"^2+3*"X")", false, L"", V{}, D{}, V{}},
        STemplateCase{"AdotBdotX", LR"(2*3*"X")", true, L"AdotBdotX()", V{L"X"}, D{2, 3}, V{}},
        STemplateCase{"AdotBdotXMiss", LR"(2*3*4*"X")", false, L"", V{}, D{}, V{}},
        STemplateCase{"AdotXpowB", LR"(2*"X"^0.5)", true, L"AdotXpowB()", V{L"X"}, D{2, 0.5}, V{}},
        STemplateCase{"AdotXpowBMiss", LR"(2*"X"^k)", false, L"", V{}, D{}, V{}},
        STemplateCase{"AdivXpowB", LR"(9 / "R" ^ 2)", true, L"AdivXpowB()", V{L"R"}, D{9, 2}, V{}},
        STemplateCase{"AdivXpowBMiss", LR"(9 / ("R" ^ 2))", false, L"", V{}, D{}, V{}},
        STemplateCase{"AdivBaddX", LR"(1/(2+"X"))", true, L"AdivBaddX()", V{L"X"}, D{1, 2}, V{}},
        STemplateCase{"AdivBaddXMiss", LR"(1/("X"+2))", false, L"", V{}, D{}, V{}},
        STemplateCase{"AdotBdotXpowC", LR"(2*3*"X"^4)", true, L"AdotBdotXpowC()", V{L"X"}, D{2, 3, 4}, V{}},
        STemplateCase{"AdotBdotXpowCMiss", LR"(2*3*"X"^"Y")", false, L"", V{}, D{}, V{}},
        STemplateCase{"XaddY", LR"("X"+"Y")", true, L"XaddY()", V{L"X", L"Y"}, D{}, V{}},
        STemplateCase{"XaddYMiss", LR"("X"+"Y"+"Z")", false, L"", V{}, D{}, V{}},
        STemplateCase{"XsubY", LR"("X" - "Y")", true, L"XsubY()", V{L"X", L"Y"}, D{}, V{}},
        STemplateCase{"XsubYMiss", LR"("X" - -"Y")", false, L"", V{}, D{}, V{}},
        STemplateCase{"XdotY", LR"("X"*"Y")", true, L"XdotY()", V{L"X", L"Y"}, D{}, V{}},
        STemplateCase{"XdotYMiss", LR"("X"**"Y")", false, L"", V{}, D{}, V{}},
        STemplateCase{"XdivY", LR"("X"/"Y")", true, L"XdivY()", V{L"X", L"Y"}, D{}, V{}},
        STemplateCase{"XdivYMiss",
                      LR"("X"/"Y")"
                      L" ",
                      false, L"", V{}, D{}, V{}},
        STemplateCase{"AdotFunctionOfX", LR"(3*abs("Temp"))", true, L"AabsX()", V{}, D{3}, V{L"Temp"}},
        STemplateCase{"AdotFunctionOfXMiss", LR"(3*abs("Air temp"))", false, L"", V{}, D{}, V{}},
        // A blank before the parenthesis: the shape matches but names no template.
        STemplateCase{"AdotFunctionOfXNoName", LR"(3*ln ("T"))", true, L"", V{}, D{3}, V{L"T"}},
        STemplateCase{"LogOf100OverColumn", LR"(2*log(100/"T"))", true, L"log100divX()", V{L"T"}, D{}, V{}},
        STemplateCase{"LogOf100OverColumnMiss", LR"(log(10/"T"))", false, L"", V{}, D{}, V{}},
        STemplateCase{"AeCdotXaddB", LR"(2*exp(3*"X")+1)", true, L"AeCdotXaddB()", V{L"X"}, D{2, 3, 1}, V{}},
        STemplateCase{"AeCdotXaddBMiss", LR"(2*exp(3*"X"+1))", false, L"", V{}, D{}, V{}},
        STemplateCase{"Adot10powX", LR"(5*10^"pH")", true, L"Adot10powX()", V{L"pH"}, D{5}, V{}},
        STemplateCase{"Adot10powXMiss", LR"(5*10^-"pH")", false, L"", V{}, D{}, V{}},
        STemplateCase{"DaddAsinORcosBdotXaddC", LR"(2*sin(3*"X"+1)+4)", true, L"DaddAsinBdotXaddC()", V{L"X"},
                      D{2, 3, 1, 4}, V{L"sin"}},
        // Open at the end: more may follow.
        STemplateCase{"DaddAcosBdotXaddCWithTail", LR"(2*cos(3*"X"+1)+4*"Y")", true, L"DaddAcosBdotXaddC()",
                      V{L"X"}, D{2, 3, 1, 4}, V{L"cos"}},
        STemplateCase{"DaddAsinORcosBdotXaddCMiss", LR"(2*tan(3*"X"+1)+4)", false, L"", V{}, D{}, V{}},
        STemplateCase{"BaddAcosXpow2", LR"(3*cos("A")^2+1)", true, L"BaddAcosXpow2()", V{L"A"}, D{3, 1}, V{}},
        STemplateCase{"BaddAcosXpow2Miss", LR"(3*cos("A")^3+1)", false, L"", V{}, D{}, V{}},
        STemplateCase{"Calculus", LR"(derivative("Position","Time"))", true, L"derivative()",
                      V{L"Position", L"Time"}, D{}, V{}},
        STemplateCase{"CalculusIntegral", LR"(integral("V", "T"))", true, L"integral()", V{L"V", L"T"}, D{},
                      V{}},
        STemplateCase{"CalculusMiss", LR"(derivative("Position",2))", false, L"", V{}, D{}, V{}},
        STemplateCase{"Photogate", LR"(BlockedToUnblocked("Time","Gate","Gate"))", true,
                      L"BlockedToUnblocked()", V{L"Time", L"Gate", L"Gate"}, D{}, V{}},
        STemplateCase{"PhotogateMiss", LR"(BlockedToUnblocked("Time","Gate"))", false, L"", V{}, D{}, V{}},
        STemplateCase{"PendulumPeriod", LR"(PendulumPeriod("Time","Gate"))", true, L"PendulumPeriod()",
                      V{L"Time", L"Gate"}, D{}, V{}},
        STemplateCase{"PendulumPeriodMiss", LR"(PendulumPeriod("Time"))", false, L"", V{}, D{}, V{}},
        STemplateCase{"StepColumnBasedNumber", LR"(stepColumnBased("X",1,0.5,2,3))", true,
                      L"stepColumnBased()", V{L"X"}, D{1, 0.5, 2, 3}, V{}},
        STemplateCase{"StepColumnBasedParameter", LR"(stepColumnBased("X", 1, k, 2, 3))", true,
                      L"stepColumnBased()", V{L"X"}, D{1, 2, 3}, V{L"k"}},
        STemplateCase{"StepColumnBasedMiss", LR"(stepColumnBased("X",1,k,2))", false, L"", V{}, D{}, V{}},
        STemplateCase{"Physiology", LR"(systolic("P","T"))", true, L"systolic()", V{L"P", L"T"}, D{}, V{}},
        STemplateCase{"PhysiologyBeatsNoName", LR"(beatsPerMinute("A","B"))", true, L"", V{L"A", L"B"}, D{},
                      V{}},
        STemplateCase{"PhysiologyMiss", LR"(pulse("P"))", false, L"", V{}, D{}, V{}},
        STemplateCase{"BeatsPerMinute", LR"(beatsPerMinute("A","B",1,2,3,4,5))", true, L"beatsPerMinute()",
                      V{L"A", L"B"}, D{1, 2, 3, 4, 5}, V{}},
        STemplateCase{"BeatsPerMinuteMiss", LR"(beatsPerMinute("A","B",1,2,3,4))", false, L"", V{}, D{}, V{}},
        STemplateCase{"ScalarAccel", LR"(sqrt("X"*"X"+"Y"*"Y"+"Z"*"Z"))", true, L"sqrtXXaddYYaddZZ()",
                      V{L"X", L"X", L"Y", L"Y", L"Z", L"Z"}, D{}, V{}},
        STemplateCase{"ScalarAccelMiss", LR"(sqrt("X"*"X"+"Y"*"Y"))", false, L"", V{}, D{}, V{}}),
    SCaseName());

TEST_F(FormulaFunctionTest, LongEquationsAreNotMatched)
{
    // Three characters, since the quotes belong to the equation.
    cppstring sEquation = LR"("X")";
    // Growing by two characters a pass, the text stops at the first length above the limit. With a
    // limit of 10 the lengths would run 3, 5, 7, 9, 11. The limit itself still enters the loop, so
    // the result is longer than the limit by one or two characters.
    while (sEquation.size() <= GCalcColumnTPFunctionDefinitions::kMaxEquationLength)
        sEquation += L"+1";
    STPCalcColumnDefinition definition;
    EXPECT_FALSE(GCalcColumnTPFunctionDefinitions::MatchTPDefinition(sEquation, &definition));
    // The definition was fresh, so an empty name shows that the refusal did not fill one in.
    EXPECT_TRUE(definition.functionName.empty());
}
} // namespace
