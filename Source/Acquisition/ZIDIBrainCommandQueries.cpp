/*
 * Answers which commands the attached sources and sensors allow at the moment, and looks up
 * sources and sensors for the callers that need them. HandleCommandQuery takes a message, combines
 * the collecting flag and the collection mode with what the sensors report, and writes one bool
 * through the message's data pointer. Several answers depend on SourceHasPort, so a source that is
 * only an offline placeholder does not enable those commands. The temperature methods work from
 * other data: the units of the data world's columns and the family names in the sensor records.
 */
#include "Acquisition/ZIDIBrain.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GReplayWindow.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Objects/GApplicationServices.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>

namespace
{
// The null test comes first, so an ID that no longer resolves to a source counts as having no
// port, just like a placeholder.
bool SourceHasPort(uint64_t nSourceID)
{
    const ZIDISource* pSource = ZIDIBrain::GetSourceByID(nSourceID, false);
    return pSource != nullptr && !pSource->IsOfflinePlaceholder();
}

bool IsEventMode(EUserCollectMode eMode)
{
    return eMode == kUserCollectModeEventsWithEntry || eMode == kUserCollectModeSelectedEvents;
}
} // namespace

bool ZIDIBrain::IsDoCollectOK() const
{
    GReplayWindow* pReplay = GApplicationServices::Get().GetReplayWindow();
    GUtils::AssertPreamble(pReplay != nullptr, __FILE__, __func__, __LINE__, cppstring());
    // Collection is refused during a replay, and also when there is no replay window to ask.
    if (pReplay == nullptr || pReplay->IsReplaying())
        return false;
    return AnySensorOfType(kSensorTypeInput,
                           [](const ZIDISensor& sensor) { return SourceHasPort(sensor.m_nSourceID); });
}

bool ZIDIBrain::IsOnlineSourceExist() const
{
    const std::vector<uint64_t> vIDs = DevUZASourceIDs(kStdObjectTypeNone);
    return std::any_of(vIDs.begin(), vIDs.end(), SourceHasPort);
}

// Returns a code: 0 for no temperature column, 1 for mixed units, 2 Celsius, 3 Fahrenheit, 4
// Kelvin. Columns in Celsius, metres and Celsius give 2; adding one in Kelvin gives 1.
int32_t ZIDIBrain::GetCurrentTemperatureSetting() const
{
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, cppstring());
    if (pWorld == nullptr)
        return 0;
    // Units are recognised by exact comparison with these resource texts, so a column whose units
    // are spelled differently is passed over as not a temperature.
    const cppstring sCelsius = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_CELSIUS");
    const cppstring sFahrenheit = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
    const cppstring sKelvin = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_KELVIN");
    cppstring sFirst;
    for (const uint64_t nID : pWorld->GetColumnIDs())
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, cppstring());
        if (pColumn == nullptr)
            continue;
        const cppstring& sUnits = pColumn->GetUnits();
        if (sUnits != sCelsius && sUnits != sFahrenheit && sUnits != sKelvin)
            continue;
        // The first temperature unit found becomes the reference. One later column that differs
        // settles the answer as mixed, so the search stops there.
        if (sFirst.empty())
            sFirst = sUnits;
        else if (sUnits != sFirst)
            return 1;
    }
    if (sFirst.empty())
        return 0;
    return sFirst == sCelsius ? 2 : (sFirst == sFahrenheit ? 3 : 4);
}

// Turns the current code into the one to switch to: Celsius (2) goes to Fahrenheit (3), while
// mixed, Fahrenheit and Kelvin all go to Celsius (2). With no temperature column, 0 stays 0.
int32_t ZIDIBrain::GetExpectedTemperatureSetting() const
{
    const int32_t nCurrent = GetCurrentTemperatureSetting();
    if (nCurrent == 2)
        return 3;
    return nCurrent == 1 || nCurrent == 3 || nCurrent == 4 ? 2 : nCurrent;
}

std::vector<ZIDISensor*> ZIDIBrain::GetTemperatureSensors(uint64_t nSourceID) const
{
    const cppstring vFamilies[] = {
        QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_FAMILY_TEMPERATURE"),
        QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_FAMILY_THERMOCOUPLE"),
        QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_FAMILY_INTERNAL_TEMPERATURE")};
    std::vector<ZIDISensor*> vSensors;
    // The sensor list is in sensor order already, so filtering keeps that order.
    for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeAll, nSourceID))
    {
        if (std::find(std::begin(vFamilies), std::end(vFamilies), pSensor->m_SensorRecord.SensorFamily) !=
            std::end(vFamilies))
            vSensors.push_back(pSensor);
    }
    return vSensors;
}

