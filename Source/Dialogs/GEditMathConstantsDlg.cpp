/*
 * Edits a list of constants of any length through a fixed number of rows. Row r shows the constant
 * at m_nScrollOffset + r, and edits go straight into the caller's vector. Methods that scroll, add
 * or delete first collect the rows with GetNameAndPlacesFromControls, then change the offset or
 * the vector, then redraw with SetConstantsDisplay; in another order, text would land in the wrong
 * constant or be lost. OnOK checks the constants in turn and leads the user to the first that
 * fails.
 */
#include "Dialogs/GEditMathConstantsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GDocument.h"
#include "Objects/SMathConstant.h"

#include <cmath>
#include <string>

namespace
{
// The outlets of every row: row 0's names with the row's digit; the insert-symbol pop-ups count from 1.
std::string RowOutlet(std::size_t nColumn, std::size_t nRow)
{
    // The order of the stems must match the EColumn values used as nColumn. Row 2 of the name
    // column gives mEditMathConstantsName2Edit, while row 0 of the insert-symbol column gives
    // mIDC_GENERIC_INSERT_SYMBOL1.
    static const char* const kStems[][2] = {
        {"mEditMathConstantsName", "Edit"},       {"mEditMathConstantsValue", "Edit"},
        {"mEditMathConstantsUnits", "Edit"},      {"mIDC_GENERIC_INSERT_SYMBOL", ""},
        {"mEditMathConstantsPlaces", "Combo"},    {"mEditMathConstantsIncrement", "Edit"},
        {"mEditMathConstantsEditable", "Button"}, {"mEditMathConstantsDelete", "Button"},
    };
    const std::size_t nDigit = nColumn == GEditMathConstantsDlg::kInsertSymbol ? nRow + 1 : nRow;
    return std::string(kStems[nColumn][0]) + std::to_string(nDigit) + kStems[nColumn][1];
}

// The control IDs need outlet names of static storage.
const std::vector<std::string>& AllOutlets()
{
    // Built once and never changed afterwards, so the character pointers handed out by the
    // constructor stay valid. The names lie row by row: row r, column c is at r * kColumns + c,
    // and the constructor uses the same formula.
    static const std::vector<std::string> vOutlets = []
    {
        std::vector<std::string> v;
        for (std::size_t r = 0; r < GEditMathConstantsDlg::kRows; ++r)
            for (std::size_t c = 0; c < GEditMathConstantsDlg::kColumns; ++c)
                v.push_back(RowOutlet(c, r));
        return v;
    }();
    return vOutlets;
}

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring Number(double fValue, int32_t nPlaces)
{
    return GTextUtils::RealToCPPString(fValue, nPlaces, kFloatStyleFixed, false);
}
} // namespace

GEditMathConstantsDlg::GEditMathConstantsDlg()
{
    const std::vector<std::string>& vOutlets = AllOutlets();
    for (std::size_t r = 0; r < kRows; ++r)
        for (std::size_t c = 0; c < kColumns; ++c)
            m_vRows[r][c] = ControlIDForOutlet(vOutlets[r * kColumns + c].c_str());
}

// The constants are not copied, so the vector must outlive the window. The places lists are filled
// before the first display, which selects an entry in them.
void GEditMathConstantsDlg::Initialize(GControlHost* pDialog, std::vector<SMathConstant>* pConstants)
{
    m_pDialogController = pDialog;
    m_pConstants = pConstants;
    m_nScrollOffset = 0;
    SetScrollBar();
    GDialogs::OSSetScrollPosition(pDialog, IDC_EDIT_MATH_CONSTANTS_SCROLL, 0);
    std::vector<cppstring> vPlaces;
    // Entry i reads i, so the selected position is itself the number of places.
    for (int i = 0; i <= 9; ++i)
        vPlaces.push_back(GTextUtils::LongToCPPString(i));
    for (std::size_t r = 0; r < kRows; ++r)
        GDialogs::OSSetStrings(pDialog, m_vRows[r][kPlaces], vPlaces, cppstring(), -1, false);
    SetConstantsDisplay();
}

