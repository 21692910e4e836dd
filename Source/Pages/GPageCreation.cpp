/*
 * Makes new page objects, fills a page with its default graph and table, and removes objects that
 * were created automatically. CreateNewUIObject does the making for the other methods here and
 * answers with an ID, or 0 on failure. The default pair is laid out first and connected to the
 * data afterwards. Fitting a page to a new size borrows a temporary rectangle from the same
 * method.
 */
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GUIText.h"
#include "TablesMeters/GUITable.h"

#include <algorithm>

namespace
{
struct SNewObject
{
    GMsg::EMessage m_eMessage;
    EStdObjectType m_eType;
};

// Two pairs of messages share a type. A strip chart is a Cartesian graph that gets its differences
// after insertion, and the two movie messages differ in the set-up message sent to the object.
constexpr SNewObject kNewObjects[] = {
    {GMsg::kNewGraphCartesian, kStdObjectTypePageGraphCartesian},
    {GMsg::kNewStripChart, kStdObjectTypePageGraphCartesian},
    {GMsg::kNewGraphHistogram, kStdObjectTypePageGraphHistogram},
    {GMsg::kNewGraphFFT, kStdObjectTypePageGraphFFT},
    {GMsg::kNewConstant, kStdObjectTypePageConstant},
    {GMsg::kNewTextAnnotation, kStdObjectTypePageTextAnnotation},
    {GMsg::kNewTable, kStdObjectTypePageTable},
    {GMsg::kNewText, kStdObjectTypePageText},
    {GMsg::kNewOval, kStdObjectTypePageOval},
    {GMsg::kNewRectangle, kStdObjectTypePageRectangle},
    {GMsg::kNewPicture, kStdObjectTypePageQTPicture},
    {GMsg::kNewMovie, kStdObjectTypePageQTMovie},
    {GMsg::kNewMovieFromFile, kStdObjectTypePageQTMovie},
    {GMsg::kNewDigitalMeter, kStdObjectTypePageDigitalMeter},
    {GMsg::kNewThermometer, kStdObjectTypePageThermometer},
    {GMsg::kNewGauge, kStdObjectTypePageGauge},
    {GMsg::kNewAnimatedMeter, kStdObjectTypePageAnimatedMeter},
};

// The default pair's layout: the page inset by these, the table this wide, this far from the graph.
constexpr double kfDefaultInsetTopLeft = 0.25;
constexpr double kfDefaultInsetBottomRight = 0.75;
constexpr double kfDefaultTableWidth = 2.9;
constexpr double kfDefaultGap = 0.25;

// Names are compared with the strings file, so the test follows the language of the program. Null
// or an object of another kind gives false.
bool IsNamed(const GStdObject* pColumn, const wchar_t* pKey)
{
    const auto* pData = dynamic_cast<const GQBXData*>(pColumn);
    return pData != nullptr && pData->GetName() == QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

// Records no undo step; a caller that wants one must do so first. The steps run in order: make,
// set up, insert, take over earlier settings, then notify the rest of the program.
uint64_t GPage::CreateNewUIObject(GMsg::EMessage eMessage, void* pData)
{
    EStdObjectType eType = kStdObjectTypeNone;
    for (const SNewObject& entry : kNewObjects)
    {
        if (entry.m_eMessage == eMessage)
            eType = entry.m_eType;
    }
    GPage::AssertPage(eType != kStdObjectTypeNone, __func__, __LINE__, L"No page object for the message");
    if (eType == kStdObjectTypeNone)
        return 0;
    // An FFT graph leaves the selection alone until the end, so the objects selected before are
    // still selected while it is set up.
    const bool bSelectNow = eMessage != GMsg::kNewGraphFFT;
    if (bSelectNow)
        SelectAll(false);
    GStdObject* pCreated = GDocument::FactoryCreate(eType, this);
    GUIObject* pObject = dynamic_cast<GUIObject*>(pCreated);
    GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"The factory made no page object");
    if (pObject == nullptr)
    {
        // Something other than a page object was made; nothing else holds it, so it is deleted
        // here.
        delete pCreated;
        return 0;
    }
    const int64_t nSetUp = pObject->Message(
        eMessage == GMsg::kNewMovieFromFile ? GMsg::kSetUpNewObjectFromFile : GMsg::kSetUpNewObject, pData);
    if (bSelectNow)
        pObject->Message(GMsg::kSelectObject, nullptr);
    // A result of -1 means the set-up did not go through. The object is not in the page yet, so
    // deleting it is enough, but a selection cleared above stays cleared.
    if (nSetUp == -1)
    {
        delete pObject;
        return 0;
    }
    InsertObject(pObject, 0, false);
    OSFinishLayering();
    // The settings are taken over first, so the call after it works with their final values.
    pObject->SetupCopyFromMostRecentlyCreated();
    pObject->HandleOptionsDlgChanges();
    // Text that was made automatically must not open an editor and take the keys.
    if (eMessage == GMsg::kNewText && !pObject->m_bAutoCreated)
        pObject->Message(GMsg::kStartLocalEditing, nullptr);
    if (eMessage == GMsg::kNewStripChart)
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(pObject);
        GPage::AssertPage(pGraph != nullptr, __func__, __LINE__, L"A strip chart that is no graph");
        if (pGraph != nullptr)
        {
            pGraph->SetBaseAutoscale(4);
            pGraph->m_sTitle = QBXResourceStrings::StringValueForKey(L"IDSX_STRIP_CHART");
            pGraph->SetStripChartWidth();
        }
    }
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    GMessenger::DispatchMessage(static_cast<uint64_t>(kStdObjectTypeMainWindow), GMsg::kUpdateDisplays,
                                nullptr);
    // The change of selection that was put off for the FFT graph.
    if (!bSelectNow)
    {
        SelectAll(false);
        pObject->Message(GMsg::kSelectObject, nullptr);
    }
    Refresh();
    return pObject->GetID();
}

