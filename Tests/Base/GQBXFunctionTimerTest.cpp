// The function timer's one-shot form: it runs its action once and goes by itself.
#include "Base/GQBXFunctionTimer.h"

#include "Platform/RunLoop/GRunLoop.h"

#include <gtest/gtest.h>

namespace
{
TEST(GQBXFunctionTimerOneShot, RunsItsActionOnceAfterTheIntervalAndAnEmptyActionMakesNoTimer)
{
    const auto nextBefore = GRunLoop::Main().NextTimerFireMicroseconds();
    GQBXFunctionTimer::OneShot(10, nullptr);
    EXPECT_EQ(GRunLoop::Main().NextTimerFireMicroseconds(), nextBefore) << "nothing scheduled";

    int nRuns = 0;
    bool bLater = false;
    GQBXFunctionTimer::OneShot(10, [&nRuns] { ++nRuns; });
    EXPECT_EQ(nRuns, 0) << "not before the interval";
    // A later one-shot: by the time it runs, the first had every chance to fire again.
    GQBXFunctionTimer::OneShot(60, [&bLater] { bLater = true; });
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return bLater; }, 5000));
    EXPECT_EQ(nRuns, 1);
}
} // namespace
