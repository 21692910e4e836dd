#pragma once

#include "Video/GMob.h"

// A movable arrow: its two values are its components, drawn from a point after multiplying both by the
// scale.
class GArrow : public GMob
{
public:
    GArrow();
    ~GArrow() override = default;

    // The "AnimatedMeterArrow" element: the base content, the scale and the defined flag.
    virtual void WriteToVODEStream(std::wostream* pOut) const;
    // Its own two elements; every other tag goes to the base.
    virtual bool ProcessTag(GFileIO& reader, ETagType eTag);
    void ReadFromFile(GFileIO* pReader);

    double m_fScale = 1.0;
    // Set from a document or the arrow dialog.
    bool m_bVectorDefined = false;
};
