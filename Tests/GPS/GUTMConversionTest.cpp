/*
 * Checks the UTM and transverse Mercator conversions in three ways: by the grid's rules and error
 * flags, by published worked examples and by GeographicLib's exact projection. The Convert_
 * functions work in radians and answer with flags that can be combined; the ngi_ wrappers work in
 * degrees and with band letters, so tests cross over with kDeg. Ellipsoid, zone override and
 * projection parameters are kept by the engine between calls. A UTM conversion sets the projection
 * for its zone, and a direct call to the projection uses whatever was set last.
 */
#include "GPS/GeoData/GUTMConversion.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kWGS84A = 6378137.0;
constexpr double kWGS84F = 1 / 298.257223563;
constexpr double kDeg = 0.017453292519943295;

// Every test leaves the engine on WGS 84 without a zone override, as the program runs it.
class GUTMConversionTest : public ::testing::Test
{
protected:
    // The parameters outlive the test: an override left at 32 would push the next test's points
    // into zone 32 or have them refused.
    void TearDown() override { ASSERT_EQ(Set_UTM_Parameters(kWGS84A, kWGS84F, 0), kUTMNoError); }
};

struct SZoneCase
{
    double m_fLat;
    double m_fLon;
    long m_nZone;
    char m_cHemisphere;
    char m_cBand;
};

class GUTMZones : public GUTMConversionTest, public ::testing::WithParamInterface<SZoneCase>
{
};

TEST_P(GUTMZones, ZoneHemisphereAndBandFollowTheGridRules)
{
    const SZoneCase& c = GetParam();
    long nZone = 0;
    char cHemisphere = '?';
    double fEasting = 0.0;
    double fNorthing = 0.0;
    const long nError = Convert_Geodetic_To_UTM(c.m_fLat * kDeg, c.m_fLon * kDeg, &nZone, &cHemisphere,
                                                &fEasting, &fNorthing);
    // The easting flag is let through because zone, hemisphere and coordinates are written with
    // it; any other flag fails the test.
    EXPECT_EQ(nError & ~kUTMEastingError, kUTMNoError);
    EXPECT_EQ(nZone, c.m_nZone);
    EXPECT_EQ(cHemisphere, c.m_cHemisphere);

    char cBand = '?';
    long nWrapperZone = 0;
    // The wrapper has its own order: outputs first with the northing before the easting, then
    // latitude and longitude in degrees.
    ngi_convert_geodetic_to_utm(&cBand, &nWrapperZone, &fNorthing, &fEasting, c.m_fLat, c.m_fLon);
    EXPECT_EQ(cBand, c.m_cBand);
    EXPECT_EQ(nWrapperZone, c.m_nZone);
}

