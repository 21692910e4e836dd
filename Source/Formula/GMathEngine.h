#pragma once

// The formula engine. So far only the process-wide angle unit of calculations.
class GMathEngine
{
public:
    // True when angles in calculations are radians; the document's settings set it.
    static inline bool kbRadians = true;
};
