// The column's cached extremes, automatic decimal places, nearest-value searches, row orders,
// generated values and the row numbers of text columns.
#include "Data/GColumn.h"

#include "Base/GException.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SRealPoint.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GMathEngine.h"
#include "Objects/GApplicationServices.h"

#include <cmath>
#include <new>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The object is looked up afresh on each call. The dynamic cast gives null when the registered
// object is absent or of another type, so callers have to test the result.
GDataWorld* DataWorld()
{
    return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
}

// The first key of a run of names and the run's length.
struct SNameRun
{
    const wchar_t* m_pFirstKey;
    uint64_t m_nCycle;
};

// Fills pRun only when it returns true. False means the type is not a run of names, which lets
// GenerateData use the call as one condition in its chain of types.
bool NameRunFor(EGenerateType eType, SNameRun* pRun)
{
    switch (eType)
    {
    case kGenerateMonthNames:
        *pRun = {L"IDSX_MONTH_NAME", 12};
        return true;
    case kGenerateShortMonthNames:
        *pRun = {L"IDSX_SHORT_MONTH_NAME", 12};
        return true;
    case kGenerateDayNames:
        *pRun = {L"IDSX_DAY_OF_WEEK_NAME", 7};
        return true;
    case kGenerateShortDayNames:
        *pRun = {L"IDSX_SHORT_DAY_OF_WEEK_NAME", 7};
        return true;
    default:
        return false;
    }
}
} // namespace

// ---- Cached extremes

void GColumn::RaisePlacesToFit(double fValue)
{
    // Precision is only ever raised here. With m_nPrecision at 2, a recommendation of 4 sets 4,
    // while 1 or a negative result changes nothing.
    const int32_t nPlaces = GTextUtils::RecommendedPrecisionForValue(fValue);
    if (nPlaces >= 0 && nPlaces > m_nPrecision)
    {
        SetPrecision(nPlaces);
        ClearCellCache();
    }
}

// Stores row indices along with the values. Cells 3, -1, 0, 3 give minimum -1 at index 1 and
// maximum 3 at index 0; both positive extremes are 3 at index 0, because zero does not count as
// positive.
void GColumn::RescanExtremes()
{
    // One pass for all four, without branches on the values: graphs ask for the extremes of whole
    // columns after every reset. Strict comparisons keep the first row that holds an extreme.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Starting from the opposite infinity lets the first finite number win both comparisons. The
    // index stays at kEndOfColumn until some row wins, and that is how the end of the method knows
    // that none did.
    double fMin = kInfinity;
    double fMax = -kInfinity;
    double fMinPositive = kInfinity;
    double fMaxPositive = -kInfinity;
    uint64_t nMin = kEndOfColumn;
    uint64_t nMax = kEndOfColumn;
    uint64_t nMinPositive = kEndOfColumn;
    uint64_t nMaxPositive = kEndOfColumn;
    const std::size_t nCount = m_vCells.size();
    for (std::size_t i = 0; i < nCount; ++i)
    {
        const GCell& cell = m_vCells[i];
        if (!cell.IsValidNumber())
            continue;
        const double v = cell.m_fValue;
        const bool bMin = v < fMin;
        const bool bMax = v > fMax;
        const bool bPositive = v > 0.0;
        // The single & evaluates both bools without the jump that && could bring into the loop.
        const bool bMinPositive = bPositive & (v < fMinPositive);
        const bool bMaxPositive = bPositive & (v > fMaxPositive);
        fMin = bMin ? v : fMin;
        nMin = bMin ? i : nMin;
        fMax = bMax ? v : fMax;
        nMax = bMax ? i : nMax;
        fMinPositive = bMinPositive ? v : fMinPositive;
        nMinPositive = bMinPositive ? i : nMinPositive;
        fMaxPositive = bMaxPositive ? v : fMaxPositive;
        nMaxPositive = bMaxPositive ? i : nMaxPositive;
    }
    auto store = [](SCachedExtreme& cache, double fValue, uint64_t nIndex)
    {
        if (nIndex == kEndOfColumn)
            cache.Reset();
        else
            cache = {fValue, nIndex};
    };
    store(m_CachedMin, fMin, nMin);
    store(m_CachedMax, fMax, nMax);
    store(m_CachedMinPositive, fMinPositive, nMinPositive);
    store(m_CachedMaxPositive, fMaxPositive, nMaxPositive);
}

// The argument has no effect: any request refreshes all four caches together, so they always
// describe the same cells.
void GColumn::SetCachedValidMin(bool)
{
    RescanExtremes();
}

void GColumn::SetCachedValidMax(bool)
{
    RescanExtremes();
}

