#pragma once

#include "Pages/GUIObject.h"

#include <cstdint>
#include <vector>

// The data table page object (type 81). So far what pages ask of it: the columns it shows, the data sets
// added to it, its selected cell and the size messages (88 restored, 90 maximised) and examine off (219)
// it was sent.
class GUITable : public GUIObject
{
public:
    explicit GUITable(GStdObject* pParent);
    ~GUITable() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // Whether a table's cell is being edited, so arrow keys stay with it; no table edits cells yet.
    static bool IsTargetTableActiveForEditing() { return false; }

    std::vector<uint64_t> GetColumnIDVector() const { return m_vColumnIDs; }
    // Appends the columns of the data set.
    void AddDataSet(uint64_t nDataSetID, int32_t nFlags);
    void SelectSingleCell(uint64_t nColumnID, int64_t nRow);
    // Whether the table shows a column of that data set.
    bool TableUsesDataSet(uint64_t nDataSetID) const;
    // The flag has no effect.
    void SetColumnIDList(const std::vector<uint64_t>& vColumnIDs, bool /*bFlag*/)
    {
        m_vColumnIDs = vColumnIDs;
    }

    std::vector<uint64_t> m_vColumnIDs;
    std::vector<uint64_t> m_vDataSetIDs;
    uint64_t m_nSelectedColumnID = 0;
    int64_t m_nSelectedRow = -1;
    std::vector<GMsg::EMessage> m_vSizeMessages;

    // -- Platform half (Source/Platform/GUITableLinux.cpp).
    // True below 3 pages; from 3 on the user is asked whether to print that many.
    static bool OSConfirmTablePrint(int32_t nPages);
    // --
};
