#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Dialogs/GPageOptionsDlg.h"

#include <cstdint>
#include <string>
#include <vector>

struct SAddNewPage;
struct SPageDlgOptions;

inline const GControlID IDC_ADD_PAGE_BLANK = ControlIDForOutlet("mAddPageBlank");
inline const GControlID IDC_ADD_PAGE_STANDARD_DEFAULT = ControlIDForOutlet("mAddPageStandardDefault");
inline const GControlID IDC_ADD_PAGE_COPY_CURRENT = ControlIDForOutlet("mAddPageCopyCurrent");
inline const GControlID IDC_ADD_PAGE_BEFORE = ControlIDForOutlet("mAddPageBefore");
inline const GControlID IDC_ADD_PAGE_AFTER = ControlIDForOutlet("mAddPageAfter");
inline const GControlID IDC_ADD_PAGE_TITLE = ControlIDForOutlet("mAddPageTitle");
inline const GControlID IDC_ADD_PAGE_COLOR_COMBO = ControlIDForOutlet("mAddPageColorCombo");
inline const GControlID IDC_ADD_PAGE_COLOR_PICKER = ControlIDForOutlet("mAddPageColorPicker");
inline const GControlID IDC_ADD_PAGE_GRAPH_PAPER = ControlIDForOutlet("mAddPageGraphPaper");
inline const GControlID IDC_ADD_PAGE_GRAPH_PAPER_SPACING = ControlIDForOutlet("mAddPageGraphPaperSpacing");
inline const GControlID IDC_ADD_PAGE_LINE_SPACING = ControlIDForOutlet("mAddPageLineSpacingLabel");
inline const GControlID IDC_ADD_PAGE_GRAPH_COLOR_COMBO = ControlIDForOutlet("mAddPageGraphColorCombo");
inline const GControlID IDC_ADD_PAGE_GRAPH_COLOR_PICKER = ControlIDForOutlet("mAddPageGraphColorPicker");
inline const GControlID IDC_ADD_PAGE_LINE_COLOR = ControlIDForOutlet("mAddPageLineColorLabel");
inline const GControlID IDC_ADD_PAGE_DISPLAY_PAGE_INFO = ControlIDForOutlet("mAddPageDisplayPageInfo");
inline const GControlID IDC_ADD_PAGE_PAGE_INFO = ControlIDForOutlet("mAddPagePageInfo");

// How a new page is made (blank, with the standard objects, or as a copy of the current page), where it
// goes, and its attributes.
class GAddNewPageDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SAddNewPage* pRecord);
    // Shows the options; the kind and the position come from the record.
    void SetControlsFromOptions(const SPageDlgOptions* pOptions);
    // The position follows the before radio, and the number shown with it.
    void SetPageNumber();
    void EnablePageAttributeControls(bool bEnable);
    void OnAddPageBlank();
    void OnAddPageStandardDefault();
    void OnAddPageCopyCurrent();
    void OnAddPageBefore();
    void OnAddPageAfter();
    void OnTitle();
    void OnPageColorPicker();
    void OnSelchangePageColorCombo();
    void OnGraphColorPicker();
    void OnSelchangeGraphColorCombo();
    void OnAddPageGraphPaper();
    void OnAddPageDisplayPageInfo();
    // False while the title is too long; every other field is still taken.
    bool OnOK() override;
    void OnHelp() override;

    // Runs the handler of the control's outlet; the title field has none (its length is checked on OK).
    void OnControlAction(const std::string& sOutlet);

    static int32_t ConvertGraphPaperLineSpacing(double fWidth)
    {
        return GPageOptionsDlg::ConvertGraphPaperLineSpacing(fWidth);
    }
    static double ConvertGraphPaperLineSpacing(int32_t nEntry)
    {
        return GPageOptionsDlg::ConvertGraphPaperLineSpacing(nEntry);
    }

    SAddNewPage* m_pRecord = nullptr;
    std::vector<GControlID> m_vKindGroup;
    std::vector<GControlID> m_vPositionGroup;
};

class GAddNewPageDlgHost : public GModalDialogLogic
{
public:
    GAddNewPageDlgHost(GControlHost* pWindow, SAddNewPage* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& sOutlet) override { m_Dialog.OnControlAction(sOutlet); }
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GAddNewPageDlg m_Dialog;
};
