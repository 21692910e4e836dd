/*
 * Checks how positions turn into UTM grid text and back, with GeographicLib's projection supplying
 * the expected numbers. A small helper computes the exact zone, easting and northing, and the
 * tests compare these with what GGeoDataUtils displays, parses, subtracts and puts on axes. The
 * display code keeps the last shown latitude, longitude and difference ends in static members, so
 * one call can change the result of the next, and the order of calls within a test matters. The
 * fixture therefore clears those members before and after each test. Later tests go through real
 * columns, where a cell's other coordinate comes from its own row, and end with the document-wide
 * switch of display type.
 */
#include "GPS/GeoData/GGeoDataUtils.h"

#include "Data/DataTestSupport.h"
#include "GPS/GeoData/GUTMConversion.h"
#include "Graphs/GAxis.h"
#include "Objects/GMessenger.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <cmath>

namespace
{
// Lies outside the range of latitudes and of longitudes, so a parse that returns it cannot be
// mistaken for one that found a position.
constexpr double kFallback = -999.0;

// Grid coordinates of the exact projection, for what the texts should show.
struct SExact
{
    int m_nZone = 0;
    double m_fEasting = 0.0;
    double m_fNorthing = 0.0;
};

// With the default zone the library picks the standard one, including the irregular zones around
// Norway and Svalbard. An explicit zone forces the projection into that zone even for a longitude
// beyond its edge. The hemisphere, convergence and scale are computed but dropped.
SExact Exact(double fLat, double fLon, int nZone = GeographicLib::UTMUPS::STANDARD)
{
    SExact exact;
    bool bNorth = false;
    double fGamma = 0.0;
    double fScale = 0.0;
    GeographicLib::UTMUPS::Forward(fLat, fLon, exact.m_nZone, bNorth, exact.m_fEasting, exact.m_fNorthing,
                                   fGamma, fScale, nZone);
    return exact;
}

// Rounds to the nearest metre and pads to seven digits, as the display does: 500000.0 becomes
// "0500000". A northing in the millions already has seven digits and gets no padding.
cppstring Metres(double fMetres)
{
    return TackOnLeadingZeroes(GTextUtils::LongToCPPString(std::llround(fMetres)), 7);
}

// The two coordinates go back to 0, which is what a lone latitude or longitude is then paired
// with. The four difference ends go back to a marker for unset, which is distinct from 0 because 0
// degrees is a real end.
void ResetRemembered()
{
    GGeoDataUtils::s_LastDisplayedUTMLatDegrees = 0.0;
    GGeoDataUtils::s_LastDisplayedUTMLongDegrees = 0.0;
    GGeoDataUtils::s_LastDeltaUTMLatDegrees_Min = GGeoDataUtils::kUnsetDeltaEnd;
    GGeoDataUtils::s_LastDeltaUTMLatDegrees_Max = GGeoDataUtils::kUnsetDeltaEnd;
    GGeoDataUtils::s_LastDeltaUTMLongDegrees_Min = GGeoDataUtils::kUnsetDeltaEnd;
    GGeoDataUtils::s_LastDeltaUTMLongDegrees_Max = GGeoDataUtils::kUnsetDeltaEnd;
}

class GGeoDataUTMTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        ResetRemembered();
    }
    // Static state outlives a test, so the display type and the queued messages are put back here
    // as well. Otherwise a test that switches to UTM would change what later tests in the same
    // process see.
    void TearDown() override
    {
        ResetRemembered();
        GGeoDataUtils::s_eGeoDisplay = kGeoDisplayDecimalDegrees;
        GMessenger::DeleteAllPendingMessages();
        DataTest::TearDown();
    }

    // Leaving out fOther passes NaN, which stands for an unknown other coordinate. The display
    // code then pairs the value with the last one it remembered, so such calls depend on what was
    // shown before them.
    static cppstring Show(double fValue, EGeoDataCoordinateRole eRole, EGeoDataDisplayUTMZone eZone,
                          double fOther = kNaN)
    {
        return GGeoDataUtils::ComputeGeoPositionalDisplayStringForValue(fValue, eRole, kGeoDisplayUTM,
                                                                        kFloatStyleFixed, 1, eZone, fOther);
    }
    // Gives no other coordinate, so a northing is read at a fixed easting and the zone comes from
    // the text or a default.
    static double Parse(const cppstring& sText, EGeoDataCoordinateRole eRole)
    {
        return GGeoDataUtils::ParseGeoPositionalString(sText, eRole, kGeoDisplayUTM, kFallback, L"");
    }
};

