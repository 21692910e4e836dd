/*
 * Builds the rejection messages for formula arguments and moves values between a column with
 * unusable rows and the compact arrays calculations work on. A rejection fills in a localised
 * template, leaves it in GTreeNode::ksError, replacing the previous message, and hands back a
 * fallback value for the caller to return. StripOutNANs and SpreadOverRows are a pair: the gap
 * counts recorded by the first tell the second where to put the NaN rows back.
 */
#include "Formula/GMathEngineArguments.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Formula/GMathEngine.h"
#include "Formula/GTreeNode.h"

#include <algorithm>
#include <cmath>

namespace MathArguments
{
void StoreArgumentError(const wchar_t* pArgumentKey, const wchar_t* pOrdinalKey,
                        const cppstring& sFunctionName)
{
    cppstring sMessage = QBXResourceStrings::StringValueForKey(pArgumentKey);
    GTextUtils::StringReplace(&sMessage,
                              QBXResourceStrings::StringValueForKey(L"IDSX_WRONG_ARGUMENT_NUMBER_SUB"),
                              QBXResourceStrings::StringValueForKey(pOrdinalKey));
    // The function name goes in last, so its text is not searched for the ordinal's placeholder.
    GTextUtils::StringReplace(&sMessage, QBXResourceStrings::StringValueForKey(L"IDSX_WRONG_ARGUMENT_SUB"),
                              sFunctionName);
    GTreeNode::ksError = sMessage;
}

GTreeValue RejectArgument(const wchar_t* pArgumentKey, const wchar_t* pOrdinalKey,
                          const wchar_t* pFunctionKey, double fInitial)
{
    StoreArgumentError(pArgumentKey, pOrdinalKey, QBXResourceStrings::StringValueForKey(pFunctionKey));
    return GTreeValue(fInitial);
}

bool IsWithinRowLimit(double fRows)
{
    // A NaN request compares false and is refused like one that is too large; negative requests
    // pass.
    return fRows <= GColumn::kTooManyCells;
}

GTreeValue RejectTooManyRows(const wchar_t* pOrdinalKey, const wchar_t* pFunctionKey, double fInitial)
{
    GTreeValue result = RejectArgument(L"IDSX_ARGUMENT_TOO_MANY_ROWS", pOrdinalKey, pFunctionKey, fInitial);
    // Edits the message RejectArgument has just stored, so it must run after that call.
    GTextUtils::StringReplace(&GTreeNode::ksError,
                              QBXResourceStrings::StringValueForKey(L"IDSX_ROW_LIMIT_SUB"),
                              GTextUtils::LongToCPPString(static_cast<int64_t>(GColumn::kTooManyCells)));
    return result;
}

std::vector<double> SpreadOverRows(std::vector<double> vKeptValues, const std::vector<uint64_t>& vGaps)
{
    // Nothing dropped: the kept rows are the rows.
    if (std::all_of(vGaps.begin(), vGaps.end(), [](uint64_t nGap) { return nGap == 0; }))
        return vKeptValues;
    std::vector<double> vRows;
    vRows.reserve(vKeptValues.size());
    // Kept values {5, 6} with gaps {1, 2} become NaN, 5, NaN, NaN, 6.
    for (std::size_t i = 0; i < vKeptValues.size(); ++i)
    {
        if (i < vGaps.size())
            vRows.insert(vRows.end(), vGaps[i], kNaN);
        vRows.push_back(vKeptValues[i]);
    }
    return vRows;
}
} // namespace MathArguments

void GMathEngine::StripOutNANs(const std::vector<double>& vX, const std::vector<double>& vY,
                               std::vector<double>* pXOut, std::vector<double>* pYOut,
                               std::vector<uint64_t>* pGaps)
{
    const bool bOutputs = pXOut != nullptr && pYOut != nullptr && pGaps != nullptr;
    GUtils::AssertPreamble(bOutputs, __FILE__, "StripOutNANs", __LINE__, L"");
    if (!bOutputs)
        return;
    const std::size_t n = std::min(vX.size(), vY.size());
    pXOut->reserve(pXOut->size() + n);
    pYOut->reserve(pYOut->size() + n);
    pGaps->reserve(pGaps->size() + n);
    // Counts the drops since the last kept row. Drops after the final kept row are recorded
    // nowhere, so a column spread back ends at its last kept value.
    uint64_t nDropped = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (!std::isfinite(vX[i]) || !std::isfinite(vY[i]))
        {
            ++nDropped;
            continue;
        }
        pXOut->push_back(vX[i]);
        pYOut->push_back(vY[i]);
        pGaps->push_back(nDropped);
        nDropped = 0;
    }
}
