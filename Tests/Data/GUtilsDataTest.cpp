/*
 * Tests helpers that count the values in a numeric sequence and that tidy, expand or judge lists
 * of object IDs. The ID tests build real worlds, data sets and columns, because the results depend
 * on which objects exist, on their type and on their parent. Unknown IDs, repeats and null or
 * empty lists are mixed in to pin down what is dropped and what is kept.
 */
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GStdObject.h"
#include "Support/TallyscopeTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class GUtilsDataTest : public TallyscopeTest
{
};

// ---- Sequences

struct SDivisionsCase
{
    double fStart, fEnd, fStep;
    uint64_t nExpected;
};

// Both ends count, so 0 to 1 by 0.1 gives 11. Direction and the sign of the step do not matter: 1
// to 0 gives 5 with 0.25 and with -0.25. Equal ends give 0, and a zero step over a real range
// gives 1000000. From 0 to 0.3 by 0.1 is 3 and not 4, because 0.3 / 0.1 falls just below 3 in
// doubles.
const SDivisionsCase kDivisionCases[] = {
    {0, 1, 0.1, 11},        {0, 10, 1, 11},   {1, 0, 0.25, 5},    {1, 0, -0.25, 5},   {0, 10, -1, 11},
    {10, 1, 3, 4},          {5, 5, 1, 0},     {5, 5, 0, 0},       {0, 1, 0, 1000000}, {0, 999999, 1, 1000000},
    {0, 999998, 1, 999999}, {0, 0.3, 0.1, 3}, {0.5, 2.5, 0.5, 5}, {-1, 1, 0.5, 5},    {0, 1, 0.3, 4},
};

TEST_F(GUtilsDataTest, CalculateNumberOfDivisions_CountsValuesThatReachTheEnd)
{
    for (const SDivisionsCase& c : kDivisionCases)
        EXPECT_EQ(GUtils::CalculateNumberOfDivisions(c.fStart, c.fEnd, c.fStep), c.nExpected)
            << c.fStart << " to " << c.fEnd << " by " << c.fStep;
}

TEST_F(GUtilsDataTest, CalculateNumberOfDivisions_SameCountsWithCommaDecimalSeparator)
{
    // The same table must hold here; a count that passed its numbers through locale-dependent text
    // could misread 0.1.
    UseCommaDecimalSeparator();
    for (const SDivisionsCase& c : kDivisionCases)
        EXPECT_EQ(GUtils::CalculateNumberOfDivisions(c.fStart, c.fEnd, c.fStep), c.nExpected)
            << c.fStart << " to " << c.fEnd << " by " << c.fStep;
}

// ---- Lists of object IDs

TEST_F(GUtilsDataTest, PruningKeepsExistingIDsAscendingWithoutRepeats)
{
    GStdObject four(kStdObjectTypePage, nullptr);
    GStdObject nine(kStdObjectTypePage, nullptr);
    // Both IDs are chosen above the incrementor to stay clear of those handed out, and the second
    // is 5 higher, so the ascending order is known: an incrementor of 100 gives 4000 and 4005.
    four.SetID(std::max<uint64_t>(GStdObject::m_idIncrementor + 4, 4000));
    nine.SetID(four.GetID() + 5);
    uint64_t nGone = 0;
    {
        // The object dies with this block, which leaves nGone as an ID that was once valid and now
        // names nothing.
        GStdObject gone(kStdObjectTypePage, nullptr);
        nGone = gone.GetID();
    }
    const uint64_t a = four.GetID(), b = nine.GetID();
    EXPECT_THAT(GUtils::GetPrunedIDList({b, a, b, nGone}), ElementsAre(a, b));
    const std::vector<uint64_t> vIDs{b, nGone, a};
    EXPECT_THAT(GUtils::GetPrunedIDVector(&vIDs), ElementsAre(a, b));
    EXPECT_THAT(GUtils::GetPrunedIDVector(nullptr), IsEmpty());
}

TEST_F(GUtilsDataTest, DataSetsResolveToTheirColumnsWithoutRepeats)
{
    GDataWorld world(nullptr);
    GDataSet* pSet = new GDataSet(&world);
    world.InsertObject(pSet, 0, false);
    GColumn* p20 = new GColumn(pSet);
    pSet->InsertObject(p20, 0, false);
    GColumn* p21 = new GColumn(pSet);
    pSet->InsertObject(p21, 0, false);
    GStdObject* pModel = new GStdObject(kStdObjectTypeFunctionModel, pSet);
    pSet->InsertObject(pModel, 0, false);
    GStdObject page(kStdObjectTypePage, nullptr);

    const std::vector<uint64_t> vIn{pSet->GetID(), p21->GetID(), page.GetID(), 987654321, pModel->GetID()};
    // The set expands to its three children in the order they were inserted. The column and the
    // model listed after it are then repeats, and the page and the unknown ID add nothing.
    EXPECT_THAT(GUtils::ResolveIDVector(&vIn), ElementsAre(p20->GetID(), p21->GetID(), pModel->GetID()));
    // The first appearance fixes the place: p21 stays in front, and the set adds only the two
    // children still absent.
    const std::vector<uint64_t> vColumnFirst{p21->GetID(), pSet->GetID()};
    EXPECT_THAT(GUtils::ResolveIDVector(&vColumnFirst),
                ElementsAre(p21->GetID(), p20->GetID(), pModel->GetID()));
    EXPECT_THAT(GUtils::ResolveIDVector(nullptr), IsEmpty());
}

TEST_F(GUtilsDataTest, OneColumnPerDataSetLooksAtTheColumnsParents)
{
    GDataWorld world(nullptr);
    GDataSet* pFirst = new GDataSet(&world);
    GDataSet* pSecond = new GDataSet(&world);
    world.InsertObject(pFirst, 0, false);
    world.InsertObject(pSecond, 0, false);
    GColumn* pA = new GColumn(pFirst);
    GColumn* pB = new GColumn(pFirst);
    GColumn* pC = new GColumn(pSecond);
    pFirst->InsertObject(pA, 0, false);
    pFirst->InsertObject(pB, 0, false);
    pSecond->InsertObject(pC, 0, false);

    const std::vector<uint64_t> vSameSet{pA->GetID(), pB->GetID()};
    // The repeated pA is the same column and causes no clash, while the data set's own ID and the
    // unknown one are passed over.
    const std::vector<uint64_t> vTwoSets{pA->GetID(), pC->GetID(), pA->GetID(), pFirst->GetID(), 987654321};
    const std::vector<uint64_t> vEmpty;
    EXPECT_FALSE(GUtils::IsOneColumnPerDataSet(&vSameSet));
    EXPECT_TRUE(GUtils::IsOneColumnPerDataSet(&vTwoSets));
    // With no columns there can be no two from one set, so an empty list counts as true.
    EXPECT_TRUE(GUtils::IsOneColumnPerDataSet(&vEmpty));
}
} // namespace
