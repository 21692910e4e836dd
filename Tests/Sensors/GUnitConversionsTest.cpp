/*
 * Checks how unit conversion files are read and how unit names are looked up, using small
 * documents built in the tests. Each document is loaded into the static table
 * GUnitConversions::gvUnitConversions, and the tests then compare the return value, the families
 * left in the table and, for faults, the system log. A fault inside a family ends the read: that
 * family and those after it are missing, while those before it stay. The other tests cover a
 * missing file, the axis flag, the user's decimal format and the translation between real and
 * displayed names.
 */
#include "Sensors/GUnitConversions.h"
#include "App/Services/GPreferences.h"
#include "Base/TestRecorders.h"
#include "FileFormat/GFileRef.h"
#include "Sensors/UnitConversionsTestSupport.h"

#include <string>

namespace
{
class GUnitConversionsTest : public UnitConversionsTest
{
};

// Families of unit names alone, and a family whose second child is the one given.
const char* const kDistanceNames = "  <Distance>\n"
                                   "    <UnitName RealName=\"m\" DisplayedName=\"metres\"/>\n"
                                   "  </Distance>\n";
const char* const kForceNames = "  <Force>\n"
                                "    <UnitName RealName=\"lb\" DisplayedName=\"pounds\"/>\n"
                                "  </Force>\n";

// Puts a good unit name in front of the given child, so the cases show that a family is dropped
// whole even when the fault comes after a valid entry.
std::string DamagedFamily(const std::string& sChild)
{
    return "  <Speed>\n    <UnitName RealName=\"m/s\" DisplayedName=\"metres per second\"/>\n    " + sChild +
           "\n  </Speed>\n";
}

// One document and what loading it must give. The name becomes part of the test's name, so it has
// to be unique and free of spaces and punctuation.
struct SDamagedCase
{
    const char* name;
    std::string sXML;
    bool bResult;
    const char* trace; // null: none expected
    // The families expected in the table afterwards, in file order.
    std::vector<cppstring> families;
};

class DamagedFileCases : public GUnitConversionsTest, public ::testing::WithParamInterface<SDamagedCase>
{
};

// The return value and the table are checked separately because they are independent: a load can
// fail and still leave families, or succeed and leave none.
TEST_P(DamagedFileCases, KeepsTheFamiliesReadBeforeTheFault)
{
    const SDamagedCase& c = GetParam();
    StSystemLogRecorder log;
    EXPECT_EQ(LoadFile(c.sXML), c.bResult);
    EXPECT_EQ(FamilyNames(), c.families);
    if (c.trace != nullptr)
    {
        EXPECT_TRUE(log.Contains(c.trace)) << c.trace;
    }
    // The two lists are parallel, a displayed name belonging to the real name at the same index,
    // so a failed load must not leave one longer than the other.
    for (const SUnitConversionFamily& family : GUnitConversions::gvUnitConversions)
        EXPECT_EQ(family.m_vRealUnitNames.size(), family.m_vDisplayedNames.size());
}

// The damaged family stands between Distance and Force. Distance alone must remain: Speed is
// dropped for its fault and Force, though good, is not read. Documents whose top level has an item
// too many or too few are no failure; they return true with no families.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedFileCases,
    ::testing::Values(
        SDamagedCase{"Good",
                     UnitConversionsDocument(std::string(kDistanceNames) + kForceNames),
                     true,
                     nullptr,
                     {L"Distance", L"Force"}},
        SDamagedCase{"MissingAttribute",
                     UnitConversionsDocument(kDistanceNames +
                                             DamagedFamily("<UnitConversion From=\"km/h\" To=\"m/s\"/>") +
                                             kForceNames),
                     false,
                     "Problem with Unit Conversion",
                     {L"Distance"}},
        SDamagedCase{"UnparsableEquation",
                     UnitConversionsDocument(
                         kDistanceNames +
                         DamagedFamily("<UnitConversion From=\"km/h\" To=\"m/s\" Equation=\"x*/3.6\"/>") +
                         kForceNames),
                     false,
                     "Problem with parsing Unit Conversion km/h to m/s",
                     {L"Distance"}},
        SDamagedCase{"UnknownTag",
                     UnitConversionsDocument(kDistanceNames + DamagedFamily("<Conversion/>") + kForceNames),
                     false,
                     "Bad Tag in Unit Conversion",
                     {L"Distance"}},
        SDamagedCase{"UnitNameWithoutDisplayedName",
                     UnitConversionsDocument(kDistanceNames + DamagedFamily("<UnitName RealName=\"km/h\"/>") +
                                             kForceNames),
                     false,
                     "Bad Unit Name Tag in Unit Conversion",
                     {L"Distance"}},
        SDamagedCase{"UnitNameWithoutRealName",
                     UnitConversionsDocument(kDistanceNames +
                                             DamagedFamily("<UnitName DisplayedName=\"kilometres\"/>") +
                                             kForceNames),
                     false,
                     "Bad Unit Name Tag in Unit Conversion",
                     {L"Distance"}},
        SDamagedCase{"UnitNameWithBlankDisplayedName",
                     UnitConversionsDocument(
                         kDistanceNames +
                         DamagedFamily("<UnitName RealName=\"km/h\" DisplayedName=\"  \"/>") + kForceNames),
                     false,
                     "Bad Unit Name Tag in Unit Conversion",
                     {L"Distance"}},
        SDamagedCase{"ThreeTopLevelItems",
                     UnitConversionsDocument(kDistanceNames) + "<UnitConversions>\n" + kForceNames +
                         "</UnitConversions>\n",
                     true,
                     nullptr,
                     {}},
        SDamagedCase{"RootAlone",
                     std::string("<UnitConversions>\n") + kDistanceNames + "</UnitConversions>\n",
                     true,
                     nullptr,
                     {}},
        SDamagedCase{"RootWithoutFamilies", UnitConversionsDocument(""), true, nullptr, {}},
        SDamagedCase{"NotXML", "temperature, distance and speed\n", false, nullptr, {}},
        SDamagedCase{"Empty", "", false, nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GUnitConversionsTest, MissingFileLoadsNothing)
{
    // Points the resource look-up at the test's temporary folder, where no conversions file has
    // been written.
    StResourceFolder folder(TempFolder());
    GFileRef fileRef;
    EXPECT_FALSE(GUnitConversions::OSGetMasterUnitConversionsFileRef(&fileRef));
    // The path is set although the look-up returned false, so a caller can still tell where the
    // file was expected.
    EXPECT_EQ(fileRef.GetFilePath(), TempPath(L"UnitConversions.xml"));
    EXPECT_FALSE(GUnitConversions::Initialize());
    EXPECT_TRUE(GUnitConversions::gvUnitConversions.empty());
}

TEST_F(GUnitConversionsTest, UseForAxisConversionIsANonZeroInteger)
{
    // Builds a family with one unit name. The attribute text is inserted right behind the tag name
    // and so has to bring its own leading space.
    const auto family = [](const char* pName, const char* pAttribute)
    {
        return std::string("  <") + pName + pAttribute +
               ">\n    <UnitName RealName=\"a\" DisplayedName=\"b\"/>\n  </" + pName + ">\n";
    };
    ASSERT_TRUE(LoadFile(UnitConversionsDocument(
        family("Zero", " UseForAxisConversion=\"0\"") + family("Word", " UseForAxisConversion=\"true\"") +
        family("One", " UseForAxisConversion=\"1\"") + family("Absent", ""))));
    const std::vector<SUnitConversionFamily>& vFamilies = GUnitConversions::gvUnitConversions;
    // Stops the test here if a family is missing, since the loop below indexes four entries.
    ASSERT_EQ(vFamilies.size(), 4u);
    // In document order: "0" is false, the word "true" is false as well because it is not a
    // number, "1" is true, and a family without the attribute defaults to true.
    const bool expected[] = {false, false, true, true};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(vFamilies[i].m_bUseForAxisConversion, expected[i]) << i;
}

TEST_F(GUnitConversionsTest, InitializeReadsInTheClassicFormatAndPutsTheUsersBack)
{
    // The comma has to be in force before the load, or the last check could not tell a restored
    // format from one that was never changed.
    UseCommaDecimalSeparator();
    ASSERT_TRUE(LoadFile(UnitConversionsDocument(kDistanceNames)));
    EXPECT_EQ(Prefs()->GetDecimalPointChar(), L',');
}

TEST_F(GUnitConversionsTest, RealAndDisplayedNames)
{
    // Two families share the name Angle on purpose: a look-up must go on to the second when the
    // first does not hold the unit.
    ASSERT_TRUE(LoadFile(UnitConversionsDocument(
        "  <Angle>\n    <UnitName RealName=\"deg\" DisplayedName=\"degrees\"/>\n  </Angle>\n"
        "  <Angle>\n    <UnitName RealName=\"rev\" DisplayedName=\"turns\"/>\n  </Angle>\n")));
    EXPECT_EQ(GUnitConversions::GetDisplayedNameFromRealName(L"Angle", L"deg"), L"degrees");
    EXPECT_EQ(GUnitConversions::GetDisplayedNameFromRealName(L"Angle", L"rev"), L"turns") << "second family";
    // A unit that is not listed comes back unchanged, and so does one asked for under a family
    // that does not exist.
    EXPECT_EQ(GUnitConversions::GetDisplayedNameFromRealName(L"Angle", L"rad"), L"rad");
    EXPECT_EQ(GUnitConversions::GetDisplayedNameFromRealName(L"Distance", L"deg"), L"deg");
    // Spaces in front of a displayed name are dropped before the comparison.
    EXPECT_EQ(GUnitConversions::GetRealNameFromDisplayedName(L"Angle", L"  degrees"), L"deg");
    EXPECT_EQ(GUnitConversions::GetRealNameFromDisplayedName(L"Angle", L"turns"), L"rev");
    // Spaces behind it are not: " degrees " is cut to "degrees ", which matches no entry and is
    // returned in that form, without its leading space.
    EXPECT_EQ(GUnitConversions::GetRealNameFromDisplayedName(L"Angle", L" degrees "), L"degrees ");
    EXPECT_EQ(GUnitConversions::GetRealNameFromDisplayedName(L"Other", L"degrees"), L"degrees");
}
} // namespace
