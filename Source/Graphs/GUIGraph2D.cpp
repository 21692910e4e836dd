/*
 * Keeps the list of (base, trace) pairs that a two-dimensional graph plots, together with two side
 * lists: the traces on the right axis and the audible ones. Adding, removing, rebasing and
 * validating traces all build a new pair list and hand it to SetTraceIDPairs, which stores it,
 * resets the audible list, registers listeners and broadcasts. ClearTraceIDPairs empties the lists
 * without a broadcast and is used before a rebuild. The query methods derive their answers from
 * the pairs on each call, so no second copy has to be kept in step. An ID of 0 means "none"
 * throughout.
 */
#include "Graphs/GUIGraph2D.h"

#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "GraphHelpers/GUIHelperData.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GUITextAnnotation.h"
#include "Pages/SNonPageRefIDs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace
{
// A pair carries (base, trace) in the fields of an (old, new) pair.
uint64_t Base(const SStdIDPair& pair)
{
    return pair.m_nOldID;
}
uint64_t Trace(const SStdIDPair& pair)
{
    return pair.m_nNewID;
}

// The four-iterator std::equal also compares the lengths. Order counts: the same pairs in another
// sequence are a change, as the sequence decides what is drawn on top.
bool SamePairs(const std::vector<SStdIDPair>& a, const std::vector<SStdIDPair>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SStdIDPair& x, const SStdIDPair& y)
                      { return Base(x) == Base(y) && Trace(x) == Trace(y); });
}

bool Contains(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}

// Keeps the order of first appearance, which a set would lose. The search is linear.
void AppendDistinct(std::vector<uint64_t>& vIDs, uint64_t nID)
{
    if (!Contains(vIDs, nID))
        vIDs.push_back(nID);
}

// Null for 0, for an ID that names no object and for an object that is no column, so callers also
// use it as a test for "is a column".
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

// Looks at the direct parent only. An object whose parent is not a data set, or that has no
// parent, gives null.
GDataSet* DataSetOf(uint64_t nID)
{
    GStdObject* pObject = GStdObject::GetStdObjectPtr(nID);
    return pObject != nullptr ? dynamic_cast<GDataSet*>(pObject->GetParent()) : nullptr;
}
} // namespace

