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

    uint64_t m_nColumnID = 0;
};