// With an offset of 3, row 1 gives constant 4. Null means the row is empty. The pointer leads into
// the vector and must not be kept across an add or a delete.
SMathConstant* GEditMathConstantsDlg::RowConstant(std::size_t nRow) const
{
    const std::size_t n = m_nScrollOffset + nRow;
    return nRow < kRows && n < m_pConstants->size() ? &(*m_pConstants)[n] : nullptr;
}

// The edit handlers take a change only while their field has the focus. A change in a field
// without it leaves the constant as it is.
bool GEditMathConstantsDlg::IsFocused(std::size_t nRow, EColumn eColumn) const
{
    bool bFocused = false;
    GDialogs::OSGetFocus(m_pDialogController, m_vRows[nRow][eColumn], &bFocused);
    return bFocused;
}

// The bar appears once there is at least one constant more than there are rows. It must be called
// again whenever the number of constants changes.
void GEditMathConstantsDlg::SetScrollBar()
{
    const bool bShown = m_pConstants->size() >= kRows + 1;
    if (bShown)
        GDialogs::OSSetScrollRange(m_pDialogController, IDC_EDIT_MATH_CONSTANTS_SCROLL, 0,
                                   static_cast<int32_t>(m_pConstants->size()) - 1,
                                   static_cast<int32_t>(kRows));
    GDialogs::OSShowControl(m_pDialogController, IDC_EDIT_MATH_CONSTANTS_SCROLL, bShown);
}

// Redraws all rows from the vector, so anything typed but not yet stored is overwritten. Rows past
// the last constant are hidden, not cleared.
void GEditMathConstantsDlg::SetConstantsDisplay()
{
    GControlHost* pDialog = m_pDialogController;
    for (std::size_t r = 0; r < kRows; ++r)
    {
        const SMathConstant* pConstant = RowConstant(r);
        const bool bHas = pConstant != nullptr;
        // The index is that of the constant and not of the row, hence the offset. The test of bHas
        // comes first and keeps empty rows from asking about an index past the end.
        const bool bDeletable = bHas && GDocument::IsConstantUserDeletable(m_pConstants, m_nScrollOffset + r);
        const auto& ids = m_vRows[r];
        if (bHas)
        {
            GDialogs::OSSetControlText(pDialog, ids[kName], pConstant->m_sName);
            GDialogs::OSSetControlText(pDialog, ids[kUnits], pConstant->m_sUnits);
            GDialogs::OSSetButtonValue(pDialog, ids[kEditable], pConstant->m_bEditable);
            GDialogs::OSSetControlText(pDialog, ids[kValue],
                                       Number(pConstant->m_fValue, pConstant->m_nPlaces));
            GDialogs::OSSetControlText(pDialog, ids[kIncrement],
                                       Number(pConstant->m_fIncrement, pConstant->m_nPlaces));
            GDialogs::OSSetSelection(pDialog, ids[kPlaces], pConstant->m_nPlaces, false);
        }
        for (EColumn e : {kName, kValue, kUnits, kInsertSymbol, kPlaces, kIncrement})
            GDialogs::OSShowControl(pDialog, ids[e], bHas);
        GDialogs::OSShowControl(pDialog, ids[kEditable], bDeletable);
        GDialogs::OSShowControl(pDialog, ids[kDelete], bDeletable);
        // An empty row has bDeletable false, so the null pointer is not followed here.
        const bool bEditable = bDeletable && pConstant->m_bEditable;
        for (EColumn e : {kName, kValue, kIncrement})
            GDialogs::OSEnableControl(pDialog, ids[e], bEditable);
        for (EColumn e : {kUnits, kInsertSymbol})
            GDialogs::OSEnableControl(pDialog, ids[e], bEditable && pConstant->m_bValueEditable);
    }
}

