/*
 * Keeps the main window's title, represented file and edited mark in step with the document, and
 * does nothing while there is no main window.
 */
#include "Objects/GDocument.h"

#include "App/GMainWindow.h"
#include "Base/QBXResourceStrings.h"

// The title bar is the headless main window's: the document leaves its title, represented file and edited
// mark there.

bool GDocument::OSInitialize()
{
    m_sFileName = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK");
    OSUpdateUserFileNameDisplay();
    return true;
}

void GDocument::OSSetFileName(const cppstring& sFileName)
{
    GMainWindow* pWindow = GMainWindow::GetMainWindowObject();
    if (pWindow == nullptr)
        return;
    // "/a/b.txt" gives "b.txt", a name without a slash is used whole, and "/a/" leaves nothing, so
    // the default name is shown.
    const std::size_t nSlash = sFileName.find_last_of(L'/');
    const cppstring sLast(nSlash == cppstring::npos ? std::wstring(sFileName) : sFileName.substr(nSlash + 1));
    pWindow->m_sTitle =
        sLast.empty() ? QBXResourceStrings::StringValueForKey(L"IDSX_FILE_DEFAULT_NAME") : sLast;
}

void GDocument::OSUpdateUserFileNameDisplay()
{
    GMainWindow* pWindow = GMainWindow::GetMainWindowObject();
    if (pWindow == nullptr)
        return;
    // The title comes from m_FileRef, not m_sFileName, and only while the file exists on disk;
    // this replaces a title set by OSSetFileName.
    if (!m_FileRef.GetFilePath().empty() && m_FileRef.OSIsFileExists())
    {
        pWindow->m_sRepresentedFile = m_FileRef.GetFilePath();
        pWindow->m_sTitle = m_FileRef.GetFileName();
    }
    else
    {
        pWindow->m_sRepresentedFile.clear();
        pWindow->m_sTitle = QBXResourceStrings::StringValueForKey(L"IDSX_FILE_DEFAULT_NAME");
    }
    pWindow->m_bDocumentEdited = m_bDirty;
}
