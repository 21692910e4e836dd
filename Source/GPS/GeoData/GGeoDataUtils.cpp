/*
 * Turns coordinates into display text and typed text back into degrees, as decimal degrees,
 * degrees and minutes, or UTM. Latitude and longitude get these forms; other roles are treated as
 * plain numbers. A UTM conversion needs both coordinates while a caller often has one, so the
 * display and difference methods remember earlier values in static fields and pair with them,
 * which makes their results depend on the order of calls. The coordinate parsers answer the
 * caller's fallback for text they cannot place. Changing the global display type can also update
 * the columns and post refresh messages.
 */
#include "GPS/GeoData/GGeoDataUtils.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "GPS/GeoData/GUTMConversion.h"
#include "Objects/GMessenger.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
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

// Rounding toward zero keeps the minutes right for negative values: -45.25 gives -45, which leaves
// 15 minutes. Rounding down would give -46 and 45 minutes.
double WholeDegreesTowardZero(double fValue)
{
    return fValue >= 0.0 ? std::floor(fValue) : std::ceil(fValue);
}

cppstring DegreesMinutesText(double fValue, EFloatStyle eStyle, int32_t nPlaces)
{
    const double fDegrees = WholeDegreesTowardZero(fValue);
    const cppstring sDegrees = GTextUtils::RealToCPPString(fDegrees, 0, kFloatStyleGeneral, false);
    const cppstring sMinutes =
        GTextUtils::RealToCPPString(std::fabs(fValue - fDegrees) * 60.0, nPlaces, eStyle, false);
    cppstring sText = Resource(L"IDSX_GPS_UNIT_DM_FORMAT");
    // The order of the two numbers and the signs around them come from the resource format; the
    // code fills in its placeholders.
    GTextUtils::StringReplace(&sText, Resource(L"IDSX_GPS_UNIT_FORMAT_SUB_DEGREES"), sDegrees);
    GTextUtils::StringReplace(&sText, Resource(L"IDSX_GPS_UNIT_FORMAT_SUB_MINUTES"), sMinutes);
    return sText;
}

// The whole number the text holds, sign and digits only; 0 for anything else ("45.5" included).
int64_t WholeNumberOrZero(const cppstring& sText)
{
    // Skips exactly one leading sign. "-45" starts its digits at 1, while for "--45" the check
    // starts at 0, meets a sign where a digit must be, and answers 0.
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
    cppstring sNormal;
    // One spelling for each mark, so the searches below need a single character: lower case d and
    // m for degrees and minutes, upper case for the compass letters.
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

    // The plain number stands unless both a degree mark and a minute mark behind it are found.
    double fValue = GTextUtils::CPPStringToReal(sText);
    cppstring sAfterDegrees = sNormal;
    const std::size_t nDegreeMark = sNormal.find(L'd');
    if (nDegreeMark != cppstring::npos)
    {
        // "45°30'N" has become "45d30mN": the degrees are 45, the rest is "30mN", the minutes are
        // 30, and the value is 45 + 30 / 60 = 45.5.
        const int64_t nDegrees = WholeNumberOrZero(sNormal.substr(0, nDegreeMark));
        sAfterDegrees = sNormal.substr(nDegreeMark + 1);
        const std::size_t nMinuteMark = sAfterDegrees.find(L'm');
        if (nMinuteMark != cppstring::npos)
        {
            const double fMinutes = GTextUtils::CPPStringToReal(sAfterDegrees.substr(0, nMinuteMark));
            // The minutes are added to the size of the degrees and the sign is put back
            // afterwards: "-45d30m" gives -45.5, where a plain sum would give -44.5.
            const double fMagnitude = std::fabs(static_cast<double>(nDegrees)) + fMinutes / 60.0;
            fValue = nDegrees < 0 ? -fMagnitude : fMagnitude;
        }
    }

    // With a degree mark the letters are looked for behind it; without one the whole text is
    // searched, which is how "100W" is understood.
    const auto has = [&sAfterDegrees](wchar_t c) { return sAfterDegrees.find(c) != cppstring::npos; };
    const wchar_t cNegative = eRole == kGeoRoleLatitude ? L'S' : L'W';
    const wchar_t cPositive = eRole == kGeoRoleLatitude ? L'N' : L'E';
    // A compass letter outranks the typed sign: "-45.5N" becomes 45.5. "-100W" stays -100, because
    // the letter and the sign already agree. Letters of the other role are ignored.
    if (fValue >= 0.0 && has(cNegative))
        fValue = -fValue;
    else if (fValue < 0.0 && has(cPositive))
        fValue = -fValue;

    // The limits themselves are accepted: latitude 90 is kept, 90.5 gives the fallback.
    const double fLimit = eRole == kGeoRoleLatitude ? 90.0 : 180.0;
    if (std::fabs(fValue) > fLimit)
        return fFallback;
    return fValue;
}
} // namespace

