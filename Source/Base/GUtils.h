#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Base/SStdIDPair.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <exception>
#include <list>
#include <new>
#include <sstream>
#include <vector>

class GQBXStream;
class GDeviceRect;
class GFileRef;
class GRealRect;
enum EAppType : int32_t;
enum EDataType : int32_t;

// The static toolbox of general utilities: traces and the log file, assertions and the
// application-error report, message boxes and system queries. Operations named OS... are the
// platform half.
class GUtils
{
public:
    GUtils() = delete;

    // -- Numeric helpers: what counts as equal, too large or too small for a real, the least-squares
    // line, sequence lengths, small statistics and geometry, and the tone of an audio graph.
    static constexpr double kRealMin = 1.1e-99;
    static constexpr double kRealMax = 1e+99;
    static constexpr double kFloatErrorAmount = 1e-8;
    static constexpr double kRealSmallValueMultiplier = 1e-14;
    static constexpr double kfTimeThreshold = 1e-7;
    static constexpr double kfMetersPerFoot = 0.3048;

    // True when any of the three is not finite, else when b lies between a and c inclusive.
    static bool IsBetween(double a, double b, double c);
    // fReference - fTolerance < fValue < fReference + fTolerance.
    static bool RealEquivalence(double fTolerance, double fReference, double fValue);
    static bool IsRealNumbersEqual(double a, double b);
    // Clamps to +-kRealMax; a non-zero magnitude below kRealMin becomes +kRealMin; 0 and NaN pass.
    // Inline: columns restrict every value they take.
    // Written as selections, so that loops over many values need no branches.
    static double RestrictReal(double x)
    {
        double f = x > kRealMax ? kRealMax : x;
        f = f < -kRealMax ? -kRealMax : f;
        return std::fabs(x) < kRealMin && x != 0.0 ? kRealMin : f;
    }
    // Keeps nDigits + 1 significant digits.
    static double FixRealRoundingError(double x, uint64_t nDigits);
    static uint32_t GetDecimalPlacesUsed(double x);
    // How many values start, start + step, ... reach end; at most the column's cell limit.
    static uint64_t CalculateNumberOfDivisions(double fStart, double fEnd, double fStep);
    // Least-squares line; the optional outputs may be null. Every given output is 0 when no line fits.
    static void CalculateLinearFit(const std::vector<SRealPoint>& vPoints, double* pSlope, double* pIntercept,
                                   double* pCorrelation = nullptr, double* pFitDeviation = nullptr,
                                   double* pSlopeUncertainty = nullptr,
                                   double* pInterceptUncertainty = nullptr);
    static void CalculateLinearFit(const std::vector<double>& vX, const std::vector<double>& vY,
                                   double* pSlope, double* pIntercept, double* pCorrelation = nullptr,
                                   double* pFitDeviation = nullptr, double* pSlopeUncertainty = nullptr,
                                   double* pInterceptUncertainty = nullptr);
    static bool IsMonotonic(const std::vector<SRealPoint>& vPoints);
    static bool IsMonotonic(const std::vector<double>& vValues);
    // Largest (smallest) finite value and its index; NaN and index ~0 when there is none.
    static double Max(const std::vector<double>& vValues, uint64_t* pIndex, uint64_t nFirst = 0,
                      uint64_t nLast = ~uint64_t(0));
    static double Min(const std::vector<double>& vValues, uint64_t* pIndex);
    static double ComputeMean(const std::vector<double>& vValues);
    static double ComputeStdDeviationSquared(double fMean, const std::vector<double>& vValues);
    static double ComputeDistanceBetween(const SRealPoint& a, const SRealPoint& b);
    static double GetAngleFromPointAToB(const SRealPoint& a, const SRealPoint& b);
    static SRealPoint RotatePoint(const SRealPoint& point, double fAngle, bool bDegrees);
    static double GetLogValue(double x);
    // 0 for NaN, infinities and negative values; the largest value for 2^64 and above.
    static uint64_t ConvertRealToSizeT(double x);
    static uint32_t GetNumBitsOn(uint8_t nByte);
    // The packet checksum of several device protocols: the byte sum modulo 65536.
    static uint16_t MakeDataChecksum(const uint8_t* pBytes, uint16_t nCount);
    static bool IsFrequencyGreaterThanNyquist(double fAngularCoefficient, double fSampleInterval);
    static double FindFrequencyHz(double fValue, double fFirstBound, double fSecondBound);
    // --

