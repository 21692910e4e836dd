#pragma once

#include "Base/GTextUtils.h"
#include "Base/QBXTypes.h"

#include <cstdint>
#include <limits>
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

// Display text and parsing of geographic positions in decimal degrees, degrees and minutes or UTM grid
// coordinates, differences, the document-wide display type, the file texts of roles and display types,
// and the ticks of an axis that shows UTM metres. Main thread only: the statics are unguarded.
class GGeoDataUtils
{
public:
    GGeoDataUtils() = delete;

    static inline EGeoDataDisplayType s_eGeoDisplay = kGeoDisplayDecimalDegrees;
    // The last latitude and longitude shown in UTM with a zone; they stand in for the other coordinate
    // of a conversion when the caller gives none.
    static inline double s_LastDisplayedUTMLatDegrees = 0.0;
    static inline double s_LastDisplayedUTMLongDegrees = 0.0;
    // The end points of the last UTM difference of each kind; kUnsetDeltaEnd until one was shown.
    static constexpr double kUnsetDeltaEnd = -666.0;
    static inline double s_LastDeltaUTMLatDegrees_Min = kUnsetDeltaEnd;
    static inline double s_LastDeltaUTMLatDegrees_Max = kUnsetDeltaEnd;
    static inline double s_LastDeltaUTMLongDegrees_Min = kUnsetDeltaEnd;
    static inline double s_LastDeltaUTMLongDegrees_Max = kUnsetDeltaEnd;

    // fOtherCoordinate is the longitude of a latitude or the latitude of a longitude (NaN for the last
    // one shown); callers pass finite values.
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
    // Decimal degrees, or the fallback when the text cannot be read; the text sUnused is not used. A UTM
    // value is read together with fOtherCoordinate, the point's other coordinate in degrees, when that is
    // finite, so that a value typed as shown gives back the position shown.
    static double
    ParseGeoPositionalString(const cppstring& sText, EGeoDataCoordinateRole eRole,
                             EGeoDataDisplayType eDisplay, double fFallback, const cppstring& sUnused,
                             double fOtherCoordinate = std::numeric_limits<double>::quiet_NaN());
    // The number a position shows: ddmm.mmm in DM, the northing or easting in UTM (pError, when given,
    // tells whether that conversion failed), else the value.
    static double ComputeGeoPositionalSignificantComponent(double fValue, EGeoDataCoordinateRole eRole,
                                                           EGeoDataDisplayType eDisplay,
                                                           bool* pError = nullptr);

    static cppstring GetTagContentForGeoDisplayType(EGeoDataDisplayType eDisplay);
    static EGeoDataDisplayType GetGeoDisplayTypeForTagContent(const cppstring& sText);
    static cppstring GetTagContentForGeoRole(EGeoDataCoordinateRole eRole);
    static EGeoDataCoordinateRole GetGeoRoleForTagContent(const cppstring& sText);

    // Nothing when unchanged; with bUpdateColumns every geographic column of the data world follows,
    // with bNotify the displays are asked to refresh.
    static void SetGlobalGeoDisplayType(EGeoDataDisplayType eDisplay, bool bUpdateColumns, bool bNotify);

    // Ticks in UTM metres, with their positions in degrees and labels naming the band or zone, for an
    // axis of a latitude or longitude column shown in UTM; false leaves the axis to its own ticks.
    // Defined on the graphs' floor, whose tick steps it uses.
    static bool GenerateTickMarksAndLabels(unsigned long nColumnID, double fMin, double fMax,
                                           double fOtherCoordinate, std::vector<double>* pTicks,
                                           std::vector<cppstring>* pLabels, unsigned long* pMinorCount);
};

// "0" characters in front until the text is nWidth long.
cppstring TackOnLeadingZeroes(const cppstring& sText, std::size_t nWidth);

// The easting of longitude b at the latitude, continued from the zone of the more western of a and b
// beyond that zone's edge; negated when b lies west of a.
double CalculateSynthesizedEastingMaxForLongitudeSpan(double fLongitudeA, double fLongitudeB,
                                                      double fLatitude);