namespace
{
constexpr std::size_t kUTMMetresWidth = 7;

struct SUTMPoint
{
    char m_cBand = 0;
    long m_nZone = 0;
    double m_fNorthing = 0.0;
    double m_fEasting = 0.0;
    bool m_bOK = false;
};

SUTMPoint ToUTM(double fLatitude, double fLongitude)
{
    SUTMPoint point;
    point.m_bOK = ngi_convert_geodetic_to_utm(&point.m_cBand, &point.m_nZone, &point.m_fNorthing,
                                              &point.m_fEasting, fLatitude, fLongitude) == 0;
    return point;
}

// The latitude and longitude of a coordinate of the given role paired with the other one.
SUTMPoint ToUTMForRole(double fValue, EGeoDataCoordinateRole eRole, double fOther)
{
    return eRole == kGeoRoleLatitude ? ToUTM(fValue, fOther) : ToUTM(fOther, fValue);
}

double MetresOfRole(const SUTMPoint& point, EGeoDataCoordinateRole eRole)
{
    return eRole == kGeoRoleLatitude ? point.m_fNorthing : point.m_fEasting;
}

// Latitude gets half a degree beyond the grid's usual limits of -80 and 84. Longitude may run to
// 360, for values counted eastward from 0.
bool IsOutsideUTMRange(double fValue, EGeoDataCoordinateRole eRole)
{
    if (eRole == kGeoRoleLatitude)
        return fValue < -80.5 || fValue > 84.5;
    return fValue < -180.0 || fValue > 360.0;
}

// The forms that show a zone store the value as the last displayed one before returning. A
// latitude shown first thus becomes the partner of a longitude shown next without
// fOtherCoordinate. The out-of-range text and the form without a zone return earlier and leave the
// remembered pair alone.
cppstring UTMDisplayText(double fValue, EGeoDataCoordinateRole eRole, EGeoDataDisplayUTMZone eZone,
                         double fOtherCoordinate)
{
    if (IsOutsideUTMRange(fValue, eRole))
    {
        cppstring sText = Resource(L"IDSX_GPS_UNIT_UTM_VALUE_OUT_OF_RANGE_FORMAT");
        GTextUtils::StringReplace(&sText, Resource(L"IDSX_GPS_UNIT_FORMAT_SUB_DEGREES"),
                                  GTextUtils::RealToCPPString(fValue, 1, kFloatStyleFixed, false));
        return sText;
    }
    const bool bLatitude = eRole == kGeoRoleLatitude;
    double fOther = fOtherCoordinate;
    // The fallback partner is the opposite coordinate: a latitude is paired with the last
    // longitude shown, and the other way round.
    if (!std::isfinite(fOther))
        fOther = bLatitude ? GGeoDataUtils::s_LastDisplayedUTMLongDegrees
                           : GGeoDataUtils::s_LastDisplayedUTMLatDegrees;
    const SUTMPoint point = ToUTMForRole(fValue, eRole, fOther);
    // Eastings have six digits and most northings seven, so 627106 is shown as "0627106".
    const cppstring sMetres = TackOnLeadingZeroes(
        GTextUtils::RealToCPPString(MetresOfRole(point, eRole), 0, kFloatStyleFixed, false), kUTMMetresWidth);
    if (eZone == kUTMZoneNone)
        return sMetres;

    const cppstring sNumber = GTextUtils::LongToCPPString(point.m_nZone);
    const cppstring sBand(1, static_cast<wchar_t>(point.m_cBand));
    cppstring sZone;
    // For a point in zone 18, band T, these two forms say "18T". The other form gives a latitude
    // "T" and a longitude "18", which ParseUTM reads back from the brackets.
    if (eZone == kUTMZoneNumberAndBand || eZone == kUTMZoneOnly)
        sZone = sNumber + sBand;
    else
        sZone = bLatitude ? sBand : sNumber;
    cppstring sText;
    if (eZone == kUTMZoneNumberAndBand || eZone == kUTMZoneBandOrNumber)
    {
        sText = Resource(L"IDSX_GPS_UNIT_UTM_COORDINATE_FORMAT");
        GTextUtils::StringReplace(&sText, Resource(L"IDSX_GPS_UNIT_UTM_FORMAT_SUB_METERS"), sMetres);
    }
    else
    {
        sText = Resource(L"IDSX_GPS_UNIT_UTM_COORDINATE_FORMAT_ZONE_ONLY");
    }
    GTextUtils::StringReplace(&sText, Resource(L"IDSX_GPS_UNIT_UTM_FORMAT_SUB_ZONE"), sZone);
    (bLatitude ? GGeoDataUtils::s_LastDisplayedUTMLatDegrees : GGeoDataUtils::s_LastDisplayedUTMLongDegrees) =
        fValue;
    return sText;
}

// The zone the display gives a point, or 0 when the point lies outside the grid.
long DisplayedZone(double fLatitude, double fLongitude)
{
    const SUTMPoint point = ToUTM(fLatitude, fLongitude);
    return point.m_nZone;
}

// A typed northing back to its latitude on the known longitude. Without a zone number typed, the zone is
// the one the display gives the point found: first the longitude's own, then again where the point's
// latitude moves it (southern Norway, Svalbard).
double LatitudeOnLongitude(double fNorthing, char cBand, long nTypedZone, double fLongitude, double fFallback)
{
    // Longitude 5 lies in zone 31 at the equator. A northing that lands near latitude 60 there
    // belongs to zone 32 in the display, so the latitude is worked out once more with 32.
    long nZone = nTypedZone > 0 ? nTypedZone : DisplayedZone(0.0, fLongitude);
    double fLatitude = 0.0;
    if (nZone <= 0 || UTMLatitudeOfNorthingAtLongitude(cBand, nZone, fNorthing, fLongitude, &fLatitude) != 0)
        return fFallback;
    // A typed zone is taken at its word, even if the display would give the point another one.
    if (nTypedZone > 0)
        return fLatitude;
    const long nPointZone = DisplayedZone(fLatitude, fLongitude);
    if (nPointZone == nZone)
        return fLatitude;
    if (nPointZone <= 0 ||
        UTMLatitudeOfNorthingAtLongitude(cBand, nPointZone, fNorthing, fLongitude, &fLatitude) != 0)
        return fFallback;
    return fLatitude;
}

// "4484124 [T]" or "0627106 [18]": the metres, and the zone and band letter between the brackets. With
// the other coordinate of the point (finite) the point is the one that has both; without it a latitude
// is read at easting 100000 and a longitude at northing 0.
double ParseUTM(const cppstring& sTyped, EGeoDataCoordinateRole eRole, double fFallback, double fOther)
{
    cppstring sText;
    for (wchar_t c : sTyped)
    {
        if (c != L' ')
            sText += static_cast<wchar_t>(std::towupper(c));
    }
    long nZone = 10;
    char cBand = 'I';
    bool bZoneNumber = false;
    const std::size_t nOpen = sText.find(L'[');
    const std::size_t nClose = sText.find(L']');
    if (nOpen != cppstring::npos && nClose != cppstring::npos)
    {
        // Brackets in the wrong order count as an empty zone, which also keeps the length given to
        // substr from wrapping around.
        const cppstring sZone = nClose > nOpen ? sText.substr(nOpen + 1, nClose - nOpen - 1) : cppstring();
        const int64_t nNumber = GTextUtils::CPPStringToLong(sZone);
        // "[T]" holds no number, so the zone becomes 1 as a mere placeholder; bZoneNumber stays
        // false and lets LatitudeOnLongitude find the zone by itself.
        nZone = nNumber <= 0 ? 1 : static_cast<long>(nNumber);
        // The last character is taken as the band, T for "[18T]". One beyond ASCII becomes '?',
        // since the cast to char could turn it into some unrelated letter.
        cBand = sZone.empty() ? 'I' : static_cast<char>(sZone.back() < 0x80 ? sZone.back() : L'?');
        bZoneNumber = !sZone.empty() && std::iswdigit(sZone.front());
    }
    // Reading a text without a number gives 0, which would put the typed words on the grid's edge.
    if (sText.substr(0, nOpen).find_first_of(L"0123456789") == cppstring::npos)
        return fFallback;
    const double fMetres = GTextUtils::CPPStringToReal(sText);
    const bool bLatitude = eRole == kGeoRoleLatitude;
    if (std::isfinite(fOther))
    {
        if (bLatitude)
            return LatitudeOnLongitude(fMetres, cBand, bZoneNumber ? nZone : 0, fOther, fFallback);
        // A longitude shows its zone number, not its band: the known latitude gives the hemisphere.
        double fLongitude = 0.0;
        if (UTMLongitudeOfEastingAtLatitude(UTMLatitudeBand(fOther), nZone, fMetres, fOther, &fLongitude) !=
            0)
            return fFallback;
        return fLongitude;
    }
    double fLatitude = 0.0;
    double fLongitude = 0.0;
    if (ngi_convert_utm_to_geodetic(cBand, nZone, &fLatitude, &fLongitude, bLatitude ? fMetres : 0.0,
                                    bLatitude ? 100000.0 : fMetres) != 0)
        return fFallback;
    return bLatitude ? fLatitude : fLongitude;
}
} // namespace

