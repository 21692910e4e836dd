// Saving the document: the save panel, the write of the "Document" element into a new file that takes the
// old one's place only when every byte reached the disk, and the save commands.
#include "Objects/GDocument.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "App/Services/GProgressMonitor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GQBXStreambuf.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"

#include <new>
#include <optional>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Without a data world the count is 0, so the save goes on as for an empty document.
uint64_t TotalDataPoints()
{
    const auto* pWorld =
        dynamic_cast<const GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    return pWorld != nullptr ? pWorld->GetTotalColumnPoints() : 0;
}

// A setting of 0 turns compression off and 1 turns it on, whatever the size. Another value leaves
// it to the number of points: with a setting of 2 and a threshold of 25000, 24999 points are
// written plain and 25000 compressed.
bool ChooseCompression()
{
    const double fUse = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_FILE_USE_COMPRESSION", 1);
    if (fUse == 0)
        return false;
    if (fUse == 1)
        return true;
    const double fThreshold =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_FILE_USE_COMPRESSION_THRESHHOLD", 25000);
    return static_cast<double>(TotalDataPoints()) >= fThreshold;
}

// The comma flag of the formula translation, set for a user whose decimal separator is not a point, and
// cleared however the write ends.
class StCommaDecimalWhileSaving
{
public:
    StCommaDecimalWhileSaving(GDocument* pDocument, const GPreferences* pPrefs) : m_pDocument(pDocument)
    {
        // A user with the decimal separator ',' gets true. With '.', or without preferences, the
        // flag is false.
        m_pDocument->m_bCommaDecimalWhileSaving = pPrefs != nullptr && pPrefs->GetDecimalPointChar() != L'.';
    }
    ~StCommaDecimalWhileSaving() { m_pDocument->m_bCommaDecimalWhileSaving = false; }
    StCommaDecimalWhileSaving(const StCommaDecimalWhileSaving&) = delete;
    StCommaDecimalWhileSaving& operator=(const StCommaDecimalWhileSaving&) = delete;

private:
    GDocument* m_pDocument;
};

// The file being written, known to the document while it is written and forgotten however the write ends.
class StFileBeingWritten
{
public:
    StFileBeingWritten(GDocument* pDocument, const GFileRef& target) : m_pDocument(pDocument)
    {
        m_pDocument->m_sFileBeingWritten = target.GetFilePath();
    }
    ~StFileBeingWritten() { m_pDocument->m_sFileBeingWritten.clear(); }
    StFileBeingWritten(const StFileBeingWritten&) = delete;
    StFileBeingWritten& operator=(const StFileBeingWritten&) = delete;

private:
    GDocument* m_pDocument;
};

} // namespace

// With a target given, the file is written there without a panel and m_FileRef stays as it is.
// Without one the user chooses, and the document moves to the chosen file once it is written. The
// result is false for a cancel or a failure.
bool GDocument::SaveFileAs(EFileSaveContext eContext, EFileType eFileType, const GFileRef* pTarget,
                           const cppstring& sDisplayName, bool bAddToRecent)
{
    GFileRef target;
    if (pTarget != nullptr)
        target.Assign(*pTarget);
    else
    {
        target.Assign(m_FileRef);
        target.m_bIsStationery = m_bStationery;
        cppstring sStartFolder = target.GetFileFolder();
        // The start folder is the document's own, then the last one saved to, then the preferred
        // one. A stationery document skips its own folder, so the panel does not start where the
        // stationery lies.
        if (m_bStationery || sStartFolder.empty())
            sStartFolder = m_sLastSaveFolder;
        if (sStartFolder.empty())
        {
            if (GApplicationBrain* pBrain = GetAppBrain();
                pBrain != nullptr && pBrain->m_pPreferences != nullptr)
                sStartFolder = pBrain->m_pPreferences->m_DefaultSaveFolder.GetFilePath();
        }
        // A cancel returns before the name, the title or the last folder has changed.
        if (!GFileRef::OSUserPutNewFile(sStartFolder, eFileType, &target, nullptr))
            return false;
        m_sLastSaveFolder = target.GetFileFolder();
    }
    // Kept because the title takes the new name before the write, and a failure has to bring the
    // old one back.
    const cppstring sOldFileName = m_sFileName;
    cppstring sName = sDisplayName;
    // A display name from the caller leaves m_sFileName and the title alone. It serves only as the
    // name shown for this save and, in an ordinary save, as the session's file name.
    if (sName.empty())
    {
        sName = target.GetFileName();
        m_sFileName = sName;
        OSSetFileName(sName);
    }
    m_bStartupReadOnly = false;
    const ESaveOutcome eOutcome = SaveDocument(eContext, false, &target, sName, true, true);
    // kWrittenElsewhere is left out here and at the recent files below: a nested call of this
    // method has then written another file and already updated the names and the list for it.
    if (eOutcome == ESaveOutcome::kWritten)
    {
        if (eContext == kSaveContextSave)
            m_sSessionFileName = sName;
        // The document is tied to the new file only if the user chose it and the write left
        // nothing unsaved. Stationery is switched off first, so the document belongs to an
        // ordinary file.
        if (!m_bDirty && pTarget == nullptr)
        {
            target.m_bIsStationery = false;
            m_FileRef.Assign(target);
            OSUpdateUserFileNameDisplay();
        }
    }
    else if (eOutcome == ESaveOutcome::kFailed && m_sFileName == sName)
    {
        // The title keeps naming the file the document belongs to.
        m_sFileName = sOldFileName;
        OSSetFileName(m_sFileName);
    }
    m_bZeroOnToolbarAutomatic = false;
    if (bAddToRecent && eOutcome == ESaveOutcome::kWritten)
    {
        if (GApplicationBrain* pBrain = GetAppBrain(); pBrain != nullptr && pBrain->m_pPreferences != nullptr)
            pBrain->m_pPreferences->AppendRecentFileName(target.GetFilePath());
    }
    return eOutcome != ESaveOutcome::kFailed;
}

