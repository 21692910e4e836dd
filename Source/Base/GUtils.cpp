/*
 * Holds shared helpers of several kinds: tracing with an optional log file, the assertion alert
 * and its web-page report, numeric and statistics routines, settings read from the resource
 * strings, and lists turned into text and back. Trace feeds the debug output or a substitute
 * stream and, while a log is open, WriteToLog too. OpenLog and CloseLog create and destroy the one
 * log stream under a mutex that WriteToLog also takes, so nothing is recorded before a successful
 * OpenLog. AssertDialog joins these parts: it logs, traces the recent records, has
 * SetUpAssertReport write the report and hands the result to the host services. The numeric and
 * list helpers work on their arguments alone, apart from those that read a resource string.
 */
#include "Base/GUtils.h"

#include "Base/EAppType.h"
#include "Base/GHostServices.h"
#include "Base/GQBXStream.h"
#include "Base/GQBXThread.h"
#include "Base/GRealRect.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SAppError.h"
#include "Base/StClassicNumbers.h"
#include "FileFormat/GFileRef.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwctype>
#include <iomanip>
#include <limits>
#include <locale>
#include <memory>
#include <mutex>
#include <new>
#include <sstream>

cppstring GUtils::m_sFile;
cppstring GUtils::m_sFunction;
int32_t GUtils::m_nLine = 0;
cppstring GUtils::m_sTestingInfo;
cppstring GUtils::m_sDebugTrace;
// While this is set, Trace writes here instead of to the debug output. Trace only borrows the
// stream, so whoever sets the pointer must reset it before the stream goes away.
std::wostringstream* GUtils::m_pAltTraceDest = nullptr;
// Owned here: OpenLog stores the stream and CloseLog deletes it. Except for a null start, it is
// read and changed only with gLogMutex held.
GQBXStream* GUtils::pLogOStream = nullptr;
// A ring of recent records. AssertDialog reads it from gnAssertRecordIndex onwards and wraps at
// the end, so the index must name the slot where the sequence starts.
cppstring GUtils::gsAssertRecordCircularBuffer[GUtils::kAssertRecordCount];
std::size_t GUtils::gnAssertRecordIndex = 0;

namespace
{
// Created by the first OpenLog and kept to the end of the process.
std::atomic<QBXMutexHandle> gLogMutex{nullptr};
// pLogOStream is read without the lock by IsLogOpen; this mirror makes those reads safe.
std::atomic<bool> gbLogOpen{false};

// How long a single line waits for the mutex. After that the line is dropped, so a blocked log
// delays the tracing thread by about a tenth of a second at most per line.
constexpr int64_t kLogLineLockMs = 100;
constexpr int64_t kOpenLogLockMs = 1000;
// Closing waits longer than a line or an opening does. If the wait still runs out, the stream
// stays in place and the log counts as open.
constexpr int64_t kCloseLogLockMs = 1500;

// Gives the text after the last slash: "alerts/page.html" gives "page.html", a path without a
// slash comes back whole, and one that ends in a slash gives an empty text.
cppstring LastPathComponent(const cppstring& sPath)
{
    const std::size_t nSlash = sPath.rfind(L'/');
    return nSlash == cppstring::npos ? sPath : cppstring(sPath.substr(nSlash + 1));
}

cppstring FromUTF8(const char* pText)
{
    return pText == nullptr ? cppstring() : GTextUtils::ConvertUTF8StringToUTF16WideString(pText);
}

// The report is shown as a web page: what fills it must not become markup.
cppstring EscapeForHTML(const cppstring& sText)
{
    cppstring sEscaped;
    sEscaped.reserve(sText.size());
    // One pass over the source characters, so the ampersand of an entity just added is never
    // escaped a second time. Replacing the characters one kind after another would depend on doing
    // the ampersand first.
    for (const wchar_t c : sText)
    {
        switch (c)
        {
        case L'&':
            sEscaped += L"&amp;";
            break;
        case L'<':
            sEscaped += L"&lt;";
            break;
        case L'>':
            sEscaped += L"&gt;";
            break;
        case L'"':
            sEscaped += L"&quot;";
            break;
        case L'\'':
            sEscaped += L"&#39;";
            break;
        default:
            sEscaped += c;
        }
    }
    return sEscaped;
}

// The placeholder is itself a resource string, looked up by pKey. When the key has no text there
// is nothing to search for, and sText stays as it is.
void ReplaceKeyToken(cppstring& sText, const wchar_t* pKey, const cppstring& sValue)
{
    const cppstring sToken = QBXResourceStrings::StringValueForKey(pKey);
    if (!sToken.empty())
        GTextUtils::StringReplace(&sText, sToken, sValue);
}

cppstring VersionText()
{
    return GHostServices::Get().GetApplicationVersion();
}

} // namespace

// ---- Trace and log file

void GUtils::Trace(const cppstring& sMessage, const char* pFile, const char* pFunction, int32_t nLine)
{
    cppstring sText;
    // The location is written only when all three parts are there. A bare message goes out exactly
    // as given, without the carriage return that the located form gets.
    if (pFile != nullptr && pFunction != nullptr && nLine > 0)
    {
        std::wostringstream text;
        text << FromUTF8(pFile) << L' ' << FromUTF8(pFunction) << L'(' << nLine << L") : " << sMessage
             << L'\r';
        sText = text.str();
    }
    else
        sText = sMessage;

    if (m_pAltTraceDest != nullptr)
        *m_pAltTraceDest << sText;
    else
        OSTrace(sText);

    // The log gets the plain message, because WriteToLog adds a time and a location of its own.
    // That location is this call, so a traced line carries the name Trace and not the caller's
    // function.
    if (IsLogOpen())
        WriteToLog(sMessage, __FILE__, "Trace", __LINE__);
}

void GUtils::WriteToLog(const cppstring& sMessage, const char* pFile, const char* pFunction, int32_t nLine)
{
    // The mutex exists from the first OpenLog on; until then each line is silently dropped.
    const QBXMutexHandle hMutex = gLogMutex.load();
    if (hMutex == nullptr)
        return;
    if (!GQBXThread::OSTryLockMutex(hMutex, kLogLineLockMs))
        return;
    // Has to be tested again under the lock: another thread may have run CloseLog after the caller
    // saw IsLogOpen return true, and the stream is then already deleted.
    if (pLogOStream != nullptr)
    {
        std::wostringstream line;
        line << GTimeUtils::OSGetCurrentStdTimeText() << L' '
             << GTextUtils::GetFileNameWithoutExtension(FromUTF8(pFile)) << L' ' << FromUTF8(pFunction)
             << L':' << GTextUtils::LongToCPPString(nLine) << L' ' << sMessage << L'\r';
        *pLogOStream << line.str();
        pLogOStream->flush();
    }
    GQBXThread::OSUnlockMutex(hMutex);
}

