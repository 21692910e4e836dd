#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Video/GArrow.h"
#include "Video/GPoint.h"

#include <array>
#include <vector>

// The options of an animated display, with its point and vector sub-dialogs; a value whose changed flag is
// clear is left as each display has it.
struct SGUIAnimatedMeterDlgOptions
{
    // Per vector, the changed flags of its fields.
    enum EVectorField : int
    {
        kVectorX = 0,
        kVectorY,
        kVectorName,
        kVectorScale,
        kVectorColor,
        kVectorHidden,
        kNumVectorFields
    };

    std::vector<cppstring> m_vColumnNames;
    bool m_bPointXChanged = true;
    bool m_bPointYChanged = true;
    GPoint m_Point;
    GArrow m_Vector1;
    GArrow m_Vector2;
    GArrow m_Vector3;
    bool m_bBackgroundChanged = true;
    SColor m_BackgroundColor;
    bool m_bBackgroundTransparent = false;
    bool m_bShowNamesChanged = true;
    bool m_bShowNames = false;
    bool m_bShowComponentsChanged = true;
    bool m_bShowComponents = false;
    bool m_bShowXYValuesChanged = true;
    bool m_bShowXYValues = false;
    bool m_bShowAxesChanged = true;
    bool m_bShowAxes = false;
    bool m_bVMinChanged = true;
    double m_fVMin = -50.0;
    bool m_bVMaxChanged = true;
    double m_fVMax = 50.0;
    bool m_bHMinChanged = true;
    double m_fHMin = -50.0;
    bool m_bHMaxChanged = true;
    double m_fHMax = 50.0;
    bool m_bSymmetricSpaceChanged = true;
    bool m_bSymmetricSpace = true;
    bool m_bFootprintsChanged = true;
    bool m_bShowFootprints = false;
    bool m_bFootprintIntervalChanged = true;
    int m_nFootprintInterval = 10;
    bool m_bTraceChanged = true;
    bool m_bTrace = false;
    bool m_bLinkedMovieChanged = true;
    bool m_bLinkedMovie = false;
    // Vector 1, 2 and 3 in turn.
    std::array<std::array<bool, kNumVectorFields>, 3> m_VectorChanged{{{true, true, true, true, true, true},
                                                                       {true, true, true, true, true, true},
                                                                       {true, true, true, true, true, true}}};
};
