/*
 * Checks a table that maps object types to maker functions: an unregistered type yields null, and
 * a later registration for a type replaces the earlier one. The makers leave their traces in two
 * globals, the last parent and a running count, so the count is reset before the first object is
 * made.
 */
#include "Objects/GStdObjectFactory.h"
#include "Objects/GStdObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A kind no floor registers, so that the table's own rules show without an application.
constexpr EStdObjectType kUnregisteredType = static_cast<EStdObjectType>(9901);
constexpr EStdObjectType kTestType = static_cast<EStdObjectType>(9902);

GStdObject* gpLastParent = nullptr;
int gnMade = 0;

GStdObject* MakeFirst(GStdObject* pParent)
{
    gpLastParent = pParent;
    ++gnMade;
    return new GStdObject(kTestType, pParent);
}

GStdObject* MakeSecond(GStdObject* pParent)
{
    gpLastParent = pParent;
    // Adds ten where MakeFirst adds one, so the sum tells which maker ran: 1 after the first
    // Create, 11 after the second. Another run of MakeFirst would give 2.
    gnMade += 10;
    return new GStdObject(kTestType, pParent);
}
} // namespace

TEST(GStdObjectFactoryTest, AnUnregisteredTypeMakesNothing)
{
    GStdObject parent(kStdObjectTypeNone, nullptr);
    EXPECT_EQ(GStdObjectFactory::Create(kUnregisteredType, &parent), nullptr);
}

TEST(GStdObjectFactoryTest, TheRegisteredMakerGetsTheParentAndTheLastRegistrationHolds)
{
    GStdObject parent(kStdObjectTypeNone, nullptr);
    gnMade = 0;
    GStdObjectFactory::Register(kTestType, &MakeFirst);
    GStdObjectFactory::Register(kTestType, &MakeFirst);
    std::unique_ptr<GStdObject> pFirst(GStdObjectFactory::Create(kTestType, &parent));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(gnMade, 1) << "registering the same maker twice makes one object per call";
    EXPECT_EQ(gpLastParent, &parent);
    EXPECT_EQ(pFirst->GetParent(), &parent);

    GStdObjectFactory::Register(kTestType, &MakeSecond);
    std::unique_ptr<GStdObject> pSecond(GStdObjectFactory::Create(kTestType, nullptr));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(gnMade, 11);
    EXPECT_EQ(gpLastParent, nullptr);
}
