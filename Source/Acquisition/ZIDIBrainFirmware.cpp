// Offering and running firmware updates, and the status records their threads feed.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace
{
// Prefix only: UpdateFirmware appends the source's ID, so each source gets a mutex name of its
// own. For ID 42 the name ends in "42".
constexpr wchar_t ksQuorbelUpdateFirmwareMutexName[] = L"QuorbelFirmwareUpdateStatus";
constexpr int kFirmwareProgressIntervalMs = 300;
constexpr int32_t kFirmwareHelpPage = 121;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring Replace(const cppstring& sText, const wchar_t* pSubKey, const cppstring& sValue)
{
    return GTextUtils::StringReplace(sText, Text(pSubKey), sValue);
}

cppstring VersionText(double fVersion)
{
    return GTextUtils::RealToCPPString(fVersion, 3, true);
}

// Read once per program run.
bool IsForceDebugUpgrade()
{
    // A function-local static is set at the first call and keeps that value, so a string changed
    // later has no effect until the next start.
    static const bool bForce = Text(L"IDSX_FORCE_DEBUG_UPGRADE") == L"yes";
    return bForce;
}

// Ties a dialog line to the source it speaks for. The dialog answers with indices into its name
// list, and these are valid indices into the offers only because both lists are built in the same
// order. The pointer is borrowed, not owned.
struct SOffer
{
    ZIDISource* m_pSource = nullptr;
    cppstring m_sLine;
};
} // namespace

bool ZIDIBrain::IsUpdatingFirmware() const
{
    return m_nFirmwareUpdatesRunning.load() != 0;
}

