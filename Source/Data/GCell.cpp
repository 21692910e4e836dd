#include "Data/GCell.h"

#include "Base/GBinaryFileReader.h"
#include "Base/GBinaryFileWriter.h"

#include <cmath>
#include <sstream>

GCell& GCell::operator=(const GCell& other)
{
    if (this != &other)
    {
        m_fValue = other.m_fValue;
        SetText(other.GetText());
        m_eState = other.m_eState;
        m_eKind = other.m_eKind;
    }
    return *this;
}

const cppstring& GCell::EmptyText()
{
    static const cppstring sEmpty;
    return sEmpty;
}

void GCell::SetText(const cppstring& sText)
{
    if (sText.empty())
        m_pText.reset();
    else if (m_pText)
        *m_pText = sText;
    else
        m_pText = std::make_unique<cppstring>(sText);
}

bool GCell::operator==(const GCell& other) const
{
    return m_fValue == other.m_fValue && GetText() == other.GetText() && m_eState == other.m_eState &&
           m_eKind == other.m_eKind;
}

cppstring GCell::GetValueAsText() const
{
    std::wostringstream out;
    out << m_fValue;
    return out.str();
}

cppstring GCell::GetCellAsText(int32_t nPlaces, EFloatStyle eStyle)
{
    if (m_eKind == kCellKindNumber && GetText().empty() && m_eState != kCellStateEmpty)
        SetText(GTextUtils::RealToCPPString(m_fValue, nPlaces, eStyle, false));
    return GetText();
}

void GCell::ClearCellCache()
{
    if (m_eKind != kCellKindText)
        m_pText.reset();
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
    out.PutValue(static_cast<int32_t>(m_eState));
    out.PutValue(static_cast<int32_t>(m_eKind));
    if (m_eKind == kCellKindNumber)
        out.PutValue(m_fValue);
    else if (m_eKind == kCellKindText)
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
            if (!in.GetValue(&c))
                return false;
            if (c == 0)
                break;
            sText.push_back(c);
        }
        SetText(sText);
    }
    m_eState = static_cast<ECellState>(nState);
    m_eKind = static_cast<ECellKind>(nKind);
    return true;
}