// Folds the three outcomes into a bool. A file written elsewhere after the first target failed
// counts as saved.
bool GDocument::DoSaveCurrentFile(EFileSaveContext eContext, bool bStationery, const GFileRef* pTarget,
                                  const cppstring& sDisplayName, bool bShowProgress, bool bClearDirty)
{
    return SaveDocument(eContext, bStationery, pTarget, sDisplayName, bShowProgress, bClearDirty) !=
           ESaveOutcome::kFailed;
}

// The frame shared by all saves. It sets the context, ends open edits so that their content is
// written, lets SaveInto open the target and WriteDocument fill it, and then puts tables and edits
// back. SaveInto may come back here through SaveFileAs when the target cannot be opened, so a save
// can run inside another.
GDocument::ESaveOutcome GDocument::SaveDocument(EFileSaveContext eContext, bool bStationery,
                                                const GFileRef* pTarget, const cppstring& sDisplayName,
                                                bool bShowProgress, bool bClearDirty)
{
    // WriteDocument reads the context from this member, so it must be set before the write begins.
    m_nSaveContext = eContext;
    // However the save ends, exceptions included, no monitor stays and the context is ordinary again.
    struct StSaveContext
    {
        GDocument* m_pDocument;
        ~StSaveContext()
        {
            delete m_pDocument->m_pProgressMonitor;
            m_pDocument->m_pProgressMonitor = nullptr;
            m_pDocument->m_nSaveContext = kSaveContextSave;
        }
    } saveContext{this};
    m_bStationery = bStationery;
    // A copy, so the encoding set and the stream opened for this save belong to it and not to
    // m_FileRef.
    GFileRef target(pTarget != nullptr ? *pTarget : m_FileRef);
    GMessenger::AppMessage(GMsg::kDocumentAboutToBeSaved, &target);

    // IDs are kept rather than pointers, so RestoreAfterSave can look each object up again and
    // notice one that has gone.
    std::vector<uint64_t> vDeactivated;
    ESaveOutcome eOutcome = ESaveOutcome::kFailed;
    try
    {
        if (GPage* pPage = GetCurrentPage())
        {
            for (uint64_t nID : pPage->GetEditActiveObjectIDs())
            {
                auto* pObject = dynamic_cast<GUIObject*>(GetDeepChildPtrByID(nID));
                AssertDocument(pObject != nullptr, __func__, __LINE__,
                               L"An edited object that is no page object");
                if (pObject != nullptr)
                {
                    // Noted before Deactivate, so that an exception thrown there still leads to
                    // the object being restored.
                    vDeactivated.push_back(nID);
                    pObject->Deactivate(true);
                }
            }
        }
        eOutcome = SaveInto(eContext, target, sDisplayName, bShowProgress, bClearDirty);
    }
    catch (...)
    {
        // What the save changed comes back before the exception goes on.
        RestoreAfterSave(vDeactivated);
        throw;
    }
    // Runs while the save context is still set: saveContext is destroyed only when the method
    // returns.
    RestoreAfterSave(vDeactivated);
    return eOutcome;
}

