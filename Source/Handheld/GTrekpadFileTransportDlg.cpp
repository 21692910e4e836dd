/*
 * Lets the user walk a handheld's folders and pick a path for a file command, writing the folder
 * and path into the caller's record. Initialize fills the controls, the event handlers change the
 * folder or the name box, and SetFileList reloads the listing, whose sorted order gives row
 * numbers their meaning. OnOK checks the path on the unit, then enters a folder or returns the
 * answer. Unit calls can lose the source, so handlers fetch it through Source(), which ends the
 * dialog when it is gone, and ask again after a failed call.
 */
#include "Handheld/GTrekpadFileTransportDlg.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSimpleEdit.h"
#include "Handheld/STrekpadFileTransport.h"
#include "Handheld/ZIDITrekpadBaseSource.h"

#include <algorithm>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

struct SModeTexts
{
    const wchar_t* pOKTitle;
    const wchar_t* pWindowTitle;
};

// Open has no case of its own: it shares the default with any unknown mode.
SModeTexts TextsOfMode(int nMode)
{
    switch (nMode)
    {
    case STrekpadFileTransport::kModeSaveAs:
        return {L"IDSX_TP_FILE_SAVEAS", L"IDSX_TP_DLG_SAVEAS_TITLE"};
    case STrekpadFileTransport::kModeDelete:
        return {L"IDSX_TP_FILE_DELETE", L"IDSX_TP_DLG_DELETE_TITLE"};
    case STrekpadFileTransport::kModeImport:
        return {L"IDSX_TP_FILE_IMPORT", L"IDSX_TP_DLG_IMPORT_TITLE"};
    case STrekpadFileTransport::kModeBrowse:
        return {L"IDSX_TP_FILE_BROWSE", L"IDSX_TP_DLG_BROWSE_TITLE"};
    default:
        return {L"IDSX_TP_FILE_OPEN", L"IDSX_TP_DLG_OPEN_TITLE"};
    }
}
} // namespace

// -- The path rules.

std::vector<cppstring> GTrekpadFileTransportDlg::FolderPieces(const cppstring& sFolder)
{
    // The added slashes make a bare or empty folder well formed, and the loop shrinks doubled
    // slashes to one: "/a/b/" grows to "//a/b//" and comes back to "/a/b/", while an empty folder
    // becomes "/".
    cppstring sPath = L"/" + sFolder + L"/";
    for (size_t nAt = sPath.find(L"//"); nAt != cppstring::npos; nAt = sPath.find(L"//"))
        sPath.erase(nAt, 1);
    std::vector<cppstring> vPieces;
    // Each piece keeps its closing slash, so pieces joined from the start form a folder path
    // again, which OnFolders relies on: "/a/b/" gives "/", "a/" and "b/".
    for (size_t nStart = 0; nStart < sPath.size();)
    {
        const size_t nSlash = sPath.find(L'/', nStart);
        const size_t nEnd = nSlash == cppstring::npos ? sPath.size() : nSlash + 1;
        vPieces.push_back(sPath.substr(nStart, nEnd - nStart));
        nStart = nEnd;
    }
    return vPieces;
}

// The trailing slash goes first, or rfind would find it and return the same folder: "/a/b/"
// becomes "/a/b", then "/a/". "/a/" gives "/", as does an empty text, and the root is its own
// parent.
cppstring GTrekpadFileTransportDlg::ParentFolder(const cppstring& sFolder)
{
    if (sFolder == L"/")
        return sFolder;
    cppstring sParent = sFolder;
    if (!sParent.empty() && sParent.back() == L'/')
        sParent.pop_back();
    const size_t nSlash = sParent.rfind(L'/');
    return nSlash == cppstring::npos ? cppstring(L"/") : sParent.substr(0, nSlash + 1);
}

// Puts folders before files and orders each group by plain character values, so "Zoo" precedes
// "apple". It must run before the listing is stored, because rows are used as indexes into it.
void GTrekpadFileTransportDlg::SortListing(std::vector<SFileFolderInfo>* pListing)
{
    std::stable_sort(pListing->begin(), pListing->end(),
                     [](const SFileFolderInfo& a, const SFileFolderInfo& b)
                     {
                         const bool bAFile = (a.m_nAttributes & SFileFolderInfo::kAttributeFile) != 0;
                         const bool bBFile = (b.m_nAttributes & SFileFolderInfo::kAttributeFile) != 0;
                         if (bAFile != bBFile)
                             return !bAFile;
                         return a.m_sName < b.m_sName;
                     });
}

