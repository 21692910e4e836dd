/*
 * Turns data sets and columns into text markup for the clipboard and reads such markup back into
 * the document. Writing is steered by write flags: all are cleared, those of the chosen objects
 * are set, the flagged children of the world write themselves, and a guard sets the flags again.
 * The text holds a file ID, the data sets, a stop element and then the filter sources, and the
 * reader follows that order. Afterwards a cleanup links filters with their columns, and the new
 * objects are found by comparing IDs from before and after.
 */
#include "App/Services/SDataBrowserState.h"
#include "Base/GStWaitCursor.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataFilterSource.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "Data/GQBXData.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <vector>

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

bool Contains(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}

// The data set and everything in it; message 37 to each, as the writers read it.
void SetWriteFlags(GStdObject* pSet, bool bWrite)
{
    pSet->Message(GMsg::kSetWriteFlag, &bWrite);
    for (GStdObject* pChild : pSet->GetChildPtrList())
        pChild->Message(GMsg::kSetWriteFlag, &bWrite);
}

// Every write flag of the data world is set again when the markup is done, however it ends: a flag left
// false would leave its object out of every later save.
class StWriteFlagsRestored
{
public:
    // Keeps a reference, so the world must outlive the guard.
    explicit StWriteFlagsRestored(const GDataWorld& world) : m_World(world) {}
    ~StWriteFlagsRestored()
    {
        for (GStdObject* pSet : m_World.GetChildPtrList())
            SetWriteFlags(pSet, true);
    }
    StWriteFlagsRestored(const StWriteFlagsRestored&) = delete;
    StWriteFlagsRestored& operator=(const StWriteFlagsRestored&) = delete;

private:
    const GDataWorld& m_World;
};

// The sources a paste may make: those that derive columns. Any other element (a device source) is
// passed over, so that pasted text cannot open a device or a file.
bool IsPastableSource(ETagType eTag)
{
    return eTag == kTagCalcColumnSource2 || eTag == kTagHistogramSource || eTag == kTagFFTSource;
}

void ReadPastedSources(GStdObject& server, GFileIO& reader)
{
    for (;;)
    {
        const ETagType eTag = reader.GetNextTag();
        // The end of the stream ends the loop as well as a closing or stop element, so cut-off
        // text cannot keep it running.
        if (eTag == kTagReadEndTag || eTag == kTagReadEndOfStream || eTag == kTagStop)
            return;
        // An element of a permitted kind that the server does not accept is passed over too, just
        // like one of another kind.
        if (IsPastableSource(eTag) && server.ProcessTag(reader, eTag))
            continue;
        GUtils::Trace(L"A paste passes over the element " + reader.GetCurrentTagName(), __FILE__, __func__,
                      __LINE__);
        // Moves the reader past the element, so that the next round starts at the one after it.
        reader.FlushTag(eTag);
    }
}
} // namespace

