/*
 * Judges numbers, dates and times against regular expressions held at file level. The fixed forms
 * are compiled during static initialisation, while the month-name dates and the real numbers wait
 * for the constructor, which reads the string resources and the preferences.
 * ValidatePartialOrComplete is the way in: it stores the type and flags, lets the special check
 * answer empty and unrestricted text, then runs the expression that GetExpressionToMatch picks
 * from the stored state. A partial check searches for an acceptable stretch; a whole check must
 * match the entire text. InterpretValidatedText only prepares text for conversion.
 */
#include "Dialogs/Framework/GNumericFormatValidator.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"

#include <algorithm>
#include <limits>
#include <locale>

GNumericFormatValidator* GNumericFormatValidator::s_NumericValidator = nullptr;

namespace
{
// -- Pieces of the date and time forms.
const cppstring kDateDLMStr = L"/";
const cppstring kDateDLM_1Str = L"-";
const cppstring kTimeDLM_Str = L"\\:";
const cppstring kOneSpace = L"\\s";
const cppstring kBeginLineMarker = L"^";
const cppstring kEndLineMarker = L"$";
// The shorter alternative comes first and backtracking sorts it out: in "12/5/24" it takes "1",
// meets "2" instead of the separator, and the engine turns to 1[0-2].
const cppstring kMM_GrpStr = L"(?:0?[1-9]|1[0-2])";
// The day is not checked against the month: 2/31/24 passes as a form.
const cppstring kDD_GrpStr = L"(?:0?[1-9]|[1-2][0-9]|3[0-1])";
const cppstring kYY_GrpStr = L"(?:[0-9]?[0-9])";
// Hours run from 0 to 24 and minutes or seconds from 0 to 60, both ends included, so 24:60 passes.
const cppstring khh_GrpStr = L"(?:0?[0-9]|1[0-9]|2[0-4])";
const cppstring kmm_OR_ss_GrpStr = L"(?:0?[0-9]|[1-5][0-9]|60)";
// Digits without a range, so a half-typed field is not refused early; 45/99/10 passes while typing
// and fails the whole check.
const cppstring kAbstractTwo = L"[\\d]{1,2}";

// Strings in one source file are initialised from top to bottom, so the pieces above must stay
// ahead of these forms, and the forms ahead of the expressions compiled from them; moved below, a
// piece would be read before it is constructed.
const cppstring kDate0_Format_Str = kMM_GrpStr + kDateDLMStr + kDD_GrpStr + kDateDLMStr + kYY_GrpStr;
const cppstring kDate2_Format_Str = kDD_GrpStr + kDateDLMStr + kMM_GrpStr + kDateDLMStr + kYY_GrpStr;
const cppstring kDate4_Format_Str = kYY_GrpStr + kDateDLMStr + kMM_GrpStr + kDateDLMStr + kDD_GrpStr;
const cppstring kTime0_Format_Str = khh_GrpStr + L"(?:" + kTimeDLM_Str + kmm_OR_ss_GrpStr + L"){2}";
const cppstring kTime1_Format_Str = khh_GrpStr + kTimeDLM_Str + kmm_OR_ss_GrpStr;
const cppstring kTime2_Format_Str = kmm_OR_ss_GrpStr + kTimeDLM_Str + kmm_OR_ss_GrpStr;

cppstring Whole(const cppstring& sFormat)
{
    return kBeginLineMarker + sFormat + kEndLineMarker;
}
cppstring WholeDateTime(const cppstring& sDateFormat)
{
    return kBeginLineMarker + sDateFormat + kOneSpace + kTime1_Format_Str + kEndLineMarker;
}

// -- Partial forms: only the shape, one or two digits per field.
const cppstring kDatePartial = kAbstractTwo + L"(?:(?:" + kDateDLMStr + kAbstractTwo + L"){2}|" +
                               kDateDLMStr + kAbstractTwo + kDateDLMStr + L"?|" + kDateDLMStr + L"?)";
// The longer alternatives come first because ECMAScript takes the first one that succeeds, not the
// longest. For 1:2:3 the {2} branch takes it all; with the last branch in front the match would
// stop at "1:" and the text would count as only partly acceptable. The date forms are ordered the
// same way.
const cppstring kTimeHMSPartial = kAbstractTwo + L"(?:(?:" + kTimeDLM_Str + kAbstractTwo + L"){2}|" +
                                  kTimeDLM_Str + kAbstractTwo + L"(?:" + kTimeDLM_Str + L")?|(?:" +
                                  kTimeDLM_Str + L")?)";
const cppstring kTimeHMPartial = L"(?:" + kAbstractTwo + kTimeDLM_Str + kAbstractTwo + L"|" + kAbstractTwo +
                                 L"(?:" + kTimeDLM_Str + L")?)";
const cppstring kDateTimePartial = kAbstractTwo + L"(?:(?:" + kDateDLMStr + kAbstractTwo + L"){2}" +
                                   kOneSpace + kTimeHMPartial + L"|(?:" + kDateDLMStr + kAbstractTwo +
                                   L"){2}" + kOneSpace + L"?|" + kDateDLMStr + kAbstractTwo + kDateDLMStr +
                                   L"?|" + kDateDLMStr + L"?)";

// -- The expressions compiled once at start.
const std::wregex kPositiveDigitsOnlyNoBoundaryExpression(L"([+]?(?:[0-9]+))");
const std::wregex kAnyMatchExpression(L"([\\d\\D]+)");
const std::wregex kDATE0_PARTIAL_MATCH_EXPR(kDatePartial);
const std::wregex kDATE2_PARTIAL_MATCH_EXPR(kDatePartial);
const std::wregex kDATE4_PARTIAL_MATCH_EXPR(kDatePartial);
const std::wregex kDATE0_WHOLE_MATCH_EXPR(Whole(kDate0_Format_Str));
const std::wregex kDATE2_WHOLE_MATCH_EXPR(Whole(kDate2_Format_Str));
const std::wregex kDATE4_WHOLE_MATCH_EXPR(Whole(kDate4_Format_Str));
const std::wregex kDATE_TIME0_PARTIAL_MATCH_EXPR(kDateTimePartial);
const std::wregex k_DATE_TIME2_PARTIAL_MATCH_EXPR(kDateTimePartial);
const std::wregex k_DATE_TIME4_PARTIAL_MATCH_EXPR(kDateTimePartial);
const std::wregex kDATE_TIME0_WHOLE_MATCH_EXPR(WholeDateTime(kDate0_Format_Str));
const std::wregex kDATE_TIME2_WHOLE_MATCH_EXPR(WholeDateTime(kDate2_Format_Str));
const std::wregex kDATE_TIME4_WHOLE_MATCH_EXPR(WholeDateTime(kDate4_Format_Str));
const std::wregex kTIME0_PARTIAL_MATCH_EXPR(kTimeHMSPartial);
const std::wregex kTIME1_PARTIAL_MATCH_EXPR(kTimeHMPartial);
const std::wregex kTIME2_PARTIAL_MATCH_EXPR(kTimeHMPartial);
const std::wregex kTIME0_WHOLE_MATCH_EXPR(Whole(kTime0_Format_Str));
const std::wregex kTIME1_WHOLE_MATCH_EXPR(Whole(kTime1_Format_Str));
const std::wregex kTIME2_WHOLE_MATCH_EXPR(Whole(kTime2_Format_Str));

// -- Built by the constructor: the month-name forms and the real numbers.
std::wregex ldk_DATE1_WHOLE_MATCH_EXPR;
std::wregex ldk_DATE3_WHOLE_MATCH_EXPR;
std::wregex ldk_DATE5_WHOLE_MATCH_EXPR;
std::wregex ldk_DATE_TIME1_WHOLE_MATCH_EXPR;
std::wregex ldk_DATE_TIME3_WHOLE_MATCH_EXPR;
std::wregex ldk_DATE_TIME5_WHOLE_MATCH_EXPR;
std::wregex ldkREAL_NUM_POS_ONLY_EXPONENT_ALLOWED;
std::wregex ldkREAL_NUM_NEG_ALLOWED_EXPONENT_ALLOWED;
std::wregex ldkREAL_NUM_POS_ONLY_NO_EXPONENT;
std::wregex ldkREAL_NUM_NEG_ALLOWED_NO_EXPONENT;
std::wregex ldkPARTIAL_REAL_NUM_POS_ONLY_EXPONENT_ALLOWED;
std::wregex ldkPARTIAL_REAL_NUM_NEG_ALLOWED_EXPONENT_ALLOWED;
std::wregex ldkPARTIAL_REAL_NUM_POS_ONLY_NO_EXPONENT;
std::wregex ldkPARTIAL_REAL_NUM_NEG_ALLOWED_NO_EXPONENT;

// The preferences, when there is an application object to hold them.
const GPreferences* Preferences()
{
    return GApplicationServices::Get().GetPreferences();
}

// These forms have no partial expression: while typing, any text is accepted for them, and only
// the whole check applies the month names.
bool IsMonthNameType(EValidateNumericType eType)
{
    switch (eType)
    {
    case kValidateDate1:
    case kValidateDate3:
    case kValidateDate5:
    case kValidateDateTime1:
    case kValidateDateTime3:
    case kValidateDateTime5:
        return true;
    default:
        return false;
    }
}

// Relies on the order of the enumerators: a type that needs an expression must lie from
// kValidateRealNumber up to, but not including, kValidateNone. Any other value accepts whatever
// text it is given.
bool IsCheckedByExpression(EValidateNumericType eType)
{
    return eType >= kValidateRealNumber && eType < kValidateNone;
}
} // namespace