// OnFile and OnDelete use a row number as an index into m_vListing, so the names shown must keep
// its order and count.
std::vector<cppstring> GTrekpadFileTransportDlg::RowNames() const
{
    return SFileFolderInfo::GetFileOrFolderNames(m_vListing, true, true);
}

// -- The dialog.

void GTrekpadFileTransportDlg::Initialize(GControlHost* pDialog, STrekpadFileTransport* pRecord)
{
    if (!GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr && pRecord->m_pSource != nullptr,
                                __FILE__, __func__, __LINE__, L"No dialog, record or source"))
        return;
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // The ID is what Source() looks up again later; the description is kept because messages still
    // need it after the source is gone.
    m_nSourceID = pRecord->m_pSource->GetID();
    m_sSourceDescription = pRecord->m_pSource->GetDescription(false);
    GDialogs::OSShowControl(pDialog, IDC_TP_NEW_FOLDER, false);
    const SModeTexts texts = TextsOfMode(pRecord->m_nMode);
    GDialogs::OSSetControlText(pDialog, IDC_TP_OK, Text(texts.pOKTitle));
    GDialogs::OSSetDialogTitle(pDialog,
                               GTextUtils::StringReplace(Text(texts.pWindowTitle),
                                                         Text(L"IDSX_TP_SOURCE_SUB"), m_sSourceDescription));
    // With several rows chosen for deletion, OnDelete reads the whole selection; the other modes
    // work from the name box alone.
    GDialogs::OSSetAllowsMultiSelection(pDialog, IDC_TP_FILES,
                                        pRecord->m_nMode == STrekpadFileTransport::kModeDelete);
    GDialogs::OSSetControlText(pDialog, IDC_TP_FILE_NAME, pRecord->m_sFilePath);
    // In delete mode the user cannot type a name; OnFile fills the box from the selected row.
    GDialogs::OSEnableControl(pDialog, IDC_TP_FILE_NAME,
                              pRecord->m_nMode != STrekpadFileTransport::kModeDelete);
    // EnableOK judges the name just set. SetFileList comes last because a failed listing ends the
    // dialog.
    EnableOK();
    SetFileList();
}

// Gives the live source, or null, on which callers stop without a message of their own. The first
// loss clears the record's pointer, tells the user and ends the dialog with Cancel; later calls
// find m_bEndedWithOK set and return null quietly, so the message appears once.
ZIDITrekpadBaseSource* GTrekpadFileTransportDlg::Source()
{
    if (m_pRecord == nullptr || m_bEndedWithOK.has_value())
        return nullptr;
    auto* pSource = dynamic_cast<ZIDITrekpadBaseSource*>(ZIDIBrain::GetSourceByID(m_nSourceID, false));
    if (pSource != nullptr && !pSource->m_bTroubleCommunicating.load())
        return pSource;
    // The source posted its own deletion after a failed call, or is gone already.
    GUtils::Trace(L"Handheld file dialog ends: its source is gone " + m_sSourceDescription, __FILE__,
                  __func__, __LINE__);
    m_pRecord->m_pSource = nullptr;
    GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_TREKPAD_FILE_BROWSER_ERROR"),
                                                 Text(L"IDSX_TREKPAD_FILE_BROWSER_ERROR_SUB"),
                                                 m_sSourceDescription));
    EndDialog(false);
    return nullptr;
}

// The answer is recorded before the close, because Source() and OnOK read m_bEndedWithOK to learn
// that the dialog is over.
void GTrekpadFileTransportDlg::EndDialog(bool bOK)
{
    m_bEndedWithOK = bOK;
    GDialogs::OSEndDialog(m_pDialogController, bOK);
}

void GTrekpadFileTransportDlg::EnableOK()
{
    cppstring sName;
    GDialogs::OSGetControlText(m_pDialogController, IDC_TP_FILE_NAME, &sName);
    GDialogs::OSEnableControl(m_pDialogController, IDC_TP_OK, !sName.empty());
}

cppstring GTrekpadFileTransportDlg::Message(const wchar_t* pKey, const cppstring& sPath) const
{
    return GTextUtils::StringReplace(Text(pKey), Text(L"IDSX_TREKPAD_FILE_BROWSER_NAME_SUB"), sPath);
}