// Longitudes are folded first: 200 becomes -160, and (-160 + 180) / 6 = 3.33 gives zone 4. By that
// rule 5 east would be in zone 31, but at 60 north it belongs to 32; at 75 north zone 32 is not
// used, so 10 east is in 33. Between bands an edge goes north in the northern half, 8 giving P,
// and south in the southern half, -8 giving L.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUTMZones,
    ::testing::Values(
        SZoneCase{0, 3, 31, 'N', 'N'}, SZoneCase{0, -3, 30, 'N', 'N'}, SZoneCase{0, 179.9, 60, 'N', 'N'},
        SZoneCase{0, 180, 1, 'N', 'N'}, SZoneCase{0, -0.1, 30, 'N', 'N'}, SZoneCase{0, 200, 4, 'N', 'N'},
        SZoneCase{0, -180, 1, 'N', 'N'}, SZoneCase{0, 359.9, 30, 'N', 'N'},
        // Southern Norway and Svalbard.
        SZoneCase{60, 5, 32, 'N', 'V'}, SZoneCase{60, 2.5, 31, 'N', 'V'}, SZoneCase{63.9, 11.9, 32, 'N', 'V'},
        SZoneCase{64, 5, 31, 'N', 'W'}, SZoneCase{75, 10, 33, 'N', 'X'}, SZoneCase{75, 40, 37, 'N', 'X'},
        SZoneCase{75, 8.5, 31, 'N', 'X'}, SZoneCase{75, 25, 35, 'N', 'X'},
        SZoneCase{84.4, 42.5, 38, 'N', 'Z'},
        // Bands at their edges, both hemispheres.
        SZoneCase{-33.9, 18.4, 34, 'S', 'H'}, SZoneCase{-80.5, 0, 31, 'S', 'A'},
        SZoneCase{-79.9, 0, 31, 'S', 'C'}, SZoneCase{-72, 0, 31, 'S', 'C'}, SZoneCase{-71.9, 0, 31, 'S', 'D'},
        SZoneCase{-8, 0, 31, 'S', 'L'}, SZoneCase{-7.9, 0, 31, 'S', 'M'}, SZoneCase{-0.1, 0, 31, 'S', 'M'},
        SZoneCase{7.9, 0, 31, 'N', 'N'}, SZoneCase{8, 0, 31, 'N', 'P'}, SZoneCase{40, 0, 31, 'N', 'T'},
        SZoneCase{71.9, 0, 31, 'N', 'W'}, SZoneCase{83.9, 0, 31, 'N', 'X'}, SZoneCase{84, 0, 31, 'N', 'Z'}));

TEST_F(GUTMConversionTest, PointOnTheEquatorAndCentralMeridianIsTheFalseOrigin)
{
    long nZone = 0;
    char cHemisphere = '?';
    double fEasting = 0.0;
    double fNorthing = 1.0;
    EXPECT_EQ(Convert_Geodetic_To_UTM(0.0, 3 * kDeg, &nZone, &cHemisphere, &fEasting, &fNorthing),
              kUTMNoError);
    EXPECT_EQ(nZone, 31);
    EXPECT_EQ(cHemisphere, 'N');
    EXPECT_NEAR(fEasting, 500000.0, 1e-6);
    EXPECT_NEAR(fNorthing, 0.0, 1e-6);

    // South of the equator 10,000,000 m are added: the point lies about 3.75 million metres south,
    // which leaves 6.25 million.
    ASSERT_EQ(Convert_Geodetic_To_UTM(-33.9 * kDeg, 18.4 * kDeg, &nZone, &cHemisphere, &fEasting, &fNorthing),
              kUTMNoError);
    EXPECT_NEAR(fNorthing, 6.25e6, 0.01e6);
}

