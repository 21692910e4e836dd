/*
 * Repairs a document's sensors, graphs, data sets and columns, with much of the work reserved for
 * files whose m_nCreatorApp is kAppTypeSiblingAnalysis4. CleanupTrekpadDifferences is the main
 * path: it reattaches sensors to sources and adds peak summaries for any file, then either
 * rectifies calculated columns and stops, or goes on to the data set and layout repairs for
 * sibling files. Those helpers test the creator again themselves, so calling them for another file
 * changes nothing. The data set repairs run before the layout repairs because they can add data
 * sets to tables whose column count the layout step compares.
 */
#include "Objects/GDocument.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/GUIHelperData.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/Types/GXColor.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMeters/GUITable.h"

#include <algorithm>
#include <functional>

namespace
{
// The standard colours the sibling analysis application's version 4 gives its prediction columns.
constexpr EColor kPM4PredictionColor = static_cast<EColor>(44);
constexpr EColor kPM4TimeColor = static_cast<EColor>(46);

// Null when no data world is registered or the object found has another type; callers have to
// check.
GDataWorld* DataWorld()
{
    return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
}

// Overwrites all five header values, so an empty string passed for the short name or units clears
// what was there. The column must not be null.
void SetColumnHeader(GColumn* pColumn, const cppstring& sName, const cppstring& sShortName,
                     const cppstring& sUnits, int32_t nPrecision, const SColor& color)
{
    pColumn->SetName(sName, true);
    pColumn->SetShortName(sShortName);
    pColumn->SetUnits(sUnits);
    pColumn->SetPrecision(nPrecision);
    pColumn->m_Color = color;
}
} // namespace