cppstring GGeoDataUtils::ComputeGeoPositionalDisplayStringForValue(
    double fValue, EGeoDataCoordinateRole eRole, EGeoDataDisplayType eDisplay, EFloatStyle eStyle,
    int32_t nPlaces, EGeoDataDisplayUTMZone eZone, double fOtherCoordinate)
{
    if (!IsLatitudeOrLongitude(eRole) || eDisplay == kGeoDisplayDecimalDegrees)
        return GTextUtils::RealToCPPString(fValue, nPlaces, eStyle, false);
    if (eDisplay == kGeoDisplayDegreesMinutes)
        return DegreesMinutesText(fValue, eStyle, nPlaces);
    if (eDisplay == kGeoDisplayUTM)
        return UTMDisplayText(fValue, eRole, eZone, fOtherCoordinate);
    return cppstring();
}

cppstring GGeoDataUtils::ComputeGeoPositionalDisplayStringForDelta(double fFirst, double fSecond,
                                                                   EGeoDataCoordinateRole eRole,
                                                                   EGeoDataDisplayType eDisplay,
                                                                   EFloatStyle eStyle, int32_t nPlaces)
{
    if (IsLatitudeOrLongitude(eRole) && eDisplay == kGeoDisplayUTM)
    {
        // Each end pairs with the other coordinate of the last difference, or of the last display.
        for (double* pEnd : {&s_LastDeltaUTMLatDegrees_Min, &s_LastDeltaUTMLatDegrees_Max})
        {
            // An end that no difference has set yet takes the last displayed coordinate, and keeps
            // it for later calls until a difference replaces it.
            if (*pEnd == kUnsetDeltaEnd)
                *pEnd = s_LastDisplayedUTMLatDegrees;
        }
        for (double* pEnd : {&s_LastDeltaUTMLongDegrees_Min, &s_LastDeltaUTMLongDegrees_Max})
        {
            if (*pEnd == kUnsetDeltaEnd)
                *pEnd = s_LastDisplayedUTMLongDegrees;
        }
        // Min and Max here mean first and second, not smaller and larger: fFirst is stored as Min
        // whatever its size. A longitude difference that follows a latitude difference therefore
        // pairs first with first and second with second, the same two points.
        const bool bLatitude = eRole == kGeoRoleLatitude;
        const SUTMPoint first = ToUTMForRole(
            fFirst, eRole, bLatitude ? s_LastDeltaUTMLongDegrees_Min : s_LastDeltaUTMLatDegrees_Min);
        const SUTMPoint second = ToUTMForRole(
            fSecond, eRole, bLatitude ? s_LastDeltaUTMLongDegrees_Max : s_LastDeltaUTMLatDegrees_Max);
        (bLatitude ? s_LastDeltaUTMLatDegrees_Min : s_LastDeltaUTMLongDegrees_Min) = fFirst;
        (bLatitude ? s_LastDeltaUTMLatDegrees_Max : s_LastDeltaUTMLongDegrees_Max) = fSecond;
        return GTextUtils::RealToCPPString(
            std::fabs(MetresOfRole(second, eRole) - MetresOfRole(first, eRole)), nPlaces, eStyle, false);
    }
    // Outside UTM the difference is taken in the value's own unit and then formatted: 44.25 and
    // 45.5 give 1.25, shown as 1 degree 15 minutes in that display.
    return ComputeGeoPositionalDisplayStringForValue(std::fabs(fSecond - fFirst), eRole, eDisplay, eStyle,
                                                     nPlaces, kUTMZoneNone, std::nan(""));
}

