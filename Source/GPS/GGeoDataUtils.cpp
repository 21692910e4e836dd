/*
 * Turns latitudes and longitudes into display text and typed text back into decimal degrees, and
 * maps roles and display types to the short texts stored in files. Values of other roles pass
 * through as plain numbers in both directions. The display type in force is one static value
 * shared by the whole program; changing it can also push the new type to the position columns and
 * post refresh messages. Reading never reports an error: unknown file texts become a default, and
 * positions that are rejected give the caller's fallback.
 */
#include "GPS/GGeoDataUtils.h"

#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Objects/GMessenger.h"

#include <cmath>
#include <utility>

namespace
{
constexpr wchar_t kDegreeSign = L'\u00B0';

bool IsLatitudeOrLongitude(EGeoDataCoordinateRole eRole)
{
    return eRole == kGeoRoleLatitude || eRole == kGeoRoleLongitude;
}

cppstring Resource(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Dropping the fraction toward zero keeps the minutes right below zero: -45.25 gives -45 and 15
// minutes, where rounding down would give -46 and 45.
double WholeDegreesTowardZero(double fValue)
{
    return fValue >= 0.0 ? std::floor(fValue) : std::ceil(fValue);
}

cppstring DegreesMinutesText(double fValue, EFloatStyle eStyle, int32_t nPlaces)
{
    const double fDegrees = WholeDegreesTowardZero(fValue);
    const cppstring sDegrees = GTextUtils::RealToCPPString(fDegrees, 0, kFloatStyleGeneral, false);
    // The sign is shown by the degrees alone, so the minutes are taken from the size of the
    // remainder: for 45.5 that is 0.5 * 60 = 30. The caller's style and places apply to the
    // minutes only.
    const cppstring sMinutes =
        GTextUtils::RealToCPPString(std::fabs(fValue - fDegrees) * 60.0, nPlaces, eStyle, false);
    // The resource holds the layout, and the two substitute strings mark where the numbers go, so
    // a translation can reorder them without a code change.
    cppstring sText = Resource(L"IDSX_GPS_UNIT_DM_FORMAT");
    GTextUtils::StringReplace(&sText, Resource(L"IDSX_GPS_UNIT_FORMAT_SUB_DEGREES"), sDegrees);
    GTextUtils::StringReplace(&sText, Resource(L"IDSX_GPS_UNIT_FORMAT_SUB_MINUTES"), sMinutes);
    return sText;
}

// The whole number the text holds, sign and digits only; 0 for anything else ("45.5" included).
int64_t WholeNumberOrZero(const cppstring& sText)
{
    // A sign is skipped only when it is the single leading one: "-45" is read from index 1, while
    // "--45" starts at 0 and fails the digit test. An empty text or a lone sign gives 0 as well.
    const std::size_t nFirstDigit = sText.find_first_not_of(L"+-") == 1 ? 1 : 0;
    if (sText.size() == nFirstDigit || sText.find_first_not_of(L"0123456789", nFirstDigit) != cppstring::npos)
        return 0;
    return GTextUtils::CPPStringToLong(sText);
}

// Degrees or degrees and minutes as typed: "45°30'N", "45d30m", "-45.5", "100W".
double ParseDegrees(const cppstring& sText, EGeoDataCoordinateRole eRole, double fFallback)
{
    // Reading a text without a digit gives 0, which would put the typed words on the equator.
    if (sText.find_first_of(L"0123456789") == cppstring::npos)
        return fFallback;
    // A copy without spaces and with one spelling for each mark, so that the searches below need
    // to look for one character only: "45° 30' n" becomes "45d30mN".
    cppstring sNormal;
    for (wchar_t c : sText)
    {
        if (c == L' ')
            continue;
        switch (c)
        {
        case L'D':
        case kDegreeSign:
            c = L'd';
            break;
        case L'M':
        case L'\'':
            c = L'm';
            break;
        case L'e':
            c = L'E';
            break;
        case L'n':
            c = L'N';
            break;
        case L'w':
            c = L'W';
            break;
        case L's':
            c = L'S';
            break;
        default:
            break;
        }
        sNormal += c;
    }

    // This plain reading of the text as typed stands unless both a degree mark and a minute mark
    // after it are found.
    double fValue = GTextUtils::CPPStringToReal(sText);
    cppstring sAfterDegrees = sNormal;
    const std::size_t nDegreeMark = sNormal.find(L'd');
    if (nDegreeMark != cppstring::npos)
    {
        const int64_t nDegrees = WholeNumberOrZero(sNormal.substr(0, nDegreeMark));
        sAfterDegrees = sNormal.substr(nDegreeMark + 1);
        const std::size_t nMinuteMark = sAfterDegrees.find(L'm');
        if (nMinuteMark != cppstring::npos)
        {
            const double fMinutes = GTextUtils::CPPStringToReal(sAfterDegrees.substr(0, nMinuteMark));
            // Minutes are added to the size of the degrees and the sign is put back afterwards:
            // "-45d30m" gives 45 + 0.5, then -45.5. Adding them to -45 directly would give -44.5.
            const double fMagnitude = std::fabs(static_cast<double>(nDegrees)) + fMinutes / 60.0;
            fValue = nDegrees < 0 ? -fMagnitude : fMagnitude;
        }
    }

    // Compass letters are looked for after the degree mark, or in the whole text when there is
    // none.
    const auto has = [&sAfterDegrees](wchar_t c) { return sAfterDegrees.find(c) != cppstring::npos; };
    const wchar_t cNegative = eRole == kGeoRoleLatitude ? L'S' : L'W';
    const wchar_t cPositive = eRole == kGeoRoleLatitude ? L'N' : L'E';
    // A letter overrules a sign that disagrees with it and leaves one that agrees: "100W" gives
    // -100, "-45S" stays -45 and "-45N" becomes 45. The else matters, as a value just turned
    // negative must not be turned back.
    if (fValue >= 0.0 && has(cNegative))
        fValue = -fValue;
    else if (fValue < 0.0 && has(cPositive))
        fValue = -fValue;

    const double fLimit = eRole == kGeoRoleLatitude ? 90.0 : 180.0;
    // The limit is tested on the finished value, minutes included, so a latitude of 90d30m is 90.5
    // and gives the fallback while exactly 90 is accepted.
    if (std::fabs(fValue) > fLimit)
        return fFallback;
    return fValue;
}
} // namespace

cppstring GGeoDataUtils::ComputeGeoPositionalDisplayStringForValue(double fValue,
                                                                   EGeoDataCoordinateRole eRole,
                                                                   EGeoDataDisplayType eDisplay,
                                                                   EFloatStyle eStyle, int32_t nPlaces,
                                                                   EGeoDataDisplayUTMZone, double)
{
    if (!IsLatitudeOrLongitude(eRole) || eDisplay == kGeoDisplayDecimalDegrees)
        return GTextUtils::RealToCPPString(fValue, nPlaces, eStyle, false);
    if (eDisplay == kGeoDisplayDegreesMinutes)
        return DegreesMinutesText(fValue, eStyle, nPlaces);
    // UTM grid coordinates come with the GPS receivers; every other display type shows nothing.
    return cppstring();
}

cppstring GGeoDataUtils::ComputeGeoPositionalDisplayStringForDelta(double fFirst, double fSecond,
                                                                   EGeoDataCoordinateRole eRole,
                                                                   EGeoDataDisplayType eDisplay,
                                                                   EFloatStyle eStyle, int32_t nPlaces)
{
    // The zone and the other coordinate are placeholders here, since the called method leaves both
    // parameters unnamed and unused.
    return ComputeGeoPositionalDisplayStringForValue(std::fabs(fSecond - fFirst), eRole, eDisplay, eStyle,
                                                     nPlaces, kUTMZoneNone, std::nan(""));
}

double GGeoDataUtils::ParseGeoPositionalString(const cppstring& sText, EGeoDataCoordinateRole eRole,
                                               EGeoDataDisplayType eDisplay, double fFallback,
                                               const cppstring&)
{
    if (!IsLatitudeOrLongitude(eRole))
        return GTextUtils::CPPStringToReal(sText);
    if (eDisplay == kGeoDisplayDecimalDegrees || eDisplay == kGeoDisplayDegreesMinutes)
    {
        try
        {
            return ParseDegrees(sText, eRole, fFallback);
        }
        catch (...)
        {
            // Whatever the number conversion throws ends here, so for a position the caller gets
            // the fallback instead of an exception.
            return fFallback;
        }
    }
    return fFallback;
}

cppstring GGeoDataUtils::GetTagContentForGeoDisplayType(EGeoDataDisplayType eDisplay)
{
    switch (eDisplay)
    {
    case kGeoDisplayUTM:
        return L"UTM";
    case kGeoDisplayDegreesMinutes:
        return L"DM";
    // Decimal degrees are the default in both directions: an unknown type writes "DD", and a text
    // other than "DM" or "UTM" reads as decimal degrees.
    default:
        return L"DD";
    }
}

EGeoDataDisplayType GGeoDataUtils::GetGeoDisplayTypeForTagContent(const cppstring& sText)
{
    if (sText == L"DM")
        return kGeoDisplayDegreesMinutes;
    if (sText == L"UTM")
        return kGeoDisplayUTM;
    return kGeoDisplayDecimalDegrees;
}

namespace
{
// Used for writing and for reading, so a role added here works both ways. Changing a text makes
// files that hold the old one read as no role.
constexpr std::pair<EGeoDataCoordinateRole, const wchar_t*> kRoleTexts[] = {
    {kGeoRoleLatitude, L"lat"}, {kGeoRoleLongitude, L"lon"}, {kGeoRoleAltitude, L"alt"},
    {kGeoRoleSpeed, L"spd"},    {kGeoRoleDirection, L"dir"},
};
} // namespace

cppstring GGeoDataUtils::GetTagContentForGeoRole(EGeoDataCoordinateRole eRole)
{
    for (const auto& [eKnown, pText] : kRoleTexts)
    {
        if (eKnown == eRole)
            return pText;
    }
    return L"n-a";
}

EGeoDataCoordinateRole GGeoDataUtils::GetGeoRoleForTagContent(const cppstring& sText)
{
    for (const auto& [eKnown, pText] : kRoleTexts)
    {
        if (sText == pText)
            return eKnown;
    }
    return kGeoRoleNone;
}

void GGeoDataUtils::SetGlobalGeoDisplayType(EGeoDataDisplayType eDisplay, bool bUpdateColumns, bool bNotify)
{
    // An unchanged type skips the columns and the messages too, even when both flags are set.
    if (eDisplay == s_eGeoDisplay)
        return;
    // Stored before the columns and the messages, so code that runs because of them already finds
    // the new type.
    s_eGeoDisplay = eDisplay;
    if (bUpdateColumns)
    {
        if (const auto* pWorld =
                dynamic_cast<const GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld)))
        {
            for (uint64_t nID : pWorld->GetColumnIDs())
            {
                GColumn* pColumn = pWorld->GetColumn(nID);
                // An ID may have no column behind it, and columns of other roles keep their
                // display type.
                if (pColumn != nullptr && IsLatitudeOrLongitude(pColumn->m_eGeoRole))
                    pColumn->SetGeoPositionalDisplayType(eDisplay);
            }
        }
    }
    if (bNotify)
    {
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kRefresh, __FILE__, __func__, __LINE__);
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUpdateSensorDisplays, __FILE__, __func__,
                                     __LINE__);
        GMessenger::PostAsyncMessage(kStdObjectTypeDataBrowser, GMsg::kUpdateDataBrowser, __FILE__, __func__,
                                     __LINE__);
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUpdateDisplays, __FILE__, __func__,
                                     __LINE__);
    }
}

cppstring TackOnLeadingZeroes(const cppstring& sText, std::size_t nWidth)
{
    // Besides keeping long texts whole, this guards the unsigned subtraction below, which would
    // wrap to a huge count. "7" at width 3 gives "007".
    if (sText.size() >= nWidth)
        return sText;
    return cppstring(nWidth - sText.size(), L'0') + sText;
}
