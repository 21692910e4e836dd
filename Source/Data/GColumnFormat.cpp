// The column's units, data types and display formats: the one formatter of values and differences,
// parsing typed text, names with units, geographic columns, error values and point markers.
#include "Data/GColumn.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GSensorServices.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GMessenger.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace
{
// Serves as the "no number" result throughout: parsers get it as their default, so a failed parse
// shows up in std::isfinite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

cppstring Resource(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Null when the registered object is not a GDataWorld, so callers test the result before use.
GDataWorld* DataWorld()
{
    return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
}

bool IsLatitudeOrLongitude(EGeoDataCoordinateRole eRole)
{
    return eRole == kGeoRoleLatitude || eRole == kGeoRoleLongitude;
}

// Cells of these three types hold elapsed time since the column's start time, counted in its time
// unit, not an absolute date. That is why formatting and parsing need both the unit and
// m_nStartTime.
bool IsTimeOfDay(EColumnDataType eType)
{
    return eType == kColumnDataTypeDate || eType == kColumnDataTypeDateAndTime ||
           eType == kColumnDataTypeTime;
}

// Whole seconds that a time-of-day conversion can take; the clock's range stops far inside it.
int64_t WholeSeconds(double fSeconds)
{
    // The limit lies just below the int64_t maximum of about 9.22e18, so the cast is defined even
    // for an infinity, which is clamped. A NaN passes through std::clamp and has no defined
    // integer value, so callers must rule it out first. Floor rounds down, so -0.5 becomes -1.
    constexpr double kLimit = 9.0e18;
    return static_cast<int64_t>(std::clamp(std::floor(fSeconds), -kLimit, kLimit));
}

// The time of day of elapsed time since the start time, with the date.
cppstring TimeOfDayText(double fSeconds, const cppstring& sFormat, int64_t nStartTime)
{
    return GTimeUtils::ConvertToTimeOfDayFormat(WholeSeconds(fSeconds), sFormat, nStartTime, true);
}
} // namespace

// ---- Units

const cppstring& GColumn::GetUnits()
{
    // Units reported by the sensor service replace the stored ones on reading. A plain read can
    // therefore go through SetUnits, send kUnitsChanged and rewrite the units of dependent
    // columns, which is why this getter is not const.
    if (cppstring sSensorUnits; GSensorServices::Get().GetUnitsSensorUnits(*this, &sSensorUnits))
        SetUnits(sSensorUnits);
    return m_sUnits;
}

// Stores the units, announces them, then lets each column of the data world adapt its own units
// text. A column that adapts calls SetUnits itself, so a change travels down a chain of calculated
// columns.
void GColumn::SetUnits(const cppstring& sUnits)
{
    // Equal text ends the chain: a dependent column whose units come out the same sends no message
    // and asks no further columns.
    if (sUnits == m_sUnits)
        return;
    // Copied before the overwrite, because dependent columns must find the old text inside their
    // own units.
    const cppstring sOldUnits = m_sUnits;
    m_sUnits = sUnits;
    GMessenger::AppMessage(GMsg::kUnitsChanged, this);
    if (GDataWorld* pWorld = DataWorld())
    {
        // This column is in the list too; DependentColumnChangedUnits returns at once for the
        // column that changed.
        for (uint64_t nID : pWorld->GetColumnIDs())
        {
            // Found by ID as the data world finds it, without walking the tree for each column.
            auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
            GUtils::AssertPreamble(pColumn != nullptr, __FILE__, "SetUnits", __LINE__, cppstring());
            if (pColumn != nullptr)
                pColumn->DependentColumnChangedUnits(GetID(), sOldUnits);
        }
    }
    // The readout text contains the units, so it has to be rebuilt on the next read.
    m_bLiveReadoutStale = true;
}

// Rewrites this column's units after one of its inputs changed. Each input's units text is first
// swapped for a marker and each marker then for the final text. With units m/s, input 5 going from
// m to cm and input 7 in s, the text runs m/s, #5#/s, #5#/#7#, cm/#7#, cm/s. Replacing directly
// could hit letters that an earlier replacement had just put in.
void GColumn::DependentColumnChangedUnits(uint64_t nChangedID, const cppstring& sOldUnits)
{
    const auto* pSource = dynamic_cast<const GCalcColumnSource*>(GetDataSourcePtr());
    // Only a column calculated by a GCalcColumnSource derives its units from inputs, and a column
    // does not react to its own change.
    if (pSource == nullptr || nChangedID == GetID())
        return;
    const std::vector<uint64_t> vInputs = pSource->GetInputIDs();
    if (std::find(vInputs.begin(), vInputs.end(), nChangedID) == vInputs.end())
        return;

    struct SInputUnits
    {
        uint64_t m_nID;
        cppstring m_sUnits;    // as they stand in this column's units
        cppstring m_sReplaced; // what they become
        cppstring m_sMarker;
    };
    std::vector<SInputUnits> vEntries;
    // An input that no longer exists is skipped, and one listed twice gets a single entry, as its
    // marker is built from its ID alone.
    for (uint64_t nID : vInputs)
    {
        GColumn* pInput = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pInput == nullptr || std::any_of(vEntries.begin(), vEntries.end(),
                                             [nID](const SInputUnits& entry) { return entry.m_nID == nID; }))
            continue;
        // The changed input already carries its new units, while this column's text still holds
        // the old ones; hence the search uses sOldUnits for that input and the current units for
        // the others.
        const bool bChanged = nID == nChangedID;
        const cppstring sUnits = bChanged ? sOldUnits : pInput->GetUnits();
        // Empty units give nothing to search for.
        if (sUnits.empty())
            continue;
        // Closed at both ends, so that no marker is the beginning of another one.
        const cppstring sMarker = L"#" + GTextUtils::Size_tToCPPString(nID) + L"#";
        // Unchanged inputs are entered too, with the same text on both sides. This shields them:
        // if m becomes ft while another input stays in mm, mm is already behind its marker when m
        // is searched.
        vEntries.push_back({nID, sUnits, bChanged ? pInput->GetUnits() : sUnits, sMarker});
    }
    // Longer units first, so that cm is taken before the m inside it.
    std::stable_sort(vEntries.begin(), vEntries.end(),
                     [](const SInputUnits& a, const SInputUnits& b)
                     { return a.m_sUnits.size() > b.m_sUnits.size(); });

    cppstring sUnits = m_sUnits;
    for (const SInputUnits& entry : vEntries)
        GTextUtils::StringReplace(&sUnits, entry.m_sUnits, entry.m_sMarker);
    for (const SInputUnits& entry : vEntries)
        GTextUtils::StringReplace(&sUnits, entry.m_sMarker, entry.m_sReplaced);
    // Goes through SetUnits rather than assigning the field, so that columns calculated from this
    // one follow in turn.
    SetUnits(sUnits);
}

