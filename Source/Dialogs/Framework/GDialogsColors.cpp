/*
 * Fills, reads and sets the colour pop-ups, fills pop-ups with resource strings, and keeps the
 * pop-up of the document's math constants. ColorEntries fixes the row order of a colour pop-up;
 * SetMatchingComboColor turns a colour into a row and OnColorCombo turns a row back into a colour,
 * so these have to change together, and a dialog has to pass the same flags to each. A custom
 * choice goes through OnColorButton, which updates the button and then the pop-up. The constants
 * live in the current document, and BrowseConstants is the one function here that changes them.
 */
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/SMathConstant.h"
#include "Pages/Types/GXColor.h"

// The colour, resource-string and math-constant pop-ups that many dialogs share.

namespace
{
// The button shows this while the transparent entry is chosen.
constexpr EColor kTransparentShownAs = kColorDarkGray;

std::vector<EColor> ColorEntries(bool bWithTransparent, bool bTickColors)
{
    // The tick table is returned as it stands; OnColorCombo treats its row 0 as the custom entry.
    if (bTickColors)
        return {std::begin(GXColor::gTickColors), std::end(GXColor::gTickColors)};
    std::vector<EColor> vColors;
    if (bWithTransparent)
        vColors.push_back(kColorTransparent);
    // The custom entry comes directly before the standard colours, so standard colour n sits at
    // row n + 1, or at n + 2 behind the transparent entry.
    vColors.push_back(kColorCustom);
    for (int32_t n = 0; n < kNumStandardColors; ++n)
        vColors.push_back(static_cast<EColor>(n));
    return vColors;
}

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring ConstantText(const SMathConstant& constant)
{
    // The placeholders are resources too, so a template and its placeholder strings have to agree
    // in each language.
    cppstring sText =
        Key(constant.m_sUnits.empty() ? L"IDSX_CONSTANT_DISPLAY" : L"IDSX_CONSTANT_DISPLAY_WITH_UNITS");
    GTextUtils::StringReplace(&sText, Key(L"IDSX_CONSTANT_DISPLAY_NAME_SUB"), constant.m_sName);
    GTextUtils::StringReplace(&sText, Key(L"IDSX_CONSTANT_DISPLAY_VALUE_SUB"),
                              GTextUtils::RealToCPPString(constant.m_fValue, constant.m_nPlaces, true));
    GTextUtils::StringReplace(&sText, Key(L"IDSX_CONSTANT_DISPLAY_UNITS_SUB"), constant.m_sUnits);
    return sText;
}

// Returns a pointer to the document's own list, not a copy, or null without a current document.
// Fetch it anew for each use instead of keeping it.
const std::vector<SMathConstant>* DocumentConstants()
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    return pDocument != nullptr ? &pDocument->m_vMathConstants : nullptr;
}
} // namespace

void GDialogs::SetColorCombo(GControlHost* pDialog, GControlID nPopupID, bool bWithTransparent,
                             bool bTickColors)
{
    OSSetColors(pDialog, nPopupID, ColorEntries(bWithTransparent, bTickColors));
}

// A colour that matches no entry selects the custom row. The transparent row is never selected
// from here, as a colour alone does not express it.
void GDialogs::SetMatchingComboColor(GControlHost* pDialog, GControlID nPopupID, const SColor& color,
                                     bool bWithTransparent, bool bTickColors)
{
    int32_t nEntry = 0;
    if (bTickColors)
    {
        for (int32_t n = 1; n < GXColor::kNumTickColors && nEntry == 0; ++n)
            if (GXColor::GetStandardColor(GXColor::gTickColors[n]) == color)
                nEntry = n;
    }
    else
    {
        // The search stops at the first match, so of two equal colours the lower one wins. Colour
        // 3 gives entry 4, and 5 with the transparent row in front.
        for (int32_t n = 0; n < kNumStandardColors && nEntry == 0; ++n)
            if (GXColor::GetStandardColor(static_cast<EColor>(n)) == color)
                nEntry = n + 1;
    }
    if (bWithTransparent)
        ++nEntry;
    OSSetSelection(pDialog, nPopupID, nEntry, false);
}

void GDialogs::OnColorCombo(GControlHost* pDialog, GControlID nPopupID, GControlID nButtonID,
                            bool bWithTransparent, bool bTickColors)
{
    // If the selection stays at -1, no branch below applies and the button keeps its colour.
    int32_t nSelected = -1;
    OSGetSelection(pDialog, nPopupID, &nSelected, false);
    if (bTickColors)
    {
        if (nSelected >= 1 && nSelected < GXColor::kNumTickColors)
            OSSetColorButton(pDialog, nButtonID, GXColor::GetStandardColor(GXColor::gTickColors[nSelected]));
        else if (nSelected == 0)
            OnColorButton(pDialog, nPopupID, nButtonID, bWithTransparent, bTickColors);
        return;
    }
    if (bWithTransparent && nSelected == 0)
    {
        OSSetColorButton(pDialog, nButtonID, GXColor::GetStandardColor(kTransparentShownAs));
        return;
    }
    // Undoes the row offset of ColorEntries: with the transparent row, row 5 gives colour 3 and
    // row 1 gives -1, the custom entry.
    const int32_t nColor = nSelected - (bWithTransparent ? 2 : 1);
    if (nColor >= 0 && nColor < kNumStandardColors)
        OSSetColorButton(pDialog, nButtonID, GXColor::GetStandardColor(static_cast<EColor>(nColor)));
    else if (nColor == -1)
        OnColorButton(pDialog, nPopupID, nButtonID, bWithTransparent, bTickColors);
}

