/*
 * Checks what a document keeps of its sensors and how documents of other creators or with older
 * elements are read. The fixture lets the acquisition manager write its element, destroys the
 * sensors and reads the text back, or feeds it a handwritten element with one channel. The tests
 * then compare the rebuilt sensors member by member and look at some of the written text itself.
 * The last group calls UpdateAfterDocumentSave without any file and checks how the calibration in
 * use becomes an entry of the document.
 */
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GDocument.h"
#include "Sensors/SensorTestSupport.h"
#include "Support/StTraceCapture.h"

#include <functional>
#include <sstream>
#include <string>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Sensors written into the acquisition manager's element, in a file on disk, and read back from it.
class ZIDISensorDocumentTest : public SensorTest
{
protected:
    // Pointers to the manager's sensors are dead after this call, because its children are
    // destroyed before reading. Whatever a test wants to compare later has to be copied first.
    std::vector<ZIDISensor*> SaveAndReopen()
    {
        std::wostringstream out;
        Manager()->WriteToVODEStream(&out);
        const std::string sPath = TempFile("sensors.txt");
        WriteFileBytes(sPath, U8(out.str()));
        // Keeps the text for expectations about the written form, which the sensors read back
        // cannot show.
        m_sWritten = out.str();
        Manager()->DestroyAllChildren();
        return ReadBrainElement(GTextUtils::ConvertUTF8StringToUTF16WideString(ReadFileBytes(sPath)));
    }

    static std::vector<ZIDISensor*> ReadBrainElement(const cppstring& sText)
    {
        std::wistringstream in(sText);
        // The reader works on the local stream, so both have to live until ReadFromFile is done.
        GFileIO reader(&in, 0, L"sensors");
        // The opening tag has to be consumed here, since ReadFromFile continues inside the
        // element. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(reader.GetNextTag(), kTagRUDBrain);
        Manager()->ReadFromFile(reader);
        return Manager()->GetSensorPtrVector(cppstring(), 0);
    }

    // One sensor element of the given children, read on its own.
    static ZIDISensor* ReadChannel(const std::wstring& sChildren)
    {
        // Removes sensors of earlier calls, so the one returned is the one just read. Pointers
        // from a previous ReadChannel are invalid from here on.
        Manager()->DestroyAllChildren();
        const std::vector<ZIDISensor*> vSensors =
            ReadBrainElement(L"<RUDBrain>\n<RUDChannel>\n" + sChildren + L"</RUDChannel>\n</RUDBrain>\n");
        // A wrong count does not stop the test, and with no sensor the caller gets null.
        EXPECT_EQ(vSensors.size(), 1u);
        return vSensors.empty() ? nullptr : vSensors.front();
    }

    cppstring m_sWritten;
};

// Gives every compared field a recognisable value, so one that is lost or swapped on the way shows
// up. The fractions, such as 2.25 and -6.5, are exact in binary and can be compared for equality
// after the trip through text.
ZUZECalibrationRecord FullCalibration(const ZUZESensorRecord& record)
{
    ZUZECalibrationRecord cal =
        MakeSensorCalibration(L"MINE", L"V", kEquationLinear, {1.5, 2.25}, record.BaseID);
    cal.PrettyUnits = L"V\u00B0";
    // Holds markup characters, which come back intact only if writing escapes them and reading
    // undoes it.
    cal.UserName = L"Volts <mine> & more";
    cal.BenchlinkOp = 14;
    cal.YMin = -6.5;
    cal.YMax = 6.25;
    cal.DecimalPlaces = 4;
    cal.RangeDesc = L"\u00B16 V";
    cal.ColumnName = L"Potential";
    cal.ShortColumnName = L"U";
    cal.ExperimentType = 2;
    // The opposite of the calculated columns' Trace below, so one shared default could not satisfy
    // both.
    cal.Trace = false;
    cal.StorageType = kCalibrationStorageDocument;
    SCalcColumnCalibration calc;
    calc.Name = L"Change";
    calc.ShortName = L"dU";
    calc.Units = L"V";
    calc.Equation = L"delta(x)";
    calc.YMin = -2.5;
    calc.YMax = 7.25;
    calc.Trace = true;
    calc.DecimalPlaces = 5;
    // Two columns that differ in name alone show whether count and order are kept.
    cal.CalcColumns = {calc, calc};
    cal.CalcColumns[1].Name = L"Second";
    return cal;
}