TEST_F(GGeoDataUTMTest, ZoneModesShowMetresWithBandOrZone)
{
    const cppstring sEasting = Metres(Exact(40.0, 3.0).m_fEasting);
    // Longitude 3 is the central meridian of zone 31 (31 * 6 - 183 = 3), where the easting is
    // exactly 500000 at every latitude. This also pins the leading zero.
    EXPECT_EQ(sEasting, L"0500000");
    struct SCase
    {
        EGeoDataDisplayUTMZone m_eZone;
        EGeoDataCoordinateRole m_eRole;
        double m_fValue;
        double m_fOther;
        cppstring m_sExpected;
    };
    // In kUTMZoneBandOrNumber the bracket depends on the role: a longitude gets the zone number
    // and a latitude gets the band letter. For 200 degrees the expected easting is taken at 200 -
    // 360 = -160. Values outside the accepted range give a sentence with the value in place of
    // metres.
    const SCase cases[] = {
        {kUTMZoneNone, kGeoRoleLongitude, 3.0, 40.0, sEasting},
        {kUTMZoneNumberAndBand, kGeoRoleLongitude, 3.0, 40.0, sEasting + L" [31T]"},
        {kUTMZoneBandOrNumber, kGeoRoleLongitude, 3.0, 40.0, sEasting + L" [31]"},
        {kUTMZoneOnly, kGeoRoleLongitude, 3.0, 40.0, L"[31T]"},
        {kUTMZoneBandOrNumber, kGeoRoleLatitude, -33.9, 18.4,
         Metres(Exact(-33.9, 18.4).m_fNorthing) + L" [H]"},
        // Longitudes up to 360 are accepted: 200 lies in zone 4.
        {kUTMZoneBandOrNumber, kGeoRoleLongitude, 200.0, 10.0,
         Metres(Exact(10.0, -160.0).m_fEasting) + L" [4]"},
        {kUTMZoneBandOrNumber, kGeoRoleLatitude, 84.6, 0.0, L"84.6° is outside UTM"},
        {kUTMZoneBandOrNumber, kGeoRoleLatitude, -80.6, 0.0, L"-80.6° is outside UTM"},
        {kUTMZoneBandOrNumber, kGeoRoleLongitude, -180.5, 0.0, L"-180.5° is outside UTM"},
        {kUTMZoneBandOrNumber, kGeoRoleLongitude, 360.5, 0.0, L"360.5° is outside UTM"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Show(c.m_fValue, c.m_eRole, c.m_eZone, c.m_fOther), c.m_sExpected) << c.m_fValue;
}

TEST_F(GGeoDataUTMTest, TheOtherCoordinateIsTheLastOneShownWithAZone)
{
    // Before any longitude was shown a latitude pairs with longitude 0: zone 31, band T.
    EXPECT_EQ(Show(40.0, kGeoRoleLatitude, kUTMZoneBandOrNumber),
              Metres(Exact(40.0, 0.0).m_fNorthing) + L" [T]");
    // Showing a latitude together with its band stores it, which is what the longitude shown
    // further down relies on.
    EXPECT_EQ(GGeoDataUtils::s_LastDisplayedUTMLatDegrees, 40.0);

    // Metres alone are not remembered.
    Show(-100.0, kGeoRoleLongitude, kUTMZoneNone, 40.0);
    // The longitude is still at its reset value although -100 was just shown, because that call
    // asked for no zone.
    EXPECT_EQ(GGeoDataUtils::s_LastDisplayedUTMLongDegrees, 0.0);
    // No other coordinate is given, so -100 pairs with the remembered latitude 40. The zone
    // follows from (-100 + 180) / 6 = 13.3, whole part 13, plus 1, which is 14.
    EXPECT_EQ(Show(-100.0, kGeoRoleLongitude, kUTMZoneBandOrNumber),
              Metres(Exact(40.0, -100.0).m_fEasting) + L" [14]");
    EXPECT_EQ(GGeoDataUtils::s_LastDisplayedUTMLongDegrees, -100.0);
    EXPECT_EQ(Show(45.0, kGeoRoleLatitude, kUTMZoneBandOrNumber),
              Metres(Exact(45.0, -100.0).m_fNorthing) + L" [T]");
    // The out-of-range text remembers nothing.
    Show(85.0, kGeoRoleLatitude, kUTMZoneBandOrNumber);
    // Still the 45 from the call before. If 85 had been stored, the next longitude would be paired
    // with a latitude outside the grid.
    EXPECT_EQ(GGeoDataUtils::s_LastDisplayedUTMLatDegrees, 45.0);
}

TEST_F(GGeoDataUTMTest, DifferencesPairEachEndWithTheLastEndsOfTheOtherKind)
{
    // These two calls only set the remembered position to latitude -20 and longitude 10. The -20
    // must not influence either difference below, since the latitude ends are known by the time
    // the longitudes need them.
    Show(10.0, kGeoRoleLongitude, kUTMZoneBandOrNumber, 0.0);
    Show(-20.0, kGeoRoleLatitude, kUTMZoneBandOrNumber, 10.0);
    // Unset ends take the last displayed coordinates.
    const double fNorthings = std::fabs(Exact(41.0, 10.0).m_fNorthing - Exact(40.0, 10.0).m_fNorthing);
    // Both ends are projected at longitude 10 and the size of the difference in northing is shown
    // as a plain number, with no padding and no zone.
    EXPECT_EQ(GGeoDataUtils::ComputeGeoPositionalDisplayStringForDelta(40.0, 41.0, kGeoRoleLatitude,
                                                                       kGeoDisplayUTM, kFloatStyleFixed, 1),
              GTextUtils::RealToCPPString(fNorthings, 1, kFloatStyleFixed, false));
    EXPECT_EQ(GGeoDataUtils::s_LastDeltaUTMLatDegrees_Min, 40.0);
    EXPECT_EQ(GGeoDataUtils::s_LastDeltaUTMLatDegrees_Max, 41.0);
    // The unset longitude ends were not just read as 10 for the calculation but also filled in
    // with it.
    EXPECT_EQ(GGeoDataUtils::s_LastDeltaUTMLongDegrees_Min, 10.0);

    // The longitudes then pair with those latitudes, first with first and second with second.
    const double fEastings = std::fabs(Exact(41.0, 11.0).m_fEasting - Exact(40.0, 10.0).m_fEasting);
    // End 10 is projected at latitude 40 and end 11 at latitude 41, both in zone 32. Pairing them
    // crosswise or with one latitude would give another easting difference.
    EXPECT_EQ(GGeoDataUtils::ComputeGeoPositionalDisplayStringForDelta(10.0, 11.0, kGeoRoleLongitude,
                                                                       kGeoDisplayUTM, kFloatStyleFixed, 2),
              GTextUtils::RealToCPPString(fEastings, 2, kFloatStyleFixed, false));
    EXPECT_EQ(GGeoDataUtils::s_LastDeltaUTMLongDegrees_Max, 11.0);
}

TEST_F(GGeoDataUTMTest, TypedGridCoordinatesReadBackAsDegrees)
{
    double fLat = 0.0;
    double fLon = 0.0;
    // A northing alone does not settle a latitude, so the parser assumes an easting of 100000 when
    // no longitude is known. The expected values are built with that same easting. Only the
    // latitudes are used; fLon is overwritten by each call.
    GeographicLib::UTMUPS::Reverse(1, true, 100000.0, 4500000.0, fLat, fLon);
    double fZone10 = 0.0;
    GeographicLib::UTMUPS::Reverse(10, true, 100000.0, 4500000.0, fZone10, fLon);
    double fSouthern = 0.0;
    // Southern northings carry a false offset of 10000000, so 4500000 here lies 5500000 grid
    // metres south of the equator instead of 4500000 north of it.
    GeographicLib::UTMUPS::Reverse(1, false, 100000.0, 4500000.0, fSouthern, fLon);
    struct SCase
    {
        const wchar_t* m_pText;
        EGeoDataCoordinateRole m_eRole;
        double m_fExpected;
        double m_fTolerance;
    };
    // For an easting of 500000 the answer is the zone's meridian, 6 * zone - 183. So [31] gives 3,
    // [60] gives 177, no bracket means zone 10 and gives -123, and [-4] ends up in zone 1 with
    // -177. Blanks between digits are ignored, and the band letter may be in either case.
    const SCase cases[] = {
        // A letter alone is no zone number: zone 1, with the band's hemisphere.
        {L"4500000 [T]", kGeoRoleLatitude, fLat, 1e-8},
        {L"4500000 [t]", kGeoRoleLatitude, fLat, 1e-8},
        {L"4500000 [C]", kGeoRoleLatitude, fSouthern, 1e-8},
        {L"45 00 000 [ ]", kGeoRoleLatitude, fLat, 1e-8},
        {L"4500000", kGeoRoleLatitude, fZone10, 1e-8},
        {L"0500000 [31]", kGeoRoleLongitude, 3.0, 1e-9},
        {L"500000 [-4]", kGeoRoleLongitude, -177.0, 1e-9},
        {L"500000", kGeoRoleLongitude, -123.0, 1e-9},
        {L"0500000 [60]", kGeoRoleLongitude, 177.0, 1e-9},
        // Outside the grid's eastings or zones, or no number: the fallback.
        {L"50000 [31]", kGeoRoleLongitude, kFallback, 0.0},
        {L"950000 [31]", kGeoRoleLongitude, kFallback, 0.0},
        {L"500000 [61]", kGeoRoleLongitude, kFallback, 0.0},
        {L"11000000 [T]", kGeoRoleLatitude, kFallback, 0.0},
        {L"north [T]", kGeoRoleLatitude, kFallback, 0.0},
        {L"", kGeoRoleLongitude, kFallback, 0.0},
    };
    // The rows that expect the fallback have a tolerance of 0, so they pass only if exactly that
    // value comes back.
    for (const SCase& c : cases)
        EXPECT_NEAR(Parse(c.m_pText, c.m_eRole), c.m_fExpected, c.m_fTolerance) << c.m_pText;
    // Compares the library's result with a number written by hand, so that the expected values
    // above do not rest on the library call alone.
    EXPECT_NEAR(fLat, 40.55, 0.01);
}

// Measures an error along the WGS84 ellipsoid in metres. A limit in degrees would mean different
// things at different latitudes, as a degree of longitude shrinks toward the poles: at 78 degrees
// it is about a fifth of its length at the equator.
double MetresApart(double fLat1, double fLon1, double fLat2, double fLon2)
{
    double fMetres = 0.0;
    GeographicLib::Geodesic::WGS84().Inverse(fLat1, fLon1, fLat2, fLon2, fMetres);
    return fMetres;
}

struct SPlace
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the other places' names.
    const char* pName;
    double fLatitude;
    double fLongitude;
    // The zone expected from the projection, written out so that the irregular zones are checked
    // against a known number.
    int nZone;
};

