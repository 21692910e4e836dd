#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SGUITableDlgOptions;

// The options of one or several data tables: the columns shown (checked in a data browser of the data
// sets), the font, its size, bold and italic, black-and-white columns and adding new data. Columns the
// tables differ in show nothing checked, and OK without a check leaves each table its own.
class GTableOptionsDlg : public GXPlatformDlg
{
public:
    GTableOptionsDlg() = default;
    ~GTableOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SGUITableDlgOptions* pRecord);
    bool OnOK() override;
    void OnHelp() override;
    void GetControls() override;
    // The table's own check; a refusal has put the focus on the control to mend.
    bool Validate();

    void OnBold();
    void OnItalic();
    void OnDisplayBlackAndWhite();
    void OnAddNewData();
    void OnFontNames();
    void OnFontSize();

    // Runs the handler of the control's outlet.
    void OnControlAction(const std::string& sOutlet);

    SGUITableDlgOptions* m_pRecord = nullptr;
    // Bold, italic, black and white, add new data: the order of their pairs in the record.
    std::vector<GControlID> m_vCheckBoxIDs;

private:
    void ClickBox(std::size_t nBox);
    void FillDataBrowser();
};