TEST_F(GUTMConversionTest, ErrorsAreReportedTogetherAndWriteNothing)
{
    long nZone = -1;
    char cHemisphere = '?';
    double fEasting = -1.0;
    double fNorthing = -1.0;
    EXPECT_EQ(Convert_Geodetic_To_UTM(84.6 * kDeg, 0.0, &nZone, &cHemisphere, &fEasting, &fNorthing),
              kUTMLatError);
    // The longitude is in radians: -3.2 lies beyond -pi, and 6.3 in the next call lies beyond 2 pi
    // = 6.283. A bad latitude does not end the checks, so both flags come combined.
    EXPECT_EQ(Convert_Geodetic_To_UTM(-81 * kDeg, -3.2, &nZone, &cHemisphere, &fEasting, &fNorthing),
              kUTMLatError | kUTMLonError);
    EXPECT_EQ(Convert_Geodetic_To_UTM(0.0, 6.3, &nZone, &cHemisphere, &fEasting, &fNorthing), kUTMLonError);
    EXPECT_EQ(nZone, -1);
    EXPECT_EQ(cHemisphere, '?');
    EXPECT_EQ(fEasting, -1.0);
    EXPECT_EQ(fNorthing, -1.0);

    double fLat = -1.0;
    double fLon = -1.0;
    // The easting must lie between 100 and 900 km and the northing between 0 and 10,000 km. Here
    // the easting is too low and the northing negative; in the next call both are too high.
    EXPECT_EQ(Convert_UTM_To_Geodetic(0, 'X', 50000.0, -1.0, &fLat, &fLon),
              kUTMZoneError | kUTMHemisphereError | kUTMEastingError | kUTMNorthingError);
    EXPECT_EQ(Convert_UTM_To_Geodetic(61, 'N', 950000.0, 10000001.0, &fLat, &fLon),
              kUTMZoneError | kUTMEastingError | kUTMNorthingError);
    EXPECT_EQ(fLat, -1.0);
    EXPECT_EQ(fLon, -1.0);
    // Numbers that are not numbers are refused like those outside the limits.
    const double kNaN = std::nan("");
    // A comparison with NaN is false, so a check for too small or too large alone would let it
    // pass.
    EXPECT_EQ(Convert_Geodetic_To_UTM(kNaN, kNaN, &nZone, &cHemisphere, &fEasting, &fNorthing),
              kUTMLatError | kUTMLonError);
    EXPECT_EQ(Convert_UTM_To_Geodetic(31, 'N', kNaN, kNaN, &fLat, &fLon),
              kUTMEastingError | kUTMNorthingError);
    EXPECT_EQ(Convert_Geodetic_To_Transverse_Mercator(kNaN, kNaN, &fEasting, &fNorthing),
              kTranMercLatError | kTranMercLonError);
    EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(kNaN, kNaN, &fLat, &fLon),
              kTranMercEastingError | kTranMercNorthingError);
    EXPECT_EQ(nZone, -1);
    EXPECT_EQ(fLat, -1.0);
    // A northing that lies beyond 84.5 degrees converts but is flagged.
    EXPECT_EQ(Convert_UTM_To_Geodetic(31, 'N', 500000.0, 9400000.0, &fLat, &fLon), kUTMNorthingError);

    // The wrapper still gives the band letter of a refused latitude.
    char cBand = '?';
    EXPECT_NE(ngi_convert_geodetic_to_utm(&cBand, &nZone, &fNorthing, &fEasting, 84.6, 0.0), 0);
    EXPECT_EQ(cBand, 'Z');
    EXPECT_EQ(ngi_convert_geodetic_to_utm(&cBand, &nZone, &fNorthing, &fEasting, -80.5, 0.0), 0);
    EXPECT_EQ(cBand, 'A');
}

// A flagged easting comes with a result, while an override too far off is a refusal. The meridian
// of zone 32 is 9 east: from 3 east that is 6 degrees or some 669 km, so the easting is about -169
// km. 20 east belongs to zone 34, two away from 32.
TEST_F(GUTMConversionTest, GridCoordinatesOutsideTheZoneStripAreWrittenButFlagged)
{
    // Forced one zone east, a point on the equator lies 6 degrees west of the meridian, below 100 km.
    ASSERT_EQ(Set_UTM_Parameters(kWGS84A, kWGS84F, 32), kUTMNoError);
    long nZone = 0;
    char cHemisphere = '?';
    double fEasting = 0.0;
    double fNorthing = -1.0;
    EXPECT_EQ(Convert_Geodetic_To_UTM(0.0, 3.0 * kDeg, &nZone, &cHemisphere, &fEasting, &fNorthing),
              kUTMEastingError);
    EXPECT_EQ(nZone, 32);
    EXPECT_LT(fEasting, 100000.0);
    EXPECT_NEAR(fNorthing, 0.0, 1e-6);
    // An override more than one zone away is refused.
    EXPECT_EQ(Convert_Geodetic_To_UTM(0.0, 20.0 * kDeg, &nZone, &cHemisphere, &fEasting, &fNorthing),
              kUTMZoneOverrideError);
}

