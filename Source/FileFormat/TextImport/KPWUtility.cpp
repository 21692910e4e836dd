/*
 * Translates by table lookup and text replacement. For a calculated column, the function name
 * picks a template, the template's numbered placeholders are filled from the source's coefficients
 * and input columns, and the finished text goes back to the source through SetEquation. For a
 * curve fit, the model is compared whole with a second table, and a model not found there goes
 * through the letter rewrite. Nothing is kept between calls: the tables are constant, and the
 * results live in the source or in the returned string.
 */
#include "FileFormat/TextImport/KPWUtility.h"

#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{
using STranslation = std::pair<const wchar_t*, const wchar_t*>;

// The sibling's functions and their equations; "@n@" is the n-th input, "#n#" the n-th coefficient.
// An empty equation: the function has no equivalent here. First match wins.
const STranslation kPM4_Formula_Data[] = {
    {L"XaddA()", L"@1@+#1#"},
    {L"XsubA()", L"@1@-#1#"},
    {L"AsubX()", L"#1#-@1@"},
    {L"XdotA()", L"@1@*#1#"},
    {L"XdivA()", L"@1@/#1#"},
    {L"AdivX()", L"#1#/@1@"},
    {L"AdotXaddB()", L"#1#*@1@+#2#"},
    {L"QUADRATIC()", L"#1#*@1@^2+#2#*@1@+#3#"},
    {L"CUBIC()", L"#1#*@1@^3+#2#*@1@^2+#3#*@1@+#4#"},
    {L"AdotBdotX()", L"#1#*#2#*@1@"},
    {L"AdotXpowB()", L"#1#*@1@^#2#"},
    {L"AdotBdotXpowC()", L"#1#*#2#*@1@^#3#"},
    {L"AdivXpowB()", L"#1#/@1@^#2#"},
    {L"AdivBaddX()", L"#1#/(#2#+@1@)"},
    {L"XaddY()", L"@1@+@2@"},
    {L"XsubY()", L"@1@-@2@"},
    {L"XdotY()", L"@1@*@2@"},
    {L"XdivY()", L"@1@/@2@"},
    {L"sqrtXXaddYYaddZZ()", L"sqrt(@1@^2+@2@^2+@3@^2)"},
    {L"AabsX()", L"#1#*abs(@1@)"},
    {L"AlnX()", L"#1#*ln(@1@)"},
    {L"AlogX()", L"#1#*log(@1@)"},
    {L"AsublogX()", L"#1#-log(@1@)"},
    {L"log100divX()", L"log(100/@1@)"},
    {L"AeX()", L"#1#*exp(@1@)"},
    {L"AeCdotXaddB()", L"#1#*exp(-#3#*@1@)+#2#"},
    {L"Adot10powX()", L"#1#*10^@1@"},
    {L"AsinX()", L"#1#*sin(@1@)"},
    {L"AcosX()", L"#1#*cos(@1@)"},
    {L"AtanX()", L"#1#*tan(@1@)"},
    {L"AarcsinX()", L"#1#*arcsin(@1@)"},
    {L"AarccosX()", L"#1#*arccos(@1@)"},
    {L"AarctanX()", L"#1#*arctan(@1@)"},
    {L"DaddAsinBdotXaddC()", L"#1#*sin(#2#*@1@+#3#)+#4#"},
    {L"DaddAcosBdotXaddC()", L"#1#*cos(#2#*@1@+#3#)+#4#"},
    {L"BaddAcosXpow2()", L"#1#*cos(@1@^2)+#2#"},
    {L"derivative()", L"derivative(@1@,@2@)"},
    {L"secondDerivative()", L"secondDerivative(@1@,@2@)"},
    {L"derivativeTimeShift()", L"derivativeTimeShift(@1@,@2@)"},
    {L"secondDerivativeTimeShift()", L"secondDerivativeTimeShift(@1@,@2@)"},
    {L"XdivYsubZ()", L"@1@/@2@-@3@"},
    {L"integralStandard()", L""},
    {L"lowPassFilter()", L""},
    {L"highPassFilter()", L""},
    {L"bandPassFilter()", L""},
    {L"bandStopFilter()", L""},
    {L"timeDecayFilter()", L""},
    {L"beatsPerMinute()", L""},
    {L"integral()", L""},
    {L"systolic()", L""},
    {L"diastolic()", L""},
    {L"pulse()", L""},
    {L"meanArterialPressure()", L""},
    {L"resistance()", L""},
    {L"power()", L""},
    {L"energy()", L""},
    {L"BlockedToBlocked()", L""},
    {L"BlockedToUnblocked()", L""},
    {L"PendulumPeriod()", L""},
    {L"stepColumnBased()", L""},
    {L"BlockedToUnblockedMidTimes()", L""},
    {L"", L""},
};

