// Interfaces that log on their own: setting one up, noticing the runs connected ones stored, asking the
// user, retrieving them, and keeping or forgetting what each device holds.
#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SRemoteDataDetected.h"
#include "Dialogs/Framework/SRetrieveRemoteData.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
// Brings runs stored on connected interfaces into the program and decides what happens to the
// copies on the devices. CheckAndRetrieveRemoteData picks the sources and asks the user,
// RetrieveRemoteRuns reads the runs into m_vRetrievedRuns, and a posted message starts their use
// after the check. m_bRemoteDataCheckPending carries the decision between the two: set means the
// devices keep their runs, clear means they may be erased. Sources are looked up again by ID after
// dialogs, since a device can be unplugged meanwhile. Remote setup and a version test stand beside
// this path.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Keeps the order of first appearance and drops repeats, so two devices of one type are named once
// in a dialog text.
void AddOnce(std::vector<cppstring>* pvNames, const cppstring& sName)
{
    if (std::find(pvNames->begin(), pvNames->end(), sName) == pvNames->end())
        pvNames->push_back(sName);
}

// The text with its placeholder replaced by the names joined with commas; empty without names.
cppstring NamesText(const wchar_t* pKey, const wchar_t* pPlaceholderKey, const std::vector<cppstring>& vNames)
{
    // Without this return a sentence with nothing to name would appear with its placeholder
    // replaced by nothing.
    if (vNames.empty())
        return cppstring();
    return GTextUtils::StringReplace(Text(pKey), Text(pPlaceholderKey),
                                     GTextUtils::ConvertToCommaSeparatedString(vNames));
}

cppstring TypeName(const ZIDISource& source)
{
    return GStdObject::GetStdTypeName(source.m_eStdType);
}
} // namespace

// Runs the setup in strict order: dialog, writing to the device, waiting for the unplugging where
// the source demands it, refreshing the windows, disconnecting. Each failure or refusal returns at
// once, so the later steps happen only after a completed setup.
void ZIDIBrain::DoRemoteSetup(uint64_t nSourceID)
{
    // The object lives until the method returns and so spans the dialogs as well as the device
    // traffic.
    StStopRUDActivity stopActivity;
    ZIDISource* pSource = GetSourceByID(nSourceID, true);
    // The tests run from left to right, so the dialog opens only for an existing source that
    // permits setup. A cancelled dialog ends here without a message.
    if (pSource == nullptr || !pSource->IsRemoteSetupOK() || !pSource->DoRemoteSetupDlg())
        return;
    if (!pSource->DoRemoteSetup())
    {
        GUtils::MessageBox(Text(L"IDSX_REMOTE_SETUP_ERROR"));
        return;
    }
    if (pSource->IsUserMustDisconnect() &&
        !GDialogs::OSWaitForDisconnectDialog(pSource, Text(L"IDSX_DEVICE_IS_STILL_ONLINE_REMOTE_SETUP")))
    {
        // The source may have gone while the dialog waited.
        if (ZIDISource* pStill = GetSourceByID(nSourceID, false))
            pStill->CancelRemoteSetupWaitForDisconnect();
        return;
    }
    GMessenger::DispatchMessage(kStdObjectTypeAppBrain, GMsg::kUpdateUtilityWindowControls, nullptr);
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
    DisconnectRUDSource(nSourceID);
    // Reached only on success; a cancelled or failed setup writes no preferences.
    if (GPreferences* pPrefs = GApplicationServices::Get().GetPreferences())
        pPrefs->WriteApplicationPrefs();
}