GUIGraph2D::GUIGraph2D(EStdObjectType eType, GStdObject* pParent) : GUIGraph(eType, pParent)
{
    m_bShowMousePosition = true;
    m_bShowMouseDelta = true;
    // NaN marks the examine point as not yet placed. It compares unequal to everything, itself
    // included, so a test for it needs std::isnan and not ==.
    m_ExaminePoint =
        SRealPoint{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    for (GAxis* pAxis : {&m_BaseAxis, &m_LeftAxis, &m_RightAxis})
        pAxis->m_pOwner = this;
    m_BaseAxis.m_bVertical = false;
    m_RightAxis.m_bFarSide = true;
    // Each current range starts equal to its axis's default range; the chained assignments keep
    // the two from differing at the start.
    m_fBaseMin = m_BaseAxis.m_fDefaultMin = k_fDefaultBaseMin;
    m_fBaseMax = m_BaseAxis.m_fDefaultMax = k_fDefaultBaseMax;
    m_fLeftMin = m_LeftAxis.m_fDefaultMin = m_fRightMin = m_RightAxis.m_fDefaultMin = k_fDefaultTraceMin;
    m_fLeftMax = m_LeftAxis.m_fDefaultMax = m_fRightMax = m_RightAxis.m_fDefaultMax = k_fDefaultTraceMax;
    InitializeElementAreas();
    // The three axes are given the same m_ElementAreas, so each needs a string of its own to be
    // told apart.
    m_BaseAxis.InitializeAxisElementAreas(&m_ElementAreas, L"X");
    m_LeftAxis.InitializeAxisElementAreas(&m_ElementAreas, L"Y");
    m_RightAxis.InitializeAxisElementAreas(&m_ElementAreas, L"DoubleY");
    ++m_nBroadcastEnabled;
}

GUIGraph2D::~GUIGraph2D()
{
    Deactivate(true);
}

// Rewrites the stored IDs in place, without registering listeners or broadcasting. An old ID of 0
// is refused because 0 marks unset fields, and renumbering it would fill all of them. Example: 5
// becoming 12 turns the pair (5, 9) into (12, 9), and a base column of 5 into 12.
void GUIGraph2D::ChangeOldIDToNewID(const SStdIDPair* pPair)
{
    if (pPair == nullptr || pPair->m_nOldID == 0)
        return;
    auto renumber = [&](uint64_t& nID)
    {
        if (nID == pPair->m_nOldID)
            nID = pPair->m_nNewID;
    };
    renumber(m_nBaseColumnID);
    for (SStdIDPair& pair : m_vTraceIDPairs)
    {
        renumber(pair.m_nOldID);
        renumber(pair.m_nNewID);
    }
    std::for_each(m_vAudioTraceIDs.begin(), m_vAudioTraceIDs.end(), renumber);
    std::for_each(m_vRightTraceColumnIDs.begin(), m_vRightTraceColumnIDs.end(), renumber);
    // The tick column is an unsigned long, to which the lambda's uint64_t reference cannot bind
    // where the two types differ, hence the written-out comparison.
    if (m_BaseAxis.m_nTickColumnID == pPair->m_nOldID)
        m_BaseAxis.m_nTickColumnID = static_cast<unsigned long>(pPair->m_nNewID);
}

// ---- The pairs

void GUIGraph2D::SetTraceIDPairs(const std::vector<SStdIDPair>& vPairs, bool bRegister)
{
    // An unchanged list ends here: no broadcast, no registration even with bRegister set, and the
    // audible traces stay as the user chose them.
    if (SamePairs(vPairs, m_vTraceIDPairs))
        return;
    m_vTraceIDPairs = vPairs;
    // Any change of the traces makes every trace audible again.
    m_vAudioTraceIDs.clear();
    for (const SStdIDPair& pair : m_vTraceIDPairs)
        AddAudioTraceID(static_cast<unsigned long>(Trace(pair)));
    if (bRegister)
    {
        for (const SStdIDPair& pair : m_vTraceIDPairs)
        {
            for (uint64_t nID : {Base(pair), Trace(pair)})
            {
                if (GStdObject* pObject = GetStdObjectPtr(nID))
                    pObject->RegisterListener(GetID());
            }
        }
    }
    // Sent last, so that whoever reacts finds the pairs and the audible list already updated.
    Broadcast(GMsg::kObjectChanged, this);
}

// Leaves m_nBaseColumnID alone, so traces appended afterwards are paired with the same base. With
// the double axis on, the right-axis list goes too and the axis is switched off; a caller that
// wants these back must copy them first, as SetBaseColumnID does.
void GUIGraph2D::ClearTraceIDPairs()
{
    m_vTraceIDPairs.clear();
    if (m_bPlotDoubleYAxis)
    {
        m_vRightTraceColumnIDs.clear();
        SetRightYAxis(false);
    }
    m_vAudioTraceIDs.clear();
}

// Finds a base for the trace, appends the pair and returns false if no base was found. A trace
// already plotted is not added again, but still gets its metadata helpers and the answer true.
bool GUIGraph2D::AppendTraceID(unsigned long nTraceID, unsigned long nBaseID)
{
    // Without an application object there is no data world to ask. Base names then count as unique
    // and no run is treated as the latest.
    GDataWorld* pWorld = GApplicationServices::Get().GetApplicationObject() != nullptr
                             ? GApplicationServices::Get().GetRequiredDataWorld()
                             : nullptr;
    if (!IsTraceID(nTraceID))
    {
        SStdIDPair pair{0, nTraceID};
        auto* pData = dynamic_cast<GQBXData*>(GetStdObjectPtr(nTraceID));
        if (nBaseID != 0)
        {
            // The first base given becomes the graph's own. Later ones apply to their pair alone,
            // so pairs of one graph can have different bases.
            if (m_nBaseColumnID == 0)
                SetBaseColumnID(nBaseID, true);
            pair.m_nOldID = nBaseID;
        }
        else
        {
            if (m_nBaseColumnID == 0 && pData != nullptr)
            {
                // A graph without a base takes the primary column of the trace's data set. If that
                // yields none, the trace is plotted against itself, except for a function model,
                // which is no column and cannot serve as a base.
                if (auto* pSet = dynamic_cast<GDataSet*>(pData->GetParent()))
                    SetBaseColumnID(static_cast<unsigned long>(pSet->GetPrimaryColumnID()), true);
                if (m_nBaseColumnID == 0 && pData->m_eStdType != kStdObjectTypeFunctionModel)
                    SetBaseColumnID(nTraceID, true);
            }
            if (pData != nullptr && pData->m_eStdType == kStdObjectTypeDataColumn)
            {
                GColumn* pBase = ColumnOf(m_nBaseColumnID);
                if (pBase != nullptr)
                {
                    const cppstring sBaseName = pBase->GetNameWithUnits();
                    // When several data sets have a column of the base's name, the trace is paired
                    // with the one from its own set. Example: the base is the time column of run 1
                    // and the trace belongs to run 2, so the pair holds run 2's time column. If
                    // run 2 has none, the base stays 0 and the trace is refused.
                    if (pWorld != nullptr && pWorld->IsNameInMultipleDataSets(sBaseName))
                    {
                        GColumn* pOwn = pWorld->GetColumnWithUnits(pData->GetParentName(), sBaseName);
                        pair.m_nOldID = pOwn != nullptr ? pOwn->GetID() : 0;
                    }
                    else
                        pair.m_nOldID = m_nBaseColumnID;
                }
            }
            else if (pData != nullptr)
                pair.m_nOldID = m_nBaseColumnID;
        }
        if (Base(pair) == 0)
            return false;
        // Copied only now, because SetBaseColumnID above may have cleared and rebuilt the member
        // list.
        std::vector<SStdIDPair> vPairs = m_vTraceIDPairs;
        vPairs.push_back(pair);
        AddAudioTraceID(nTraceID);
        // The latest run's traces are drawn last, above the older runs'.
        GDataSet* pLatest = pWorld != nullptr
                                ? pWorld->GetDataSet(QBXResourceStrings::StringValueForKey(L"IDSX_LATEST"))
                                : nullptr;
        if (pLatest != nullptr)
        {
            // The stable form keeps the order within both groups. With A and C from the latest run
            // and B from an older one, A, B, C becomes B, A, C. Traces without a data set, such as
            // some models, count as not latest and go to the front.
            std::stable_partition(vPairs.begin(), vPairs.end(),
                                  [&](const SStdIDPair& p) { return DataSetOf(Trace(p)) != pLatest; });
        }
        SetTraceIDPairs(vPairs, true);
    }
    CreateMetadataHelpersForNewTrace(nTraceID);
    return true;
}

void GUIGraph2D::AppendTraceIDs(const std::vector<uint64_t>& vIDs)
{
    for (uint64_t nID : vIDs)
    {
        if (nID != 0)
            AppendTraceID(static_cast<unsigned long>(nID), 0);
    }
}

void GUIGraph2D::SetTraceIDs(const std::vector<uint64_t>& vIDs)
{
    ClearTraceIDPairs();
    AppendTraceIDs(vIDs);
}

void GUIGraph2D::RemoveTraceID(unsigned long nID)
{
    std::vector<SStdIDPair> vPairs = m_vTraceIDPairs;
    std::erase_if(vPairs, [&](const SStdIDPair& p) { return Trace(p) == nID; });
    SetTraceIDPairs(vPairs, true);
    // If a pair was removed, SetTraceIDPairs has already rebuilt the audible list without this ID.
    // The erase matters for an ID that was audible but in no pair, where that call returns early.
    if (const auto it = std::find(m_vAudioTraceIDs.begin(), m_vAudioTraceIDs.end(), nID);
        it != m_vAudioTraceIDs.end())
        m_vAudioTraceIDs.erase(it);
}

void GUIGraph2D::RemoveTraceIDs(const std::vector<uint64_t>& vIDs)
{
    for (uint64_t nID : vIDs)
        RemoveTraceID(static_cast<unsigned long>(nID));
}

bool GUIGraph2D::IsTraceID(unsigned long nID) const
{
    const std::vector<SStdIDPair> vPairs = GetTraceIDPairs();
    return std::any_of(vPairs.begin(), vPairs.end(), [&](const SStdIDPair& p) { return Trace(p) == nID; });
}

bool GUIGraph2D::IsBaseID(unsigned long nID) const
{
    return Contains(GetBaseIDs(), nID);
}

std::vector<uint64_t> GUIGraph2D::GetBaseIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const SStdIDPair& pair : GetTraceIDPairs())
        AppendDistinct(vIDs, Base(pair));
    return vIDs;
}

