#include "Objects/GDocument.h"

#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GVersion.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GMessenger.h"

void GDocument::WriteDataToVODEStream(std::wostream* pOut, bool bWithCells)
{
    if (!bWithCells)
        GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kLeaveCellsOutOfDocuments, nullptr);
    GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kWriteYourself, pOut);
    if (!bWithCells)
        GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kWriteCellsInDocuments, nullptr);
}

bool GDocument::FileVersionOlderThan(const cppstring& sSmallerSibling, const cppstring& sTallyscope,
                                     const cppstring& sSiblingAnalysis) const
{
    const GVersion fileVersion(m_sFileVersion);
    const GVersion none;
    if (fileVersion == none)
        return false;
    const cppstring* pThreshold = nullptr;
    switch (m_nCreatorApp)
    {
    case kAppTypeSmallerSibling:
        pThreshold = &sSmallerSibling;
        break;
    case kAppTypeTallyscope:
        pThreshold = &sTallyscope;
        break;
    case kAppTypeSiblingAnalysis:
        pThreshold = &sSiblingAnalysis;
        break;
    default:
        return false;
    }
    const GVersion threshold(*pThreshold);
    return !(threshold == none) && threshold > fileVersion;
}

bool GDocument::FileVersionAtLeast(const cppstring& sSmallerSibling, const cppstring& sTallyscope,
                                   const cppstring& sSiblingAnalysis) const
{
    return !FileVersionOlderThan(sSmallerSibling, sTallyscope, sSiblingAnalysis);
}

GDocument::EFileSaveContext GDocument::GetCurrentSaveContext()
{
    const GDocument* pDocument = GetCurrentDocument();
    return pDocument != nullptr ? pDocument->m_nSaveContext : kSaveContextSave;
}

std::vector<uint64_t> GDocument::GetDeepOfType(EStdObjectType eType) const
{
    std::vector<uint64_t> vIDs;
    for (const GStdObject* pPage : m_lChildren)
    {
        const std::vector<uint64_t> vOfPage = GPageServices::Get().GetObjectIDsOfType(pPage->GetID(), eType);
        vIDs.insert(vIDs.end(), vOfPage.begin(), vOfPage.end());
    }
    return vIDs;
}
