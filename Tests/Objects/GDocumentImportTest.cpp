/*
 * Checks that importing a file brings its data sets and calculated columns into the open document
 * while the pages stay as they were. Most tests save the document's own data, in some cases patch
 * the saved text, and import it into that same document, so the objects read meet the originals
 * that still hold their IDs. The outcome is judged by the returned SImportResult together with the
 * brain's data world, source server and undo stack.
 */
#include "DocumentFileTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "Collection/GSourceServer.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GQBXTimer.h"
#include "Pages/Types/GXColor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
class GDocumentImportTest : public DocumentFileTest
{
protected:
    // The document's own file of its present data, plain.
    cppstring SaveData(const std::wstring& sName)
    {
        // Compression is turned off so that tests can search and patch the saved bytes as text.
        StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        const cppstring sPath = TempPath(sName);
        GFileRef target(sPath);
        EXPECT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                  false, true));
        return sPath;
    }
    SImportResult Import(const cppstring& sPath, bool bKeepColors = true)
    {
        GFileRef ref(sPath);
        return Document()->OnFileImportTallyscope(kFileTypeImportable, &ref, false, true, bKeepColors);
    }
    // The cast gives null for an object of another type, so a test that is not certain of the ID
    // checks the pointer before use.
    GDataSet* Set(uint64_t nID) const { return dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nID)); }
    GColumn* Column(uint64_t nID) const { return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)); }
    std::size_t NumCalculatedSources() const
    {
        std::size_t n = 0;
        // The server's children can be of other kinds, and the cast counts only the calculated
        // columns among them.
        for (uint64_t nID : Brain()->m_pSourceServer->GetChildIDVector())
            n += dynamic_cast<GCalcColumnSource*>(GStdObject::GetStdObjectPtr(nID)) != nullptr ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(GDocumentImportTest, DataSetsJoinTheDocumentWithNewIDsAndFFTSetsStayOut)
{
    FillData();
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    GDataSet* pRun = Set(pWorld->GetDataSetIDs().front());
    GColumn* pTime = Column(pRun->GetColumnIDs(true).front());
    GDataSet* pFFT = pWorld->AddNewDataSet(cppstring(L"FFT"));
    pFFT->AddNewColumn(L"Frequency")->AddValueCell(1);
    pFFT->m_bFFT = true;
    const cppstring sPath = SaveData(L"source.vavu");
    // The graph of the file plotted against the time column.
    const uint64_t nTimeID = pTime->GetID();
    std::string sBytes = ReadFileBytes(Narrow(sPath));
    // The tag goes in just before the first page. If that text were absent, find would give npos
    // and insert would throw std::out_of_range, which fails the test instead of importing an
    // unpatched file.
    sBytes.insert(sBytes.find("  <Page>"),
                  "<GraphPlotBaseColumnID>" + std::to_string(nTimeID) + "</GraphPlotBaseColumnID>\n");
    WriteFileBytes(Narrow(sPath), sBytes);
    // The FFT set is already in the world and in this count, so a rise of exactly one means that
    // only the run was imported.
    const std::size_t nSetsBefore = pWorld->GetDataSetIDs().size();
    const std::size_t nPagesBefore = Document()->GetNumChildren();

    const SImportResult result = Import(sPath);
    ASSERT_EQ(result.m_vDataSetIDs.size(), 1u) << "the FFT set is not imported";
    EXPECT_EQ(pWorld->GetDataSetIDs().size(), nSetsBefore + 1);
    EXPECT_EQ(Document()->GetNumChildren(), nPagesBefore) << "pages are not imported";
    GDataSet* pImported = Set(result.m_vDataSetIDs.front());
    ASSERT_NE(pImported, nullptr);
    // The original run is still alive under the ID stored in the file, so the imported set must
    // have been given another.
    EXPECT_NE(pImported->GetID(), pRun->GetID());
    EXPECT_FALSE(pImported->m_bLatest);
    const uint64_t nImportedTime = pImported->GetColumnIDs(true).front();
    EXPECT_NE(nImportedTime, nTimeID);
    EXPECT_EQ(result.m_nBaseColumnID, nImportedTime) << "the base column under its new ID";
    EXPECT_EQ(Column(nTimeID), pTime) << "the user's own column keeps its ID";
    // The whole import makes one undo entry, however many objects it brings.
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_TRUE(Document()->m_bDirty);
}

TEST_F(GDocumentImportTest, ImportingStopsTheLaunchTimer)
{
    FillData();
    const cppstring sPath = SaveData(L"source.vavu");
    // The timer is set after saving, so only the import can be what clears it.
    DevUZABrain(true)->m_pLaunchTimer = std::make_unique<GQBXTimer>();
    EXPECT_EQ(Import(sPath).m_vDataSetIDs.size(), 1u);
    EXPECT_EQ(DevUZABrain(true)->m_pLaunchTimer, nullptr);
}

TEST_F(GDocumentImportTest, WithoutKeepingColoursATimeColumnTakesTheTimeColour)
{
    FillData();
    GDataSet* pRun = Set(Brain()->m_pDataWorld->GetDataSetIDs().front());
    GColumn* pTime = Column(pRun->GetColumnIDs(true).front());
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    // Colour 3 is what the file stores, so the 46 expected below cannot have been read from it.
    pTime->m_Color = GXColor::GetStandardColor(static_cast<EColor>(3));
    const cppstring sPath = SaveData(L"source.vavu");
    const SImportResult result = Import(sPath, false);
    ASSERT_EQ(result.m_vDataSetIDs.size(), 1u);
    const GColumn* pImportedTime = Column(Set(result.m_vDataSetIDs.front())->GetColumnIDs(true).front());
    EXPECT_EQ(pImportedTime->m_Color, GXColor::GetStandardColor(static_cast<EColor>(46)));
}

TEST_F(GDocumentImportTest, AFileOfPagesOnlyChangesNothingButTheUndoSteps)
{
    // The sets are removed before saving, which leaves a file without any data.
    Brain()->m_pDataWorld->DestroyDataWorld();
    const cppstring sPath = SaveData(L"pages.vavu");
    const std::size_t nPages = Document()->GetNumChildren();
    const SImportResult result = Import(sPath);
    EXPECT_TRUE(result.m_vDataSetIDs.empty());
    EXPECT_EQ(result.m_nBaseColumnID, 0u);
    EXPECT_TRUE(Brain()->m_pDataWorld->GetDataSetIDs().empty());
    EXPECT_EQ(Document()->GetNumChildren(), nPages);
    // The undo entry is made even though the import added nothing.
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
}

TEST_F(GDocumentImportTest, ACalculatedColumnWritingIntoAColumnItDidNotBringIsDropped)
{
    FillData();
    // The file written below names this column as its output but does not bring it along, so the
    // stored ID would lead straight to the user's data.
    GColumn* pUsers = Column(Set(Brain()->m_pDataWorld->GetDataSetIDs().front())->GetColumnIDs(true).back());
    const auto vBefore = Data();
    const cppstring sPath = TempPath(L"calc.vavu");
    // The equation is the constant 1, so if the column were kept and calculated, it would replace
    // the values held in vBefore.
    WriteFileBytes(Narrow(sPath),
                   Narrow(L"<Document>\n  " + GFileIO::MakeWellFormedStartTag(kTagCalcColumnSource2) +
                          L"\n    " + GFileIO::MakeWellFormedStartTag(kTagCalcEquation) + L"1" +
                          GFileIO::MakeWellFormedEndTag(kTagCalcEquation) + L"\n    " +
                          GFileIO::MakeWellFormedStartTag(kTagCalcOutColumnID) +
                          std::to_wstring(pUsers->GetID()) +
                          GFileIO::MakeWellFormedEndTag(kTagCalcOutColumnID) + L"\n  " +
                          GFileIO::MakeWellFormedEndTag(kTagCalcColumnSource2) + L"\n</Document>\n"));
    const std::size_t nSources = NumCalculatedSources();
    Import(sPath);
    // Work still waiting in messages runs now; otherwise a late write into the user's column would
    // come after the comparison and go unnoticed.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(NumCalculatedSources(), nSources);
    EXPECT_EQ(Data(), vBefore);
}

TEST_F(GDocumentImportTest, AFileThatCannotBeReadIsReportedAndACancelledPanelIsQuiet)
{
    char sTemplate[] = "/tmp/tallyscope-import-test-XXXXXX";
    ASSERT_NE(mkdtemp(sTemplate), nullptr);
    const std::string sFolder = sTemplate;
    // mkdtemp makes the folder with mode 0700. Opening it to others lets the import get as far as
    // the file, so that the file's own mode is what stops it.
    chmod(sFolder.c_str(), 0755);
    const std::string sPath = sFolder + "/locked.vavu";
    WriteFileBytes(sPath, "<Document>\n</Document>\n");
    chmod(sPath.c_str(), 0);
    SImportResult result;
    {
        // Mode 0 does not keep root from reading, hence the other user. The inner scope ends
        // before the folder is removed, and the result is declared outside it to be checked later.
        StOtherUser otherUser;
        result = Import(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath));
    }
    std::filesystem::remove_all(sFolder);
    EXPECT_TRUE(result.m_vDataSetIDs.empty());
    EXPECT_TRUE(AlertsHold(GTextUtils::StringReplace(Text(L"IDSX_FILE_OPEN_FAILED"),
                                                     Text(L"IDSX_FILE_OPEN_FAILED_NAME"),
                                                     GTextUtils::ConvertUTF8StringToUTF16WideString(sPath))));
    // The first import's alert is cleared so that the silence of the second can be checked.
    m_vAlerts.clear();
    EXPECT_TRUE(Import(TempPath(L"missing.vavu")).m_vDataSetIDs.empty());
    EXPECT_EQ(m_vPanels.size(), 1u) << "a file that is not there is asked for";
    EXPECT_TRUE(m_vAlerts.empty());
    // Neither import got to the point of changing the document, so unlike a readable file without
    // data they leave no undo entry.
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
}