bool GUtils::IsLogOpen()
{
    return gbLogOpen.load();
}

// Starts a fresh log and returns its path, or an empty text when the file cannot be opened or an
// exception is caught. A log that is already open is closed first.
cppstring GUtils::OpenLog()
{
    // Two threads may open the log at the same moment; call_once lets just one of them create the
    // mutex, and the other waits until it is stored.
    static std::once_flag createOnce;
    std::call_once(createOnce, [] { gLogMutex.store(GQBXThread::OSCreateMutex(L"mtxLogfile")); });
    const QBXMutexHandle hMutex = gLogMutex.load();

    // Must come before the threshold is set, because CloseLog puts it back to 100. It also has to
    // run outside the lock taken below, since it locks the same mutex itself.
    CloseLog();
    GHostServices::Get().SetDeviceLibraryTraceThreshold(10);

    const cppstring sPath = OSCreateLogFilePath();
    if (!GQBXThread::OSTryLockMutex(hMutex, kOpenLogLockMs))
        return sPath;
    try
    {
        // The unique_ptr keeps the stream until it is open. Each early return or exception before
        // the release destroys it, and pLogOStream never points to a half-opened stream.
        auto pStream = std::make_unique<GQBXStream>();
        GFileRef file(sPath);
        if (!sPath.empty() && !file.OSIsFileExists())
            file.OSCreateFile(kFileTypeText);
        pStream->rdbuf()->SetCompression(false);
        // Every line's flush puts it into the file, so that the log keeps what came before a crash.
        pStream->rdbuf()->SetFlushToFile(true);
        // Writing only: the file starts again empty, with the first logged line. A log that cannot be
        // opened stays closed, so nobody takes it for one that records.
        if (sPath.empty() || !pStream->rdbuf()->open(sPath, std::ios_base::out))
        {
            // The mutex is released before the failure is reported. OSTrace is called directly
            // here, so the report does not pass through Trace and its log branch.
            GQBXThread::OSUnlockMutex(hMutex);
            OSTrace(L"*** Could not open the log file, logging stays off: " + sPath);
            return cppstring();
        }
        pLogOStream = pStream.release();
        // Set after the pointer, still under the lock: a thread that sees the flag and then gets
        // the mutex finds the stream in place.
        gbLogOpen.store(true);
    }
    catch (const std::bad_exception& e)
    {
        GQBXThread::OSUnlockMutex(hMutex);
        MessageBox(OSGetExceptionErrorString(e) + sPath);
        return cppstring();
    }
    catch (...)
    {
        GQBXThread::OSUnlockMutex(hMutex);
        MessageBox(L"A generic exception occurred opening log file");
        return cppstring();
    }
    GQBXThread::OSUnlockMutex(hMutex);
    return sPath;
}

// Can be called without an open log: before the first OpenLog the mutex is null and only the
// threshold is set, and later deleting a null stream does nothing.
void GUtils::CloseLog()
{
    const QBXMutexHandle hMutex = gLogMutex.load();
    if (hMutex != nullptr && GQBXThread::OSTryLockMutex(hMutex, kCloseLogLockMs))
    {
        // The flag falls before the stream is destroyed, so callers that ask IsLogOpen stop
        // sending lines while the stream is being closed.
        gbLogOpen.store(false);
        delete pLogOStream;
        pLogOStream = nullptr;
        GQBXThread::OSUnlockMutex(hMutex);
    }
    GHostServices::Get().SetDeviceLibraryTraceThreshold(100);
}

void GUtils::WriteAddressToLog(const void* pAddress, const char* pFile, const char* pFunction, int32_t nLine)
{
    std::wostringstream text;
    text << L"Allocated memory at: " << pAddress;
    WriteToLog(text.str(), pFile, pFunction, nLine);
}

// Returns the same tick count that it traces, so a caller can subtract two results. Dividing the
// difference by CLOCKS_PER_SEC gives seconds.
clock_t GUtils::TraceClock()
{
    const clock_t nTicks = std::clock();
    std::wostringstream text;
    text << L" clock: " << static_cast<long long>(nTicks) << L'\r';
    Trace(text.str());
    return nTicks;
}

void GUtils::TraceRealRect(const GRealRect& rect)
{
    char buffer[256];
    // Has to be constructed before the snprintf and live until after it: %g takes its decimal mark
    // from the C locale in force.
    const StClassicNumbers classic;
    std::snprintf(buffer, sizeof buffer, "{T: %g L: %g B: %g R: %g}{H: %g W: %g}\r", rect.top, rect.left,
                  rect.bottom, rect.right, rect.bottom - rect.top, rect.right - rect.left);
    Trace(GTextUtils::ConvertUTF8StringToUTF16WideString(buffer));
}

// ---- Assertions and the application-error report

bool GUtils::AssertPreamble(bool bCondition, const char* pFile, const char* pFunction, int32_t nLine,
                            const cppstring& sMessage)
{
    return OSAssert(bCondition, pFile, pFunction, nLine, sMessage);
}

// Logs the failure, fills the alert's information text, traces the record ring with the debug
// trace, and shows the alert with the report's path. If either alert text is missing from the
// resources, it stops after the log line: no trace, report or alert follows.
void GUtils::AssertDialog(const cppstring& sFile, const cppstring& sFunction, int32_t nLine,
                          const cppstring& sTestingInfo, const cppstring& sDebugTrace,
                          const cppstring& sStackTrace)
{
    if (IsLogOpen())
    {
        WriteToLog(L"Assert Failed! " + sTestingInfo + L" " + sFile + L" " + sFunction + L" " +
                       GTextUtils::LongToCPPString(nLine),
                   __FILE__, __func__, __LINE__);
    }

    const cppstring sMessage = QBXResourceStrings::StringValueForKey(L"IDSX_ASSERT_MESSAGE");
    cppstring sInformation = QBXResourceStrings::StringValueForKey(L"IDSX_ASSERT_INFO");
    const cppstring sLine = GTextUtils::LongToCPPString(nLine);
    if (sMessage.empty() || sInformation.empty())
        return;

    // An empty testing text is replaced by the resource's word for none, so the alert's sentence
    // has no gap. The report below gets the empty text as it is.
    ReplaceKeyToken(sInformation, L"IDSX_ASSERT_TESTINGINFO_SUB",
                    sTestingInfo.empty() ? QBXResourceStrings::StringValueForKey(L"IDSX_NONE")
                                         : sTestingInfo);
    ReplaceKeyToken(sInformation, L"IDSX_ASSERT_FILE_SUB", sFile);
    ReplaceKeyToken(sInformation, L"IDSX_ASSERT_FUNCTION_SUB", sFunction);
    // A negative line number leaves its placeholder in the alert text. The report has no such test
    // and prints the number whatever it is.
    if (nLine >= 0)
        ReplaceKeyToken(sInformation, L"IDSX_ASSERT_LINE_SUB", sLine);

    cppstring sTrace;
    // Visits each slot once, starting at the index. With four slots and index 3 the order is 3, 0,
    // 1, 2. Slots that were never filled add an empty line.
    for (std::size_t i = 0; i < kAssertRecordCount; ++i)
        sTrace += gsAssertRecordCircularBuffer[(gnAssertRecordIndex + i) % kAssertRecordCount] + L"\n";
    sTrace += sDebugTrace;
    Trace(sTrace, __FILE__, __func__, __LINE__);

    SAppError error;
    error.m_sMessage = sMessage;
    error.m_sInformation = sInformation;
    error.m_sReport = SetUpAssertReport(sFile, sFunction, nLine, sTestingInfo, sStackTrace, sTrace);
    GHostServices::Get().ShowAppError(error);
}

