/*
 * Puts application errors, links and colour picking to the user by handing each request to the
 * responder classes.
 */
#include "Base/QBXResourceStrings.h"
#include "Base/SAppError.h"
#include "Dialogs/GDialogs.h"
#include "Platform/Responder/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"

bool GDialogs::OSAppErrorDialog(const SAppError& error)
{
    SAlertRequest request;
    request.m_eStyle = EAlertStyle::kCritical;
    request.m_sTitle = QBXResourceStrings::StringValueForKey(L"IDSX_NON_FATAL_APP_ERROR_TITLE");
    request.m_sMessage = error.m_sMessage;
    request.m_sInformation = error.m_sInformation;
    request.m_vButtons = {QBXResourceStrings::StringValueForKey(L"IDSX_OK"),
                          QBXResourceStrings::StringValueForKey(L"IDSX_NON_FATAL_APP_ERROR_EMAIL_QBX")};
    // Result 1 is matched to the second entry of m_vButtons, so the order of the buttons matters;
    // it opens the report as a file. Any other result just closes the matter.
    if (GAlertResponder::RunAlert(request) == 1)
        OSOpenURL(error.m_sReport, true);
    return true;
}

void GDialogs::OSOpenURL(const cppstring& sURL, bool bIsFile)
{
    GAlertResponder::Open(sURL, bIsFile);
}

bool GDialogs::OSColorPicker(SColor* pColor)
{
    return GDialogResponder::RunColorPicker(pColor);
}