// Stores what the rows show, under the current offset. The value is left out: its text is rounded
// to the chosen places, and reading it back would turn 3.14159 shown with 2 places into 3.14.
// OnEditValue stores a value when it is typed.
void GEditMathConstantsDlg::GetNameAndPlacesFromControls()
{
    GControlHost* pDialog = m_pDialogController;
    for (std::size_t r = 0; r < kRows; ++r)
    {
        SMathConstant* pConstant = RowConstant(r);
        if (pConstant == nullptr)
            continue;
        const auto& ids = m_vRows[r];
        GDialogs::OSGetControlText(pDialog, ids[kName], &pConstant->m_sName);
        GDialogs::OSGetControlText(pDialog, ids[kUnits], &pConstant->m_sUnits);
        int32_t nPlaces = -1;
        GDialogs::OSGetSelection(pDialog, ids[kPlaces], &nPlaces, false);
        // Without a valid selection the constant keeps its number of places.
        if (nPlaces >= 0 && nPlaces <= 9)
            pConstant->m_nPlaces = nPlaces;
        pConstant->m_fIncrement = GDialogs::GetInterpretedRealNumber(pDialog, ids[kIncrement], true, false);
        GDialogs::OSGetButtonValue(pDialog, ids[kEditable], &pConstant->m_bEditable);
    }
}

void GEditMathConstantsDlg::OnEditName(std::size_t nRow)
{
    if (SMathConstant* pConstant = RowConstant(nRow); pConstant != nullptr && IsFocused(nRow, kName))
        GDialogs::OSGetControlText(m_pDialogController, m_vRows[nRow][kName], &pConstant->m_sName);
}

void GEditMathConstantsDlg::OnUnits(std::size_t nRow)
{
    if (SMathConstant* pConstant = RowConstant(nRow); pConstant != nullptr && IsFocused(nRow, kUnits))
        GDialogs::OSGetControlText(m_pDialogController, m_vRows[nRow][kUnits], &pConstant->m_sUnits);
}

// While the text is no number, the constant keeps its last good value and OK is disabled, so the
// half-typed text cannot be accepted unnoticed.
void GEditMathConstantsDlg::OnEditValue(std::size_t nRow)
{
    SMathConstant* pConstant = RowConstant(nRow);
    if (pConstant == nullptr || !IsFocused(nRow, kValue))
        return;
    cppstring sText;
    GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, m_vRows[nRow][kValue], kValidateRealNumber,
                                            &sText, true, true);
    const double fValue = GDialogs::GetInterpretedRealNumber(sText, true, true);
    const bool bNumber = std::isfinite(fValue);
    if (bNumber)
        pConstant->m_fValue = fValue;
    GDialogs::OSEnableControl(m_pDialogController, IDOK, bNumber);
}

void GEditMathConstantsDlg::OnIncrement(std::size_t nRow)
{
    SMathConstant* pConstant = RowConstant(nRow);
    if (pConstant == nullptr || !IsFocused(nRow, kIncrement))
        return;
    cppstring sText;
    GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, m_vRows[nRow][kIncrement],
                                            kValidateRealNumber, &sText, true, false);
    const double fIncrement = GDialogs::GetInterpretedRealNumber(sText, true, false);
    const bool bNumber = std::isfinite(fIncrement);
    if (bNumber)
        pConstant->m_fIncrement = fIncrement;
    GDialogs::OSEnableControl(m_pDialogController, IDOK, bNumber);
}

// The whole display is redrawn because the places also set how the value and increment are
// written: 2.5 changes from 2.5 to 2.500 when 1 place becomes 3. The row does not matter, as all
// rows are read.
void GEditMathConstantsDlg::OnNumPlaces(std::size_t)
{
    GetNameAndPlacesFromControls();
    SetConstantsDisplay();
}

void GEditMathConstantsDlg::OnEditable(std::size_t nRow)
{
    if (SMathConstant* pConstant = RowConstant(nRow))
        GDialogs::OSGetButtonValue(m_pDialogController, m_vRows[nRow][kEditable], &pConstant->m_bEditable);
    SetConstantsDisplay();
}

// The rows still show the constants of the old offset, so they are stored before the new position
// is taken. A negative position counts as 0, since the offset is unsigned.
void GEditMathConstantsDlg::ScrollChanged()
{
    GetNameAndPlacesFromControls();
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_EDIT_MATH_CONSTANTS_SCROLL, &nPosition);
    m_nScrollOffset = static_cast<std::size_t>(std::max(nPosition, 0));
    SetConstantsDisplay();
}