// Fills the data block, sets it into the template page and writes the page to a new folder.
// Returns the path of the written report; when reading the template, making the folder or writing
// fails, it returns the template's own path, so the alert still has something to offer.
cppstring GUtils::SetUpAssertReport(const cppstring& sFile, const cppstring& sFunction, int32_t nLine,
                                    const cppstring& sTestingInfo, const cppstring& sStackTrace,
                                    const cppstring& sDebugTrace)
{
    cppstring sData = QBXResourceStrings::StringValueForKey(L"IDSX_ASSERT_DATA_FORMAT");
    if (!sData.empty())
    {
        cppstring sApp = GHostServices::Get().GetApplicationName();
        if (GHostServices::Get().IsApplicationRunning())
            sApp += L" " + VersionText();
        sApp += L" Build Date/Time: " + GTimeUtils::GetBuildDateTimeText();

        // The values are escaped one by one before they go in, because the format around them is
        // markup and must stay so. For the same reason the finished block is put into the template
        // without escaping.
        ReplaceKeyToken(sData, L"IDSX_ASSERT_TESTINGINFO_SUB", EscapeForHTML(sTestingInfo));
        ReplaceKeyToken(sData, L"IDSX_ASSERT_FILE_SUB", EscapeForHTML(sFile));
        ReplaceKeyToken(sData, L"IDSX_ASSERT_FUNCTION_SUB", EscapeForHTML(sFunction));
        ReplaceKeyToken(sData, L"IDSX_ASSERT_LINE_SUB", GTextUtils::LongToCPPString(nLine));
        ReplaceKeyToken(sData, L"IDSX_ASSERT_APP_SUB", EscapeForHTML(sApp));
        ReplaceKeyToken(sData, L"IDSX_ASSERT_OS_SUB", EscapeForHTML(OSGetVersionString()));
        ReplaceKeyToken(sData, L"IDSX_ASSERT_JUNGO_SUB", EscapeForHTML(OSGetWinUSBDriverString()));
        ReplaceKeyToken(sData, L"IDSX_ASSERT_STACKTRACE_SUB", EscapeForHTML(sStackTrace));
        ReplaceKeyToken(sData, L"IDSX_ASSERT_DEBUGTRACE_SUB", EscapeForHTML(sDebugTrace));
    }

    const cppstring sTemplateName = QBXResourceStrings::StringValueForKey(L"IDSX_ASSERT_TEMPLATE_NAME");
    const cppstring sTemplatePath = OSGetSupportFolder() + sTemplateName;
    cppstring sReport;
    if (!ReadFileIntoString(sTemplatePath, &sReport))
        return sTemplatePath;

    GTextUtils::StringReplace(&sReport, L"ReplaceMe", sData);
    cppstring sVersion = VersionText();
    // Keeps the part of the version before the first blank: "4.2 (17)" becomes "4.2". The full
    // text already stands in the data block when the application is running.
    const std::size_t nBlank = sVersion.find(L' ');
    if (nBlank != cppstring::npos)
        sVersion.erase(nBlank);
    GTextUtils::StringReplace(&sReport, L"KX_VERSION", EscapeForHTML(sVersion));

    // A folder of the user's own, new for each report, so that nobody else can place or read it.
    const cppstring sFolder = OSCreatePrivateReportFolder();
    if (sFolder.empty())
        return sTemplatePath;
    // The template's name may carry folders. Only its last component is used, because the new
    // report folder has no subfolders to match.
    const cppstring sReportPath = sFolder + LastPathComponent(sTemplateName);
    GFileRef report(sReportPath);
    if (!report.OSOpenFStream(std::ios_base::out, false, kFileTypeText))
        return sTemplatePath;
    *report.GetOStream() << sReport;
    report.GetOStream()->flush();
    // A report cut short by a full disk is no report: the alert then offers the template's path.
    if (!report.OSCloseFStream())
        return sTemplatePath;
    return sReportPath;
}

// Reads the whole file character by character. The output is cleared only once the file is open,
// so a false return leaves the caller's old text untouched.
bool GUtils::ReadFileIntoString(const cppstring& sPath, cppstring* pOutput)
{
    if (!AssertPreamble(pOutput != nullptr, __FILE__, __func__, __LINE__, cppstring()))
        return false;
    GFileRef file(sPath);
    // A folder opens for reading here but has no text to give.
    if (file.OSIsFileDirectory())
        return false;
    // Binary mode passes the line ends on as they stand in the file, with no translation while
    // reading.
    if (!file.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeText) ||
        file.GetIStream() == nullptr)
        return false;
    std::wistream& in = *file.GetIStream();
    pOutput->clear();
    wchar_t c = 0;
    while (in.get(c))
        *pOutput += c;
    file.OSCloseFStream();
    return true;
}

// ---- Numeric helpers

namespace
{

bool IsFinite(double x)
{
    return std::isfinite(x);
}

} // namespace

// Tells whether b lies between a and c, ends included, whichever of the two bounds is larger: 5
// lies between 10 and 1. When any of the three is NaN or infinite the answer is true, so a missing
// bound or value excludes nothing.
bool GUtils::IsBetween(double a, double b, double c)
{
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c))
        return true;
    return (a <= b && b <= c) || (c <= b && b <= a);
}

