#include "Handheld/GTPTerminalDlg.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileRef.h"
#include "Handheld/STrekpadFileTransport.h"
#include "Handheld/ZIDITrekpadSource.h"

#include <algorithm>

namespace
{
cppstring Resource(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring WithSlash(const cppstring& sPath)
{
    return !sPath.empty() && sPath.back() == L'/' ? sPath : cppstring(sPath + L"/");
}
} // namespace

void GTPTerminalDlg::Initialize(GControlHost* pDialog, ZIDITrekpadSource* pSource)
{
    if (!GUtils::AssertPreamble(pDialog != nullptr && pSource != nullptr, __FILE__, __func__, __LINE__,
                                L"No dialog or source"))
        return;
    m_pDialogController = pDialog;
    m_nSourceID = pSource->GetID();
    m_sSourceDescription = pSource->GetDescription(false);
    GDialogs::OSEnableControl(pDialog, IDC_TP_COPY_TO_COMPUTER, false);
    GDialogs::OSEnableControl(pDialog, IDC_TP_COPY_TO_TREKPAD, false);
    GDialogs::OSEnableControl(pDialog, IDC_TP_SEND_COMMAND, false);
    GDialogs::OSSetControlText(pDialog, IDC_TP_COPY_STATUS, cppstring());
}

ZIDITrekpadSource* GTPTerminalDlg::Source()
{
    if (m_pDialogController == nullptr || m_bEndedWithOK.has_value())
        return nullptr;
    auto* pSource = dynamic_cast<ZIDITrekpadSource*>(ZIDIBrain::GetSourceByID(m_nSourceID, false));
    if (pSource != nullptr && !pSource->m_bTroubleCommunicating.load())
        return pSource;
    GUtils::Trace(L"Handheld terminal ends: its source is gone " + m_sSourceDescription, __FILE__, __func__,
                  __LINE__);
    GUtils::MessageBox(GTextUtils::StringReplace(Resource(L"IDSX_TREKPAD_FILE_BROWSER_ERROR"),
                                                 Resource(L"IDSX_TREKPAD_FILE_BROWSER_ERROR_SUB"),
                                                 m_sSourceDescription));
    m_bEndedWithOK = false;
    GDialogs::OSEndDialog(m_pDialogController, false);
    return nullptr;
}

cppstring GTPTerminalDlg::Text(GControlID nID) const
{
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, nID, &sText);
    return sText;
}

cppstring GTPTerminalDlg::CopyMessage(const wchar_t* pKey, const cppstring& sPath) const
{
    cppstring sText = GTextUtils::StringReplace(Resource(pKey), Resource(L"IDSX_TP_FILE_SUB"), sPath);
    return GTextUtils::StringReplace(sText, Resource(L"IDSX_TP_SOURCE_SUB"), m_sSourceDescription);
}

