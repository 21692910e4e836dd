/*
 * Keeps one process-wide pointer to the host that answers for the application, and supplies the
 * default answers used while none is set. Callers go through Get, which reads the pointer on every
 * call, so a later Set takes effect at the next Get. A derived host overrides what it can answer
 * itself and inherits the rest, down to the progress calls that do nothing.
 */
#include "Base/GHostServices.h"

#include "Base/QBXResourceStrings.h"
#include "Base/SAppError.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Base/GSystemLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
std::atomic<GHostServices*> gpHost{nullptr};
} // namespace

GHostServices::~GHostServices() = default;

GHostServices& GHostServices::Default()
{
    static GHostServices host;
    return host;
}

GHostServices& GHostServices::Get()
{
    GHostServices* pHost = gpHost.load(std::memory_order_acquire);
    return pHost != nullptr ? *pHost : Default();
}

void GHostServices::Set(GHostServices* pHost)
{
    // The release store pairs with the acquire load in Get, so a thread that sees the pointer also
    // sees the host fully built. The host is not owned here and must outlive its use.
    gpHost.store(pHost, std::memory_order_release);
}

bool GHostServices::IsApplicationRunning() const
{
    return false;
}

cppstring GHostServices::GetApplicationName() const
{
    return L"Tallyscope";
}

cppstring GHostServices::GetApplicationVersion() const
{
    return cppstring();
}

const std::locale& GHostServices::GetNumberLocale() const
{
    return std::locale::classic();
}

wchar_t GHostServices::GetDecimalPointChar() const
{
    return L'.';
}

bool GHostServices::IsPlatformWindows() const
{
    return false;
}

bool GHostServices::IsLargeText() const
{
    return false;
}

bool GHostServices::IsColorFamilySame() const
{
    return true;
}

void GHostServices::SetDeviceLibraryTraceThreshold(int32_t /*nThreshold*/)
{
}

void GHostServices::ShowAppError(const SAppError& error)
{
    SAlertRequest request;
    request.m_eStyle = EAlertStyle::kCritical;
    request.m_sTitle = QBXResourceStrings::StringValueForKey(L"IDSX_NON_FATAL_APP_ERROR_TITLE");
    request.m_sMessage = error.m_sMessage;
    request.m_sInformation = error.m_sInformation;
    request.m_vButtons = {QBXResourceStrings::StringValueForKey(L"IDSX_OK"),
                          QBXResourceStrings::StringValueForKey(L"IDSX_NON_FATAL_APP_ERROR_EMAIL_QBX")};
    // The result 1 is the position of the second button counted from 0, so the order of m_vButtons
    // matters here.
    if (GAlertResponder::RunAlert(request) == 1)
        OpenURL(error.m_sReport, true);
}

void GHostServices::OpenURL(const cppstring& sURL, bool bIsFile)
{
    if (!sURL.empty())
        GAlertResponder::Open(sURL, bIsFile);
}

void GHostServices::TraceObjectTree()
{
}

void GHostServices::EmergencyExit()
{
    GSystemLog::Write(std::string("*** Application has fatal error -- exiting now."));
    // std::_Exit need not flush the C streams, so buffered output is written out first.
    std::fflush(nullptr);
    // Other threads may still run: no static destructors, no exit handlers.
    std::_Exit(1);
}

GProgressMonitor* GHostServices::CreateProgressMonitor(const cppstring& /*sInformation*/,
                                                       uint32_t /*nMaximum*/)
{
    return nullptr;
}

void GHostServices::UpdateProgressMonitor(GProgressMonitor* /*pMonitor*/, uint32_t /*nProgress*/,
                                          const cppstring& /*sStatus*/)
{
}

void GHostServices::DestroyProgressMonitor(GProgressMonitor* /*pMonitor*/)
{
}
