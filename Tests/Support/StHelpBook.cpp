/*
 * Lays out a temporary folder of links to the shipped resources plus one real help book folder,
 * then makes TALLYSCOPE_RESOURCES name it; the destructor undoes both, the variable first.
 */
#include "Support/StHelpBook.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <glib.h>

#include <filesystem>
#include <fstream>

StHelpBook::StHelpBook()
{
    namespace fs = std::filesystem;
    // Taken before TALLYSCOPE_RESOURCES is set below, so the links point at the resources in use
    // until then.
    const fs::path shipped = GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OSGetSupportFolder());
    const std::string sBookName = GTextUtils::ConvertUTF16WideStringToUTF8String(
        QBXResourceStrings::StringValueForKey(L"IDSX_MAC_HELP_BOOK"));
    gchar* pFolder = g_dir_make_tmp("tallyscope-help-XXXXXX", nullptr);
    m_sResources = pFolder != nullptr ? pFolder : "";
    g_free(pFolder);
    if (m_sResources.empty())
        return;
    std::error_code error;
    // The shipped book gets no link: through one, the pages written below would land in the
    // shipped folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped, error))
        if (entry.path().filename() != sBookName)
            fs::create_symlink(entry.path(), fs::path(m_sResources) / entry.path().filename(), error);
    m_sBook = m_sResources + "/" + sBookName;
    fs::create_directories(m_sBook, error);
    GHelp::InitHelp();
    for (const auto& [ePage, sPage] : GHelp::gHTMLPageNames)
        if (!sPage.empty())
            std::ofstream(m_sBook + "/" + GTextUtils::ConvertUTF16WideStringToUTF8String(sPage))
                << "<html></html>\n";
    m_pResources = std::make_unique<StEnvironmentVariable>("TALLYSCOPE_RESOURCES", m_sResources);
}

StHelpBook::~StHelpBook()
{
    m_pResources.reset();
    std::error_code error;
    // remove_all deletes the links themselves without following them, so the shipped files stay.
    if (!m_sResources.empty())
        std::filesystem::remove_all(m_sResources, error);
}
