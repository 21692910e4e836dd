// The automatic set-up of live interfaces from what their channels report, the conflict rules and the
// user's decisions, and the reconciliation of a read document with the sources that exist.
#include "Acquisition/SensorConnectTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/Devices/SSensorSetupConflict.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/SConflictMatch.h"
#include "Support/StTraceCapture.h"

namespace
{
class ZIDIBrainAutoSetupTest : public SensorConnectTest
{
protected:
    void SetUp() override
    {
        SensorConnectTest::SetUp();
        // A document of this program, started as by File New.
        Document()->m_nCreatorApp = kAppTypeTallyscope;
        Document()->m_bOpenedAtStartup = true;
        // The user keeps every document sensor where it is and sets every detected one up.
        GDialogResponder::SetModalDialogHandler(
            [this](const SModalDialogRequest& request) -> long
            {
                // Recorded before the name is tested, so dialogs that are merely declined appear
                // in the list too.
                m_vDialogs.push_back(request.m_sNibName);
                if (request.m_sNibName != "SensorConflictDlg")
                    return 0;
                // The record has this type only for the conflict dialog, so the name check above
                // must come before the cast.
                auto* pConflict = static_cast<SSensorSetupConflict*>(request.m_pRecord);
                for (SConflictMatch& match : *pConflict->m_pvMatches)
                {
                    match.m_nState = SConflictMatch::kMatched;
                    // A match that already carries a resolved name, such as a detected sensor,
                    // keeps it; only an empty one takes the document's name.
                    if (match.m_sResolvedIDName.empty())
                        match.m_sResolvedIDName = match.m_sDocumentIDName;
                }
                return m_nDialogAnswer;
            });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the fixture goes.
        GDialogResponder::SetModalDialogHandler(nullptr);
        SensorConnectTest::TearDown();
    }
    std::vector<std::string> m_vDialogs;
    // The answer to the conflict dialog: 1 accepts the decisions, 0 cancels.
    long m_nDialogAnswer = 1;
};

// Auto-ID 10 on channel 1 becomes TMP and auto-ID 2 on channel 2 becomes VP, with no dialog. A
// second run after unplugging channel 2 shows that set-up also removes what is no longer there,
// while channel 1 is left alone.
TEST_F(ZIDIBrainAutoSetupTest, PluggedSensorsAreSetUpWithTheirAutoIDs)
{
    m_pSource->PlugIn(1, 10);
    m_pSource->PlugIn(2, 2);
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    ASSERT_NE(SensorOn(1), nullptr);
    EXPECT_EQ(SensorOn(1)->m_SensorRecord.IDName, L"TMP");
    EXPECT_EQ(SensorOn(1)->m_nAutoIDValue, 10);
    EXPECT_EQ(SensorOn(2)->m_SensorRecord.IDName, L"VP");
    EXPECT_FALSE(MainColumn(SensorOn(1))->GetName().empty());
    EXPECT_EQ(m_pSource->GetAutoIDValuesCopy().size(), 2U) << "each source keeps what it reported";
    EXPECT_TRUE(m_vDialogs.empty());

    // Unplugged, the sensor goes at the next run; its empty columns with it.
    m_pSource->Unplug(2);
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    EXPECT_EQ(SensorOn(2), nullptr);
    EXPECT_NE(SensorOn(1), nullptr);
}

// Each case plugs a sensor into a fresh source and then applies one condition that keeps the run
// from setting it up. All return -1; they differ in whether the run is counted, whether the source
// survives, and whether its location is remembered as removed.
TEST_F(ZIDIBrainAutoSetupTest, RunsThatDoNotSetUpFromTheHardware)
{
    struct SCase
    {
        const char* m_pWhat;
        std::function<void(ZIDISimulatedSource&)> m_Arrange;
        // Whether the run raises the automatic set-up counter from 0 to 1.
        bool m_bCounts;
        // Whether the source still exists after the run.
        bool m_bSourceStays;
    };
    const SCase cases[] = {
        {"the sibling application's document", [this](auto&) { Document()->m_nCreatorApp = 0; }, true, false},
        {"a new document's first run", [this](auto&) { Document()->m_nCreatorApp = -1; }, true, true},
        {"version 4 of the sibling application", [this](auto&) { Document()->m_nCreatorApp = 4; }, false,
         false},
        {"manual configuration", [this](auto&) { Brain()->m_nManualSensorConfig = 1; }, false, true},
        {"a transitory source", [](ZIDISimulatedSource& source) { source.m_bTransitory = true; }, false,
         false},
        {"a source in trouble", [](ZIDISimulatedSource& source) { source.m_bTroubleCommunicating = true; },
         false, false},
        {"a firmware update running", [this](auto&) { ++Manager()->m_nFirmwareUpdatesRunning; }, false, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pWhat);
        // Document, application and manager are shared by all cases, so what the previous case
        // changed is put back here.
        Document()->m_nCreatorApp = kAppTypeTallyscope;
        Brain()->m_nManualSensorConfig = 0;
        Manager()->m_nAutoSetupCounter = 0;
        Manager()->m_nFirmwareUpdatesRunning = 0;
        // Every case uses location COM7, so one remembered by an earlier case would spoil the
        // check at the end of the loop.
        Manager()->ForgetRemovedInterfacesAndChannels();
        // A new source for each case, since the run may have destroyed the last one.
        ZIDISimulatedSource* pSource = AddSource();
        pSource->m_PortRef.m_sLocation = L"COM7";
        pSource->PlugIn(1, 10);
        // Taken before the run, which may destroy the source and leave the pointer dangling.
        const uint64_t nID = pSource->GetID();
        c.m_Arrange(*pSource);
        EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), -1);
        EXPECT_EQ(Manager()->m_nAutoSetupCounter, c.m_bCounts ? 1 : 0);
        // An assertion rather than an expectation, because the block below uses the source pointer
        // and must not run if the source is gone.
        ASSERT_EQ(Exists(nID), c.m_bSourceStays);
        if (c.m_bSourceStays)
        {
            EXPECT_EQ(SensorOn(1, pSource), nullptr);
            // Removes the surviving source so that the next case has COM7 to itself.
            Manager()->DestroyRUDSource(nID, false);
        }
        // Only an interface dropped for bringing the document nothing is remembered as removed.
        EXPECT_EQ(Manager()->IsInterfaceWasPreviouslyRemoved(L"COM7"),
                  std::string(c.m_pWhat).starts_with("version") ||
                      std::string(c.m_pWhat).ends_with("trouble"));
    }
    // Cleared so that the last run returns -1 for want of an online source and not because of an
    // earlier condition.
    Manager()->m_nFirmwareUpdatesRunning = 0;
    Brain()->m_nManualSensorConfig = 0;
    for (GStdObject* pChild : GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer)->GetChildPtrList())
        if (auto* pSource = dynamic_cast<ZIDISimulatedSource*>(pChild))
            pSource->Disconnect();
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), -1) << "no online source";
}

