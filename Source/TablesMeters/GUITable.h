#pragma once

#include "Pages/GUIObject.h"
#include "TablesMeters/SGUITableDlgOptions.h"

#include <cstdint>
#include <map>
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
    // Columns, and the columns of data sets; true when any was added.
    bool AddDataObjects(const std::vector<uint64_t>& vIDs, int32_t nFlags);
    // Without the own flag: the columns shown and what they are calculated from.
    bool GetNonPageRefIDs(void* pRequest) override;
    // The arrangement's widths: a column's stored width, or the default until tables lay out their cells.
    double GetColumnWidth(uint64_t nColumnID) const;
    double GetRowNumberWidth() const { return m_fRowNumberWidth; }
    static constexpr double kVerticalScrollBarWidth = 0.15;
    static constexpr double kfDefaultColumnWidth = 0.9;
    // The record with every flag set, its data the columns shown; the writer applies the flagged values.
    SGUITableDlgOptions GetSGUITableDlgOptions() const;
    void SetSGUITableDlgOptions(const SGUITableDlgOptions& options);

    std::vector<uint64_t> m_vColumnIDs;
    std::vector<uint64_t> m_vDataSetIDs;
    uint64_t m_nSelectedColumnID = 0;
    int64_t m_nSelectedRow = -1;
    std::vector<GMsg::EMessage> m_vSizeMessages;

    // -- Platform half (Source/Platform/GUITableLinux.cpp).
    // True below 3 pages; from 3 on the user is asked whether to print that many.
    static bool OSConfirmTablePrint(int32_t nPages);
    // Hands the table's data to the print layer.
    void PrintTableData();
    // --
    std::map<uint64_t, double> m_ColumnWidths;
    double m_fRowNumberWidth = 0.3;
    SGUITableDlgOptions m_Options;
};
