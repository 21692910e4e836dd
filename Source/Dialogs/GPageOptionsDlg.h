#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct SPageDlgOptions;

inline const GControlID IDC_PAGE_OPTIONS_TITLE = ControlIDForOutlet("mPageOptionsTitle");
inline const GControlID IDC_PAGE_OPTIONS_PAGE_NUMBER = ControlIDForOutlet("mPageOptionsPageNumber");
inline const GControlID IDC_PAGE_OPTIONS_COLOR_COMBO = ControlIDForOutlet("mPageOptionsColorCombo");
inline const GControlID IDC_PAGE_OPTIONS_COLOR_PICKER = ControlIDForOutlet("mPageOptionsColorPicker");
inline const GControlID IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO =
    ControlIDForOutlet("mPageOptionsDisplayPageInfo");
inline const GControlID IDC_PAGE_OPTIONS_PAGE_INFO = ControlIDForOutlet("mPageOptionsPageInfo");
inline const GControlID IDC_PAGE_OPTIONS_GRAPH_PAPER = ControlIDForOutlet("mPageOptionsGraphPaper");
inline const GControlID IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING =
    ControlIDForOutlet("mPageOptionsGraphPaperSpacing");
inline const GControlID IDC_PAGE_LINE_SPACING = ControlIDForOutlet("mPageLineSpacing");
inline const GControlID IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO =
    ControlIDForOutlet("mPageOptionsGraphColorCombo");
inline const GControlID IDC_PAGE_OPTIONS_GRAPH_COLOR_PICKER =
    ControlIDForOutlet("mPageOptionsGraphColorPicker");
inline const GControlID IDC_PAGE_LINE_COLOR = ControlIDForOutlet("mPageLineColor");

// The longest page title the dialogs accept.
inline constexpr std::size_t kMaxPageTitleLength = 128;

// The current page's title, background colour, graph paper and information text.
class GPageOptionsDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SPageDlgOptions* pRecord);
    void OnTitle();
    void OnPageColorPicker();
    void OnSelchangePageColorCombo();
    void OnGraphColorPicker();
    void OnSelchangeGraphColorCombo();
    void OnAddPageGraphPaper();
    void OnPageOptionsDisplayPageInfo();
    // False while the title is too long; every other field is still taken.
    bool OnOK() override;
    void OnHelp() override;

    // Runs the handler of the control's outlet. The title field has no action of its own: its length is
    // checked on OK.
    void OnControlAction(const std::string& sOutlet);

    // A spacing's entry of the spacing pop-up (-1 when no entry has exactly that width), and an entry's
    // spacing (-1 outside the entries).
    static int32_t ConvertGraphPaperLineSpacing(double fWidth);
    static double ConvertGraphPaperLineSpacing(int32_t nEntry);

    // -- Shared with the add-page dialog.
    // The text shown for the page number.
    static cppstring PageNumberText(std::size_t nNumber);
    // Fills the spacing pop-up with its entries, none selected.
    static void SetSpacingStrings(GControlHost* pDialog, GControlID nPopupID);
    // Selects the spacing's entry, or none.
    static void SetSpacingSelection(GControlHost* pDialog, GControlID nPopupID, double fWidth);
    // The chosen entry's width, -1 when none is chosen.
    static double SelectedSpacing(GControlHost* pDialog, GControlID nPopupID);
    // The plain colour pop-up and its well showing the colour.
    static void SetColorControls(GControlHost* pDialog, GControlID nPopupID, GControlID nWellID,
                                 const SColor& color);
    // Takes the title field's text; too long, it tells the user and puts the focus in the field.
    static bool ReadTitle(GControlHost* pDialog, GControlID nTitleID, cppstring* pTitle);

    SPageDlgOptions* m_pRecord = nullptr;
};

class GPageOptionsDlgHost : public GModalDialogLogic
{
public:
    GPageOptionsDlgHost(GControlHost* pWindow, SPageDlgOptions* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override { m_Dialog.OnControlAction(sOutlet); }
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GPageOptionsDlg m_Dialog;
};