ZIDISource* ZIDIBrain::GetSourceByDescription(const cppstring& sDescription) const
{
    // When two sources share a description, the first in ID order of this list wins. The text is
    // built with the same argument as in GetSourceDescriptions, so an entry from that list can be
    // found again here.
    for (const uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource != nullptr && pSource->GetDescription(false) == sDescription)
            return pSource;
    }
    return nullptr;
}

std::vector<cppstring> ZIDIBrain::GetSourceDescriptions(EStdObjectType eType) const
{
    std::vector<cppstring> vDescriptions;
    for (const uint64_t nID : DevUZASourceIDs(eType))
    {
        if (ZIDISource* pSource = GetSourceByID(nID, false))
            vDescriptions.push_back(pSource->GetDescription(false));
    }
    return vDescriptions;
}

// A text that matches no source gives false, so items that are not sources can be passed in.
bool ZIDIBrain::ChangeUnitsItemIsSpec(const cppstring& sText) const
{
    const ZIDISource* pSource = GetSourceByDescription(sText);
    return pSource != nullptr && pSource->m_eStdType == kStdObjectTypeSourceRUDSpectrometer;
}

bool ZIDIBrain::HandleCommandQuery(GMsg::EMessage eMessage, void* pData)
{
    // The returned true means that the message was handled; the answer itself goes through pData.
    // With a null pData the assertion fires, nothing is written and the message still counts as
    // handled.
    auto answer = [&](bool bAnswer)
    {
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, cppstring());
        if (pData != nullptr)
            *static_cast<bool*>(pData) = bAnswer;
        return true;
    };
    auto anySensorWithPort = [&](auto predicate)
    {
        for (const ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeAll, 0))
        {
            if (SourceHasPort(pSensor->m_nSourceID) && predicate(pSensor))
                return true;
        }
        return false;
    };
    // Read ahead of the switch, so a collection record is needed for each message, even one that
    // falls through to the default.
    const EUserCollectMode eMode = GetCollectionRecord(true)->m_eUserCollectMode;
    switch (eMessage)
    {
    case GMsg::kQueryLiveReadoutsAvailable:
        return answer(IsOnlineSourceExist());
    case GMsg::kQueryKeepAvailable:
    {
        // A keep waits until every collecting source has shown a reading since its collection was prepared.
        const std::vector<uint64_t> vIDs = DevUZASourceIDs(kStdObjectTypeNone);
        // Sources that are gone or not collecting do not hold up the keep. With two collecting
        // sources of which one has refreshed, this is false until the second one has too.
        const bool bAllProcessed = std::none_of(vIDs.begin(), vIDs.end(),
                                                [](uint64_t nID)
                                                {
                                                    const ZIDISource* pSource = GetSourceByID(nID, false);
                                                    return pSource != nullptr && pSource->RUDIsCollecting() &&
                                                           !pSource->m_bEWEDisplayRefreshed;
                                                });
        return answer(m_bCollecting && IsEventMode(eMode) && bAllProcessed);
    }
    case GMsg::kQueryDataMarkerAvailable:
        return answer(m_bCollecting && eMode == kUserCollectModeTimeBased);
    case GMsg::kQueryHeatPulserAvailable:
    case GMsg::kQueryHeatPulserPresent:
        return answer(anySensorWithPort(
            [](const ZIDISensor* pSensor)
            { return pSensor->m_SensorRecord.IDName == ZIDICommon::k_sHeatPulserSensorIDName; }));
    case GMsg::kQuerySpectrometerAvailable:
        // Available differs from present only in that a running collection turns it off. Both
        // count sensors and do not test for a port.
        return answer(!m_bCollecting && GetNumSensors(kSensorTypeSpectrometer, 0) != 0);
    case GMsg::kQuerySpectrometerPresent:
        return answer(GetNumSensors(kSensorTypeSpectrometer, 0) != 0);
    case GMsg::kQueryZeroAvailable:
        return answer(!m_bCollecting && anySensorWithPort([](const ZIDISensor* pSensor)
                                                          { return pSensor->m_SensorRecord.ZeroSupported; }));
    // False tells the caller that the message was not answered here, and pData is left untouched.
    default:
        return false;
    }
}
