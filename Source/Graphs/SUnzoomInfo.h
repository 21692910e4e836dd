#pragma once

#include "Base/GRealRect.h"

// One step of a graph's zoom history: the ranges before a zoom in and the selection it zoomed to (empty
// without one). The right pair means something only when the right axis was shown.
struct SUnzoomInfo
{
    double m_fBaseMin = 0.0;
    double m_fBaseMax = 0.0;
    double m_fLeftMin = 0.0;
    double m_fLeftMax = 0.0;
    double m_fRightMin = 0.0;
    double m_fRightMax = 0.0;
    GRealRect m_SelectionRect;
};
