/*
 * Guides the analysis of a gel photo: a standard with known band sizes is marked first, then lanes
 * whose sizes are calculated from it. Series 0 is the standard and the later ones are lanes; each
 * has a data set with X and Y columns and an extra column for sizes, typed for the standard and
 * calculated for a lane. The state machine decides which modes are open and moves on as bands and
 * lanes are added. A change to the standard's points goes through UpdateGelLaneSizes, which brings
 * the fits and the lanes up to date.
 */
#include "Video/GGelAnalysisController.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SEventEntryOptions.h"
#include "Formula/GCalcColumnSource.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/Types/GXColor.h"
#include "TablesMeters/GUITable.h"
#include "Video/GUIQuickTime.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace
{
constexpr const char* kSource = "Source/GGelAnalysisController";

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The strings file gives the gel's column widths in screen units; a table keeps its widths in page units.
double Width(const wchar_t* pKey)
{
    return GDrawing::ConvertClientDimensionToReal(std::lround(GTextUtils::CPPStringToReal(Text(pKey))), true);
}

// An empty part leaves the text as it is, so an empty string resource is never searched for.
cppstring Remove(cppstring sText, const cppstring& sPart)
{
    return sPart.empty() ? sText : GTextUtils::StringReplace(sText, sPart, cppstring());
}
} // namespace

// Meant to run once per object, since a second call would append the states again. The states and
// pairs are registered before the first ChangeState, which depends on them.
void GGelAnalysisController::DefineStates()
{
    for (int32_t n = 0; n <= 9; ++n)
        m_AnalysisState.m_vDefinedStates.push_back(static_cast<EVideoAnalysisState>(n));
    // State 4 is registered, but no pair enters or leaves it.
    const EVideoAnalysisState vPairs[][2] = {{kVAState0, kVAState1}, {kVAState1, kVAState2}, {kVAState2, kVAState3},
                                             {kVAState3, kVAState5}, {kVAState3, kVAState6}, {kVAState5, kVAState6},
                                             {kVAState6, kVAState7}, {kVAState7, kVAState8}, {kVAState8, kVAState9},
                                             {kVAState9, kVAState9}};
    for (const auto& pair : vPairs)
        m_AnalysisState.AddAllowableTransitions(pair[0], pair[1]);
    // The start is assigned directly because no pair leads into state 0; the two steps after it
    // follow the table and leave the machine in state 2.
    m_AnalysisState.m_eCurrentState = kVAState0;
    m_AnalysisState.ChangeState(kVAState1);
    m_AnalysisState.ChangeState(kVAState2);
}

// ---- Modes and states

bool GGelAnalysisController::CanSetVAMode(EVAMode eMode)
{
    const GStateMachine<EVideoAnalysisState>& s = m_AnalysisState;
    // By the pairs in DefineStates, this mode is open in states 7, 8 and 9: 7 leads to 8, while 8
    // and 9 lead to 9.
    if (eMode == kVAModeGel7)
        return s.IsTransitionAllowed(kVAState8) || s.IsTransitionAllowed(kVAState9);
    if (eMode == kVAModeGelAddPoint)
        return s.IsTransitionAllowed(kVAState6) || s.IsTransitionAllowed(kVAState7) || s.IsTransitionAllowed(kVAState9);
    return GVideoAnalysis::CanSetVAMode(eMode);
}

bool GGelAnalysisController::SetVAMode(EVAMode eMode)
{
    // The selection is dropped even when the mode is then refused.
    m_bPointSelected = false;
    if (!CanSetVAMode(eMode))
        return false;
    if (eMode != kVAModeGelAddPoint)
        return GVideoAnalysis::SetVAMode(eMode);
    // Choosing the gel mode again keeps it.
    if (m_eMode == kVAModeGelAddPoint)
        SetVAMode(kVAModeNone);
    const EVideoAnalysisState eState = m_AnalysisState.m_eCurrentState;
    if (eState == kVAState6 || eState == kVAState7 || eState == kVAState9)
    {
        // Makes the standard active, so that TryAddVAPoint takes its gel branch; all bits set
        // means there is no active series.
        m_nActiveSeries = m_vPointSeries.empty() ? ~uint64_t(0) : 0;
    }
    else if (eState == kVAState3 || eState == kVAState5)
    {
        // The first entry into the mode builds the standard, which AddVAPointSeries also makes
        // active, and then moves on to state 6.
        AddVAPointSeries();
        m_AnalysisState.ChangeState(kVAState6);
    }
    m_eMode = kVAModeGelAddPoint;
    return true;
}

