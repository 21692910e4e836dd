// The manager's set-up around collections: stored runs, primary columns per mode, the settings from the
// sensors' defaults and the dialog, the keyboard trigger and extending, routing, and its document element.
#include "Collection/CollectionTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GDocument.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDICommon.h"
#include "Support/StVirtualClock.h"

#include <sstream>

namespace
{
class ZIDIBrainSetupTest : public CollectionTest
{
protected:
    // The dialog handler is static and would outlive the test, and one test installs a lambda that
    // captures its loop variable by reference. It is therefore removed here, before the base class
    // takes the rest down.
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        Brain()->m_UndoStack.clear();
        CollectionTest::TearDown();
    }

    GDataWorld* World() const { return Brain()->m_pDataWorld; }
    static GDataSet* Latest() { return ZIDIBrain::GetLatestDataSetPtr(); }

    // The latest data set's primary columns by match tag, in column order.
    static std::vector<cppstring> PrimaryTags()
    {
        // A primary column is one without the sensor column flag. IDs that do not resolve to a
        // column are skipped. A latest data set must exist, because its pointer is used unchecked.
        std::vector<cppstring> v;
        for (uint64_t nID : Latest()->GetColumnIDs(true))
        {
            const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
            if (pColumn != nullptr && !pColumn->m_bSensorColumn)
                v.push_back(pColumn->m_sMatchTag);
        }
        return v;
    }

    // Adds a sensor carrying the default timing that a real one would bring along. m_pSource has
    // to be set before the call, and each call takes the next channel number so that two sensors
    // of a test never share a channel.
    ZIDISensor* SensorWith(double fDelta, double fMaxDelta, int64_t nSamples,
                           ETimeUnit eUnit = kTimeUnitSeconds)
    {
        ZIDISensor* pSensor = AddSensor(m_pSource, m_nNextChannel++);
        pSensor->m_SensorRecord.Delta = fDelta;
        pSensor->m_SensorRecord.MaxDelta = fMaxDelta;
        pSensor->m_SensorRecord.NumSamples = nSamples;
        pSensor->m_SensorRecord.TimeUnit = eUnit;
        return pSensor;
    }

    ZIDISimulatedSource* m_pSource = nullptr;
    uint64_t m_nNextChannel = 1;
};

TEST_F(ZIDIBrainSetupTest, RunNamesCountOnFromTheHighestNumberAndAUserNameStaysWithTheRun)
{
    World()->AddNewDataSet(L"Run 1");
    World()->AddNewDataSet(L"Run 3");
    World()->AddNewDataSet(L"Run x");
    // The next number is one above the highest in use: 1 and 3 give 4, the gap at 2 is not filled,
    // and "Run x" has no number to count.
    EXPECT_EQ(ZIDIBrain::GetNextRunName(), L"Run 4");
    m_pTime->AddValueCell(0.5);
    Latest()->SetName(L"Pendulum");
    // Storing moves the run, with the name the user gave it, into a data set of its own and
    // returns that set's ID, where 0 would mean that nothing was stored. The latest data set gets
    // its standard name back, and its time column is empty again, ready for the next run.
    const uint64_t nRun = Manager()->StoreLatestRun(false);
    ASSERT_NE(nRun, 0u);
    EXPECT_EQ(World()->GetDataSet(nRun)->GetName(), L"Pendulum");
    EXPECT_EQ(Latest()->GetName(), QBXResourceStrings::StringValueForKey(L"IDSX_LATEST"));
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_STORELATESTRUN"));
    EXPECT_EQ(m_pTime->GetNumCells(), 0u);
}

TEST_F(ZIDIBrainSetupTest, DataIsWorthAskingAboutFromAMinuteOrAfterASetupChange)
{
    // The limit itself counts as worth saving: 59.9 s is below it, 60.0 s is on it.
    const std::pair<double, bool> vCases[] = {{59.9, false}, {60.0, true}};
    for (const auto& [fLast, bWorth] : vCases)
    {
        m_pTime->DeleteAllCells(true);
        m_pTime->m_sUnits = L"s";
        m_pTime->AddValueCell(0);
        m_pTime->AddValueCell(fLast);
        EXPECT_EQ(Manager()->IsDataWorthSaving(), bWorth) << fLast;
    }
    m_pTime->DeleteAllCells(true);
    // A single cell is enough, so it is the time value that is judged and not the span between the
    // first and the last cell. The value 1.0 is one minute or one second depending on the column's
    // unit text, which is why only the first reading passes.
    m_pTime->AddValueCell(1.0);
    m_pTime->m_sUnits = L"min";
    EXPECT_TRUE(Manager()->IsDataWorthSaving()) << "a minute";
    m_pTime->m_sUnits = L"s";
    EXPECT_FALSE(Manager()->IsDataWorthSaving());
    // With the data still one second long, the changed set-up alone turns the answer to true.
    Manager()->m_bSetupChanged = true;
    EXPECT_TRUE(Manager()->IsDataWorthSaving());
}

