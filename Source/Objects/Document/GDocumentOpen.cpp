// Opening a document: choosing the file, the offer to save, the version pre-check, clearing the document,
// reading and the reports on files that cannot be read; the file name shown to the user.
#include "Objects/GDocument.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Base/GException.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/GVersion.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SAppError.h"
#include "Collection/GReplayWindow.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GQBXStreambuf.h"
#include "FileFormat/TextImport/GTextImportSource.h"
#include "FileFormat/TextImport/SImportText.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMeters/GUITable.h"

#include <new>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring WithoutLineFeeds(cppstring sText)
{
    std::erase(sText, L'\n');
    return sText;
}

cppstring CutAtBlank(cppstring sText)
{
    // Versions can carry words after the number; "4.1.0 beta" is compared as "4.1.0".
    GTextUtils::UpTo(sText, L" ");
    return sText;
}

// The document's own extensions, whose text takes about eight characters per byte of a compressed file.
bool IsDocumentExtension(const cppstring& sPath)
{
    // Both forms, with and without the dot, are accepted. Other extensions leave the file size
    // unscaled in ReadOpenedFile.
    const cppstring sExtension = GTextUtils::GetFileExtension(sPath);
    return sExtension == L"vavu" || sExtension == L"ymbl" || sExtension == L".vavu" || sExtension == L".ymbl";
}

// Broadcasting switched off process-wide, on again however clearing ends.
class StNoBroadcasting
{
public:
    // The flag is set, not counted. Two of these must not be nested, as the inner one would switch
    // broadcasting on again while the outer one still stands.
    StNoBroadcasting() { GStdObject::m_bGlobalBroadcastingEnabled = false; }
    ~StNoBroadcasting() { GStdObject::m_bGlobalBroadcastingEnabled = true; }
    StNoBroadcasting(const StNoBroadcasting&) = delete;
    StNoBroadcasting& operator=(const StNoBroadcasting&) = delete;
};

// The main window's mouse messages stop while a document is read and start again however reading ends.
class StNoMouseMessages
{
public:
    StNoMouseMessages()
    {
        GApplicationBrain* pBrain = GetAppBrain();
        // Kept in a member so that the destructor restarts the very window that was stopped. With
        // no window, both ends do nothing beyond the assertion.
        m_pWindow = pBrain != nullptr ? pBrain->m_pMainWindow : nullptr;
        GDocument::AssertDocument(m_pWindow != nullptr, __func__, __LINE__, L"No main window");
        if (m_pWindow != nullptr)
            m_pWindow->OSStopMouseMessages();
    }
    ~StNoMouseMessages()
    {
        if (m_pWindow != nullptr)
            m_pWindow->OSStartMouseMessages();
    }
    StNoMouseMessages(const StNoMouseMessages&) = delete;
    StNoMouseMessages& operator=(const StNoMouseMessages&) = delete;

private:
    GMainWindow* m_pWindow;
};

// Running out of memory while a document is read ends the program after the report.
[[noreturn]] void ExitForLackOfMemory(const std::bad_alloc& e)
{
    // Freed first, since the report that follows needs memory of its own.
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->FreeLowMemoryBuffer();
    GException::OSHandleBadAllocObject(e);
    GApplicationBrain::OSEmergencyExit();
}
} // namespace

GDocument::TagOfInterest::TagOfInterest(ETagType eTag) : m_eTag(eTag)
{
}

void GDocument::ReadReportingExceptions(const std::function<void()>& read)
{
    // Two kinds of exception are handled; others pass to the caller. After a std::bad_exception
    // this returns as if reading had ended, so the caller must judge the outcome by other signs,
    // as ReadOpenedFile does with the coherence flag, the reader's state and the page count.
    try
    {
        read();
    }
    catch (const std::bad_alloc& e)
    {
        ExitForLackOfMemory(e);
    }
    catch (const std::bad_exception& e)
    {
        GUtils::MessageBox(GUtils::OSGetExceptionErrorString(e));
    }
}

