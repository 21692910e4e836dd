/*
 * Checks what happens before a calculated column is created or edited: the proposed name, short
 * name and equation are examined, and the first problem is shown as an alert and reported as a
 * code. The table-driven test fills an options record from each case, presets the answer to a
 * question, and compares both the code and the alert. The remaining tests cover names across
 * similar data sets, the walk through dependencies, and the live readout option.
 */
#include "Formula/CalcColumnTestSupport.h"

#include "Data/SColumnMultiDlgOptions.h"

namespace
{
struct SValidationCase
{
    const char* m_pLabel;
    bool m_bEditing;
    const char* m_pName;      // null: the name is not changed
    const char* m_pShortName; // null: the short name is not changed
    const char* m_pEquation;  // null: the equation is not changed
    // Has an effect where a question is asked; cases that merely show an error or no alert leave
    // it at 0 or expect no question.
    int m_nAnswer;            // the button the user presses at a question
    // The field at fault: 0 for none, 1 for the name, 2 for the short name, 3 for the equation.
    uint32_t m_nCode;
    const char* m_pMessage; // the alert's first sentence; empty: no message
};

// Run 1 holds X and Calc (2*"X"); Run 2 holds Y2. New columns go to Run 1, the edited column is Calc.
class ValidationTest : public CalcColumnTest, public ::testing::WithParamInterface<SValidationCase>
{
};

TEST_P(ValidationTest, TheFirstProblemIsShownAndNamesTheField)
{
    Values(m_pRun, L"X", {1, 2});
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"2*\"X\"");
    Values(AddDataSet(L"Run 2"), L"Y2", {1});
    const SValidationCase& c = GetParam();
    SCalcColumnMultiDlgOptions options;
    options.m_bEditingExisting = c.m_bEditing;
    SCalcDefinition& definition = options.m_Definition;
    // A null in the case leaves the flag false, but the text is still filled in. The flag, not the
    // text, says whether the user changed the field.
    definition.m_bNameSet = c.m_pName != nullptr;
    definition.m_sName = c.m_pName ? Wide(c.m_pName) : L"Calc";
    definition.m_bShortNameSet = c.m_pShortName != nullptr;
    definition.m_sShortName = c.m_pShortName ? Wide(c.m_pShortName) : L"C";
    definition.m_bEquationSet = c.m_pEquation != nullptr;
    definition.m_sEquation = c.m_pEquation ? Wide(c.m_pEquation) : L"2*\"X\"";
    if (c.m_bEditing)
        definition.m_vEditedColumnIDs = {pCalc->GetID()};
    definition.m_nTargetDataSetID = m_pRun->GetID();
    // Set before the call, because the question is asked and answered while the validation runs.
    m_nAlertAnswer = c.m_nAnswer;
    EXPECT_EQ(GCalcColumnSource::ValidateCalcColumnMultiDlgOptions(options), c.m_nCode);
    if (*c.m_pMessage == 0)
        EXPECT_TRUE(m_vAlerts.empty()) << Narrow(m_vAlerts.empty() ? cppstring() : m_vAlerts[0]);
    else
    {
        // Exactly one alert, so checking stops at the first problem and the user is not shown a
        // series of them.
        ASSERT_EQ(m_vAlerts.size(), 1u);
        EXPECT_EQ(Narrow(m_vAlerts[0]), c.m_pMessage);
    }
    // Validation must not touch the document: whatever was proposed, even for Calc itself, its
    // equation is still the old one.
    EXPECT_EQ(SourceOf(pCalc)->GetEquation(), L"2*\"X\"");
}