// A nonzero nSourceID retrieves from that source without the first question; 0 looks through the
// online sources for runs not offered yet. The answer starts as false, turns true for retrieving
// now, and is replaced by the user's choice about disabling sensors once the retrieve dialog is
// confirmed.
bool ZIDIBrain::CheckAndRetrieveRemoteData(uint64_t nSourceID, bool* pbAnswer)
{
    if (pbAnswer != nullptr)
        *pbAnswer = false;
    std::vector<uint64_t> vSourceIDs;
    if (nSourceID != 0)
        vSourceIDs.push_back(nSourceID);
    else
        for (uint64_t nID : GetOnlineRUDSourceIDs(kStdObjectTypeNone))
        {
            ZIDISource* pSource = GetSourceByID(nID, false);
            if (pSource != nullptr && pSource->IsRemoteDataAvailable() && !pSource->m_bRemoteDataOffered)
            {
                // Marked before the dialog opens, so a later check with ID 0 does not offer this
                // source again whatever the user answers. A call that names the source does not
                // look at the mark.
                pSource->m_bRemoteDataOffered = true;
                vSourceIDs.push_back(nID);
            }
        }
    // Runs left from an earlier retrieval are dropped here, even when there turns out to be
    // nothing to ask about.
    m_vRetrievedRuns.clear();
    if (vSourceIDs.empty())
        return true;

    SRemoteDataDetected detected;
    std::vector<cppstring> vNoDelayNames;
    std::vector<cppstring> vExperimentNames;
    for (uint64_t nID : vSourceIDs)
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr)
            continue;
        // Option 0 and option 1 each have their own sentence, and other values add none. A single
        // source with option 0 is enough to allow cancelling for the whole request.
        const int64_t nOption = pSource->GetDelayedRemoteRetreivalOptions();
        if (nOption == 0)
        {
            AddOnce(&vNoDelayNames, TypeName(*pSource));
            detected.m_bCancelAllowed = true;
        }
        else if (nOption == 1)
            AddOnce(&vExperimentNames, TypeName(*pSource));
    }
    detected.m_sMessage =
        NamesText(L"IDSX_REMOTE_DATA_DETECTED_NODELAY", L"IDSX_REMOTE_DATA_DETECTED_SUB", vNoDelayNames) +
        NamesText(L"IDSX_REMOTE_DATA_DETECTED_EXP", L"IDSX_REMOTE_DATA_DETECTED_SUB", vExperimentNames);
    if (nSourceID != 0)
        detected.m_nAnswer = SRemoteDataDetected::kRetrieveNow;
    else
        GDialogs::OSRemoteDataDetectedDialog(&detected);
    if (pbAnswer != nullptr && detected.m_nAnswer == SRemoteDataDetected::kRetrieveNow)
        *pbAnswer = true;

    // The flag starts clear so that, after the branches below, it tells only what this request
    // decided. RetrieveRemoteRuns may set it too.
    m_bRemoteDataCheckPending = false;
    StStopRUDActivity stopActivity;
    int32_t nDestination = SRetrieveRemoteData::kCurrentDocument;
    // Sources whose runs could not all be read keep what they store.
    std::vector<uint64_t> vKeepStored;
    // An answer that is neither of these two leaves the flag clear and vKeepStored empty, so the
    // loop below erases the unprotected sources without having read them.
    if (detected.m_nAnswer == SRemoteDataDetected::kLeaveOnDevice)
        m_bRemoteDataCheckPending = true;
    else if (detected.m_nAnswer == SRemoteDataDetected::kRetrieveNow)
        RetrieveRemoteRuns(vSourceIDs, &nDestination, pbAnswer, &vKeepStored);
    const bool bRunsRetrieved = !m_vRetrievedRuns.empty();

    for (uint64_t nID : vSourceIDs)
    {
        // A source unplugged while a dialog was up has nothing left to keep or forget.
        ZIDISource* pSource = GetSourceByID(nID, false);
        // Runs that are already protected are neither protected again nor erased.
        if (pSource == nullptr || pSource->IsRemoteDataProtected())
            continue;
        if (m_bRemoteDataCheckPending)
        {
            // Protection comes before the wait, so it is in place however the dialog ends.
            pSource->ProtectRemoteData();
            GDialogs::OSWaitForDisconnectDialog(pSource,
                                                Text(L"IDSX_DEVICE_IS_STILL_ONLINE_PROTECT_REMOTE_DATA"));
        }
        else if (std::find(vKeepStored.begin(), vKeepStored.end(), nID) == vKeepStored.end())
            pSource->ClearRemoteData();
    }
    // The decision is kept in a local for the return value, while the member is reset for the next
    // check.
    const bool bPending = m_bRemoteDataCheckPending;
    m_bRemoteDataCheckPending = false;

    if (bRunsRetrieved)
    {
        // The search runs backwards, so the last run with a file wins: with files on runs 1 and 2
        // and none on run 3, the document of run 2 is opened.
        const auto itFile =
            std::find_if(m_vRetrievedRuns.rbegin(), m_vRetrievedRuns.rend(),
                         [](const SOneRunOfRemoteData& run) { return !run.m_File.GetFilePath().empty(); });
        if (nDestination == SRetrieveRemoteData::kDocumentOfTheRuns && itFile == m_vRetrievedRuns.rend())
        {
            // No run came with a document to open: the runs themselves are used.
            GUtils::Trace(L"No retrieved run carries a document; the runs go to the current one.", __FILE__,
                          __func__, __LINE__);
            nDestination = SRetrieveRemoteData::kCurrentDocument;
        }
        // The follow-up work is posted, not done here, so this method can finish its own dialogs
        // and bookkeeping first.
        switch (nDestination)
        {
        case SRetrieveRemoteData::kOpenDocumentFirst:
            GMessenger::PostAsyncMessage(GetID(), GMsg::kOpenDocumentUseRemoteData, __FILE__, __func__,
                                         __LINE__);
            break;
        case SRetrieveRemoteData::kDocumentOfTheRuns:
        {
            SMessage message;
            message.m_nTargetID = GetID();
            message.m_eMessage = GMsg::kOpenRemoteDocument;
            // The message gets its own copy and owns it.
            // OpenRemoteDocAndDiscardTemporaryRemoteData clears the run list before it deletes the
            // file through its argument, so a pointer into a run would dangle there.
            message.m_pData = new GFileRef(itFile->m_File);
            message.m_bOwnsData = true;
            GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
            break;
        }
        default:
            GMessenger::PostAsyncMessage(GetID(), GMsg::kUseTemporaryRemoteData, __FILE__, __func__,
                                         __LINE__);
            break;
        }
    }
    // Posted after the message about the runs, and also when nothing was retrieved, because
    // RetrieveRemoteRuns switches m_bReadyForDeviceEvents off and does not switch it back on.
    GMessenger::PostAsyncMessage(GetID(), GMsg::kReadyForDeviceEvents, __FILE__, __func__, __LINE__);
    // False only when the runs stay on the devices and the destination is the current document, as
    // after leaving them there or cancelling the retrieve dialog. Keeping them and opening a
    // document first gives true.
    return nDestination != SRetrieveRemoteData::kCurrentDocument || !bPending;
}

