// The full-size handhelds: models and channel types, built-in channels and their markers on the unit, the
// device ID, the microphone's sampling rates and the handlers a collection gets.
#include "Base/QBXResourceStrings.h"
#include "FullSizeFixture.h"
#include "Handheld/ZIDICollectHandlerTrekpadAudio.h"
#include "Handheld/ZIDICollectHandlerTrekpadRT.h"
#include "Handheld/ZIDITrekpad2Source.h"
#include "Support/Base/BaseTest.h"
#include "Support/StTraceCapture.h"

#include <cmath>

namespace
{
// Fixture for the tests that need a unit already open. The source m_pSource and the simulated
// files m_pFiles behind it come from the base fixture; the helpers here put a sensor on a channel
// and a system version on the unit.
class ZIDITrekpadSourceTest : public FullSizeFixture
{
protected:
    // Checks with EXPECT because an ASSERT returns without a value and so needs a void function.
    // If the connection is refused, the lookup still runs and the caller gets whatever stands on
    // the channel.
    ZIDISensor* Connected(const wchar_t* pIDName, uint64_t nChannel)
    {
        EXPECT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), nChannel, pIDName, 0, false));
        return Manager()->GetSensorForChannelIndex(m_pSource->GetID(), nChannel);
    }
    // The version goes first on the line of the update log, and CheckVersionInNeedOfUpdate then
    // makes the source read it. A failed ASSERT leaves only this helper: the calling test goes on
    // with the old version.
    void WriteVersion(const std::string& sVersion)
    {
        ASSERT_TRUE(m_pFiles->WriteFile("/etc/update-log", sVersion + " 2026-01-01 update\n"));
        ASSERT_TRUE(m_pSource->CheckVersionInNeedOfUpdate());
    }
};
} // namespace

TEST(ZIDITrekpadModelsTest, EachModelAnswersItsChannelTypes)
{
    // Built without a server and never opened, so the values checked are those a source has from
    // its construction.
    ZIDITrekpadOneSource first(nullptr);
    ZIDITrekpad2Source second(nullptr);
    EXPECT_EQ(first.m_eStdType, kStdObjectTypeSourceRUDTrekpad);
    EXPECT_EQ(second.m_eStdType, kStdObjectTypeSourceRUDTrekpadTwo);
    EXPECT_EQ(first.GetNumAnalogChannels(), 4u);
    EXPECT_EQ(second.GetNumAnalogChannels(), 3u);
    const int64_t firstTypes[] = {0, 0, 0, 0, 1, 1, 0, 0};
    const int64_t secondTypes[] = {0, 0, 0, 2, 1, 1, 0, 0};
    // Channels count from 1 and the arrays from 0. The models differ at channel 4 alone, 0 against
    // 2, which goes with the 4 and 3 analog channels above.
    for (unsigned long nChannel = 1; nChannel <= 8; ++nChannel)
    {
        EXPECT_EQ(first.RUDGetChannelType(nChannel), firstTypes[nChannel - 1]) << nChannel;
        EXPECT_EQ(second.RUDGetChannelType(nChannel), secondTypes[nChannel - 1]) << nChannel;
    }
}

TEST(ZIDITrekpadModelsTest, OnlyTheExactTextOnEnablesABuiltInByDefault)
{
    struct SCase
    {
        const wchar_t* pText;
        bool bEnabled;
    };
    for (const SCase& c :
         {SCase{L"on", true}, SCase{L"On", false}, SCase{L"off", false}, SCase{L"on ", false}})
    {
        // Both texts are in place before the source is built and outlive it, since locals go in
        // reverse order. So it does not matter whether the source reads them when built or when
        // asked.
        StResourceText temperature(L"IDSX_TREKPAD_DEFAULT_BUILTIN_TEMP", cppstring(c.pText));
        StResourceText audio(L"IDSX_TREKPAD_DEFAULT_BUILTIN_AUDIO", cppstring(c.pText));
        ZIDITrekpadOneSource source(nullptr);
        EXPECT_EQ(source.IsBuiltInChannelEnabled(7), c.bEnabled) << c.pText;
        EXPECT_EQ(source.IsBuiltInChannelEnabled(8), c.bEnabled) << c.pText;
        // A channel outside the table reads off.
        EXPECT_FALSE(source.IsBuiltInChannelEnabled(3));
    }
}

