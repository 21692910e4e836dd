/*
 * Keeps a meter tied to one column and turns messages into shown values and tones. Message is the
 * entry point: it checks that a message concerns the followed column, then hands the value to
 * ChangeMeterValue, which a kind overrides to show it and which here only sets the tone. The
 * column is held by ID and looked up at each use, so it may vanish between messages.
 * ChangeToNewColumnID is the way to switch columns, because it also keeps the listener
 * registration in step. While a graph examines the column, live values are held back.
 */
#include "TablesMeters/GUIMeter.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SChannelReadout.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/SGraphRanges.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GPage.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
// Null for an ID that no longer names a column; callers must test it each time rather than keep
// the pointer.
GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

// Callers do not count on this to stop them: they test the same condition again and leave by
// themselves.
void AssertMeter(bool bCondition, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GUIMeter", "Message", nLine, L"");
}

bool Contains(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}

// The graphs among the objects, in their order.
std::vector<GUIGraph2D*> GraphsOf(const std::vector<uint64_t>& vIDs)
{
    // IDs that name nothing or another type of object drop out; an ID listed twice yields its
    // graph twice.
    std::vector<GUIGraph2D*> vGraphs;
    for (uint64_t nID : vIDs)
    {
        if (auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID)))
            vGraphs.push_back(pGraph);
    }
    return vGraphs;
}

std::vector<uint64_t> DocumentGraphIDs()
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    return pDocument != nullptr ? pDocument->GetDeepOfType(kStdObjectTypePageGraphCartesian)
                                : std::vector<uint64_t>{};
}
} // namespace

GUIMeter::GUIMeter(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
    // While this constructor runs, the derived part does not exist yet, so a kind's own override
    // is not reached from here.
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIMeter::~GUIMeter()
{
    Deactivate(true);
    if (m_bAudio)
        GApplicationServices::Get().StopAccessibilityThread();
}

// ---- Following a column

void GUIMeter::ChangeToNewColumnID(unsigned long nColumnID)
{
    GColumn* pCurrent = ColumnOf(m_nColumnID);
    GColumn* pNew = ColumnOf(nColumnID);
    if (pNew == nullptr)
    {
        if (nColumnID == 0)
            m_nColumnID = 0;
        return;
    }
    // No column is followed, so there is none to leave. The document messages depend on this
    // branch: they set the ID to 0 first, so that a column known only by its stored ID gets this
    // meter as a listener.
    if (pCurrent == nullptr)
    {
        m_nColumnID = pNew->GetID();
        pNew->RegisterListener(GetID());
    }
    else if (pCurrent != pNew)
    {
        // The old column must be left before the ID is overwritten; otherwise its changes would go
        // on being sent here.
        pCurrent->RemoveListener(GetID());
        m_nColumnID = pNew->GetID();
        pNew->RegisterListener(GetID());
        GApplicationServices::Get().RenewClientIDForObject(GetID());
    }
    // Reached for the column already followed too, which then only refreshes the value.
    ChangeMeterValue(pNew->m_fLiveValue);
    Refresh();
}

void GUIMeter::ShowLiveValueOfColumn()
{
    // Without a column the last shown value stays.
    if (const GColumn* pColumn = ColumnOf(m_nColumnID))
        ChangeMeterValue(pColumn->m_fLiveValue);
}

bool GUIMeter::IsExamineOn() const
{
    // While this holds, live, range and options messages leave the meter alone, so that the value
    // sent by kExaminedValue is not overwritten.
    for (GUIGraph2D* pGraph : GraphsOf(DocumentGraphIDs()))
    {
        auto* pCartesian = dynamic_cast<GUIGraphCartesian*>(pGraph);
        if (pCartesian != nullptr && pCartesian->m_bShowExamine &&
            (pCartesian->IsTraceID(static_cast<unsigned long>(m_nColumnID)) ||
             pCartesian->GetBaseColumnID() == m_nColumnID))
            return true;
    }
    return false;
}

bool GUIMeter::CompareNewValueToOld(double fValue) const
{
    const bool bNewFinite = std::isfinite(fValue);
    const bool bOldFinite = std::isfinite(m_fValue);
    // From 2.0 to NaN is a change, from NaN to infinity is not. A plain comparison would report
    // NaN as different from itself and so signal a change each time.
    if (bNewFinite != bOldFinite)
        return true;
    return bNewFinite && fValue != m_fValue;
}

void GUIMeter::FindGraphToLinkTo()
{
    // The current page's graphs come first and so win over the rest of the document. A graph found
    // in both lists does no harm, since the search ends at the first match.
    std::vector<uint64_t> vCandidates;
    if (GPage* pCurrent = GApplicationServices::Get().GetCurrentPage())
        vCandidates = pCurrent->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian);
    const std::vector<uint64_t> vDocument = DocumentGraphIDs();
    vCandidates.insert(vCandidates.end(), vDocument.begin(), vDocument.end());

    GUIGraph2D* pGraph = nullptr;
    for (GUIGraph2D* pCandidate : GraphsOf(vCandidates))
    {
        // The same parent is required, so a graph on another page is never linked even though it
        // is among the candidates.
        if (pCandidate->GetParent() == GetParent() && Contains(pCandidate->GetTraceIDs(false), m_nColumnID))
        {
            pGraph = pCandidate;
            break;
        }
    }
    if (pGraph == nullptr)
        return;
    // The meter takes over the group first, then the graph itself, and adapts its layout before
    // the others learn of it.
    AddYLinkIDs(pGraph->GetYLinkIDs());
    AddYLinkIDs(static_cast<unsigned long>(pGraph->GetID()));
    ResizeLinkedObjects();
    pGraph->AddYLinkIDs(GetYLinkIDs());
    pGraph->AddYLinkIDs(static_cast<unsigned long>(GetID()));
    // Each member keeps its own list, so the others must be told as well. If graph A is already
    // linked to B, the meter gets B and A, A gets the meter, and this loop adds the meter to B.
    for (uint64_t nID : pGraph->GetYLinkIDs())
    {
        auto* pObject = dynamic_cast<GUIObject*>(GetStdObjectPtr(nID));
        if (pObject != nullptr && pObject != this && pObject->GetParent() == GetParent())
            pObject->AddYLinkIDs(static_cast<unsigned long>(GetID()));
    }
}

