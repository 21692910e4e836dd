#include "Dialogs/GExportUserLoginOptsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/SGUIExportUserOptions.h"
#include "Dialogs/Framework/GDialogs.h"

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

GExportUserLoginOptsDlg::~GExportUserLoginOptsDlg()
{
    // The typed password stays only in the record the caller wipes.
    if (m_pDialogController != nullptr)
        GDialogs::OSSetControlText(m_pDialogController, IDC_EXPORT_USER_PASSWORD, cppstring());
}

void GExportUserLoginOptsDlg::Initialize(GControlHost* pDialog, SGUIExportUserOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, "GExportUserLoginOptsDlg", "Initialize",
                           31, cppstring());
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (pDialog == nullptr || pRecord == nullptr)
        return;
    const SGUIExportUserOptions& options = *pRecord;
    cppstring sCaption;
    cppstring sLoginLabel;
    cppstring sPasswordLabel;
    if (!options.m_sServiceName.empty())
    {
        sCaption = Text(L"IDSX_EXPORT_LOGIN_DLG_CAPTION_A") + L" " + options.m_sServiceName;
        sLoginLabel = options.m_bLoginIsEmail
                          ? Text(L"IDSX_EXPORT_EMAIL_LABEL") + L":"
                          : options.m_sServiceName + L" " + Text(L"IDSX_EXPORT_LOGIN_LABEL") + L":";
        sPasswordLabel = options.m_sServiceName + L" " + Text(L"IDSX_EXPORT_PASSWORD_LABEL") + L":";
    }
    else
    {
        sCaption = Text(L"IDSX_EXPORT_LOGIN_DLG_CAPTION_B");
        sLoginLabel = Text(L"IDSX_EXPORT_LOGIN_LABEL") + L":";
        sPasswordLabel = Text(L"IDSX_EXPORT_PASSWORD_LABEL") + L":";
    }
    GDialogs::OSSetDialogTitle(pDialog, sCaption);
    GDialogs::OSSetControlText(pDialog, IDC_STATIC_LOGIN_NAME, sLoginLabel);
    GDialogs::OSSetControlText(pDialog, IDC_STATIC_PASSWORD, sPasswordLabel);
    GDialogs::OSEnableControl(pDialog, IDC_STATIC_LOGIN_NAME, options.m_bLoginWanted);
    GDialogs::OSEnableControl(pDialog, IDC_EXPORT_USER_LOGIN, options.m_bLoginWanted);
    GDialogs::OSEnableControl(pDialog, IDC_STATIC_PASSWORD, options.m_bPasswordWanted);
    GDialogs::OSEnableControl(pDialog, IDC_EXPORT_USER_PASSWORD, options.m_bPasswordWanted);
    GDialogs::OSSetControlText(pDialog, IDC_EXPORT_USER_LOGIN, options.m_sLogin);
    GDialogs::OSSetControlText(pDialog, IDC_EXPORT_USER_PASSWORD, options.m_sPassword);
    GDialogs::OSSetControlText(pDialog, IDC_EXPORT_DATA_NAME, options.m_sDataName);
    GDialogs::OSEnableControl(pDialog, IDC_STATIC_EXPORT_DATA_NAME_INSTRUCTIONS, options.m_bAskForDataName);
    GDialogs::OSEnableControl(pDialog, IDC_EXPORT_DATA_NAME, options.m_bAskForDataName);
    GDialogs::OSSetControlText(pDialog, IDC_EXPORT_THIRD_PARTY_LINK_BUTTON,
                               Text(L"IDSX_EXPORT_ABOUT") + L" " + options.m_sServiceName);
    if (options.m_bLoginWanted)
        GDialogs::OSSetFocus(pDialog, IDC_EXPORT_USER_LOGIN);
    else if (options.m_bAskForDataName)
        GDialogs::OSSetFocus(pDialog, IDC_EXPORT_DATA_NAME);
}

bool GExportUserLoginOptsDlg::OnOK()
{
    if (m_pRecord == nullptr)
        return true;
    SGUIExportUserOptions& options = *m_pRecord;
    GDialogs::OSGetControlText(m_pDialogController, IDC_EXPORT_USER_LOGIN, &options.m_sLogin);
    GDialogs::OSGetControlText(m_pDialogController, IDC_EXPORT_USER_PASSWORD, &options.m_sPassword);
    GDialogs::OSGetControlText(m_pDialogController, IDC_EXPORT_DATA_NAME, &options.m_sDataName);
    const bool bLoginValid = !((options.m_bLoginWanted && options.m_sLogin.empty()) ||
                               (options.m_bPasswordWanted && options.m_sPassword.empty()));
    cppstring sMessage = bLoginValid ? cppstring() : Text(L"IDSX_INVALID_EXPORT_LOGIN_OPTS");
    if (options.m_bAskForDataName)
    {
        if (options.m_sDataName.empty())
        {
            if (!sMessage.empty())
                sMessage += L" ";
            sMessage += Text(L"IDSX_INVALID_EXPORT_DATA_NAME_OPT");
            GUtils::MessageBox(sMessage);
            return false;
        }
        options.m_sDataName = GTextUtils::CleanUpStringForRemoteSavingFilename(options.m_sDataName);
    }
    if (bLoginValid)
        return true;
    GUtils::MessageBox(sMessage);
    return false;
}

void GExportUserLoginOptsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(EHelpPage(164));
}

void GExportUserLoginOptsDlg::OnWWWThirdParty()
{
    if (m_pRecord != nullptr)
        GDialogs::OSOpenURL(m_pRecord->m_sServiceAddress, false);
}

void GExportUserLoginOptsDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_EXPORT_THIRD_PARTY_LINK_BUTTON))
        OnWWWThirdParty();
}
