#pragma once

#include "Base/GTextUtils.h"
#include "Base/QBXTypes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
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
// Columns hold millions of cells by value and whole-column passes run at the memory's speed, so a cell
// is kept to 16 bytes: the value, and one word holding the state and the kind in its low bits beside
// an owning pointer to the text (which most number cells never have). A state other than 1 to 3 or a
// kind other than 1 or 2, which only a damaged document gives, is kept beside the text. Copies are
// deep.
class GCell
{
public:
    GCell() = default;
    // Inline: sorting and copying columns copy millions of cells, most without a text.
    GCell(const GCell& other)
        : m_fValue(other.m_fValue), m_nWord(other.HasBlock() ? other.CopyOfWord() : other.m_nWord)
    {
    }
    GCell(GCell&& other) noexcept : m_fValue(other.m_fValue), m_nWord(other.m_nWord)
    {
        other.m_nWord = other.TagsLeftByMove();
    }
    GCell& operator=(const GCell& other);
    GCell& operator=(GCell&& other) noexcept
    {
        if (this != &other)
        {
            FreeBlock();
            m_fValue = other.m_fValue;
            m_nWord = other.m_nWord;
            other.m_nWord = other.TagsLeftByMove();
        }
        return *this;
    }
    ~GCell() { FreeBlock(); }

    // Filled cells (state 1 or 3) come before the others under both orders; among them texts come
    // first under < and last under >, texts in the opposite direction to numbers. A NaN ranks after
    // every number under both, and two NaNs are equivalent, so both are strict weak orderings. Inline:
    // a data set's sort compares its key cells millions of times.
    bool operator<(const GCell& other) const { return CellBefore(*this, other, true); }
    bool operator>(const GCell& other) const { return CellBefore(*this, other, false); }
    // Values equal (NaN equals nothing), texts, states and kinds equal.
    bool operator==(const GCell& other) const;

    // The cell order over anything that answers IsFilled(), GetKind(), m_fValue and GetText() as a cell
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
        const bool bTextA = a.GetKind() == kCellKindText;
        const bool bTextB = b.GetKind() == kCellKindText;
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

    ECellState GetState() const
    {
        const uintptr_t nState = m_nWord & kStateBits;
        return nState != 0 ? static_cast<ECellState>(nState) : Block()->m_eOddState;
    }
    void SetState(ECellState eState)
    {
        if ((m_nWord & kStateBits) != 0 && IsInlineState(eState))
            m_nWord = (m_nWord & ~kStateBits) | static_cast<uintptr_t>(eState);
        else
            SetTags(eState, GetKind());
    }
    ECellKind GetKind() const
    {
        if ((m_nWord & kStateBits) == 0)
            return Block()->m_eOddKind;
        return (m_nWord & kTextBit) != 0 ? kCellKindText : kCellKindNumber;
    }
    void SetKind(ECellKind eKind)
    {
        if ((m_nWord & kStateBits) != 0 && (eKind == kCellKindNumber || eKind == kCellKindText))
            m_nWord = (m_nWord & ~kTextBit) | (eKind == kCellKindText ? kTextBit : 0);
        else
            SetTags(GetState(), eKind);
    }
    // A number cell of that state without a text, as SetKind, SetState and ClearText in turn make it.
    // Inline: bulk writers turn millions of cells into numbers.
    void SetNumberState(ECellState eState)
    {
        if (!HasBlock() && IsInlineState(eState)) [[likely]]
            m_nWord = static_cast<uintptr_t>(eState);
        else
            SetNumberStateWithBlock(eState);
    }
    // The value, and the written number state SetNumberState gives, a strike kept, to a cell without a
    // block; true when the cell has one, whose state is then left for SetNumberState. Without calls:
    // recomputes write millions of cells in a loop that must run at the memory's speed.
    bool WriteNumberUnlessBlock(double fValue)
    {
        m_fValue = fValue;
        const uintptr_t nWord = m_nWord;
        const bool bBlock = nWord > kTagBits;
        const auto nWritten = static_cast<uintptr_t>(
            (nWord & kStateBits) == kCellStateStruck ? kCellStateStruck : kCellStateValue);
        m_nWord = bBlock ? nWord : nWritten;
        return bBlock;
    }

    // State 1 or 3.
    bool IsFilled() const
    {
        const ECellState eState = GetState();
        return eState == kCellStateValue || eState == kCellStateStruck;
    }
    // State 1, a number cell and a finite value.
    bool IsValidNumber() const
    {
        return (m_nWord & kTagBits) == static_cast<uintptr_t>(kCellStateValue) && std::isfinite(m_fValue);
    }
    // Marks whose low bits are clear when the tags are a written number's, whatever the value: a pass over
    // many cells ORs them and tests once, with AreNumberTags.
    uintptr_t NumberTagMarks() const { return m_nWord ^ static_cast<uintptr_t>(kCellStateValue); }
    static bool AreNumberTags(uintptr_t nMarks) { return (nMarks & kTagBits) == 0; }
    // The value of a valid number, else NaN: the one number per row that evaluations read.
    double ValidValueOrNaN() const
    {
        return IsValidNumber() ? m_fValue : std::numeric_limits<double>::quiet_NaN();
    }
    // State 1 and a text cell (the text may be empty).
    bool IsValidText() const
    {
        return (m_nWord & kTagBits) == (static_cast<uintptr_t>(kCellStateValue) | kTextBit);
    }

    // The text of a text cell, or a number cell's cached text; empty when there is none.
    const cppstring& GetText() const { return HasBlock() ? Block()->m_sText : EmptyText(); }
    void SetText(const cppstring& sText);
    void ClearText()
    {
        if (HasBlock())
            ClearTextOfBlock();
    }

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
    // The text, and the state and kind of a cell whose own cannot sit in the word.
    struct SBlock
    {
        cppstring m_sText;
        ECellState m_eOddState = kCellStateEmpty;
        ECellKind m_eOddKind = kCellKindNumber;
    };
    static_assert(alignof(SBlock) >= 8, "the word's three low bits are free in a pointer to the block");

    // State 1 to 3 in the low two bits (0: the state and the kind are in the block), a text kind in
    // the third; the rest is the block's address.
    static constexpr uintptr_t kStateBits = 3;
    static constexpr uintptr_t kTextBit = 4;
    static constexpr uintptr_t kTagBits = 7;

    static bool IsInlineState(ECellState eState)
    {
        return eState == kCellStateValue || eState == kCellStateEmpty || eState == kCellStateStruck;
    }
    static const cppstring& EmptyText();

    bool HasBlock() const { return m_nWord > kTagBits; }
    SBlock* Block() const { return reinterpret_cast<SBlock*>(m_nWord & ~kTagBits); }
    void FreeBlock()
    {
        if (HasBlock())
            delete Block();
    }
    // What a cell moved from keeps: its tags without the block, or an empty number when they were in it.
    uintptr_t TagsLeftByMove() const
    {
        return (m_nWord & kStateBits) != 0 ? m_nWord & kTagBits : static_cast<uintptr_t>(kCellStateEmpty);
    }
    uintptr_t CopyOfWord() const;
    void SetTags(ECellState eState, ECellKind eKind);
    void SetNumberStateWithBlock(ECellState eState);
    void ClearTextOfBlock();

    uintptr_t m_nWord = static_cast<uintptr_t>(kCellStateEmpty);
};

static_assert(sizeof(GCell) == 16, "columns hold millions of cells");
