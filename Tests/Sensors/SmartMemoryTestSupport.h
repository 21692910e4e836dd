#pragma once

#include "Sensors/SensorTestSupport.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>

// One calibration page of a memory fixture.
struct SPageFixture
{
    float fA;
    float fB;
    float fC;
    const char* pUnits;
};

// A decoded memory record: sensor number, names, hardware data and the pages given (the last valid page
// is the last given), with the active page.
inline GSensorDDSRec MakeMemoryRecord(uint8_t nSensorNumber, std::initializer_list<SPageFixture> pages,
                                      uint8_t nActivePage = 0, const char* pLongName = "Force Probe",
                                      const char* pShortName = "F")
{
    GSensorDDSRec record{};
    record.MemMapVersion = 1;
    record.SensorNumber = nSensorNumber;
    record.SerialNum[0] = 0x39;
    record.SerialNum[1] = 0x30;
    record.SerialNum[2] = 0x00;
    record.LotCodeYY = 0x25;
    record.LotCodeWW = 0x14;
    record.ManufacturerID = 2;
    std::strncpy(record.SensorLongName, pLongName, sizeof(record.SensorLongName));
    std::strncpy(record.SensorShortName, pShortName, sizeof(record.SensorShortName));
    record.Uncertainty = 3;
    record.SignificantFigures = 3;
    record.Precision = 2;
    record.CurrentRequirement = 12;
    record.Averaging = 1;
    record.MinSamplePeriod = 0.01f;
    record.TypSamplePeriod = 0.5f;
    record.TypNumberofSamples = 120;
    record.WarmUpTime = 30;
    record.ExperimentType = 1;
    record.OperationType = 14;
    record.CalibrationEquation = kEquationLinear;
    record.YminValue = -10.0f;
    record.YmaxValue = 10.0f;
    record.Yscale = 5;
    record.LastValidCalPage = static_cast<uint8_t>(pages.size() == 0 ? 0 : pages.size() - 1);
    record.ActiveCalPage = nActivePage;
    std::size_t i = 0;
    for (const SPageFixture& page : pages)
    {
        GCalibrationPage& target = record.CalibrationPages[i++];
        target.CalibrationCoefficientA = page.fA;
        target.CalibrationCoefficientB = page.fB;
        target.CalibrationCoefficientC = page.fC;
        ZIDISensor::EncodeDDSUnits(GTextUtils::ConvertUTF8StringToUTF16WideString(page.pUnits), target.Units,
                                   sizeof(target.Units));
    }
    return record;
}

// The stored form of a record, checksum set.
inline ZIDISimulatedSource::Block StoredMemory(const GSensorDDSRec& record)
{
    ZIDISimulatedSource::Block block{};
    ZIDISensor::MarshallDDSRec(block.data(), record, false);
    return block;
}

inline bool SameBytes(const GSensorDDSRec& a, const GSensorDDSRec& b)
{
    return std::memcmp(&a, &b, sizeof(GSensorDDSRec)) == 0;
}

// Smart sensors on channel 1 of the simulated source, whose memory the tests script.
class SmartMemoryTest : public SensorTest
{
protected:
    // A catalogue sensor on channel 1 standing on the auto-ID, connected as the acquisition manager
    // connects a sensor with memory.
    ZIDISensor* ConnectSmartSensor(const wchar_t* pIDName, int32_t nLiveID)
    {
        ZIDISensor* pSensor = AddCatalogueSensor(pIDName, 1);
        m_pSource->m_AutoIDs[1] = nLiveID;
        pSensor->m_nAutoIDValue = nLiveID;
        pSensor->m_bAdoptDDSCalibration = pSensor->m_SensorRecord.DDS || pSensor->m_SensorRecord.Unknown;
        pSensor->m_bUseDDSUnits = pSensor->m_bAdoptDDSCalibration;
        return pSensor;
    }

    void PutMemory(const GSensorDDSRec& record, uint64_t nChannel = 1)
    {
        m_pSource->m_Memory[nChannel] = StoredMemory(record);
    }

    static std::vector<ZUZECalibrationRecord> MemoryCalibrations(const ZIDISensor& sensor)
    {
        std::vector<ZUZECalibrationRecord> vMemory;
        for (const ZUZECalibrationRecord& cal : sensor.m_SensorRecord.Calibrations)
        {
            if (cal.StorageType == kCalibrationStorageSmartSensor)
                vMemory.push_back(cal);
        }
        return vMemory;
    }
};
