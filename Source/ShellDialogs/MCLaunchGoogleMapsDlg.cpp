/*
 * Connects the map-export layout to the dialog logic that works on the caller's record.
 * setupDialog installs that logic and then binds the listed outlets to it, while onPoints is a
 * direct route for a point row's action.
 */
#include "ShellDialogs/MCLaunchGoogleMapsDlg.h"

#include "Dialogs/GLaunchGoogleMapsDlg.h"

#include <memory>
#include <string>
#include <vector>

MCLaunchGoogleMapsDlg::MCLaunchGoogleMapsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCLaunchGoogleMapsDlg")
{
}

void MCLaunchGoogleMapsDlg::setupDialog(SLaunchGoogleMaps* pRecord)
{
    // The logic must be in place before the binding at the end, which routes the outlets' actions
    // to it.
    SetHostedLogic(std::make_unique<GLaunchGoogleMapsDlgHost>(this, pRecord));
    std::vector<std::string> vOutlets = {"mGoogleMapsLatitude",
                                         "mGoogleMapsLongitude",
                                         "mLineColumnPopup",
                                         "mLineSmooth",
                                         "mLineAutoscaleRB",
                                         "mLineManualScaleRB",
                                         "mLineSingleColorRB",
                                         "mLineDataColumnRB",
                                         "mGoogleMapsMarkerValueColumn",
                                         "mGoogleMapsMarkerDisplayOptions",
                                         "mLineColorPopup",
                                         "mLineColorPicker",
                                         "mMarkersCheck",
                                         "mLineDrawLineCheck",
                                         "mGoogleMapsAnnotation",
                                         "mGoogleMapsScroll"};
    // The point rows reach the logic as their row among the visible ones.
    for (std::size_t r = 0; r < GLaunchGoogleMapsDlg::kRows; ++r)
        vOutlets.push_back("mGoogleMapsPoint" + std::to_string(r));
    // The list now also holds the numbered rows, from "mGoogleMapsPoint0" up to kRows - 1.
    BindActionsToHostedLogic(vOutlets);
}

void MCLaunchGoogleMapsDlg::onPoints(std::size_t nRow)
{
    // The cast gives null until setupDialog has installed the logic, and the call is then ignored.
    // So is a row outside 0 to 9: row 9 passes, row 10 does nothing.
    auto* pLogic = dynamic_cast<GLaunchGoogleMapsDlgHost*>(hostedLogic());
    if (pLogic != nullptr && nRow < kPointActions)
        pLogic->m_Dialog.OnPoints(nRow);
}
