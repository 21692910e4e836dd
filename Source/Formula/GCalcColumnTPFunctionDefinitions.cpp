/*
 * Recognises the text of a calculated-column equation as one of a fixed set of shapes and turns it
 * into a template name plus its arguments. Small regular-expression segments are joined into one
 * pattern per table row. MatchTPDefinition walks the rows in order, stops at the first hit, takes
 * the name from the row or from the text of one captured group, and sorts the captured texts into
 * column names, coefficients and user parameters by what they look like. Row order and the
 * capturing groups inside the segments are therefore part of the behaviour.
 */
#include "Formula/GCalcColumnTPFunctionDefinitions.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"

#include <regex>
#include <utility>
#include <vector>

// The table below repeats these names as literals, so renaming a template means changing both
// places.
const cppstring kTPCalcColumnFunction_stepColumnBased = L"stepColumnBased()";
const cppstring kTPCalcColumnFunction_AdivX = L"AdivX()";
const cppstring kTPCalcColumnFunction_ScalarAccel = L"sqrtXXaddYYaddZZ()";

namespace
{
// -- Segments.
const cppstring kRegex_seg_Number =
    LR"re(([-+]?(?:\b[0-9]+(?:\.[0-9]*)?|\.[0-9]+\b)(?:[eE][-+]?[0-9]+\b)?))re";
// The quotes are inside the group, which is how a captured column is later told from a bare word.
// The class leaves out the quote itself, so one name cannot run across "X" + "Y". Inside it, +-\/
// is a range that also takes in the comma, hyphen and full stop.
const cppstring kRegex_seg_ColumnName = LR"re(("[\w\s\d+-\/\*]+"))re";
// Plain digits fit here too, so 1.5 matches this as well as the number segment. Operators are
// accepted as well: in k*2/"X" the single parameter is k*2.
const cppstring kRegex_seg_UserParameter = LR"re(([\w\d+-\/\*]+))re";
const cppstring kRegex_seg_TPFunction = LR"re(((?:abs|ln|log|exp|sin|cos|tan)\s*\())re";
const cppstring kRegex_seg_FunctionOfColumn =
    LR"re(\s*)re" + kRegex_seg_TPFunction + LR"re(\s*"(\w+)"\s*\))re";
const cppstring kRegex_seg_Multiply = LR"re(\s*\*\s*)re";
const cppstring kRegex_seg_Add = LR"re(\s*\+\s*)re";
const cppstring kRegex_seg_Divide = LR"re(\s*/\s*)re";
const cppstring kRegex_seg_Subtract = LR"re(\s*-\s*)re";
const cppstring kRegex_seg_Pow = LR"re(\s*\^\s*)re";
const cppstring kRegex_seg_Pow2 = LR"re(\s*\^2\s*)re";
const cppstring kRegex_seg_Pow3 = LR"re(\s*\^3\s*)re";
// The last number stands after the closing parenthesis, as in 2*exp(3*"X")+4; in the sine and
// cosine segment below, the added number is inside.
const cppstring kRegex_seg_EToPowerOfLinearFunction = LR"re(\s*exp\()re" + kRegex_seg_Number +
                                                      kRegex_seg_Multiply + kRegex_seg_ColumnName +
                                                      LR"re(\))re" + kRegex_seg_Add + kRegex_seg_Number;
const cppstring kRegex_seg_sinOrCosOfLinearFunction = LR"re(\s*(sin|cos)\()re" + kRegex_seg_Number +
                                                      kRegex_seg_Multiply + kRegex_seg_ColumnName +
                                                      kRegex_seg_Add + kRegex_seg_Number + LR"re(\))re";
const cppstring kRegex_seg_calculusFunction =
    LR"re(((?:derivative|secondDerivative|derivativeTimeShift|secondDerivativeTimeShift|integral)\())re";
const cppstring kRegex_seg_photogateFunction =
    LR"re(((?:BlockedToBlocked|BlockedToUnblocked|UnblockedToBlocked|UnblockedToUnblocked|BlockedMidTimes|BlockedToUnblockedMidTimes|UnblockedToBlockedMidTimes|UnblockedMidTimes)\())re";
const cppstring kRegex_seg_physiologyFunction =
    LR"re(((?:beatsPerMinute|systolic|diastolic|pulse|meanArterialPressure)\())re";
const cppstring kComma = LR"re(\s*,\s*)re";
const cppstring kEnd = LR"re(\)\s*$)re";

// How a row names its template: fixed, or by the text of one of its groups.
struct SPattern
{
    std::wregex regex;
    cppstring sTemplate;
    std::size_t nChoosingGroup; // 0: the template is fixed
    std::vector<std::pair<cppstring, cppstring>> vByGroup;
    cppstring sTrace;
};

const std::vector<std::pair<cppstring, cppstring>> kFunctionOfColumnTemplates = {
    {L"abs(", L"AabsX()"}, {L"ln(", L"AlnX()"},   {L"log(", L"AlogX()"}, {L"exp(", L"AeX()"},
    {L"sin(", L"AsinX()"}, {L"cos(", L"AcosX()"}, {L"tan(", L"AtanX()"}};

// Each name followed by "(" gives the template of the same name with "()".
std::vector<std::pair<cppstring, cppstring>> SameNames(std::initializer_list<const wchar_t*> names)
{
    std::vector<std::pair<cppstring, cppstring>> v;
    for (const wchar_t* pName : names)
        v.emplace_back(cppstring(pName) + L"(", cppstring(pName) + L"()");
    return v;
}

SPattern Fixed(const cppstring& sRegex, const wchar_t* pTemplate, const wchar_t* pTrace)
{
    return SPattern{std::wregex(sRegex), pTemplate, 0, {}, pTrace};
}

// nGroup counts the capturing groups of the whole joined pattern, from 1. In A * f(X) the number
// is group 1 and the function group 2; a capturing segment added in front would shift it.
SPattern ByGroup(const cppstring& sRegex, std::size_t nGroup,
                 std::vector<std::pair<cppstring, cppstring>> vByGroup, const wchar_t* pTrace)
{
    return SPattern{std::wregex(sRegex), cppstring(), nGroup, std::move(vByGroup), pTrace};
}

// N, C and U each add one capturing group, and groups are numbered from left to right, so
// coefficients reach the definition in the order they are written. Where two rows fit the same
// text, the earlier one wins.
std::vector<SPattern> MakePatterns()
{
    const cppstring& N = kRegex_seg_Number;
    const cppstring& C = kRegex_seg_ColumnName;
    const cppstring& U = kRegex_seg_UserParameter;
    const cppstring& Mul = kRegex_seg_Multiply;
    const cppstring& Add = kRegex_seg_Add;
    const cppstring& Div = kRegex_seg_Divide;
    const cppstring& Sub = kRegex_seg_Subtract;
    const cppstring& Pow = kRegex_seg_Pow;
    std::vector<SPattern> v;
    v.push_back(Fixed(L"^" + C + Add + N + L"$", L"XaddA()", L"Matched X + A"));
    v.push_back(Fixed(L"^" + N + Add + C + L"$", L"XaddA()", L"Matched A + X"));
    v.push_back(Fixed(L"^" + C + Sub + N + L"$", L"XsubA()", L"Matched X - A"));
    v.push_back(Fixed(L"^" + C + Mul + N + L"$", L"XdotA()", L"Matched X * A"));
    v.push_back(Fixed(L"^" + N + Mul + C + L"$", L"XdotA()", L"Matched A * X"));
    v.push_back(Fixed(L"^" + C + Div + N + L"$", L"XdivA()", L"Matched X / A"));
    v.push_back(Fixed(L"^" + N + Div + C + L"$", L"AdivX()", L"Matched A / X"));
    v.push_back(Fixed(L"^" + U + Div + C + L"$", L"AdivX()", L"Matched A / X - User Parameter"));
    v.push_back(Fixed(L"^" + N + Mul + C + Add + N + L"$", L"AdotXaddB()", L"Matched Linear"));
    // \2 must repeat the column captured by group 2, quotes included, and captures nothing itself.
    // So 2*"X"^2+3*"X"+1 gives one column, X, and the coefficients 2, 3 and 1; a different second
    // column fails this row.
    v.push_back(Fixed(L"^" + N + Mul + C + kRegex_seg_Pow2 + Add + N + Mul + LR"(\2)" + Add + N + L"$",
                      L"QUADRATIC()", L"Matched Quadratic"));
    v.push_back(Fixed(L"^" + N + Mul + C + kRegex_seg_Pow3 + Add + N + Mul + LR"(\2)" + kRegex_seg_Pow2 +
                          Add + N + Mul + LR"(\2)" + Add + N + L"$",
                      L"CUBIC()", L"Matched Cubic"));
    v.push_back(Fixed(L"^" + N + Mul + N + Mul + C + L"$", L"AdotBdotX()", L"Matched A * B * X"));
    v.push_back(Fixed(L"^" + N + Mul + C + Pow + N + L"$", L"AdotXpowB()", L"Matched A * X ^ B"));
    v.push_back(Fixed(L"^" + N + Div + C + Pow + N + L"$", L"AdivXpowB()", L"Matched A / X ^ B"));
    v.push_back(Fixed(L"^" + N + Div + LR"(\s*\(\s*)" + N + Add + C + LR"(\s*\)\s*)" + L"$", L"AdivBaddX()",
                      L"Matched A / B + X"));
    v.push_back(
        Fixed(L"^" + N + Mul + N + Mul + C + Pow + N + L"$", L"AdotBdotXpowC()", L"Matched A * B * X ^ C"));
    v.push_back(Fixed(L"^" + C + Add + C + L"$", L"XaddY()", L"Matched X + Y"));
    v.push_back(Fixed(L"^" + C + Sub + C + L"$", L"XsubY()", L"Matched X - Y"));
    v.push_back(Fixed(L"^" + C + Mul + C + L"$", L"XdotY()", L"Matched X * Y"));
    v.push_back(Fixed(L"^" + C + Div + C + L"$", L"XdivY()", L"Matched X / Y"));
    v.push_back(ByGroup(L"^" + N + Mul + kRegex_seg_FunctionOfColumn + L"$", 2, kFunctionOfColumnTemplates,
                        L"Matched A * f(X)"));
    // The 100 is matched but not captured, so only the column is passed on. The 10 in the row for
    // A * 10 ^ X is treated alike.
    v.push_back(Fixed(LR"(\s*log\(\s*100\s*/)" + C + LR"(\)\s*)", L"log100divX()", L"Matched log(100/X)"));
    v.push_back(Fixed(L"^" + N + Mul + kRegex_seg_EToPowerOfLinearFunction + L"$", L"AeCdotXaddB()",
                      L"Matched  A * exp(B * X + C)"));
    v.push_back(Fixed(L"^" + N + Mul + LR"(10\s*\^)" + C + L"$", L"Adot10powX()", L"Matched  A * 10 ^ X"));
    // Here the group holds just the word, since its segment keeps the parenthesis outside, so
    // these keys have no "(".
    v.push_back(ByGroup(L"^" + N + Mul + kRegex_seg_sinOrCosOfLinearFunction + Add + N, 2,
                        {{L"sin", L"DaddAsinBdotXaddC()"}, {L"cos", L"DaddAcosBdotXaddC()"}},
                        L"Matched A * sin/cos(B * X + C) + D"));
    v.push_back(Fixed(L"^" + N + Mul + LR"(cos\()" + C + LR"(\))" + Pow + LR"(\s*2\s*)" + Add + N,
                      L"BaddAcosXpow2()", L"Matched A * cos(X) ^ 2 + B"));
    v.push_back(ByGroup(L"^" + kRegex_seg_calculusFunction + C + kComma + C + kEnd, 1,
                        SameNames({L"derivative", L"secondDerivative", L"derivativeTimeShift",
                                   L"secondDerivativeTimeShift", L"integral"}),
                        L"Matched Calculus"));
    v.push_back(ByGroup(L"^" + kRegex_seg_photogateFunction + C + kComma + C + kComma + C + kEnd, 1,
                        SameNames({L"BlockedToBlocked", L"BlockedToUnblocked", L"UnblockedToBlocked",
                                   L"UnblockedToUnblocked", L"BlockedMidTimes", L"BlockedToUnblockedMidTimes",
                                   L"UnblockedToBlockedMidTimes", L"UnblockedMidTimes"}),
                        L"Matched Photogate"));
    v.push_back(Fixed(LR"(^(PendulumPeriod\())" + C + kComma + C + kEnd, L"PendulumPeriod()",
                      L"Matched Photogate - Pendulum period"));
    // stepColumnBased("X",1,k,2,3) yields the column X, the coefficients 1, 2 and 3, and the user
    // parameter k. The parameter class also accepts commas; the two numbers demanded after it are
    // what make it give the rest back.
    v.push_back(
        Fixed(LR"(^(stepColumnBased\())" + C + kComma + N + kComma + U + kComma + N + kComma + N + kEnd,
              L"stepColumnBased()", L"Matched Photogate - step column based"));
    // The two-argument beatsPerMinute has no template.
    v.push_back(ByGroup(L"^" + kRegex_seg_physiologyFunction + C + kComma + C + kEnd, 1,
                        SameNames({L"systolic", L"diastolic", L"pulse", L"meanArterialPressure"}),
                        L"Matched Physiology"));
    cppstring sBeats = LR"(^(beatsPerMinute\())" + C + kComma + C;
    for (int i = 0; i < 5; ++i)
        sBeats += kComma + N;
    v.push_back(Fixed(sBeats + kEnd, L"beatsPerMinute()", L"Matched Physiology - Beats per minute"));
    // Each of the six columns has its own group and the pairs are not compared, so columnNames
    // receives X, X, Y, Y, Z, Z for the scalar acceleration of X, Y and Z.
    v.push_back(Fixed(LR"(^sqrt\()" + C + Mul + C + Add + C + Mul + C + Add + C + Mul + C + LR"(\)$)",
                      L"sqrtXXaddYYaddZZ()", L"Matched sqrt(X^2+Y^2+Z^2) [scalar acceleration]"));
    return v;
}

const std::vector<SPattern>& Patterns()
{
    // Compiling the expressions is costly, so it happens once, at the first call. The vector does
    // not change afterwards, which keeps the pointer taken in MatchTPDefinition valid.
    static const std::vector<SPattern> vPatterns = MakePatterns();
    return vPatterns;
}
} // namespace