// Zero or more fixes the number of decimal places; a negative value selects automatic places.
// Automatic mode restarts at 0 and shows each valid number in the column to CheckAutomaticDecimal,
// so the result rests on the present cells and not on the former precision.
void GColumn::SetPrecisionRelatedFlags(int32_t nPrecision)
{
    if (nPrecision >= 0)
    {
        SetPrecision(nPrecision);
        m_bPrecisionIsDecimal = true;
        m_bAutomaticDecimal = false;
        return;
    }
    SetPrecision(0);
    m_bPrecisionIsDecimal = true;
    m_bAutomaticDecimal = true;
    for (const GCell& cell : m_vCells)
    {
        if (cell.IsValidNumber())
            CheckAutomaticDecimal(cell.m_fValue);
    }
}

// ---- Data types

bool GColumn::SetDataType(EColumnDataType eType)
{
    // Kept because the conversion of each cell depends on the pair of old and new type, and
    // m_eDataType is overwritten before the loop.
    const EColumnDataType eOld = m_eDataType;
    // Retyping the cells for an unchanged type would turn the texts of a number column into numbers.
    if (eType == eOld)
        return false;
    m_eDataType = eType;
    for (std::size_t i = 0; i < m_vCells.size(); ++i)
    {
        GCell& cell = m_vCells[i];
        // The kind changes for each cell, empty ones included. Only three pairs are converted
        // below: text to numbers, time of day to text, and text to time of day. Other pairs, such
        // as numbers to a time of day, get no conversion here.
        cell.SetKind(eType == kColumnDataTypeText ? kCellKindText : kCellKindNumber);
        // An empty cell has nothing to convert; it stays empty.
        if (cell.GetState() == kCellStateEmpty)
            continue;
        if (eOld == kColumnDataTypeText && eType == kColumnDataTypeNumbers)
        {
            SetCellValue(i, GTextUtils::CPPStringToReal(m_vCells[i].GetText()));
        }
        else if (IsTimeOfDay(eOld) && eType == kColumnDataTypeText)
        {
            // The fraction is cut toward zero before WholeSeconds applies its floor, so -1.5
            // seconds becomes -1 and not -2. A value that is not finite turns into an empty text,
            // which also keeps NaN away from the integer cast.
            const double fSeconds = GTimeUtils::ConvertTimeToSeconds(cell.m_fValue, m_eCollectionTimeUnit);
            SetCellText(i, std::isfinite(fSeconds)
                               ? GTimeUtils::ConvertToTimeOfDayFormat(WholeSeconds(std::trunc(fSeconds)),
                                                                      m_sTimeOfDayFormat, m_nStartTime, true)
                               : cppstring());
        }
        else if (eOld == kColumnDataTypeText && IsTimeOfDay(eType))
        {
            const cppstring sSeconds =
                GTimeUtils::ParseTimeOfDayText(m_vCells[i].GetText(), m_sTimeOfDayFormat, m_nStartTime);
            SetCellValue(i, GTextUtils::CPPStringToReal(sSeconds));
        }
    }
    return true;
}

