#pragma once

#include <cstdint>

class GFileRef;

// The analysis a picture is inserted for.
enum EVideoAnalysisType : int32_t
{
    kVideoAnalysisTypeStandard = 0,
    kVideoAnalysisTypeGelElectrophoresis = 1,
};

// What a new picture takes with its creation message: the analysis kind, whether it is a gel, and the
// image file, or none so that the picture asks the user for it.
struct SPictureInsertion
{
    EVideoAnalysisType m_eAnalysisType = kVideoAnalysisTypeStandard;
    bool m_bGel = false;
    GFileRef* m_pFileRef = nullptr;
};