// Adds a place as parameter to the fixture above, which brings its Show helper and the clearing of
// the remembered coordinates.
class UTMTypedBackTest : public GGeoDataUTMTest, public ::testing::WithParamInterface<SPlace>
{
};

TEST_P(UTMTypedBackTest, AValueTypedAsShownGivesBackThePositionShown)
{
    const SPlace& p = GetParam();
    const SExact exact = Exact(p.fLatitude, p.fLongitude);
    // Stops the test if the reference itself is in another zone, since the comparisons after it
    // would then say nothing about the display code.
    ASSERT_EQ(exact.m_nZone, p.nZone);
    // With kUTMZoneNumberAndBand each text names its zone in full. With kUTMZoneBandOrNumber a
    // northing carries only a letter, so the parser has to find the zone from the longitude passed
    // to it.
    for (const EGeoDataDisplayUTMZone eZone : {kUTMZoneNumberAndBand, kUTMZoneBandOrNumber})
    {
        SCOPED_TRACE(eZone == kUTMZoneNumberAndBand ? "zone and band" : "band or zone");
        // Each call names the other coordinate, so the result does not depend on what an earlier
        // call left remembered.
        const cppstring sNorthing = Show(p.fLatitude, kGeoRoleLatitude, eZone, p.fLongitude);
        const cppstring sEasting = Show(p.fLongitude, kGeoRoleLongitude, eZone, p.fLatitude);
        // What the display shows is the exact projection's grid coordinates.
        EXPECT_EQ(sNorthing.substr(0, 7), Metres(exact.m_fNorthing));
        EXPECT_EQ(sEasting.substr(0, 7), Metres(exact.m_fEasting));
        // The longitude given last replaces the fixed easting of 100000. Without it the latitude
        // would be computed for a point at the zone's side and miss the one shown.
        const double fLatitude = GGeoDataUtils::ParseGeoPositionalString(
            sNorthing, kGeoRoleLatitude, kGeoDisplayUTM, kFallback, L"", p.fLongitude);
        const double fLongitude = GGeoDataUtils::ParseGeoPositionalString(
            sEasting, kGeoRoleLongitude, kGeoDisplayUTM, kFallback, L"", p.fLatitude);
        // Within the metre the display rounds to.
        EXPECT_LT(MetresApart(fLatitude, p.fLongitude, p.fLatitude, p.fLongitude), 1.0)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(sNorthing) << " gave " << fLatitude;
        EXPECT_LT(MetresApart(p.fLatitude, fLongitude, p.fLatitude, p.fLongitude), 1.0)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(sEasting) << " gave " << fLongitude;
    }
}

