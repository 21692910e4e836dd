// The time-based page of the data-collection dialog, run on the dialog host: the linked rate and interval
// fields with their rounding repairs, the sample count and the device warnings.
#include "Collection/CollectionTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectionDialogHost.h"
#include "Dialogs/GDataCollectionOutlets.h"
#include "Dialogs/GDataCollectionTimePanel.h"
#include "Support/StDialogHost.h"
#include "Support/StTraceCapture.h"

#include <cmath>

namespace
{
using H = StDialogHost;

// Turns a resource ID into the outlet name by which the host finds the control.
const char* Name(GControlID nID)
{
    return OutletNameForControlID(nID);
}

// Fixture for the time page. Most tests run the whole dialog on the manager's record; the rounding
// test drives a panel directly on the host's controls.
class GDataCollectionTimePanelTest : public CollectionTest
{
protected:
    // Expected messages are looked up by key, so a change of their wording does not break the
    // tests.
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    cppstring Shown(GControlID nID) { return m_Host.Text(Name(nID)); }
    // Runs the dialog on the manager's settings with the script; true for OK.
    bool Run(std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSDataCollectDialog(Record());
    }
    // A step that keeps what a control shows at that moment.
    H::SStep Keep(GControlID nID, cppstring* pText)
    {
        // The ID and the pointer are captured by value and the text is copied when the step runs,
        // so the string pointed to must outlive the dialog run. Later steps can then change the
        // control without changing the kept text.
        return H::Call([nID, pText](GHeadlessControlStore& controls)
                       { *pText = controls.Control(Name(nID))->m_sText; });
    }

    StDialogHost m_Host;
};

// One value to format in a given unit, with the text that should be shown and the trace it should
// leave.
struct SRoundingCase
{
    ETimeUnit eUnit;
    double fValue;
    int32_t nPlaces;
    const wchar_t* pShown;
    const wchar_t* pTrace; // null: no trace
};

TEST_F(GDataCollectionTimePanelTest, RateTextsNearThirtyAndSixtyAreRepairedAndTraced)
{
    // Values close to 30 or 60 are shown as that whole number: 1/0.0333 is about 30.03 and becomes
    // 30. A value such as 59.5 a minute keeps its text but still leaves a trace. Milliseconds are
    // not repaired, so 30.003 stays as it is there, although it becomes 30 in seconds.
    const SRoundingCase cases[] = {
        {kTimeUnitSeconds, 1 / 0.0333, 5, L"30", L"DataCollectionTimePanel::Rounded samples/sec to 30"},
        {kTimeUnitSeconds, 59.8802395, 7, L"60", L"DataCollectionTimePanel::Rounded samples/sec to 60"},
        {kTimeUnitSeconds, 30.003, 3, L"30",
         L"DataCollectionTimePanel::Rounded samples/minute from 30.003 to 30"},
        {kTimeUnitMinutes, 59.988002, 6, L"60",
         L"DataCollectionTimePanel::Rounded samples/minute from 59.988002 to 60"},
        {kTimeUnitMinutes, 59.88024, 5, L"60",
         L"DataCollectionTimePanel::Rounded samples/minute from 59.988002 to 60"},
        {kTimeUnitMinutes, 59.5, 1, L"59.5",
         L"DataCollectionTimePanel::Possible rounding error - Minutes59.5"},
        {kTimeUnitHours, 30.00003, 5, L"30", L"DataCollectionTimePanel::Rounded samples/hour to 30"},
        {kTimeUnitHours, 59.9999, 4, L"60", L"DataCollectionTimePanel::Rounded samples/hour  to 60"},
        {kTimeUnitHours, 30.5, 1, L"30.5", L"DataCollectionTimePanel::Possible rounding error - Hours30.5"},
        {kTimeUnitMilliseconds, 30.003, 3, L"30.003", nullptr},
        {kTimeUnitSeconds, 12.5, 2, L"12.5", nullptr},
    };
    GCollectionRecord record;
    GDataCollectionTimePanel panel;
    panel.Initialize(&m_Host.Controls(), &record);
    for (const SRoundingCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fValue << " unit " << c.eUnit);
        // The panel was given the address of this record, so the new unit applies to the next call
        // without initializing the panel again.
        record.m_eTimeUnit = c.eUnit;
        // Made anew for each case, so the counts below do not include traces from earlier ones.
        StTraceCapture trace;
        EXPECT_EQ(panel.GetSampleString(c.fValue, c.nPlaces), c.pShown);
        if (c.pTrace != nullptr)
        {
            EXPECT_EQ(trace.Count(c.pTrace), 1U);
        }
        // Counting by the common prefix also catches an unexpected second trace from the panel,
        // and shows that the quiet cases leave none.
        EXPECT_EQ(trace.Count(L"DataCollectionTimePanel::"), c.pTrace != nullptr ? 1U : 0U);
    }
}

