#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Formula/GTreeValue.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

// The formula library: the functions of the formula language over tree values, the angle unit, and
// the text handling of equations (translation between the English form files hold and the user's).
// Every tv_ function takes its arguments by constant reference and returns a new value; a function
// that rejects an argument leaves its message in GTreeNode::ksError and returns its fallback.
// Option bits of the FFT of derived columns.
enum EFFTFilterType : int32_t
{
    kFFTFilterNone = 0,
    kFFTFilterHighPass = 1, // remove the least-squares line first
    kFFTFilterWindow = 2,   // the window the strings files name
};

class GMathEngine
{
public:
    GMathEngine() = delete;

    // -- Derived columns (GMathEngineSpectra.cpp).
    // A histogram needing this many bins or more is not made.
    static constexpr uint64_t kTooManyBins = 100000;
    // Frequencies and amplitudes; both empty for fewer than 2 values in x or y, or a failed transform.
    static std::pair<std::vector<double>, std::vector<double>> FFT(std::vector<double> vX,
                                                                   std::vector<double> vY, int32_t nFilter);
    // Bin centres and counts, bin edges at the divide plus whole multiples of the size; empty for a size
    // or divide that is not finite, a size of 0 or less, no finite value or too many bins.
    static std::pair<std::vector<double>, std::vector<double>> histogram(double fBinSize, double fBinDivide,
                                                                         const std::vector<double>& vValues);
    // The analysis library's Savitzky-Golay filter over x and y; whatever it produced, a failure logged.
    static std::vector<double> UseSavitskyGolay(const std::vector<double>& vX, const std::vector<double>& vY,
                                                std::size_t nWindow, std::size_t nPolynomialOrder,
                                                std::size_t nDerivativeOrder);
    // --

    // True when angles in calculations are radians; the document sets it.
    static inline bool kbRadians = true;

    // The point counts offered for smoothing and derivatives.
    static constexpr int32_t kNumSmoothingPts = 13;
    static constexpr int32_t gSmoothingPoints[kNumSmoothingPts] = {3,  5,  7,  9,  11, 15, 21,
                                                                   29, 39, 51, 65, 81, 97};

    // -- Angles: NaN for a non-finite argument; degrees converted when kbRadians is false.
    static double r_trig(double x, double (*pFunction)(double))
    {
        if (!std::isfinite(x))
            return std::numeric_limits<double>::quiet_NaN();
        if (!kbRadians)
            x = x * 3.141592653589793 / 180.0;
        return pFunction(x);
    }
    static double r_arc_trig(double x, double (*pFunction)(double))
    {
        if (!std::isfinite(x))
            return std::numeric_limits<double>::quiet_NaN();
        const double y = pFunction(x);
        return kbRadians ? y : y * 180.0 / 3.141592653589793;
    }
    static double r_sin(double x);
    static double r_cos(double x);
    static double r_tan(double x);
    static double r_sinh(double x);
    static double r_cosh(double x);
    static double r_tanh(double x);
    static double r_asin(double x);
    static double r_acos(double x);
    static double r_atan(double x);

    // -- Element-wise functions.
    static GTreeValue tv_trig(const GTreeValue& x, double (*pFunction)(double));
    static GTreeValue tv_sqrt(const GTreeValue& x);
    static GTreeValue tv_abs(const GTreeValue& x);
    static GTreeValue tv_ln(const GTreeValue& x);
    static GTreeValue tv_log(const GTreeValue& x);
    static GTreeValue tv_exp(const GTreeValue& x);
    static GTreeValue tv_ceiling(const GTreeValue& x);
    static GTreeValue tv_floor(const GTreeValue& x);
    static GTreeValue tv_round(const GTreeValue& x);
    static GTreeValue tv_integer(const GTreeValue& x);
    static GTreeValue tv_pow(const GTreeValue& base, const GTreeValue& exponent);
    static GTreeValue tv_atan2(const GTreeValue& y, const GTreeValue& x);
    // The floored modulo: the sign of the divisor; NaN for a divisor of 0 or a non-finite operand.
    static double mod(double a, double b);
    static GTreeValue tv_modulo(const GTreeValue& a, const GTreeValue& b);
    static GTreeValue tv_min2(const GTreeValue& a, const GTreeValue& b);
    static GTreeValue tv_max2(const GTreeValue& a, const GTreeValue& b);
    static GTreeValue tv_AND(const GTreeValue& a, const GTreeValue& b);
    static GTreeValue tv_OR(const GTreeValue& a, const GTreeValue& b);
    static GTreeValue tv_XOR(const GTreeValue& a, const GTreeValue& b);
    static GTreeValue tv_NOT(const GTreeValue& a);

