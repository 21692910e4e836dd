#include "Base/GUtils.h"

#include "App/GApplicationBrain.h"
#include "App/GPreferences.h"
#include "Base/GQBXStream.h"
#include "Base/GQBXThread.h"
#include "Base/GRealRect.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SAppError.h"
#include "Dialogs/GDialogs.h"
#include "FileFormat/GFileRef.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Pages/GDeviceRect.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <new>
#include <sstream>

cppstring GUtils::m_sFile;
cppstring GUtils::m_sFunction;
int32_t GUtils::m_nLine = 0;
cppstring GUtils::m_sTestingInfo;
cppstring GUtils::m_sDebugTrace;
std::wostringstream* GUtils::m_pAltTraceDest = nullptr;
GQBXStream* GUtils::pLogOStream = nullptr;
cppstring GUtils::gsAssertRecordCircularBuffer[GUtils::kAssertRecordCount];
std::size_t GUtils::gnAssertRecordIndex = 0;

namespace
{
// Created by the first OpenLog and kept to the end of the process.
std::atomic<QBXMutexHandle> gLogMutex{nullptr};
// pLogOStream is read without the lock by IsLogOpen; this mirror makes those reads safe.
std::atomic<bool> gbLogOpen{false};

constexpr int64_t kLogLineLockMs = 100;
constexpr int64_t kOpenLogLockMs = 1000;
constexpr int64_t kCloseLogLockMs = 1500;

void SetLibraryTraceThreshold(int /*nThreshold*/)
{
    // The interface I/O library gets its threshold only while it is open.
    if (ZIDITrekpadBaseSource::m_HBIOLibraryHandle == nullptr)
        return;
}

// The last path component without its extension.
cppstring FileNameWithoutExtension(const cppstring& sPath)
{
    const std::size_t nSlash = sPath.find_last_of(L"/\\");
    cppstring sName = nSlash == cppstring::npos ? sPath : cppstring(sPath.substr(nSlash + 1));
    const std::size_t nDot = sName.rfind(L'.');
    if (nDot != cppstring::npos)
        sName.erase(nDot);
    return sName;
}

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

void ReplaceKeyToken(cppstring& sText, const wchar_t* pKey, const cppstring& sValue)
{
    const cppstring sToken = QBXResourceStrings::StringValueForKey(pKey);
    if (!sToken.empty())
        GTextUtils::StringReplace(&sText, sToken, sValue);
}

cppstring VersionText()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pPreferences == nullptr)
        return cppstring();
    return pBrain->m_pPreferences->m_sVersion;
}

} // namespace

// ---- Trace and log file

void GUtils::Trace(const cppstring& sMessage, const char* pFile, const char* pFunction, int32_t nLine)
{
    cppstring sText;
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

    if (IsLogOpen())
        WriteToLog(sMessage, __FILE__, "Trace", __LINE__);
}

void GUtils::WriteToLog(const cppstring& sMessage, const char* pFile, const char* pFunction, int32_t nLine)
{
    const QBXMutexHandle hMutex = gLogMutex.load();
    if (hMutex == nullptr)
        return;
    if (!GQBXThread::OSTryLockMutex(hMutex, kLogLineLockMs))
        return;
    if (pLogOStream != nullptr)
    {
        std::wostringstream line;
        line << GTimeUtils::OSGetCurrentStdTimeText() << L' ' << FileNameWithoutExtension(FromUTF8(pFile))
             << L' ' << FromUTF8(pFunction) << L':' << GTextUtils::LongToCPPString(nLine) << L' ' << sMessage
             << L'\r';
        *pLogOStream << line.str();
        pLogOStream->flush();
    }
    GQBXThread::OSUnlockMutex(hMutex);
}

bool GUtils::IsLogOpen()
{
    return gbLogOpen.load();
}

