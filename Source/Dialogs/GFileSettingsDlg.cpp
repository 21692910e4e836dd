#include "Dialogs/GFileSettingsDlg.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GDocument.h"

bool GFileSettingsDlg::ValidateFileSettings(const SFileSettings& settings)
{
    if (settings.m_bShowGraphMatchOnToolbar && !settings.m_bGraphMatchUseConstant &&
        !settings.m_bGraphMatchUseLinear && !settings.m_bGraphMatchUseQuadratic)
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_MUST_CHECK_A_GRAPH_MATCH_GRAPH_TYPE"));
        return false;
    }
    return true;
}
