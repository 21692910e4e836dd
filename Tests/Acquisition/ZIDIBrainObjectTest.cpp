/*
 * Tests the manager as part of the application: its timers, the question before quitting, the
 * table that leads from attached sensors to files, its element in a saved document and its debug
 * trace. Tests that count ticks put a RecordingBrain in the application's place, move a virtual
 * clock and read the noted arrivals; the clock has to exist before that manager is made. Table
 * tests write a small text file, load it and look at the entries or at the file chosen. Element
 * tests write to and read from strings.
 */
#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/TestRecorders.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "FileFormat/GFileIO.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A manager that notes every message it is sent, with the 32-bit time stamp of its arrival.
class RecordingBrain : public ZIDIBrain
{
public:
    using ZIDIBrain::ZIDIBrain;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // Noted before the message is handled, so a tick counts whatever its handling does. The
        // stamp is cut to 32 bits, so differences between arrivals must be taken in unsigned
        // 32-bit arithmetic.
        m_Arrivals[eMessage].push_back(static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()));
        return ZIDIBrain::Message(eMessage, pData);
    }

    std::size_t Count(GMsg::EMessage eMessage) const
    {
        const auto it = m_Arrivals.find(eMessage);
        return it == m_Arrivals.end() ? 0 : it->second.size();
    }

    std::map<GMsg::EMessage, std::vector<uint32_t>> m_Arrivals;
};

class ZIDIBrainObjectTest : public TallyscopeTest
{
protected:
    // A fresh manager in place of the application's, made on the clock in place.
    RecordingBrain* ReplaceManager()
    {
        // The old manager goes before the new one is made, so nothing may ask the application for
        // its manager until the assignment below.
        delete Brain()->m_pRUDBrain;
        auto* pManager = new RecordingBrain(Brain());
        Brain()->m_pRUDBrain = pManager; // the application object deletes it
        return pManager;
    }

    static void StartTimers(ZIDIBrain& manager)
    {
        manager.m_LiveReadoutTimer.OSStartTimer();
        manager.m_CollectionUpdateTimer.OSStartTimer();
        manager.m_AveragingTimer.OSStartTimer();
        // This timer must not exist yet, as a second start ends the program. A manager fresh from
        // ReplaceManager has none, while the application's own already does.
        manager.StartOpenAutoIDFileTimer(5000);
    }

    ZIDISensor* AddSensor(ZIDIBrain& manager, int32_t nAutoID, bool bDigital)
    {
        auto* pSensor = new ZIDISensor();
        pSensor->m_SensorRecord.NumAutoIDs = 1;
        pSensor->m_SensorRecord.BaseID = nAutoID;
        // A digital sensor counts with the negative of its auto-ID when files are matched, so 10
        // becomes -10.
        pSensor->m_SensorRecord.ChannelKind = bDigital ? 1 : 0;
        pSensor->m_pParent = &manager;
        manager.InsertObject(pSensor, 0, true);
        return pSensor;
    }
};

TEST_F(ZIDIBrainObjectTest, TheApplicationAsksForTheAutoIDFileAfterFiveSeconds)
{
    const ZIDIBrain* pManager = DevUZABrain(true);
    ASSERT_NE(pManager->m_pAutoIDFileTimer, nullptr);
    EXPECT_EQ(pManager->m_pAutoIDFileTimer->m_nInterval, 5000);
    EXPECT_TRUE(pManager->m_pAutoIDFileTimer->IsRunning());
    EXPECT_TRUE(pManager->m_BatteryTimer.IsRunning());
    EXPECT_EQ(pManager->m_BatteryTimer.m_nInterval, 15 * 60 * 1000);
    EXPECT_FALSE(pManager->m_LiveReadoutTimer.IsRunning());
    EXPECT_TRUE(pManager->m_bSettingsAreDefault);
    EXPECT_EQ(pManager->GetTriggerPtr(), &pManager->GetCollectionRecord(true)->m_Trigger);
}

// A message with the interval expected between its arrivals and their number in ten seconds. With
// 0 ticks the interval is not looked at.
struct STimerCase
{
    GMsg::EMessage eMessage;
    uint32_t nIntervalMs;
    std::size_t nTicksInTenSeconds;
};

void PrintTo(const STimerCase& c, std::ostream* pOut)
{
    *pOut << "message " << c.eMessage;
}

class ZIDIBrainTimerTest : public ZIDIBrainObjectTest, public testing::WithParamInterface<STimerCase>
{
};

