/*
 * Converts between latitude and longitude and UTM zone, easting and northing, in layers. The
 * transverse Mercator pair works in radians on one shared projection held in the TranMerc_
 * variables. The UTM pair picks a zone, loads that projection for it on each conversion, then runs
 * the series. The ngi_ functions wrap the UTM pair in degrees and a band letter, and the two
 * searches at the end iterate on the inverse wrapper when one grid value and the other geographic
 * coordinate are known. Because each UTM conversion overwrites the shared projection, calls must
 * not overlap, and a projection set by hand lasts only until the next one.
 */
#include "GPS/GeoData/GUTMConversion.h"

#include <cmath>
#include <cstdlib>

// The series are the transverse Mercator series of the U.S. Defense Mapping Agency's technical manual
// 8358.2: meridional distance by five terms in the sines of even multiples of the latitude, northing to
// the eighth and easting to the seventh power of the longitude difference, and the inverse from the
// footpoint latitude.

namespace
{
constexpr double kPi = 3.14159265358979323e0;
constexpr double kPiOver2 = kPi / 2.0;
constexpr double kTwoPi = 2.0 * kPi;
// Stops just short of the pole, where the tangent in the series would grow without bound.
constexpr double kMaxLat = (kPi * 89.99) / 180.0;
constexpr double kMaxDeltaLong = (kPi * 90.0) / 180.0;
constexpr double kMinScaleFactor = 0.3;
constexpr double kMaxScaleFactor = 3.0;
// Nine degrees in radians, the distance from the central meridian beyond which results carry a
// warning but are still delivered.
constexpr double kNineDegrees = 0.15707963267948966;

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;

// -80.5 and 84.5 degrees as the degree wrapper turns them into radians, so that both limits are
// accepted (-1.4049900478554351 written out would refuse -80.5 by its last bit).
constexpr double kUTMMinLat = -80.5 * kDegreesToRadians;
constexpr double kUTMMaxLat = 84.5 * kDegreesToRadians;
constexpr double kUTMMinEasting = 100000.0;
constexpr double kUTMMaxEasting = 900000.0;
constexpr double kUTMMinNorthing = 0.0;
constexpr double kUTMMaxNorthing = 10000000.0;
constexpr double kUTMScale = 0.9996;
constexpr double kUTMFalseEasting = 500000.0;

// Transverse Mercator state, WGS 84 until set.
double TranMerc_a = 6378137.0;
double TranMerc_f = 1 / 298.257223563;
// This value and the ones down to TranMerc_ep depend on the axis and flattening alone;
// DeriveSeries recomputes them together, so they must not be changed singly.
double TranMerc_es = 0.0066943799901413800;
double TranMerc_ebs = 0.0067394967565869;
double TranMerc_ap = 6367449.1458008;
double TranMerc_bp = 16038.508696861;
double TranMerc_cp = 16.832613334334;
double TranMerc_dp = 0.021984404273757;
double TranMerc_ep = 3.1148371319283e-005;
double TranMerc_Origin_Lat = 0.0;
double TranMerc_Origin_Long = 0.0;
double TranMerc_False_Northing = 0.0;
double TranMerc_False_Easting = 0.0;
double TranMerc_Scale_Factor = 1.0;
// Half-widths of the accepted easting and northing ranges in the inverse;
// Set_Transverse_Mercator_Parameters replaces both with values computed for the ellipsoid.
double TranMerc_Delta_Easting = 40000000.0;
double TranMerc_Delta_Northing = 40000000.0;

// UTM state.
double UTM_a = 6378137.0;
double UTM_f = 1 / 298.257223563;
// Zero lets the longitude choose the zone; another value forces that zone where it is the computed
// one or a neighbour.
long UTM_Override = 0;

// Metres along the meridian from the equator to the latitude, before the scale factor is applied.
// All terms are odd in the latitude, so southern distances come out negative.
double MeridionalDistance(double fLatitude)
{
    return TranMerc_ap * fLatitude - TranMerc_bp * std::sin(2.0 * fLatitude) +
           TranMerc_cp * std::sin(4.0 * fLatitude) - TranMerc_dp * std::sin(6.0 * fLatitude) +
           TranMerc_ep * std::sin(8.0 * fLatitude);
}

// Shared by both radii of curvature; it is 1 at the equator and shrinks slightly towards the
// poles.
double Denominator(double fLatitude)
{
    const double s = std::sin(fLatitude);
    return std::sqrt(1.0 - TranMerc_es * s * s);
}

// Radius of curvature in the prime vertical.
double PrimeVerticalRadius(double fLatitude)
{
    return TranMerc_a / Denominator(fLatitude);
}

// Radius of curvature in the meridian.
double MeridianRadius(double fLatitude)
{
    const double d = Denominator(fLatitude);
    return TranMerc_a * (1.0 - TranMerc_es) / (d * d * d);
}

// Reads TranMerc_a and TranMerc_f, so both must be stored before the call. The series run in
// powers of tn, the difference of the two semi-axes over their sum, which is about 0.0017 for WGS
// 84, so terms beyond the fifth power hardly count.
void DeriveSeries()
{
    const double b = TranMerc_a * (1.0 - TranMerc_f);
    TranMerc_es = 2.0 * TranMerc_f - TranMerc_f * TranMerc_f;
    TranMerc_ebs = (1.0 / (1.0 - TranMerc_es)) - 1.0;
    const double tn = (TranMerc_a - b) / (TranMerc_a + b);
    const double tn2 = tn * tn;
    const double tn3 = tn2 * tn;
    const double tn4 = tn3 * tn;
    const double tn5 = tn4 * tn;
    TranMerc_ap = TranMerc_a * (1.0 - tn + 5.0 * (tn2 - tn3) / 4.0 + 81.0 * (tn4 - tn5) / 64.0);
    TranMerc_bp = 3.0 * TranMerc_a * (tn - tn2 + 7.0 * (tn3 - tn4) / 8.0 + 55.0 * tn5 / 64.0) / 2.0;
    TranMerc_cp = 15.0 * TranMerc_a * (tn2 - tn3 + 3.0 * (tn4 - tn5) / 4.0) / 16.0;
    TranMerc_dp = 35.0 * TranMerc_a * (tn3 - tn4 + 11.0 * tn5 / 16.0) / 48.0;
    TranMerc_ep = 315.0 * TranMerc_a * (tn4 - tn5) / 512.0;
}

// The equator itself counts as north, so its false northing is 0.
char UTMHemisphereForLatitude(double fLatitude)
{
    return fLatitude < 0.0 ? 'S' : 'N';
}
} // namespace

