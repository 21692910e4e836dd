#pragma once

#include "ShellDialogs/MCDlg.h"

struct SSimpleEdit;

// The one-line entry dialog ("SimpleEdit" layout): a title and one text field.
class MCSimpleEditDlgController : public MCDlg
{
public:
    explicit MCSimpleEditDlgController(GtkBuilder* pBuilder);
    void setupDialog(SSimpleEdit* pRecord);

    static constexpr const char* kNibName = "SimpleEdit";
};
