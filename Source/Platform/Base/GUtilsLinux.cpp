// The platform half of GUtils on Linux.
#include "Base/GCodecvtUTF8.h"
#include "Base/GHostServices.h"
#include "Base/GQBXThread.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Base/GAssertHandOver.h"
#include "Platform/Base/GInstanceFolder.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Base/GUserFolders.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/Time/GClock.h"

#include <cfenv>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwctype>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
std::string ToUTF8(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

cppstring FromUTF8(const std::string& sText)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sText);
}

// Ends in a slash, or is empty when the user has no state folder. It only names the folder; those
// who write there create it.
std::string NarrowLogFolder()
{
    const std::string sState = GUserFolders::StateHome();
    return sState.empty() ? std::string() : sState + "Quorbel/";
}

bool IsWhiteSpace(wchar_t c)
{
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

// The re-entry guard of failed assertions: set by the first failure and kept until the process ends,
// with the thread that reports it.
std::atomic<bool> gbHandlingAssert{false};
// A default id equals that of no running thread, so before the first store no failing thread can
// take itself for the reporter.
std::atomic<std::thread::id> gReportingThread{};

// A failure on another thread while the first is reported: its caller must not run on in a state it
// assumed impossible, so the thread waits here until the report ends the process.
[[noreturn]] void WaitForTheProcessToEnd()
{
    for (;;)
        pause();
}

// Owns copies of its texts, so that it can be captured by value and reported on another thread
// than the one that failed.
struct SFailure
{
    // The name alone, without its folders.
    std::string m_sFileName;
    std::string m_sFunction;
    int32_t m_nLine = 0;
    cppstring m_sMessage;
};

void LogFailure(const SFailure& failure)
{
    GSystemLog::Write(std::string("****** Application Assert *** "));
    GSystemLog::Writef("Source file: %s\nFunction: %s-Line %d.\nTestingInfo:\n%s\nThe program will now exit.",
                       failure.m_sFileName.c_str(), failure.m_sFunction.c_str(),
                       static_cast<int>(failure.m_nLine), ToUTF8(failure.m_sMessage).c_str());
}

// The report, on the main thread: the object tree's dump, the system log, the alert, the end.
[[noreturn]] void ReportAndExit(const SFailure& failure)
{
    // OSAssert may have stored the failing thread's id before the hand-over. From here the main
    // thread reports, and an assertion that fails inside the report must return to it instead of
    // waiting for ever.
    gReportingThread.store(std::this_thread::get_id());
    static QBXMutexHandle sAssertMutex = GQBXThread::OSCreateMutex(cppstring());
    GQBXThread::OSTryLockMutex(sAssertMutex, 2147483647);
    // Whatever is thrown while reporting is swallowed, so that the exit below is still reached.
    try
    {
        // Set before the tree is traced, because the stream's text is read back below as the debug
        // trace. It is not freed, as the process ends here.
        GUtils::m_pAltTraceDest = new std::wostringstream();
        GHostServices::Get().TraceObjectTree();
        // Logged before the dialog, so the record is there even if showing the dialog throws.
        LogFailure(failure);
        // The main window would be hidden here; there is none until the shell makes it.
        GUtils::m_nLine = failure.m_nLine;
        GUtils::m_sFile = FromUTF8(failure.m_sFileName);
        GUtils::m_sFunction = FromUTF8(failure.m_sFunction);
        GUtils::m_sTestingInfo = failure.m_sMessage;
        GUtils::m_sDebugTrace = GUtils::m_pAltTraceDest->str();
        GUtils::AssertDialog(GUtils::m_sFile, GUtils::m_sFunction, GUtils::m_nLine, GUtils::m_sTestingInfo,
                             GUtils::m_sDebugTrace, cppstring());
    }
    catch (...)
    {
        GSystemLog::Write(std::string("*** Exception while reporting a failed assertion"));
    }
    GHostServices::Get().EmergencyExit();
    // Only a host that broke its promise comes back here; the process ends all the same.
    std::_Exit(1);
}

// Splits the text into headline and details and returns what RunAlert answers. The callers below
// read that as the position of the chosen button in vButtons, counted from 0.
int RunMessageBox(const cppstring& sText, std::vector<cppstring> vButtons,
                  EAlertStyle eStyle = EAlertStyle::kWarning, const cppstring& sTitle = cppstring())
{
    SAlertRequest request;
    request.m_eStyle = eStyle;
    request.m_sTitle = sTitle;
    BreakTextIntoMessageAndInfo(sText, request.m_sMessage, request.m_sInformation);
    request.m_vButtons = std::move(vButtons);
    return GAlertResponder::RunAlert(request);
}

// Takes resource keys instead of finished labels. Their order matters, since the answer is
// compared with positions in this list.
int RunMessageBox(const cppstring& sText, std::initializer_list<const wchar_t*> buttonKeys)
{
    std::vector<cppstring> vButtons;
    for (const wchar_t* pKey : buttonKeys)
        vButtons.push_back(QBXResourceStrings::StringValueForKey(pKey));
    return RunMessageBox(sText, std::move(vButtons));
}
} // namespace

