/*
 * Sends each text to syslog and then to the observer, if one is set. The wide and the printf-style
 * forms build a narrow string and end in the one Write that does both.
 */
#include "Platform/Base/GSystemLog.h"

#include "Base/GTextUtils.h"
#include "Base/StClassicNumbers.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace
{
// Recursive, so an observer that logs does not deadlock.
std::recursive_mutex& ObserverMutex()
{
    // Made on first use, so logging from another static object's constructor finds it ready.
    static std::recursive_mutex mutex;
    return mutex;
}

GSystemLog::Observer& TheObserver()
{
    static GSystemLog::Observer observer;
    return observer;
}
} // namespace

void GSystemLog::Write(const cppstring& sText)
{
    Write(GTextUtils::ConvertUTF16WideStringToUTF8String(sText));
}

void GSystemLog::Write(const std::string& sUTF8)
{
    // Passed as an argument, not as the format, so a percent sign in the text is printed as it is.
    syslog(LOG_NOTICE, "%s", sUTF8.c_str());

    // Called under the lock, so once SetObserver has replaced an observer no call to it is still running.
    std::lock_guard<std::recursive_mutex> lock(ObserverMutex());
    if (TheObserver())
        TheObserver()(sUTF8);
}

void GSystemLog::Writef(const char* pFormat, ...)
{
    const StClassicNumbers classic;
    va_list args;
    va_start(args, pFormat);
    va_list copy;
    // Measuring uses up an argument list, so it gets the copy and args stays fresh for the real
    // formatting.
    va_copy(copy, args);
    const int nLength = std::vsnprintf(nullptr, 0, pFormat, copy);
    va_end(copy);
    std::string sText;
    if (nLength > 0)
    {
        std::vector<char> buffer(static_cast<std::size_t>(nLength) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), pFormat, args);
        sText.assign(buffer.data(), static_cast<std::size_t>(nLength));
    }
    va_end(args);
    Write(sText);
}

void GSystemLog::SetObserver(Observer observer)
{
    std::lock_guard<std::recursive_mutex> lock(ObserverMutex());
    TheObserver() = std::move(observer);
}