TEST_F(GDataCollectionTimePanelTest, TheRateAndIntervalFieldsFollowEachOtherIntoTheRecord)
{
    Record()->m_eTimeUnit = kTimeUnitSeconds;
    Record()->SetMaxDuration(10);
    Record()->SetDeltaT(1);
    cppstring sRate, sInterval, sCount, sRateLabel;
    // The interval is typed first and the rate follows it; then the rate is typed and the interval
    // follows that. The last edit decides what OK writes: a rate of 4 gives an interval of 1/4 =
    // 0.25 seconds.
    ASSERT_TRUE(Run({H::Type(Name(IDC_DATACOLLECT_TIME_SECONDS_ET), L"0.0333"),
                     Keep(IDC_DATACOLLECT_TIME_SAMPLES_ET, &sRate),
                     H::Type(Name(IDC_DATACOLLECT_TIME_SAMPLES_ET), L"4"),
                     Keep(IDC_DATACOLLECT_TIME_SECONDS_ET, &sInterval),
                     Keep(IDC_DATACOLLECT_TIME_SAMPLESCOLL_NUM_ST, &sCount),
                     Keep(IDC_DATACOLLECT_TIME_SAMPLES_ST, &sRateLabel), H::OK()}));
    EXPECT_EQ(sRate, L"30") << "the interval's precision and the repair";
    EXPECT_EQ(sInterval, L"0.25");
    // 10 seconds at 0.25 second intervals is 40 steps, plus the sample at time zero.
    EXPECT_EQ(sCount, L"41");
    EXPECT_EQ(sRateLabel, L"samples/" + GTimeUtils::GetStringFromTimeUnit(kTimeUnitSeconds, false, false));
    EXPECT_DOUBLE_EQ(Record()->m_fDeltaT, 0.25);
    EXPECT_EQ(Record()->m_nNumSamples, 41U);
}

TEST_F(GDataCollectionTimePanelTest, AUnitChangeRereadsBothTextsInTheNewUnit)
{
    Record()->m_eTimeUnit = kTimeUnitSeconds;
    Record()->SetMaxDuration(10);
    Record()->SetDeltaT(0.5);
    cppstring sLength, sIntervalLabel;
    // Only the unit is changed, and no number is typed. The texts stay as they are and take on a
    // new meaning: a length of 10 now means 10 minutes, or 600 seconds.
    ASSERT_TRUE(Run({H::Select(Name(IDC_DATACOLLECT_TIME_LENGTH_UNITS_COMBO), kTimeUnitMinutes),
                     Keep(IDC_DATACOLLECT_TIME_LENGTH_ET, &sLength),
                     Keep(IDC_DATACOLLECT_TIME_SECONDS_ST, &sIntervalLabel), H::OK()}));
    EXPECT_EQ(sLength, L"10");
    EXPECT_EQ(sIntervalLabel, GTimeUtils::GetStringFromTimeUnit(kTimeUnitMinutes, false, true) + L"/sample");
    EXPECT_EQ(Record()->m_eTimeUnit, kTimeUnitMinutes);
    EXPECT_DOUBLE_EQ(Record()->m_fMaxDuration, 600);
    // The rate field held 2 samples per second; read per minute it is half a minute a sample.
    EXPECT_DOUBLE_EQ(Record()->m_fDeltaT, 30);
    // 600 seconds at 30 second intervals is 20 steps, plus the sample at time zero.
    EXPECT_EQ(Record()->m_nNumSamples, 21U);
}

TEST_F(GDataCollectionTimePanelTest, TriggeringTurnsSampleAtZeroOffButStillCountsTheExtraSample)
{
    Record()->m_bTriggerEnabled = true;
    // The record asks for the sample at zero, so the box that shows off below was turned off
    // because of the trigger.
    Record()->m_bSampleAtTimeZero = true;
    Record()->SetMaxDuration(10);
    Record()->SetDeltaT(1);
    EXPECT_FALSE(Run({H::Cancel()}));
    GHeadlessControl& box = m_Host.Control(Name(IDC_DATACOLLECT_TIME_SAMPLETIME0_CB));
    EXPECT_EQ(box.m_nState, GControlPeer::kStateOff);
    EXPECT_FALSE(box.m_bEnabled);
    // 10 seconds at 1 second intervals is 10 steps, and the count adds one although the box is
    // off.
    EXPECT_EQ(Shown(IDC_DATACOLLECT_TIME_SAMPLESCOLL_NUM_ST), L"11");
    EXPECT_EQ(Shown(IDC_DATACOLLECT_TIME_TRIGINFO_ST), Text(L"IDSX_TRIGGER_ENABLED"));
}

