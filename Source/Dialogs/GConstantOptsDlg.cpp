/*
 * Lets the user edit one math constant of the current document and the look of the control that
 * shows it. Initialize fills the dialog from the record and copies the constant into m_Constant,
 * the working copy that the value, places and increment reactions change. OnOK checks the typed
 * numbers, puts a changed constant into the document and writes the rest to the record.
 * OnEditConstants is the exception: it changes the document's list at once. Both reach the
 * document through ReplaceConstants, so each change has its undo step and its message.
 */
#include "Dialogs/GConstantOptsDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/Types/GXColor.h"
#include "TablesMeters/SGUIConstantDlgOptions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring Text(GControlHost* pDialog, GControlID nID)
{
    cppstring sText;
    GDialogs::OSGetControlText(pDialog, nID, &sText);
    return sText;
}

int32_t Selection(GControlHost* pDialog, GControlID nID)
{
    // Stays -1 when no row is chosen, which callers take as nothing to do or as unknown.
    int32_t nSelected = -1;
    GDialogs::OSGetSelection(pDialog, nID, &nSelected, false);
    return nSelected;
}

// The document's constants change as one undo step, and their users hear of it with the list as it was.
void ReplaceConstants(GDocument* pDocument, std::vector<SMathConstant> vNew)
{
    // The undo step is recorded before the list is touched, so that it can hold the state to
    // return to.
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->RecordComboUndo(Key(L"IDSX_MATH_CONSTANTS_CHANGED"), true, false);
    // The old list is moved out and not copied, which leaves the document's list empty until the
    // next line fills it.
    std::vector<SMathConstant> vOld = std::move(pDocument->m_vMathConstants);
    pDocument->m_vMathConstants = std::move(vNew);
    // The message carries the address of a local list, so receivers may use it only during the
    // call.
    GMessenger::AppMessage(GMsg::kMathConstantsChanged, &vOld);
}
} // namespace

void GConstantOptsDlg::Initialize(GControlHost* pDialog, SGUIConstantDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"No dialog or record");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    const SGUIConstantDlgOptions& r = *pRecord;
    // The constant is loaded before the controls are built, because BuildConstantCombo and
    // EnableValuePlacesInc both read m_Constant.
    if (r.m_bNameValid)
        if (const GDocument* pDocument = GDocument::GetCurrentDocument())
            pDocument->GetMathConstant(r.m_sConstantName, &m_Constant);
    BuildConstantCombo();
    EnableValuePlacesInc();

    std::vector<cppstring> vFonts;
    GDialogs::OSGetAllFontNames(&vFonts);
    GDialogs::OSSetDropDownUnicodeStrings(pDialog, IDC_PARAMETER_CONTROL_FONT, vFonts, {}, -1, false);
    // A font that is unknown, or not among the system's fonts, leaves no row chosen. The row is
    // the position in vFonts, the list the pop-up was just filled from.
    int32_t nFont = -1;
    if (r.m_bFontValid)
        if (const auto it = std::find(vFonts.begin(), vFonts.end(), r.m_sFontName); it != vFonts.end())
            nFont = static_cast<int32_t>(it - vFonts.begin());
    GDialogs::OSSetSelection(pDialog, IDC_PARAMETER_CONTROL_FONT, nFont, false);
    GDialogs::OSSetFontButton(pDialog, IDC_PARAMETER_CONTROL_FONT_BUTTON, r.m_bFontValid, r.m_sFontName,
                              false, 0, r.m_bBold, r.m_bItalic, false, r.m_bBoldValid, r.m_bItalicValid,
                              false);

    GDialogs::OSTriStateSetState(pDialog, IDC_PARAMETER_CONTROL_BOLD, r.m_bBoldValid, r.m_bBold);
    GDialogs::OSTriStateSetState(pDialog, IDC_PARAMETER_CONTROL_ITALIC, r.m_bItalicValid, r.m_bItalic);

    GDialogs::SetColorCombo(pDialog, IDC_PARAMETER_CONTROL_COLOR_COMBO, false, false);
    if (r.m_bTextColorValid)
    {
        GDialogs::OSSetColorButton(pDialog, IDC_PARAMETER_CONTROL_COLOR_PICKER, r.m_TextColor);
        GDialogs::SetMatchingComboColor(pDialog, IDC_PARAMETER_CONTROL_COLOR_COMBO, r.m_TextColor, false,
                                        false);
    }
    else
    {
        // The text colour is not known, so no row is chosen instead of showing a colour that may
        // not apply.
        GDialogs::OSSetSelection(pDialog, IDC_PARAMETER_CONTROL_COLOR_COMBO, -1, false);
    }

    GDialogs::SetColorCombo(pDialog, IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO, true, false);
    if (r.m_bBackgroundValid)
    {
        GDialogs::OSSetColorButton(pDialog, IDC_PARAMETER_CONTROL_BACKCOLOR_PICKER, r.m_BackgroundColor);
        GDialogs::SetMatchingComboColor(pDialog, IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO, r.m_BackgroundColor,
                                        true, false);
        // Comes after the matching of the colour, so that a transparent background overrides it:
        // row 0 is chosen whatever colour is stored, and the picker shows dark gray in place of
        // that colour.
        if (r.m_bTransparent)
        {
            GDialogs::OSSetSelection(pDialog, IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO, 0, false);
            GDialogs::OSSetColorButton(pDialog, IDC_PARAMETER_CONTROL_BACKCOLOR_PICKER,
                                       GXColor::GetStandardColor(kColorDarkGray));
        }
    }
    else
    {
        GDialogs::OSSetSelection(pDialog, IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO, -1, false);
    }
}

