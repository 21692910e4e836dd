/*
 * Shows a GPS source's serial number and live position in its setup window and opens the protocol
 * details. The window holds just the source's ID and looks the source up on each use, so a source
 * that has gone is met as a null pointer. UpdateControls pulls the texts from the source and from
 * the sensors of channels 1 to 3.
 */
#include "GPS/GMBLGPSGarminInterface.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GPS/GMBLGPSCore.h"
#include "GPS/GMBLGPSGarminSource.h"
#include "Objects/GStdObject.h"
#include "Sensors/ZIDISensor.h"

namespace
{
const GControlID kVersionInfo = ControlIDForOutlet("deviceOSVersionInfo");
// The order must follow the channels: UpdateControls writes channel n to entry n - 1.
const GControlID kLiveControls[] = {ControlIDForOutlet("latitude"), ControlIDForOutlet("longitude"),
                                    ControlIDForOutlet("altitude")};
} // namespace

// The live readout of a channel's first column with its units, or empty without one.
cppstring GPSChannelReadoutText(uint64_t nSourceID, uint64_t nChannel)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    ZIDISensor* pSensor = pManager != nullptr ? pManager->GetSensorForChannelIndex(nSourceID, nChannel) : nullptr;
    if (pSensor == nullptr)
        return cppstring();
    const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
    // An ID that no longer names an object and an object that is no column both end as null here,
    // because dynamic_cast passes null through.
    auto* pColumn = vColumns.empty() ? nullptr : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns.front()));
    if (pColumn == nullptr)
        return cppstring();
    return pColumn->ConvertLiveReadoutToString() + QBXResourceStrings::StringValueForKey(L"IDSX_SPACE") +
           pColumn->GetUnits();
}

GMBLGPSGarminInterface::GMBLGPSGarminInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID), m_vLiveControls{L"latitude", L"longitude", L"altitude"}
{
    // Runs before the controls are added, as they belong to the window made here. During
    // construction a virtual call reaches this class's own version.
    OSInitialize();
    OSAddControls();
}

void GMBLGPSGarminInterface::UpdateControls()
{
    GControlHost* pHost = OSControlHost();
    auto* pSource = dynamic_cast<GMBLGPSGarminSource*>(ZIDIBrain::GetSourceByID(GetSourceID(), false));
    if (pSource != nullptr)
        GDialogs::OSSetControlText(pHost, kVersionInfo,
                                   GTextUtils::StringReplace(
                                       QBXResourceStrings::StringValueForKey(L"IDSX_GPSGARMIN_SERIAL_NUMBER"),
                                       QBXResourceStrings::StringValueForKey(L"IDSX_GPSGARMIN_SERIAL_NUMBER_SUB"),
                                       pSource->m_sGPSSerialNumber));
    ZIDIBrain* pManager = DevUZABrain(false);
    // With live readouts switched off the texts are set to empty, not skipped, so old values do
    // not stay in the window.
    const bool bLive = pManager != nullptr && pManager->m_bUserLiveReadouts;
    for (uint64_t nChannel = 1; nChannel <= 3; ++nChannel)
    {
        const cppstring sText = bLive ? GPSChannelReadoutText(GetSourceID(), nChannel) : cppstring();
        GDialogs::OSSetControlText(pHost, kLiveControls[nChannel - 1], sText);
    }
}

void GMBLGPSGarminInterface::OnDetails()
{
    auto* pSource = dynamic_cast<GMBLGPSGarminSource*>(ZIDIBrain::GetSourceByID(GetSourceID(), false));
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not a GPS receiver"))
        return;
    // Asks the current engine, which changes with the protocol, so the same button may do nothing
    // for one receiver and open a dialog for another.
    if (pSource->GPSCore()->SupportsDetails())
        pSource->GPSCore()->DisplayDetailsDlg();
}