// The sibling's fit models and this program's fit equations, ended by an empty model. The fitted
// exponent and the single coefficient of the logarithm are kept as the sibling file holds them.
const STranslation kPM4_Fit_Data[] = {
    {L"%A*%X", L"A*x"},
    {L"%A*%X+%B", L"A*x+B"},
    {L"%A*%X^2+%B*%X+%C", L"A*x^2+B*x+C"},
    {L"%A*%X^%B", L"A*x^B"},
    {L"%A/%X", L"A/x"},
    {L"%A/%X^%B", L"A/x^B"},
    {L"%A*exp(-%C*%X)+%B", L"A*exp(-C*x)+B"},
    {L"%A*ln(%X)", L"A*ln(x)"},
    {L"", L""},
};

// A mark on both sides keeps one number from matching inside another: n = 1 gives "#1#", which
// does not occur in "#10#".
cppstring Placeholder(wchar_t cMark, uint64_t n)
{
    return cppstring(1, cMark) + GTextUtils::Size_tToCPPString(n) + cppstring(1, cMark);
}
} // namespace

// Traced example: "AdotXaddB()" with the coefficients "2" and "5" and an input column named Time
// starts as "#1#*@1@+#2#", becomes "2*@1@+5" and ends as 2*"Time"+5.
void KPWUtility::FunctionStringToKXCalcColumnEquation(GCalcColumnSource* pSource)
{
    GDataWorld* pWorld = GApplicationServices::Get().GetRequiredDataWorld();
    // This runs before the lookup, so the output column belongs to the source even when the
    // function turns out to have no equation.
    if (GColumn* pOutput = pWorld->GetColumn(pSource->m_nOutputColumnID))
    {
        if (pOutput->m_nDataSourceID != pSource->GetID())
            pOutput->m_nDataSourceID = pSource->GetID();
    }

    const wchar_t* pTemplate = nullptr;
    for (const auto& [pName, pEquation] : kPM4_Formula_Data)
    {
        if (pSource->m_sTPFunctionName == pName)
        {
            pTemplate = pEquation;
            break;
        }
    }
    // Null means that the name is not in the table, an empty text that the table lists it without
    // an equation. An empty function name matches the closing entry and ends here too. In each
    // case the source keeps the equation it had.
    if (pTemplate == nullptr || *pTemplate == 0)
        return;
    cppstring sEquation = pTemplate;

    // Coefficients go in before column names, so a column whose name happens to contain "#1#" is
    // not changed by this loop.
    uint64_t n = 1;
    for (const cppstring& sCoefficient : pSource->m_vTPFunctionCoefficients)
    {
        // CPPStringToReal reads a text that is no number as 0, which would let it in.
        double fValue = 0.0;
        // Stopping, rather than skipping, keeps the later texts in their own places: with "2",
        // "abc" and "5" only "#1#" is filled, and 5 does not slide into "#2#". The finite test
        // also turns away texts that read as infinity or NaN.
        if (!GTextUtils::IsStringRealNumber(sCoefficient, &fValue) || !std::isfinite(fValue))
            break;
        sEquation = GTextUtils::StringReplace(sEquation, Placeholder(L'#', n), sCoefficient);
        ++n;
    }
    n = 1;
    // The number advances just for columns that exist: with the IDs 7, 99 and 8, where 99 names no
    // column, 7 fills "@1@" and 8 fills "@2@".
    for (const uint64_t nID : pSource->m_vTPFunctionColumnIDs)
    {
        const GColumn* pColumn = pWorld->GetColumn(nID);
        if (pColumn == nullptr)
            continue;
        sEquation =
            GTextUtils::StringReplace(sEquation, Placeholder(L'@', n), L"\"" + pColumn->GetName() + L"\"");
        ++n;
    }
    pSource->SetEquation(sEquation);
}

cppstring KPWUtility::CurveFitStringToKXCustomCurveFitString(const cppstring& sModel)
{
    for (const auto& [pModel, pEquation] : kPM4_Fit_Data)
    {
        // The closing entry is tested before the comparison, so an empty model does not match it
        // but goes on to the rewrite, which has nothing to replace in it.
        if (*pModel == 0)
            break;
        if (sModel == pModel)
            return pEquation;
    }
    return CustomCurveFitStringToKXCurveFitString(sModel);
}

cppstring KPWUtility::CustomCurveFitStringToKXCurveFitString(const cppstring& sModel)
{
    // The variable has to be replaced before the loop: the loop also passes through X and would
    // turn "%X" into the upper-case "X" of a coefficient. "%a*%X+%B" becomes "%a*x+%B" here and
    // "A*x+B" after the loop.
    cppstring sResult = GTextUtils::StringReplace(sModel, L"%X", L"x");
    sResult = GTextUtils::StringReplace(sResult, L"%x", L"x");
    for (wchar_t c = L'A'; c <= L'Z'; ++c)
    {
        const cppstring sUpper(1, c);
        sResult = GTextUtils::StringReplace(sResult, L"%" + sUpper, sUpper);
        sResult = GTextUtils::StringReplace(
            sResult, L"%" + cppstring(1, static_cast<wchar_t>(c - L'A' + L'a')), sUpper);
    }
    return sResult;
}
