// The data-collection dialog on the dialog host: the working copy, the checks at OK with the tab and field
// they show, the triggering tab by mode, and the end to end run of the manager's set-up.
#include "Collection/CollectionTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectTrigPanel.h"
#include "Dialogs/GDataCollectionDialogHost.h"
#include "Dialogs/GDataCollectionOutlets.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/SMathConstant.h"
#include "Support/StDialogHost.h"
#include "Support/StVirtualClock.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace std::chrono_literals;

namespace
{
using H = StDialogHost;

// The scripted steps and the control store look controls up by outlet name, so the tests go
// through this for each resource ID they use.
const char* Name(GControlID nID)
{
    return OutletNameForControlID(nID);
}

// Fixture for running the dialog from a script against the manager's own record. The host stays
// alive after a run, so a test can still read the controls once the dialog has closed.
class GDataCollectionDialogTest : public CollectionTest
{
protected:
    // Stops any run first, then drops queued messages and undo entries, so nothing a test started
    // is left behind when the base class tears down.
    void TearDown() override
    {
        Manager()->StopCollection();
        GMessenger::ClearPendingMessages();
        Brain()->m_UndoStack.clear();
        CollectionTest::TearDown();
    }
    // Opens the dialog on the manager's record and plays the steps, which must be queued before
    // the dialog call. True means OK was accepted; a script that ends with Cancel gives false.
    bool Run(std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSDataCollectDialog(Record());
    }
    bool Focused(const char* pOutlet)
    {
        return m_Host.Controls().m_pFirstResponder == &m_Host.Control(pOutlet);
    }

