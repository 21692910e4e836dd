/*
 * Turns the points marked on a movie or picture into columns of a data set, plots them on a graph,
 * and keeps the origin, scale, rotation and current mode. AddVAPointSeries drives the building:
 * the first series clears away leftovers and makes the data set and graph, and later series share
 * them. Series hold IDs, not pointers, so objects are looked up at each use and the Verify methods
 * drop series whose data has gone. A state machine decides which modes can be entered. The
 * linkages, in contrast, are owned pointers that must be deleted when they leave their vector.
 */
#include "Video/GVideoAnalysis.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/Types/GXColor.h"
#include "Video/GGelAnalysisController.h"
#include "Video/GUIQuickTime.h"
#include "Video/VAPointSeriesLinkage.h"

#include <algorithm>

namespace
{
constexpr const char* kSource = "Source/GVideoAnalysis";

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

GVideoAnalysis::GVideoAnalysis()
{
    // The same two standard colours that InitVAMembers restores on a reset.
    m_ScaleColor = GXColor::GetStandardColor(static_cast<EColor>(17));
    m_AxisColor = GXColor::GetStandardColor(static_cast<EColor>(8));
}

GVideoAnalysis::~GVideoAnalysis()
{
    // The analysis owns its linkages. VerifyVAColumns and DropForeignLinkages delete the ones they
    // take out, so those left here are deleted once.
    for (VAPointSeriesLinkage* pLinkage : m_vLinkages)
        delete pLinkage;
}

// The caller owns the returned object. No analysis is also represented by a plain GVideoAnalysis,
// so only a value outside the listed kinds asserts and returns null.
GVideoAnalysis* GVideoAnalysis::CreateInstanceOfType(EVideoAnalysisType eType)
{
    switch (eType)
    {
    case kVideoAnalysisNone:
    case kVideoAnalysisStandard:
        return new GVideoAnalysis();
    case kVideoAnalysisGel:
        return new GGelAnalysisController();
    }
    GUtils::AssertPreamble(false, kSource, "CreateInstanceOfType", 47, L"");
    return nullptr;
}

void GVideoAnalysis::InitVAMembers()
{
    m_ScaleStart = SRealPoint{0, 0};
    // The default scale line is one screen pixel long and stands for a distance of 1.0, and
    // m_fPixelDistance repeats its length. Until a scale is set, one pixel therefore counts as one
    // unit; these values have to change together.
    m_ScaleEnd = SRealPoint{kfOneScreenPixel, 0};
    m_fActualDistance = 1.0;
    m_fPixelDistance = kfOneScreenPixel;
    m_Origin = SRealPoint{0, 0};
    // Only the records of the series go. Their data sets and columns belong to the data world and
    // are not deleted here.
    m_vPointSeries.clear();
    // 0 stands for no graph, and the methods that add columns to the graph then do nothing.
    m_nGraphID = 0;
    m_ScaleColor = GXColor::GetStandardColor(static_cast<EColor>(17));
    m_AxisColor = GXColor::GetStandardColor(static_cast<EColor>(8));
    m_sScaleUnits.clear();
    m_fOffsetTime = 0.0;
    m_fFirstPointOffset = 0.0;
    m_bFirstPointDefinesTimeZero = false;
    m_bSynchWithMovieOffset = true;
    // GUIQuickTimePicture needs this true and sets it again after its reset.
    m_bMultiplePointsPerFrame = false;
    m_bShowMousePosition = true;
    m_fRotationAngle = 0.0;
    m_ScaleDragStart = SRealPoint{0, 0};
    m_ScaleDragEnd = SRealPoint{1.0, 0};
    m_PreviousContentRect = GRealRect();
    m_eMode = kVAModeNone;
    m_bShowTrails = true;
    m_bShowAxes = false;
    m_bShowScale = false;
    m_nScaleDragPhase = 0;
    m_bPointSelected = false;
    m_bMoveRecorded = false;
    m_bRotationHandleHeld = false;
    m_SelectedPoint = VASelectedPoint{};
    m_nActiveSeries = 0;
    m_MousePosition = SRealPoint{0, 0};
    // NaN means that no point has a time yet. It compares unequal to everything, itself included,
    // so it has to be tested with isnan.
    m_fEarliestPointTime = std::numeric_limits<double>::quiet_NaN();
}

void GVideoAnalysis::InitGVideoAnalysis()
{
    // The link to the owner is cut as well. While it is null, AddVAPointSeries takes the movie's
    // path but AddVADataColumns makes no derivative columns, so an owner has to be attached before
    // series are added.
    m_pOwner = nullptr;
    m_bPixelUnits = true;
    m_bPopUpMark = false;
    m_eAnalysisType = kVideoAnalysisNone;
    InitVAMembers();
}

// Leaves the analysis with no owner, pixel units on and the kind set to none, besides the member
// defaults.
void GVideoAnalysis::Reset()
{
    InitVAMembers();
    InitGVideoAnalysis();
}

void GVideoAnalysis::DocumentRead()
{
    if (m_vPointSeries.empty())
        return;
    // CreateXYColumns stores m_bPixelUnits in this precision flag of the position columns, so the
    // setting can be recovered from the first X column. If that column is missing, the present
    // value stays.
    if (const GColumn* pX = Column(m_vPointSeries.front().m_nXColumnID))
        m_bPixelUnits = pX->m_bPrecisionIsDecimal;
}

void GVideoAnalysis::Pasted()
{
    // Series without a data set go first, then those without columns, so the graph check below
    // looks only at series that still have their data.
    VerifyVADataSets();
    VerifyVAColumns();
    // An ID that leads to no graph gives a null pointer here and thus an empty list, which also
    // ends with m_nGraphID set to 0.
    const auto* pGraph = dynamic_cast<const GUIGraph2D*>(GStdObject::GetStdObjectPtr(m_nGraphID));
    const std::vector<uint64_t> vShown =
        pGraph != nullptr ? pGraph->GetBaseAndTraceIDs() : std::vector<uint64_t>();
    const auto Shown = [&vShown](uint64_t nID)
    { return std::find(vShown.begin(), vShown.end(), nID) != vShown.end(); };
    // The source's graph, left behind, shows the source's points.
    if (std::none_of(m_vPointSeries.begin(), m_vPointSeries.end(),
                     [&Shown](const VAPointSeries& s)
                     { return Shown(s.m_nXColumnID) || Shown(s.m_nYColumnID); }))
        m_nGraphID = 0;
    // A mode the copied analysis was in is not carried over; this also clears the point selection.
    SetVAMode(kVAModeNone);
    DocumentRead();
}

void GVideoAnalysis::AppendOwnDataIDs(std::vector<uint64_t>* pIDs) const
{
    GDataWorld* pWorld = DataWorld();
    if (pIDs == nullptr || pWorld == nullptr)
        return;
    for (const VAPointSeries& s : m_vPointSeries)
    {
        GDataSet* pSet = pWorld->GetDataSet(s.m_nDataSetID);
        // The search covers the IDs already in the list too. A data set the caller has listed is
        // skipped together with its columns, and series sharing one set add it once.
        if (pSet == nullptr || std::find(pIDs->begin(), pIDs->end(), s.m_nDataSetID) != pIDs->end())
            continue;
        pIDs->push_back(s.m_nDataSetID);
        for (uint64_t nID : pSet->GetColumnIDs(true))
        {
            // Each column adds the IDs it refers to itself, after its data set's ID.
            if (GColumn* pColumn = Column(nID))
                pColumn->GetNonPageRefIDs(pIDs);
        }
    }
}

void GVideoAnalysis::DefineStates()
{
    // The standard kind passes through its set-up states at once and rests in 9.
    for (EVideoAnalysisState e : {kVAState0, kVAState1, kVAState2, kVAState9})
        m_AnalysisState.m_vDefinedStates.push_back(e);
    // The transitions have to be registered before the ChangeState calls below walk through them.
    m_AnalysisState.AddAllowableTransitions(kVAState0, kVAState1);
    m_AnalysisState.AddAllowableTransitions(kVAState1, kVAState2);
    m_AnalysisState.AddAllowableTransitions(kVAState2, kVAState9);
    // The step from 9 to itself is not idle: CanSetVAMode asks whether a move to 9 is allowed
    // before it lets the origin or scale be set. Without this entry, a resting standard analysis
    // would refuse both.
    m_AnalysisState.AddAllowableTransitions(kVAState9, kVAState9);
    // The starting state is assigned directly, since there is no earlier state to move from.
    m_AnalysisState.m_eCurrentState = kVAState0;
    m_AnalysisState.ChangeState(kVAState1);
    m_AnalysisState.ChangeState(kVAState2);
    m_AnalysisState.ChangeState(kVAState9);
}

// ---- Helpers

GDataWorld* GVideoAnalysis::DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

GColumn* GVideoAnalysis::Column(uint64_t nID) const
{
    GDataWorld* pWorld = DataWorld();
    // ID 0 marks an unused field, so it gives null without asking the data world. Callers use the
    // null result as the test for a column that no longer exists.
    return pWorld != nullptr && nID != 0 ? pWorld->GetColumn(nID) : nullptr;
}

void GVideoAnalysis::AnnounceNewColumns(std::vector<uint64_t> vIDs)
{
    // The message carries the address of this method's own copy, which ends with the call, so a
    // receiver has to copy the IDs it wants to keep.
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vIDs);
}