void GDocument::ReportOpenFailure(const GFileRef& fileRef)
{
    // An empty path comes from a cancelled choice and needs no message. The displayed name is
    // refreshed in either case.
    if (!fileRef.GetFilePath().empty() && !fileRef.OSIsFileDirectory())
        GUtils::MessageBox(GTextUtils::StringReplace(
            Text(L"IDSX_FILE_OPEN_FAILED"), Text(L"IDSX_FILE_OPEN_FAILED_NAME"), fileRef.GetFilePath()));
    OSUpdateUserFileNameDisplay();
}

bool GDocument::OpenFile(const GFileRef* pFileRef, bool bAtStartup, const cppstring& sDisplayName,
                         bool bAddToRecent)
{
    GApplicationBrain* pBrain = GetAppBrain();
    GMessenger::AppMessage(GMsg::kStopReplayAndRepeat, nullptr);
    if (!bAtStartup)
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kStopAutoIDFileTimer, nullptr);

    // The receiver answers through this pointer. If nobody answers, the value stays false and
    // opening goes on.
    bool bCollecting = false;
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kIsCollecting, &bCollecting);
    if (bCollecting)
    {
        // Keeping the collection leaves the open document as it is, and this exit returns true,
        // unlike the other early ones.
        if (!GUtils::YesNo(Text(L"IDSX_STOP_COLLECTION_FILENEW")))
            return true;
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kStopCollection, nullptr);
    }

    if (pBrain != nullptr)
        pBrain->m_nManualSensorConfig = 0;
    GFileRef fileRef;
    if (pFileRef != nullptr)
        fileRef.Assign(*pFileRef);

    // Set by a cancelled choice or by a file that IsRUDFile recognizes. Either one skips the offer
    // to save and ends in ReportOpenFailure below.
    bool bRefused = false;
    if (fileRef.GetFilePath().empty() || fileRef.OSIsFileDirectory())
    {
        // Lasts while the chooser is up; ReadOpenedFile makes another for the reading.
        StStopRUDActivity stopActivity;
        GPreferences* pPrefs = pBrain != nullptr ? pBrain->m_pPreferences : nullptr;
        const cppstring sDefaultFolder =
            pPrefs != nullptr ? pPrefs->m_DefaultFolderRef.GetFilePath() : cppstring();
        const cppstring sStart = m_sLastOpenFolder.empty() ? sDefaultFolder : m_sLastOpenFolder;
        bRefused = !GFileRef::OSUserSelectFile(sStart, &fileRef, cppstring(), kFileTypeDocument);
        if (!bRefused)
        {
            const cppstring sFolder = fileRef.GetFileFolder();
            // A folder outside the default one is not remembered. With the default C:\Docs, a file
            // from C:\Docs\Lab moves the starting folder there, while one from D:\Lab leaves it
            // unchanged.
            if (sDefaultFolder.empty() || sFolder.starts_with(sDefaultFolder))
                m_sLastOpenFolder = sFolder;
        }
    }
    if (!bRefused && GTextImportSource::IsRUDFile(fileRef.GetFilePath()))
        bRefused = true;

    // Unsaved work is given up only once the file that replaces it is open and accepted.
    bool bGiveUpChanges = false;
    if (m_bDirty && !bRefused)
    {
        // Answer 2 cancels the opening. Answer 0 saves first and goes on only if the save
        // succeeds. With another answer the changes are given up unsaved.
        const int32_t nAnswer = GDialogs::OSSaveDontCancelDialog(GetUserFileName(), false);
        if (nAnswer == 2)
            return false;
        if (nAnswer == 0 && !SaveForQuitOrOpen())
            return false;
        bGiveUpChanges = true;
    }

    fileRef.SetEncoding(kEncodingUTF8);
    if (bRefused || fileRef.GetFilePath().empty())
    {
        ReportOpenFailure(fileRef);
        return false;
    }
    {
        // The check uses a copy, closed again before the real opening below. If the copy cannot be
        // opened, the check is skipped and that opening reports the failure.
        GFileRef checkRef(fileRef);
        if (checkRef.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument))
        {
            // PreCheckVersion has told the user why it refuses, so no second message follows, and
            // the open document keeps its unsaved state.
            const bool bAccepted = PreCheckVersion(&checkRef);
            checkRef.OSCloseFStream();
            if (!bAccepted)
                return false;
        }
    }
    if (!fileRef.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument))
    {
        ReportOpenFailure(fileRef);
        return false;
    }
    // Also true after a successful save. The auto-save file goes here, behind the last early
    // return, so a refused or failed opening leaves it in place.
    if (bGiveUpChanges)
    {
        SetDirty(false);
        if (pBrain != nullptr)
            pBrain->DeleteAutoSaveFile();
    }
    return ReadOpenedFile(fileRef, bAtStartup, sDisplayName, bAddToRecent);
}