// Empties the page, then builds one graph beside one table. All the data sets go into the table,
// and the graph draws the first two columns of one of them.
void GPage::NewDefaultUIObjects(uint64_t nDataSetID)
{
    DeleteGUIObjects(GetChildIDVector());
    auto* pGraph =
        dynamic_cast<GUIGraph2D*>(GetChildPtrByID(CreateNewUIObject(GMsg::kNewGraphCartesian, nullptr)));
    auto* pTable = dynamic_cast<GUITable*>(GetChildPtrByID(CreateNewUIObject(GMsg::kNewTable, nullptr)));
    GPage::AssertPage(pGraph != nullptr && pTable != nullptr, __func__, __LINE__,
                      L"No default graph and table");
    if (pGraph == nullptr || pTable == nullptr)
        return;

    // On a page from 0, 0 to 10, 7.5 the layout is 0.25, 0.25 to 9.25, 6.75. The table then ends
    // at 3.15 and the graph runs from 3.4 to 9.25.
    const GRealRect page = GetXBounds();
    const GRealRect layout(page.left + kfDefaultInsetTopLeft, page.top + kfDefaultInsetTopLeft,
                           page.right - kfDefaultInsetBottomRight, page.bottom - kfDefaultInsetBottomRight);
    GRealRect tableRect = layout;
    tableRect.right = layout.left + kfDefaultTableWidth;
    GRealRect graphRect = layout;
    graphRect.left = layout.left + kfDefaultTableWidth + kfDefaultGap;
    pGraph->Reposition(graphRect, true);
    // Lets DeleteEmptyAutoCreatedObjects remove the graph later if it is still empty.
    pGraph->m_bAutoCreated = true;
    // Tags serve as a delete list here, so the graph starts without its subordinates. A tag left
    // on any other child of the page would take that child too.
    pGraph->TagAllSubordinates();
    DeleteTaggedChildren();
    // Any value but 1 gives points without lines and both axes from 0 to 10.
    if (QBXResourceStrings::GetRealFromStringsFile(L"IDSX_GRAPH_USE_OLD_DEFAULT_SETTINGS", 0) != 1)
    {
        pGraph->m_bShowPointProtectors = true;
        pGraph->m_bConnectLines = false;
        pGraph->SetBaseMin(0, false);
        pGraph->SetBaseMax(10, false);
        pGraph->SetTraceMin(0, true, false);
        pGraph->SetTraceMax(10, true, false);
    }
    pTable->Reposition(tableRect, true);
    // The columns are added again below, so that the chosen data set comes first.
    pTable->m_vColumnIDs.clear();
    SelectAll(false);

    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    GDataSet* pFirst = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nDataSetID));
    // If the given ID names no data set, the first one with a column of the standard Y name is
    // used.
    if (pFirst == nullptr && pWorld != nullptr)
    {
        for (GStdObject* pChild : pWorld->GetChildPtrList())
        {
            auto* pDataSet = dynamic_cast<GDataSet*>(pChild);
            GPage::AssertPage(pDataSet != nullptr, __func__, __LINE__,
                              L"A data world child that is no data set");
            if (pDataSet == nullptr)
                continue;
            const auto& columns = pDataSet->GetChildPtrList();
            if (std::any_of(columns.begin(), columns.end(),
                            [](GStdObject* p) { return IsNamed(p, L"IDSX_Y"); }))
            {
                pFirst = pDataSet;
                break;
            }
        }
    }
    if (pFirst != nullptr)
    {
        pTable->AddDataSet(pFirst->GetID(), 0);
        const std::vector<uint64_t> vColumns = pFirst->GetChildIDVector();
        // The first column becomes the base and the second the trace. With fewer than two, the
        // graph's traces are left as they are.
        if (vColumns.size() >= 2)
        {
            pGraph->ClearTraceIDPairs();
            pGraph->SetBaseColumnID(vColumns[0], true);
            pGraph->AppendTraceID(vColumns[1], 0);
        }
        pGraph->DoAutoscale(5, nullptr);
    }
    if (pWorld != nullptr)
    {
        for (GStdObject* pChild : pWorld->GetChildPtrList())
        {
            // The chosen data set is already in the table and must not be added twice.
            if (pChild != pFirst && dynamic_cast<GDataSet*>(pChild) != nullptr)
                pTable->AddDataSet(pChild->GetID(), 0);
        }
    }
    m_bArrangePending = true;
    Refresh();
}