// Both comparisons are strict. A value exactly one tolerance away is not equivalent, and with a
// tolerance of 0 nothing is, not even the reference itself.
bool GUtils::RealEquivalence(double fTolerance, double fReference, double fValue)
{
    return fReference - fTolerance < fValue && fValue < fReference + fTolerance;
}

bool GUtils::IsRealNumbersEqual(double a, double b)
{
    // The relative tolerance comes from the larger value, not the larger magnitude.
    const double fTolerance =
        (a == 0.0 || b == 0.0) ? kFloatErrorAmount : std::fabs(std::max(a, b) * kRealSmallValueMultiplier);
    return std::fabs(a - b) < fTolerance;
}

// Keeps nDigits + 1 significant digits. With x = 0.012345 and nDigits = 2 the logarithm's floor is
// -2, the exponent 4 and the factor 10000; 123.45 is rounded to 123 and the result is 0.0123.
// Halves go up towards positive infinity, so -2.5 with nDigits = 0 gives -2.
double GUtils::FixRealRoundingError(double x, uint64_t nDigits)
{
    // Zero has no logarithm: log10 would give negative infinity and the factor would overflow.
    if (x == 0.0)
        return x;
    const double fExponent = std::trunc(static_cast<double>(nDigits) - std::floor(std::log10(std::fabs(x))));
    const double fFactor = std::pow(10.0, fExponent);
    return std::floor(x * fFactor + 0.5) / fFactor;
}

// Counts how often the value must be multiplied by ten until no fraction above kRealMin is left:
// 0.25 becomes 2.5 and then 25, which gives 2. The sign plays no part, and NaN and infinities give
// 0.
uint32_t GUtils::GetDecimalPlacesUsed(double x)
{
    if (!IsFinite(x))
        return 0;
    double fValue = std::fabs(x);
    uint32_t nPlaces = 0;
    // Ends at the latest when the value passes 2^53, above which every double is whole.
    while (fValue - std::floor(fValue) > kRealMin && IsFinite(fValue))
    {
        fValue *= 10.0;
        ++nPlaces;
    }
    return nPlaces;
}

// Fits y = slope * x + intercept by least squares. All outputs are set to 0 first and keep it when
// there are fewer than two points or the line would be vertical; the last four may be null. Points
// (0,1), (1,3), (2,5) give the sums 3, 9, 5 and 13 and a delta of 6, hence slope (39 - 27) / 6 = 2
// and intercept (45 - 39) / 6 = 1.
void GUtils::CalculateLinearFit(const std::vector<SRealPoint>& vPoints, double* pSlope, double* pIntercept,
                                double* pCorrelation, double* pFitDeviation, double* pSlopeUncertainty,
                                double* pInterceptUncertainty)
{
    for (double* pOutput :
         {pSlope, pIntercept, pCorrelation, pFitDeviation, pSlopeUncertainty, pInterceptUncertainty})
    {
        if (pOutput != nullptr)
            *pOutput = 0.0;
    }
    if (!AssertPreamble(pSlope != nullptr && pIntercept != nullptr, __FILE__, __func__, __LINE__,
                        cppstring()))
        return;

    const std::size_t nPoints = vPoints.size();
    if (nPoints < 2)
    {
        Trace(L"Not enough points in GUtils::CalculateLinearFit!", __FILE__, __func__, __LINE__);
        return;
    }
    // Two points need a branch of their own: the deviation and the uncertainties divide by n - 2,
    // which would be 0. Here they keep the 0 set above.
    if (nPoints == 2)
    {
        const SRealPoint& p0 = vPoints[0];
        const SRealPoint& p1 = vPoints[1];
        if (p0.x == p1.x)
        {
            Trace(L"Vertical line in GUtils::CalculateLinearFit!", __FILE__, __func__, __LINE__);
            return;
        }
        *pSlope = (p1.y - p0.y) / (p1.x - p0.x);
        *pIntercept = p0.y - *pSlope * p0.x;
        // Two points lie on their line exactly; the correlation is the line's direction.
        if (pCorrelation != nullptr)
            *pCorrelation = *pSlope > 0.0 ? 1.0 : (*pSlope < 0.0 ? -1.0 : 0.0);
        return;
    }

    const double n = static_cast<double>(nPoints);
    double fSx = 0.0, fSy = 0.0, fSxx = 0.0, fSxy = 0.0;
    for (const SRealPoint& p : vPoints)
    {
        fSx += p.x;
        fSy += p.y;
        fSxx += p.x * p.x;
        fSxy += p.x * p.y;
    }
    // Delta is 0 when all x values are equal, the vertical case for three or more points; the
    // divisions below need it to be nonzero.
    const double fDelta = n * fSxx - fSx * fSx;
    if (fDelta == 0.0)
    {
        Trace(L"Delta is 0 in in GUtils::CalculateLinearFit!", __FILE__, __func__, __LINE__);
        return;
    }
    const double fSlope = (n * fSxy - fSy * fSx) / fDelta;
    const double fIntercept = (fSxx * fSy - fSxy * fSx) / fDelta;
    *pSlope = fSlope;
    *pIntercept = fIntercept;

    // The line has two fitted parameters, so the squared residuals are divided by n - 2, which is
    // at least 1 after the two-point return above.
    if (pFitDeviation != nullptr)
    {
        double fSum = 0.0;
        for (const SRealPoint& p : vPoints)
        {
            const double fResidual = p.y - (fSlope * p.x + fIntercept);
            fSum += fResidual * fResidual;
        }
        *pFitDeviation = std::sqrt(fSum / (n - 2.0));
    }

    // Uses deviations from the means. The product is 0 when the points do not vary in x or in y,
    // as on a level line, and the correlation is then 0 instead of a division by zero.
    if (pCorrelation != nullptr)
    {
        const double fMeanX = fSx / n;
        const double fMeanY = fSy / n;
        double fSumXY = 0.0, fSumXX = 0.0, fSumYY = 0.0;
        for (const SRealPoint& p : vPoints)
        {
            fSumXY += (p.x - fMeanX) * (p.y - fMeanY);
            fSumXX += (p.x - fMeanX) * (p.x - fMeanX);
            fSumYY += (p.y - fMeanY) * (p.y - fMeanY);
        }
        const double fProduct = fSumXX * fSumYY;
        *pCorrelation = fProduct == 0.0 ? 0.0 : fSumXY / std::sqrt(fProduct);
    }

    // The uncertainties come from sums of their own that leave out NaN and infinite coordinates.
    // One such value turns the slope and the other sums above into NaN but still leaves usable
    // numbers here.
    if (pSlopeUncertainty != nullptr || pInterceptUncertainty != nullptr)
    {
        // Points with a missing coordinate count in the sums they can, and in n.
        double fX = 0.0, fY = 0.0, fXX = 0.0, fXY = 0.0;
        for (const SRealPoint& p : vPoints)
        {
            if (IsFinite(p.x))
            {
                fX += p.x;
                fXX += p.x * p.x;
            }
            if (IsFinite(p.y))
                fY += p.y;
            if (IsFinite(p.x) && IsFinite(p.y))
                fXY += p.x * p.y;
        }
        const double fJ = n * fXX - fX * fX;
        // With no spread left in x, both uncertainties keep the 0 they started with.
        if (fJ != 0.0)
        {
            const double fSlope2 = (n * fXY - fX * fY) / fJ;
            const double fIntercept2 = (fXX * fY - fX * fXY) / fJ;
            double fSum = 0.0;
            for (const SRealPoint& p : vPoints)
            {
                if (IsFinite(p.x) && IsFinite(p.y))
                {
                    const double fResidual = p.y - fIntercept2 - p.x * fSlope2;
                    fSum += fResidual * fResidual;
                }
            }
            // The variance of the residuals. For (0,0), (1,1), (2,1) fJ is 6, the slope 0.5, the
            // intercept 1/6 and the residuals' sum 1/6, so s is 1/6. The slope's uncertainty is
            // then sqrt(3 * s / 6), about 0.289, and the intercept's sqrt(5 * s / 6), about 0.373.
            const double s = fSum / (n - 2.0);
            if (pSlopeUncertainty != nullptr)
                *pSlopeUncertainty = std::sqrt(n * s / fJ);
            if (pInterceptUncertainty != nullptr)
                *pInterceptUncertainty = std::sqrt(fXX * s / fJ);
        }
    }
}