// Angles are in radians. All arguments are checked and their error bits collected before anything
// is stored, so a refused call leaves the previous projection in force.
long Set_Transverse_Mercator_Parameters(double a, double f, double Origin_Latitude, double Central_Meridian,
                                        double False_Easting, double False_Northing, double Scale_Factor)
{
    long nError = kTranMercNoError;
    const double fInvF = 1.0 / f;
    if (Origin_Latitude < -kPiOver2 || Origin_Latitude > kPiOver2)
        nError |= kTranMercOriginLatError;
    if (Central_Meridian < -kPi || Central_Meridian > kTwoPi)
        nError |= kTranMercCentralMeridianError;
    if (a <= 0.0)
        nError |= kTranMercAError;
    // The negated form also refuses NaN, for which both comparisons are false. A flattening of 0
    // gives an infinite inverse and is refused too.
    if (!(fInvF >= 250.0 && fInvF <= 350.0))
        nError |= kTranMercInvFError;
    if (!(Scale_Factor >= kMinScaleFactor && Scale_Factor <= kMaxScaleFactor))
        nError |= kTranMercScaleFactorError;
    if (nError != kTranMercNoError)
        return nError;

    TranMerc_a = a;
    TranMerc_f = f;
    // A neutral projection, with no offsets and scale 1, is loaded first so that the two
    // conversions below return plain distances from the origin. The caller's values must therefore
    // be stored after them.
    TranMerc_Origin_Lat = 0.0;
    TranMerc_Origin_Long = 0.0;
    TranMerc_False_Northing = 0.0;
    TranMerc_False_Easting = 0.0;
    TranMerc_Scale_Factor = 1.0;
    DeriveSeries();

    // The largest distances an easting or a northing may lie from its false value.
    double fDummy = 0.0;
    // Near the pole and 90 degrees off the meridian this yields the largest northing; the easting
    // it writes is replaced by the next call. Both calls return the nine-degree warning, which
    // still delivers results, so the return values are ignored.
    Convert_Geodetic_To_Transverse_Mercator(kMaxLat, kMaxDeltaLong, &TranMerc_Delta_Easting,
                                            &TranMerc_Delta_Northing);
    // The easting limit is taken on the equator, where the parallel is longest; the northing goes
    // to a dummy so that the limit just found survives.
    Convert_Geodetic_To_Transverse_Mercator(0.0, kMaxDeltaLong, &TranMerc_Delta_Easting, &fDummy);

    TranMerc_Origin_Lat = Origin_Latitude;
    // Meridians are accepted up to 360 degrees but kept between -180 and 180: 357 degrees, the
    // meridian of zone 30, is stored as -3.
    if (Central_Meridian > kPi)
        Central_Meridian -= kTwoPi;
    TranMerc_Origin_Long = Central_Meridian;
    TranMerc_False_Northing = False_Northing;
    TranMerc_False_Easting = False_Easting;
    TranMerc_Scale_Factor = Scale_Factor;
    return kTranMercNoError;
}