unsigned long GUIGraph2D::GetBaseIDFromTraceID(unsigned long nTraceID) const
{
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        if (Trace(pair) == nTraceID)
            return static_cast<unsigned long>(Base(pair));
    }
    return 0;
}

// Used to find a replacement when a base column is deleted. With the pairs (3, 7), (3, 8), (4, 9),
// asking for 3 gives 4; 0 means that no other base is in use.
unsigned long GUIGraph2D::GetDifferentBaseID(unsigned long nID) const
{
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        if (Base(pair) != nID)
            return static_cast<unsigned long>(Base(pair));
    }
    return 0;
}

// IDs that no longer resolve to an object are left out, so the result can be shorter than the pair
// list.
std::vector<uint64_t> GUIGraph2D::GetTraceIDs(bool bVisibleOnly) const
{
    std::vector<uint64_t> vIDs;
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        const GStdObject* pObject = GetStdObjectPtr(Trace(pair));
        if (pObject != nullptr && (!bVisibleOnly || pObject->IsVisible()))
            AppendDistinct(vIDs, Trace(pair));
    }
    return vIDs;
}

std::vector<SStdIDPair> GUIGraph2D::GetTraceColumnIDPairs(bool bVisibleOnly) const
{
    std::vector<SStdIDPair> vPairs;
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        const GStdObject* pObject = GetStdObjectPtr(Trace(pair));
        if (pObject != nullptr && pObject->m_eStdType == kStdObjectTypeDataColumn &&
            (!bVisibleOnly || pObject->IsVisible()))
            vPairs.push_back(pair);
    }
    return vPairs;
}

