#pragma once

#include <chrono>
#include <functional>

// A failed assertion on a worker thread: the report needs the main thread (the object tree's dump, the
// alert), so it is handed to the main loop, which runs it in any mode, modal runs included. The worker
// waits for the loop to take it; when the loop has not within the wait, the worker runs the fallback
// itself.
class GAssertHandOver
{
public:
    GAssertHandOver() = delete;

    // Never returns: both the report and the fallback end the process.
    [[noreturn]] static void HandOver(std::function<void()> report, std::function<void()> fallback);

    static std::chrono::milliseconds GetMainThreadWait();
    // Ten seconds unless changed (tests shorten it).
    static void SetMainThreadWait(std::chrono::milliseconds wait);
};