int64_t GDataWorld::DataObjectsToTextMarkup(const std::vector<uint64_t>& vIDs, cppstring* pMarkup)
{
    std::wostringstream out;
    // The classic locale writes a decimal point and no digit grouping whatever the user's
    // settings. DataObjectsFromTextMarkup sets the same locale on its stream, so numbers read back
    // as written.
    out.imbue(std::locale::classic());
    // The cells keep every digit a saved document keeps.
    out.precision(GDocument::GetFileNumberPrecision());
    {
        const StWriteFlagsRestored restored(*this);
        const GDocument* pDocument = GApplicationServices::Get().GetDocument();
        // Written even without a document, then with empty content, because the reader looks for
        // this element first.
        GFileIO::WriteValueElement(&out, kTagFileIDString,
                                   pDocument != nullptr ? pDocument->m_sFileIDString : cppstring());
        // Flags normally stand at true, as the guard leaves them, so without this step the whole
        // world would be written.
        for (GStdObject* pSet : m_lChildren)
            SetWriteFlags(pSet, false);

        std::vector<uint64_t> vCollected;
        // First pass: whole data sets. IDs of other objects are left for the second pass, and the
        // children are collected so that their sources can be written later.
        for (const uint64_t nID : vIDs)
        {
            GStdObject* pSet = GetChildPtrByID(nID);
            if (dynamic_cast<GDataSet*>(pSet) == nullptr)
                continue;
            SetWriteFlags(pSet, true);
            for (const uint64_t nChildID : pSet->GetChildIDVector())
                vCollected.push_back(nChildID);
        }
        for (const uint64_t nID : vIDs)
        {
            const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
            if (pColumn == nullptr)
                continue;
            // A calculated column travels with the columns its formula reads.
            std::vector<uint64_t> vWith;
            const auto* pSource =
                dynamic_cast<const GCalcColumnSource*>(GetStdObjectPtr(pColumn->m_nDataSourceID));
            if (pColumn->IsCalculatedColumn() &&
                dynamic_cast<const GDataSet*>(pColumn->m_pParent) != nullptr && pSource != nullptr)
                pSource->GetRelativeDependentIDs(&vWith);
            // If column 12 is calculated from 10 and 11, the list becomes 10, 11, 12. These three
            // and their data set are flagged, while the set's other columns stay unflagged unless
            // chosen elsewhere. Columns met twice do no harm: flagging again changes nothing, and
            // the source IDs are made unique below.
            vWith.push_back(nID);
            for (const uint64_t nWithID : vWith)
            {
                vCollected.push_back(nWithID);
                auto* pWith = dynamic_cast<GColumn*>(GetStdObjectPtr(nWithID));
                if (pWith == nullptr || dynamic_cast<GDataSet*>(pWith->m_pParent) == nullptr)
                    continue;
                // The data set's own flag only: message 37 to it would take its other children along.
                bool bWrite = true;
                pWith->Message(GMsg::kSetWriteFlag, &bWrite);
                pWith->m_pParent->m_bWriteFlag = true;
            }
        }

        // Walks the world and not the chosen IDs, so the text keeps the world's order, and a set
        // chosen both whole and through its columns is written once.
        for (GStdObject* pSet : m_lChildren)
        {
            if (pSet->m_bWriteFlag)
                pSet->WriteToVODEStream(&out);
        }
        // Separates the data sets from the sources that follow; the reader goes on to
        // ReadPastedSources after it.
        GFileIO::WriteValueElement(&out, kTagStop, cppstring(L"End of DataSets and Columns"));

        std::vector<uint64_t> vSourceIDs;
        for (const uint64_t nID : vCollected)
        {
            if (const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID)))
                vSourceIDs.push_back(pColumn->m_nDataSourceID);
        }
        // An ID of 0 means the column has no source, so it is dropped before the lookup.
        std::erase(vSourceIDs, uint64_t(0));
        for (const uint64_t nSourceID : GUtils::GetUniqueIDs(vSourceIDs))
        {
            if (auto* pFilter = dynamic_cast<GDataFilterSource*>(GetStdObjectPtr(nSourceID)))
                pFilter->WriteToVODEStream(&out);
        }
    }
    if (pMarkup != nullptr)
        *pMarkup = out.str();
    return 0;
}

// Returns -1 for a null list or when the markup cannot be put on the clipboard. An empty list
// returns 0 and leaves the clipboard as it was.
int64_t GDataWorld::DataObjectsToClipboard(const std::vector<uint64_t>* pIDs)
{
    if (pIDs == nullptr)
        return -1;
    if (pIDs->empty())
        return 0;
    const GStWaitCursor wait;
    cppstring sMarkup;
    DataObjectsToTextMarkup(*pIDs, &sMarkup);
    // The markup goes first; the plain text export is attempted only after it has succeeded.
    if (!OSDataObjectsMarkupToClipboard(sMarkup, true))
        return -1;
    return DataObjectsToTextExport(pIDs);
}