void Get_Transverse_Mercator_Parameters(double* a, double* f, double* Origin_Latitude,
                                        double* Central_Meridian, double* False_Easting,
                                        double* False_Northing, double* Scale_Factor)
{
    *a = TranMerc_a;
    *f = TranMerc_f;
    *Origin_Latitude = TranMerc_Origin_Lat;
    *Central_Meridian = TranMerc_Origin_Long;
    *False_Easting = TranMerc_False_Easting;
    *False_Northing = TranMerc_False_Northing;
    *Scale_Factor = TranMerc_Scale_Factor;
}

// Takes radians and gives metres. On an error the outputs stay untouched; with the longitude
// warning alone they are written and the warning is returned, so a non-zero result does not by
// itself mean there is no position.
long Convert_Geodetic_To_Transverse_Mercator(double Latitude, double Longitude, double* Easting,
                                             double* Northing)
{
    long nError = kTranMercNoError;
    if (!(Latitude >= -kMaxLat && Latitude <= kMaxLat))
        nError |= kTranMercLatError;
    if (Longitude > kPi)
        Longitude -= kTwoPi;
    // NaN needs its own test, since the range comparisons below would be false for it and let it
    // through.
    if (std::isnan(Longitude))
    {
        nError |= kTranMercLonError;
    }
    else if (Longitude < TranMerc_Origin_Long - kMaxDeltaLong ||
             Longitude > TranMerc_Origin_Long + kMaxDeltaLong)
    {
        // Within 90 degrees once both lie in 0 to 2 pi still counts.
        const double fLong = Longitude < 0.0 ? Longitude + kTwoPi : Longitude;
        // With a meridian of 177 degrees, longitude -179 looks 356 degrees away; shifted to 181 it
        // is 4 degrees away and accepted.
        const double fOrigin =
            TranMerc_Origin_Long < 0.0 ? TranMerc_Origin_Long + kTwoPi : TranMerc_Origin_Long;
        if (fLong < fOrigin - kMaxDeltaLong || fLong > fOrigin + kMaxDeltaLong)
            nError |= kTranMercLonError;
    }
    if (nError != kTranMercNoError)
        return nError;

    double dlam = Longitude - TranMerc_Origin_Long;
    if (std::fabs(dlam) > kNineDegrees)
        nError |= kTranMercLonWarning;
    // Takes the short way round the antimeridian: the difference of -356 degrees between longitude
    // -179 and meridian 177 becomes 4. The series are expansions around the meridian and need this
    // small angle.
    if (dlam > kPi)
        dlam -= kTwoPi;
    if (dlam < -kPi)
        dlam += kTwoPi;
    // About a millimetre on the equator. Points this close count as lying on the meridian, so
    // their easting is exactly the false easting.
    if (std::fabs(dlam) < 2.e-10)
        dlam = 0.0;

    const double s = std::sin(Latitude);
    const double c = std::cos(Latitude);
    const double c2 = c * c;
    const double c3 = c2 * c;
    const double c5 = c3 * c2;
    const double c7 = c5 * c2;
    const double t = std::tan(Latitude);
    const double tan2 = t * t;
    const double tan4 = tan2 * tan2;
    const double tan6 = tan4 * tan2;
    const double eta = TranMerc_ebs * c2;
    const double eta2 = eta * eta;
    const double eta3 = eta2 * eta;
    const double eta4 = eta3 * eta;
    const double sn = PrimeVerticalRadius(Latitude);
    const double tmd = MeridionalDistance(Latitude);
    // Zero for UTM, whose origin latitude is the equator.
    const double tmdo = MeridionalDistance(TranMerc_Origin_Lat);
    const double k0 = TranMerc_Scale_Factor;

    // Coefficients of the even powers of the longitude difference, so points equally far east and
    // west of the meridian share a northing.
    const double t1 = (tmd - tmdo) * k0;
    const double t2 = sn * s * c * k0 / 2.0;
    const double t3 = sn * s * c3 * k0 * (5.0 - tan2 + 9.0 * eta + 4.0 * eta2) / 24.0;
    const double t4 =
        sn * s * c5 * k0 *
        (61.0 - 58.0 * tan2 + tan4 + 270.0 * eta - 330.0 * tan2 * eta + 445.0 * eta2 + 324.0 * eta3 -
         680.0 * tan2 * eta2 + 88.0 * eta4 - 600.0 * tan2 * eta3 - 192.0 * tan2 * eta4) /
        720.0;
    const double t5 = sn * s * c7 * k0 * (1385.0 - 3111.0 * tan2 + 543.0 * tan4 - tan6) / 40320.0;
    const double dlam2 = dlam * dlam;
    *Northing = TranMerc_False_Northing + t1 + dlam2 * t2 + std::pow(dlam, 4.0) * t3 +
                std::pow(dlam, 6.0) * t4 + std::pow(dlam, 8.0) * t5;

    // Coefficients of the odd powers, which give the easting offset the sign of the longitude
    // difference.
    const double t6 = sn * c * k0;
    const double t7 = sn * c3 * k0 * (1.0 - tan2 + eta) / 6.0;
    const double t8 = sn * c5 * k0 *
                      (5.0 - 18.0 * tan2 + tan4 + 14.0 * eta - 58.0 * tan2 * eta + 13.0 * eta2 + 4.0 * eta3 -
                       64.0 * tan2 * eta2 - 24.0 * tan2 * eta3) /
                      120.0;
    const double t9 = sn * c7 * k0 * (61.0 - 479.0 * tan2 + 179.0 * tan4 - tan6) / 5040.0;
    *Easting = TranMerc_False_Easting + dlam * t6 + std::pow(dlam, 3.0) * t7 + std::pow(dlam, 5.0) * t8 +
               std::pow(dlam, 7.0) * t9;
    return nError;
}

