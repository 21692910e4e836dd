#pragma once

#include "Collection/ZIDICollectHandler.h"

// The older interface's handler of stored (non-real-time) collections; so far only its type, which the
// processing of collected data asks about.
class ZIDICollectHandlerNRT : public ZIDICollectHandler
{
public:
    using ZIDICollectHandler::ZIDICollectHandler;
};
