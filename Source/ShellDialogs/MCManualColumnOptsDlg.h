#pragma once

#include "ShellDialogs/MCTabbedDlg.h"

class GManualColumnOptsDlgHost;
struct SManualColumnMultiDlgOptions;

// The manual-column dialog ("ManualColumnOptsDlg" layout): the definition, column-options and data-sets
// pages; editing existing columns drops the data-sets page and opens on the page of the last edit. The
// name, short-name and units fields tell the definition panel when they take and leave the focus, so
// that it shows the insert-symbol button of the field being edited.
class MCManualColumnOptsDlg : public MCTabbedDlg
{
public:
    explicit MCManualColumnOptsDlg(GtkBuilder* pBuilder);
    ~MCManualColumnOptsDlg() override;

    void setupDialog(SManualColumnMultiDlgOptions* pRecord);
    GManualColumnOptsDlgHost* dialogHost() const;
    // Tags 1 to 3 give the name, short-name or units field the focus.
    void handlePopupNotification(const std::string& sOutlet, int32_t nTag) override;
    // A field the logic focuses (the bad one of a refused OK) comes forward with its page.
    bool MakeFirstResponder(GControlPeer& control) override;

    static constexpr const char* kNibName = "ManualColumnOptsDlg";

protected:
    GXPlatformDlg* textEditingLogic() const override;
};