// Returns true when the condition holds. False comes back only on the thread that is already
// reporting a failure; for the first failure the process ends, and other failing threads wait for
// that end.
bool GUtils::OSAssert(bool bCondition, const char* pFile, const char* pFunction, int32_t nLine,
                      const cppstring& sMessage)
{
    if (bCondition)
        return true;

    SFailure failure;
    const std::string sPath = pFile != nullptr ? pFile : "";
    // "/src/Base/Foo.cpp" becomes "Foo.cpp"; a path without a slash is kept whole.
    const std::size_t nSlash = sPath.rfind('/');
    failure.m_sFileName = nSlash == std::string::npos ? sPath : sPath.substr(nSlash + 1);
    failure.m_sFunction = pFunction != nullptr ? pFunction : "";
    failure.m_nLine = nLine;
    failure.m_sMessage = sMessage;

    // The exchange sets and tests the flag in one step, so of several threads failing at once
    // exactly one sees false and goes on to report.
    if (gbHandlingAssert.exchange(true))
    {
        // One report at a time, and no report from inside the report: this failure is only traced.
        GSystemLog::Writef("*** Assert failed while another is being reported: %s %s-Line %d. %s",
                           failure.m_sFileName.c_str(), failure.m_sFunction.c_str(), static_cast<int>(nLine),
                           ToUTF8(sMessage).c_str());
        // The reporting thread itself goes on, so that the report can finish.
        if (gReportingThread.load() == std::this_thread::get_id())
            return false;
        WaitForTheProcessToEnd();
    }
    if (OSIsMainThread())
        ReportAndExit(failure);

    // Stored before the hand-over, so that a further failure on this thread during it returns
    // false above and does not block the thread.
    gReportingThread.store(std::this_thread::get_id());
    // The first function makes the full report; the second is the fallback when the main thread
    // does not take it, and it logs and exits without showing an alert.
    GAssertHandOver::HandOver(
        [failure] { ReportAndExit(failure); },
        [failure]
        {
            LogFailure(failure);
            GSystemLog::Write(std::string("*** The main thread did not take the report of a failed assertion "
                                          "on another thread."));
            GHostServices::Get().EmergencyExit();
        });
}

// The system log gets the text in any case, the program's own log only while it is open.
void GUtils::OSTrace(const cppstring& sText)
{
    GSystemLog::Write(sText);
    if (IsLogOpen())
        WriteToLog(sText, "---", "---", 0);
}

// Empty when there is no state folder. The folder need not exist yet.
cppstring GUtils::OSGetLogFolder()
{
    return GCodecvtUTF8::FileNameToWide(NarrowLogFolder());
}