// Refills the constant, value, places and increment controls from m_Constant. Text typed but not
// yet taken into m_Constant is overwritten, so reactions must store their change before they call
// this. With no known constant the value and increment texts are left as they are.
void GConstantOptsDlg::BuildConstantCombo()
{
    GControlHost* pDialog = m_pDialogController;
    const bool bKnown = m_pRecord->m_bNameValid;
    std::vector<cppstring> vTexts;
    const int64_t nPosition = GDialogs::GetMathConstantStrings(&vTexts, m_Constant);
    GDialogs::OSSetDropDownUnicodeStrings(pDialog, IDC_PARAMETER_CONTROL_COMBO, vTexts, {}, -1, false);
    GDialogs::OSSetSelection(pDialog, IDC_PARAMETER_CONTROL_COMBO, static_cast<int32_t>(nPosition), false);
    if (bKnown)
        GDialogs::OSSetControlText(pDialog, IDC_PARAMETER_CONTROL_VALUE_ED,
                                   GTextUtils::RealToCPPString(m_Constant.m_fValue, -1, true));
    // The rows are the numbers from 0 up to one less than kPlacesChoices, so row and number of
    // places are equal: row 3 means 3 places. OnPlaces relies on this when it stores the row
    // directly.
    std::vector<cppstring> vPlaces;
    for (int32_t n = 0; n < kPlacesChoices; ++n)
        vPlaces.push_back(GTextUtils::LongToCPPString(n));
    GDialogs::OSSetDropDownUnicodeStrings(pDialog, IDC_PARAMETER_CONTROL_PLACES_COMBO, vPlaces, {}, -1,
                                          false);
    GDialogs::OSSetSelection(pDialog, IDC_PARAMETER_CONTROL_PLACES_COMBO, bKnown ? m_Constant.m_nPlaces : -1,
                             false);
    // The increment is written with the constant's own number of places, which is why a change of
    // places has to rebuild the controls.
    if (bKnown)
        GDialogs::OSSetControlText(
            pDialog, IDC_PARAMETER_CONTROL_INCREMENT_ED,
            GTextUtils::RealToCPPString(m_Constant.m_fIncrement, m_Constant.m_nPlaces, true));
}

// Value and increment can be changed only for an editable constant. The number of places concerns
// the display, so it is open for any known constant.
void GConstantOptsDlg::EnableValuePlacesInc()
{
    const bool bKnown = m_pRecord->m_bNameValid;
    const bool bEditable = bKnown && m_Constant.m_bEditable;
    GDialogs::OSEnableControl(m_pDialogController, IDC_PARAMETER_CONTROL_VALUE_ED, bEditable);
    GDialogs::OSEnableControl(m_pDialogController, IDC_PARAMETER_CONTROL_INCREMENT_ED, bEditable);
    GDialogs::OSEnableControl(m_pDialogController, IDC_PARAMETER_CONTROL_PLACES_COMBO, bKnown);
}