// The second band of the standard leads from 6 to 7, and the first lane from 7 to 9. Other
// combinations of mode and state go to the base class.
void GGelAnalysisController::StateChangeActionCompleted(EVAMode eMode)
{
    const EVideoAnalysisState eState = m_AnalysisState.m_eCurrentState;
    if (eMode == kVAModeGelAddPoint && eState == kVAState6)
    {
        m_AnalysisState.ChangeState(kVAState7);
    }
    else if (eMode == kVAModeGel7 && eState == kVAState7)
    {
        // No pair leads from 7 straight to 9, so state 8 is passed through on the way.
        m_AnalysisState.ChangeState(kVAState8);
        m_AnalysisState.ChangeState(kVAState9);
    }
    else
    {
        GVideoAnalysis::StateChangeActionCompleted(eMode);
    }
}

// ---- Series, columns and graph

cppstring GGelAnalysisController::GetYColumnName()
{
    return Text(L"IDSX_VA_DATASET_GEL_Y_COLUMN");
}

cppstring GGelAnalysisController::GetYColumnShortName()
{
    return Text(L"IDSX_VA_DATASET_GEL_Y_SHORT_COLUMN");
}

// The first call makes the standard and later calls make lanes. The series is filled in as a local
// record and copied into the list at the end, so the column IDs must be set before that.
void GGelAnalysisController::AddVAPointSeries()
{
    VAPointSeries series;
    if (m_vPointSeries.empty())
    {
        IntialVAStartupTasks();
        CreateNewVADataSet(0, &series);
        series.m_bStandard = true;
        // The order matters: the graph must exist before columns are put on it, and the X and Y
        // columns before the size column, which copies the colour and point style of Y.
        CreateGelGraph();
        CreateXYColumns(&series, false);
        CreateGelStandardColumns(&series);
        AddBaseColumnToGraph(series.m_nYColumnID);
        AddTraceColumnsToGraph({series.m_nExtraColumnID});
        CreateGelLinearFit(series);
    }
    else
    {
        // The standard's data set ID marks the new set as a lane's; 0 was passed above for the
        // standard itself.
        CreateNewVADataSet(m_vPointSeries.front().m_nDataSetID, &series);
        CreateXYColumns(&series, false);
        const uint64_t n = m_vPointSeries.size();
        if (GColumn* pY = Column(series.m_nYColumnID))
        {
            // Here n is the number of series before this one, so the first lane has n = 1 and asks
            // for colour 3. Colour and style are set before CreateGelLaneColumns, which copies
            // them to the size column.
            pY->m_Color = GXColor::GetDefaultNewSingleColumnColor(static_cast<unsigned long>(n + 2));
            pY->m_ePPStyle = static_cast<EPointProtectorStyle>(GetGelPointProtectorStyle(n));
        }
        CreateGelLaneColumns(&series);
    }
    m_vPointSeries.push_back(series);
    // The new series becomes the active one, so the next clicks add to it.
    m_nActiveSeries = m_vPointSeries.size() - 1;
}

void GGelAnalysisController::CreateXYColumns(VAPointSeries* pSeries, bool bAddToTables)
{
    GVideoAnalysis::CreateXYColumns(pSeries, bAddToTables);
    // The width can be set only after the base class has made the column and stored its ID.
    if (pSeries != nullptr)
        SizeGelColumns(pSeries->m_nYColumnID, Width(L"IDSX_GEL_ANALYSIS_DISTANCE_COLUMN_WIDTH"));
}