bool GCalcColumnTPFunctionDefinitions::MatchTPDefinition(const cppstring& sEquation,
                                                         STPCalcColumnDefinition* pDefinition)
{
    if (sEquation.size() > kMaxEquationLength)
        return false;
    std::wsmatch match;
    const SPattern* pFound = nullptr;
    for (const SPattern& pattern : Patterns())
        if (GTextUtils::qbx_regex_match(sEquation, match, pattern.regex))
        {
            pFound = &pattern;
            break;
        }
    if (pFound == nullptr)
        return false;
    GUtils::Trace(pFound->sTrace, __FILE__, __func__, __LINE__);
    cppstring sTemplate = pFound->sTemplate;
    // A text without an entry leaves the name empty while the call still returns true; the
    // two-argument beatsPerMinute ends up this way.
    if (pFound->nChoosingGroup != 0 && pFound->nChoosingGroup < match.size() &&
        match[pFound->nChoosingGroup].matched)
    {
        const cppstring sGroup = match[pFound->nChoosingGroup].str();
        for (const auto& [sText, sName] : pFound->vByGroup)
            if (sText == sGroup)
                sTemplate = sName;
    }
    // Without a definition the call is a plain test of the shape.
    if (pDefinition == nullptr)
        return true;
    pDefinition->functionName = sTemplate;
    const std::wregex columnName(L"^" + kRegex_seg_ColumnName + L"$");
    const std::wregex number(L"^" + kRegex_seg_Number + L"$");
    const std::wregex userParameter(L"^" + kRegex_seg_UserParameter + L"$");
    // Index 0 is the whole equation; it mixes quotes with other text and fits none of the three
    // tests. A group such as "derivative(" is dropped too, because of its parenthesis.
    for (std::size_t i = 0; i < match.size(); ++i)
    {
        cppstring sGroup = match[i].matched ? match[i].str() : cppstring();
        GUtils::Trace(sGroup, __FILE__, __func__, __LINE__);
        // The number test has to precede the parameter test, which accepts digits as well:
        // otherwise 1.5 would be stored as a user parameter.
        if (GTextUtils::qbx_regex_match(sGroup, columnName))
        {
            GTextUtils::TrimString(sGroup, L'"');
            pDefinition->columnNames.push_back(sGroup);
        }
        else if (GTextUtils::qbx_regex_match(sGroup, number))
            pDefinition->coefficients.push_back(GTextUtils::CPPStringToReal(sGroup));
        else if (GTextUtils::qbx_regex_match(sGroup, userParameter))
            pDefinition->userParameters.push_back(sGroup);
    }
    return true;
}
