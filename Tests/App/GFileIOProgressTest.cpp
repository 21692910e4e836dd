// A document read from a file of more than fifty thousand characters shows the progress window.
#include "FileFormat/GFileIO.h"

#include "App/Services/GProgressMonitor.h"
#include "FileFormat/FileIOTestSupport.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using FileIOTestSupport::ChunkedBuf;
using FileIOTestSupport::ReadAll;

namespace
{
// Each test here starts from a fresh application with the tag table filled.
class FileIOProgressTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The reader looks tags up in a static table, which has to be filled before a test asks
        // for kTagComment.
        GFileIO::InitTagTypes();
        // nTab is static, so a value left by an earlier test would carry over into this one.
        GFileIO::nTab = 0;
    }
};

// Watches the progress window.
class ProgressWatcher : public GProgressMonitorResponder
{
public:
    // Setting a responder hands back the one before it, which the destructor puts back. Watchers
    // must therefore end in the reverse order of their making, as nested scopes ensure.
    ProgressWatcher() { m_pPrevious = GProgressMonitor::OSSetResponder(this); }
    ~ProgressWatcher() override { GProgressMonitor::OSSetResponder(m_pPrevious); }

    void MonitorCreated(const GProgressMonitor&) override { ++m_nCreated; }
    void MonitorShown(const GProgressMonitor& monitor) override
    {
        ++m_nShown;
        m_sInformation = monitor.m_sInformationText;
    }
    void MonitorUpdated(const GProgressMonitor& monitor) override
    {
        // The whole sequence of values is kept so that two runs can be compared step by step; the
        // maximum and status keep only the latest.
        m_Progress.push_back(monitor.GetMonitorProgress());
        m_nMax = monitor.m_nMaxValue;
        m_sStatus = monitor.m_sStatusText;
    }
    void MonitorDestroyed(const GProgressMonitor&) override { ++m_nDestroyed; }

    int m_nCreated = 0;
    int m_nShown = 0;
    int m_nDestroyed = 0;
    uint32_t m_nMax = 0;
    std::vector<uint32_t> m_Progress;
    cppstring m_sInformation;
    cppstring m_sStatus;

private:
    GProgressMonitorResponder* m_pPrevious = nullptr;
};
} // namespace

TEST_F(FileIOProgressTest, ProgressShowsOnlyAboveFiftyThousand)
{
    ProgressWatcher watcher;
    std::wistringstream in(L"");
    {
        // The stream is empty: the size passed in, not the text's real length, decides whether a
        // window appears.
        GFileIO reader(&in, 50000, L"small.vavu");
        EXPECT_EQ(reader.GetProgressMonitor(), nullptr);
    }
    EXPECT_EQ(watcher.m_nCreated, 0);
    {
        GFileIO reader(&in, 50001, L"big.vavu");
        ASSERT_NE(reader.GetProgressMonitor(), nullptr);
        EXPECT_EQ(watcher.m_nShown, 1);
        EXPECT_EQ(watcher.m_nMax, 50001u);
        EXPECT_NE(watcher.m_sInformation.find(L"big.vavu"), cppstring::npos)
            << testing::PrintToString(std::wstring(watcher.m_sInformation));
    }
    // The window goes away with its reader, so this is checked after the reader's scope has
    // closed.
    EXPECT_EQ(watcher.m_nDestroyed, 1);
}

TEST_F(FileIOProgressTest, ProgressAdvancesAtFirstContentThenEachTenthOfTheSize)
{
    // 100 values of 1,000 characters each in a text said to be 100,000 characters long.
    std::wstring sText;
    for (int i = 0; i < 100; ++i)
        sText += L"<Comment>" + std::wstring(1000, L'x') + L"</Comment>\n";
    std::wistringstream in(sText);
    ProgressWatcher watcher;
    GFileIO reader(&in, 100000, L"doc.vavu");
    // Drops the updates made while the reader was being built, so that front() is the first one
    // caused by reading.
    watcher.m_Progress.clear();
    while (reader.GetNextTag() == kTagComment)
        reader.GetTagContent(kTagComment);

    ASSERT_FALSE(watcher.m_Progress.empty());
    EXPECT_EQ(watcher.m_Progress.front(), 10u); // the first content character, after "<Comment>"
    for (std::size_t i = 1; i < watcher.m_Progress.size(); ++i)
    {
        // A tenth of 100,000 is 10,000. When that point falls between two values the update waits
        // for the next content character, and "</Comment>", the line break and "<Comment>" are 20
        // characters, within the slack of 25.
        uint32_t nStep = watcher.m_Progress[i] - watcher.m_Progress[i - 1];
        EXPECT_GT(nStep, 10000u) << i;
        EXPECT_LE(nStep, 10000u + 25u) << i; // tags between values move no bar
    }
    EXPECT_GE(watcher.m_Progress.size(), 10u);
    EXPECT_LE(watcher.m_Progress.size(), 12u);
    EXPECT_NE(watcher.m_sStatus.find(L"Comment"), cppstring::npos)
        << testing::PrintToString(std::wstring(watcher.m_sStatus));
}

TEST_F(FileIOProgressTest, ProgressAdvancesAtTheSameCountsWhereverTheBufferIsCut)
{
    std::wstring sText = L"<DataSet>\n";
    // The run of x's grows from 0 to 49 and starts over, so cuts of a fixed length fall at ever
    // different places in tags and text.
    for (int i = 0; i < 400; ++i)
        sText +=
            L"  <Comment>value " + std::to_wstring(i) + L" " + std::wstring(i % 50, L'x') + L"</Comment>\n";
    sText += L"</DataSet>\n";
    // Stated above 50,000 so that the window appears, though the text itself is only about 22,500
    // characters; a step is 6,000.
    const uint64_t nExpectedSize = 60000;

    std::vector<uint32_t> expected;
    {
        ProgressWatcher watcher;
        std::wistringstream whole(sText);
        ReadAll(whole, nExpectedSize);
        expected = watcher.m_Progress;
    }
    // Without a few updates to compare, the loop below would prove nothing.
    ASSERT_GE(expected.size(), 3u);
    // Pieces of 1, 3 and 7 are shorter than the nine characters of "<Comment>", so the tag itself
    // is cut.
    for (size_t nChunk : {1, 3, 7, 64})
    {
        ProgressWatcher watcher;
        ChunkedBuf buf(sText, nChunk);
        std::wistream in(&buf);
        ReadAll(in, nExpectedSize);
        EXPECT_EQ(watcher.m_Progress, expected) << "pieces of " << nChunk;
    }
}
