/*
 * Checks how the acquisition manager classifies, orders and looks up its sensors, and which
 * sources it picks for a collection. The tests put simulated sources on the source server, insert
 * sensors straight into the manager, and then compare its answers with the pointers they kept. A
 * sensor is tied to its source only by ID and channel, which lets a test build one whose source
 * does not exist. Triggering depends on two pieces of shared state, a mark on the sensor and a
 * switch on the collection record, and tests of collection with a trigger set both before they
 * ask.
 */
#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDICollectHandler.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
class ZIDIBrainSensorClassesTest : public TallyscopeTest
{
protected:
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    // The port type is set before the source is handed to the server. The tests keep plain
    // pointers and delete none of the sources themselves.
    static ZIDISimulatedSource* AddSource()
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDISimulatedSource(kStdObjectTypeSourceRUDTrekpad);
        pSource->m_PortRef.m_ePortType = kPortTypeUSB;
        pServer->AddNewSource(pSource);
        return pSource;
    }

    // The source ID is stored without a check, so a test may pass an ID that no source has. The
    // kind function edits the record before the insertion, so the manager meets the sensor in its
    // final form.
    static ZIDISensor* AddSensor(uint64_t nSourceID, uint64_t nChannel,
                                 std::function<void(ZUZESensorRecord&)> kind)
    {
        auto* pSensor = new ZIDISensor();
        pSensor->m_nSourceID = nSourceID;
        pSensor->m_nChannelIndex = nChannel;
        kind(pSensor->m_SensorRecord);
        pSensor->m_pParent = Manager();
        Manager()->InsertObject(pSensor, 0, true);
        return pSensor;
    }
};

// The record is left as constructed: a default record already counts as an analog input, as the
// first row of the table below shows.
void Analog(ZUZESensorRecord&)
{
}

// Both fields matter. A ChannelKind of 1 makes the channel digital and a DigitalDirection of 1
// makes it an input; the output cases use direction 2.
void Digital(ZUZESensorRecord& r)
{
    r.ChannelKind = 1;
    r.DigitalDirection = 1;
}

// One sensor of each kind the classes tell apart, and the classes each belongs to.
struct SKindCase
{
    // The name becomes the last part of the generated test name, so it must be unique in the table
    // and hold only characters that GoogleTest accepts there.
    const char* pName;
    uint64_t nChannel;
    std::function<void(ZUZESensorRecord&)> kind;
    // Keep the numbers ascending: the test gathers matches from class 0 upwards and compares the
    // two vectors element by element.
    std::vector<int32_t> vClasses;
};

class SensorClassTest : public ZIDIBrainSensorClassesTest, public testing::WithParamInterface<SKindCase>
{
};

// Asks for every class from 0 to 18 and notes those whose list is exactly this one sensor. Classes
// that a row leaves out are thereby tested too: 10, 17 and 18 stand in no row, so no kind here may
// match them.
TEST_P(SensorClassTest, EachKindBelongsToItsClasses)
{
    const SKindCase& c = GetParam();
    ZIDISensor* pSensor = AddSensor(AddSource()->GetID(), c.nChannel, c.kind);
    std::vector<int32_t> vClasses;
    for (int32_t nClass = 0; nClass <= 18; ++nClass)
    {
        const std::vector<ZIDISensor*> vSensors =
            Manager()->GetSensorPtrVector(static_cast<ESensorType>(nClass), 0);
        // The count and the list have to agree for every class, also for those the sensor does not
        // belong to, where both must be zero.
        EXPECT_EQ(Manager()->GetNumSensors(static_cast<ESensorType>(nClass), 0), vSensors.size());
        if (vSensors == std::vector<ZIDISensor*>{pSensor})
            vClasses.push_back(nClass);
    }
    EXPECT_EQ(vClasses, c.vClasses);
}

