#include "Objects/GStdObject.h"

GStdObject::~GStdObject() = default;

int64_t GStdObject::Message(GMsg::EMessage, void*)
{
    return 0;
}