// ---- Series, data set and columns

void GVideoAnalysis::AddVAPointSeries()
{
    // Drops series whose data set was deleted, so that front() below names a set that exists. If
    // none is left, the next test starts afresh with a new set and graph.
    VerifyVADataSets();
    VAPointSeries series;
    if (m_vPointSeries.empty())
    {
        // Must run before the new set is made: a new set is empty and flagged as video analysis,
        // which is just what the clean-up looks for.
        IntialVAStartupTasks();
        CreateNewVADataSet(0, &series);
        // A data set the owner is already synchronized with is left in place.
        if (m_pOwner != nullptr && m_pOwner->GetSynchronizedDataSetID() == 0)
            m_pOwner->SetSynchronizedDataSetID(series.m_nDataSetID);
        CreateGraph();
    }
    else
    {
        series.m_nDataSetID = m_vPointSeries.front().m_nDataSetID;
    }
    // An ID of 0 means no data set could be made, and then no series is added.
    if (series.m_nDataSetID == 0)
        return;
    // A picture has no time axis, so its series get no base column and its graph plots Y against
    // X. A movie's graph plots both X and Y against the shared time column.
    const bool bPicture = m_pOwner != nullptr && m_pOwner->IsVAPictureAnalysis();
    if (!bPicture)
        CreateVABaseColumn(&series);
    AddVADataColumns(&series);
    if (bPicture)
    {
        AddTraceColumnsToGraph({series.m_nYColumnID});
        AddBaseColumnToGraph(series.m_nXColumnID);
    }
    else
    {
        AddTraceColumnsToGraph({series.m_nXColumnID, series.m_nYColumnID});
        AddBaseColumnToGraph(series.m_nBaseColumnID);
    }
    // Stored only when its columns have been made and put on the graph. The new series becomes the
    // active one, and the index cannot wrap because the vector now holds at least one entry.
    m_vPointSeries.push_back(series);
    m_nActiveSeries = m_vPointSeries.size() - 1;
}