// The file version is 3.0 in both cases, so only the required version decides: 2.0 brings the
// offer, 1.0 does not. The fixture answers that dialog with 0, and the run must still return 0 and
// set up channel 1.
TEST_F(ZIDIBrainAutoSetupTest, FirmwareTheProgramNeedsIsOfferedFirstAndDecliningGoesOn)
{
    // Behind the required version only: a set-up offers nothing that is merely newer.
    struct SCase
    {
        double m_fRequired;
        bool m_bOffered;
    };
    for (const SCase& c : {SCase{2.0, true}, SCase{1.0, false}})
    {
        SCOPED_TRACE(c.m_fRequired);
        m_vDialogs.clear();
        // Empties the channels, so the sensor found at the end comes from this pass.
        Manager()->RemoveAllSensors(0);
        m_pSource->m_bFirmwareUpdatable = true;
        m_pSource->m_fFirmwareFileVersion = 3.0;
        m_pSource->m_fRequiredFirmware = c.m_fRequired;
        m_pSource->PlugIn(1, 10);
        EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
        EXPECT_EQ(m_vDialogs,
                  c.m_bOffered ? std::vector<std::string>{"SelectNamesDlg"} : std::vector<std::string>{});
        EXPECT_NE(SensorOn(1), nullptr);
    }
}