bool GColumn::IsTimeOfDayDataType() const
{
    return IsTimeOfDay(m_eDataType);
}

// A column also counts as text without the text type, if each cell holding a value is of the text
// kind and at least one of them is not blank. Cells "a" and "" give true; "a" and 3 give false, as
// one number cell settles it; a column without values or with blank texts alone gives false.
bool GColumn::IsTextColumn() const
{
    if (m_eDataType == kColumnDataTypeText)
        return true;
    bool bText = false;
    for (const GCell& cell : m_vCells)
    {
        if (cell.GetState() != kCellStateValue)
            continue;
        if (cell.GetKind() != kCellKindText)
            return false;
        if (!cell.GetText().empty())
            bText = true;
    }
    return bText;
}

// ---- Display formats

SColumnUserDisplayFormat GColumn::GetColumnUserDisplayFormat() const
{
    // Gathers in one struct what the static formatter and parser need, so they can work without
    // access to a column.
    SColumnUserDisplayFormat format;
    format.m_eFloatStyle = GTextUtils::GetFloatStyle(m_bPrecisionIsDecimal, m_bForceScientific);
    format.m_nPrecision = m_nPrecision;
    // UTM coordinates are shown with one fixed decimal, whatever precision the column itself has.
    if (IsLatitudeOrLongitude(m_eGeoRole) && m_eGeoDisplayType == kGeoDisplayUTM)
    {
        format.m_eFloatStyle = kFloatStyleFixed;
        format.m_nPrecision = 1;
    }
    format.m_bAutomatic = m_bAutomaticDecimal;
    format.m_eDataType = m_eDataType;
    format.m_sTimeOfDayFormat = m_sTimeOfDayFormat;
    format.m_eGeoRole = m_eGeoRole;
    format.m_eGeoDisplayType = m_eGeoDisplayType;
    // A stored unit of -1 means that none was set; the unit is then read from the column's units
    // text.
    format.m_eTimeUnit = m_eCollectionTimeUnit != static_cast<ETimeUnit>(-1)
                             ? m_eCollectionTimeUnit
                             : GTimeUtils::GetTimeUnitFromString(m_sUnits, false);
    format.m_nStartTime = m_nStartTime;
    format.m_eUTMZoneDisplay = kUTMZoneBandOrNumber;
    return format;
}

