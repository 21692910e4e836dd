/*
 * Hosts the stored-data notice and binds its Yes and No buttons.
 */
#include "ShellDialogs/MCRemoteDataDetectedDlg.h"

#include "Dialogs/GRemoteDataDetectedDlg.h"

#include <memory>

namespace
{
constexpr const char* kCancelOutlet = "mRemoteRetrieveCancel";
} // namespace

MCRemoteDataDetectedDlg::MCRemoteDataDetectedDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCRemoteDataDetectedDlg") {}

void MCRemoteDataDetectedDlg::setupDialog(SRemoteDataDetected* pRecord)
{
    SetHostedLogic(std::make_unique<GRemoteDataDetectedDlgHost>(this, pRecord));
    BindActionsToHostedLogic({"mRemoteRetrieveYes", "mRemoteRetrieveNo"});
}

GControlPeer* MCRemoteDataDetectedDlg::ValueForKey(const std::string& sOutletName)
{
    // The logic asks for mRemoteRetrieveCancel, but the layout's button is mCancelButton, so that
    // one name is translated and others pass through unchanged.
    return MCDlg::ValueForKey(sOutletName == kCancelOutlet ? std::string("mCancelButton") : sOutletName);
}