// The decimal point and month names are read at construction, so a later change of preferences
// shows only after DestroyNumericValidator and a new request, or after calling the Initialize
// functions again.
GNumericFormatValidator* GNumericFormatValidator::GetNumericValidator()
{
    if (s_NumericValidator == nullptr)
        s_NumericValidator = new GNumericFormatValidator();
    return s_NumericValidator;
}

void GNumericFormatValidator::DestroyNumericValidator()
{
    delete s_NumericValidator;
    s_NumericValidator = nullptr;
}

GNumericFormatValidator::GNumericFormatValidator()
{
    InitializeMONStringsAndAssignMonRegularExpression();
    InitializeDecimalPointAndAssignRealNumberRegularExpression();
}

// Writes each short month name so that either case matches: "Jan" becomes "[Jj][Aa][Nn]". The
// results are joined by bars into one group, which the three hyphenated date orders and their
// date-and-time versions then use.
void GNumericFormatValidator::InitializeMONStringsAndAssignMonRegularExpression()
{
    const GPreferences* pPrefs = Preferences();
    const std::locale locale = pPrefs != nullptr ? pPrefs->GetNumberLocale() : std::locale();
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(locale);

    m_sMonthAlternation = L"(?:";
    // The twelve names are expected at consecutive indexes from this one. The largest uint64_t
    // means the key was not found; the loop then never runs and the group stays empty.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SHORT_MONTH_NAME");
    const bool bHaveNames = nFirst != std::numeric_limits<uint64_t>::max();
    // Lives across the whole month loop: from the first character without a case pair, such as a
    // digit or a period, that name and the later ones are used exactly as the resource spells
    // them.
    bool bUnchanged = false;
    for (uint64_t n = 0; bHaveNames && n < 12; ++n)
    {
        const cppstring sName = QBXResourceStrings::GetStringByIndex(nFirst + n);
        cppstring sForm;
        for (wchar_t c : sName)
        {
            if (bUnchanged)
                break;
            const wchar_t cUpper = ctype.toupper(c);
            const wchar_t cLower = ctype.tolower(c);
            if (cUpper == cLower)
                bUnchanged = true;
            else
                sForm += cppstring(L"[") + cppstring(cUpper) + cppstring(cLower) + cppstring(L"]");
        }
        if (n > 0)
            m_sMonthAlternation += L"|";
        m_sMonthAlternation += bUnchanged ? sName : sForm;
    }
    m_sMonthAlternation += L")";

    const cppstring& MON = m_sMonthAlternation;
    const cppstring ldk_Date1_Format_Str = MON + kDateDLM_1Str + kDD_GrpStr + kDateDLM_1Str + kYY_GrpStr;
    const cppstring ldk_Date3_Format_Str = kDD_GrpStr + kDateDLM_1Str + MON + kDateDLM_1Str + kYY_GrpStr;
    const cppstring ldk_Date5_Format_Str = kYY_GrpStr + kDateDLM_1Str + MON + kDateDLM_1Str + kDD_GrpStr;
    // A month name whose characters mean something to the expression grammar may make a broken
    // expression; such a form then accepts nothing rather than failing the program.
    auto Compile = [](const cppstring& sExpression)
    {
        try
        {
            return std::wregex(sExpression);
        }
        catch (const std::regex_error&)
        {
            return std::wregex(L"[^\\d\\D]");
        }
    };
    ldk_DATE1_WHOLE_MATCH_EXPR = Compile(Whole(ldk_Date1_Format_Str));
    ldk_DATE3_WHOLE_MATCH_EXPR = Compile(Whole(ldk_Date3_Format_Str));
    ldk_DATE5_WHOLE_MATCH_EXPR = Compile(Whole(ldk_Date5_Format_Str));
    ldk_DATE_TIME1_WHOLE_MATCH_EXPR = Compile(WholeDateTime(ldk_Date1_Format_Str));
    ldk_DATE_TIME3_WHOLE_MATCH_EXPR = Compile(WholeDateTime(ldk_Date3_Format_Str));
    ldk_DATE_TIME5_WHOLE_MATCH_EXPR = Compile(WholeDateTime(ldk_Date5_Format_Str));
}