GDocument::ESaveOutcome GDocument::SaveInto(EFileSaveContext eContext, GFileRef& target,
                                            const cppstring& sDisplayName, bool bShowProgress,
                                            bool bClearDirty)
{
    // An ordinary save with no path cuts the document loose from its file: reference and title are
    // cleared, and the next save has to ask for a place.
    if (eContext == kSaveContextSave && target.GetFilePath().empty())
    {
        GUtils::MessageBox(Text(L"IDSX_SAVE_FILE_UNMOUNTED_SERVER_ERROR"));
        m_FileRef.Clear();
        OSUpdateUserFileNameDisplay();
        m_sFileName = Text(L"IDSX_BLANK");
        OSSetFileName(m_sFileName);
        return ESaveOutcome::kFailed;
    }
    AssertDocument(!target.GetFilePath().empty(), __func__, __LINE__, L"A save without a file");
    // Tables are written at their restored size. RestoreAfterSave undoes this on each way out, so
    // the two calls belong together.
    AllPageTablesToRestoredSize();
    GApplicationBrain* pBrain = GetAppBrain();
    // The replay window's position must be on the page before the page is written, or the file
    // would hold an old one.
    if (GPage* pPage = GetCurrentPage(); pPage != nullptr && pBrain != nullptr && pBrain->GetReplayWindow())
        pPage->m_ReplayWindowRect = pBrain->GetReplayWindow()->GetWindowPosition();
    target.SetEncoding(kEncodingUTF8);
    if (!target.GetFilePath().empty() && target.OSOpenReplacingFStream(ChooseCompression()))
        return WriteDocument(target, sDisplayName, bShowProgress, bClearDirty);
    // An auto-save runs unattended: its caller traces the failure and tries again later.
    if (eContext == kSaveContextAutoSave)
        return ESaveOutcome::kFailed;
    GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN"),
                                                 Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN_SUB"),
                                                 target.GetFileName()));
    // Saved wherever the user now chooses, or not at all.
    if (SaveFileAs(kSaveContextSave, kFileTypeDocument, nullptr, cppstring(), true))
        return ESaveOutcome::kWrittenElsewhere;
    return ESaveOutcome::kFailed;
}

// Undoes what SaveDocument and SaveInto changed for the write. It also runs after a failure or an
// exception, so it must not rely on a file having been written.
void GDocument::RestoreAfterSave(const std::vector<uint64_t>& vDeactivated)
{
    AllPageTablesRevertToMax();
    for (uint64_t nID : vDeactivated)
    {
        auto* pObject = dynamic_cast<GUIObject*>(GetDeepChildPtrByID(nID));
        AssertDocument(pObject != nullptr, __func__, __LINE__, L"An edited object went during the save");
        if (pObject != nullptr)
            pObject->Message(GMsg::kStartLocalEditing, nullptr);
    }
}