// Zones 60 and 1 are neighbours across the 180 degree line although their numbers differ by 59.
// The easting flag is masked because -179 is 4 degrees from the meridian at 177, about 445 km, and
// the easting of some 55 km is below the strip.
TEST_F(GUTMConversionTest, ZoneOverrideWrapsBetweenOneAndSixty)
{
    long nZone = 0;
    char cHemisphere = '?';
    double fEasting = 0.0;
    double fNorthing = 0.0;
    ASSERT_EQ(Set_UTM_Parameters(kWGS84A, kWGS84F, 60), kUTMNoError);
    EXPECT_EQ(Convert_Geodetic_To_UTM(0.0, -179.0 * kDeg, &nZone, &cHemisphere, &fEasting, &fNorthing) &
                  ~kUTMEastingError,
              kUTMNoError);
    EXPECT_EQ(nZone, 60);
    ASSERT_EQ(Set_UTM_Parameters(kWGS84A, kWGS84F, 1), kUTMNoError);
    EXPECT_EQ(Convert_Geodetic_To_UTM(0.0, 179.0 * kDeg, &nZone, &cHemisphere, &fEasting, &fNorthing) &
                  ~kUTMEastingError,
              kUTMNoError);
    EXPECT_EQ(nZone, 1);
}

TEST_F(GUTMConversionTest, ParameterSettersCheckEverythingAndChangeNothingOnError)
{
    EXPECT_EQ(Set_UTM_Parameters(0.0, 1 / 200.0, 61), kUTMAError | kUTMInvFError | kUTMZoneOverrideError);
    double a = 0.0;
    double f = 0.0;
    long nOverride = -1;
    // The refused call must leave the old values, which this test has not set itself: they are
    // those in force when it starts.
    Get_UTM_Parameters(&a, &f, &nOverride);
    EXPECT_EQ(a, kWGS84A);
    EXPECT_EQ(f, kWGS84F);
    EXPECT_EQ(nOverride, 0);

    // The angles are radians: an origin latitude of 2.0 is beyond pi/2 and a central meridian of
    // -4.0 beyond -pi. Axis, flattening and scale factor are out of range as well, and all five
    // are reported at once.
    EXPECT_EQ(Set_Transverse_Mercator_Parameters(-1.0, 1 / 400.0, 2.0, -4.0, 0.0, 0.0, 0.2),
              kTranMercOriginLatError | kTranMercCentralMeridianError | kTranMercAError | kTranMercInvFError |
                  kTranMercScaleFactorError);
    ASSERT_EQ(Set_Transverse_Mercator_Parameters(kWGS84A, kWGS84F, 0.1, 4.0, 1.0, 2.0, 0.9),
              kTranMercNoError);
    double fValues[7] = {};
    Get_Transverse_Mercator_Parameters(&fValues[0], &fValues[1], &fValues[2], &fValues[3], &fValues[4],
                                       &fValues[5], &fValues[6]);
    EXPECT_EQ(fValues[0], kWGS84A);
    EXPECT_EQ(fValues[1], kWGS84F);
    EXPECT_EQ(fValues[2], 0.1);
    EXPECT_DOUBLE_EQ(fValues[3], 4.0 - 2 * M_PI); // a central meridian beyond pi is kept west of Greenwich
    EXPECT_EQ(fValues[4], 1.0);
    EXPECT_EQ(fValues[5], 2.0);
    EXPECT_EQ(fValues[6], 0.9);
}

