#include "Objects/GStdObjectCast.h"

#include <gtest/gtest.h>

namespace
{
struct SBase
{
    virtual ~SBase() = default;
    int m_nBase = 0;
};
struct SOther
{
    virtual ~SOther() = default;
    int m_nOther = 0;
};
struct SWanted : SBase
{
    int m_nWanted = 0;
};
// The wanted part lies after another base: the cast moves the pointer.
struct SMoved : SOther, SWanted
{
};
struct SUnrelated : SBase
{
};
// Two bases of the same type at different places of one object.
struct SLeft : SBase
{
};
struct SRight : SBase
{
};
struct STwice : SLeft, SRight
{
};
struct SRightWanted : SRight, SWanted
{
};
} // namespace

// Each answer kept for one dynamic type and place must give way when the next object differs in either.
TEST(GStdObjectCastTest, AKeptAnswerFollowsEachChangeOfTypeAndPlace)
{
    SWanted wanted;
    SMoved moved;
    SUnrelated unrelated;
    STwice twice;
    SRightWanted rightWanted;
    SBase* pTwiceLeft = static_cast<SLeft*>(&twice);
    SBase* pTwiceRight = static_cast<SRight*>(&twice);
    SBase* pRightWantedRight = static_cast<SRight*>(&rightWanted);
    SBase* pRightWantedWanted = static_cast<SWanted*>(&rightWanted);
    struct SCase
    {
        SBase* m_pObject;
        SWanted* m_pExpected;
    };
    const SCase vCases[] = {
        {&wanted, &wanted},
        {&wanted, &wanted},
        {static_cast<SWanted*>(&moved), &moved},
        {&unrelated, nullptr},
        {&unrelated, nullptr},
        {&wanted, &wanted},
        {pTwiceLeft, nullptr},
        {pTwiceRight, nullptr},
        // Same dynamic type, other places: a cross cast from the first base, none needed from the second.
        {pRightWantedRight, &rightWanted},
        {pRightWantedWanted, &rightWanted},
        {pRightWantedRight, &rightWanted},
        {nullptr, nullptr},
        {static_cast<SWanted*>(&moved), &moved},
    };
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        int nCase = 0;
        for (const SCase& c : vCases)
        {
            EXPECT_EQ(StdObjectCast<SWanted>(c.m_pObject), c.m_pExpected) << "case " << nCase;
            EXPECT_EQ(StdObjectCast<SWanted>(c.m_pObject), dynamic_cast<SWanted*>(c.m_pObject))
                << "case " << nCase;
            ++nCase;
        }
    }
    const SBase* pConst = &wanted;
    EXPECT_EQ(StdObjectCast<const SWanted>(pConst), &wanted);
}
