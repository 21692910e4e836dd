/*
 * Turns live column values into on and off levels for three digital lines. Column messages enter
 * through Message and reach HandleDataValueChange, which decides the rules that read the column
 * and hands a changed result to SetSWBLines; that records the levels and passes them to the linked
 * source. m_vLineStates remembers what was last decided, so repeated values with the same outcome
 * send nothing, and both ends of a collection put it back to unknown. Other messages keep the IDs,
 * constant names and thresholds inside the rules current, and the settings are written and read
 * back as tags.
 */
#include "Instruments/ControlUnit/GMBLSWBSource.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/SChannelReadout.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GDocument.h"
#include "Objects/SMathConstant.h"
#include "Objects/StBroadcastHold.h"

#include <cmath>

#include <algorithm>

GMBLSWBSource::GMBLSWBSource(GStdObject* pParent) : GDataSource(kStdObjectTypeSourceRUDSWB, pParent)
{
}

const char* GMBLSWBSource::GetClassnameString() const
{
    return "GMBLSWBSource";
}

// The second expression counts only when an operator joins it to the first, because
// HandleDataValueChange ignores it otherwise. Disabled lines are not filtered out, so their
// columns are listed too.
std::vector<uint64_t> GMBLSWBSource::GetTriggerColumns() const
{
    std::vector<uint64_t> vIDs;
    auto add = [&vIDs](uint64_t nID)
    {
        // ID 0 means no column. The linear search keeps first-seen order: rules reading 5, 7 and
        // then 5 again give 5, 7.
        if (nID != 0 && std::find(vIDs.begin(), vIDs.end(), nID) == vIDs.end())
            vIDs.push_back(nID);
    };
    for (const SLineStateExpression& line : m_Trigger.m_vLines)
    {
        add(line.m_ExpressionOne.m_nColumnID);
        if (line.m_nBooleanOperator != SLineStateExpression::kOperatorNone)
            add(line.m_ExpressionTwo.m_nColumnID);
    }
    return vIDs;
}

namespace
{
// One bit per line, so weights add up to a bit mask: the first and third lines together are 1 + 4
// = 5.
constexpr std::array<uint32_t, GMBLSWBSource::kNumLines> kLineWeights = {1, 2, 4};

// Null for ID 0, for an object that is gone and for one of another type, so callers need a single
// test before using the interface.
ZIDISource* SourceOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<ZIDISource*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// Visits the second expression even when no operator uses it, so renames and ID changes reach it
// before an operator is chosen.
template <class TVisit> void ForEachTrigger(SDigitalOutTrigger& trigger, TVisit visit)
{
    for (SLineStateExpression& line : trigger.m_vLines)
    {
        visit(line.m_ExpressionOne);
        visit(line.m_ExpressionTwo);
    }
}
} // namespace

int64_t GMBLSWBSource::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    // The two value messages carry different structures, so each needs its own cast before the
    // column ID can be read.
    case GMsg::kColumnRangeChanged:
        if (pData != nullptr)
            HandleDataValueChange(static_cast<const SColumnDataChange*>(pData)->m_nColumnID);
        return 0;
    case GMsg::kLiveValueChanged:
        if (pData != nullptr)
            HandleDataValueChange(static_cast<const SChannelReadout*>(pData)->m_nColumnID);
        return 0;
    case GMsg::kMathConstantRenamed:
    {
        if (!GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"No constant names"))
            return 0;
        const auto* pNames = static_cast<const cppstring*>(pData);
        // The data is an array of two names, the old one first and the new one second.
        ForEachTrigger(m_Trigger,
                       [pNames](STriggerExpression& e)
                       {
                           if (e.m_sConstantName == pNames[0])
                               e.m_sConstantName = pNames[1];
                       });
        return 0;
    }
    // Clearing the states here makes the first decision of each line in the new run count as a
    // change, so it is sent even when it is off.
    case GMsg::kCollectionStarting:
        ResetSWBState();
        return 0;
    case GMsg::kCollectionEnded:
        HandleStopCollection();
        return 0;
    // Answered here without being passed on to the base class.
    case GMsg::kUnitsSwitched:
    case GMsg::kSensorUnitsChanging:
        return 0;
    case GMsg::kReplaceOldID:
        ChangeOldIDToNewID(static_cast<const SStdIDPair*>(pData));
        return 0;
    // Thresholds are copies of the constants' values, so they are fetched again here. When a
    // constant can't be found, the expression becomes a plain number and keeps its last value: a
    // threshold of 25 stays 25 but no longer follows a name.
    case GMsg::kMathConstantsChanged:
    {
        const GDocument* pDocument = GDocument::GetCurrentDocument();
        ForEachTrigger(m_Trigger,
                       [pDocument](STriggerExpression& e)
                       {
                           if (!e.m_bUseConstant)
                               return;
                           SMathConstant constant;
                           if (pDocument != nullptr && pDocument->GetMathConstant(e.m_sConstantName, &constant))
                               e.m_fValue = constant.m_fValue;
                           else
                           {
                               e.m_bUseConstant = false;
                               e.m_sConstantName.clear();
                           }
                       });
        return 0;
    }
    default:
        return GDataSource::Message(eMessage, pData);
    }
}

