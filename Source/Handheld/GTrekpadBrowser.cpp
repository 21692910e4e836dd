#include "Handheld/GTrekpadBrowser.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Handheld/STrekpadFileTransport.h"
#include "Handheld/ZIDITrekpadSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"

namespace
{
constexpr int32_t kNoHelpPage = 29;
constexpr uint8_t kAttributeDeletable = 0x20;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// A copy or delete message: the file first, then the source.
cppstring FileMessage(const wchar_t* pKey, const cppstring& sPath, const cppstring& sSource)
{
    cppstring sText = GTextUtils::StringReplace(Text(pKey), Text(L"IDSX_TP_FILE_SUB"), sPath);
    return GTextUtils::StringReplace(sText, Text(L"IDSX_TP_SOURCE_SUB"), sSource);
}

// The command's unit, found again by ID before each call; null, after telling the user once, when it is
// gone or in trouble.
class CUnit
{
public:
    explicit CUnit(ZIDITrekpadSource* pSource)
        : m_nID(pSource != nullptr ? pSource->GetID() : 0),
          m_sDescription(pSource != nullptr ? pSource->GetDescription(false) : cppstring())
    {
    }
    // Without bTell a loss is only traced: the failure just shown stands for it.
    ZIDITrekpadSource* Get(bool bTell = true)
    {
        if (m_bLost)
            return nullptr;
        auto* pSource = dynamic_cast<ZIDITrekpadSource*>(ZIDIBrain::GetSourceByID(m_nID, false));
        if (pSource != nullptr && !pSource->m_bTroubleCommunicating.load())
            return pSource;
        m_bLost = true;
        GUtils::Trace(L"Handheld command ends: its source is gone " + m_sDescription, __FILE__, __func__,
                      __LINE__);
        if (bTell)
            GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_TREKPAD_FILE_BROWSER_ERROR"),
                                                         Text(L"IDSX_TREKPAD_FILE_BROWSER_ERROR_SUB"),
                                                         m_sDescription));
        return nullptr;
    }
    // The dialog that lost the source told the user already.
    void SetLost() { m_bLost = true; }
    const cppstring& Description() const { return m_sDescription; }
    bool IsLost() const { return m_bLost; }

private:
    uint64_t m_nID;
    cppstring m_sDescription;
    bool m_bLost = false;
};

ZIDITrekpadSource* ChooseFullSize()
{
    return dynamic_cast<ZIDITrekpadSource*>(GTrekpadBrowser::ChooseSingleTrekpad(
        Text(L"IDSX_TP_BROWSER_OPEN_TITLE"), Text(L"IDSX_TP_BROWSER_INSTRUCTIONS"), true, true, false));
}

void DestroyTransitorySources()
{
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->DestroyTransitorySources();
}

// Runs the file-transfer dialog; false on Cancel, and when the source was lost while it was open.
bool RunDialog(STrekpadFileTransport* pRecord, CUnit* pUnit)
{
    const bool bOK = GDialogs::OSTrekpadFileTransportDialog(pRecord);
    if (pRecord->m_pSource == nullptr)
        pUnit->SetLost();
    return pUnit->Get() != nullptr && bOK;
}
} // namespace

bool GTrekpadBrowser::IsPlainEmbeddedName(const cppstring& sName)
{
    return !sName.empty() && sName != L"." && sName != L".." &&
           sName.find_first_of(L"/\\") == cppstring::npos;
}

