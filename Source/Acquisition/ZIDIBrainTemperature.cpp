// Displayed units of sensors and the switch of every temperature in the document between Celsius and
// Fahrenheit. Both change what a source's worker calibrates with, so they run with live readouts paused
// and never during a collection.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/SSensorUnitsChange.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Base/GStWaitCursor.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnChangeUnits.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

bool ZIDIBrain::UserChangeSensorUnits(const SSensorUnitsChange& change)
{
    if (m_bCollecting || change.m_pSensor == nullptr)
        return false;
    StStopRUDActivity pause;
    GApplicationServices::Get().RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_CHANGE_UNITS"),
                                                true, false);
    GMessenger::AppMessage(GMsg::kSensorUnitsChanging, nullptr);
    if (!change.m_pSensor->IsSpectrometerWave())
    {
        change.m_pSensor->SwitchDisplayedUnits(change.m_sNewUnits);
        return true;
    }
    GStWaitCursor wait;
    for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeAll, change.m_pSensor->m_nSourceID))
        pSensor->SwitchDisplayedUnits(change.m_sNewUnits);
    return true;
}

bool ZIDIBrain::UserSwitchTemperatureUnits()
{
    if (m_bCollecting)
        return false;
    StStopRUDActivity pause;
    GApplicationServices::Get().RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_CHANGE_UNITS"),
                                                true, false);
    ChangeThermometerUnits();
    GMessenger::AppMessage(GMsg::kRecalculate, nullptr);
    GMessenger::AppMessage(GMsg::kRefresh, nullptr);
    return true;
}

void ZIDIBrain::ChangeThermometerUnits()
{
    const int32_t nSetting = GetCurrentTemperatureSetting();
    cppstring sTarget;
    if (nSetting == 1 || nSetting == 3 || nSetting == 4)
        sTarget = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_CELSIUS");
    else if (nSetting == 2)
        sTarget = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
    else
    {
        GUtils::Trace(L"ChangeThermometerUnits: Unexpected temperature setting", "Source/ZIDIBrain",
                      "ChangeThermometerUnits", __LINE__);
        return;
    }
    GMessenger::AppMessage(GMsg::kSensorUnitsChanging, nullptr);
    for (ZIDISensor* pSensor : GetTemperatureSensors(0))
        if (pSensor->GetDisplayedUnits() != sTarget)
            pSensor->SwitchDisplayedUnits(sTarget);
    ZUZESensorRecord record;
    if (!ZIDISensorMap::FindSensorRecordByIDName(ZIDICommon::k_sTemperatureSensorIDName, &record))
        return;
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, "Source/ZIDIBrain", "ChangeThermometerUnits", __LINE__,
                           L"No data world");
    if (pWorld == nullptr)
        return;
    for (uint64_t nID : pWorld->GetColumnIDs())
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "ChangeThermometerUnits", __LINE__,
                               L"Not a column");
        if (pColumn == nullptr)
            continue;
        const cppstring sFrom = pColumn->GetUnits();
        const SUnitConversion* pConversion = nullptr;
        for (const SUnitConversion& conversion : record.UnitConversions)
            if (conversion.m_sFrom == sFrom && conversion.m_sTo == sTarget)
            {
                pConversion = &conversion;
                break;
            }
        if (pConversion == nullptr)
            continue;
        SColumnChangeUnits change;
        change.m_nColumnID = nID;
        change.m_Conversion = *pConversion;
        ZIDISensor::GetCalibrationYMinMax(record, record.BaseID, sFrom, &change.m_fFromMin,
                                          &change.m_fFromMax);
        ZIDISensor::GetCalibrationYMinMax(record, record.BaseID, sTarget, &change.m_fToMin, &change.m_fToMax);
        int64_t nPlaces = 0;
        ZIDISensor::GetCalibrationNumPlaces(record, record.BaseID, sTarget, &nPlaces);
        change.m_nToDecimalPlaces = static_cast<int32_t>(nPlaces);
        pColumn->SetUnits(sTarget);
        pColumn->SwitchUnits(change);
    }
}