// Makes the chosen row the constant being edited. The row is used as an index into the document's
// list, so the pop-up must show the constants in the order of that list.
void GConstantOptsDlg::OnConstantCombo()
{
    const int32_t nSelected = Selection(m_pDialogController, IDC_PARAMETER_CONTROL_COMBO);
    if (nSelected < 0)
        return;
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    const bool bInList =
        pDocument != nullptr && static_cast<std::size_t>(nSelected) < pDocument->m_vMathConstants.size();
    GUtils::AssertPreamble(bInList, __FILE__, __func__, __LINE__, L"A constant beyond the document's list");
    // The index is tested again here, so the access below does not depend on what the assertion
    // does when it fails.
    if (!bInList)
        return;
    // Set before the controls are rebuilt, since both methods below show or enable nothing for an
    // unknown name.
    m_pRecord->m_bNameValid = true;
    m_Constant = pDocument->m_vMathConstants[static_cast<std::size_t>(nSelected)];
    BuildConstantCombo();
    // Keeps the row the user picked, whatever row the rebuild found for the constant.
    GDialogs::OSSetSelection(m_pDialogController, IDC_PARAMETER_CONTROL_COMBO, nSelected, false);
    EnableValuePlacesInc();
}

void GConstantOptsDlg::OnValue()
{
    const double fValue =
        GDialogs::GetInterpretedRealNumber(m_pDialogController, IDC_PARAMETER_CONTROL_VALUE_ED, true, true);
    // Text that is no number leaves the last good value in place without a message; OnOK reads the
    // field again and refuses it there.
    if (std::isfinite(fValue))
        m_Constant.m_fValue = fValue;
}

void GConstantOptsDlg::OnPlaces()
{
    const int32_t nSelected = Selection(m_pDialogController, IDC_PARAMETER_CONTROL_PLACES_COMBO);
    if (nSelected < 0)
        return;
    m_Constant.m_nPlaces = nSelected;
    // Shows the increment again with the new number of places, and writes the value anew from
    // m_Constant.
    BuildConstantCombo();
}

void GConstantOptsDlg::OnIncrement()
{
    const double fIncrement = GDialogs::GetInterpretedRealNumber(
        m_pDialogController, IDC_PARAMETER_CONTROL_INCREMENT_ED, true, true);
    // Zero and negative increments are passed over like text that is no number; the message comes
    // in OnOK.
    if (std::isfinite(fIncrement) && fIncrement > 0)
        m_Constant.m_fIncrement = fIncrement;
}

// Opens the editor on a copy of the document's list and takes the result over only if the user
// accepts it. Afterwards the dialog is matched to the new list, in which the shown constant may
// have changed or gone.
void GConstantOptsDlg::OnEditConstants()
{
    GDocument* pDocument = GDocument::GetCurrentDocument();
    if (pDocument == nullptr)
        return;
    // The editor shows the values being edited here.
    std::vector<SMathConstant> vEdited = pDocument->m_vMathConstants;
    for (SMathConstant& constant : vEdited)
        if (constant.m_sName == m_Constant.m_sName)
            constant = m_Constant;
    // On cancel the copy is dropped, and neither the document nor m_Constant has changed.
    if (!GDialogs::OSEditMathConstants(&vEdited))
        return;
    ReplaceConstants(pDocument, std::move(vEdited));

    // Refers to the document's new list, so it must be taken after ReplaceConstants.
    const std::vector<SMathConstant>& vConstants = pDocument->m_vMathConstants;
    if (vConstants.empty())
    {
        // Every constant deleted: nothing is left to show or edit.
        m_Constant = SMathConstant();
        m_pRecord->m_bNameValid = false;
    }
    else if (!pDocument->GetMathConstant(m_Constant.m_sName, &m_Constant))
    {
        // The shown name is no longer in the list, deleted or renamed, so the first constant takes
        // its place. When the name is found, the lookup in the condition has already loaded its
        // edited values.
        m_Constant = vConstants.front();
    }
    BuildConstantCombo();
    EnableValuePlacesInc();
}

