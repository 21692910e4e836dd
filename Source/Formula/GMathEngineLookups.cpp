// Functions that reach beyond their own rows: columns of one name across data sets, the data sets that
// hold a name, curve fits shown on graphs, and a column shifted by whole rows.
#include "Formula/GMathEngine.h"

#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "Formula/GFunctionModel.h"
#include "Formula/GMathEngineArguments.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace MathArguments;

namespace
{
GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

// The result is null for the ID 0, for an ID that finds no object and for an object that is not a
// column. The functions below turn that into a bad column name error.
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// The document's curve-fit helpers, page after page in page order.
std::vector<uint64_t> CurveFitHelperIDs()
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    return pDocument != nullptr ? pDocument->GetDeepOfType(kStdObjectTypePageHelperDataCurveFit)
                                : std::vector<uint64_t>();
}
} // namespace

// Only the name of the given column matters: the cells of every column bearing that name are
// appended one column after another, in the order GetColumnIDs lists them.
GTreeValue GMathEngine::tv_analysis(uint64_t nColumnID, const GTreeValue& firstRow, const GTreeValue& lastRow)
{
    constexpr const wchar_t* kName = L"IDSX_analysis";
    GColumn* pNamed = ColumnOf(nColumnID);
    GDataWorld* pWorld = DataWorld();
    if (pNamed == nullptr || pWorld == nullptr)
        return RejectArgument(L"IDSX_BAD_COLUMN_NAME", L"IDSX_FIRST", kName, 0.0);
    if (!firstRow.m_bIsNumber)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE_INTEGER", L"IDSX_SECOND_NUM", kName, 0.0);
    if (!lastRow.m_bIsNumber)
        return RejectArgument(L"IDSX_ARGUMENT_CANNOT_BE_NEGATIVE", L"IDSX_THIRD", kName, 0.0);

    // Rows count from 1; a first row below 1 reads as 1.
    const uint64_t s = GUtils::ConvertRealToSizeT(firstRow.m_fNumber - 1.0);
    // A last row of zero or less means up to the end of each column, and then nothing is padded. A
    // first row of 3 and a last row of 5 become the indices 2 and 4.
    const bool bToRequestedEnd = lastRow.m_fNumber > 0.0;
    const uint64_t e =
        bToRequestedEnd ? GUtils::ConvertRealToSizeT(lastRow.m_fNumber - 1.0) : GColumn::kEndOfColumn;
    // Rows asked for beyond a column are padded: so many rows in every column must fit a column.
    const uint64_t nLow = std::min(s, e);
    // The two rows may be given in either order, so the width is taken from the smaller to the
    // larger: 5 and 3 ask for the same three rows as 3 and 5.
    const uint64_t nHigh = std::max(s, e);
    const std::vector<uint64_t> vIDs = pWorld->GetColumnIDs(pNamed->GetName());
    // The product is formed in doubles so that a huge request cannot wrap round to a small number:
    // 1000 rows from 3 columns are tested as 3000. An open end is exempt, since its end index is a
    // marker and not a row count.
    if (bToRequestedEnd &&
        !IsWithinRowLimit((static_cast<double>(nHigh - nLow) + 1.0) * static_cast<double>(vIDs.size())))
        return RejectTooManyRows(L"IDSX_THIRD", kName, 0.0);

    std::vector<double> vOut;
    for (uint64_t nID : vIDs)
    {
        const GColumn* pColumn = ColumnOf(nID);
        if (pColumn == nullptr)
            continue;
        // Each column starts from fresh copies because ValidateCellRange receives pointers and may
        // change them; a range cut for one short column must not carry over to the next.
        uint64_t nFirst = s;
        uint64_t nLast = e;
        if (pColumn->GetNumCells() == 0 || !pColumn->ValidateCellRange(&nFirst, &nLast))
        {
            // A column with no usable cells still fills its whole block with NaN when an end was
            // requested, so the blocks of later columns stay at their expected places.
            if (bToRequestedEnd)
                vOut.insert(vOut.end(), nHigh - nLow + 1, kNaN);
            continue;
        }
        for (uint64_t i = nFirst; i <= nLast; ++i)
        {
            double fValue = kNaN;
            pColumn->GetValidCellValue(i, &fValue, true);
            // A cell that is not valid gives NaN whatever the call before left in fValue, so every
            // index in the range adds exactly one row.
            vOut.push_back(pColumn->IsCellValidValue(i) ? fValue : kNaN);
        }
        // This tops up a column that ends early. If indices 2 to 4 were asked for and the range
        // was cut to end at 3, two values are followed by 4 - 3 = 1 NaN.
        if (bToRequestedEnd && nHigh > nLast)
            vOut.insert(vOut.end(), nHigh - nLast, kNaN);
    }
    return GTreeValue(std::move(vOut));
}