TEST_F(ZIDIBrainSetupTest, ClearingTheLatestRunIsRefusedWithNothingToClear)
{
    // A refusal returns -1 and must leave no undo entry, or the user could undo something that
    // never happened. Once the time column holds a value the same message returns 0, empties the
    // column and adds exactly one entry.
    EXPECT_EQ(Manager()->Message(GMsg::kClearLatestRun, nullptr), -1);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    m_pTime->AddValueCell(1);
    EXPECT_EQ(Manager()->Message(GMsg::kClearLatestRun, nullptr), 0);
    EXPECT_EQ(m_pTime->GetNumCells(), 0u);
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
}

TEST_F(ZIDIBrainSetupTest, ALatestDataSetOfOnlyItsTimeColumnGoesAtTheSanityCheck)
{
    // The fixture's latest data set holds nothing but its time column here, so the check removes
    // it and there is no latest data set until one is created again.
    Manager()->SanityCheckLatestDataSet();
    EXPECT_EQ(Latest(), nullptr);
    GDataSet* pFresh = ZIDIBrain::FindOrCreateLatestDataSet();
    pFresh->AddNewColumn(L"Time")->m_sMatchTag = GColumn::k_sIdentifierTime;
    // A second column is enough to keep the data set, even though neither column holds a value.
    pFresh->AddNewColumn(L"Force");
    Manager()->SanityCheckLatestDataSet();
    EXPECT_EQ(Latest(), pFresh);
}

TEST_F(ZIDIBrainSetupTest, PrimaryColumnsFollowTheCollectMode)
{
    m_pSource = AddSource(0.01, 0, false, kStdObjectTypeSourceRUDProbebox);
    // An input sensor must exist, because without one HandlePrimaryColumns leaves the columns
    // untouched.
    AddSensor(m_pSource, 1);
    struct SCase
    {
        EUserCollectMode eMode;
        bool bWithTime;
        uint64_t nEWE;
        std::vector<cppstring> vTags;
    };
    // The cases run in order on the same latest data set, so each one also checks that the columns
    // of the mode before it are gone. Events with entry make as many columns as asked for, so 2
    // gives EWE1 and EWE2. Selected events get a row index, or a time column if the record says
    // so. The last case must be a time-based one, because the checks after the loop need a time
    // column.
    const SCase vCases[] = {
        {kUserCollectModeTimeBased, false, 1, {L"Time"}},
        {kUserCollectModeEventsWithEntry, false, 2, {L"EWE1", L"EWE2"}},
        {kUserCollectModeSelectedEvents, false, 1, {L"RowIndex"}},
        {kUserCollectModeSelectedEvents, true, 1, {L"Time"}},
        {kUserCollectModeTimeBased, false, 1, {L"Time"}},
    };
    for (const SCase& c : vCases)
    {
        Record()->m_eUserCollectMode = c.eMode;
        Record()->m_bSelectedEventsUseTime = c.bWithTime;
        Record()->m_nNumEWEColumns = c.nEWE;
        Manager()->HandlePrimaryColumns(false, false);
        EXPECT_EQ(PrimaryTags(), c.vTags) << c.eMode;
    }
    // The column is looked up afresh, since the mode changes above may have replaced the one the
    // fixture started with. The flags checked next keep the user from editing or deleting a column
    // that the collection fills.
    const GColumn* pTime = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(Latest()->GetTimeColumnID()));
    ASSERT_NE(pTime, nullptr);
    EXPECT_TRUE(pTime->m_bProtected);
    EXPECT_FALSE(pTime->m_bUserEditable);
    EXPECT_TRUE(pTime->m_bSensorInputColumn);
    EXPECT_FALSE(pTime->m_bAllowUserDelete);
    EXPECT_EQ(pTime->m_sUnits, GTimeUtils::GetTimeColumnHeader(kTimeUnitSeconds).m_sUnits);
}

