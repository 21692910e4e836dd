#pragma once

#include "ShellDialogs/MCDlg.h"

// The page-information dialog ("PageShowInfoDlg" layout): the page's information text in "mPageInfo".
class MCPageShowInfoDlg : public MCDlg
{
public:
    explicit MCPageShowInfoDlg(GtkBuilder* pBuilder);

    // Makes the logic on the text, which stays the caller's.
    void setupDialog(cppstring* pText);

    // The layout's controller, unless one is registered already.
    static void registerLayout();
};
