#include "Dialogs/GSensorSettingDlgs.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/GDialogs.h"

#include <cmath>

cppstring GSensorSettingDlgs::ValueText(double fValue)
{
    if (!std::isfinite(fValue))
        return QBXResourceStrings::StringValueForKey(L"IDSX_NOT_A_NUMBER");
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral);
}

double GSensorSettingDlgs::ReadValue(GControlHost* pDialog, GControlID nField)
{
    cppstring sText;
    GDialogs::OSGetControlText(pDialog, nField, &sText);
    return GTextUtils::CPPStringToReal(sText);
}