// Both comparisons include the threshold itself: with a threshold of 25, a value of 25 satisfies
// at-or-above and at-or-below alike.
bool GMBLSWBSource::EvaluateExpression(const STriggerExpression& expression) const
{
    const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(expression.m_nColumnID));
    if (expression.m_nColumnID == 0 || pColumn == nullptr || pColumn->GetID() != expression.m_nColumnID)
        return false;
    const double fValue = pColumn->m_fLiveValue;
    // Infinities are rejected along with NaN; otherwise positive infinity would satisfy every
    // finite at-or-above threshold.
    if (!std::isfinite(fValue))
        return false;
    switch (expression.m_nEquality)
    {
    case STriggerExpression::kAtOrAbove:
        return fValue >= expression.m_fValue;
    case STriggerExpression::kAtOrBelow:
        return fValue <= expression.m_fValue;
    default:
        return false;
    }
}

void GMBLSWBSource::HandleDataValueChange(uint64_t nColumnID)
{
    if (nColumnID == 0 || GStdObject::GetStdObjectPtr(nColumnID) == nullptr)
        return;
    // Lines known to be on start out in both mask and levels, so a word sent for another line
    // repeats them as on. Lines that are off or unknown stay out of the mask unless their rule is
    // decided below.
    std::array<bool, kNumLines> vMask{};
    std::array<bool, kNumLines> vLevels{};
    for (std::size_t i = 0; i < kNumLines; ++i)
        vMask[i] = vLevels[i] = m_vLineStates[i] == 1;
    // Without immediate activation the rules wait until the linked source is collecting. With no
    // linked source they are still evaluated and the states still follow.
    if (!m_Trigger.m_bImmediateActivation)
    {
        const ZIDISource* pLinked = SourceOf(m_nLinkedSourceID);
        if (pLinked != nullptr && !pLinked->RUDIsCollecting())
            return;
    }
    bool bChanged = false;
    // The second bound keeps the index inside the fixed-size mask, level and state arrays whatever
    // the number of rules.
    for (std::size_t i = 0; i < m_Trigger.m_vLines.size() && i < kNumLines; ++i)
    {
        SLineStateExpression& line = m_Trigger.m_vLines[i];
        const bool bTwo = line.m_nBooleanOperator != SLineStateExpression::kOperatorNone;
        // A skipped line keeps the mask and level it got from its stored state. The second column
        // matters only when an operator is set.
        if (!line.m_bEnabled ||
            (line.m_ExpressionOne.m_nColumnID != nColumnID && !(bTwo && line.m_ExpressionTwo.m_nColumnID == nColumnID)))
            continue;
        const bool bFirst = EvaluateExpression(line.m_ExpressionOne);
        const bool bSecond = bTwo && EvaluateExpression(line.m_ExpressionTwo);
        vMask[i] = true;
        bool bOn = false;
        switch (line.m_nBooleanOperator)
        {
        case SLineStateExpression::kOperatorNone:
            bOn = bFirst;
            break;
        case SLineStateExpression::kOperatorAnd:
            bOn = bFirst && bSecond;
            break;
        case SLineStateExpression::kOperatorOr:
            bOn = bFirst || bSecond;
            break;
        default:
            // On from the first trigger until the second; the second wins when both hold.
            if (bFirst)
                line.m_bLatch = true;
            // With on at 30 or above and off at 20 or below, the values 31, 25, 19, 25 give on,
            // on, off, off: 25 matches neither trigger, so the latch decides. Clearing the latch
            // in the other branch is what keeps the line off until the first trigger holds again.
            if (line.m_bLatch && !bSecond)
                bOn = true;
            else
                line.m_bLatch = false;
            break;
        }
        vLevels[i] = bOn;
        // The unknown state -1 equals neither 0 nor 1, so a line's first decision after a reset is
        // always a change.
        if (m_vLineStates[i] != (bOn ? 1 : 0))
            bChanged = true;
    }
    if (bChanged)
        SetSWBLines(vMask, vLevels);
}

// Updates the stored states of the masked lines and sends the word; lines outside the mask keep
// their state. The states are recorded even when no source is linked.
void GMBLSWBSource::SetSWBLines(const std::array<bool, 3>& vMask, const std::array<bool, 3>& vLevels)
{
    uint32_t nMask = 0;
    uint32_t nLevels = 0;
    for (std::size_t i = 0; i < kNumLines; ++i)
    {
        if (!vMask[i])
            continue;
        m_vLineStates[i] = vLevels[i] ? 1 : 0;
        nMask += kLineWeights[i];
        if (vLevels[i])
            nLevels += kLineWeights[i];
    }
    // Multiplying by 256 moves the mask into the high byte. First line on and third line off gives
    // mask 5 and levels 1, so 5 * 256 + 1 = 1281.
    if (ZIDISource* pLinked = SourceOf(m_nLinkedSourceID))
        pLinked->SetSWBLineConfiguration(static_cast<unsigned long>(m_Trigger.m_nChannelIndex),
                                         nMask * 256 + nLevels);
}

