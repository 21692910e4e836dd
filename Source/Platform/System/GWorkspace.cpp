/*
 * Opens addresses and files through one replaceable handler, with the desktop's default
 * application as the fallback. Paths are turned into file URIs first, so both kinds pass through
 * OpenURI and an installed handler sees them all. OpenForUser sits on top and turns a failure into
 * a log line and a message box.
 */
#include "Platform/System/GWorkspace.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GHandlerSlot.h"
#include "Platform/Base/GSystemLog.h"

#include <gio/gio.h>

namespace
{
GHandlerSlot<GWorkspace::OpenHandler>& HandlerSlot()
{
    static GHandlerSlot<GWorkspace::OpenHandler> slot;
    return slot;
}

// Writes pError only on failure, and then without a null check, so callers must pass a string.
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
    // The call runs on a local copy, so the handler may replace itself while it runs.
    const OpenHandler handler = HandlerSlot().Get();
    return handler ? handler(sURI, pError) : OpenWithTheDesktop(sURI, pError);
}

bool GWorkspace::OpenPath(const std::string& sPath, std::string* pError)
{
    gchar* pURI = g_filename_to_uri(sPath.c_str(), nullptr, nullptr);
    if (pURI == nullptr)
    {
        *pError = "not an absolute path";
        return false;
    }
    const bool bOpened = OpenURI(pURI, pError);
    g_free(pURI);
    return bOpened;
}

void GWorkspace::SetOpenHandler(OpenHandler handler)
{
    HandlerSlot().Set(std::move(handler));
}

void GWorkspace::OpenForUser(const cppstring& sTarget, bool bIsFile)
{
    std::string sError;
    // Paths take the file name conversion and addresses plain UTF-8, as OpenPath expects the file
    // system's bytes.
    const bool bOpened = bIsFile ? OpenPath(GCodecvtUTF8::WideToFileName(sTarget), &sError)
                                 : OpenURI(GTextUtils::ConvertUTF16WideStringToUTF8String(sTarget), &sError);
    if (bOpened)
        return;
    GSystemLog::Write("*** Could not open " + GTextUtils::ConvertUTF16WideStringToUTF8String(sTarget) + ": " +
                      sError);
    GUtils::MessageBox(GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(L"IDSX_OPEN_URL_ERROR"),
        QBXResourceStrings::StringValueForKey(L"IDSX_OPEN_URL_ERROR_SUB"), sTarget));
}
