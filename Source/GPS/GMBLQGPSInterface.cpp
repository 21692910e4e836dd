/*
 * Fills the setup window of the GPS sensor from the source with the window's ID. The constructor
 * sets up the window and its controls, and later refreshes pass through OSUpdateControls, which
 * skips the work while an existing window is hidden.
 */
#include "GPS/GMBLQGPSInterface.h"

#include "Acquisition/ZIDIBrain.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GPS/GMBLGPSGarminInterface.h"
#include "GPS/GMBLGPSSource.h"

namespace
{
const GControlID kDevice = ControlIDForOutlet("deviceOSVersionInfo");
const GControlID kInfo = ControlIDForOutlet("mInfo");
const GControlID kAccuracy = ControlIDForOutlet("mAccuracy");
const GControlID kNumSats = ControlIDForOutlet("mNumSats");
const GControlID kReadouts[] = {ControlIDForOutlet("mLatitude"), ControlIDForOutlet("mLongitude"),
                                ControlIDForOutlet("mAltitude")};
} // namespace

GMBLQGPSInterface::GMBLQGPSInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID), m_vLiveControls{L"mLatitude", L"mLongitude", L"mAltitude"}
{
    OSInitialize();
    OSAddControls();
}

// The base's destruction closes the window.
GMBLQGPSInterface::~GMBLQGPSInterface() = default;

// Without a window the update still runs, so the controls kept in memory stay current; only a
// hidden window is skipped.
void GMBLQGPSInterface::OSUpdateControls()
{
    if (!OSHasWindow() || OSIsWindowVisible())
        UpdateControls();
}

void GMBLQGPSInterface::UpdateControls()
{
    GControlHost* pHost = ControlHost();
    ZIDIBrain* pManager = DevUZABrain(false);
    // The source is looked up afresh on each update and may be gone. The cast then yields null and
    // the four texts below keep their last contents.
    auto* pSource = dynamic_cast<GMBLGPSSource*>(ZIDIBrain::GetSourceByID(GetSourceID(), false));
    if (pManager != nullptr && pSource != nullptr)
    {
        GDialogs::OSSetControlText(pHost, kDevice, pSource->GetDeviceID());
        GDialogs::OSSetControlText(pHost, kInfo, pSource->m_sGPSInformation);
        GDialogs::OSSetControlText(pHost, kAccuracy, pSource->GetAccuracyDescription());
        GDialogs::OSSetControlText(pHost, kNumSats, pSource->GetNumSatelliteDescription());
    }
    // Runs even without a source. When live readouts are off or there is no manager, the three
    // fields are blanked so that no old position stays on display. Channels count from 1 and the
    // array from 0, hence the index shift.
    const bool bLive = pManager != nullptr && pManager->m_bUserLiveReadouts;
    for (uint64_t nChannel = 1; nChannel <= 3; ++nChannel)
        GDialogs::OSSetControlText(pHost, kReadouts[nChannel - 1],
                                   bLive ? GPSChannelReadoutText(GetSourceID(), nChannel) : cppstring());
}
