#pragma once

#include "Dialogs/Devices/ECalibrationSubPage.h"
#include "Sensors/ECalibrationStorageType.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/ZUZECalibrationRecord.h"

#include <cstdint>
#include <vector>

class ZIDISensor;

// The record of the calibration dialog. The dialog edits it and never the sensor: its owner applies it
// after OK.
struct SCalibrateOptions
{
    ZIDISensor* m_pSensor = nullptr;
    // Picks the catalogue calibrations of the sensor's kind.
    int32_t m_nSensorIDValue = 0;
    std::vector<ZUZECalibrationRecord> m_vCalibrations;
    int64_t m_nSelected = -1;
    // Another calibration was chosen or a new one made.
    bool m_bChanged = false;
    // Sensors calibrated together with this one, each with its new calibration.
    std::vector<ZIDISensor*> m_vOtherSensors;
    std::vector<ZUZECalibrationRecord> m_vOtherCalibrations;
    // The sensor's memory as the dialog left it, and whether a write is a factory write.
    GSensorDDSRec m_DDSRecord = {};
    bool m_bFactoryWrite = false;
    bool m_bStorageChanged = false;
    ECalibrationStorageType m_eStorage = kCalibrationStorageUnsaved;
    ECalibrationSubPage m_eSubPage = kCalibrationSubPageInformation;

    // Bytes 2 to 7 of the memory (serial number, lot code, maker ID) into the copy.
    void ResetFactoryData(const GSensorDDSRec& memory);
};
