#include "App/GApplicationBrain.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <cstdio>

namespace
{
const cppstring kColumnsCompanionSuffix = L".bin";

cppstring CompanionPath(const cppstring& sRecoveryPath)
{
    return sRecoveryPath + kColumnsCompanionSuffix;
}

// Moves the file into the folder under a name not yet taken there; empty when it could not.
cppstring MoveIntoFolder(const cppstring& sPath, const cppstring& sFolder)
{
    GFileRef source(sPath);
    if (!source.OSIsFileExists())
        return cppstring();
    GFileRef target = GFileRef::GetUniqueFileRef(sFolder + source.GetFileName());
    if (!source.OSCopyFile(&target))
        return cppstring();
    source.OSDeleteFile();
    return target.GetFilePath();
}

// Writes the cells of the data world into the file, whole or not at all. With no cells to write, *pAnyCells
// is false and the file stays as it was; that counts as written.
bool WriteColumnsFile(GDataWorld* pWorld, const cppstring& sPath, bool* pAnyCells)
{
    bool bNothingToKeep = false;
    const bool bSaved = GFileRef::OSWriteBinaryFileAtomically(sPath,
                                                              [pWorld, &bNothingToKeep](FILE* pFile)
                                                              {
                                                                  if (pWorld->SaveColumnsAsBinaryData(pFile))
                                                                      return true;
                                                                  bNothingToKeep = std::ferror(pFile) == 0 &&
                                                                                   std::ftell(pFile) == 0;
                                                                  return false;
                                                              });
    *pAnyCells = bSaved;
    return bSaved || bNothingToKeep;
}

// Removes what is left of a new file that did not take its place.
void DeleteIfThere(const cppstring& sPath)
{
    GFileRef file(sPath);
    if (!sPath.empty() && file.OSIsFileExists())
        file.OSDeleteFile();
}

// The document's own file, name, title and must-save-as-new flag come back however the auto-save ends, and
// it counts as changed: the user's file has not been saved.
class StDocumentKeepsItsFile
{
public:
    explicit StDocumentKeepsItsFile(GDocument* pDocument)
        : m_pDocument(pDocument), m_OwnFile(pDocument->m_FileRef), m_sOwnName(pDocument->m_sFileName),
          m_bStationery(pDocument->m_bStationery)
    {
    }
    ~StDocumentKeepsItsFile()
    {
        m_pDocument->m_FileRef.Assign(m_OwnFile);
        m_pDocument->m_sFileName = m_sOwnName;
        m_pDocument->OSSetFileName(m_sOwnName);
        m_pDocument->m_bStationery = m_bStationery;
        m_pDocument->SetDirty(true);
    }
    StDocumentKeepsItsFile(const StDocumentKeepsItsFile&) = delete;
    StDocumentKeepsItsFile& operator=(const StDocumentKeepsItsFile&) = delete;

private:
    GDocument* m_pDocument;
    const GFileRef m_OwnFile;
    const cppstring m_sOwnName;
    const bool m_bStationery;
};
} // namespace

int64_t GApplicationBrain::AutoSaveIntervalSeconds()
{
    return static_cast<int64_t>(
               QBXResourceStrings::GetRealFromStringsFile(L"IDSX_AUTOSAVE_INTERVAL_MINUTES", 5)) *
           60;
}

bool GApplicationBrain::SaveAutoSaveColumns()
{
    const cppstring sPath = CompanionPath(GetAutoSaveFileRef().GetFilePath());
    bool bAnyCells = false;
    const bool bSaved = WriteColumnsFile(GetRequiredAccessToDataWorld(), sPath, &bAnyCells);
    // Without cells to keep, an older companion would give stale cells to the next recovery.
    if (bSaved && !bAnyCells)
        DeleteIfThere(sPath);
    return bSaved;
}

bool GApplicationBrain::RestoreAutoSaveColumns(const cppstring& sRecoveryPath)
{
    FILE* pFile = GFileRef::OSfopenBinary(CompanionPath(sRecoveryPath), false);
    if (pFile == nullptr)
        return true;
    cppstring sStoppedAt;
    const bool bRead = GetRequiredAccessToDataWorld()->ReadColumnsAsBinaryData(pFile, &sStoppedAt);
    std::fclose(pFile);
    if (bRead)
        return true;

    // What could not be read may still be recovered by hand: both files leave the temporary folder,
    // which goes at the end of the run.
    const cppstring sFolder = GUtils::OSGetLogFolder();
    GFileRef(sFolder).OSCreateFolder();
    MoveIntoFolder(sRecoveryPath, sFolder);
    MoveIntoFolder(CompanionPath(sRecoveryPath), sFolder);
    cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_AUTOSAVE_CELLS_MISSING");
    sText = GTextUtils::StringReplace(sText, L"%COLUMN%", sStoppedAt);
    sText = GTextUtils::StringReplace(sText, L"%FOLDER%", sFolder);
    GUtils::MessageBox(sText);
    return false;
}

