#pragma once

#include "Base/GTextUtils.h"
#include "Base/QBXTypes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

class GBinaryFileReader;
class GBinaryFileWriter;

// Whether a cell holds anything, and whether the user struck it out of analysis.
enum ECellState : int32_t
{
    kCellStateValue = 1, // written: a number (NaN included) or a text
    kCellStateEmpty = 2, // never written, or cleared
    kCellStateStruck = 3 // keeps its contents, left out of analysis, extremes and valid counts
};

enum ECellKind : int32_t
{
    kCellKindNumber = 1,
    kCellKindText = 2
};

// One entry of a column: a number or a text. The column decides what a cell means; the cell only
// stores, copies, orders and gives a plain text form. A number cell's text holds its formatted form
// once asked for, until the cache is cleared.
//
// Columns hold millions of cells by value, so a cell is kept to 24 bytes: no virtual table, and the
// text (which most number cells never have) lives behind an owning pointer. Copies are deep.
class GCell
{
public:
    GCell() = default;
    // Inline: sorting and copying columns copy millions of cells, most without a text.
    GCell(const GCell& other)
        : m_fValue(other.m_fValue),
          m_pText(other.m_pText ? std::make_unique<cppstring>(*other.m_pText) : nullptr),
          m_eState(other.m_eState), m_eKind(other.m_eKind)
    {
    }
    GCell(GCell&& other) noexcept = default;
    GCell& operator=(const GCell& other);
    GCell& operator=(GCell&& other) noexcept = default;
    ~GCell() = default;

    // Filled cells (state 1 or 3) come before the others under both orders; among them texts come
    // first under < and last under >, texts in the opposite direction to numbers. A NaN ranks after
    // every number under both, and two NaNs are equivalent, so both are strict weak orderings. Inline:
    // a data set's sort compares its key cells millions of times.
    bool operator<(const GCell& other) const { return CellBefore(*this, other, true); }
    bool operator>(const GCell& other) const { return CellBefore(*this, other, false); }
    // Values equal (NaN equals nothing), texts, states and kinds equal.
    bool operator==(const GCell& other) const;

    // The cell order over anything that answers IsFilled(), m_eKind, m_fValue and GetText() as a cell
    // does: a sort may order compact keys of its cells by the same rule.
    template <class TCell> static bool CellBefore(const TCell& a, const TCell& b, bool bAscending)
    {
        const bool bFilledA = a.IsFilled();
        const bool bFilledB = b.IsFilled();
        if (bFilledA != bFilledB)
            return bFilledA;
        if (!bFilledA)
            return ValueBefore(a.m_fValue, b.m_fValue, bAscending);
        // Filled cells: texts first under <, texts in the opposite direction to numbers.
        const bool bTextA = a.m_eKind == kCellKindText;
        const bool bTextB = b.m_eKind == kCellKindText;
        if (bTextA != bTextB)
            return bAscending ? bTextA : bTextB;
        if (bTextA)
            return bAscending ? a.GetText().compare(b.GetText()) > 0 : a.GetText().compare(b.GetText()) < 0;
        return ValueBefore(a.m_fValue, b.m_fValue, bAscending);
    }
    // Value order with every NaN after every number and NaNs equivalent to one another.
    static bool ValueBefore(double a, double b, bool bAscending)
    {
        if (std::isnan(a))
            return false;
        if (std::isnan(b))
            return true;
        return bAscending ? a < b : a > b;
    }

    bool IsFilled() const { return m_eState == kCellStateValue || m_eState == kCellStateStruck; }
    // State 1, a number cell and a finite value.
    bool IsValidNumber() const
    {
        return m_eState == kCellStateValue && m_eKind == kCellKindNumber && std::isfinite(m_fValue);
    }
    // State 1 and a text cell (the text may be empty).
    bool IsValidText() const { return m_eState == kCellStateValue && m_eKind == kCellKindText; }

    // The text of a text cell, or a number cell's cached text; empty when there is none.
    const cppstring& GetText() const { return m_pText ? *m_pText : EmptyText(); }
    void SetText(const cppstring& sText);
    void ClearText() { m_pText.reset(); }

    // The value as a default wide stream writes it, whatever the kind and state.
    cppstring GetValueAsText() const;
    // A number cell that is not empty formats and keeps its value on the first call; later calls give
    // that text whatever places and style they ask for, until ClearCellCache.
    cppstring GetCellAsText(int32_t nPlaces, EFloatStyle eStyle);
    // Drops a number cell's cached text; a text cell keeps its text.
    void ClearCellCache();

    // -- The cell record of the auto-save's column snapshot: state and kind (4 bytes each), then a number
    // cell's value (8 bytes) or a text cell's 32-bit characters and a 0, in the machine's byte order.
    // True when the whole record was written or read. Reading replaces only the field stored; a state
    // outside 1 to 3 or a kind other than 1 or 2 is damage and leaves the cell as it was.
    bool SaveAsBinary(FILE* pFile) const;
    bool ReadAsBinary(FILE* pFile);
    bool SaveAsBinary(GBinaryFileWriter& out) const;
    bool ReadAsBinary(GBinaryFileReader& in);

    double m_fValue = 0.0;

private:
    static const cppstring& EmptyText();

    std::unique_ptr<cppstring> m_pText;

public:
    ECellState m_eState = kCellStateEmpty;
    ECellKind m_eKind = kCellKindNumber;
};