void GNumericFormatValidator::InitializeDecimalPointAndAssignRealNumberRegularExpression()
{
    const GPreferences* pPrefs = Preferences();
    const wchar_t cPoint = pPrefs != nullptr ? pPrefs->GetDecimalPointChar() : L'.';
    // A comma is the decimal point too, as a German keypad types it: a number field reads "7,5" as 7.5
    // in any language, never as 75.
    cppstring sPoint = L"[.,";
    if (cPoint != L'.' && cPoint != L',')
        sPoint += cPoint;
    sPoint += L"]";
    // A finished body needs at least one digit: "7", "7." and ".5" fit, a lone point does not.
    cppstring W = L"(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)";
    // Differs from W only in accepting the point by itself, the first keystroke of ".5".
    cppstring T = L"(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]*)";
    W = GTextUtils::StringReplace(W, L"\\.", sPoint, L"", L"");
    T = GTextUtils::StringReplace(T, L"\\.", sPoint, L"", L"");
    const cppstring E = L"(?:[eE][-+]?[0-9]+)?";
    // Digits may be missing here, so "e" and "e-" pass while the exponent is being typed; E takes
    // a complete exponent or none.
    const cppstring F = L"(?:[eE][-+]?[0-9]*)?";
    const cppstring SPos = L"[+]?", SNeg = L"[-+]?", BPos = L"[+]", BNeg = L"[-+]";

    ldkREAL_NUM_POS_ONLY_EXPONENT_ALLOWED = std::wregex(L"(" + SPos + W + E + L")");
    ldkREAL_NUM_NEG_ALLOWED_EXPONENT_ALLOWED = std::wregex(L"(" + SNeg + W + E + L")");
    ldkREAL_NUM_POS_ONLY_NO_EXPONENT = std::wregex(L"(" + SPos + W + L")");
    ldkREAL_NUM_NEG_ALLOWED_NO_EXPONENT = std::wregex(L"(" + SNeg + W + L")");
    // W with F must come before T: for "1.5e" the T branch would succeed with "1.5" and the letter
    // would be cut from the accepted part. T adds the lone point, and the last branch the lone
    // sign.
    ldkPARTIAL_REAL_NUM_POS_ONLY_EXPONENT_ALLOWED =
        std::wregex(L"(" + SPos + W + F + L"|" + SPos + T + L"|" + BPos + L")");
    ldkPARTIAL_REAL_NUM_NEG_ALLOWED_EXPONENT_ALLOWED =
        std::wregex(L"(" + SNeg + W + F + L"|" + SNeg + T + L"|" + BNeg + L")");
    ldkPARTIAL_REAL_NUM_POS_ONLY_NO_EXPONENT = std::wregex(L"(" + SPos + T + L"|" + BPos + L")");
    ldkPARTIAL_REAL_NUM_NEG_ALLOWED_NO_EXPONENT = std::wregex(L"(" + SNeg + T + L"|" + BNeg + L")");
}