// Needs the projection that produced the coordinates to be loaded, since offsets, scale and range
// limits are read from it. Out-of-range input returns before the outputs are written; errors found
// in the result come after they are.
long Convert_Transverse_Mercator_To_Geodetic(double Easting, double Northing, double* Latitude,
                                             double* Longitude)
{
    long nError = kTranMercNoError;
    if (!(Easting >= TranMerc_False_Easting - TranMerc_Delta_Easting &&
          Easting <= TranMerc_False_Easting + TranMerc_Delta_Easting))
        nError |= kTranMercEastingError;
    if (!(Northing >= TranMerc_False_Northing - TranMerc_Delta_Northing &&
          Northing <= TranMerc_False_Northing + TranMerc_Delta_Northing))
        nError |= kTranMercNorthingError;
    if (nError != kTranMercNoError)
        return nError;

    const double k0 = TranMerc_Scale_Factor;
    const double tmdo = MeridionalDistance(TranMerc_Origin_Lat);
    // Undoes false northing and scale to get the true meridian arc: a northing of 5000000 with
    // false northing 0 and scale 0.9996 gives about 5002000.8 metres.
    const double tmd = tmdo + (Northing - TranMerc_False_Northing) / k0;

    // Footpoint latitude: five fixed-point steps from the distance over the meridian radius at 0.
    double ftphi = tmd / MeridianRadius(0.0);
    // The meridian radius is the rate at which the arc grows with latitude, so each pass turns the
    // remaining arc error into an angle. The result is the latitude on the central meridian that
    // has the same northing.
    for (int i = 0; i < 5; i++)
        ftphi += (tmd - MeridionalDistance(ftphi)) / MeridianRadius(ftphi);

    const double sr = MeridianRadius(ftphi);
    const double sn = PrimeVerticalRadius(ftphi);
    const double c = std::cos(ftphi);
    const double t = std::tan(ftphi);
    const double tan2 = t * t;
    const double tan4 = tan2 * tan2;
    const double tan6 = tan4 * tan2;
    const double eta = TranMerc_ebs * c * c;
    const double eta2 = eta * eta;
    const double eta3 = eta2 * eta;
    const double eta4 = eta3 * eta;
    double de = Easting - TranMerc_False_Easting;
    // Within a tenth of a millimetre of the meridian, the longitude becomes exactly the central
    // one.
    if (std::fabs(de) < 0.0001)
        de = 0.0;

    // Latitude corrections in even powers of the easting offset. The factor t carries the sign of
    // the latitude, so the leading term pulls the result towards the equator in both hemispheres.
    const double t10 = t / (2.0 * sr * sn * std::pow(k0, 2.0));
    const double t11 = t * (5.0 + 3.0 * tan2 + eta - 4.0 * eta2 - 9.0 * tan2 * eta) /
                       (24.0 * sr * std::pow(sn, 3.0) * std::pow(k0, 4.0));
    const double t12 = t *
                       (61.0 + 90.0 * tan2 + 46.0 * eta + 45.0 * tan4 - 252.0 * tan2 * eta - 3.0 * eta2 +
                        100.0 * eta3 - 66.0 * tan2 * eta2 - 90.0 * tan4 * eta + 88.0 * eta4 +
                        225.0 * tan4 * eta2 + 84.0 * tan2 * eta3 - 192.0 * tan2 * eta4) /
                       (720.0 * sr * std::pow(sn, 5.0) * std::pow(k0, 6.0));
    const double t13 = t * (1385.0 + 3633.0 * tan2 + 4095.0 * tan4 + 1575.0 * tan6) /
                       (40320.0 * sr * std::pow(sn, 7.0) * std::pow(k0, 8.0));
    *Latitude = ftphi - std::pow(de, 2.0) * t10 + std::pow(de, 4.0) * t11 - std::pow(de, 6.0) * t12 +
                std::pow(de, 8.0) * t13;

    // Longitude terms in odd powers of the offset; dividing by the cosine makes the same easting
    // span more degrees at higher latitudes.
    const double t14 = 1.0 / (sn * c * k0);
    const double t15 = (1.0 + 2.0 * tan2 + eta) / (6.0 * std::pow(sn, 3.0) * c * std::pow(k0, 3.0));
    const double t16 = (5.0 + 6.0 * eta + 28.0 * tan2 - 3.0 * eta2 + 8.0 * tan2 * eta + 24.0 * tan4 -
                        4.0 * eta3 + 4.0 * tan2 * eta2 + 24.0 * tan2 * eta3) /
                       (120.0 * std::pow(sn, 5.0) * c * std::pow(k0, 5.0));
    const double t17 = (61.0 + 662.0 * tan2 + 1320.0 * tan4 + 720.0 * tan6) /
                       (5040.0 * std::pow(sn, 7.0) * c * std::pow(k0, 7.0));
    const double dlam =
        de * t14 - std::pow(de, 3.0) * t15 + std::pow(de, 5.0) * t16 - std::pow(de, 7.0) * t17;

    *Longitude = TranMerc_Origin_Long + dlam;
    if (*Longitude > kPi)
    {
        *Longitude -= kTwoPi;
        if (std::fabs(*Longitude) > kPi)
            nError |= kTranMercEastingError;
    }
    if (std::fabs(*Latitude) > kPiOver2)
        nError |= kTranMercNorthingError;
    if (std::fabs(dlam) > kNineDegrees * std::cos(*Latitude))
        nError |= kTranMercLonWarning;
    return nError;
}

