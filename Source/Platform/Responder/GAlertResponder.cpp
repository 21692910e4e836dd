/*
 * Passes alerts and requests to open a path to handlers that can be replaced at run time. One
 * mutex guards both handlers; a call copies its handler under the lock and runs the copy after
 * releasing it, so a handler may install another or raise a further alert without deadlock.
 * Without an alert handler the text goes to stderr, and without an open handler nothing happens.
 */
#include "Platform/Responder/GAlertResponder.h"

#include "Base/GTextUtils.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace
{
std::mutex& HandlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

GAlertResponder::AlertHandler& TheAlertHandler()
{
    static GAlertResponder::AlertHandler handler;
    return handler;
}

GAlertResponder::OpenHandler& TheOpenHandler()
{
    static GAlertResponder::OpenHandler handler;
    return handler;
}

// A count and not a flag: when an alert opened from within another closes, the depth falls from 2
// to 1 and a dialog still counts as showing.
std::atomic<int> gnModalDepth{0};

int PrintAlert(const SAlertRequest& request)
{
    std::string sText;
    if (!request.m_sTitle.empty())
        sText += GTextUtils::ConvertUTF16WideStringToUTF8String(request.m_sTitle) + ": ";
    sText += GTextUtils::ConvertUTF16WideStringToUTF8String(request.m_sMessage);
    if (!request.m_sInformation.empty())
        sText += "\n" + GTextUtils::ConvertUTF16WideStringToUTF8String(request.m_sInformation);
    // The text is passed as an argument, so a percent sign in it is not read as a format.
    std::fprintf(stderr, "%s\n", sText.c_str());
    return 0;
}
} // namespace

void GAlertResponder::SetAlertHandler(AlertHandler handler)
{
    std::lock_guard<std::mutex> lock(HandlerMutex());
    TheAlertHandler() = std::move(handler);
}

void GAlertResponder::SetOpenHandler(OpenHandler handler)
{
    std::lock_guard<std::mutex> lock(HandlerMutex());
    TheOpenHandler() = std::move(handler);
}

int GAlertResponder::RunAlert(const SAlertRequest& request)
{
    AlertHandler handler;
    {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        handler = TheAlertHandler();
    }
    // Lives until RunAlert returns, so the depth is lowered even when the handler throws.
    struct StModal
    {
        StModal() { ++gnModalDepth; }
        ~StModal() { --gnModalDepth; }
    } modal;
    const int nChoice = handler ? handler(request) : PrintAlert(request);
    // An answer outside the buttons counts as the default button.
    if (nChoice < 0 || static_cast<std::size_t>(nChoice) >= request.m_vButtons.size())
        return 0;
    return nChoice;
}

void GAlertResponder::Open(const cppstring& sPath, bool bIsFile)
{
    OpenHandler handler;
    {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        handler = TheOpenHandler();
    }
    if (handler)
        handler(sPath, bIsFile);
}

bool GAlertResponder::IsShowingModalDialog()
{
    return gnModalDepth.load() > 0;
}
