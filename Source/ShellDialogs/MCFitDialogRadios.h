#pragma once

#include <string>
#include <vector>

class MCDlg;

// Radio buttons whose reactions choose a row or a mode: a click reaches the dialog's logic once, from the
// button that became chosen; the toolkit's click on the button it turned off reaches nothing.
namespace MCFitDialogRadios
{
void BindWhenChosen(MCDlg& dialog, const std::vector<std::string>& vOutlets);
} // namespace MCFitDialogRadios