// Appends a constant with 3 places and an increment of 1, brings it into view and puts the focus
// in its name.
void GEditMathConstantsDlg::OnAdd()
{
    GetNameAndPlacesFromControls();
    SMathConstant constant;
    constant.m_nPlaces = 3;
    constant.m_fIncrement = 1.0;
    m_pConstants->push_back(constant);
    const std::size_t nNew = m_pConstants->size() - 1;
    if (nNew >= m_nScrollOffset + kRows)
    {
        // Moves the new constant into the last row. With offset 0 and all rows full, the new index
        // is kRows and the offset becomes 1. The range is extended before the position is set, so
        // that the range already covers the larger list.
        m_nScrollOffset = m_pConstants->size() - kRows;
        SetScrollBar();
        GDialogs::OSSetScrollPosition(m_pDialogController, IDC_EDIT_MATH_CONSTANTS_SCROLL,
                                      static_cast<int32_t>(m_nScrollOffset));
    }
    else
    {
        SetScrollBar();
    }
    SetConstantsDisplay();
    // The focus follows the redraw, because until then the row may still be hidden.
    GDialogs::OSSetFocus(m_pDialogController, m_vRows[nNew - m_nScrollOffset][kName]);
}

void GEditMathConstantsDlg::OnDelete(std::size_t nRow)
{
    GetNameAndPlacesFromControls();
    const std::size_t n = m_nScrollOffset + nRow;
    if (n >= m_pConstants->size())
        return;
    m_pConstants->erase(m_pConstants->begin() + static_cast<long>(n));
    // Keeps the last row filled while constants remain above. With kRows + 2 constants and offset
    // 2, a delete leaves kRows + 1, so the offset drops to 1 and the list again ends at the last
    // row. The test for 0 keeps the unsigned offset from wrapping.
    if (m_nScrollOffset > 0 && m_pConstants->size() < m_nScrollOffset + kRows)
    {
        --m_nScrollOffset;
        SetScrollBar();
        GDialogs::OSSetScrollPosition(m_pDialogController, IDC_EDIT_MATH_CONSTANTS_SCROLL,
                                      static_cast<int32_t>(m_nScrollOffset));
    }
    else
    {
        SetScrollBar();
    }
    SetConstantsDisplay();
}

// A name starts with a letter and goes on with letters, digits or underscores: a_1 passes, 1a and
// a-b fail. One that begins with the prefix for constants also needs a letter after its first
// character.
bool GEditMathConstantsDlg::IsNameOK(const cppstring& sName)
{
    if (sName.empty() || !GTextUtils::Gisalpha(sName[0]))
        return false;
    for (std::size_t i = 1; i < sName.size(); ++i)
        if (!GTextUtils::Gisalnum(sName[i]) && sName[i] != L'_')
            return false;
    const cppstring& sPrefix = GCalcColumnSource::ksPrependToConstant;
    if (!sPrefix.empty() && sName.compare(0, sPrefix.size(), sPrefix) == 0)
    {
        bool bLetterAfter = false;
        for (std::size_t i = 1; i < sName.size(); ++i)
            bLetterAfter = bLetterAfter || GTextUtils::Gisalpha(sName[i]);
        return sName.size() >= 2 && bLetterAfter;
    }
    return true;
}

