/*
 * Holds the slower paths of a cell, those that allocate, change or free its block, along with its
 * text forms and its binary record. SetTags decides whether state and kind sit in the word or in
 * the block, and SetText and ClearTextOfBlock keep the word in agreement with that choice.
 */
#include "Data/GCell.h"

#include "Base/GBinaryFileReader.h"
#include "Base/GBinaryFileWriter.h"

#include <cmath>
#include <sstream>

// A block already there is reused for the new text.
GCell& GCell::operator=(const GCell& other)
{
    if (this != &other)
    {
        m_fValue = other.m_fValue;
        SetText(other.GetText());
        SetTags(other.GetState(), other.GetKind());
    }
    return *this;
}

// Gives GetText something lasting to refer to when a cell has no block.
const cppstring& GCell::EmptyText()
{
    static const cppstring sEmpty;
    return sEmpty;
}

// The cell must have a block, which the copy constructor checks first.
uintptr_t GCell::CopyOfWord() const
{
    return reinterpret_cast<uintptr_t>(new SBlock(*Block())) | (m_nWord & kTagBits);
}

void GCell::SetTags(ECellState eState, ECellKind eKind)
{
    if (IsInlineState(eState) && (eKind == kCellKindNumber || eKind == kCellKindText))
    {
        // A block that held only these tags goes.
        if (HasBlock() && Block()->m_sText.empty())
        {
            FreeBlock();
            m_nWord = 0;
        }
        // Keeps the address of a block that still has text. A struck text gets 3 | 4 = 7, the
        // largest word without a block, hence HasBlock's test for more than 7.
        m_nWord =
            (m_nWord & ~kTagBits) | static_cast<uintptr_t>(eState) | (eKind == kCellKindText ? kTextBit : 0);
        return;
    }
    if (!HasBlock())
        m_nWord = reinterpret_cast<uintptr_t>(new SBlock);
    SBlock* pBlock = Block();
    pBlock->m_eOddState = eState;
    pBlock->m_eOddKind = eKind;
    // The pointer goes in with its low bits clear, which sends GetState and GetKind to the block.
    m_nWord = reinterpret_cast<uintptr_t>(pBlock);
}

void GCell::SetNumberStateWithBlock(ECellState eState)
{
    // Any block left after this holds only tags, and SetTags frees it if the new state fits the
    // word.
    ClearText();
    SetTags(eState, kCellKindNumber);
}

void GCell::ClearTextOfBlock()
{
    // Zero state bits mean the block is the only place holding state and kind, so just its text
    // may go.
    if ((m_nWord & kStateBits) == 0)
    {
        Block()->m_sText.clear();
        return;
    }
    FreeBlock();
    m_nWord &= kTagBits;
}

void GCell::SetText(const cppstring& sText)
{
    if (sText.empty())
    {
        ClearText();
        return;
    }
    if (!HasBlock())
    {
        auto* pBlock = new SBlock{sText, GetState(), GetKind()};
        // Without a block the word is nothing but tags, so they can be joined to the address.
        m_nWord = reinterpret_cast<uintptr_t>(pBlock) | m_nWord;
        return;
    }
    Block()->m_sText = sText;
}

bool GCell::operator==(const GCell& other) const
{
    return m_fValue == other.m_fValue && GetText() == other.GetText() && GetState() == other.GetState() &&
           GetKind() == other.GetKind();
}

cppstring GCell::GetValueAsText() const
{
    std::wostringstream out;
    out << m_fValue;
    return out.str();
}

cppstring GCell::GetCellAsText(int32_t nPlaces, EFloatStyle eStyle)
{
    if (GetKind() == kCellKindNumber && GetText().empty() && GetState() != kCellStateEmpty)
        SetText(GTextUtils::RealToCPPString(m_fValue, nPlaces, eStyle, false));
    return GetText();
}

void GCell::ClearCellCache()
{
    if (GetKind() != kCellKindText)
        ClearText();
}

static_assert(sizeof(wchar_t) == 4, "the snapshot's characters are 32-bit code points");

bool GCell::SaveAsBinary(FILE* pFile) const
{
    GBinaryFileWriter out(pFile);
    return SaveAsBinary(out) && out.Flush();
}

bool GCell::ReadAsBinary(FILE* pFile)
{
    GBinaryFileReader in(pFile);
    return ReadAsBinary(in);
}

bool GCell::SaveAsBinary(GBinaryFileWriter& out) const
{
    const ECellKind eKind = GetKind();
    out.PutValue(static_cast<int32_t>(GetState()));
    out.PutValue(static_cast<int32_t>(eKind));
    // A number's record takes 4 + 4 + 8 = 16 bytes, the text "ab" 8 + 2 * 4 + 4 = 20. Other kinds
    // write only the first 8.
    if (eKind == kCellKindNumber)
        out.PutValue(m_fValue);
    else if (eKind == kCellKindText)
    {
        const cppstring& sText = GetText();
        out.Put(sText.data(), sText.size() * sizeof(wchar_t));
        out.PutValue(static_cast<wchar_t>(0));
    }
    return !out.Failed();
}

bool GCell::ReadAsBinary(GBinaryFileReader& in)
{
    int32_t head[2] = {0, 0};
    if (!in.Get(head, sizeof head))
        return false;
    const int32_t nState = head[0];
    const int32_t nKind = head[1];
    if (nState < kCellStateValue || nState > kCellStateStruck ||
        (nKind != kCellKindNumber && nKind != kCellKindText))
        return false;
    if (nKind == kCellKindNumber)
    {
        double fValue = 0.0;
        if (!in.GetValue(&fValue))
            return false;
        m_fValue = fValue;
    }
    else
    {
        cppstring sText;
        wchar_t c = 0;
        for (;;)
        {
            // Input that ends before the closing 0 fails here, with the cell still untouched.
            if (!in.GetValue(&c))
                return false;
            if (c == 0)
                break;
            sText.push_back(c);
        }
        SetText(sText);
    }
    SetTags(static_cast<ECellState>(nState), static_cast<ECellKind>(nKind));
    return true;
}