void GDocument::CleanupTrekpadDifferences(const cppstring& sFileName)
{
    ZIDIBrain* pRUDBrain = DevUZABrain(false);
    if (pRUDBrain != nullptr)
    {
        const std::vector<ZIDISensor*> vSensors = pRUDBrain->GetSensorPtrVector(kSensorTypeAll, 0);
        // The distinct source IDs are gathered first because the loop below rewrites the sensors'
        // source IDs.
        std::vector<uint64_t> vSourceIDs;
        for (const ZIDISensor* pSensor : vSensors)
        {
            if (std::find(vSourceIDs.begin(), vSourceIDs.end(), pSensor->m_nSourceID) == vSourceIDs.end())
                vSourceIDs.push_back(pSensor->m_nSourceID);
        }
        bool bSourceMissing = false;
        for (uint64_t nSourceID : vSourceIDs)
        {
            uint64_t nReplacementID = nSourceID;
            if (ZIDIBrain::GetSourceByID(nSourceID, false) == nullptr)
            {
                const std::vector<uint64_t> vOffline =
                    pRUDBrain->GetOfflineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpad);
                // Exactly one offline source of this type is reused. With none, or with several
                // and so no clear choice, a new one is added.
                nReplacementID = vOffline.size() == 1
                                     ? vOffline.front()
                                     : pRUDBrain->AddOfflineSource(kStdObjectTypeSourceRUDTrekpad);
                bSourceMissing = true;
            }
            std::vector<uint64_t> vChannelsSeen;
            // The index is advanced inside the loop, because a sensor whose channel was raised may
            // have to be looked at again.
            for (std::size_t i = 0; i < vSensors.size();)
            {
                ZIDISensor* pSensor = vSensors[i];
                if (pSensor->m_nSourceID != nSourceID)
                {
                    ++i;
                    continue;
                }
                // Makes channels distinct within a source. If the source is kept, channels 0, 0, 1
                // become 0, 1, 2: the second sensor is raised to 1 and found free on the next
                // pass, then the third is raised from 1 to 2.
                const bool bRaised = std::find(vChannelsSeen.begin(), vChannelsSeen.end(),
                                               pSensor->m_nChannelIndex) != vChannelsSeen.end();
                if (bRaised)
                    ++pSensor->m_nChannelIndex;
                pSensor->SetSourceID(nReplacementID);
                if (!bRaised)
                {
                    vChannelsSeen.push_back(pSensor->m_nChannelIndex);
                    ++i;
                }
                else if (pSensor->m_nSourceID != nSourceID)
                {
                    ++i;
                }
            }
        }
        // Shown at most once per call, however many sources were missing, and not for files of the
        // sibling application.
        if (bSourceMissing && m_nCreatorApp != kAppTypeSiblingAnalysis4)
            GUtils::MessageBox(GTextUtils::StringReplace(
                QBXResourceStrings::StringValueForKey(L"IDSX_TP_FILE_CORRUPTION_WARNING"), L"%s", sFileName));
    }

    for (uint64_t nGraphID : GetDeepOfType(kStdObjectTypePageGraphCartesian))
    {
        auto* pGraph = dynamic_cast<GUIGraphCartesian*>(GetStdObjectPtr(nGraphID));
        AssertDocument(pGraph != nullptr, __func__, __LINE__, L"Not a Cartesian graph");
        if (pGraph == nullptr)
            continue;
        for (uint64_t nTraceID : pGraph->GetTraceColumnIDs(false))
        {
            // Peaks are grouped by the trace they belong to, so a graph with peaks on two traces
            // gets two summaries. A trace without peaks gets none.
            std::vector<uint64_t> vPeaks;
            for (GStdObject* pObject :
                 pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataGCPeakIntegral))
            {
                const auto* pPeak = dynamic_cast<const GUIHelperData*>(pObject);
                if (pPeak != nullptr && pPeak->m_nTraceColumnID == nTraceID)
                    vPeaks.push_back(pPeak->GetID());
            }
            if (vPeaks.empty())
                continue;
            auto* pSummary = dynamic_cast<GUIHelper*>(
                FactoryCreate(kStdObjectTypePageHelperGCPeakIntegralSummary, pGraph->GetPage()));
            AssertDocument(pSummary != nullptr, __func__, __LINE__, L"No peak-integral summary");
            if (pSummary == nullptr)
                continue;
            pSummary->SetPeakIDs(vPeaks);
            // Added only after its peak IDs are set, so the graph receives a summary that is
            // already filled.
            pGraph->AddSubordinateObject(pSummary);
        }
    }

    // Other files end here, after their calculated column sources have rectified their inputs;
    // what follows is for the sibling application's files only.
    if (m_nCreatorApp != kAppTypeSiblingAnalysis4)
    {
        GApplicationBrain* pBrain = GetAppBrain();
        GStdObject* pServer = pBrain != nullptr ? pBrain->GetSourceServer() : nullptr;
        if (pServer != nullptr)
        {
            for (GStdObject* pObject :
                 pServer->GetDeepVectorOfChildPtrsByType(kStdObjectTypeSourceCalcColumn))
            {
                if (auto* pSource = dynamic_cast<GCalcColumnSource*>(pObject))
                    pSource->RectifyInputColumns();
            }
        }
        return;
    }
    FixupLatestDataSettingsPM4();
    FixupGraphLayoutIssues();
    if (GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr())
    {
        for (uint64_t nColumnID : pLatest->GetColumnIDs(true))
        {
            if (GColumn* pColumn = pLatest->GetColumn(nColumnID))
                pColumn->m_bThickLines = true;
        }
    }
    if (GPage* pPage = GetCurrentPage())
        pPage->Refresh();
}

void GDocument::FixupPMMBLIssues()
{
    if (m_nCreatorApp != kAppTypeSiblingAnalysis4)
        return;
    if (ZIDIBrain* pRUDBrain = DevUZABrain(false))
    {
        // Automatic setup and its messages are switched off before the interfaces are removed, so
        // neither is still enabled when they go.
        pRUDBrain->m_bAutoSetupLiveInterfaces = false;
        pRUDBrain->m_bAutoSetupMessagesEnabled = false;
        pRUDBrain->UserRemoveAllInterfaces();
    }
}

// Fills in only missing short names, and only for columns named exactly "X" or "Y". A column "X"
// without a short name gets "x"; one that already has "t" keeps it.
void GDocument::FixupColumnNames(GDataSet* pDataSet)
{
    if (m_nCreatorApp != kAppTypeSiblingAnalysis4 || pDataSet == nullptr)
        return;
    for (uint64_t nColumnID : pDataSet->GetColumnIDs(true))
    {
        GColumn* pColumn = pDataSet->GetColumn(nColumnID);
        if (pColumn == nullptr || !pColumn->GetShortName().empty())
            continue;
        if (pColumn->GetName() == L"X")
            pColumn->SetShortName(L"x");
        else if (pColumn->GetName() == L"Y")
            pColumn->SetShortName(L"y");
    }
}

