#include "Platform/System/GWorkspace.h"

#include <gio/gio.h>

#include <mutex>

namespace
{
std::mutex gHandlerMutex;

GWorkspace::OpenHandler& TheHandler()
{
    static GWorkspace::OpenHandler handler;
    return handler;
}

bool OpenWithTheDesktop(const std::string& sURI, std::string* pError)
{
    GError* pGError = nullptr;
    if (g_app_info_launch_default_for_uri(sURI.c_str(), nullptr, &pGError))
        return true;
    *pError = pGError != nullptr && pGError->message != nullptr ? pGError->message : "unknown error";
    g_clear_error(&pGError);
    return false;
}
} // namespace

bool GWorkspace::OpenURI(const std::string& sURI, std::string* pError)
{
    OpenHandler handler;
    {
        std::lock_guard<std::mutex> lock(gHandlerMutex);
        handler = TheHandler();
    }
    return handler ? handler(sURI, pError) : OpenWithTheDesktop(sURI, pError);
}

void GWorkspace::SetOpenHandler(OpenHandler handler)
{
    std::lock_guard<std::mutex> lock(gHandlerMutex);
    TheHandler() = std::move(handler);
}