// Leaves m_vLineStates as it is; ResetSWBState pairs this call with clearing the states.
void GMBLSWBSource::TurnOfAllSWBLines()
{
    if (ZIDISource* pLinked = SourceOf(m_nLinkedSourceID))
        pLinked->TurnOffAllSWBLines(static_cast<unsigned long>(m_Trigger.m_nChannelIndex));
}

// Latches are cleared with the states, since one left set would turn its line on at the next value
// without the first trigger having held.
void GMBLSWBSource::ResetSWBState()
{
    m_vLineStates = {-1, -1, -1};
    for (SLineStateExpression& line : m_Trigger.m_vLines)
        line.m_bLatch = false;
    TurnOfAllSWBLines();
}

void GMBLSWBSource::HandleStopCollection()
{
    // A named object lives to the end of the function and so spans the whole reset; an unnamed
    // temporary would be gone before it began.
    StStopRUDActivity pause;
    // Without the unit's interface there is nothing to switch off; the states are still reset.
    ResetSWBState();
}

void GMBLSWBSource::ChangeOldIDToNewID(const SStdIDPair* pPair)
{
    // Empty expressions hold column ID 0, so accepting 0 as an old ID would give all of them the
    // new one.
    if (pPair == nullptr || pPair->m_nOldID == 0)
        return;
    // An ID that matches the linked source is not looked for among the columns.
    if (pPair->m_nOldID == m_nLinkedSourceID)
    {
        m_nLinkedSourceID = pPair->m_nNewID;
        return;
    }
    ForEachTrigger(m_Trigger,
                   [pPair](STriggerExpression& e)
                   {
                       if (e.m_nColumnID == pPair->m_nOldID)
                           e.m_nColumnID = pPair->m_nNewID;
                   });
}

bool GMBLSWBSource::LinesEnabled() const
{
    return std::any_of(m_Trigger.m_vLines.begin(), m_Trigger.m_vLines.end(),
                       [](const SLineStateExpression& line) { return line.m_bEnabled; });
}

// ProcessTag reads back the same tags, so the two must change together. The base elements come
// from GStdObject directly, and unknown tags go back to it in the same way.
void GMBLSWBSource::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    GFileIO::WriteStartTag(pOut, kTagMBLSWBSource, true);
    GStdObject::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagMBLSWBSourceChannelIndex, m_Trigger.m_nChannelIndex);
    GFileIO::WriteValueElement(pOut, kTagMBLSWBSourceID, m_Trigger.m_nSourceID);
    GFileIO::WriteValueElement(pOut, kTagMBLSWBMBLSourceID, m_nLinkedSourceID);
    GFileIO::WriteValueElement(pOut, kTagMBLSWBImmediateActivation, m_Trigger.m_bImmediateActivation ? 1 : 0);
    for (SLineStateExpression& line : m_Trigger.m_vLines)
        line.WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagMBLSWBSource, true);
}

bool GMBLSWBSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Held until the function returns, so it covers the assignments in every case.
    StBroadcastHold hold(this);
    auto ReadLong = [&reader, eTag]() { return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)); };
    switch (eTag)
    {
    case kTagMBLSWBSourceChannelIndex:
        m_Trigger.m_nChannelIndex = static_cast<uint64_t>(ReadLong());
        return true;
    case kTagMBLSWBSourceID:
        m_Trigger.m_nSourceID = static_cast<uint64_t>(ReadLong());
        return true;
    case kTagMBLSWBImmediateActivation:
        // Matches the 1 or 0 that is written; any other number reads as false.
        m_Trigger.m_bImmediateActivation = ReadLong() == 1;
        return true;
    case kTagMBLSWBMBLSourceID:
        m_nLinkedSourceID = static_cast<uint64_t>(ReadLong());
        return true;
    case kTagMBLSWBLineStateExpression:
    {
        SLineStateExpression line;
        line.ReadFromFile(reader);
        // Line numbers in the document start at 1, so number 3 fills element 2. The rule is read
        // before its number is tested, and a number outside the range is dropped while the tag
        // still counts as handled.
        if (line.m_nLineIndex >= 1 && line.m_nLineIndex <= m_Trigger.m_vLines.size())
            m_Trigger.m_vLines[line.m_nLineIndex - 1] = line;
        return true;
    }
    default:
        return GStdObject::ProcessTag(reader, eTag);
    }
}