// The cache passed in must be one of this column's four members, because RescanExtremes writes to
// the members and the result is then read back through the reference. Either output pointer may be
// null, and non-null ones are written even when the method returns false.
bool GColumn::GetCachedExtreme(SCachedExtreme& cache, double* pValue, uint64_t* pIndex)
{
    if (cache.IsStale())
        RescanExtremes();
    if (pValue != nullptr)
        *pValue = cache.m_fValue;
    if (pIndex != nullptr)
        *pIndex = cache.m_nIndex;
    // A finite cached value is what counts as found.
    return std::isfinite(cache.m_fValue);
}

bool GColumn::GetValidMin(double* pValue, uint64_t* pIndex, bool bPositiveOnly)
{
    return GetCachedExtreme(bPositiveOnly ? m_CachedMinPositive : m_CachedMin, pValue, pIndex);
}

bool GColumn::GetValidMax(double* pValue, uint64_t* pIndex, bool bPositiveOnly)
{
    return GetCachedExtreme(bPositiveOnly ? m_CachedMaxPositive : m_CachedMax, pValue, pIndex);
}

// The two modes treat pRange differently when the column has no valid number: without errors it is
// still written, with errors it is left untouched. Callers should rely on the return value before
// reading the range.
bool GColumn::GetValidMinMax(SRealPoint* pRange, bool bWithErrors)
{
    if (!bWithErrors)
    {
        double fMin = kNaN;
        double fMax = kNaN;
        const bool bFound = GetValidMin(&fMin, nullptr, false);
        GetValidMax(&fMax, nullptr, false);
        if (pRange != nullptr)
        {
            pRange->x = fMin;
            pRange->y = fMax;
        }
        return bFound;
    }

    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, "GetValidMinMax", __LINE__, cppstring());
    GColumn* pErrorColumn = pWorld != nullptr ? pWorld->GetColumn(m_nErrorColumnID) : nullptr;
    bool bFound = false;
    double fLow = kNaN;
    double fHigh = kNaN;
    // The cached extremes can't answer this, since the outermost reach may belong to a value that
    // is no extreme itself. For 10 with error 1 and 8 with error 5, the range is 3 to 13, and both
    // ends come from the 8.
    for (std::size_t i = 0; i < m_vCells.size(); ++i)
    {
        if (!m_vCells[i].IsValidNumber())
            continue;
        const double v = m_vCells[i].m_fValue;
        const double e = GetCalculatedErrorValue(i, pErrorColumn);
        // The bFound test lets the first valid row in, as any comparison with the initial NaN is
        // false.
        if (!bFound || v - e < fLow)
            fLow = v - e;
        if (!bFound || v + e > fHigh)
            fHigh = v + e;
        bFound = true;
    }
    if (bFound && pRange != nullptr)
    {
        pRange->x = fLow;
        pRange->y = fHigh;
    }
    return bFound;
}

// ---- Nearest values

int64_t GColumn::GetIndexOfClosestValue(double fTarget, EClosestValue eKind)
{
    // The result is a 0-based index, or -1 when no row qualifies. For text columns the target is a
    // row position and eKind is ignored.
    if (m_vCells.empty())
        return -1;
    if (IsTextColumn())
    {
        // The target is a 1-based row.
        const double t = fTarget - 1.0;
        if (!std::isfinite(t))
            return -1;
        const int64_t nLastIndex = static_cast<int64_t>(m_vCells.size()) - 1;
        const double fLast = static_cast<double>(nLastIndex);
        // Limiting to the last index is done in double, before the cast, so a target beyond the
        // end lands on the last row. Target 3.4 gives t = 2.4, floor 2 and ceiling 3. A target
        // below 1 makes the floor negative and the downward search finds nothing.
        const int64_t nFloor = static_cast<int64_t>(std::min(std::floor(t), fLast));
        const int64_t nCeil = static_cast<int64_t>(std::max(std::min(std::ceil(t), fLast), 0.0));
        int64_t nBelow = -1;
        for (int64_t i = nFloor; i >= 0; --i)
        {
            if (m_vCells[static_cast<std::size_t>(i)].GetState() == kCellStateValue)
            {
                nBelow = i;
                break;
            }
        }
        for (int64_t i = nCeil; i <= nLastIndex; ++i)
        {
            if (m_vCells[static_cast<std::size_t>(i)].GetState() != kCellStateValue)
                continue;
            // Only the first filled row upwards can compete, as later ones are farther away. The
            // strict comparison gives ties to the lower row: for t = 2.5 with indices 2 and 3 both
            // filled, 2 is returned.
            if (nBelow < 0 ||
                std::fabs(static_cast<double>(i) - t) < std::fabs(static_cast<double>(nBelow) - t))
                return i;
            break;
        }
        return nBelow;
    }

    int64_t nBest = -1;
    double fBestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < m_vCells.size(); ++i)
    {
        const GCell& cell = m_vCells[i];
        if (!cell.IsValidNumber())
            continue;
        // Above and below exclude an equal value. With cells 5 and 7 and target 5, kClosestAbove
        // returns index 1, while kClosestEither returns index 0.
        const bool bQualifies = eKind == kClosestEither ||
                                (eKind == kClosestAbove && cell.m_fValue > fTarget) ||
                                (eKind == kClosestBelow && cell.m_fValue < fTarget);
        const double fDistance = std::fabs(fTarget - cell.m_fValue);
        // On equal distances the first row stays. A NaN or infinite distance never beats the
        // starting infinity, so a NaN target ends in -1.
        if (bQualifies && fDistance < fBestDistance)
        {
            fBestDistance = fDistance;
            nBest = static_cast<int64_t>(i);
        }
    }
    return nBest;
}