// Changes the flag alone; starting or stopping the tones is left to the caller.
bool GUIMeter::SetAudio(bool bAudio)
{
    const bool bChanged = bAudio != m_bAudio;
    m_bAudio = bAudio;
    return bChanged;
}

std::vector<uint64_t> GUIMeter::GetSelectedMeters()
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return {};
    std::vector<uint64_t> vSelected;
    // Both lists are filled in one pass over the page, so the fallback to all meters keeps the
    // page's order.
    std::vector<uint64_t> vAll;
    for (GStdObject* pChild : pPage->GetChildPtrList())
    {
        auto* pMeter = dynamic_cast<GUIMeter*>(pChild);
        if (pMeter == nullptr)
            continue;
        vAll.push_back(pMeter->GetID());
        if (pMeter->m_bSelected)
            vSelected.push_back(pMeter->GetID());
    }
    return vSelected.empty() ? vAll : vSelected;
}

// ---- Showing a value and its tone

void GUIMeter::ChangeMeterValue(double fValue)
{
    // Without the accessibility object the tone goes nowhere.
    if (!m_bAudio || !IsOnCurrentPage())
        return;
    // A value that is not finite still sends a frequency, 0, so the tone does not stay at the
    // previous value's pitch.
    double fFrequency = 0.0;
    if (std::isfinite(fValue))
    {
        double fMin = 0.0;
        double fMax = 0.0;
        GetAudioRange(&fMin, &fMax);
        fFrequency = GUtils::FindFrequencyHz(fValue, fMin, fMax);
    }
    GApplicationServices::Get().SetToneFrequency(m_nSoundChannel, fFrequency);
}