namespace
{
struct SImportWriterCase
{
    const char* m_pName;
    // The version in the imported file's header, and that of the file the document was read from; null
    // for the program's own.
    const wchar_t* m_pFileVersion;
    const wchar_t* m_pDocumentVersion;
    // True when the colon in the imported equation is expected to become a bar.
    bool m_bConverted;
};

class GDocumentImportWriterTest : public GDocumentImportTest,
                                  public testing::WithParamInterface<SImportWriterCase>
{
};

// A calculated column is read in the forms of the file it comes from: in a file older than 3.4 a colon
// named a column's data set, as the bar does now. The import read it as the document's own file.
TEST_P(GDocumentImportWriterTest, ACalculatedColumnIsReadInTheFormsOfTheFileItComesFrom)
{
    const SImportWriterCase& c = GetParam();
    const cppstring sOwn = Prefs()->m_sVersion;
    FillData();
    GDataSet* pRun = Set(Brain()->m_pDataWorld->GetDataSetIDs().front());
    pRun->AddNewCalcColumn(L"Twice", L"T", L"", L"2*\"Ratio a:b\"");
    const cppstring sPath = SaveData(L"calculated.vavu");
    std::string sFile = ReadFileBytes(Narrow(sPath));
    const std::string sVersion = "<Version>" + Narrow(sOwn) + "</Version>";
    // The replacement below relies on finding this text; with npos it would throw.
    ASSERT_NE(sFile.find(sVersion), std::string::npos);
    if (c.m_pFileVersion != nullptr)
        sFile.replace(sFile.find(sVersion), sVersion.size(),
                      "<Version>" + Narrow(c.m_pFileVersion) + "</Version>");
    WriteFileBytes(Narrow(sPath), sFile);
    // This is set after saving, so the two versions vary independently and a reader that went by
    // the document's version would fail both cases.
    Document()->m_sFileVersion = c.m_pDocumentVersion != nullptr ? c.m_pDocumentVersion : sOwn;
    Document()->m_nCreatorApp = kAppTypeTallyscope;

    ASSERT_EQ(Import(sPath).m_vDataSetIDs.size(), 1u);
    std::vector<cppstring> vEquations;
    for (uint64_t nID : Brain()->m_pSourceServer->GetChildIDVector())
        if (const auto* pSource = dynamic_cast<GCalcColumnSource*>(GStdObject::GetStdObjectPtr(nID)))
            vEquations.push_back(pSource->GetEquation());
    // A file of 3.2 is older than 3.4, so "Ratio a:b" turns into "Ratio a|b". With the program's
    // own version in the header the colon stays, even in a document read from a 3.2 file.
    const cppstring sImported = c.m_bConverted ? L"2*\"Ratio a|b\"" : L"2*\"Ratio a:b\"";
    // The first equation belongs to the column already in the document and must stay unchanged in
    // both cases.
    EXPECT_EQ(vEquations, (std::vector<cppstring>{L"2*\"Ratio a:b\"", sImported}));
    EXPECT_EQ(Document()->m_sFileVersion, c.m_pDocumentVersion != nullptr ? c.m_pDocumentVersion : sOwn)
        << "the document's own version stays";
}

// The names go into the test names, where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Writers, GDocumentImportWriterTest,
                         testing::Values(SImportWriterCase{"OursIntoADocumentOfAnOlderFile", nullptr, L"3.2",
                                                           false},
                                         SImportWriterCase{"AnOlderFileIntoOurs", L"3.2", nullptr, true}),
                         [](const testing::TestParamInfo<SImportWriterCase>& info)
                         { return std::string(info.param.m_pName); });
} // namespace