std::vector<uint64_t> GUIGraph2D::GetTraceColumnIDs(bool bVisibleOnly) const
{
    std::vector<uint64_t> vIDs;
    for (const SStdIDPair& pair : GetTraceColumnIDPairs(bVisibleOnly))
        AppendDistinct(vIDs, Trace(pair));
    return vIDs;
}

// Keeps repeated IDs, one for each matching pair; GetTraceFunctionIDs is the variant without
// repeats.
std::vector<uint64_t> GUIGraph2D::GetTraceFunctionModelIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        if (GetStdObjectType(Trace(pair)) == kStdObjectTypeFunctionModel &&
            GetStdObjectPtr(Trace(pair)) != nullptr)
            vIDs.push_back(Trace(pair));
    }
    return vIDs;
}

std::vector<uint64_t> GUIGraph2D::GetTraceFunctionIDs() const
{
    std::vector<uint64_t> vIDs;
    for (uint64_t nID : GetTraceFunctionModelIDs())
        AppendDistinct(vIDs, nID);
    return vIDs;
}

// Left means "not in the right-axis list", whatever m_bPlotDoubleYAxis says. With traces 7, 8, 9
// and 8 on the right, this returns 7 and 9.
std::vector<uint64_t> GUIGraph2D::GetLeftYAxisTraceIDs() const
{
    std::vector<uint64_t> vIDs = GetTraceIDs(false);
    std::erase_if(vIDs, [&](uint64_t nID) { return Contains(m_vRightTraceColumnIDs, nID); });
    return vIDs;
}