TEST_P(ZIDIBrainTimerTest, EachTimerFiresAtItsInterval)
{
    // The 32-bit stamp wraps on the way.
    StVirtualClock clock(0xFFFFFFFFu - 2500);
    RecordingBrain* pManager = ReplaceManager();
    StartTimers(*pManager);
    clock.AdvanceBy(10000);
    const STimerCase& c = GetParam();
    const std::vector<uint32_t>& vArrivals = pManager->m_Arrivals[c.eMessage];
    ASSERT_EQ(vArrivals.size(), c.nTicksInTenSeconds);
    uint32_t nPrevious = 0xFFFFFFFFu - 2500;
    for (uint32_t nArrival : vArrivals)
    {
        // Unsigned subtraction stays right over the wrap: the live readout tick at 2500 ms has the
        // stamp 0xFFFFFFFF, the next one 499, and 499 - 0xFFFFFFFF is 500 in 32 bits.
        EXPECT_EQ(static_cast<uint32_t>(nArrival - nPrevious), c.nIntervalMs);
        nPrevious = nArrival;
    }
}

// For the repeating timers the counts are 10000 ms divided by the interval, as in 10000 / 5 =
// 2000. The battery timer runs too, but its first tick is 15 minutes away.
INSTANTIATE_TEST_SUITE_P(Timers, ZIDIBrainTimerTest,
                         testing::Values(STimerCase{GMsg::kLiveReadoutTick, 500, 20},
                                         STimerCase{GMsg::kCollectionUpdateTick, 5, 2000},
                                         STimerCase{GMsg::kAveragingTick, 1000, 10},
                                         // The auto-ID file timer fires once.
                                         STimerCase{GMsg::kAutoIDFileTick, 5000, 1},
                                         STimerCase{GMsg::kBatteryCheckTick, 0, 0}));

TEST_F(ZIDIBrainObjectTest, BatteryMinutesComeFromTheStringsFile)
{
    StVirtualClock clock;
    // The interval is read when the manager is made, so the text is replaced first. Half a minute
    // gives 30000 ms, and the two steps of the clock, 29999 and then 1, show that the tick comes
    // neither early nor late.
    StResourceText minutes(L"IDSX_BATTERY_STATUS_TIMER_MIN", cppstring(L"0.5"));
    RecordingBrain* pManager = ReplaceManager();
    EXPECT_EQ(pManager->m_BatteryTimer.m_nInterval, 30000);
    clock.AdvanceBy(29999);
    EXPECT_EQ(pManager->Count(GMsg::kBatteryCheckTick), 0u);
    clock.AdvanceBy(1);
    EXPECT_EQ(pManager->Count(GMsg::kBatteryCheckTick), 1u);
}

TEST_F(ZIDIBrainObjectTest, StopEverythingStopsTheCollectionReadoutAndOneShotTimers)
{
    StVirtualClock clock;
    RecordingBrain* pManager = ReplaceManager();
    StartTimers(*pManager);
    pManager->m_pLaunchTimer = std::make_unique<GQBXTimer>();
    pManager->m_pLaunchTimer->Initialize(ZIDIBrain::kLaunchIntervalMs, pManager, GMsg::kLaunchTimerTick,
                                         nullptr);
    pManager->m_pLaunchTimer->OSStartTimer();
    pManager->m_bCollecting = true;
    clock.AdvanceBy(10);
    pManager->StopEverything();
    // The 10 ms before the stop let the 5 ms collection timer tick, so its arrivals are cleared
    // before counting. The 20 s that follow are longer than the readout, collection, averaging and
    // auto-ID intervals, so a timer left running would show.
    pManager->m_Arrivals.clear();
    clock.AdvanceBy(20000);
    EXPECT_FALSE(pManager->m_bCollecting);
    EXPECT_EQ(pManager->m_pLaunchTimer, nullptr);
    EXPECT_EQ(pManager->m_pAutoIDFileTimer, nullptr);
    for (GMsg::EMessage eMessage :
         {GMsg::kLiveReadoutTick, GMsg::kCollectionUpdateTick, GMsg::kAutoIDFileTick, GMsg::kLaunchTimerTick})
        EXPECT_EQ(pManager->Count(eMessage), 0u) << eMessage;
    // A running collection's stop ends the averaging of a keep too.
    EXPECT_EQ(pManager->Count(GMsg::kAveragingTick), 0u);
    // Harmless a second time.
    pManager->StopEverything();
}

