#include "Graphs/GUIGraphCartesian.h"

#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"

#include <algorithm>

GUIGraphCartesian::GUIGraphCartesian(GStdObject* pParent)
    : GUIGraph2D(kStdObjectTypePageGraphCartesian, pParent)
{
    // The settings of a new Cartesian graph until its default options record comes with its options.
    m_bShowPointProtectors = false;
    m_fBaseMax = m_BaseAxis.m_fDefaultMax = 1.0;
    m_fLeftMax = m_LeftAxis.m_fDefaultMax = m_fRightMax = m_RightAxis.m_fDefaultMax = 1.0;
}

GUIGraphCartesian::~GUIGraphCartesian() = default;

void GUIGraphCartesian::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageGraphCartesian, true);
    GUIGraph2D::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagPageGraphCartesian, true);
}

// ---- The axis-title pop-up

namespace
{
// The data sets holding the traces, in the data world's order.
std::vector<GDataSet*> TraceDataSets(const GUIGraph2D& graph, GDataWorld& world, bool bLatestWithoutTraces)
{
    std::vector<GDataSet*> vSets;
    for (uint64_t nSetID : world.GetDataSetIDs())
    {
        auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nSetID));
        if (pSet == nullptr)
            continue;
        for (uint64_t nTraceID : graph.GetTraceColumnIDs(false))
        {
            if (pSet->GetColumn(nTraceID) != nullptr)
            {
                vSets.push_back(pSet);
                break;
            }
        }
    }
    if (vSets.empty() && bLatestWithoutTraces)
    {
        if (auto* pLatest = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(world.GetLatestDataSetID())))
            vSets.push_back(pLatest);
    }
    return vSets;
}

GDataWorld* RequiredDataWorld()
{
    GApplicationBrain* pBrain = GetAppBrain();
    GUtils::AssertPreamble(pBrain != nullptr, __FILE__, __func__, __LINE__, cppstring());
    return pBrain != nullptr ? pBrain->GetRequiredAccessToDataWorld() : nullptr;
}
} // namespace

std::vector<cppstring> GUIGraphCartesian::GetPopupColumnNames(EAxisType eAxis)
{
    std::vector<cppstring> vNames;
    GDataWorld* pWorld = RequiredDataWorld();
    if (pWorld == nullptr)
        return vNames;
    auto* pBase = dynamic_cast<GColumn*>(GetStdObjectPtr(m_nBaseColumnID));
    const cppstring sBaseWithUnits = pBase != nullptr ? pBase->GetNameWithUnits() : cppstring();
    const std::vector<uint64_t> vLeftTraces = GetLeftYAxisTraceIDs();
    for (GDataSet* pSet : TraceDataSets(*this, *pWorld, true))
    {
        for (uint64_t nColumnID : pSet->GetColumnIDs(true))
        {
            GColumn* pColumn = pSet->GetColumn(nColumnID);
            if (pColumn == nullptr)
                continue;
            if (eAxis != kAxisX && pBase != nullptr && pColumn->GetNameWithUnits() == sBaseWithUnits)
                continue;
            if (eAxis == kAxisRightY &&
                std::find(vLeftTraces.begin(), vLeftTraces.end(), nColumnID) != vLeftTraces.end())
                continue;
            if (std::find(vNames.begin(), vNames.end(), pColumn->GetName()) == vNames.end())
                vNames.push_back(pColumn->GetName());
        }
    }
    if (eAxis != kAxisX)
    {
        if (vNames.size() >= 2)
            vNames.push_back(QBXResourceStrings::StringValueForKey(L"IDSX_ALL"));
        if (pBase != nullptr)
            vNames.push_back(pBase->GetName());
    }
    vNames.push_back(QBXResourceStrings::StringValueForKey(L"IDSX_MORE"));
    return vNames;
}

void GUIGraphCartesian::DoPopupColumnSelection(const std::vector<cppstring>& vNames, int32_t nIndex,
                                               EAxisType eAxis)
{
    GDataWorld* pWorld = RequiredDataWorld();
    if (pWorld == nullptr || nIndex < 0 || static_cast<size_t>(nIndex) >= vNames.size())
        return;
    GetAppBrain()->RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_ONGRAPHCARTESIANOPTIONS"),
                                   false, false);
    // The last item opens the axis dialog.
    const bool bLast = static_cast<size_t>(nIndex) + 1 == vNames.size();
    if (eAxis == kAxisX)
    {
        if (bLast)
            return;
        for (GDataSet* pSet : TraceDataSets(*this, *pWorld, false))
        {
            if (GColumn* pColumn = pSet->GetColumn(vNames[static_cast<size_t>(nIndex)]))
            {
                SetBaseColumnID(pColumn->GetID(), true);
                return;
            }
        }
        return;
    }
    if (bLast || vNames.size() < 2)
        return;
    const std::vector<GDataSet*> vSets = TraceDataSets(*this, *pWorld, true);
    // The axis's own traces go.
    const bool bRight = eAxis == kAxisRightY;
    if (!m_bPlotDoubleYAxis)
        ClearTraceIDPairs();
    else
    {
        const std::vector<uint64_t> vGone = bRight ? GetRightYAxisTraceIDs() : GetLeftYAxisTraceIDs();
        auto isGone = [&](uint64_t nID) { return std::find(vGone.begin(), vGone.end(), nID) != vGone.end(); };
        RemoveTraceIDs(vGone);
        std::erase_if(m_vRightTraceColumnIDs, isGone);
    }
    std::vector<size_t> vChosen{static_cast<size_t>(nIndex)};
    const cppstring sAll = QBXResourceStrings::StringValueForKey(L"IDSX_ALL");
    if (vNames[static_cast<size_t>(nIndex)] == sAll)
    {
        vChosen.clear();
        for (size_t i = 0; i < static_cast<size_t>(nIndex); ++i)
            vChosen.push_back(i);
    }
    for (size_t nChosen : vChosen)
    {
        for (GDataSet* pSet : vSets)
        {
            GColumn* pColumn = pSet->GetColumn(vNames[nChosen]);
            if (pColumn == nullptr)
                continue;
            if (m_nBaseColumnID == 0)
            {
                // The set's first column, or its next one when the chosen column is the first.
                const std::vector<uint64_t> vColumns = pSet->GetColumnIDs(true);
                uint64_t nBase = vColumns.empty() ? pColumn->GetID() : vColumns.front();
                if (nBase == pColumn->GetID())
                    nBase = vColumns.size() > 1 ? vColumns[1] : pColumn->GetID();
                SetBaseColumnID(nBase, true);
            }
            if (bRight)
                AppendRightYAxisTraceID(pColumn->GetID());
            else
                AppendTraceID(pColumn->GetID(), 0);
        }
    }
}
