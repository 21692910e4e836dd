#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;

inline const GControlID IDC_ABOUT_APPLICATION_NAME = ControlIDForOutlet("mAboutApplicationName");
inline const GControlID IDC_ABOUT_APPLICATION_ISBN = ControlIDForOutlet("mAboutApplicationIsbn");
inline const GControlID IDC_ABOUT_BUILD_DATE_TIME = ControlIDForOutlet("mAboutBuildDateTime");
inline const GControlID IDC_ABOUT_HBIOLIB_VERSION = ControlIDForOutlet("mAboutHBIOLibVersion");
inline const GControlID IDC_ABOUT_SUPPORT_FOLDER = ControlIDForOutlet("ITEM_NOT_SUPPORTED_ON_MAC");
inline const GControlID IDC_ABOUT_DESCRIPTION = ControlIDForOutlet("mAboutDescription");
inline const GControlID IDC_ABOUT_TAG_LINE = ControlIDForOutlet("mAboutTagLine");
inline const GControlID IDC_ABOUT_COPYRIGHT = ControlIDForOutlet("mAboutCopyright");
inline const GControlID IDC_ABOUT_TI_COPYRIGHT = ControlIDForOutlet("mAboutTiCopyright");

// The application's About box: name and version, build, catalogue number, the interface library's
// version, description and copyright lines, and a way to the publisher's site.
class GAboutDlg : public GXPlatformDlg
{
public:
    static constexpr wchar_t kTrademarkChar = L'\u2122';
    static constexpr wchar_t kRegisteredChar = L'\u00ae';
    static constexpr wchar_t kCopyrightChar = L'\u00a9';
    // The button to the publisher's site names no control of the logic; the window sends its action.
    static constexpr const char* kWebSiteOutlet = "mAboutWebSiteButton";

    void Initialize(GControlHost* pDialog);
    // The publisher's site, and its international (or Asian) one.
    void OnWWWQuorbel();
    void OnWWWQuorbelIntl();
    bool OnOK() override { return true; }
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

    // The copyright line: its year is the build's.
    static cppstring CopyrightText();
    static void OpenPublisherSite(bool bInternational);
};
