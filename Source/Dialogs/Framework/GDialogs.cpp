/*
 * Builds the shared dialog services, such as filling pop-ups, inserting symbols and checking
 * number fields, on top of the OS operations. Pop-up texts come from runs of consecutive resource
 * strings, found by the index of a first and a last key, so the order of the strings in the
 * resources matters. Field services read the control's text or selection, work on it, then write
 * it back.
 */
#include "Dialogs/Framework/GDialogs.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GNumericFormatValidator.h"

#include <cmath>
#include <limits>

namespace
{
// The index that stands for a key not found. It must be tested before any loop: with it as an
// inclusive last index, n <= nLast would hold for every uint64_t and the loop would never end.
constexpr uint64_t kMissingKey = std::numeric_limits<uint64_t>::max();
} // namespace

void GDialogs::SetDecimalPlacesCombo(GControlHost* pDialog, GControlID nPopupID, cppstring sCurrent,
                                     bool bWithAutomatic, bool bValueKnown, bool bDecimalPlaces)
{
    const wchar_t* pStart = bWithAutomatic ? L"IDSX_AUTOMATIC" : L"IDSX_0";
    // Significant figures start at 1, whatever bWithAutomatic says. A current text of automatic or
    // 0 has no entry in that list, so it is moved to 1 to keep a valid selection.
    if (!bDecimalPlaces)
    {
        pStart = L"IDSX_1";
        const cppstring sOne = QBXResourceStrings::StringValueForKey(L"IDSX_1");
        if (sCurrent == QBXResourceStrings::StringValueForKey(L"IDSX_AUTOMATIC"))
            sCurrent = sOne;
        if (sCurrent == QBXResourceStrings::StringValueForKey(L"IDSX_0"))
            sCurrent = sOne;
    }
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pStart);
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(L"IDSX_MAX_PRECISION");
    std::vector<cppstring> vTexts;
    if (nFirst != kMissingKey && nLast != kMissingKey)
    {
        // The last key is itself an entry, so the end is included: indices 40 to 45 would give six
        // texts.
        for (uint64_t n = nFirst; n <= nLast; ++n)
            vTexts.push_back(QBXResourceStrings::GetStringByIndex(n));
    }
    OSSetStrings(pDialog, nPopupID, vTexts, sCurrent, -1, false);
    // Must follow the fill, which selects sCurrent; this then clears that selection.
    if (!bValueKnown)
        OSSetSelection(pDialog, nPopupID, -1, false);
}

void GDialogs::HandleRadioGroup(GControlHost* pDialog, const std::vector<GControlID>& vGroup, GControlID nChosen)
{
    // Each button is set explicitly, so an nChosen that is not in the group turns them all off.
    for (GControlID nID : vGroup)
        OSSetButtonValue(pDialog, nID, nID == nChosen);
}

void GDialogs::SetInsertSymbolStrings(GControlHost* pDialog, GControlID nPopupID, unsigned long nA,
                                      unsigned long nB, unsigned long nC)
{
    std::vector<cppstring> vTexts;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY01");
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY_LAST");
    if (nFirst != kMissingKey && nLast != kMissingKey)
    {
        // Here the last key only marks the end and is not shown, unlike the precision list:
        // indices 40 to 45 would give five texts.
        for (uint64_t n = nFirst; n < nLast; ++n)
            vTexts.push_back(QBXResourceStrings::GetStringByIndex(n));
    }
    OSSetInsertSymbolStrings(pDialog, nPopupID, vTexts, nA, nB, nC);
}

void GDialogs::HandleInsertSymbol(GControlHost* pDialog, GControlID nTextID, int32_t nSymbolIndex)
{
    if (nSymbolIndex == -1)
        return;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_INSERT_SYMBOL01");
    // The negative test also guards the cast below, where a negative index would become a huge
    // unsigned offset.
    if (nFirst == kMissingKey || nSymbolIndex < 0)
        return;
    // The index counts from 0 at the first symbol, so 2 fetches the third string of the run.
    const cppstring sSymbol =
        QBXResourceStrings::GetStringByIndex(nFirst + static_cast<uint64_t>(nSymbolIndex));
    // Focus comes first because a text field has an editable selection only while it holds the
    // focus.
    OSSetFocus(pDialog, nTextID);
    EditReplaceSelection(pDialog, nTextID, sSymbol);
    OSSetInsertSymbolFont(pDialog, nTextID);
}

void GDialogs::EditReplaceSelection(GControlHost* pDialog, GControlID nID, const cppstring& sText)
{
    int32_t nStart = 0;
    int32_t nEnd = 0;
    // The start has to be read before the replacement changes the selection. With 3 to 5 selected
    // and a two-character text, the caret lands at 3 + 2 = 5; the old end plays no part.
    OSEditGetSelectionIndex(pDialog, nID, &nStart, &nEnd);
    OSEditReplaceSelection(pDialog, nID, sText);
    const int32_t nCaret = nStart + static_cast<int32_t>(sText.size());
    OSEditSetSelectionIndex(pDialog, nID, nCaret, nCaret);
}

bool GDialogs::ValidateNumericFormatOnTheFly(GControlHost* pDialog, GControlID nID,
                                             EValidateNumericType eType, cppstring* pAccepted,
                                             bool bExponentAllowed, bool bNegativeAllowed)
{
    cppstring sText;
    OSGetControlText(pDialog, nID, &sText);
    cppstring sAccepted;
    const EMatchResult eResult = GNumericFormatValidator::GetNumericValidator()->ValidatePartialOrComplete(
        sText, eType, &sAccepted, true, bExponentAllowed, bNegativeAllowed);
    // Handed out whatever the result, so the caller gets the accepted text even when the field is
    // left alone; null means it is not wanted.
    if (pAccepted != nullptr)
        *pAccepted = sAccepted;
    // Only a partial match or no match rewrites the field; other results return early, which also
    // leaves the user's caret where it is.
    if (eResult != kMatchPart && eResult != kMatchNone)
        return false;
    OSSetControlText(pDialog, nID, sAccepted);
    if (!sAccepted.empty())
    {
        // Rewriting the text does not keep the caret in a known place, so it is put at the end for
        // typing to go on.
        const int32_t nEnd = static_cast<int32_t>(sAccepted.size());
        OSEditSetSelectionIndex(pDialog, nID, nEnd, nEnd);
    }
    return true;
}

double GDialogs::GetInterpretedRealNumber(const cppstring& sText, bool bExponentAllowed,
                                          bool bNegativeAllowed)
{
    cppstring sToConvert;
    GNumericFormatValidator::InterpretValidatedText(kValidateRealNumber, sText, sToConvert, bExponentAllowed,
                                                    bNegativeAllowed);
    // Text that is no number reads as none, never as 0; only finite numbers are accepted.
    double fValue = 0.0;
    // The condition runs before either branch, so fValue already holds the parsed number when it
    // is returned. Callers must test the result with std::isnan, since NaN compares unequal even
    // to itself.
    return GTextUtils::IsStringRealNumber(sToConvert, &fValue) ? fValue
                                                               : std::numeric_limits<double>::quiet_NaN();
}

double GDialogs::GetInterpretedRealNumber(GControlHost* pDialog, GControlID nID, bool bExponentAllowed,
                                          bool bNegativeAllowed)
{
    cppstring sText;
    OSGetControlText(pDialog, nID, &sText);
    return GetInterpretedRealNumber(sText, bExponentAllowed, bNegativeAllowed);
}
