// The wrapper's members that translate equations between the user's language and the English form the
// library parses, which is the formula engine's.
#include "Analysis/GQBXAnalysisWrapper.h"

#include "Analysis/Node.h"
#include "Base/GTextUtils.h"
#include "Formula/GMathEngine.h"
#include "Formula/GParser.h"

#include <string>

// User-defined equations keep the formula parser's stack limit, and every tree the fit library takes is one
// the formula parser takes too.
static_assert(kMaxEquationDepth <= GParser::kMaxTreeDepth);
static_assert(kMaxEquationStackEntries == GParser::kMaxStackEntries);

int32_t GQBXAnalysisWrapper::TestEquation(const cppstring& sEquation, const cppstring& sVariable,
                                          int32_t* pErrorPosition, bool bVerbose)
{
    QBXAnalysis_ParseResult result = Parse(sEquation, sVariable, bVerbose);
    // A failed parse's handle is none, whose release changes nothing.
    ReleaseHandle(&result.handle);
    if (pErrorPosition != nullptr)
        *pErrorPosition = result.errorPosition;
    return result.status;
}

QBXAnalysis_ParseResult GQBXAnalysisWrapper::Parse(const cppstring& sEquation, const cppstring& sVariable,
                                                   bool bVerbose)
{
    const std::string sEnglish =
        GTextUtils::ConvertUTF16WideStringToUTF8String(GMathEngine::TranslateEquationToEnglish(sEquation));
    return QBXAnalysis_parseEquation(
        sEnglish.c_str(), GTextUtils::ConvertUTF16WideStringToUTF8String(sVariable).c_str(), bVerbose);
}

cppstring GQBXAnalysisWrapper::GetPrettyEquationLocalized(uint64_t nHandle, const cppstring& sVariable,
                                                          bool bCompact, bool bFlag)
{
    return GMathEngine::TranslateEquationFromEnglish(
        GetPrettyEquationEnglish(nHandle, sVariable, bCompact, bFlag));
}