TEST_F(ZIDIBrainSetupTest, WithoutInputSensorsThePrimaryColumnsStayAsTheyAre)
{
    Record()->m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    // No sensor was added, so although the mode asks for entry columns the time column stays the
    // only primary one.
    Manager()->HandlePrimaryColumns(true, false);
    EXPECT_EQ(PrimaryTags(), std::vector<cppstring>{L"Time"});
}

TEST_F(ZIDIBrainSetupTest, SettingsFollowTheSensorsDefaultsWhileTheyAreDefaults)
{
    m_pSource = AddSource(0.01, 0, false, kStdObjectTypeSourceRUDProbebox);
    SensorWith(0.05, 0.01, 201);
    SensorWith(0.2, 0.1, 101);
    ASSERT_TRUE(Manager()->m_bSettingsAreDefault);
    Manager()->SetUpCollectionUsingSensorDefaults();
    // The interval equals the larger of the two MaxDelta values, 0.01 and 0.1. The duration equals
    // samples times Delta of the sensor that needs longer: 101 x 0.2 = 20.2 s against 201 x 0.05 =
    // 10.05 s.
    EXPECT_DOUBLE_EQ(Record()->m_fDeltaT, 0.1);
    EXPECT_DOUBLE_EQ(Record()->m_fMaxDuration, 20.2);
    // Applying the defaults clears the flag, and with the flag cleared a later call leaves the
    // timing alone. This is what keeps a sensor plugged in later from overriding settings already
    // in use.
    EXPECT_FALSE(Manager()->m_bSettingsAreDefault);
    // A third sensor no longer changes the timing.
    SensorWith(0.001, 0.001, 10);
    Manager()->SetUpCollectionUsingSensorDefaults();
    EXPECT_DOUBLE_EQ(Record()->m_fDeltaT, 0.1);
}

TEST_F(ZIDIBrainSetupTest, ASensorInMinutesSwitchesTheSettingsToMinutes)
{
    m_pSource = AddSource(0.01, 0, false, kStdObjectTypeSourceRUDProbebox);
    // One sensor whose record is in minutes is enough to switch the whole collection record to
    // minutes; the time column stays the primary column.
    SensorWith(6, 6, 11, kTimeUnitMinutes);
    Manager()->SetUpCollectionUsingSensorDefaults();
    EXPECT_EQ(Record()->m_eTimeUnit, kTimeUnitMinutes);
    EXPECT_EQ(PrimaryTags(), std::vector<cppstring>{L"Time"});
}

TEST_F(ZIDIBrainSetupTest, OnlyPhotogatesMeanDigitalEventsEndingAfterFour)
{
    m_pSource = AddSource(0.01, 0, false, kStdObjectTypeSourceRUDProbebox);
    // The sensor is recognised as a photogate by its ID name. As it is the only one, the mode
    // becomes digital events with an end after 4 of them.
    AddSensor(m_pSource, 1)->m_SensorRecord.IDName = ZIDICommon::k_sQPLPhotogateSensorIDName;
    Manager()->SetUpCollectionUsingSensorDefaults();
    EXPECT_EQ(Record()->m_eUserCollectMode, kUserCollectModeDigitalEvents);
    EXPECT_TRUE(Record()->m_bEndDigitalAfterNum);
    EXPECT_EQ(Record()->m_nNumDigitalEvents, 4u);
}

TEST_F(ZIDIBrainSetupTest, DialogTextsGiveTheTimeBetweenSamples)
{
    struct SCase
    {
        const wchar_t* pRate;
        const wchar_t* pInterval;
        ETimeUnit eUnit;
        double fSeconds;
    };
    // With both texts filled in, the unit decides which one counts. In minutes the rate does: 60
    // samples a minute are 1 s apart. In seconds the interval does: 2 gives 2 s and the rate of 60
    // is passed over. Without a usable interval the rate is inverted, so 4 a second gives 0.25 s.
    // If neither text gives a positive number the answer is 0 rather than a division by zero.
    const SCase vCases[] = {{L"60", L"2", kTimeUnitMinutes, 1.0},
                            {L"60", L"2", kTimeUnitSeconds, 2.0},
                            {L"abc", L"0", kTimeUnitSeconds, 0.0},
                            {L"4", L"", kTimeUnitSeconds, 0.25},
                            {L"", L"0.5", kTimeUnitSeconds, 0.5}};
    for (const SCase& c : vCases)
        EXPECT_DOUBLE_EQ(ZIDIBrain::GetDeltaTsFromDialogParams(c.pRate, c.pInterval, c.eUnit), c.fSeconds)
            << c.fSeconds;
}

