/*
 * Checks the text of number fields and takes out a character that does not fit. Validate returns
 * the position of one offending character or kAcceptable, and ValidateControlNumericText erases
 * that character, rewrites the field and puts the caret where it was. Half-typed text such as "1E"
 * and empty text pass, since the user may still be typing. The two public validators differ only
 * in the minus rule they ask Validate to apply.
 */
#include "Base/GHostServices.h"
#include "Base/GTextUtils.h"
#include "Dialogs/Framework/GDialogs.h"

// The character filter of number fields: each keystroke that makes the text unreadable is undone.

namespace
{
// Positions start at 0, so -1 cannot be mistaken for one.
constexpr int32_t kAcceptable = -1;

bool IsExponentLetter(wchar_t c)
{
    return c == L'E' || c == L'e';
}

// Test for npos before calling: converted to 32 bits it would become -1 and read as acceptable.
int32_t Position(std::size_t n)
{
    return static_cast<int32_t>(n);
}

// The characters a number field takes for its decimal point: the preferences' and the comma, which reads
// as the point in any language.
cppstring DecimalPoints()
{
    cppstring sPoints = L",";
    // With a full stop as the preference both "1.5" and "1,5" pass; with a comma the full stop is
    // refused.
    if (const wchar_t cPoint = GHostServices::Get().GetDecimalPointChar(); cPoint != L',')
        sPoints += cPoint;
    return sPoints;
}

// The checks before an exponent letter: not first, and not behind the point, a sign or another letter.
bool ExponentLetterBadlyPlaced(const cppstring& sText, std::size_t nPos, const cppstring& sPoints)
{
    if (nPos == 0)
        return true;
    const wchar_t cBefore = sText[nPos - 1];
    return sPoints.find(cBefore) != cppstring::npos || cBefore == L'+' || cBefore == L'-' ||
           IsExponentLetter(cBefore);
}

// The checks run in a fixed order, so the result is the first rule broken, not necessarily the
// leftmost bad character. Later checks rely on the earlier ones having passed.
int32_t Validate(const cppstring& sText, bool bExponentAllowed, bool bNegatives)
{
    const cppstring sPoints = DecimalPoints();
    cppstring sAllowed = bExponentAllowed ? cppstring(L"0123456789Ee-+") : cppstring(L"0123456789+");
    sAllowed += sPoints;
    const std::size_t nBad = sText.find_first_not_of(sAllowed);
    if (nBad != cppstring::npos)
        return Position(nBad);

    std::size_t nExponent = cppstring::npos;
    const std::size_t nUpper = sText.find(L'E');
    if (nUpper != cppstring::npos)
    {
        if (ExponentLetterBadlyPlaced(sText, nUpper, sPoints))
            return Position(nUpper);
        // The later letter is reported, so "1E5E" loses its last character and keeps the exponent.
        if (sText.rfind(L'E') != nUpper)
            return Position(sText.rfind(L'E'));
        nExponent = nUpper;
    }
    const std::size_t nLower = sText.find(L'e');
    if (nLower != cppstring::npos)
    {
        if (nUpper != cppstring::npos || ExponentLetterBadlyPlaced(sText, nLower, sPoints))
            return Position(nLower);
        if (sText.rfind(L'e') != nLower)
            return Position(sText.rfind(L'e'));
        nExponent = nLower;
    }

    const std::size_t nPoint = sText.find_first_of(sPoints);
    if (nPoint != cppstring::npos)
    {
        // An exponent takes no point: "1E5.2" gives position 3.
        if (nExponent != cppstring::npos && nPoint > nExponent)
            return Position(nPoint);
        // A leading point as in ".5" is accepted, and has no character before it to look at.
        if (nPoint > 0)
        {
            const wchar_t cBefore = sText[nPoint - 1];
            if (cBefore == L'-' || cBefore == L'+' || IsExponentLetter(cBefore))
                return Position(nPoint);
        }
        // One point only, of either kind.
        if (sText.find_last_of(sPoints) != nPoint)
            return Position(sText.find_last_of(sPoints));
    }

    const std::size_t nMinus = sText.find(L'-');
    if (nMinus != cppstring::npos)
    {
        if (!bNegatives)
        {
            if (nMinus == 0 || !IsExponentLetter(sText[nMinus - 1]))
                return Position(nMinus);
            if (sText.rfind(L'-') != nMinus)
                return Position(sText.rfind(L'-'));
        }
        else
        {
            // At most one exponent letter is left by now, so this allows two minus signs at most,
            // as in "-1E-5".
            for (std::size_t n = nMinus; n != cppstring::npos; n = sText.find(L'-', n + 1))
                if (n != 0 && !IsExponentLetter(sText[n - 1]))
                    return Position(n);
        }
    }

    const std::size_t nPlus = sText.find(L'+');
    if (nPlus != cppstring::npos)
    {
        // Position 0 has to be ruled out before the character in front of the plus is read below.
        if (nMinus != cppstring::npos || nPlus == 0)
            return Position(nPlus);
        if (!IsExponentLetter(sText[nPlus - 1]) || sText.rfind(L'+') != nPlus)
            return Position(nPlus);
    }
    return kAcceptable;
}
} // namespace

int32_t GDialogs::ValidateNumericText(const cppstring& sText, bool bExponentAllowed)
{
    return Validate(sText, bExponentAllowed, false);
}

int32_t GDialogs::ValidateNumericTextWithNegatives(const cppstring& sText, bool bExponentAllowed)
{
    return Validate(sText, bExponentAllowed, true);
}

bool GDialogs::ValidateControlNumericText(GControlHost* pDialog, GControlID nID, const cppstring& sText,
                                          cppstring* pText, bool bExponentAllowed, bool bNegativeAllowed)
{
    const int32_t nBad = bNegativeAllowed ? ValidateNumericTextWithNegatives(sText, bExponentAllowed)
                                          : ValidateNumericText(sText, bExponentAllowed);
    cppstring sResult = sText;
    // One character goes per call: "12a3" becomes "123" with the caret at 2. Text with several bad
    // characters needs further calls.
    if (nBad != kAcceptable)
        sResult.erase(static_cast<std::size_t>(nBad), 1);
    if (pText != nullptr)
        *pText = sResult;
    // The field is left alone when nothing was erased, which keeps the user's caret in place; true
    // means it was rewritten.
    if (nBad == kAcceptable)
        return false;
    OSSetControlText(pDialog, nID, sResult);
    OSEditSetSelectionIndex(pDialog, nID, nBad, nBad);
    return true;
}

int64_t GDialogs::GetDigitsNumber(GControlHost* pDialog, GControlID nID)
{
    cppstring sText;
    OSGetControlText(pDialog, nID, &sText);
    return GTextUtils::CPPStringToLong(sText);
}

void GDialogs::OSGetSelection(GControlHost* pDialog, GControlID nID, unsigned long* pIndex, bool bFlag)
{
    // The caller's value seeds the index, so it comes back if the call below writes nothing.
    int32_t nIndex = pIndex != nullptr ? static_cast<int32_t>(*pIndex) : -1;
    OSGetSelection(pDialog, nID, &nIndex, bFlag);
    // Going through long keeps the sign, so -1 arrives as the largest unsigned long; compare with
    // that, not with a value below zero.
    if (pIndex != nullptr)
        *pIndex = static_cast<unsigned long>(static_cast<long>(nIndex));
}
