// The column's cell store: reading, validity and counts, writing, inserting, removing, clearing and
// striking cells.
#include "Data/GColumn.h"

#include "Base/GPrefetch.h"
#include "Base/GRealMarks.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

GCell NumberCell(double fValue)
{
    GCell cell;
    cell.m_fValue = fValue;
    cell.SetState(kCellStateValue);
    return cell;
}

GCell TextCell(const cppstring& sText)
{
    GCell cell;
    cell.SetText(sText);
    cell.SetState(kCellStateValue);
    cell.SetKind(kCellKindText);
    return cell;
}

// A written cell keeps its strike.
ECellState WrittenState(ECellState eOld)
{
    return eOld == kCellStateStruck ? kCellStateStruck : kCellStateValue;
}
} // namespace

// ---- Reading

GCell GColumn::GetCell(uint64_t nIndex) const
{
    return m_vCells.at(nIndex);
}

ECellState GColumn::GetCellState(uint64_t nIndex) const
{
    return nIndex < m_vCells.size() ? m_vCells[nIndex].GetState() : kCellStateValue;
}

const cppstring& GColumn::GetCellText(uint64_t nIndex) const
{
    return m_vCells[nIndex].GetText();
}

cppstring GColumn::GetCellAsText(uint64_t nIndex)
{
    if (nIndex >= m_vCells.size())
        return cppstring();
    const GCell& cell = m_vCells[nIndex];
    if (cell.GetKind() == kCellKindText || m_eDataType == kColumnDataTypeText)
        return cell.GetText();
    cppstring sText;
    GenerateFormattedTextForValue(cell.m_fValue, &sText, nullptr);
    return sText;
}

cppstring GColumn::GetValueAsText(uint64_t nIndex, bool bRaw)
{
    double fValue = kNaN;
    if (!GetValidCellValue(nIndex, &fValue, !bRaw))
        return cppstring();
    SColumnUserDisplayFormat format = GetColumnUserDisplayFormat();
    format.m_eFloatStyle =
        bRaw ? kFloatStyleGeneral : GTextUtils::GetFloatStyle(m_bPrecisionIsDecimal, m_bForceScientific);
    cppstring sText;
    SGenerateFormattedTextForValue(fValue, &sText, format);
    return sText;
}

bool GColumn::GetValidCellText(uint64_t nIndex, cppstring* pText) const
{
    if (!IsCellValidText(nIndex))
        return false;
    if (pText != nullptr)
        *pText = m_vCells[nIndex].GetText();
    return true;
}

bool GColumn::GetValidCellAsText(uint64_t nIndex, cppstring* pText, bool bRaw)
{
    if (GetValidCellText(nIndex, pText))
        return true;
    double fValue = kNaN;
    if (!GetValidCellValue(nIndex, &fValue, !bRaw))
        return false;
    SColumnUserDisplayFormat format = GetColumnUserDisplayFormat();
    if (bRaw)
        format.m_eFloatStyle = kFloatStyleGeneral;
    cppstring sText;
    SGenerateFormattedTextForValue(fValue, &sText, format);
    if (pText != nullptr)
        *pText = sText;
    return true;
}

bool GColumn::GetValidCellValue(uint64_t nIndex, double* pValue, bool bValidOnly) const
{
    if (nIndex >= m_vCells.size())
        return false;
    const GCell& cell = m_vCells[nIndex];
    if (cell.IsValidNumber() || (!bValidOnly && cell.GetKind() == kCellKindNumber))
    {
        if (pValue != nullptr)
            *pValue = cell.m_fValue;
        return true;
    }
    return false;
}

bool GColumn::GetMeaningfulValueOrTextCellValue(uint64_t nIndex, double* pValue) const
{
    if (nIndex >= m_vCells.size())
        return false;
    const GCell& cell = m_vCells[nIndex];
    double fValue = kNaN;
    if (cell.IsValidNumber())
        fValue = cell.m_fValue;
    else if (cell.IsValidText() && !cell.GetText().empty())
        fValue = static_cast<double>(nIndex + 1);
    else
        return false;
    if (pValue != nullptr)
        *pValue = fValue;
    return true;
}

bool GColumn::GetLastValidValue(double* pValue) const
{
    const auto it = std::find_if(m_vCells.rbegin(), m_vCells.rend(),
                                 [](const GCell& cell) { return cell.IsValidNumber(); });
    if (it == m_vCells.rend())
        return false;
    if (pValue != nullptr)
        *pValue = it->m_fValue;
    return true;
}

int64_t GColumn::GetFirstIndexByValue(double fValue, bool bClampToEnd) const
{
    if (m_vCells.empty())
        return -1;
    for (std::size_t i = 0; i < m_vCells.size(); ++i)
    {
        if (m_vCells[i].m_fValue >= fValue)
            return static_cast<int64_t>(i);
    }
    if (bClampToEnd && fValue > m_vCells.back().m_fValue)
        return static_cast<int64_t>(m_vCells.size() - 1);
    return -1;
}

