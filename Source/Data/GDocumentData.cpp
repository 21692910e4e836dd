/*
 * Writes the data world into a document stream, settles which version the readers of older forms
 * go by, and gathers object IDs across the document's pages. The version tests rest on
 * m_sFileVersion and m_nCreatorApp. StReadingWrittenBy swaps both for the length of a scope, so
 * tests made meanwhile answer for another program or version.
 */
#include "Objects/GDocument.h"

#include "Base/EAppType.h"
#include "Base/GHostServices.h"
#include "Base/GTextUtils.h"
#include "Base/GVersion.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GMessenger.h"

void GDocument::WriteDataToVODEStream(std::wostream* pOut, bool bWithCells)
{
    // The leave-out message has to come before the write and its counterpart after it, or later
    // writes would go on without cells.
    if (!bWithCells)
        GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kLeaveCellsOutOfDocuments, nullptr);
    GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kWriteYourself, pOut);
    if (!bWithCells)
        GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kWriteCellsInDocuments, nullptr);
}

namespace
{
// The version text this program wrote into every document before its version numbers came above the
// thresholds of the readers of older forms; nothing the readers convert was ever written under it.
const wchar_t* const kVersionBeforeThresholds = L"1.0.0";
} // namespace

cppstring GDocument::GetReadersFileVersion() const
{
    cppstring sVersion = m_sFileVersion;
    // Only this copy is cut at the space, so "1.0.0 x" still matches the old text; the last return
    // gives the stored text whole.
    GTextUtils::UpTo(sVersion, L" ");
    if (m_nCreatorApp == kAppTypeTallyscope && sVersion == kVersionBeforeThresholds)
        return GHostServices::Get().GetApplicationVersion();
    return m_sFileVersion;
}

StReadingWrittenBy::StReadingWrittenBy(GDocument* pDocument)
    : StReadingWrittenBy(pDocument, GHostServices::Get().GetApplicationVersion(), kAppTypeTallyscope)
{
}

StReadingWrittenBy::StReadingWrittenBy(GDocument* pDocument, const cppstring& sVersion, int32_t nCreatorApp)
    : m_pDocument(pDocument)
{
    if (m_pDocument == nullptr)
        return;
    // Both old values are saved before being overwritten, because the destructor puts them back.
    // The document is held by a plain pointer and has to outlive this object.
    m_sVersion = m_pDocument->m_sFileVersion;
    m_nCreatorApp = m_pDocument->m_nCreatorApp;
    m_pDocument->m_sFileVersion = sVersion;
    m_pDocument->m_nCreatorApp = nCreatorApp;
}

StReadingWrittenBy::~StReadingWrittenBy()
{
    if (m_pDocument == nullptr)
        return;
    m_pDocument->m_sFileVersion = m_sVersion;
    m_pDocument->m_nCreatorApp = m_nCreatorApp;
}

bool GDocument::FileVersionOlderThan(const cppstring& sSmallerSibling, const cppstring& sTallyscope,
                                     const cppstring& sSiblingAnalysis) const
{
    const GVersion fileVersion(GetReadersFileVersion());
    const GVersion none;
    // A version equal to a default GVersion is never older, so FileVersionAtLeast then answers
    // true; the same goes for an unlisted creator program.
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
    // Equal versions are not older: against a threshold of 2.1, a file of 2.0 gives true and one
    // of 2.1 false. A threshold equal to a default GVersion switches the test off for that
    // program.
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