// In a text column fValue is a row index, not a quantity. Otherwise a format given by the caller
// takes precedence over the column's own settings.
void GColumn::GenerateFormattedTextForValue(double fValue, cppstring* pText,
                                            const SColumnUserDisplayFormat* pFormat)
{
    if (pText == nullptr)
        return;
    if (m_eDataType == kColumnDataTypeText)
    {
        // The index is truncated, so 2.7 reads row 2. An index outside the cells, or a NaN, which
        // fails both comparisons, leaves *pText as the caller had it.
        if (fValue >= 0.0 && fValue < static_cast<double>(m_vCells.size()))
            *pText = GetCellDisplayText(static_cast<uint64_t>(fValue), false);
        return;
    }
    if (pFormat != nullptr)
    {
        SGenerateFormattedTextForValue(fValue, pText, *pFormat);
    }
    else if (!IsTimeOfDayDataType() && !IsLatitudeOrLongitude(m_eGeoRole))
    {
        // A plain number needs only the places and style; tables format every visible cell this way.
        const int32_t nPlaces =
            m_bAutomaticDecimal ? GTextUtils::RecommendedPrecisionForValue(fValue) : m_nPrecision;
        *pText = GTextUtils::RealToCPPString(
            fValue, nPlaces, GTextUtils::GetFloatStyle(m_bPrecisionIsDecimal, m_bForceScientific), false);
    }
    else
    {
        SGenerateFormattedTextForValue(fValue, pText, GetColumnUserDisplayFormat());
    }
}

// Depends on the format alone, not on a column. The data type is tested before the geographic
// role, so a time-of-day format wins if both are set. Values that are not finite skip both special
// forms and are written as plain numbers.
void GColumn::SGenerateFormattedTextForValue(double fValue, cppstring* pText,
                                             const SColumnUserDisplayFormat& format)
{
    if (pText == nullptr)
        return;
    if (IsTimeOfDay(format.m_eDataType) && std::isfinite(fValue))
    {
        *pText = TimeOfDayText(GTimeUtils::ConvertTimeToSeconds(fValue, format.m_eTimeUnit),
                               format.m_sTimeOfDayFormat, format.m_nStartTime);
        return;
    }
    if (IsLatitudeOrLongitude(format.m_eGeoRole) && std::isfinite(fValue))
    {
        *pText = GGeoDataUtils::ComputeGeoPositionalDisplayStringForValue(
            fValue, format.m_eGeoRole, format.m_eGeoDisplayType, format.m_eFloatStyle, format.m_nPrecision,
            format.m_eUTMZoneDisplay, kNaN);
        return;
    }
    const int32_t nPlaces =
        format.m_bAutomatic ? GTextUtils::RecommendedPrecisionForValue(fValue) : format.m_nPrecision;
    *pText = GTextUtils::RealToCPPString(fValue, nPlaces, format.m_eFloatStyle, false);
}

// Formats the distance between two values. Plain numbers show its absolute value, times show the
// second minus the first as a duration, and coordinates pass both ends on, not just the
// difference. If either end is not finite, the plain number form is used.
void GColumn::SGenerateFormattedTextForDelta(double fFirst, double fSecond, cppstring* pText,
                                             const SColumnUserDisplayFormat& format)
{
    if (pText == nullptr)
        return;
    const double d = fSecond - fFirst;
    if (IsTimeOfDay(format.m_eDataType) && std::isfinite(fFirst) && std::isfinite(fSecond))
    {
        // The longer the span, the fewer parts are shown. Above 259200 s (3 days) minutes and
        // seconds go, above 86400 s (1 day) seconds go, and above 7200 s (2 hours) milliseconds
        // go.
        double s = GTimeUtils::ConvertTimeToSeconds(d, format.m_eTimeUnit);
        bool bMinutes = true;
        bool bSeconds = true;
        // Round to the coarsest unit shown.
        if (s > 259200.0)
        {
            // 1794 s is just under half an hour, half of the hour that is now the smallest part
            // shown.
            s += 1794.0;
            bMinutes = false;
            bSeconds = false;
        }
        else if (s > 86400.0)
        {
            // Just under half a minute, by the same rule. The 0.5 s step below is added as well,
            // since such a span also exceeds 7200 s: 90000 s becomes 90030.4 s.
            s += 29.9;
            bSeconds = false;
        }
        bool bMilliseconds = true;
        if (s > 7200.0)
        {
            s += 0.5;
            bMilliseconds = false;
        }
        *pText = GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(s, true, bMilliseconds, bSeconds, bMinutes);
        return;
    }
    if (IsLatitudeOrLongitude(format.m_eGeoRole) && std::isfinite(fFirst) && std::isfinite(fSecond))
    {
        *pText = GGeoDataUtils::ComputeGeoPositionalDisplayStringForDelta(
            fFirst, fSecond, format.m_eGeoRole, format.m_eGeoDisplayType, format.m_eFloatStyle,
            format.m_nPrecision);
        return;
    }
    *pText = GTextUtils::RealToCPPString(std::fabs(d), format.m_nPrecision, format.m_eFloatStyle, false);
}

