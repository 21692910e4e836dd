// The document's platform half: the document window's title. The edited mark is a leading "*" while
// changes are unsaved; the window has no represented file.
#include "Objects/GDocument.h"

#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Base/QBXResourceStrings.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

namespace
{
cppstring LastPathComponent(const cppstring& sPath)
{
    const size_t nSlash = sPath.find_last_of(L'/');
    return nSlash == cppstring::npos ? sPath : cppstring(sPath.substr(nSlash + 1));
}
} // namespace

bool GDocument::OSInitialize()
{
    OSSetFileName(QBXResourceStrings::StringValueForKey(L"IDSX_BLANK"));
    OSUpdateUserFileNameDisplay();
    return true;
}

void GDocument::OSSetFileName(const cppstring& sName)
{
    const std::shared_ptr<MCWindowController>& pController =
        TallyscopeAppController::appController().mainWindowController();
    if (!pController)
        return;
    pController->setTitle(sName.empty() ? QBXResourceStrings::StringValueForKey(L"IDSX_FILE_DEFAULT_NAME")
                                        : LastPathComponent(sName));
}

void GDocument::OSUpdateUserFileNameDisplay()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pMainWindow == nullptr || !pBrain->m_pMainWindow->m_pWindowController)
        return;
    MCWindowController& controller = *pBrain->m_pMainWindow->m_pWindowController;
    controller.setTitle(m_FileRef.OSIsFileExists()
                            ? m_FileRef.GetFileName()
                            : QBXResourceStrings::StringValueForKey(L"IDSX_FILE_DEFAULT_NAME"));
    controller.setDocumentEdited(m_bDirty);
}