// Read each row against the plain analog input. Channel 8 instead of 1 costs class 5, a cleared
// UserRemoteSupported costs class 9, and the full-spectrum IDName adds 15 and 16.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SensorClassTest,
    testing::Values(SKindCase{"AnalogInput", 1, Analog, {0, 1, 2, 3, 4, 5, 9, 11}},
                    SKindCase{"AnalogInputOnChannelEight", 8, Analog, {0, 1, 2, 3, 4, 9, 11}},
                    SKindCase{"MotionDetectorOnADigitalChannel",
                              5,
                              [](ZUZESensorRecord& r)
                              {
                                  Digital(r);
                                  // The IDName outweighs the digital channel: compared with the
                                  // counter below, this sensor gains class 3 and loses class 7.
                                  r.IDName = ZIDICommon::k_sMotionDetectorIDName;
                              },
                              {0, 1, 3, 4, 6, 9, 11}},
                    SKindCase{"UsbMotionDetectorIsNoMotionDetector",
                              5,
                              [](ZUZESensorRecord& r)
                              {
                                  Digital(r);
                                  // This name gets neither class 3 nor class 4, and it is the one
                                  // row with class 8.
                                  r.IDName = L"USB_MD";
                              },
                              // It triggers a run all the same.
                              {0, 1, 6, 7, 8, 9, 11}},
                    SKindCase{"Counter",
                              5,
                              [](ZUZESensorRecord& r)
                              {
                                  Digital(r);
                                  r.ProbeType = kProbeTypeDigitalCount;
                              },
                              {0, 1, 4, 6, 7, 9, 11}},
                    SKindCase{"Rotary",
                              5,
                              [](ZUZESensorRecord& r)
                              {
                                  Digital(r);
                                  r.ProbeType = kProbeTypeRotary;
                              },
                              {0, 1, 4, 6, 7, 9, 11}},
                    SKindCase{"DigitalOutput",
                              9,
                              [](ZUZESensorRecord& r)
                              {
                                  r.ChannelKind = 1;
                                  // An output stays in class 0 alone. In particular it is missing
                                  // from class 1, which all the inputs in this table share.
                                  r.DigitalDirection = 2;
                              },
                              {0}},
                    SKindCase{"FullSpectrum",
                              1,
                              [](ZUZESensorRecord& r)
                              { r.IDName = ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName; },
                              {0, 1, 2, 3, 4, 5, 9, 11, 15, 16}},
                    SKindCase{"NotForRemoteSetUp",
                              1,
                              [](ZUZESensorRecord& r) { r.UserRemoteSupported = false; },
                              {0, 1, 2, 3, 4, 5, 11}},
                    SKindCase{"ZeroesAndConvertsUnits",
                              1,
                              [](ZUZESensorRecord& r)
                              {
                                  r.ZeroSupported = true;
                                  r.FakeUnitConversion = true;
                                  // Together the three settings add classes 12, 13 and 14 to the
                                  // plain analog list; the row does not show which setting brings
                                  // which class.
                                  r.UnitConversions.resize(1);
                              },
                              {0, 1, 2, 3, 4, 5, 9, 11, 12, 13, 14}}),
    [](const testing::TestParamInfo<SKindCase>& info) { return info.param.pName; });

TEST_F(ZIDIBrainSensorClassesTest, NoSensorsGiveEmptyAnswers)
{
    EXPECT_TRUE(Manager()->GetSensorPtrVector(kSensorTypeAll, 0).empty());
    EXPECT_EQ(Manager()->GetNumSensors(cppstring(), 0), 0u);
    EXPECT_EQ(Manager()->GetSensorForChannelIndex(1, 1), nullptr);
    // The column exists but no sensor claims it. The answer has to be the special index, because 0
    // is a valid position, that of the first sensor.
    GColumn* pColumn = ZIDIBrain::FindOrCreateLatestDataSet()->AddNewColumn();
    EXPECT_EQ(Manager()->GetSensorIndex(pColumn->GetID()), ZIDIBrain::kNoSensorIndex);
    EXPECT_TRUE(Manager()->GetSensorsForCalibrateMenu().empty());
    EXPECT_EQ(ZIDIBrain::GetTriggerSourceAndChannel().m_nChannelIndex, -1);
}