    StAlertRecorder m_Alerts;
    StDialogHost m_Host;
};

// One refused OK: how the record is prepared, what the user then edits, and where the dialog
// should take the user.
struct SCheckCase
{
    // Identifies the case in a failure message; 11 also selects an extra check at the end of the
    // loop.
    int32_t nCode;
    // Applied to the record before the dialog opens, so the dialog starts from these values.
    std::function<void(GCollectionRecord&)> setUp;
    // Steps played before OK. Empty when the prepared record is already enough to be refused.
    std::vector<H::SStep> vEdits;
    // Index of the page that should be active after the refusal: 1 for the trigger cases, 0 for
    // the others.
    int32_t nTab;
    // The control that should hold the focus after the refusal. It need not be the one that was
    // edited: the interval of 20 in the second case 12 sends the user to the length field.
    GControlID nField;
};

TEST_F(GDataCollectionDialogTest, EveryCheckShowsItsTabAndFieldAndLeavesTheRecordAlone)
{
    // Builds a set-up function for three entry columns. The pointers are captured by value and
    // point to string literals, so they remain valid when the loop calls the function later.
    auto eweNames = [](const wchar_t* p1, const wchar_t* p2, const wchar_t* p3)
    {
        return [=](GCollectionRecord& r)
        {
            r.m_eUserCollectMode = kUserCollectModeEventsWithEntry;
            r.m_nNumEWEColumns = 3;
            const wchar_t* vNames[] = {p1, p2, p3};
            for (unsigned long i = 0; i < 3; ++i)
            {
                // The header is read, changed and written back, so its other fields keep their
                // values.
                SColumnHeader header = r.GetEWEColumnHeader(i);
                header.m_sLongName = vNames[i];
                r.SetEWEColumnHeader(i, header);
            }
        };
    };
    auto triggerOn = [](GCollectionRecord& r) { r.m_bTriggerEnabled = true; };
    // The edits 1e999 lie beyond the range of a double, which ends near 1.8e308, so they cannot
    // give a finite number. Cases 4 to 9 each spoil one column name: blank, with a bar, with a
    // quote, already used in the data set, or repeated. For a repeated name the later column gets
    // the focus, so A, A, C points at column 2 and A, B, B at column 3.
    const SCheckCase cases[] = {
        {1,
         triggerOn,
         {H::Type(Name(IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET), L"500")},
         1,
         IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET},
        {2,
         triggerOn,
         {H::Type(Name(IDC_DATACOLLECT_TRIG_VALUE_ET), L"1e999")},
         1,
         IDC_DATACOLLECT_TRIG_VALUE_ET},
        // The constant button with no constant to take the level from.
        {3,
         [](GCollectionRecord& r)
         {
             r.m_bTriggerEnabled = true;
             // This changes the document, not the record, so the list stays empty for the later
             // cases. None of them clicks the constant button.
             GDocument::GetCurrentDocument()->m_vMathConstants.clear();
         },
         {H::Click(Name(IDC_DATACOLLECT_TRIG_CONSTANT_RB))},
         1,
         IDC_DATACOLLECT_TRIG_SENSOR_COMBO},
        {4, eweNames(L"", L"B", L"C"), {}, 0, IDC_DATACOLLECT_EWE_COL1_NAME_ET},
        {5, eweNames(L"A", L"B|", L"C"), {}, 0, IDC_DATACOLLECT_EWE_COL2_NAME_ET},
        {6, eweNames(L"A", L"B", L"C\""), {}, 0, IDC_DATACOLLECT_EWE_COL3_NAME_ET},
        {7, eweNames(L"Used", L"B", L"C"), {}, 0, IDC_DATACOLLECT_EWE_COL1_NAME_ET},
        {8, eweNames(L"A", L"A", L"C"), {}, 0, IDC_DATACOLLECT_EWE_COL2_NAME_ET},
        {9, eweNames(L"A", L"B", L"B"), {}, 0, IDC_DATACOLLECT_EWE_COL3_NAME_ET},
        {10,
         [](GCollectionRecord& r)
         {
             r.m_eUserCollectMode = kUserCollectModeSelectedEvents;
             // The other fields of the header stay as they are; only the blank name is there to be
             // refused.
             r.m_SelectedEventColumnHeader.m_sLongName.clear();
         },
         {},
         0,
         IDC_DATACOLLECT_SELECT_NAME_ET},
        {11,
         [](GCollectionRecord&) {},
         {H::Type(Name(IDC_DATACOLLECT_TIME_SAMPLES_ET), L"1e999")},
         0,
         IDC_DATACOLLECT_TIME_SAMPLES_ET},
        {12,
         [](GCollectionRecord&) {},
         {H::Type(Name(IDC_DATACOLLECT_TIME_LENGTH_ET), L"0")},
         0,
         IDC_DATACOLLECT_TIME_LENGTH_ET},
        {12,
         [](GCollectionRecord&) {},
         {H::Type(Name(IDC_DATACOLLECT_TIME_SECONDS_ET), L"20")},
         0,
         IDC_DATACOLLECT_TIME_LENGTH_ET},
        {13,
         [](GCollectionRecord& r)
         {
             r.m_eUserCollectMode = kUserCollectModeDigitalEvents;
             // The count matters only with this flag on, and then zero events is refused.
             r.m_bEndDigitalAfterNum = true;
             r.m_nNumDigitalEvents = 0;
         },
         {},
         0,
         IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET},
    };
    // Case 7 depends on this column: its first entry name, Used, collides with it.
    ZIDIBrain::FindOrCreateLatestDataSet()->AddNewColumn(L"Used");
    ZIDISimulatedSource* pSource = AddSource(0, 0, false, kStdObjectTypeSourceRUDProbebox);
    // Zero means no fastest interval, so the source puts no limit of its own on the rates used
    // here.
    pSource->m_fFastestDeltaT = 0;
    AddSensor(pSource, 1);
    for (const SCheckCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.nCode);
        *Record() = GCollectionRecord();
        // Each case starts from a fresh record with a run of 10 seconds at one sample a second.
        // This comes before the case's set-up, which may then change any of it.
        Record()->SetMaxDuration(10);
        Record()->SetDeltaT(1);
        c.setUp(*Record());
        // Copied after the set-up, so a difference found later can only come from the dialog run.
        const GCollectionRecord before = *Record();
        m_Alerts.m_vAlerts.clear();
        // The host counts refusals across all the cases, so each case compares against the count
        // it started with.
        const int nRefused = m_Host.m_nRefusedOKs;
        std::vector<H::SStep> vSteps = c.vEdits;
        // These start at values that no case expects, so the test fails if the probing step does
        // not run.
        int32_t nTab = -1;
        bool bFocused = false;
        // The order matters. OK is refused and leaves the dialog open, the next step reads the
        // active page and the focus in that state, and Cancel then ends the run.
        vSteps.push_back(H::OK());
        vSteps.push_back(H::Call(
            [&](GHeadlessControlStore& controls)
            {
                nTab = controls.ActivePageIndex();
                bFocused = controls.m_pFirstResponder == controls.Control(Name(c.nField));
            }));
        vSteps.push_back(H::Cancel());
        EXPECT_FALSE(Run(vSteps));
        // Exactly one refusal: the single OK was turned down, and Cancel did not count as another.
        EXPECT_EQ(m_Host.m_nRefusedOKs, nRefused + 1);
        EXPECT_EQ(nTab, c.nTab);
        EXPECT_TRUE(bFocused);
        EXPECT_FALSE(m_Alerts.m_vAlerts.empty()) << "the record's check explains itself";
        EXPECT_TRUE(Record()->IsUnchangedFrom(&before));
        // Compared directly as well, so the test does not rely on IsUnchangedFrom covering the
        // column count.
        EXPECT_EQ(Record()->m_nNumEWEColumns, before.m_nNumEWEColumns);
        if (c.nCode == 11)
        {
            // The rejected rate text has been replaced. With an interval of 1 second the rate is
            // 1/1 = 1, so both linked fields show 1 again.
            EXPECT_EQ(m_Host.Text(Name(IDC_DATACOLLECT_TIME_SAMPLES_ET)), L"1");
            EXPECT_EQ(m_Host.Text(Name(IDC_DATACOLLECT_TIME_SECONDS_ET)), L"1");
        }
    }
}