bool GDocument::ReadOpenedFile(GFileRef& fileRef, bool bAtStartup, cppstring sDisplayName, bool bAddToRecent)
{
    GApplicationBrain* pBrain = GetAppBrain();
    GPreferences* pPrefs = pBrain != nullptr ? pBrain->m_pPreferences : nullptr;
    if (pBrain != nullptr)
        pBrain->m_bReadingFile = true;
    bool bSucceeded = false;
    {
        // The objects made in this block are undone in reverse order at its end: the page flag
        // falls, mouse messages resume, and then the end of loading is posted. The file name is
        // settled after that.
        StStopRUDActivity stopActivity;
        if (ZIDIBrain* pRUDBrain = DevUZABrain(false))
            pRUDBrain->StopLaunchTimer();
        GMessenger::AppMessage(GMsg::kStopReplay, nullptr);
        // Added before reading starts, so the entry does not depend on the outcome.
        if (bAddToRecent && pPrefs != nullptr)
            pPrefs->AppendRecentFileName(fileRef.GetFilePath());

        // The file counts as sound until reading or the stream's error state says otherwise.
        m_bFileCoherent = true;
        m_vMathConstants.clear();
        m_sAbsoluteVersion = L"0";
        m_sFileParsingProblem.clear();
        GStWaitCursor waitCursor;
        struct StPostLoadingEnds
        {
            // Posted from a destructor so that it goes out on success, on failure and when an
            // exception leaves the block.
            ~StPostLoadingEnds()
            {
                GMessenger::PostAsyncMessage(kStdObjectTypeMBLBrain, GMsg::kDocumentLoadingEnds, __FILE__,
                                             __func__, __LINE__);
            }
        } postLoadingEnds;
        StNoMouseMessages noMouse;
        struct StPagesAwaitFit
        {
            // The flag is lowered earlier on both normal paths; the destructor covers an exit by
            // exception.
            explicit StPagesAwaitFit(bool* pbAwait) : m_pbAwait(pbAwait) { *m_pbAwait = true; }
            ~StPagesAwaitFit() { *m_pbAwait = false; }
            StPagesAwaitFit(const StPagesAwaitFit&) = delete;
            StPagesAwaitFit& operator=(const StPagesAwaitFit&) = delete;
            bool* m_pbAwait;
        } pagesAwaitFit(&m_bPagesAwaitFit);
        // The previous document is gone after this, which is why the file had to be opened and
        // checked beforehand. ID tracking starts afterwards, on an emptied document.
        ClearCurrentFile();
        // Zero means that no table is being edited and all bits set that no row is. If the table
        // ID is nonzero after reading, FinishOpening reopens that edit.
        m_nEditActiveTableID = 0;
        m_nEditActiveRow = ~uint64_t(0);
        m_nEditActiveColumnID = 0;
        StartDuplicateIDTracking();
        if (!bAtStartup)
            GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kDocumentLoadingBegins, nullptr);
        // Stays true unless reading turns it off; FinishOpening looks at it before showing live
        // readouts.
        m_bTurnOnLiveReadouts = true;

        uint64_t nSize = fileRef.OSGetFileSize();
        // The reader is given text length, not file length: a document of 2,000 bytes is passed as
        // 16,000.
        if (IsDocumentExtension(fileRef.GetFilePath()))
            nSize *= 8;
        if (sDisplayName.empty())
            sDisplayName = fileRef.GetFileName();
        bool bDamaged = false;
        bool bIncomplete = false;
        {
            // The reader's state is copied to the two flags inside this block, because the reader
            // ends here, before the stream is closed.
            GFileIO reader(fileRef.GetIStream(), nSize, sDisplayName);
            ReadReportingExceptions(
                [&]
                {
                    if (pBrain != nullptr)
                        pBrain->ReadFromFile(reader);
                });
            // A gzip file cut short or corrupt is damaged even where its last element was read.
            bDamaged = reader.HadReadError();
            // Unlike damage, this does not stop the document from opening; the user is told once
            // it is in place.
            bIncomplete = reader.HadDecodingProblem() || reader.GetUnknownTagCount() > 0;
        }
        fileRef.OSCloseFStream();
        if (bDamaged)
            m_bFileCoherent = false;

        // A sound file without a single page is also treated as unreadable. HandleUnreadableFile
        // then finds the coherence flag still true and offers to import the file as text.
        if (m_bFileCoherent && GetNumChildren() > 0)
        {
            FinishOpening(fileRef, bAtStartup, sDisplayName);
            bSucceeded = true;
            if (bIncomplete)
                GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_FILE_READ_INCOMPLETE"),
                                                             Text(L"IDSX_FILE_OPEN_FAILED_NAME"),
                                                             fileRef.GetFilePath()));
        }
        else
        {
            // The new document made in its place fits its page as every new document does.
            m_bPagesAwaitFit = false;
            // True only if the text import took the file, and then the document keeps the display
            // name.
            bSucceeded = HandleUnreadableFile(fileRef, bAtStartup);
        }
        if (!m_sFileParsingProblem.empty())
            GUtils::MessageBox(Text(L"IDSX_BAD_TAG_FILE_PARSING") + m_sFileParsingProblem);
    }

    // Tested first, so a read-only startup file gets the default name even when reading it failed.
    if (bAtStartup && pPrefs != nullptr && pPrefs->m_bStartupFileReadOnly)
        m_sFileName = GFileRef::GetDefaultFileName(kFileTypeDocument);
    else if (!bSucceeded)
    {
        // With the reference cleared, IsFileLoaded answers false and the document is tied to no
        // file.
        m_sFileName = Text(L"IDSX_BLANK");
        m_FileRef.Clear();
    }
    else
        m_sFileName = sDisplayName;
    OSSetFileName(m_sFileName);
    OSUpdateUserFileNameDisplay();
    // True even for an unreadable file, because by now the old document has been replaced. A false
    // from OpenFile means that this function was not reached.
    return true;
}

