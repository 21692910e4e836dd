#include "Platform/System/GRunningCopies.h"
#include "Platform/Base/GInstanceFolder.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A copy's folder under an instances folder, its lock held through a description of its own while the
// copy "runs"; a copy that ended holds none.
class StCopy
{
public:
    StCopy(const std::string& sInstances, bool bRunning)
    {
        fs::create_directories(sInstances);
        std::string sTemplate = sInstances + GInstanceFolder::kFolderPrefix + "XXXXXX";
        EXPECT_NE(mkdtemp(sTemplate.data()), nullptr);
        m_fd = open((sTemplate + "/" + GInstanceFolder::kLockFileName).c_str(), O_RDWR | O_CREAT, 0600);
        if (bRunning)
        {
            EXPECT_EQ(flock(m_fd, LOCK_EX | LOCK_NB), 0);
        }
    }
    ~StCopy() { close(m_fd); }
    StCopy(const StCopy&) = delete;
    StCopy& operator=(const StCopy&) = delete;

private:
    int m_fd = -1;
};

struct SCopiesCase
{
    const char* m_pName;
    int m_nThis;    // running copies of this application, the asker included when it is one of them
    int m_nSecond;  // of the second edition
    int m_nSibling; // of the smaller sibling
    int m_nEnded;   // copies of this application that ended without removing their folder
    bool m_bAnother;
};

class GRunningCopiesTest : public TallyscopeTest, public ::testing::WithParamInterface<SCopiesCase>
{
};

TEST_P(GRunningCopiesTest, MoreThanOneHeldLockOverTheThreeApplicationsIsAnotherCopy)
{
    const SCopiesCase& row = GetParam();
    const std::vector<std::string> vFolders{TempFile("this/"), TempFile("second/"), TempFile("sibling/")};
    std::vector<std::unique_ptr<StCopy>> vCopies;
    const int vCounts[] = {row.m_nThis, row.m_nSecond, row.m_nSibling};
    for (std::size_t n = 0; n < vFolders.size(); ++n)
        for (int i = 0; i < vCounts[n]; ++i)
            vCopies.push_back(std::make_unique<StCopy>(vFolders[n], true));
    for (int i = 0; i < row.m_nEnded; ++i)
        vCopies.push_back(std::make_unique<StCopy>(vFolders[0], false));
    EXPECT_EQ(GRunningCopies::CountRunningCopies(vFolders[0]), static_cast<std::size_t>(row.m_nThis));
    EXPECT_EQ(GRunningCopies::IsAnotherCopyRunningIn(vFolders), row.m_bAnother) << row.m_pName;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GRunningCopiesTest,
    ::testing::Values(SCopiesCase{"only this copy", 1, 0, 0, 0, false},
                      SCopiesCase{"this and the second edition", 1, 1, 0, 0, true},
                      SCopiesCase{"two sibling copies beside this one", 1, 0, 2, 0, true},
                      SCopiesCase{"two copies of this application", 2, 0, 0, 0, true},
                      SCopiesCase{"a crashed copy's folder is not a copy", 1, 0, 0, 2, false},
                      SCopiesCase{"an outside asker sees one copy", 0, 1, 0, 0, false},
                      SCopiesCase{"an outside asker sees two copies", 0, 1, 1, 0, true}));

TEST_F(TallyscopeTest, RunningCopiesAreCountedInTheCacheFolderOfEachApplication)
{
    const std::vector<std::string> vFolders = GRunningCopies::ApplicationInstancesFolders();
    ASSERT_EQ(vFolders.size(), 3u);
    EXPECT_EQ(vFolders[0], UserFolders().InstancesFolder());
    // The fixture's application object is the one running copy.
    EXPECT_EQ(GRunningCopies::CountRunningCopies(vFolders[0]), 1u);
    EXPECT_FALSE(GRunningCopies::IsAnotherCopyRunning());
    const StCopy sibling(vFolders[2], true);
    EXPECT_TRUE(GRunningCopies::IsAnotherCopyRunning());
}
} // namespace