std::vector<uint64_t> GUIGraph2D::GetLeftYAxisTraceColumnIDs(bool bVisibleOnly) const
{
    std::vector<uint64_t> vIDs = GetTraceColumnIDs(bVisibleOnly);
    std::erase_if(vIDs, [&](uint64_t nID) { return Contains(m_vRightTraceColumnIDs, nID); });
    return vIDs;
}

std::vector<uint64_t> GUIGraph2D::GetRightYAxisTraceColumnIDs(bool bVisibleOnly) const
{
    std::vector<uint64_t> vIDs = GetTraceColumnIDs(bVisibleOnly);
    std::erase_if(vIDs, [&](uint64_t nID) { return !Contains(m_vRightTraceColumnIDs, nID); });
    return vIDs;
}

std::vector<SStdIDPair> GUIGraph2D::GetLeftAxisTraceIDPairs() const
{
    std::vector<SStdIDPair> vPairs = GetTraceIDPairs();
    std::erase_if(vPairs, [&](const SStdIDPair& p) { return Contains(m_vRightTraceColumnIDs, Trace(p)); });
    return vPairs;
}

std::vector<SStdIDPair> GUIGraph2D::GetRightYAxisTraceIDPairs() const
{
    std::vector<SStdIDPair> vPairs = GetTraceIDPairs();
    std::erase_if(vPairs, [&](const SStdIDPair& p) { return !Contains(m_vRightTraceColumnIDs, Trace(p)); });
    return vPairs;
}

bool GUIGraph2D::IsRightYAxisTraceID(unsigned long nID) const
{
    return Contains(m_vRightTraceColumnIDs, nID);
}

// Not the plain opposite of IsRightYAxisTraceID: an ID that is no trace of the graph, or whose
// object is gone, is not on the left either.
bool GUIGraph2D::IsLeftYAxisTraceID(unsigned long nID) const
{
    return Contains(GetLeftYAxisTraceIDs(), nID);
}

// A right-axis trace is an ordinary trace as well: the pair list holds it and the right-axis list
// only marks its side. It is therefore added as a trace first, which may rebuild both lists if the
// graph had no base.
void GUIGraph2D::AppendRightYAxisTraceID(unsigned long nID)
{
    m_bPlotDoubleYAxis = true;
    if (!IsTraceID(nID))
        AppendTraceID(nID, 0);
    m_vRightTraceColumnIDs.push_back(nID);
}

// The argument must not be m_vRightTraceColumnIDs itself, which is cleared before the loop reads;
// callers in this class pass a copy. An empty list does not switch the axis off.
void GUIGraph2D::SetDoubleTraceIDs(const std::vector<uint64_t>& vIDs)
{
    m_vRightTraceColumnIDs.clear();
    for (uint64_t nID : vIDs)
    {
        if (nID != 0)
            AppendRightYAxisTraceID(static_cast<unsigned long>(nID));
    }
}

// The trace stays in the graph and moves to the left axis, as only its mark is removed. Taking
// away the last mark also switches the right axis off.
void GUIGraph2D::RemoveDoubleTraceID(unsigned long nID)
{
    std::vector<uint64_t> vRemaining = m_vRightTraceColumnIDs;
    std::erase(vRemaining, uint64_t(nID));
    SetDoubleTraceIDs(vRemaining);
    if (m_vRightTraceColumnIDs.empty())
        SetRightYAxis(false);
}

void GUIGraph2D::RemoveDoubleTraceIDs(const std::vector<uint64_t>& vIDs)
{
    for (uint64_t nID : vIDs)
        RemoveDoubleTraceID(static_cast<unsigned long>(nID));
}

