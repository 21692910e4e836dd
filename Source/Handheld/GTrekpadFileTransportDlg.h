#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Handheld/SFileFolderInfo.h"

#include <optional>
#include <vector>

class ZIDITrekpadBaseSource;
struct STrekpadFileTransport;

inline const GControlID IDC_TP_FOLDERS = ControlIDForOutlet("mFolders");
inline const GControlID IDC_TP_UP = ControlIDForOutlet("mUp");
inline const GControlID IDC_TP_NEW_FOLDER = ControlIDForOutlet("mNewFolder");
inline const GControlID IDC_TP_FILES = ControlIDForOutlet("mFiles");
inline const GControlID IDC_TP_FILE_NAME = ControlIDForOutlet("mFileName");
inline const GControlID IDC_TP_OK = ControlIDForOutlet("mOKButton");

// The handheld file-transfer dialog: the user picks an entry of a full-size unit's file system to open,
// save as, delete, import or browse to. It only chooses; the caller moves the files. Every question goes
// to the unit through the source's file operations, the source looked up by ID before each call: a source
// that is gone or in trouble ends the dialog with Cancel and a message. The host's file list shows the
// listing kept here, in its order, and reports the selection through "mFiles".
class GTrekpadFileTransportDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kHelpPage = 153;
    static constexpr uint8_t kAttributeReadable = 0x10;
    static constexpr uint8_t kAttributeWritable = 0x20;
    static constexpr uint8_t kAttributeBrowsable = 0x40;

    void Initialize(GControlHost* pDialog, STrekpadFileTransport* pRecord);
    void SetFileList();

    void OnFolders();
    void OnUp();
    void OnFile();
    void OnFileName();
    void OnFileDoubleClick();
    // Asks for a name and makes that folder inside the folder shown. A name that is empty, "." or "..", or
    // that holds a "/", would not make one new folder there: it is refused with a message.
    void OnNewFolder();
    static bool IsNewFolderName(const cppstring& sName);
    bool OnOK() override;
    void OnHelp() override;

    // The folder listing in display order, and the names the host shows for it.
    const std::vector<SFileFolderInfo>& Listing() const { return m_vListing; }
    std::vector<cppstring> RowNames() const;
    // How the dialog ended itself (a double click, or a lost source); empty while it runs.
    std::optional<bool> EndedWithOK() const { return m_bEndedWithOK; }

    // -- The path rules, apart from the unit.
    // The pieces of the folder pop-up: "/A/B/" gives "/", "A/" and "B/".
    static std::vector<cppstring> FolderPieces(const cppstring& sFolder);
    // The parent folder: "/A/B/" gives "/A/"; "/" stays.
    static cppstring ParentFolder(const cppstring& sFolder);
    // Folders before files, each group by character codes.
    static void SortListing(std::vector<SFileFolderInfo>* pListing);
    // --

private:
    void SetFileFromEdit();
    bool OnDelete(std::vector<cppstring>* pPaths);
    // The record's source found again by ID; null, after ending the dialog with a message, when it is gone
    // or in trouble.
    ZIDITrekpadBaseSource* Source();
    void EndDialog(bool bOK);
    void EnableOK();
    cppstring Message(const wchar_t* pKey, const cppstring& sPath) const;

    STrekpadFileTransport* m_pRecord = nullptr;
    uint64_t m_nSourceID = 0;
    cppstring m_sSourceDescription;
    std::vector<SFileFolderInfo> m_vListing;
    std::optional<bool> m_bEndedWithOK;
};
