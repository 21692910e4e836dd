/*
 * Runs tables of typed text through the numeric format validator and compares both the match
 * result and the part of the text it accepts. The fixture's checks go through the one shared
 * validator, which reads the decimal separator and the month names when it is built. A test that
 * changes either must do so first, then call FreshValidator, then check. The last two tests cover
 * static helpers that need no validator from the fixture: cleaning up accepted text for
 * conversion, and choosing the validation type for a column.
 */
#include "Dialogs/Framework/GNumericFormatValidator.h"
#include "Data/GColumn.h"
#include "Support/TallyscopeTest.h"

#include <cwchar>
#include <iterator>
#include <string>

namespace
{
// Partial is the check while typing and whole the one on OK. The same text can differ between
// them: with exponents allowed, "1e" matches while typing, as digits may follow, but not on OK.
enum EMode
{
    kPartial,
    kWhole,
};

// One call and its outcome. A partial match is expected only in rows checked while typing; on OK a
// non-empty text matches whole or not at all.
struct SCheckCase
{
    const wchar_t* m_pText;
    EValidateNumericType m_eType;
    EMode m_eMode;
    bool m_bExponent;
    bool m_bNegative;
    EMatchResult m_eResult;
    // The text handed back: all of it for a whole match, the usable piece for a partial one, and
    // empty for no match or empty input.
    const wchar_t* m_pAccepted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SCheckCase. The text is narrowed character by character, which holds for the plain ASCII used in
// the tables.
void PrintTo(const SCheckCase& c, std::ostream* pOut)
{
    *pOut << "'" << std::string(c.m_pText, c.m_pText + std::wcslen(c.m_pText)) << "' type " << c.m_eType
          << (c.m_eMode == kPartial ? " partial" : " whole") << (c.m_bExponent ? " exp" : "")
          << (c.m_bNegative ? " neg" : "");
}

// Every validator in these tests is made afresh, after the preferences it reads are set.
class GNumericFormatValidatorTest : public TallyscopeTest
{
protected:
    // Destroying the shared validator makes the next Get build a new one. Pointers taken before
    // this call are dead afterwards.
    GNumericFormatValidator* FreshValidator()
    {
        GNumericFormatValidator::DestroyNumericValidator();
        return GNumericFormatValidator::GetNumericValidator();
    }
    void Expect(const SCheckCase& c)
    {
        // Filled beforehand so that a call that never writes its output fails even in the rows
        // that expect empty text.
        cppstring sAccepted = L"untouched";
        // Uses whatever shared validator exists and does not rebuild it, so the test must have
        // called FreshValidator after its last change of settings.
        const EMatchResult eResult =
            GNumericFormatValidator::GetNumericValidator()->ValidatePartialOrComplete(
                c.m_pText, c.m_eType, &sAccepted, c.m_eMode == kPartial, c.m_bExponent, c.m_bNegative);
        EXPECT_EQ(eResult, c.m_eResult) << ::testing::PrintToString(c);
        EXPECT_EQ(sAccepted, c.m_pAccepted) << ::testing::PrintToString(c);
    }
    void TearDown() override
    {
        // A validator built with a comma locale or a replaced month name would otherwise live on
        // into the next test.
        GNumericFormatValidator::DestroyNumericValidator();
        TallyscopeTest::TearDown();
    }
};

constexpr EValidateNumericType R = kValidateRealNumber;
constexpr EValidateNumericType N = kValidateWholeNumber;

// While typing, a sign that is not allowed is skipped and the rest is judged: "-5" gives a partial
// match with "5", but "-" leaves nothing and gives none. Matching then stops at the first
// character that does not fit, so "12a3" gives "12" and "1.5,2" gives "1.5", the comma being a
// second decimal point. On OK nothing is trimmed: "1e5" without exponents is refused outright,
// although typing it would keep the "1".
TEST_F(GNumericFormatValidatorTest, Checks_WhileTypingAndOnOK_WithThePoint)
{
    FreshValidator();
    // For dates, the type sets the order of the parts: "12/31/99" passes as kValidateDate0 but
    // fails as kValidateDate2, which would read 31 as the month. "123" is cut to "12" because a
    // third digit needs a separator first, and on OK a four-digit year fails. The last row casts a
    // number that is none of the types used here and expects it to be treated like kValidateNone.
    const SCheckCase cases[] = {
        // Empty text, every type and mode.
        {L"", R, kPartial, true, true, kMatchEmpty, L""},
        {L"", kValidateDate0, kWhole, false, false, kMatchEmpty, L""},
        {L"", kValidateNone, kPartial, false, false, kMatchEmpty, L""},
        // Real numbers while typing, no negatives.
        {L"-", R, kPartial, false, false, kMatchNone, L""},
        {L"-5", R, kPartial, false, false, kMatchPart, L"5"},
        {L"+", R, kPartial, false, false, kMatchWhole, L"+"},
        {L".", R, kPartial, false, false, kMatchWhole, L"."},
        {L"1.5.2", R, kPartial, false, false, kMatchPart, L"1.5"},
        {L"12a3", R, kPartial, false, false, kMatchPart, L"12"},
        {L"-2.5", R, kPartial, false, true, kMatchWhole, L"-2.5"},
        // A comma is the decimal point as well, one point of either kind.
        {L"1,5", R, kPartial, false, false, kMatchWhole, L"1,5"},
        {L"7,", R, kPartial, false, false, kMatchWhole, L"7,"},
        {L",", R, kPartial, false, false, kMatchWhole, L","},
        {L"1,5,2", R, kPartial, false, false, kMatchPart, L"1,5"},
        {L"1.5,2", R, kPartial, false, false, kMatchPart, L"1.5"},
        // Exponents while typing.
        {L"1e", R, kPartial, true, false, kMatchWhole, L"1e"},
        {L"1e-", R, kPartial, true, false, kMatchWhole, L"1e-"},
        {L"1e5", R, kPartial, false, false, kMatchPart, L"1"},
        // Real numbers on OK.
        {L".", R, kWhole, false, false, kMatchNone, L""},
        {L"1.", R, kWhole, false, false, kMatchWhole, L"1."},
        {L".5", R, kWhole, false, false, kMatchWhole, L".5"},
        {L"1e5", R, kWhole, true, false, kMatchWhole, L"1e5"},
        {L"1e5", R, kWhole, false, false, kMatchNone, L""},
        {L"1e", R, kWhole, true, false, kMatchNone, L""},
        {L"-1e-5", R, kWhole, true, true, kMatchWhole, L"-1e-5"},
        {L"-1", R, kWhole, true, false, kMatchNone, L""},
        {L"-12,75", R, kWhole, true, true, kMatchWhole, L"-12,75"},
        {L"1,5e3", R, kWhole, true, true, kMatchWhole, L"1,5e3"},
        {L"1,000.5", R, kWhole, true, true, kMatchNone, L""},
        // Whole numbers never take a sign but "+", whatever the caller allows.
        {L"+", N, kPartial, true, true, kMatchNone, L""},
        {L"-3", N, kPartial, true, true, kMatchPart, L"3"},
        {L"12.5", N, kPartial, false, false, kMatchPart, L"12"},
        {L"+12", N, kWhole, false, true, kMatchWhole, L"+12"},
        {L"-12", N, kWhole, false, true, kMatchNone, L""},
        // Numeric dates.
        {L"12/31/9", kValidateDate0, kPartial, false, false, kMatchWhole, L"12/31/9"},
        {L"123", kValidateDate0, kPartial, false, false, kMatchPart, L"12"},
        {L"12/31/99/", kValidateDate0, kPartial, false, false, kMatchPart, L"12/31/99"},
        {L"12/31/99", kValidateDate0, kWhole, false, false, kMatchWhole, L"12/31/99"},
        {L"13/01/99", kValidateDate0, kWhole, false, false, kMatchNone, L""},
        {L"1/1/2016", kValidateDate0, kWhole, false, false, kMatchNone, L""},
        {L"0/1/99", kValidateDate0, kWhole, false, false, kMatchNone, L""},
        {L"31/12/99", kValidateDate2, kWhole, false, false, kMatchWhole, L"31/12/99"},
        {L"99/12/31", kValidateDate4, kWhole, false, false, kMatchWhole, L"99/12/31"},
        {L"12/31/99", kValidateDate2, kWhole, false, false, kMatchNone, L""},
        // Times; the ranges reach 24 and 60.
        {L"24:60:60", kValidateTime0, kWhole, false, false, kMatchWhole, L"24:60:60"},
        {L"25:00:00", kValidateTime0, kWhole, false, false, kMatchNone, L""},
        {L"12:3", kValidateTime0, kPartial, false, false, kMatchWhole, L"12:3"},
        {L"12:30:4x", kValidateTime0, kPartial, false, false, kMatchPart, L"12:30:4"},
        {L"12:30:", kValidateTime1, kPartial, false, false, kMatchPart, L"12:30"},
        {L"59:59", kValidateTime2, kWhole, false, false, kMatchWhole, L"59:59"},
        // Dates with a time of hours and minutes.
        {L"12/31/99 13:45", kValidateDateTime0, kWhole, false, false, kMatchWhole, L"12/31/99 13:45"},
        {L"12/31/99 13:45:10", kValidateDateTime0, kWhole, false, false, kMatchNone, L""},
        {L"12/31/99 1", kValidateDateTime0, kPartial, false, false, kMatchWhole, L"12/31/99 1"},
        {L"12/31/99 13:45:", kValidateDateTime0, kPartial, false, false, kMatchPart, L"12/31/99 13:45"},
        // Month names: anything while typing, the form on OK, in either case.
        {L"Ja", kValidateDate1, kPartial, false, false, kMatchWhole, L"Ja"},
        {L"zz!", kValidateDateTime3, kPartial, false, false, kMatchWhole, L"zz!"},
        {L"Jan-5-99", kValidateDate1, kWhole, false, false, kMatchWhole, L"Jan-5-99"},
        {L"jan-5-99", kValidateDate1, kWhole, false, false, kMatchWhole, L"jan-5-99"},
        {L"JAN-05-99", kValidateDate1, kWhole, false, false, kMatchWhole, L"JAN-05-99"},
        {L"Jab-5-99", kValidateDate1, kWhole, false, false, kMatchNone, L""},
        {L"5-dec-99", kValidateDate3, kWhole, false, false, kMatchWhole, L"5-dec-99"},
        {L"99-Feb-28 10:30", kValidateDateTime5, kWhole, false, false, kMatchWhole, L"99-Feb-28 10:30"},
        // No check: any non-empty text.
        {L"anything", kValidateNone, kWhole, false, false, kMatchWhole, L"anything"},
        {L"x", EValidateNumericType(40), kPartial, false, false, kMatchWhole, L"x"},
    };
    for (const SCheckCase& c : cases)
        Expect(c);
}

TEST_F(GNumericFormatValidatorTest, Checks_WithTheCommaOfTheNumberLocale)
{
    // Has to come before FreshValidator, since the validator takes the separator when it is built.
    UseCommaDecimalSeparator();
    FreshValidator();
    // The comma and the period rows expect the same results as under the point locale: the setting
    // must not take either character away, nor let a comma into a whole number.
    const SCheckCase cases[] = {
        {L"1,5", R, kPartial, false, false, kMatchWhole, L"1,5"},
        // The period reads in any language.
        {L"1.5", R, kPartial, false, false, kMatchWhole, L"1.5"},
        {L",", R, kPartial, false, false, kMatchWhole, L","},
        {L"1,5", R, kWhole, true, true, kMatchWhole, L"1,5"},
        {L"1.5", R, kWhole, true, true, kMatchWhole, L"1.5"},
        {L",5e-3", R, kWhole, true, true, kMatchWhole, L",5e-3"},
        // Whole numbers and dates do not care.
        {L"12,5", N, kPartial, false, false, kMatchPart, L"12"},
        {L"12/31/99", kValidateDate0, kWhole, false, false, kMatchWhole, L"12/31/99"},
    };
    for (const SCheckCase& c : cases)
        Expect(c);
}

TEST_F(GNumericFormatValidatorTest, MonthAlternation_BracketsEachCaseUntilACaselessCharacter)
{
    // The 29 characters are the three that open the group, then twice a month of twelve characters
    // with its bar: 3 + 13 + 13.
    EXPECT_EQ(FreshValidator()->GetMonthAlternation().substr(0, 29), L"(?:[Jj][Aa][Nn]|[Ff][Ee][Bb]|");
    // Replaces the third month name, as the names count from 0. It must be in place before the
    // validator is rebuilt on the next line, because the alternation is made from the names at
    // that time.
    StResourceText march(L"IDSX_SHORT_MONTH_NAME2", cppstring(L"M.r"));
    const cppstring sAlternation = FreshValidator()->GetMonthAlternation();
    // From the name with a point on, the names stand as they are, unescaped.
    EXPECT_NE(sAlternation.find(L"[Ff][Ee][Bb]|M.r|Apr|"), cppstring::npos) << std::wstring(sAlternation);
    // December has no character without case in it, yet it is not bracketed: one such character in
    // March switches the bracketing off for all the months after it.
    EXPECT_EQ(sAlternation.substr(sAlternation.size() - 4), L"Dec)");
    // The point keeps its meaning in the expression: any character in its place.
    cppstring sAccepted;
    // "Mar" fits M.r, with the point standing for the "a". "mar" fails because the M is no longer
    // bracketed and so matches only as a capital.
    EXPECT_EQ(GNumericFormatValidator::GetNumericValidator()->ValidatePartialOrComplete(
                  L"Mar-1-99", kValidateDate1, &sAccepted, false, false, false),
              kMatchWhole);
    EXPECT_EQ(GNumericFormatValidator::GetNumericValidator()->ValidatePartialOrComplete(
                  L"mar-1-99", kValidateDate1, &sAccepted, false, false, false),
              kMatchNone);
}

TEST_F(GNumericFormatValidatorTest, LongText_IsJudgedByItsFirstCharactersWithoutOverflowingTheStack)
{
    FreshValidator();
    GNumericFormatValidator* pValidator = GNumericFormatValidator::GetNumericValidator();
    // Far longer than the limit. Common std::wregex implementations recurse as they match, so
    // handing them all of this text could exhaust the stack.
    const cppstring sDigits(100000, L'7');
    cppstring sAccepted;
    // While typing, the first kMaxCheckedLength digits are kept as a partial match. On OK the same
    // text is refused, since what lies past the limit was never checked.
    EXPECT_EQ(pValidator->ValidatePartialOrComplete(sDigits, R, &sAccepted, true, true, true), kMatchPart);
    EXPECT_EQ(sAccepted, cppstring(GNumericFormatValidator::kMaxCheckedLength, L'7'));
    EXPECT_EQ(pValidator->ValidatePartialOrComplete(sDigits, R, &sAccepted, false, true, true), kMatchNone);
    EXPECT_EQ(sAccepted, L"");
    const cppstring sAny(100000, L'x');
    // The limit applies only where an expression is matched: without a check, all 100000
    // characters come back.
    EXPECT_EQ(pValidator->ValidatePartialOrComplete(sAny, kValidateNone, &sAccepted, true, false, false),
              kMatchWhole);
    EXPECT_EQ(sAccepted, sAny);
    // The cut alone does not make a partial match; the characters before the limit must fit as
    // well, and here the first one already fails.
    EXPECT_EQ(pValidator->ValidatePartialOrComplete(sAny, R, &sAccepted, true, false, false), kMatchNone);
    // Exactly the limit is still checked whole.
    const cppstring sLimit(GNumericFormatValidator::kMaxCheckedLength, L'3');
    EXPECT_EQ(pValidator->ValidatePartialOrComplete(sLimit, N, &sAccepted, false, false, false), kMatchWhole);
}

TEST_F(GNumericFormatValidatorTest, ParametersKeepSignAndExponentForRealNumbersOnly)
{
    GNumericFormatValidator* pValidator = FreshValidator();
    // The expression is handed out by reference to a stored object, so equal addresses show that
    // it is not built again for each call. The comparisons below rely on this.
    EXPECT_EQ(&pValidator->GetExpressionToMatch(), &pValidator->GetExpressionToMatch());
    // All three flags are turned from true to false between the two calls, and the same expression
    // object is expected: for whole numbers they make no difference.
    pValidator->SetValidationParameters(N, true, true, true);
    const std::wregex* pWhole = &pValidator->GetExpressionToMatch();
    pValidator->SetValidationParameters(N, false, false, false);
    EXPECT_EQ(&pValidator->GetExpressionToMatch(), pWhole);
    pValidator->SetValidationParameters(R, true, true, true);
    const std::wregex* pNeg = &pValidator->GetExpressionToMatch();
    // Only the last flag changes here, and for real numbers that alone must select another
    // expression.
    pValidator->SetValidationParameters(R, true, true, false);
    EXPECT_NE(&pValidator->GetExpressionToMatch(), pNeg);
}

// m_bDrop asks for an unfinished exponent to be removed; it has no effect on how the comma is
// read.
struct SInterpretCase
{
    const wchar_t* m_pText;
    EValidateNumericType m_eType;
    bool m_bDrop;
    const wchar_t* m_pExpected;
};

// An exponent counts as unfinished when no digit follows the "e" or its sign: "1.5e-" becomes
// "1.5" while "1.5e-3" stays. Without a number in front nothing is removed, so "e" stays "e". Both
// changes can meet in one text: "7,5e" loses the "e" and becomes "7.5". Whole numbers pass through
// as they are, exponent and comma included.
TEST(GNumericFormatValidatorInterpretTest, UnfinishedExponentIsDroppedAndTheCommaReadsAsThePoint)
{
    // From "7,5" on: a real number's comma goes to the conversion as the period; other kinds keep it.
    const SInterpretCase cases[] = {
        {L"1.5e", R, true, L"1.5"},  {L"1.5e-", R, true, L"1.5"},     {L"1.5E+", R, true, L"1.5"},
        {L"1.5E", R, true, L"1.5"},  {L"1.5e-3", R, true, L"1.5e-3"}, {L"2e10", R, true, L"2e10"},
        {L"e5", R, true, L"e5"},     {L"e", R, true, L"e"},           {L"1.5e", R, false, L"1.5e"},
        {L"1.5e", N, true, L"1.5e"}, {L"12", R, true, L"12"},         {L"7,5", R, true, L"7.5"},
        {L"7,5e", R, true, L"7.5"},  {L"7,5", R, false, L"7.5"},      {L"7,5", N, true, L"7,5"},
    };
    for (const SInterpretCase& c : cases)
    {
        // A starting value that no row expects, so an output left unwritten shows up as a failure.
        cppstring sOut = L"unset";
        GNumericFormatValidator::InterpretValidatedText(c.m_eType, c.m_pText, sOut, c.m_bDrop, false);
        EXPECT_EQ(sOut, c.m_pExpected) << std::wstring(c.m_pText);
    }
}

TEST_F(GNumericFormatValidatorTest, ColumnTypes_FromDataTypeAndFormatPosition)
{
    // The position of a format among the resource texts decides the type, so the texts are fixed
    // here and the result does not hang on the wording of the real resources.
    StResourceText date0(L"IDSX_TIME_OF_DAY_FORMAT_DATE", cppstring(L"MM/DD/YY"));
    StResourceText date1(L"IDSX_TIME_OF_DAY_FORMAT_DATE1", cppstring(L"Mmm-DD-YY"));
    StResourceText dateLast(L"IDSX_TIME_OF_DAY_FORMAT_DATE_LAST", cppstring(L""));
    StResourceText dateTime0(L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME", cppstring(L"MM/DD/YY hh:mm"));
    StResourceText dateTimeLast(L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME_LAST", cppstring(L""));
    StResourceText time0(L"IDSX_TIME_OF_DAY_FORMAT_TIME", cppstring(L"hh:mm:ss"));
    StResourceText timeLast(L"IDSX_TIME_OF_DAY_FORMAT_TIME_LAST", cppstring(L""));
    // The data type picks the list of formats and the column's format is looked up in that list
    // alone: "MM/DD/YY" gives kValidateDate0 for a date column but kValidateNone for a time
    // column. "YYYY" matches no date format and so gets no check either. Number and text columns
    // are decided without a format.
    const std::pair<EColumnDataType, const wchar_t*> columns[] = {
        {kColumnDataTypeNumbers, L""},      {kColumnDataTypeText, L""},
        {kColumnDataTypeDate, L"MM/DD/YY"}, {kColumnDataTypeDate, L"Mmm-DD-YY"},
        {kColumnDataTypeDate, L"YYYY"},     {kColumnDataTypeDateAndTime, L"MM/DD/YY hh:mm"},
        {kColumnDataTypeTime, L"hh:mm:ss"}, {kColumnDataTypeTime, L"MM/DD/YY"},
    };
    // Runs parallel to the columns above, entry by entry. The loop is bounded by the columns only,
    // so a column added there needs its result at the same place here.
    const EValidateNumericType expected[] = {R,
                                             kValidateNone,
                                             kValidateDate0,
                                             kValidateDate1,
                                             kValidateNone,
                                             kValidateDateTime0,
                                             kValidateTime0,
                                             kValidateNone};
    for (std::size_t n = 0; n < std::size(columns); ++n)
    {
        GColumn column(nullptr);
        column.m_eDataType = columns[n].first;
        column.m_sTimeOfDayFormat = columns[n].second;
        // The index is printed on failure, as the pairs have no label to tell the rows apart.
        EXPECT_EQ(GNumericFormatValidator::GetNumericFormatTypeForValidation(&column), expected[n]) << n;
    }
}
} // namespace
