#include "TablesMeters/GUITable.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Pages/SNonPageRefIDs.h"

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

double GUITable::GetColumnWidth(uint64_t nColumnID) const
{
    const auto it = m_ColumnWidths.find(nColumnID);
    return it != m_ColumnWidths.end() ? it->second : kfDefaultColumnWidth;
}

bool GUITable::AddDataObjects(const std::vector<uint64_t>& vIDs, int32_t nFlags)
{
    const std::size_t nBefore = m_vColumnIDs.size();
    for (uint64_t nID : vIDs)
    {
        GStdObject* pObject = GStdObject::GetStdObjectPtr(nID);
        if (dynamic_cast<GDataSet*>(pObject) != nullptr)
            AddDataSet(nID, nFlags);
        else if (dynamic_cast<GColumn*>(pObject) != nullptr)
            m_vColumnIDs.push_back(nID);
    }
    return m_vColumnIDs.size() > nBefore;
}

bool GUITable::GetNonPageRefIDs(void* pRequest)
{
    auto* pRefs = static_cast<SNonPageRefIDs*>(pRequest);
    if (pRefs == nullptr || pRefs->m_bOwn)
        return false;
    for (uint64_t nID : m_vColumnIDs)
    {
        if (GStdObject* pColumn = GStdObject::GetStdObjectPtr(nID))
        {
            pRefs->m_vIDs.push_back(nID);
            pColumn->GetNonPageRefIDs(&pRefs->m_vIDs);
        }
    }
    return true;
}

SGUITableDlgOptions GUITable::GetSGUITableDlgOptions() const
{
    SGUITableDlgOptions options = m_Options;
    options.m_vDataIDs = m_vColumnIDs;
    return options;
}

void GUITable::SetSGUITableDlgOptions(const SGUITableDlgOptions& o)
{
    BeginSettingOptions();
    if (o.m_bDataIDsKnown)
        m_vColumnIDs = o.m_vDataIDs;
    if (o.m_bFontNameKnown)
        m_Options.m_sFontName = o.m_sFontName;
    if (o.m_bFontSizeKnown)
        m_Options.m_nFontSize = o.m_nFontSize;
    if (o.m_bBoldKnown)
        m_Options.m_bBold = o.m_bBold;
    if (o.m_bItalicKnown)
        m_Options.m_bItalic = o.m_bItalic;
    if (o.m_bBlackAndWhiteKnown)
        m_Options.m_bColumnsBlackAndWhite = o.m_bColumnsBlackAndWhite;
    if (o.m_bAddNewDataKnown)
        m_Options.m_bAddNewData = o.m_bAddNewData;
    EndSettingOptions();
}
