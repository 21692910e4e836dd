/*
 * Checks how unsaved work is written to a recovery file with its ".bin" companion, brought back,
 * and cleared away. The fixture makes columns in one data set and resolves both paths through the
 * application brain; the tests then call the save and restore of the cells directly, or advance a
 * virtual clock and deliver the queued messages to follow the timer. The atomic file write is also
 * tested by itself, on plain files, links and a device. In the timed tests the clock must move and
 * the queue be delivered before a result is looked at.
 */
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/TestRecorders.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"
#include "Support/TestDeviceNode.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
class GApplicationBrainAutoSaveTest : public TallyscopeTest
{
protected:
    GDataSet* Set()
    {
        // Made at first use, so a test that adds no column has no "Run" data set. The name
        // matters: the alert for damaged cells is searched for "Run|Second".
        if (m_pSet == nullptr)
            m_pSet = Brain()->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Run");
        return m_pSet;
    }
    GColumn* Column(const cppstring& sName, std::initializer_list<double> values)
    {
        GColumn* pColumn = Set()->AddNewColumn(sName);
        for (double fValue : values)
            pColumn->AddValueCell(fValue);
        return pColumn;
    }
    static cppstring AlertText(const StAlertRecorder& alerts)
    {
        // Message and information are joined so that a search finds the text in either part. With
        // no alert the result is empty, which keeps the index 0 within bounds.
        return alerts.m_vAlerts.empty()
                   ? cppstring()
                   : alerts.m_vAlerts[0].m_sMessage + L" " + alerts.m_vAlerts[0].m_sInformation;
    }

    GDataSet* m_pSet = nullptr;
    std::string RecoveryPath() { return Narrow(Brain()->GetAutoSaveFileRef().GetFilePath()); }
    std::string CompanionPath() { return RecoveryPath() + ".bin"; }
    // Each wide character is cut to one char, so the result is right for plain ASCII paths only.
    static std::string Narrow(const cppstring& s) { return std::string(s.begin(), s.end()); }
    static std::vector<std::string> FilesIn(const std::string& sFolder)
    {
        std::vector<std::string> vNames;
        if (fs::exists(sFolder))
            for (const auto& entry : fs::directory_iterator(sFolder))
                vNames.push_back(entry.path().filename().string());
        // Directory iteration has no specified order; sorting lets two listings be compared with
        // ==.
        std::sort(vNames.begin(), vNames.end());
        return vNames;
    }
};

TEST_F(GApplicationBrainAutoSaveTest, CompanionIsReplacedWholeAndGoesWhenNoCellsAreLeft)
{
    GColumn* pColumn = Column(L"X", {1.0, 2.0});
    ASSERT_TRUE(Brain()->SaveAutoSaveColumns());
    const std::string sFirst = ReadFileBytes(CompanionPath());
    pColumn->AddValueCell(3.0);
    ASSERT_TRUE(Brain()->SaveAutoSaveColumns());
    EXPECT_GT(ReadFileBytes(CompanionPath()).size(), sFirst.size());
    const std::string sFolder = fs::path(CompanionPath()).parent_path().string();
    // The folder may hold unrelated files, so the loop judges just the names that begin with the
    // companion's: "a.bin" itself passes, while "a.bin.tmp" would fail.
    const std::string sName = fs::path(CompanionPath()).filename().string();
    // Nothing of the temporary files is left beside it.
    for (const std::string& sFile : FilesIn(sFolder))
        EXPECT_TRUE(sFile.find(sName) != 0 || sFile == sName) << sFile;

    // The column stays but has no cells. A companion left from the last save would bring the three
    // old cells back at a recovery, so a save without cells has to remove it and still count as a
    // success.
    pColumn->DeleteData();
    EXPECT_TRUE(Brain()->SaveAutoSaveColumns()) << "no cells: no companion is the right one";
    EXPECT_FALSE(fs::exists(CompanionPath()));
}

TEST_F(GApplicationBrainAutoSaveTest, FailedWriteKeepsThePreviousFile)
{
    const std::string sPath = TempFile("kept.bin");
    WriteFileBytes(sPath, "previous");
    const cppstring sWide(sPath.begin(), sPath.end());
    // The callback writes some bytes and then reports failure. Those bytes must not reach the
    // target, and the listing below, which has to hold one name, shows that no half-written file
    // stays in the folder.
    EXPECT_FALSE(GFileRef::OSWriteBinaryFileAtomically(sWide,
                                                       [](FILE* pFile)
                                                       {
                                                           std::fputs("partial", pFile);
                                                           return false;
                                                       }));
    EXPECT_EQ(ReadFileBytes(sPath), "previous");
    EXPECT_EQ(FilesIn(TempFolder()), std::vector<std::string>{"kept.bin"});

    EXPECT_TRUE(GFileRef::OSWriteBinaryFileAtomically(sWide, [](FILE* pFile)
                                                      { return std::fputs("new", pFile) >= 0; }));
    EXPECT_EQ(ReadFileBytes(sPath), "new");
    EXPECT_EQ(FilesIn(TempFolder()), std::vector<std::string>{"kept.bin"});
}