// Asks where the runs should go, reads them source by source, reports errors in one box and
// records which sources must keep their storage. The results travel through m_vRetrievedRuns, the
// pending flag and the pointer arguments; a cancelled dialog leaves the destination and the answer
// as the caller set them.
void ZIDIBrain::RetrieveRemoteRuns(const std::vector<uint64_t>& vSourceIDs, int32_t* pnDestination,
                                   bool* pbAnswer, std::vector<uint64_t>* pvKeepStored)
{
    SRetrieveRemoteData retrieve;
    std::vector<cppstring> vAvailableNames;
    std::vector<cppstring> vDisableNames;
    std::vector<uint64_t> vOverloadedIDs;
    for (uint64_t nID : vSourceIDs)
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr)
            continue;
        // An overloaded source brings its own make-available choice. It is still named in the
        // text, and its ID is remembered because its storage is dealt with separately after
        // reading.
        const bool bOverloaded = pSource->IsMakeAvailableUIOverloaded();
        if (pSource->GetDelayedRemoteRetreivalOptions() == 0 || bOverloaded)
            AddOnce(&vAvailableNames, TypeName(*pSource));
        if (bOverloaded)
            vOverloadedIDs.push_back(nID);
        if (pSource->IsShowRemoteDocChoice())
            retrieve.m_bShowDocumentChoice = true;
        if (pSource->IsDisableSensorOnRemote())
            AddOnce(&vDisableNames, TypeName(*pSource));
    }
    retrieve.m_sMakeAvailableText = NamesText(L"IDSX_RETRIEVE_REMOTE_DATA_MAKE_AVAILABLE",
                                              L"IDSX_RETRIEVE_REMOTE_DATA_SUB", vAvailableNames);
    retrieve.m_sDisableSensorsText = NamesText(L"IDSX_RETRIEVE_REMOTE_DATA_DISABLE_SENSORS",
                                               L"IDSX_RETRIEVE_REMOTE_DATA_SUB", vDisableNames);
    if (!GDialogs::OSRemoteRetrieveDialog(&retrieve))
    {
        // Cancelling counts as leaving the runs on the devices: the flag makes the caller protect
        // them instead of erasing them.
        m_bRemoteDataCheckPending = true;
        return;
    }
    // A source with its own make-available choice decides that while it reads.
    if (!vOverloadedIDs.empty())
        retrieve.m_bMakeAvailable = false;

    // Device events are held off while the sources are read; the caller posts the message that
    // announces readiness.
    m_bReadyForDeviceEvents = false;
    cppstring sErrors;
    for (uint64_t nID : vSourceIDs)
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr)
            continue;
        // Marks where this source's runs begin, so that filtering touches only them. With 2 runs
        // present and 3 added, one of them unusable, the list ends with 4 and the first 2 are not
        // examined again.
        const std::size_t nBefore = m_vRetrievedRuns.size();
        cppstring sError;
        pSource->DoRetrieveRemoteData(&m_vRetrievedRuns, &sError);
        // A run the device described badly is left out, and the device keeps it.
        const auto itUnusable = std::remove_if(
            m_vRetrievedRuns.begin() + static_cast<std::ptrdiff_t>(nBefore), m_vRetrievedRuns.end(),
            [](const SOneRunOfRemoteData& run) { return !run.IsUsable(); });
        if (itUnusable != m_vRetrievedRuns.end())
        {
            // remove_if only moves the usable runs forward; this erase shortens the list. The
            // error text added next also puts the source among those that keep their storage.
            m_vRetrievedRuns.erase(itUnusable, m_vRetrievedRuns.end());
            if (!sError.empty())
                sError += L"\n";
            sError += GTextUtils::StringReplace(Text(L"IDSX_REMOTE_RUN_UNUSABLE"),
                                                Text(L"IDSX_REMOTE_RUN_UNUSABLE_SUB"),
                                                pSource->GetDescription(false));
        }
        // Any error text protects the device's copy from being cleared, even if some of its runs
        // were read well. Those runs are still used.
        if (!sError.empty())
            pvKeepStored->push_back(nID);
        sErrors += sError;
    }
    // A text that is exactly the cancel string means the user stopped the reading, so no box
    // appears. The notice about missing data needs both an empty error text and an empty run list.
    if (sErrors != Text(L"IDSX_CANCEL"))
    {
        if (!sErrors.empty())
            GUtils::MessageBox(sErrors);
        else if (m_vRetrievedRuns.empty())
            GUtils::MessageBox(Text(L"IDSX_NO_ACTIVE_DATA"));
    }
    // Making the runs available again means keeping them on the device, hence the pending flag.
    // With an overloaded source in the request the choice was reset above, so the other branch
    // runs and clears those overloaded sources that read without error.
    if (retrieve.m_bMakeAvailable)
        m_bRemoteDataCheckPending = true;
    else
        for (uint64_t nID : vOverloadedIDs)
            if (ZIDISource* pSource = GetSourceByID(nID, false);
                pSource != nullptr &&
                std::find(pvKeepStored->begin(), pvKeepStored->end(), nID) == pvKeepStored->end())
                pSource->ClearRemoteData();
    // From here the answer no longer says whether to retrieve but whether the sensors are to be
    // disabled.
    if (pbAnswer != nullptr)
        *pbAnswer = retrieve.m_bDisableSensors;
    *pnDestination = retrieve.m_nDestination;
}

