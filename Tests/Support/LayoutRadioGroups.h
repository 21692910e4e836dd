#pragma once

// The radio groups a dialog's layout makes, read from its file as the toolkit builds them: each group's
// radios in the layout's order, the one that is on when the window opens (the radio the others name as
// their group), and its hidden radio of no choice (the style class "nochoice"), if any.
#include <string>
#include <vector>

namespace LayoutRadioGroups
{
struct SGroup
{
    std::vector<std::string> m_vMembers;
    std::string m_sOn;
    std::string m_sNoChoice;
};

// The groups of the shipped layout of that name ("DigitalMeterOptionsDlg", with or without ".nib"); none
// for a layout that is missing or holds no radio.
std::vector<SGroup> OfLayout(const std::string& sNibName);
std::vector<SGroup> OfFile(const std::string& sPath);
} // namespace LayoutRadioGroups