TEST(ZIDITrekpadModelsTest, TheMicrophoneIsTheFirstAudioChannel)
{
    // Channel 8 becomes audio channel 1; the other channels tried come back unchanged.
    EXPECT_EQ(ZIDITrekpadSource::ConvertTallyscopeChannelToAudioChannel(8), 1);
    EXPECT_EQ(ZIDITrekpadSource::ConvertTallyscopeChannelToAudioChannel(3), 3);
    EXPECT_EQ(ZIDITrekpadSource::ConvertTallyscopeChannelToAudioChannel(7), 7);
}

TEST(ZIDITrekpadModelsTest, TheMicrophoneSamplesAtTheRateItHasForTheOneAsked)
{
    struct SCase
    {
        double fRequestedRate;
        double fUsedRate;
    };
    // The function takes and returns an interval, hence the reciprocals. The pairs sit on both
    // sides of a limit: 8999 still gives 8000 and 9000 gives 11025. The rate used is not the
    // nearest one: 12000 gets 22050 although 11025 is closer. Requests beyond the ends get the end
    // rates, 1000 the 8000 and 100000 the 48000.
    for (const SCase& c :
         {SCase{1000, 8000}, SCase{8999, 8000}, SCase{9000, 11025}, SCase{10000, 11025}, SCase{12000, 22050},
          SCase{24000, 44100}, SCase{45999, 44100}, SCase{46000, 48000}, SCase{100000, 48000}})
        EXPECT_DOUBLE_EQ(ZIDITrekpadSource::GetActualDeltaTAudio(1.0 / c.fRequestedRate), 1.0 / c.fUsedRate)
            << c.fRequestedRate;
}

TEST(ZIDITrekpadModelsTest, TheGeneratorStartsStoppedAndMovesOnlyThroughPlaying)
{
    ZIDITrekpadOneSource source(nullptr);
    // A reference, so the changes below act on the source's own state machine.
    GStateMachine<EFGenPlayState>& play = source.m_FGenPlayState;
    EXPECT_EQ(play.m_eCurrentState, kFGenPlayStateStopped);
    // IsTransitionAllowed only asks and leaves the state alone, so the first ChangeState still
    // starts from stopped. From paused the way to stopped leads through playing again.
    EXPECT_FALSE(play.IsTransitionAllowed(kFGenPlayStatePaused));
    EXPECT_TRUE(play.ChangeState(kFGenPlayStatePlaying));
    EXPECT_TRUE(play.ChangeState(kFGenPlayStatePaused));
    EXPECT_FALSE(play.IsTransitionAllowed(kFGenPlayStateStopped));
    EXPECT_TRUE(play.ChangeState(kFGenPlayStatePlaying));
    EXPECT_TRUE(play.ChangeState(kFGenPlayStateStopped));
    EXPECT_EQ(source.m_sBrowseFolder, L"/" + ZIDITrekpadSource::ksTrekpadData + L"/");
}

TEST_F(ZIDITrekpadSourceTest, OpeningMakesTheMarkerFoldersAndReadsTheBuiltInsFromThem)
{
    // The base fixture has opened m_pSource by now, so the folders must be there without any step
    // here.
    EXPECT_TRUE(m_pFiles->Exists(MarkerFolder()));
    EXPECT_TRUE(m_pFiles->Exists(DeviceIDFolder()));
    EXPECT_TRUE(m_pFiles->Exists(
        Narrow(ZIDITrekpadSource::ksRootFolderName + ZIDITrekpadSource::ksRemoteFolderName)));
    // The unit's markers replace the defaults: a fresh unit has none.
    EXPECT_FALSE(m_pSource->IsBuiltInChannelEnabled(7));
    EXPECT_FALSE(m_pSource->IsBuiltInChannelEnabled(8));

    // A unit whose markers name only the microphone.
    auto pOther = Plug(5, "other", kTrekpadDeviceOriginal);
    // The marker is a folder named after the sensor. It has to exist before AddSource, because the
    // markers are read while the source opens.
    ASSERT_TRUE(pOther->Files()->MakeFolder(MarkerFolder() + "HBIMIC"));
    auto* pSource = AddSource<ZIDITrekpadOneSource>("other");
    EXPECT_FALSE(pSource->IsBuiltInChannelEnabled(7));
    EXPECT_TRUE(pSource->IsBuiltInChannelEnabled(8));
    // Folders that exist are not made again.
    pOther->Files()->ClearCommands();
    // The reopening runs against a cleared command list. Creating a folder would show there as
    // code 170, which the next test counts.
    pSource->CloseDevice();
    GPortRef port = PortOf("other");
    ASSERT_EQ(pSource->OpenDevice(&port), 0);
    for (const uint8_t nCode : pOther->Files()->CommandCodes())
        EXPECT_EQ(nCode, 164);
}