// Writes the new set's ID into the series only on success. The index is just passed on to the
// naming method.
bool GVideoAnalysis::CreateNewVADataSet(uint64_t nIndex, VAPointSeries* pSeries)
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, kSource, "CreateNewVADataSet", 517, L"");
    if (pWorld == nullptr || pSeries == nullptr)
        return false;
    GDataSet* pSet = pWorld->AddNewDataSet(GenerateDataSetName(nIndex));
    GUtils::AssertPreamble(pSet != nullptr, kSource, "CreateNewVADataSet", 523, L"");
    if (pSet == nullptr)
        return false;
    pSet->m_sSourceName = Text(L"IDSX_VIDEOANALYSIS_SOURCE");
    // IntialVAStartupTasks recognises sets made here by this flag when it removes empty ones.
    pSet->m_bVideoAnalysis = true;
    pSeries->m_nDataSetID = pSet->GetID();
    return true;
}

void GVideoAnalysis::CreateVABaseColumn(VAPointSeries* pSeries)
{
    GUtils::AssertPreamble(pSeries != nullptr, kSource, "CreateVABaseColumn", 542, L"");
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, kSource, "CreateVABaseColumn", 549, L"");
    if (pSeries == nullptr || pWorld == nullptr)
        return;
    // Cleared first, so each early return below leaves the series with no base column.
    pSeries->m_nBaseColumnID = 0;
    GDataSet* pSet = pWorld->GetDataSet(pSeries->m_nDataSetID);
    if (pSet == nullptr)
        return;
    const cppstring sName = Text(L"IDSX_VA_DATASET_BASE_COLUMN_NAME");
    // The time column is found by name within the data set. A second series in the same set
    // therefore gets the ID of the column made for the first, and all its points share one time
    // axis.
    GColumn* pColumn = pSet->GetColumn(sName);
    if (pColumn == nullptr)
    {
        pColumn = pSet->AddNewColumn(sName);
        GUtils::AssertPreamble(pColumn != nullptr, kSource, "CreateVABaseColumn", 560, L"");
        if (pColumn == nullptr)
            return;
        pColumn->SetShortName(Text(L"IDSX_VA_DATASET_BASE_COLUMN_SHORTNAME"));
        pColumn->SetUnits(Text(L"IDSX_VA_BASEUNITS"));
        pColumn->DeleteAllCells(false);
        pColumn->m_nPrecision = 4;
        pColumn->m_bPrecisionIsDecimal = false;
        pColumn->m_bAutomaticDecimal = false;
        // The times come from the analysis, so the user is kept from typing over them.
        pColumn->m_bUserEditable = false;
        pColumn->m_bProtected = true;
        pColumn->m_nDisplayPPInterval = 1;
        pColumn->m_bDisplayPPIntervalAuto = false;
        // Announced only when newly made, and only after its settings are complete, since
        // receivers may look at the column at once.
        AnnounceNewColumns({pColumn->GetID()});
    }
    pSeries->m_nBaseColumnID = pColumn->GetID();
}

void GVideoAnalysis::AddVADataColumns(VAPointSeries* pSeries)
{
    // The positions come first, because the derivative equations are built from the names of these
    // columns.
    CreateXYColumns(pSeries, true);
    // Derivatives need a time base, so pictures get none; nor does an analysis without an owner.
    if (m_pOwner != nullptr && !m_pOwner->IsVAPictureAnalysis())
        CreateSpecialVAAnalysisColumns(pSeries, false);
}

void GVideoAnalysis::CreateXYColumns(VAPointSeries* pSeries, bool bAddToTables)
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, kSource, "CreateXYColumns", 617, L"");
    GDataSet* pSet =
        pWorld != nullptr && pSeries != nullptr ? pWorld->GetDataSet(pSeries->m_nDataSetID) : nullptr;
    GUtils::AssertPreamble(pSet != nullptr, kSource, "CreateXYColumns", 621, L"");
    if (pSet == nullptr)
        return;
    // Both position columns are made by the same steps, so they agree in precision, units and
    // protection. The line number only labels the assertion.
    auto make = [&](const cppstring& sName, const cppstring& sShortName, int32_t nLine) -> GColumn*
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        GUtils::AssertPreamble(pColumn != nullptr, kSource, "CreateXYColumns", nLine, L"");
        if (pColumn == nullptr)
            return nullptr;
        pColumn->SetShortName(sShortName);
        pColumn->DeleteAllCells(false);
        // Pixel positions are shown with precision 0 and scaled ones with 4. The flag on the next
        // line doubles as the saved record of pixel units, which DocumentRead reads back.
        pColumn->m_nPrecision = m_bPixelUnits ? 0 : 4;
        pColumn->m_bPrecisionIsDecimal = m_bPixelUnits;
        pColumn->m_bAutomaticDecimal = false;
        pColumn->m_ePPStyle = static_cast<EPointProtectorStyle>(1);
        pColumn->SetUnits(m_sScaleUnits);
        pColumn->m_bProtected = true;
        pColumn->m_bUserEditable = false;
        pColumn->m_nDisplayPPInterval = 1;
        pColumn->m_bDisplayPPIntervalAuto = false;
        return pColumn;
    };
    GColumn* pX = make(GetXColumnName(), GetXColumnShortName(), 628);
    if (pX == nullptr)
        return;
    if (!bAddToTables)
        pX->m_bAutoAddToTables = false;
    GColumn* pY = make(GetYColumnName(), GetYColumnShortName(), 656);
    if (pY == nullptr)
        return;
    // The IDs go into the series only when both columns exist, so a series does not end up with an
    // X but no Y.
    pSeries->m_nXColumnID = pX->GetID();
    pSeries->m_nYColumnID = pY->GetID();
    // Both are announced in one message, after the series knows them.
    AnnounceNewColumns({pX->GetID(), pY->GetID()});
}