// GetExpressionToMatch and the special check read these fields, so this must run before either;
// each call of ValidatePartialOrComplete overwrites them.
void GNumericFormatValidator::SetValidationParameters(EValidateNumericType eType, bool bPartial,
                                                      bool bExponentAllowed, bool bNegativeAllowed)
{
    m_eType = eType;
    m_bPartial = bPartial;
    const bool bReal = eType == kValidateRealNumber;
    m_bExponentAllowed = bReal && bExponentAllowed;
    m_bNegativeAllowed = bReal && bNegativeAllowed;
}

bool GNumericFormatValidator::DoSpecialNumberCheckPriorToRegularExpressionSearch(const cppstring& sText,
                                                                                 EMatchResult* pResult) const
{
    // Tested first, so that empty text reports kMatchEmpty for every type, even those that accept
    // anything.
    if (sText.empty())
    {
        *pResult = kMatchEmpty;
        return true;
    }
    // Any text is accepted; the catch-all expression would recurse once per character.
    if (!IsCheckedByExpression(m_eType) || (m_bPartial && IsMonthNameType(m_eType)))
    {
        *pResult = kMatchWhole;
        return true;
    }
    return false;
}

const std::wregex& GNumericFormatValidator::GetExpressionToMatch() const
{
    switch (m_eType)
    {
    case kValidateRealNumber:
        if (m_bPartial)
        {
            if (m_bExponentAllowed)
                return m_bNegativeAllowed ? ldkPARTIAL_REAL_NUM_NEG_ALLOWED_EXPONENT_ALLOWED
                                          : ldkPARTIAL_REAL_NUM_POS_ONLY_EXPONENT_ALLOWED;
            return m_bNegativeAllowed ? ldkPARTIAL_REAL_NUM_NEG_ALLOWED_NO_EXPONENT
                                      : ldkPARTIAL_REAL_NUM_POS_ONLY_NO_EXPONENT;
        }
        if (m_bExponentAllowed)
            return m_bNegativeAllowed ? ldkREAL_NUM_NEG_ALLOWED_EXPONENT_ALLOWED
                                      : ldkREAL_NUM_POS_ONLY_EXPONENT_ALLOWED;
        return m_bNegativeAllowed ? ldkREAL_NUM_NEG_ALLOWED_NO_EXPONENT : ldkREAL_NUM_POS_ONLY_NO_EXPONENT;
    case kValidateWholeNumber:
        // One expression serves both modes: the whole check's regex_match refuses "12a", while the
        // partial check's regex_search accepts its "12".
        return kPositiveDigitsOnlyNoBoundaryExpression;
    case kValidateDate0:
        return m_bPartial ? kDATE0_PARTIAL_MATCH_EXPR : kDATE0_WHOLE_MATCH_EXPR;
    case kValidateDate2:
        return m_bPartial ? kDATE2_PARTIAL_MATCH_EXPR : kDATE2_WHOLE_MATCH_EXPR;
    case kValidateDate4:
        return m_bPartial ? kDATE4_PARTIAL_MATCH_EXPR : kDATE4_WHOLE_MATCH_EXPR;
    case kValidateDate1:
        return ldk_DATE1_WHOLE_MATCH_EXPR;
    case kValidateDate3:
        return ldk_DATE3_WHOLE_MATCH_EXPR;
    case kValidateDate5:
        return ldk_DATE5_WHOLE_MATCH_EXPR;
    case kValidateDateTime0:
        return m_bPartial ? kDATE_TIME0_PARTIAL_MATCH_EXPR : kDATE_TIME0_WHOLE_MATCH_EXPR;
    case kValidateDateTime2:
        return m_bPartial ? k_DATE_TIME2_PARTIAL_MATCH_EXPR : kDATE_TIME2_WHOLE_MATCH_EXPR;
    case kValidateDateTime4:
        return m_bPartial ? k_DATE_TIME4_PARTIAL_MATCH_EXPR : kDATE_TIME4_WHOLE_MATCH_EXPR;
    case kValidateDateTime1:
        return ldk_DATE_TIME1_WHOLE_MATCH_EXPR;
    case kValidateDateTime3:
        return ldk_DATE_TIME3_WHOLE_MATCH_EXPR;
    case kValidateDateTime5:
        return ldk_DATE_TIME5_WHOLE_MATCH_EXPR;
    case kValidateTime0:
        return m_bPartial ? kTIME0_PARTIAL_MATCH_EXPR : kTIME0_WHOLE_MATCH_EXPR;
    case kValidateTime1:
        return m_bPartial ? kTIME1_PARTIAL_MATCH_EXPR : kTIME1_WHOLE_MATCH_EXPR;
    case kValidateTime2:
        return m_bPartial ? kTIME2_PARTIAL_MATCH_EXPR : kTIME2_WHOLE_MATCH_EXPR;
    default:
        return kAnyMatchExpression;
    }
}

