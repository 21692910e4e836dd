#include "TablesMeters/GUITable.h"

#include "Data/GDataSet.h"

GUITable::GUITable(GStdObject* pParent) : GUIObject(kStdObjectTypePageTable, pParent)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUITable::~GUITable() = default;

void GUITable::WriteToVODEStream(std::wostream* pOut)
{
    WriteBaseElement(pOut, kTagPageTable);
}

int64_t GUITable::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kTableToRestoredSize:
    case GMsg::kTableRevertToMax:
    case GMsg::kExamineOff:
        m_vSizeMessages.push_back(eMessage);
        return 0;
    default:
        return GUIObject::Message(eMessage, pData);
    }
}

void GUITable::AddDataSet(uint64_t nDataSetID, int32_t /*nFlags*/)
{
    m_vDataSetIDs.push_back(nDataSetID);
    if (auto* pDataSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nDataSetID)))
    {
        for (GStdObject* pChild : pDataSet->GetChildPtrList())
            m_vColumnIDs.push_back(pChild->GetID());
    }
}

void GUITable::SelectSingleCell(uint64_t nColumnID, int64_t nRow)
{
    m_nSelectedColumnID = nColumnID;
    m_nSelectedRow = nRow;
}

bool GUITable::TableUsesDataSet(uint64_t nDataSetID) const
{
    for (uint64_t nColumnID : m_vColumnIDs)
    {
        const GStdObject* pColumn = GetStdObjectPtr(nColumnID);
        if (pColumn != nullptr && pColumn->GetParent() != nullptr &&
            pColumn->GetParent()->GetID() == nDataSetID)
            return true;
    }
    return false;
}