// Lists m_pRecord->m_sFolder, which the caller sets first. It may end the dialog, so callers must
// not go on using the source afterwards.
void GTrekpadFileTransportDlg::SetFileList()
{
    ZIDITrekpadBaseSource* pSource = Source();
    if (pSource == nullptr)
        return;
    std::vector<SFileFolderInfo> vListing;
    if (!pSource->TPListFolderContents(m_pRecord->m_sFolder, &vListing))
    {
        m_vListing.clear();
        // A lost source has already shown its message in Source(). The message below is for a unit
        // that is still there but could not list the folder, which ends the dialog too.
        if (Source() == nullptr)
            return;
        GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_TREKPAD_FILE_BROWSER_ERROR"),
                                                     Text(L"IDSX_TREKPAD_FILE_BROWSER_ERROR_SUB"),
                                                     m_sSourceDescription));
        EndDialog(false);
        return;
    }
    SortListing(&vListing);
    m_vListing = std::move(vListing);
    // Rows chosen in the old listing would point at other entries of the new one, so the selection
    // is dropped.
    std::vector<int32_t> vSelected;
    GDialogs::OSGetMultiSelection(m_pDialogController, IDC_TP_FILES, &vSelected);
    for (const int32_t nRow : vSelected)
        GDialogs::OSSetSelected(m_pDialogController, IDC_TP_FILES, nRow, false);
    // The last piece is the current folder and is preselected: "/a/b/" has three pieces, so row 2.
    const std::vector<cppstring> vPieces = FolderPieces(m_pRecord->m_sFolder);
    GDialogs::OSSetStrings(m_pDialogController, IDC_TP_FOLDERS, vPieces, cppstring(),
                           static_cast<int32_t>(vPieces.size()) - 1, false);
    GDialogs::OSEnableControl(m_pDialogController, IDC_TP_UP, m_pRecord->m_sFolder != L"/");
}

void GTrekpadFileTransportDlg::OnFolders()
{
    if (m_pRecord == nullptr)
        return;
    // Starts at -1, so a call that sets nothing counts as no choice below.
    int32_t nChosen = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_TP_FOLDERS, &nChosen, false);
    const std::vector<cppstring> vPieces = FolderPieces(m_pRecord->m_sFolder);
    if (nChosen < 0 || nChosen >= static_cast<int32_t>(vPieces.size()))
        return;
    // Joins the pieces up to the chosen row: in "/a/b/", row 1 gives "/" plus "a/", so "/a/".
    cppstring sFolder;
    for (int32_t i = 0; i <= nChosen; ++i)
        sFolder += vPieces[static_cast<size_t>(i)];
    m_pRecord->m_sFolder = sFolder;
    SetFileList();
}

// A slash would turn the name into a path and put the folder elsewhere; "." and ".." stand for
// folders that already exist.
bool GTrekpadFileTransportDlg::IsNewFolderName(const cppstring& sName)
{
    return !sName.empty() && sName != L"." && sName != L".." && sName.find(L'/') == cppstring::npos;
}

void GTrekpadFileTransportDlg::OnNewFolder()
{
    if (Source() == nullptr)
        return;
    SSimpleEdit edit{Text(L"IDSX_NEW_FOLDER_TITLE"), cppstring()};
    if (!GDialogs::OSSimpleEditDialog(&edit))
        return;
    if (!IsNewFolderName(edit.m_sText))
    {
        GUtils::Trace(L"New handheld folder refused: \"" + edit.m_sText + L"\"", __FILE__, __func__,
                      __LINE__);
        GUtils::MessageBox(Message(L"IDSX_TREKPAD_FILE_BROWSER_BAD_FOLDER_NAME", edit.m_sText));
        return;
    }
    // Fetched anew because the source can vanish while the edit dialog is open.
    ZIDITrekpadBaseSource* pSource = Source();
    if (pSource == nullptr)
        return;
    if (!pSource->TPCreateFolder(m_pRecord->m_sFolder, edit.m_sText))
    {
        if (Source() == nullptr)
            return;
        GUtils::MessageBox(
            Message(L"IDSX_TREKPAD_FILE_BROWSER_FOLDER_NOT_MADE", m_pRecord->m_sFolder + edit.m_sText));
    }
    // Also runs after a refused creation, so the list shows what the unit holds now.
    SetFileList();
}