// The first OK is refused because of the zero length, and the same dialog goes on to take the
// corrected value. Only the second OK writes to the record.
TEST_F(GDataCollectionDialogTest, ACorrectedFieldLetsOKWriteTheCopyBack)
{
    Record()->SetMaxDuration(10);
    Record()->SetDeltaT(1);
    ASSERT_TRUE(Run({H::Type(Name(IDC_DATACOLLECT_TIME_LENGTH_ET), L"0"), H::OK(),
                     H::Type(Name(IDC_DATACOLLECT_TIME_LENGTH_ET), L"5"), H::OK()}));
    EXPECT_DOUBLE_EQ(Record()->m_fMaxDuration, 5);
    // 5 seconds at 1 second intervals is 5/1 = 5 steps, plus the sample at time zero.
    EXPECT_EQ(Record()->m_nNumSamples, 6U);
}

TEST_F(GDataCollectionDialogTest, TheTriggeringTabGoesAndComesBackWithTheTimeBasedMode)
{
    Record()->m_bTriggerEnabled = true;
    // Not a number is no usable level. The final OK can therefore pass only because the script
    // ends in a mode where the trigger is left out of the check.
    Record()->m_Trigger.m_fTriggerValue = std::numeric_limits<double>::quiet_NaN();
    std::vector<cppstring> vModes;
    // Each mode page has its own mode pop-up, so a step must address the one on the page now
    // showing: page 0 to leave the time-based mode, page 1 to return to it, then page 0 again.
    ASSERT_TRUE(Run({H::Call(
                         [&](GHeadlessControlStore& controls)
                         {
                             for (const auto& item :
                                  controls.Control(Name(IDC_PAGE0_COLLECTION_MODE_COMBO))->m_vItems)
                                 vModes.push_back(item.m_sTitle);
                         }),
                     H::Select(Name(IDC_PAGE0_COLLECTION_MODE_COMBO), 1),
                     H::Select(Name(IDC_PAGE1_COLLECTION_MODE_COMBO), 0),
                     H::Select(Name(IDC_PAGE0_COLLECTION_MODE_COMBO), 4), H::OK()}));
    // The pop-up lists the modes in the order of this list, so a selected index is a position in
    // it.
    EXPECT_EQ(vModes, GCollectionRecord::GetValidUserCollectModeNames());
    EXPECT_EQ(vModes.size(), 5U);
    GHeadlessControlStore& controls = m_Host.Controls();
    const std::string sTab = GDataCollectionDialogHost::kTriggeringTabID;
    // Going from mode 0 to 1 removes the tab, returning to 0 inserts it, and going from 0 to 4
    // removes it again: two removals and one insertion.
    EXPECT_EQ(controls.m_TabRemovals[sTab], 2);
    EXPECT_EQ(controls.m_TabInsertions[sTab], 1);
    EXPECT_EQ(controls.m_NestedPages[GDataCollectionDialogHost::kModeTabViewID], 4);
    // Outside time-based collection the trigger is not checked.
    EXPECT_EQ(Record()->m_eUserCollectMode, kUserCollectModeFullSpectrum);
}