TEST_F(ZIDIBrainSetupTest, TheDialogWritesBackAndAUnitChangeStoresTheRunAndRebuildsTheTime)
{
    m_pSource = AddSource(0.01, 0, false, kStdObjectTypeSourceRUDProbebox);
    AddSensor(m_pSource, 1);
    Manager()->HandlePrimaryColumns(false, false);
    // A value in the time column makes this a run with data, so there is something to store when
    // the unit changes.
    m_pTime->AddValueCell(0);
    struct SCase
    {
        const char* pName;
        ETimeUnit eUnit;
        double fDuration;
        std::size_t nDataSets;
    };
    // The second case builds on the first. Changing only the duration keeps the single data set,
    // while going from seconds to minutes stores the run under the old unit first, which makes
    // two.
    const SCase vCases[] = {{"duration only", kTimeUnitSeconds, 30, 1}, {"minutes", kTimeUnitMinutes, 30, 2}};
    for (const SCase& c : vCases)
    {
        // The handler stands in for the user: it edits the record that the dialog was given and
        // returns 1 for OK. The cast relies on UserSetUpCollection passing a GCollectionRecord.
        // The manager's own record is compared after the call, so the edits must have been written
        // back.
        GDialogResponder::SetModalDialogHandler(
            [&c](const SModalDialogRequest& request) -> long
            {
                auto* pCopy = static_cast<GCollectionRecord*>(request.m_pRecord);
                pCopy->m_eTimeUnit = c.eUnit;
                pCopy->SetMaxDuration(c.fDuration);
                return 1;
            });
        EXPECT_EQ(Manager()->UserSetUpCollection(), 0) << c.pName;
        EXPECT_EQ(Record()->m_eTimeUnit, c.eUnit) << c.pName;
        EXPECT_DOUBLE_EQ(Record()->m_fMaxDuration, c.fDuration);
        EXPECT_EQ(World()->GetDataSetIDs().size(), c.nDataSets) << c.pName;
    }
    // Looked up by ID because the time column is rebuilt for the new unit, so m_pTime need not be
    // the current one any more.
    const auto* pTime = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(Latest()->GetTimeColumnID()));
    ASSERT_NE(pTime, nullptr);
    EXPECT_EQ(pTime->m_sUnits, GTimeUtils::GetTimeColumnHeader(kTimeUnitMinutes).m_sUnits);
    // A handler that returns 0 plays the Cancel button, which in this mode is reported to the
    // caller as 1.
    GDialogResponder::SetModalDialogHandler([](const SModalDialogRequest&) -> long { return 0; });
    Record()->m_eUserCollectMode = kUserCollectModeGasChromatograph;
    EXPECT_EQ(Manager()->UserSetUpCollection(), 1) << "cancelled in chromatograph mode";
}