int64_t GColumn::ValidIndexToCellIndex(uint64_t n) const
{
    uint64_t nSeen = 0;
    for (std::size_t i = 0; i < m_vCells.size(); ++i)
    {
        if (m_vCells[i].GetState() != kCellStateValue)
            continue;
        if (nSeen == n)
            return static_cast<int64_t>(i);
        ++nSeen;
    }
    return -1;
}

bool GColumn::GetCellValueByValidIndex(uint64_t n, double* pValue) const
{
    const int64_t nIndex = ValidIndexToCellIndex(n);
    if (nIndex < 0 || !m_vCells[static_cast<std::size_t>(nIndex)].IsValidNumber())
        return false;
    if (pValue != nullptr)
        *pValue = m_vCells[static_cast<std::size_t>(nIndex)].m_fValue;
    return true;
}

// ---- Validity and counts

bool GColumn::IsCellValidValue(uint64_t nIndex) const
{
    return nIndex < m_vCells.size() && m_vCells[nIndex].IsValidNumber();
}

bool GColumn::IsCellValidText(uint64_t nIndex) const
{
    return nIndex < m_vCells.size() && m_vCells[nIndex].IsValidText();
}

bool GColumn::IsCellValid(uint64_t nIndex) const
{
    return nIndex < m_vCells.size() && m_vCells[nIndex].GetState() == kCellStateValue;
}

bool GColumn::IsCellMeaningfulValueOrText(uint64_t nIndex) const
{
    return IsCellValidValue(nIndex) || (IsCellValidText(nIndex) && !m_vCells[nIndex].GetText().empty());
}

bool GColumn::HasValidValueCells() const
{
    if (m_eDataType == kColumnDataTypeText)
        return false;
    return std::any_of(m_vCells.begin(), m_vCells.end(),
                       [](const GCell& cell) { return cell.IsValidNumber(); });
}

uint64_t GColumn::GetNumValidCells() const
{
    return static_cast<uint64_t>(std::count_if(m_vCells.begin(), m_vCells.end(),
                                               [](const GCell& cell)
                                               { return cell.GetState() == kCellStateValue; }));
}

uint64_t GColumn::GetNumValidValueCells() const
{
    return static_cast<uint64_t>(std::count_if(m_vCells.begin(), m_vCells.end(),
                                               [](const GCell& cell) { return cell.IsValidNumber(); }));
}

uint64_t GColumn::GetNumNonEmptyCells() const
{
    return static_cast<uint64_t>(std::count_if(m_vCells.begin(), m_vCells.end(),
                                               [](const GCell& cell) {
                                                   return cell.GetState() == kCellStateValue &&
                                                          !(cell.IsValidText() && cell.GetText().empty());
                                               }));
}

uint64_t GColumn::GetNumberOfCellsExcludingTrailingEmpties() const
{
    std::size_t n = m_vCells.size();
    while (n > 0 && m_vCells[n - 1].GetState() == kCellStateEmpty)
        --n;
    return n;
}

uint64_t GColumn::GetNumberOfCellsExcludingTrailingEmptiesOrNANs() const
{
    std::size_t n = m_vCells.size();
    while (n > 0 &&
           (m_vCells[n - 1].GetState() == kCellStateEmpty || !std::isfinite(m_vCells[n - 1].m_fValue)))
        --n;
    return n;
}

bool GColumn::IsSorted()
{
    if (!m_bCheckSorted)
        return m_bSorted;
    m_bSorted = true;
    const GCell* pPrevious = nullptr;
    for (const GCell& cell : m_vCells)
    {
        if (!cell.IsValidNumber())
            continue;
        if (pPrevious != nullptr && cell.m_fValue < pPrevious->m_fValue)
        {
            m_bSorted = false;
            break;
        }
        pPrevious = &cell;
    }
    m_bCheckSorted = false;
    return m_bSorted;
}

// ---- Vectors of values

std::vector<double> GColumn::GetValidCellVector() const
{
    std::vector<double> vValues;
    GetValidCellVector(&vValues);
    return vValues;
}

void GColumn::GetValidCellVector(std::vector<double>* pValues) const
{
    pValues->clear();
    // Sources take whole columns of a million values: one allocation, not a doubling series.
    pValues->reserve(m_vCells.size());
    for (const GCell& cell : m_vCells)
    {
        if (cell.IsValidNumber())
            pValues->push_back(cell.m_fValue);
    }
}

std::vector<double> GColumn::GetSelectedCellVector(uint64_t nFirst, uint64_t nLast) const
{
    std::vector<double> vValues;
    for (uint64_t i = nFirst; i <= nLast && i < m_vCells.size(); ++i)
    {
        if (m_vCells[i].IsValidNumber())
            vValues.push_back(m_vCells[i].m_fValue);
    }
    return vValues;
}