    // -- Whole-column functions.
    static GTreeValue tv_collapse(const GTreeValue& x);
    static GTreeValue tv_collapseIndirect(const GTreeValue& values, const GTreeValue& mask);
    static GTreeValue tv_sum(const GTreeValue& x);
    static GTreeValue tv_mean(const GTreeValue& x);
    static GTreeValue tv_median(const GTreeValue& x);
    static GTreeValue tv_stddev(const GTreeValue& x);
    static GTreeValue tv_min(const GTreeValue& x);
    static GTreeValue tv_max(const GTreeValue& x);
    static GTreeValue tv_numRows(const GTreeValue& x);
    static GTreeValue tv_delta(const GTreeValue& x);
    static GTreeValue tv_smoothAve(const GTreeValue& x);
    static GTreeValue tv_integral(const GTreeValue& y, const GTreeValue& x);
    // The same, written into the storage of y, which is about to go.
    static GTreeValue tv_integral(GTreeValue&& y, const GTreeValue& x);
    // tv_integral's running trapezoid sum, carried from row to row, so that columns summed a block at
    // a time or straight from their cells give the same numbers as whole.
    class SIntegralSum
    {
    public:
        // The previous point starts as the first row when both its numbers are finite.
        SIntegralSum(double fFirstY, double fFirstX)
            : m_bPrevious(std::isfinite(fFirstX) && std::isfinite(fFirstY)), m_fPrevY(fFirstY),
              m_fPrevX(fFirstX)
        {
        }
        // The next row: NaN where y or x is not finite, 0 for the first valid row unless the first row
        // was one, else the sum so far.
        double Next(double y, double x) { return Next(y, x, int{std::isfinite(x)} & std::isfinite(y)); }
        // Next for a row whose numbers are both finite with bValid, else taken as NaN. Selections, not
        // branches: which rows are valid follows the data, and a recompute sums a row as fast as the
        // memory gives it.
        double Next(double y, double x, bool bValid)
        {
            const double fTotal = m_fTotal + (x - m_fPrevX) * (m_fPrevY + y) * 0.5;
            m_fTotal = (int{bValid} & m_bPrevious) ? fTotal : m_fTotal;
            const double fValue =
                bValid ? (m_bPrevious ? m_fTotal : 0.0) : std::numeric_limits<double>::quiet_NaN();
            m_bPrevious = m_bPrevious | bValid;
            m_fPrevX = bValid ? x : m_fPrevX;
            m_fPrevY = bValid ? y : m_fPrevY;
            return fValue;
        }
        // Next for a row whose numbers are both finite, after a row that was so: the plain running sum.
        double NextAfterValid(double y, double x)
        {
            m_fTotal += (x - m_fPrevX) * (m_fPrevY + y) * 0.5;
            m_fPrevX = x;
            m_fPrevY = y;
            return m_fTotal;
        }
        // A valid row came before: NextAfterValid gives the next valid row's Next.
        bool HasValidRow() const { return m_bPrevious; }
        // Next for n rows. pOut may be pY.
        void Add(const double* pY, const double* pX, std::size_t n, double* pOut);

    private:
        bool m_bPrevious;
        double m_fPrevY;
        double m_fPrevX;
        double m_fTotal = 0.0;
    };
    // Drops the rows where x or y is not finite, appending the kept pairs and, per kept row, the number
    // of rows dropped just before it.
    static void StripOutNANs(const std::vector<double>& vX, const std::vector<double>& vY,
                             std::vector<double>* pXOut, std::vector<double>* pYOut,
                             std::vector<uint64_t>* pGaps);
    // The weighted mean of the slopes of the point pairs reaching k = 1 .. (N - 1) / 2 rows either side of
    // row a (indices clamped at the ends), the nearest pair weighing most; NaN for fewer than 3 points,
    // a row outside the points, or a pair of equal x.
    static double FindSlopeAtPoint(const std::vector<double>& vX, const std::vector<double>& vY, uint64_t a,
                                   uint64_t nPoints);
    static double FindSlopeAtPoint(const std::vector<SRealPoint>& vPoints, uint64_t a, uint64_t nPoints);
    // The open document's number of derivative points (7 without a document).
    static uint64_t DocumentDerivativePoints();
    // Slopes over the kept rows by the document's number of derivative points; NaN at dropped rows, none
    // after the last kept row.
    static GTreeValue tv_derivative(const GTreeValue& y, const GTreeValue& x);
    static GTreeValue tv_secondDerivative(const GTreeValue& y, const GTreeValue& x);
    static GTreeValue tv_derivativeTimeShift(const GTreeValue& y, const GTreeValue& x);
    static GTreeValue tv_secondDerivativeTimeShift(const GTreeValue& y, const GTreeValue& x);
    static GTreeValue tv_interpolate(const GTreeValue& values, const GTreeValue& x);
    static GTreeValue tv_subset(const GTreeValue& values, const GTreeValue& start, const GTreeValue& step);
    static GTreeValue tv_Value(const GTreeValue& offset, const GTreeValue& values);

