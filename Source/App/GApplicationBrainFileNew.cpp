// File New, the preferences and autoscale commands, and putting imported and newly arrived columns on graphs.
#include "App/GApplicationBrain.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/GDSInterface.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"

#include <algorithm>

namespace
{
// Starts a new document and puts columns on Cartesian graphs, trying existing graphs before making
// new ones. File New settles running collection and unsaved work before it clears anything, then
// works largely through Message, which carries each step to the other core objects. The graphing
// methods take object IDs and look each one up just before use. A null test follows the asserts on
// core objects, so the methods return even if an assert lets the code run on.
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage = L"")
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, pMessage);
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// An ID that belongs to another kind of object comes back as null through the dynamic_cast, so
// callers test the result.
GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

GUIGraph2D* GraphOf(uint64_t nID)
{
    return dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID));
}

// The answers of the save question.
enum ESaveAnswer : int32_t
{
    kAnswerSave = 0,
    kAnswerDontSave = 1,
    kAnswerCancel = 2,
};

// Levels of EnsureColumnsAreGraphed's match: 0 a trace of the column's name and units against a base of
// the base's; 1 a trace of its units against such a base; 2 a graph without base.
bool GraphMatches(GUIGraph2D& graph, int nLevel, GColumn& base, GColumn& column, bool* pbRightAxis)
{
    *pbRightAxis = false;
    GColumn* pGraphBase = ColumnOf(graph.GetBaseColumnID());
    if (nLevel == 2)
        return pGraphBase == nullptr;
    // Bases are compared by name and units, not by ID, so a column of a new data set can join a
    // graph that shows an earlier set.
    if (pGraphBase == nullptr || pGraphBase->GetNameWithUnits() != base.GetNameWithUnits())
        return false;
    for (const uint64_t nTraceID : graph.GetTraceIDs(false))
    {
        GColumn* pTrace = ColumnOf(nTraceID);
        if (pTrace == nullptr)
            continue;
        // With a trace Force in N on the graph, another Force in N matches at level 0; Tension in
        // N fails there and matches at level 1.
        const bool bMatch = nLevel == 0 ? pTrace->GetNameWithUnits() == column.GetNameWithUnits()
                                        : pTrace->GetUnits() == column.GetUnits();
        if (bMatch)
        {
            *pbRightAxis = graph.IsRightYAxisTraceID(static_cast<unsigned long>(nTraceID));
            return true;
        }
    }
    return false;
}
} // namespace

