// Help pages open from the help book's folder in the resources, through the desktop; a page this copy does
// not include is told to the user.
#include "App/Services/GHelp.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/System/GWorkspace.h"

#include <filesystem>
#include <system_error>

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
    const std::string sFile = GCodecvtUTF8::WideToFileName(sPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(sFile, error))
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_HELP_PAGE_NOT_INCLUDED"));
        return;
    }
    std::string sError;
    if (!GWorkspace::OpenPath(sFile, &sError))
        GUtils::Trace(L"AHGotoPage got err...", __FILE__, __func__, __LINE__);
}
