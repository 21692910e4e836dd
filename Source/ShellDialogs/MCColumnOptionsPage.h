#pragma once

#include "Dialogs/GColumnOptionsPanel.h"

#include <string>
#include <vector>

// The column-options page that both column dialogs share: the controls whose actions its panel answers
// (the pop-ups and the constant field are read on OK).
inline std::vector<std::string> ColumnOptionsActionOutlets()
{
    std::vector<std::string> vOutlets;
    for (GControlID nID : {IDC_COLOPT_COLOR_COMBO, IDC_COLOPT_COLOR_PICKER, IDC_COLOPT_PP_DISPLAY_EVERY_RADIO,
                           IDC_COLOPT_PP_USE_COLUMN_RADIO, IDC_COLOPT_DECIMAL_PLACES_RADIO, IDC_COLOPT_SIG_FIGS_RADIO,
                           IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX, IDC_COLOPT_ERROR_CALCULATIONS_CHECKBOX,
                           IDC_COLOPT_ERROR_PERCENTAGE_RADIO, IDC_COLOPT_ERROR_FIXED_RADIO,
                           IDC_COLOPT_ERROR_CONSTANT_RADIO, IDC_COLOPT_ERROR_USE_COLUMN_RADIO})
        vOutlets.emplace_back(OutletNameForControlID(nID));
    return vOutlets;
}