ZIDITrekpadBaseSource* GTrekpadBrowser::ChooseSingleTrekpad(const cppstring& sTitle,
                                                            const cppstring& sInstructions, bool bFirstModel,
                                                            bool bSecondGeneration, bool bSmallModel)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return nullptr;
    std::vector<uint64_t> vIDs;
    const std::pair<bool, EStdObjectType> kinds[] = {{bFirstModel, kStdObjectTypeSourceRUDTrekpad},
                                                     {bSecondGeneration, kStdObjectTypeSourceRUDTrekpadTwo},
                                                     {bSmallModel, kStdObjectTypeSourceRUDTrekpadMini}};
    for (const auto& [bWanted, eType] : kinds)
        if (bWanted)
            for (const uint64_t nID : pManager->GetOnlineRUDSourceIDs(eType))
                vIDs.push_back(nID);
    if (vIDs.empty())
        return bFirstModel && !bSmallModel ? ConnectTransitoryDevice() : nullptr;
    if (vIDs.size() == 1)
        return dynamic_cast<ZIDITrekpadBaseSource*>(ZIDIBrain::GetSourceByID(vIDs.front(), false));
    SSelectNamesOptions options;
    for (const uint64_t nID : vIDs)
    {
        auto* pSource = dynamic_cast<ZIDITrekpadBaseSource*>(ZIDIBrain::GetSourceByID(nID, false));
        if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__,
                                    L"Not a handheld source"))
            return nullptr;
        options.m_vNames.push_back(pSource->GetDescription(false));
    }
    options.m_bSingleSelection = true;
    options.m_nHelpID = kNoHelpPage;
    options.m_sTitle = sTitle;
    options.m_sInstructions = sInstructions;
    if (!GDialogs::OSSelectNamesDialog(&options) || options.m_vSelectedIndices.empty() ||
        options.m_vSelectedIndices.front() >= vIDs.size())
        return nullptr;
    return dynamic_cast<ZIDITrekpadBaseSource*>(
        ZIDIBrain::GetSourceByID(vIDs[static_cast<size_t>(options.m_vSelectedIndices.front())], false));
}

ZIDITrekpadBaseSource* GTrekpadBrowser::ConnectTransitoryDevice()
{
    std::vector<cppstring> vPorts;
    ZIDITrekpadBaseSource::GetUnusedPortsOfType(kTrekpadDeviceOriginal, false, &vPorts, nullptr);
    ZIDIBrain* pManager = DevUZABrain(false);
    if (vPorts.empty() || pManager == nullptr)
        return nullptr;
    const uint64_t nID = pManager->AddOnlineSource(vPorts.front(), kConnectTrekpad);
    auto* pSource = dynamic_cast<ZIDITrekpadBaseSource*>(ZIDIBrain::GetSourceByID(nID, false));
    if (pSource != nullptr)
        pSource->m_bTransitory = true;
    return pSource;
}

void GTrekpadBrowser::OnFileTrekpadBrowserOpen()
{
    ZIDITrekpadSource* pChosen = ChooseFullSize();
    if (pChosen == nullptr)
        return;
    CUnit unit(pChosen);
    STrekpadFileTransport record;
    record.m_nMode = STrekpadFileTransport::kModeOpen;
    record.m_pSource = pChosen;
    record.m_sFolder = pChosen->m_sBrowseFolder;
    if (!RunDialog(&record, &unit))
        return;
    GStWaitCursor wait;
    ZIDITrekpadSource* pSource = unit.Get();
    if (pSource != nullptr && pSource->TPCopyFileFromTrekpad(record.m_sFilePath, &record.m_LocalFile, false))
    {
        const cppstring sTemporary = GUtils::OSGetApplicationTemporaryFolder();
        const cppstring sUnitFolder = GTextUtils::GetFileFolder(record.m_sFilePath);
        for (const cppstring& sEmbedded : GFileRef::GetAllEmbeddedFileRefs(record.m_LocalFile.GetFilePath()))
        {
            const cppstring sName = GTextUtils::GetFileNameAndExtension(sEmbedded);
            // The name comes from the unit: one that is no plain name would land outside the folder.
            if (!IsPlainEmbeddedName(sName))
            {
                GUtils::Trace(L"Embedded file skipped, not a plain name: " + sEmbedded, __FILE__, __func__,
                              __LINE__);
                continue;
            }
            GFileRef copy(sTemporary + sName);
            if ((pSource = unit.Get(false)) == nullptr)
                break;
            if (!pSource->TPCopyFileFromTrekpad(sUnitFolder + sName, &copy, false))
            {
                GUtils::MessageBox(
                    FileMessage(L"IDSX_CANT_COPY_FROM_TP", sUnitFolder + sName, unit.Description()));
                unit.Get(false);
            }
        }
        if ((pSource = unit.Get(false)) != nullptr)
            pSource->m_sBrowseFolder = record.m_sFolder;
        if (GDocument* pDocument = GDocument::GetCurrentDocument();
            pDocument != nullptr && GApplicationServices::Get().OpenFile(*pDocument, &record.m_LocalFile,
                                                                         false, record.m_sFilePath, false))
            if ((pDocument = GDocument::GetCurrentDocument()) != nullptr)
            {
                // The document has no file on the computer: saving asks where it goes.
                pDocument->m_FileRef.Clear();
                GApplicationServices::Get().SetFileName(*pDocument, cppstring());
                pDocument->SetDirty(true);
            }
    }
    else if (!unit.IsLost())
        GUtils::MessageBox(FileMessage(L"IDSX_CANT_COPY_FROM_TP", record.m_sFilePath, unit.Description()));
    record.m_LocalFile.OSDeleteFile();
    DestroyTransitorySources();
}