// Five interfaces with different histories go through a single run. Online ones with a fixed
// sensor are dropped and remembered whether or not a sensor had been connected, the ones the user
// fills stay, and the offline fixed-sensor one is dropped without being remembered.
TEST_F(ZIDIBrainAutoSetupTest, InterfacesLeftWithoutSensorsGoUnlessTheUserFillsThem)
{
    // A counter above 0 makes this a later run, which resolves by the rules instead of asking.
    Manager()->m_nAutoSetupCounter = 1;
    struct SCase
    {
        const char* m_pWhat;
        bool m_bFixedSensor;
        bool m_bOffline;
        bool m_bHadSensor;
        bool m_bStays;
        bool m_bRemembered;
    };
    const SCase cases[] = {
        {"a fixed-sensor interface whose sensor went", true, false, true, false, true},
        {"a fixed-sensor interface that had none", true, false, false, false, true},
        {"an interface the user fills, emptied", false, false, true, true, false},
        {"an offline interface the user fills", false, true, false, true, false},
        {"an offline fixed-sensor interface", true, true, false, false, false},
    };
    struct SMade
    {
        // Points into the cases array, which outlives the list of made sources.
        const SCase* m_pCase;
        // ID and location are kept by value because the source itself may be gone when they are
        // checked.
        uint64_t m_nID;
        cppstring m_sLocation;
    };
    std::vector<SMade> vMade;
    for (const SCase& c : cases)
    {
        ZIDISimulatedSource* pSource = AddSource();
        // Numbered by position, port0, port1 and so on, so that remembering one interface cannot
        // be mistaken for remembering another.
        pSource->m_PortRef.m_sLocation = L"port" + std::to_wstring(vMade.size());
        if (c.m_bFixedSensor)
            pSource->m_sFixedSensorID = L"TMP";
        if (c.m_bHadSensor)
        {
            // The sensor is connected but never plugged in, so the channel reports nothing when
            // the run looks at it.
            ASSERT_TRUE(Connect(1, L"TMP", 10, false, pSource));
        }
        if (c.m_bOffline)
            pSource->SetOffline();
        vMade.push_back(SMade{&c, pSource->GetID(), pSource->m_PortRef.m_sLocation});
    }
    // The sensors that were there are unplugged now.
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    for (const SMade& made : vMade)
    {
        SCOPED_TRACE(made.m_pCase->m_pWhat);
        EXPECT_EQ(Exists(made.m_nID), made.m_pCase->m_bStays);
        EXPECT_EQ(Manager()->IsInterfaceWasPreviouslyRemoved(made.m_sLocation), made.m_pCase->m_bRemembered);
    }
}

// The document has TMP on channel 1 while the hardware reports only a sensor on channel 2. The
// first pass cancels the dialog and expects -1 with channel 2 still empty; the second accepts it
// and expects 0 with both channels filled.
TEST_F(ZIDIBrainAutoSetupTest, AMissingDocumentSensorAsksTheUserOnTheFirstRunOnly)
{
    for (long nAnswer : {0L, 1L})
    {
        SCOPED_TRACE(nAnswer);
        // Back to 0, so each pass counts as a first run and asks again.
        Manager()->m_nAutoSetupCounter = 0;
        ASSERT_TRUE(Connect(1, L"TMP", 10));
        m_vDialogs.clear();
        m_nDialogAnswer = nAnswer;
        // Nothing is on channel 1 any more; a voltage probe came on channel 2.
        m_pSource->Unplug(1);
        m_pSource->PlugIn(2, 2);
        EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), nAnswer == 1 ? 0 : -1);
        EXPECT_EQ(m_vDialogs, std::vector<std::string>{"SensorConflictDlg"});
        EXPECT_NE(SensorOn(1), nullptr) << "the dialog's decisions keep the document sensor";
        EXPECT_EQ(SensorOn(2) != nullptr, nAnswer == 1) << "a cancelled dialog changes nothing";
        EXPECT_FALSE(Manager()->m_bSensorConflictDialogRunning);
        // Clears both the sensors and the plugged probe, so the next pass starts from the same
        // state.
        Manager()->RemoveAllSensors(0);
        m_pSource->Unplug(2);
    }
    // A later run resolves by the rules: the identified document sensor that is not there is left.
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    m_vDialogs.clear();
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    EXPECT_TRUE(m_vDialogs.empty());
}