// An nSourceID of 0 considers every source, any other value just that one. True comes back when
// nothing is started and the caller may carry on. False means updates were started here, or that
// there was nothing to offer while earlier ones still run.
bool ZIDIBrain::UpdateFirmware(uint64_t nSourceID, bool bAutomatic)
{
    StStopRUDActivity stopActivity;
    std::vector<SOffer> vOffers;
    // Stays -1 when the given source makes no offer, and the dialog then gets no preselected line.
    int64_t nGivenIndex = -1;
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr || pSource->IsOfflinePlaceholder() || !pSource->IsFirmwareUpdatable() ||
            pSource->m_bFirmwareUpdating || (nSourceID != 0 && nID != nSourceID))
            continue;
        const double fFile = pSource->GetFirmwareFileVersion();
        if (fFile <= 0)
        {
            GUtils::MessageBox(Replace(Text(L"IDSX_NO_FIRMWARE_FILE_FOUND"),
                                       L"IDSX_NO_FIRMWARE_FILE_FOUND_SUB",
                                       pSource->GetFirmwareFileBaseName()));
            continue;
        }
        const double fRequired = pSource->GetRequiredFirmwareVersion();
        const double fRecommended = pSource->GetRecommendedFirmwareVersion();
        // The file is passed over only when it is older than both versions. A file 1.5 with
        // required 1.2 and recommended 2.0 stays in, as it still meets the requirement.
        if (fFile < fRequired && fFile < fRecommended)
            continue;
        const double fDevice = pSource->m_fFirmwareVersion;
        // -1 marks a version that could not be read. Without this check any required version above
        // it would count as newer, and the update would be offered on no evidence.
        if (fDevice == -1)
        {
            char aAddress[32];
            std::snprintf(aAddress, sizeof(aAddress), "%llx",
                          static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pSource)));
            GUtils::Trace(L"*** Invalid firmware version. Get status failed? (source 0x" +
                              GTextUtils::ConvertUTF8StringToUTF16WideString(aAddress) +
                              L") Continuing with other sources.",
                          __FILE__, __func__, __LINE__);
            continue;
        }
        const bool bRequiredBehind = fRequired > fDevice;
        // A manual call offers whatever is newer than the device: file 1.2 over device 1.0. An
        // automatic call insists only on the required version: with device 1.1, required 1.1 and
        // recommended 1.2 it offers only if m_bOfferRecommendedFirmware or the debug switch is
        // set.
        const bool bOffer =
            (bAutomatic && bRequiredBehind) || (!bAutomatic && fFile > fDevice) ||
            (fRecommended > fDevice && (IsForceDebugUpgrade() || m_bOfferRecommendedFirmware)) ||
            IsForceDebugUpgrade();
        if (!bOffer)
            continue;
        // The automatic text for an outdated device names just the source and the version on it.
        // The other text has two more placeholders, filled further down under the same condition,
        // so the two tests must stay alike.
        cppstring sLine =
            Text(bAutomatic && bRequiredBehind ? L"IDSX_UPDATE_FIRMWARE_MSG2" : L"IDSX_UPDATE_FIRMWARE_MSG");
        sLine = Replace(sLine, L"IDSX_UPDATE_FIRMWARE_MSG_SOURCE", pSource->GetDescription(false));
        sLine = Replace(sLine, L"IDSX_UPDATE_FIRMWARE_MSG_ONDEVICE", VersionText(fDevice));
        if (!(bAutomatic && bRequiredBehind))
        {
            sLine = Replace(sLine, L"IDSX_UPDATE_FIRMWARE_MSG_REQUIRED", VersionText(fRequired));
            sLine = Replace(sLine, L"IDSX_UPDATE_FIRMWARE_MSG_LATEST", VersionText(fFile));
        }
        // Taken before the push, so the current size is the very index this offer is about to get.
        if (nID == nSourceID)
            nGivenIndex = static_cast<int64_t>(vOffers.size());
        vOffers.push_back(SOffer{pSource, sLine});
    }
    // Sources already being updated were skipped above, so an empty list can also mean that all of
    // them are busy. Only the running count tells the two cases apart.
    if (vOffers.empty())
        return !IsUpdatingFirmware();
    for (const SOffer& offer : vOffers)
        if (offer.m_pSource->m_eStdType == kStdObjectTypeSourceRUDTrekpadMini)
            return true;

    SSelectNamesOptions options;
    for (const SOffer& offer : vOffers)
        options.m_vNames.push_back(offer.m_sLine);
    options.m_bSingleSelection = false;
    options.m_sTitle = Text(L"IDSX_FIRMWAREUPDATER_UPDATE_FIRMWARE");
    options.m_sInstructions = Text(L"IDSX_UPDATE_FIRMWARE_MSG_HEADER");
    options.m_nHelpID = kFirmwareHelpPage;
    if (nGivenIndex >= 0)
        options.m_vSelectedIndices = {static_cast<uint64_t>(nGivenIndex)};
    if (!GDialogs::OSSelectNamesDialog(&options))
    {
        // Declining stops offers that rest on a recommended version alone, until the flag is set
        // again. Required updates and manual calls are still offered.
        m_bOfferRecommendedFirmware = false;
        return true;
    }
    std::vector<ZIDISource*> vChosen;
    for (uint64_t nIndex : options.m_vSelectedIndices)
        if (nIndex < vOffers.size())
            vChosen.push_back(vOffers[nIndex].m_pSource);
    // Nothing chosen starts nothing: queued messages keep flowing.
    if (vChosen.empty())
        return true;

    // From here on there is state to undo: sleep, the window, message delivery, the status records
    // and the timer. CheckFirmwareUpdateProgress takes all of it back once no update is running.
    GApplicationServices::Get().PreventSleep();
    StopEverything();
    GMessenger::AppMessage(GMsg::kHideAllSensorSetups, nullptr);
    OSCreateFirmwareUpdateWindow();
    GMessenger::g_bDeliverMessages = false;
    {
        // Every record is in place before the first thread may search the list.
        std::lock_guard<std::mutex> lock(m_FirmwareStatusListMutex);
        for (ZIDISource* pSource : vChosen)
        {
            // Each record lives on the heap, so its address stays the same when the vector grows.
            auto pStatus = std::make_unique<SFirmwareUpdateStatus>();
            pStatus->m_nSourceID = pSource->GetID();
            pStatus->m_hMutex = GQBXThread::OSCreateMutex(
                ksQuorbelUpdateFirmwareMutexName +
                GTextUtils::LongToCPPString(static_cast<int64_t>(pSource->GetID())));
            m_vFirmwareUpdateStatus.push_back(std::move(pStatus));
        }
    }
    // The list mutex is released before this loop on purpose. ChangeFUStatus takes it too and
    // std::mutex is not recursive, so a status reported from within StartFirmwareUpdate would
    // otherwise block for good.
    for (ZIDISource* pSource : vChosen)
    {
        OSAddDeviceForUpdating(pSource->GetID());
        if (GUtils::AssertPreamble(GetSourceByID(pSource->GetID(), false) == pSource, __FILE__, __func__,
                                   __LINE__, L"No source"))
            pSource->StartFirmwareUpdate();
    }
    // A batch added while an earlier one runs shares the timer that is already ticking.
    if (!m_pFirmwareProgressTimer)
    {
        m_pFirmwareProgressTimer = std::make_unique<GQBXTimer>();
        m_pFirmwareProgressTimer->Initialize(kFirmwareProgressIntervalMs, this, GMsg::kFirmwareUpdateProgress,
                                             nullptr);
        m_pFirmwareProgressTimer->OSStartTimer();
    }
    GMessenger::PostAsyncMessage(GetID(), GMsg::kUserLiveReadoutsOn, __FILE__, __func__, __LINE__);
    return false;
}

