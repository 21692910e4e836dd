// The file panels of the file reference: they run through the panel responder, which scripts them in
// tests and shows the toolkit's panels otherwise.
#include "FileFormat/GFileRef.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/FileExtensions.h"
#include "Platform/Responder/GPanelResponder.h"

#include <optional>
#include <vector>

namespace
{
// The path the save panel saves at for a chosen one.
cppstring WithSaveExtension(const cppstring& sPath, EFileType eFileType)
{
    // OSUserPutNewFile builds the panel's list by this same rule, so the two must change together.
    const std::vector<cppstring> vAllowed = eFileType == kFileTypeDocument
                                                ? std::vector<cppstring>{L"vavu"}
                                                : FileExtensions::arrayWithFileType(eFileType);
    // Without a known extension there is nothing to add, and vAllowed[0] below would read past the
    // end.
    if (vAllowed.empty())
        return sPath;
    // Only the file name is searched, so a dot in a folder's name is not taken for the start of an
    // extension.
    const cppstring sName = GTextUtils::GetFileNameAndExtension(sPath);
    const std::size_t nDot = sName.rfind(L'.');
    // A leading dot names a hidden file, not an extension.
    const cppstring sExtension =
        nDot == cppstring::npos || nDot == 0 ? cppstring() : GUtils::ToLower(sName.substr(nDot + 1));
    // Text and CSV files keep whatever extension the user typed: "run.dat" stays as it is, and
    // only a bare "run" gets the first allowed one.
    const bool bOthersAllowed = eFileType == kFileTypeText || eFileType == kFileTypeCSV;
    if (bOthersAllowed)
        return sExtension.empty() ? cppstring(sPath + L"." + vAllowed[0]) : sPath;
    for (const cppstring& sAllowed : vAllowed)
    {
        if (GUtils::ToLower(sAllowed) == sExtension)
            return sPath;
    }
    // A foreign extension stays as part of the name: "gel.txt" saved as a document becomes
    // "gel.txt.vavu", while "gel.VAVU" was already returned unchanged above.
    return sPath + L"." + vAllowed[0];
}

bool RunOpenPanel(const cppstring& sStartFolder, GFileRef* pFileRef, const cppstring& sTitle,
                  EFileType eFileType)
{
    SPanelRequest request;
    request.m_eKind = EPanelKind::kOpenFile;
    request.m_sTitle = sTitle;
    request.m_sStartFolder = sStartFolder;
    request.m_vExtensions = FileExtensions::arrayWithFileType(eFileType);
    const std::optional<cppstring> sChosen = GPanelResponder::RunPanel(request);
    // Without a choice the caller's reference keeps its old path.
    if (!sChosen || pFileRef == nullptr)
        return false;
    pFileRef->Assign(*sChosen);
    return true;
}
} // namespace

bool GFileRef::OSUserSelectFile(const cppstring& sStartFolder, GFileRef* pFileRef, const cppstring& sTitle,
                                EFileType eFileType)
{
    return RunOpenPanel(sStartFolder, pFileRef, sTitle, eFileType);
}

bool GFileRef::OSUserSelectTallyscopeFile(const cppstring& sStartFolder, GFileRef* pFileRef,
                                          const cppstring& sTitle, EFileType eFileType)
{
    return RunOpenPanel(sStartFolder, pFileRef, sTitle, eFileType);
}

bool GFileRef::OSUserPutNewFile(const cppstring& sStartFolder, EFileType eFileType, GFileRef* pFileRef,
                                const cppstring* pTitle)
{
    // Tested before the panel runs, because the reference's present path supplies the proposed
    // name and folder.
    if (pFileRef == nullptr)
        return false;
    SPanelRequest request;
    request.m_eKind = EPanelKind::kSaveFile;
    request.m_sTitle = pTitle != nullptr ? *pTitle : cppstring();
    request.m_vExtensions = eFileType == kFileTypeDocument ? std::vector<cppstring>{L"vavu"}
                                                           : FileExtensions::arrayWithFileType(eFileType);
    // Lets the panel work out the path that a choice will really be saved at. The type is captured
    // by value, so the function does not depend on this call's parameter.
    request.m_FinalPath = [eFileType](const cppstring& sChosen)
    { return WithSaveExtension(sChosen, eFileType); };
    // A file that already has a path is offered under its own name and folder. Stationery is
    // treated like a file without a path, so the default name is proposed instead of the
    // stationery's own.
    if (!pFileRef->GetFilePath().empty() && !pFileRef->m_bIsStationery)
    {
        request.m_sProposedName = pFileRef->GetFileName();
        request.m_sStartFolder = pFileRef->GetFileFolder();
    }
    else
    {
        request.m_sProposedName =
            WithSaveExtension(QBXResourceStrings::StringValueForKey(L"IDSX_FILE_DEFAULT_NAME"), eFileType);
        request.m_sStartFolder = sStartFolder;
    }
    const std::optional<cppstring> sChosen = GPanelResponder::RunPanel(request);
    if (!sChosen)
        return false;
    // Applying the function to a path that already has its extension changes nothing: "gel"
    // becomes "gel.vavu", and "gel.vavu" stays.
    pFileRef->Assign(request.m_FinalPath(*sChosen));
    return true;
}

bool GFileRef::OSUserSelectDirectory(GFileRef* pFileRef)
{
    SPanelRequest request;
    request.m_eKind = EPanelKind::kChooseFolder;
    const std::optional<cppstring> sChosen = GPanelResponder::RunPanel(request);
    if (!sChosen || pFileRef == nullptr)
        return false;
    // The stored folder path ends in a slash: "/home/data" becomes "/home/data/", and "/" stays.
    // The test for empty must come first, as back() is undefined on an empty string.
    cppstring sFolder = *sChosen;
    if (sFolder.empty() || sFolder.back() != L'/')
        sFolder += L'/';
    pFileRef->Assign(sFolder);
    return true;
}
