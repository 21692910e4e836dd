#pragma once

#include "Collection/ZIDICollectHandler.h"

// The older interface's handler of its digital channels in real time; so far only its type, which the
// start of a collection with several sources asks about.
class ZIDICollectHandlerDigitalRT : public ZIDICollectHandler
{
public:
    using ZIDICollectHandler::ZIDICollectHandler;
};