// Creates the log file with its first line, has the host open the log folder, and returns the
// file's path. An empty result means that the file could not be created or written.
cppstring GUtils::OSCreateLogFilePath()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[256];
    // Local time on 5 March 2024 at 14:07:09 gives "20240305.140709.KX.log", so names sort by
    // time. tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(name, sizeof name, "%04ld%02ld%02ld.%02ld%02ld%02ld.%s.log",
                  static_cast<long>(local.tm_year + 1900), static_cast<long>(local.tm_mon + 1),
                  static_cast<long>(local.tm_mday), static_cast<long>(local.tm_hour),
                  static_cast<long>(local.tm_min), static_cast<long>(local.tm_sec), "KX");

    const std::string sFolder = NarrowLogFolder();
    std::string sError;
    if (sFolder.empty() || !GUserFolders::MakeFolders(sFolder, &sError))
        GSystemLog::Writef("*** Error creating directory %s, err=%s", sFolder.c_str(), sError.c_str());

    const std::string sPath = sFolder + name;
    bool bCreated = false;
    // A second log within the same second has the same name and empties the first. O_NOFOLLOW
    // refuses a symbolic link in place of the file, O_CLOEXEC keeps the descriptor out of programs
    // started later, and 0600 leaves a new file to the user alone.
    const int fd = open(sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0)
    {
        const std::string sFirstLine = std::string("Log file: ") + name + "\n";
        // A short write counts as a failure too.
        bCreated = write(fd, sFirstLine.data(), sFirstLine.size()) == static_cast<ssize_t>(sFirstLine.size());
        // close stands first in the condition so that the descriptor is released even when the
        // write failed.
        bCreated = close(fd) == 0 && bCreated;
    }
    if (!bCreated)
    {
        GSystemLog::Writef("*** Could not create Tallyscope Log File: %s", sPath.c_str());
        return cppstring();
    }
    GHostServices::Get().OpenURL(GCodecvtUTF8::FileNameToWide(sFolder), true);
    return GCodecvtUTF8::FileNameToWide(sPath);
}

// Makes a new, uniquely named folder for each call and returns it with a final slash, or returns
// an empty string on failure.
cppstring GUtils::OSCreatePrivateReportFolder()
{
    std::string sBase = NarrowLogFolder();
    std::string sError;
    // Without a usable log folder the report goes to the temporary folder; a relative TMPDIR is
    // passed over for /tmp.
    if (sBase.empty() || !GUserFolders::MakeFolders(sBase, &sError))
    {
        const char* pTemp = std::getenv("TMPDIR");
        sBase = GUserFolders::WithSlash(pTemp != nullptr && pTemp[0] == '/' ? pTemp : "/tmp");
    }
    std::string sTemplate = sBase + "report-XXXXXX";
    // mkdtemp replaces the six X's in place, so it needs a writable string, and sTemplate then
    // holds the real name. The folder is created with mode 0700.
    if (mkdtemp(sTemplate.data()) == nullptr)
    {
        GSystemLog::Writef("*** Error creating directory %s, err=%s", sTemplate.c_str(),
                           std::strerror(errno));
        return cppstring();
    }
    return FromUTF8(sTemplate + "/");
}

bool GUtils::OSIsMainThread()
{
    return GRunLoop::IsMainThread();
}

void GUtils::OSSleep(uint64_t nMilliseconds)
{
    // On the main thread the current clock may do the waiting itself; when it answers false, or on
    // other threads, the thread simply blocks.
    if (GRunLoop::IsMainThread() && GClock::Current().SleepOnMainThread(nMilliseconds))
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
}