std::vector<double> GColumn::GetValueCellVectorWithNANs() const
{
    // Calculated columns read whole columns of a million cells: the cells are fetched ahead of the loop,
    // whose speed is the memory's.
    std::vector<double> vValues;
    vValues.reserve(m_vCells.size());
    const GCell* pEnd = m_vCells.data() + m_vCells.size();
    for (const GCell* pCell = m_vCells.data(); pCell != pEnd; ++pCell)
    {
        PrefetchAhead(pCell, 64);
        vValues.push_back(pCell->ValidValueOrNaN());
    }
    return vValues;
}

void GColumn::GetValueCellsWithNANs(uint64_t nFirst, std::size_t nCount, double* pValues) const
{
    const GCell* pCells = m_vCells.data() + nFirst;
    for (std::size_t i = 0; i < nCount; ++i)
    {
        PrefetchAhead(pCells + i, 64);
        pValues[i] = pCells[i].ValidValueOrNaN();
    }
}

// ---- Writing

void GColumn::ExtendTo(uint64_t nIndex)
{
    while (m_vCells.size() <= nIndex)
        AddEmptyCell();
}

void GColumn::NoteChangedRow(uint64_t nIndex)
{
    const GCell& cell = m_vCells[nIndex];
    // A struck cell's value takes no part in the extremes.
    CheckMinMaxAgainstNewValue(cell.ValidValueOrNaN(), nIndex);
}

void GColumn::AddCell(const GCell& cell)
{
    m_vCells.push_back(cell);
}

void GColumn::AddCell(const GCell* pCell)
{
    if (pCell != nullptr)
        AddCell(*pCell);
}

void GColumn::AddTextCell(const cppstring& sText)
{
    SetLiveDataValue(static_cast<double>(m_vCells.size()));
    m_vCells.push_back(TextCell(sText));
}

void GColumn::AddEmptyCell()
{
    m_vCells.push_back(NumberCell(kNaN));
}

void GColumn::AddEmptyCells(uint64_t nCount)
{
    for (uint64_t i = 0; i < nCount; ++i)
        AddEmptyCell();
}

namespace
{
// Number cells made from values as a vector inserts them, so that each cell is written once, whole.
class NumberCellIterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = GCell;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = GCell;

    explicit NumberCellIterator(const double* pValue) : m_pValue(pValue) {}
    GCell operator*() const { return NumberCell(*m_pValue); }
    NumberCellIterator& operator++()
    {
        ++m_pValue;
        return *this;
    }
    NumberCellIterator operator++(int)
    {
        NumberCellIterator it = *this;
        ++m_pValue;
        return it;
    }
    bool operator==(const NumberCellIterator& other) const = default;

private:
    const double* m_pValue;
};

// A batch's first smallest, largest, smallest positive and largest positive values, as rows of the batch;
// nCount where there is none. Two lanes at a time, each keeping its first extreme and that one's row; a
// NaN passes no comparison. Restricted values are finite, so an infinite lane value is no value.
TALLYSCOPE_AVX2_VERSION std::array<std::size_t, 4> RowsOfExtremes(const GCell* pCells, std::size_t nCount)
{
    using VReal = double __attribute__((vector_size(16)));
    using VRow = int64_t __attribute__((vector_size(16)));
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const auto nNone = static_cast<int64_t>(nCount);
    VReal vMin{kInf, kInf}, vMax{-kInf, -kInf}, vMinPositive = vMin, vMaxPositive = vMax;
    VRow vMinRow{nNone, nNone}, vMaxRow = vMinRow, vMinPositiveRow = vMinRow, vMaxPositiveRow = vMinRow;
    VRow vRows{0, 1};
    const VReal vZero{0.0, 0.0};
    std::size_t i = 0;
    for (; i + 2 <= nCount; i += 2, vRows += 2)
    {
        const VReal f{pCells[i].m_fValue, pCells[i + 1].m_fValue};
        const VRow bPositive = f > vZero;
        const VRow bMin = f < vMin;
        const VRow bMax = f > vMax;
        const VRow bMinPositive = bPositive & (f < vMinPositive);
        const VRow bMaxPositive = bPositive & (f > vMaxPositive);
        vMin = bMin ? f : vMin;
        vMinRow = bMin ? vRows : vMinRow;
        vMax = bMax ? f : vMax;
        vMaxRow = bMax ? vRows : vMaxRow;
        vMinPositive = bMinPositive ? f : vMinPositive;
        vMinPositiveRow = bMinPositive ? vRows : vMinPositiveRow;
        vMaxPositive = bMaxPositive ? f : vMaxPositive;
        vMaxPositiveRow = bMaxPositive ? vRows : vMaxPositiveRow;
    }
    // Of the two lanes the more extreme, or of equal ones the earlier; then the last value, which comes
    // after both.
    const auto Pick = [&](VReal vValue, VRow vRow, bool bSmallest, bool bPositiveOnly)
    {
        const bool bSecond = (bSmallest ? vValue[1] < vValue[0] : vValue[1] > vValue[0]) ||
                             (vValue[1] == vValue[0] && vRow[1] < vRow[0]);
        const double fBest = vValue[bSecond ? 1 : 0];
        auto nRow = static_cast<std::size_t>(vRow[bSecond ? 1 : 0]);
        if (i < nCount)
        {
            const double f = pCells[i].m_fValue;
            if ((!bPositiveOnly || f > 0.0) && (bSmallest ? f < fBest : f > fBest))
                nRow = i;
        }
        return nRow;
    };
    return {Pick(vMin, vMinRow, true, false), Pick(vMax, vMaxRow, false, false),
            Pick(vMinPositive, vMinPositiveRow, true, true),
            Pick(vMaxPositive, vMaxPositiveRow, false, true)};
}

