/*
 * Runs the options dialog for text objects and supplies static helpers for justification, font and
 * colour controls that the text annotation dialog uses too. Initialize stores the record and shows
 * its known values; OnControlAction routes a control's outlet name to a handler, and OnOK copies
 * the controls back. Known flags are mostly raised by the handlers at the moment of a click,
 * because OnOK reads most values without deciding whether they count. The static helpers hold no
 * state and work only on the controls passed to them.
 */
#include "Dialogs/GTextOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Pages/SGUITextDlgOptions.h"
#include "Pages/Types/GXColor.h"

namespace
{
using C = GGraphOptionsControls;

constexpr EHelpPage kHelpTextOptions = static_cast<EHelpPage>(12);
// What the well shows while the background is transparent.
constexpr EColor kTransparentWellColor = EColor(44);
} // namespace

void GTextOptionsDlg::SetJustification(GControlHost* pDialog, const std::vector<GControlID>& vGroup,
                                       int32_t nJustification)
{
    // Each radio is written, on or off, so no earlier choice survives. With three radios and
    // justification 1 the result is off, on, off; a value outside the group turns all of them off.
    for (std::size_t i = 0; i < vGroup.size(); ++i)
        GDialogs::OSSetButtonValue(pDialog, vGroup[i], static_cast<int32_t>(i) == nJustification);
}

bool GTextOptionsDlg::GetJustification(GControlHost* pDialog, const std::vector<GControlID>& vGroup,
                                       int32_t* pJustification)
{
    for (std::size_t i = 0; i < vGroup.size(); ++i)
    {
        bool bOn = false;
        GDialogs::OSGetButtonValue(pDialog, vGroup[i], &bOn);
        // The first radio found on decides, and its position is the result. If none is on,
        // *pJustification is not written, so callers keep what they had.
        if (bOn)
        {
            *pJustification = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

void GTextOptionsDlg::SetFont(GControlHost* pDialog, GControlID nPopupID, GControlID nButtonID, bool bKnown,
                              const cppstring& sName)
{
    std::vector<cppstring> vNames;
    GDialogs::OSGetAllFontNames(&vNames);
    GDialogs::OSSetStrings(pDialog, nPopupID, vNames, bKnown ? sName : cppstring(), -1, false);
    // This must follow the filling of the list: it removes any selection, so that differing fonts
    // don't appear as one particular font.
    if (!bKnown)
        GDialogs::OSSetSelection(pDialog, nPopupID, -1, false);
    GDialogs::OSSetFontButton(pDialog, nButtonID, bKnown, sName, false, 0, false, false, false, false, false,
                              false);
}

cppstring GTextOptionsDlg::GetFont(GControlHost* pDialog, GControlID nPopupID, GControlID nButtonID)
{
    // The returned name is the pop-up's text alone; the values read from the font button below
    // don't alter it.
    const cppstring sName = C::Text(pDialog, nPopupID);
    bool bNameKnown = false, bSizeKnown = false, bBold = false, bItalic = false, bUnderline = false;
    bool bBoldKnown = false, bItalicKnown = false, bUnderlineKnown = false;
    cppstring sButtonName;
    int32_t nSize = 0;
    GDialogs::OSGetFontButton(pDialog, nButtonID, &bNameKnown, &sButtonName, &bSizeKnown, &nSize, &bBold,
                              &bItalic, &bUnderline, &bBoldKnown, &bItalicKnown, &bUnderlineKnown);
    return sName;
}

void GTextOptionsDlg::SetColor(GControlHost* pDialog, GControlID nPopupID, GControlID nWellID,
                               bool bWithTransparent, bool bKnown, const SColor& color, bool bTransparent)
{
    // The entries must be in place before any of the branches below selects one of them or clears
    // the selection.
    GDialogs::SetColorCombo(pDialog, nPopupID, bWithTransparent, false);
    // An unknown colour leaves the well untouched and selects nothing, so color and bTransparent
    // are ignored.
    if (!bKnown)
    {
        GDialogs::OSSetSelection(pDialog, nPopupID, -1, false);
        return;
    }
    // Both flags are needed, so a caller without a transparent entry, such as the annotation's
    // edge colour, gets its plain colour even if bTransparent were true.
    if (bWithTransparent && bTransparent)
    {
        GDialogs::OSSetColorButton(pDialog, nWellID, GXColor::GetStandardColor(kTransparentWellColor));
        // Entry 0 is the transparent one when the list was built with it, so this index depends on
        // the SetColorCombo call above.
        GDialogs::OSSetSelection(pDialog, nPopupID, 0, false);
        return;
    }
    // The well receives the exact colour, while the pop-up is matched against its list. The
    // bWithTransparent argument must be the same as when the list was filled.
    GDialogs::OSSetColorButton(pDialog, nWellID, color);
    GDialogs::SetMatchingComboColor(pDialog, nPopupID, color, bWithTransparent, false);
}

void GTextOptionsDlg::Initialize(GControlHost* pDialog, SGUITextDlgOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    const SGUITextDlgOptions& r = *pRecord;
    // SetJustification and GetJustification use positions in this list as values 0, 1 and 2, so
    // the order is part of the record's meaning.
    m_vJustificationGroup = {IDC_TEXT_OPTIONS_LEFT, IDC_TEXT_OPTIONS_CENTER, IDC_TEXT_OPTIONS_RIGHT};
    if (r.m_bJustificationKnown)
        SetJustification(pDialog, m_vJustificationGroup, r.m_nJustification);
    SetFont(pDialog, IDC_TEXT_OPTIONS_FONT, IDC_TEXT_OPTIONS_FONT_BUTTON, r.m_bFontNameKnown, r.m_sFontName);
    SetColor(pDialog, IDC_TEXT_OPTIONS_COLOR_COMBO_BACK, IDC_TEXT_OPTIONS_COLOR_PICKER_BACK, true,
             r.m_bBackgroundKnown, r.m_BackgroundColor, r.m_bBackgroundTransparent);
    C::TriStateSet(pDialog, IDC_TEXT_OPTIONS_MAKE_ALL_VISIBLE, r.m_bMakeAllTextVisibleKnown,
                   r.m_bMakeAllTextVisible);
}

void GTextOptionsDlg::OnLeft()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vJustificationGroup, IDC_TEXT_OPTIONS_LEFT);
    // OnOK ignores whether GetJustification found a radio, so the click is what makes the
    // justification known. The annotation dialog instead settles this flag on OK.
    m_pRecord->m_bJustificationKnown = true;
}

void GTextOptionsDlg::OnCenter()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vJustificationGroup, IDC_TEXT_OPTIONS_CENTER);
    m_pRecord->m_bJustificationKnown = true;
}