TEST_F(ZIDIBrainSetupTest, AKeyPressFiresOnceEnoughPreTriggerDataIsIn)
{
    StVirtualClock clock;
    Record()->m_bTriggerEnabled = true;
    Record()->m_bFastStart = true;
    Record()->SetDeltaT(0.05);
    // 20 points at 0.05 s apart mean that 1.0 s of data must be in before the trigger may fire.
    Record()->m_Trigger.m_nPreTriggerPoints = 20;
    EXPECT_EQ(Manager()->OnKeyboardTrigger(), 0) << "not collecting";
    Manager()->m_bCollecting = true;
    Manager()->m_bWaitingForKeyboardTrigger = true;
    Manager()->m_bStartTimePending = true;
    // The return value tells whether the key was taken, not whether the trigger fired: it is 1
    // here although the start time is still pending and the wait goes on.
    EXPECT_EQ(Manager()->OnKeyboardTrigger(), 1) << "no data yet";
    EXPECT_TRUE(Manager()->m_bWaitingForKeyboardTrigger);
    // Fixes the start time at the clock's present value, from which the waiting time is measured.
    // The clock then stands at 0.8 s, short of the 1.0 s needed, and after the next step at 1.2 s.
    Manager()->TestIfNeedToSetStartTime();
    clock.AdvanceBy(800);
    EXPECT_EQ(Manager()->Message(GMsg::kKeyboardTrigger, nullptr), 1);
    EXPECT_TRUE(Manager()->m_bWaitingForKeyboardTrigger) << "only 0.8 s of the 1 s before the trigger";
    EXPECT_EQ(Manager()->GetGraphWaitingMsg(),
              QBXResourceStrings::StringValueForKey(L"IDSX_WAITING_FOR_KEYBOARD_TRIGGER"));
    clock.AdvanceBy(400);
    EXPECT_EQ(Manager()->OnKeyboardTrigger(), 1);
    EXPECT_FALSE(Manager()->m_bWaitingForKeyboardTrigger);
    // The trigger time is counted from the start of the collection, 0.8 + 0.4 = 1.2 s, and not
    // from the moment when enough data was in.
    EXPECT_DOUBLE_EQ(Manager()->m_fKeyboardTriggerTime.load(), 1.2);
    // Without fast start the trigger waits for a signal level, so the key is not taken and the
    // graph shows the other waiting text.
    Record()->m_bFastStart = false;
    Manager()->m_bWaitingForKeyboardTrigger = true;
    EXPECT_EQ(Manager()->OnKeyboardTrigger(), 0) << "a level trigger takes no key";
    EXPECT_EQ(Manager()->GetGraphWaitingMsg(),
              QBXResourceStrings::StringValueForKey(L"IDSX_WAITING_FOR_TRIGGER_OR_DATA"));
    // No collection was really started; the flags were set by hand and are put back before the
    // fixture takes the manager down.
    Manager()->m_bCollecting = false;
    Manager()->m_bWaitingForKeyboardTrigger = false;
}

TEST_F(ZIDIBrainSetupTest, ExtendingATenSecondRunMovesItsEndByFive)
{
    Record()->SetDeltaT(0.1);
    Record()->SetMaxDuration(10);
    Manager()->m_fCollectionEndTime = 10;
    // Asking for the extended time changes nothing by itself. Only the message applies it, and it
    // has to move the record's duration and the running collection's end time together.
    EXPECT_DOUBLE_EQ(Manager()->GetExtendCollectionTime(), 15);
    Manager()->Message(GMsg::kExtendCollection, nullptr);
    EXPECT_DOUBLE_EQ(Record()->m_fMaxDuration, 15);
    EXPECT_DOUBLE_EQ(Manager()->m_fCollectionEndTime, 15);
}

TEST_F(ZIDIBrainSetupTest, RoutingAnswersAsTheTableSays)
{
    bool bOn = false;
    EXPECT_EQ(Manager()->Message(GMsg::kQueryUserLiveReadouts, &bOn), 0);
    EXPECT_TRUE(bOn);
    // The toggle takes no data, so its effect is read back with the query. It is sent twice to see
    // the switch go both ways.
    Manager()->Message(GMsg::kToggleLiveReadouts, nullptr);
    Manager()->Message(GMsg::kQueryUserLiveReadouts, &bOn);
    EXPECT_FALSE(bOn) << "the switch was on, so the toggle turns it off";
    Manager()->Message(GMsg::kToggleLiveReadouts, nullptr);
    Manager()->Message(GMsg::kQueryUserLiveReadouts, &bOn);
    EXPECT_TRUE(bOn);
    // The answer is written through the data pointer, so null is refused with -1. The string
    // starts as "x" to show that the handler really empties it when there is no port to name.
    EXPECT_EQ(Manager()->Message(GMsg::kQueryPortText, nullptr), -1);
    cppstring sPort = L"x";
    EXPECT_EQ(Manager()->Message(GMsg::kQueryPortText, &sPort), 0);
    EXPECT_TRUE(sPort.empty());
    // One variable carries both question and answer: the column's ID goes in, and it comes back
    // unchanged while nothing collects or as 0 while the column is being collected.
    uint64_t nColumn = m_pTime->GetID();
    Manager()->Message(GMsg::kQueryColumnCollecting, &nColumn);
    EXPECT_EQ(nColumn, m_pTime->GetID()) << "nothing collects";
    Manager()->m_bCollecting = true;
    Manager()->Message(GMsg::kQueryColumnCollecting, &nColumn);
    EXPECT_EQ(nColumn, 0u);
    Manager()->m_bCollecting = false;
    GDataSet* pLatest = nullptr;
    Manager()->Message(GMsg::kQueryLatestDataSet, &pLatest);
    EXPECT_EQ(pLatest, Latest());
    // Starts as true so that the false must come from the handler; the latest run has no data to
    // store.
    bool bStorable = true;
    Manager()->Message(GMsg::kQueryLatestRunStorable, &bStorable);
    EXPECT_FALSE(bStorable);
    EXPECT_EQ(Manager()->Message(GMsg::kManagerAccepted305, nullptr), 0);
}