    // -- Application identity, switches from the strings files, drag data names, the device
    // libraries' versions, the sounds folder and lower-case text.
    static cppstring GetApplicationAcronym();
    static cppstring GetApplicationISBN();
    static cppstring GetNativeFileExtension();
    // "Application" for a kind that has no name.
    static cppstring GetAppNameFromAppType(EAppType eAppType);
    // Now, the user's login name and two random numbers: the identity of a new document.
    static cppstring GetUniqueIDString();
    static bool IsIgnoreStatisticsOptions();
    // Whether the character is drawn in the font that the strings files can force.
    static bool IsForceDoulousFont(wchar_t c, const cppstring& sFontName);
    static cppstring StringRepresentationOfEDataType(EDataType eDataType);
    // "major.minor", or empty while the library is absent or reports a failure.
    static cppstring GetHBIOLibVersion();
    static cppstring GetZipIOLibVersion();
    static cppstring GetSoundsFolder();
    static cppstring ToLower(const cppstring& sText);
    static std::string ToNarrowLower(const std::string& sText);
    // --

    // Trace and log file.
    static void Trace(const cppstring& sMessage, const char* pFile = nullptr, const char* pFunction = nullptr,
                      int32_t nLine = 0);
    static void WriteToLog(const cppstring& sMessage, const char* pFile, const char* pFunction,
                           int32_t nLine);
    static bool IsLogOpen();
    static cppstring OpenLog();
    static void CloseLog();
    static void WriteAddressToLog(const void* pAddress, const char* pFile, const char* pFunction,
                                  int32_t nLine);
    static clock_t TraceClock();
    static void TraceDeviceRect(const GDeviceRect& rect);
    static void TraceRealRect(const GRealRect& rect);

    // Assertions. A false condition is fatal: the report is shown and the program ends with status 1.
    static bool AssertPreamble(bool bCondition, const char* pFile, const char* pFunction, int32_t nLine,
                               const cppstring& sMessage);
    // The same for a message given as a literal: a holding condition costs no text, so assertions on
    // per-value paths stay cheap.
    static bool AssertPreamble(bool bCondition, const char* pFile, const char* pFunction, int32_t nLine,
                               const wchar_t* pMessage)
    {
        return bCondition ||
               AssertPreamble(false, pFile, pFunction, nLine, cppstring(pMessage ? pMessage : L""));
    }
    static void AssertDialog(const cppstring& sFile, const cppstring& sFunction, int32_t nLine,
                             const cppstring& sTestingInfo, const cppstring& sDebugTrace,
                             const cppstring& sStackTrace);
    static cppstring SetUpAssertReport(const cppstring& sFile, const cppstring& sFunction, int32_t nLine,
                                       const cppstring& sTestingInfo, const cppstring& sStackTrace,
                                       const cppstring& sDebugTrace);

    // Reads a whole file (UTF-8, or gzip-compressed UTF-8) into *pOutput; false leaves *pOutput alone.
    static bool ReadFileIntoString(const cppstring& sPath, cppstring* pOutput);

    // Message boxes, modal, on the main thread. The text is shown as a headline and an informative text
    // (BreakTextIntoMessageAndInfo); the first button is the default.
    static void MessageBox(const cppstring& sText);
    // False only for the second button.
    static bool YesNo(const cppstring& sText);
    static bool OKCancel(const cppstring& sText);
    // 0 yes, 1 no, 2 cancel.
    static int32_t YesNoCancel(const cppstring& sText);
    // The index of the chosen button among the given texts (one OK button when there are none). The last
    // argument is not used on this platform.
    static int32_t CustomMessageBox(const cppstring& sTitle, const cppstring& sText,
                                    const std::vector<cppstring>* pvButtons, int32_t nUnused);