void GVideoAnalysis::CreateSpecialVAAnalysisColumns(VAPointSeries* pSeries, bool bAddToGraph)
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, kSource, "CreateSpecialVAAnalysisColumns", 693, L"");
    GDataSet* pSet =
        pWorld != nullptr && pSeries != nullptr ? pWorld->GetDataSet(pSeries->m_nDataSetID) : nullptr;
    GUtils::AssertPreamble(pSet != nullptr, kSource, "CreateSpecialVAAnalysisColumns", 697, L"");
    if (pSet == nullptr)
        return;
    auto make = [&](uint64_t nPositionID, const wchar_t* pNameKey, const wchar_t* pShortKey,
                    int32_t nLine) -> GColumn*
    {
        const GColumn* pPosition = pSet->GetColumn(nPositionID);
        // The equation refers to the position column by name, and HoldsColumn later recognises the
        // derivative column by building the same text again. Both have to go on using
        // DerivativeEquation.
        const cppstring sEquation =
            DerivativeEquation(pPosition != nullptr ? pPosition->GetName() : cppstring());
        GColumn* pColumn = pSet->AddNewCalcColumn(Text(pNameKey), Text(pShortKey), L"", sEquation);
        GUtils::AssertPreamble(pColumn != nullptr, kSource, "CreateSpecialVAAnalysisColumns", nLine, L"");
        if (pColumn == nullptr)
            return nullptr;
        pColumn->m_nDisplayPPInterval = 1;
        pColumn->m_bDisplayPPIntervalAuto = false;
        // The derivative takes its position column's colour, so that the two can be matched by
        // eye.
        if (pPosition != nullptr)
            pColumn->m_Color = pPosition->m_Color;
        return pColumn;
    };
    GColumn* pVX = make(pSeries->m_nXColumnID, L"IDSX_VA_DATASET_X_DERIVATIVE",
                        L"IDSX_VA_DATASET_XSHORT_DERIVATIVE", 713);
    GColumn* pVY = make(pSeries->m_nYColumnID, L"IDSX_VA_DATASET_Y_DERIVATIVE",
                        L"IDSX_VA_DATASET_YSHORT_DERIVATIVE", 723);
    if (pVX == nullptr || pVY == nullptr)
        return;
    SetVADerivativeUnits();
    AnnounceNewColumns({pVX->GetID(), pVY->GetID()});
    if (bAddToGraph)
        AddTraceColumnsToGraph({pVX->GetID(), pVY->GetID()});
}

// Fills a template from the resources: first the function's name, then the column's. The column
// name goes in last, so text within it that looks like the first placeholder is not replaced.
cppstring GVideoAnalysis::DerivativeEquation(const cppstring& sColumnName)
{
    const cppstring sEquation =
        GTextUtils::StringReplace(Text(L"IDSX_VA_DATASET_DERIVATIVE_EQU"),
                                  Text(L"IDSX_VA_DATASET_DERIVATIVE_EQU_SUB1"), Text(L"IDSX_derivative"));
    return GTextUtils::StringReplace(sEquation, Text(L"IDSX_VA_DATASET_DERIVATIVE_EQU_SUB2"), sColumnName);
}