void GUIMeter::GetAudioRange(double* pfMin, double* pfMax) const
{
    *pfMin = 0.0;
    *pfMax = 0.0;
    // Sources in order: a graph on the current page that plots the column, such a graph anywhere
    // in the document, the sensor whose first matched column it is, and last the left axis of the
    // document's first graph, whatever that plots. If none applies, both ends stay 0.
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return;
    // A graph that plots the column: its axis of the column.
    auto plotting = [this, pfMin, pfMax](const std::vector<uint64_t>& vIDs)
    {
        for (GUIGraph2D* pGraph : GraphsOf(vIDs))
        {
            if (!Contains(pGraph->GetTraceIDs(false), m_nColumnID))
                continue;
            // A graph can plot the column against either axis, and the two ranges may differ
            // widely.
            const bool bRight = pGraph->IsRightYAxisTraceID(static_cast<unsigned long>(m_nColumnID));
            *pfMin = bRight ? pGraph->m_fRightMin : pGraph->m_fLeftMin;
            *pfMax = bRight ? pGraph->m_fRightMax : pGraph->m_fLeftMax;
            return true;
        }
        return false;
    };
    if (plotting(pPage->GetChildIDVector()))
        return;
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    const std::vector<uint64_t> vDeep =
        pDocument != nullptr ? pDocument->GetDeepChildIDVector() : std::vector<uint64_t>{};
    if (plotting(vDeep))
        return;
    if (const ZIDIBrain* pDevBrain = DevUZABrain(false))
    {
        for (const ZIDISensor* pSensor : pDevBrain->GetSensorPtrVector(cppstring(), 0))
        {
            // The empty test must come first, as front() on an empty vector is undefined.
            if (!pSensor->m_vColumnMatches.empty() &&
                pSensor->m_vColumnMatches.front().m_nColumnID == m_nColumnID)
            {
                *pfMin = pSensor->GetYMin();
                *pfMax = pSensor->GetYMax();
                return;
            }
        }
    }
    const std::vector<GUIGraph2D*> vGraphs = GraphsOf(vDeep);
    if (!vGraphs.empty())
    {
        *pfMin = vGraphs.front()->m_fLeftMin;
        *pfMax = vGraphs.front()->m_fLeftMax;
    }
}

void GUIMeter::OnXSpecialEdit(EKeyboardEvent eEvent)
{
    if (eEvent == kKeyCancel)
        Deactivate(false);
    else if (eEvent == kKeyReturn || eEvent == kKeyTab || eEvent == kKeyBackTab)
        Deactivate(true);
}

void GUIMeter::HandleRangeChange(const SRangeChange* pChange)
{
    AssertMeter(pChange != nullptr, __LINE__);
    // Only senders in the meter's Y-link group count. If a linked graph reports 25 for end 3, the
    // meter's maximum becomes 25; other axis ends are ignored.
    if (pChange == nullptr || !Contains(GetYLinkIDs(), pChange->m_nGraphID))
        return;
    if (pChange->m_nAxisEnd == 2)
        SetYLinkMin(pChange->m_fValue);
    else if (pChange->m_nAxisEnd == 3)
        SetYLinkMax(pChange->m_fValue);
}

void GUIMeter::HandleLogChange(const SLogChange* pChange)
{
    AssertMeter(pChange != nullptr, __LINE__);
    if (pChange != nullptr && pChange->m_nAxis == 1 && Contains(GetYLinkIDs(), pChange->m_nGraphID))
        SetYLinkLog(pChange->m_bLog);
}

void GUIMeter::RestartTonesOnCurrentPage()
{
    if (m_bAudio && IsOnCurrentPage())
        GApplicationServices::Get().StartContinuousToneMeters();
}

// ---- Choosing a column

void GUIMeter::ChooseColumnForNewMeter()
{
    GApplicationServices& services = GApplicationServices::Get();
    GPage* pPage = services.GetCurrentPage();
    AssertMeter(services.GetDataWorld() != nullptr && pPage != nullptr, __LINE__);
    if (pPage == nullptr || services.GetDataWorld() == nullptr)
        return;
    // The latest data set is preferred; the first normal one serves when there is none.
    const GDataSet* pSet = ZIDIBrain::GetLatestDataSetPtr();
    if (pSet == nullptr)
    {
        const std::vector<uint64_t> vSets = services.GetDataWorld()->GetNormalDataSetIDs();
        pSet = vSets.empty() ? nullptr : dynamic_cast<const GDataSet*>(GetStdObjectPtr(vSets.front()));
    }
    if (pSet == nullptr)
        return;
    const std::vector<uint64_t> vColumns = pSet->GetColumnIDs(true);
    if (vColumns.empty())
        return;
    // Only meters of the same type on this page block a column, so a gauge and a digital meter may
    // show the same one.
    const std::vector<uint64_t> vMeters = pPage->GetObjectIDsOfType(m_eStdType);
    uint64_t nChosen = 0;
    // A single column is taken even if another meter shows it already.
    if (vColumns.size() == 1)
        nChosen = vColumns.front();
    // Goes from the last column down to index 1 and never tries index 0. With columns 11, 12 and
    // 13, and 13 already shown, it picks 12. Stopping at 1 also keeps the unsigned index from
    // wrapping below zero.
    for (std::size_t i = vColumns.size() - 1; nChosen == 0 && i >= 1; --i)
    {
        const auto nColumn = static_cast<unsigned long>(vColumns[i]);
        if (!IsPreferredColumn(nColumn))
            continue;
        bool bTaken = false;
        for (uint64_t nMeterID : vMeters)
        {
            // The new meter may already be among the page's objects and must not block its own
            // choice.
            if (nMeterID == GetID())
                continue;
            const auto* pOther = dynamic_cast<const GUIMeter*>(GetStdObjectPtr(nMeterID));
            AssertMeter(pOther != nullptr, __LINE__);
            if (pOther != nullptr && pOther->m_nColumnID == nColumn)
                bTaken = true;
        }
        if (!bTaken)
            nChosen = nColumn;
    }
    // Every candidate is taken or not preferred, so the last column is shown a second time rather
    // than leaving the meter empty.
    if (nChosen == 0)
        nChosen = vColumns.back();
    ChangeToNewColumnID(static_cast<unsigned long>(nChosen));
}

