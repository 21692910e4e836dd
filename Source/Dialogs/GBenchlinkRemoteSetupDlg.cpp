/*
 * Fills a window with texts that describe a planned remote data collection. Nearly all of them
 * come from the source object; the collection mode alone comes from the current collection record.
 * The texts are set once, in Initialize, and are not refreshed afterwards.
 */
#include "Dialogs/GBenchlinkRemoteSetupDlg.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"

// The host calls this from its constructor. Both pointers are stored before the check, and a null
// source leaves every text control as it was.
void GBenchlinkRemoteSetupDlg::Initialize(GControlHost* pWindow, ZIDIBenchlinkSource* pSource)
{
    m_pDialogController = pWindow;
    m_pSource = pSource;
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source"))
        return;
    // Either the manager or its record can be null. The mode text is then left empty, while the
    // texts taken from the source still appear.
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    GDialogs::OSSetControlText(pWindow, IDC_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS1, pSource->GetRemoteInstructions());
    GDialogs::OSSetControlText(pWindow, IDC_BENCHLINK_REMOTE_SETUP_MODE,
                               pRecord != nullptr
                                   ? GCollectionRecord::GetDescriptionForUserCollectMode(pRecord->m_eUserCollectMode)
                                   : cppstring());
    GDialogs::OSSetControlText(pWindow, IDC_BENCHLINK_REMOTE_SETUP_SETTINGS,
                               pSource->GetDescriptionForRemoteSettings());
    GDialogs::OSSetControlText(pWindow, IDC_BENCHLINK_REMOTE_SETUP_SENSORS, pSource->GetDescriptionForRemoteSensors());
    GDialogs::OSSetControlText(pWindow, IDC_BENCHLINK_REMOTE_SETUP_BATTERY,
                               pSource->GetDescriptionForBatteryStatus());
    GDialogs::OSSetControlText(pWindow, IDC_BENCHLINK_REMOTE_SETUP_CURREQ,
                               pSource->GetDescriptionForSensorCurrentReq());
    GDialogs::OSSetControlText(pWindow, IDC_BENCHLINK_REMOTE_SETUP_WARMUP, pSource->GetDescriptionForWarmUpTime());
}

void GBenchlinkRemoteSetupDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}