TEST_F(ZIDIBrainObjectTest, AManagerGoneWithItsTimersRunningHearsNoMoreTicks)
{
    StVirtualClock clock;
    RecordingBrain* pManager = ReplaceManager();
    StartTimers(*pManager);
    clock.AdvanceBy(1000);
    delete pManager;
    // The application's pointer is cleared while the clock runs on, and a new manager is put in
    // place at the end for the application to delete. A tick sent to the deleted one would reach
    // freed memory.
    Brain()->m_pRUDBrain = nullptr;
    clock.AdvanceBy(20000);
    Brain()->m_pRUDBrain = new ZIDIBrain(Brain());
}

TEST_F(ZIDIBrainObjectTest, MessageOfStopTheAutoIDFileTimerStopsIt)
{
    ZIDIBrain* pManager = DevUZABrain(true);
    EXPECT_EQ(pManager->Message(GMsg::kStopAutoIDFileTimer, nullptr), 0);
    EXPECT_EQ(pManager->m_pAutoIDFileTimer, nullptr);
    pManager->StartOpenAutoIDFileTimer(250);
    EXPECT_EQ(pManager->m_pAutoIDFileTimer->m_nInterval, 250);
    // A second timer at once is a programming error.
    EXPECT_EXIT(pManager->StartOpenAutoIDFileTimer(5000), testing::ExitedWithCode(1), "");
}

TEST_F(ZIDIBrainObjectTest, ASleepOfTheMainThreadMovesVirtualTimeWithoutFiringTimers)
{
    StVirtualClock clock;
    RecordingBrain* pManager = ReplaceManager();
    StartTimers(*pManager);
    const int64_t nBefore = GTimeUtils::OSGetTimeStamp();
    const int64_t nWallBefore = GTimeUtils::OSTime();
    // The sleep moves the stamp by 2000 ms and the wall time by 2 s, but timers fire only when the
    // clock's loop runs, so none has ticked yet.
    GUtils::OSSleep(2000);
    EXPECT_EQ(GTimeUtils::OSGetTimeStamp() - nBefore, 2000);
    EXPECT_EQ(GTimeUtils::OSTime() - nWallBefore, 2);
    EXPECT_EQ(pManager->Count(GMsg::kLiveReadoutTick), 0u);
    // The loop skips the ticks it missed.
    clock.AdvanceBy(0);
    // Four readout ticks of 500 ms fell due during the 2000 ms, yet one is delivered.
    EXPECT_EQ(pManager->Count(GMsg::kLiveReadoutTick), 1u);
}

TEST_F(ZIDIBrainObjectTest, IsOKToQuitAsksOnlyWhileCollecting)
{
    ZIDIBrain* pManager = DevUZABrain(true);
    {
        // The recorder answers the alert with 1, which here means not to quit. An idle manager
        // agrees without asking.
        StAlertRecorder alerts(1);
        EXPECT_TRUE(pManager->IsOKToQuit());
        EXPECT_TRUE(alerts.m_vAlerts.empty());
        pManager->m_bCollecting = true;
        EXPECT_FALSE(pManager->IsOKToQuit());
        EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
    }
    pManager->m_bCollecting = false;
    pManager->StopLaunchTimer();
    pManager->StopOpenAutoIDFileTimer();
    pManager->StopOpenAutoIDFileTimer();
}

// One line of the auto-ID file and the entry it should give. A null pFileName means that the line
// must be skipped.
struct SLineCase
{
    const char* pName;
    const wchar_t* pLine;
    std::vector<int32_t> vIDs;
    const wchar_t* pFileName;
};

class AutoIDLineTest : public ZIDIBrainObjectTest, public testing::WithParamInterface<SLineCase>
{
};

TEST_P(AutoIDLineTest, UsableLinesBecomeEntries)
{
    const SLineCase& c = GetParam();
    const std::string sPath = TempFile("autoid.dat");
    WriteFileBytes(sPath, GTextUtils::ConvertUTF16WideStringToUTF8String(cppstring(c.pLine) + L"\n"));
    ZIDIBrain* pManager = DevUZABrain(true);
    StTraceCapture trace;
    pManager->LoadAutoIDFiles(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath));
    const std::vector<SAutoIDFiles>& vFiles = pManager->GetAutoIDFiles();
    if (c.pFileName == nullptr)
    {
        EXPECT_TRUE(vFiles.empty());
        return;
    }
    ASSERT_EQ(vFiles.size(), 1u);
    EXPECT_EQ(vFiles[0].m_vSensorIDs, c.vIDs);
    EXPECT_EQ(vFiles[0].m_sFileName, c.pFileName);
}

