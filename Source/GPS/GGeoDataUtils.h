#pragma once

#include "Base/GTextUtils.h"
#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// The geographic role of a column.
enum EGeoDataCoordinateRole : int32_t
{
    kGeoRoleNone = 0,
    kGeoRoleLatitude = 1,
    kGeoRoleLongitude = 2,
    kGeoRoleAltitude = 3,
    kGeoRoleSpeed = 4,
    kGeoRoleDirection = 5
};

// How latitudes and longitudes are shown.
enum EGeoDataDisplayType : int32_t
{
    kGeoDisplayDecimalDegrees = 0, // "DD"
    kGeoDisplayDegreesMinutes = 1, // "DM"
    kGeoDisplayUTM = 2             // "UTM"
};

// How a UTM coordinate shows its zone.
enum EGeoDataDisplayUTMZone : int32_t
{
    kUTMZoneNone = 0,
    kUTMZoneNumberAndBand = 1,
    kUTMZoneBandOrNumber = 2, // band letter on a latitude, zone number on a longitude
    kUTMZoneOnly = 3
};

// Display text and parsing of geographic positions, the document-wide display type and the file texts
// of roles and display types. UTM grid coordinates are not converted yet: their display is empty and
// their parsing gives the fallback.
class GGeoDataUtils
{
public:
    GGeoDataUtils() = delete;

    static inline EGeoDataDisplayType s_eGeoDisplay = kGeoDisplayDecimalDegrees;

    static cppstring ComputeGeoPositionalDisplayStringForValue(double fValue, EGeoDataCoordinateRole eRole,
                                                               EGeoDataDisplayType eDisplay,
                                                               EFloatStyle eStyle, int32_t nPlaces,
                                                               EGeoDataDisplayUTMZone eZone,
                                                               double fOtherCoordinate);
    // The text of the size of the difference.
    static cppstring ComputeGeoPositionalDisplayStringForDelta(double fFirst, double fSecond,
                                                               EGeoDataCoordinateRole eRole,
                                                               EGeoDataDisplayType eDisplay,
                                                               EFloatStyle eStyle, int32_t nPlaces);
    // Decimal degrees, or the fallback when the text cannot be read; the last text is not used.
    static double ParseGeoPositionalString(const cppstring& sText, EGeoDataCoordinateRole eRole,
                                           EGeoDataDisplayType eDisplay, double fFallback,
                                           const cppstring& sUnused);

    static cppstring GetTagContentForGeoDisplayType(EGeoDataDisplayType eDisplay);
    static EGeoDataDisplayType GetGeoDisplayTypeForTagContent(const cppstring& sText);
    static cppstring GetTagContentForGeoRole(EGeoDataCoordinateRole eRole);
    static EGeoDataCoordinateRole GetGeoRoleForTagContent(const cppstring& sText);

    // Nothing when unchanged; with bUpdateColumns every geographic column of the data world follows,
    // with bNotify the displays are asked to refresh.
    static void SetGlobalGeoDisplayType(EGeoDataDisplayType eDisplay, bool bUpdateColumns, bool bNotify);

    // Ticks and labels of an axis showing positions as grid coordinates; none are made until positions
    // convert to the grid, so axes compute their own.
    static bool GenerateTickMarksAndLabels(unsigned long /*nColumnID*/, double /*fMin*/, double /*fMax*/,
                                           double /*fOtherAxisMin*/, std::vector<double>* /*pTicks*/,
                                           std::vector<cppstring>* /*pLabels*/, unsigned long* /*pMinorCount*/)
    {
        return false;
    }
};

// "0" characters in front until the text is nWidth long.
cppstring TackOnLeadingZeroes(const cppstring& sText, std::size_t nWidth);
