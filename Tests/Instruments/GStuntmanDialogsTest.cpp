// The wireless dynamics sensor's dialogs on headless controls: the stored-run rows, scrolling, the memory
// texts and the all-buttons of the retrieve dialog; the remote set-up dialog's texts and stop button; the
// lost-signal dialog's choices.
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Instruments/Stuntman/GStuntmanDialogs.h"
#include "Instruments/Stuntman/SStuntmanRetrieveRemoteData.h"
#include "Instruments/StuntmanFixture.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Responder/GDialogResponder.h"

#include <gtest/gtest.h>

namespace
{
// Expected texts are looked up by key, so the checks hold whatever wording the resource table has.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Middle parts of the row controls' names. A full name is the common prefix, one of these, and the
// row number, as in mStuntmanRemoteRetrieveRun0.
const char* const kColumns[] = {"Run", "Delete", "Retrieve", "Numpoints", "Force", "Accx", "Accy", "Accz", "Altitude"};

// The retrieve dialog's controls.
void AddRetrieveControls(GHeadlessControlStore* pStore)
{
    for (const char* pColumn : kColumns)
        for (int n = 0; n < GStuntmanRetrieveRemoteDataDlg::kRows; ++n)
        {
            const std::string sName = std::string("mStuntmanRemoteRetrieve") + pColumn + std::to_string(n);
            // The two flag columns are check boxes that the user can change; the other columns are
            // plain labels.
            const bool bBox = std::string(pColumn) == "Delete" || std::string(pColumn) == "Retrieve";
            pStore->Add(sName, bBox ? EControlKind::kCheckBox : EControlKind::kLabel);
        }
    for (const char* pName : {"mStuntmanRemoteRetrieveSourceName", "mStuntmanRemoteRetrieveMemoryLevel",
                              "mStuntmanRemoteRetrieveRetrieveText", "mStuntmanRemoteRetrieveDeleteText"})
        pStore->Add(pName, EControlKind::kLabel);
    pStore->Add("mStuntmanRemoteRetrieveScroll", EControlKind::kScroller);
    for (const char* pName : {"mRetrieveAll", "mDeleteAll", "mOKButton"})
        pStore->Add(pName, EControlKind::kPushButton);
}

// Runs of these points with the altimeter, and the force too when asked.
SStuntmanRetrieveRemoteData Record(const std::vector<uint64_t>& vPoints, bool bForce = false, bool bRetrieve = true)
{
    // The vectors run in parallel, one entry per run, so each pass of the loop must add to every
    // one of them. The delete and retrieve flags are left empty, because the dialog's Initialize
    // fills them.
    SStuntmanRetrieveRemoteData record;
    for (const uint64_t nPoints : vPoints)
    {
        record.m_vPoints.push_back(nPoints);
        record.m_vForce.push_back(bForce);
        record.m_vAccX.push_back(false);
        record.m_vAccY.push_back(false);
        record.m_vAccZ.push_back(false);
        record.m_vAltimeter.push_back(true);
        // The byte count follows from the channels that are on: channel 3 for the altimeter, and
        // channel 7 as well when the force is asked for.
        record.m_vBytes.push_back(
            ZIDIStuntmanSource::ComputeBytesNeededForRemoteRun(nPoints, bForce ? std::vector<int>{3, 7} : std::vector<int>{3}));
    }
    record.m_nMemorySize = ZIDIStuntmanSource::kRunMemoryBytes;
    record.m_sUnitName = L"Unit 7";
    record.m_bRetrieveMode = bRetrieve;
    return record;
}

class StuntmanRetrieveDialogTest : public testing::Test
{
protected:
    // The controls must exist before a test calls Initialize, which looks them up by name.
    void SetUp() override { AddRetrieveControls(&m_Store); }
    GHeadlessControl* Control(const std::string& sName) { return m_Store.Control(sName); }
    GHeadlessControl* Row(const char* pColumn, int n)
    {
        return Control(std::string("mStuntmanRemoteRetrieve") + pColumn + std::to_string(n));
    }
    // The store outlives each Initialize call, so control states carry over when a test
    // initializes the dialog twice.
    GHeadlessControlStore m_Store;
    GStuntmanRetrieveRemoteDataDlg m_Dialog;
};

TEST_F(StuntmanRetrieveDialogTest, FewRunsHideTheRestAndTheScrollBar)
{
    SStuntmanRetrieveRemoteData record = Record({1000, 20, 30}, true);
    m_Dialog.Initialize(&m_Store, &record);
    EXPECT_EQ(m_Store.WindowTitle(), Text(L"IDSX_STUNTMAN_RETRIEVE_TITLE"));
    EXPECT_EQ(Control("mStuntmanRemoteRetrieveSourceName")->String(), L"Unit 7");
    // Initialize sizes both flag vectors to the number of runs and marks every run for retrieving
    // and for deleting.
    EXPECT_EQ(record.m_vDelete, std::vector<bool>(3, true));
    EXPECT_EQ(record.m_vRetrieve, std::vector<bool>(3, true));
    for (int n = 0; n < GStuntmanRetrieveRemoteDataDlg::kRows; ++n)
        for (const char* pColumn : kColumns)
            EXPECT_EQ(Row(pColumn, n)->m_bHidden, n >= 3) << pColumn << n;
    EXPECT_TRUE(Control("mStuntmanRemoteRetrieveScroll")->m_bHidden);
    // The starting values of -1 cannot be mistaken for a range that the scroll bar really
    // reported.
    int32_t nMin = -1, nMax = -1, nPage = -1;
    Control("mStuntmanRemoteRetrieveScroll")->GetMinMaxPage(&nMin, &nMax, &nPage);
    EXPECT_EQ(nMin, 0);
    // The range runs over run indexes, so three runs give 0 to 2. That is less than a page of 10,
    // which is why the bar is hidden.
    EXPECT_EQ(nMax, 2);
    EXPECT_EQ(nPage, 10);
    // Force and altimeter of 1000 points.
    EXPECT_EQ(Row("Numpoints", 0)->String(), L"2000");
    EXPECT_EQ(Row("Force", 0)->String(), Text(L"IDSX_ON"));
    // A sensor that took no part in the run leaves its cell empty instead of showing an "off"
    // text.
    EXPECT_EQ(Row("Accx", 0)->String(), L"");
    // Run numbers shown to the user count from 1, so row 2 shows 3.
    EXPECT_EQ(Row("Run", 2)->String(), L"3");
}

TEST_F(StuntmanRetrieveDialogTest, ScrollingShowsLaterRuns)
{
    // Twelve runs are more than a page of 10, so the scroll bar has to show.
    SStuntmanRetrieveRemoteData record = Record(std::vector<uint64_t>(12, 5));
    m_Dialog.Initialize(&m_Store, &record);
    EXPECT_FALSE(Control("mStuntmanRemoteRetrieveScroll")->m_bHidden);
    Control("mStuntmanRemoteRetrieveScroll")->SetScrollValue(2);
    // The dialog reads the position from the control, so the value is set before the handler is
    // called.
    m_Dialog.OnScroll();
    for (int n = 0; n < GStuntmanRetrieveRemoteDataDlg::kRows; ++n)
    {
        // With the scroll value at 2, row 0 shows the run of index 2, whose number is 3; hence row
        // n shows n + 3.
        EXPECT_EQ(Row("Run", n)->String(), std::to_wstring(n + 3));
        EXPECT_FALSE(Row("Run", n)->m_bHidden);
    }
    // A check box of a scrolled row is that run's flag.
    Row("Delete", 0)->SetState(0);
    // The handler gets the row, not the run. Row 0 plus the scroll offset of 2 clears the flag of
    // run index 2, and the flag of index 0 must stay set.
    m_Dialog.OnDelete(0);
    EXPECT_FALSE(record.m_vDelete[2]);
    EXPECT_TRUE(record.m_vDelete[0]);
}

// One memory state and the pieces of the status text expected for it. The vectors of bytes and
// delete flags have one entry per stored run and must be equally long.
struct SMemoryCase
{
    const char* pName;
    std::vector<uint64_t> vBytes;
    std::vector<bool> vDelete;
    // Key of the sentence expected: one for a memory without runs, one when a run is marked for
    // deletion, and one when runs exist but none is marked.
    const wchar_t* pTemplate;
    // Counts are in points. A trailing K stands for thousands, and a count without it is expected
    // in plain digits.
    const wchar_t* pAvailable;
    const wchar_t* pAfter;
    // Percentages are given as bare digits and go into the text unchanged.
    const wchar_t* pPerNow;
    const wchar_t* pPerAfter;
};

class StuntmanMemoryTextTest : public testing::TestWithParam<SMemoryCase>
{
};

TEST_P(StuntmanMemoryTextTest, StatusCountsPointsFreeNowAndAfterDeleting)
{
    const SMemoryCase& c = GetParam();
    SStuntmanRetrieveRemoteData record = Record(std::vector<uint64_t>(c.vBytes.size(), 1));
    // The record is first built with one-point runs just to get vectors of the right length; the
    // case's own byte counts and flags then replace the computed ones.
    record.m_vBytes = c.vBytes;
    record.m_vDelete = c.vDelete;
    // Turns "245K" into the localized form by putting 245 into the K template. A count such as
    // "4800" or "0" has no K and passes through as it is.
    const auto K = [](const wchar_t* pCount)
    {
        const cppstring s = pCount;
        return s.size() > 3 && s.back() == L'K'
                   ? GTextUtils::StringReplace(Text(L"IDSX_SMN_MEMSTATUS_K"), Text(L"IDSX_SMN_MEMSTATUS_K_SUB"),
                                               s.substr(0, s.size() - 1))
                   : s;
    };
    cppstring sExpected = Text(c.pTemplate);
    GTextUtils::StringReplace(&sExpected, Text(L"IDSX_SMN_MEMSTATUS_SUB_POINTSAVAIL"), K(c.pAvailable));
    // The total is the same in every case, since Record sets one memory size for all of them.
    GTextUtils::StringReplace(&sExpected, Text(L"IDSX_SMN_MEMSTATUS_SUB_TOTAL"), K(L"245K"));
    GTextUtils::StringReplace(&sExpected, Text(L"IDSX_SMN_MEMSTATUS_SUB_TOTAL_PER"), c.pPerNow);
    GTextUtils::StringReplace(&sExpected, Text(L"IDSX_SMN_MEMSTATUS_SUB_AFTER_DELETE"), K(c.pAfter));
    GTextUtils::StringReplace(&sExpected, Text(L"IDSX_SMN_MEMSTATUS_SUB_AFTER_DELETE_PER"), c.pPerAfter);
    EXPECT_EQ(GStuntmanRetrieveRemoteDataDlg::MemoryStatusText(record), sExpected);
}

// The expected counts fit a memory of 491520 bytes at two bytes a point: 245760 points in all,
// shown as 245K. A run of 7680 bytes leaves 483840 bytes, or 241920 points, shown as 241K. A run
// of 481920 bytes leaves 9600 bytes, or 4800 points, which is small enough to be shown in full.
INSTANTIATE_TEST_SUITE_P(
    Cases, StuntmanMemoryTextTest,
    testing::Values(SMemoryCase{"Empty", {}, {}, L"IDSX_SMN_MEMSTATUS_2", L"245K", L"245K", L"100", L"100"},
                    SMemoryCase{"OneRunMarked", {7680}, {true}, L"IDSX_SMN_MEMSTATUS_1", L"241K", L"245K", L"99", L"100"},
                    SMemoryCase{"OneRunKept", {7680}, {false}, L"IDSX_SMN_MEMSTATUS_3", L"241K", L"241K", L"99", L"98"},
                    SMemoryCase{"SmallCountsArePlain", {481920}, {false}, L"IDSX_SMN_MEMSTATUS_3", L"4800", L"4800",
                                L"2", L"2"},
                    // More than the memory leaves nothing free rather than a wrapped count.
                    SMemoryCase{"RunsBeyondTheMemory", {491520, 7680}, {false, false}, L"IDSX_SMN_MEMSTATUS_3", L"0",
                                L"0", L"0", L"0"}),
    [](const testing::TestParamInfo<SMemoryCase>& info) { return info.param.pName; });

TEST_F(StuntmanRetrieveDialogTest, AllButtonsToggleEveryFlagAndOKNeedsOneFlag)
{
    SStuntmanRetrieveRemoteData record = Record({5, 6});
    m_Dialog.Initialize(&m_Store, &record);
    // Initialize has set every flag, so both buttons start by offering to clear them.
    EXPECT_EQ(Control("mRetrieveAll")->String(), Text(L"IDSX_RETRIEVE_NONE"));
    EXPECT_EQ(Control("mDeleteAll")->String(), Text(L"IDSX_DELETE_NONE"));
    m_Dialog.OnRetrieveAll();
    EXPECT_EQ(record.m_vRetrieve, std::vector<bool>(2, false));
    EXPECT_EQ(Control("mRetrieveAll")->String(), Text(L"IDSX_RETRIEVE_ALL"));
    // The delete flags are still set, and one flag of either kind is enough to keep OK enabled.
    EXPECT_TRUE(Control("mOKButton")->IsEnabled());
    m_Dialog.OnDeleteAll();
    EXPECT_EQ(record.m_vDelete, std::vector<bool>(2, false));
    // Now both vectors are all false and OK would have nothing to do.
    EXPECT_FALSE(Control("mOKButton")->IsEnabled());
    // With no retrieve flag set, the same button sets them all again, which also brings OK back.
    m_Dialog.OnRetrieveAll();
    EXPECT_EQ(record.m_vRetrieve, std::vector<bool>(2, true));
    EXPECT_TRUE(Control("mOKButton")->IsEnabled());
    EXPECT_FALSE(Row("Retrieve", 1)->m_bHidden);
    // The row's check box has to follow the flag that the button changed, not just the record.
    EXPECT_EQ(Row("Retrieve", 1)->State() != 0, true);
}

TEST_F(StuntmanRetrieveDialogTest, ManagingMemoryDisablesTheRetrieveColumnButSetsItsFlags)
{
    SStuntmanRetrieveRemoteData record = Record({5}, false, false);
    m_Dialog.Initialize(&m_Store, &record);
    EXPECT_EQ(m_Store.WindowTitle(), Text(L"IDSX_STUNTMAN_MANAGE_MEMORY_TITLE"));
    // The retrieve flags are set even though the user cannot reach them in this mode.
    EXPECT_EQ(record.m_vRetrieve, std::vector<bool>{true});
    // The loop covers hidden rows too: the whole column is disabled, not just the row that has a
    // run.
    for (int n = 0; n < GStuntmanRetrieveRemoteDataDlg::kRows; ++n)
        EXPECT_FALSE(Row("Retrieve", n)->IsEnabled());
    EXPECT_FALSE(Control("mRetrieveAll")->IsEnabled());
    EXPECT_FALSE(Control("mStuntmanRemoteRetrieveRetrieveText")->IsEnabled());
    EXPECT_TRUE(Control("mDeleteAll")->IsEnabled());

    SStuntmanRetrieveRemoteData empty = Record({});
    // Initializing the same dialog on the same controls has to turn off Delete All, which the
    // record before left enabled.
    m_Dialog.Initialize(&m_Store, &empty);
    EXPECT_FALSE(Control("mDeleteAll")->IsEnabled());
    EXPECT_FALSE(Control("mStuntmanRemoteRetrieveDeleteText")->IsEnabled());
}

// ---- The remote set-up and lost-signal dialogs, on the simulated unit

class StuntmanSetupDialogTest : public StuntmanFixture
{
protected:
    // The base fixture is set up first; then the controls of the set-up dialog are added, since
    // the dialog finds them by name.
    void SetUp() override
    {
        StuntmanFixture::SetUp();
        for (const char* pName : {"mStuntmanRemoteSetupInstructions1", "mStuntmanRemoteSetupSettings",
                                  "mStuntmanRemoteSetupSensors", "mStuntmanRemoteSetupTrigger",
                                  "mStuntmanRemoteSetupBattery"})
            m_Store.Add(pName, EControlKind::kLabel);
        m_Store.Add("mStuntmanRemoteSetupDisableStop", EControlKind::kCheckBox);
        m_Store.Add("mStuntmanRemoteSetupExamine", EControlKind::kPushButton);
        m_Store.Add("mOKButton", EControlKind::kPushButton);
        // Alerts would otherwise wait for a user. The handler keeps each message and gives the
        // fixed answer, and it captures the fixture, so TearDown has to remove it.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return m_nAnswer;
            });
    }
    // Both handlers are shared by the whole process and may refer to this fixture or to a test's
    // locals, so they are cleared before anything else is torn down.
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        GDialogResponder::SetModalDialogHandler(nullptr);
        StuntmanFixture::TearDown();
    }
    GHeadlessControlStore m_Store;
    std::vector<cppstring> m_vAlerts;
    // The answer given to every alert unless a test changes it; 1 stands for No, and 0 for Yes.
    int m_nAnswer = 1;
};