void GDocument::FinishOpening(GFileRef& fileRef, bool bAtStartup, const cppstring& sDisplayName)
{
    GApplicationBrain* pBrain = GetAppBrain();
    GPreferences* pPrefs = pBrain != nullptr ? pBrain->m_pPreferences : nullptr;
    // Ends the tracking begun in ReadOpenedFile; HandleUnreadableFile does so on the other path.
    // Exactly one of the two runs.
    EndDuplicateIDTracking();
    for (uint64_t i = 0; i < m_lChildren.size(); ++i)
    {
        if (GPage* pPage = GetPageByIndex(i))
            pPage->RepairLinksAfterRead();
    }
    SetMathConstantPI();
    // These repairs come before kDocumentOpened, so its receivers find the document already
    // adjusted.
    if (m_nCreatorApp == kAppTypeHandheld || m_nCreatorApp == kAppTypeSiblingAnalysis4)
    {
        CleanupTrekpadDifferences(sDisplayName);
        if (m_nCreatorApp == kAppTypeSiblingAnalysis4)
            FixupPMMBLIssues();
    }
    m_FileRef.Assign(fileRef);
    GMessenger::AppMessage(GMsg::kDocumentOpened, nullptr);
    // The mark moves from the file reference to the document. The second Assign is needed because
    // m_FileRef was copied while the mark was still set.
    if (fileRef.m_bIsStationery)
    {
        m_bStationery = true;
        fileRef.m_bIsStationery = false;
        m_FileRef.Assign(fileRef);
    }
    cppstring sName = sDisplayName;
    if (m_nCreatorApp == kAppTypeSiblingAnalysis4)
    {
        // Both references are emptied, so a document from this application is not tied to the file
        // it came from.
        fileRef.Clear();
        m_FileRef.Assign(fileRef);
        m_sFileName = Text(L"IDSX_BLANK");
        OSSetFileName(m_sFileName);
        OSUpdateUserFileNameDisplay();
    }
    // Reading and the repairs above are not changes made by the user.
    SetDirty(false);
    m_bOpenedAtStartup = bAtStartup;
    m_bStartupReadOnly = bAtStartup && pPrefs != nullptr && pPrefs->m_bStartupFileReadOnly;
    m_bOpenedByUser = !bAtStartup;

    if (GetNumChildren() > 0)
        m_nCurrentPageIndex = 0;
    SetPageLayoutDefaults();
    // Saved in a page area of the window's size, the pages take it as they are, and the fit from their
    // saved bounds leaves their objects as the file holds them; fitted by way of the pages' size as read,
    // every open moved them in their last digits.
    const GRealRect window = GetWindowPageBounds();
    // m_PageBounds comes from the file's text, so the window's bounds are put in the same written
    // form before the comparison. Compared directly, digits lost in writing could make equal sizes
    // look different.
    if (!window.IsEmpty() && GPage::BoundsAsWritten(window) == m_PageBounds)
    {
        for (uint64_t i = 0; i < GetNumChildren(); ++i)
            if (GPage* pPage = GetPageByIndex(i))
                pPage->SetXBounds(window);
    }
    // The await flag is lowered after this message, so the pages still count as waiting while they
    // handle it.
    MessageToAllChildren(GMsg::kFitToNewScreen, &m_PageBounds, true);
    m_bPagesAwaitFit = false;
    GReplayWindow* pReplay = pBrain != nullptr ? pBrain->GetReplayWindow() : nullptr;
    // A bottom of 0 is taken to mean that the first page has no replay rectangle of its own. If
    // the replay window is visible, the page is marked as showing it before it becomes current.
    if (GPage* pFirst = GetPageByIndex(0); pFirst != nullptr && pReplay != nullptr &&
                                           pReplay->OSIsWindowVisible() &&
                                           pFirst->m_ReplayWindowRect.bottom == 0)
        pFirst->m_bReplayWindowShown = true;
    SetCurrentPageIndex(0, true);
    UseEntireWindow();
    if (m_nCreatorApp == kAppTypeSiblingAnalysis4)
    {
        if (ZIDIBrain* pRUDBrain = DevUZABrain(false))
        {
            pRUDBrain->m_bAutoSetupLiveInterfaces = true;
            pRUDBrain->m_bAutoSetupMessagesEnabled = true;
        }
    }
    GPage* pPage = GetCurrentPage();
    if (pPage != nullptr)
        pPage->OS_XInvalidate();
    if (m_nEditActiveTableID != 0 && pPage != nullptr)
    {
        // The edit is reopened only if the table is on the current page, the first one. An ID that
        // matches no table there is passed over.
        const std::vector<uint64_t> vTables = pPage->GetObjectIDsOfType(kStdObjectTypePageTable);
        if (std::find(vTables.begin(), vTables.end(), m_nEditActiveTableID) != vTables.end())
        {
            if (auto* pTable = dynamic_cast<GUITable*>(GetDeepChildPtrByID(m_nEditActiveTableID)))
            {
                pTable->ReopenLocalEdit(m_nEditActiveColumnID, m_nEditActiveRow);
            }
        }
    }
    if (ZIDIBrain* pRUDBrain = DevUZABrain(false); m_bTurnOnLiveReadouts && pRUDBrain != nullptr)
    {
        for (ZIDISensor* pSensor : pRUDBrain->GetSensorPtrVector(cppstring(), 0))
        {
            // The test for an empty list also guards the front() call below. Only the sensor's
            // first column gets a readout.
            if (!pSensor->IsDisplayLiveReadouts() || pSensor->GetSensorColumnIDs().empty())
                continue;
            if (auto* pColumn =
                    dynamic_cast<GColumn*>(GetStdObjectPtr(pSensor->GetSensorColumnIDs().front())))
                pColumn->SetShowLiveReadout(true);
        }
    }
    CreateNewSessionInfo(false);
    m_sSessionFileName = sName;
    // Cleared last, so the steps above run while the application still counts as reading.
    if (pBrain != nullptr)
        pBrain->m_bReadingFile = false;
}