// A line holds a count, that many whole numbers and a file name in quotes. Values come out sorted,
// so 5 3 is stored as 3, 5. Counts of 0 and 7 are refused, as are too few values, a missing quote
// and names that are empty, consist of dots or contain a separator.
INSTANTIATE_TEST_SUITE_P(
    Lines, AutoIDLineTest,
    testing::Values(
        SLineCase{"ValuesAreSorted", L"2 5 3 \"run.tsd\"", {3, 5}, L"run.tsd"},
        SLineCase{"LeadingSpaceAndNegativeValues", L"  2 26 -10 \"Motion lab\"", {-10, 26}, L"Motion lab"},
        SLineCase{"CountZero", L"0 \"empty.tsd\"", {}, nullptr},
        SLineCase{"CountSeven", L"7 1 2 3 4 5 6 7 \"many.tsd\"", {}, nullptr},
        SLineCase{"EmptyName", L"1 4 \"\"", {}, nullptr},
        SLineCase{"OneQuote", L"1 4 \"half.tsd", {}, nullptr},
        SLineCase{"ValueNotANumber", L"2 4 x \"bad.tsd\"", {}, nullptr},
        SLineCase{"TooFewValues", L"3 4 \"short.tsd\"", {}, nullptr},
        SLineCase{"ParentFolder", L"1 4 \"../outside.tsd\"", {}, nullptr},
        SLineCase{"SubFolder", L"1 4 \"sub/inside.tsd\"", {}, nullptr},
        SLineCase{"Backslash", L"1 4 \"sub\\\\inside.tsd\"", {}, nullptr},
        SLineCase{"Dot", L"1 4 \".\"", {}, nullptr}, SLineCase{"DotDot", L"1 4 \"..\"", {}, nullptr}),
    [](const testing::TestParamInfo<SLineCase>& info) { return info.param.pName; });

TEST_F(ZIDIBrainObjectTest, ANameThatIsNoPlainFileNameIsSkippedWithATrace)
{
    const std::string sPath = TempFile("autoid.dat");
    WriteFileBytes(sPath, "1 4 \"../../etc/passwd\"\n1 5 \"fine.tsd\"\n");
    ZIDIBrain* pManager = DevUZABrain(true);
    StTraceCapture trace;
    // The first line is refused with one trace and reading goes on, so the second line becomes the
    // only entry.
    pManager->LoadAutoIDFiles(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath));
    ASSERT_EQ(pManager->GetAutoIDFiles().size(), 1u);
    EXPECT_EQ(pManager->GetAutoIDFiles()[0].m_sFileName, L"fine.tsd");
    EXPECT_EQ(trace.Count(L"../../etc/passwd"), 1u);
    // A missing file leaves the table empty.
    pManager->LoadAutoIDFiles(TempPath(L"none.dat"));
    // Loading replaces the table and does not add to it: the entry read before is gone as well.
    EXPECT_TRUE(pManager->GetAutoIDFiles().empty());
}

TEST_F(ZIDIBrainObjectTest, InitializeReadsTheFileInTheSupportFolder)
{
    namespace fs = std::filesystem;
    const fs::path support = fs::path(TempFolder()) / "support";
    fs::create_directories(support);
    // The folder gets links to all the normal resources, because the variable set below moves the
    // whole resource folder and not just the auto-ID file.
    for (const fs::directory_entry& entry : fs::directory_iterator(ResourcesFolder()))
        fs::create_symlink(entry.path(), support / entry.path().filename());
    // The blank line between the entries is passed over, so two entries are expected.
    WriteFileBytes((support / "KXAutoIDValuesToFiles.dat").string(), "1 4 \"a.tsd\"\n\n2 1 2 \"b.tsd\"\n");
    StEnvironmentVariable folder("TALLYSCOPE_RESOURCES", support.string() + "/");
    ZIDIBrain* pManager = ReplaceManager();
    pManager->Initialize();
    ASSERT_EQ(pManager->GetAutoIDFiles().size(), 2u);
    EXPECT_EQ(pManager->GetAutoIDFiles()[1].m_sFileName, L"b.tsd");
    ZUZESensorRecord record;
    EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"MD", &record));
}

struct SChoiceCase
{
    const char* pName;
    std::vector<std::pair<int32_t, bool>> vSensors;
    const wchar_t* pChosen;
};

