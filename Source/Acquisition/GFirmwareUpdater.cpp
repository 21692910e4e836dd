/*
 * Runs one device's firmware update on a thread whose data is the source, and reports it to the
 * acquisition manager. The thread's main function has the source make its updater, UpdateFirmware
 * wraps the family's DoFirmwareUpdate with status texts and a result, and EndOfUpdate posts the
 * closing messages and lowers the manager's count of running updates. A failed lock ends through
 * EndOfUpdate as well, so the count is lowered on that path too.
 */
#include "Acquisition/GFirmwareUpdater.h"

#include "Acquisition/SFirmwareUpdateStatus.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Collection/ZIDISource.h"
#include "Objects/GMessenger.h"

#include <memory>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Replaces the placeholder, itself a resource text found under pSubKey, with the source's
// description; pSource must not be null.
cppstring TextWithDescription(const wchar_t* pKey, const wchar_t* pSubKey, ZIDISource* pSource)
{
    return GTextUtils::StringReplace(Text(pKey), Text(pSubKey), pSource->GetDescription(false));
}
} // namespace

GFirmwareUpdater::GFirmwareUpdater(ZIDISource* pSource)
    : m_pSource(pSource), m_pManager(pSource != nullptr ? pSource->m_pFirmwareUpdateManager : nullptr)
{
}

GFirmwareUpdater::~GFirmwareUpdater() = default;

bool GFirmwareUpdater::UpdateFirmware(EFirmwareUpdateError* pError)
{
    if (!GUtils::AssertPreamble(m_pSource != nullptr, __FILE__, __func__, __LINE__, L"No source"))
        return false;
    const uint64_t nSourceID = m_pSource->GetID();
    if (m_pManager != nullptr)
    {
        m_pManager->SetFUStatusStatusText(nSourceID, Text(L"IDSX_FIRMWAREUPDATER_UPDATE_BEGIN"));
        m_pManager->SetFUStatusProgressValue(nSourceID, 0);
    }
    // An offline placeholder has no device work done: DoFirmwareUpdate is skipped and the outcome
    // is the success value, so the manager is told the update succeeded.
    const int32_t nOutcome =
        m_pSource->IsOfflinePlaceholder() ? kFirmwareUpdateErrorNone : DoFirmwareUpdate();
    if (pError != nullptr)
        *pError = static_cast<EFirmwareUpdateError>(nOutcome);
    if (m_pManager != nullptr)
    {
        // Both failure codes give the same result and differ only in their text. An outcome
        // outside the enumeration sets no result.
        switch (nOutcome)
        {
        case kFirmwareUpdateErrorNone:
            m_pManager->SetFUResult(nSourceID, kUpdateResultSucceeded);
            m_pManager->SetFUStatusStatusText(
                nSourceID, TextWithDescription(L"IDSX_FIRMWAREUPDATER_SUCCESS",
                                               L"IDSX_FIRMWAREUPDATER_SUCCESS_SUB", m_pSource));
            break;
        case kFirmwareUpdateErrorFailed:
            m_pManager->SetFUResult(nSourceID, kUpdateResultFailed);
            m_pManager->SetFUStatusStatusText(
                nSourceID, TextWithDescription(L"IDSX_FIRMWAREUPDATER_FAILED",
                                               L"IDSX_FIRMWAREUPDATER_FAILED_SUB", m_pSource));
            break;
        case kFirmwareUpdateErrorProgram:
            m_pManager->SetFUResult(nSourceID, kUpdateResultFailed);
            m_pManager->SetFUStatusStatusText(nSourceID, Text(L"IDSX_FIRMWAREUPDATER_QUILLET_FAILED"));
            break;
        default:
            m_pManager->SetFUStatusStatusText(nSourceID, cppstring());
            break;
        }
    }
    return nOutcome == kFirmwareUpdateErrorNone;
}

int64_t GFirmwareUpdater::gThreadMainFunction(void* pData)
{
    auto* pSource = static_cast<ZIDISource*>(pData);
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source"))
        return -1;
    // A source that yields no updater counts as a failed update, so EndOfUpdate still runs.
    std::unique_ptr<GFirmwareUpdater> pUpdater(pSource->InstantiateFirmwareUpdater());
    const bool bSucceeded = pUpdater != nullptr && pUpdater->UpdateFirmware(nullptr);
    // The updater keeps a raw pointer to the source, so it goes before EndOfUpdate can ask for the
    // source's destruction.
    pUpdater.reset();
    EndOfUpdate(pSource, bSucceeded);
    return -1;
}

void GFirmwareUpdater::EndOfUpdate(ZIDISource* pSource, bool bSucceeded)
{
    // The ID and the manager are read before anything is posted, and the count is lowered last, so
    // that all messages are queued by then and the source is not touched afterwards.
    const uint64_t nSourceID = pSource->GetID();
    ZIDIBrain* pManager = pSource->m_pFirmwareUpdateManager;
    GMessenger::PostFrontAsyncMessage(nSourceID, GMsg::kFirmwareUpdateFinished, __FILE__, __func__, __LINE__);
    if (!bSucceeded)
    {
        SMessage message;
        message.m_nTargetID = kStdObjectTypeMBLBrain;
        message.m_eMessage = GMsg::kDestroySource;
        // The message outlives this function, so the ID travels in a heap copy that the message
        // owns.
        message.m_pData = new uint64_t(nSourceID);
        message.m_bOwnsData = true;
        GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
    }
    else if (pSource->m_eStdType == kStdObjectTypeSourceRUDTrekpadMini)
    {
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kNewDocument, __FILE__, __func__,
                                     __LINE__);
    }
    // The manager's progress tick turns the delivery of queued messages back on once no updater runs.
    if (pManager != nullptr)
        pManager->m_nFirmwareUpdatesRunning.fetch_sub(1);
}

// Returns 1 with the device locked. On 0 for a non-null source the update has already been ended
// as failed, so the caller must not end it again.
int64_t GFirmwareUpdater::gLockThreadFunction(void* pData)
{
    auto* pSource = static_cast<ZIDISource*>(pData);
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source"))
        return 0;
    GDeviceIO* pDevice = pSource->GetDevice();
    if (pDevice != nullptr && pDevice->LockDevice(1000))
        return 1;
    // No update runs without the device, and none may be left counted as running.
    EndOfUpdate(pSource, false);
    return 0;
}

// A missing source or device is passed over, and the result is 1 either way.
int64_t GFirmwareUpdater::gUnlockThreadFunction(void* pData)
{
    auto* pSource = static_cast<ZIDISource*>(pData);
    if (pSource != nullptr)
        if (GDeviceIO* pDevice = pSource->GetDevice())
            pDevice->UnlockDevice();
    return 1;
}
