#include "Dialogs/GFileSettingsDlg.h"

#include "Objects/GDocument.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/TallyscopeTest.h"

using GFileSettingsDlgTest = TallyscopeTest;

TEST_F(GFileSettingsDlgTest, ShownGraphMatchingNeedsAKindOfSection)
{
    int nAlerts = 0;
    GAlertResponder::SetAlertHandler(
        [&nAlerts](const SAlertRequest&)
        {
            ++nAlerts;
            return 0;
        });
    struct Case
    {
        bool bShown, bConstant, bLinear, bQuadratic, bAccepted;
    };
    for (const Case& c : {Case{true, false, false, false, false}, Case{false, false, false, false, true},
                          Case{true, false, false, true, true}, Case{true, true, false, false, true}})
    {
        SFileSettings settings;
        settings.m_bShowGraphMatchOnToolbar = c.bShown;
        settings.m_bGraphMatchUseConstant = c.bConstant;
        settings.m_bGraphMatchUseLinear = c.bLinear;
        settings.m_bGraphMatchUseQuadratic = c.bQuadratic;
        nAlerts = 0;
        EXPECT_EQ(GFileSettingsDlg::ValidateFileSettings(settings), c.bAccepted);
        EXPECT_EQ(nAlerts, c.bAccepted ? 0 : 1);
    }
    GAlertResponder::SetAlertHandler(nullptr);
}
