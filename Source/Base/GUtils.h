#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <ctime>
#include <exception>
#include <sstream>

class GQBXStream;
class GDeviceRect;
class GRealRect;

// The static toolbox of general utilities: traces and the log file, assertions and the
// application-error report, message boxes and system queries. Operations named OS... are the
// platform half.
class GUtils
{
public:
    GUtils() = delete;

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
    static void AssertDialog(const cppstring& sFile, const cppstring& sFunction, int32_t nLine,
                             const cppstring& sTestingInfo, const cppstring& sDebugTrace,
                             const cppstring& sStackTrace);
    static cppstring SetUpAssertReport(const cppstring& sFile, const cppstring& sFunction, int32_t nLine,
                                       const cppstring& sTestingInfo, const cppstring& sStackTrace,
                                       const cppstring& sDebugTrace);

    // Reads a whole file (UTF-8, or gzip-compressed UTF-8) into *pOutput; false leaves *pOutput alone.
    static bool ReadFileIntoString(const cppstring& sPath, cppstring* pOutput);

    // Message boxes, modal, on the main thread.
    static void MessageBox(const cppstring& sText);
    static bool YesNo(const cppstring& sText);

    // Platform half.
    static bool OSAssert(bool bCondition, const char* pFile, const char* pFunction, int32_t nLine,
                         const cppstring& sMessage);
    static void OSTrace(const cppstring& sText);
    static cppstring OSCreateLogFilePath();
    static bool OSIsMainThread();
    static void OSSleep(uint64_t nMilliseconds);
    static cppstring OSGetSupportFolder();
    static cppstring OSGetSystemTemporaryFolder();
    static cppstring OSGetUserName();
    static cppstring OSGetVersionString();
    static cppstring OSGetWinUSBDriverString();
    static cppstring OSGetExceptionErrorString(const std::bad_exception& e);
    static void OSDeleteExceptionPtr(const std::bad_exception& e);
    // The user's folder for the maker's logs and reports, "$XDG_STATE_HOME/Quorbel/", ending in "/".
    static cppstring OSGetLogFolder();
    // A new folder only the user can enter, for one application-error report; empty on failure.
    static cppstring OSCreatePrivateReportFolder();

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

    static constexpr std::size_t kAssertRecordCount = 256;
    static cppstring gsAssertRecordCircularBuffer[kAssertRecordCount];
    static std::size_t gnAssertRecordIndex;
};

// Splits a message into a headline (up to the first sentence end) and the informative rest.
void BreakTextIntoMessageAndInfo(const cppstring& sText, cppstring& sHeadline, cppstring& sInfo);