void GUIMeter::TakeNewSensorColumn(const std::vector<uint64_t>* pIDs)
{
    // A meter that already has a column keeps it when new ones arrive.
    if (m_nColumnID != 0 || pIDs == nullptr)
        return;
    for (uint64_t nID : GUtils::ResolveIDVector(pIDs))
    {
        const GColumn* pColumn = ColumnOf(nID);
        if (pColumn != nullptr && pColumn->m_bSensorInputColumn &&
            pColumn->m_sMatchTag != GColumn::k_sIdentifierTime)
        {
            // The first match ends the search, so later sensor columns in the same list are left
            // to other meters.
            ChangeToNewColumnID(static_cast<unsigned long>(nID));
            return;
        }
    }
}

// ---- Drops

bool GUIMeter::CanAcceptDataType(EDataType eType, const SRealPoint&)
{
    return eType == kDataTypeDataObjects;
}

bool GUIMeter::AcceptDragData(EDataType eType, void* pData, const SRealPoint&)
{
    if (eType != kDataTypeDataObjects || pData == nullptr)
        return true;
    const std::vector<uint64_t> vIDs =
        GUtils::ResolveIDVector(static_cast<const std::vector<uint64_t>*>(pData));
    // A meter shows a column: a drop whose first object is none is refused before anything changes.
    if (vIDs.empty() || ColumnOf(vIDs.front()) == nullptr)
        return false;
    // Recorded before the column changes, so that undo can return to the old one.
    if (GApplicationServices& services = GApplicationServices::Get(); services.GetDocument() != nullptr)
        services.RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_DRAGANDDROP"), true, false);
    ChangeToNewColumnID(static_cast<unsigned long>(vIDs.front()));
    // A linked meter had its group's range, which belongs to the former column; it leaves the
    // group and sets its range anew. An unlinked one skips this step.
    if (!m_yLinkIDs.empty())
    {
        RemoveYLinkIDs(GetYLinkIDs());
        SetInitialMinMax();
    }
    return true;
}

// ---- Messages