// The order lets the user back out: the collection question, then the save question, and clearing
// only after both. A startup file chosen for File New is opened; without one, or if opening it
// fails, an empty document with a new experiment is built. The steps after that serve both cases.
void GApplicationBrain::OnFileNew()
{
    Assert(m_pDocument != nullptr && m_pPreferences != nullptr, __func__, __LINE__);
    if (m_pDocument == nullptr || m_pPreferences == nullptr)
        return;
    bool bCollecting = false;
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kIsCollecting, &bCollecting);
    if (bCollecting)
    {
        if (!GUtils::YesNo(Text(L"IDSX_STOP_COLLECTION_FILENEW")))
            return;
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kStopCollection, nullptr);
    }
    GDSInterface::SharedInterface()->UpdateSessionInfo();
    // The window position goes into the page that is current now, before the document's pages are
    // cleared or replaced.
    if (GPage* pPage = GetCurrentPage(); pPage != nullptr && GetReplayWindow() != nullptr)
        pPage->m_ReplayWindowRect = GetReplayWindow()->GetWindowPosition();
    const bool bStartupCase = m_pPreferences->m_bStartupFile && m_pPreferences->m_bStartupFileForFileNew;

    if (m_pDocument->m_bDirty)
    {
        switch (GDialogs::OSSaveDontCancelDialog(m_pDocument->GetUserFileName(), false))
        {
        case kAnswerSave:
        {
            // Saving in place needs a name, a path and a document that is not stationery.
            // Stationery goes to SaveFileAs, since saving in place would write the new work over
            // it.
            const bool bInPlace = !m_pDocument->m_sFileName.empty() &&
                                  !m_pDocument->m_FileRef.GetFilePath().empty() &&
                                  !m_pDocument->m_bStationery;
            const bool bSaved = bInPlace
                                    ? m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false,
                                                                     nullptr, cppstring(), true, true)
                                    : m_pDocument->SaveFileAs(GDocument::kSaveContextSave, kFileTypeDocument,
                                                              nullptr, cppstring(), true);
            // The work stays unless it was saved.
            if (!bSaved)
                return;
            // Reached only after a successful save; the return above leaves the autosave file in
            // place for the unsaved work.
            DeleteAutoSaveFile();
            break;
        }
        case kAnswerDontSave:
            m_pDocument->SetDirty(false);
            DeleteAutoSaveFile();
            break;
        default:
            return;
        }
    }

    Message(GMsg::kHideAllSensorSetups, nullptr);
    if (m_pRUDBrain != nullptr)
    {
        // Acquisition is stopped before the document it works with is cleared or replaced.
        m_pRUDBrain->StopEverything();
        if (GCollectionRecord* pRecord = m_pRUDBrain->GetCollectionRecord(true))
            pRecord->m_bFastStart = false;
    }
    m_pDocument->m_bForceAutomatic = true;

    bool bOpened = false;
    if (bStartupCase)
    {
        if (!m_pPreferences->m_bStartupFileReadOnly)
            m_pDocument->m_bForceAutomatic = false;
        // Stays set through the reading or clearing and the making of the new experiment. A return
        // added in between would leave it set.
        m_bReadingFile = true;
        GFileRef startupFile(m_pPreferences->m_StartupFileRef);
        bOpened = Message(GMsg::kOpenStartupFile, &startupFile) != -1;
    }
    else
        m_bReadingFile = true;
    if (!bOpened)
    {
        // The document needs its page before kNewExperiment asks it for default objects.
        // kDocumentNotChanged comes last, so that it covers the objects just made.
        m_pDocument->ClearCurrentFile();
        m_pDocument->CreateDummyFirstPage();
        Message(GMsg::kNewExperiment, nullptr);
        Message(GMsg::kDocumentNotChanged, nullptr);
        m_pDocument->m_nCreatorApp = kAppTypeTallyscope;
        m_pDocument->m_bForceAutomatic = true;
        m_pDocument->m_sApplicationBuildDateTime = GTimeUtils::GetBuildDateTimeText();
    }
    m_bReadingFile = false;
    // A writable startup file keeps its name and reference, so a later save can go back into it.
    // Otherwise the reference is cleared, which makes the in-place test above fail, and the next
    // File New with unsaved work goes to SaveFileAs.
    if (!bStartupCase || m_pPreferences->m_bStartupFileReadOnly)
    {
        m_pDocument->m_sFileName = Text(L"IDSX_BLANK");
        m_pDocument->OSSetFileName(m_pDocument->m_sFileName);
        m_pDocument->m_FileRef.Clear();
    }
    m_pDocument->m_bOpenedAtStartup = true;
    m_pDocument->CreateNewSessionInfo(false);
    m_pDocument->OSUpdateUserFileNameDisplay();
    m_pDocument->m_sFileIDString = GUtils::GetUniqueIDString();
    m_pDocument->SetMathConstantPI();
    m_pDocument->m_sAbsoluteVersion = Text(L"IDSX_ABSOLUTE_FILE_VERSION");
    GGeoDataUtils::SetGlobalGeoDisplayType(kGeoDisplayDecimalDegrees, false, false);
    if (m_pRUDBrain != nullptr)
        m_pRUDBrain->StartOpenAutoIDFileTimer(kOpenAutoIDFileDelayMs);
    m_pDocument->UseEntireWindow();
    Message(GMsg::kUpdateDisplays, nullptr);
}

void GApplicationBrain::OnFileUserPreferences()
{
    Assert(m_pPreferences != nullptr, __func__, __LINE__);
    if (m_pPreferences == nullptr || !GDialogs::OSPreferencesDialog(m_pPreferences))
        return;
    m_pPreferences->WriteApplicationPrefs();
    GUtils::OSSetCurrentDirectory(m_pPreferences->m_DefaultFolderRef);
    Message(GMsg::kLiveReadoutPrefChanged, nullptr);
}

void GApplicationBrain::OnDataServices()
{
    GDialogs::OSDataServicesDialog();
    if (m_pPreferences != nullptr)
        m_pPreferences->WriteApplicationPrefs();
}