TEST_F(StuntmanSetupDialogTest, StopButtonChoiceNeedsFirmwareAbove107)
{
    // The two minor versions on either side of the limit: 0x07 must hide the choice and 0x08 must
    // show it.
    struct
    {
        uint8_t nMinor;
        bool bShown;
    } kCases[] = {{0x07, false}, {0x08, true}};
    ZIDIStuntmanSource* pSource = NewSource();
    Connect(pSource, {3, 5});
    for (const auto& c : kCases)
    {
        m_pUnit->SetStatusByte(1, c.nMinor);
        // The version was changed on the simulated unit, so the connection is tested again on each
        // pass before a dialog is built on the source.
        ASSERT_EQ(pSource->RUDTestConnection(), 0);
        // The unit holds a set-up with its stop button disabled.
        uint8_t record[30] = {};
        // This byte carries the disabled stop button, which the dialog is expected to show as a
        // ticked box further down.
        record[7] = 0x01;
        ASSERT_EQ(pSource->SendCmdAndGetResponse(0x2E, record, 30, nullptr, nullptr, 2000, nullptr), 0);
        GStuntmanRemoteSetupDlg dialog;
        // The controls are shared by both passes, so the box is shown again first; otherwise a box
        // hidden by an earlier pass could not be told from one hidden by this pass.
        m_Store.Control("mStuntmanRemoteSetupDisableStop")->m_bHidden = false;
        dialog.Initialize(&m_Store, pSource);
        EXPECT_EQ(m_Store.Control("mStuntmanRemoteSetupDisableStop")->m_bHidden, !c.bShown);
        EXPECT_EQ(m_Store.Control("mStuntmanRemoteSetupInstructions1")->String(), pSource->GetRemoteInstructions());
        EXPECT_EQ(m_Store.Control("mStuntmanRemoteSetupSettings")->String(), pSource->GetDescriptionForRemoteSettings());
        EXPECT_EQ(m_Store.Control("mStuntmanRemoteSetupBattery")->String(), pSource->GetDescriptionForBatteryStatus());
        EXPECT_EQ(m_Store.Control("mStuntmanRemoteSetupTrigger")->String(), Text(L"IDSX_NOT_REMOTE_TRIGGERING"));
        // The box's state means something to the user only when the box is shown, so the hidden
        // case is not checked.
        if (c.bShown)
        {
            EXPECT_NE(m_Store.Control("mStuntmanRemoteSetupDisableStop")->State(), 0);
        }
        // The source's flag and the box are made to differ, so the result shows whether OnOK
        // copied the box. With 0x08 the flag becomes true; with 0x07 the ticked but hidden box is
        // ignored and the flag stays false.
        pSource->SetDisableStop(false);
        m_Store.Control("mStuntmanRemoteSetupDisableStop")->SetState(1);
        EXPECT_TRUE(dialog.OnOK());
        EXPECT_EQ(pSource->GetDisableStop(), c.bShown) << static_cast<int>(c.nMinor);
    }
}