// The live value and its stale flag as SetLiveDataValue leaves them, given the finite values one after
// the other: each became the live value when it differed from the one before, the first when it differed
// from the live value or that was not finite.
void TakeFiniteValuesAsLive(const double* pValues, std::size_t nCount, double* pLive, bool* pStale)
{
    const double fFirst = pValues[0];
    if (fFirst == *pLive && std::isfinite(*pLive))
    {
        // Then only a value differing from the first changes it; adding a zero gives -0 the bits of 0.
        uint64_t nDifferences = 0;
        for (std::size_t i = 1; i < nCount; ++i)
            nDifferences |= std::bit_cast<uint64_t>(pValues[i] + 0.0) ^ std::bit_cast<uint64_t>(fFirst + 0.0);
        if (nDifferences == 0)
            return;
    }
    *pStale = true;
    // The last to become it is the first of the equal values at the end, which differ from the last
    // only in the sign of a zero.
    std::size_t i = nCount - 1;
    if (pValues[i] == 0.0)
        while (i > 0 && pValues[i - 1] == 0.0)
            --i;
    *pLive = pValues[i];
}
} // namespace

void GColumn::AddValueCells(const double* pValues, std::size_t nCount)
{
    const std::size_t nFirst = m_vCells.size();
    // An exact reserve per batch would copy the whole column at every batch.
    if (nFirst + nCount > m_vCells.capacity())
        m_vCells.reserve(std::max(nFirst + nCount, 2 * m_vCells.capacity()));
    // Raising the places is heard by others, who find the column as the values before left it.
    if (AutomaticPlacesMayRise())
    {
        for (std::size_t i = 0; i < nCount; ++i)
            AddValueCell(pValues[i]);
        return;
    }
    AddValueCellsAtTheirPlaces(pValues, nCount);
}

void GColumn::AddValueCells(const double* pValues, std::size_t nCount, int32_t nPlaces)
{
    const std::size_t nFirst = m_vCells.size();
    if (nFirst + nCount > m_vCells.capacity())
        m_vCells.reserve(std::max(nFirst + nCount, 2 * m_vCells.capacity()));
    if (nCount > 0 && AutomaticPlacesMayRise() && nPlaces >= 0 && nPlaces > m_nPrecision)
    {
        SetPrecision(nPlaces);
        ClearCellCache();
    }
    AddValueCellsAtTheirPlaces(pValues, nCount);
}

void GColumn::AddValueCellsAtTheirPlaces(const double* pValues, std::size_t nCount)
{
    const std::size_t nFirst = m_vCells.size();
    // AddValueCell's work in passes over the batch, each of which vectorizes.
    m_bCheckSorted = true;
    if (nCount == 0)
        return;
    const uint64_t nMarks = GRealMarks::NotPlainReals(pValues, nCount);
    m_vCells.insert(m_vCells.end(), NumberCellIterator(pValues), NumberCellIterator(pValues + nCount));
    GCell* pCells = m_vCells.data() + nFirst;
    if (GRealMarks::IsMarked(nMarks))
        // Values that restricting changes, or NaN: value after value.
        for (std::size_t i = 0; i < nCount; ++i)
        {
            const double f = GUtils::RestrictReal(pCells[i].m_fValue);
            pCells[i].m_fValue = f;
            if (!std::isnan(f))
                SetLiveDataValue(f);
        }
    else
        TakeFiniteValuesAsLive(pValues, nCount, &m_fLiveValue, &m_bLiveReadoutStale);
    // A stale cache stays stale, so only known extremes look at the values.
    if (m_CachedMin.IsStale() && m_CachedMax.IsStale() && m_CachedMinPositive.IsStale() &&
        m_CachedMaxPositive.IsStale())
        return;
    // Value after value, each cache would end at the first row of the batch's extreme for it, had that
    // passed it; the rows of the four in order give each the same.
    std::array<std::size_t, 4> aRows = RowsOfExtremes(pCells, nCount);
    std::sort(aRows.begin(), aRows.end());
    for (std::size_t k = 0; k < aRows.size() && aRows[k] < nCount; ++k)
        if (k == 0 || aRows[k] != aRows[k - 1])
            TakeIntoCachedExtremes(pCells[aRows[k]].m_fValue, nFirst + aRows[k]);
}