// The source decides before the channel. By channel alone pSecondOn1 would tie with pFirstOn1 and
// come ahead of pFirstOn2, but it is expected last.
TEST_F(ZIDIBrainSensorClassesTest, SensorsComeBySourceThenChannel)
{
    ZIDISimulatedSource* pFirst = AddSource();
    ZIDISimulatedSource* pSecond = AddSource();
    ZIDISensor* pSecondOn1 = AddSensor(pSecond->GetID(), 1, Analog);
    ZIDISensor* pFirstOn2 = AddSensor(pFirst->GetID(), 2, Analog);
    ZIDISensor* pFirstOn1 = AddSensor(pFirst->GetID(), 1, Analog);
    using Sensors = std::vector<ZIDISensor*>;
    EXPECT_EQ(Manager()->GetSensorPtrVector(cppstring(), 0), (Sensors{pFirstOn1, pFirstOn2, pSecondOn1}));
    EXPECT_EQ(Manager()->GetSensorPtrVector(kSensorTypeAll, pFirst->GetID()),
              (Sensors{pFirstOn1, pFirstOn2}));
    // Child order, not sensor order.
    EXPECT_EQ(Manager()->GetSensorForChannelIndex(pFirst->GetID(), 1), pFirstOn1);
    EXPECT_EQ(Manager()->GetSensorNames(kSensorTypeAll, pSecond->GetID()),
              (std::vector<cppstring>{pSecondOn1->GetSensorDescription(true, false)}));
}

TEST_F(ZIDIBrainSensorClassesTest, ASensorWhoseSourceIsGoneStaysWhereItIs)
{
    ZIDISimulatedSource* pSource = AddSource();
    ZIDISensor* pOn3 = AddSensor(pSource->GetID(), 3, Analog);
    ZIDISensor* pOrphan = AddSensor(987654, 1, Analog);
    ZIDISensor* pOn1 = AddSensor(pSource->GetID(), 1, Analog);
    // The orphan is compared with no one; the others pass it by.
    for (std::vector<ZIDISensor*> vSensors :
         {std::vector<ZIDISensor*>{pOn3, pOrphan, pOn1}, std::vector<ZIDISensor*>{pOrphan, pOn3, pOn1}})
    {
        const std::size_t nOrphanAt = vSensors[1] == pOrphan ? 1 : 0;
        // Sorting works in place on the loop's own copy. Channels {3, orphan, 1} become {1,
        // orphan, 3}, and {orphan, 3, 1} becomes {orphan, 1, 3}: the sensors with a source change
        // places around the orphan.
        ZIDIBrain::SortSensorPtrs(&vSensors);
        EXPECT_EQ(vSensors[nOrphanAt], pOrphan);
        EXPECT_LT(std::find(vSensors.begin(), vSensors.end(), pOn1),
                  std::find(vSensors.begin(), vSensors.end(), pOn3));
    }
}

TEST_F(ZIDIBrainSensorClassesTest, ACalculatedColumnOfASensorsColumnHasThatSensorsPosition)
{
    ZIDISimulatedSource* pSource = AddSource();
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    GColumn* pFirst = pLatest->AddNewColumn();
    GColumn* pSecond = pLatest->AddNewColumn();
    // The sensor on channel 2 goes in first, yet its column is expected at index 1. The index is a
    // zero-based position in sensor order, not the order of insertion.
    AddSensor(pSource->GetID(), 2, Analog)->SetSensorColumnIDs({pSecond->GetID()});
    AddSensor(pSource->GetID(), 1, Analog)->SetSensorColumnIDs({pFirst->GetID()});
    EXPECT_EQ(Manager()->GetSensorIndex(pFirst->GetID()), 0u);
    EXPECT_EQ(Manager()->GetSensorIndex(pSecond->GetID()), 1u);
    // The column leads to its sensor, and the sensor's stored source ID is the answer.
    EXPECT_EQ(Manager()->GetSourceIDByDataObjectID(pSecond->GetID()), pSource->GetID());
    EXPECT_EQ(Manager()->GetSensorForColumnID(pSecond->GetID())->m_nChannelIndex, 2u);
}