TEST_F(ZIDITrekpadSourceTest, OpeningStopsMakingFoldersAtTheFirstFailureAndReadsNoMarkers)
{
    auto pOther = Plug(5, "other", kTrekpadDeviceOriginal);
    // Set before AddSource, since opening is what sends the folder commands. Code 170 creates a
    // folder, and here it fails.
    pOther->Files()->SetFault(GSimulatedHandheldFiles::kFaultFailCommand, 170);
    StTraceCapture traces;
    auto* pSource = AddSource<ZIDITrekpadOneSource>("other");
    size_t nCreates = 0;
    for (const uint8_t nCode : pOther->Files()->CommandCodes())
        nCreates += nCode == 170 ? 1 : 0;
    // A successful opening makes three folders, so a single create shows that the first failure
    // ended the work. The temperature being on below proves that no markers were read: this unit
    // has none, and reading them would have turned it off.
    EXPECT_EQ(nCreates, 1u);
    EXPECT_EQ(traces.Count(L"Problem in TPCreateFolder"), 1u);
    EXPECT_TRUE(pSource->m_bTroubleCommunicating.load());
    // The defaults stand.
    EXPECT_TRUE(pSource->IsBuiltInChannelEnabled(7));
}

TEST_F(ZIDITrekpadSourceTest, TheUsersBuiltInChoiceIsKeptOnTheUnitForTheNextOpen)
{
    // The microphone on, the temperature off: the next open must read both so.
    m_pSource->SetChannelCollecting(8, true);
    m_pSource->SetChannelCollecting(7, false);
    // The marker appears with the call itself, not at the close, so the choice is on the unit
    // before the source goes.
    EXPECT_TRUE(m_pFiles->Exists(MarkerFolder() + "HBIMIC"));
    EXPECT_FALSE(m_pFiles->Exists(MarkerFolder() + "HBITMP"));
    m_pSource->CloseDevice();
    GPortRef port = PortOf("first");
    ASSERT_EQ(m_pSource->OpenDevice(&port), 0);
    EXPECT_FALSE(m_pSource->IsBuiltInChannelEnabled(7));
    EXPECT_TRUE(m_pSource->IsBuiltInChannelEnabled(8));

    // Both on, then the temperature off again.
    m_pSource->SetChannelCollecting(7, true);
    EXPECT_TRUE(m_pFiles->Exists(MarkerFolder() + "HBITMP"));
    // Turning one built-in off removes its own marker and must leave that of the other.
    m_pSource->SetChannelCollecting(7, false);
    EXPECT_FALSE(m_pFiles->Exists(MarkerFolder() + "HBITMP"));
    EXPECT_TRUE(m_pFiles->Exists(MarkerFolder() + "HBIMIC"));
    // A channel that is not built in changes nothing.
    m_pFiles->ClearCommands();
    m_pSource->SetChannelCollecting(2, true);
    EXPECT_TRUE(m_pFiles->Commands().empty());
}

TEST_F(ZIDITrekpadSourceTest, TheBuiltInsFollowTheSensorsPresent)
{
    // Only channel 8 gets a sensor. MatchEnabledFlagWithSensors then derives both flags from the
    // sensors, 8 on and 7 off, and brings the markers into line.
    Connected(L"HBIMIC", 8);
    m_pSource->MatchEnabledFlagWithSensors();
    EXPECT_FALSE(m_pSource->IsBuiltInChannelEnabled(7));
    EXPECT_TRUE(m_pSource->IsBuiltInChannelEnabled(8));
    EXPECT_TRUE(m_pFiles->Exists(MarkerFolder() + "HBIMIC"));
    EXPECT_FALSE(m_pFiles->Exists(MarkerFolder() + "HBITMP"));
    // Deleting the channel's sensor clears its flag and tells the unit nothing.
    m_pFiles->ClearCommands();
    // As no command is sent, the marker stays on the unit, and the next open would read the
    // microphone as on again.
    m_pSource->DeleteSensorInChannel(8);
    EXPECT_FALSE(m_pSource->IsBuiltInChannelEnabled(8));
    EXPECT_TRUE(m_pFiles->Commands().empty());
}