GTreeValue GMathEngine::tv_dataSets(uint64_t nColumnID)
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, "tv_dataSets", __LINE__, L"");
    GColumn* pNamed = ColumnOf(nColumnID);
    if (pNamed == nullptr || pWorld == nullptr)
        return RejectArgument(L"IDSX_BAD_COLUMN_NAME", L"IDSX_FIRST", L"IDSX_dataSets", 0.0);
    GTreeValue result(std::vector<double>{});
    // The result is a column of texts: its number vector stays empty and the data set names go
    // into m_vTexts.
    result.m_bIsText = true;
    for (uint64_t nID : pWorld->GetChildIDVector())
    {
        GDataSet* pSet = pWorld->GetDataSet(nID);
        if (pSet == nullptr)
            continue;
        // The match is by name and not by ID, so a set counts when it has its own column of that
        // name.
        if (pSet->GetColumn(pNamed->GetName()) != nullptr)
            result.m_vTexts.push_back(pSet->GetName());
    }
    return result;
}

GTreeValue GMathEngine::tv_ElectrophoresisInterpolate(uint64_t nXColumnID, uint64_t nYColumnID,
                                                      const GTreeValue& values)
{
    if (!IsColumn(values))
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_THIRD",
                              L"IDSX_ElectrophoresisInterpolate", 0.0);
    // The message queue stays undelivered: a queued delete could destroy this evaluation's source, tree
    // or columns. The fits are used as they stand.
    std::vector<double> vOut;
    for (uint64_t nID : CurveFitHelperIDs())
    {
        GPageServices& pages = GPageServices::Get();
        // Both columns must match, the trace against y and the base against x; a fit of the same y
        // column against another x is passed over.
        if (pages.GetHelperTraceColumnID(nID) != nYColumnID || pages.GetHelperBaseColumnID(nID) != nXColumnID)
            continue;
        if (const GFunctionModel* pModel = pages.GetCurveFitModel(nID))
        {
            vOut.reserve(values.m_vNumbers.size());
            for (double x : values.m_vNumbers)
                vOut.push_back(pModel->CalculateValue(x));
        }
        // The first helper that matches settles the result, even when it has no model. The column
        // is then empty, as it is when no helper matches.
        break;
    }
    return GTreeValue(std::move(vOut));
}

GTreeValue GMathEngine::tv_Value(const GTreeValue& offset, const GTreeValue& values)
{
    constexpr const wchar_t* kName = L"IDSX_Value";
    // The comparison is negated so that NaN, which equals nothing, is refused as well. An infinite
    // offset passes here and is cut to the 32-bit range below.
    if (!offset.m_bIsNumber || !(std::floor(offset.m_fNumber) == offset.m_fNumber))
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_INTEGER", L"IDSX_FIRST", kName, 0.0);
    if (!IsColumn(values))
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_SECOND_NUM", kName, 0.0);
    // The offset as a 32-bit whole number, added in 64 bits so that no sum wraps.
    const double fClamped =
        std::clamp(offset.m_fNumber, static_cast<double>(std::numeric_limits<int32_t>::min()),
                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    // The clamp has to come before this cast, because converting a double outside the target's
    // range is undefined.
    const int64_t nOffset = static_cast<int32_t>(fClamped);
    const std::vector<double>& v = values.m_vNumbers;
    std::vector<double> vOut(v.size(), kNaN);
    const int64_t n = static_cast<int64_t>(v.size());
    for (int64_t i = 0; i < n; ++i)
    {
        // A positive offset reads from later rows and a negative one from earlier rows. Values 5,
        // 6, 7 give 6, 7, NaN with offset 1 and NaN, 5, 6 with offset -1.
        const int64_t j = i + nOffset;
        if (j >= 0 && j < n)
            vOut[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(j)];
    }
    return GTreeValue(std::move(vOut));
}