// By the plain six-degree rule, 3.1 degrees east would be in zone 31 and 20.9 in zone 34. Around
// Norway and Svalbard the zones are widened, so 32 and 33 are expected. The other places follow
// the plain rule, for example Zurich: (8.54 + 180) / 6 = 31.4, whole part 31, plus 1, which is 32.
INSTANTIATE_TEST_SUITE_P(
    Places, UTMTypedBackTest,
    ::testing::Values(SPlace{"Zurich", 47.37, 8.54, 32}, SPlace{"Sydney", -33.87, 151.21, 56},
                      SPlace{"Helsinki", 60.17, 24.94, 35},
                      // Svalbard's zone 33 runs from 9 to 21 degrees east about its meridian at 15.
                      SPlace{"SvalbardWestOfItsMeridian", 78.2, 9.1, 33},
                      SPlace{"SvalbardAtTwelveEast", 78.2, 12.0, 33},
                      SPlace{"SvalbardEastOfItsMeridian", 78.2, 20.9, 33},
                      // Southern Norway's zone 32 starts at 3 degrees east, 6 from its meridian.
                      SPlace{"NorwayAtItsZonesWesternEdge", 60.39, 3.1, 32},
                      SPlace{"SouthernOceanAtAZoneEdge", -62.5, 170.99, 59}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(GGeoDataUTMTest, ATypedPositionPairsWithItsRowsOtherCoordinate)
{
    GColumn* pLatitude = AddColumn(L"Latitude");
    pLatitude->SetupColumnForGeoPositionalData(kGeoRoleLatitude, kGeoDisplayUTM);
    // Placed in the latitude's data set, so that the two columns share rows and a cell can find
    // its partner.
    GColumn* pLongitude = AddColumn(L"Longitude", static_cast<GDataSet*>(pLatitude->m_pParent));
    pLongitude->SetupColumnForGeoPositionalData(kGeoRoleLongitude, kGeoDisplayUTM);
    // Zurich in row 1, Helsinki's longitude in row 0.
    pLongitude->SetCellValue(0, 24.94);
    pLatitude->SetCellValue(1, 47.37);
    pLongitude->SetCellValue(1, 8.54);
    const SExact zurich = Exact(47.37, 8.54);
    // The text names only band T, so zone 32 must come from the longitude 8.54 already in row 1.
    pLatitude->SetCellFromText(1, Metres(zurich.m_fNorthing) + L" [T]");
    EXPECT_LT(MetresApart(pLatitude->GetCell(1).m_fValue, 8.54, 47.37, 8.54), 1.0);
    pLongitude->SetCellFromText(1, Metres(zurich.m_fEasting) + L" [32]");
    EXPECT_LT(MetresApart(47.37, pLongitude->GetCell(1).m_fValue, 47.37, 8.54), 1.0);
    // Row 0 pairs with its own longitude, in Helsinki's zone.
    const SExact helsinki = Exact(60.17, 24.94);
    pLatitude->SetCellFromText(0, Metres(helsinki.m_fNorthing) + L" [V]");
    // Using row 1's longitude 8.54 here would move the latitude by more than a kilometre, so the
    // one-metre limit tells the rows apart.
    EXPECT_LT(MetresApart(pLatitude->GetCell(0).m_fValue, 24.94, 60.17, 24.94), 1.0);
    // A row without the other coordinate keeps the fixed easting.
    pLatitude->SetCellFromText(2, L"4500000 [31T]");
    double fFixedEasting = 0.0;
    double fLon = 0.0;
    // Row 2 has no longitude, so the expected latitude is the one at easting 100000, in the zone
    // that the text names.
    GeographicLib::UTMUPS::Reverse(31, true, 100000.0, 4500000.0, fFixedEasting, fLon);
    EXPECT_NEAR(pLatitude->GetCell(2).m_fValue, fFixedEasting, 1e-8);
}

TEST_F(GGeoDataUTMTest, SignificantComponentIsWhatTheDisplayShowsAsANumber)
{
    // Starts as true so that the check after the call proves the flag is cleared on success and
    // not merely left alone.
    bool bError = true;
    // Degrees and minutes are packed into one number, degrees * 100 + minutes: 45.5 is 45 degrees
    // 30 minutes, hence 4500 + 30 = 4530.
    EXPECT_DOUBLE_EQ(GGeoDataUtils::ComputeGeoPositionalSignificantComponent(
                         45.5, kGeoRoleLatitude, kGeoDisplayDegreesMinutes, &bError),
                     4530.0);
    EXPECT_FALSE(bError);
    EXPECT_DOUBLE_EQ(GGeoDataUtils::ComputeGeoPositionalSignificantComponent(-45.25, kGeoRoleLongitude,
                                                                             kGeoDisplayDegreesMinutes),
                     -4485.0);
    EXPECT_NEAR(GGeoDataUtils::ComputeGeoPositionalSignificantComponent(40.0, kGeoRoleLatitude,
                                                                        kGeoDisplayUTM, &bError),
                Exact(40.0, 0.0).m_fNorthing, 0.001);
    EXPECT_FALSE(bError);
    // The expected easting is taken at latitude 0, not 40. The call before it therefore did not
    // store its latitude for later pairing, unlike a display with a zone.
    EXPECT_NEAR(GGeoDataUtils::ComputeGeoPositionalSignificantComponent(-100.0, kGeoRoleLongitude,
                                                                        kGeoDisplayUTM, &bError),
                Exact(0.0, -100.0).m_fEasting, 0.001);
    // Only the error flag matters here; the returned number is ignored because 86 degrees is
    // outside the grid.
    GGeoDataUtils::ComputeGeoPositionalSignificantComponent(86.0, kGeoRoleLatitude, kGeoDisplayUTM, &bError);
    EXPECT_TRUE(bError);
    // A value that is no position, or one shown in decimal degrees, is already the number on
    // display and comes back unchanged.
    EXPECT_EQ(GGeoDataUtils::ComputeGeoPositionalSignificantComponent(12.5, kGeoRoleAltitude, kGeoDisplayUTM),
              12.5);
    EXPECT_EQ(GGeoDataUtils::ComputeGeoPositionalSignificantComponent(12.5, kGeoRoleLatitude,
                                                                      kGeoDisplayDecimalDegrees),
              12.5);
}

TEST_F(GGeoDataUTMTest, EastingBeyondAZoneEdgeContinuesTheWesternZone)
{
    // The last hundredth inside zone 31 at the equator is 5.99 degrees.
    const double e0 = Exact(0.0, 5.5).m_fEasting;
    const double e1 = Exact(0.0, 5.99).m_fEasting;
    // Extends the straight line through the eastings at 5.5 and 5.99 to 6.5. The step from e0 to
    // e1 is stretched by 1 / 0.49, about 2.04, so the result does not jump back to the small
    // eastings at the western side of zone 32.
    const double fExpected = (6.5 - 5.5) / (5.99 - 5.5) * (e1 - e0) + e0;
    EXPECT_NEAR(CalculateSynthesizedEastingMaxForLongitudeSpan(5.5, 6.5, 0.0), fExpected, 0.01);
    // Exchanging the two longitudes gives the same size with a negative sign.
    EXPECT_NEAR(CalculateSynthesizedEastingMaxForLongitudeSpan(6.5, 5.5, 0.0), -fExpected, 0.01);
    // It runs on past the zone's own largest easting.
    EXPECT_GT(fExpected, Exact(0.0, 5.99).m_fEasting + 50000.0);
}

TEST_F(GGeoDataUTMTest, AColumnShownInUTMDisplaysParsesBackAndTicksItsAxis)
{
    GColumn* pLongitude = AddColumn(L"Longitude");
    pLongitude->SetupColumnForGeoPositionalData(kGeoRoleLongitude, kGeoDisplayUTM);
    // No latitude exists yet, but none is needed: easting 500000 is the zone's meridian at every
    // latitude.
    pLongitude->SetCellFromText(0, L"0500000 [31]");
    EXPECT_NEAR(pLongitude->GetCell(0).m_fValue, 3.0, 1e-9);
    // The column's own text has the number in brackets for a longitude, so what it shows can be
    // typed back in as it is.
    EXPECT_EQ(pLongitude->GetCellAsText(0), L"0500000 [31]");
    pLongitude->SetCellFromText(0, L"not a place");
    // Text that cannot be read leaves the cell's earlier value in place.
    EXPECT_NEAR(pLongitude->GetCell(0).m_fValue, 3.0, 1e-9);

    GColumn* pLatitude = AddColumn(L"Latitude", static_cast<GDataSet*>(pLongitude->m_pParent));
    pLatitude->SetupColumnForGeoPositionalData(kGeoRoleLatitude, kGeoDisplayUTM);
    // The row's longitude (3 degrees, zone 31's meridian) is the other coordinate of the northing.
    pLatitude->SetCellFromText(0, L"4500000 [T]");
    double fOnMeridian = 0.0;
    double fLon = 0.0;
    // The expected latitude uses easting 500000, where longitude 3 lies, and not the fixed 100000
    // that applies to a row without a longitude.
    GeographicLib::UTMUPS::Reverse(31, true, 500000.0, 4500000.0, fOnMeridian, fLon);
    EXPECT_NEAR(pLatitude->GetCell(0).m_fValue, fOnMeridian, 1e-8);

    // A latitude axis ticks in whole northings labelled with the band.
    std::vector<double> vTicks;
    std::vector<cppstring> vLabels;
    unsigned long nMinor = 0;
    // The 3.0 is the longitude at which the latitude range is projected.
    ASSERT_TRUE(GGeoDataUtils::GenerateTickMarksAndLabels(static_cast<unsigned long>(pLatitude->GetID()),
                                                          40.0, 41.0, 3.0, &vTicks, &vLabels, &nMinor));
    ASSERT_GE(vTicks.size(), 2u);
    ASSERT_EQ(vLabels.size(), vTicks.size());
    const double n0 = Exact(40.0, 3.0).m_fNorthing;
    const double n1 = Exact(41.0, 3.0).m_fNorthing;
    std::vector<double> vMetres;
    unsigned long nMetresMinor = 0;
    // The ticks are chosen in metres, between the northings of the two ends, so that the labels
    // are round numbers. The same computation is repeated here as the reference.
    GAxis::ComputeAxisTicks(n0, n1, &vMetres, &nMetresMinor, false, 0);
    ASSERT_EQ(vMetres.size(), vTicks.size());
    for (std::size_t i = 0; i < vTicks.size(); ++i)
    {
        // A tick in metres is mapped back to degrees in proportion: one halfway between n0 and n1
        // lands on 40.5. The span is exactly one degree, so no further factor is needed.
        EXPECT_NEAR(vTicks[i], (vMetres[i] - n0) / (n1 - n0) + 40.0, 1e-9);
        // The step may put a tick beyond an end, south of 40 degrees in band S.
        EXPECT_EQ(vLabels[i], Metres(vMetres[i]) + (vTicks[i] < 40.0 ? L" [S]" : L" [T]"));
    }

    // A longitude axis within one zone ticks in eastings labelled with the zone.
    ASSERT_TRUE(GGeoDataUtils::GenerateTickMarksAndLabels(static_cast<unsigned long>(pLongitude->GetID()),
                                                          1.0, 2.0, 45.0, &vTicks, &vLabels, &nMinor));
    // The vectors still held the latitude axis's results before this call. Since a leftover label
    // would end in [T], this check also shows that they were replaced and not added to.
    for (const cppstring& sLabel : vLabels)
        EXPECT_EQ(sLabel.substr(7), L" [31]");
}

TEST_F(GGeoDataUTMTest, ALongitudeAxisAcrossAZoneEdgeLabelsEachTickInItsOwnZone)
{
    GColumn* pLongitude = AddColumn(L"Longitude");
    pLongitude->SetupColumnForGeoPositionalData(kGeoRoleLongitude, kGeoDisplayUTM);
    std::vector<double> vTicks;
    std::vector<cppstring> vLabels;
    unsigned long nMinor = 0;
    ASSERT_TRUE(GGeoDataUtils::GenerateTickMarksAndLabels(static_cast<unsigned long>(pLongitude->GetID()),
                                                          5.5, 6.5, 0.0, &vTicks, &vLabels, &nMinor));
    ASSERT_GE(vTicks.size(), 2u);
    // Records whether a tick fell east of 6 degrees. Without that, the loop could pass with labels
    // from zone 31 alone.
    bool bEast = false;
    for (std::size_t i = 0; i < vTicks.size(); ++i)
    {
        // The zone is forced from the tick's own longitude, with 6 degrees as the border between
        // 31 and 32, so eastings drop back to small values east of it.
        const SExact exact = Exact(0.0, vTicks[i], vTicks[i] < 6.0 ? 31 : 32);
        const cppstring sZone = vTicks[i] < 6.0 ? L" [31]" : L" [32]";
        bEast = bEast || vTicks[i] > 6.0;
        // Labels on this path cut off the fraction of a metre, so the Metres helper, which rounds,
        // would be one too high for some ticks.
        EXPECT_EQ(vLabels[i],
                  TackOnLeadingZeroes(
                      GTextUtils::LongToCPPString(static_cast<int64_t>(std::trunc(exact.m_fEasting))), 7) +
                      sZone)
            << vTicks[i];
    }
    EXPECT_TRUE(bEast);
}

TEST_F(GGeoDataUTMTest, AxesThatCannotTickInUTMLeaveTheirOutputs)
{
    GColumn* pLongitude = AddColumn(L"Longitude");
    pLongitude->SetupColumnForGeoPositionalData(kGeoRoleLongitude, kGeoDisplayUTM);
    GColumn* pDegrees = AddColumn(L"Latitude", static_cast<GDataSet*>(pLongitude->m_pParent));
    pDegrees->SetupColumnForGeoPositionalData(kGeoRoleLatitude, kGeoDisplayDecimalDegrees);
    GColumn* pAltitude = AddColumn(L"Altitude", static_cast<GDataSet*>(pLongitude->m_pParent));
    pAltitude->SetupColumnForGeoPositionalData(kGeoRoleAltitude, kGeoDisplayUTM);
    const auto id = [](GColumn* pColumn) { return static_cast<unsigned long>(pColumn->GetID()); };
    struct SCase
    {
        unsigned long m_nID;
        double m_fMin;
        double m_fMax;
        double m_fOther;
    };
    const SCase cases[] = {
        {0, 1.0, 2.0, 0.0},               // no column
        {id(pDegrees), 40.0, 41.0, 3.0},  // not shown in UTM
        {id(pAltitude), 40.0, 41.0, 3.0}, // no position
        {id(pLongitude), 1.0, 20.0, 0.0}, // zones 31 and 34 are too far apart
        {id(pLongitude), 1.0, 2.0, 85.0}, // beyond the grid
        {id(pLongitude), 1.0, 1.0, 0.0},  // no span, no ticks
    };
    for (const SCase& c : cases)
    {
        // The outputs start with recognisable contents, because empty ones could not show whether
        // a failing call had cleared them.
        std::vector<double> vTicks = {7.0};
        std::vector<cppstring> vLabels = {L"kept"};
        unsigned long nMinor = 9;
        EXPECT_FALSE(GGeoDataUtils::GenerateTickMarksAndLabels(c.m_nID, c.m_fMin, c.m_fMax, c.m_fOther,
                                                               &vTicks, &vLabels, &nMinor));
        EXPECT_EQ(vTicks, std::vector<double>{7.0});
        EXPECT_EQ(vLabels, std::vector<cppstring>{L"kept"});
        EXPECT_EQ(nMinor, 9u);
    }
}

TEST_F(GGeoDataUTMTest, SwitchingTheDocumentsDisplayTypeRenamesEveryPositionColumnAndPostsOnce)
{
    GColumn* pLatitude = AddColumn(L"Latitude");
    pLatitude->SetupColumnForGeoPositionalData(kGeoRoleLatitude, kGeoDisplayDecimalDegrees);
    GColumn* pLongitude = AddColumn(L"Longitude");
    pLongitude->SetupColumnForGeoPositionalData(kGeoRoleLongitude, kGeoDisplayDegreesMinutes);
    GColumn* pSpeed = AddColumn(L"Speed");
    // Speed is a geographic role too, but not a position, so the switch must leave both its name
    // and its display type alone.
    pSpeed->SetupColumnForGeoPositionalData(kGeoRoleSpeed, kGeoDisplayDecimalDegrees);
    const cppstring sSpeedName = pSpeed->GetName();
    // Setting up the columns may have queued messages of its own. They are dropped so that the
    // list compared below holds only what the switch posts.
    GMessenger::DeleteAllPendingMessages();

    GGeoDataUtils::SetGlobalGeoDisplayType(kGeoDisplayUTM, true, true);
    EXPECT_EQ(GGeoDataUtils::s_eGeoDisplay, kGeoDisplayUTM);
    EXPECT_EQ(pLatitude->m_eGeoDisplayType, kGeoDisplayUTM);
    EXPECT_EQ(pLongitude->m_eGeoDisplayType, kGeoDisplayUTM);
    EXPECT_EQ(pLatitude->GetName(), L"Northing");
    EXPECT_EQ(pLongitude->GetName(), L"Easting");
    EXPECT_EQ(pSpeed->GetName(), sSpeedName);
    EXPECT_EQ(pSpeed->m_eGeoDisplayType, kGeoDisplayDecimalDegrees);

    // Queued for the application object and the data browser, in this order.
    std::vector<std::pair<uint64_t, GMsg::EMessage>> vPosted;
    for (const auto& message : GMessenger::gPendingMessages)
        vPosted.emplace_back(message.m_nTargetID, message.m_eMessage);
    // Compared as a whole list, so an additional message, a missing one or a changed order fails
    // the test.
    const std::vector<std::pair<uint64_t, GMsg::EMessage>> vExpected = {
        {kStdObjectTypeAppBrain, GMsg::kRefresh},
        {kStdObjectTypeAppBrain, GMsg::kUpdateSensorDisplays},
        {kStdObjectTypeDataBrowser, GMsg::kUpdateDataBrowser},
        {kStdObjectTypeAppBrain, GMsg::kUpdateDisplays}};
    EXPECT_EQ(vPosted, vExpected);

    GMessenger::DeleteAllPendingMessages();
    // Asking for the type that is already set queues nothing.
    GGeoDataUtils::SetGlobalGeoDisplayType(kGeoDisplayUTM, true, true);
    EXPECT_TRUE(GMessenger::gPendingMessages.empty());
}
} // namespace
