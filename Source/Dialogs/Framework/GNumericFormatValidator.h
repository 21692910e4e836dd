#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/EValidateNumericType.h"

#include <cstddef>
#include <regex>

class GColumn;

// Checks the form of numbers, dates and times typed into dialog fields: while typing (partial), the
// first acceptable part of the text; on OK (whole), the whole text. It never converts dates or times;
// the column that receives them does. The decimal point is the preferences' one; no digit grouping.
class GNumericFormatValidator
{
public:
    // Longer texts are judged by their first this many characters: the expression engine recurses per
    // matched character, so a long pasted text would overflow the stack.
    static constexpr std::size_t kMaxCheckedLength = 1024;

    GNumericFormatValidator(const GNumericFormatValidator&) = delete;
    GNumericFormatValidator& operator=(const GNumericFormatValidator&) = delete;

    // The one validator, made on first use (after the preferences and the locale are set up).
    static GNumericFormatValidator* GetNumericValidator();
    static void DestroyNumericValidator();

    // pAccepted (may be null) receives the whole text for 1, the accepted part for 2, empty otherwise.
    EMatchResult ValidatePartialOrComplete(const cppstring& sText, EValidateNumericType eType,
                                           cppstring* pAccepted, bool bPartial, bool bExponentAllowed,
                                           bool bNegativeAllowed);
    // Exponent and sign flags are kept for real numbers only.
    void SetValidationParameters(EValidateNumericType eType, bool bPartial, bool bExponentAllowed,
                                 bool bNegativeAllowed);
    // True when the result is decided without an expression.
    bool DoSpecialNumberCheckPriorToRegularExpressionSearch(const cppstring& sText,
                                                            EMatchResult* pResult) const;
    const std::wregex& GetExpressionToMatch() const;

    // For real numbers with bDropUnfinishedExponent, "1.5e" and "1.5e-" become "1.5"; else unchanged.
    static void InterpretValidatedText(EValidateNumericType eType, const cppstring& sText,
                                       cppstring& sToConvert, bool bDropUnfinishedExponent, bool bUnused);
    static EValidateNumericType GetNumericFormatTypeForValidation(const GColumn* pColumn);

    void InitializeMONStringsAndAssignMonRegularExpression();
    void InitializeDecimalPointAndAssignRealNumberRegularExpression();

    const cppstring& GetMonthAlternation() const { return m_sMonthAlternation; }

private:
    GNumericFormatValidator();
    ~GNumericFormatValidator() = default;

    cppstring m_sMonthAlternation;
    bool m_bExponentAllowed = false;
    bool m_bNegativeAllowed = false;
    bool m_bPartial = false;
    EValidateNumericType m_eType = kValidateRealNumber;

    static GNumericFormatValidator* s_NumericValidator;
};