// The settings are kept for all later UTM conversions, until the next accepted call. An override
// of 0 restores the automatic choice of zone.
long Set_UTM_Parameters(double a, double f, long override)
{
    long nError = kUTMNoError;
    const double fInvF = 1.0 / f;
    if (a <= 0.0)
        nError |= kUTMAError;
    if (!(fInvF >= 250.0 && fInvF <= 350.0))
        nError |= kUTMInvFError;
    if (override > 60)
        nError |= kUTMZoneOverrideError;
    if (nError != kUTMNoError)
        return nError;
    UTM_a = a;
    UTM_f = f;
    UTM_Override = override;
    return kUTMNoError;
}

void Get_UTM_Parameters(double* a, double* f, long* override)
{
    *a = UTM_a;
    *f = UTM_f;
    *override = UTM_Override;
}

// Takes radians, with longitudes from -180 to 360 degrees. Range and override errors return before
// the outputs are written, whereas an easting or northing outside the UTM limits is written and
// reported as well.
long Convert_Geodetic_To_UTM(double Latitude, double Longitude, long* Zone, char* Hemisphere, double* Easting,
                             double* Northing)
{
    long nError = kUTMNoError;
    if (!(Latitude >= kUTMMinLat && Latitude <= kUTMMaxLat))
        nError |= kUTMLatError;
    if (!(Longitude >= -kPi && Longitude <= kTwoPi))
        nError |= kUTMLonError;
    if (nError != kUTMNoError)
        return nError;

    // The tiny extra keeps western longitudes on a zone edge from being truncated into the zone
    // before: -174 degrees must give 2, not 1.99 cut to 1. On a central meridian the series' own
    // tolerance drops it again.
    if (Longitude < 0.0)
        Longitude += kTwoPi + 1.0e-10;
    const long nLat = static_cast<long>(Latitude * 180.0 / kPi);
    const long nLong = static_cast<long>(Longitude * 180.0 / kPi);
    // Zones are six degrees wide and the cast drops the fraction: longitude 9 gives 32.5 and so
    // 32, and -75, now 285, gives 18.5 and so 18.
    long nZone = Longitude < kPi ? static_cast<long>(31.0 + Longitude * 180.0 / kPi / 6.0)
                                 : static_cast<long>(Longitude * 180.0 / kPi / 6.0 - 29.0);
    // Just below 180 degrees rounding can reach 61, which wraps to the first zone.
    if (nZone > 60)
        nZone = 1;
    // Southern Norway and Svalbard.
    if (nLat >= 56 && nLat <= 63)
    {
        // Whole degrees are compared, so latitudes from 56 up to just under 64 qualify. Latitude
        // 60 and longitude 5 would fall in zone 31 but are given 32.
        if (nLong >= 0 && nLong <= 2)
            nZone = 31;
        else if (nLong >= 3 && nLong <= 11)
            nZone = 32;
    }
    if (nLat >= 72)
    {
        // Zones 32, 34 and 36 drop out here and their neighbours widen: longitude 10 moves from 32
        // to 33.
        if (nLong >= 0 && nLong <= 8)
            nZone = 31;
        else if (nLong >= 9 && nLong <= 20)
            nZone = 33;
        else if (nLong >= 21 && nLong <= 32)
            nZone = 35;
        else if (nLong >= 33 && nLong <= 41)
            nZone = 37;
    }
    if (UTM_Override != 0)
    {
        // Zones 1 and 60 touch at the antimeridian, though their numbers differ by 59, and need
        // their own test. Forcing a zone further away is refused, as the point would lie too far
        // from its meridian.
        if ((nZone == 1 && UTM_Override == 60) || (nZone == 60 && UTM_Override == 1) ||
            std::labs(nZone - UTM_Override) <= 1)
            nZone = UTM_Override;
        else
            return kUTMZoneOverrideError;
    }

    const char cHemisphere = UTMHemisphereForLatitude(Latitude);
    // The middle of the zone: 31 gives 3 degrees, 30 gives 357 and 1 gives 183; the setter folds
    // the last two to -3 and -177.
    const double fCentralMeridian =
        nZone >= 31 ? (6.0 * nZone - 183.0) * kPi / 180.0 : (6.0 * nZone + 177.0) * kPi / 180.0;
    // Southern distances from the equator are negative; adding ten million metres makes the
    // northings positive.
    const double fFalseNorthing = cHemisphere == 'S' ? 10000000.0 : 0.0;
    Set_Transverse_Mercator_Parameters(UTM_a, UTM_f, 0.0, fCentralMeridian, kUTMFalseEasting, fFalseNorthing,
                                       kUTMScale);
    double fEasting = 0.0;
    double fNorthing = 0.0;
    Convert_Geodetic_To_Transverse_Mercator(Latitude, Longitude, &fEasting, &fNorthing);
    if (fEasting < kUTMMinEasting || fEasting > kUTMMaxEasting)
        nError |= kUTMEastingError;
    if (fNorthing < kUTMMinNorthing || fNorthing > kUTMMaxNorthing)
        nError |= kUTMNorthingError;
    *Zone = nZone;
    *Hemisphere = cHemisphere;
    *Easting = fEasting;
    *Northing = fNorthing;
    return nError;
}