void GDialogs::OnColorButton(GControlHost* pDialog, GControlID nPopupID, GControlID nButtonID,
                             bool bWithTransparent, bool bTickColors)
{
    SColor color; // opaque black
    // Cancelling the picker leaves the button and the pop-up as they are.
    if (!OSColorPicker(&color))
        return;
    OSSetColorButton(pDialog, nButtonID, color);
    SetMatchingComboColor(pDialog, nPopupID, color, bWithTransparent, bTickColors);
}

// While the transparent entry is chosen the button holds a substitute gray, so callers have to
// look at *pTransparent before they use *pColor. Pass pTransparent only for pop-ups that have a
// transparent row; elsewhere row 0 is the custom entry.
bool GDialogs::GetColor(GControlHost* pDialog, GControlID nPopupID, GControlID nButtonID, SColor* pColor,
                        bool* pTransparent)
{
    if (pColor == nullptr)
        return false;
    const bool bRead = OSGetColorButton(pDialog, nButtonID, pColor);
    if (pTransparent != nullptr)
    {
        int32_t nSelected = -1;
        OSGetSelection(pDialog, nPopupID, &nSelected, false);
        *pTransparent = nSelected == 0;
    }
    return bRead;
}

void GDialogs::SetStrings(GControlHost* pDialog, GControlID nPopupID, uint64_t nFirstIndex,
                          uint64_t nEndIndex, const cppstring& sSelect, int32_t nSelect,
                          bool bSeparatorsAllowed)
{
    std::vector<cppstring> vTexts;
    // nEndIndex is exclusive: 10 and 13 load strings 10, 11 and 12, and equal bounds give an empty
    // list.
    for (uint64_t n = nFirstIndex; n < nEndIndex; ++n)
        vTexts.push_back(QBXResourceStrings::GetStringByIndex(n));
    OSSetStrings(pDialog, nPopupID, vTexts, sSelect, nSelect, bSeparatorsAllowed);
}

int64_t GDialogs::GetMathConstantStrings(std::vector<cppstring>* pTexts, const cppstring& sName)
{
    const std::vector<SMathConstant>* pConstants = DocumentConstants();
    if (pTexts == nullptr || pConstants == nullptr)
        return -1;
    int64_t nFound = -1;
    for (const SMathConstant& constant : *pConstants)
    {
        // The row is taken before the text is appended, so it counts entries the caller already
        // had: with two of them, a match on the third constant gives 4. A later constant of the
        // same name replaces the earlier match.
        if (constant.m_sName == sName)
            nFound = static_cast<int64_t>(pTexts->size());
        pTexts->push_back(ConstantText(constant));
    }
    return nFound;
}

int64_t GDialogs::GetMathConstantStrings(std::vector<cppstring>* pTexts, const SMathConstant& record)
{
    const std::vector<SMathConstant>* pConstants = DocumentConstants();
    if (pTexts == nullptr || pConstants == nullptr)
        return -1;
    int64_t nFound = -1;
    for (std::size_t n = 0; n < pConstants->size(); ++n)
    {
        const SMathConstant& constant = (*pConstants)[n];
        if (constant.m_sName == record.m_sName)
            nFound = static_cast<int64_t>(n);
        // The constant with the record's name is shown with the record's values, so edits not yet
        // stored in the document appear in the list.
        pTexts->push_back(ConstantText(constant.m_sName == record.m_sName ? record : constant));
    }
    return nFound;
}

void GDialogs::BrowseConstants(GControlHost* pDialog, GControlID nPopupID, GControlID nValueID,
                               const cppstring& sCurrentName)
{
    GApplicationServices& application = GApplicationServices::Get();
    GDocument* pDocument = GDocument::GetCurrentDocument();
    if (application.GetApplicationObject() == nullptr || pDocument == nullptr)
        return;
    // The dialog edits a copy, so cancelling leaves the document untouched.
    std::vector<SMathConstant> vEdited = pDocument->m_vMathConstants;
    if (OSEditMathConstants(&vEdited))
    {
        // The undo step is recorded while the document still holds the old list.
        application.RecordComboUndo(Key(L"IDSX_MATH_CONSTANTS_CHANGED"), true, false);
        // Receivers get a pointer to this local copy of the old list, which is gone once the block
        // ends.
        std::vector<SMathConstant> vOld = pDocument->m_vMathConstants;
        pDocument->m_vMathConstants = vEdited;
        GMessenger::AppMessage(GMsg::kMathConstantsChanged, &vOld);
    }
    // Rebuilt after a cancel as well, which moves the selection off the edit entry. With three
    // constants, rows 0 to 2 are constants and row 3 is the edit entry.
    std::vector<cppstring> vTexts;
    const int64_t nFound = GetMathConstantStrings(&vTexts, sCurrentName);
    vTexts.push_back(Key(L"IDSX_EDIT_CONSTANTS_COMBO"));
    OSSetDropDownUnicodeStrings(pDialog, nPopupID, vTexts, cppstring(), -1, true);
    // A current name that was deleted or renamed falls back to the first row.
    const int64_t nSelect = nFound >= 0 ? nFound : 0;
    OSSetSelection(pDialog, nPopupID, static_cast<int32_t>(nSelect), false);
    // With no constant at all the value field keeps what it shows.
    const std::vector<SMathConstant>& vConstants = pDocument->m_vMathConstants;
    if (static_cast<std::size_t>(nSelect) < vConstants.size())
    {
        const SMathConstant& constant = vConstants[static_cast<std::size_t>(nSelect)];
        OSSetControlText(
            pDialog, nValueID,
            GTextUtils::RealToCPPString(constant.m_fValue, constant.m_nPlaces, kFloatStyleGeneral, false));
    }
}