void GVideoAnalysis::SetVADerivativeUnits()
{
    if (m_vPointSeries.empty())
        return;
    // The first series is enough, as further series share its data set and time column. A
    // picture's series has no base column, so the method ends here for it.
    GColumn* pTime = Column(m_vPointSeries.front().m_nBaseColumnID);
    if (pTime == nullptr)
        return;
    cppstring sUnits;
    // The units are composed only when both parts are known. If either is empty, sUnits stays
    // empty and the matching columns lose their units instead of showing half of them.
    if (!m_sScaleUnits.empty() && !pTime->GetUnits().empty())
    {
        sUnits = GTextUtils::StringReplace(Text(L"IDSX_VA_DATASET_DERIVATIVE_UNITS"),
                                           Text(L"IDSX_VA_DATASET_DERIVATIVE_UNITS_SUB1"), m_sScaleUnits);
        sUnits = GTextUtils::StringReplace(sUnits, Text(L"IDSX_VA_DATASET_DERIVATIVE_UNITS_SUB2"),
                                           pTime->GetUnits());
    }
    auto* pSet = dynamic_cast<GDataSet*>(pTime->GetParent());
    GUtils::AssertPreamble(pSet != nullptr, kSource, "SetVADerivativeUnits", 876, L"");
    if (pSet == nullptr)
        return;
    const cppstring sX = Text(L"IDSX_VA_DATASET_X_DERIVATIVE");
    const cppstring sY = Text(L"IDSX_VA_DATASET_Y_DERIVATIVE");
    const cppstring sMatching = Text(L"IDSX_VA_DATASET_DERIVATIVE_COLUMN_MATCHING_NAME");
    for (uint64_t nID : pSet->GetColumnIDs(true))
    {
        GColumn* pColumn = pSet->GetColumn(nID);
        GUtils::AssertPreamble(pColumn != nullptr, kSource, "SetVADerivativeUnits", 882, L"");
        if (pColumn == nullptr || !pColumn->IsCalculatedColumn())
            continue;
        const cppstring& sName = pColumn->GetName();
        // Besides the two standard names, a calculated column matches when its name contains the
        // resource's matching text. The test for an empty text is needed because find reports an
        // empty string in every name, which would give all calculated columns these units.
        if (sName == sX || sName == sY || (!sMatching.empty() && sName.find(sMatching) != cppstring::npos))
            pColumn->SetUnits(sUnits);
    }
}

void GVideoAnalysis::AddTraceColumnsToGraph(const std::vector<uint64_t>& vIDs)
{
    auto* pGraph = dynamic_cast<GUIGraphCartesian*>(GStdObject::GetStdObjectPtr(m_nGraphID));
    // Having no graph is a normal case, for example after it was deleted, and the columns then
    // simply stay unplotted.
    if (pGraph == nullptr || m_nGraphID == 0)
        return;
    for (uint64_t nID : vIDs)
        pGraph->AppendTraceID(static_cast<unsigned long>(nID), 0);
}

void GVideoAnalysis::AddBaseColumnToGraph(uint64_t nID)
{
    auto* pGraph = dynamic_cast<GUIGraphCartesian*>(GStdObject::GetStdObjectPtr(m_nGraphID));
    if (pGraph == nullptr || m_nGraphID == 0)
        return;
    pGraph->SetBaseColumnID(static_cast<unsigned long>(nID), true);
}

bool GVideoAnalysis::CreateGraph()
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return false;
    GUIGraphCartesian* pGraph = nullptr;
    for (uint64_t nID : pPage->GetObjectIDsOfType(kStdObjectTypePageGraphCartesian))
    {
        auto* pCandidate = dynamic_cast<GUIGraphCartesian*>(pPage->GetChildPtrByID(nID));
        GUtils::AssertPreamble(pCandidate != nullptr, kSource, "CreateGraph", 763, L"");
        // Only an automatically created graph with no traces is taken over. An empty graph the
        // user made, or one already showing data, is left alone, and the search stops at the first
        // match.
        if (pCandidate != nullptr && pCandidate->GetNumberOfTraces() == 0 && pCandidate->m_bAutoCreated)
        {
            pGraph = pCandidate;
            break;
        }
    }
    if (pGraph == nullptr)
    {
        // Creation returns an ID, which is looked up on the page again; an ID that leads to no
        // graph of this type ends in null and the method fails.
        pGraph = dynamic_cast<GUIGraphCartesian*>(
            pPage->GetChildPtrByID(pPage->CreateNewUIObject(GMsg::kNewGraphCartesian, nullptr)));
        GUtils::AssertPreamble(pGraph != nullptr, kSource, "CreateGraph", 774, L"");
        if (pGraph == nullptr)
            return false;
        pGraph->m_bAutoCreated = true;
        // A new graph may come with traces of its own, while this one is to show only the columns
        // of the analysis.
        pGraph->ClearTraceIDPairs();
        GUtils::AssertPreamble(m_pOwner != nullptr, kSource, "CreateGraph", 784, L"");
        // The graph was added after the picture or movie and could cover it.
        if (m_pOwner != nullptr)
            pPage->MoveObjectsToFront({m_pOwner->GetID()});
        // Against the right edge of the page, its size kept.
        const GRealRect page = pPage->GetXBounds();
        // Example: on a page ending at 10, a graph from 2 to 6 keeps its width of 4 and moves to 6
        // to 10. A graph taken over above is not moved.
        GRealRect bounds = pGraph->GetXBounds();
        const double fWidth = bounds.Width();
        bounds.right = page.right;
        bounds.left = page.right - fWidth;
        pGraph->SetXBounds(bounds);
    }
    GUtils::AssertPreamble(pGraph != nullptr, kSource, "CreateGraph", 797, L"");
    // From here on, new graphs and those taken over are treated alike. Points are shown
    // unconnected.
    pGraph->m_nBaseAutoscale = kAutoscaleToData;
    pGraph->m_nLeftAutoscale = kAutoscaleToData;
    pGraph->m_nRightAutoscale = kAutoscaleToData;
    pGraph->m_bShowPointProtectors = true;
    pGraph->m_bConnectLines = false;
    // This ID is how the analysis finds the graph later; AddVAPointSeries relies on it right after
    // this call.
    m_nGraphID = pGraph->GetID();
    GUtils::AssertPreamble(m_pOwner != nullptr, kSource, "CreateGraph", 804, L"");
    pGraph->SetBaseMin(0.0, true);
    return true;
}

