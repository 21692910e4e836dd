#include "Data/GCell.h"

#include <cmath>
#include <sstream>

namespace
{
// Value order with every NaN after every number and NaNs equivalent to one another.
bool ValueBefore(double a, double b, bool bAscending)
{
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return bAscending ? a < b : a > b;
}

// The order of filled cells: texts first (bTextsFirst), texts in the opposite direction to numbers.
bool FilledBefore(const GCell& a, const GCell& b, bool bAscending)
{
    const bool bTextA = a.m_eKind == kCellKindText;
    const bool bTextB = b.m_eKind == kCellKindText;
    if (bTextA != bTextB)
        return bAscending ? bTextA : bTextB;
    if (bTextA)
        return bAscending ? a.GetText().compare(b.GetText()) > 0 : a.GetText().compare(b.GetText()) < 0;
    return ValueBefore(a.m_fValue, b.m_fValue, bAscending);
}

bool CellBefore(const GCell& a, const GCell& b, bool bAscending)
{
    const bool bFilledA = a.IsFilled();
    const bool bFilledB = b.IsFilled();
    if (bFilledA != bFilledB)
        return bFilledA;
    if (!bFilledA)
        return ValueBefore(a.m_fValue, b.m_fValue, bAscending);
    return FilledBefore(a, b, bAscending);
}
} // namespace

GCell::GCell(const GCell& other)
    : m_fValue(other.m_fValue),
      m_pText(other.m_pText ? std::make_unique<cppstring>(*other.m_pText) : nullptr),
      m_eState(other.m_eState), m_eKind(other.m_eKind)
{
}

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

bool GCell::operator<(const GCell& other) const
{
    return CellBefore(*this, other, true);
}

bool GCell::operator>(const GCell& other) const
{
    return CellBefore(*this, other, false);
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