void GUIGraph2D::SetRightYAxis(bool bShow)
{
    m_bPlotDoubleYAxis = bShow;
    if (bShow)
        return;
    // Annotations pinned to the right axis fall back to the left one.
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypePageTextAnnotation))
    {
        auto* pAnnotation = dynamic_cast<GUITextAnnotation*>(pObject);
        GUtils::AssertPreamble(pAnnotation != nullptr, "Source/GUIGraph2D", "SetRightYAxis", 6772, L"");
        if (pAnnotation != nullptr)
            pAnnotation->RightYAxisRemoved();
    }
}

// Returns whether the list differs from the previous one, so the comparison must precede the
// assignment. Order counts: {7, 8} after {8, 7} is reported as a change.
bool GUIGraph2D::SetAudioTraceIDs(const std::vector<uint64_t>& vIDs)
{
    const bool bChanged = vIDs != m_vAudioTraceIDs;
    m_vAudioTraceIDs = vIDs;
    return bChanged;
}

void GUIGraph2D::AddAudioTraceID(unsigned long nID)
{
    AppendDistinct(m_vAudioTraceIDs, nID);
}

std::vector<uint64_t> GUIGraph2D::GetParentDataSetIDs(const std::vector<uint64_t>& vColumnIDs) const
{
    std::vector<uint64_t> vIDs;
    for (uint64_t nID : vColumnIDs)
    {
        if (ColumnOf(nID) == nullptr)
            continue;
        if (GDataSet* pSet = DataSetOf(nID))
            AppendDistinct(vIDs, pSet->GetID());
    }
    return vIDs;
}

cppstring GUIGraph2D::GetBaseColumnNameWithUnits() const
{
    GColumn* pBase = ColumnOf(m_nBaseColumnID);
    return pBase != nullptr ? pBase->GetNameWithUnits() : cppstring();
}

std::vector<uint64_t> GUIGraph2D::GetBaseAndTraceIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        for (uint64_t nID : {Base(pair), Trace(pair)})
        {
            if (nID != 0)
                AppendDistinct(vIDs, nID);
        }
    }
    return vIDs;
}

// Judged by the pairs alone: a graph with a base column but no traces is empty.
bool GUIGraph2D::IsEmpty()
{
    return GetBaseAndTraceIDs().empty();
}

bool GUIGraph2D::IsMinEssentiallyEqualToMax(double a, double b)
{
    return GUtils::IsRealNumbersEqual(a, b);
}

// ---- The base column and pruning

void GUIGraph2D::SetBaseColumnID(unsigned long nColumnID, bool bRegister)
{
    GUIGraph::SetBaseColumnID(nColumnID, bRegister);
    m_nBaseColumnID = nColumnID;
    // Both lists are copied before ClearTraceIDPairs empties them. Each trace is then appended
    // with base 0, so that AppendTraceID works out its partner for the new base; a trace for which
    // none is found drops out of the graph.
    const std::vector<uint64_t> vTraces = GetTraceIDs(false);
    const std::vector<uint64_t> vRight =
        m_bPlotDoubleYAxis ? m_vRightTraceColumnIDs : std::vector<uint64_t>();
    ClearTraceIDPairs();
    // If the new base is 0, AppendTraceID may choose one and call this method again. That nested
    // call ends quickly: no pair can exist before a base does, so it has no traces to append.
    for (uint64_t nID : vTraces)
        AppendTraceID(static_cast<unsigned long>(nID), 0);
    // The right side is restored after the traces, because clearing removed the marks and switched
    // the axis off.
    if (!vRight.empty())
    {
        SetDoubleTraceIDs(vRight);
        m_bPlotDoubleYAxis = true;
    }
    // Linked graphs are compared by the base's name with units and not by ID, so graphs showing
    // the same quantity from different runs stay linked. One mismatch is enough to unlink.
    const cppstring sName = GetBaseColumnNameWithUnits();
    for (uint64_t nID : GetXLinkIDs())
    {
        auto* pOther = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID));
        if (pOther != nullptr && pOther->GetBaseColumnNameWithUnits() != sName)
        {
            UnlinkX();
            break;
        }
    }
}