TEST_F(GDataCollectionTimePanelTest, ContinuousShowsTheThresholdAndLongRunsGetTheNote)
{
    struct SCase
    {
        bool bContinuous;
        double fDuration;
        const wchar_t* pCount;
        bool bNote;
    };
    // At one sample a second the count is the duration plus one. 34999 seconds gives 35000 samples
    // and no note, 35000 seconds gives 35001 and the note. The same length run continuously shows
    // the threshold text and no note.
    const SCase cases[] = {{false, 34999, L"35000", false},
                           {false, 35000, L"35001", true},
                           {true, 35000, L"Continuous (the latest 10000 samples are kept)", false}};
    for (const SCase& c : cases)
    {
        Record()->m_bSampleAtTimeZero = true;
        // The record is kept from case to case, and a click flips the box, so it has to start off
        // for the click to turn it on.
        Record()->m_bContinuous = false;
        Record()->SetMaxDuration(c.fDuration);
        Record()->SetDeltaT(1);
        // A case that is not continuous clicks the repeat box instead, so each case makes exactly
        // one change before OK.
        ASSERT_TRUE(Run({H::Click(c.bContinuous ? Name(IDC_DATACOLLECT_TIME_CONTINUOUS_CB)
                                                : Name(IDC_DATACOLLECT_TIME_REPEAT_CB)),
                         H::OK()}));
        EXPECT_EQ(Shown(IDC_DATACOLLECT_TIME_SAMPLESCOLL_NUM_ST), c.pCount);
        EXPECT_EQ(Shown(IDC_COLLECTION_INFO3), c.bNote ? Text(L"IDSX_TOO_MANY_SAMPLES") : cppstring());
        // OK reads the count from the label, and the threshold while continuous.
        EXPECT_EQ(Record()->m_nNumSamples, c.bContinuous ? 10000U : GTextUtils::CPPStringToLong(c.pCount));
        EXPECT_EQ(Record()->m_bContinuous, c.bContinuous);
        EXPECT_EQ(Record()->m_bRepeat, !c.bContinuous);
        // Repeat must not be available while the run is continuous; for the other cases this
        // expectation holds by itself.
        EXPECT_FALSE(m_Host.Control(Name(IDC_DATACOLLECT_TIME_REPEAT_CB)).m_bEnabled && c.bContinuous);
        // Turned off again so that the next case's click on repeat switches it on, and the
        // continuous case starts without it.
        Record()->m_bRepeat = false;
    }
}

TEST_F(GDataCollectionTimePanelTest, DevicesWarnAboutRatesTheyCannotKeepOrWillNotUse)
{
    ZIDISimulatedSource* pSlow = AddSource(0, 0, false, kStdObjectTypeSourceRUDProbebox);
    // A fastest interval of 0.1 seconds is a limit of 1/0.1 = 10 samples a second, so a rate of 2
    // is within it and 20 is not.
    pSlow->m_fFastestDeltaT = 0.1;
    // This source has a fixed interval of 0.04 seconds, which is 1/0.04 = 25 samples a second. It
    // matches neither typed rate, so its warning appears both times.
    ZIDISimulatedSource* pFixed = AddSource(0.04, 0, false, kStdObjectTypeSourceRUDProbebox);
    pFixed->m_fFastestDeltaT = 0;
    Record()->SetMaxDuration(10);
    Record()->SetDeltaT(0.5);
    cppstring sAt2, sAt20;
    ASSERT_TRUE(Run({H::Type(Name(IDC_DATACOLLECT_TIME_SAMPLES_ET), L"2"),
                     Keep(IDC_DATACOLLECT_TIME_WARNINGFIELD_ST, &sAt2),
                     H::Type(Name(IDC_DATACOLLECT_TIME_SAMPLES_ET), L"20"),
                     Keep(IDC_DATACOLLECT_TIME_WARNINGFIELD_ST, &sAt20), H::OK()}));
    const cppstring sFixed = pFixed->GetDescription(false) + L" will sample at 25 samples/s.";
    EXPECT_EQ(sAt2, sFixed) << "the last line break is dropped";
    // Each source adds its own line, in the order in which the sources were added, with a line
    // break between them.
    EXPECT_EQ(sAt20, pSlow->GetDescription(false) + L" cannot sample faster than 10 samples/s.\n" + sFixed);
    EXPECT_TRUE(m_Host.Control(Name(IDC_DATACOLLECT_TIME_WARNINGFIELD_ST)).m_bEnabled);
    EXPECT_DOUBLE_EQ(Record()->m_fDeltaT, 0.05) << "warnings never block OK";
}