void GColumn::AddValueCellVector(const std::vector<double>& vValues, uint64_t nFirst, uint64_t nLast)
{
    if (vValues.empty())
        return;
    DeleteCells(0, kEndOfColumn);
    Broadcast(GMsg::kColumnCellsChanged, this);
    // 65535 stands for the end of the vector.
    if (nLast == 65535)
        nLast = vValues.size() - 1;
    GUtils::AssertPreamble(nLast < vValues.size(), __FILE__, __func__, __LINE__, cppstring());
    nLast = std::min<uint64_t>(nLast, vValues.size() - 1);
    m_vCells.reserve(m_vCells.size() + (nLast >= nFirst ? nLast - nFirst + 1 : 0));
    for (uint64_t i = nFirst; i <= nLast; ++i)
        AddValueCell(vValues[i]);
}

void GColumn::InsertCell(uint64_t nIndex, const GCell& cell)
{
    if (nIndex < m_vCells.size())
    {
        AddEmptyCell();
        std::move_backward(m_vCells.begin() + static_cast<std::ptrdiff_t>(nIndex), m_vCells.end() - 1,
                           m_vCells.end());
    }
    else
    {
        ExtendTo(nIndex);
    }
    m_vCells[nIndex] = cell;
    // The rows below moved, so no cached row can be trusted.
    ResetCachedValues();
}

void GColumn::InsertValueCell(uint64_t nIndex, double fValue)
{
    CheckAutomaticDecimal(fValue);
    InsertCell(nIndex, NumberCell(fValue));
    if (std::isfinite(fValue))
        SetLiveDataValue(fValue);
    CheckMinMaxAgainstNewValue(fValue, nIndex);
}

void GColumn::InsertTextCell(uint64_t nIndex, const cppstring& sText)
{
    SetLiveDataValue(static_cast<double>(nIndex));
    InsertCell(nIndex, TextCell(sText));
}

void GColumn::SetCell(uint64_t nIndex, const GCell& cell)
{
    ExtendTo(nIndex);
    m_vCells[nIndex] = cell;
    NoteChangedRow(nIndex);
}

void GColumn::SetCellValue(uint64_t nIndex, double fValue)
{
    ExtendTo(nIndex);
    GCell& cell = m_vCells[nIndex];
    cell.SetKind(kCellKindNumber);
    if (!std::isfinite(fValue))
    {
        cell.m_fValue = kNaN;
    }
    else
    {
        fValue = GUtils::RestrictReal(fValue);
        cell.m_fValue = fValue;
        CheckAutomaticDecimal(fValue);
        SetLiveDataValue(fValue);
    }
    m_vCells[nIndex].SetState(WrittenState(m_vCells[nIndex].GetState()));
    m_vCells[nIndex].ClearText();
    NoteChangedRow(nIndex);
}

void GColumn::SetCellText(uint64_t nIndex, const cppstring& sText)
{
    ExtendTo(nIndex);
    GCell& cell = m_vCells[nIndex];
    cell.SetKind(kCellKindText);
    cell.SetText(sText);
    cell.SetState(WrittenState(cell.GetState()));
    NoteChangedRow(nIndex);
}

template <bool kRestrict>
void GColumn::WriteCellValues(uint64_t nStart, const double* pValues, std::size_t nCount)
{
    // The values as they are: nothing for Mend to do.
    struct SValues
    {
        const double* m_pNext;
        double Next() { return kRestrict ? GUtils::RestrictReal(*m_pNext++) : *m_pNext++; }
        static bool Mend(uint64_t, double*, std::size_t) { return false; }
    };
    SetCellValuesFrom(nStart, nCount, SValues{pValues});
}

GCell* GColumn::CellsToWrite(uint64_t nStart, std::size_t nCount)
{
    if (nCount == 0 || nStart > kEndOfColumn - nCount)
        return nullptr;
    const uint64_t nEnd = nStart + nCount;
    // Derived and calculated columns write a million values at once: one allocation, not a doubling
    // series, and the rows to be written need no blank first.
    if (m_vCells.size() < nEnd)
    {
        m_vCells.reserve(nEnd);
        if (m_vCells.size() < nStart)
            ExtendTo(nStart - 1);
        m_vCells.resize(nEnd);
    }
    return m_vCells.data() + nStart;
}

