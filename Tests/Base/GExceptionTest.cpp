/*
 * Checks which source, code and detail each GException constructor sets, and that a copy keeps
 * them. The constructor argument decides the source: a standard exception and a short each have
 * their own, and the other forms count as coming from the system.
 */
#include "Base/GException.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace
{
// A type of its own below bad_alloc, so the out-of-memory code has to be chosen by inheritance and
// not by the exact type.
struct SDerivedOutOfMemory : std::bad_alloc
{
};

TEST(GException, ConstructorsSetSourceCodeAndDetail)
{
    const GException plain;
    EXPECT_EQ(plain.GetSource(), kExceptionFromSystem);
    EXPECT_EQ(plain.GetCode(), kExceptionNoCode);
    EXPECT_EQ(plain.GetDetail(), nullptr);

    const GException coded(kExceptionOutOfMemory);
    EXPECT_EQ(coded.GetSource(), kExceptionFromSystem);
    EXPECT_EQ(coded.GetCode(), kExceptionOutOfMemory);

    int detail = 7;
    const GException withDetail(static_cast<void*>(&detail));
    EXPECT_EQ(withDetail.GetSource(), kExceptionFromSystem);
    EXPECT_EQ(withDetail.GetCode(), kExceptionNoCode);
    EXPECT_EQ(withDetail.GetDetail(), &detail);

    // The type short selects the platform source; the number itself shows up in neither the code
    // nor the detail.
    short platformError = -43;
    const GException fromPlatform(platformError);
    EXPECT_EQ(fromPlatform.GetSource(), kExceptionFromPlatformError);
    EXPECT_EQ(fromPlatform.GetCode(), kExceptionNoCode);
    EXPECT_EQ(fromPlatform.GetDetail(), nullptr);
}

TEST(GException, StandardExceptionsGiveOutOfMemoryCodeOnlyForBadAlloc)
{
    EXPECT_EQ(GException(std::bad_alloc()).GetCode(), kExceptionOutOfMemory);
    // The standard library derives this type from bad_alloc.
    EXPECT_EQ(GException(std::bad_array_new_length()).GetCode(), kExceptionOutOfMemory);
    EXPECT_EQ(GException(SDerivedOutOfMemory()).GetCode(), kExceptionOutOfMemory);
    EXPECT_EQ(GException(std::runtime_error("x")).GetCode(), kExceptionNoCode);
    EXPECT_EQ(GException(std::logic_error("x")).GetSource(), kExceptionFromStdException);
    EXPECT_EQ(GException(std::bad_alloc()).GetSource(), kExceptionFromStdException);
}

TEST(GException, CopyKeepsAllThreeMembers)
{
    int detail = 1;
    const GException original(static_cast<void*>(&detail));
    const GException copy(original);
    EXPECT_EQ(copy.GetSource(), original.GetSource());
    EXPECT_EQ(copy.GetCode(), original.GetCode());
    EXPECT_EQ(copy.GetDetail(), &detail);

    // The braces matter: with std::bad_alloc() this would declare a function named fromStd instead
    // of an object.
    const GException fromStd(std::bad_alloc{});
    const GException copy2(fromStd);
    EXPECT_EQ(copy2.GetSource(), kExceptionFromStdException);
    EXPECT_EQ(copy2.GetCode(), kExceptionOutOfMemory);
}
} // namespace