TEST_F(GApplicationBrainAutoSaveTest, ABinaryFileIsWrittenThroughItsLinkAndADeviceIsNeverReplaced)
{
    const auto write = [](const std::string& sPath)
    {
        return GFileRef::OSWriteBinaryFileAtomically(cppstring(sPath.begin(), sPath.end()), [](FILE* pFile)
                                                     { return std::fputs("new", pFile) >= 0; });
    };
    WriteFileBytes(TempFile("cells.real"), "old");
    // Putting a new file in the link's place would turn the link into a plain file and leave "old"
    // in cells.real. The test therefore checks both the link and the content behind it.
    fs::create_symlink(TempFile("cells.real"), TempFile("cells.bin"));
    EXPECT_TRUE(write(TempFile("cells.bin")));
    EXPECT_TRUE(fs::is_symlink(TempFile("cells.bin")));
    EXPECT_EQ(ReadFileBytes(TempFile("cells.real")), "new");

    const std::string sDevice = MakeTestDeviceNode(TempFile("null-device"), "/dev/null");
    // An empty path means that the node could not be made. The checks on the link have run by
    // then; the skip leaves out the device part.
    if (sDevice.empty())
        GTEST_SKIP() << "no device node may be made here";
    fs::create_symlink(sDevice, TempFile("null.bin"));
    // Listed after the link is made, so a difference later can come only from the refused write.
    const std::vector<std::string> vFiles = FilesIn(TempFolder());
    EXPECT_FALSE(write(TempFile("null.bin")));
    EXPECT_TRUE(fs::is_symlink(TempFile("null.bin")));
    EXPECT_TRUE(fs::is_character_file(sDevice));
    EXPECT_EQ(FilesIn(TempFolder()), vFiles);
}

TEST_F(GApplicationBrainAutoSaveTest, RecoveryGivesTheCellsBackAndAMissingCompanionChangesNothing)
{
    GColumn* pColumn = Column(L"X", {1.0, 2.0});
    ASSERT_TRUE(Brain()->SaveAutoSaveColumns());
    // The cells are emptied after the save, so the two found after the restore must come from the
    // companion and not from memory.
    pColumn->DeleteData();
    StAlertRecorder alerts;
    EXPECT_TRUE(Brain()->RestoreAutoSaveColumns(Brain()->GetAutoSaveFileRef().GetFilePath()));
    EXPECT_EQ(pColumn->GetNumCells(), 2u);

    // This removes the companion too. A restore without one returns true, adds no cells and raises
    // no alert: absence is not treated as damage.
    ASSERT_TRUE(Brain()->DeleteAutoSaveFile());
    pColumn->DeleteData();
    EXPECT_TRUE(Brain()->RestoreAutoSaveColumns(Brain()->GetAutoSaveFileRef().GetFilePath()));
    EXPECT_EQ(pColumn->GetNumCells(), 0u);
    EXPECT_TRUE(alerts.m_vAlerts.empty());
}

TEST_F(GApplicationBrainAutoSaveTest, DamagedCompanionIsReportedAndBothFilesAreKeptOutsideTheTemporaryFolder)
{
    GColumn* pFirst = Column(L"First", {1.0, 2.0});
    GColumn* pSecond = Column(L"Second", {5.0});
    ASSERT_TRUE(Brain()->SaveAutoSaveColumns());
    WriteFileBytes(RecoveryPath(), "document");
    std::string sBytes = ReadFileBytes(CompanionPath());
    // Four bytes are cut off the end, which spoils Second but not First. The restore returns false
    // as a whole, yet First gets its two cells back and Second stays empty.
    sBytes.resize(sBytes.size() - 4);
    WriteFileBytes(CompanionPath(), sBytes);
    pFirst->DeleteData();
    pSecond->DeleteData();

    StAlertRecorder alerts;
    EXPECT_FALSE(Brain()->RestoreAutoSaveColumns(Brain()->GetAutoSaveFileRef().GetFilePath()));
    EXPECT_EQ(pFirst->GetNumCells(), 2u);
    EXPECT_EQ(pSecond->GetNumCells(), 0u);
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    EXPECT_NE(AlertText(alerts).find(L"\"Run|Second\""), cppstring::npos) << Narrow(AlertText(alerts));

    EXPECT_FALSE(fs::exists(RecoveryPath()));
    EXPECT_FALSE(fs::exists(CompanionPath()));
    const std::string sKept = Narrow(GUtils::OSGetLogFolder());
    const std::string sName = fs::path(RecoveryPath()).filename().string();
    // The file name is joined directly to the folder, so the folder's path has to end with a
    // separator. The companion is kept with its damage, byte for byte.
    EXPECT_EQ(ReadFileBytes(sKept + sName), "document");
    EXPECT_EQ(ReadFileBytes(sKept + sName + ".bin"), sBytes);
}
struct SScheduleCase
{
    // Kept as text because the interval is read from a text resource, so the cases also cover how
    // "2.9" and "0" are understood.
    const wchar_t* m_pMinutes;
    std::vector<int> m_vSavedAtTicks;
};