TALLYSCOPE_AVX2_VERSION uint64_t GColumn::NotStoredAsIs(const double* pValues, std::size_t nCount)
{
    const auto nQuietNaN = std::bit_cast<uint64_t>(kNaN);
    uint64_t nMarks = 0;
    for (std::size_t i = 0; i < nCount; ++i)
    {
        // The top bit of (d - 1) & ~d is set only when d is 0: the value is the quiet NaN.
        const uint64_t d = std::bit_cast<uint64_t>(pValues[i]) ^ nQuietNaN;
        nMarks |= GRealMarks::NotPlainReal(pValues[i]) & ~((d - 1) & ~d);
    }
    return nMarks;
}

void GColumn::SettleWrittenRows(uint64_t nFirst, double* pValues, std::size_t nCount, bool bBlocks,
                                bool bUnusual)
{
    GCell* pCells = m_vCells.data() + nFirst;
    // SetCellValue's stored form: NaN for every value that is not finite, others restricted.
    if (bUnusual) [[unlikely]]
        for (std::size_t i = 0; i < nCount; ++i)
        {
            pValues[i] = std::isfinite(pValues[i]) ? GUtils::RestrictReal(pValues[i]) : kNaN;
            pCells[i].m_fValue = pValues[i];
        }
    const double* pStored = pValues;
    // A cell with a text or odd tags: the others already hold the state this gives them.
    if (bBlocks) [[unlikely]]
        for (std::size_t i = 0; i < nCount; ++i)
            pCells[i].SetNumberState(WrittenState(pCells[i].GetState()));
    // CheckAutomaticDecimal row by row while the places may rise; most values are whole or find the
    // places at their limit.
    for (std::size_t i = 0; i < nCount && AutomaticPlacesMayRise(); ++i)
        if (!std::isnan(pStored[i]))
            CheckAutomaticDecimal(pStored[i]);
    TakeStoredValuesAsLive(pStored, nCount);
    // The extremes as the rows one after another leave them; once all four caches are stale no later
    // row changes them, and a column just emptied or rewritten has none to keep.
    m_bCheckSorted = true;
    for (std::size_t i = 0; i < nCount && !(m_CachedMin.IsStale() && m_CachedMax.IsStale() &&
                                            m_CachedMinPositive.IsStale() && m_CachedMaxPositive.IsStale());
         ++i)
        CheckMinMaxAgainstNewValue(pCells[i].ValidValueOrNaN(), nFirst + i);
}

void GColumn::TakeStoredValuesAsLive(const double* pStored, std::size_t nCount)
{
    // SetLiveDataValue row by row leaves the last value that is not NaN, and the readout stale if any
    // row changed the value. Once the readout is stale, only a zero needs the rows: it does not replace
    // a zero of the other sign, which it equals.
    std::size_t nLive = nCount;
    while (nLive > 0 && std::isnan(pStored[nLive - 1]))
        --nLive;
    if (nLive > 0 && m_bLiveReadoutStale && pStored[nLive - 1] != 0.0)
        m_fLiveValue = pStored[nLive - 1];
    else
        for (std::size_t i = 0; i < nLive; ++i)
            SetLiveDataValue(pStored[i]);
}

namespace
{
// The rows of a write: listed, or stepping evenly from the first.
struct SListedRows
{
    const uint64_t* m_pRows;
    uint64_t operator[](std::size_t i) const { return m_pRows[i]; }
};
struct SSteppingRows
{
    uint64_t m_nFirst;
    uint64_t m_nStep;
    uint64_t operator[](std::size_t i) const { return m_nFirst + i * m_nStep; }
};
} // namespace

void GColumn::SetCellValuesAtRows(const uint64_t* pRows, const double* pValues, std::size_t nCount)
{
    if (nCount == 0)
        return;
    // Rows below 2^63 ascend when no step between them borrows: the top bit of the words OR-ed is clear.
    // Most spectra step evenly through the rows, which the other bits tell: no step differs from the first.
    const uint64_t nStep = nCount > 1 ? pRows[1] - pRows[0] : 0;
    uint64_t nMarks = pRows[0];
    uint64_t nUneven = 0;
    for (std::size_t i = 1; i < nCount; ++i)
    {
        const uint64_t nThisStep = pRows[i] - pRows[i - 1];
        nMarks |= pRows[i] | nThisStep;
        nUneven |= nThisStep ^ nStep;
    }
    if ((nMarks >> 63) != 0) [[unlikely]]
    {
        for (std::size_t i = 0; i < nCount; ++i)
            SetCellValue(pRows[i], pValues[i]);
        return;
    }
    if (nUneven == 0)
        WriteValuesAtRows(SSteppingRows{pRows[0], nStep}, pRows[nCount - 1], pValues, nCount);
    else
        WriteValuesAtRows(SListedRows{pRows}, pRows[nCount - 1], pValues, nCount);
}