// Works in two passes. The first goes through the data sets, sets their flags and gives
// predictions a standard header; the second copies a better time header onto the predictions from
// a measured set or a graph.
void GDocument::FixupLatestDataSettingsPM4()
{
    if (m_nCreatorApp != kAppTypeSiblingAnalysis4)
        return;
    GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return;
    std::vector<uint64_t> vSetIDs = pWorld->GetDataSetIDs();
    // Highest ID first. The order decides the reference set chosen below.
    std::sort(vSetIDs.begin(), vSetIDs.end(), std::greater<>());
    GDataSet* pCurveFitSet = GDataSet::GetCurveFitDataSet(false);
    std::vector<GDataSet*> vPredictions;
    GDataSet* pReference = nullptr;
    GPage* pPage = GetCurrentPage();
    for (uint64_t nSetID : vSetIDs)
    {
        GDataSet* pSet = pWorld->GetDataSet(nSetID);
        AssertDocument(pSet != nullptr, __func__, __LINE__, L"No data set");
        if (pSet == nullptr)
            continue;
        for (uint64_t nColumnID : pSet->GetColumnIDs(true))
        {
            if (GColumn* pColumn = pSet->GetColumn(nColumnID))
            {
                pColumn->m_bUserEditable = true;
                pColumn->m_bAllowUserDelete = true;
            }
        }
        // A set shorter than these repairs expect keeps what it has: a missing column is passed over.
        if (pSet->m_bGraphMatch)
        {
            if (GColumn* pSecond = pSet->GetColumnByIndex(1))
                pSecond->m_Color = GXColor::GetStandardColor(kPM4PredictionColor);
        }
        // Comes before the prediction headers, which then replace the names of the first two
        // columns in prediction sets.
        FixupColumnNames(pSet);
        if (pSet->m_bPrediction)
        {
            vPredictions.push_back(pSet);
            pSet->m_bShownInDataBrowser = true;
            if (GColumn* pTime = pSet->GetColumnByIndex(0))
                SetColumnHeader(pTime, QBXResourceStrings::StringValueForKey(L"IDSX_TIME"), cppstring(),
                                QBXResourceStrings::StringValueForKey(L"IDSX_SECONDS_ABBREVIATION"), 3,
                                GXColor::GetStandardColor(kPM4TimeColor));
            if (GColumn* pValues = pSet->GetColumnByIndex(1))
                SetColumnHeader(pValues, QBXResourceStrings::StringValueForKey(L"IDSX_PREDICTION_LONG_NAME"),
                                QBXResourceStrings::StringValueForKey(L"IDSX_PREDICTION_SHORT_NAME"),
                                cppstring(), 3, GXColor::GetStandardColor(kPM4PredictionColor));
            if (pPage != nullptr)
            {
                for (uint64_t nTableID : pPage->GetAllTables())
                {
                    // Only visible tables on the current page are extended, and a table that
                    // already uses the set is left alone, so it is not added twice.
                    auto* pTable = dynamic_cast<GUITable*>(GetStdObjectPtr(nTableID));
                    if (pTable != nullptr && pTable->IsVisible() && !pTable->TableUsesDataSet(nSetID))
                        pTable->AddDataSet(nSetID, 0);
                }
            }
        }
        if (pSet == pCurveFitSet)
            pSet->m_bShownInDataBrowser = false;
        // Later matches overwrite earlier ones, so with IDs sorted downwards the lowest one wins:
        // of sets 5, 3 and 2, with 5 a prediction and the others plain, set 2 becomes the
        // reference. Curve fits, predictions and graph matches do not qualify.
        if (pSet != pCurveFitSet && !pSet->m_bPrediction && !pSet->m_bGraphMatch)
            pReference = pSet;
        pSet->m_bLatest = false;
        pSet->m_bStoredRun = pSet != pCurveFitSet;
    }

    if (pReference != nullptr && !vPredictions.empty())
    {
        // A reference without a time column falls back on its first column. If that is missing
        // too, the ID stays 0 and the loop below runs over an empty list, leaving the standard
        // headers in place.
        uint64_t nReferenceID = pReference->GetTimeColumnID();
        if (nReferenceID == 0)
        {
            const GColumn* pFirst = pReference->GetColumnByIndex(0);
            nReferenceID = pFirst != nullptr ? pFirst->GetID() : 0;
        }
        for (GDataSet* pPrediction : nReferenceID != 0 ? vPredictions : std::vector<GDataSet*>())
        {
            GColumn* pTime = pPrediction->GetColumn(pPrediction->GetTimeColumnID());
            if (pTime == nullptr)
                continue;
            // Starts from the reference column. Each visible graph that has this prediction's time
            // among its bases can replace it, so the last such graph with an existing base column
            // decides.
            uint64_t nSourceID = nReferenceID;
            for (uint64_t nGraphID : pPage != nullptr ? pPage->GetAllGraphs() : std::vector<uint64_t>())
            {
                const auto* pGraph = dynamic_cast<const GUIGraphCartesian*>(GetStdObjectPtr(nGraphID));
                if (pGraph == nullptr || !pGraph->IsVisible() || !pGraph->IsBaseID(pTime->GetID()))
                    continue;
                uint64_t nBaseID = pGraph->GetBaseColumnID();
                // When the graph's main base is the prediction's own time column, another base is
                // asked for, since a column cannot supply its own new header.
                if (nBaseID == pTime->GetID())
                    nBaseID = pGraph->GetDifferentBaseID(pTime->GetID());
                if (pWorld->GetColumn(nBaseID) != nullptr)
                    nSourceID = nBaseID;
            }
            GColumn* pSource = pWorld->GetColumn(nSourceID);
            if (pSource == nullptr || pSource == pTime)
                continue;
            // Replaces the standard time header from the first pass, so the prediction's time
            // column takes the name, units, precision and colour of the column it is matched with.
            SetColumnHeader(pTime, pSource->GetName(), pSource->GetShortName(), pSource->GetUnits(),
                            pSource->GetPrecision(), pSource->m_Color);
        }
    }
    // Posted rather than sent directly, so the refresh does not depend on being handled inside
    // this call.
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kRefresh, __FILE__, __func__, __LINE__);
}

