#pragma once

#include <cstdint>

// Latitude and longitude to transverse Mercator and UTM grid coordinates and back, over process-wide
// parameters (WGS 84 until set otherwise). Angles are radians except in the two ngi_ wrappers, which
// take degrees and give the latitude band letter. Every function answers a bit set of errors, 0 on
// success, and never throws; main thread only.

// Transverse Mercator errors.
constexpr long kTranMercNoError = 0x0000;
constexpr long kTranMercLatError = 0x0001;
constexpr long kTranMercLonError = 0x0002;
constexpr long kTranMercEastingError = 0x0004;
constexpr long kTranMercNorthingError = 0x0008;
constexpr long kTranMercOriginLatError = 0x0010;
constexpr long kTranMercCentralMeridianError = 0x0020;
constexpr long kTranMercAError = 0x0040;
constexpr long kTranMercInvFError = 0x0080;
constexpr long kTranMercScaleFactorError = 0x0100;
constexpr long kTranMercLonWarning = 0x0200;

// UTM errors.
constexpr long kUTMNoError = 0x0000;
constexpr long kUTMLatError = 0x0001;
constexpr long kUTMLonError = 0x0002;
constexpr long kUTMEastingError = 0x0004;
constexpr long kUTMNorthingError = 0x0008;
constexpr long kUTMZoneError = 0x0010;
constexpr long kUTMHemisphereError = 0x0020;
constexpr long kUTMZoneOverrideError = 0x0040;
constexpr long kUTMAError = 0x0080;
constexpr long kUTMInvFError = 0x0100;

long Set_Transverse_Mercator_Parameters(double a, double f, double Origin_Latitude, double Central_Meridian,
                                        double False_Easting, double False_Northing, double Scale_Factor);
void Get_Transverse_Mercator_Parameters(double* a, double* f, double* Origin_Latitude,
                                        double* Central_Meridian, double* False_Easting,
                                        double* False_Northing, double* Scale_Factor);
long Convert_Geodetic_To_Transverse_Mercator(double Latitude, double Longitude, double* Easting,
                                             double* Northing);
long Convert_Transverse_Mercator_To_Geodetic(double Easting, double Northing, double* Latitude,
                                             double* Longitude);

long Set_UTM_Parameters(double a, double f, long override);
void Get_UTM_Parameters(double* a, double* f, long* override);
long Convert_Geodetic_To_UTM(double Latitude, double Longitude, long* Zone, char* Hemisphere, double* Easting,
                             double* Northing);
long Convert_UTM_To_Geodetic(long Zone, char Hemisphere, double Easting, double Northing, double* Latitude,
                             double* Longitude);

// Degrees in and out. The band letter is set from the latitude even when the conversion fails.
int32_t ngi_convert_geodetic_to_utm(char* pBand, long* pZone, double* pNorthing, double* pEasting,
                                    double fLatitude, double fLongitude);
// The hemisphere comes from the band letter; on failure the outputs hold what the conversion left.
int32_t ngi_convert_utm_to_geodetic(char cBand, long nZone, double* pLatitude, double* pLongitude,
                                    double fNorthing, double fEasting);

// The latitude in degrees of the point of the zone whose northing is given and whose longitude is
// known (the easting is found), and the longitude of the point whose easting is given and whose latitude is
// known; non-zero when no such point converts. The band letter gives the hemisphere.
int32_t UTMLatitudeOfNorthingAtLongitude(char cBand, long nZone, double fNorthing, double fLongitude,
                                         double* pLatitude);
int32_t UTMLongitudeOfEastingAtLatitude(char cBand, long nZone, double fEasting, double fLatitude,
                                        double* pLongitude);

// The latitude band of the grid ('A' to 'Z', without I and O) of a latitude in degrees.
char UTMLatitudeBand(double fLatitude);
// 'S' or 'N' for a band letter; anything but 'A' to 'Z' is northern.
char UTMHemisphereOfBand(char cBand);