void GApplicationBrain::DoHandleAutoscale(bool bFromZero)
{
    if (m_pDocument == nullptr)
        return;
    // Read before the reset on the next line, which would make it false every time. It concerns
    // the mode before the command, not the one asked for.
    const bool bWasFromZero = m_pDocument->m_nAutoscaleMode != 0;
    m_pDocument->m_nAutoscaleMode = 0;
    int32_t nMode = bFromZero ? 1 : 0;
    Message(GMsg::kAutoscale, &nMode);
    if (bWasFromZero)
        Message(GMsg::kUpdateDisplays, nullptr);
}

// Graphs the first two columns of each set, column 0 as base and column 1 as trace. A set of Time,
// Position and Velocity shows Position against Time and leaves Velocity off. A null list means the
// data world's last child; an empty list graphs nothing.
void GApplicationBrain::EnsureImportIsGraphed(const std::vector<uint64_t>* pDataSetIDs)
{
    GPage* pPage = GetCurrentPage();
    Assert(m_pDataWorld != nullptr, __func__, __LINE__);
    if (m_pDataWorld == nullptr)
        return;
    // Without a page the imported data sets stay, only not graphed.
    if (pPage == nullptr)
    {
        GUtils::Trace(L"No page to graph the imported data on", __FILE__, __func__, __LINE__);
        return;
    }
    std::vector<uint64_t> vSets;
    if (pDataSetIDs != nullptr)
        vSets = *pDataSetIDs;
    else if (m_pDataWorld->GetNumChildren() > 0)
        vSets.push_back(m_pDataWorld->GetChildPtrList().back()->GetID());
    for (const uint64_t nSetID : vSets)
    {
        auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nSetID));
        Assert(pSet != nullptr, __func__, __LINE__, L"No such data set");
        if (pSet == nullptr)
            continue;
        const std::vector<uint64_t> vColumns = pSet->GetColumnIDs(true);
        if (vColumns.size() < 2)
            continue;
        bool bRightAxis = false;
        // Only graphs on the current page are offered for reuse. Without an acquisition object the
        // set gets a new graph.
        GUIGraph2D* pGraph = m_pRUDBrain != nullptr
                                 ? m_pRUDBrain->CheckGraphSuitability(
                                       pPage->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian),
                                       vColumns[0], nullptr, ColumnOf(vColumns[1]), &bRightAxis)
                                 : nullptr;
        if (pGraph == nullptr)
        {
            pGraph = GraphOf(pPage->CreateNewUIObject(GMsg::kNewGraphCartesian, nullptr));
            pPage->AutoArrange();
        }
        Assert(pGraph != nullptr, __func__, __LINE__, L"No graph for the import");
        if (pGraph == nullptr)
            continue;
        pGraph->SetBaseColumnID(static_cast<unsigned long>(vColumns[0]), true);
        if (bRightAxis)
            pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(vColumns[1]));
        else
            pGraph->AppendTraceID(static_cast<unsigned long>(vColumns[1]), 0);
        pGraph->DoAutoscale(0, nullptr);
        pGraph->Refresh();
    }
}