TEST_F(GUTMConversionTest, TransverseMercatorLimitsAndWarning)
{
    ASSERT_EQ(Set_Transverse_Mercator_Parameters(kWGS84A, kWGS84F, 0.0, 0.0, 500000.0, 0.0, 0.9996),
              kTranMercNoError);
    double fEasting = -1.0;
    double fNorthing = -1.0;
    EXPECT_EQ(Convert_Geodetic_To_Transverse_Mercator(89.995 * kDeg, 91 * kDeg, &fEasting, &fNorthing),
              kTranMercLatError | kTranMercLonError);
    EXPECT_EQ(fEasting, -1.0);
    // 10 degrees out is projected with the warning.
    EXPECT_EQ(Convert_Geodetic_To_Transverse_Mercator(45 * kDeg, 10 * kDeg, &fEasting, &fNorthing),
              kTranMercLonWarning);
    EXPECT_GT(fEasting, 500000.0);
    double fLat = 0.0;
    double fLon = 0.0;
    // The way back warns as well and still writes, so the round trip can be checked.
    EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(fEasting, fNorthing, &fLat, &fLon),
              kTranMercLonWarning);
    EXPECT_NEAR(fLat / kDeg, 45.0, 1e-6);
    EXPECT_NEAR(fLon / kDeg, 10.0, 1e-6);
    EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(500000.0 + 5e7, 0.0, &fLat, &fLon),
              kTranMercEastingError);
    EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(500000.0, -5e7, &fLat, &fLon), kTranMercNorthingError);
}

TEST_F(GUTMConversionTest, BandLettersGiveTheirHemisphere)
{
    const char* const kSouth = "ACDEFGHJKLM";
    const char* const kNorth = "BINPQRSTUVWXYZ";
    for (const char* p = kSouth; *p != 0; ++p)
        EXPECT_EQ(UTMHemisphereOfBand(*p), 'S') << *p;
    for (const char* p = kNorth; *p != 0; ++p)
        EXPECT_EQ(UTMHemisphereOfBand(*p), 'N') << *p;
    EXPECT_EQ(UTMHemisphereOfBand('c'), 'N');

    // Band 'C' reads as southern, 'B' and lower case as northern.
    double fLat = 0.0;
    double fLon = 0.0;
    // The same northing is 5,000 km north of the equator for a northern letter and 10,000 - 5,000
    // km south of it for a southern one, so the letter alone decides the sign. The easting of
    // 500,000 is the meridian, 3 east in zone 31. The wrapper takes the northing before the
    // easting.
    ASSERT_EQ(ngi_convert_utm_to_geodetic('C', 31, &fLat, &fLon, 5000000.0, 500000.0), 0);
    EXPECT_LT(fLat, 0.0);
    for (char cBand : {'B', 'c'})
    {
        ASSERT_EQ(ngi_convert_utm_to_geodetic(cBand, 31, &fLat, &fLon, 5000000.0, 500000.0), 0);
        EXPECT_GT(fLat, 0.0);
        EXPECT_NEAR(fLon, 3.0, 1e-9);
    }
}

// Snyder, Map Projections: A Working Manual (1987), the UTM example on the Clarke 1866 ellipsoid.
TEST_F(GUTMConversionTest, PublishedExampleOnTheClarkeEllipsoid)
{
    ASSERT_EQ(Set_UTM_Parameters(6378206.4, 1 / 294.9786982, 0), kUTMNoError);
    long nZone = 0;
    char cHemisphere = '?';
    double fEasting = 0.0;
    double fNorthing = 0.0;
    // The point is 1.5 degrees east of zone 18's meridian at -75, so the easting is above 500,000.
    // The tolerance is half a unit of the last digit given.
    ASSERT_EQ(Convert_Geodetic_To_UTM(40.5 * kDeg, -73.5 * kDeg, &nZone, &cHemisphere, &fEasting, &fNorthing),
              kUTMNoError);
    EXPECT_EQ(nZone, 18);
    EXPECT_EQ(cHemisphere, 'N');
    EXPECT_NEAR(fEasting, 627106.5, 0.05);
    EXPECT_NEAR(fNorthing, 4484124.4, 0.05);

    double fLat = 0.0;
    double fLon = 0.0;
    ASSERT_EQ(Convert_UTM_To_Geodetic(18, 'N', 627106.5, 4484124.4, &fLat, &fLon), kUTMNoError);
    EXPECT_NEAR(fLat / kDeg, 40.5, 1e-6);
    EXPECT_NEAR(fLon / kDeg, -73.5, 1e-6);
}

