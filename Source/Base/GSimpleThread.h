#pragma once

#include "Base/GQBXThread.h"

// A worker thread whose subclass overrides one entry function, called on every pass.
class GSimpleThread : public GQBXThread
{
public:
    GSimpleThread();
    ~GSimpleThread() override;

    // The work of one pass.
    virtual void ThreadEntry();
    virtual bool Start();
    virtual void Stop();

    static int64_t MainThreadFunction(void* pThread);
};