TEST_F(GDataCollectionDialogTest, AChromatographRunShowsOnlyItsOwnPage)
{
    // The mode is set before the dialog opens, so the hidden pop-up, the renamed tab and the
    // missing triggering tab all come from opening it; the script changes nothing.
    Record()->m_eUserCollectMode = kUserCollectModeGasChromatograph;
    EXPECT_FALSE(Run({H::Cancel()}));
    GHeadlessControlStore& controls = m_Host.Controls();
    EXPECT_TRUE(m_Host.Control(Name(IDC_PAGE0_COLLECTION_MODE_COMBO)).m_bHidden);
    EXPECT_TRUE(m_Host.Control(GDataCollectionDialogHost::kModeLabelOutlet).m_bHidden);
    EXPECT_EQ(controls.m_TabLabels[GDataCollectionDialogHost::kCollectionTabID],
              L"Temperature-Pressure Profile");
    EXPECT_EQ(controls.m_NestedPages[GDataCollectionDialogHost::kModeTabViewID], 5);
    EXPECT_EQ(controls.m_TabRemovals[GDataCollectionDialogHost::kTriggeringTabID], 1);
}

TEST_F(GDataCollectionDialogTest, WhileCollectingTheSettingsCanBeSeenButNotApplied)
{
    // Only the flag is set; no run is started. It is cleared again straight after the dialog,
    // before TearDown asks the manager to stop collecting.
    Manager()->m_bCollecting = true;
    EXPECT_FALSE(Run({H::Cancel()}));
    Manager()->m_bCollecting = false;
    // The button is read after the dialog has closed and still shows the state it was given while
    // collecting.
    EXPECT_FALSE(m_Host.Control("mOKButton").m_bEnabled);
}