    // -- Columns and data sets, by column ID.
    static GTreeValue tv_dataSets(uint64_t nColumnID);
    static GTreeValue tv_analysis(uint64_t nColumnID, const GTreeValue& firstRow, const GTreeValue& lastRow);
    static GTreeValue tv_ElectrophoresisInterpolate(uint64_t nFirstColumnID, uint64_t nSecondColumnID,
                                                    const GTreeValue& values);

    // -- Sequences, constants and random numbers.
    static GTreeValue tv_step(const GTreeValue& start, const GTreeValue& step, const GTreeValue& count,
                              const GTreeValue& repeat, const GTreeValue& gap);
    static GTreeValue tv_stepColumnBased(const GTreeValue& column, const GTreeValue& start,
                                         const GTreeValue& step, const GTreeValue& count,
                                         const GTreeValue& gap);
    static GTreeValue tv_constant(const GTreeValue& value, const GTreeValue& count);
    static GTreeValue tv_randInt(const GTreeValue& a, const GTreeValue& b, const GTreeValue& count);
    static GTreeValue tv_randReal(const GTreeValue& a, const GTreeValue& b, const GTreeValue& count);

    // -- Rates, filters, photogates, physiology, positions.
    // Peaks of y over rows s to e by two thresholds (percent of the range above its minimum); the
    // rate is the peaks less one per time between the first and the last. A range not above the minimum
    // gives 0 and leaves the outputs alone.
    static double FindRateOnInterval(const std::vector<double>& vY, const std::vector<double>& vT,
                                     double fPercentA, double fPercentB, double fMinimumRange, uint64_t s,
                                     uint64_t e, std::vector<uint64_t>* pPeaks = nullptr,
                                     double* pAmplitude = nullptr);
    static GTreeValue tv_rate(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c,
                              const GTreeValue& d, const GTreeValue& e, const GTreeValue& f,
                              const GTreeValue& g);
    static GTreeValue tv_beatsPerMinute(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c,
                                        const GTreeValue& d, const GTreeValue& e, const GTreeValue& f,
                                        const GTreeValue& g);
    static GTreeValue tv_lowhighPassFilter(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c,
                                           const GTreeValue& d, bool bHighPass);
    static GTreeValue tv_bandPassFilter(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c,
                                        const GTreeValue& d, bool bBandStop);
    static GTreeValue tv_timeDecayFilter(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c);
    static GTreeValue tv_BlockedToBlocked(const GTreeValue& times, const GTreeValue& startGates,
                                          const GTreeValue& endGates);
    static GTreeValue tv_BlockedToUnblocked(const GTreeValue& times, const GTreeValue& startGates,
                                            const GTreeValue& endGates);
    static GTreeValue tv_UnblockedToBlocked(const GTreeValue& times, const GTreeValue& startGates,
                                            const GTreeValue& endGates);
    static GTreeValue tv_UnblockedToUnblocked(const GTreeValue& times, const GTreeValue& startGates,
                                              const GTreeValue& endGates);
    static GTreeValue tv_BlockedMidTimes(const GTreeValue& times, const GTreeValue& startGates,
                                         const GTreeValue& endGates);
    static GTreeValue tv_BlockedToUnblockedMidTimes(const GTreeValue& times, const GTreeValue& startGates,
                                                    const GTreeValue& endGates);
    static GTreeValue tv_UnblockedToBlockedMidTimes(const GTreeValue& times, const GTreeValue& startGates,
                                                    const GTreeValue& endGates);
    static GTreeValue tv_UnblockedMidTimes(const GTreeValue& times, const GTreeValue& startGates,
                                           const GTreeValue& endGates);
    static GTreeValue tv_PendulumPeriod(const GTreeValue& times, const GTreeValue& gates);
    // One routine behind the interval functions above: intervals from a row whose start gate is in
    // state 1 to the next whose end gate is in state 2, every nSkip-th end skipped; the length or the
    // midpoint time, at the row that ends the interval.
    static GTreeValue tv_StateToState(double fStartState, double fEndState, bool bDifference, uint32_t nSkip,
                                      const GTreeValue& times, const GTreeValue& startGates,
                                      const GTreeValue& endGates, uint64_t nNameIndex);
    static GTreeValue tv_CountEventsOverTimeX(const GTreeValue& a, const GTreeValue& b,
                                              const GTreeValue& interval);
    static GTreeValue tv_CountEventsOverTimeY(const GTreeValue& a, const GTreeValue& b,
                                              const GTreeValue& interval);
    // The oscillometric analysis of a deflating cuff: each output is optional (null: not wanted).
    static bool FindSystolicAndDiastolic(const GTreeValue& pressure, const GTreeValue& time,
                                         double* pSystolic, double* pDiastolic, double* pPulse,
                                         double* pMeanArterialPressure, std::vector<double>* pOscillations,
                                         std::vector<double>* pPeaks);
    static GTreeValue tv_systolic(const GTreeValue& pressure, const GTreeValue& time);
    static GTreeValue tv_diastolic(const GTreeValue& pressure, const GTreeValue& time);
    static GTreeValue tv_pulse(const GTreeValue& pressure, const GTreeValue& time);
    static GTreeValue tv_meanArterialPressure(const GTreeValue& pressure, const GTreeValue& time);
    static GTreeValue tv_Oscillations(const GTreeValue& pressure, const GTreeValue& time);
    static GTreeValue tv_OscillatoryPeaks(const GTreeValue& pressure, const GTreeValue& time);
    static GTreeValue tv_GreatCircleDistance(const GTreeValue& latitudes, const GTreeValue& longitudes);
    static GTreeValue tv_StraightLineDistance(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c);
    static GTreeValue tv_TTest(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c,
                               const GTreeValue& d);
    static GTreeValue tv_period(const GTreeValue& values, const GTreeValue& times, const GTreeValue& a,
                                const GTreeValue& b, const GTreeValue& c);
    static GTreeValue tv_amplitude(const GTreeValue& values, const GTreeValue& times, const GTreeValue& a,
                                   const GTreeValue& b, const GTreeValue& c);