// Shows a cell as text whatever it holds: a text cell inside a number column returns its own text,
// and a row past the end gives an empty one. bRaw matters only for number cells.
cppstring GColumn::GetCellDisplayText(uint64_t nIndex, bool bRaw)
{
    if (nIndex >= m_vCells.size())
        return cppstring();
    const GCell& cell = m_vCells[nIndex];
    if (m_eDataType == kColumnDataTypeText || cell.GetKind() != kCellKindNumber)
        return cell.GetText();
    return GetValueAsText(nIndex, bRaw);
}

// Inverse of SGenerateFormattedTextForValue for the same format, trying time of day, plain number
// and coordinate in that order. The error range is filled in only when a coordinate cannot be
// read; for a plain number, the returned fDefault is the only sign of failure.
double GColumn::SParseFormattedText(const cppstring& sText, const SColumnUserDisplayFormat& format,
                                    double fDefault, int64_t* pErrorStart, int64_t* pErrorLength,
                                    double fOtherCoordinate)
{
    // A start of -1 with length 0 means that no faulty range is known. Both are reset first, so
    // the caller does not see values from an earlier call.
    if (pErrorStart != nullptr)
        *pErrorStart = -1;
    if (pErrorLength != nullptr)
        *pErrorLength = 0;
    if (IsTimeOfDay(format.m_eDataType))
    {
        // The parser returns the elapsed seconds as text, which is turned into a number and then
        // into the format's time unit, the unit cells are kept in.
        const cppstring sSeconds =
            GTimeUtils::ParseTimeOfDayText(sText, format.m_sTimeOfDayFormat, format.m_nStartTime);
        return GTimeUtils::ConvertSecondsToTime(GTextUtils::CPPStringToReal(sSeconds), format.m_eTimeUnit);
    }
    if (!IsLatitudeOrLongitude(format.m_eGeoRole))
    {
        // Text that is no number gives the default, never 0; a number too large for a double stays
        // infinite, for the caller to refuse.
        double fValue = 0.0;
        if (GTextUtils::IsStringRealNumber(sText, &fValue) || std::isinf(fValue))
            return fValue;
        return fDefault;
    }
    // NaN is handed in as the fallback so that a failure can be told from a real coordinate of the
    // same value as fDefault.
    const double fValue = GGeoDataUtils::ParseGeoPositionalString(
        sText, format.m_eGeoRole, format.m_eGeoDisplayType, kNaN, cppstring(), fOtherCoordinate);
    if (std::isfinite(fValue))
        return fValue;
    // The whole text is marked as faulty, as the parser gives no position inside it.
    if (pErrorStart != nullptr)
        *pErrorStart = 0;
    if (pErrorLength != nullptr)
        *pErrorLength = static_cast<int64_t>(sText.size());
    return fDefault;
}

double GColumn::ParseFormattedText(const cppstring& sText, double fDefault, int64_t* pErrorStart,
                                   int64_t* pErrorLength) const
{
    return SParseFormattedText(sText, GetColumnUserDisplayFormat(), fDefault, pErrorStart, pErrorLength);
}

// Empty text and columns of another type give fDefault. The time unit comes from the units text
// here, not from m_eCollectionTimeUnit, which ParseFormattedText prefers.
double GColumn::ConvertTextToTimeOfDay(double fDefault, const cppstring& sText) const
{
    if (sText.empty() || !IsTimeOfDayDataType())
        return fDefault;
    const cppstring sSeconds = GTimeUtils::ParseTimeOfDayText(sText, m_sTimeOfDayFormat, m_nStartTime);
    return GTimeUtils::ConvertSecondsToTime(GTextUtils::CPPStringToReal(sSeconds),
                                            GTimeUtils::GetTimeUnitFromString(m_sUnits, false));
}

