#include "Dialogs/GAboutDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/Framework/GDialogs.h"

namespace
{
constexpr EHelpPage kAboutHelp = EHelpPage(18);

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

void GAboutDlg::Initialize(GControlHost* pDialog)
{
    // Kept for the inherited methods that work through the controller; the calls below use the
    // parameter.
    m_pDialogController = pDialog;
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_APPLICATION_ISBN, GUtils::GetApplicationISBN());
    const cppstring sName = GApplicationBrain::GetApplicationName();
    GPreferences* pPreferences = GetAppPrefs();
    // Null preferences leave the version empty, and the line is then the name and the joining
    // space.
    const cppstring sVersion = pPreferences != nullptr ? pPreferences->OSInitVersion() : cppstring();
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_APPLICATION_NAME, sName + L" " + sVersion);
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_BUILD_DATE_TIME, GTimeUtils::GetBuildDateTimeText());
    // Without the library the line says that none is present rather than ending at its name.
    const cppstring sLibraryVersion = GUtils::GetHBIOLibVersion();
    GDialogs::OSSetControlText(
        pDialog, IDC_ABOUT_HBIOLIB_VERSION,
        GTextUtils::StringReplace(
            Text(L"IDSX_ABOUT_HBIO_LIB_VERSION_TEXT"), Text(L"IDSX_ABOUT_HBIO_LIB_VERSION_SUB"),
            sLibraryVersion.empty() ? Text(L"IDSX_ABOUT_HBIO_LIB_NONE") : sLibraryVersion));
    // Joined without a space, unlike the name line, so any gap has to come from the resource text.
    GDialogs::OSSetDialogTitle(pDialog, Text(L"IDSX_ABOUTTHISAPP") + sName);
    const cppstring sDescription =
        GTextUtils::StringReplace(Text(L"IDSX_ABOUT_KX_DESCRIPTION"), L"%t", cppstring(1, kRegisteredChar));
    // The inner call replaces %t and the outer one replaces %c in its result, so both marks may
    // stand in one resource string.
    const cppstring sCalculatorCopyright = GTextUtils::StringReplace(
        GTextUtils::StringReplace(Text(L"IDSX_TI_COPYRIGHT"), L"%t", cppstring(1, kTrademarkChar)), L"%c",
        cppstring(1, kCopyrightChar));
    // The window has no place for it; the lookup's failure goes to the log.
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_SUPPORT_FOLDER, GUtils::OSGetSupportFolder());
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_DESCRIPTION, sDescription);
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_TAG_LINE, cppstring());
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_COPYRIGHT, CopyrightText());
    GDialogs::OSSetControlText(pDialog, IDC_ABOUT_TI_COPYRIGHT, sCalculatorCopyright);
}

cppstring GAboutDlg::CopyrightText()
{
    int32_t nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
    // The conversion fills all six parts, but only the year is used: a build in 2021 gives "2021".
    // If the conversion fails, the year is empty and its placeholder is replaced with nothing.
    const cppstring sYear = GTimeUtils::ConvertBuildDateTime(GTimeUtils::GetBuildDateTimeText(), &nYear,
                                                             &nMonth, &nDay, &nHour, &nMinute, &nSecond)
                                ? std::to_wstring(nYear)
                                : cppstring();
    return GTextUtils::StringReplace(
        GTextUtils::StringReplace(Text(L"IDSX_ABOUT_COPYRIGHT"), L"%c", cppstring(1, kCopyrightChar)),
        Text(L"IDSX_ABOUT_COPYRIGHT_YEAR_SUB"), sYear);
}

// The domestic site returns early, so the language is looked up only for the international one.
void GAboutDlg::OpenPublisherSite(bool bInternational)
{
    if (!bInternational)
    {
        GDialogs::OSOpenURL(Text(L"IDSX_WWW_QUORBEL_COM"), false);
        return;
    }
    // The code is searched for "zh" at any position, so regional forms such as "zh-Hans" match as
    // well as plain "zh"; "en" gets the general international site.
    const bool bChinese = GUtils::OSGetLangIsoCode().find(L"zh") != cppstring::npos;
    GDialogs::OSOpenURL(Text(bChinese ? L"IDSX_WWW_QUORBEL_ASIA_COM" : L"IDSX_WWW_QUORBEL_INTL_COM"), false);
}

void GAboutDlg::OnWWWQuorbel()
{
    OpenPublisherSite(false);
}

void GAboutDlg::OnWWWQuorbelIntl()
{
    OpenPublisherSite(true);
}

void GAboutDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kAboutHelp);
}

// Reacts to the web site outlet alone; other outlet names fall through without effect.
void GAboutDlg::OnControlAction(const std::string& sOutlet)
{
    if (sOutlet == kWebSiteOutlet)
        OnWWWQuorbel();
}