class AutoIDChoiceTest : public ZIDIBrainObjectTest, public testing::WithParamInterface<SChoiceCase>
{
};

TEST_P(AutoIDChoiceTest, TheFirstEntryWithTheAttachedValuesOpens)
{
    const std::string sPath = TempFile("autoid.dat");
    // The third line has the same values as the first, so the earlier one wins. The attached
    // values must equal a whole entry: 26 with a digital 10 gives -10, 26 and opens mixed.tsd,
    // while 26 with a digital 11 opens nothing, although one.tsd asks for 26 alone.
    WriteFileBytes(sPath, "2 26 -10 \"mixed.tsd\"\n2 10 26 \"analog.tsd\"\n2 -10 26 \"second.tsd\"\n"
                          "0 \"nothing.tsd\"\n1 26 \"one.tsd\"\n");
    ZIDIBrain* pManager = DevUZABrain(true);
    pManager->LoadAutoIDFiles(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath));
    for (const auto& [nAutoID, bDigital] : GetParam().vSensors)
        AddSensor(*pManager, nAutoID, bDigital);
    const cppstring sOpened = pManager->OpenAutoIDFile();
    if (GetParam().pChosen == nullptr)
        EXPECT_EQ(sOpened, L"");
    else
        EXPECT_EQ(sOpened, GUtils::OSGetSupportFolder() + L"AutoIDValuesToFiles/" + GetParam().pChosen);
    // The timer fires once.
    EXPECT_EQ(pManager->m_pAutoIDFileTimer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, AutoIDChoiceTest,
    testing::Values(SChoiceCase{"DigitalSensorCountsNegative", {{26, false}, {10, true}}, L"mixed.tsd"},
                    SChoiceCase{"BothAnalog", {{10, false}, {26, false}}, L"analog.tsd"},
                    SChoiceCase{"OneSensor", {{26, false}}, L"one.tsd"},
                    SChoiceCase{"NoSensors", {}, nullptr},
                    SChoiceCase{"NoEntryMatches", {{26, false}, {11, true}}, nullptr}),
    [](const testing::TestParamInfo<SChoiceCase>& info) { return info.param.pName; });
} // namespace

namespace
{
class ZIDIBrainElementTest : public ZIDIBrainObjectTest
{
protected:
    static std::wstring Write()
    {
        std::wostringstream out;
        DevUZABrain(true)->WriteToVODEStream(&out);
        return out.str();
    }

