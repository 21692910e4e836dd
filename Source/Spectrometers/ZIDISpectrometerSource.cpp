#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Platform/Spectrometry/GSpectrometerLibrary.h"
#include "Platform/USB/MUSBX.h"
#include "Sensors/ZIDISensor.h"

ZIDISpectrometerSource::ZIDISpectrometerSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDSpectrometer, pParent)
{
}

bool ZIDISpectrometerSource::IsSourceCalibration()
{
    return true;
}

double ZIDISpectrometerSource::GetCurrentMaxCount() const
{
    return IsOfflinePlaceholder() ? kfDefaultMaxCount : m_fCalculatedDarkMaxCount;
}

std::vector<cppstring> ZIDISpectrometerSource::g_snapshotOfAvailableDevices;

void ZIDISpectrometerSource::GetUnusedPorts(bool, std::vector<cppstring>* pNames,
                                            std::vector<int32_t>* pConnectTypes)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    const ZIDIBrain* pBrain = ::DevUZABrain(false);
    for (const cppstring& sSerial : GetAvailableDevices())
    {
        if (pBrain != nullptr && pBrain->IsDeviceConnected(sSerial))
            continue;
        pNames->push_back(sSerial);
        if (pConnectTypes != nullptr)
            pConnectTypes->push_back(kConnectSpectrometer);
    }
}

std::vector<cppstring> ZIDISpectrometerSource::GetAvailableDevices()
{
    std::vector<cppstring> vNames;
    for (uint32_t nLocation : Spec_GetDeviceLocations())
    {
        cppstring sName;
        MUSBX::USBRefToString(nLocation, sName);
        vNames.push_back(sName);
    }
    g_snapshotOfAvailableDevices = vNames;
    return vNames;
}

void ZIDISpectrometerSource::WarnIfMutexLockFailed(int32_t nStatus)
{
    // Device errors are traced in fixed English; the user is not told.
    if (nStatus == kSpecErrorMutexTimeout)
        GUtils::Trace(L"*** WARNING: the spectrometer library's mutex lock timed out", __FILE__, __func__,
                      __LINE__);
}

cppstring ZIDISpectrometerSource::g_sMostRecentDefaultSensor;

void ZIDISpectrometerSource::SetColumnName(ZIDISensor* pSensor)
{
    GColumn* pColumn = nullptr;
    if (pSensor != nullptr)
    {
        const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
        if (!vColumns.empty())
            pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns.front()));
    }
    GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No sensor column");
    if (pColumn == nullptr)
        return;
    pColumn->SetName(pSensor->GetDefaultWavelengthColumnNameString(false), true);
    pColumn->SetShortName(pSensor->GetDefaultWavelengthColumnNameString(true));
}