bool GApplicationBrain::DeleteAutoSaveFile()
{
    // The reference is rebuilt only while nothing writes through it: rebuilding closes its stream.
    const bool bOwnStreamOpen = m_AutoSaveFileRef.IsOpen();
    const cppstring sRecoveryPath =
        bOwnStreamOpen ? m_AutoSaveFileRef.GetFilePath() : GetAutoSaveFileRef().GetFilePath();
    if (sRecoveryPath.empty())
        return true;
    GFileRef recovery(sRecoveryPath);
    GFileRef companion(CompanionPath(sRecoveryPath));
    if (recovery.OSIsFileExists())
    {
        // A save still writing the file would put it back once it ends: the deletion waits for it, up
        // to two seconds, and is tried again later when it still writes. The retry is queued from the
        // run loop's next pass: queued now, the same delivery pass would wait again at once.
        const auto isBeingWritten = [this, &sRecoveryPath]
        {
            return m_AutoSaveFileRef.IsOpen() || (m_pDocument != nullptr && m_pDocument->m_FileRef.IsOpen() &&
                                                  m_pDocument->m_FileRef.GetFilePath() == sRecoveryPath);
        };
        constexpr uint64_t kWaitMs = 2000;
        constexpr uint64_t kWaitStepMs = 50;
        for (uint64_t nWaited = 0; nWaited < kWaitMs && isBeingWritten(); nWaited += kWaitStepMs)
            GUtils::OSSleep(kWaitStepMs);
        if (isBeingWritten())
        {
            GRunLoop::Main().PerformBlock(ERunLoopMode::kDefault,
                                          [nID = GetID()] {
                                              GMessenger::PostAsyncMessage(nID, GMsg::kDeleteAutoSaveFile,
                                                                           __FILE__, "DeleteAutoSaveFile",
                                                                           __LINE__);
                                          });
            return false;
        }
        recovery.OSDeleteFile();
    }
    if (companion.OSIsFileExists())
        companion.OSDeleteFile();
    return !recovery.OSIsFileExists() && !companion.OSIsFileExists();
}

// ---- The auto-save of a collection and the recovery offer at start-up.

void GApplicationBrain::StartAutoSaveTimerIfEnabled()
{
    if (m_pPreferences == nullptr || !m_pPreferences->m_bAutoSaveEnabled)
        return;
    m_AutoSaveTimer.OSStartTimer();
    m_nAutoSaveTime = 0;
}

void GApplicationBrain::StopAutoSaveTimerAndSave()
{
    m_AutoSaveTimer.OSStopTimer();
    m_nAutoSaveTime = 0;
    if (m_pDocument != nullptr && m_pDocument->m_bDirty)
        GMessenger::PostAsyncMessage(GetID(), GMsg::kAutoSaveNow, __FILE__, __func__, __LINE__);
}

void GApplicationBrain::CheckForTimeToAutoSave()
{
    if (m_nAutoSaveTime == kAutoSaveQueued)
        return;
    const int64_t nInterval = AutoSaveIntervalSeconds();
    const int64_t nNow = GTimeUtils::OSTime();
    const int64_t nElapsed = nNow - m_nAutoSaveTime;
    if (GetAutoSaveFileRef().IsOpen())
    {
        if (nElapsed >= nInterval)
            GUtils::Trace(L"AutoSave Temp file was open when we should be AutoSaving!! How can that happen?",
                          __FILE__, __func__, __LINE__);
        return;
    }
    if (m_pDocument != nullptr && m_pDocument->m_FileRef.IsOpen())
    {
        if (nElapsed >= nInterval)
            GUtils::Trace(
                L"Application file was open when we should have been AutoSaving to Temp File... wait for "
                L"next time",
                __FILE__, __func__, __LINE__);
        return;
    }
    if (m_nAutoSaveTime == 0)
        m_nAutoSaveTime = nNow - 60;
    else if (nElapsed >= nInterval)
    {
        m_nAutoSaveTime = kAutoSaveQueued;
        GMessenger::PostAsyncMessage(GetID(), GMsg::kAutoSaveNow, __FILE__, __func__, __LINE__);
    }
}

