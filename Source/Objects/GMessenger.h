#pragma once

#include "Objects/GMsg.h"

#include <cstdint>

// Talks to objects known only by ID, now or through the queue of deferred messages.
class GMessenger
{
public:
    GMessenger() = delete;

    // The application object's answer to the message; -1 when there is no application object.
    static int64_t AppMessage(GMsg::EMessage eMessage, void* pData);
};
