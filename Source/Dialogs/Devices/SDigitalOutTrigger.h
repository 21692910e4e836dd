#pragma once

#include "Sensors/SLineStateExpression.h"

#include <cstdint>
#include <vector>

// The digital control unit's settings, as the digital-output dialog edits them: one rule per output line,
// the interface channel the unit is plugged into and the control-unit source that keeps them.
struct SDigitalOutTrigger
{
    SDigitalOutTrigger() : m_vLines{SLineStateExpression(1), SLineStateExpression(2), SLineStateExpression(3)}
    {
    }

    std::vector<SLineStateExpression> m_vLines;
    uint64_t m_nChannelIndex = 0;
    uint64_t m_nSourceID = 0;
    // False: the rules act only while the interface collects.
    bool m_bImmediateActivation = true;
};
