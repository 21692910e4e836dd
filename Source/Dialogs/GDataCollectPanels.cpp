/*
 * Supplies what several data-collection pages share: the mode list, the online devices' messages,
 * the block on OK during a collection and the averaging title. The functions keep no state and
 * take what they need from their arguments, the device manager and the resource strings.
 */
#include "Dialogs/GDataCollectPanels.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GDialogs.h"

#include <cmath>

void GDataCollectPanels::SetModePopup(GControlHost* pDialog, GControlID nPopupID, const wchar_t* pModeKey)
{
    GDialogs::OSSetStrings(pDialog, nPopupID, GCollectionRecord::GetValidUserCollectModeNames(),
                           QBXResourceStrings::StringValueForKey(pModeKey), -1, false);
}

cppstring GDataCollectPanels::GetDeviceMessages(const GCollectionRecord& record, EUserCollectMode eMode)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return {};
    // The sources judge a copy set to the page's mode, so neither that mode nor anything they
    // alter reaches the caller's record.
    GCollectionRecord copy = record;
    copy.m_eUserCollectMode = eMode;
    cppstring sMessages;
    // An ID that no longer leads to a source is skipped.
    for (uint64_t nID : pManager->GetOnlineRUDSourceIDs(kStdObjectTypeNone))
        if (ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false))
        {
            const cppstring sMessage = pSource->CheckConfigForCollect(&copy, false);
            sMessages += sMessage;
            // Each source's sentences end their line, as the page's other messages do.
            if (!sMessage.empty() && sMessage.back() != L'\n')
                sMessages += L'\n';
        }
    return sMessages;
}

void GDataCollectPanels::DisableOKWhileCollecting(GControlHost* pDialog)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    // Only ever disables OK; nothing here enables it again when collecting ends.
    if (pManager != nullptr && pManager->m_bCollecting)
        GDialogs::OSEnableControl(pDialog, IDOK, false);
}

cppstring GDataCollectPanels::GetAverageTitle()
{
    cppstring sTitle = QBXResourceStrings::StringValueForKey(L"IDSX_DATA_COLLECT_AVERAGE_DATA");
    // Rounded to whole seconds, halves upward: 2.5 shows as 3.
    const auto nSeconds = static_cast<uint64_t>(std::llround(GCollectionRecord::GetAverageDataLength()));
    GTextUtils::StringReplace(&sTitle,
                              QBXResourceStrings::StringValueForKey(L"IDSX_DATA_COLLECT_AVERAGE_DATA_SUB"),
                              GTextUtils::Size_tToCPPString(nSeconds));
    return sTitle;
}