void GUtils::CalculateLinearFit(const std::vector<double>& vX, const std::vector<double>& vY, double* pSlope,
                                double* pIntercept, double* pCorrelation, double* pFitDeviation,
                                double* pSlopeUncertainty, double* pInterceptUncertainty)
{
    // Pairs the values by position; the surplus of the longer column is ignored.
    const std::size_t nCount = std::min(vX.size(), vY.size());
    std::vector<SRealPoint> vPoints(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        vPoints[i] = SRealPoint{vX[i], vY[i]};
    CalculateLinearFit(vPoints, pSlope, pIntercept, pCorrelation, pFitDeviation, pSlopeUncertainty,
                       pInterceptUncertainty);
}

bool GUtils::IsMonotonic(const std::vector<SRealPoint>& vPoints)
{
    std::vector<double> vX(vPoints.size());
    for (std::size_t i = 0; i < vPoints.size(); ++i)
        vX[i] = vPoints[i].x;
    return IsMonotonic(vX);
}

// True when the values never both rise and fall. Equal neighbours count as neither, so 3, 3, 5
// passes and 1, 3, 2 does not. An empty or single-value list passes, and a comparison with NaN
// counts as neither direction.
bool GUtils::IsMonotonic(const std::vector<double>& vValues)
{
    bool bRises = false;
    bool bFalls = false;
    for (std::size_t i = 1; i < vValues.size(); ++i)
    {
        if (vValues[i] > vValues[i - 1])
            bRises = true;
        else if (vValues[i] < vValues[i - 1])
            bFalls = true;
        if (bRises && bFalls)
            return false;
    }
    return true;
}

// Searches from nFirst to nLast, both included, and skips values that are not finite. When nothing
// qualifies, because the list is empty, nFirst lies past the end or no value is finite, the result
// is NaN and the index is all ones. Of equal maxima the first one's index is reported.
double GUtils::Max(const std::vector<double>& vValues, uint64_t* pIndex, uint64_t nFirst, uint64_t nLast)
{
    double fMax = std::numeric_limits<double>::quiet_NaN();
    uint64_t nIndex = ~uint64_t(0);
    // Needed before the subtraction below: for an empty list size() - 1 would wrap to the largest
    // number and the loop would run off the vector.
    if (!vValues.empty())
    {
        const uint64_t nEnd = std::min<uint64_t>(nLast, vValues.size() - 1);
        for (uint64_t i = nFirst; i <= nEnd; ++i)
        {
            // While no index is set, the first finite value is taken unconditionally; a comparison
            // with the initial NaN would be false for every value.
            if (IsFinite(vValues[i]) && (nIndex == ~uint64_t(0) || vValues[i] > fMax))
            {
                fMax = vValues[i];
                nIndex = i;
            }
        }
    }
    if (pIndex != nullptr)
        *pIndex = nIndex;
    return fMax;
}

// The counterpart of Max over the whole list, with the same results for empty input and for ties.
double GUtils::Min(const std::vector<double>& vValues, uint64_t* pIndex)
{
    double fMin = std::numeric_limits<double>::quiet_NaN();
    uint64_t nIndex = ~uint64_t(0);
    for (uint64_t i = 0; i < vValues.size(); ++i)
    {
        if (IsFinite(vValues[i]) && (nIndex == ~uint64_t(0) || vValues[i] < fMin))
        {
            fMin = vValues[i];
            nIndex = i;
        }
    }
    if (pIndex != nullptr)
        *pIndex = nIndex;
    return fMin;
}

// The mean of the finite values, divided by their own count: 2, NaN, 4 gives 3. NaN when there are
// none.
double GUtils::ComputeMean(const std::vector<double>& vValues)
{
    double fSum = 0.0;
    std::size_t nCount = 0;
    for (const double v : vValues)
    {
        if (IsFinite(v))
        {
            fSum += v;
            ++nCount;
        }
    }
    return nCount == 0 ? std::numeric_limits<double>::quiet_NaN() : fSum / static_cast<double>(nCount);
}

// The sample variance about a mean the caller supplies, normally that of ComputeMean, which leaves
// out the same values. For 2, 4, 6 and mean 4 it is (4 + 0 + 4) / 2 = 4. Fewer than two finite
// values give NaN, since the divisor is the count less one.
double GUtils::ComputeStdDeviationSquared(double fMean, const std::vector<double>& vValues)
{
    double fSum = 0.0;
    std::size_t nCount = 0;
    for (const double v : vValues)
    {
        if (IsFinite(v))
        {
            fSum += (v - fMean) * (v - fMean);
            ++nCount;
        }
    }
    return nCount < 2 ? std::numeric_limits<double>::quiet_NaN() : fSum / static_cast<double>(nCount - 1);
}

double GUtils::ComputeDistanceBetween(const SRealPoint& a, const SRealPoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// In radians from -pi to pi, measured from the positive x axis: from (0,0) to (0,1) gives pi/2.
// atan2 copes with a vertical direction, where dividing y by x would fail.
double GUtils::GetAngleFromPointAToB(const SRealPoint& a, const SRealPoint& b)
{
    return std::atan2(b.y - a.y, b.x - a.x);
}

// Rotates about the origin, from the positive x axis towards the positive y axis: (1,0) by 90
// degrees gives (0,1), apart from rounding. The angle is in radians unless bDegrees is set.
SRealPoint GUtils::RotatePoint(const SRealPoint& point, double fAngle, bool bDegrees)
{
    if (bDegrees)
        fAngle *= M_PI / 180.0;
    const double fCos = std::cos(fAngle);
    const double fSin = std::sin(fAngle);
    return SRealPoint{point.x * fCos - point.y * fSin, point.y * fCos + point.x * fSin};
}

double GUtils::GetLogValue(double x)
{
    return x > 0.0 ? std::log10(x) : std::numeric_limits<double>::quiet_NaN();
}

// Cuts off the fraction, so 3.9 gives 3. NaN, negative values and both infinities give 0, while a
// finite value too large for the type gives its maximum. Without these tests the cast would be
// undefined for such input.
uint64_t GUtils::ConvertRealToSizeT(double x)
{
    if (!IsFinite(x) || x <= 0.0)
        return 0;
    // 2^64 exactly; every double below it converts without overflow.
    constexpr double kTwoTo64 = 18446744073709551616.0;
    if (x >= kTwoTo64)
        return ~uint64_t(0);
    return static_cast<uint64_t>(x);
}

uint32_t GUtils::GetNumBitsOn(uint8_t nByte)
{
    return static_cast<uint32_t>(std::popcount(nByte));
}

// The plain sum of the bytes modulo 65536: 258 bytes of 255 add up to 65790 and give 254.
uint16_t GUtils::MakeDataChecksum(const uint8_t* pBytes, uint16_t nCount)
{
    if (pBytes == nullptr)
        return 0;
    uint16_t nSum = 0;
    for (uint16_t i = 0; i < nCount; ++i)
        nSum = static_cast<uint16_t>(nSum + pBytes[i]);
    return nSum;
}

// Spreads the range between the bounds evenly over octaves, so equal steps in value sound like
// equal intervals. With the fallback settings of 220 and 2, the lower bound gives 220, the middle
// 440 and the upper bound 880. The bounds may come in either order; a value outside them is not
// clamped and continues the curve.
double GUtils::FindFrequencyHz(double fValue, double fFirstBound, double fSecondBound)
{
    // Both settings are read at the first call and kept until the process ends.
    static const double fLowFrequency =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_AUDIO_GRAPH_LOW_FREQ", 220.0);
    static const double fOctaves =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_AUDIO_GRAPH_NUM_OCTAVES", 2.0);
    // A range without width would divide by zero below; 0 stands for no tone.
    if (fFirstBound == fSecondBound)
        return 0.0;
    const double fLow = std::min(fFirstBound, fSecondBound);
    const double fHigh = std::max(fFirstBound, fSecondBound);
    return fLowFrequency * std::pow(2.0, (fValue - fLow) * fOctaves / (fHigh - fLow));
}

// ---- Application identity, switches, drag data names, library versions and lower-case text

cppstring GUtils::GetApplicationAcronym()
{
    return L"KX";
}

// The acronym is part of the key, so the lookup uses IDSX_KX_APPLICATION_ISBN. A change of the
// acronym needs matching resource keys, here and in GetNativeFileExtension.
cppstring GUtils::GetApplicationISBN()
{
    const cppstring sKey = L"IDSX_" + GetApplicationAcronym() + L"_APPLICATION_ISBN";
    return QBXResourceStrings::StringValueForKey(sKey.c_str());
}

cppstring GUtils::GetNativeFileExtension()
{
    const cppstring sKey = L"IDSX_NATIVE_FILE_EXTENSION_" + GetApplicationAcronym();
    return QBXResourceStrings::StringValueForKey(sKey.c_str());
}

cppstring GUtils::GetAppNameFromAppType(EAppType eAppType)
{
    const wchar_t* pKey = nullptr;
    switch (eAppType)
    {
    case kAppTypeSiblingAnalysis:
        pKey = L"IDSX_PM_APPLICATION_NAME";
        break;
    case kAppTypeTallyscope:
        pKey = L"IDSX_KX_APPLICATION_NO_VERSION_NAME";
        break;
    case kAppTypeSmallerSibling:
        pKey = L"IDSX_PB_APPLICATION_NAME";
        break;
    case kAppTypeHandheld:
        pKey = L"IDSX_TP_APPLICATION_NAME";
        break;
    case kAppTypeSiblingAnalysis4:
        pKey = L"IDSX_PM4_APPLICATION_NAME";
        break;
    }
    // A value outside the listed types leaves the key null and gets the general name, not a failed
    // lookup.
    return pKey != nullptr ? QBXResourceStrings::StringValueForKey(pKey) : cppstring(L"Application");
}

cppstring GUtils::GetUniqueIDString()
{
    return GTimeUtils::OSGetCurrentStdDateTimeText() + OSGetUserName() +
           GTextUtils::LongToCPPString(std::rand()) + GTextUtils::LongToCPPString(std::rand());
}

// The switch takes effect only together with a precision from 0 to 9 and a decimal flag of 0 or 1.
// If one of these resource values is out of range, the whole set is disregarded.
bool GUtils::IsIgnoreStatisticsOptions()
{
    const int64_t nIgnore =
        GTextUtils::CPPStringToLong(QBXResourceStrings::StringValueForKey(L"IDSX_IGNORE_STATISTICS_OPTIONS"));
    const int64_t nPrecision = GTextUtils::CPPStringToLong(
        QBXResourceStrings::StringValueForKey(L"IDSX_STATISTICS_OPTIONS_DLG_PRECISION"));
    const int64_t nIsDecimal = GTextUtils::CPPStringToLong(
        QBXResourceStrings::StringValueForKey(L"IDSX_STATISTICS_OPTIONS_DLG_IS_DECIMAL"));
    return nIgnore == 1 && nPrecision >= 0 && nPrecision <= 9 && (nIsDecimal == 0 || nIsDecimal == 1);
}

// With the resource switch on "yes", picks the characters beyond Latin-1 and the superscript
// digits two, three and one, which lie inside it. The switch is read once; the font's name has no
// influence.
bool GUtils::IsForceDoulousFont(wchar_t c, const cppstring& /*sFontName*/)
{
    static const bool bForced = QBXResourceStrings::StringValueForKey(L"IDSX_FORCE_DOULOUS_SIL") == L"yes";
    if (!bForced)
        return false;
    return c > L'\u00FF' || c == L'\u00B2' || c == L'\u00B3' || c == L'\u00B9';
}

cppstring GUtils::GetSoundsFolder()
{
    return OSGetSupportFolder() + L"sounds/";
}

// Converts character by character under the current C locale, so the length never changes.
cppstring GUtils::ToLower(const cppstring& sText)
{
    cppstring sLower(sText);
    for (wchar_t& c : sLower)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return sLower;
}

std::string GUtils::ToNarrowLower(const std::string& sText)
{
    std::string sLower(sText);
    for (char& c : sLower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sLower;
}

// ---------------------------------------------------------------------------------------------------------
// Object-ID lists and value lists in their counted text form, and small set operations on them.

namespace
{
// The classic locale keeps the lists readable on any system: a user's locale could group digits,
// as in 1,234, or write a decimal comma, and the readers below expect neither.
std::wostringstream ClassicOut()
{
    std::wostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

template <typename T> bool Contains(const std::vector<T>& v, const T& value)
{
    return std::find(v.begin(), v.end(), value) != v.end();
}

// The first of each value, in the order they come.
template <typename T> std::vector<T> FirstOfEach(const std::vector<T>& v)
{
    std::vector<T> vUnique;
    for (const T& value : v)
    {
        if (!Contains(vUnique, value))
            vUnique.push_back(value);
    }
    return vUnique;
}

// The values of vFrom that vOther holds (bHeld) or lacks (!bHeld), in vFrom's order.
template <typename T>
std::vector<T> ValuesHeldBy(const std::vector<T>& vFrom, const std::vector<T>& vOther, bool bHeld)
{
    std::vector<T> vResult;
    for (const T& value : vFrom)
    {
        if (Contains(vOther, value) == bHeld)
            vResult.push_back(value);
    }
    return vResult;
}

// Reads the count and then exactly that many entries, each after white space. Entries the text lacks
// are padded with the failed read's value, but never more entries than the text has characters: no
// honest text could hold them, and a damaged count must not make a huge list.
template <typename T, typename ReadOne> std::vector<T> ParseCounted(const cppstring& sText, ReadOne readOne)
{
    std::vector<T> vResult;
    if (sText.empty())
        return vResult;
    // Reading the count also fails on text that is no number or exceeds 32 bits, and the list is
    // then empty. "3 7 9 " gives 7, 9, 0, the last one padded, and "1000000 5" gives 9 entries,
    // because the text has 9 characters.
    std::wistringstream in(sText);
    in.imbue(std::locale::classic());
    int32_t nCount = 0;
    if (!(in >> nCount) || nCount <= 0)
        return vResult;
    const std::size_t nEntries = std::min<std::size_t>(static_cast<std::size_t>(nCount), sText.size());
    vResult.reserve(nEntries);
    for (std::size_t i = 0; i < nEntries; ++i)
        vResult.push_back(readOne(in));
    return vResult;
}

// Returns zero on failure, not what the stream left in the value: for a number out of range that
// is the type's limit. The stream stays failed, so all later reads give zero too.
template <typename T> T ReadNumber(std::wistream& in)
{
    T value{};
    if (!(in >> value))
        return T{};
    return value;
}

uint64_t ReadUnsigned(std::wistream& in)
{
    // The stream would wrap a minus sign silently; a negative entry is damaged.
    in >> std::ws;
    if (in.peek() == L'-')
    {
        // Marks the whole stream as failed, not just this entry: "3 5 -1 8 " gives 5, 0, 0, since
        // the 8 is no longer read.
        in.setstate(std::ios::failbit);
        return 0;
    }
    return ReadNumber<uint64_t>(in);
}

bool IsBlankOrSemicolon(wchar_t c)
{
    return c == L' ' || c == L';';
}
} // namespace

// The list comes by value so that sorting leaves the caller's order alone. IDs 7 and 3 with count
// and sorting give "2 3 7 ", with a blank after every number. Text written without the count must
// not go to ConvertStringToIDVector, which would take the first ID for the count.
cppstring GUtils::ConvertIDVectorToString(std::vector<uint64_t> vIDs, bool bWriteCount, bool bSort)
{
    if (bSort)
        std::sort(vIDs.begin(), vIDs.end());
    std::wostringstream out = ClassicOut();
    if (bWriteCount)
        out << static_cast<uint32_t>(vIDs.size()) << L' ';
    for (uint64_t nID : vIDs)
        out << nID << L' ';
    return out.str();
}

cppstring GUtils::ConvertIDListToString(const std::list<uint64_t>& lIDs)
{
    return ConvertIDVectorToString(std::vector<uint64_t>(lIDs.begin(), lIDs.end()), true, false);
}

std::vector<uint64_t> GUtils::ConvertStringToIDVector(const cppstring& sText)
{
    return ParseCounted<uint64_t>(sText, ReadUnsigned);
}

std::list<uint64_t> GUtils::ConvertStringToIDList(const cppstring& sText)
{
    const std::vector<uint64_t> vIDs = ConvertStringToIDVector(sText);
    return std::list<uint64_t>(vIDs.begin(), vIDs.end());
}

cppstring GUtils::ConvertSize_tVectorToString(const std::vector<uint64_t>& vSizes)
{
    return ConvertIDVectorToString(vSizes, true, false);
}

std::vector<uint64_t> GUtils::ConvertStringToSize_tVector(const cppstring& sText)
{
    return ParseCounted<uint64_t>(sText, ReadUnsigned);
}

cppstring GUtils::ConvertIntVectorToString(const std::vector<int32_t>& vValues)
{
    std::wostringstream out = ClassicOut();
    out << static_cast<uint32_t>(vValues.size()) << L' ';
    for (int32_t nValue : vValues)
        out << nValue << L' ';
    return out.str();
}

// The counterpart of ConvertIntVectorToString. Negative entries are valid here, so they are read
// with ReadNumber and not with ReadUnsigned.
std::vector<int32_t> GUtils::ConvertStringToIntVector(const cppstring& sText)
{
    return ParseCounted<int32_t>(sText, ReadNumber<int32_t>);
}

cppstring GUtils::ConvertBoolVectorToString(const std::vector<bool>& vValues)
{
    std::wostringstream out = ClassicOut();
    out << static_cast<uint32_t>(vValues.size()) << L' ';
    for (bool bValue : vValues)
        out << (bValue ? 1 : 0) << L' ';
    return out.str();
}

std::vector<bool> GUtils::ConvertStringToBoolVector(const cppstring& sText)
{
    // Reads a number and not a bool, because a stream accepts only 0 and 1 as bool and fails on
    // others; here every nonzero number counts as true.
    return ParseCounted<bool>(sText, [](std::wistream& in) { return ReadNumber<int64_t>(in) != 0; });
}

// Numbers are written with the stream's default six significant digits, so 3.14159265 becomes
// 3.14159. Infinities become NAN just as missing values do, and read back as NaN.
cppstring GUtils::ConvertRealVectorToString(const std::vector<double>& vValues, bool bWriteCount)
{
    std::wostringstream out = ClassicOut();
    if (bWriteCount)
        out << static_cast<uint32_t>(vValues.size()) << L' ';
    for (double fValue : vValues)
    {
        if (std::isfinite(fValue))
            out << fValue << L' ';
        else
            out << L"NAN ";
    }
    return out.str();
}

// Splits at blanks and skips semicolons in front of a token; one inside a token remains part of
// it. "2 1.5 NAN " gives 1.5 and NaN.
std::vector<double> GUtils::ConvertStringToRealVector(const cppstring& sText)
{
    std::vector<double> vValues;
    std::size_t nPos = 0;
    while (nPos < sText.size() && IsBlankOrSemicolon(sText[nPos]))
        ++nPos;
    bool bCount = true;
    while (nPos < sText.size())
    {
        const std::size_t nBlank = sText.find(L' ', nPos);
        const std::size_t nEnd = nBlank == cppstring::npos ? sText.size() : nBlank;
        const cppstring sToken = sText.substr(nPos, nEnd - nPos);
        nPos = nBlank == cppstring::npos ? sText.size() : nBlank + 1;
        while (nPos < sText.size() && IsBlankOrSemicolon(sText[nPos]))
            ++nPos;
        // The count is not trusted: every value up to the end of the text is read.
        if (bCount)
        {
            bCount = false;
            continue;
        }
        // The marker needs its own test, since ConvertRealVectorToString writes it as a word and
        // not as a number.
        if (sToken == L"NAN")
            vValues.push_back(std::numeric_limits<double>::quiet_NaN());
        else
            vValues.push_back(GTextUtils::CPPStringToReal(sToken));
    }
    return vValues;
}

cppstring GUtils::ConvertIDPairsToString(const std::vector<SStdIDPair>& vPairs)
{
    std::wostringstream out = ClassicOut();
    out << static_cast<uint32_t>(vPairs.size()) << L' ';
    for (const SStdIDPair& pair : vPairs)
        out << pair.m_nOldID << L' ' << pair.m_nNewID << L' ';
    return out.str();
}

std::vector<SStdIDPair> GUtils::ConvertStringToIDPairs(const cppstring& sText)
{
    return ParseCounted<SStdIDPair>(sText,
                                    [](std::wistream& in)
                                    {
                                        SStdIDPair pair;
                                        pair.m_nOldID = ReadUnsigned(in);
                                        pair.m_nNewID = ReadUnsigned(in);
                                        // A pair cut off in the middle is replaced as a whole: "2
                                        // 1 5 7" gives the pair 1, 5 and then a default pair,
                                        // never a 7 without its partner.
                                        if (in.fail())
                                            return SStdIDPair{};
                                        return pair;
                                    });
}

// Two upper-case hexadecimal digits per byte, the high half first and without separators: the
// bytes 10 and 255 give "0AFF". A null pointer or a count of 0 or less gives an empty text.
cppstring GUtils::ConvertBytesToString(const uint8_t* pBytes, int32_t nCount)
{
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    cppstring sText;
    if (pBytes == nullptr || nCount <= 0)
        return sText;
    // The cast comes before the doubling, which could otherwise overflow 32 bits for a large
    // count.
    sText.reserve(static_cast<std::size_t>(nCount) * 2);
    for (int32_t i = 0; i < nCount; ++i)
    {
        sText.push_back(kDigits[pBytes[i] >> 4]);
        sText.push_back(kDigits[pBytes[i] & 0x0F]);
    }
    return sText;
}

std::vector<uint64_t> GUtils::ConvertIDListToVector(const std::list<uint64_t>* pIDs)
{
    if (pIDs == nullptr)
        return {};
    return std::vector<uint64_t>(pIDs->begin(), pIDs->end());
}

std::list<uint64_t> GUtils::ConvertIDVectorToList(const std::vector<uint64_t>* pIDs)
{
    if (pIDs == nullptr)
        return {};
    return std::list<uint64_t>(pIDs->begin(), pIDs->end());
}

std::vector<uint64_t> GUtils::GetUniqueIDs(const std::vector<uint64_t>& vIDs)
{
    return FirstOfEach(vIDs);
}

// Keeps the order of the first list and names each common ID once: 3, 1, 3, 2 with 2, 3 gives 3,
// 2. GetCommonStrings, in contrast, keeps repeats.
std::vector<uint64_t> GUtils::GetIDVectorIntersection(const std::vector<uint64_t>& vFirst,
                                                      const std::vector<uint64_t>& vSecond)
{
    std::vector<uint64_t> vCommon;
    for (uint64_t nID : vFirst)
    {
        if (Contains(vSecond, nID) && !Contains(vCommon, nID))
            vCommon.push_back(nID);
    }
    return vCommon;
}

std::vector<cppstring> GUtils::GetUniqueStrings(const std::vector<cppstring>& vTexts)
{
    return FirstOfEach(vTexts);
}

// The strings of the second list that the first lacks: a, b against b, c gives c. Repeats within
// the second list stay.
std::vector<cppstring> GUtils::GetNewStrings(const std::vector<cppstring>& vFirst,
                                             const std::vector<cppstring>& vSecond)
{
    return ValuesHeldBy(vSecond, vFirst, false);
}

std::vector<cppstring> GUtils::GetOldStrings(const std::vector<cppstring>& vFirst,
                                             const std::vector<cppstring>& vSecond)
{
    // Swapping the lists turns the question round: what remains are the strings of the first list
    // that are gone from the second, so a, b against b, c gives a.
    return GetNewStrings(vSecond, vFirst);
}

std::vector<cppstring> GUtils::GetCommonStrings(const std::vector<cppstring>& vFirst,
                                                const std::vector<cppstring>& vSecond)
{
    return ValuesHeldBy(vFirst, vSecond, true);
}

void TempConvertVectorWStringToStringVector(const std::vector<std::wstring>& vSource,
                                            std::vector<cppstring>& vDestination)
{
    // The destination is replaced, not extended, so it ends up with as many entries as the source.
    vDestination.clear();
    for (const std::wstring& sText : vSource)
        vDestination.push_back(cppstring(sText));
}
