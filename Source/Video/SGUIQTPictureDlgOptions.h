#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// The options of a picture.
struct SGUIQTPictureDlgOptions
{
    bool m_bFileNameKnown = true;
    cppstring m_sFileName;
    int32_t m_nVideoAnalysisKind = 0;
};