void GTextOptionsDlg::OnRight()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vJustificationGroup, IDC_TEXT_OPTIONS_RIGHT);
    m_pRecord->m_bJustificationKnown = true;
}

void GTextOptionsDlg::OnFontNames()
{
    // Only the decision is noted here; the name is fetched from the pop-up in OnOK. Without this
    // flag a newly chosen font would still count as undecided.
    m_pRecord->m_bFontNameKnown = true;
}

void GTextOptionsDlg::OnColorPickerBackground()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_TEXT_OPTIONS_COLOR_COMBO_BACK,
                            IDC_TEXT_OPTIONS_COLOR_PICKER_BACK, true, false);
    // OnOK reads the colour but not whether it was chosen, so the flag is set with the click.
    m_pRecord->m_bBackgroundKnown = true;
}

void GTextOptionsDlg::OnColorComboBackground()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_TEXT_OPTIONS_COLOR_COMBO_BACK,
                           IDC_TEXT_OPTIONS_COLOR_PICKER_BACK, true, false);
    m_pRecord->m_bBackgroundKnown = true;
}

void GTextOptionsDlg::OnMakeAllVisible()
{
    // The click updates the known flag through the pointer, and OnOK then reads flag and state
    // together.
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_TEXT_OPTIONS_MAKE_ALL_VISIBLE,
                                &m_pRecord->m_bMakeAllTextVisibleKnown);
}

bool GTextOptionsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    SGUITextDlgOptions& r = *m_pRecord;
    // The flags stay as the opener and the clicks left them: objects whose values differ keep their own.
    GetJustification(pDialog, m_vJustificationGroup, &r.m_nJustification);
    // This is the exception to the rule above: the tri-state box can express undecided itself, so
    // its flag is read back from the control.
    C::TriStateGet(pDialog, IDC_TEXT_OPTIONS_MAKE_ALL_VISIBLE, &r.m_bMakeAllTextVisibleKnown,
                   &r.m_bMakeAllTextVisible);
    // The name is stored even when it is undecided and may then be empty, so m_bFontNameKnown must
    // be consulted before m_sFontName is used.
    r.m_sFontName = GetFont(pDialog, IDC_TEXT_OPTIONS_FONT, IDC_TEXT_OPTIONS_FONT_BUTTON);
    GDialogs::GetColor(pDialog, IDC_TEXT_OPTIONS_COLOR_COMBO_BACK, IDC_TEXT_OPTIONS_COLOR_PICKER_BACK,
                       &r.m_BackgroundColor, &r.m_bBackgroundTransparent);
    return true;
}

void GTextOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpTextOptions);
}

void GTextOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    using Handler = void (GTextOptionsDlg::*)();
    const struct
    {
        // The table holds the addresses of the global IDs, which outlive it, and member function
        // pointers that are called on this object.
        const GControlID* pID;
        Handler handler;
    } kHandlers[] = {
        {&IDC_TEXT_OPTIONS_LEFT, &GTextOptionsDlg::OnLeft},
        {&IDC_TEXT_OPTIONS_CENTER, &GTextOptionsDlg::OnCenter},
        {&IDC_TEXT_OPTIONS_RIGHT, &GTextOptionsDlg::OnRight},
        {&IDC_TEXT_OPTIONS_FONT, &GTextOptionsDlg::OnFontNames},
        {&IDC_TEXT_OPTIONS_COLOR_PICKER_BACK, &GTextOptionsDlg::OnColorPickerBackground},
        {&IDC_TEXT_OPTIONS_COLOR_COMBO_BACK, &GTextOptionsDlg::OnColorComboBackground},
        {&IDC_TEXT_OPTIONS_MAKE_ALL_VISIBLE, &GTextOptionsDlg::OnMakeAllVisible},
    };
    for (const auto& entry : kHandlers)
    {
        // Names are compared row by row and the search stops at the first match; an outlet not
        // listed does nothing.
        if (IsOutlet(sOutlet, *entry.pID))
        {
            (this->*entry.handler)();
            return;
        }
    }
}
