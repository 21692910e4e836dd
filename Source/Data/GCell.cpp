#include "Data/GCell.h"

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