double GGeoDataUtils::ParseGeoPositionalString(const cppstring& sText, EGeoDataCoordinateRole eRole,
                                               EGeoDataDisplayType eDisplay, double fFallback,
                                               const cppstring&, double fOtherCoordinate)
{
    if (!IsLatitudeOrLongitude(eRole))
        return GTextUtils::CPPStringToReal(sText);
    if (eDisplay == kGeoDisplayDecimalDegrees || eDisplay == kGeoDisplayDegreesMinutes)
    {
        // Anything thrown while reading the typed text ends as the fallback.
        try
        {
            return ParseDegrees(sText, eRole, fFallback);
        }
        catch (...)
        {
            return fFallback;
        }
    }
    if (eDisplay == kGeoDisplayUTM)
        return ParseUTM(sText, eRole, fFallback, fOtherCoordinate);
    return fFallback;
}

double GGeoDataUtils::ComputeGeoPositionalSignificantComponent(double fValue, EGeoDataCoordinateRole eRole,
                                                               EGeoDataDisplayType eDisplay, bool* pError)
{
    // Cleared first, so the paths that do no UTM conversion report no error.
    if (pError != nullptr)
        *pError = false;
    if (!IsLatitudeOrLongitude(eRole))
        return fValue;
    if (eDisplay == kGeoDisplayDegreesMinutes)
    {
        const double fDegrees = WholeDegreesTowardZero(fValue);
        return fDegrees * 100.0 + std::fabs(fValue - fDegrees) * 60.0;
    }
    if (eDisplay == kGeoDisplayUTM)
    {
        // The partner is a fixed 0 instead of the remembered coordinate, so the same value gives
        // the same result whatever was displayed before.
        const SUTMPoint point = ToUTMForRole(fValue, eRole, 0.0);
        if (pError != nullptr)
            *pError = !point.m_bOK;
        return MetresOfRole(point, eRole);
    }
    return fValue;
}

