#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUITextAnnotationDlgOptions;

// The options of the selected text annotations ("TextAnnotationOptionsDlg" layout): the text's, then border, pointer
// and arrowheads; the edge thickness, arrowheads and pointer kind are read at OK.
class MCTextAnnotationOptionsDlg : public MCDlg
{
public:
    explicit MCTextAnnotationOptionsDlg(GtkBuilder* pBuilder);
    void setupDialog(SGUITextAnnotationDlgOptions* pRecord);

    static constexpr const char* kNibName = "TextAnnotationOptionsDlg";
};