// Reuses a graph on the current page that was created automatically and has no traces yet;
// otherwise it makes one. Returns false without a page or when the new object is not a graph, and
// m_nGraphID then keeps its old value.
bool GGelAnalysisController::CreateGelGraph()
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return false;
    GUIGraphCartesian* pGraph = nullptr;
    for (uint64_t nID : pPage->GetObjectIDsOfType(kStdObjectTypePageGraphCartesian))
    {
        auto* pCandidate = dynamic_cast<GUIGraphCartesian*>(pPage->GetChildPtrByID(nID));
        if (pCandidate != nullptr && pCandidate->GetNumberOfTraces() == 0 && pCandidate->m_bAutoCreated)
        {
            pGraph = pCandidate;
            break;
        }
    }
    if (pGraph == nullptr)
    {
        pGraph = dynamic_cast<GUIGraphCartesian*>(
            pPage->GetChildPtrByID(pPage->CreateNewUIObject(GMsg::kNewGraphCartesian, nullptr)));
        if (pGraph == nullptr)
            return false;
        // Marked as automatic and emptied of traces, so the new graph starts in the same condition
        // as one the search above would accept.
        pGraph->m_bAutoCreated = true;
        pGraph->ClearTraceIDPairs();
        if (m_pOwner != nullptr)
            pPage->MoveObjectsToFront({m_pOwner->GetID()});
        const GRealRect page = pPage->GetXBounds();
        GRealRect bounds = pGraph->GetXBounds();
        const double fWidth = bounds.Width();
        // Moves the graph to the right edge of the page at its own width: with the edge at 10 and
        // a width of 4, it runs from 6 to 10.
        bounds.right = page.right;
        bounds.left = page.right - fWidth;
        pGraph->SetXBounds(bounds);
        // Laid out with the photo and the other objects before it is drawn, not left over them.
        pPage->AutoArrange();
    }
    // From here on a reused graph and a new one are set up alike. Sizes go on a logarithmic Y axis
    // against the distance on the base axis.
    pGraph->SetYLog(true);
    pGraph->m_nBaseAutoscale = 3;
    pGraph->m_nLeftAutoscale = 3;
    pGraph->m_nRightAutoscale = 3;
    pGraph->m_nBaseAutoscale = kAutoscaleToData;
    pGraph->m_bShowPointProtectors = true;
    pGraph->m_bConnectLines = false;
    m_nGraphID = pGraph->GetID();
    // A logarithmic axis cannot begin at zero, so sizes start at 10, while the distance axis
    // starts at 0.
    pGraph->SetTraceMin(10.0, true, false);
    pGraph->SetBaseMin(0.0, true);
    return true;
}

