#include "Instruments/ControlUnit/GMBLSWBSource.h"

#include "FileFormat/GFileIO.h"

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
    GFileIO::WriteEndTag(pOut, kTagMBLSWBSource, true);
}