cppstring GUtils::OSGetSupportFolder()
{
    // Without an application bundle the resources are found by the environment, else beside an installed
    // program (its folder's TALLYSCOPE_INSTALLED_RESOURCES_DIR), else in the checkout it was built from.
    const char* pFolder = std::getenv("TALLYSCOPE_RESOURCES");
    if (pFolder != nullptr && pFolder[0] == '/')
        return FromUTF8(GUserFolders::WithSlash(pFolder));
    // With an error code the file system calls report failure here and do not throw; a failed
    // lookup moves on to the next place.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
    {
        // lexically_normal below tidies the joined path: a program in /usr/bin with "../share/app"
        // would give /usr/share/app, not /usr/bin/../share/app.
        const std::filesystem::path installed = program.parent_path() / TALLYSCOPE_INSTALLED_RESOURCES_DIR;
        // The strings file serves as the mark of an installed resources folder. Without it the
        // program is taken to run from its build.
        if (std::filesystem::is_regular_file(installed / "LocalizableStrings.txt", error))
            return FromUTF8(GUserFolders::WithSlash(installed.lexically_normal().string()));
    }
    return FromUTF8(GUserFolders::WithSlash(TALLYSCOPE_RESOURCES_DIR));
}

cppstring GUtils::OSGetApplicationTemporaryFolder()
{
    // Private to this copy, in the cache folder: it outlives a crash, so the recovery file is found again.
    const std::string sCache = GUserFolders::CacheHome();
    const std::string sBase = sCache.empty() ? std::string() : sCache + "Tallyscope/instances/";
    std::string sError;
    std::string sFolder = GInstanceFolder::Acquire(sBase, false, &sError);
    // An empty name means failure. The user is then told which folder was at fault, and a second
    // attempt is made under the system's temporary folder.
    if (sFolder.empty())
    {
        GSystemLog::Writef("*** Error creating temp directory %s, err=%s", sBase.c_str(), sError.c_str());
        cppstring sText =
            QBXResourceStrings::StringValueForKey(L"IDSX_MAC_FILESYSTEM_PERMISSIONS_REALLY_BAD");
        GTextUtils::StringReplace(&sText, L"%s", FromUTF8(sBase));
        MessageBox(sText);
        sFolder = GInstanceFolder::Acquire(ToUTF8(OSGetSystemTemporaryFolder()), true, &sError);
    }
    return FromUTF8(sFolder);
}

cppstring GUtils::OSGetExecutableFolder()
{
    std::string sPath(4096, '\0');
    // readlink adds no terminator and returns the length, which the resize below applies.
    const ssize_t nLength = readlink("/proc/self/exe", sPath.data(), sPath.size() - 1);
    if (nLength <= 0)
        return cppstring();
    sPath.resize(static_cast<std::size_t>(nLength));
    // The slash is kept: "/usr/bin/app" has its last slash at 8, so the first 9 characters,
    // "/usr/bin/", are returned. Without a slash npos + 1 wraps to 0 and gives an empty string.
    return FromUTF8(sPath.substr(0, sPath.rfind('/') + 1));
}

void GUtils::OSSetCurrentDirectory(const GFileRef&)
{
    // As on the platform the system was made for, the process keeps its working folder: file panels
    // start in their own folders and nothing else reads relative paths.
}

