#pragma once

#include "FileFormat/GFileIOObject.h"
#include "Objects/GMsg.h"

#include <cstdint>

// An object of the object tree. Only its message entry is here so far.
class GStdObject : public GFileIOObject
{
public:
    GStdObject() = default;
    ~GStdObject() override;

    // Handles the message; 0 for a number it does not know.
    virtual int64_t Message(GMsg::EMessage eMessage, void* pData);
};
