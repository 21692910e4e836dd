#pragma once

#include "Pages/GUIObject.h"

#include <cstdint>

// The base of the digital meter, thermometer and gauge: the column the meter shows.
class GUIMeter : public GUIObject
{
public:
    GUIMeter(EStdObjectType eType, GStdObject* pParent);
    ~GUIMeter() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool IsYLinkable() override { return m_eStdType != kStdObjectTypePageDigitalMeter; }
    // A gauge keeps its proportions.
    bool ConstraintAspectByDefault() override { return m_eStdType == kStdObjectTypePageGauge; }
    // A thermometer beside the first Y-linked two-dimensional graph on its page, the graph narrowed by it.
    void ResizeLinkedObjects();

    uint64_t m_nColumnID = 0;
};