// The hemisphere letter decides the false northing, so a wrong one shifts the point by ten million
// metres. Invalid arguments return before the outputs are touched.
long Convert_UTM_To_Geodetic(long Zone, char Hemisphere, double Easting, double Northing, double* Latitude,
                             double* Longitude)
{
    long nError = kUTMNoError;
    if (Hemisphere != 'N' && Hemisphere != 'S')
        nError |= kUTMHemisphereError;
    if (Zone < 1 || Zone > 60)
        nError |= kUTMZoneError;
    if (!(Easting >= kUTMMinEasting && Easting <= kUTMMaxEasting))
        nError |= kUTMEastingError;
    if (!(Northing >= kUTMMinNorthing && Northing <= kUTMMaxNorthing))
        nError |= kUTMNorthingError;
    if (nError != kUTMNoError)
        return nError;

    const double fCentralMeridian =
        Zone >= 31 ? (6.0 * Zone - 183.0) * kPi / 180.0 : (6.0 * Zone + 177.0) * kPi / 180.0;
    const double fFalseNorthing = Hemisphere == 'S' ? 10000000.0 : 0.0;
    Set_Transverse_Mercator_Parameters(UTM_a, UTM_f, 0.0, fCentralMeridian, kUTMFalseEasting, fFalseNorthing,
                                       kUTMScale);
    const long nTranMerc = Convert_Transverse_Mercator_To_Geodetic(Easting, Northing, Latitude, Longitude);
    if ((nTranMerc & kTranMercNorthingError) != 0)
        nError |= kUTMNorthingError;
    // The warning of a point far from the meridian (9 degrees times the cosine of the latitude) is only
    // a warning: at high latitudes half of a zone lies beyond it, and its points convert back well.
    if ((nTranMerc & kTranMercEastingError) != 0)
        nError |= kUTMEastingError;
    // The northing range alone does not keep the latitude within the UTM limits, so the result is
    // checked too, after it has been written.
    if (*Latitude < kUTMMinLat || *Latitude > kUTMMaxLat)
        nError |= kUTMNorthingError;
    return nError;
}