// With button 0 the file is used as it is: the run returns -1 and the source is destroyed. With
// button 1 it returns 0 and channel 1 gets its sensor. Either way the user is asked exactly once.
TEST_F(ZIDIBrainAutoSetupTest, ADocumentWithoutSensorsAsksWhetherToSetUpFromTheSensors)
{
    // The fixture marks the document as opened at startup, and such a document would be set up
    // without the question.
    Document()->m_bOpenedAtStartup = false;
    struct SCase
    {
        int m_nButton;
        bool m_bSetUp;
    };
    for (const SCase& c : {SCase{0, false}, SCase{1, true}})
    {
        SCOPED_TRACE(c.m_nButton);
        // The first case loses its source, so each one gets its own; assigning m_pSource also
        // redirects SensorOn.
        m_pSource = AddSource();
        m_pSource->PlugIn(1, 10);
        const uint64_t nID = m_pSource->GetID();
        Manager()->m_nAutoSetupCounter = 0;
        m_vAlerts.clear();
        m_Answer = [&c](const SAlertRequest& request)
        {
            EXPECT_EQ(request.m_sTitle, QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_CONFLICT_TITLE"));
            EXPECT_EQ(request.m_vButtons.size(), 2U);
            return c.m_nButton;
        };
        EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), c.m_bSetUp ? 0 : -1);
        EXPECT_EQ(m_vAlerts.size(), 1U);
        // The file used as it is keeps no interface that brings it nothing.
        ASSERT_EQ(Exists(nID), c.m_bSetUp);
        // The flag is tested first, so SensorOn is not called in the case where m_pSource no
        // longer exists.
        EXPECT_EQ(c.m_bSetUp && SensorOn(1) != nullptr, c.m_bSetUp);
    }
    // A starting document sets up without asking.
    Manager()->RemoveAllSensors(0);
    // The source from the second case still has its sensor plugged in; with the sensors removed
    // and the counter at 0, this is a first run again.
    Manager()->m_nAutoSetupCounter = 0;
    Document()->m_bOpenedAtStartup = true;
    m_vAlerts.clear();
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    EXPECT_TRUE(m_vAlerts.empty());
    EXPECT_NE(SensorOn(1), nullptr);
    EXPECT_FALSE(Document()->m_bOpenedAtStartup) << "only the first set-up is a starting document's";
}

// The removal is remembered for the sensor that was reported, not for the channel alone. Auto-ID
// 10 stays away after the user removes it, but auto-ID 11 on the same channel is set up as STMP.
TEST_F(ZIDIBrainAutoSetupTest, AChannelWhoseSensorTheUserRemovedStaysEmptyWhileThatSensorStays)
{
    m_pSource->PlugIn(1, 10);
    ASSERT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    ASSERT_TRUE(Manager()->UserRemoveSensor(m_pSource->GetID(), 1));
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    EXPECT_EQ(SensorOn(1), nullptr);
    // Another sensor on the channel is set up, and the memory is dropped.
    m_pSource->PlugIn(1, 11);
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    ASSERT_NE(SensorOn(1), nullptr);
    EXPECT_EQ(SensorOn(1)->m_SensorRecord.IDName, L"STMP");
    // Forgetting the removed channels sets the user's removal aside.
    ASSERT_TRUE(Manager()->UserRemoveSensor(m_pSource->GetID(), 1));
    // The same sensor with auto-ID 11 is still plugged in, so only the true argument, which
    // forgets removed channels, brings it back.
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(true), 0);
    EXPECT_NE(SensorOn(1), nullptr);
}

