// Remote runs on a full-size unit: the setup document placed in the unit's remote folder and removed
// again, and the stored run found, retrieved and cleared.
#include "Acquisition/SOneRunOfRemoteData.h"
#include "FullSizeFixture.h"
#include "Handheld/ZIDITrekpad2Source.h"
#include "Support/Base/BaseTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Exercises remote collection on a full-size unit whose files live in a simulated file store,
// m_pFiles. One test places the setup document and cancels it; the others write a stored run
// straight into the unit's remote folder and let the source find it, copy it to the local
// temporary folder and clear it. The path helpers build on the source's own folder and file names,
// so the tests follow if those change. The local copies outlast the source's work on them, and the
// tests delete them.
class ZIDITrekpadRemoteTest : public FullSizeFixture
{
protected:
    static std::string RemoteFolder()
    {
        return Narrow(ZIDITrekpadSource::ksRootFolderName + ZIDITrekpadSource::ksRemoteFolderName);
    }
    static std::string RunFile()
    {
        return RemoteFolder() + Narrow(ZIDITrekpadSource::ksRemoteRetrievalFileName);
    }
    static std::string SetupFile()
    {
        return RemoteFolder() + Narrow(ZIDITrekpadSource::ksRemoteSetupFileName);
    }
    static std::string Read(const cppstring& sPath)
    {
        // Binary mode keeps the bytes as they were stored. A file that cannot be opened reads as
        // an empty string, so a comparison with real content still fails.
        std::ifstream in(Narrow(sPath), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool Available()
    {
        // The source notes that it knows the answer once it has looked. Clearing the note makes it
        // look again, which matters because the tests change the unit's files between calls.
        m_pSource->m_bRemoteDataStatusKnown = false;
        return m_pSource->IsRemoteDataAvailable();
    }
};

TEST_F(ZIDITrekpadRemoteTest, TheSetupDocumentIsPlacedOnTheUnitAndRemovedOnCancel)
{
    EXPECT_TRUE(m_pSource->DoRemoteSetupDlg());
    ASSERT_TRUE(m_pSource->DoRemoteSetup());
    std::string sBytes;
    // The document is read back before the cancel, since a file that was never there would also
    // pass the check that it is gone.
    ASSERT_TRUE(m_pFiles->ReadFile(SetupFile(), &sBytes));
    EXPECT_FALSE(sBytes.empty());
    m_pSource->CancelRemoteSetupWaitForDisconnect();
    EXPECT_FALSE(m_pFiles->Exists(SetupFile()));
    // The path went to the unit's program as one argument.
    ASSERT_FALSE(m_pFiles->Runs().empty());
    EXPECT_EQ(m_pFiles->Runs().back().back(), SetupFile());
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}

TEST_F(ZIDITrekpadRemoteTest, OnlyAFileOfTheRunsNameCountsAsAStoredRun)
{
    EXPECT_FALSE(Available());
    EXPECT_TRUE(m_pSource->m_bRemoteDataStatusKnown);
    // A folder bearing the run's exact name must not count as a run. It has to be removed again
    // before a file of that name can be written.
    ASSERT_TRUE(m_pFiles->MakeFolder(RunFile()));
    EXPECT_FALSE(Available());
    ASSERT_TRUE(std::filesystem::remove(m_pFiles->HostPath(RunFile())));
    ASSERT_TRUE(m_pFiles->WriteFile(RemoteFolder() + "other.tmbl", "x"));
    EXPECT_FALSE(Available());
    ASSERT_TRUE(m_pFiles->WriteFile(RunFile(), "run"));
    EXPECT_TRUE(Available());
}

TEST_F(ZIDITrekpadRemoteTest, RetrievingTwiceAppendsTwoRunsAndClearingLeavesNone)
{
    ASSERT_TRUE(m_pFiles->WriteFile(RunFile(), "stored run"));
    std::vector<SOneRunOfRemoteData> vRuns;
    // A marker text: a retrieval that succeeds must leave the caller's error string alone.
    cppstring sError = L"kept";
    m_pSource->DoRetrieveRemoteData(&vRuns, &sError);
    // The second call adds to the vector and does not replace its content. Both entries name the
    // same local file, because the path is built from the unit's description and a fixed file
    // name.
    m_pSource->DoRetrieveRemoteData(&vRuns, &sError);
    ASSERT_EQ(vRuns.size(), 2u);
    EXPECT_EQ(sError, L"kept");
    const cppstring sLocal = GUtils::OSGetApplicationTemporaryFolder() + m_pSource->GetDescription(true) +
                             ZIDITrekpadSource::ksRemoteRetrievalFileName;
    for (const SOneRunOfRemoteData& run : vRuns)
    {
        EXPECT_EQ(run.m_File.GetFilePath(), sLocal);
        // A retrieved run carries just its file here; its data and name are still empty.
        EXPECT_TRUE(run.m_vData.empty());
        EXPECT_TRUE(run.m_sName.empty());
    }
    EXPECT_EQ(Read(sLocal), "stored run");
    m_pSource->ClearRemoteData();
    EXPECT_FALSE(m_pFiles->Exists(RunFile()));
    EXPECT_FALSE(Available());
    // A run that is not there appends nothing.
    vRuns.clear();
    m_pSource->DoRetrieveRemoteData(&vRuns, &sError);
    EXPECT_TRUE(vRuns.empty());
    GFileRef(sLocal).OSDeleteFile();
}

TEST_F(ZIDITrekpadRemoteTest, TwoUnitsUseTheirOwnLocalFiles)
{
    auto pSecond = Plug(14, "second", kTrekpadDeviceSecondGeneration);
    auto* pOther = AddSource<ZIDITrekpad2Source>("second");
    // The local path contains the description, so equal descriptions would make the second
    // retrieval write over the first.
    ASSERT_NE(m_pSource->GetDescription(true), pOther->GetDescription(true));
    ASSERT_TRUE(m_pFiles->WriteFile(RunFile(), "first"));
    ASSERT_TRUE(pSecond->Files()->WriteFile(RunFile(), "second"));
    std::vector<SOneRunOfRemoteData> vRuns;
    // A null error pointer is accepted when the retrieval succeeds.
    m_pSource->DoRetrieveRemoteData(&vRuns, nullptr);
    pOther->DoRetrieveRemoteData(&vRuns, nullptr);
    ASSERT_EQ(vRuns.size(), 2u);
    EXPECT_NE(vRuns[0].m_File.GetFilePath(), vRuns[1].m_File.GetFilePath());
    // Both files are read after both retrievals, so an overwritten first copy would show here as
    // "second".
    EXPECT_EQ(Read(vRuns[0].m_File.GetFilePath()), "first");
    EXPECT_EQ(Read(vRuns[1].m_File.GetFilePath()), "second");
    for (SOneRunOfRemoteData& run : vRuns)
        run.m_File.OSDeleteFile();
}
} // namespace