void GUIGraph2D::DependentObjectDeleted(unsigned long nID)
{
    if (m_BaseAxis.m_nTickColumnID == nID)
        m_BaseAxis.m_nTickColumnID = 0;
    if (m_nBaseColumnID == nID)
    {
        // If another base is in use, all traces are rebased to it. If not, the pairs are cleared
        // first; otherwise SetBaseColumnID(0) would append the traces again and let them pick a
        // new base.
        const unsigned long nOther = GetDifferentBaseID(nID);
        if (nOther == 0)
            ClearTraceIDPairs();
        SetBaseColumnID(nOther, true);
    }
    std::vector<SStdIDPair> vKept;
    for (const SStdIDPair& pair : m_vTraceIDPairs)
    {
        if (Base(pair) != nID && Trace(pair) != nID)
            vKept.push_back(pair);
        else if (m_bPlotDoubleYAxis && IsRightYAxisTraceID(nID))
            RemoveDoubleTraceID(nID);
    }
    SetTraceIDPairs(vKept, true);
    // Posted even if the deleted object was in no pair, a case in which SetTraceIDPairs sends
    // nothing.
    GMessenger::PostAsyncMessage(GetID(), GMsg::kValidateGraph, "Source/GUIGraph2D", "DependentObjectDeleted",
                                 6454);
}

void GUIGraph2D::ValidateObjectIDs()
{
    GUIObject::ValidateObjectIDs();
    // A damaged or edited document can name a tick column that is none; the axis could not lay out.
    if (const unsigned long nTicks = m_BaseAxis.m_nTickColumnID; nTicks != 0 && ColumnOf(nTicks) == nullptr)
    {
        GUtils::Trace(L"A graph drops its tick column " + GTextUtils::Size_tToCPPString(nTicks) +
                          L", which names no column",
                      "Source/GUIGraph2D", "ValidateObjectIDs", __LINE__);
        m_BaseAxis.m_nTickColumnID = 0;
    }
    GApplicationServices& services = GApplicationServices::Get();
    // For documents of this creator application the base and the pairs stay as they were read;
    // only the tick column above is checked.
    if (services.GetDocument() != nullptr &&
        services.GetDocument()->m_nCreatorApp == kAppTypeSiblingAnalysis4)
        return;
    GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
    {
        SetTraceIDPairs({}, true);
        return;
    }
    // Must come before the pairs are read below, since resetting the base rebuilds them and may
    // choose a new base.
    if (ColumnOf(m_nBaseColumnID) == nullptr)
        SetBaseColumnID(0, true);
    const std::vector<SStdIDPair> vPairs = pWorld->ValidateIDPairVector(GetTraceIDPairs());
    const cppstring sBaseName = GetBaseNameWithUnits();
    const bool bMultiple = pWorld->IsNameInMultipleDataSets(sBaseName);
    std::vector<SStdIDPair> vKept;
    // Taken by value because the base of the pair may be replaced before it is kept.
    for (SStdIDPair pair : vPairs)
    {
        auto* pData = dynamic_cast<GQBXData*>(GetStdObjectPtr(Trace(pair)));
        if (pData == nullptr)
            continue;
        // A function model keeps its pair as it is, without a check of the base's name. Data that
        // is neither a model nor a column is dropped.
        if (pData->m_eStdType == kStdObjectTypeFunctionModel)
            vKept.push_back(pair);
        else if (pData->m_eStdType == kStdObjectTypeDataColumn)
        {
            // With the base's name in several data sets, each column is paired anew with the
            // column of that name in its own set, and dropped if the set has none. With a unique
            // name, the pair's existing base must resolve and bear that name.
            if (bMultiple)
            {
                auto* pSet = dynamic_cast<GDataSet*>(pData->GetParent());
                GColumn* pBase = pSet != nullptr ? pSet->GetColumnWithUnits(sBaseName) : nullptr;
                if (pBase == nullptr)
                    continue;
                pair.m_nOldID = pBase->GetID();
                vKept.push_back(pair);
            }
            else if (GColumn* pBase = ColumnOf(Base(pair));
                     pBase != nullptr && pBase->GetNameWithUnits() == sBaseName)
                vKept.push_back(pair);
        }
    }
    SetTraceIDPairs(vKept, true);
}