// The index has no effect on the name; the data world makes it unique. Without a data world, the
// bare base name is returned.
cppstring GVideoAnalysis::GenerateDataSetName(uint64_t /*nIndex*/)
{
    GDataWorld* pWorld = DataWorld();
    const cppstring sBase = Text(L"IDSX_VA_DATASET_NAME");
    return pWorld != nullptr ? pWorld->GetUniqueDataSetName(sBase) : sBase;
}

// IsVADependent searches equations for this same resource text. A different name here would have
// to be followed there.
cppstring GVideoAnalysis::GetXColumnName()
{
    return Text(L"IDSX_VA_DATASET_X_COLUMN");
}

cppstring GVideoAnalysis::GetXColumnShortName()
{
    return Text(L"IDSX_VA_DATASET_X_COLUMN");
}

cppstring GVideoAnalysis::GetYColumnName()
{
    return Text(L"IDSX_VA_DATASET_Y_COLUMN");
}

cppstring GVideoAnalysis::GetYColumnShortName()
{
    return Text(L"IDSX_VA_DATASET_Y_COLUMN");
}

// ---- Start-up clean-up and verification

void GVideoAnalysis::IntialVAStartupTasks()
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, kSource, "IntialVAStartupTasks", 84, L"");
    if (pWorld == nullptr)
        return;
    pWorld->DeleteEmptyAutoCreatedDataSets();
    for (uint64_t nID : pWorld->GetChildIDVector())
    {
        auto* pSet = dynamic_cast<GDataSet*>(pWorld->GetChildPtrByID(nID));
        GUtils::AssertPreamble(pSet != nullptr, kSource, "IntialVAStartupTasks", 95, L"");
        // All three conditions count: a set that holds data, was not made for video analysis, or
        // is still used by a movie or picture stays.
        if (pSet != nullptr && pSet->IsEmpty() && pSet->m_bVideoAnalysis && OkayToDeleteDataSet(pSet))
            pWorld->DeleteDataSet(pSet->GetName(), false);
    }
    // The set bearing the unnumbered default name is checked separately, as it is removed when
    // empty even without the video analysis flag.
    const GDataSet* pNamed = pWorld->GetDataSet(Text(L"IDSX_VA_DATASET_NAME"));
    if (pNamed != nullptr && pNamed->IsEmpty() && OkayToDeleteDataSet(pNamed))
        pWorld->DeleteDataSet(pNamed->GetName(), false);
}

// A set is kept when a movie or picture anywhere in the document is synchronized with it, even if
// it is empty. Without a document or a set, nothing can be using it and the answer is true.
bool GVideoAnalysis::OkayToDeleteDataSet(const GDataSet* pSet)
{
    GDocument* pDocument = GApplicationServices::Get().GetDocument();
    if (pDocument == nullptr || pSet == nullptr)
        return true;
    for (EStdObjectType eType : {kStdObjectTypePageQTMovie, kStdObjectTypePageQTPicture})
    {
        for (uint64_t nID : pDocument->GetDeepOfType(eType))
        {
            const auto* pMovie = dynamic_cast<const GUIQuickTime*>(GStdObject::GetStdObjectPtr(nID));
            if (pMovie != nullptr && pMovie->GetSynchronizedDataSetID() == pSet->GetID())
                return false;
        }
    }
    return true;
}

void GVideoAnalysis::VerifyVADataSets()
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, kSource, "VerifyVADataSets", 492, L"");
    if (pWorld == nullptr)
        return;
    // Removes only the series records. The zero test also drops a series that was given no data
    // set.
    std::erase_if(m_vPointSeries, [&](const VAPointSeries& s)
                  { return s.m_nDataSetID == 0 || pWorld->GetDataSet(s.m_nDataSetID) == nullptr; });
}

void GVideoAnalysis::VerifyVAColumns()
{
    GUtils::AssertPreamble(m_pOwner != nullptr, kSource, "VerifyVAColumns", 831, L"");
    const bool bPicture = m_pOwner != nullptr && m_pOwner->IsVAPictureAnalysis();
    std::erase_if(m_vPointSeries,
                  [&](const VAPointSeries& s)
                  {
                      // X and Y are required in every case, the base column only for movies.
                      // Requiring it for pictures would drop all their series, as theirs is not
                      // created.
                      return Column(s.m_nXColumnID) == nullptr || Column(s.m_nYColumnID) == nullptr ||
                             (!bPicture && Column(s.m_nBaseColumnID) == nullptr);
                  });
    // The linkages are raw pointers, so each is either carried over or deleted here. The vector is
    // replaced afterwards, which leaves no deleted pointer in it.
    std::vector<VAPointSeriesLinkage*> vKept;
    for (VAPointSeriesLinkage* pLinkage : m_vLinkages)
    {
        if (pLinkage->IsValid())
            vKept.push_back(pLinkage);
        else
            delete pLinkage;
    }
    m_vLinkages = std::move(vKept);
}

void GVideoAnalysis::DropForeignLinkages()
{
    // Deleting inside the predicate works because erase_if calls it once for each element and
    // afterwards only moves or drops the pointer values, without following them.
    std::erase_if(m_vLinkages,
                  [](VAPointSeriesLinkage* pLinkage)
                  {
                      if (pLinkage->HasOwnResults())
                          return false;
                      // Has to come before the delete, since it works on the linkage itself.
                      pLinkage->TraceForeignResults();
                      delete pLinkage;
                      return true;
                  });
}