void GConstantOptsDlg::OnFont()
{
    // Marks the font as known once the user picks one; the name itself is read in OnOK.
    m_pRecord->m_bFontValid = true;
}

void GConstantOptsDlg::OnBold()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_PARAMETER_CONTROL_BOLD, &m_pRecord->m_bBoldValid);
}

void GConstantOptsDlg::OnItalic()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_PARAMETER_CONTROL_ITALIC,
                                &m_pRecord->m_bItalicValid);
}

void GConstantOptsDlg::OnColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_PARAMETER_CONTROL_COLOR_COMBO,
                            IDC_PARAMETER_CONTROL_COLOR_PICKER, false, false);
    // The user's choice makes the colour known, even if the record came without one.
    m_pRecord->m_bTextColorValid = true;
}

void GConstantOptsDlg::OnColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_PARAMETER_CONTROL_COLOR_COMBO,
                           IDC_PARAMETER_CONTROL_COLOR_PICKER, false, false);
    m_pRecord->m_bTextColorValid = true;
}

void GConstantOptsDlg::OnBackColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO,
                            IDC_PARAMETER_CONTROL_BACKCOLOR_PICKER, true, false);
    m_pRecord->m_bBackgroundValid = true;
}

void GConstantOptsDlg::OnBackColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO,
                           IDC_PARAMETER_CONTROL_BACKCOLOR_PICKER, true, false);
    m_pRecord->m_bBackgroundValid = true;
}

// Checks and stores everything, and returns false to keep the dialog open. The number fields come
// first, so a refusal leaves the document and the record's font, style and colour fields
// unchanged. Without a known constant only the look is stored.
bool GConstantOptsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    SGUIConstantDlgOptions& r = *m_pRecord;
    if (r.m_bNameValid)
    {
        GControlID nReturnTo = 0;
        // Text that is no number is refused, never taken as 0.
        const double fValue =
            GDialogs::GetInterpretedRealNumber(pDialog, IDC_PARAMETER_CONTROL_VALUE_ED, true, true);
        if (!std::isfinite(fValue))
        {
            GUtils::MessageBox(Key(L"IDSX_CONSTANT_CONTROL_VALUE_BAD"));
            nReturnTo = IDC_PARAMETER_CONTROL_VALUE_ED;
        }
        else
        {
            m_Constant.m_fValue = fValue;
        }
        const double fIncrement =
            GDialogs::GetInterpretedRealNumber(pDialog, IDC_PARAMETER_CONTROL_INCREMENT_ED, true, true);
        // Tested even if the value was bad, so one press reports both errors. The field refused
        // last gets the focus: with both wrong, the increment.
        if (!std::isfinite(fIncrement) || fIncrement <= 0)
        {
            GUtils::MessageBox(Key(L"IDSX_CONSTANT_CONTROL_INCREMENT_BAD"));
            nReturnTo = IDC_PARAMETER_CONTROL_INCREMENT_ED;
        }
        else
        {
            m_Constant.m_fIncrement = fIncrement;
        }
        if (nReturnTo != 0)
        {
            // Focus first: taking the focus may move the caret.
            GDialogs::OSSetFocus(pDialog, nReturnTo);
            GDialogs::OSEditSetSelectionIndex(pDialog, nReturnTo, 0, -1);
            return false;
        }
        r.m_sConstantName = m_Constant.m_sName;
        GDocument* pDocument = GDocument::GetCurrentDocument();
        // -1 when there is no document or the constant is not in its list; then there is nothing
        // to change in the document.
        const int64_t nIndex =
            pDocument != nullptr ? pDocument->GetMathConstantIndex(m_Constant.m_sName) : -1;
        if (nIndex >= 0)
        {
            const SMathConstant& shown = pDocument->m_vMathConstants[static_cast<std::size_t>(nIndex)];
            // Only the three properties edited here are compared. If they are equal, no undo step
            // is recorded and no message is sent, so OK without a change leaves no trace in the
            // undo list.
            if (shown.m_fValue != m_Constant.m_fValue || shown.m_nPlaces != m_Constant.m_nPlaces ||
                shown.m_fIncrement != m_Constant.m_fIncrement)
            {
                // The change is made in a copy, because ReplaceConstants hands the document's
                // present list to the receivers as the old state.
                std::vector<SMathConstant> vChanged = pDocument->m_vMathConstants;
                vChanged[static_cast<std::size_t>(nIndex)] = m_Constant;
                ReplaceConstants(pDocument, std::move(vChanged));
            }
        }
    }

    r.m_sFontName = Text(pDialog, IDC_PARAMETER_CONTROL_FONT);
    // Known only if a row is chosen, so a font the system does not have comes back as unknown.
    r.m_bFontValid = Selection(pDialog, IDC_PARAMETER_CONTROL_FONT) >= 0;
    bool bNameKnown = false, bSizeKnown = false, bBold = false, bItalic = false, bUnderline = false;
    bool bBoldKnown = false, bItalicKnown = false, bUnderlineKnown = false;
    cppstring sName;
    int32_t nSize = 0;
    GDialogs::OSGetFontButton(pDialog, IDC_PARAMETER_CONTROL_FONT_BUTTON, &bNameKnown, &sName, &bSizeKnown,
                              &nSize, &bBold, &bItalic, &bUnderline, &bBoldKnown, &bItalicKnown,
                              &bUnderlineKnown);

    // Both the state and whether it is known are written back, so a style left undecided remains
    // undecided in the record.
    GDialogs::OSTriStateGetState(pDialog, IDC_PARAMETER_CONTROL_BOLD, &r.m_bBoldValid, &r.m_bBold);
    GDialogs::OSTriStateGetState(pDialog, IDC_PARAMETER_CONTROL_ITALIC, &r.m_bItalicValid, &r.m_bItalic);

    GDialogs::GetColor(pDialog, IDC_PARAMETER_CONTROL_COLOR_COMBO, IDC_PARAMETER_CONTROL_COLOR_PICKER,
                       &r.m_TextColor);
    // The background also gives back the transparent flag, which the text colour does not have.
    GDialogs::GetColor(pDialog, IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO, IDC_PARAMETER_CONTROL_BACKCOLOR_PICKER,
                       &r.m_BackgroundColor, &r.m_bTransparent);
    return true;
}

void GConstantOptsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// Finds the reaction for the outlet in the table. The font button and the help have no row here;
// the button is read in OnOK.
void GConstantOptsDlg::OnControlAction(const std::string& sOutlet)
{
    // The rows hold addresses of the identifiers and the table is built once, on the first call.
    static const SOutletHandler<GConstantOptsDlg> kHandlers[] = {
        {&IDC_PARAMETER_CONTROL_COMBO, &GConstantOptsDlg::OnConstantCombo},
        {&IDC_PARAMETER_CONTROL_VALUE_ED, &GConstantOptsDlg::OnValue},
        {&IDC_PARAMETER_CONTROL_PLACES_COMBO, &GConstantOptsDlg::OnPlaces},
        {&IDC_PARAMETER_CONTROL_INCREMENT_ED, &GConstantOptsDlg::OnIncrement},
        {&IDC_PARAMETER_CONTROL_EDIT_CONSTANTS, &GConstantOptsDlg::OnEditConstants},
        {&IDC_PARAMETER_CONTROL_FONT, &GConstantOptsDlg::OnFont},
        {&IDC_PARAMETER_CONTROL_BOLD, &GConstantOptsDlg::OnBold},
        {&IDC_PARAMETER_CONTROL_ITALIC, &GConstantOptsDlg::OnItalic},
        {&IDC_PARAMETER_CONTROL_COLOR_PICKER, &GConstantOptsDlg::OnColorPicker},
        {&IDC_PARAMETER_CONTROL_COLOR_COMBO, &GConstantOptsDlg::OnColorCombo},
        {&IDC_PARAMETER_CONTROL_BACKCOLOR_PICKER, &GConstantOptsDlg::OnBackColorPicker},
        {&IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO, &GConstantOptsDlg::OnBackColorCombo},
    };
    CallOutletHandler(this, sOutlet, kHandlers);
}
