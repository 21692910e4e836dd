/*
 * Decodes a sliding window of frames on a worker thread and hands out references to the finished
 * pictures. Request moves the start of the window and wakes Run, which takes the first missing
 * frame, decodes it with the lock released and stores it. CopyFrame and WaitForFrame read the same
 * map from the calling side. The wanted index, the pictures, the failed set and the stop flag are
 * shared behind m_Mutex, while the movie is used by the worker alone.
 */
#include "Platform/Media/GMovieDecoderThread.h"

#include "Platform/Media/GMovieBackend.h"

#include <cairo.h>

#include <algorithm>

GMovieDecoderThread::GMovieDecoderThread(std::shared_ptr<GPlatformMovie> pOwnMovie,
                                         std::vector<int64_t> vFrameTimes)
    : m_pMovie(std::move(pOwnMovie)), m_vFrameTimes(std::move(vFrameTimes))
{
    // Without frame times there is nothing to decode, so no thread starts and the object counts as
    // stopped from the outset.
    if (m_vFrameTimes.empty())
        m_bStop = true;
    else
        m_Thread = std::thread([this] { Run(); });
}

GMovieDecoderThread::~GMovieDecoderThread()
{
    Stop();
}

void GMovieDecoderThread::Stop()
{
    {
        const std::lock_guard lock(m_Mutex);
        // Set under the lock, so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        m_bStop = true;
    }
    m_Wake.notify_all();
    // A thread already joined, or never started, is not joinable, so the destructor may follow an
    // explicit Stop.
    if (m_Thread.joinable())
        m_Thread.join();
    const std::lock_guard lock(m_Mutex);
    for (const auto& [nIndex, pPicture] : m_Pictures)
        cairo_surface_destroy(pPicture);
    m_Pictures.clear();
}

size_t GMovieDecoderThread::FrameIndexAt(int64_t nTime) const
{
    // With starts 0, 40 and 80, a time of 79 finds the entry 80 at index 2, and one less is frame
    // 1. A time before the first start gives frame 0.
    const auto it = std::upper_bound(m_vFrameTimes.begin(), m_vFrameTimes.end(), nTime);
    return it == m_vFrameTimes.begin() ? 0 : size_t(it - m_vFrameTimes.begin()) - 1;
}

void GMovieDecoderThread::Request(int64_t nTime)
{
    const size_t nIndex = FrameIndexAt(nTime);
    {
        const std::lock_guard lock(m_Mutex);
        // The wanted index starts at 0, so a first request for frame 0 must get past this test;
        // the empty map lets it.
        if (nIndex == m_nWanted && !m_Pictures.empty())
            return;
        m_nWanted = nIndex;
        // The latest frame before the wanted one stays, to be shown until the wanted one is ready.
        auto itWanted = m_Pictures.lower_bound(nIndex);
        // With pictures 3, 4 and 5 kept and 5 wanted, itKeep is 4 and only 3 is dropped.
        auto itKeep = itWanted == m_Pictures.begin() ? itWanted : std::prev(itWanted);
        for (auto it = m_Pictures.begin(); it != itKeep;)
        {
            cairo_surface_destroy(it->second);
            it = m_Pictures.erase(it);
        }
        // After a jump back, pictures beyond the new window go too: with frame 5 wanted, those
        // from 13 on.
        for (auto it = m_Pictures.lower_bound(nIndex + kFramesAhead); it != m_Pictures.end();)
        {
            cairo_surface_destroy(it->second);
            it = m_Pictures.erase(it);
        }
    }
    m_Wake.notify_all();
}

cairo_surface_t* GMovieDecoderThread::CopyFrame(int64_t nTime)
{
    const size_t nIndex = FrameIndexAt(nTime);
    const std::lock_guard lock(m_Mutex);
    auto it = m_Pictures.upper_bound(nIndex);
    if (it == m_Pictures.begin())
        return nullptr;
    // The reference is taken under the lock, so the picture outlives a later Request or Stop that
    // drops it from the map.
    return cairo_surface_reference(std::prev(it)->second);
}

bool GMovieDecoderThread::WaitForFrame(int64_t nTime, std::chrono::milliseconds timeout)
{
    const size_t nIndex = FrameIndexAt(nTime);
    std::unique_lock lock(m_Mutex);
    // Stopping also ends the wait, hence the second look at the map for the result.
    return m_Ready.wait_for(lock, timeout, [&] { return m_bStop || m_Pictures.count(nIndex) != 0; }) &&
           m_Pictures.count(nIndex) != 0;
}

size_t GMovieDecoderThread::NextToDecode() const
{
    // The caller holds the lock. Near the end the window shrinks: of 100 frames with 96 wanted, it
    // covers 96 to 99.
    const size_t nEnd = std::min(m_nWanted + kFramesAhead, m_vFrameTimes.size());
    for (size_t i = m_nWanted; i < nEnd; ++i)
        if (m_Pictures.count(i) == 0 && m_Failed.count(i) == 0)
            return i;
    return SIZE_MAX;
}

void GMovieDecoderThread::Run()
{
    std::unique_lock lock(m_Mutex);
    for (;;)
    {
        m_Wake.wait(lock, [&] { return m_bStop || NextToDecode() != SIZE_MAX; });
        if (m_bStop)
            return;
        const size_t nIndex = NextToDecode();
        // Decoding is slow, so it runs unlocked and the main thread can go on asking for frames.
        lock.unlock();
        m_pMovie->SetCurrentTimeValue(m_vFrameTimes[nIndex]);
        cairo_surface_t* pPicture = m_pMovie->CopyCurrentFrame();
        lock.lock();
        // A frame that does not decode stays missing: it is not tried again, and the frames after it go on.
        if (pPicture == nullptr)
        {
            m_Failed.insert(nIndex);
            continue;
        }
        // The window may have moved during the decoding, so the index is tested again; a picture
        // now outside it is destroyed.
        if (nIndex >= m_nWanted && nIndex < m_nWanted + kFramesAhead && m_Pictures.count(nIndex) == 0)
            m_Pictures.emplace(nIndex, pPicture);
        else
            cairo_surface_destroy(pPicture);
        m_Ready.notify_all();
    }
}