// Seven sensors go in and three come out. The whole-source unit gives one, the plain source both
// of its own, and the source that cannot be calibrated and the sensor without a source give none.
TEST_F(ZIDIBrainSensorClassesTest, ASourceCalibratedAsAWholeOffersItsFirstSensorOnly)
{
    ZIDISimulatedSource* pWhole = AddSource();
    pWhole->m_bSourceCalibration = true;
    ZIDISimulatedSource* pPlain = AddSource();
    ZIDISimulatedSource* pNever = AddSource();
    pNever->m_bCanBeCalibrated = false;
    AddSensor(pWhole->GetID(), 3, Analog);
    // This one is inserted after channel 3 but is still the one offered, so "first" means the
    // lowest channel and not the earliest insertion.
    ZIDISensor* pWholeFirst = AddSensor(pWhole->GetID(), 1, Analog);
    AddSensor(pWhole->GetID(), 2, Analog);
    ZIDISensor* pPlain1 = AddSensor(pPlain->GetID(), 1, Analog);
    ZIDISensor* pPlain2 = AddSensor(pPlain->GetID(), 2, Analog);
    AddSensor(pNever->GetID(), 1, Analog);
    AddSensor(987654, 1, Analog);
    EXPECT_EQ(Manager()->GetSensorsForCalibrateMenu(),
              (std::vector<ZIDISensor*>{pWholeFirst, pPlain1, pPlain2}));
}

TEST_F(ZIDIBrainSensorClassesTest, TheTriggerGoesToOneTriggerableSensor)
{
    ZIDISimulatedSource* pSource = AddSource();
    ZIDISensor* p1 = AddSensor(pSource->GetID(), 1, Analog);
    ZIDISensor* p2 = AddSensor(pSource->GetID(), 2, Analog);
    ZIDIBrain::SetTriggerSourceAndChannel(SSourceAndChannel{pSource->GetID(), 2});
    EXPECT_FALSE(p1->m_bIsTrigger);
    EXPECT_TRUE(p2->m_bIsTrigger);
    EXPECT_EQ(ZIDIBrain::GetTriggerSourceAndChannel().m_nSourceID, pSource->GetID());
    EXPECT_EQ(ZIDIBrain::GetTriggerSourceAndChannel().m_nChannelIndex, 2);
    // Source 0 with channel -1 stands for no trigger and clears the mark. Channel -1 is also what
    // the getter answers when nothing is marked.
    ZIDIBrain::SetTriggerSourceAndChannel(SSourceAndChannel{0, -1});
    EXPECT_FALSE(p2->m_bIsTrigger);
}

TEST_F(ZIDIBrainSensorClassesTest, OfSeveralMarkedSensorsTheTriggerIsTheFirstTriggerableInSensorOrder)
{
    ZIDISimulatedSource* pSource = AddSource();
    ZIDISensor* pDigital = AddSensor(pSource->GetID(), 1, Digital);
    ZIDISensor* pThird = AddSensor(pSource->GetID(), 3, Analog);
    ZIDISensor* pSecond = AddSensor(pSource->GetID(), 2, Analog);
    // A plain digital input cannot trigger, so its mark is passed over and the answer stays -1
    // although it has the lowest channel. Marking channel 3 then gives 3, and marking channel 2 as
    // well gives 2.
    pDigital->m_bIsTrigger = true;
    EXPECT_EQ(ZIDIBrain::GetTriggerSourceAndChannel().m_nChannelIndex, -1);
    pThird->m_bIsTrigger = true;
    EXPECT_EQ(ZIDIBrain::GetTriggerSourceAndChannel().m_nChannelIndex, 3);
    pSecond->m_bIsTrigger = true;
    EXPECT_EQ(ZIDIBrain::GetTriggerSourceAndChannel().m_nSourceID, pSource->GetID());
    EXPECT_EQ(ZIDIBrain::GetTriggerSourceAndChannel().m_nChannelIndex, 2);
}