TEST_F(ZIDISensorDocumentTest, EveryFieldRoundTripsThroughAFileOnDisk)
{
    ZIDISensor* pVoltage = AddCatalogueSensor(L"DVP", 3);
    const ZUZECalibrationRecord cal = FullCalibration(pVoltage->m_SensorRecord);
    pVoltage->AddCalibrationToList(cal);
    pVoltage->ChangeCalibration(cal, false, false);
    pVoltage->m_eCalibrationStorage = kCalibrationStorageDocument;
    pVoltage->m_bManualSetup = true;
    pVoltage->SetReverse(true);
    pVoltage->SetZeroOffset(0.125);
    pVoltage->m_bX4Mode = true;
    pVoltage->m_bResetOnCollect = false;
    pVoltage->m_bIsTrigger = true;
    pVoltage->m_bZeroDefault = true;
    pVoltage->m_SensorRecord.ColumnName = L"Volts & <things>";
    pVoltage->m_SensorRecord.DefaultColumnShortName = L"v";
    pVoltage->m_vColumnMatches = {{41, L"Potential"}, {42, L"Change"}};
    // Feet are chosen because the flag for metres must then be written as 0, which is checked at
    // the end.
    pVoltage->m_sPhotogateUnits = Text(L"IDSX_SENSORMAP_UNITS_FEET");
    pVoltage->m_fWavelength = 450.5;
    pVoltage->m_fWavelengthEnd = 460.25;
    ZIDISensor* pTemperature = AddCatalogueSensor(L"TMP", 1);
    pTemperature->SetCurrentConversionIndex(2);
    // Taken as a copy, since the sensor it belongs to is destroyed by SaveAndReopen.
    const SUnitConversion conversion = pTemperature->m_SensorRecord.UnitConversions.at(2);
    // Puts channel 3 first among the children, so the order found after reading, channel 1 first,
    // cannot simply be the order of the children.
    Manager()->ReorderChildList({pVoltage->GetID(), pTemperature->GetID()});
    const uint64_t nSourceID = m_pSource->GetID();

    const std::vector<ZIDISensor*> vRead = SaveAndReopen();

    ASSERT_EQ(vRead.size(), 2u);
    // Sensor order: channel 1 before channel 3.
    const ZIDISensor& v = *vRead[1];
    EXPECT_EQ(v.m_nChannelIndex, 3u);
    EXPECT_EQ(v.m_SensorRecord.IDName, L"DVP");
    EXPECT_EQ(v.m_nSourceID, nSourceID);
    EXPECT_EQ(v.m_eCalibrationStorage, kCalibrationStorageDocument);
    EXPECT_TRUE(v.m_bManualSetup);
    EXPECT_TRUE(v.IsReverse());
    EXPECT_EQ(v.GetZeroOffset(), 0.125);
    EXPECT_TRUE(v.m_bX4Mode);
    EXPECT_FALSE(v.m_bResetOnCollect);
    EXPECT_TRUE(v.m_bIsTrigger);
    EXPECT_TRUE(v.m_bZeroDefault);
    EXPECT_EQ(v.m_SensorRecord.ColumnName, L"Volts & <things>");
    EXPECT_EQ(v.m_SensorRecord.DefaultColumnShortName, L"v");
    EXPECT_EQ(v.m_vColumnMatches, (std::vector<SColumnMatch>{{41, L"Potential"}, {42, L"Change"}}));
    EXPECT_EQ(v.m_sPhotogateUnits, Text(L"IDSX_SENSORMAP_UNITS_FEET"));
    EXPECT_EQ(v.m_fWavelength, 450.5);
    EXPECT_EQ(v.m_fWavelengthEnd, 460.25);
    // The value with every bit set stands for no conversion chosen.
    EXPECT_EQ(v.GetCurrentConversionIndex(), ~uint64_t(0));

    ZUZECalibrationRecord current;
    ASSERT_TRUE(v.GetCurrentCalibrationRecord(&current));
    // The calibration went in as MINE but comes back under the fixed name for calibrations kept
    // with a document.
    EXPECT_EQ(current.IDName, ZIDISensor::kExpFileCalibIDName);
    EXPECT_EQ(current.StorageType, kCalibrationStorageDocument);
    // The file holds -1 in its unsigned 32-bit form, 4294967295, and reading has to turn it back
    // into -1.
    EXPECT_EQ(current.DDSIndex, -1);
    // Goes through the text fields by pointer to member, so a new text field needs just one more
    // entry here.
    for (cppstring ZUZECalibrationRecord::*pField :
         {&ZUZECalibrationRecord::Units, &ZUZECalibrationRecord::PrettyUnits,
          &ZUZECalibrationRecord::UserName, &ZUZECalibrationRecord::RangeDesc,
          &ZUZECalibrationRecord::ColumnName, &ZUZECalibrationRecord::ShortColumnName})
        EXPECT_EQ(current.*pField, cal.*pField);
    EXPECT_EQ(current.EquationType, cal.EquationType);
    EXPECT_EQ(current.IDValue, cal.IDValue);
    EXPECT_EQ(current.BenchlinkOp, cal.BenchlinkOp);
    EXPECT_EQ(current.Coefficients, cal.Coefficients);
    EXPECT_EQ(current.YMin, cal.YMin);
    EXPECT_EQ(current.YMax, cal.YMax);
    EXPECT_EQ(current.DecimalPlaces, cal.DecimalPlaces);
    EXPECT_EQ(current.ExperimentType, cal.ExperimentType);
    EXPECT_EQ(current.Trace, cal.Trace);
    ASSERT_EQ(current.CalcColumns.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        const SCalcColumnCalibration& a = current.CalcColumns[i];
        const SCalcColumnCalibration& b = cal.CalcColumns[i];
        // Tying the fields compares them all at once by reference, without needing an equality
        // operator on the struct.
        EXPECT_EQ(
            std::tie(a.Name, a.ShortName, a.Units, a.Equation, a.YMin, a.YMax, a.Trace, a.DecimalPlaces),
            std::tie(b.Name, b.ShortName, b.Units, b.Equation, b.YMin, b.YMax, b.Trace, b.DecimalPlaces));
    }

    const ZIDISensor& t = *vRead[0];
    EXPECT_EQ(t.m_SensorRecord.IDName, L"TMP");
    EXPECT_EQ(t.m_nChannelIndex, 1u);
    EXPECT_EQ(t.GetCurrentConversionIndex(), 2u);
    // The element holds the index, a space and the two units joined by @. The units are there for
    // documents whose index cannot be used directly.
    EXPECT_NE(m_sWritten.find(L"<RUDSensorConversionIndex>2 " + GFileIO::EscapeTextValue(conversion.m_sFrom) +
                              L"@" + GFileIO::EscapeTextValue(conversion.m_sTo) +
                              L"</RUDSensorConversionIndex>"),
              cppstring::npos);
    // The number forms of the element.
    EXPECT_NE(m_sWritten.find(L"<RUDCalibrationDDSIndex>4294967295</RUDCalibrationDDSIndex>"),
              cppstring::npos);
    // A match is the column's ID, a carriage return and the column's name.
    EXPECT_NE(m_sWritten.find(L"<RUDChannelMatch1>42\rChange</RUDChannelMatch1>"), cppstring::npos);
    // The number of coefficients comes first, and a space follows each value, the last one
    // included.
    EXPECT_NE(m_sWritten.find(L"<RUDCalibrationCoefficients>2 1.5 2.25 </RUDCalibrationCoefficients>"),
              cppstring::npos);
    EXPECT_NE(m_sWritten.find(L"<RUDSensorPhotogateUnitsMeters>0</RUDSensorPhotogateUnitsMeters>"),
              cppstring::npos);
}

