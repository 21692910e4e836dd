#pragma once

#include "Video/GMob.h"

#include <cstdint>

// A movable point: its two values are its position in its owner's world coordinates.
class GPoint : public GMob
{
public:
    GPoint();
    ~GPoint() override = default;

    // The "AnimatedMeterPoint" element around the base content.
    virtual void WriteToVODEStream(std::wostream* pOut) const;
    virtual bool ProcessTag(GFileIO& reader, ETagType eTag);

    // The cells of the driving column (the x column, or the y column while x is fixed): the rows of
    // history behind the point. All bits set when both are fixed or the column does not exist.
    uint64_t GetIndex() const;
};