void GTrekpadBrowser::OnFileTrekpadBrowserSaveAs()
{
    GDocument* pDocument = GDocument::GetCurrentDocument();
    ZIDITrekpadSource* pChosen = pDocument != nullptr ? ChooseFullSize() : nullptr;
    if (pChosen == nullptr)
        return;
    CUnit unit(pChosen);
    STrekpadFileTransport record;
    record.m_nMode = STrekpadFileTransport::kModeSaveAs;
    record.m_pSource = pChosen;
    record.m_sFolder = pChosen->m_sBrowseFolder;
    record.m_sFilePath = GTextUtils::GetFileNameWithoutExtension(pDocument->GetUserFileName()) + L"." +
                         Text(L"IDSX_TREKPAD_FILE_EXTENSION");
    if (!RunDialog(&record, &unit))
        return;
    GStWaitCursor wait;
    const cppstring sTemporary = GUtils::OSGetApplicationTemporaryFolder();
    GFileRef local(sTemporary + pChosen->GetDescription(true) + L"Save");
    const cppstring sOwnFile = pDocument->m_FileRef.GetFilePath();
    const bool bSaved =
        GApplicationServices::Get().SaveFileAs(*pDocument, GDocument::kSaveContextHandheldTransfer,
                                               kFileTypeHandheldDocument, &local, record.m_sFilePath, false);
    // The document keeps its own file on the computer.
    pDocument->m_FileRef.Assign(sOwnFile);
    bool bSuccess = false;
    ZIDITrekpadSource* pSource = unit.Get();
    if (bSaved && pSource != nullptr && pSource->TPCopyFileToTrekpad(&local, record.m_sFilePath))
    {
        bSuccess = true;
        const cppstring sUnitFolder = GTextUtils::GetFileFolder(record.m_sFilePath);
        for (const cppstring& sEmbedded : GFileRef::GetAllEmbeddedFileRefs(local.GetFilePath()))
        {
            const cppstring sName = GTextUtils::GetFileNameAndExtension(sEmbedded);
            if (!IsPlainEmbeddedName(sName))
                continue;
            GFileRef copy(sTemporary + sName);
            if ((pSource = unit.Get(false)) != nullptr &&
                !pSource->TPCopyFileToTrekpad(&copy, sUnitFolder + sName))
            {
                GUtils::MessageBox(
                    FileMessage(L"IDSX_CANT_COPY_TO_TP", sUnitFolder + sName, unit.Description()));
                unit.Get(false);
            }
            copy.OSDeleteFile();
        }
    }
    else if (!unit.IsLost())
        GUtils::MessageBox(FileMessage(L"IDSX_CANT_COPY_TO_TP", record.m_sFilePath, unit.Description()));
    local.OSDeleteFile();
    if (bSuccess && (pSource = unit.Get(false)) != nullptr)
        pSource->m_sBrowseFolder = record.m_sFolder;
    DestroyTransitorySources();
}