// A constant level needs a chosen constant: the edit entry, or an empty list, keeps the typed level and
// names no constant, so that the record's check reports it.
TEST_F(GDataCollectionDialogTest, AConstantLevelWithoutAConstantKeepsTheTypedLevelAndNoName)
{
    ZIDISimulatedSource* pSource = AddSource(0, 0, false, kStdObjectTypeSourceRUDProbebox);
    pSource->m_fFastestDeltaT = 0;
    AddSensor(pSource, 1);
    SMathConstant g;
    g.m_sName = L"g";
    g.m_fValue = 9.81;
    g.m_nPlaces = 2;
    // One content of the constant list with one choice in the pop-up, and the name and level the
    // record should end up with.
    struct SCase
    {
        const char* pName;
        std::vector<SMathConstant> vConstants;
        int32_t nChosen; // -1: leave the pop-up as the panel fills it
        cppstring sName;
        double fLevel;
    };
    // The constants come first in the pop-up and the edit entry follows them. With g as the only
    // constant, index 0 is g and index 1 is the edit entry.
    const SCase cases[] = {{"no constants", {}, -1, L"", 2.5},
                           {"the edit entry", {g}, 1, L"", 2.5},
                           {"a constant", {g}, 0, L"g", 9.81}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // Set before the panel is initialized, because that is when the panel fills its pop-up.
        GDocument::GetCurrentDocument()->m_vMathConstants = c.vConstants;
        GCollectionRecord record;
        record.m_bTriggerEnabled = true;
        // A leftover name, so that an empty result shows the name was cleared and not merely left
        // unset.
        record.m_Trigger.m_sConstantName = L"old";
        // The panel is driven directly on the host's controls, without running the dialog, so its
        // result can be seen before any check at OK.
        GDataCollectTrigPanel panel;
        GHeadlessControlStore& controls = m_Host.Controls();
        panel.Initialize(&controls, &record);
        // The typed level goes in before the constant button is chosen. It has to survive in the
        // first two cases, while in the third the constant's 9.81 replaces 2.5.
        GDialogs::OSSetControlText(&controls, IDC_DATACOLLECT_TRIG_VALUE_ET, L"2.5");
        GDialogs::HandleRadioGroup(&controls, panel.m_vLevelGroup, IDC_DATACOLLECT_TRIG_CONSTANT_RB);
        if (c.nChosen >= 0)
            GDialogs::OSSetSelection(&controls, IDC_DATACOLLECT_TRIG_CONSTANT_COMBO, c.nChosen, false);
        // Moves the state of the controls into the record; what follows looks at the record alone.
        panel.GetControls();
        EXPECT_TRUE(record.m_Trigger.m_bUseConstant);
        EXPECT_EQ(record.m_Trigger.m_sConstantName, c.sName);
        EXPECT_DOUBLE_EQ(record.m_Trigger.m_fTriggerValue, c.fLevel);
        // With no name the check returns 3, the code that the table of refused OKs uses for a
        // missing constant. With g chosen it returns 0, which means the trigger fields pass.
        EXPECT_EQ(record.ValidateTriggerFields(), c.sName.empty() ? 3 : 0);
    }
}

TEST_F(GDataCollectionDialogTest, TriggerControlsFollowTheSourceAndTheEnabledBoxUpdatesTheTimePage)
{
    ZIDISimulatedSource* pSource = AddSource(0, 0, false, kStdObjectTypeSourceRUDProbebox);
    pSource->m_fFastestDeltaT = 0;
    AddSensor(pSource, 1);
    // The box starts off, so the one click in the script turns triggering on.
    Record()->m_bTriggerEnabled = false;
    // Sampling at zero starts on, so the disabled box seen later is the result of turning
    // triggering on.
    Record()->m_bSampleAtTimeZero = true;
    // Each flag starts as the opposite of what is expected, so a step that does not run makes the
    // test fail.
    bool bLevelWhileKeyboard = true, bSensorComboWhileKeyboard = true, bZeroBoxEnabled = true;
    cppstring sNoteAt0, sNoteAt3, sTrigInfo;
    // The values are gathered while the dialog is open, because later steps change the same
    // controls. The note, for example, is read once with no pre-trigger points and again after 3
    // has been typed.
    ASSERT_TRUE(Run({H::Click(Name(IDC_DATACOLLECT_TRIG_ENABLED_CB)),
                     H::Call(
                         [&](GHeadlessControlStore& controls)
                         {
                             bZeroBoxEnabled =
                                 controls.Control(Name(IDC_DATACOLLECT_TIME_SAMPLETIME0_CB))->m_bEnabled;
                             sTrigInfo = controls.Control(Name(IDC_DATACOLLECT_TIME_TRIGINFO_ST))->m_sText;
                             sNoteAt0 = controls.Control(Name(IDC_PRETRIGGER_NOTE))->m_sText;
                         }),
                     H::Type(Name(IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET), L"3"),
                     H::Call([&](GHeadlessControlStore& controls)
                             { sNoteAt3 = controls.Control(Name(IDC_PRETRIGGER_NOTE))->m_sText; }),
                     H::Click(Name(IDC_DATACOLLECT_TRIG_KEYBOARD_RB)),
                     H::Call(
                         [&](GHeadlessControlStore& controls)
                         {
                             bLevelWhileKeyboard =
                                 controls.Control(Name(IDC_DATACOLLECT_TRIG_VALUE_ET))->m_bEnabled;
                             bSensorComboWhileKeyboard =
                                 controls.Control(Name(IDC_DATACOLLECT_TRIG_SENSOR_COMBO))->m_bEnabled;
                         }),
                     H::OK()}));
    EXPECT_FALSE(bZeroBoxEnabled);
    EXPECT_EQ(sTrigInfo, QBXResourceStrings::StringValueForKey(L"IDSX_TRIGGER_ENABLED"));
    EXPECT_EQ(sNoteAt0, cppstring());
    EXPECT_EQ(sNoteAt3, L"The run keeps 3 samples from before the trigger.");
    // A keyboard trigger takes neither a level nor a sensor, so both controls are disabled.
    EXPECT_FALSE(bLevelWhileKeyboard);
    EXPECT_FALSE(bSensorComboWhileKeyboard);
    EXPECT_TRUE(Record()->m_bTriggerEnabled);
    EXPECT_TRUE(Record()->m_bFastStart);
    EXPECT_EQ(Record()->m_Trigger.m_nPreTriggerPoints, 3U);
}

