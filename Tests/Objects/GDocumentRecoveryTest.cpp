#include "DocumentFileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class GDocumentRecoveryTest : public DocumentFileTest
{
protected:
    cppstring RecoveryPath() { return Brain()->GetAutoSaveFileRef().GetFilePath(); }
    bool Exists(const cppstring& sPath) const { return std::filesystem::exists(Narrow(sPath)); }
    // The user's document, changed since it was saved.
    void ChangedWork()
    {
        FillData();
        Document()->m_FileRef.Assign(TempPath(L"mine.vavu"));
        Document()->m_sFileName = L"mine.vavu";
        Document()->SetDirty(true);
    }
};

struct SOfferCase
{
    int m_nAnswer;
    bool m_bOpened;
};

class GDocumentRecoveryOfferTest : public GDocumentRecoveryTest,
                                   public ::testing::WithParamInterface<SOfferCase>
{
};
} // namespace

TEST_F(GDocumentRecoveryTest, TheAutoSaveWritesTheRecoveryFilesAndLeavesTheDocumentItsOwnFileUnsaved)
{
    ChangedWork();
    Brain()->Message(GMsg::kAutoSaveNow, nullptr);
    EXPECT_TRUE(Exists(RecoveryPath()));
    EXPECT_TRUE(Exists(RecoveryPath() + L".bin")) << "the cells beside it";
    EXPECT_FALSE(Exists(TempPath(L"mine.vavu")));
    EXPECT_EQ(Document()->m_FileRef.GetFilePath(), TempPath(L"mine.vavu"));
    EXPECT_EQ(Document()->m_sFileName, L"mine.vavu");
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_EQ(Document()->m_nSaveContext, GDocument::kSaveContextSave);
}

TEST_P(GDocumentRecoveryOfferTest, TheRecoveryFileIsOpenedUntitledOrDeleted)
{
    ChangedWork();
    const auto vWork = Data();
    Brain()->DoAutoSaveToFile();
    Brain()->m_pDataWorld->DestroyDataWorld();
    Document()->SetDirty(false);
    m_vAlerts.clear();
    m_dAlertAnswers = {GetParam().m_nAnswer};
    Brain()->Message(GMsg::kDealWithAutoSaveFile, nullptr);
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_FALSE(Exists(RecoveryPath()));
    EXPECT_FALSE(Exists(RecoveryPath() + L".bin"));
    if (GetParam().m_bOpened)
    {
        EXPECT_EQ(Data(), vWork) << "the cells come back from the companion";
        EXPECT_TRUE(Document()->m_FileRef.GetFilePath().empty()) << "saved under a name of the user's";
        EXPECT_TRUE(Document()->m_bDirty);
    }
    else
    {
        EXPECT_TRUE(Data().empty());
        EXPECT_FALSE(Document()->m_bDirty);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, GDocumentRecoveryOfferTest,
                         ::testing::Values(SOfferCase{0, true}, SOfferCase{1, false}));

TEST_F(GDocumentRecoveryTest, AnEmptyRecoveryFileGoesWithoutAQuestionAndAnotherCopysIsLeftAlone)
{
    WriteFileBytes(Narrow(RecoveryPath()), "");
    Brain()->HandleAutoSaveFileOnInit();
    EXPECT_TRUE(m_vAlerts.empty());
    EXPECT_FALSE(Exists(RecoveryPath()));

    WriteFileBytes(Narrow(RecoveryPath()), "<Document>\n</Document>\n");
    Brain()->m_bAnotherCopyRunning = true;
    Brain()->HandleAutoSaveFileOnInit();
    Brain()->m_bAnotherCopyRunning = false;
    EXPECT_TRUE(m_vAlerts.empty());
    EXPECT_TRUE(Exists(RecoveryPath()));
}
