#pragma once

// A list table of the current modal window as the user sees and clicks it, for tests whose own headers
// cannot meet GTK's.
#include <string>
#include <vector>

namespace ListTableSteps
{
// The rows' strings, top to bottom; empty when the window has no such table.
std::vector<std::string> Rows(const std::string& sOutlet);
std::vector<int> SelectedRows(const std::string& sOutlet);
// A click on the row: it becomes the cursor row and joins the selection, as a click with Control held.
void ClickRow(const std::string& sOutlet, int nRow);
} // namespace ListTableSteps