// Needs the series' data set and Y column to exist already. When either is absent,
// m_nExtraColumnID is not set.
void GGelAnalysisController::CreateGelStandardColumns(VAPointSeries* pSeries)
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, kSource, "CreateGelStandardColumns", 94, L"");
    GDataSet* pSet = pWorld != nullptr && pSeries != nullptr ? pWorld->GetDataSet(pSeries->m_nDataSetID) : nullptr;
    GUtils::AssertPreamble(pSet != nullptr, kSource, "CreateGelStandardColumns", 98, L"");
    if (pSet == nullptr)
        return;
    GColumn* pBP = pSet->AddNewColumn(Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_BP_NAME"));
    GUtils::AssertPreamble(pBP != nullptr, kSource, "CreateGelStandardColumns", 102, L"");
    const GColumn* pY = Column(pSeries->m_nYColumnID);
    GUtils::AssertPreamble(pY != nullptr, kSource, "CreateGelStandardColumns", 105, L"");
    if (pBP == nullptr || pY == nullptr)
        return;
    pBP->SetShortName(Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_BP_SHORTNAME"));
    pBP->DeleteAllCells(false);
    // Whole numbers of base pairs, shown as typed.
    pBP->SetPrecisionRelatedFlags(0);
    pBP->m_bProtected = true;
    pBP->m_bUserEditable = true;
    pBP->m_nDisplayPPInterval = 1;
    pBP->m_bDisplayPPIntervalAuto = false;
    // Sizes take the colour and point style of the distance column, so both show as one series.
    pBP->m_Color = pY->m_Color;
    pBP->m_ePPStyle = pY->m_ePPStyle;
    // This ID is how the lane equations, the search for fits and the entry of new bands find the
    // standard's sizes.
    pSeries->m_nExtraColumnID = pBP->GetID();
    AnnounceNewColumns({pBP->GetID()});
    SizeGelColumns(pBP->GetID(), Width(L"IDSX_GEL_ANALYSIS_BP_COLUMN_WIDTH"));
}

// Gives a lane a calculated size column, worked out from the lane's distances and the standard's
// two columns. Without a standard in the list nothing is made, so the standard must have been
// added before.
void GGelAnalysisController::CreateGelLaneColumns(VAPointSeries* pSeries)
{
    if (m_vPointSeries.empty() || pSeries == nullptr)
        return;
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, kSource, "CreateGelLaneColumns", 140, L"");
    GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSet(pSeries->m_nDataSetID) : nullptr;
    GUtils::AssertPreamble(pSet != nullptr, kSource, "CreateGelLaneColumns", 143, L"");
    const VAPointSeries& standard = m_vPointSeries.front();
    const GColumn* pStandardBP = Column(standard.m_nExtraColumnID);
    const GColumn* pStandardY = Column(standard.m_nYColumnID);
    GColumn* pLaneY = Column(pSeries->m_nYColumnID);
    GUtils::AssertPreamble(pStandardBP != nullptr && pStandardY != nullptr && pLaneY != nullptr, kSource,
                           "CreateGelLaneColumns", 153, L"");
    if (pSet == nullptr || pStandardBP == nullptr || pStandardY == nullptr || pLaneY == nullptr)
        return;
    // The equation is a template whose four markers are filled in turn: the interpolating
    // function, the standard's distances, the standard's sizes and the lane's distances. The
    // standard's columns belong to another data set and go in by full name, the lane's own column
    // by its plain name.
    cppstring sEquation = GTextUtils::StringReplace(Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_EQU"),
                                                    Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_EQU_SUB1"),
                                                    Text(L"IDSX_ElectrophoresisInterpolate"));
    sEquation = GTextUtils::StringReplace(sEquation, Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_EQU_SUB2"),
                                          pStandardY->GetFullName());
    sEquation = GTextUtils::StringReplace(sEquation, Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_EQU_SUB3"),
                                          pStandardBP->GetFullName());
    sEquation = GTextUtils::StringReplace(sEquation, Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_EQU_SUB4"),
                                          pLaneY->GetName());
    // The column takes the name and short name of the standard's size column, so sizes are headed
    // alike in each data set.
    GColumn* pBP = pSet->AddNewCalcColumn(pStandardBP->GetName(), pStandardBP->GetShortName(), L"", sEquation);
    GUtils::AssertPreamble(pBP != nullptr, kSource, "CreateGelLaneColumns", 162, L"");
    if (pBP == nullptr)
        return;
    pBP->m_nDisplayPPInterval = 1;
    pBP->m_bDisplayPPIntervalAuto = false;
    pBP->SetPrecisionRelatedFlags(0);
    pBP->m_Color = pLaneY->m_Color;
    pBP->m_ePPStyle = pLaneY->m_ePPStyle;
    // Stored in the series so that UpdateGelLaneSizes can find the column and calculate it again.
    pSeries->m_nExtraColumnID = pBP->GetID();
    AddTraceColumnsToGraph({pBP->GetID()});
    AnnounceNewColumns({pBP->GetID()});
    SizeGelColumns(pBP->GetID(), Width(L"IDSX_GEL_ANALYSIS_BP_COLUMN_WIDTH"));
    SizeGelColumns(pLaneY->GetID(), Width(L"IDSX_GEL_ANALYSIS_DISTANCE_COLUMN_WIDTH"));
}

