/*
 * Hands three dialog services on to other objects: errors go to the host services, colour picking
 * to the dialog responder, and URLs or files to the alert responder after a check of their text.
 */
#include "Base/GHostServices.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SAppError.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/UI/QBXStringConversion.h"

#include <glib.h>

#include <optional>
#include <string>

bool GDialogs::OSAppErrorDialog(const SAppError& error)
{
    GHostServices::Get().ShowAppError(error);
    return true;
}

void GDialogs::OSOpenURL(const cppstring& sURL, bool bIsFile)
{
    // Every failure is told to the user; the two traces name the step.
    bool bOpened = false;
    if (!sURL.empty())
    {
        // The UTF-8 form serves only the checks here; the responder is given the original string.
        const std::optional<std::string> sUTF8 = QBXStringConversion::stringWithCppString(sURL);
        if (!sUTF8)
            GUtils::Trace(L"*** OSOpenURL failed to create URL string.", __FILE__, __func__, __LINE__);
        else if (bIsFile && !g_path_is_absolute(sUTF8->c_str()))
            GUtils::Trace(L"*** OSOpenURL failed to create URL.", __FILE__, __func__, __LINE__);
        else
        {
            GAlertResponder::Open(sURL, bIsFile);
            // Set once the request is handed over, which keeps the message below from showing.
            bOpened = true;
        }
    }
    // An empty sURL also ends here, without a trace, since neither check ran.
    if (!bOpened)
        GUtils::MessageBox(GTextUtils::StringReplace(
            QBXResourceStrings::StringValueForKey(L"IDSX_OPEN_URL_ERROR"),
            QBXResourceStrings::StringValueForKey(L"IDSX_OPEN_URL_ERROR_SUB"), sURL, L"", L""));
}

bool GDialogs::OSColorPicker(SColor* pColor)
{
    return GDialogResponder::RunColorPicker(pColor);
}
