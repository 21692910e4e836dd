/*
 * Checks the form of GenerateTickMarksAndLabels that takes a column ID against the form that takes
 * the time unit and start time directly. Results land in members of the time axis fixture, so a
 * refused ID can be checked for leaving them alone.
 */
#include "Base/GAbsoluteTimeHelper.h"

#include "Base/TimeAxisFixture.h"
#include "Data/GColumn.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using TimeAxisColumnTest = TimeAxisFixture<TallyscopeTest>;
} // namespace

TEST_F(TimeAxisColumnTest, GenerateTickMarksAndLabels_TakesUnitAndBaseFromTheColumn)
{
    GColumn column(nullptr);
    column.m_eCollectionTimeUnit = kTimeUnitMinutes;
    column.m_nStartTime = LocalClockSeconds(2021, 6, 14, 10, 0, 0);
    ASSERT_TRUE(GAbsoluteTimeHelper::GenerateTickMarksAndLabels(column.GetID(), 3, 48, &m_Ticks, &m_Labels,
                                                                &m_sRange, &m_nMinor));
    std::vector<double> vTicks;
    std::vector<cppstring> vLabels;
    cppstring sRange;
    uint32_t nMinor = 0;
    // The same 3 and 48 go to both calls, so a difference could only come from the unit or start
    // time found through the column's ID.
    ASSERT_TRUE(GAbsoluteTimeHelper::GenerateTickMarksAndLabels(kTimeUnitMinutes, column.m_nStartTime, 3, 48,
                                                                &vTicks, &vLabels, &sRange, &nMinor));
    EXPECT_EQ(m_Ticks, vTicks);
    EXPECT_EQ(m_Labels, vLabels);
    EXPECT_EQ(m_sRange, sRange);
    EXPECT_EQ(m_nMinor, nMinor);
}

TEST_F(TimeAxisColumnTest, GenerateTickMarksAndLabels_AnIDThatNamesNoColumnChangesNothing)
{
    // A live object that is not a column, so finding the ID is not enough: the type must fit too.
    GStdObject notAColumn(kStdObjectTypeDataSet, nullptr);
    m_Ticks = {1, 2};
    m_sRange = L"kept";
    for (const uint64_t nID : {notAColumn.GetID(), uint64_t(987654321)})
    {
        EXPECT_FALSE(GAbsoluteTimeHelper::GenerateTickMarksAndLabels(nID, 0, 3600, &m_Ticks, &m_Labels,
                                                                     &m_sRange, &m_nMinor));
        EXPECT_EQ(m_Ticks.size(), 2u);
        EXPECT_EQ(m_sRange, L"kept");
        // Nothing in this test sets 99; it is the fixture's starting value, still there after the
        // refusal.
        EXPECT_EQ(m_nMinor, 99u);
    }
}