TEST_F(ZIDISensorDocumentTest, WritesTenColumnMatchesAtMostAndUnsavedStorageAsTheDocuments)
{
    ZIDISensor* pSensor = AddCatalogueSensor(L"DVP", 1);
    pSensor->m_eCalibrationStorage = kCalibrationStorageUnsaved;
    // The IDs run from 100 to 111. Ten are kept, so the last one read back is 109.
    for (uint64_t i = 0; i < 12; ++i)
        pSensor->m_vColumnMatches.push_back({100 + i, L"Column"});
    // Has to be in place before saving, because the message about the dropped matches is traced
    // while writing.
    StTraceCapture trace;

    const std::vector<ZIDISensor*> vRead = SaveAndReopen();

    ASSERT_EQ(vRead.size(), 1u);
    EXPECT_EQ(vRead[0]->m_vColumnMatches.size(), 10u);
    EXPECT_EQ(vRead[0]->m_vColumnMatches.back().m_nColumnID, 109u);
    EXPECT_EQ(trace.Count(L"Only the first ten of 12 column matches"), 1u);
    // An unsaved calibration cannot stay unsaved once it is in a file, so the document's storage
    // type comes back.
    EXPECT_EQ(vRead[0]->m_eCalibrationStorage, kCalibrationStorageDocument);
    // A stored 0 is also read as the document's type. ReadChannel destroys the sensors in vRead,
    // so they must not be used after this.
    EXPECT_EQ(ReadChannel(L"<RUDChannelSensorIDName>DVP</RUDChannelSensorIDName>\n"
                          L"<RUDChannelCalibrationStorage>0</RUDChannelCalibrationStorage>\n")
                  ->m_eCalibrationStorage,
              kCalibrationStorageDocument);
}