// Writes into the replacing file that SaveInto has opened, and ends it in one of two ways:
// committed in place of the old file, or abandoned. The messages, the removal of the auto-save
// file and the clearing of the dirty flag follow only after a commit.
GDocument::ESaveOutcome GDocument::WriteDocument(GFileRef& target, const cppstring& sDisplayName,
                                                 bool bShowProgress, bool bClearDirty)
{
    GApplicationBrain* pBrain = GetAppBrain();
    GPreferences* pPrefs = pBrain != nullptr ? pBrain->m_pPreferences : nullptr;
    std::wostream* pOut = target.GetOStream();
    // Starts as false, so an exception that skips the check after the write counts as a failure.
    bool bWritten = false;
    // A write that ends in an exception leaves the old file as it was and is told like any failed write;
    // an exception that carries a text of its own shows that.
    std::optional<cppstring> sExceptionText;
    try
    {
        // These three objects hold only inside the try block. They are undone in reverse order
        // before a message box is shown or the file is committed, so the user's number format is
        // back by then.
        StCommaDecimalWhileSaving comma(this, pPrefs);
        StFileBeingWritten file(this, target);
        GPreferences::StClassicNumberLocale classic(pPrefs);
        pOut->precision(GetFileNumberPrecision());
        const uint64_t nPoints = TotalDataPoints();
        const double fMonitorFrom =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_NUM_POINTS_TO_DISPLAY_FILESAVE_MONITOR", 1000);
        // Small documents are written without a monitor. With a limit of 1000, 999 points show
        // none and 1000 points show one.
        if (bShowProgress && static_cast<double>(nPoints) >= fMonitorFrom)
        {
            // Owned through the member and deleted by the guard in SaveDocument, so no path here
            // has to delete it.
            m_pProgressMonitor = new GProgressMonitor(false);
            const cppstring sName = sDisplayName.empty() ? target.GetFileName() : sDisplayName;
            m_pProgressMonitor->m_sInformationText = GTextUtils::StringReplace(
                Text(L"IDSX_SAVING_FILE_PROGRESS"), Text(L"IDSX_SAVING_FILE_PROGRESS_SUB"), sName);
            m_pProgressMonitor->ShowMonitor();
            // Capped before the cast, which would otherwise wrap: 5,000,000,000 points give
            // 4,294,967,295 and not 705,032,704.
            m_pProgressMonitor->m_nMaxValue = static_cast<uint32_t>(std::min<uint64_t>(nPoints, UINT32_MAX));
            m_pProgressMonitor->OSUpdateMaxValue();
            m_pProgressMonitor->OSUpdateMonitor();
        }
        WriteToVODEStream(pOut);
        // A stream keeps its error state once a write has failed, so one check at the end covers
        // the whole document.
        bWritten = !pOut->fail();
    }
    catch (const std::bad_exception& e)
    {
        sExceptionText = GUtils::OSGetExceptionErrorString(e);
    }
    catch (const std::bad_alloc& e)
    {
        sExceptionText = GUtils::OSGetExceptionErrorString(e);
    }
    catch (...)
    {
        GUtils::Trace(L"An exception ended the write of " + target.GetFilePath(), __FILE__, __func__,
                      __LINE__);
    }
    if (sExceptionText)
    {
        target.OSAbandonReplacingFStream();
        GUtils::MessageBox(*sExceptionText);
        return ESaveOutcome::kFailed;
    }
    // The old file is replaced only by a file written whole.
    bWritten = bWritten && target.OSCommitReplacingFStream();
    // Reached with false after a stream error, after an exception without a text to show, or when
    // the commit itself failed. The commit is not tried in the first two cases.
    if (!bWritten)
    {
        target.OSAbandonReplacingFStream();
        if (m_nSaveContext != kSaveContextAutoSave)
            GUtils::MessageBox(Text(L"IDSX_FILE_WRITE_FAILURE"));
        return ESaveOutcome::kFailed;
    }
    // Only a file that is in place counts as saved. The recovery file is no save of the document: the
    // sensors' calibration "stored in the document" stays what the user's file holds.
    if (m_nSaveContext != kSaveContextAutoSave)
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kDocumentSaved, nullptr);
    // Only an ordinary save removes the recovery file. An auto-save must not delete it, since it
    // is the file that save is there to keep.
    if (m_nSaveContext == kSaveContextSave && pBrain != nullptr)
        pBrain->DeleteAutoSaveFile();
    if (bClearDirty)
        SetDirty(false);
    return ESaveOutcome::kWritten;
}

void GDocument::SaveAsStationery()
{
    // Without a name the document is first saved as an ordinary file. If the user cancels, the
    // name stays empty and the stationery step below is skipped.
    if (m_sFileName.empty())
    {
        GUtils::MessageBox(
            L"Saving current file with Stationery set.  You must specify a file name to save to.");
        SaveFileAs(kSaveContextSave, kFileTypeDocument, nullptr, cppstring(), true);
    }
    if (!m_sFileName.empty())
    {
        GUtils::MessageBox(
            L"Saving current file with Stationery set.  The file will no longer be writable from "
            L"inside this application.");
        DoSaveCurrentFile(kSaveContextSave, true, nullptr, cppstring(), true, true);
    }
}

// A stationery document goes through the panel like an unnamed one, so its work lands in a file of
// the user's choice. OKToQuit takes false, a cancel included, as a reason to stay open.
bool GDocument::SaveForQuitOrOpen()
{
    if (m_sFileName.empty() || m_bStationery)
        return SaveFileAs(kSaveContextSave, kFileTypeDocument, nullptr, cppstring(), true);
    return DoSaveCurrentFile(kSaveContextSave, false, nullptr, cppstring(), true, true);
}