// Polled by the progress timer. Every call shows the changed records; the teardown below runs only
// when no updater is left.
void ZIDIBrain::CheckFirmwareUpdateProgress()
{
    // Read before the statuses are shown: an updater counts itself out only after its last change.
    const bool bAllEnded = !IsUpdatingFirmware();
    {
        std::lock_guard<std::mutex> lock(m_FirmwareStatusListMutex);
        for (const std::unique_ptr<SFirmwareUpdateStatus>& pStatus : m_vFirmwareUpdateStatus)
        {
            // While updates run, a record skipped here keeps its m_bChanged flag and gets another
            // try at the next tick.
            if (!GQBXThread::OSTryLockMutex(pStatus->m_hMutex, 200))
                continue;
            if (pStatus->m_bChanged)
            {
                OSDeviceUpdateStatus(*pStatus);
                // Cleared under the same lock as the display, so a change arriving in between
                // cannot be wiped unseen.
                pStatus->m_bChanged = false;
            }
            GQBXThread::OSUnlockMutex(pStatus->m_hMutex);
        }
    }
    if (!bAllEnded)
        return;
    // The finished updates' messages (325 first) are delivered from here on.
    GMessenger::g_bDeliverMessages = true;
    if (m_pFirmwareProgressTimer)
    {
        // The timer stops before the wait for the user, so no further tick can enter this teardown
        // a second time.
        m_pFirmwareProgressTimer->OSStopTimer();
        m_pFirmwareProgressTimer.reset();
    }
    if (m_pFirmwareUpdateWindow)
    {
        OSWaitForUserToCloseUpdateWindow();
        OSDestroyFirmwareUpdateWindow();
    }
    {
        // Status calls look up their record under this same lock, so a late one finds either a
        // whole record or none.
        std::lock_guard<std::mutex> lock(m_FirmwareStatusListMutex);
        for (std::unique_ptr<SFirmwareUpdateStatus>& pStatus : m_vFirmwareUpdateStatus)
            GQBXThread::OSDestroyMutex(&pStatus->m_hMutex);
        m_vFirmwareUpdateStatus.clear();
    }
    GApplicationServices::Get().RestoreSleep();
}

// Common path of the setters. Locks are taken in the order list, then record, as everywhere here.
// An unknown ID does nothing, and a record still busy after nTimeoutMs loses the change without
// notice. The change runs under both locks and must not call back into the status methods.
template <typename Change>
void ZIDIBrain::ChangeFUStatus(uint64_t nSourceID, int64_t nTimeoutMs, Change change)
{
    std::lock_guard<std::mutex> lock(m_FirmwareStatusListMutex);
    for (const std::unique_ptr<SFirmwareUpdateStatus>& pStatus : m_vFirmwareUpdateStatus)
    {
        if (pStatus->m_nSourceID != nSourceID)
            continue;
        if (!GQBXThread::OSTryLockMutex(pStatus->m_hMutex, nTimeoutMs))
            return;
        change(*pStatus);
        pStatus->m_bChanged = true;
        GQBXThread::OSUnlockMutex(pStatus->m_hMutex);
        return;
    }
}

