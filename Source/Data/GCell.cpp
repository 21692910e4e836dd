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
        return bAscending ? a.m_sText.compare(b.m_sText) > 0 : a.m_sText.compare(b.m_sText) < 0;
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

GCell::~GCell() = default;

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
    return m_fValue == other.m_fValue && m_sText == other.m_sText && m_eState == other.m_eState &&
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
    if (m_eKind == kCellKindNumber && m_sText.empty() && m_eState != kCellStateEmpty)
        m_sText = GTextUtils::RealToCPPString(m_fValue, nPlaces, eStyle, false);
    return m_sText;
}

void GCell::ClearCellCache()
{
    if (m_eKind != kCellKindText)
        m_sText.clear();
}