cppstring GUtils::OpenLog()
{
    static std::once_flag createOnce;
    std::call_once(createOnce, [] { gLogMutex.store(GQBXThread::OSCreateMutex(L"mtxLogfile")); });
    const QBXMutexHandle hMutex = gLogMutex.load();

    CloseLog();
    SetLibraryTraceThreshold(10);

    const cppstring sPath = OSCreateLogFilePath();
    if (!GQBXThread::OSTryLockMutex(hMutex, kOpenLogLockMs))
        return sPath;
    try
    {
        pLogOStream = new GQBXStream();
        gbLogOpen.store(true);
        GFileRef file(sPath);
        if (!file.OSIsFileExists())
            file.OSCreateFile(kFileTypeText);
        pLogOStream->rdbuf()->SetCompression(false);
        // Writing only: the file starts again empty, with the first logged line.
        if (!pLogOStream->rdbuf()->open(sPath, std::ios_base::out))
            pLogOStream->setstate(std::ios_base::failbit);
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

void GUtils::CloseLog()
{
    const QBXMutexHandle hMutex = gLogMutex.load();
    if (hMutex != nullptr && GQBXThread::OSTryLockMutex(hMutex, kCloseLogLockMs))
    {
        gbLogOpen.store(false);
        delete pLogOStream;
        pLogOStream = nullptr;
        GQBXThread::OSUnlockMutex(hMutex);
    }
    SetLibraryTraceThreshold(100);
}

void GUtils::WriteAddressToLog(const void* pAddress, const char* pFile, const char* pFunction, int32_t nLine)
{
    std::wostringstream text;
    text << L"Allocated memory at: " << pAddress;
    WriteToLog(text.str(), pFile, pFunction, nLine);
}

clock_t GUtils::TraceClock()
{
    const clock_t nTicks = std::clock();
    std::wostringstream text;
    text << L" clock: " << static_cast<long long>(nTicks) << L'\r';
    Trace(text.str());
    return nTicks;
}

void GUtils::TraceDeviceRect(const GDeviceRect& rect)
{
    std::wostringstream text;
    text << L"{T: " << rect.top << L" L: " << rect.left << L" B: " << rect.bottom << L" R: " << rect.right
         << L"}{H: " << (rect.bottom - rect.top) << L" W: " << (rect.right - rect.left) << L"}\r";
    Trace(text.str());
}

void GUtils::TraceRealRect(const GRealRect& rect)
{
    char buffer[256];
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

    ReplaceKeyToken(sInformation, L"IDSX_ASSERT_TESTINGINFO_SUB",
                    sTestingInfo.empty() ? QBXResourceStrings::StringValueForKey(L"IDSX_NONE")
                                         : sTestingInfo);
    ReplaceKeyToken(sInformation, L"IDSX_ASSERT_FILE_SUB", sFile);
    ReplaceKeyToken(sInformation, L"IDSX_ASSERT_FUNCTION_SUB", sFunction);
    if (nLine >= 0)
        ReplaceKeyToken(sInformation, L"IDSX_ASSERT_LINE_SUB", sLine);

    cppstring sTrace;
    for (std::size_t i = 0; i < kAssertRecordCount; ++i)
        sTrace += gsAssertRecordCircularBuffer[(gnAssertRecordIndex + i) % kAssertRecordCount] + L"\n";
    sTrace += sDebugTrace;
    Trace(sTrace, __FILE__, __func__, __LINE__);

    SAppError error;
    error.m_sMessage = sMessage;
    error.m_sInformation = sInformation;
    error.m_sReport = SetUpAssertReport(sFile, sFunction, nLine, sTestingInfo, sStackTrace, sTrace);
    GDialogs::OSAppErrorDialog(error);
}

cppstring GUtils::SetUpAssertReport(const cppstring& sFile, const cppstring& sFunction, int32_t nLine,
                                    const cppstring& sTestingInfo, const cppstring& sStackTrace,
                                    const cppstring& sDebugTrace)
{
    cppstring sData = QBXResourceStrings::StringValueForKey(L"IDSX_ASSERT_DATA_FORMAT");
    if (!sData.empty())
    {
        cppstring sApp = GApplicationBrain::GetApplicationName();
        if (GetAppBrain() != nullptr)
            sApp += L" " + VersionText();
        sApp += L" Build Date/Time: " + GTimeUtils::GetBuildDateTimeText();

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
    const std::size_t nBlank = sVersion.find(L' ');
    if (nBlank != cppstring::npos)
        sVersion.erase(nBlank);
    GTextUtils::StringReplace(&sReport, L"KX_VERSION", EscapeForHTML(sVersion));

    // A folder of the user's own, new for each report, so that nobody else can place or read it.
    const cppstring sFolder = OSCreatePrivateReportFolder();
    if (sFolder.empty())
        return sTemplatePath;
    const cppstring sReportPath = sFolder + LastPathComponent(sTemplateName);
    GFileRef report(sReportPath);
    if (!report.OSOpenFStream(std::ios_base::out, false, kFileTypeText))
        return sTemplatePath;
    *report.GetOStream() << sReport;
    report.GetOStream()->flush();
    report.OSCloseFStream();
    return sReportPath;
}

bool GUtils::ReadFileIntoString(const cppstring& sPath, cppstring* pOutput)
{
    if (!AssertPreamble(pOutput != nullptr, __FILE__, __func__, __LINE__, cppstring()))
        return false;
    GFileRef file(sPath);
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