void GDocument::FixupGraphLayoutIssues()
{
    if (m_nCreatorApp != kAppTypeSiblingAnalysis4)
        return;
    GUIGraph2D::HideAllHelpersOnHiddenGraphs();
    GPage* pPage = GetCurrentPage();
    if (pPage == nullptr)
        return;
    // Hidden graphs, tables and meters are only collected during the three walks and deleted
    // together at the end, so no walk meets an object that has just been removed.
    std::vector<uint64_t> vMarked;
    for (uint64_t nID : pPage->GetAllGraphs())
    {
        GStdObject* pObject = GetStdObjectPtr(nID);
        if (pObject != nullptr && !pObject->IsVisible())
        {
            vMarked.push_back(nID);
            continue;
        }
        auto* pGraph = dynamic_cast<GUIGraph2D*>(pObject);
        // A visible graph whose minimum equals its maximum on either axis, such as 0 to 0, has no
        // range to draw over and is autoscaled.
        if (pGraph != nullptr &&
            (pGraph->m_fBaseMin == pGraph->m_fBaseMax || pGraph->m_fLeftMin == pGraph->m_fLeftMax))
            pGraph->DoAutoscale(6, nullptr);
    }
    bool bFirstVisibleTable = true;
    for (uint64_t nID : pPage->GetAllTables())
    {
        auto* pTable = dynamic_cast<GUITable*>(GetStdObjectPtr(nID));
        if (pTable == nullptr)
            continue;
        if (!pTable->IsVisible())
        {
            vMarked.push_back(nID);
            continue;
        }
        if (!bFirstVisibleTable)
            continue;
        bFirstVisibleTable = false;
        // The saved column list is applied to the first visible table only, and only if the counts
        // agree: four saved IDs fit a table with four columns and are passed over for one with
        // three.
        if (!m_lPM4ColumnIDs.empty() && m_lPM4ColumnIDs.size() == pTable->GetColumnIDVector().size())
        {
            pTable->SetColumnIDList(std::vector<uint64_t>(m_lPM4ColumnIDs.begin(), m_lPM4ColumnIDs.end()),
                                    true);
            // Emptied once used, so a later call does not impose the saved columns again.
            m_lPM4ColumnIDs.clear();
        }
    }
    for (uint64_t nID : pPage->GetAllMeters())
    {
        const GStdObject* pMeter = GetStdObjectPtr(nID);
        if (pMeter != nullptr && !pMeter->IsVisible())
            vMarked.push_back(nID);
    }
    if (!vMarked.empty())
        pPage->DeleteGUIObjects(vMarked);
}

// Tests the current document rather than this one, and only posts the request; the placing itself
// is left to whoever handles the message.
void GDocument::PlacePM4Objects()
{
    const GDocument* pDocument = GetCurrentDocument();
    if (pDocument != nullptr && pDocument->m_nCreatorApp == kAppTypeSiblingAnalysis4)
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kPlacePM4Objects, __FILE__, __func__,
                                     __LINE__);
}