struct SOlderCase
{
    const char* name;
    // Decides how a stored conversion is understood: rows with 3 or 4 find it by its units, rows
    // with 1 by its index.
    int32_t nCreator;
    const wchar_t* pChildren;
    // An ASSERT inside a check leaves just that function, which is enough because nothing follows
    // the call.
    std::function<void(const ZIDISensor&)> check;
};

class OlderDocumentCases : public ZIDISensorDocumentTest, public ::testing::WithParamInterface<SOlderCase>
{
};

TEST_P(OlderDocumentCases, ReadAsTheyWereMeant)
{
    const SOlderCase& c = GetParam();
    // Set before reading, because the conversion is interpreted while the element is read.
    GDocument::GetCurrentDocument()->m_nCreatorApp = c.nCreator;
    const ZIDISensor* pSensor = ReadChannel(c.pChildren);
    ASSERT_NE(pSensor, nullptr);
    c.check(*pSensor);
}

// Looks the position up in the catalogue's list, so the expectations hold even if conversions are
// reordered. A missing pair is reported as a failure, and the 0 returned then means nothing.
uint64_t ConversionIndex(const ZIDISensor& sensor, const wchar_t* pFrom, const wchar_t* pTo)
{
    const auto& v = sensor.m_SensorRecord.UnitConversions;
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        if (v[i].m_sFrom == pFrom && v[i].m_sTo == pTo)
            return i;
    }
    ADD_FAILURE() << "no such conversion";
    return 0;
}