// Makes one label per value, in the same order and number, so labels can be matched to ticks by
// index. In a date-and-time column the date appears on the first label and again where the local
// day changes: ticks at 22:00, 23:00 and 00:00 carry it on the first and third. The other types
// ask for the date on each label.
std::vector<cppstring> GColumn::ComputeTimeOfDayTickStrings(const std::vector<double>& vValues) const
{
    std::vector<cppstring> vTexts;
    vTexts.reserve(vValues.size());
    const ETimeUnit eUnit = GTimeUtils::GetTimeUnitFromString(m_sUnits, false);
    bool bShownDate = false;
    struct tm lastShown
    {
    };
    for (double fValue : vValues)
    {
        double fSeconds = GTimeUtils::ConvertTimeToSeconds(fValue, eUnit);
        // A value that is not finite still gets a label, that of the start time, so the result
        // keeps its length.
        if (!std::isfinite(fSeconds))
            fSeconds = 0.0;
        int64_t t = 0;
        // A sum that overflows or falls before the epoch is also replaced by the start time.
        // fSeconds is reset with t, because the label is built from fSeconds while t serves only
        // the day comparison.
        if (__builtin_add_overflow(m_nStartTime, WholeSeconds(fSeconds), &t) || t < 0)
        {
            t = m_nStartTime;
            fSeconds = 0.0;
        }
        GUtils::AssertPreamble(t >= 0, __FILE__, "ComputeTimeOfDayTickStrings", __LINE__, cppstring());
        const struct tm local = *GTimeUtils::OSLocalTime(&t);
        bool bShowDate = true;
        if (m_eDataType == kColumnDataTypeDateAndTime)
        {
            // Day, month and year are compared together, as the 5th of two different months shares
            // the same tm_mday.
            bShowDate = !bShownDate || local.tm_mday != lastShown.tm_mday ||
                        local.tm_mon != lastShown.tm_mon || local.tm_year != lastShown.tm_year;
            if (bShowDate)
            {
                bShownDate = true;
                lastShown = local;
            }
        }
        vTexts.push_back(GTimeUtils::ConvertToTimeOfDayFormat(WholeSeconds(fSeconds), m_sTimeOfDayFormat,
                                                              m_nStartTime, bShowDate));
    }
    return vTexts;
}

cppstring GColumn::GetCStyleFormatString() const
{
    if (m_nPrecision == -1)
        return L"%g";
    const cppstring sPlaces = GTextUtils::LongToCPPString(m_nPrecision);
    switch (GTextUtils::GetFloatStyle(m_bPrecisionIsDecimal, m_bForceScientific))
    {
    case kFloatStyleFixed:
        return L"%0." + sPlaces + L"f";
    case kFloatStyleSigDigits:
        return L"%0." + sPlaces + L"g";
    default:
        return L"%0." + sPlaces + L"E";
    }
}

// Times of day and coordinates take the same special paths as on display, because the format keeps
// its data type and role. A cell without a valid value exports as empty text.
cppstring GColumn::GetNumericTextForCSVExport(uint64_t nIndex)
{
    if (!IsCellValidValue(nIndex))
        return cppstring();
    SColumnUserDisplayFormat format = GetColumnUserDisplayFormat();
    format.m_eFloatStyle = kFloatStyleGeneral;
    format.m_nPrecision = 9;
    cppstring sText;
    SGenerateFormattedTextForValue(m_vCells[nIndex].m_fValue, &sText, format);
    return sText;
}

// Text is exported as it stands, decided per column and then per cell, so a stray text in a number
// column is not lost.
cppstring GColumn::GetCSVExportText(uint64_t nIndex)
{
    if (nIndex >= m_vCells.size())
        return cppstring();
    if (IsTextColumn() || m_vCells[nIndex].GetKind() == kCellKindText)
        return m_vCells[nIndex].GetText();
    return GetNumericTextForCSVExport(nIndex);
}

// ---- Names with units

cppstring GColumn::CombineNameAndUnits(const cppstring& sName, const cppstring& sUnits)
{
    if (sUnits.empty())
        return sName;
    // The layout is a resource text with one placeholder for the name and one for the units, which
    // leaves their order and punctuation to the resource.
    cppstring sText = Resource(L"IDSX_COLUMNNAME_WITH_UNITS");
    GTextUtils::StringReplace(&sText, Resource(L"IDSX_COLUMNNAME_WITH_UNITS_NAME_SUB"), sName);
    GTextUtils::StringReplace(&sText, Resource(L"IDSX_COLUMNNAME_WITH_UNITS_UNITS_SUB"), sUnits);
    return sText;
}

cppstring GColumn::GetFullNameWithUnits()
{
    return CombineNameAndUnits(GetFullName(), GetUnits());
}