TEST_F(ZIDITrekpadSourceTest, AnOfflineSourceConnectsTheBuiltInsEnabledByDefault)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    auto* pOffline = new ZIDITrekpadOneSource(pServer);
    pServer->AddNewSource(pOffline);
    // Turns the default flags into sensors without any device: the temperature is on by default
    // and gets one, the microphone is off and gets none.
    pOffline->AddOfflineSensors();
    const ZIDISensor* pTemperature = Manager()->GetSensorForChannelIndex(pOffline->GetID(), 7);
    ASSERT_NE(pTemperature, nullptr);
    EXPECT_EQ(pTemperature->m_SensorRecord.IDName, L"HBITMP");
    EXPECT_EQ(Manager()->GetSensorForChannelIndex(pOffline->GetID(), 8), nullptr);
    // Without a port nothing goes to a unit, and nothing fails loudly.
    std::vector<SFileFolderInfo> vList;
    // False alone therefore does not mean that a unit failed. The trouble flag is what tells the
    // two apart.
    EXPECT_FALSE(pOffline->TPListFolderContents(L"/", &vList));
    EXPECT_FALSE(pOffline->m_bTroubleCommunicating.load());
}

TEST_F(ZIDITrekpadSourceTest, TheDeviceIDIsTheOneFolderInItsFolder)
{
    EXPECT_EQ(m_pSource->GetDeviceID(), L"");
    // Two folders put there past the source, so that SetDeviceID has more than one old ID to
    // remove.
    ASSERT_TRUE(m_pFiles->MakeFolder(DeviceIDFolder() + "old one"));
    ASSERT_TRUE(m_pFiles->MakeFolder(DeviceIDFolder() + "old two"));
    m_pSource->SetDeviceID(L"Bench 3");
    std::vector<SFileFolderInfo> vList;
    ASSERT_TRUE(m_pSource->ListSingleTPFolderContents(Wide(DeviceIDFolder()), &vList));
    EXPECT_EQ(vList, (std::vector<SFileFolderInfo>{{L"Bench 3", 0x74}}));
    EXPECT_EQ(m_pSource->GetDeviceID(), L"Bench 3");
}

TEST_F(ZIDITrekpadSourceTest, ADeviceIDThatIsNoPlainNameIsRefusedBeforeAnythingIsDeleted)
{
    ASSERT_TRUE(m_pFiles->MakeFolder(DeviceIDFolder() + "kept"));
    m_pFiles->ClearCommands();
    // The names refused hold a separator of either kind, are one of the two dot names, are empty,
    // or are too long at 300 characters. Setting an ID deletes the old ones, so a refusal that
    // came later would leave the unit without any.
    for (const cppstring& sID : {cppstring(L"../BuiltIn"), cppstring(L"a/b"), cppstring(L".."),
                                 cppstring(L"."), cppstring(L""), cppstring(L"a\\b"), cppstring(300, L'x')})
    {
        StTraceCapture traces;
        m_pSource->SetDeviceID(sID);
        EXPECT_EQ(traces.Count(L"Device ID refused"), 1u) << Narrow(sID);
    }
    // One look after the loop covers all seven names, as the list is not cleared in between. It
    // comes before GetDeviceID so that a query cannot add to the list.
    EXPECT_TRUE(m_pFiles->Commands().empty());
    EXPECT_EQ(m_pSource->GetDeviceID(), L"kept");
    EXPECT_TRUE(m_pFiles->Exists(MarkerFolder()));
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}

TEST_F(ZIDITrekpadSourceTest, TheMicrophoneIsOfferedFromTheRequiredSystemVersionOn)
{
    EXPECT_TRUE(m_pSource->IsBuiltInChannelSupported(7));
    EXPECT_FALSE(m_pSource->IsBuiltInChannelSupported(3));
    WriteVersion("1.2.9.9");
    EXPECT_FALSE(m_pSource->IsAudioCapable());
    EXPECT_FALSE(m_pSource->IsBuiltInChannelSupported(8));
    WriteVersion("1.3.0.0");
    EXPECT_TRUE(m_pSource->IsAudioCapable());
    EXPECT_TRUE(m_pSource->IsBuiltInChannelSupported(8));
    EXPECT_EQ(m_pSource->m_sFirmwareVersion, GVersion(L"1.3.0.0").GetTruncatedString(1));
}