// Measures distance in either direction, like kClosestEither, but ties go to the last row: for
// cells 1, 4, 4, 9 and target 4 it returns index 2, where the forward search returns 1.
int64_t GColumn::GetIndexOfClosestValidNumberFromEndOfSortedColumn(double fTarget)
{
    if (m_vCells.empty() || IsTextColumn())
        return -1;
    int64_t nBest = -1;
    double fBestDistance = std::numeric_limits<double>::infinity();
    // The test precedes the decrement, so the unsigned index runs from size - 1 down to 0 inside
    // the body.
    for (std::size_t i = m_vCells.size(); i-- > 0;)
    {
        if (!m_vCells[i].IsValidNumber())
            continue;
        const double fDistance = std::fabs(fTarget - m_vCells[i].m_fValue);
        if (fDistance < fBestDistance)
        {
            fBestDistance = fDistance;
            nBest = static_cast<int64_t>(i);
        }
    }
    return nBest;
}

// ---- Row orders

void GColumn::Sort(const std::vector<uint64_t>& vOrder)
{
    // Entry k of vOrder names the old row that moves to row k. Cells A, B, C with order 2, 5, 0
    // become C, blank, A. An order longer than the column lengthens it.
    std::vector<GCell> vSorted;
    vSorted.reserve(std::max(vOrder.size(), m_vCells.size()));
    for (uint64_t nIndex : vOrder)
    {
        if (nIndex < m_vCells.size())
        {
            // Copied, not moved, because the order may name a row more than once.
            vSorted.push_back(m_vCells[nIndex]);
        }
        else
        {
            GCell blank;
            blank.m_fValue = kNaN;
            blank.SetState(kCellStateValue);
            vSorted.push_back(std::move(blank));
        }
    }
    // Rows beyond the order's length keep their positions: A, B, C, D with order 1, 0 becomes B,
    // A, C, D. Moving is possible only now, after the loop above has finished reading the old
    // cells.
    for (std::size_t i = vOrder.size(); i < m_vCells.size(); ++i)
        vSorted.push_back(std::move(m_vCells[i]));
    m_vCells = std::move(vSorted);
    // The cached extremes hold row indices, which no longer match after the reordering.
    ResetCachedValues();
}

// ---- Generated values

