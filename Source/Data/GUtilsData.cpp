// The members of GUtils that need the data model: the column's cell limit and the objects behind IDs.
#include "Base/GUtils.h"

#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Objects/GStdObject.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

namespace
{
// The value written with nPlaces decimals and read back, as the cells of a generated column hold it.
bool RoundTripFixed(double x, uint32_t nPlaces, double* pValue)
{
    std::wostringstream text;
    // A new stream takes the global locale, which may write a decimal comma or group digits; the
    // classic one writes the same text everywhere.
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(static_cast<int>(nPlaces)) << x;
    return GTextUtils::IsStringRealNumber(text.str(), pValue);
}
} // namespace

// Counts the values from fStart in steps of fStep that do not pass fEnd. For 0 to 10 by 3, n
// starts at 4, the value 12 passes the end and the result is 4: 0, 3, 6 and 9.
uint64_t GUtils::CalculateNumberOfDivisions(double fStart, double fEnd, double fStep)
{
    if (fEnd != fStart)
        fStep = std::copysign(fStep, fEnd - fStart);

    // Compared as a double before the cast, since casting a value too large for uint64_t is
    // undefined. A zero step between different ends divides to infinity and gets the cap.
    const double fCount = std::fabs((fStart - fEnd) / fStep) + 1.0;
    if (fCount >= GColumn::kTooManyCells)
        return static_cast<uint64_t>(GColumn::kTooManyCells);
    // Negated so that a NaN end or step gives 0 too, as equal ends do.
    if (!((fEnd - fStart) * fStep > 0.0))
        return 0;

    const uint32_t nPlaces = std::max(GetDecimalPlacesUsed(fStart), GetDecimalPlacesUsed(std::fabs(fStep)));
    // Truncation can start one low: 0.3 / 0.1 is just under 3 in doubles, so n starts at 3 and the
    // loop tries on from there.
    uint64_t n = static_cast<uint64_t>(std::fabs((fEnd - fStart) / fStep)) + 1;
    double fValue = 0.0;
    do
    {
        if (!RoundTripFixed(static_cast<double>(n) * fStep + fStart, nPlaces, &fValue))
            return n;
        ++n;
    } while (fStep > 0.0 ? fValue < fEnd + kRealMin : fValue > fEnd - kRealMin);
    // n stands one beyond the first index past the end; as indices start at 0, that index is the
    // count.
    return n - 1;
}

std::vector<uint64_t> GUtils::ResolveIDVector(const std::vector<uint64_t>* pIDs)
{
    std::vector<uint64_t> vResult;
    if (pIDs == nullptr)
        return vResult;
    auto addDataObject = [&vResult](uint64_t nID)
    {
        // Other types are dropped, so a data set inside a data set is not expanded; a repeated ID
        // keeps its first place.
        const EStdObjectType eType = GStdObject::GetStdObjectType(nID);
        if ((eType == kStdObjectTypeDataColumn || eType == kStdObjectTypeFunctionModel) &&
            std::find(vResult.begin(), vResult.end(), nID) == vResult.end())
            vResult.push_back(nID);
    };
    GDataWorld* pDataWorld = dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    for (uint64_t nID : *pIDs)
    {
        if (GStdObject::GetStdObjectType(nID) == kStdObjectTypeDataSet)
        {
            if (pDataWorld == nullptr)
                continue;
            for (uint64_t nMemberID : pDataWorld->GetObjectsInDataSetByType(nID, kStdObjectTypeNone))
                addDataObject(nMemberID);
        }
        else
        {
            addDataObject(nID);
        }
    }
    return vResult;
}

bool GUtils::IsOneColumnPerDataSet(const std::vector<uint64_t>* pIDs)
{
    AssertPreamble(pIDs != nullptr, __FILE__, __func__, __LINE__, cppstring());
    if (pIDs == nullptr)
        return true;
    std::vector<std::pair<uint64_t, uint64_t>> vSeen; // (column, data set)
    for (uint64_t nID : *pIDs)
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        const uint64_t nSetID = pColumn->GetParentID();
        for (const auto& [nOtherColumn, nOtherSet] : vSeen)
        {
            // A column listed twice is no conflict: IDs 5, 5 pass, while 5, 6 of one set fail.
            if (nOtherSet == nSetID && nOtherColumn != nID)
                return false;
        }
        vSeen.emplace_back(nID, nSetID);
    }
    return true;
}