    static void Read(const std::wstring& sText)
    {
        std::wistringstream in(sText);
        GFileIO reader(&in, 0, L"manager");
        // GetNextTag takes the opening tag off the stream, and ReadFromFile goes on inside the
        // element. A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(reader.GetNextTag(), kTagRUDBrain);
        DevUZABrain(true)->ReadFromFile(reader);
    }
};

TEST_F(ZIDIBrainElementTest, SettingsAndWebMapTravelInTheManagersElement)
{
    ZIDIBrain* pManager = DevUZABrain(true);
    GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    pRecord->m_bContinuous = true;
    pManager->m_GoogleMaps.m_nMarkerOptions = GGoogleMaps::kMarkerDataValue;
    pManager->m_GoogleMaps.m_bOpenAnnotations = true;
    // No column has this ID. The row with the column's name is therefore left out, but the ID
    // itself still has to come back after reading.
    pManager->m_GoogleMaps.m_nValueColumnID = 987654;
    const std::wstring sText = Write();
    // Without sensors the marker kind follows the settings directly; a gone value column writes no row.
    const std::size_t nAfter = sText.find(L"</RUDCollection>") + std::wstring(L"</RUDCollection>").size();
    // The marker row has to be the first thing after the collection element. It is 58 characters
    // long, so the 60 taken below are enough.
    const std::size_t nNext = sText.find_first_not_of(L" \n", nAfter);
    EXPECT_EQ(sText.substr(nNext, 60).find(L"<RUDGoogleMapsMarkerOptions>2</RUDGoogleMapsMarkerOptions>"),
              0u);
    EXPECT_EQ(sText.find(L"RUDGoogleMapsValueColumn"), std::wstring::npos);
    // The settings are put back to their defaults first, so the values checked after reading can
    // come only from the text.
    pManager->CreateDefaultCollectionRecord();
    pManager->m_GoogleMaps = GGoogleMaps();
    Read(sText);
    EXPECT_EQ(pManager->GetCollectionRecord(true)->m_eUserCollectMode, kUserCollectModeDigitalEvents);
    EXPECT_TRUE(pManager->GetCollectionRecord(true)->m_bContinuous);
    EXPECT_EQ(pManager->m_GoogleMaps.m_nMarkerOptions, GGoogleMaps::kMarkerDataValue);
    EXPECT_TRUE(pManager->m_GoogleMaps.m_bOpenAnnotations);
    EXPECT_EQ(pManager->m_GoogleMaps.m_nValueColumnID, 987654u);
}

TEST_F(ZIDIBrainElementTest, OlderWebMapRowsAreReadOutsideTheirElement)
{
    ZIDIBrain* pManager = DevUZABrain(true);
    GColumn* pColumn = ZIDIBrain::FindOrCreateLatestDataSet()->AddNewColumn();
    // These rows sit directly in the manager's element. The 2 reads as off for the annotations,
    // and the column is given by its full name, which has to be turned back into its ID.
    Read(L"<RUDBrain>\n<RUDGoogleMapsOpenAnnotations>2</RUDGoogleMapsOpenAnnotations>\n"
         L"<RUDGoogleMapsValueColumn>" +
         pColumn->GetFullName() +
         L"</RUDGoogleMapsValueColumn>\n<RUDContinuous>1</RUDContinuous>\n</RUDBrain>\n");
    EXPECT_FALSE(pManager->m_GoogleMaps.m_bOpenAnnotations);
    EXPECT_EQ(pManager->m_GoogleMaps.m_nValueColumnID, pColumn->GetID());
    EXPECT_TRUE(pManager->GetCollectionRecord(true)->m_bContinuous);
}

TEST_F(ZIDIBrainElementTest, TheTraceNamesSettingsSourcesTheLatestRunAndThenEachSensor)
{
    ZIDIBrain* pManager = DevUZABrain(true);
    GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    pRecord->m_eTimeUnit = kTimeUnitMinutes;
    ZIDISensor* pSensor = AddSensor(*pManager, 26, false);
    pSensor->m_nSourceID = 77;
    pSensor->m_nChannelIndex = 2;
    pSensor->m_SensorRecord.IDName = L"TMP";
    const cppstring sHead = L"    UserCollectMode: " +
                            GTextUtils::LongToCPPString(kUserCollectModeDigitalEvents) + L" Time Unit: " +
                            GTextUtils::LongToCPPString(kTimeUnitMinutes) + L"\r";
    {
        // Triggering off, and no latest run yet: neither line is there.
        while (GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr())
            pLatest->m_bLatest = false;
        StTraceCapture trace;
        pManager->DebugTrace();
        EXPECT_NE(trace.Text().find(sHead + L"    RUDSourceIDs: 0 \r"), cppstring::npos) << trace.Text().c_str();
        EXPECT_EQ(trace.Count(L"Trigger ON"), 0u);
        EXPECT_EQ(trace.Count(L"LatestDataSet ID"), 0u);
        EXPECT_EQ(trace.Count(L"Sensor ChannelIndex: 2 Name: TMP SourceID 77"), 1u);
    }
    pRecord->m_bTriggerEnabled = true;
    pRecord->m_Trigger.m_fTriggerValue = 1.5;
    // The trigger line takes its source 77 and channel 2 from the sensor marked here, and the
    // value 1.5 from the record.
    pSensor->m_bIsTrigger = true;
    const GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    StTraceCapture trace;
    pManager->DebugTrace();
    const cppstring sText = trace.Text();
    const cppstring sExpected = sHead + L"    Trigger ON Source: 77 Channel Index: 2 Trigger Value:" +
                                GTextUtils::RealToCPPString(1.5) + L"\r    RUDSourceIDs: 0 \r" +
                                L"    LatestDataSet ID: " +
                                GTextUtils::LongToCPPString(static_cast<int64_t>(pLatest->GetID())) + L"\r";
    // The summary is searched as one piece, so its lines must follow each other directly:
    // settings, trigger, sources, latest run.
    const std::size_t nAt = sText.find(sExpected);
    ASSERT_NE(nAt, cppstring::npos) << sText.c_str();
    // The manager's own object line comes first, the sensor's after the summary.
    EXPECT_LT(sText.find(L" ID: 4 "), nAt);
    EXPECT_GT(sText.find(L"Sensor ChannelIndex: 2 Name: TMP SourceID 77 (Trigger)"), nAt);
}
} // namespace