    // -- The columns a calculated column's equation may name: candidates from the data sets of the
    // calculated columns (or the data sets given), then those that resolve and make no circle.
    static std::vector<cppstring> GetColumnNames(const std::vector<uint64_t>& vCalcColumnIDs,
                                                 const std::vector<uint64_t>& vDataSetIDs, bool bFullNames);
    static std::vector<cppstring> FilterColumnNames(const std::vector<uint64_t>& vCalcColumnIDs,
                                                    const std::vector<cppstring>& vNames);

    // -- Equation text. Column names in double quotes and function names are shielded by numbered
    // placeholders while the text around them is edited.
    static cppstring ReplaceColumnNames(const cppstring& sEquation, std::vector<cppstring>* pNames,
                                        bool bMakePlaceholders);
    static cppstring RestoreColumnNames(const cppstring& sEquation, const std::vector<cppstring>& vNames);
    static cppstring GetColumnNameReplacementString(std::size_t nIndex);
    static cppstring GetFunctionReplacementString(std::size_t nIndex);
    // The localised function names, each followed by "(", longest first.
    static std::vector<cppstring> GetFunctionNames();
    static cppstring ReplaceFunctionNames(const cppstring& sEquation);
    static cppstring RestoreFunctionNames(const cppstring& sEquation);
    static cppstring TranslateEquationToEnglish(const cppstring& sEquation);
    static cppstring TranslateEquationFromEnglish(const cppstring& sEquation);
    // Normalises separators and spacing of an equation in place before it is parsed.
    static void FixupEquationString(cppstring* pEquation);
    // Syntax checks before parsing: each answers its localised message, empty when the text passes.
    static cppstring TestForMatchingQuotes(const cppstring& sEquation);
    static cppstring TestForMatchingParens(const cppstring& sEquation);
    static cppstring TestColumnNames(const cppstring& sEquation);
    static cppstring TestForGoodColumnNames(const cppstring& sEquation);
    static cppstring ParseCalcColumnEquationForErrors(const cppstring& sEquation);
    static bool IsCharOKBeforeX(wchar_t c);
    static bool IsAlphaNumeric(wchar_t c);
};
