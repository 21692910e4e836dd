#pragma once

#include "ShellDialogs/MCDlg.h"

struct SPageDlgOptions;

// The page's title, colours, graph paper and information ("PageOptionsDlg" layout).
class MCPageOptionsDlg : public MCDlg
{
public:
    explicit MCPageOptionsDlg(GtkBuilder* pBuilder);
    void setupDialog(SPageDlgOptions* pRecord);
    // The insert-character pop-up inserts into the focused field and moves the focus nowhere.
    void handlePopupNotification(const std::string& sOutlet, int32_t nTag) override;

    static constexpr const char* kNibName = "PageOptionsDlg";
};