TEST_F(StuntmanSetupDialogTest, ExamineMemoryOpensTheRetrieveDialogToManage)
{
    ZIDIStuntmanSource* pSource = NewSource();
    Connect(pSource, {3});
    m_pUnit->AddStoredRun(0x08, 5, 100, 0);
    bool bManage = false;
    // Stands in for running the dialog. The record is examined inside the handler, where it is
    // sure to exist, and the name is checked first because the record's type depends on it.
    GDialogResponder::SetModalDialogHandler(
        [&bManage](const SModalDialogRequest& request) -> long
        {
            if (request.m_sNibName == "StuntmanRetrieveRemoteDataDlg")
                bManage = !static_cast<SStuntmanRetrieveRemoteData*>(request.m_pRecord)->m_bRetrieveMode;
            return 0;
        });
    GStuntmanRemoteSetupDlg dialog;
    dialog.Initialize(&m_Store, pSource);
    dialog.OnExamineMemory();
    EXPECT_TRUE(bManage);
    // The handler returned 0, so the dialog was not accepted and the stored run must still be
    // there.
    EXPECT_EQ(m_pUnit->StoredRunIDs().size(), 1u);
}

TEST_F(StuntmanSetupDialogTest, LostUnitGoesOfflineOrIsRemoved)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // The ID is taken while the source exists, because after the removal it is the only way left
    // to ask for it.
    const uint64_t nID = pSource->GetID();
    GStuntmanLostSignalDlg offline;
    offline.Initialize(&m_Store, pSource);
    EXPECT_EQ(m_Store.WindowTitle(), pSource->GetDescription(false));
    offline.OnOffline();
    EXPECT_TRUE(m_Store.m_bHidden);
    // Going offline keeps the source under the same ID and turns it into a placeholder.
    ASSERT_NE(ZIDIBrain::GetSourceByID(nID, false), nullptr);
    EXPECT_TRUE(pSource->IsOfflinePlaceholder());

    GStuntmanLostSignalDlg remove;
    // The first dialog closed the shared window, so the flag is reset; otherwise the check after
    // OnRemove would pass without the window being closed again.
    m_Store.m_bHidden = false;
    remove.Initialize(&m_Store, pSource);
    remove.OnRemove();
    EXPECT_TRUE(m_Store.m_bHidden);
    // The source is gone here, so its pointer must not be used any more.
    EXPECT_EQ(ZIDIBrain::GetSourceByID(nID, false), nullptr);
}

TEST_F(StuntmanSetupDialogTest, RetryThatCannotReachTheUnitAsksAgainUntilNo)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // The unit is out of range.
    m_pUnit->m_bInRange = false;
    GStuntmanLostSignalDlg dialog;
    dialog.Initialize(&m_Store, pSource);
    int nAsked = 0;
    // Replaces the fixture's handler to vary the answer. It refers to a local counter, which
    // TearDown makes harmless by removing the handler.
    GAlertResponder::SetAlertHandler(
        [&nAsked](const SAlertRequest&)
        {
            // Yes once, then No.
            return ++nAsked == 1 ? 0 : 1;
        });
    dialog.OnRetry();
    // The first failed try asks and gets Yes, the second try fails and asks again, and No ends the
    // loop: two questions.
    EXPECT_EQ(nAsked, 2);
    // Answering No returns the user to the dialog, which stays open so that another button can be
    // chosen.
    EXPECT_FALSE(m_Store.m_bHidden);
    // Repeated tries must not leave extra sources behind: one source remains, and it is offline.
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDStuntman).size(), 1u);
    EXPECT_TRUE(pSource->IsOfflinePlaceholder());
}
} // namespace