void GUIGraph2D::DependentColumnDataChanged(const SColumnDataChange& change)
{
    // The bar width and the trace cache are updated before the base class reacts, so that what it
    // sets off does not meet the old state.
    m_bBarWidthValid = false;
    m_TraceCacheMgr.UpdateCacheStateColumnChanged(change);
    GUIGraph::DependentColumnDataChanged(change);
}

void GUIGraph2D::InvalidateCacheByColumnID(unsigned long nID)
{
    m_bBarWidthValid = false;
    m_TraceCacheMgr.InvalidateByID(nID);
}

void GUIGraph2D::TagDefunctHelpers()
{
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
    {
        auto* pHelper = dynamic_cast<GUIHelperData*>(pObject);
        if (pHelper == nullptr)
            continue;
        const auto nData = static_cast<unsigned long>(pHelper->m_nTraceColumnID);
        // A helper is tagged if its data is no longer a trace, if the trace now has another base,
        // or if its metadata has become invalid. Example: a helper made for trace 7 over base 3 is
        // tagged once 7 is paired with base 4. This loop only tags; it deletes nothing.
        if (!IsTraceID(nData) || GetBaseIDFromTraceID(nData) != pHelper->GetBaseColumnID() ||
            (pHelper->HasMetaData() && !pHelper->MetaDataValid()))
            TagSubordinate(static_cast<unsigned long>(pHelper->GetID()));
    }
}

void GUIGraph2D::DebugTrace()
{
    GUIObject::DebugTrace();
    std::wostringstream text;
    if (!m_vTraceIDPairs.empty())
    {
        text << L"    Trace/BaseID pairs:\n    ";
        // Printed as (trace, base), the reverse of the order in which the pair stores them.
        for (const SStdIDPair& pair : m_vTraceIDPairs)
            text << L" (" << Trace(pair) << L", " << Base(pair) << L")   ";
        text << L"\n";
    }
    text << L"    Examine: " << (m_bShowExamine ? 1 : 0) << L" Tangent: " << (m_bShowTangent ? 1 : 0)
         << L" Legend: " << (m_bShowLegend ? 1 : 0) << L"\n";
    GUtils::Trace(text.str());
}

bool GUIGraph2D::GetNonPageRefIDs(void* pRequest)
{
    auto* pRefs = static_cast<SNonPageRefIDs*>(pRequest);
    if (pRefs == nullptr || pRefs->m_bOwn)
        return false;
    // Columns only: a fit's model is a trace too, but travels in the markup's own section of models.
    std::vector<uint64_t> vColumns;
    for (uint64_t nID : GetBaseAndTraceIDs())
    {
        if (dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) != nullptr)
            vColumns.push_back(nID);
    }
    // Reached when no trace or base in the pairs is a column, as in a graph that has a base but no
    // traces yet; the graph's own base column is then reported.
    if (vColumns.empty())
        vColumns.push_back(GetBaseColumnID());
    // What the columns themselves refer to is added first and the columns after it. Both are
    // appended, so IDs already collected in the request remain.
    for (uint64_t nID : vColumns)
    {
        if (GStdObject* pColumn = GStdObject::GetStdObjectPtr(nID))
            pColumn->GetNonPageRefIDs(&pRefs->m_vIDs);
    }
    pRefs->m_vIDs.insert(pRefs->m_vIDs.end(), vColumns.begin(), vColumns.end());
    return true;
}
