#pragma once

#include "Video/VATypes.h"

#include <cstdint>

class GFileRef;

// The menu's names for the two analysis kinds a picture is inserted for.
inline constexpr EVideoAnalysisType kVideoAnalysisTypeStandard = kVideoAnalysisStandard;
inline constexpr EVideoAnalysisType kVideoAnalysisTypeGelElectrophoresis = kVideoAnalysisGel;

// What a new picture takes with its set-up message (265): the analysis kind (-1 for none), whether the
// page rearranges its objects afterwards (the gel commands ask for it), and the image file, or none so that
// the picture asks the user for it. A captured picture's record has the same layout.
struct SPictureInsertion
{
    EVideoAnalysisType m_eAnalysisType = kVideoAnalysisStandard;
    bool m_bGel = false;
    GFileRef* m_pFileRef = nullptr;
};
