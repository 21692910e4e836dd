/*
 * Loads unit conversions and evaluates their parsed equations, both from the shipped file and from
 * small documents written in the tests. A load fills the static table
 * GUnitConversions::gvUnitConversions; the fixture's helpers then find a conversion there and
 * evaluate its tree at a value. The shipped file is checked under two decimal formats by one
 * shared routine. The remaining tests cover the axis flag, an equation that does not parse, and
 * how long a tree lives once its conversion is copied.
 */
#include "App/Services/GPreferences.h"
#include "Base/TestRecorders.h"
#include "Formula/GTreeNode.h"
#include "Sensors/GUnitConversions.h"
#include "Sensors/UnitConversionsTestSupport.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace
{
class GUnitConversionsEquationTest : public UnitConversionsTest
{
protected:
    // Searches the families in table order and returns the first match, or null. The pointer leads
    // into the table itself, so it must not be kept across another load.
    static const SUnitConversion* Find(const cppstring& sFrom, const cppstring& sTo)
    {
        for (const SUnitConversionFamily& family : GUnitConversions::gvUnitConversions)
        {
            for (const SUnitConversion& conversion : family.m_vConversions)
            {
                if (conversion.m_sFrom == sFrom && conversion.m_sTo == sTo)
                    return &conversion;
            }
        }
        return nullptr;
    }

    static double Evaluate(const SUnitConversion& conversion, double x,
                           const std::vector<double>& vParameters = {})
    {
        // Starts as not-a-number so that an evaluation which stores no result fails the comparison
        // instead of passing by chance on a leftover value.
        double fResult = std::nan("");
        GTreeNode::EvaluateTreeAtX(conversion.m_pTree.get(), x, vParameters, &fResult);
        return fResult;
    }

    // Holds the checks that must come out the same whatever decimal separator the user has chosen.
    // The families are compared in order, as they stand in the table.
    void ExpectShippedFileLoadsWhole()
    {
        ASSERT_TRUE(GUnitConversions::Initialize());
        EXPECT_EQ(FamilyNames(), (std::vector<cppstring>{L"Temperature", L"Distance", L"Speed", L"Pressure",
                                                         L"Force", L"Energy", L"Angle", L"RotaryDistance"}));
        std::size_t nConversions = 0;
        for (const SUnitConversionFamily& family : GUnitConversions::gvUnitConversions)
        {
            EXPECT_EQ(family.m_vRealUnitNames.size(), family.m_vDisplayedNames.size());
            EXPECT_EQ(family.m_bUseForAxisConversion, family.m_sName != L"RotaryDistance");
            // Every conversion has its way back, and the two undo each other; the rotary family takes the
            // wheel's diameter.
            const std::vector<double> vParameters = {0.05};
            for (const SUnitConversion& conversion : family.m_vConversions)
            {
                ++nConversions;
                ASSERT_NE(conversion.m_pTree, nullptr);
                EXPECT_EQ(conversion.m_bUseForAxisConversion, family.m_bUseForAxisConversion);
                const SUnitConversion* pBack = Find(conversion.m_sTo, conversion.m_sFrom);
                ASSERT_NE(pBack, nullptr) << std::wstring(conversion.m_sFrom + L" to " + conversion.m_sTo);
                const double x = 12.5;
                // There and back must return the start value: 12.5 °C becomes 54.5 °F and then
                // 12.5 °C again. The diameter is passed to all the families, though only the
                // rotary one needs it.
                EXPECT_NEAR(Evaluate(*pBack, Evaluate(conversion, x, vParameters), vParameters), x, 1e-9)
                    << std::wstring(conversion.m_sEquation);
            }
        }
        // Counts over all families, so a conversion lost together with its way back is noticed
        // too, which the pairwise check above would miss.
        EXPECT_EQ(nConversions, 54u);

        EXPECT_NEAR(Evaluate(*Find(L"°C", L"°F"), 100.0), 212.0, 1e-12);
        EXPECT_NEAR(Evaluate(*Find(L"°F", L"K"), 32.0), 273.15, 1e-12);
        EXPECT_NEAR(Evaluate(*Find(L"ft", L"m"), 10.0), 3.048, 1e-12);
        EXPECT_NEAR(Evaluate(*Find(L"atm", L"kPa"), 1.0), 101.325, 1e-12);
        // A quarter turn is 0.25 * 360 = 90 degrees.
        EXPECT_NEAR(Evaluate(*Find(L"rev", L"°"), 0.25), 90.0, 1e-12);
        // A wheel of 5 cm turns once in pi times 5 cm.
        EXPECT_NEAR(Evaluate(*Find(L"m", L"°"), 3.14159265358979 * 0.05, {0.05}), 360.0, 1e-9);
        EXPECT_EQ(GUnitConversions::GetDisplayedNameFromRealName(L"Pressure", L"mm Hg"), L"mmHg");
        EXPECT_EQ(GUnitConversions::GetRealNameFromDisplayedName(L"Angle", L"revolutions"), L"rev");
    }
};

TEST_F(GUnitConversionsEquationTest, ShippedFileLoadsWholeInTheClassicFormat)
{
    ExpectShippedFileLoadsWhole();
}

TEST_F(GUnitConversionsEquationTest, ShippedFileLoadsWholeInACommaDecimalFormat)
{
    // Set before the load, so that equations read in the user's format would show up as a failed
    // load or wrong values.
    UseCommaDecimalSeparator();
    ExpectShippedFileLoadsWhole();
    EXPECT_EQ(Prefs()->GetDecimalPointChar(), L',') << "the user's format comes back after the read";
}

const char* const kDistance = "  <Distance>\n"
                              "    <UnitConversion From=\"m\" To=\"cm\" Equation=\"x*100\"/>\n"
                              "  </Distance>\n";

TEST_F(GUnitConversionsEquationTest, ConversionsTakeTheirFamilysAxisFlag)
{
    // The first family opts out with "0"; the second has no such attribute and gets true. The
    // conversions are given no flag of their own.
    ASSERT_TRUE(LoadFile(UnitConversionsDocument(
        std::string("  <Rolled UseForAxisConversion=\"0\">\n    <UnitConversion From=\"m\" To=\"rad\" "
                    "Equation=\"2*x/D\"/>\n  </Rolled>\n") +
        kDistance)));
    ASSERT_EQ(GUnitConversions::gvUnitConversions.size(), 2u);
    EXPECT_FALSE(GUnitConversions::gvUnitConversions[0].m_vConversions[0].m_bUseForAxisConversion);
    EXPECT_TRUE(GUnitConversions::gvUnitConversions[1].m_vConversions[0].m_bUseForAxisConversion);
    // D is taken from the first parameter: 2 * 0.1 / 0.05 = 4.
    EXPECT_DOUBLE_EQ(Evaluate(GUnitConversions::gvUnitConversions[0].m_vConversions[0], 0.1, {0.05}), 4.0);
}

TEST_F(GUnitConversionsEquationTest, AnEquationThatDoesNotParseDropsItsFamilyAndTheRest)
{
    StSystemLogRecorder log;
    EXPECT_FALSE(LoadFile(UnitConversionsDocument(
        std::string(kDistance) +
        "  <Speed>\n    <UnitConversion From=\"m/s\" To=\"km/h\" Equation=\"x*3.6\"/>\n"
        "    <UnitConversion From=\"km/h\" To=\"m/s\" Equation=\"\"/>\n  </Speed>\n" +
        kDistance)));
    // The first Speed conversion is good, yet the family goes as a whole. The second Distance is
    // never reached, so the name appears once.
    EXPECT_EQ(FamilyNames(), std::vector<cppstring>{L"Distance"});
    EXPECT_TRUE(log.Contains("Problem with parsing Unit Conversion km/h to m/s"));
}

TEST_F(GUnitConversionsEquationTest, CopiesKeepTheirTreeAfterFreeAndTheLastHolderDeletesIt)
{
    ASSERT_TRUE(LoadFile(UnitConversionsDocument(kDistance)));
    // The copy shares the tree with the table's entry. It sits in an optional so that it can be
    // destroyed in the middle of the test.
    std::optional<SUnitConversion> copy = GUnitConversions::gvUnitConversions[0].m_vConversions[0];
    // A weak pointer watches the tree without keeping it alive; a shared one would make the last
    // check fail.
    const std::weak_ptr<GTreeNode> pWatch = copy->m_pTree;
    GUnitConversions::Free();
    EXPECT_EQ(GUnitConversions::gvUnitConversions.size(), 1u) << "the families stay";
    EXPECT_EQ(GUnitConversions::gvUnitConversions[0].m_vConversions[0].m_pTree, nullptr);
    // The table's entry has let go of its tree by now, but the copy still evaluates: 2.5 * 100 =
    // 250.
    EXPECT_DOUBLE_EQ(Evaluate(*copy, 2.5), 250.0);
    EXPECT_FALSE(pWatch.expired());
    copy.reset();
    EXPECT_TRUE(pWatch.expired());
}
} // namespace