// Bands are eight degrees high and counted away from the equator: 45 degrees gives index 5 and T,
// -33.9 gives index 4 and H. The cap at 9 stretches X over 80 to 83; beyond the bands, A stands
// for the south and Z for the north.
char UTMLatitudeBand(double fLatitude)
{
    static constexpr char kSouth[] = "MLKJHGFEDC"; // 0-7, 8-15, ... 72-79
    static constexpr char kNorth[] = "NPQRSTUVWX"; // 0-7, 8-15, ... 72-83
    const long nDegrees = static_cast<long>(std::fabs(fLatitude));
    if (fLatitude < 0.0)
        return nDegrees >= 80 ? 'A' : kSouth[nDegrees / 8 > 9 ? 9 : nDegrees / 8];
    return nDegrees >= 84 ? 'Z' : kNorth[nDegrees / 8 > 9 ? 9 : nDegrees / 8];
}

// Characters outside A to Z, lower-case letters included, count as north.
char UTMHemisphereOfBand(char cBand)
{
    static constexpr char kHemispheres[] = "SNSSSSSSNSSSSNNNNNNNNNNNNN";
    if (cBand < 'A' || cBand > 'Z')
        return 'N';
    return kHemispheres[cBand - 'A'];
}

// Takes degrees and returns 0 on success, 1 on failure. Northing comes before easting here, the
// reverse of the function it calls. The band is set even on failure, when zone and metres may be
// unset.
int32_t ngi_convert_geodetic_to_utm(char* pBand, long* pZone, double* pNorthing, double* pEasting,
                                    double fLatitude, double fLongitude)
{
    char cHemisphere = 'N';
    const long nError = Convert_Geodetic_To_UTM(fLatitude * kDegreesToRadians, fLongitude * kDegreesToRadians,
                                                pZone, &cHemisphere, pEasting, pNorthing);
    *pBand = UTMLatitudeBand(fLatitude);
    return nError != kUTMNoError ? 1 : 0;
}