class GApplicationBrainAutoSaveScheduleTest : public GApplicationBrainAutoSaveTest,
                                              public ::testing::WithParamInterface<SScheduleCase>
{
};

// The ticks (counted from 1) after which the recovery file was written.
std::vector<int> SavedAtTicks(GApplicationBrain* pBrain, StVirtualClock& clock, int nTicks)
{
    std::vector<int> vSaved;
    for (int nTick = 1; nTick <= nTicks; ++nTick)
    {
        clock.AdvanceBy(GApplicationBrain::kAutoSaveTimerIntervalMs);
        GMessenger::DeliverAllPendingMessages();
        // A save stamps m_nAutoSaveTime with the current time. The clock moves before each check,
        // so an equal stamp means that this very tick saved, and an older stamp does not match.
        if (pBrain->m_nAutoSaveTime == GTimeUtils::OSTime())
            vSaved.push_back(nTick);
    }
    return vSaved;
}

TEST_P(GApplicationBrainAutoSaveScheduleTest, SavesComeAtTheWholeMinutesOfTheIntervalTheFirstTickCountingOne)
{
    StVirtualClock clock;
    const StResourceText minutes(L"IDSX_AUTOSAVE_INTERVAL_MINUTES", cppstring(GetParam().m_pMinutes));
    Column(L"X", {1.0});
    Prefs()->m_bAutoSaveEnabled = true;
    Brain()->StartAutoSaveTimerIfEnabled();
    EXPECT_EQ(SavedAtTicks(Brain(), clock, 10), GetParam().m_vSavedAtTicks);
    Brain()->StopAutoSaveTimerAndSave();
    // Stopping clears the stamp, so no save time is left over from this run.
    EXPECT_EQ(Brain()->m_nAutoSaveTime, 0);
}

// "2.9" saves at ticks 2, 4, 6 and so on: the fraction is dropped, not rounded up to 3. With "0"
// every tick from the second on saves, but the first still does not.
INSTANTIATE_TEST_SUITE_P(Intervals, GApplicationBrainAutoSaveScheduleTest,
                         ::testing::Values(SScheduleCase{L"5", {5, 10}},
                                           SScheduleCase{L"2.9", {2, 4, 6, 8, 10}},
                                           SScheduleCase{L"0", {2, 3, 4, 5, 6, 7, 8, 9, 10}}));

TEST_F(GApplicationBrainAutoSaveTest,
       StopWithUnsavedChangesSavesEvenWhenAutoSaveIsOffAndTicksWithoutItDoNothing)
{
    StVirtualClock clock;
    Column(L"X", {1.0});
    Prefs()->m_bAutoSaveEnabled = false;
    Brain()->StartAutoSaveTimerIfEnabled();
    EXPECT_TRUE(SavedAtTicks(Brain(), clock, 6).empty());
    EXPECT_FALSE(fs::exists(RecoveryPath()));

    Brain()->m_pDocument->SetDirty(false);
    Brain()->StopAutoSaveTimerAndSave();
    // The queue is delivered before the file is looked for, so a save that was merely posted would
    // show here too.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_FALSE(fs::exists(RecoveryPath())) << "nothing unsaved";

    Brain()->m_pDocument->SetDirty(true);
    Brain()->StopAutoSaveTimerAndSave();
    GMessenger::DeliverAllPendingMessages();
    EXPECT_TRUE(fs::exists(RecoveryPath()));
    EXPECT_TRUE(fs::exists(CompanionPath()));
    // A recovery save is not the user's own save: the document stays changed, so the question
    // about saving it is still due.
    EXPECT_TRUE(Brain()->m_pDocument->m_bDirty);
}
} // namespace
