#pragma once

#include "ShellDialogs/MCDlg.h"

struct SAddNewPage;

// A new page's kind, place, title, colours, graph paper and information ("AddNewPageDlg" layout).
class MCAddNewPageDlg : public MCDlg
{
public:
    explicit MCAddNewPageDlg(GtkBuilder* pBuilder);
    void setupDialog(SAddNewPage* pRecord);
    // The insert-character pop-up inserts into the focused field and moves the focus nowhere.
    void handlePopupNotification(const std::string& sOutlet, int32_t nTag) override;

    static constexpr const char* kNibName = "AddNewPageDlg";
};
