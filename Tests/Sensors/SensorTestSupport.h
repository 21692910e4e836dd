#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Sensors/CalibrationTestSupport.h"
#include "Sensors/SensorMapTestSupport.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <initializer_list>
#include <memory>

// One calibration of a catalogue-like record, with its column and a display range of 0 to 10.
inline ZUZECalibrationRecord MakeSensorCalibration(const wchar_t* pIDName, const wchar_t* pUnits,
                                                   EEquationType eType, std::initializer_list<double> k,
                                                   int32_t nIDValue = 0)
{
    ZUZECalibrationRecord cal = MakeCalibrationRecord(eType, k, pIDName, pUnits);
    cal.PrettyUnits = pUnits;
    cal.IDValue = nIDValue;
    cal.ColumnName = L"Reading";
    cal.ShortColumnName = L"R";
    cal.YMax = 10.0;
    return cal;
}

// Sensors on the channels of a simulated source, children of the application's acquisition manager,
// with the shipped catalogue loaded.
class SensorTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pSource = std::make_unique<ZIDISimulatedSource>();
    }
    void TearDown() override
    {
        m_pSource.reset();
        TallyscopeTest::TearDown();
    }

    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    ZIDISensor* AddSensor(const ZUZESensorRecord& record, uint64_t nChannel,
                          const ZUZECalibrationRecord& initial)
    {
        auto* pSensor = new ZIDISensor(record, m_pSource->GetID(), nChannel, initial);
        pSensor->m_pParent = Manager();
        Manager()->InsertObject(pSensor, 0, false);
        return pSensor;
    }

    // A sensor of the shipped catalogue with its default calibration.
    ZIDISensor* AddCatalogueSensor(const wchar_t* pIDName, uint64_t nChannel = 1)
    {
        ZUZESensorRecord record;
        EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(pIDName, &record));
        return AddSensor(record, nChannel, ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID));
    }

    // A sensor of one kind made here: its calibrations, the first the default.
    ZIDISensor* AddMadeSensor(std::vector<ZUZECalibrationRecord> vCalibrations, uint64_t nChannel = 1,
                              const wchar_t* pIDName = L"MADE")
    {
        ZUZESensorRecord record;
        record.IDName = pIDName;
        record.ProbeType = kProbeTypeAnalog5V;
        record.Calibrations = std::move(vCalibrations);
        record.DefaultCalIDName = record.Calibrations.empty() ? L"" : record.Calibrations.front().IDName;
        return AddSensor(record, nChannel,
                         record.Calibrations.empty() ? ZUZECalibrationRecord() : record.Calibrations.front());
    }

    std::unique_ptr<ZIDISimulatedSource> m_pSource;
};