// ---- Modes and state

bool GVideoAnalysis::CanSetVAMode(EVAMode eMode)
{
    // Selecting a point, measuring a distance on a photo and having no mode are open in each
    // state; the others depend on the state machine.
    switch (eMode)
    {
    case kVAModeNone:
    case kVAModeSelectPoint:
    case kVAModePhotoDistance:
        return true;
    case kVAModeAddPoint:
        // Points can be added only once the set-up is finished, which the standard kind is from
        // DefineStates on.
        return m_AnalysisState.m_eCurrentState == kVAState9;
    case kVAModeSetOrigin:
        // The origin can be set when it is the next step of the set-up (3), and set again while a
        // move to 5 or 9 is open. The scale comes one step later, so it does not accept a move to
        // 3.
        return m_AnalysisState.IsTransitionAllowed(kVAState3) ||
               m_AnalysisState.IsTransitionAllowed(kVAState5) ||
               m_AnalysisState.IsTransitionAllowed(kVAState9);
    case kVAModeSetScale:
        return m_AnalysisState.IsTransitionAllowed(kVAState5) ||
               m_AnalysisState.IsTransitionAllowed(kVAState9);
    default:
        return false;
    }
}

bool GVideoAnalysis::SetVAMode(EVAMode eMode)
{
    // The selection is cleared even when the mode is then refused. In that case the mode itself
    // stays as it was.
    m_bPointSelected = false;
    const bool bAllowed = CanSetVAMode(eMode);
    if (bAllowed)
    {
        // Entering a mode makes what it edits visible. Leaving the mode does not hide it again.
        if (eMode == kVAModeSetScale)
            m_bShowScale = true;
        if (eMode == kVAModeSetOrigin)
            m_bShowAxes = true;
        m_eMode = eMode;
    }
    return bAllowed;
}

void GVideoAnalysis::StateChangeActionCompleted(EVAMode eMode)
{
    // Setting the origin leads from 2 to 3, and setting the scale from 3 to 5. Other combinations
    // do nothing, so redoing either in the resting state 9 does not restart the set-up.
    if (eMode == kVAModeSetOrigin && m_AnalysisState.m_eCurrentState == kVAState2)
        m_AnalysisState.ChangeState(kVAState3);
    else if (eMode == kVAModeSetScale && m_AnalysisState.m_eCurrentState == kVAState3)
        m_AnalysisState.ChangeState(kVAState5);
}

cppstring GVideoAnalysis::GetCurrentStatusString() const
{
    const GStateMachine<EVideoAnalysisState>& s = m_AnalysisState;
    // The order decides, as several moves can be open at once: the earliest outstanding step gives
    // the text. A standard analysis in 9 can only move to 9 and so gets the last one, and with no
    // listed move open the string is empty.
    if (s.IsTransitionAllowed(kVAState3))
        return Text(L"IDSX_VA_GEL_ANALYSIS_STATUS1");
    if (s.IsTransitionAllowed(kVAState5))
        return Text(L"IDSX_VA_GEL_ANALYSIS_STATUS2");
    if (s.IsTransitionAllowed(kVAState6) || s.IsTransitionAllowed(kVAState7))
        return Text(L"IDSX_VA_GEL_ANALYSIS_STATUS3");
    if (s.IsTransitionAllowed(kVAState8))
        return Text(L"IDSX_VA_GEL_ANALYSIS_STATUS4");
    if (s.IsTransitionAllowed(kVAState9))
        return Text(L"IDSX_VA_GEL_ANALYSIS_STATUS5");
    return cppstring();
}

// ---- Queries and maintenance

bool GVideoAnalysis::IsVADependent(const GColumn* pColumn) const
{
    if (pColumn == nullptr)
        return false;
    const uint64_t nID = pColumn->GetID();
    // The position columns are recognised by ID, so they still count after being renamed.
    for (const VAPointSeries& s : m_vPointSeries)
    {
        if (s.m_nXColumnID == nID || s.m_nYColumnID == nID)
            return true;
    }
    // Derivative columns have no ID in the series, so they are recognised by name. A name that
    // merely contains the standard text, such as one with a number added, counts too.
    const cppstring& sName = pColumn->GetName();
    const cppstring sXV = Text(L"IDSX_VA_DATASET_X_DERIVATIVE");
    const cppstring sYV = Text(L"IDSX_VA_DATASET_Y_DERIVATIVE");
    if (sName.find(sXV) != cppstring::npos || sName.find(sYV) != cppstring::npos)
        return true;
    if (!pColumn->IsUserCalculatedColumn())
        return false;
    const auto* pSource = dynamic_cast<const GCalcColumnSource*>(pColumn->GetDataSourcePtr());
    GUtils::AssertPreamble(pSource != nullptr, kSource, "IsVADependent", 2344, L"");
    if (pSource == nullptr)
        return false;
    const cppstring& sEquation = pSource->GetEquation();
    // A plain text search in the column's own equation. A column that depends on the analysis only
    // by way of another column is found only if its equation contains one of these texts.
    for (const cppstring& sPart :
         {Text(L"IDSX_VA_DATASET_X_COLUMN"), Text(L"IDSX_VA_DATASET_Y_COLUMN"), sXV, sYV})
    {
        if (sEquation.find(sPart) != cppstring::npos)
            return true;
    }
    return false;
}

