/*
 * Adapts the callback thread to a virtual method: the object hands itself over as user data, and
 * the static body function casts it back and calls ThreadEntry.
 */
#include "Base/GSimpleThread.h"

#include "Base/GUtils.h"

GSimpleThread::GSimpleThread()
    : GQBXThread(&GSimpleThread::MainThreadFunction, nullptr, nullptr, nullptr, nullptr, this, nullptr, false)
{
}

GSimpleThread::~GSimpleThread() = default;

void GSimpleThread::ThreadEntry()
{
    GUtils::Trace(L"*** default ThreadEntry() called. Please override this method. Thanks.", __FILE__,
                  __func__, __LINE__);
}

bool GSimpleThread::Start()
{
    return OSStartThread(kThreadPriorityNormal);
}

void GSimpleThread::Stop()
{
    OSStopThread();
}

int64_t GSimpleThread::MainThreadFunction(void* pThread)
{
    if (pThread != nullptr)
        static_cast<GSimpleThread*>(pThread)->ThreadEntry();
    // Never -1, which would end the loop in GQBXThread::Main, so passes repeat until a stop is
    // requested.
    return 0;
}
