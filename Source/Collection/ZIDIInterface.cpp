/*
 * Keeps a sensor-setup window in step with its source and with data collection. The window holds
 * only the source's ID and looks the source up again on each use, so a source that has gone shows
 * up as null and not as a dangling pointer. Message reacts to broadcasts, shutting the window to
 * input while a collection runs; the other methods set the title, identify the device and decide
 * on the firmware button.
 */
#include "Collection/ZIDIInterface.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GMessenger.h"

namespace
{
const GControlID kIdentifyButton = ControlIDForOutlet("mIDC_IDENTIFY");
const GControlID kUpdateFirmwareButton = ControlIDForOutlet("mIDC_UPDATE_FIRMWARE");
} // namespace

ZIDIInterface::ZIDIInterface(GStdObject* pParent, unsigned long nSourceID)
    : GUtilityWindow(kStdObjectTypeMBLInterfaceWindow, pParent), m_nSourceID(nSourceID)
{
    ++m_nBroadcastEnabled;
}

int64_t ZIDIInterface::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kUpdateInterfaceLiveReadouts:
        OSUpdateLiveReadouts();
        return 0;
    case GMsg::kCollectionStarting:
        OSUpdateControls();
        // The controls are brought up to date first, then the whole window is disabled until
        // kCollectionEnded enables it again.
        DisableWindow();
        return 0;
    case GMsg::kCollectionEnded:
        OSUpdateControls();
        EnableWindow();
        return 0;
    case GMsg::kToggleInterfaceWindows:
        if (OSIsWindowVisible())
            OSHide();
        else
            OSShow();
        return 0;
    case GMsg::kUpdateSensorDisplays:
        OSUpdateSensorDisplays();
        return 0;
    default:
        return GUtilityWindow::Message(eMessage, pData);
    }
}

void ZIDIInterface::UpdateTitle()
{
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(m_nSourceID, true);
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source");
    if (pSource == nullptr)
        return;
    // The title string contains a placeholder, itself a resource string, which the source's
    // description replaces.
    GDialogs::OSSetDialogTitle(
        OSControlHost(),
        GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_SETUP"),
                                  QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_SETUP_SUB"),
                                  pSource->GetDescription(false)));
}

void ZIDIInterface::OnIdentify()
{
    // Declared first, so it lasts through every return below and is destroyed after the button has
    // been restored.
    StStopRUDActivity stopActivity;
    if (DevUZABrain(false) == nullptr)
        return;
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(m_nSourceID, true);
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source");
    // A placeholder has no device to signal, and a source already identifying itself is not asked
    // again.
    if (pSource == nullptr || pSource->IsOfflinePlaceholder() || pSource->m_bIdentifying)
        return;
    bool bEnabled = true;
    GDialogs::OSIsControlEnabled(OSControlHost(), kIdentifyButton, &bEnabled);
    pSource->Identify();
    uint64_t nSourceID = m_nSourceID;
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kIdentifySource, &nSourceID);
    // Puts back the state read before Identify, so a button that was disabled stays disabled.
    GDialogs::OSEnableControl(OSControlHost(), kIdentifyButton, bEnabled);
}

void ZIDIInterface::EnableFirmwareUpdate()
{
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(m_nSourceID, false);
    // A missing source counts as not updatable, which hides the button; the lines after the return
    // may therefore use pSource unchecked.
    const bool bUpdatable = pSource != nullptr && pSource->IsFirmwareUpdatable();
    GDialogs::OSShowControl(OSControlHost(), kUpdateFirmwareButton, bUpdatable);
    if (!bUpdatable)
        return;
    // Without a manager no collection can be running, so a null one does not block the update.
    const ZIDIBrain* pManager = DevUZABrain(false);
    // Equal versions leave nothing to update.
    const bool bEnabled = (pManager == nullptr || !pManager->m_bCollecting) &&
                          !pSource->m_bFirmwareUpdating && !pSource->IsOfflinePlaceholder() &&
                          pSource->m_fFirmwareVersion < pSource->GetFirmwareFileVersion();
    GDialogs::OSEnableControl(OSControlHost(), kUpdateFirmwareButton, bEnabled);
}
