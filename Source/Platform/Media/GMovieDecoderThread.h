#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

class GPlatformMovie;
typedef struct _cairo_surface cairo_surface_t;

// Keeps the pictures of the next few frames decoded while a movie plays, on a thread of its own with a
// movie of its own over the same file, so that the main thread only shows them. The thread touches
// nothing but that movie and the pictures behind its lock.
class GMovieDecoderThread
{
public:
    // The frames ahead of the asked one that are kept ready.
    static constexpr size_t kFramesAhead = 8;

    // vFrameTimes: every frame's start in the movie's time values, ascending.
    GMovieDecoderThread(std::shared_ptr<GPlatformMovie> pOwnMovie, std::vector<int64_t> vFrameTimes);
    ~GMovieDecoderThread();
    GMovieDecoderThread(const GMovieDecoderThread&) = delete;
    GMovieDecoderThread& operator=(const GMovieDecoderThread&) = delete;

    // Frames from the one at the time on are wanted; those before it are let go.
    void Request(int64_t nTime);
    // A new reference to the picture of the frame at the time, or of the latest ready frame before it;
    // null when neither is ready.
    cairo_surface_t* CopyFrame(int64_t nTime);
    // Waits, at most the time-out, until the frame at the time is ready.
    bool WaitForFrame(int64_t nTime, std::chrono::milliseconds timeout);
    // Stops and joins the thread; the kept pictures are let go.
    void Stop();

    size_t FrameIndexAt(int64_t nTime) const;

private:
    void Run();
    // The first wanted frame not yet ready; SIZE_MAX when all are.
    size_t NextToDecode() const;

    const std::shared_ptr<GPlatformMovie> m_pMovie;
    const std::vector<int64_t> m_vFrameTimes;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Ready;
    std::map<size_t, cairo_surface_t*> m_Pictures;
    std::set<size_t> m_Failed;
    size_t m_nWanted = 0;
    bool m_bStop = false;
    std::thread m_Thread;
};
