#include "Instruments/ControlUnit/GMBLSWBSource.h"

#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"
#include "Objects/StBroadcastHold.h"

#include <algorithm>

GMBLSWBSource::GMBLSWBSource(GStdObject* pParent) : GDataSource(kStdObjectTypeSourceRUDSWB, pParent)
{
}

const char* GMBLSWBSource::GetClassnameString() const
{
    return "GMBLSWBSource";
}

std::vector<uint64_t> GMBLSWBSource::GetTriggerColumns() const
{
    std::vector<uint64_t> vIDs;
    auto add = [&vIDs](uint64_t nID)
    {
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

bool GMBLSWBSource::LinesEnabled() const
{
    return std::any_of(m_Trigger.m_vLines.begin(), m_Trigger.m_vLines.end(),
                       [](const SLineStateExpression& line) { return line.m_bEnabled; });
}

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
        m_Trigger.m_bImmediateActivation = ReadLong() == 1;
        return true;
    case kTagMBLSWBMBLSourceID:
        m_nLinkedSourceID = static_cast<uint64_t>(ReadLong());
        return true;
    case kTagMBLSWBLineStateExpression:
    {
        SLineStateExpression line;
        line.ReadFromFile(reader);
        if (line.m_nLineIndex >= 1 && line.m_nLineIndex <= m_Trigger.m_vLines.size())
            m_Trigger.m_vLines[line.m_nLineIndex - 1] = line;
        return true;
    }
    default:
        return GStdObject::ProcessTag(reader, eTag);
    }
}