TEST_F(GDataCollectionDialogTest, EventPagesWriteTheirFieldsBackAtOK)
{
    // One event mode with the steps that fill in its page, and a check of the record after OK.
    struct SCase
    {
        const char* pName;
        EUserCollectMode eMode;
        std::vector<H::SStep> vSteps;
        std::function<void(const GCollectionRecord&)> check;
    };
    auto header = [](const GCollectionRecord& r, unsigned long i) { return r.GetEWEColumnHeader(i); };
    // In the first case the pop-up index is one less than the number of columns, so index 2 gives
    // three columns and index 0 cuts them to one.
    const SCase cases[] = {
        {"three entry columns cut to one",
         kUserCollectModeEventsWithEntry,
         {H::Select(Name(IDC_DATACOLLECT_EWE_NUMCOLS_COMBO), 2),
          H::Type(Name(IDC_DATACOLLECT_EWE_COL1_NAME_ET), L"Mass"),
          H::Type(Name(IDC_DATACOLLECT_EWE_COL2_NAME_ET), L"Volume"),
          H::Type(Name(IDC_DATACOLLECT_EWE_COL3_NAME_ET), L"Depth"),
          H::Select(Name(IDC_DATACOLLECT_EWE_NUMCOLS_COMBO), 0), H::OK()},
         [header](const GCollectionRecord& r)
         {
             EXPECT_EQ(r.m_nNumEWEColumns, 1U);
             EXPECT_EQ(header(r, 0).m_sLongName, L"Mass");
             // The names typed for the dropped columns are blanked at OK; Volume and Depth do not
             // stay behind in the record.
             EXPECT_EQ(header(r, 1).m_sLongName, L"");
             EXPECT_EQ(header(r, 2).m_sLongName, L"");
         }},
        {"selected events stamped with the time",
         kUserCollectModeSelectedEvents,
         {H::Click(Name(IDC_DATACOLLECT_SELECT_USETIME_CB)),
          H::Type(Name(IDC_DATACOLLECT_SELECT_NAME_ET), L"Trial"),
          H::Select(Name(IDC_DATACOLLECT_SELECT_TIMEUNITS_COMBO), kTimeUnitMinutes), H::OK()},
         [](const GCollectionRecord& r)
         {
             EXPECT_TRUE(r.m_bSelectedEventsUseTime);
             EXPECT_EQ(r.m_SelectedEventColumnHeader.m_sLongName, L"Trial") << "written back though disabled";
             EXPECT_EQ(r.m_eTimeUnit, kTimeUnitMinutes);
         }},
        {"digital events after a count",
         kUserCollectModeDigitalEvents,
         {H::Click(Name(IDC_DATACOLLECT_DIGITAL_AFTER_RB)),
          H::Type(Name(IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET), L"25x"), H::OK()},
         [](const GCollectionRecord& r)
         {
             EXPECT_TRUE(r.m_bEndDigitalAfterNum);
             // The text 25x loses its letter, which leaves 25 as the count.
             EXPECT_EQ(r.m_nNumDigitalEvents, 25U);
         }},
        {"full spectrum runs kept",
         kUserCollectModeFullSpectrum,
         {H::Type(Name(IDC_FULL_SPECTRUM_COLLECT_STORE_MAX), L"7"), H::OK()},
         [](const GCollectionRecord& r) { EXPECT_EQ(r.m_nStoreLatestMax, 7U); }},
    };
    // The cases share one host, and the expectation after the loop reads a field from the last of
    // them, so the full spectrum case has to stay at the end.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pName);
        *Record() = GCollectionRecord();
        // The mode is set on a fresh record before the dialog opens, so the script starts on the
        // page for that mode.
        Record()->m_eUserCollectMode = c.eMode;
        ASSERT_TRUE(Run(c.vSteps));
        EXPECT_EQ(Record()->m_eUserCollectMode, c.eMode);
        c.check(*Record());
    }
    // The pages' states as the user left them.
    EXPECT_EQ(m_Host.Text(Name(IDC_FULL_SPECTRUM_COLLECT_STORE_MAX)), L"7");
}