TEST_F(GDataCollectionTimePanelTest, AMotionDetectorAloneLimitsTheRateToThirtyOneASecond)
{
    ZIDISimulatedSource* pSource = AddSource(0, 0, false, kStdObjectTypeSourceRUDProbebox);
    // With no limit from the source itself, the warning can only come from the sensor.
    pSource->m_fFastestDeltaT = 0;
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), 1, L"MD", 0, false));
    ZIDISensor* pDetector = Manager()->GetSensorForChannelIndex(pSource->GetID(), 1);
    ASSERT_NE(pDetector, nullptr);
    // Makes sure the connected sensor really counts as a motion detector before the rates are
    // tried.
    ASSERT_TRUE(pDetector->IsMotionDetector());
    Record()->SetMaxDuration(10);
    Record()->SetDeltaT(0.5);
    cppstring sAt30, sAt40;
    // Starts true, so the step that reads the label has to run for the expectation to hold.
    bool bLabelEnabled = true;
    // The two rates lie on either side of the limit: 30 is below 31 and leaves the field empty, 40
    // is above it.
    ASSERT_TRUE(Run({H::Type(Name(IDC_DATACOLLECT_TIME_SAMPLES_ET), L"30"),
                     Keep(IDC_DATACOLLECT_TIME_WARNINGFIELD_ST, &sAt30),
                     H::Call(
                         [&](GHeadlessControlStore& controls) {
                             bLabelEnabled =
                                 controls.Control(Name(IDC_DATACOLLECT_TIME_WARNINGFIELD_ST))->m_bEnabled;
                         }),
                     H::Type(Name(IDC_DATACOLLECT_TIME_SAMPLES_ET), L"40"),
                     Keep(IDC_DATACOLLECT_TIME_WARNINGFIELD_ST, &sAt40), H::OK()}));
    EXPECT_EQ(sAt30, cppstring());
    EXPECT_FALSE(bLabelEnabled) << "an empty warning field is disabled";
    EXPECT_EQ(sAt40, L"The rate is faster than " + pDetector->m_SensorRecord.LocalName +
                         L" can sample (at most 31 samples/s).");
}

TEST_F(GDataCollectionTimePanelTest, TriggeringFastOnSeveralInterfacesWithTheOlderOneWarns)
{
    // Neither source has a fastest interval, so no warning about a single device is mixed into the
    // text compared below.
    AddSource(0, 0, false, kStdObjectTypeSourceRUDBenchlink)->m_fFastestDeltaT = 0;
    AddSource(0, 0, false, kStdObjectTypeSourceRUDProbebox)->m_fFastestDeltaT = 0;
    Record()->m_bTriggerEnabled = true;
    Record()->SetMaxDuration(1);
    // This is 100 samples a second, below the limit of 250, so the warning has to come from the
    // 500 typed in the script.
    Record()->SetDeltaT(0.01);
    cppstring sWarning;
    EXPECT_FALSE(Run({H::Type(Name(IDC_DATACOLLECT_TIME_SAMPLES_ET), L"500"),
                      Keep(IDC_DATACOLLECT_TIME_WARNINGFIELD_ST, &sWarning), H::Cancel()}));
    EXPECT_EQ(sWarning, L"Triggering with several interfaces needs a rate below 250 samples/s.");
}

TEST_F(GDataCollectionTimePanelTest, TextThatIsNoNumberIsCutBackAndZeroReadsAsOne)
{
    Record()->SetMaxDuration(10);
    Record()->SetDeltaT(1);
    // Taken after the length and interval are set, so the comparison at the end covers only what
    // the dialog might have changed.
    const GCollectionRecord before = *Record();
    cppstring sRateField, sInterval;
    // The text 2x loses its letter and stays as 2. A rate of 0 has no interval, since 1/0 is
    // undefined; it is read as 1 sample a second, so the interval field shows 1.
    EXPECT_FALSE(Run({H::Type(Name(IDC_DATACOLLECT_TIME_SAMPLES_ET), L"2x"),
                      Keep(IDC_DATACOLLECT_TIME_SAMPLES_ET, &sRateField),
                      H::Type(Name(IDC_DATACOLLECT_TIME_SAMPLES_ET), L"0"),
                      Keep(IDC_DATACOLLECT_TIME_SECONDS_ET, &sInterval), H::Cancel()}));
    EXPECT_EQ(sRateField, L"2");
    EXPECT_EQ(sInterval, L"1");
    EXPECT_TRUE(Record()->IsUnchangedFrom(&before)) << "Cancel writes nothing";
}
} // namespace