    // Platform half.
    static bool OSAssert(bool bCondition, const char* pFile, const char* pFunction, int32_t nLine,
                         const cppstring& sMessage);
    static void OSTrace(const cppstring& sText);
    static cppstring OSCreateLogFilePath();
    static bool OSIsMainThread();
    static void OSSleep(uint64_t nMilliseconds);
    static cppstring OSGetSupportFolder();
    static cppstring OSGetSystemTemporaryFolder();
    // The running copy's own temporary folder, ending in "/", made when missing.
    static cppstring OSGetApplicationTemporaryFolder();
    // The folder of the running program, ending in "/".
    static cppstring OSGetExecutableFolder();
    static void OSSetCurrentDirectory(const GFileRef& folder);
    // The folder of a web-application package ("Quorbel/", the name and ".wpkg") in the first of the
    // machine's data folders ($XDG_DATA_DIRS) that has it, without a trailing "/"; empty when none has.
    static cppstring OSGetWebRootForPackage(const cppstring& sPackage);
    // The host name up to its first dot; empty when there is none.
    static cppstring OSGetLocalHostName();
    // The name the user gave the computer (PRETTY_HOSTNAME of /etc/machine-info), else the host name.
    static cppstring OSGetComputerName();
    // Where OSGetComputerName reads the user's name; tests give their own file.
    static std::string s_sMachineInfoPath;
    static cppstring OSGetUserName();
    static cppstring OSGetVersionString();
    static cppstring OSGetWinUSBDriverString();
    static cppstring OSGetExceptionErrorString(const std::bad_exception& e);
    static cppstring OSGetExceptionErrorString(const std::bad_alloc& e);
    static void OSDeleteExceptionPtr(const std::bad_exception& e);
    static void OSDeleteExceptionPtr(const std::bad_alloc& e);
    // The fixed answers of this platform: no language code, movies available, not an old Windows.
    static cppstring OSGetLangIsoCode();
    static bool OSIsQuickTimeAvailable();
    static bool OSIsVersion98OrME();
    static void OSFloatingPointExceptionReset();
    // The user's folder for the maker's logs and reports, "$XDG_STATE_HOME/Quorbel/", ending in "/".
    static cppstring OSGetLogFolder();
    // A new folder only the user can enter, for one application-error report; empty on failure.
    static cppstring OSCreatePrivateReportFolder();

    // Byte order: byte 0 is always the least significant. False when an output is missing.
    static bool OSConvertShortToBytes(int16_t nValue, uint8_t* pB0, uint8_t* pB1);
    static bool OSConvertBytesToShort(char b0, char b1, int16_t* pValue);
    static bool OSConvertIntToBytes(int32_t nValue, uint8_t* pB0, uint8_t* pB1, uint8_t* pB2, uint8_t* pB3);
    static bool OSConvertBytesToInt(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, int32_t* pValue);
    static bool OSConvertFloatToBytes(float fValue, uint8_t* pB0, uint8_t* pB1, uint8_t* pB2, uint8_t* pB3);
    static bool OSConvertBytesToFloat(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, float* pValue);
    // Little-endian data is this platform's own: unchanged. Big-endian data has its bytes reversed.
    static int32_t OSConvertIntelIntToPlatformInt(int32_t nValue);
    static int16_t OSConvertIntelShortToPlatformShort(int16_t nValue);
    static float OSConvertIntelFloatToPlatformFloat(float fValue);
    static double OSConvertIntelRealToPlatformReal(double fValue);
    static int32_t OSConvertMacIntToPlatformInt(int32_t nValue);

    // The failure being reported, written once just before the report.
    static cppstring m_sFile;
    static cppstring m_sFunction;
    static int32_t m_nLine;
    static cppstring m_sTestingInfo;
    static cppstring m_sDebugTrace;
    // While set, traces go here instead of the system log (the object tree's dump for a report).
    static std::wostringstream* m_pAltTraceDest;
    // The open log file, or null while logging is off.
    static GQBXStream* pLogOStream;

