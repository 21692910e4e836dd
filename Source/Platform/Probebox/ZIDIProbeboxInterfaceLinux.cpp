// The DAQ box's sensor-setup window. Its layout comes with the family's window; until then the window's
// controls live in memory: per channel the sensor placed there and its live reading, which cannot be
// changed while a collection runs.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Sensors/ZIDISensor.h"
#include "Transports/Probebox/Probebox.h"
#include "Transports/Probebox/ZIDIProbeboxInterface.h"

#include <cmath>
#include <string>

namespace
{
// Outlet(3, "Sensor") is "mChannel3Sensor". OSInitialize adds the controls under these names and
// the update methods look them up by the same ones, so both sides must build them here.
std::string Outlet(unsigned long nChannel, const char* pWhat)
{
    return "mChannel" + std::to_string(nChannel) + pWhat;
}

// Without a manager nothing can be collecting, so the answer is false and the sensor fields stay
// enabled.
bool IsCollecting()
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr && pManager->m_bCollecting;
}
} // namespace

bool ZIDIProbeboxInterface::OSInitialize()
{
    // The controls can only be added to the in-memory store; with another kind of host, or none,
    // initialization fails.
    auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost());
    if (pStore == nullptr)
        return false;
    // Channels count from 1 up to and including kNumTotalChannels. A control already there is
    // kept, so a second call adds no duplicates.
    for (unsigned long nChannel = 1; nChannel <= Probebox::kNumTotalChannels; ++nChannel)
        for (const char* pWhat : {"Sensor", "Reading"})
            if (pStore->Control(Outlet(nChannel, pWhat)) == nullptr)
                pStore->Add(Outlet(nChannel, pWhat), EControlKind::kTextField);
    return true;
}

// The texts and the enabled state are brought up to date before the base class shows the window,
// so it does not open with old ones.
void ZIDIProbeboxInterface::OSShow()
{
    OSUpdateSensorDisplays();
    OSUpdateControls();
    GUtilityWindow::OSShow();
}

// Has to run again whenever a collection starts or stops, as the state is read only at the call.
// The "Reading" fields are left as they are.
void ZIDIProbeboxInterface::OSUpdateControls()
{
    GControlHost* pHost = OSControlHost();
    const bool bEnabled = !IsCollecting();
    for (unsigned long nChannel = 1; nChannel <= Probebox::kNumTotalChannels; ++nChannel)
        GDialogs::OSEnableControl(pHost, ControlIDForOutlet(Outlet(nChannel, "Sensor").c_str()), bEnabled);
}

// The box's sensors come from their resistors, so the catalogue offers nothing to choose.
void ZIDIProbeboxInterface::OSBuildSensorCatalogs()
{
}

void ZIDIProbeboxInterface::OSUpdateSensorDisplays()
{
    GControlHost* pHost = OSControlHost();
    ZIDIBrain* pManager = DevUZABrain(false);
    for (unsigned long nChannel = 1; nChannel <= Probebox::kNumTotalChannels; ++nChannel)
    {
        // Without a manager or a sensor on the channel the text set below is empty, which wipes
        // the name of a sensor that has gone.
        const ZIDISensor* pSensor =
            pManager != nullptr ? pManager->GetSensorForChannelIndex(GetSourceID(), nChannel) : nullptr;
        GDialogs::OSSetControlText(pHost, ControlIDForOutlet(Outlet(nChannel, "Sensor").c_str()),
                                   pSensor != nullptr ? pSensor->GetLocalNameWithRangeDesc() : cppstring());
    }
    // The readings follow the names, so a channel does not go on showing the value of the sensor
    // it had before.
    OSUpdateLiveReadouts();
}

// Changes the "Reading" fields alone, so it can be called for new values without touching the
// sensor names.
void ZIDIProbeboxInterface::OSUpdateLiveReadouts()
{
    GControlHost* pHost = OSControlHost();
    ZIDIBrain* pManager = DevUZABrain(false);
    for (unsigned long nChannel = 1; nChannel <= Probebox::kNumTotalChannels; ++nChannel)
    {
        const ZIDISensor* pSensor =
            pManager != nullptr ? pManager->GetSensorForChannelIndex(GetSourceID(), nChannel) : nullptr;
        // Stays empty, and so blanks the field, unless a sensor, its first column and a finite
        // live value are all found.
        cppstring sReading;
        if (pSensor != nullptr && !pSensor->GetSensorColumnIDs().empty())
        {
            // Only the first of the sensor's columns is shown. The cast gives null when the ID
            // leads to no object or to one that is not a column.
            const auto* pColumn = dynamic_cast<const GColumn*>(
                GStdObject::GetStdObjectPtr(pSensor->GetSensorColumnIDs().front()));
            if (pColumn != nullptr && std::isfinite(pColumn->m_fLiveValue))
                sReading = GTextUtils::RealToDisplayCPPString(pColumn->m_fLiveValue, 2);
        }
        GDialogs::OSSetControlText(pHost, ControlIDForOutlet(Outlet(nChannel, "Reading").c_str()), sReading);
    }
}

void ZIDIProbeboxInterface::OSDestroy()
{
    GUtilityWindow::OSHide();
}