void GTPTerminalDlg::SplitCommandLine(const cppstring& sLine, cppstring* pProgram,
                                      std::vector<cppstring>* pArguments)
{
    pArguments->clear();
    const size_t nBlank = sLine.find(L' ');
    *pProgram = sLine.substr(0, nBlank);
    if (nBlank == cppstring::npos)
        return;
    for (size_t nStart = nBlank + 1; nStart <= sLine.size();)
    {
        const size_t nEnd = std::min(sLine.find(L' ', nStart), sLine.size());
        if (nEnd > nStart)
            pArguments->push_back(sLine.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
}

void GTPTerminalDlg::OnCommandEdit()
{
    GDialogs::OSEnableControl(m_pDialogController, IDC_TP_SEND_COMMAND, !Text(IDC_TP_COMMAND).empty());
}

void GTPTerminalDlg::OnSendCommand()
{
    cppstring sProgram;
    std::vector<cppstring> vArguments;
    SplitCommandLine(Text(IDC_TP_COMMAND), &sProgram, &vArguments);
    cppstring sOutput;
    if (!sProgram.empty())
    {
        ZIDITrekpadSource* pSource = Source();
        if (pSource == nullptr)
            return;
        int nStatus = 0;
        if (!pSource->TPExecute(sProgram, vArguments, &nStatus, &sOutput, false, true, kCommandTimeoutMs))
            sOutput += Resource(L"IDSX_TPEXECUTE_RETURNED_FALSE");
        else if (nStatus != 0)
            sOutput += GTextUtils::StringReplace(Resource(L"IDSX_TPEXECUTE_CMD_ERROR"),
                                                 Resource(L"IDSX_TPEXECUTE_CMD_ERROR_SUB"),
                                                 GTextUtils::LongToCPPString(nStatus));
    }
    GDialogs::OSSetControlText(m_pDialogController, IDC_TP_COMMAND_RESULT,
                               GTextUtils::StringReplace(sOutput, L"\n", kOSEditControlNewLine));
    GDialogs::OSSetControlText(m_pDialogController, IDC_TP_COPY_STATUS, cppstring());
}

void GTPTerminalDlg::EnableDisableCopyButtons()
{
    const GFileRef computer(Text(IDC_TP_COMPUTER_PATH));
    const bool bFolder = computer.OSIsFileDirectory();
    const bool bFile = !bFolder && computer.OSIsFileExists();
    ZIDITrekpadSource* pSource = Source();
    if (pSource == nullptr)
        return;
    const uint8_t nAttributes = pSource->TPGetFileOrFolderAttributes(Text(IDC_TP_TREKPAD_PATH));
    if (Source() == nullptr)
        return;
    GDialogs::OSEnableControl(m_pDialogController, IDC_TP_COPY_TO_COMPUTER,
                              (nAttributes & kAttributeFile) != 0 && bFolder);
    GDialogs::OSEnableControl(m_pDialogController, IDC_TP_COPY_TO_TREKPAD,
                              (nAttributes & kAttributeFolder) != 0 && bFile);
}

void GTPTerminalDlg::OnComputerEdit()
{
    EnableDisableCopyButtons();
    GDialogs::OSSetControlText(m_pDialogController, IDC_TP_COPY_STATUS, cppstring());
}

void GTPTerminalDlg::OnTrekpadEdit()
{
    EnableDisableCopyButtons();
    GDialogs::OSSetControlText(m_pDialogController, IDC_TP_COPY_STATUS, cppstring());
}

void GTPTerminalDlg::OnCopyToTrekpad()
{
    const cppstring sComputer = Text(IDC_TP_COMPUTER_PATH);
    const cppstring sUnit = Text(IDC_TP_TREKPAD_PATH);
    GFileRef computer(sComputer);
    ZIDITrekpadSource* pSource = Source();
    if (pSource == nullptr)
        return;
    const uint8_t nAttributes = pSource->TPGetFileOrFolderAttributes(sUnit);
    if (Source() == nullptr || computer.OSIsFileDirectory() ||
        (nAttributes & (kAttributeFile | kAttributeFolder)) != kAttributeFolder || !computer.OSIsFileExists())
        return;
    const cppstring sTarget = WithSlash(sUnit) + computer.GetFileName();
    if (pSource->TPCopyFileToTrekpad(&computer, sTarget))
    {
        GDialogs::OSEnableControl(m_pDialogController, IDC_TP_COPY_TO_TREKPAD, false);
        GDialogs::OSSetControlText(m_pDialogController, IDC_TP_COPY_STATUS,
                                   Resource(L"IDSX_TP_FILE_COPIED_OK"));
    }
    else if (Source() != nullptr)
        GUtils::MessageBox(CopyMessage(L"IDSX_CANT_COPY_TO_TP", sComputer));
}

void GTPTerminalDlg::OnCopyToComputer()
{
    const cppstring sComputer = Text(IDC_TP_COMPUTER_PATH);
    const cppstring sUnit = Text(IDC_TP_TREKPAD_PATH);
    ZIDITrekpadSource* pSource = Source();
    if (pSource == nullptr)
        return;
    const uint8_t nAttributes = pSource->TPGetFileOrFolderAttributes(sUnit);
    if (Source() == nullptr || (nAttributes & (kAttributeFile | kAttributeFolder)) != kAttributeFile ||
        !GFileRef(sComputer).OSIsFileDirectory())
        return;
    const cppstring sTarget = WithSlash(sComputer) + GTextUtils::GetFileNameAndExtension(sUnit);
    GFileRef target(sTarget);
    // A file of that name on the computer is replaced only when the user agrees.
    if (target.OSIsFileExists() &&
        !GUtils::YesNo(GTextUtils::StringReplace(Resource(L"IDSX_TP_REPLACE_COMPUTER_FILE"),
                                                 Resource(L"IDSX_TP_FILE_SUB"), sTarget)))
        return;
    if (pSource->TPCopyFileFromTrekpad(sUnit, &target, false))
    {
        GDialogs::OSEnableControl(m_pDialogController, IDC_TP_COPY_TO_COMPUTER, false);
        GDialogs::OSSetControlText(m_pDialogController, IDC_TP_COPY_STATUS,
                                   Resource(L"IDSX_TP_FILE_COPIED_OK"));
    }
    else if (Source() != nullptr)
        GUtils::MessageBox(CopyMessage(L"IDSX_CANT_COPY_FROM_TP", sTarget));
}

void GTPTerminalDlg::OnBrowseComputer()
{
    GFileRef chosen;
    if (!GFileRef::OSUserSelectFile(cppstring(), &chosen, Resource(L"IDSX_TP_BROWSE_COMPUTER"),
                                    kFileTypeDocument))
        return;
    GDialogs::OSSetControlText(m_pDialogController, IDC_TP_COMPUTER_PATH, chosen.GetFilePath());
    EnableDisableCopyButtons();
}

void GTPTerminalDlg::OnBrowseTrekpad()
{
    ZIDITrekpadSource* pSource = Source();
    if (pSource == nullptr)
        return;
    STrekpadFileTransport record;
    record.m_nMode = STrekpadFileTransport::kModeBrowse;
    record.m_pSource = pSource;
    record.m_sFolder = pSource->m_sBrowseFolder;
    const bool bOK = GDialogs::OSTrekpadFileTransportDialog(&record);
    if (Source() == nullptr || !bOK)
        return;
    GDialogs::OSSetControlText(m_pDialogController, IDC_TP_TREKPAD_PATH, record.m_sChosen);
    EnableDisableCopyButtons();
}