// A time-of-day column shows its format, such as hours and minutes, in the place of units.
cppstring GColumn::GetNameWithUnits()
{
    return CombineNameAndUnits(m_sName, IsTimeOfDayDataType() ? m_sTimeOfDayFormat : GetUnits());
}

// Without a short name the first character of the name stands in; an empty name gives an empty
// text, as substr(0, 1) allows that.
cppstring GColumn::GetShortNameWithUnits()
{
    const cppstring sShort = !m_sShortName.empty() ? m_sShortName : m_sName.substr(0, 1);
    return CombineNameAndUnits(sShort, GetUnits());
}

// Empty units give no parentheses at all, so the result can be appended to a name without a test.
cppstring GColumn::GetUnitsWithParen()
{
    const cppstring sUnits = IsTimeOfDayDataType() ? m_sTimeOfDayFormat : GetUnits();
    if (sUnits.empty())
        return cppstring();
    return Resource(L"IDSX_LPAREN") + sUnits + Resource(L"IDSX_RPAREN");
}

// ---- Geographic columns

void GColumn::SetupColumnForGeoPositionalData(EGeoDataCoordinateRole eRole, EGeoDataDisplayType eDisplay)
{
    // The role has to be stored first: SetGeoPositionalDisplayType reads it to choose name, short
    // name and units.
    m_eGeoRole = eRole;
    SetGeoPositionalDisplayType(eDisplay);
    // Coordinates are stored as numbers, so text cells are converted here. Clearing the role
    // leaves the data type as it is.
    if (eRole != kGeoRoleNone)
        SetDataType(kColumnDataTypeNumbers);
}

// For a latitude or longitude column this also replaces name, short name and units to suit the
// display, so a name typed by the user is lost. Columns of other roles only record the display
// type.
void GColumn::SetGeoPositionalDisplayType(EGeoDataDisplayType eDisplay)
{
    if (IsLatitudeOrLongitude(m_eGeoRole))
    {
        const bool bLatitude = m_eGeoRole == kGeoRoleLatitude;
        const bool bUTM = eDisplay == kGeoDisplayUTM;
        cppstring sName;
        cppstring sShortName;
        cppstring sUnits;
        if (bUTM)
        {
            sName =
                Resource(bLatitude ? L"IDSX_GPS_UNIT_UTM_NORTHING_LONG" : L"IDSX_GPS_UNIT_UTM_EASTING_LONG");
            sShortName = Resource(bLatitude ? L"IDSX_GPS_UNIT_UTM_NORTHING_SHORT"
                                            : L"IDSX_GPS_UNIT_UTM_EASTING_SHORT");
            sUnits = Resource(L"IDSX_SENSORMAP_UNITS_METERS");
        }
        else
        {
            sName = Resource(bLatitude ? L"IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME"
                                       : L"IDSX_SENSORMAP_GPS_LONG_COLUMN_NAME");
            sShortName = Resource(bLatitude ? L"IDSX_SENSORMAP_GPS_LAT_SNAME_BASE"
                                            : L"IDSX_SENSORMAP_GPS_LONG_SNAME_BASE");
            // Only decimal degrees have a units text; the remaining non-UTM displays leave it
            // empty.
            if (eDisplay == kGeoDisplayDecimalDegrees)
                sUnits = Resource(L"IDSX_SENSORMAP_UNITS_DEGREES");
        }
        // The column's own old name must not count as taken.
        SetName(L"Temporary", false);
        if (const GDataSet* pDataSet = dynamic_cast<const GDataSet*>(m_pParent))
        {
            // Uniqueness is judged within the parent data set. A column without one takes the
            // resource names unchanged.
            sName = pDataSet->GetUniqueDataObjectName(sName, cppstring());
            sShortName = pDataSet->GetUniqueDataObjectName(sShortName, cppstring());
        }
        SetName(sName, true);
        SetShortName(sShortName);
        SetUnits(sUnits);
    }
    m_eGeoDisplayType = eDisplay;
}

