#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

class GControlHost;
struct SSortDataSet;

inline const GControlID IDC_SORT_DATASET_ASCENDING = ControlIDForOutlet("mSortDatasetAscending");
inline const GControlID IDC_SORT_DATASET_DESCENDING = ControlIDForOutlet("mSortDatasetDescending");
inline const GControlID IDC_DATASET_SORT_SCROLL = ControlIDForOutlet("mDatasetSortScroll");

// How to sort a data set's rows: by which of the offered columns, up or down. The columns show in eight
// radio rows over a scroll bar; the choice lives apart from the rows, so it stays when scrolled away.
class GSortDataSetDlg : public GXPlatformDlg
{
public:
    static constexpr std::size_t kNumRows = 8;

    void Initialize(GControlHost* pDialog, SSortDataSet* pRecord);
    void Refresh();
    // A row's button, 0 at the top.
    void OnClickItem(std::size_t nRow);
    void OnScroll();
    bool OnOK() override;
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

    static GControlID RowButton(std::size_t nRow);

private:
    SSortDataSet* m_pRecord = nullptr;
    std::vector<GControlID> m_vSortOrderGroup;
    std::vector<bool> m_vSelection;
    std::size_t m_nFirstVisibleRow = 0;
    std::vector<GControlID> m_vRowButtons;
};
