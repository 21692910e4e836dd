// Help pages open from the help book's folder in the resources, through the desktop.
#include "App/Services/GHelp.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/System/GWorkspace.h"

void GHelp::OSDisplayHTMLHelpPage(EHelpPage ePage)
{
    const cppstring sPage = gHTMLPageNames[ePage];
    if (sPage.empty())
    {
        GUtils::MessageBox(
            L"Help page is not available. This is because a developer forgot to add an entry into "
            L"the help map. Please, please: forgiveness.");
        return;
    }
    GSystemLog::Write(L"Loading Help Page: " + sPage);
    const cppstring sPath = GUtils::OSGetSupportFolder() +
                            QBXResourceStrings::StringValueForKey(L"IDSX_MAC_HELP_BOOK") + L"/" + sPage;
    std::string sError;
    // Nothing is shown to the user.
    if (!GWorkspace::OpenPath(GCodecvtUTF8::WideToFileName(sPath), &sError))
        GUtils::Trace(L"AHGotoPage got err...", __FILE__, __func__, __LINE__);
}