bool GDocument::HandleUnreadableFile(GFileRef& fileRef, bool bAtStartup)
{
    // Sent at once, before the document is cleared. ReadOpenedFile posts the same message again
    // when its block ends, so receivers get it twice on this path.
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kDocumentLoadingEnds, nullptr);
    EndDuplicateIDTracking();
    // Nothing read from a file that could not be read stays behind in the new document.
    ClearCurrentFile();
    // Clearing removed all pages; the document gets one before any dialog or message below runs.
    CreateDummyFirstPage();
    SetDirty(false);
    const GMsg::EMessage eNewDocument = bAtStartup ? GMsg::kNewExperiment : GMsg::kNewDocument;
    // A damaged file leads to an error report with its text and no offer to import it.
    if (!m_bFileCoherent)
    {
        const cppstring sMessage = GTextUtils::StringReplace(
            Text(L"IDSX_BAD_FILE_PARSING"), Text(L"IDSX_BAD_FILE_PARSING_FILE_SUB"), fileRef.GetFilePath());
        cppstring sFileText;
        // 50000 applies when the strings file gives no number. At that cutoff a file of 50,000
        // bytes is still quoted and one of 50,001 is replaced by a note. The caller has closed the
        // stream, so the file can be read afresh here.
        const double fCutoff =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_FILESIZE_CUTOFF_FOR_ERROR_FILE", 50000);
        if (static_cast<double>(fileRef.OSGetFileSize()) > fCutoff)
            sFileText = L"File too large to load in webpage.";
        else if (!GUtils::ReadFileIntoString(fileRef.GetFilePath(), &sFileText))
            sFileText = L"Can't read file for error string.";
        SAppError error;
        error.m_sMessage = sMessage;
        error.m_sReport =
            GUtils::SetUpAssertReport(L"GDocument", L"OpenFile", 0, sMessage, sFileText, cppstring());
        GDialogs::OSAppErrorDialog(error);
        GMessenger::AppMessage(eNewDocument, nullptr);
        return false;
    }
    // The file was sound but had no pages, so it may be plain text; the user decides whether to
    // try it.
    if (!GUtils::YesNo(Text(L"IDSX_FILE_ERROR")))
    {
        GMessenger::AppMessage(eNewDocument, nullptr);
        return false;
    }
    // The new document must exist before the import, which puts its data there.
    GMessenger::AppMessage(eNewDocument, nullptr);
    SImportText request;
    // The path is copied before the next line empties fileRef, which is the caller's own object.
    request.m_sFilePath = fileRef.GetFilePath();
    fileRef.Assign(cppstring());
    // A result of 0 means that the text was imported. The request is local, so its address holds
    // just for this call.
    if (GMessenger::AppMessage(GMsg::kImportTextFile, &request) == 0)
        return true;
    // A failed import may have left something behind, so a new document is asked for again. At
    // startup the content is first cleared here as well.
    if (bAtStartup)
    {
        ClearCurrentFile();
        CreateDummyFirstPage();
        GMessenger::AppMessage(GMsg::kNewExperiment, nullptr);
        SetDirty(false);
    }
    else
        GMessenger::AppMessage(GMsg::kNewDocument, nullptr);
    return false;
}