// The Ordnance Survey's worked example of the British national grid on the Airy 1830 ellipsoid.
TEST_F(GUTMConversionTest, PublishedExampleOfTheBritishGrid)
{
    const double a = 6377563.396;
    const double b = 6356256.909;
    ASSERT_EQ(Set_Transverse_Mercator_Parameters(a, (a - b) / a, 49 * kDeg, -2 * kDeg, 400000.0, -100000.0,
                                                 0.9996012717),
              kTranMercNoError);
    const double fLat = (52.0 + 39.0 / 60.0 + 27.2531 / 3600.0) * kDeg;
    const double fLon = (1.0 + 43.0 / 60.0 + 4.5177 / 3600.0) * kDeg;
    double fEasting = 0.0;
    double fNorthing = 0.0;
    ASSERT_EQ(Convert_Geodetic_To_Transverse_Mercator(fLat, fLon, &fEasting, &fNorthing), kTranMercNoError);
    EXPECT_NEAR(fEasting, 651409.903, 0.001);
    EXPECT_NEAR(fNorthing, 313177.270, 0.001);

    double fBackLat = 0.0;
    double fBackLon = 0.0;
    ASSERT_EQ(Convert_Transverse_Mercator_To_Geodetic(651409.903, 313177.270, &fBackLat, &fBackLon),
              kTranMercNoError);
    // 1e-8 degrees are about 1 mm, as fine as the coordinates that went in.
    EXPECT_NEAR(fBackLat, fLat, 1e-8 * kDeg);
    EXPECT_NEAR(fBackLon, fLon, 1e-8 * kDeg);
}

// In degrees: zone 1 gives -177, zone 31 gives 3 and zone 60 gives 177.
double CentralMeridian(long nZone)
{
    return 6.0 * static_cast<double>(nZone) - 183.0;
}

// Checks one point against the exact projection in the given zone: forward within 1 mm, and back within
// 1e-8 degrees wherever the easting lies in the strip of 100 to 900 km, however far the point is from
// its meridian. Beyond the strip, where the engine flags the easting, the series' own truncation reaches
// 1.08 mm at 6 degrees on the equator.
void ExpectLikeTheExactProjection(double fLat, double fLon, long nZone, long nGotZone, double fEasting,
                                  double fNorthing)
{
    const double fTolerance = fEasting < 100000.0 || fEasting > 900000.0 ? 0.002 : 0.001;
    SCOPED_TRACE(::testing::Message() << "lat " << fLat << " lon " << fLon << " zone " << nZone);
    EXPECT_EQ(nGotZone, nZone);
    double x = 0.0;
    double y = 0.0;
    // The library's UTM projection has the scale 0.9996 but no false origin, so 500 km are added
    // to the easting and, in the south, 10,000 km to the northing.
    GeographicLib::TransverseMercator::UTM().Forward(CentralMeridian(nZone), fLat, fLon, x, y);
    x += 500000.0;
    if (fLat < 0.0)
        y += 10000000.0;
    EXPECT_NEAR(fEasting, x, fTolerance);
    EXPECT_NEAR(fNorthing, y, fTolerance);

    double fBackLat = 0.0;
    double fBackLon = 0.0;
    // Goes back from the exact coordinates and not from the engine's, so a forward error cannot
    // cancel a backward one. M and N only tell the hemisphere. Outside the strip a refusal is
    // allowed, but where the result is 0 the position must match.
    const int32_t nBack =
        ngi_convert_utm_to_geodetic(fLat < 0.0 ? 'M' : 'N', nZone, &fBackLat, &fBackLon, y, x);
    if (x >= 100000.0 && x <= 900000.0)
    {
        EXPECT_EQ(nBack, 0);
    }
    if (nBack == 0)
    {
        double fExpectedLon = fLon > 180.0 ? fLon - 360.0 : fLon;
        EXPECT_NEAR(fBackLat, fLat, 1e-8);
        // The remainder makes 180 and -180 the same: their difference of 360 leaves 0.
        EXPECT_NEAR(std::remainder(fBackLon - fExpectedLon, 360.0), 0.0, 1e-8);
    }
}