int32_t ngi_convert_utm_to_geodetic(char cBand, long nZone, double* pLatitude, double* pLongitude,
                                    double fNorthing, double fEasting)
{
    const long nError = Convert_UTM_To_Geodetic(nZone, UTMHemisphereOfBand(cBand), fEasting, fNorthing,
                                                pLatitude, pLongitude);
    // Leaves before the change to degrees, so after a failure the outputs may hold radians or
    // nothing new and must not be used.
    if (nError != kUTMNoError)
        return 1;
    *pLatitude *= kRadiansToDegrees;
    *pLongitude *= kRadiansToDegrees;
    return 0;
}

namespace
{
// Newton steps of the two searches below; each converges to well under a millimetre in three or four.
constexpr int kSearchSteps = 20;
constexpr double kSearchClosenessMetres = 1e-4;
} // namespace

// Finds the latitude of a point known by northing and longitude. Returns 1, leaving the output
// alone, when a trial point cannot be converted or the steps run out.
int32_t UTMLatitudeOfNorthingAtLongitude(char cBand, long nZone, double fNorthing, double fLongitude,
                                         double* pLatitude)
{
    // The easting is sought that puts the point on the longitude: a longitude miss of d radians is an
    // easting miss of about d times the parallel's radius.
    double fEasting = kUTMFalseEasting;
    for (int i = 0; i < kSearchSteps; ++i)
    {
        double fLatitude = 0.0;
        double fFound = 0.0;
        if (ngi_convert_utm_to_geodetic(cBand, nZone, &fLatitude, &fFound, fNorthing, fEasting) != 0)
            return 1;
        const double fPhi = fLatitude * kDegreesToRadians;
        // The remainder folds the miss into -180 to 180, so 179 sought and -181 found count as
        // equal. At latitude 60 a miss of one degree moves the easting by about 55.8 km.
        const double fStep = std::remainder(fLongitude - fFound, 360.0) * kDegreesToRadians * kUTMScale *
                             PrimeVerticalRadius(fPhi) * std::cos(fPhi);
        if (std::fabs(fStep) < kSearchClosenessMetres)
        {
            *pLatitude = fLatitude;
            return 0;
        }
        fEasting += fStep;
    }
    return 1;
}

// The counterpart search, for a point known by easting and latitude. Band and latitude must lie in
// the same hemisphere: a negative latitude with a northern band starts at a northing below 0, and
// the first conversion refuses it.
int32_t UTMLongitudeOfEastingAtLatitude(char cBand, long nZone, double fEasting, double fLatitude,
                                        double* pLongitude)
{
    // The northing is sought that puts the point on the latitude, starting from the meridian's arc.
    const double fFalseNorthing = UTMHemisphereOfBand(cBand) == 'S' ? kUTMMaxNorthing : kUTMMinNorthing;
    // Uses the leading term of the arc series alone, which at 45 degrees starts about 16 km too
    // far north; the steps remove that error.
    double fNorthing = fFalseNorthing + kUTMScale * TranMerc_ap * fLatitude * kDegreesToRadians;
    for (int i = 0; i < kSearchSteps; ++i)
    {
        double fFound = 0.0;
        double fLongitude = 0.0;
        if (ngi_convert_utm_to_geodetic(cBand, nZone, &fFound, &fLongitude, fNorthing, fEasting) != 0)
            return 1;
        // Latitude does not wrap, so the plain difference serves. The radius is that of the
        // ellipsoid the conversion just above has loaded.
        const double fStep =
            (fLatitude - fFound) * kDegreesToRadians * kUTMScale * MeridianRadius(fFound * kDegreesToRadians);
        if (std::fabs(fStep) < kSearchClosenessMetres)
        {
            *pLongitude = fLongitude;
            return 0;
        }
        fNorthing += fStep;
    }
    return 1;
}
