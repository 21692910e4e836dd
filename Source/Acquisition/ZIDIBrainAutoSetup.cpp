// The automatic set-up of the live interfaces: what the sensors on the channels say against the
// document's sensors, and the notice that the sensor set-up changed.
#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/StStopRUDActivity.h"
#include "Collection/ZIDISource.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>

void ZIDIBrain::SensorSetupHasChanged(bool bClearResults)
{
    StStopRUDActivity pause;
    const GApplicationBrain* pApp = GetAppBrain();
    GUtils::AssertPreamble(pApp != nullptr && pApp->m_pDataWorld != nullptr, "Source/ZIDIBrain",
                           "SensorSetupHasChanged", 3745, L"No data world");
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr || pSource->m_bFirmwareUpdating)
            continue;
        if (bClearResults)
            pSource->SetAutoIDValuesCopy({});
        pSource->ResetAndReInit();
    }
    GDocument* pDocument = GDocument::GetCurrentDocument();
    GUtils::AssertPreamble(pDocument != nullptr, "Source/ZIDIBrain", "SensorSetupHasChanged", 3766,
                           L"No document");
    if (pDocument != nullptr && (pDocument->m_nCreatorApp == 0 || pDocument->m_nCreatorApp == -1))
        pDocument->m_nCreatorApp = kAppTypeTallyscope;
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    if (pRecord->m_bTriggerEnabled && !pRecord->m_bFastStart)
    {
        const std::vector<ZIDISensor*> vTriggerable = GetSensorPtrVector(kSensorTypeTriggerable, 0);
        pRecord->m_bTriggerEnabled = std::any_of(vTriggerable.begin(), vTriggerable.end(),
                                                 [](const ZIDISensor* p) { return p->m_bIsTrigger; });
    }
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->ClearUndoAndRedo();
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
    GMessenger::DispatchMessage(kStdObjectTypeAppBrain, GMsg::kUpdateSensorDisplays, nullptr);
    GMessenger::DispatchMessage(kStdObjectTypeDataBrowser, GMsg::kUpdateDataBrowser, nullptr);
}

void ZIDIBrain::RememberRemovedChannel(const ZUZEChannelID& channel)
{
    if (!IsChannelWasPreviouslyRemoved(channel))
        m_vRemovedChannels.push_back(channel);
}

bool ZIDIBrain::IsChannelWasPreviouslyRemoved(const ZUZEChannelID& channel)
{
    const auto it = std::find_if(m_vRemovedChannels.begin(), m_vRemovedChannels.end(),
                                 [&channel](const ZUZEChannelID& entry)
                                 {
                                     return entry.m_nSourceID == channel.m_nSourceID &&
                                            entry.m_nChannelIndex == channel.m_nChannelIndex;
                                 });
    if (it == m_vRemovedChannels.end())
        return false;
    if (it->m_nAutoIDValue == channel.m_nAutoIDValue)
        return true;
    // Another sensor sits on the channel now.
    m_vRemovedChannels.erase(it);
    return false;
}

void ZIDIBrain::ForgetRemovedChannelsOnSource(uint64_t nSourceID)
{
    std::erase_if(m_vRemovedChannels,
                  [nSourceID](const ZUZEChannelID& entry) { return entry.m_nSourceID == nSourceID; });
}

int64_t ZIDIBrain::AutoSetupAllLiveInterfaces(bool bForgetRemovedChannels)
{
    if (bForgetRemovedChannels)
        m_vRemovedChannels.clear();
    m_bQuietSensorChange = false;
    HandlePrimaryColumns(true, true);
    m_bRemoteDataCheck = true;
    return -1;
}