TEST_F(ZIDIBrainSetupTest, TheElementRoundTripsWithItsSensorsAndReadsWhatADamagedOneHolds)
{
    m_pSource = AddSource(0.01, 0, false, kStdObjectTypeSourceRUDProbebox);
    AddSensor(m_pSource, 1);
    AddSensor(m_pSource, 2);
    Record()->SetDeltaT(0.25);
    Manager()->m_GoogleMaps.m_nMarkerOptions = 3;
    Manager()->m_GoogleMaps.m_bOpenAnnotations = true;
    std::wostringstream out;
    Manager()->WriteToVODEStream(&out);
    const std::wstring sElement = out.str();
    // The collection record comes first, then the sensors, then the map settings, and this order
    // in the stream is kept.
    EXPECT_LT(sElement.find(L"<RUDCollection>"), sElement.find(L"<RUDChannel>"));
    EXPECT_LT(sElement.find(L"<RUDChannel>"), sElement.find(L"<RUDGoogleMapsMarkerOptions>"));

    // What was written is wiped from the manager first, so that the values found later can only
    // come from the stream.
    Manager()->ClearSensors();
    Manager()->CreateDefaultCollectionRecord();
    Manager()->m_GoogleMaps.m_nMarkerOptions = 0;
    {
        std::wistringstream in(sElement);
        GFileIO reader(&in, 0, L"round trip");
        // The caller takes the opening tag; ReadFromFile goes on from the content behind it.
        ASSERT_EQ(reader.GetNextTag(), kTagRUDBrain);
        Manager()->ReadFromFile(reader);
    }
    // An empty name and source 0 select every sensor. They come back in the order written, channel
    // 1 before channel 2.
    const std::vector<ZIDISensor*> vSensors = Manager()->GetSensorPtrVector(cppstring(), 0);
    ASSERT_EQ(vSensors.size(), 2u);
    EXPECT_EQ(vSensors[0]->m_nChannelIndex, 1u);
    EXPECT_EQ(vSensors[1]->m_nChannelIndex, 2u);
    EXPECT_DOUBLE_EQ(Record()->m_fDeltaT, 0.25);
    EXPECT_EQ(Manager()->m_GoogleMaps.m_nMarkerOptions, 3);
    EXPECT_TRUE(Manager()->m_GoogleMaps.m_bOpenAnnotations);

    // Unknown tags, a value column naming nothing, an open-annotations flag of 2 and a cut end.
    Manager()->ClearSensors();
    Manager()->m_GoogleMaps.m_nValueColumnID = 0;
    std::wistringstream damaged(L"<RUDBrain>\n<RUDNoSuchTag>5</RUDNoSuchTag>\n"
                                L"<RUDGoogleMapsValueColumn>Nowhere|Nothing</RUDGoogleMapsValueColumn>\n"
                                L"<RUDGoogleMapsOpenAnnotations>2</RUDGoogleMapsOpenAnnotations>\n"
                                L"<RUDChannel>\n<RUDChannelIndex>3</RUDChannelIndex>\n</RUDChannel>\n"
                                L"<RUDGoogleMapsMarkerOptions>7</RUDGoogleMapsMarkerOptions>\n<RUDChan");
    GFileIO reader(&damaged, 0, L"damaged");
    ASSERT_EQ(reader.GetNextTag(), kTagRUDBrain);
    Manager()->ReadFromFile(reader);
    EXPECT_EQ(Manager()->m_GoogleMaps.m_nValueColumnID, 0u);
    // The flag is still true from the round trip above, so false here shows that the value 2 was
    // read and taken as off, not skipped.
    EXPECT_FALSE(Manager()->m_GoogleMaps.m_bOpenAnnotations);
    EXPECT_EQ(Manager()->m_GoogleMaps.m_nMarkerOptions, 7) << "what follows an unknown tag is read";
    // The channel completed before the cut is kept, and the broken tag at the end adds no second
    // sensor.
    ASSERT_EQ(Manager()->GetSensorPtrVector(cppstring(), 0).size(), 1u);
    EXPECT_EQ(Manager()->GetSensorPtrVector(cppstring(), 0)[0]->m_nChannelIndex, 3u);
}
} // namespace