TEST_F(GUTMConversionTest, EveryZoneAgreesWithTheExactProjection)
{
    const double kLatitudes[] = {-80.0, -61.3, -33.9, -8.2, -0.5, 0.0, 0.4,
                                 12.7,  45.0,  55.9,  70.1, 80.0, 83.9};
    // Just short of 3 degrees, so a point does not tip into the next zone; there the easting is at
    // most about 334 km from the middle, inside the strip.
    const double kOffsets[] = {-2.999, -1.7, 0.0, 0.8, 2.999};
    for (long nZone = 1; nZone <= 60; ++nZone)
    {
        for (double fLat : kLatitudes)
        {
            for (double fOffset : kOffsets)
            {
                const double fLon = std::remainder(CentralMeridian(nZone) + fOffset, 360.0);
                char cBand = 0;
                long nGotZone = 0;
                double fNorthing = 0.0;
                double fEasting = 0.0;
                ASSERT_EQ(ngi_convert_geodetic_to_utm(&cBand, &nGotZone, &fNorthing, &fEasting, fLat, fLon),
                          0)
                    << fLat << " " << fLon;
                // The expected zone is asked from the library, as nZone does not hold everywhere:
                // 9 east is the meridian of zone 32, but at 80 north it belongs to 33.
                const long nStandard = GeographicLib::UTMUPS::StandardZone(fLat, fLon);
                ExpectLikeTheExactProjection(fLat, fLon, nStandard, nGotZone, fEasting, fNorthing);
                int nOracleZone = 0;
                bool bNorth = false;
                double x = 0.0;
                double y = 0.0;
                double fGamma = 0.0;
                double fScale = 0.0;
                // A second comparison, with the library's full UTM conversion, which adds the
                // false origin itself. The engine's zone is passed in so that both use the same
                // meridian.
                GeographicLib::UTMUPS::Forward(fLat, fLon, nOracleZone, bNorth, x, y, fGamma, fScale,
                                               static_cast<int>(nGotZone));
                EXPECT_NEAR(fEasting, x, 0.001);
                EXPECT_NEAR(fNorthing, y, 0.001);
            }
        }
    }
}

TEST_F(GUTMConversionTest, NorwayAndSvalbardAgreeWithTheExactProjection)
{
    struct SPoint
    {
        double m_fLat;
        double m_fLon;
        long m_nZone;
    };
    std::vector<SPoint> points;
    for (double fLat : {56.0, 59.5, 63.99})
    {
        for (double fLon : {0.0, 1.5, 2.99})
            points.push_back({fLat, fLon, 31});
        // Zone 32 is widened to 3 east here, 6 degrees from its meridian at 9. At 56 north that is
        // about 374 km, so the easting stays near 126 km and is not flagged.
        for (double fLon : {3.0, 7.0, 11.99})
            points.push_back({fLat, fLon, 32});
    }
    for (double fLat : {72.0, 78.0, 83.99})
    {
        // Points on both sides of the edges at 9, 21 and 33 degrees; zones 32, 34 and 36 do not
        // occur. The first pair names the types and the braces after it take them over.
        for (const auto& [fLon, nZone] : {std::pair{0.0, 31L},
                                          {8.99, 31L},
                                          {9.0, 33L},
                                          {20.99, 33L},
                                          {21.0, 35L},
                                          {32.99, 35L},
                                          {33.0, 37L},
                                          {41.99, 37L}})
            points.push_back({fLat, fLon, nZone});
    }
    for (const SPoint& p : points)
    {
        char cBand = 0;
        long nGotZone = 0;
        double fNorthing = 0.0;
        double fEasting = 0.0;
        ASSERT_EQ(ngi_convert_geodetic_to_utm(&cBand, &nGotZone, &fNorthing, &fEasting, p.m_fLat, p.m_fLon),
                  0);
        // The library is held against the table too, so a wrong row is not taken for an engine
        // error.
        EXPECT_EQ(GeographicLib::UTMUPS::StandardZone(p.m_fLat, p.m_fLon), p.m_nZone);
        ExpectLikeTheExactProjection(p.m_fLat, p.m_fLon, p.m_nZone, nGotZone, fEasting, fNorthing);
    }
}

