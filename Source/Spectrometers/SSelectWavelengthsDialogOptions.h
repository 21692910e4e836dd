#pragma once

#include "Base/QBXTypes.h"
#include "Collection/GCollectionRecord.h"
#include "Data/SColumnMultiDlgOptions.h"

#include <cstdint>
#include <vector>

// The choose-wavelengths dialog's record: the preview spectrum, one row per pixel, the choice and the
// events column.
struct SSelectWavelengthsDialogOptions
{
    std::vector<std::vector<double>> m_vvPreviewData;
    std::vector<SManualColumnMultiDlgOptions> m_vPreviewColumnOptions;
    std::vector<double> m_vWavelengths;
    std::vector<cppstring> m_vRowLabels;
    std::vector<bool> m_vSelected;
    std::vector<bool> m_vInRange;
    EUserCollectMode m_eCollectMode = kUserCollectModeTimeBased;
    bool m_bContiguous = false;
    int32_t m_nSampleMode = 0;
    cppstring m_sEventColumnName;
    cppstring m_sEventColumnShortName;
    cppstring m_sEventColumnUnits;
    cppstring m_sSourceDescription;
};