// The special check decides first, then the length and the mode. On every path a given pAccepted
// is written, so it never keeps text from an earlier call.
EMatchResult GNumericFormatValidator::ValidatePartialOrComplete(const cppstring& sText,
                                                                EValidateNumericType eType,
                                                                cppstring* pAccepted, bool bPartial,
                                                                bool bExponentAllowed, bool bNegativeAllowed)
{
    SetValidationParameters(eType, bPartial, bExponentAllowed, bNegativeAllowed);
    EMatchResult eResult = kMatchNone;
    if (DoSpecialNumberCheckPriorToRegularExpressionSearch(sText, &eResult))
    {
        if (pAccepted != nullptr)
            *pAccepted = eResult == kMatchWhole ? sText : cppstring();
        return eResult;
    }

    // Over-long text can never be whole here. With 1025 digits as a whole number, the partial
    // check accepts the first 1024 and answers kMatchPart, and the whole check answers kMatchNone.
    const bool bTooLong = sText.size() > kMaxCheckedLength;
    const auto itBegin = sText.cbegin();
    const auto itEnd = bTooLong ? itBegin + kMaxCheckedLength : sText.cend();
    const std::wregex& expression = GetExpressionToMatch();
    if (!bPartial)
    {
        eResult = !bTooLong && std::regex_match(itBegin, itEnd, expression) ? kMatchWhole : kMatchNone;
        if (pAccepted != nullptr)
            *pAccepted = eResult == kMatchWhole ? sText : cppstring();
        return eResult;
    }

    std::wsmatch match;
    // The search may start past the beginning: "-5" with negatives disallowed finds "5" at
    // position 1, and "ab7" finds "7" at position 2. Both count as kMatchPart, with just the found
    // digits accepted.
    if (!std::regex_search(itBegin, itEnd, match, expression))
        eResult = kMatchNone;
    else if (!bTooLong && match.position(0) == 0 &&
             match.length(0) == static_cast<std::ptrdiff_t>(sText.size()))
        eResult = kMatchWhole;
    else
        eResult = kMatchPart;
    if (pAccepted != nullptr)
    {
        if (eResult == kMatchWhole)
            *pAccepted = sText;
        else if (eResult == kMatchPart)
            pAccepted->assign(match[0].first, match[0].second);
        else
            pAccepted->clear();
    }
    return eResult;
}

// Static, so it neither reads nor changes the parameters of the last check. Types other than real
// numbers come out as they went in.
void GNumericFormatValidator::InterpretValidatedText(EValidateNumericType eType, const cppstring& sText,
                                                     cppstring& sToConvert, bool bDropUnfinishedExponent,
                                                     bool /*bUnused*/)
{
    sToConvert = sText;
    if (eType != kValidateRealNumber)
        return;
    // The field's comma is its decimal point; the conversion reads the period.
    std::replace(sToConvert.begin(), sToConvert.end(), L',', L'.');
    if (!bDropUnfinishedExponent || sToConvert.size() < 2)
        return;
    const std::size_t nLetter = sToConvert.find_last_of(L"eE");
    if (nLetter == cppstring::npos || nLetter == 0)
        return;
    // The letter is the last character: "1.5e" is cut to "1.5".
    if (nLetter + 1 == sToConvert.size())
    {
        sToConvert.resize(nLetter);
        return;
    }
    // A digit at the end means the exponent is complete, as in "1.5e-3"; otherwise "1.5e-" loses
    // everything from the letter on.
    const wchar_t cLast = sToConvert.back();
    if (cLast >= L'0' && cLast <= L'9')
        return;
    sToConvert.resize(nLetter);
}
