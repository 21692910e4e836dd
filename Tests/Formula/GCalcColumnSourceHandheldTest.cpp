/*
 * Checks how a calculated column's equation and input IDs become an STPCalcColumnDefinition, and
 * how stored column IDs are written back into the equation. The first fixture holds one data set
 * with X, Y and Z; its tests call Define, then GetTPDefinition, and compare the function name,
 * coefficients and column IDs. The second runs a table of cases in which RectifyInputColumns
 * compares the input list with the stored list and rewrites quoted references. Both work on a bare
 * source that has no output column, so the ID lists are filled by hand.
 */
#include "Formula/GCalcColumnSource.h"
#include "Formula/STPCalcColumnDefinition.h"

#include "FormulaTestSupport.h"

#include <map>
#include <memory>

namespace
{
class HandheldDefinitionTest : public FormulaTest
{
protected:
    void SetUp() override
    {
        FormulaTest::SetUp();
        m_pSet = AddDataSet(L"Run 1");
        m_pX = AddColumn(m_pSet, L"X");
        m_pY = AddColumn(m_pSet, L"Y");
        m_pZ = AddColumn(m_pSet, L"Z");
        m_pSource = std::make_unique<GCalcColumnSource>(Brain());
    }
    void TearDown() override
    {
        // The source was built on Brain(), so it is released before the base fixture takes its own
        // state down.
        m_pSource.reset();
        FormulaTest::TearDown();
    }
    // Replaces both the equation and the inputs, so one test can define several equations in turn.
    // The inputs keep the order given, and a column passed twice is listed twice.
    void Define(const cppstring& sEquation, const std::vector<GColumn*>& vInputs)
    {
        m_pSource->SetEquation(sEquation);
        m_pSource->m_vInputIDs.clear();
        for (GColumn* pColumn : vInputs)
            m_pSource->m_vInputIDs.push_back(pColumn->GetID());
    }