// The limit of the warning shrinks with the cosine of the latitude: 9 x 0.2045 is 1.84 degrees,
// and the point is 20.9 - 15 = 5.9 away. The last call runs the projection with the parameters
// that the conversions for zone 33 left set, so no UTM call for another zone may come between.
TEST_F(GUTMConversionTest, AHighLatitudePointFarFromItsMeridianConvertsBackWithAWarningOnly)
{
    // Svalbard, zone 33 (9 to 21 degrees east): 5.9 degrees from the meridian, beyond 9 x cos(78.2).
    char cBand = 0;
    long nZone = 0;
    double fNorthing = 0.0;
    double fEasting = 0.0;
    ASSERT_EQ(ngi_convert_geodetic_to_utm(&cBand, &nZone, &fNorthing, &fEasting, 78.2, 20.9), 0);
    EXPECT_EQ(nZone, 33);
    double fLat = 0.0;
    double fLon = 0.0;
    ASSERT_EQ(ngi_convert_utm_to_geodetic(cBand, nZone, &fLat, &fLon, fNorthing, fEasting), 0);
    // 1e-8 degrees of longitude are 0.2 mm here.
    EXPECT_NEAR(fLat, 78.2, 1e-8);
    EXPECT_NEAR(fLon, 20.9, 1e-8);
    double fExactLat = 0.0;
    double fExactLon = 0.0;
    GeographicLib::UTMUPS::Reverse(33, true, fEasting, fNorthing, fExactLat, fExactLon);
    EXPECT_NEAR(fLat, fExactLat, 1e-8);
    EXPECT_NEAR(fLon, fExactLon, 1e-8);
    // The projection itself still warns; only the grid conversion takes it as no error.
    EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(fEasting, fNorthing, &fLat, &fLon),
              kTranMercLonWarning);
}

TEST_F(GUTMConversionTest, UpToSixDegreesFromTheMeridianAgreesWithTheExactProjection)
{
    // The override moves a point into the next zone east, 3 to 6 degrees west of its meridian.
    for (long nZone = 1; nZone <= 60; nZone += 7)
    {
        const long nNext = nZone == 60 ? 1 : nZone + 1;
        ASSERT_EQ(Set_UTM_Parameters(kWGS84A, kWGS84F, nNext), kUTMNoError);
        for (double fLat : {-79.0, -45.0, -10.0, 0.0, 10.0, 45.0, 79.0})
        {
            // East of their own meridian by 0 to 2.999 degrees, so 6 to 3.001 degrees west of the
            // next one.
            for (double fOffset : {0.0, 1.5, 2.999})
            {
                const double fLon = std::remainder(CentralMeridian(nZone) + fOffset, 360.0);
                char cBand = 0;
                long nGotZone = 0;
                double fNorthing = 0.0;
                double fEasting = 0.0;
                // The result is left unchecked because flagged eastings are expected: on the
                // equator an offset of 0 gives about -169 km. The coordinates are written all the
                // same and are compared.
                ngi_convert_geodetic_to_utm(&cBand, &nGotZone, &fNorthing, &fEasting, fLat, fLon);
                ExpectLikeTheExactProjection(fLat, fLon, nNext, nGotZone, fEasting, fNorthing);
            }
        }
    }
}
} // namespace