// Finds the partner value for the same row: the longitude for a latitude column and the reverse.
// The first column of the data set with the opposite role decides; if its cell is not valid, the
// result is NaN and no further column is tried.
double GColumn::GetOtherCoordinateOfRow(uint64_t nIndex) const
{
    if (!IsLatitudeOrLongitude(m_eGeoRole))
        return kNaN;
    const auto* pDataSet = dynamic_cast<const GDataSet*>(m_pParent);
    if (pDataSet == nullptr)
        return kNaN;
    const EGeoDataCoordinateRole eOther =
        m_eGeoRole == kGeoRoleLatitude ? kGeoRoleLongitude : kGeoRoleLatitude;
    for (const GColumn* pColumn : pDataSet->GetColumnPtrs())
    {
        if (pColumn == nullptr || pColumn->m_eGeoRole != eOther)
            continue;
        double fValue = kNaN;
        return pColumn->GetValidCellValue(nIndex, &fValue, true) ? fValue : kNaN;
    }
    return kNaN;
}

// ---- Error values and point markers

bool GColumn::SetListenedColumnID(uint64_t* pField, uint64_t nColumnID)
{
    // Compared before the field is overwritten. The column is registered as a listener even when
    // the ID is unchanged; the result only tells whether the field took a new value.
    const bool bChanged = nColumnID != *pField;
    *pField = nColumnID;
    if (GColumn* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nColumnID)))
        pColumn->RegisterListener(GetID());
    return bChanged;
}

bool GColumn::SetErrorColumnID(uint64_t nColumnID)
{
    return SetListenedColumnID(&m_nErrorColumnID, nColumnID);
}

bool GColumn::SetDisplayPPColumnID(uint64_t nColumnID)
{
    return SetListenedColumnID(&m_nDisplayPPColumnID, nColumnID);
}

// Gives the error of one row, either as a fixed amount or as a percentage of the row's value. With
// an error of 5 percent and a value of -200 the result is |5 * -200 / 100| = 10. An invalid cell
// counts as 0, so its percentage error is 0.
double GColumn::GetCalculatedErrorValue(uint64_t nIndex, GColumn* pErrorColumn)
{
    if (!m_bUseErrorCalculations)
        return 0.0;
    double e = m_fErrorValue;
    if (!m_bErrorConstant)
    {
        // A caller walking many rows can pass the error column and save this lookup per row.
        if (pErrorColumn == nullptr)
        {
            GDataWorld* pWorld = DataWorld();
            GUtils::AssertPreamble(pWorld != nullptr, __FILE__, "GetCalculatedErrorValue", __LINE__,
                                   cppstring());
            if (pWorld != nullptr)
                pErrorColumn = pWorld->GetColumn(m_nErrorColumnID);
        }
        // A row without a valid error cell keeps m_fErrorValue, the constant set above.
        if (pErrorColumn != nullptr && pErrorColumn->IsCellValidValue(nIndex))
            e = pErrorColumn->m_vCells[nIndex].m_fValue;
    }
    if (m_bErrorFixed)
        return e;
    const double v = IsCellValidValue(nIndex) ? m_vCells[nIndex].m_fValue : 0.0;
    return std::fabs(e * v / 100.0);
}

// True for style 0 and for 8 to 15 inclusive; 7 and 16 are not empty.
bool GColumn::IsPPStyleEmpty(EPointProtectorStyle eStyle)
{
    return eStyle == 0 || (eStyle >= 8 && eStyle <= 15);
}

// Reads the five sizes from consecutive resource strings starting at IDSX_PP_SIZE_SIZE0, so their
// order must match the enum, whose valid range must stay within 0 to 4. The table is shared and
// refilled on each call. A size outside the range asserts and yields 0.1, as does an entry that
// cannot be read.
double GColumn::GetPointProtectorLogicalSize(EPointProtectorSize eSize)
{
    static double s_Sizes[5] = {0.1, 0.1, 0.1, 0.1, 0.1};
    const bool bValid = eSize >= kPPSizeSmallest && eSize <= kPPSizeLargest;
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, cppstring());
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_PP_SIZE_SIZE0");
    for (uint64_t i = 0; i < 5; ++i)
    {
        // An entry that is not a number falls back like a NaN one (reading it would give 0).
        double fSize = kNaN;
        if (nFirst == QBXResourceStrings::kNotFound ||
            !GTextUtils::IsStringRealNumber(QBXResourceStrings::GetStringByIndex(nFirst + i), &fSize))
            fSize = kNaN;
        s_Sizes[i] = std::isfinite(fSize) ? fSize : 0.1;
    }
    return bValid ? s_Sizes[eSize] : 0.1;
}
