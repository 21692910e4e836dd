#include "Acquisition/ZIDIBrain.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Objects/GDocument.h"

cppstring ZIDIBrain::MakeEquationForCalcColumn(cppstring sEquation, const cppstring& sSensorColumnName,
                                               const cppstring& sDistanceUnits,
                                               const cppstring& sTimeColumnName,
                                               const std::vector<cppstring>& vCalcColumnNames,
                                               uint64_t nSourceID, unsigned long nChannelIndex)
{
    const cppstring sQuote = QBXResourceStrings::StringValueForKey(L"IDSX_QUOTE");
    auto Quoted = [&sQuote](const cppstring& sName) { return sQuote + sName + sQuote; };
    GTextUtils::StringReplace(&sEquation, QBXResourceStrings::StringValueForKey(L"IDSX_COLUMNID_SUB"),
                              Quoted(sSensorColumnName));
    GTextUtils::StringReplace(&sEquation, QBXResourceStrings::StringValueForKey(L"IDSX_T_SUB"),
                              Quoted(sTimeColumnName));
    const cppstring sCalcSub = QBXResourceStrings::StringValueForKey(L"IDSX_CC_SUB");
    for (size_t i = 0; i < vCalcColumnNames.size(); ++i)
        GTextUtils::StringReplace(&sEquation, sCalcSub + std::to_wstring(i), Quoted(vCalcColumnNames[i]));

    ZIDISource* pSource = GetSourceByID(nSourceID, true);
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source"))
        return sEquation;
    const cppstring sDistanceSub = QBXResourceStrings::StringValueForKey(L"IDSX_D_SUB");
    GDocument* pDocument = GDocument::GetCurrentDocument();
    if (pDocument != nullptr && pSource->IsChannelIndexDigital(nChannelIndex) &&
        (sDistanceSub.empty() || sEquation.find(sDistanceSub) != cppstring::npos))
    {
        const cppstring sConstant = pDocument->GetPhotogateConstantName();
        if (!sDistanceSub.empty())
            GTextUtils::StringReplace(&sEquation, sDistanceSub, sConstant);
        pDocument->AddMathConstant(
            sConstant, QBXResourceStrings::GetRealFromStringsFile(L"IDSX_QPG_DEFAULT_DISTANCE", 0.05),
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_QPG_DEFAULT_INCREMENT", 0.001), sDistanceUnits);
    }
    return sEquation;
}