bool GColumn::GenerateData(EGenerateType eType, double fStart, double fEnd, double fIncrement,
                           uint64_t nNameStart, uint64_t nNumber)
{
    // The settings are kept before anything is generated, so they persist even if no rows result.
    m_bGenerateValues = true;
    m_eGenerateType = eType;
    m_fGenerateStart = fStart;
    m_fGenerateEnd = fEnd;
    m_fGenerateIncrement = fIncrement;
    m_nGenerateNameStart = nNameStart;
    m_nGenerateNumber = nNumber;
    DeleteCells(0, kEndOfColumn);
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, cppstring());

    try
    {
        // Text columns receive the number formatted as text, so generated rows match the column's
        // type.
        auto addNumber = [this](double fValue)
        {
            if (m_eDataType == kColumnDataTypeText)
                AddTextCell(GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral, false));
            else
                AddValueCell(fValue);
        };
        SNameRun run{};
        if (eType == kGenerateSequence)
        {
            const bool bValid = fIncrement != 0.0 && fStart != fEnd;
            GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, cppstring());
            // The old cells are already deleted at this point, so an unusable sequence leaves an
            // empty column and still returns true.
            if (!bValid)
                return true;
            // The direction comes from start and end, and the sign of the increment is ignored.
            // From 10 to 0 with increment 2 or -2, the step is -2.
            const double fStep = std::copysign(fIncrement, fEnd - fStart);
            const uint64_t n = GUtils::CalculateNumberOfDivisions(fStart, fEnd, fStep);
            const GTreeValue values = GMathEngine::tv_step(GTreeValue(fStart), GTreeValue(fStep),
                                                           GTreeValue(static_cast<double>(n)), GTreeValue(1.0),
                                                           GTreeValue(0.0));
            m_vCells.reserve(values.m_vNumbers.size());
            for (double fValue : values.m_vNumbers)
                addNumber(fValue);
        }
        else if (eType == kGenerateConstant)
        {
            for (uint64_t i = 0; i < nNumber; ++i)
                addNumber(fStart);
        }
        else if (NameRunFor(eType, &run))
        {
            // Only the first key is looked up; the other names are reached by offset, so a run's
            // strings must stay consecutive and in order in the string table.
            const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(run.m_pFirstKey);
            if (nFirst != QBXResourceStrings::kNotFound)
            {
                // The name start is 0-based and the run wraps round. With 12 names, start 10 and
                // number 4, the offsets are 10, 11, 0, 1.
                for (uint64_t i = nNameStart; i < nNameStart + nNumber; ++i)
                    AddTextCell(QBXResourceStrings::GetStringByIndex(nFirst + i % run.m_nCycle));
            }
        }
        else if (eType == kGenerateDataSetNames && pWorld != nullptr)
        {
            for (const GStdObject* pChild : pWorld->GetChildPtrList())
            {
                const GDataSet* pSet = dynamic_cast<const GDataSet*>(pChild);
                if (pSet != nullptr && pSet->m_bShownInDataBrowser)
                    AddTextCell(pSet->GetName());
            }
        }
        else if (eType == kGenerateDataObjectNames && pWorld != nullptr)
        {
            for (const GStdObject* pSet : pWorld->GetChildPtrList())
            {
                for (const GStdObject* pObject : pSet->GetChildPtrList())
                {
                    const GQBXData* pData = dynamic_cast<const GQBXData*>(pObject);
                    GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, cppstring());
                    if (pData != nullptr)
                        AddTextCell(pData->GetFullName());
                }
            }
        }
    }
    catch (const std::bad_alloc& e)
    {
        GApplicationServices::Get().FreeLowMemoryBuffer();
        // Partly generated rows are dropped and the caches reset before the broadcast, so
        // listeners find an empty column with matching caches. Clearing keeps the capacity, hence
        // the later request to shrink.
        m_vCells.clear();
        ResetCachedValues();
        Broadcast(GMsg::kColumnCellsChanged, this);
        m_vCells.shrink_to_fit();
        GException::OSHandleBadAllocObject(e);
    }
    return true;
}

// ---- Row numbers of text columns

int64_t GColumn::ConvertTextToRowNumber(const cppstring& sText) const
{
    // Text that starts with the row label is read as a row number and is never compared with the
    // cells. Other text is matched against the cells first, and the first match gives its 1-based
    // row.
    const cppstring sRow = QBXResourceStrings::StringValueForKey(L"IDSX_ROW");
    if (!sRow.empty() && sText.compare(0, sRow.size(), sRow) == 0)
    {
        const int64_t nRow = GTextUtils::CPPStringToLong(sText.substr(sRow.size()));
        // The parser's -1 is taken as no number, in which case the whole text gets another try at
        // the end.
        if (nRow != -1)
            return nRow;
    }
    else
    {
        for (std::size_t i = 0; i < m_vCells.size(); ++i)
        {
            if (m_vCells[i].GetText() == sText)
                return static_cast<int64_t>(i + 1);
        }
    }
    const int64_t nWhole = GTextUtils::CPPStringToLong(sText);
    return nWhole < static_cast<int64_t>(m_vCells.size()) ? nWhole : -1;
}

// Takes a 1-based row and returns empty text for anything that doesn't name a text cell. In a
// column of 4 cells, 2.0 reads the second one, while 2.5, 0 and 5 give empty text.
cppstring GColumn::ConvertRealRowNumberToText(double fRow) const
{
    const double fWhole = std::round(fRow);
    // The range check has to come before the cast and the subtraction below, which turn the row
    // into an index.
    if (!std::isfinite(fRow) || std::fabs(fRow - fWhole) >= GUtils::kRealMin || fWhole < 1.0 ||
        fWhole > static_cast<double>(m_vCells.size()))
        return cppstring();
    const GCell& cell = m_vCells[static_cast<std::size_t>(fWhole) - 1];
    if (cell.GetState() != kCellStateValue || cell.GetKind() != kCellKindText)
        return cppstring();
    return cell.GetText();
}

// Uses just the first two valid numbers and skips other cells: blank, 5, blank, 2, 9 gives 3. Zero
// is returned both for two equal numbers and for fewer than two.
double GColumn::GetDelta() const
{
    const GCell* pFirst = nullptr;
    for (const GCell& cell : m_vCells)
    {
        if (!cell.IsValidNumber())
            continue;
        if (pFirst == nullptr)
            pFirst = &cell;
        else
            return std::fabs(cell.m_fValue - pFirst->m_fValue);
    }
    return 0.0;
}
