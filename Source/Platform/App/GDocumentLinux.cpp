// The document's platform half: the document window's title. The edited mark is a leading "*" while
// changes are unsaved; the window has no represented file. The headless main window object keeps what the
// title bar shows as well.
#include "Objects/GDocument.h"

#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/UI/GShellServices.h"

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
    m_sFileName = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK");
    OSSetFileName(m_sFileName);
    OSUpdateUserFileNameDisplay();
    return true;
}

void GDocument::OSSetFileName(const cppstring& sName)
{
    const cppstring sLast = LastPathComponent(sName);
    const cppstring sTitle =
        sLast.empty() ? QBXResourceStrings::StringValueForKey(L"IDSX_FILE_DEFAULT_NAME") : sLast;
    if (GMainWindow* pWindow = GMainWindow::GetMainWindowObject())
        pWindow->m_sTitle = sTitle;
    GShellServices::Get().SetTitle(sTitle);
}

void GDocument::OSUpdateUserFileNameDisplay()
{
    GMainWindow* pWindow = GMainWindow::GetMainWindowObject();
    if (pWindow == nullptr)
        return;
    const bool bExists = !m_FileRef.GetFilePath().empty() && m_FileRef.OSIsFileExists();
    pWindow->m_sRepresentedFile = bExists ? m_FileRef.GetFilePath() : cppstring();
    pWindow->m_sTitle =
        bExists ? m_FileRef.GetFileName() : QBXResourceStrings::StringValueForKey(L"IDSX_FILE_DEFAULT_NAME");
    pWindow->m_bDocumentEdited = m_bDirty;
    if (pWindow->m_pWindowController)
    {
        GShellServices::Get().SetTitle(pWindow->m_sTitle);
        GShellServices::Get().SetDocumentEdited(m_bDirty);
    }
}

void GDocument::OSOnFilePrint(bool bAskForOptions)
{
    if (bAskForOptions && !OnFilePrintOptions())
        return;
    // Every page on a sheet of its own, in page order.
    if (!GShellServices::Get().PrintDocument(this))
        GUtils::Trace(L"The document could not be printed", __FILE__, __func__, __LINE__);
}