bool GDocument::PreCheckVersion(GFileRef* pFileRef)
{
    // Nothing to check counts as accepted; the opening itself reports a file that cannot be read.
    if (pFileRef == nullptr || !pFileRef->IsOpen())
        return true;
    try
    {
        // Indexes 0, 1 and 2 below follow this order: version, required version, creator.
        std::vector<TagOfInterest> vInterests{TagOfInterest(kTagVersion), TagOfInterest(kTagRequiredVersion),
                                              TagOfInterest(kTagCreatorApp)};
        {
            GFileIO reader(pFileRef->GetIStream(), 0, cppstring());
            PrereadTags(reader, kTagPage, vInterests);
        }
        const cppstring sFileVersion = CutAtBlank(vInterests[0].m_sContent);
        const cppstring sRequired = CutAtBlank(vInterests[1].m_sContent);
        GApplicationBrain* pBrain = GetAppBrain();
        const cppstring sOwnVersion = CutAtBlank(pBrain != nullptr && pBrain->m_pPreferences != nullptr
                                                     ? pBrain->m_pPreferences->m_sVersion
                                                     : cppstring());
        // A file that names no creator is treated as this application's own, whereas the import's
        // WriterOf gives -1 for it.
        int64_t nCreator = kAppTypeTallyscope;
        if (vInterests[2].m_bFound && !vInterests[2].m_sContent.empty())
            nCreator = GTextUtils::CPPStringToLong(vInterests[2].m_sContent);
        const GVersion fileVersion(sFileVersion.empty() ? cppstring(L"0.0.0.0") : sFileVersion);
        const GVersion ownVersion(sOwnVersion.empty() ? cppstring(L"0.0.0.0") : sOwnVersion);
        const bool bOlderSibling = nCreator == kAppTypeSiblingAnalysis && GVersion(L"4.0.0.0") > fileVersion;
        // This is a notice, not a refusal; the file is still opened.
        if (nCreator != kAppTypeTallyscope && nCreator != kAppTypeSmallerSibling && !bOlderSibling)
        {
            GUtils::MessageBox(
                WithoutLineFeeds(Text(nCreator == kAppTypeHandheld ? L"IDSX_FILE_FROM_TREKPAD_APP"
                                                                   : L"IDSX_FILE_FROM_DIFFERENT_APP")));
            return true;
        }
        // The version tests below apply to this application's own files alone.
        if (nCreator != kAppTypeTallyscope)
            return true;
        // Fills in the application name and then the version. The version appears as the file
        // gives it, while the comparisons use the part before the blank.
        auto build = [&](const wchar_t* pKey, const wchar_t* pAppKey, const wchar_t* pVersionKey)
        {
            cppstring sText =
                GTextUtils::StringReplace(Text(pKey), Text(pAppKey), GApplicationBrain::GetApplicationName());
            return WithoutLineFeeds(
                GTextUtils::StringReplace(sText, Text(pVersionKey), vInterests[0].m_sContent));
        };
        // The one version test that refuses a file: one that requires 3.0 is turned away by
        // application version 2.5. A file without this tag skips the test.
        if (!sRequired.empty() && GVersion(sRequired) > ownVersion)
        {
            GUtils::MessageBox(build(L"IDSX_NEW_FILE_WONT_WORK", L"IDSX_NEW_FILE_WONT_WORK_APP",
                                     L"IDSX_NEW_FILE_WONT_WORK_VER"));
            return false;
        }
        // A newer file that does not require a newer application opens after a warning at most,
        // and that only when the strings file says exactly "on".
        if (fileVersion > ownVersion && Text(L"IDSX_WARN_WHEN_LOADING_NEWER_FILE") == L"on")
            GUtils::MessageBox(build(L"IDSX_NEWER_FILE_WARNING", L"IDSX_NEWER_FILE_WARNING_APP",
                                     L"IDSX_NEWER_FILE_WARNING_VER"));
        return true;
    }
    catch (const std::bad_exception& e)
    {
        // The file is refused and OpenFile returns before touching the open document.
        GUtils::MessageBox(GUtils::OSGetExceptionErrorString(e));
        return false;
    }
}