void GColumn::SetCellValuesStepping(uint64_t nFirst, uint64_t nStep, const double* pValues,
                                    std::size_t nCount)
{
    if (nCount == 0)
        return;
    // A last row past what a column can hold: the rows one at a time, as SetCellValue meets them.
    const uint64_t nSteps = nCount - 1;
    if (nFirst >= kEndOfColumn || (nStep != 0 && nSteps > (kEndOfColumn - 1 - nFirst) / nStep)) [[unlikely]]
    {
        for (std::size_t i = 0; i < nCount; ++i)
            SetCellValue(nFirst + i * nStep, pValues[i]);
        return;
    }
    WriteValuesAtRows(SSteppingRows{nFirst, nStep}, nFirst + nSteps * nStep, pValues, nCount);
}

template <class TRows>
void GColumn::WriteValuesAtRows(TRows rows, uint64_t nLastRow, const double* pValues, std::size_t nCount)
{
    // The blank rows ExtendTo would add one by one, at once.
    if (m_vCells.size() <= nLastRow)
        m_vCells.resize(nLastRow + 1, NumberCell(kNaN));
    // A value SetCellValue stores otherwise (NaN, an infinity, a magnitude it restricts), which spectra
    // seldom hold: the values one at a time.
    if (GRealMarks::IsMarked(GRealMarks::NotPlainReals(pValues, nCount))) [[unlikely]]
    {
        for (std::size_t i = 0; i < nCount; ++i)
            SetCellValue(rows[i], pValues[i]);
        return;
    }
    GCell* pCells = m_vCells.data();
    bool bBlocks = false;
    for (std::size_t i = 0; i < nCount; ++i)
    {
        GCell& cell = pCells[rows[i]];
        // A row written before as a number keeps its tags: only the value is stored, which halves the
        // stores of a spectrum over the last one's rows.
        if (cell.NumberTagMarks() == 0) [[likely]]
            cell.m_fValue = pValues[i];
        else
            bBlocks |= cell.WriteNumberUnlessBlock(pValues[i]);
    }
    // A cell with a text or odd tags; the others already hold the state this gives them.
    if (bBlocks) [[unlikely]]
        for (std::size_t i = 0; i < nCount; ++i)
            pCells[rows[i]].SetNumberState(WrittenState(pCells[rows[i]].GetState()));
    // What SetCellValue settles besides the cell, value after value, for values stored as they are: the
    // places (the cache of every cell is cleared alike whenever they rise), the live value and the
    // extremes.
    for (std::size_t i = 0; i < nCount && AutomaticPlacesMayRise(); ++i)
        CheckAutomaticDecimal(pValues[i]);
    TakeStoredValuesAsLive(pValues, nCount);
    m_bCheckSorted = true;
    // A struck cell's value takes no part in the extremes.
    for (std::size_t i = 0; i < nCount && !(m_CachedMin.IsStale() && m_CachedMax.IsStale() &&
                                            m_CachedMinPositive.IsStale() && m_CachedMaxPositive.IsStale());
         ++i)
        CheckMinMaxAgainstNewValue(pCells[rows[i]].GetState() == kCellStateValue ? pValues[i] : kNaN,
                                   rows[i]);
}

void GColumn::SetCellRangeValues(uint64_t nStart, const std::vector<double>& vValues)
{
    WriteCellValues<true>(nStart, vValues.data(), vValues.size());
}

void GColumn::SetCellValues(uint64_t nStart, const std::vector<double>& vValues)
{
    WriteCellValues<false>(nStart, vValues.data(), vValues.size());
}

void GColumn::SetCellValues(uint64_t nStart, const double* pValues, std::size_t nCount)
{
    WriteCellValues<false>(nStart, pValues, nCount);
}

void GColumn::SetCellFromText(uint64_t nIndex, const cppstring& sText)
{
    ExtendTo(nIndex);
    if (sText.empty())
    {
        GCell& cell = m_vCells[nIndex];
        cell.m_fValue = kNaN;
        cell.SetText(QBXResourceStrings::StringValueForKey(L"IDSX_BLANK"));
        cell.SetKind(kCellKindText);
        cell.SetState(kCellStateValue);
        NoteChangedRow(nIndex);
        return;
    }
    const bool bPosition = m_eGeoRole == kGeoRoleLatitude || m_eGeoRole == kGeoRoleLongitude;
    if (bPosition || (IsTimeOfDayDataType() && m_nStartTime > 0))
    {
        // A position typed as shown pairs with the other coordinate of its row.
        const double fValue = SParseFormattedText(sText, GetColumnUserDisplayFormat(), kNaN, nullptr, nullptr,
                                                  bPosition ? GetOtherCoordinateOfRow(nIndex) : kNaN);
        if (std::isfinite(fValue))
            SetCellValue(nIndex, fValue);
        return;
    }
    double fValue = kNaN;
    if (m_eDataType != kColumnDataTypeText && GTextUtils::IsStringRealNumber(sText, &fValue))
    {
        SetCellValue(nIndex, fValue);
        return;
    }
    SetLiveDataValue(static_cast<double>(nIndex));
    GCell& cell = m_vCells[nIndex];
    cell.SetKind(kCellKindText);
    cell.SetText(sText);
    // Typing over a struck cell restores it, unlike SetCellText.
    cell.SetState(kCellStateValue);
    NoteChangedRow(nIndex);
}

