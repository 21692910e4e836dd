/*
 * Checks how a sensor object derives its kind, rates, auto-ID, readout state and marshalling needs
 * from its record, its calibration and its source. Some tests fill in the fields of a bare sensor
 * directly; others take one from the catalogue, which brings a calibration along. Renaming and
 * renumbering reach the sensor as messages that the test sends by hand. No test here reads or
 * writes sensor memory.
 */
#include "App/Services/GPreferences.h"
#include "Base/SStdIDPair.h"
#include "Data/GDataWorld.h"
#include "Sensors/SensorTestSupport.h"
#include "Support/StTraceCapture.h"

#include <cmath>
#include <functional>

namespace
{
// Adds nothing to its base; it only gives these tests a suite name of their own.
class ZIDISensorObjectTest : public SensorTest
{
};

// The four record fields that decide a sensor's kind, followed by the six answers expected from
// them.
struct SRecordKindCase
{
    const char* name;
    const wchar_t* pIDName;
    int32_t nChannelKind;
    int32_t nDirection;
    EProbeType eProbe;
    bool bMotion, bHeat, bDrop, bEncoder, bDigitalNonMD, bTriggerable;
};

class RecordKindCases : public ZIDISensorObjectTest, public ::testing::WithParamInterface<SRecordKindCase>
{
};

TEST_P(RecordKindCases, KindsFollowTheIDNameAndChannel)
{
    const SRecordKindCase& c = GetParam();
    // A bare sensor without source or calibration, so the answers can rest only on the four fields
    // set below.
    ZIDISensor sensor;
    sensor.m_SensorRecord.IDName = c.pIDName;
    sensor.m_SensorRecord.ChannelKind = c.nChannelKind;
    sensor.m_SensorRecord.DigitalDirection = c.nDirection;
    sensor.m_SensorRecord.ProbeType = c.eProbe;
    EXPECT_EQ(sensor.IsMotionDetector(), c.bMotion);
    EXPECT_EQ(sensor.IsHeatPulser(), c.bHeat);
    EXPECT_EQ(sensor.IsDropCounter(), c.bDrop);
    EXPECT_EQ(sensor.IsEncoderCart(), c.bEncoder);
    EXPECT_EQ(sensor.IsDigitalNonMDInput(), c.bDigitalNonMD);
    EXPECT_EQ(sensor.IsTriggerable(), c.bTriggerable);
}

// Kinds can overlap: a drop counter and an encoder cart are also digital inputs other than motion
// detectors. "USB_MD" has the same channel and probe type as "MD", so only the ID name separates
// them. Heat pulsers and digital outputs cannot trigger.
INSTANTIATE_TEST_SUITE_P(
    Sensors, RecordKindCases,
    ::testing::Values(
        SRecordKindCase{"MotionDetector", L"MD", 1, 1, kProbeTypeMD, true, false, false, false, false, true},
        // Yet a motion detector that triggers a run.
        SRecordKindCase{"USBMotionIsNoMotionDetector", L"USB_MD", 1, 1, kProbeTypeMD, false, false, false,
                        false, true, true},
        SRecordKindCase{"HeatPulser", L"HP", 1, 1, kProbeTypeHeatPulser, false, true, false, false, false,
                        false},
        SRecordKindCase{"DropCounter", L"QDC", 1, 1, kProbeTypeDigitalCount, false, false, true, false, true,
                        true},
        SRecordKindCase{"EncoderCart", L"ENC", 1, 1, kProbeTypeRotary, false, false, false, true, true, true},
        SRecordKindCase{"DigitalOutput", L"SWB", 1, 2, kProbeTypeDigitalOut, false, false, false, false,
                        false, false},
        SRecordKindCase{"Analog", L"TMP", 0, 0, kProbeTypeAnalog5V, false, false, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDISensorObjectTest, RatesAndAutoIDValues)
{
    ZIDISensor sensor;
    // The rate is the reciprocal of the interval: 0.5 gives 2. A zero interval gives infinity and
    // a negative one NaN, so callers must expect values that are not finite.
    const struct
    {
        double fDelta;
        double fRate;
    } kRates[] = {{0.5, 2.0}, {0.0, INFINITY}, {-1.0, NAN}};
    for (const auto& c : kRates)
    {
        sensor.m_SensorRecord.Delta = c.fDelta;
        // Both intervals get the same value, so the default and the fastest rate are held to the
        // same rule.
        sensor.m_SensorRecord.MaxDelta = c.fDelta;
        for (double fRate : {sensor.GetDefaultRate(), sensor.GetFastestRate()})
        {
            // NaN is unequal to itself and needs its own check.
            if (std::isnan(c.fRate))
                EXPECT_TRUE(std::isnan(fRate));
            else
                EXPECT_EQ(fRate, c.fRate);
        }
    }

    ZIDISensor* pCon = AddCatalogueSensor(L"CON");
    ASSERT_NE(pCon->GetCalibration(), nullptr);
    // The base ID is 23 and the calibration in use adds its offset, so changing to calibration 2
    // gives 25.
    EXPECT_EQ(pCon->GetCurrentAutoIDValue(), 23);
    ASSERT_TRUE(pCon->ChangeCalibration(2));
    EXPECT_EQ(pCon->GetCurrentAutoIDValue(), 25);
    // With a single auto-ID the calibration no longer counts and the base ID comes back, although
    // calibration 2 is still in use. With none the answer is 0.
    pCon->m_SensorRecord.NumAutoIDs = 1;
    EXPECT_EQ(pCon->GetCurrentAutoIDValue(), 23);
    pCon->m_SensorRecord.NumAutoIDs = 0;
    EXPECT_EQ(pCon->GetCurrentAutoIDValue(), 0);
}

TEST_F(ZIDISensorObjectTest, LiveReadoutRules)
{
    ZIDISensor* pO2 = AddCatalogueSensor(L"O2", 1);
    ZIDISensor* pUSBMD = AddCatalogueSensor(L"USB_MD", 2);
    ZIDISensor* pSwb = AddCatalogueSensor(L"SWB", 3);
    // Has no calibration to ask, and must answer false instead of failing.
    ZIDISensor bare;
    // The obnoxious sensor's calibration starts with readouts off.
    EXPECT_FALSE(pO2->IsDisplayLiveReadouts());
    pO2->SetLiveReadouts(true);
    EXPECT_TRUE(pO2->IsDisplayLiveReadouts());
    EXPECT_FALSE(pSwb->IsDisplayLiveReadouts());
    EXPECT_FALSE(bare.IsDisplayLiveReadouts());
    pUSBMD->SetLiveReadouts(false);
    EXPECT_FALSE(pUSBMD->IsDisplayLiveReadouts());
    // For this sensor the preference outweighs its own setting, which was just switched off, even
    // though it does not count as a motion detector.
    Prefs()->m_bEnableMDLiveReadouts = true;
    EXPECT_TRUE(pUSBMD->IsDisplayLiveReadouts());
    EXPECT_FALSE(pUSBMD->IsMotionDetector());
}

TEST_F(ZIDISensorObjectTest, NameChangesAndRenumbering)
{
    GDataSet* pSet = ZIDIBrain::FindOrCreateLatestDataSet();
    ASSERT_NE(pSet, nullptr);
    GColumn* pFirst = pSet->AddNewColumn(L"First");
    GColumn* pSecond = pSet->AddNewColumn(L"Second");
    ZIDISensor* pSensor = AddCatalogueSensor(L"TMP");
    // The order matters: the first match is the column whose name the calibration follows.
    pSensor->SetColumnMatchVector({{pFirst->GetID(), L"a"}, {pSecond->GetID(), L"b"}});

    // The second column is matched too, but its message must leave the calibration's column name
    // alone.
    EXPECT_EQ(pSensor->Message(GMsg::kNameChanged, pSecond), 0);
    EXPECT_EQ(pSensor->GetCalibration()->GetCalibrationRecord().ColumnName, L"Temperature");
    // A message without a column is accepted and changes nothing.
    EXPECT_EQ(pSensor->Message(GMsg::kNameChanged, nullptr), 0);
    pFirst->SetName(L"Warmth", false);
    EXPECT_EQ(pSensor->Message(GMsg::kNameChanged, pFirst), 0);
    EXPECT_EQ(pSensor->GetCalibration()->GetCalibrationRecord().ColumnName, L"Warmth");

    // One old ID that is both a column's and the source's.
    pSensor->m_vColumnMatches[1].m_nColumnID = m_pSource->GetID();
    // Old ID first, then the new one. The sensor must replace the old ID in each place it holds it
    // and not stop at the first hit.
    SStdIDPair pair{m_pSource->GetID(), 424242};
    pSensor->Message(GMsg::kReplaceOldID, &pair);
    EXPECT_EQ(pSensor->m_nSourceID, 424242u);
    EXPECT_EQ(pSensor->m_vColumnMatches[1].m_nColumnID, 424242u);
    // A match with another ID must stay as it is.
    EXPECT_EQ(pSensor->m_vColumnMatches[0].m_nColumnID, pFirst->GetID());
    EXPECT_NE(pSensor->GetCalibration(), nullptr);
}

TEST_F(ZIDISensorObjectTest, DebugTraceShowsChannelsAndMatches)
{
    ZIDISensor sensor;
    sensor.m_SensorRecord.IDName = L"TMP";
    sensor.m_bIsTrigger = true;
    sensor.SetColumnMatchVector({{7, L"Temp"}});
    StTraceCapture traces;
    sensor.DebugTrace();
    // The index 4294967295 is -1 seen as an unsigned 32-bit number, the value of a sensor that was
    // not given a channel. The source ID is 0 for the same reason.
    EXPECT_EQ(traces.Count(L"        Sensor ChannelIndex: 4294967295 Name: TMP SourceID 0 (Trigger)\r"
                           L"        ColumnMatches: Column ID: 7 MatchTag: Temp\r"),
              1u);
}

TEST_F(ZIDISensorObjectTest, MarshallingFollowsTheSourceType)
{
    // Pairs each source type with whether records must be converted to the block layout before a
    // write.
    const struct
    {
        EStdObjectType eType;
        bool bMarshall;
    } kCases[] = {{kStdObjectTypeSourceRUDBenchlink, true},
                  {kStdObjectTypeSourceRUDHopper, false},
                  {kStdObjectTypeSourceRUDMonocle, false},
                  {kStdObjectTypeSourceRUDOhausScoutPro, true},
                  {kStdObjectTypeSourceRUDTrekpad, true}};
    for (const auto& c : kCases)
    {
        // Created for each case and declared before the sensor, so it exists for as long as the
        // sensor may look it up by ID.
        ZIDISimulatedSource source(c.eType);
        ZIDISensor sensor;
        sensor.m_nSourceID = source.GetID();
        // The type is added to the message because the loop would not otherwise show which case
        // failed.
        EXPECT_EQ(sensor.RequiresDDSMarshalling(), c.bMarshall) << c.eType;
    }
}
} // namespace