// Looks through the data folders in order, so the first match hides later ones, and then beside
// the program's resources. The path returned has no final slash; it is empty when no such folder
// exists.
cppstring GUtils::OSGetWebRootForPackage(const cppstring& sPackage)
{
    const std::string sName = "Quorbel/" + GCodecvtUTF8::WideToFileName(sPackage) + ".wpkg";
    for (const std::string& sDataFolder : GUserFolders::DataDirs())
    {
        const std::string sFolder = sDataFolder + sName;
        struct stat info
        {
        };
        if (stat(sFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return GCodecvtUTF8::FileNameToWide(sFolder);
    }
    // The package installed with the program's resources.
    const std::string sResourcesFolder =
        GCodecvtUTF8::WideToFileName(OSGetSupportFolder()) + GCodecvtUTF8::WideToFileName(sPackage) + ".wpkg";
    struct stat resourcesInfo
    {
    };
    if (stat(sResourcesFolder.c_str(), &resourcesInfo) == 0 && S_ISDIR(resourcesInfo.st_mode))
        return GCodecvtUTF8::FileNameToWide(sResourcesFolder);
    if (IsLogOpen())
        WriteToLog(L"*** Could not find package.", __FILE__, __func__, __LINE__);
    return cppstring();
}

cppstring GUtils::OSGetSystemTemporaryFolder()
{
    const char* pTemp = std::getenv("TMPDIR");
    // The slash is added unconditionally. A TMPDIR that already ends in one gives "//", which
    // POSIX reads as a single slash within a path.
    return FromUTF8(std::string(pTemp != nullptr && pTemp[0] != '\0' ? pTemp : "/tmp") + "/");
}

cppstring GUtils::OSGetUserName()
{
    // The effective user's entry comes before USER, which anyone can set. The entry lies in
    // storage that a later getpwuid may overwrite, so the name is converted at once.
    const passwd* pUser = getpwuid(geteuid());
    if (pUser != nullptr && pUser->pw_name != nullptr)
        return FromUTF8(pUser->pw_name);
    const char* pName = std::getenv("USER");
    return pName != nullptr ? FromUTF8(pName) : cppstring();
}

cppstring GUtils::OSGetVersionString()
{
    utsname info{};
    if (uname(&info) != 0)
        return cppstring();
    long nMajor = 0;
    long nMinor = 0;
    long nPatch = 0;
    // Numbers that cannot be read stay 0, and a patch of 0 is left out: release "6.8.0-45-generic"
    // gives "Linux 6.8", and "5.15.133" gives "Linux 5.15.133".
    std::sscanf(info.release, "%ld.%ld.%ld", &nMajor, &nMinor, &nPatch);
    char buffer[128];
    if (nPatch > 0)
        std::snprintf(buffer, sizeof buffer, "%s %ld.%ld.%ld", info.sysname, nMajor, nMinor, nPatch);
    else
        std::snprintf(buffer, sizeof buffer, "%s %ld.%ld", info.sysname, nMajor, nMinor);
    return FromUTF8(buffer);
}

cppstring GUtils::OSGetWinUSBDriverString()
{
    return cppstring();
}

cppstring GUtils::OSGetExceptionErrorString(const std::bad_exception&)
{
    return L"Truly exceptional.";
}

cppstring GUtils::OSGetExceptionErrorString(const std::bad_alloc&)
{
    return L"Memory exception.";
}

void GUtils::OSDeleteExceptionPtr(const std::bad_exception&)
{
}

void GUtils::OSDeleteExceptionPtr(const std::bad_alloc&)
{
}

cppstring GUtils::OSGetLangIsoCode()
{
    // The messages locale as the environment names it, "en_US.UTF-8" becoming "en-US"; the plain
    // locales name no language.
    const char* vNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string sLocale;
    // The first variable that is not empty decides, even if it names a plain locale and a later
    // one a language.
    for (const char* pName : vNames)
    {
        const char* pValue = std::getenv(pName);
        if (pValue != nullptr && *pValue != '\0')
        {
            sLocale = pValue;
            break;
        }
    }
    // Cuts the character set and the modifier: "de_DE@euro" becomes "de_DE", and "C.UTF-8" becomes
    // "C", which the next test catches. Without either mark npos keeps the whole text.
    sLocale = sLocale.substr(0, sLocale.find_first_of(".@"));
    if (sLocale == "C" || sLocale == "POSIX")
        return cppstring();
    cppstring sTag;
    for (const char c : sLocale)
        sTag += c == '_' ? L'-' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return sTag;
}

bool GUtils::OSIsQuickTimeAvailable()
{
    return true;
}

bool GUtils::OSIsVersion98OrME()
{
    return false;
}

void GUtils::OSFloatingPointExceptionReset()
{
    // Clears the sticky status flags; which exceptions trap is left unchanged.
    std::feclearexcept(FE_ALL_EXCEPT);
}

void GUtils::MessageBox(const cppstring& sText)
{
    RunMessageBox(sText, {L"IDSX_OK"});
}

bool GUtils::YesNo(const cppstring& sText)
{
    // Position 1 is the No button; every other answer counts as yes.
    return RunMessageBox(sText, {L"IDSX_YES", L"IDSX_NO"}) != 1;
}

bool GUtils::OKCancel(const cppstring& sText)
{
    // Position 1 is the Cancel button; every other answer counts as OK.
    return RunMessageBox(sText, {L"IDSX_OK", L"IDSX_CANCEL"}) != 1;
}

int32_t GUtils::YesNoCancel(const cppstring& sText)
{
    // Answers 0 for Yes, 1 for No and 2 for Cancel; an answer outside these becomes 0.
    switch (RunMessageBox(sText, {L"IDSX_YES", L"IDSX_NO", L"IDSX_CANCEL"}))
    {
    case 2:
        return 2;
    case 1:
        return 1;
    default:
        return 0;
    }
}

// Returns the position of the chosen button in pvButtons. A null or empty list is allowed and
// shows a single OK button.
int32_t GUtils::CustomMessageBox(const cppstring& sTitle, const cppstring& sText,
                                 const std::vector<cppstring>* pvButtons, int32_t /*nUnused*/)
{
    // An alert always has a button to close it.
    std::vector<cppstring> vButtons;
    if (pvButtons != nullptr)
        vButtons = *pvButtons;
    if (vButtons.empty())
        vButtons.push_back(QBXResourceStrings::StringValueForKey(L"IDSX_OK"));
    return RunMessageBox(sText, std::move(vButtons), EAlertStyle::kInformational, sTitle);
}

// Splits an alert's text after its first sentence or question. When no split is made the headline
// holds the whole text and sInfo is empty. sInfo must not be the same object as sText, because it
// is cleared before the text is read.
void BreakTextIntoMessageAndInfo(const cppstring& sText, cppstring& sHeadline, cppstring& sInfo)
{
    sHeadline = sText;
    sInfo.clear();

    std::size_t nBreaks = 0;
    for (const wchar_t c : sText)
    {
        if (c == L'\r' || c == L'\n')
            ++nBreaks;
    }
    // A text with more than five breaks is laid out by its lines and stays whole. Each character
    // counts, so a "\r\n" pair is two breaks.
    if (nBreaks > 5)
        return;

    const std::size_t nLength = sText.size();
    constexpr std::size_t kNone = cppstring::npos;
    std::size_t nSentenceEnd = kNone;
    for (std::size_t k = sText.find(L'.'); k != kNone; k = sText.find(L'.', k + 1))
    {
        // A period at the very end has no character after it, so this test must come before the
        // look at k + 1.
        if (k == nLength - 1)
        {
            nSentenceEnd = k;
            break;
        }
        // A period inside a number or a file name, as in "3.5", ends nothing.
        if (!IsWhiteSpace(sText[k + 1]))
            continue;
        // Abbreviations such as e.g. and ellipses do not end a sentence.
        if (k >= 2 && sText[k - 2] == L'.')
            continue;
        std::size_t j = k + 1;
        while (j < nLength && IsWhiteSpace(sText[j]))
            ++j;
        // Two before the next sentence, because the details start at nEnd + 2. "Saved. Done" has
        // its period at 5 and j = 7, so the end is 5, the headline "Saved." and the details
        // "Done". With two spaces j is 8 and the headline keeps one of them.
        nSentenceEnd = j - 2;
        break;
    }
    const std::size_t nQuestion = sText.find(L"? ");
    // npos is the largest value, so min picks the earlier end, or the only one, and stays npos
    // when there is neither.
    const std::size_t nEnd = std::min(nSentenceEnd, nQuestion);
    if (nEnd != kNone && nEnd + 1 < nLength)
    {
        sHeadline = sText.substr(0, nEnd + 1);
        sInfo = nEnd + 2 <= nLength ? cppstring(sText.substr(nEnd + 2)) : cppstring();
    }
}
