/*
 * Hosts the digital output logic and sends it the actions of the controls on three output lines.
 * The outlet names are put together line by line, with tables for those that follow no single
 * pattern, and bound in one call.
 */
#include "ShellDialogs/MCDigitalOutDlg.h"

#include "Dialogs/GDigitalOutDlg.h"

#include <memory>
#include <string>
#include <vector>

MCDigitalOutDlg::MCDigitalOutDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCDigitalOutDlg") {}

void MCDigitalOutDlg::setupDialog(SDigitalOutTrigger* pRecord)
{
    SetHostedLogic(std::make_unique<GDigitalOutDlgHost>(this, pRecord));
    std::vector<std::string> vOutlets = {"_startWhenClosed", "_startWhenCollect"};
    // The third line's trigger pop-ups, the second comparison of the first line and the second value
    // field of the second line keep the names the logic knows them by.
    const char* const kTriggers[3][2] = {{"_menuTrig1Line1", "_menuTrig2Line1"},
                                         {"_menuTrig1Line2", "_menuTrig2Line2"},
                                         {"_menuColTrig1Line3", "_menuColTrig2Line3"}};
    const char* const kValueFields[3][2] = {{"_editVal1Line1", "_editVal2Line1"},
                                            {"_editVal1Line2", "_editValu2Line2"},
                                            {"_editVal1Line3", "_editVal2Line3"}};
    // Each line adds three names of its own and three for each of its two expressions, so the list
    // ends with 2 + 3 * 9 = 29 outlets.
    for (int nLine = 0; nLine < 3; ++nLine)
    {
        // Outlet names count from 1, the tables from 0: nLine 1 with nExpression 1 gives
        // "_menuTrig2Line2", "_menuVal2Line2" and "_editValu2Line2".
        const std::string sLine = std::to_string(nLine + 1);
        vOutlets.push_back("_checkAct" + sLine);
        vOutlets.push_back("_menuBoolLine" + sLine);
        vOutlets.push_back("_testLine" + sLine + "Check");
        for (int nExpression = 0; nExpression < 2; ++nExpression)
        {
            const std::string sExpression = std::to_string(nExpression + 1);
            vOutlets.push_back(kTriggers[nLine][nExpression]);
            vOutlets.push_back("_menuVal" + sExpression + "Line" + sLine);
            vOutlets.push_back(kValueFields[nLine][nExpression]);
        }
    }
    BindActionsToHostedLogic(vOutlets);
}
