#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// The record of the modal name-selection dialog.
struct SSelectNamesOptions
{
    std::vector<cppstring> m_vNames;
    // 29 hides the help button.
    int32_t m_nHelpID = 29;
    bool m_bSingleSelection = false;
    cppstring m_sTitle;
    cppstring m_sInstructions;
    // The default text when empty.
    cppstring m_sOKButtonText;
    std::vector<uint64_t> m_vSelectedIndices;
    // No hidden button when empty.
    cppstring m_sHiddenButtonText;
    // Set by the dialog when the hidden button ended it.
    bool m_bHiddenButtonPressed = false;
    bool m_bAllowEmptySelection = false;
};