TEST_F(GDataCollectionDialogTest, EventPagesEnableWhatTheirChoicesAllow)
{
    Record()->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    Record()->m_bEndDigitalAfterNum = false;
    // Both start at the wrong answer, so the probing steps must run for the test to pass.
    bool bCountWhileStop = true, bCountWhileAfter = false;
    cppstring sTyped;
    // The count field is probed twice, before and after the button that ends the run by a count is
    // chosen. The script then moves to the selected events page, using the enumerator as the
    // pop-up index, and ticks the time box there.
    EXPECT_FALSE(Run(
        {H::Call(
             [&](GHeadlessControlStore& controls)
             { bCountWhileStop = controls.Control(Name(IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET))->m_bEnabled; }),
         H::Click(Name(IDC_DATACOLLECT_DIGITAL_AFTER_RB)),
         H::Type(Name(IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET), L"1a2"),
         H::Call(
             [&](GHeadlessControlStore& controls)
             {
                 GHeadlessControl* pCount = controls.Control(Name(IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET));
                 bCountWhileAfter = pCount->m_bEnabled;
                 sTyped = pCount->m_sText;
             }),
         H::Select(Name(IDC_PAGE3_COLLECTION_MODE_COMBO), kUserCollectModeSelectedEvents),
         H::Click(Name(IDC_DATACOLLECT_SELECT_USETIME_CB)), H::Cancel()}));
    EXPECT_FALSE(bCountWhileStop);
    EXPECT_TRUE(bCountWhileAfter);
    EXPECT_EQ(sTyped, L"1") << "the letter and what follows it are cut as they are typed";
    // With the time as the event value, the name can no longer be edited and a time unit can be
    // chosen instead.
    EXPECT_FALSE(m_Host.Control(Name(IDC_DATACOLLECT_SELECT_NAME_ET)).m_bEnabled);
    EXPECT_TRUE(m_Host.Control(Name(IDC_DATACOLLECT_SELECT_TIMEUNITS_COMBO)).m_bEnabled);
    EXPECT_EQ(m_Host.Text(Name(IDC_DATACOLLECT_SELECT_AVERAGE_CB)), L"Average each point over 10 seconds");
    EXPECT_EQ(m_Host.Controls().m_NestedPages[GDataCollectionDialogHost::kModeTabViewID], 2);
}

TEST_F(GDataCollectionDialogTest, ASpectrometerTakesAveragingFromEventsWithEntryOnly)
{
    AddSource(0, 0, false, kStdObjectTypeSourceRUDSpectrometer)->m_fFastestDeltaT = 0;
    // The script visits neither event page. Both boxes can be read all the same, because the
    // dialog sets up its pages when it opens.
    EXPECT_FALSE(Run({H::Cancel()}));
    EXPECT_FALSE(m_Host.Control(Name(IDC_DATACOLLECT_EWE_AVERAGE_CB)).m_bEnabled);
    EXPECT_TRUE(m_Host.Control(Name(IDC_DATACOLLECT_SELECT_AVERAGE_CB)).m_bEnabled);
}