void GApplicationBrain::DoAutoSaveToFile()
{
    GUtils::AssertPreamble(m_pDocument != nullptr, __FILE__, __func__, __LINE__, L"No document");
    if (m_pDocument == nullptr)
        return;
    const GFileRef recovery(GetAutoSaveFileRef());
    const cppstring sCompanion = CompanionPath(recovery.GetFilePath());
    // The document and its cells are one pair: both are written beside the pair there is, which they
    // replace only when both are complete. Cells beside another document would go to the wrong columns.
    const cppstring sNewDocument = GFileRef::OSMakeTemporaryFileBeside(recovery.GetFilePath());
    const cppstring sNewCells = GFileRef::OSMakeTemporaryFileBeside(sCompanion);
    bool bSaved = !sNewDocument.empty() && !sNewCells.empty();
    if (bSaved)
    {
        StDocumentKeepsItsFile own(m_pDocument);
        m_pDocument->m_sFileName = recovery.GetFilePath();
        m_pDocument->OSSetFileName(m_pDocument->m_sFileName);
        m_pDocument->m_FileRef.Assign(recovery);
        const GFileRef newDocument(sNewDocument);
        bSaved = m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextAutoSave, false, &newDocument,
                                                recovery.GetFileName(), true, false);
    }
    bool bAnyCells = false;
    bSaved = bSaved && WriteColumnsFile(GetRequiredAccessToDataWorld(), sNewCells, &bAnyCells);
    // The cells go first: should the document not follow, the one there opens with all of them.
    bSaved = bSaved && GFileRef::OSReplaceFilesTogether({{bAnyCells ? sNewCells : cppstring(), sCompanion},
                                                         {sNewDocument, recovery.GetFilePath()}});
    DeleteIfThere(sNewDocument);
    DeleteIfThere(sNewCells);
    if (bSaved)
    {
        m_nAutoSaveTime = GTimeUtils::OSTime();
        return;
    }
    // The last good recovery files stay; the next tick tries again.
    GUtils::Trace(L"AutoSave to " + recovery.GetFilePath() + L" failed; trying again at the next tick",
                  __FILE__, __func__, __LINE__);
    m_nAutoSaveTime = GTimeUtils::OSTime() - AutoSaveIntervalSeconds();
}

void GApplicationBrain::HandleAutoSaveFileOnInit()
{
    // The folders' locks tell whose file it is: a running copy's folder is never looked at, and one left by
    // a copy that did not end is this copy's to offer while it holds its lock.
    const cppstring sRecoveryPath = OSLockAbandonedRecovery();
    if (sRecoveryPath.empty())
        return;
    GUtils::OSSleep(kRecoveryQuestionDelayMs);
    if (OSIsInADialog())
    {
        OSReleaseAbandonedRecovery(false);
        GMessenger::PostAsyncMessage(GetID(), GMsg::kDealWithAutoSaveFile, __FILE__, __func__, __LINE__);
        return;
    }
    GUtils::Trace(L"Auto-Recovery File found during init. Ask user to open it...", __FILE__, __func__,
                  __LINE__);
    const std::vector<cppstring> vButtons{QBXResourceStrings::StringValueForKey(L"IDSX_AUTOSAVE_OPEN"),
                                          QBXResourceStrings::StringValueForKey(L"IDSX_AUTOSAVE_DELETE")};
    const int32_t nAnswer = GUtils::CustomMessageBox(
        QBXResourceStrings::StringValueForKey(L"IDSX_RECOVERED_DATA_TITLE"),
        QBXResourceStrings::StringValueForKey(L"IDSX_RECOVERED_DATA_MSG"), &vButtons, 0);
    const GFileRef recovery(sRecoveryPath);
    if (nAnswer == 0 && m_pDocument != nullptr && m_pDocument->OpenFile(&recovery, false, cppstring(), false))
    {
        RestoreAutoSaveColumns(sRecoveryPath);
        // The recovery file goes with its folder: the recovered work is saved under a name of the user's,
        // and counts as unsaved until then.
        m_pDocument->m_FileRef.Clear();
        m_pDocument->m_sFileName = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK");
        m_pDocument->OSSetFileName(m_pDocument->m_sFileName);
        m_pDocument->SetDirty(true);
    }
    OSReleaseAbandonedRecovery(true);
}
