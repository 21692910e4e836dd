#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// The options of a picture.
struct SGUIQTPictureDlgOptions
{
    bool m_bFileNameKnown = true;
    cppstring m_sFileName;
    // A one-off request: the analysis's rotation is undone.
    bool m_bRestoreVertical = false;
    // -1 none, 0 standard video analysis, 1 gel analysis.
    int32_t m_nVideoAnalysisKind = -1;
    bool m_bHasVideoAnalysis = false;

    bool operator==(const SGUIQTPictureDlgOptions&) const = default;
};
