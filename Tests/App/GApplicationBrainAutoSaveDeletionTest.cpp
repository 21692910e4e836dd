// The recovery files go when the work is saved or given up; while a save still holds the file open, the
// deletion waits for it and is tried again later.
#include "App/GApplicationBrain.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/Time/GClock.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

class GApplicationBrainAutoSaveDeletionTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        ASSERT_NE(Brain()->m_pDocument, nullptr);
        m_sRecovery = Brain()->GetAutoSaveFileRef().GetFilePath();
        WriteFileBytes(Narrow(m_sRecovery), "<Document>\n");
        WriteFileBytes(Narrow(m_sRecovery) + ".bin", "cells");
    }
    void TearDown() override
    {
        Brain()->m_pDocument->m_FileRef.Clear();
        GMessenger::ClearPendingMessages();
        TallyscopeTest::TearDown();
    }

    static std::string Narrow(const cppstring& s) { return std::string(s.begin(), s.end()); }
    bool FilesLeft() const
    {
        return fs::exists(Narrow(m_sRecovery)) || fs::exists(Narrow(m_sRecovery) + ".bin");
    }
    // The milliseconds the main thread spent in the deletion, and its answer.
    std::pair<int64_t, bool> Delete()
    {
        const int64_t nStart = GClock::NowMicroseconds();
        const bool bGone = Brain()->DeleteAutoSaveFile();
        return {(GClock::NowMicroseconds() - nStart) / 1000, bGone};
    }

    StVirtualClock m_Clock;
    cppstring m_sRecovery;
};
} // namespace

TEST_F(GApplicationBrainAutoSaveDeletionTest, FilesNobodyHoldsGoAtOnce)
{
    EXPECT_EQ(Delete(), std::make_pair(int64_t{0}, true));
    EXPECT_FALSE(FilesLeft());
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kDeleteAutoSaveFile));
    EXPECT_EQ(Delete(), std::make_pair(int64_t{0}, true)) << "nothing left is nothing to wait for";
}

TEST_F(GApplicationBrainAutoSaveDeletionTest, AFileStillOpenIsWaitedForTwoSecondsThenTriedAgainLater)
{
    GFileRef& held = Brain()->m_pDocument->m_FileRef;
    held.Assign(m_sRecovery);
    ASSERT_TRUE(held.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));

    EXPECT_EQ(Delete(), std::make_pair(int64_t{2000}, false));
    EXPECT_TRUE(fs::exists(Narrow(m_sRecovery)));
    EXPECT_TRUE(fs::exists(Narrow(m_sRecovery) + ".bin")) << "the pair goes together";
    // The retry is queued at the run loop's next pass.
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kDeleteAutoSaveFile));
    GRunLoop::Main().RunOnce(0);
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kDeleteAutoSaveFile));

    // Still open at the retry: one more wait in that delivery pass, and another retry later.
    const int64_t nStart = GClock::NowMicroseconds();
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ((GClock::NowMicroseconds() - nStart) / 1000, 2000);
    EXPECT_TRUE(FilesLeft());
    GRunLoop::Main().RunOnce(0);
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kDeleteAutoSaveFile));

    held.OSCloseFStream();
    GMessenger::DeliverAllPendingMessages();
    EXPECT_FALSE(FilesLeft());
    GRunLoop::Main().RunOnce(0);
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kDeleteAutoSaveFile));
}