class ZIDIBrainCollectionSourcesTest : public ZIDIBrainSensorClassesTest
{
protected:
    // Builds a source that meets every condition for collecting: it has a collect handler and an
    // input sensor, and is left open and online. Tests then take away one condition at a time.
    static ZIDISimulatedSource* AddCollectingSource()
    {
        ZIDISimulatedSource* pSource = AddSource();
        pSource->RUDAddCollectHandler(new ZIDICollectHandler(pSource));
        AddSensor(pSource->GetID(), 1, Analog);
        return pSource;
    }
};

// Each source but the first lacks one thing: a handler, an open device, being online, or an input
// sensor. Such sources are skipped silently, so the reasons text stays empty.
TEST_F(ZIDIBrainCollectionSourcesTest, OnlineSourcesWithInputSensorsAndAHandlerCollect)
{
    ZIDISimulatedSource* pReady = AddCollectingSource();
    ZIDISimulatedSource* pNoHandler = AddSource();
    AddSensor(pNoHandler->GetID(), 1, Analog);
    ZIDISimulatedSource* pClosed = AddCollectingSource();
    pClosed->m_bDeviceOpen = false;
    ZIDISimulatedSource* pOffline = AddCollectingSource();
    pOffline->SetOffline();
    ZIDISimulatedSource* pOutputOnly = AddSource();
    pOutputOnly->RUDAddCollectHandler(new ZIDICollectHandler(pOutputOnly));
    AddSensor(pOutputOnly->GetID(), 9,
              [](ZUZESensorRecord& r)
              {
                  r.ChannelKind = 1;
                  r.DigitalDirection = 2;
              });
    cppstring sReasons;
    EXPECT_EQ(Manager()->GetCollectionSourcePtrs(&sReasons), (std::vector<ZIDISource*>{pReady}));
    EXPECT_EQ(sReasons, L"");
}

TEST_F(ZIDIBrainCollectionSourcesTest, RefusingSourcesGiveTheirReasonsOnePerLine)
{
    ZIDISimulatedSource* pFirst = AddCollectingSource();
    ZIDISimulatedSource* pSecond = AddCollectingSource();
    // The sources carry plain analog sensors only, so in full-spectrum mode both refuse and each
    // gives a reason.
    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeFullSpectrum;
    cppstring sReasons;
    EXPECT_TRUE(Manager()->GetCollectionSourcePtrs(&sReasons).empty());
    // Rebuilds the expected reason by putting the source's description in place of the marker text
    // inside the message.
    const auto reason = [](ZIDISource* pSource)
    {
        return GTextUtils::StringReplace(
            QBXResourceStrings::StringValueForKey(L"IDSX_FULLSPECTRUM_ERROR"),
            QBXResourceStrings::StringValueForKey(L"IDSX_CHECK_CONFIG_COLLECT_SOURCE_SUB"),
            pSource->GetDescription(false));
    };
    EXPECT_EQ(sReasons, reason(pFirst) + L"\n" + reason(pSecond));
    // Without a reasons text the refusals are only left out.
    EXPECT_TRUE(Manager()->GetCollectionSourcePtrs(nullptr).empty());
    // After the text that asks for no message, no line break.
    cppstring sQuiet = QBXResourceStrings::StringValueForKey(L"IDSX_DONT_COLLECT_NO_ERROR_MSG");
    Manager()->GetCollectionSourcePtrs(&sQuiet);
    EXPECT_EQ(sQuiet, QBXResourceStrings::StringValueForKey(L"IDSX_DONT_COLLECT_NO_ERROR_MSG") +
                          reason(pFirst) + L"\n" + reason(pSecond));
}