TEST_F(ZIDITrekpadSourceTest, AnUnreadableVersionFailsTheConnectionOnlyWhenUpdatesAreForced)
{
    // A known value to start from, so that a failed read which overwrote it would show. This test
    // writes no update log, which is why both passes find no version.
    m_pSource->m_SystemVersion.SetString(L"2.0.0.0");
    for (const wchar_t* pForce : {L"0", L"1"})
    {
        StResourceText force(L"IDSX_HBI_FORCE_UPDATE_ON_DOWNGRADE_UMBRELLA_VERSION", cppstring(pForce));
        StTraceCapture traces;
        // True lets the connection go on, false fails it. Text 0 gives true and text 1 false,
        // though the trace is the same for both.
        EXPECT_EQ(m_pSource->CheckVersionInNeedOfUpdate(), cppstring(pForce) != L"1");
        EXPECT_EQ(traces.Count(L"*** Could not get proper version."), 1u);
        // Nothing is recorded.
        EXPECT_EQ(m_pSource->m_SystemVersion, GVersion(L"2.0.0.0"));
    }
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}

TEST_F(ZIDITrekpadSourceTest, TheMicrophoneAloneHasOnlyItsHandlerAndWithAnotherSensorBothCollect)
{
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    // 10000 samples per second is a rate the microphone does not have; it uses 11025, as checked
    // below.
    pRecord->m_fDeltaT = 1.0 / 10000;
    Connected(L"HBIMIC", 8);
    m_pSource->RUDCreateCollectHandler();
    ASSERT_EQ(m_pSource->m_vCollectHandlers.size(), 1u);
    auto* pAudio = dynamic_cast<ZIDICollectHandlerTrekpadAudio*>(m_pSource->m_vCollectHandlers[0]);
    ASSERT_NE(pAudio, nullptr);
    EXPECT_TRUE(pAudio->ResponsibleForAutoID());
    EXPECT_TRUE(m_pSource->TrekpadCollectHandlerAudioPresent());
    EXPECT_NE(m_pSource->GetHBIOAudioDeviceHandle(false), nullptr);
    EXPECT_DOUBLE_EQ(m_pSource->GetActualDeltaTUsed(*pRecord), 1.0 / 11025);
    EXPECT_EQ(m_pSource->RUDGetFirstNonBuiltinCollectHandlerPtr(), nullptr);

    Connected(L"VP", 1);
    // The handlers are built anew, not added to: the count goes from 1 to 2, not to 3. The audio
    // handler has to be fetched again, and it now leaves the auto-ID to the other one.
    m_pSource->RUDCreateCollectHandler();
    ASSERT_EQ(m_pSource->m_vCollectHandlers.size(), 2u);
    // The order matters: the family's handler comes first and the audio handler second.
    EXPECT_NE(dynamic_cast<ZIDICollectHandlerTrekpadRT*>(m_pSource->m_vCollectHandlers[0]), nullptr);
    pAudio = dynamic_cast<ZIDICollectHandlerTrekpadAudio*>(m_pSource->m_vCollectHandlers[1]);
    ASSERT_NE(pAudio, nullptr);
    EXPECT_FALSE(pAudio->ResponsibleForAutoID());
    EXPECT_EQ(m_pSource->RUDGetFirstNonBuiltinCollectHandlerPtr(), m_pSource->m_vCollectHandlers[0]);
    // In an event mode the interval is the unit's own.
    pRecord->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    // The handlers are the same as before. The changed mode alone takes the audio interval out of
    // use.
    EXPECT_NE(m_pSource->GetActualDeltaTUsed(*pRecord), 1.0 / 11025);
}

TEST_F(ZIDITrekpadSourceTest, WithoutTheMicrophoneTheFamilysHandlerCollectsAlone)
{
    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeTimeBased;
    Manager()->GetCollectionRecord(true)->m_fDeltaT = 0.01;
    Connected(L"VP", 1);
    // With nothing on channel 8 neither an audio handler nor an audio device handle comes into
    // being. The two checks at the end ask for each separately.
    m_pSource->RUDCreateCollectHandler();
    ASSERT_EQ(m_pSource->m_vCollectHandlers.size(), 1u);
    EXPECT_NE(dynamic_cast<ZIDICollectHandlerTrekpadRT*>(m_pSource->m_vCollectHandlers[0]), nullptr);
    EXPECT_FALSE(m_pSource->TrekpadCollectHandlerAudioPresent());
    EXPECT_EQ(m_pSource->GetHBIOAudioDeviceHandle(false), nullptr);
}