// "Newer" is longer than "New", so the user is asked, and answer 1 declines with code 2. "Longer"
// is also longer than "Calc", but there the name is not being changed, so no question comes. In
// the last case stddev(2) names nothing unknown; the fault shows up when the equation is evaluated
// on trial.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationTest,
    ::testing::Values(
        SValidationCase{"EmptyName", false, "", nullptr, "1", 0, 1, "A name may not be empty."},
        SValidationCase{"IllegalName", false, "A|B", nullptr, "1", 0, 1,
                        "A name may not contain a vertical bar or a double quote."},
        SValidationCase{"TakenName", false, "X", nullptr, "1", 0, 1,
                        "A column named \"X\" already exists in this data set."},
        SValidationCase{"OwnNameWhileEditing", true, "Calc", nullptr, nullptr, 0, 0, ""},
        SValidationCase{"LongShortNameDeclined", false, "New", "Newer", nullptr, 1, 2,
                        "The short name is longer than the name."},
        SValidationCase{"LongShortNameAloneIsNotAsked", true, nullptr, "Longer", nullptr, 1, 0, ""},
        SValidationCase{"EquationUnchanged", false, "New", nullptr, nullptr, 0, 0, ""},
        SValidationCase{"Acceptable", false, "New", nullptr, "2*\"X\"+mean(\"Run 2|Y2\")", 0, 0, ""},
        SValidationCase{"EmptyEquation", false, "New", nullptr, "", 0, 3, "The equation is empty."},
        SValidationCase{
            "UnknownColumn", false, "New", nullptr, "2*\"Nothing\"", 0, 3,
            "The equation names \"Nothing\", which is neither a column, a parameter nor a function."},
        SValidationCase{
            "UnknownPlainName", false, "New", nullptr, "2*\"X\"+speed", 0, 3,
            "The equation names \"speed\", which is neither a column, a parameter nor a function."},
        SValidationCase{"ReadsItself", true, nullptr, nullptr, "\"Calc\"+1", 0, 3,
                        "The equation of \"Calc\" in \"Run 1\" would depend on the column itself."},
        SValidationCase{"PicksItselfByName", false, "Y2", nullptr, "dataSets(\"Run 2|Y2\")", 0, 3,
                        "The column \"Y2\" cannot read columns of its own name."},
        SValidationCase{"PicksNoColumn", false, "New", nullptr, "dataSets(2)", 0, 3,
                        "The first argument of analysis and dataSets must be a column."},
        SValidationCase{"TrialEvaluationFails", false, "New", nullptr, "stddev(2)", 0, 3,
                        "The first argument of stddev should be a column."}),
    [](const ::testing::TestParamInfo<SValidationCase>& info) { return std::string(info.param.m_pLabel); });

TEST_F(CalcColumnTest, ANameTakenInASimilarDataSetIsRefused)
{
    Values(m_pRun, L"X", {1});
    GDataSet* pSimilar = AddDataSet(L"Run 2");
    Values(pSimilar, L"X", {1});
    Values(pSimilar, L"Only there", {1});
    SCalcColumnMultiDlgOptions options;
    options.m_Definition.m_bNameSet = true;
    // The target, Run 1, has no column of this name. It is refused because Run 2, which also holds
    // an X, has one.
    options.m_Definition.m_sName = L"Only there";
    options.m_Definition.m_nTargetDataSetID = m_pRun->GetID();
    EXPECT_EQ(GCalcColumnSource::ValidateCalcColumnMultiDlgOptions(options), 1u);
}

TEST_F(CalcColumnTest, DependenciesAreFollowedWithinTheOutputDataSetAndEndAtACircle)
{
    GColumn* pX = Values(m_pRun, L"X", {1});
    GColumn* pA = Calc(m_pRun, L"A", L"2*\"X\"");
    GColumn* pB = Calc(m_pRun, L"B", L"\"A\"+1");
    // Closes the circle: A now reads B, which already reads A. X is given with its data set's name
    // and must still be followed.
    SourceOf(pA)->SetEquation(L"\"B\"+\"Run 1|X\"");
    std::vector<uint64_t> vIDs;
    SourceOf(pB)->GetRelativeDependentIDs(&vIDs);
    // Starting from B, the walk reaches A, X and then B itself. B is listed once and not followed
    // again, which is what ends the walk.
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{pA->GetID(), pX->GetID(), pB->GetID()}));
    EXPECT_TRUE(pB->IsDependentOn(pX->GetID()));
    // The answer is an ID, not a flag: 0 when no circle is found among the inputs offered,
    // otherwise the column that closes it. With no inputs offered the result is 0, even though A
    // sits in a circle at this moment.
    EXPECT_EQ(GCalcColumnSource::IsCircular(pA->GetID(), {}), 0u);
    EXPECT_EQ(GCalcColumnSource::IsCircular(pA->GetID(), {pX->GetID(), pA->GetID()}), pA->GetID());
}

TEST_F(CalcColumnTest, WithoutACollectionThereIsNoLiveReadoutToOffer)
{
    Values(m_pRun, L"X", {1});
    // X exists and the equation is a plain reference to it, so neither a bad name nor a failed
    // parse accounts for the refusal.
    EXPECT_FALSE(GCalcColumnSource::IsShowShowLiveReadoutControl(L"\"X\""));
}
} // namespace