    GDataSet* m_pSet = nullptr;
    GColumn *m_pX = nullptr, *m_pY = nullptr, *m_pZ = nullptr;
    std::unique_ptr<GCalcColumnSource> m_pSource;
};

TEST_F(HandheldDefinitionTest, DefinitionsTakeTheInputsAndUserParameters)
{
    AddConstant(L"P", 0.5);
    AddConstant(L"k", 2.5);
    STPCalcColumnDefinition d;
    // P is a parameter in the second numeric position, so its value 0.5 lands between the
    // literals: 1, P, 2, 3 gives {1, 0.5, 2, 3}.
    Define(LR"(stepColumnBased("X",1,P,2,3))", {m_pX});
    ASSERT_TRUE(m_pSource->GetTPDefinition(&d));
    EXPECT_EQ(d.functionName, L"stepColumnBased()");
    EXPECT_EQ(d.coefficients, (std::vector<double>{1, 0.5, 2, 3}));
    EXPECT_EQ(d.columnIDs, (std::vector<uint64_t>{m_pX->GetID()}));

    // A number where the parameter goes: the matched numbers stand.
    d = {};
    Define(LR"(stepColumnBased("X",1,0.25,2,3))", {m_pX});
    ASSERT_TRUE(m_pSource->GetTPDefinition(&d));
    EXPECT_EQ(d.coefficients, (std::vector<double>{1, 0.25, 2, 3}));

    // A literal and a parameter in the numerator take the same route: 5 gives {5} and k gives its
    // value {2.5}.
    d = {};
    Define(LR"(5/"X")", {m_pX});
    ASSERT_TRUE(m_pSource->GetTPDefinition(&d));
    EXPECT_EQ(d.coefficients, (std::vector<double>{5}));
    d = {};
    Define(LR"(k/"X")", {m_pX});
    ASSERT_TRUE(m_pSource->GetTPDefinition(&d));
    EXPECT_EQ(d.functionName, L"AdivX()");
    EXPECT_EQ(d.coefficients, (std::vector<double>{2.5}));

    // Another template: the input columns, each once.
    d = {};
    Define(LR"("X"*"X")", {m_pX, m_pX});
    ASSERT_TRUE(m_pSource->GetTPDefinition(&d));
    EXPECT_EQ(d.functionName, L"XdotY()");
    EXPECT_EQ(d.columnIDs, (std::vector<uint64_t>{m_pX->GetID()}));

    // No shape, or a shape that names no template: no definition.
    for (const wchar_t* pEquation : {LR"(5-"X")", LR"(beatsPerMinute("X","Y"))"})
    {
        // Starting from an empty definition keeps results of the previous equation out of this
        // one.
        d = {};
        Define(pEquation, {m_pX, m_pY});
        EXPECT_FALSE(m_pSource->GetTPDefinition(&d)) << pEquation;
    }
}

TEST_F(HandheldDefinitionTest, MissingUserParameterRefusesTheDefinition)
{
    // The trace has to exist before the calls whose messages it counts.
    StFormulaTrace trace;
    for (const wchar_t* pEquation : {LR"(stepColumnBased("X",1,Q,2,3))", LR"(Q/"X")"})
    {
        STPCalcColumnDefinition d;
        Define(pEquation, {m_pX});
        EXPECT_FALSE(m_pSource->GetTPDefinition(&d)) << pEquation;
    }
    // One message for each of the two equations, whether Q is an argument or a plain factor.
    EXPECT_EQ(trace.Count(L"no user parameter Q"), 2u);
}

TEST_F(HandheldDefinitionTest, ScalarAccelerationNamesThreeColumnsOfTheFirstInputsSet)
{
    STPCalcColumnDefinition d;
    Define(LR"(sqrt("X"*"X"+"Y"*"Y"+"Z"*"Z"))", {m_pX, m_pY, m_pZ});
    ASSERT_TRUE(m_pSource->GetTPDefinition(&d));
    EXPECT_EQ(d.columnIDs, (std::vector<uint64_t>{m_pX->GetID(), m_pY->GetID(), m_pZ->GetID()}));
    d = {};
    // One product of two different columns, X*Y, breaks the sum of squares, so there is no match
    // although all three columns exist.
    Define(LR"(sqrt("X"*"Y"+"Y"*"Y"+"Z"*"Z"))", {m_pX, m_pY, m_pZ});
    EXPECT_FALSE(m_pSource->GetTPDefinition(&d));
    d = {};
    // The shape is right, but no column W was added to the data set.
    Define(LR"(sqrt("X"*"X"+"Y"*"Y"+"W"*"W"))", {m_pX, m_pY});
    EXPECT_FALSE(m_pSource->GetTPDefinition(&d));
}

TEST_F(HandheldDefinitionTest, MatcherIsGivenTheEnglishForm)
{
    // The comma is the decimal sign just while the definition is made. The check in between is an
    // EXPECT, not an ASSERT, so a failure still reaches the line that restores the classic
    // separator.
    UseCommaDecimalSeparator();
    STPCalcColumnDefinition d;
    Define(LR"("X"*1,5)", {m_pX});
    EXPECT_TRUE(m_pSource->GetTPDefinition(&d));
    UseClassicDecimalSeparator();
    EXPECT_EQ(d.functionName, L"XdotA()");
    EXPECT_EQ(d.coefficients, (std::vector<double>{1.5}));
}

struct SRelinkCase
{
    const char* m_pName;
    const wchar_t* m_pEquation;
    // Columns by letter: P "Pos", Q "Position", H "Height", T and U both "Time", and "-" one deleted.
    const char* m_pInputs;
    // Pairs by position with m_pInputs: inputs "QP" with stored "QH" leave Position alone and turn
    // Pos into Height.
    const char* m_pStored;
    const wchar_t* m_pExpected;
    // Whether the stored list must still hold IDs after the call. It is emptied when a reference
    // is rewritten or a stored column is gone, and kept when nothing had to change.
    bool m_bStoredKept;
};

class HandheldRelink : public FormulaTest, public ::testing::WithParamInterface<SRelinkCase>
{
};

TEST_P(HandheldRelink, StoredColumnsNameTheirReferences)
{
    const SRelinkCase& c = GetParam();
    GDataSet* pSet = AddDataSet(L"Run 1");
    GDataSet* pOther = AddDataSet(L"Run 2");
    // T and U share a name but not a data set, so the ID is what tells them apart.
    std::map<char, uint64_t> ids = {
        {'P', AddColumn(pSet, L"Pos")->GetID()},    {'Q', AddColumn(pSet, L"Position")->GetID()},
        {'H', AddColumn(pSet, L"Height")->GetID()}, {'T', AddColumn(pSet, L"Time")->GetID()},
        {'U', AddColumn(pOther, L"Time")->GetID()}, {'-', 999999}};
    GCalcColumnSource source(Brain());
    source.SetEquation(c.m_pEquation);
    // A letter that is not in the map would silently add ID 0, so new cases must keep to the
    // letters listed above.
    for (const char* p = c.m_pInputs; *p; ++p)
        source.m_vInputIDs.push_back(ids[*p]);
    for (const char* p = c.m_pStored; *p; ++p)
        source.m_vTPFunctionColumnIDs.push_back(ids[*p]);
    source.RectifyInputColumns();
    EXPECT_EQ(source.GetEquation(), c.m_pExpected);
    EXPECT_EQ(!source.m_vTPFunctionColumnIDs.empty(), c.m_bStoredKept);
}

// In SameNameSecondOccurrence both references read "Time", and the second position is the one that
// differs (U against H), so the second occurrence changes. In OldNameNotInTheEquation Pos should
// become Position, but the text holds no "Pos", so both text and list stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandheldRelink,
    ::testing::Values(
        // "Pos" also stands inside "Position": only the quoted reference is replaced.
        SRelinkCase{"NameInsideAnotherName", LR"("Position"-"Pos")", "QP", "QH", LR"("Position"-"Height")",
                    false},
        SRelinkCase{"BothPositions", LR"("Pos"/"Position")", "PQ", "HT", LR"("Height"/"Time")", false},
        SRelinkCase{"SameNameSecondOccurrence", LR"("Time"-"Time")", "TU", "TH", LR"("Time"-"Height")",
                    false},
        SRelinkCase{"SameIDsNoChange", LR"("Pos"+"Height")", "PH", "PH", LR"("Pos"+"Height")", true},
        SRelinkCase{"OneInputNoChange", LR"("Pos"*2)", "P", "H", LR"("Pos"*2)", true},
        SRelinkCase{"DeletedStoredColumn", LR"("Pos"+"Height")", "PH", "-H", LR"("Pos"+"Height")", false},
        SRelinkCase{"OldNameNotInTheEquation", LR"("Height"+"Height")", "PH", "QH", LR"("Height"+"Height")",
                    true}),
    [](const auto& info) { return std::string(info.param.m_pName); });
} // namespace