// Stops at the first constant that fails, so later ones are not reported until it is corrected.
// The rows are stored first, because the checks read the vector and not the controls.
bool GEditMathConstantsDlg::OnOK()
{
    GetNameAndPlacesFromControls();
    std::vector<SMathConstant>& vConstants = *m_pConstants;
    for (std::size_t i = 0; i < vConstants.size(); ++i)
    {
        const SMathConstant& constant = vConstants[i];
        bool bFailed = true;
        bool bIncrementChecked = false;
        if (constant.m_sName.empty())
            GUtils::MessageBox(Key(L"IDSX_CONSTANT_NAME_CANNOT_BE_EMPTY"));
        else if (!IsNameOK(constant.m_sName))
            GUtils::MessageBox(GTextUtils::StringReplace(
                Key(L"IDSX_CONSTANT_NAME_BAD"), Key(L"IDSX_CONSTANT_NAME_BAD_SUB"), constant.m_sName));
        else if (!std::isfinite(constant.m_fValue))
            GUtils::MessageBox(Key(L"IDSX_CONSTANT_VALUE_BAD"));
        else if (!std::isfinite(constant.m_fIncrement))
        {
            GUtils::MessageBox(Key(L"IDSX_CONSTANT_INCREMENT_BAD"));
            bIncrementChecked = true;
        }
        else
            bFailed = false;
        // This test also runs after a failed name or value, so a constant with a bad name and an
        // increment of 0 brings two messages.
        if (!bIncrementChecked && std::isfinite(constant.m_fIncrement) && constant.m_fIncrement <= 0.0)
        {
            GUtils::MessageBox(Key(L"IDSX_CONSTANT_INCREMENT_BAD"));
            bFailed = true;
        }
        // For a duplicate, the later of the two is the one to show. Comparing with later constants
        // is enough, since earlier pairs were compared in earlier rounds: for a, b, a the first
        // round reports the third constant.
        std::size_t nFailed = i;
        if (!bFailed)
            for (std::size_t j = i + 1; j < vConstants.size() && !bFailed; ++j)
                if (vConstants[j].m_sName == constant.m_sName)
                {
                    GUtils::MessageBox(GTextUtils::StringReplace(Key(L"IDSX_CONSTANT_DUPLICATE_NAME"),
                                                                 Key(L"IDSX_CONSTANT_DUPLICATE_NAME_SUB"),
                                                                 constant.m_sName));
                    bFailed = true;
                    nFailed = j;
                }
        if (!bFailed)
            continue;
        // A constant out of view is moved to the top row. Either way its index minus the offset is
        // then below kRows, which the row lookup for the focus needs.
        if (nFailed < m_nScrollOffset || nFailed >= m_nScrollOffset + kRows)
        {
            m_nScrollOffset = nFailed;
            SetConstantsDisplay();
        }
        // The failed constant's own row gets the focus, wherever it shows.
        if (vConstants[nFailed].m_bEditable)
        {
            const GControlID nName = m_vRows[nFailed - m_nScrollOffset][kName];
            GDialogs::OSSetFocus(m_pDialogController, nName);
            GDialogs::OSEditSetSelectionIndex(m_pDialogController, nName, 0, -1);
        }
        return false;
    }
    return true;
}

void GEditMathConstantsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// The scroll bar and the add button belong to no row and are tested first. The insert-symbol
// pop-ups have no branch here, so their outlets fall through without effect.
void GEditMathConstantsDlgHost::OnControlAction(const std::string& sOutlet)
{
    GEditMathConstantsDlg& d = m_Dialog;
    if (sOutlet == OutletNameForControlID(IDC_EDIT_MATH_CONSTANTS_SCROLL))
        return d.ScrollChanged();
    if (sOutlet == OutletNameForControlID(IDC_EDIT_MATH_CONSTANTS_ADD))
        return d.OnAdd();
    for (std::size_t r = 0; r < GEditMathConstantsDlg::kRows; ++r)
    {
        const auto& ids = d.m_vRows[r];
        auto is = [&](GEditMathConstantsDlg::EColumn e) { return sOutlet == OutletNameForControlID(ids[e]); };
        if (is(GEditMathConstantsDlg::kName))
            return d.OnEditName(r);
        if (is(GEditMathConstantsDlg::kValue))
            return d.OnEditValue(r);
        if (is(GEditMathConstantsDlg::kUnits))
            return d.OnUnits(r);
        if (is(GEditMathConstantsDlg::kPlaces))
            return d.OnNumPlaces(r);
        if (is(GEditMathConstantsDlg::kIncrement))
            return d.OnIncrement(r);
        if (is(GEditMathConstantsDlg::kEditable))
            return d.OnEditable(r);
        if (is(GEditMathConstantsDlg::kDelete))
            return d.OnDelete(r);
    }
}