void GTrekpadBrowser::OnFileTrekpadBrowserDelete()
{
    ZIDITrekpadSource* pChosen = ChooseFullSize();
    if (pChosen == nullptr)
        return;
    CUnit unit(pChosen);
    STrekpadFileTransport record;
    record.m_nMode = STrekpadFileTransport::kModeDelete;
    record.m_pSource = pChosen;
    record.m_sFolder = pChosen->m_sBrowseFolder;
    if (!RunDialog(&record, &unit))
        return;
    GStWaitCursor wait;
    cppstring sErrors;
    for (const cppstring& sPath : record.m_vPaths)
    {
        ZIDITrekpadSource* pSource = unit.Get();
        if (pSource == nullptr)
            break;
        if ((pSource->TPGetFileOrFolderAttributes(sPath) & kAttributeDeletable) == 0)
            sErrors += GTextUtils::StringReplace(Text(L"IDSX_TREKPAD_FILE_BROWSER_FILE_NOT_DELETABLE"),
                                                 Text(L"IDSX_TREKPAD_FILE_BROWSER_NAME_SUB"), sPath);
        else if (!pSource->TPDeleteFolderOrFile(false, sPath))
            sErrors += FileMessage(L"IDSX_TP_CANT_DELETE", sPath, unit.Description());
        // A failure that was trouble communicating ends the list; its text stands for it.
        unit.Get(false);
    }
    if (!sErrors.empty())
        GUtils::MessageBox(sErrors);
    else if (ZIDITrekpadSource* pSource = unit.Get(false))
        pSource->m_sBrowseFolder = record.m_sFolder;
    DestroyTransitorySources();
}

void GTrekpadBrowser::OnFileTrekpadBrowserImport()
{
    ZIDITrekpadSource* pChosen = ChooseFullSize();
    if (pChosen == nullptr)
        return;
    CUnit unit(pChosen);
    STrekpadFileTransport record;
    record.m_nMode = STrekpadFileTransport::kModeImport;
    record.m_pSource = pChosen;
    record.m_sFolder = pChosen->m_sBrowseFolder;
    if (!RunDialog(&record, &unit))
        return;
    GStWaitCursor wait;
    ZIDITrekpadSource* pSource = unit.Get();
    if (pSource != nullptr && pSource->TPCopyFileFromTrekpad(record.m_sFilePath, &record.m_LocalFile, false))
    {
        pSource->m_sBrowseFolder = record.m_sFolder;
        if (GDocument* pDocument = GDocument::GetCurrentDocument())
            GApplicationServices::Get().OnFileImportTallyscope(*pDocument, kFileTypeHandheldDocument,
                                                               &record.m_LocalFile, true, true, true);
    }
    else if (!unit.IsLost())
        GUtils::MessageBox(FileMessage(L"IDSX_CANT_COPY_FROM_TP", record.m_sFilePath, unit.Description()));
    record.m_LocalFile.OSDeleteFile();
    DestroyTransitorySources();
}

void GTrekpadBrowser::DoTPTerminal()
{
    ZIDITrekpadSource* pSource = ChooseFullSize();
    if (pSource == nullptr)
        return;
    const uint64_t nID = pSource->GetID();
    GDialogs::OSTPTerminal(pSource);
    // The terminal may have lost its source; a transitory one that is still there goes now.
    const ZIDISource* pAfter = ZIDIBrain::GetSourceByID(nID, false);
    if (pAfter != nullptr && pAfter->m_bTransitory)
        if (ZIDIBrain* pManager = DevUZABrain(false))
            pManager->UserRemoveInterface(nID);
}