void GTrekpadFileTransportDlg::OnUp()
{
    if (m_pRecord == nullptr || m_pRecord->m_sFolder == L"/")
        return;
    m_pRecord->m_sFolder = ParentFolder(m_pRecord->m_sFolder);
    SetFileList();
}

// The first selected row supplies the name, even when several are marked for deletion. Without a
// valid row the name becomes empty and EnableOK disables OK.
void GTrekpadFileTransportDlg::OnFile()
{
    if (m_pRecord == nullptr)
        return;
    std::vector<int32_t> vSelected;
    GDialogs::OSGetMultiSelection(m_pDialogController, IDC_TP_FILES, &vSelected);
    cppstring sName;
    if (!vSelected.empty() && vSelected.front() >= 0 &&
        vSelected.front() < static_cast<int32_t>(m_vListing.size()))
        sName = m_vListing[static_cast<size_t>(vSelected.front())].m_sName;
    GDialogs::OSSetControlText(m_pDialogController, IDC_TP_FILE_NAME, sName);
    EnableOK();
}

void GTrekpadFileTransportDlg::OnFileName()
{
    EnableOK();
}

// OnOK answers and leaves closing with OK to its caller, so that is done here. False means the
// dialog stays open or Source() has already ended it.
void GTrekpadFileTransportDlg::OnFileDoubleClick()
{
    if (OnOK())
        EndDialog(true);
}

void GTrekpadFileTransportDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// Text with a slash is taken as a whole path; otherwise the current folder goes in front, so
// "x.txt" in "/a/" gives "/a/x.txt".
void GTrekpadFileTransportDlg::SetFileFromEdit()
{
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_TP_FILE_NAME, &sText);
    m_pRecord->m_sFilePath = sText.find(L'/') != cppstring::npos ? sText : m_pRecord->m_sFolder + sText;
}