// The one decision says that only the document has a sensor, on channel 3, where nothing is
// reported. Resolving changes it in place to a match on that same channel with the name VP.
TEST_F(ZIDIBrainAutoSetupTest, DecisionsThatEmptyChannelsComeFirstInReverse)
{
    // A hand-chosen sensor on a channel that reports nothing keeps its place under the rules.
    Manager()->m_nAutoSetupCounter = 1;
    // Connected with auto-ID 0, as a sensor that was chosen by hand and not identified by the
    // hardware.
    ASSERT_TRUE(Connect(3, L"VP", 0));
    std::vector<SConflictMatch> vDecisions(1);
    vDecisions[0].m_nDocumentSourceID = m_pSource->GetID();
    vDecisions[0].m_nDocumentChannel = 3;
    vDecisions[0].m_nState = SConflictMatch::kDocumentSensorOnly;
    vDecisions[0].m_sDocumentIDName = L"VP";
    Manager()->ResolveAllConflicts(&vDecisions);
    // Guards the element access below and shows that resolving neither added nor dropped a
    // decision.
    ASSERT_EQ(vDecisions.size(), 1U);
    EXPECT_EQ(vDecisions[0].m_nState, SConflictMatch::kMatched);
    EXPECT_EQ(vDecisions[0].m_nConnectedChannel, 3U);
    EXPECT_EQ(vDecisions[0].m_sResolvedIDName, L"VP");
}

// Opening the document applies the list of source ID changes to its sensors. The sensor naming
// source 5 follows the change to the real source, while the one naming 77 finds no source and is
// removed, its column staying as ordinary data.
TEST_F(ZIDIBrainAutoSetupTest, ARenumberedSourceIsFollowedAndASensorOfNoSourceLeavesItsColumnsAsData)
{
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    ASSERT_TRUE(Connect(2, L"VP", 2));
    // Both pointers are fetched before the IDs change, because SensorOn looks a sensor up by its
    // source's ID.
    ZIDISensor* pFollowing = SensorOn(1);
    GColumn* pOrphan = MainColumn(SensorOn(2));
    // Gives the column data that must survive, since the empty columns of a removed sensor go with
    // it.
    pOrphan->AddValueCell(1.25);
    // The file said source 5, which was read back as this source; the second sensor's 77 names nothing.
    pFollowing->SetSourceID(5);
    SensorOn(2)->SetSourceID(77);
    // The pair runs from old to new: 5 in the file is now the ID of m_pSource.
    Manager()->m_vSourceIDChanges = {SStdIDPair{5, m_pSource->GetID()}};
    // Must exist before the message is sent in order to catch what the handling traces.
    StTraceCapture traces;
    Manager()->Message(GMsg::kDocumentOpened, nullptr);
    EXPECT_EQ(pFollowing->m_nSourceID, m_pSource->GetID());
    EXPECT_TRUE(Manager()->m_vSourceIDChanges.empty());
    // One of the two sensors is left, the one that was followed.
    EXPECT_EQ(Manager()->GetSensorPtrVector(cppstring(), 0).size(), 1U);
    EXPECT_NE(traces.Text().find(L"names no source"), cppstring::npos);
    // The column is released from its sensor and may now be deleted by the user.
    EXPECT_FALSE(pOrphan->m_bSensorColumn);
    EXPECT_TRUE(pOrphan->m_bAllowUserDelete);
    EXPECT_DOUBLE_EQ(pOrphan->GetCell(0).m_fValue, 1.25) << "the data stays";
}