// Opens the first cell of the X column for typing, but only in a document that is still blank: one
// table showing the world's only two columns, named X and Y, with no cells in either. Anything
// else returns without a change.
void GPage::OnSetTableActive()
{
    // Asked for when the launch delay found nothing selected: an object selected since (one just
    // inserted) keeps the keys, and no cell editor opens under it.
    if (!GetSelectedObjectIDs().empty())
        return;
    const std::vector<uint64_t> vTables = GetObjectIDsOfType(kStdObjectTypePageTable);
    if (vTables.size() != 1)
        return;
    auto* pTable = dynamic_cast<GUITable*>(GetChildPtrByID(vTables.front()));
    GPage::AssertPage(pTable != nullptr, __func__, __LINE__, L"No table");
    GApplicationServices& services = GApplicationServices::Get();
    if (pTable == nullptr || services.GetDataWorld() == nullptr)
        return;
    std::vector<uint64_t> vWorldColumns;
    for (GStdObject* pDataSet : services.GetDataWorld()->GetChildPtrList())
    {
        for (GStdObject* pColumn : pDataSet->GetChildPtrList())
        {
            if (dynamic_cast<GColumn*>(pColumn) != nullptr)
                vWorldColumns.push_back(pColumn->GetID());
        }
    }
    // The vectors are compared in order, so a table showing Y before X does not qualify.
    if (vWorldColumns.size() != 2 || pTable->GetColumnIDVector() != vWorldColumns)
        return;
    auto* pX = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vWorldColumns[0]));
    auto* pY = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vWorldColumns[1]));
    GPage::AssertPage(pX != nullptr && pY != nullptr, __func__, __LINE__, L"No columns");
    if (pX == nullptr || pY == nullptr)
        return;
    if (!IsNamed(pX, L"IDSX_X") || pX->GetNumCells() != 0 || !pX->m_bUserEditable ||
        !IsNamed(pY, L"IDSX_Y") || pY->GetNumCells() != 0)
        return;
    // The table is selected before the cell, and the cell before the table is activated, so that
    // editing starts in that cell.
    pTable->SetSelected(true);
    pTable->SelectSingleCell(pX->GetID(), 0);
    pTable->Activate(cppstring());
    OSFinishLayering();
}

// The IDs are collected first and deleted together, so the object list does not change while it is
// walked. The result tells whether anything was found to delete.
bool GPage::DeleteEmptyAutoCreatedObjects()
{
    std::vector<uint64_t> vIDs;
    for (GUIObject* pObject : GetGUIObjectPtrVector())
    {
        if (pObject->m_bAutoCreated && pObject->IsEmpty())
            vIDs.push_back(pObject->GetID());
    }
    DeleteGUIObjects(vIDs);
    return !vIDs.empty();
}

// Works like the method above, but takes automatic text whether or not it is empty.
bool GPage::DeleteAutoCreatedText()
{
    std::vector<uint64_t> vIDs;
    for (GStdObject* pChild : GetListOfChildPtrsByType(kStdObjectTypePageText))
    {
        auto* pText = dynamic_cast<GUIText*>(pChild);
        GPage::AssertPage(pText != nullptr, __func__, __LINE__, L"A text object that is no text");
        if (pText != nullptr && pText->m_bAutoCreated)
            vIDs.push_back(pText->GetID());
    }
    DeleteGUIObjects(vIDs);
    return !vIDs.empty();
}

// Fits the page's objects from the extent they were laid out for to the present page. A temporary
// rectangle of the old extent is among the objects being fitted and is removed at the end.
void GPage::HandleSizeObjectsToNewScreen(GRealRect* pOldExtent)
{
    auto* pRect = dynamic_cast<GUIObject*>(GetChildPtrByID(CreateNewUIObject(GMsg::kNewRectangle, nullptr)));
    GPage::AssertPage(pRect != nullptr, __func__, __LINE__, L"No rectangle");
    if (pRect == nullptr || pOldExtent == nullptr)
        return;
    pRect->SetXBounds(*pOldExtent);
    // A page of the size it was saved at keeps its objects as the file holds them: its bounds written to
    // the file's digits differ from its own in the last, and fitting by that ratio moved every object a
    // little at every open.
    if (*pOldExtent != BoundsAsWritten(GetXBounds()))
        FitObjectsFromExtentToPage(*pOldExtent, GetGUIObjectPtrVector());
    // Done after the fitting, when the objects that arrowheads go by are in their final places.
    MessageToAllChildren(GMsg::kRepositionArrowheads, nullptr, true);
    // The deletion below works on the selection, so the rectangle has to be the only object in it.
    SelectAll(false);
    pRect->SetSelected(true);
    DeleteSelectedUnlockedObjects();
}