// Returns whether the dialog may close with OK. The work sits in a lambda so that its early
// returns still reach the end of the method, where a lost source overrides the answer; otherwise
// OK is disabled until OnFile or OnFileName judges the name again.
bool GTrekpadFileTransportDlg::OnOK()
{
    if (m_pRecord == nullptr)
        return false;
    bool bAnswer = false;
    [&]
    {
        ZIDITrekpadBaseSource* pSource = Source();
        if (pSource == nullptr)
            return;
        SetFileFromEdit();
        const cppstring sFolderPart = GTextUtils::GetFileFolder(m_pRecord->m_sFilePath);
        const cppstring sName = GTextUtils::GetFileNameAndExtension(m_pRecord->m_sFilePath);
        std::vector<SFileFolderInfo> vListing;
        // One listing serves two checks: that the folder part can be listed, and whether the name
        // in it is itself a folder.
        if (!pSource->TPListFolderContents(sFolderPart, &vListing))
        {
            if (Source() != nullptr)
                GUtils::MessageBox(Message(L"IDSX_TREKPAD_FILE_BROWSER_FOLDER_NOT_FOUND", sFolderPart));
            return;
        }
        // The name must match exactly and carry the folder attribute; a file of that name goes on
        // to the mode's own check.
        const auto folder =
            std::find_if(vListing.begin(), vListing.end(),
                         [&](const SFileFolderInfo& entry) {
                             return entry.m_sName == sName &&
                                    (entry.m_nAttributes & SFileFolderInfo::kAttributeFolder) != 0;
                         });
        if (folder != vListing.end())
        {
            // OK on a folder enters it when it may be browsed, in every mode.
            if ((pSource->TPGetFileOrFolderAttributes(m_pRecord->m_sFilePath) & kAttributeBrowsable) != 0)
            {
                // The folder needs its closing slash, because SetFileFromEdit and OnDelete append
                // names to it directly.
                cppstring sFolder = m_pRecord->m_sFilePath;
                if (sFolder.empty() || sFolder.back() != L'/')
                    sFolder += L'/';
                m_pRecord->m_sFolder = sFolder;
                SetFileList();
            }
            else if (Source() != nullptr)
                GUtils::MessageBox(
                    Message(L"IDSX_TREKPAD_FILE_BROWSER_FOLDER_NOT_BROWSABLE", m_pRecord->m_sFilePath));
            return;
        }
        GStWaitCursor wait;
        switch (m_pRecord->m_nMode)
        {
        case STrekpadFileTransport::kModeOpen:
        case STrekpadFileTransport::kModeImport:
        {
            const bool bOpen = m_pRecord->m_nMode == STrekpadFileTransport::kModeOpen;
            // The mode is part of the local name, so opening and importing from the same unit use
            // different names.
            m_pRecord->m_LocalFile.Assign(GUtils::OSGetApplicationTemporaryFolder() +
                                          pSource->GetDescription(true) + (bOpen ? L"Open" : L"Import"));
            // Source() is asked before the message, so a unit lost during this call is not
            // reported as an unreadable file.
            if ((pSource->TPGetFileOrFolderAttributes(m_pRecord->m_sFilePath) & kAttributeReadable) != 0)
                bAnswer = true;
            else if (Source() != nullptr)
                GUtils::MessageBox(
                    Message(L"IDSX_TREKPAD_FILE_BROWSER_FILE_NOT_READABLE", m_pRecord->m_sFilePath));
            break;
        }
        case STrekpadFileTransport::kModeSaveAs:
        {
            if (m_pRecord->m_sFilePath.find(L'.') == cppstring::npos)
                m_pRecord->m_sFilePath += L"." + Text(L"IDSX_TREKPAD_FILE_EXTENSION");
            const uint8_t nAttributes = pSource->TPGetFileOrFolderAttributes(m_pRecord->m_sFilePath);
            // Tested before the attributes are judged, so that a lost unit is not taken for a free
            // name.
            if (Source() == nullptr)
                return;
            // Zero attributes mean nothing stands at the path, so there is nothing to confirm; a
            // writable file needs the user's consent, and any other entry is refused.
            if (nAttributes == 0)
                bAnswer = true;
            else if ((nAttributes & kAttributeWritable) != 0)
                bAnswer =
                    GUtils::YesNo(Message(L"IDSX_TREKPAD_FILE_BROWSER_FILE_EXISTS", m_pRecord->m_sFilePath));
            else
                GUtils::MessageBox(
                    Message(L"IDSX_TREKPAD_FILE_BROWSER_FILE_NOT_WRITABLE", m_pRecord->m_sFilePath));
            // This may find the source lost and end the dialog; the check after the lambda then
            // turns a true answer into false.
            SetFileList();
            break;
        }
        case STrekpadFileTransport::kModeDelete:
            bAnswer = OnDelete(&m_pRecord->m_vPaths);
            break;
        // Hands back the path without asking the unit for its attributes.
        case STrekpadFileTransport::kModeBrowse:
            m_pRecord->m_sChosen = m_pRecord->m_sFilePath;
            bAnswer = true;
            break;
        default:
            bAnswer = true;
            break;
        }
    }();
    // A source lost on the way ended the dialog with Cancel.
    if (m_bEndedWithOK.has_value() && !*m_bEndedWithOK)
        return false;
    GDialogs::OSEnableControl(m_pDialogController, IDC_TP_OK, false);
    return bAnswer;
}

// Adds the path in the name box first, then the other selected files. It appends to pPaths and
// does not empty it.
bool GTrekpadFileTransportDlg::OnDelete(std::vector<cppstring>* pPaths)
{
    ZIDITrekpadBaseSource* pSource = Source();
    if (pSource == nullptr)
        return false;
    SetFileFromEdit();
    // A path without attributes adds nothing, yet the answer is true while the source lives, so
    // the dialog can close with no path added.
    if (pSource->TPGetFileOrFolderAttributes(m_pRecord->m_sFilePath) == 0)
        return Source() != nullptr;
    pPaths->push_back(m_pRecord->m_sFilePath);
    std::vector<int32_t> vSelected;
    GDialogs::OSGetMultiSelection(m_pDialogController, IDC_TP_FILES, &vSelected);
    // The row behind the name box is selected too, so duplicates are skipped: with "a.txt" and
    // "b.txt" marked in "/d/", "/d/a.txt" is already there and "/d/b.txt" is added. Selected
    // folders are left out.
    for (const int32_t nRow : vSelected)
    {
        if (nRow < 0 || nRow >= static_cast<int32_t>(m_vListing.size()))
            continue;
        const SFileFolderInfo& entry = m_vListing[static_cast<size_t>(nRow)];
        const cppstring sPath = m_pRecord->m_sFolder + entry.m_sName;
        if ((entry.m_nAttributes & SFileFolderInfo::kAttributeFile) != 0 &&
            std::find(pPaths->begin(), pPaths->end(), sPath) == pPaths->end())
            pPaths->push_back(sPath);
    }
    return true;
}