// Two offline sources carry different output settings, waveform 2 at frequency 5 and waveform 3.
// The live source must end with the first pair and be started once, not once for each offline
// source.
TEST_F(ZIDIBrainAutoSetupTest, AnalogOutputOfOfflineSourcesMovesToTheLiveOnes)
{
    // The live source is marked as capable of analog output as well, since it is to receive the
    // settings.
    m_pSource->m_bAnalogOutCapable = true;
    ZIDISimulatedSource* pFirstFile = AddSource();
    ZIDISimulatedSource* pSecondFile = AddSource();
    for (ZIDISimulatedSource* pFile : {pFirstFile, pSecondFile})
    {
        pFile->m_bAnalogOutCapable = true;
        pFile->SetOffline();
    }
    pFirstFile->m_AnalogOut.m_nWaveform = 2;
    pFirstFile->m_AnalogOut.m_fFrequency = 5;
    pSecondFile->m_AnalogOut.m_nWaveform = 3;
    Manager()->ReconcileAnalogOutFromFile();
    EXPECT_EQ(m_pSource->m_nAnalogOutsStarted, 1);
    EXPECT_EQ(m_pSource->m_AnalogOut.m_nWaveform, 2) << "only the first offline source's settings";
    EXPECT_DOUBLE_EQ(m_pSource->m_AnalogOut.m_fFrequency, 5);
}

// Two online sources and one offline source are asked under three combinations of keeping a copy
// and of stored data having been taken. The result has one list per online source in order of
// creation, and the kept copies hold what the channels reported, even where the returned list is
// blanked.
TEST_F(ZIDIBrainAutoSetupTest, AutoIDOfAllSourcesGivesOneListPerOnlineSourceInOrder)
{
    ZIDISimulatedSource* pSecond = AddSource();
    pSecond->m_bDisableSensorOnRemote = true;
    ZIDISimulatedSource* pOffline = AddSource();
    // A default port reference takes the source offline; its plugged sensor would otherwise add a
    // third list.
    pOffline->m_PortRef = GPortRef();
    pOffline->PlugIn(1, 10);
    m_pSource->PlugIn(1, 10);
    pSecond->PlugIn(2, 2);
    struct SCase
    {
        bool m_bKeepCopy;
        bool m_bRemoteDataTaken;
    };
    for (const SCase& c : {SCase{false, false}, SCase{true, false}, SCase{true, true}})
    {
        // Emptied before each pass, so the sizes checked later show only what this pass stored.
        m_pSource->SetAutoIDValuesCopy({});
        pSecond->SetAutoIDValuesCopy({});
        // Starts with five lists, so a result of two shows that the call sets the size itself and
        // does not append.
        ZIDIBrain::ChannelSensorLists vDetected(5);
        Manager()->AutoIDAllSources(&vDetected, c.m_bKeepCopy, c.m_bRemoteDataTaken);
        ASSERT_EQ(vDetected.size(), 2u) << "the offline source reports nothing";
        ASSERT_EQ(vDetected[0].size(), 1u);
        EXPECT_EQ(vDetected[0][0].m_sSensorIDName, L"TMP");
        ASSERT_EQ(vDetected[1].size(), 1u);
        // The entry for channel 2 remains even when its sensor is disabled; only its name and
        // auto-ID are blanked.
        EXPECT_EQ(vDetected[1][0].m_nChannel, 2u);
        // Once stored runs were taken, a source that disables its sensors then reports none.
        EXPECT_EQ(vDetected[1][0].m_sSensorIDName, c.m_bRemoteDataTaken ? L"" : L"VP")
            << c.m_bRemoteDataTaken;
        EXPECT_EQ(vDetected[1][0].m_nAutoIDValue, c.m_bRemoteDataTaken ? 0 : 2) << c.m_bRemoteDataTaken;
        // The copy each source keeps is what its channels said.
        EXPECT_EQ(m_pSource->GetAutoIDValuesCopy().size(), c.m_bKeepCopy ? 1u : 0u);
        const std::vector<ZUZEChannelSensor> vKept = pSecond->GetAutoIDValuesCopy();
        ASSERT_EQ(vKept.size(), c.m_bKeepCopy ? 1u : 0u);
        if (c.m_bKeepCopy)
        {
            // Still 2 in the pass where the returned list says 0, so the copy is independent of
            // the blanking.
            EXPECT_EQ(vKept[0].m_nAutoIDValue, 2);
        }
    }
    // Again five lists go in, and two come back, one for each online source.
    ZIDIBrain::ChannelSensorLists vBuiltIn(5);
    Manager()->AutoIDAllBuiltInSources(&vBuiltIn);
    EXPECT_EQ(vBuiltIn.size(), 2u);
}
} // namespace