int64_t GUIMeter::Message(GMsg::EMessage eMessage, void* pData)
{
    // The message alone decides what pData points to, and the casts from void are unchecked, so a
    // sender must pass exactly the type that the case names.
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kNewDataObjectsAdded:
        TakeNewSensorColumn(static_cast<const std::vector<uint64_t>*>(pData));
        return 0;
    case GMsg::kLatestRunStored:
    case GMsg::kColumnCellsChanged:
        AssertMeter(pData != nullptr, __LINE__);
        if (pData != nullptr && static_cast<GStdObject*>(pData)->GetID() == m_nColumnID)
            ShowLiveValueOfColumn();
        return 0;
    case GMsg::kColumnRangeChanged:
        if (pData != nullptr && !IsExamineOn())
        {
            const uint64_t nID = static_cast<const SColumnDataChange*>(pData)->m_nColumnID;
            if (nID == m_nColumnID)
                ShowLiveValueOfColumn();
        }
        return 0;
    case GMsg::kLiveValueChanged:
        if (pData != nullptr && !IsExamineOn())
        {
            const auto* pReadout = static_cast<const SChannelReadout*>(pData);
            // The test against 0 keeps an empty meter from matching a readout that carries no
            // column.
            if (pReadout->m_nColumnID == m_nColumnID && m_nColumnID != 0)
                ChangeMeterValue(pReadout->m_fValue);
        }
        return 0;
    // Opening a document restarts the tones and then goes on to the reconnection below.
    case GMsg::kDocumentOpened:
        RestartTonesOnCurrentPage();
        [[fallthrough]];
    case GMsg::kNewDefaultExperimentMade:
    case GMsg::kPasted:
    case GMsg::kDocumentRestoredFromUndo:
    {
        // The ID is put aside and cleared so that ChangeToNewColumnID sees a new column and
        // registers. With the ID left at 7, old and new would be the same object and no listener
        // would be added. If 7 names no column any more, the meter ends up empty.
        const auto nPrevious = static_cast<unsigned long>(m_nColumnID);
        m_nColumnID = 0;
        ChangeToNewColumnID(nPrevious);
        return 0;
    }
    case GMsg::kExaminedValue:
        // The message carries a bare number and no column, so no match is checked here.
        if (pData != nullptr)
            ChangeMeterValue(*static_cast<const double*>(pData));
        return 0;
    case GMsg::kSetUpNewObject:
        ChooseColumnForNewMeter();
        return 0;
    case GMsg::kCollectionSetupChanged:
        if (!IsExamineOn())
            GoBlank();
        return 0;
    case GMsg::kSensorUnitsChanging:
        m_bUserUnitsChangePending = true;
        return 0;
    case GMsg::kAxisRangeChanged:
        HandleRangeChange(static_cast<const SRangeChange*>(pData));
        return 0;
    case GMsg::kAxisLogChanged:
        HandleLogChange(static_cast<const SLogChange*>(pData));
        return 0;
    case GMsg::kCurrentPageChanged:
        RestartTonesOnCurrentPage();
        return 0;
    case GMsg::kObjectDestroyed:
        // The payload is the ID, not the object. Clearing it stops later messages from matching,
        // while the last value stays as it was.
        if (pData != nullptr && *static_cast<const uint64_t*>(pData) == m_nColumnID)
            m_nColumnID = 0;
        return 0;
    case GMsg::kOptionsChanged:
        if (ColumnOf(m_nColumnID) != nullptr && !IsExamineOn())
            ShowLiveValueOfColumn();
        return 0;
    case GMsg::kSensorsZeroed:
    {
        AssertMeter(pData != nullptr, __LINE__);
        const ZIDIBrain* pDevBrain = DevUZABrain(false);
        const ZIDISensor* pSensor =
            pDevBrain != nullptr ? pDevBrain->GetSensorForColumnID(m_nColumnID) : nullptr;
        // Sensors that cannot be zeroed, and columns without a sensor, keep their value.
        if (pData == nullptr || pSensor == nullptr || !pSensor->m_SensorRecord.ZeroSupported)
            return 0;
        for (const SSourceAndChannel& input : *static_cast<const std::vector<SSourceAndChannel>*>(pData))
        {
            if (input.m_nSourceID == pSensor->m_nSourceID &&
                static_cast<uint64_t>(input.m_nChannelIndex) == pSensor->m_nChannelIndex)
            {
                // Shows zero at once, without waiting for the next reading; one match is enough.
                ChangeMeterValue(0.0);
                break;
            }
        }
        return 0;
    }
    default:
        // Only messages not handled above reach the base class.
        return GUIObject::Message(eMessage, pData);
    }
}

void GUIMeter::DebugTrace()
{
    GUIObject::DebugTrace();
    std::wostringstream text;
    text << L"    ColumnID: " << m_nColumnID << kOSNewlineChar;
    GUtils::Trace(text.str());
}

// ---- Document

void GUIMeter::WriteToVODEStream(std::wostream* pOut)
{
    // A null stream or a cleared write flag writes nothing, the base's elements included.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GUIObject::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagMeterColumnID, m_nColumnID);
    GFileIO::WriteValueElement(pOut, kTagMeterAudio, m_bAudio ? 1 : 0);
}

bool GUIMeter::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The hold lasts until the function returns, so it covers the base class's tags too.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagMeterColumnID:
        // Only the number is stored, as the column itself may not have been read yet. Registration
        // follows with the document messages.
        m_nColumnID = static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagMeterAudio:
        // Only 1 switches the sound on; other numbers read as off.
        m_bAudio = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    default:
        return GUIObject::ProcessTag(reader, eTag);
    }
}