TEST_F(ZIDIBrainCollectionSourcesTest, ATriggerSourceThatIsGoneSwitchesTriggeringOff)
{
    ZIDISimulatedSource* pSource = AddCollectingSource();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->m_bTriggerEnabled = true;
    // The mark sits on a sensor whose source ID belongs to no source. The collection still goes
    // ahead with the good source; only triggering is switched off, with one line in the trace.
    AddSensor(987654, 2, Analog)->m_bIsTrigger = true;
    StTraceCapture trace;
    EXPECT_EQ(Manager()->GetCollectionSourcePtrs(nullptr), (std::vector<ZIDISource*>{pSource}));
    EXPECT_EQ(trace.Count(L"File has bad trigger source but triggering is enabled.  Disabling trigger."), 1u);
    EXPECT_FALSE(pRecord->m_bTriggerEnabled);
    EXPECT_EQ(ZIDIBrain::GetTriggerSourceAndChannel().m_nSourceID, 0u);
}

TEST_F(ZIDIBrainCollectionSourcesTest, ATriggerSourceOutOfRealTimeCollectsAlone)
{
    AddCollectingSource();
    ZIDISimulatedSource* pTrigger = AddCollectingSource();
    pTrigger->m_bForceNRT = true;
    // Marking the sensor is not enough; the record's switch on the next line must be on too before
    // the trigger source can push the others out.
    Manager()->GetSensorForChannelIndex(pTrigger->GetID(), 1)->m_bIsTrigger = true;
    Manager()->GetCollectionRecord(true)->m_bTriggerEnabled = true;
    EXPECT_EQ(Manager()->GetCollectionSourcePtrs(nullptr), (std::vector<ZIDISource*>{pTrigger}));
    // With the keyboard trigger every source collects.
    Manager()->GetCollectionRecord(true)->m_bFastStart = true;
    EXPECT_EQ(Manager()->GetCollectionSourcePtrs(nullptr).size(), 2u);
}

TEST_F(ZIDIBrainCollectionSourcesTest, HandlersNameTheirMutexesAfterTheirSource)
{
    ZIDISimulatedSource* pSource = AddSource();
    // The decimal source ID ends each name, so two sources never share a mutex by name.
    const cppstring sID = GTextUtils::LongToCPPString(static_cast<int64_t>(pSource->GetID()));
    EXPECT_EQ(ZIDICollectHandler::SharedDataMutexName(pSource), L"DataCollectionProtectionMutex" + sID);
    EXPECT_EQ(ZIDICollectHandler::DeferredCommandsMutexName(pSource), L"DeferredCommandsMutex" + sID);
    EXPECT_EQ(ZIDISource::AutoIDValuesCopyMutexName(pSource->GetID()), L"AutoIDValuesCopyMutex" + sID);
    // The first handler that is not built in takes device commands; the first responsible one
    // auto-identifies.
    auto* pHandler = new ZIDICollectHandler(pSource);
    pSource->RUDAddCollectHandler(pHandler);
    EXPECT_EQ(pSource->RUDGetFirstNonBuiltinCollectHandlerPtr(), pHandler);
    EXPECT_EQ(pSource->RUDGetAutoIDCollectHandlerPtr(), pHandler);
    // Only index 0 is filled, and an index past the end answers null instead of failing.
    EXPECT_EQ(pSource->RUDGetCollectHandlerPtrByIndex(1), nullptr);
    pSource->RUDDestroyCollectHandler();
    EXPECT_EQ(pSource->RUDGetFirstCollectHandlerPtr(), nullptr);
}
} // namespace