// The return value is 0 both when the method leaves early and when it has pasted, so it does not
// tell a caller whether something was added.
int64_t GDataWorld::DataObjectsFromTextMarkup(const cppstring& sMarkup, const cppstring& sUndoLabel)
{
    const GStWaitCursor wait;
    GApplicationServices& application = GApplicationServices::Get();
    GStdObject* pServer = application.GetSourceServer();
    GDocument* pDocument = application.GetDocument();
    Assert(pServer != nullptr && pDocument != nullptr, __func__, __LINE__);
    if (pServer == nullptr || pDocument == nullptr || sMarkup.empty())
        return 0;
    application.RecordComboUndo(sUndoLabel, true, false);
    SDataBrowserState state;
    GMessenger::AppMessage(GMsg::kGetDataBrowserState, &state);
    // Taken before the first element is read: whatever is not in this list afterwards counts as
    // pasted.
    const std::vector<uint64_t> vBefore = GetDeepChildIDVector();

    // The tracking spans both the data sets and the sources. It ends before the cleanup, which
    // looks columns up by the IDs the filters hold.
    GStdObject::StartDuplicateIDTracking();
    {
        // Markup on the clipboard is this program's own writing, whatever file the document came from.
        StReadingWrittenBy own(pDocument);
        std::wistringstream in(sMarkup);
        in.imbue(std::locale::classic());
        GFileIO reader(&in, 0, cppstring());
        // The data sets, up to the "Stop"; every one is appended as a new data set, never merged. Markup
        // of another writer may lack the file ID: its first element is then read like the others.
        const ETagType eFirst = reader.GetNextTag();
        bool bEnded = eFirst == kTagStop || eFirst == kTagReadEndTag || eFirst == kTagReadEndOfStream;
        // The content of the file ID is read only to move past it; its value is not used.
        if (eFirst == kTagFileIDString)
            reader.GetTagContent(eFirst);
        else if (!bEnded && !pDocument->ProcessTag(reader, eFirst))
            reader.FlushTag(eFirst);
        if (!bEnded)
            pDocument->ReadFromFile(reader);
        // When the text is used up after the data sets, no sources follow and reading them is
        // skipped.
        bEnded = in.eof() || !in.good();
        if (!bEnded)
            ReadPastedSources(*pServer, reader);
    }
    GStdObject::EndDuplicateIDTracking();
    CleanupAfterPaste();

    std::vector<uint64_t> vNew;
    // Compared after the cleanup, so that a binned data set deleted there is not reported as new.
    for (const uint64_t nID : GetDeepChildIDVector())
    {
        if (!Contains(vBefore, nID))
            vNew.push_back(nID);
    }
    for (const uint64_t nID : vNew)
    {
        state.m_vExpandedIDs.push_back(nID);
        state.m_vSelectedIDs.push_back(nID);
        GStdObject* pObject = GetStdObjectPtr(nID);
        if (auto* pSet = dynamic_cast<GDataSet*>(pObject))
        {
            // A pasted set must not count as the latest one, or the name lists would hide it from
            // sorting and hiding while data is being collected.
            pSet->m_bLatest = false;
            pSet->m_bAutoCreated = false;
        }
        else if (auto* pColumn = dynamic_cast<GColumn*>(pObject))
        {
            // A pasted column is the user's, whatever fed the original.
            pColumn->m_bUserCreated = true;
            pColumn->m_bSensorColumn = false;
            pColumn->m_bSensorInputColumn = false;
            pColumn->m_bAllowUserDelete = true;
        }
    }
    // The browser is rebuilt before its state is restored, so that the new objects are there to be
    // expanded and selected.
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &state);
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vNew);
    return 0;
}

// Works on all filters of the source server and all binned sets of the world, not just the pasted
// ones.
void GDataWorld::CleanupAfterPaste()
{
    GApplicationServices& application = GApplicationServices::Get();
    GStdObject* pServer = application.GetSourceServer();
    GDocument* pDocument = application.GetDocument();
    if (pServer == nullptr || pDocument == nullptr)
        return;
    for (GStdObject* pChild : pServer->GetChildPtrList())
    {
        auto* pFilter = dynamic_cast<GDataFilterSource*>(pChild);
        if (pFilter == nullptr)
            continue;
        pFilter->InitSource();
        for (uint64_t nID : pFilter->GetOutputIDs())
        {
            if (auto* pOutput = dynamic_cast<GQBXData*>(GetStdObjectPtr(nID)))
            {
                // Links run both ways: an output names the filter as its source and listens to it,
                // and below the filter listens to its inputs.
                pOutput->m_nDataSourceID = pFilter->GetID();
                pFilter->RegisterListener(nID);
            }
        }
        for (uint64_t nID : pFilter->GetInputIDs())
        {
            if (auto* pInput = dynamic_cast<GQBXData*>(GetStdObjectPtr(nID)))
                pInput->RegisterListener(pFilter->GetID());
        }
    }
    // Collected first and deleted afterwards, because deleting inside the walk would change the
    // children being walked.
    std::vector<uint64_t> vOrphans;
    for (GStdObject* pChild : GetChildPtrList())
    {
        const auto* pSet = dynamic_cast<const GDataSet*>(pChild);
        if (pSet == nullptr || !(pSet->m_bHistogram || pSet->m_bFFT))
            continue;
        const EStdObjectType eGraph =
            pSet->m_bHistogram ? kStdObjectTypePageGraphHistogram : kStdObjectTypePageGraphFFT;
        bool bShown = false;
        // The flag is tested first, so once one graph is found to show the set no further graph is
        // asked.
        for (GStdObject* pObject : pDocument->GetDeepListOfChildPtrsByType(eGraph))
            bShown = bShown || GPageServices::Get().GetBinnedDataSetID(pObject->GetID()) == pSet->GetID();
        if (!bShown)
            vOrphans.push_back(pSet->GetID());
    }
    for (uint64_t nID : vOrphans)
        DeleteObject(this, nID);
}
