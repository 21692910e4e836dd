#pragma once

#include "ShellDialogs/MCDlg.h"

struct SSelectNamesOptions;

// Choosing one name ("SelectOneNameDlg" layout) or several ("SelectNamesDlg") from a list shown eight rows at
// a time over a scroll bar: one controller for both. Each row passes its visible row; the logic adds its
// scroll position.
class MCSelectNamesDlg : public MCDlg
{
public:
    explicit MCSelectNamesDlg(GtkBuilder* pBuilder);
    void setupDialog(SSelectNamesOptions* pRecord);

    // The layout for the record: one name or several.
    static const char* NibNameFor(const SSelectNamesOptions& record);

    static constexpr const char* kNibName = "SelectNamesDlg";
    static constexpr const char* kOneNameNibName = "SelectOneNameDlg";
};