// Puts the column in m_nNewID against the base in m_nOldID. Graphs anywhere in the document can
// match, but new ones are made on the current page, and only with bCreateGraphs; otherwise an
// unmatched column stays ungraphed. Linking and autoscaling wait until the pairs are placed.
void GApplicationBrain::EnsureColumnsAreGraphed(const std::vector<SStdIDPair>& vPairs, bool bCreateGraphs)
{
    GPage* pPage = GetCurrentPage();
    Assert(pPage != nullptr && m_pDocument != nullptr, __func__, __LINE__);
    if (pPage == nullptr || m_pDocument == nullptr)
        return;
    std::vector<uint64_t> vGraphs = m_pDocument->GetDeepOfType(kStdObjectTypePageGraphCartesian);
    std::vector<uint64_t> vChanged;
    bool bGraphMade = false;
    for (const SStdIDPair& pair : vPairs)
    {
        GColumn* pBase = ColumnOf(pair.m_nOldID);
        GColumn* pColumn = ColumnOf(pair.m_nNewID);
        if (pBase == nullptr || pColumn == nullptr)
            continue;
        GUIGraph2D* pMatch = nullptr;
        bool bRightAxis = false;
        // The level is the outer loop, so a closer match beats an earlier graph. If the first
        // graph has no base and the second shows the same base and trace name, the column goes to
        // the second, found at level 0.
        for (int nLevel = 0; nLevel <= 2 && pMatch == nullptr; ++nLevel)
        {
            for (const uint64_t nGraphID : vGraphs)
            {
                GUIGraph2D* pGraph = GraphOf(nGraphID);
                // GraphMatches resets bRightAxis on each call, so after the break the flag belongs
                // to pMatch.
                if (pGraph != nullptr && GraphMatches(*pGraph, nLevel, *pBase, *pColumn, &bRightAxis))
                {
                    pMatch = pGraph;
                    break;
                }
            }
        }
        if (pMatch != nullptr)
        {
            pMatch->AppendTraceID(static_cast<unsigned long>(pair.m_nNewID),
                                  static_cast<unsigned long>(pair.m_nOldID));
            if (bRightAxis)
                pMatch->AppendRightYAxisTraceID(static_cast<unsigned long>(pair.m_nNewID));
            vChanged.push_back(pMatch->GetID());
        }
        else if (bCreateGraphs)
        {
            GUIGraph2D* pGraph = GraphOf(pPage->CreateNewUIObject(GMsg::kNewGraphCartesian, nullptr));
            Assert(pGraph != nullptr, __func__, __LINE__, L"The new graph is no Cartesian graph");
            if (pGraph == nullptr)
                continue;
            pGraph->ClearTraceIDPairs();
            pGraph->AppendTraceID(static_cast<unsigned long>(pair.m_nNewID),
                                  static_cast<unsigned long>(pair.m_nOldID));
            vChanged.push_back(pGraph->GetID());
            // Later pairs can match the graph just made, and the linking pass below sees it too.
            vGraphs.push_back(pGraph->GetID());
            bGraphMade = true;
        }
    }

    // Graphs of one motion detector's position, and of what is calculated from it, share their time axis.
    const cppstring sMotionColumn = Text(L"IDSX_SENSORMAP_USB_MD_COLUMN_NAME");
    for (const SStdIDPair& pair : vPairs)
    {
        GColumn* pColumn = ColumnOf(pair.m_nNewID);
        Assert(pColumn != nullptr, __func__, __LINE__, L"No such column");
        if (pColumn == nullptr || pColumn->GetName() != sMotionColumn)
            continue;
        std::vector<uint64_t> vLinked;
        for (const uint64_t nGraphID : vGraphs)
        {
            GUIGraph2D* pGraph = GraphOf(nGraphID);
            Assert(pGraph != nullptr, __func__, __LINE__, L"Not a 2-D graph");
            if (pGraph == nullptr)
                continue;
            const std::vector<uint64_t> vTraces = pGraph->GetTraceColumnIDs(false);
            const bool bShows = std::any_of(vTraces.begin(), vTraces.end(),
                                            [&](uint64_t nID)
                                            {
                                                // The detector's own column counts, and so does a
                                                // calculated column that depends on it, such as a
                                                // velocity derived from the position.
                                                GColumn* pTrace = ColumnOf(nID);
                                                return nID == pColumn->GetID() ||
                                                       (pTrace != nullptr && pTrace->IsCalculatedColumn() &&
                                                        pTrace->IsDependentOn(pColumn->GetID()));
                                            });
            if (bShows)
                vLinked.push_back(nGraphID);
        }
        // Each linked graph gets the whole list: with graphs 5 and 7, both receive 5 and 7. The
        // IDs gave graphs in the loop above, hence no null test.
        for (const uint64_t nGraphID : vLinked)
            GraphOf(nGraphID)->AddXLinkIDs(vLinked);
    }

    // Posted rather than sent, so that autoscaling runs after this method's changes. A graph that
    // took two columns is posted to twice.
    for (const uint64_t nGraphID : vChanged)
        GMessenger::PostAsyncMessage(nGraphID, GMsg::kAutoscaleAfterColumnsGraphed, __FILE__, __func__,
                                     __LINE__);
    // Arranged once, after the loops; without a new graph the existing layout is left alone.
    if (bGraphMade)
        pPage->AutoArrange();
}