    // -- Object-ID lists and value lists in their counted text form: the number of entries, a blank,
    // then every entry followed by a blank; numbers in the classic form whatever the user's format.
    static cppstring ConvertIDVectorToString(std::vector<uint64_t> vIDs, bool bWriteCount, bool bSort);
    static cppstring ConvertIDListToString(const std::list<uint64_t>& lIDs);
    static std::vector<uint64_t> ConvertStringToIDVector(const cppstring& sText);
    static std::list<uint64_t> ConvertStringToIDList(const cppstring& sText);
    static cppstring ConvertSize_tVectorToString(const std::vector<uint64_t>& vSizes);
    static std::vector<uint64_t> ConvertStringToSize_tVector(const cppstring& sText);
    static cppstring ConvertIntVectorToString(const std::vector<int32_t>& vValues);
    static std::vector<int32_t> ConvertStringToIntVector(const cppstring& sText);
    static cppstring ConvertBoolVectorToString(const std::vector<bool>& vValues);
    static std::vector<bool> ConvertStringToBoolVector(const cppstring& sText);
    // Reals with six significant digits; "NAN" for a NaN or an infinity.
    static cppstring ConvertRealVectorToString(const std::vector<double>& vValues, bool bWriteCount);
    static std::vector<double> ConvertStringToRealVector(const cppstring& sText);
    static cppstring ConvertIDPairsToString(const std::vector<SStdIDPair>& vPairs);
    static std::vector<SStdIDPair> ConvertStringToIDPairs(const cppstring& sText);
    // Two upper-case hexadecimal digits per byte, no separators.
    static cppstring ConvertBytesToString(const uint8_t* pBytes, int32_t nCount);

    static std::vector<uint64_t> ConvertIDListToVector(const std::list<uint64_t>* pIDs);
    static std::list<uint64_t> ConvertIDVectorToList(const std::vector<uint64_t>* pIDs);
    // Data sets expanded into their columns and function models; other IDs dropped; no repeats.
    static std::vector<uint64_t> ResolveIDVector(const std::vector<uint64_t>* pIDs);
    // The IDs whose objects exist, ascending, without repeats.
    static std::list<uint64_t> GetPrunedIDList(std::list<uint64_t> lIDs);
    static std::vector<uint64_t> GetPrunedIDVector(const std::vector<uint64_t>* pIDs);
    static std::vector<uint64_t> GetUniqueIDs(const std::vector<uint64_t>& vIDs);
    static std::vector<uint64_t> GetIDVectorIntersection(const std::vector<uint64_t>& vFirst,
                                                         const std::vector<uint64_t>& vSecond);
    static bool IsOneColumnPerDataSet(const std::vector<uint64_t>* pIDs);
    static std::vector<cppstring> GetUniqueStrings(const std::vector<cppstring>& vTexts);
    static std::vector<cppstring> GetNewStrings(const std::vector<cppstring>& vFirst,
                                                const std::vector<cppstring>& vSecond);
    static std::vector<cppstring> GetOldStrings(const std::vector<cppstring>& vFirst,
                                                const std::vector<cppstring>& vSecond);
    static std::vector<cppstring> GetCommonStrings(const std::vector<cppstring>& vFirst,
                                                   const std::vector<cppstring>& vSecond);
    // --

    static constexpr std::size_t kAssertRecordCount = 256;
    static cppstring gsAssertRecordCircularBuffer[kAssertRecordCount];
    static std::size_t gnAssertRecordIndex;
};

// Empties the destination, then appends each source text in order.
void TempConvertVectorWStringToStringVector(const std::vector<std::wstring>& vSource,
                                            std::vector<cppstring>& vDestination);

// Splits a message into a headline (up to the first sentence end) and the informative rest.
void BreakTextIntoMessageAndInfo(const cppstring& sText, cppstring& sHeadline, cppstring& sInfo);
