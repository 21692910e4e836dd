/*
 * Exchanges remote setup and data files with the handheld through one folder on the unit. A setup
 * is saved to a temporary file and copied over, and cancelling removes the unit's copy. Collected
 * data is first looked for by name, then copied back as a run, and deleted from the unit only by a
 * separate call, so a failed copy can be tried again.
 */
#include "Acquisition/SOneRunOfRemoteData.h"
#include "Base/GStWaitCursor.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileRef.h"
#include "Handheld/ZIDITrekpadSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"

#include <algorithm>

namespace
{
constexpr unsigned long kRemoveTimeoutMs = 1000;
}

bool ZIDITrekpadSource::DoRemoteSetup()
{
    GFileRef local(GUtils::OSGetApplicationTemporaryFolder() + GetDescription(true) + ksRemoteSetupFileName);
    GDocument* pDocument = GDocument::GetCurrentDocument();
    if (pDocument == nullptr ||
        !GApplicationServices::Get().DoSaveCurrentFile(
            *pDocument, GDocument::kSaveContextHandheldTransfer, false, &local,
            QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_REMOTE_FILE_USER_NAME"), false, false))
        return false;
    const bool bCopied =
        TPCopyFileToTrekpad(&local, ksRootFolderName + ksRemoteFolderName + ksRemoteSetupFileName);
    // The temporary file is deleted whether or not the copy succeeded, so the result is kept in
    // bCopied first.
    local.OSDeleteFile();
    return bCopied;
}

void ZIDITrekpadSource::CancelRemoteSetupWaitForDisconnect()
{
    // The path goes to the unit's program as one argument: no shell reads it.
    TPExecute(L"rm", {ksRootFolderName + ksRemoteFolderName + ksRemoteSetupFileName}, nullptr, nullptr, false,
              true, kRemoveTimeoutMs);
}

void ZIDITrekpadSource::CheckRemoteDataAvailable()
{
    // Marked as known even if the listing brings back nothing; an empty list then reads as no data
    // present.
    m_bRemoteDataStatusKnown = true;
    std::vector<SFileFolderInfo> vEntries;
    ListSingleTPFolderContents(ksRootFolderName + ksRemoteFolderName, &vEntries);
    m_bRemoteDataPresent =
        std::any_of(vEntries.begin(), vEntries.end(),
                    [](const SFileFolderInfo& entry)
                    {
                        // The attribute test keeps a folder of the same name from counting as
                        // data.
                        return (entry.m_nAttributes & SFileFolderInfo::kAttributeFile) != 0 &&
                               entry.m_sName == ksRemoteRetrievalFileName;
                    });
}

void ZIDITrekpadSource::DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns,
                                             cppstring* /*pErrorText*/)
{
    if (!GUtils::AssertPreamble(pRuns != nullptr, __FILE__, __func__, __LINE__, L"No runs"))
        return;
    GFileRef local(GUtils::OSGetApplicationTemporaryFolder() + GetDescription(true) +
                   ksRemoteRetrievalFileName);
    GStWaitCursor wait;
    // On failure pRuns is left as it was, so the caller sees no new run.
    if (!TPCopyFileFromTrekpad(ksRootFolderName + ksRemoteFolderName + ksRemoteRetrievalFileName, &local,
                               false))
        return;
    SOneRunOfRemoteData run;
    // The run refers to the local file, which is why it is not deleted here as the setup file is.
    run.m_File = local;
    pRuns->push_back(std::move(run));
}

void ZIDITrekpadSource::ClearRemoteData()
{
    TPDeleteFolderOrFile(false, ksRootFolderName + ksRemoteFolderName + ksRemoteRetrievalFileName);
}