// Goes through the tables of the whole document, not just those of the current page.
void GGelAnalysisController::SizeGelColumns(uint64_t nColumnID, double fWidth)
{
    GDocument* pDocument = GApplicationServices::Get().GetDocument();
    if (pDocument == nullptr)
        return;
    for (uint64_t nID : pDocument->GetDeepOfType(kStdObjectTypePageTable))
    {
        auto* pTable = dynamic_cast<GUITable*>(GStdObject::GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pTable != nullptr, kSource, "SizeGelColumns", 452, L"");
        if (pTable != nullptr)
            pTable->SetColumnWidth(nColumnID, fWidth);
    }
}

// ---- Data set names

cppstring GGelAnalysisController::GenerateDataSetName(uint64_t nStandardDataSetID)
{
    // An ID of 0 asks for the name of a new standard; another ID asks for the name of the next
    // lane of that standard.
    GDataWorld* pWorld = DataWorld();
    const cppstring sStandard = Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_STD_NAME");
    if (pWorld == nullptr)
        return sStandard;
    if (nStandardDataSetID == 0)
    {
        // A name that comes back unchanged from GetUniqueDataSetName is still free, which serves
        // as the test here and in the loop below.
        if (pWorld->GetUniqueDataSetName(sStandard) == sStandard)
            return sStandard;
        const cppstring sNumbered = Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_STD_NAME_WITH_NUMBER");
        const cppstring sToken = Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_NUMBER_SUB");
        // The first standard has no number, so counting starts at 2. If 2 is taken, 3 is tried,
        // and so on until a name is free.
        for (int64_t k = 2;; ++k)
        {
            const cppstring sName = GTextUtils::StringReplace(sNumbered, sToken, GTextUtils::LongToCPPString(k));
            if (pWorld->GetUniqueDataSetName(sName) == sName)
                return sName;
        }
    }
    const GDataSet* pStandard = pWorld->GetDataSet(nStandardDataSetID);
    GUtils::AssertPreamble(pStandard != nullptr, kSource, "GenerateDataSetName", 483, L"");
    if (pStandard == nullptr)
        return sStandard;
    // What is left tells this standard from the others: if the plain name were "Std", a set called
    // "Std 2" would leave " 2".
    cppstring sRemainder = Remove(pStandard->GetName(), sStandard);
    cppstring sNumber;
    // The search skips zeros at the front, while the loop below accepts them inside the number: "
    // 10" gives "10" and " 05" gives "5".
    const std::size_t nFirst = sRemainder.find_first_of(L"123456789");
    if (nFirst != cppstring::npos)
    {
        std::size_t nEnd = nFirst;
        while (nEnd < sRemainder.size() && std::iswdigit(sRemainder[nEnd]))
            ++nEnd;
        sNumber = sRemainder.substr(nFirst, nEnd - nFirst);
    }
    // A standard without a number names its lanes as the first standard does.
    if (sNumber.empty())
        sRemainder.clear();
    const cppstring sLaneToken = Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_LANE_SUB");
    // The lane name without its number is what lane data sets are recognised by.
    const cppstring sLaneBase = Remove(Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_NAME"), sLaneToken);
    // Lane numbers begin at 2 and go one past the highest in use: with lanes 2 and 5 present the
    // next is 6, so gaps are not filled.
    int64_t nNext = 2;
    for (uint64_t nID : pWorld->GetChildIDVector())
    {
        const auto* pSet = dynamic_cast<const GDataSet*>(pWorld->GetChildPtrByID(nID));
        GUtils::AssertPreamble(pSet != nullptr, kSource, "GenerateDataSetName", 498, L"");
        if (pSet == nullptr)
            continue;
        const cppstring& sName = pSet->GetName();
        // Sets without the lane text are passed over, and so are those without the standard's
        // remainder when it has one.
        if ((!sRemainder.empty() && sName.find(sRemainder) == cppstring::npos) ||
            (!sLaneBase.empty() && sName.find(sLaneBase) == cppstring::npos))
            continue;
        // With the lane text and the remainder taken out, the lane's number is left. Text that is
        // no number reads as 0 and cannot raise the result.
        const int64_t n = GTextUtils::CPPStringToLong(Remove(Remove(sName, sLaneBase), sRemainder));
        nNext = std::max(nNext, n + 1);
    }
    const cppstring sLaneNumber = GTextUtils::LongToCPPString(nNext);
    if (sRemainder.empty())
        return GTextUtils::StringReplace(Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_NAME"), sLaneToken, sLaneNumber);
    // Lanes of a numbered standard carry both numbers, so this template has two markers to fill.
    cppstring sName = GTextUtils::StringReplace(Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_NAME_WITH_NUMBER"),
                                                Text(L"IDSX_VA_DATASET_ELECTROPHORESIS_NUMBER_SUB"), sNumber);
    return GTextUtils::StringReplace(sName, sLaneToken, sLaneNumber);
}

// ---- Bands

void GGelAnalysisController::TryAddVAPoint(const SRealPoint& pagePoint)
{
    GUtils::AssertPreamble(m_pOwner != nullptr, kSource, "TryAddVAPoint", 197, L"");
    if (m_pOwner == nullptr)
        return;
    // Index 0 is the standard. Lanes need no typed size, so their clicks take the ordinary path of
    // the base class.
    if (m_nActiveSeries != 0)
    {
        GVideoAnalysis::TryAddVAPoint(pagePoint);
        return;
    }
    if (m_vPointSeries.empty())
        return;
    FillVAPointsForFrameForPointSeries(m_vPointSeries, 0.0, 5.0, 0);
    // Recorded before any cell changes, so that undo returns to the state without the band.
    GApplicationServices::Get().RecordComboUndo(Text(L"IDSX_VAMOVIEADDPOINT"), true, false);
    const VAPointSeries& standard = m_vPointSeries.front();
    GColumn* pX = Column(standard.m_nXColumnID);
    GColumn* pY = Column(standard.m_nYColumnID);
    GColumn* pBP = Column(standard.m_nExtraColumnID);
    if (pX != nullptr && pY != nullptr && pBP != nullptr)
    {
        const SRealPoint p = ConvertLogicalPointToScaledPoint(pagePoint);
        m_pOwner->CompleteVAClick(pagePoint);
        // Asks for a single value, the size of the band just clicked, labelled with the name and
        // units of the size column.
        SEventEntryOptions entry;
        entry.m_bGelAnalysis = true;
        entry.m_nNumColumns = 1;
        entry.m_vColumnIDs[0] = pBP->GetID();
        entry.m_vNames[0] = pBP->GetName();
        entry.m_vUnits[0] = pBP->m_sUnits;
        // Nothing has been written so far, so cancelling leaves all three columns as they were.
        if (GDialogs::OSEventsWithEntryDialog(&entry))
        {
            // One row number, taken from the X column, serves all three columns, which keeps a
            // band's position and size on the same row.
            const uint64_t r = pX->GetNumCells();
            pX->SetCellValue(r, p.x);
            pY->SetCellValue(r, p.y);
            // Band sizes are whole numbers; text that is none reads as 0.
            pBP->SetCellValue(r, static_cast<double>(GTextUtils::CPPStringToLong(entry.m_vValues[0])));
            // Sent only after the three cells are filled, so that no listener sees half a band.
            for (GColumn* pColumn : {pX, pY, pBP})
                pColumn->Broadcast(GMsg::kColumnCellsChanged, pColumn);
            UpdateGelLaneSizes();
            // r counts from 0, so the first band gives 0 and changes no state. The second gives 1
            // and moves the machine from 6 to 7: two points are the least that fix a line.
            if (r >= 1)
                StateChangeActionCompleted(kVAModeGelAddPoint);
        }
    }
    m_pOwner->Refresh();
}

// ---- The lane menu

std::vector<cppstring> GGelAnalysisController::GetPointSeriesMenuStrings(int32_t* pActiveItem)
{
    // The entry for adding a lane stands where the standard would be, so while all lanes have
    // their columns, item 1 is series 1.
    std::vector<cppstring> vItems{Text(L"IDSX_VA_ADD_GEL_LANE")};
    GDataWorld* pWorld = DataWorld();
    for (uint64_t i = 0; i < m_vPointSeries.size(); ++i)
    {
        const VAPointSeries& s = m_vPointSeries[i];
        if (s.m_bStandard || Column(s.m_nXColumnID) == nullptr || Column(s.m_nYColumnID) == nullptr)
            continue;
        const GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSet(s.m_nDataSetID) : nullptr;
        // The size of the list before the push is the index this lane's item is about to get.
        // While the standard is active, the caller's value is not touched.
        if (pActiveItem != nullptr && i == m_nActiveSeries)
            *pActiveItem = static_cast<int32_t>(vItems.size());
        // A lane whose data set is gone still gets an entry, with empty text, so the items after
        // it keep their places.
        vItems.push_back(pSet != nullptr ? pSet->GetName() : cppstring());
    }
    return vItems;
}

bool GGelAnalysisController::HandlePointSeriesMenuSelection(int32_t nItem)
{
    if (nItem == 0)
    {
        // The undo step comes before the lane's data set and columns are made, so it covers all of
        // them.
        GApplicationServices::Get().RecordComboUndo(Text(L"IDSX_VA_ADD_GEL_LANE"), true, false);
        AddVAPointSeries();
        // AddVAPointSeries has already made the lane active; this moves the machine from 7 to 9
        // after the first lane.
        StateChangeActionCompleted(kVAModeGel7);
    }
    else if (nItem >= 1 && static_cast<uint64_t>(nItem) < m_vPointSeries.size())
    {
        m_nActiveSeries = static_cast<uint64_t>(nItem);
    }
    // Also reached for an item outside the list, which leaves the active series as it was.
    return SetVAMode(kVAModeAddPoint);
}

// ---- Lane sizes

void GGelAnalysisController::DocumentRead()
{
    // The base class finishes its own reading before the lane sizes are worked out again.
    GVideoAnalysis::DocumentRead();
    UpdateGelLaneSizes();
}

void GGelAnalysisController::VAPointsEdited(uint64_t nXColumnID)
{
    // Lane sizes depend on the standard's points, so an edit to another series needs no general
    // update.
    if (!m_vPointSeries.empty() && nXColumnID == m_vPointSeries.front().m_nXColumnID)
        UpdateGelLaneSizes();
}

void GGelAnalysisController::UpdateGelLaneSizes()
{
    if (m_vPointSeries.empty())
        return;
    const VAPointSeries& standard = m_vPointSeries.front();
    GDocument* pDocument = GApplicationServices::Get().GetDocument();
    if (pDocument == nullptr)
        return;
    for (uint64_t nID : pDocument->GetDeepOfType(kStdObjectTypePageHelperDataCurveFit))
    {
        auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(GStdObject::GetStdObjectPtr(nID));
        // Fits are recognised by the column they trace, so those on other data are left alone.
        if (pFit != nullptr && pFit->m_nTraceColumnID == standard.m_nExtraColumnID)
            pFit->UpdateCalculation();
    }
    // Starts at 1 because the sizes of the standard are typed, not calculated.
    for (std::size_t i = 1; i < m_vPointSeries.size(); ++i)
    {
        GColumn* pSizes = Column(m_vPointSeries[i].m_nExtraColumnID);
        // A lane whose size column is gone or is not a calculated one is passed over.
        auto* pSource = pSizes != nullptr ? dynamic_cast<GCalcColumnSource*>(pSizes->GetDataSourcePtr()) : nullptr;
        if (pSource == nullptr)
            continue;
        // The values are calculated before the message goes out, so that listeners read the new
        // sizes.
        pSource->FilterData(pSizes);
        pSizes->Broadcast(GMsg::kColumnCellsChanged, pSizes);
    }
}