// Sends the open request first and then adds the waiting runs to the document. m_vRetrievedRuns
// has to survive the opening, because it is read only afterwards.
void ZIDIBrain::OpenDocumentAndUseTemporaryRemoteData()
{
    GDocument* pDocument = GApplicationServices::Get().GetDocument();
    if (pDocument == nullptr)
        return;
    // Automatic setup is off only while the file opens and is set to true afterwards, whatever it
    // was before. The remote data check stays off on return.
    m_bAutoSetupAfterConnect = false;
    m_bRemoteDataCheck = false;
    pDocument->Message(GMsg::kOpenFile, nullptr);
    m_bAutoSetupAfterConnect = true;
    UseTemporaryRemoteData();
}

// Opens the document that came with a run, cuts its tie to the file, and throws away the retrieved
// runs, since the document stands in for them.
void ZIDIBrain::OpenRemoteDocAndDiscardTemporaryRemoteData(GFileRef* pFileRef)
{
    GUtils::AssertPreamble(pFileRef != nullptr, __FILE__, __func__, __LINE__, L"No file");
    GDocument* pDocument = GApplicationServices::Get().GetDocument();
    if (pFileRef == nullptr || pDocument == nullptr)
        return;
    m_bAutoSetupAfterConnect = false;
    m_bRemoteDataCheck = false;
    GApplicationServices::Get().OpenFile(*pDocument, pFileRef, false, pFileRef->GetFileName(), false);
    m_bAutoSetupAfterConnect = true;
    // An untitled copy: the file it came from goes.
    pDocument->m_FileRef.Clear();
    pDocument->m_sFileName.clear();
    GApplicationServices::Get().SetFileName(*pDocument, cppstring());
    // The file is deleted below, so the open document is marked as changed to show that it is not
    // saved anywhere under a name.
    pDocument->SetDirty(true);
    m_vRetrievedRuns.clear();
    pFileRef->OSDeleteFile();
}

