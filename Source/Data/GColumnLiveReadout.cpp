/*
 * Builds the text that shows a column's live value, in a long form with the name and a short form
 * with the short name. Both are cached behind one stale flag and rebuilt together on the next
 * read. Building first formats the value, which may widen the remembered readout width, and then
 * pads with spaces to that width so the text does not jump as digits come and go. Photogate
 * columns show a blocked or unblocked word instead of a number.
 */
#include "Data/GColumn.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GSensorServices.h"

#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring BlockedStateText(double fValue)
{
    if (!std::isfinite(fValue))
        return Text(L"IDSX_BLOCKED_STATE_UNKNOWN");
    // Exactly 0.5 counts as unblocked.
    return Text(fValue > 0.5 ? L"IDSX_BLOCKED" : L"IDSX_UNBLOCKED");
}
} // namespace

cppstring GColumn::GetLiveReadoutString()
{
    if (m_bLiveReadoutStale)
    {
        SetLiveReadoutString();
        SetShortLiveReadoutString();
        // Cleared last, because GetUnits inside the build can change the units and set the flag
        // again.
        m_bLiveReadoutStale = false;
    }
    return m_sLiveReadoutText;
}

cppstring GColumn::GetShortLiveReadoutString()
{
    if (m_bLiveReadoutStale)
    {
        SetLiveReadoutString();
        SetShortLiveReadoutString();
        m_bLiveReadoutStale = false;
    }
    return m_sShortLiveReadoutText;
}

namespace
{
cppstring BuildReadout(GColumn& column, const cppstring& sName)
{
    // Must come before the padding below, as this call updates m_nLiveReadoutLength.
    const cppstring sValue = column.GetLiveReadoutStringValue();
    cppstring sText = Text(L"IDSX_LIVEREADOUT");
    GTextUtils::StringReplace(&sText, Text(L"IDSX_LIVEREADOUT_NAME_SUB"), sName);
    GTextUtils::StringReplace(&sText, Text(L"IDSX_LIVEREADOUT_VALUE_SUB"), sValue);
    GTextUtils::StringReplace(&sText, Text(L"IDSX_LIVEREADOUT_UNITS_SUB"), column.GetUnits());
    if (sValue.size() < column.m_nLiveReadoutLength)
        sText.append(column.m_nLiveReadoutLength - sValue.size(), L' ');
    if (column.IsSpectrometerSensorColumn() &&
        !GSensorServices::Get().IsDisplaySpecLiveReadouts(column.GetID()))
        sText.clear();
    return sText;
}
} // namespace

void GColumn::SetLiveReadoutString()
{
    m_sLiveReadoutText = BuildReadout(*this, m_sName);
}

void GColumn::SetShortLiveReadoutString()
{
    m_sShortLiveReadoutText = BuildReadout(*this, m_sShortName);
}

cppstring GColumn::GetLiveReadoutStringValue()
{
    cppstring sValue;
    if (IsPhotogateSensorColumn())
    {
        sValue = BlockedStateText(m_fLiveValue);
        // Blocked and unblocked take the same width.
        if (std::isfinite(m_fLiveValue))
            SetLiveReadoutLen(static_cast<unsigned>(Text(L"IDSX_UNBLOCKED").size()));
    }
    else if (std::isfinite(m_fLiveValue))
    {
        GenerateFormattedTextForValue(m_fLiveValue, &sValue);
    }
    SetLiveReadoutLen(static_cast<unsigned>(sValue.size()));
    return sValue;
}

// Same text as GetLiveReadoutStringValue, but without touching the readout width.
cppstring GColumn::ConvertLiveReadoutToString()
{
    if (IsPhotogateSensorColumn())
        return BlockedStateText(m_fLiveValue);
    cppstring sValue;
    if (std::isfinite(m_fLiveValue))
        GenerateFormattedTextForValue(m_fLiveValue, &sValue);
    return sValue;
}

// The width only grows, and by one more than needed: from 5, a length of 6 stores 7, and a
// following length of 7 changes nothing.
void GColumn::SetLiveReadoutLen(unsigned nLength)
{
    if (m_nLiveReadoutLength < nLength)
        m_nLiveReadoutLength = nLength + 1;
}

bool GColumn::IsSpectrometerSensorColumn() const
{
    return m_bSensorInputColumn && GSensorServices::Get().IsSpectrometer(GetID());
}

bool GColumn::IsPhotogateSensorColumn() const
{
    return m_bSensorInputColumn && GSensorServices::Get().IsPhotogate(GetID());
}

// Prefers the full name, then the short name, and cuts the full name only if both are too long.
cppstring GColumn::GetNameForHelperDisplay() const
{
    if (m_sName.size() <= kMaxDisplayNameCharacters)
        return m_sName;
    if (m_sShortName.size() <= kMaxDisplayNameCharacters)
        return m_sShortName;
    return m_sName.substr(0, kMaxDisplayNameCharacters);
}