void ZIDIBrain::SetFUStatusMaxValue(uint64_t nSourceID, uint64_t nMaxValue)
{
    ChangeFUStatus(nSourceID, 200,
                   [nMaxValue](SFirmwareUpdateStatus& status) { status.m_nMaxValue = nMaxValue; });
}

// The wait is short because progress is replaceable: a value lost to a busy record is overwritten
// by a later one.
void ZIDIBrain::SetFUStatusProgressValue(uint64_t nSourceID, uint64_t nValue)
{
    ChangeFUStatus(nSourceID, 50,
                   [nValue](SFirmwareUpdateStatus& status) { status.m_nProgressValue = nValue; });
}

void ZIDIBrain::SetFUStatusInfoText(uint64_t nSourceID, const cppstring& sText)
{
    ChangeFUStatus(nSourceID, 50, [&sText](SFirmwareUpdateStatus& status) { status.m_sInfoText = sText; });
}

void ZIDIBrain::SetFUStatusStatusText(uint64_t nSourceID, const cppstring& sText)
{
    ChangeFUStatus(nSourceID, 500,
                   [&sText](SFirmwareUpdateStatus& status)
                   {
                       status.m_sStatusText = sText;
                       // The info text belongs to the previous status, so a caller must set the
                       // status first and the info text after it, or the latter is erased.
                       status.m_sInfoText.clear();
                   });
}

void ZIDIBrain::SetFUResult(uint64_t nSourceID, EUpdateResultType eResult)
{
    ChangeFUStatus(nSourceID, 500, [eResult](SFirmwareUpdateStatus& status) { status.m_eResult = eResult; });
}

// Returns a snapshot that can be read without locks. An unknown ID and a record busy for 500 ms
// both give a default-constructed status. The copy also carries m_hMutex, which still belongs to
// the record in the list and must not be destroyed through the copy.
SFirmwareUpdateStatus ZIDIBrain::GetFUStatus(uint64_t nSourceID)
{
    SFirmwareUpdateStatus copy;
    std::lock_guard<std::mutex> lock(m_FirmwareStatusListMutex);
    for (const std::unique_ptr<SFirmwareUpdateStatus>& pStatus : m_vFirmwareUpdateStatus)
    {
        if (pStatus->m_nSourceID != nSourceID)
            continue;
        if (GQBXThread::OSTryLockMutex(pStatus->m_hMutex, 500))
        {
            copy = *pStatus;
            GQBXThread::OSUnlockMutex(pStatus->m_hMutex);
        }
        break;
    }
    return copy;
}

// The position follows the order in which records were added and holds until the list is cleared
// at the end of the updates; -1 means no record.
int64_t ZIDIBrain::GetFUIndex(uint64_t nSourceID)
{
    std::lock_guard<std::mutex> lock(m_FirmwareStatusListMutex);
    for (std::size_t i = 0; i < m_vFirmwareUpdateStatus.size(); ++i)
        if (m_vFirmwareUpdateStatus[i]->m_nSourceID == nSourceID)
            return static_cast<int64_t>(i);
    return -1;
}

// Scales by 100 and drops the first two characters of the text: 1.05 becomes 105, and the result
// starts at the "5". Non-finite values and texts of two characters or fewer give an empty string.
cppstring ZIDIBrain::ConvertFirmwareVersionToString(double fVersion)
{
    if (!std::isfinite(fVersion))
        return cppstring();
    const cppstring sText = GTextUtils::RealToCPPString(fVersion * 100.0, 3, true);
    return sText.size() > 2 ? sText.substr(2) : cppstring();
}