// Lists online sources that hold runs now, including those already offered to the user, which
// CheckAndRetrieveRemoteData leaves out when called with 0.
std::vector<uint64_t> ZIDIBrain::DevUZASourceIDsWithRemoteData(EStdObjectType eType) const
{
    std::vector<uint64_t> vIDs;
    for (uint64_t nID : GetOnlineRUDSourceIDs(eType))
        if (ZIDISource* pSource = GetSourceByID(nID, false);
            pSource != nullptr && pSource->IsRemoteDataAvailable())
            vIDs.push_back(nID);
    return vIDs;
}

bool ZIDIBrain::IsRemoteVersionValid(double fVersion)
{
    constexpr double kVersion = 1.1;
    // Tested first because NaN is unequal to everything and not smaller than anything, so it would
    // be traced as too large. Infinities end here too.
    if (!std::isfinite(fVersion))
    {
        GUtils::Trace(L"Version Is NAN!", __FILE__, __func__, __LINE__);
        return false;
    }
    if (fVersion != kVersion)
    {
        std::wostringstream text;
        // The classic locale keeps the decimal point in the trace whatever the user's language.
        text.imbue(std::locale::classic());
        // One decimal is shown but the full value is compared, so 1.14 is refused as "1.1 Is too
        // large".
        text << std::fixed << std::setprecision(1) << fVersion
             << (fVersion < kVersion ? L" Is too small" : L" Is too large");
        GUtils::Trace(text.str(), __FILE__, __func__, __LINE__);
        return false;
    }
    return true;
}