bool GVideoAnalysis::HoldsColumn(uint64_t nColumnID, const VAPointSeriesLinkage* pExcept) const
{
    const GColumn* pColumn = Column(nColumnID);
    const auto* pSource =
        pColumn != nullptr ? dynamic_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr()) : nullptr;
    for (const VAPointSeries& s : m_vPointSeries)
    {
        for (uint64_t nID : {s.m_nXColumnID, s.m_nYColumnID, s.m_nBaseColumnID, s.m_nExtraColumnID})
        {
            if (nID == nColumnID)
                return true;
        }
        // Derivative columns are recognised by their exact equation, rebuilt from the position
        // column's present name. Renaming the derivative column does not matter, but changing its
        // equation ends the match.
        for (uint64_t nPosition : {s.m_nXColumnID, s.m_nYColumnID})
        {
            const GColumn* pPosition = Column(nPosition);
            if (pSource != nullptr && pPosition != nullptr &&
                pSource->GetEquation() == DerivativeEquation(pPosition->GetName()))
                return true;
        }
    }
    // A column belongs to the first linkage that names it.
    for (const VAPointSeriesLinkage* pLinkage : m_vLinkages)
    {
        // Stopping here means that only linkages ahead of pExcept can claim the column. With null,
        // the whole list is searched.
        if (pLinkage == pExcept)
            break;
        if (pLinkage->NamesResult(nColumnID))
            return true;
    }
    return false;
}

std::vector<VAPointSeries> GVideoAnalysis::GetPointSeriesForDrawing()
{
    // Works on a copy, so the entries added for drawing do not become series of the analysis.
    std::vector<VAPointSeries> vSeries = m_vPointSeries;
    if (m_vPointSeries.empty())
        return vSeries;
    for (const VAPointSeriesLinkage* pLinkage : m_vLinkages)
    {
        // Each linkage's result is drawn like a series: it borrows the data set and base column of
        // the first one and replaces only X and Y. Without a series there is nothing to borrow
        // from, hence the early return above.
        VAPointSeries result = m_vPointSeries.front();
        result.m_nXColumnID = pLinkage->m_nResultXColumnID;
        result.m_nYColumnID = pLinkage->m_nResultYColumnID;
        vSeries.push_back(result);
    }
    return vSeries;
}

void GVideoAnalysis::ChangeOldIDToNewID(const SStdIDPair& pair)
{
    // 0 marks an unused field. Replacing it would write the new ID into the empty fields of each
    // series.
    if (pair.m_nOldID == 0)
        return;
    for (VAPointSeries& s : m_vPointSeries)
    {
        // At most one field of a series holds any one ID.
        for (uint64_t* pField :
             {&s.m_nXColumnID, &s.m_nYColumnID, &s.m_nBaseColumnID, &s.m_nExtraColumnID, &s.m_nDataSetID})
        {
            if (*pField == pair.m_nOldID)
            {
                *pField = pair.m_nNewID;
                break;
            }
        }
    }
    // The linkages hold column IDs of their own, which would go on naming the old objects.
    for (VAPointSeriesLinkage* pLinkage : m_vLinkages)
        pLinkage->RenumberID(pair.m_nOldID, pair.m_nNewID);
}

// ---- Gel support

void GVideoAnalysis::CreateGelLinearFit(const VAPointSeries& series)
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    auto* pFit = pPage != nullptr ? dynamic_cast<GUIHelperDataCurveFit*>(
                                        GDocument::FactoryCreate(kStdObjectTypePageHelperDataCurveFit, pPage))
                                  : nullptr;
    GUtils::AssertPreamble(pFit != nullptr, kSource, "CreateGelLinearFit", 1304, L"");
    if (pFit == nullptr)
        return;
    // A non-null pFit implies that there was a page, so pPage needs no further test. The fit is
    // placed on the page before it is attached to the graph.
    pPage->InsertObject(pFit, 0, false);
    GColumn* pExtra = Column(series.m_nExtraColumnID);
    GUtils::AssertPreamble(pExtra != nullptr, kSource, "CreateGelLinearFit", 1307, L"");
    auto* pGraph = dynamic_cast<GUIGraph*>(GStdObject::GetStdObjectPtr(m_nGraphID));
    GUtils::AssertPreamble(pGraph != nullptr, kSource, "CreateGelLinearFit", 1311, L"");
    if (pExtra == nullptr || pGraph == nullptr)
        return;
    // The fit is tied to the series' extra column first and then set up as an exponential one.
    pGraph->AddHelperDataObjectWithOffset(pFit, pExtra);
    pFit->InitializeExponentialFit();
    // The box in the graph's top-right corner, its size kept.
    const GRealRect graph = pGraph->GetXBounds();
    const GRealRect box = pFit->GetXBounds();
    // Example: for a graph with its right edge at 10 and its top at 1, a box of 3 by 2 is placed
    // from (7, 1) to (10, 3).
    const GRealRect placed(graph.right - box.Width(), graph.top, graph.right, graph.top + box.Height());
    pFit->SetXBounds(placed);
    // Taken from the final place, so the stored offset agrees with where the box now stands
    // relative to the graph.
    pFit->m_SubordinateOffset = placed.Subtract(graph);
    pFit->m_bUseEntireRange = true;
    pFit->m_bLocked = true;
}