cppstring GGeoDataUtils::GetTagContentForGeoDisplayType(EGeoDataDisplayType eDisplay)
{
    switch (eDisplay)
    {
    case kGeoDisplayUTM:
        return L"UTM";
    case kGeoDisplayDegreesMinutes:
        return L"DM";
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
    // "DD" and any unknown text both end here; the comparison is case-sensitive.
    return kGeoDisplayDecimalDegrees;
}

namespace
{
// Both directions read this one table, so a role added here can be written and read back. A role
// missing from it is written as "n-a", which matches no entry and reads back as kGeoRoleNone.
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
    // Setting the current type again does nothing: no column is touched and no message is sent,
    // whatever the flags say.
    if (eDisplay == s_eGeoDisplay)
        return;
    // Stored before the columns are changed and the messages posted, so code that runs because of
    // them finds the new type.
    s_eGeoDisplay = eDisplay;
    if (bUpdateColumns)
    {
        if (const auto* pWorld =
                dynamic_cast<const GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld)))
        {
            for (uint64_t nID : pWorld->GetColumnIDs())
            {
                GColumn* pColumn = pWorld->GetColumn(nID);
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
    // Longer text is returned uncut. The test also protects the subtraction below, which is
    // unsigned and would wrap around.
    if (sText.size() >= nWidth)
        return sText;
    return cppstring(nWidth - sText.size(), L'0') + sText;
}

// Eastings start anew in each zone, so the ends of a span across several zones cannot simply be
// subtracted. The easting is followed inside the western end's zone as far as it goes, and its
// growth per degree is then stretched over the whole span.
double CalculateSynthesizedEastingMaxForLongitudeSpan(double fLongitudeA, double fLongitudeB,
                                                      double fLatitude)
{
    const double fLo = std::min(fLongitudeA, fLongitudeB);
    const double fHi = std::max(fLongitudeA, fLongitudeB);
    const auto convert = [fLatitude](double fLongitude)
    {
        const SUTMPoint point = ToUTM(fLatitude, fLongitude);
        if (!point.m_bOK)
            GUtils::Trace(L"***UTM conversion error.", __FILE__, __func__, __LINE__);
        return point;
    };
    const SUTMPoint start = convert(fLo);
    // Walk to the last hundredth of a degree inside the western zone, coarse steps first.
    double x = fLo;
    // From 0 to 10 degrees on the equator, the half-degree steps stop at 5.5 because 6 is the next
    // zone; the finer steps then reach 5.9, 5.95 and about 5.99. In a short span x can pass fHi by
    // less than one step, which the ratio below allows for by dividing by the distance really
    // walked.
    for (double fIncrement : {0.5, 0.1, 0.05, 0.01})
    {
        while (true)
        {
            GUtils::AssertPreamble(fHi > x, __FILE__, __func__, __LINE__, cppstring());
            // A failed conversion names no zone, which ends the walk too.
            if (fHi <= x || convert(x + fIncrement).m_nZone != start.m_nZone)
                break;
            x += fIncrement;
        }
    }
    const SUTMPoint edge = convert(x);
    // In that example the growth over 5.99 degrees is multiplied by 10 / 5.99, about 1.67, and
    // added to the starting easting.
    double fEasting = (fHi - fLo) / (x - fLo) * (edge.m_fEasting - start.m_fEasting) + start.m_fEasting;
    // The walk uses the sorted pair, so the caller's order survives as the sign of the result.
    if (fLongitudeB < fLongitudeA)
        fEasting = -fEasting;
    return fEasting;
}
