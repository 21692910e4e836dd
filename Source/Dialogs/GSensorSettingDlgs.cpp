#include "Dialogs/GSensorSettingDlgs.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"

#include <cmath>

cppstring GSensorSettingDlgs::ValueText(double fValue)
{
    if (!std::isfinite(fValue))
        return QBXResourceStrings::StringValueForKey(L"IDSX_NOT_A_NUMBER");
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral);
}

double GSensorSettingDlgs::ReadValue(GControlHost* pDialog, GControlID nField)
{
    // Text that is no number is no value, which OK refuses.
    return GDialogs::GetInterpretedRealNumber(pDialog, nField, true, true);
}
