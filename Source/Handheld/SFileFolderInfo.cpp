/*
 * Reduces a folder listing to names; an entry with both type bits is added once, and one with
 * neither is left out.
 */
#include "Handheld/SFileFolderInfo.h"

std::vector<cppstring> SFileFolderInfo::GetFileOrFolderNames(const std::vector<SFileFolderInfo>& vList,
                                                             bool bFiles, bool bFolders)
{
    std::vector<cppstring> vNames;
    for (const SFileFolderInfo& info : vList)
        if ((bFolders && (info.m_nAttributes & kAttributeFolder) != 0) ||
            (bFiles && (info.m_nAttributes & kAttributeFile) != 0))
            vNames.push_back(info.m_sName);
    return vNames;
}