void GDocument::PrereadTags(GFileIO& reader, ETagType eStopTag, std::vector<TagOfInterest>& vInterests)
{
    // Old results are wiped so that a list can be used again. A tag not met keeps empty content
    // and m_bFound false, which callers must allow for.
    for (TagOfInterest& interest : vInterests)
    {
        interest.m_bFound = false;
        interest.m_sContent.clear();
    }
    for (;;)
    {
        const ETagType eTag = reader.GetNextTag();
        // Besides the stop tag, the end of the stream or an end tag finishes the search, so a
        // short header cannot keep the loop going.
        if (eTag == eStopTag || eTag == 0 || eTag == kTagReadEndTag || eTag == kTagReadEndOfStream)
            return;
        if (eTag == kTagReadUnknown)
            continue;
        bool bInterest = false;
        cppstring sContent;
        for (TagOfInterest& interest : vInterests)
        {
            if (interest.m_eTag != eTag)
                continue;
            // Reading the content moves the stream on, so it is fetched once and shared if the
            // list names the same tag twice.
            if (!bInterest)
                sContent = reader.GetTagContent(eTag);
            bInterest = true;
            interest.m_bFound = true;
            interest.m_sContent = sContent;
        }
        // The document element encloses the tags looked for; flushing it would skip them along
        // with everything else.
        if (!bInterest && eTag != kTagDocument)
            reader.FlushTag(eTag);
        // Stops as soon as all tags are found. With an empty list this holds at once, so the
        // search ends after the first known tag.
        if (std::all_of(vInterests.begin(), vInterests.end(),
                        [](const TagOfInterest& i) { return i.m_bFound; }))
            return;
    }
}