void GColumn::SetCellState(uint64_t nIndex, ECellState eState)
{
    if (!GUtils::AssertPreamble(nIndex < m_vCells.size(), __FILE__, __func__, __LINE__, cppstring()))
        return;
    m_vCells[nIndex].SetState(eState);
    NoteChangedRow(nIndex);
}

// ---- Removing, clearing and striking

bool GColumn::ValidateCellRange(uint64_t* pFirst, uint64_t* pLast) const
{
    uint64_t& nFirst = *pFirst;
    uint64_t& nLast = *pLast;
    const uint64_t nCount = m_vCells.size();
    if (nFirst >= nCount && (nLast == kEndOfColumn || nFirst < nLast))
        return false;
    if (nLast == kEndOfColumn)
        nLast = nCount - 1;
    if (nLast < nFirst)
        std::swap(nFirst, nLast);
    if (nCount == 0)
    {
        nFirst = kEndOfColumn;
        nLast = 0;
        return false;
    }
    nLast = std::min(nLast, nCount - 1);
    return nLast >= nFirst;
}

void GColumn::ResetCachedValues()
{
    m_bCheckSorted = true;
    m_bSorted = false;
    ResetCachedExtremes();
}

void GColumn::SetCellVector(std::vector<GCell> vCells)
{
    m_vCells.swap(vCells);
    ResetCachedValues();
    Broadcast(GMsg::kColumnCellsChanged, this);
}

void GColumn::InvalidateCachedValues()
{
    ResetCachedValues();
}

void GColumn::DeleteCells(uint64_t nFirst, uint64_t nLast)
{
    if (!ValidateCellRange(&nFirst, &nLast))
        return;
    m_vCells.erase(m_vCells.begin() + static_cast<std::ptrdiff_t>(nFirst),
                   m_vCells.begin() + static_cast<std::ptrdiff_t>(nLast) + 1);
    ResetCachedValues();
    Broadcast(GMsg::kColumnCellsChanged, this);
}

void GColumn::DeleteAllCells(bool)
{
    DeleteCells(0, kEndOfColumn);
    Broadcast(GMsg::kColumnCellsChanged, this);
}

void GColumn::ClearCells(uint64_t nFirst, uint64_t nLast)
{
    if (!ValidateCellRange(&nFirst, &nLast))
        return;
    ClearCellCache();
    const cppstring sBlank = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK");
    for (uint64_t i = nFirst; i <= nLast; ++i)
    {
        SetCellFromText(i, sBlank);
        m_vCells[i].SetState(kCellStateEmpty);
    }
    ResetCachedValues();
    Broadcast(GMsg::kColumnCellsChanged, this);
}

void GColumn::StrikeThroughOrRestoreCells(uint64_t nFirst, uint64_t nLast, bool bStrike, bool bAnnounce)
{
    if (m_vCells.empty() || !ValidateCellRange(&nFirst, &nLast))
        return;
    for (uint64_t i = nFirst; i <= nLast; ++i)
        m_vCells[i].SetState(bStrike ? kCellStateStruck : kCellStateValue);
    ResetCachedValues();
    if (bAnnounce)
        Broadcast(GMsg::kColumnCellsChanged, this);
}

// ---- Point-marker interval

int32_t GColumn::GetValidDisplayInterval(int32_t nRequested)
{
    const uint64_t nAutomatic = QBXResourceStrings::GetStringIndexByKey(L"IDSX_PP_INTERVAL_AUTOMATIC");
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(L"IDSX_PP_INTERVAL_LAST");
    int32_t nAnswer = 1;
    if (nAutomatic == QBXResourceStrings::kNotFound || nLast == QBXResourceStrings::kNotFound)
        return nAnswer;
    int64_t nBestDistance = 10000;
    for (uint64_t i = nAutomatic + 1; i < nLast; ++i)
    {
        const int64_t nAllowed = GTextUtils::CPPStringToLong(QBXResourceStrings::GetStringByIndex(i));
        const int64_t nDistance = std::llabs(nAllowed - static_cast<int64_t>(nRequested));
        if (nDistance == 0)
            return static_cast<int32_t>(nAllowed);
        if (nDistance <= nBestDistance)
        {
            nBestDistance = nDistance;
            nAnswer = static_cast<int32_t>(nAllowed);
        }
    }
    return nAnswer;
}
