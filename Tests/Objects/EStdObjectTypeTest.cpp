/*
 * Checks the conversion between object types and their displayed names in both directions.
 * GetStdTypeName goes through the keys of one table to the strings file, GetStdType goes back from
 * the text through a second table with its own order. The two tables differ on purpose, by three
 * types without a way back and two extra keys, and the tests pin these differences. Failed
 * conversions give an empty name or kStdObjectTypeNone and leave a trace, which StTraceCapture
 * collects.
 */
#include "Objects/EStdObjectType.h"

#include "Base/QBXResourceStrings.h"
#include "Objects/GStdObject.h"
#include "Objects/ObjectTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using ::testing::HasSubstr;

class EStdObjectTypeTest : public ObjectTreeTest
{
};

TEST_F(EStdObjectTypeTest, EveryNamedTypeConvertsToItsKeysTextAndBackExceptThoseThatDoNot)
{
    std::set<cppstring> seen;
    for (const SStdTypeNameKey& entry : kStdTypeNameKeys)
    {
        const cppstring sName = GStdObject::GetStdTypeName(entry.m_eType);
        EXPECT_EQ(sName, QBXResourceStrings::StringValueForKey(entry.m_pKey)) << entry.m_pKey;
        // A key missing from the strings file would show up as its own text, which the comparison
        // above could not tell from a real name.
        EXPECT_NE(sName, cppstring(entry.m_pKey)) << "the strings file lacks " << entry.m_pKey;
        // Names must differ, as a text shared by two types could lead back to one of them at most.
        EXPECT_TRUE(seen.insert(sName).second) << "two types share the name of " << entry.m_pKey;
        const bool bNoWayBack = entry.m_eType == kStdObjectTypeSourceRUDQGPS ||
                                entry.m_eType == kStdObjectTypeSourceRUDWattsUp ||
                                entry.m_eType == kStdObjectTypeDeviceIOQGPS;
        // A new capture for each entry, so that the trace checked below belongs to this lookup.
        StTraceCapture trace;
        EXPECT_EQ(GStdObject::GetStdType(sName), bNoWayBack ? kStdObjectTypeNone : entry.m_eType)
            << entry.m_pKey;
        if (bNoWayBack)
        {
            EXPECT_THAT(trace.Text(), HasSubstr(L"Unknown name: " + sName));
        }
    }
}

TEST_F(EStdObjectTypeTest, TypesWithoutAKeyGiveTheEmptyNameAndATrace)
{
    // The last value stands for a number without an entry in the name table; the trace gives it in
    // decimal.
    for (EStdObjectType eType : {kStdObjectTypeDialogLogic, kStdObjectTypeDeviceIOHopper,
                                 kStdObjectTypeVideoSyncWindow, static_cast<EStdObjectType>(1)})
    {
        StTraceCapture trace;
        EXPECT_EQ(GStdObject::GetStdTypeName(eType), cppstring());
        EXPECT_THAT(trace.Text(), HasSubstr(L"Unknown type: " + std::to_wstring(eType)));
    }
}

TEST_F(EStdObjectTypeTest, ExtraKeysConvertBackToTheirTypes)
{
    EXPECT_EQ(GStdObject::GetStdType(QBXResourceStrings::StringValueForKey(
                  L"IDSX_TYPE_NAME_SOURCE_RUD_TREKPAD_STREAM_BLUETOOTH")),
              kStdObjectTypeSourceRUDTrekpadStream);
    // This one works in one direction only: the text leads to the type, while GetStdTypeName gives
    // an empty name for it, as the test above shows.
    EXPECT_EQ(
        GStdObject::GetStdType(QBXResourceStrings::StringValueForKey(L"IDSX_TYPE_NAME_DEVICEIO_HOPPER")),
        kStdObjectTypeDeviceIOHopper);
}

TEST_F(EStdObjectTypeTest, UnmatchedNamesGiveZero)
{
    StTraceCapture trace;
    EXPECT_EQ(GStdObject::GetStdType(L"column"), kStdObjectTypeNone) << "case-sensitive";
    EXPECT_EQ(GStdObject::GetStdType(L""), kStdObjectTypeNone);
    EXPECT_THAT(trace.Text(), HasSubstr(L"Unknown name: column"));
}

TEST_F(EStdObjectTypeTest, LookupOrderTriesEveryKeyedTypeOnceOrAsTheTableSays)
{
    // Every key of the name table appears in the lookup order, except the three without a way back.
    std::set<cppstring> lookupKeys;
    for (const SStdTypeNameKey& entry : kStdTypeLookupOrder)
        EXPECT_TRUE(lookupKeys.insert(entry.m_pKey).second) << entry.m_pKey;
    std::size_t nMissing = 0;
    for (const SStdTypeNameKey& entry : kStdTypeNameKeys)
        nMissing += lookupKeys.count(entry.m_pKey) == 0 ? 1 : 0;
    EXPECT_EQ(nMissing, 3u);
    // With three of the name table's keys absent and no key listed twice, the two added here are
    // the extra keys. A name table of 100 entries would need a lookup order of 99.
    EXPECT_EQ(std::size(kStdTypeLookupOrder), std::size(kStdTypeNameKeys) - 3 + 2);
    // Pins the last place, so an entry appended after this one fails here.
    EXPECT_EQ(std::prev(std::end(kStdTypeLookupOrder))->m_eType, kStdObjectTypeSourceRUDBLE);
}