namespace
{
// Builds the expected command text by replacing the marker with the insertion. The insertion
// brings its own leading space, as in " (7.5 s)".
cppstring ExtendText(const cppstring& sInsertion)
{
    return GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_EXTEND_COLLECTION"),
                                     QBXResourceStrings::StringValueForKey(L"IDSX_EXTEND_COLLECTION_SUB"),
                                     sInsertion);
}

TEST_F(ZIDIBrainSensorClassesTest, APointLimitOutOfRealTimeShortensTheExtension)
{
    ZIDISimulatedSource* pSource = AddSource();
    pSource->m_bForceNRT = true;
    pSource->m_nMaxNRTPoints = 8;
    AddSensor(pSource->GetID(), 1, Analog);
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    // 15 s would take 16 samples; 8 points reach 8 x 15 / 16 s.
    EXPECT_EQ(Manager()->GetExtendCollectionTime(), 7.5);
    // Asking for the extension only computes it; the record's own duration must stay unchanged.
    EXPECT_EQ(pRecord->m_fMaxDuration, 10.0);
    EXPECT_TRUE(Manager()->IsHaveOnlineNRTsensors());
    EXPECT_EQ(pRecord->GetExtendCollection(), ExtendText(L" (7.5 s)"));
    // During a run with such a source the command names no time.
    Manager()->m_bCollecting = true;
    EXPECT_EQ(pRecord->GetExtendCollection(), ExtendText(L""));
    Manager()->m_bCollecting = false;
    pRecord->m_eTimeUnit = kTimeUnitMinutes;
    // A limit of -1 means no limit, so the full 15 s return. The answer is in the record's time
    // unit: 15 / 60 gives 0.25 minutes.
    pSource->m_nMaxNRTPoints = -1;
    EXPECT_EQ(Manager()->GetExtendCollectionTime(), 0.25);
}

TEST_F(ZIDIBrainSensorClassesTest, PreTriggerTimeCountsOnlyWhileTheTriggerIsOn)
{
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    // Four points at 0.5 s make 2.0 s, but while the trigger is off the answer is 0.0 even though
    // the points are already set.
    pRecord->m_Trigger.m_nPreTriggerPoints = 4;
    pRecord->m_fDeltaT = 0.5;
    EXPECT_EQ(Manager()->GetPreTriggerTime(), 0.0);
    pRecord->m_bTriggerEnabled = true;
    EXPECT_EQ(Manager()->GetPreTriggerTime(), 2.0);
}
} // namespace

namespace
{
TEST_F(ZIDIBrainSensorClassesTest, ASensorIsReadingLiveWhileALatestColumnOfItShowsItsReadout)
{
    ZIDISimulatedSource* pSource = AddSource();
    ZUZESensorRecord record;
    // The rest of the test is built on this record, so a failed lookup has to end it here.
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"TMP", &record));
    auto* pSensor = new ZIDISensor(record, pSource->GetID(), 1,
                                   ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID));
    pSensor->m_pParent = Manager();
    Manager()->InsertObject(pSensor, 0, true);
    GColumn* pColumn = ZIDIBrain::FindOrCreateLatestDataSet()->AddNewColumn();
    // The readout switch is on the column, not on the sensor. Without this link the manager could
    // not tell from the column that the sensor is live.
    pSensor->SetSensorColumnIDs({pColumn->GetID()});
    pColumn->SetShowLiveReadout(true);
    EXPECT_TRUE(Manager()->IsChannelDoingLiveReadout(pSource->GetID(), 1));
    EXPECT_EQ(Manager()->GetSensorPtrVector(kSensorTypeLiveReadout, 0), (std::vector<ZIDISensor*>{pSensor}));
    pColumn->SetShowLiveReadout(false);
    EXPECT_TRUE(Manager()->GetSensorPtrVector(kSensorTypeLiveReadout, 0).empty());
    EXPECT_FALSE(Manager()->IsChannelDoingLiveReadout(pSource->GetID(), 2));
}
} // namespace
