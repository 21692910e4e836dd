#include "Objects/GDocument.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GVersion.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GMessenger.h"

bool GDocument::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagDataSet:
    {
        auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
        if (pWorld == nullptr)
            return false;
        auto* pSet = new GDataSet(pWorld);
        pSet->ReadFromFile(reader);
        pWorld->AddNewDataSet(pSet);
        return true;
    }
    case kTagCreatorApp:
        m_nCreatorApp = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagVersion:
        m_sFileVersion = reader.GetTagContent(eTag);
        return true;
    case kTagFileIDString:
        m_sFileIDString = reader.GetTagContent(eTag);
        return true;
    default:
        return GStdObject::ProcessTag(reader, eTag);
    }
}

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