void GDocument::ClearCurrentFile()
{
    // Lasts to the end of the function, so the objects destroyed below do not set off broadcasts
    // to one another.
    StNoBroadcasting noBroadcasting;
    GApplicationBrain* pBrain = GetAppBrain();
    AssertDocument(pBrain != nullptr, __func__, __LINE__, L"No application object");
    AssertDocument(GetStdObjectPtr(kStdObjectTypeDataWorld) != nullptr, __func__, __LINE__, L"No data world");
    AssertDocument(GetStdObjectPtr(kStdObjectTypeSourceServer) != nullptr, __func__, __LINE__,
                   L"No source factory");
    GMessenger::AppMessage(GMsg::kStopReplay, nullptr);
    if (pBrain != nullptr)
    {
        pBrain->SetUtilityWindowVisible(kStdObjectTypeReplayWindow, false);
        // Undo entries go before the objects they may refer to.
        pBrain->ClearUndoAndRedo();
        // The sensor-setup windows of the next document step away from their saved places.
        if (pBrain->m_pMainWindow != nullptr)
            pBrain->m_pMainWindow->m_nInterfaceWindowOffset = GMainWindow::kInterfaceWindowStep;
    }
    m_vMathConstants.clear();
    SetMathConstantPI();
    // Nothing is asked here: a caller that cares about unsaved work must have dealt with it
    // before.
    SetDirty(false);
    m_bOpenedAtStartup = false;
    m_bStartupReadOnly = false;
    m_bForceAutomatic = false;
    m_bStationery = false;
    ResetFileSettings();
    // The same value that WriterOf uses for a creator that is not named.
    m_nCreatorApp = -1;
    // Nor was what the cleared document holds next written by the file read last.
    m_sFileVersion.clear();
    ClearCustomCurveFits();
    // Pages go first, then the data they show, then the sources, so that no page is left drawing
    // on data already destroyed.
    DestroyAllChildren();
    if (auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld)))
        pWorld->DestroyDataWorld();
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kDestroyAllDeviceSources, nullptr);
    if (auto* pServer = dynamic_cast<GSourceServer*>(GetStdObjectPtr(kStdObjectTypeSourceServer)))
        pServer->DeleteAllSources();
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kClearSensorsForNewDocument, nullptr);
    GMessenger::AppMessage(GMsg::kDocumentCleared, nullptr);
    // Done last, so that messages posted for the destroyed objects do not reach the next document.
    // A message meant for the new document must therefore be posted after this function.
    GMessenger::ClearPendingMessages();
}

bool GDocument::IsFileLoaded() const
{
    // Goes by the file reference, not by content. After a failed opening the document has a page,
    // yet the answer is false.
    return !m_FileRef.GetFilePath().empty();
}