// The rows are read as follows. An old spectrometer name becomes a new one chosen by the
// conversion index: OO_FULL with 1 gives SPEC_INTENSITY, with 5 SPEC_ABS. Old channel numbers are
// translated, 11 to channel 5 and 0 to channel 1, while 9 has no channel and leaves the index 2
// read before it. Conversion text without an @ cannot be looked up by units, so its index 1 is
// kept. An offset is ignored for TMP.
INSTANTIATE_TEST_SUITE_P(
    Documents, OlderDocumentCases,
    ::testing::Values(
        SOlderCase{"BalanceOldName", 1, L"<RUDChannelSensorIDName>OHAUS120</RUDChannelSensorIDName>\n",
                   [](const ZIDISensor& s) { EXPECT_EQ(s.m_SensorRecord.IDName, L"OHAUS"); }},
        SOlderCase{"FullSpectrumIntensity", 1,
                   L"<RUDChannelSensorIDName>OO_FULL</RUDChannelSensorIDName>\n"
                   L"<RUDSensorConversionIndex>1 a@b</RUDSensorConversionIndex>\n",
                   [](const ZIDISensor& s) { EXPECT_EQ(s.m_SensorRecord.IDName, L"SPEC_INTENSITY"); }},
        SOlderCase{"FullSpectrumIndexFiveStays", 1,
                   L"<RUDChannelSensorIDName>OO_FULL</RUDChannelSensorIDName>\n"
                   L"<RUDSensorConversionIndex>5 a@b</RUDSensorConversionIndex>\n",
                   [](const ZIDISensor& s)
                   {
                       // Unlike index 1 above, index 5 survives the change of name.
                       EXPECT_EQ(s.m_SensorRecord.IDName, L"SPEC_ABS");
                       EXPECT_EQ(s.GetCurrentConversionIndex(), 5u);
                   }},
        SOlderCase{"WavelengthFluorescence", 1,
                   L"<RUDChannelSensorIDName>OO_WAVE</RUDChannelSensorIDName>\n"
                   L"<RUDSensorConversionIndex>3 a@b</RUDSensorConversionIndex>\n",
                   [](const ZIDISensor& s) { EXPECT_EQ(s.m_SensorRecord.IDName, L"SPEC_FL2_WAVE"); }},
        SOlderCase{"OldChannelNumberDigital", 1, L"<RUDChannelNumber>11</RUDChannelNumber>\n",
                   [](const ZIDISensor& s) { EXPECT_EQ(s.m_nChannelIndex, 5u); }},
        SOlderCase{"OldChannelNumberZero", 1, L"<RUDChannelNumber>0</RUDChannelNumber>\n",
                   [](const ZIDISensor& s) { EXPECT_EQ(s.m_nChannelIndex, 1u); }},
        SOlderCase{"OldChannelNumberWithoutChannel", 1,
                   L"<RUDChannelIndex>2</RUDChannelIndex>\n<RUDChannelNumber>9</RUDChannelNumber>\n",
                   [](const ZIDISensor& s) { EXPECT_EQ(s.m_nChannelIndex, 2u); }},
        SOlderCase{"OldColumnHeaderBlock", 1,
                   L"<RUDChannelSensorIDName>DVP</RUDChannelSensorIDName>\n<RUDColumnHeader>\n"
                   L"<RUDColumnHeaderName>Old Name</RUDColumnHeaderName>\n"
                   L"<RUDColumnHeaderShortName>ON</RUDColumnHeaderShortName>\n</RUDColumnHeader>\n"
                   L"<RUDChannelReverse>1</RUDChannelReverse>\n",
                   [](const ZIDISensor& s)
                   {
                       // The old block's two names land in the sensor's own column names. The
                       // reverse flag stands behind the block, so it also shows that reading
                       // resumes in the right place.
                       EXPECT_EQ(s.m_SensorRecord.ColumnName, L"Old Name");
                       EXPECT_EQ(s.m_SensorRecord.DefaultColumnShortName, L"ON");
                       EXPECT_TRUE(s.IsReverse());
                   }},
        SOlderCase{"SpecIDKept", 1, L"<RUDChannelSpecID>ABC</RUDChannelSpecID>\n",
                   [](const ZIDISensor& s) { EXPECT_EQ(s.m_sChannelSpecID, L"ABC"); }},
        SOlderCase{"HandheldConversionByUnits", 3,
                   L"<RUDChannelSensorIDName>MD</RUDChannelSensorIDName>\n"
                   L"<RUDSensorConversionIndex>0 cm@in</RUDSensorConversionIndex>\n",
                   [](const ZIDISensor& s)
                   { EXPECT_EQ(s.GetCurrentConversionIndex(), ConversionIndex(s, L"cm", L"in")); }},
        SOlderCase{"SiblingFourConversionByUnits", 4,
                   L"<RUDChannelSensorIDName>MD</RUDChannelSensorIDName>\n"
                   L"<RUDSensorConversionIndex>0 in@ft</RUDSensorConversionIndex>\n",
                   [](const ZIDISensor& s)
                   { EXPECT_EQ(s.GetCurrentConversionIndex(), ConversionIndex(s, L"in", L"ft")); }},
        SOlderCase{"OwnDocumentConversionByIndex", 1,
                   L"<RUDChannelSensorIDName>MD</RUDChannelSensorIDName>\n"
                   L"<RUDSensorConversionIndex>0 cm@in</RUDSensorConversionIndex>\n",
                   [](const ZIDISensor& s) { EXPECT_EQ(s.GetCurrentConversionIndex(), 0u); }},
        SOlderCase{"MalformedConversionKeepsTheIndex", 3,
                   L"<RUDChannelSensorIDName>MD</RUDChannelSensorIDName>\n"
                   L"<RUDSensorConversionIndex>1 cmin</RUDSensorConversionIndex>\n",
                   [](const ZIDISensor& s) { EXPECT_EQ(s.GetCurrentConversionIndex(), 1u); }},
        SOlderCase{
            "NewerBlockChildIsPassedOverWhole", 1,
            L"<RUDChannelSensorIDName>DVP</RUDChannelSensorIDName>\n<RUDFutureBlock>\n"
            L"<RUDChannelIndex>9</RUDChannelIndex>\n<Inner>\n<RUDChannelReverse>0</RUDChannelReverse>\n"
            L"</Inner>\n</RUDFutureBlock>\n<RUDFutureValue>7</RUDFutureValue>\n"
            L"<RUDChannelIndex>4</RUDChannelIndex>\n<RUDChannelReverse>1</RUDChannelReverse>\n",
            [](const ZIDISensor& s)
            {
                // The skipped block contains channel 9 and a reverse flag of 0, the latter one
                // level deeper. Neither may reach the sensor, and the 4 and 1 after the block must
                // still be read.
                EXPECT_EQ(s.m_nChannelIndex, 4u);
                EXPECT_TRUE(s.IsReverse());
            }},
        SOlderCase{"OffsetOnlyWhereSupported", 1,
                   L"<RUDChannelSensorIDName>TMP</RUDChannelSensorIDName>\n<RUDChannelOffset>2.5</"
                   L"RUDChannelOffset>\n",
                   [](const ZIDISensor& s) { EXPECT_EQ(s.GetZeroOffset(), 0.0); }},
        SOlderCase{"MetersFlagWithoutUnitsText", 1,
                   L"<RUDSensorPhotogateUnitsMeters>1</RUDSensorPhotogateUnitsMeters>\n",
                   [](const ZIDISensor& s)
                   { EXPECT_EQ(s.m_sPhotogateUnits, Text(L"IDSX_SENSORMAP_UNITS_METERS")); }},
        SOlderCase{"FeetFlagWithoutUnitsText", 1,
                   L"<RUDSensorPhotogateUnitsMeters>0</RUDSensorPhotogateUnitsMeters>\n",
                   [](const ZIDISensor& s)
                   { EXPECT_EQ(s.m_sPhotogateUnits, Text(L"IDSX_SENSORMAP_UNITS_FEET")); }},
        SOlderCase{"RotaryDiameterFromK3", 1,
                   L"<RUDChannelSensorIDName>RMS</RUDChannelSensorIDName>\n<RUDCalibration>\n"
                   L"<RUDCalibrationIDName>RMSREV</RUDCalibrationIDName>\n"
                   L"<RUDCalibrationCoefficients>4 1 2 3 4.5 </RUDCalibrationCoefficients>\n"
                   L"<RUDCalibrationColumnName>Angle</RUDCalibrationColumnName>\n</RUDCalibration>\n",
                   [](const ZIDISensor& s)
                   {
                       ZUZECalibrationRecord kept;
                       ASSERT_TRUE(s.GetCalibrationByIDName(ZIDISensor::kExpFileCalibIDName, &kept));
                       // The leading 4 in the text is the count, so the stored values are 1, 2, 3
                       // and 4.5. The last one is copied over the second, giving 1, 4.5, 3, 4.5.
                       EXPECT_EQ(kept.Coefficients, (std::vector<double>{1, 4.5, 3, 4.5}));
                       // The element has no short column name, so the long one is used for it.
                       EXPECT_EQ(kept.ShortColumnName, L"Angle");
                       // Turned on by reading this calibration, as the text holds no element for
                       // the mode.
                       EXPECT_TRUE(s.m_bX4Mode);
                   }},
        SOlderCase{"SecondCalibrationAddsNoSecondDocumentCalibration", 1,
                   L"<RUDChannelSensorIDName>DVP</RUDChannelSensorIDName>\n"
                   L"<RUDCalibration>\n<RUDCalibrationUnits>V</RUDCalibrationUnits>\n</RUDCalibration>\n"
                   L"<RUDCalibration>\n<RUDCalibrationUnits>mV</RUDCalibrationUnits>\n"
                   L"<RUDCalibrationDDSIndex>2</RUDCalibrationDDSIndex>\n</RUDCalibration>\n",
                   [](const ZIDISensor& s)
                   {
                       // Two calibration elements still leave a single document entry, and the
                       // index 2 in the second one does not become that of the calibration in use.
                       const auto v = s.GetCalibrationIDNames();
                       EXPECT_EQ(std::count(v.begin(), v.end(), cppstring(ZIDISensor::kExpFileCalibIDName)),
                                 1);
                       EXPECT_EQ(s.GetCalibrationDDSIndex(), -1);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDISensorDocumentTest, AHandheldsSensorMovesToTheFirstHandheldSourceOrToNone)
{
    const std::wstring sChannel = L"<RUDSensorSourceID>-1</RUDSensorSourceID>\n";
    // Source ID -1 cannot be resolved while no handheld source exists, so the sensor is left with
    // source 0.
    EXPECT_EQ(ReadChannel(sChannel)->m_nSourceID, 0u);

    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    ASSERT_NE(pServer, nullptr);
    auto* pOther = new ZIDISimulatedSource(kStdObjectTypeSourceRUDBenchlink, pServer);
    auto* pHandheld = new ZIDISimulatedSource(kStdObjectTypeSourceRUDTrekpad, pServer);
    // The other source is added first, so finding the handheld's ID afterwards shows that the kind
    // of source decides and not the position.
    pServer->AddNewSource(pOther);
    pServer->AddNewSource(pHandheld);
    EXPECT_EQ(ReadChannel(sChannel)->m_nSourceID, pHandheld->GetID());
}

TEST_F(ZIDISensorDocumentTest, ReadSensorsTellTheManagerOfTheirColumns)
{
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    ASSERT_NE(pLatest, nullptr);
    // The match is made by ID, so the column must exist before the element naming it is read.
    GColumn* pColumn = pLatest->AddNewColumn();
    ASSERT_NE(pColumn, nullptr);
    // Here a line feed follows the carriage return, unlike in the written form, and the reader
    // takes this too.
    ReadChannel(L"<RUDChannelMatch0>" + std::to_wstring(pColumn->GetID()) +
                L"\r\nPotential</RUDChannelMatch0>\n");
    // Listeners are held by ID. The manager has to be among them after reading, or it would not
    // hear of changes to the column.
    const auto& vListeners = pColumn->m_lBroadcastTo;
    EXPECT_NE(std::find(vListeners.begin(), vListeners.end(), Manager()->GetID()), vListeners.end());
}

struct SSaveCase
{
    const char* name;
    const wchar_t* pIDName;
    // The calibration in use: a zeroing (unsaved), the catalogue's, or one kept with the document.
    ECalibrationStorageType eCurrent;
    bool bListHasDocumentEntry;
    bool bListHasMemoryEntry;
    // Expected: how many document entries, and where the first stands (-1: none).
    std::size_t nDocumentEntries;
    int64_t nDocumentPosition;
};

class UpdateAfterSaveCases : public ZIDISensorDocumentTest, public ::testing::WithParamInterface<SSaveCase>
{
};

TEST_P(UpdateAfterSaveCases, KeepsTheCurrentCalibrationWithTheDocument)
{
    const SSaveCase& c = GetParam();
    ZIDISensor* pSensor = AddCatalogueSensor(c.pIDName, 1);
    // Refers to the sensor's own list, so it shows what later calls do to it. Iterators and
    // references to entries do not survive those changes.
    std::vector<ZUZECalibrationRecord>& vList = pSensor->m_SensorRecord.Calibrations;
    if (c.bListHasMemoryEntry)
    {
        // Copied out of the list before anything is added, because growing a vector can move its
        // entries.
        ZUZECalibrationRecord memory = vList.front();
        memory.IDName = L"MEMORY";
        memory.StorageType = kCalibrationStorageSmartSensor;
        vList.push_back(memory);
    }
    if (c.bListHasDocumentEntry)
    {
        ZUZECalibrationRecord document = vList.front();
        document.IDName = ZIDISensor::kExpFileCalibIDName;
        document.StorageType = kCalibrationStorageDocument;
        document.YMax = 99.0;
        // Goes to the front, so an overwritten entry is expected at position 0, while a new one
        // would stand further back.
        vList.insert(vList.begin(), document);
    }
    // A catalogue calibration is in use from the start, so just the unsaved case needs a step:
    // zeroing adds a session calibration and selects it.
    if (c.eCurrent == kCalibrationStorageUnsaved)
        pSensor->ZeroCalibration(1.0);
    // Both flags are raised so that the expectations below prove they are cleared, for the digital
    // sensor too.
    pSensor->m_bUseDDSUnits = true;
    pSensor->m_bAdoptDDSCalibration = true;
    // Counted after the list is prepared, so any difference comes from the update.
    const std::size_t nBefore = vList.size();

    pSensor->UpdateAfterDocumentSave();

    EXPECT_FALSE(pSensor->m_bUseDDSUnits);
    EXPECT_FALSE(pSensor->m_bAdoptDDSCalibration);
    const auto IsDocument = [](const ZUZECalibrationRecord& r)
    { return r.StorageType == kCalibrationStorageDocument; };
    EXPECT_EQ(static_cast<std::size_t>(std::count_if(vList.begin(), vList.end(), IsDocument)),
              c.nDocumentEntries);
    // Searched after the update, since inserting an entry would have invalidated an earlier
    // iterator.
    const auto it = std::find_if(vList.begin(), vList.end(), IsDocument);
    EXPECT_EQ(it == vList.end() ? -1 : it - vList.begin(), c.nDocumentPosition);
    // The session calibration must have turned into the document's entry and not stand beside it.
    EXPECT_EQ(std::count_if(vList.begin(), vList.end(),
                            [](const ZUZECalibrationRecord& r)
                            { return r.StorageType == kCalibrationStorageUnsaved; }),
              0);
    // Reached by the zeroing row. The current calibration and the list entry must agree, or the
    // sensor would calibrate differently from what the document holds.
    if (c.nDocumentPosition >= 0 && c.eCurrent != kCalibrationStorageSensorMap)
    {
        ZUZECalibrationRecord current;
        ASSERT_TRUE(pSensor->GetCurrentCalibrationRecord(&current));
        EXPECT_EQ(current.IDName, ZIDISensor::kExpFileCalibIDName);
        EXPECT_EQ(current.StorageType, kCalibrationStorageDocument);
        EXPECT_EQ(current.Coefficients, it->Coefficients);
        EXPECT_EQ(current.YMax, it->YMax);
    }
    // With the catalogue's calibration in use, an existing document entry is overwritten and the
    // size stays. Otherwise the list grows by one.
    if (c.eCurrent == kCalibrationStorageSensorMap && c.nDocumentEntries > 0)
    {
        EXPECT_EQ(vList.size(), nBefore + (c.bListHasDocumentEntry ? 0 : 1));
    }
}

// A position shows where the entry went. DVP has one catalogue calibration, so a new entry stands
// at 1. For DFS it lands at 2, ahead of the memory entry that was last before. MD gets no entry,
// hence 0 and -1.
INSTANTIATE_TEST_SUITE_P(Sensors, UpdateAfterSaveCases,
                         ::testing::Values(SSaveCase{"DigitalSensorOnlyClearsItsFlags", L"MD",
                                                     kCalibrationStorageSensorMap, false, false, 0, -1},
                                           SSaveCase{"ZeroingBecomesTheDocuments", L"DVP",
                                                     kCalibrationStorageUnsaved, false, false, 1, 1},
                                           SSaveCase{"CatalogueCalibrationAppended", L"DVP",
                                                     kCalibrationStorageSensorMap, false, false, 1, 1},
                                           SSaveCase{"InsertedBeforeTheMemorysCalibrations", L"DFS",
                                                     kCalibrationStorageSensorMap, false, true, 1, 2},
                                           SSaveCase{"ExistingDocumentEntryOverwritten", L"DVP",
                                                     kCalibrationStorageSensorMap, true, false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
