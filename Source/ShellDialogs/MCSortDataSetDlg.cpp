/*
 * Hosts the sort logic on the caller's record and routes eight row radios, numbered 0 to 7, both
 * order buttons and the scroll bar to it. The scroll bar is bound too because the rows show just
 * part of a longer list.
 */
#include "ShellDialogs/MCSortDataSetDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GSortDataSetDlg.h"

#include <memory>

MCSortDataSetDlg::MCSortDataSetDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCSortDataSetDlg") {}

void MCSortDataSetDlg::setupDialog(SSortDataSet* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GSortDataSetDlg>>(this, pRecord));
    BindActionsToHostedLogic({
        "mDatasetSort0Radio",
        "mDatasetSort1Radio",
        "mDatasetSort2Radio",
        "mDatasetSort3Radio",
        "mDatasetSort4Radio",
        "mDatasetSort5Radio",
        "mDatasetSort6Radio",
        "mDatasetSort7Radio",
        "mSortDatasetAscending",
        "mSortDatasetDescending",
        "mDatasetSortScroll"
    });
}