// The edits touch a text field, a pop-up, a check box and the mode, so each kind of change is
// shown to stay in the working copy.
TEST_F(GDataCollectionDialogTest, CancelAfterEditsWritesNothing)
{
    const GCollectionRecord before = *Record();
    EXPECT_FALSE(Run({H::Type(Name(IDC_DATACOLLECT_TIME_LENGTH_ET), L"30"),
                      H::Select(Name(IDC_DATACOLLECT_TIME_LENGTH_UNITS_COMBO), 2),
                      H::Click(Name(IDC_DATACOLLECT_TIME_CONTINUOUS_CB)),
                      H::Select(Name(IDC_PAGE0_COLLECTION_MODE_COMBO), 2), H::Cancel()}));
    EXPECT_TRUE(Record()->IsUnchangedFrom(&before));
    EXPECT_EQ(Record()->m_eUserCollectMode, before.m_eUserCollectMode);
}

// The user sets a run up through the dialog, and the run that follows samples as set.
TEST_F(GDataCollectionDialogTest, UserSetUpCollection_RunsTheDialogAndTheNextRunUsesItsSettings)
{
    // Time moves only when the test advances this clock, so the half-second run does not depend on
    // the speed of the machine.
    StVirtualClock clock;
    ZIDISimulatedSource* pSource = AddSource(0, 0, false, kStdObjectTypeSourceRUDProbebox);
    pSource->m_fFastestDeltaT = 0;
    pSource->m_nUnpacedBudget = 100000;
    AddSensor(pSource, 1);
    Manager()->HandlePrimaryColumns(false, false);
    // Half the 64-bit range puts this limit far out of reach, and leaves room to add a clock value
    // to it without wrapping round.
    CollectionTest::Handler(pSource)->m_nDeadAfterMs = ~uint64_t(0) / 2;
    // Only the script is queued here. The manager opens the dialog itself in the call below, so
    // the fixture's Run is not used.
    m_Host.Script({H::Type(Name(IDC_DATACOLLECT_TIME_LENGTH_ET), L"0.5"),
                   H::Type(Name(IDC_DATACOLLECT_TIME_SECONDS_ET), L"0.05"), H::OK()});
    EXPECT_EQ(Manager()->UserSetUpCollection(), 0);
    // The dialog was opened exactly once, and no other was shown.
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"DataCollectionDlg"});
    EXPECT_DOUBLE_EQ(Record()->m_fDeltaT, 0.05);
    EXPECT_DOUBLE_EQ(Record()->m_fMaxDuration, 0.5);

    // The same message starts and stops a run. The manager is idle here, so it starts one.
    EXPECT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    // Each poll moves the virtual clock on by 5 and then looks whether the run has ended by
    // itself. The 60 seconds only limit the wait if it does not.
    ASSERT_TRUE(WaitUntil(
        [&clock]
        {
            clock.AdvanceBy(5);
            return !Manager()->m_bCollecting;
        },
        60s));
    // The cast gives null if the ID leads to no object or to one that is not a column, and the
    // assertion below stops the test before the pointer is used.
    const auto* pTime = dynamic_cast<const GColumn*>(
        GStdObject::GetStdObjectPtr(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID()));
    ASSERT_NE(pTime, nullptr);
    // 0.5 seconds at 0.05 second intervals is 10 steps, plus the sample at time zero.
    ASSERT_EQ(pTime->GetNumCells(), 11U);
    // Row 0 is at 0 and row 10 at 0.5. The small tolerance is needed because 0.05 has no exact
    // binary form.
    for (std::size_t i = 0; i < pTime->GetNumCells(); ++i)
        EXPECT_NEAR(pTime->GetCell(i).m_fValue, 0.05 * static_cast<double>(i), 1e-9) << "row " << i;
}
} // namespace
