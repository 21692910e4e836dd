/*
 * Draws movie frames on demand instead of decoding files, and serves them through the movie
 * framework's interface. A movie's position is a single time value, from which the frame number,
 * the steps and the picture are all worked out. OpenFile keeps a shared reference to each movie it
 * hands out, so a test can inspect it later. FrameNumberAt reverses the colouring done by
 * CopyCurrentFrame.
 */
#include "Support/Simulated/GSimulatedMovieBackend.h"

#include "Base/GTextUtils.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>

void GSimulatedMovieBackend::GMovie::SetCurrentTimeValue(int64_t nValue)
{
    m_nTime = std::clamp<int64_t>(nValue, 0, GetDurationTimeValue());
}

// The last frame starts one frame before the end; a step never passes it.
void GSimulatedMovieBackend::GMovie::StepForward()
{
    ++m_nStepsForward;
    const int64_t nLastStart = int64_t(std::max(m_Spec.m_nFrames - 1, 0)) * m_Spec.m_nTimeValuesPerFrame;
    // Counts from the frame, not the time, so a step lands on a frame start: at 20 per frame, time
    // 50 is frame 2 and goes to 60.
    m_nTime = std::min<int64_t>(int64_t(CurrentFrame() + 1) * m_Spec.m_nTimeValuesPerFrame, nLastStart);
}

void GSimulatedMovieBackend::GMovie::StepBackward()
{
    const int32_t nFrame = CurrentFrame();
    const int64_t nStart = int64_t(nFrame) * m_Spec.m_nTimeValuesPerFrame;
    // Inside a frame the first step goes back to its own start: 50 to 40, then 40 to 20.
    m_nTime = m_nTime > nStart ? nStart : int64_t(std::max(nFrame - 1, 0)) * m_Spec.m_nTimeValuesPerFrame;
}

int32_t GSimulatedMovieBackend::GMovie::CurrentFrame() const
{
    if (m_Spec.m_nTimeValuesPerFrame <= 0 || m_Spec.m_nFrames <= 0)
        return 0;
    // The end time is a valid position but has no frame of its own: 200 / 20 gives 10, held to 9
    // for ten frames.
    return int32_t(std::min<int64_t>(m_nTime / m_Spec.m_nTimeValuesPerFrame, m_Spec.m_nFrames - 1));
}

void GSimulatedMovieBackend::GMovie::GetTrackDimensions(int32_t* pWidth, int32_t* pHeight) const
{
    *pWidth = m_Spec.m_nWidth;
    *pHeight = m_Spec.m_nHeight;
}

void GSimulatedMovieBackend::GMovie::GetDisplaySize(int32_t* pWidth, int32_t* pHeight) const
{
    *pWidth = m_Spec.m_nDisplayWidth != 0 ? m_Spec.m_nDisplayWidth : m_Spec.m_nWidth;
    *pHeight = m_Spec.m_nDisplayHeight != 0 ? m_Spec.m_nDisplayHeight : m_Spec.m_nHeight;
}

cairo_surface_t* GSimulatedMovieBackend::GMovie::CopyCurrentFrame() const
{
    if (m_Spec.m_nWidth <= 0 || m_Spec.m_nHeight <= 0)
        return nullptr;
    // The caller owns the returned surface and must destroy it.
    cairo_surface_t* pImage =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_Spec.m_nWidth, m_Spec.m_nHeight);
    cairo_t* pCairo = cairo_create(pImage);
    const int32_t nFrame = CurrentFrame();
    // Frame 300 is 256 + 44, so red is 44 and green 1; numbers repeat from 65536.
    cairo_set_source_rgb(pCairo, (nFrame & 0xff) / 255.0, ((nFrame >> 8) & 0xff) / 255.0, 0.0);
    cairo_paint(pCairo);
    cairo_destroy(pCairo);
    cairo_surface_flush(pImage);
    return pImage;
}

GSimulatedMovieBackend::GSimulatedMovieBackend() : m_pPrevious(GMovieBackend::Get())
{
    GMovieBackend::Set(this);
}

GSimulatedMovieBackend::~GSimulatedMovieBackend()
{
    // Backends that overlap must end in reverse order of creation for this to restore the right
    // one.
    GMovieBackend::Set(m_pPrevious);
}

bool GSimulatedMovieBackend::CanOpenFile(const cppstring& sPath) const
{
    // With an error code the check returns false on a file system error instead of throwing.
    std::error_code error;
    return m_Files.contains(sPath) &&
           std::filesystem::is_regular_file(GTextUtils::ConvertUTF16WideStringToUTF8String(sPath), error);
}

std::shared_ptr<GPlatformMovie> GSimulatedMovieBackend::OpenFile(const cppstring& sPath)
{
    if (!CanOpenFile(sPath))
        return nullptr;
    auto pMovie = std::make_shared<GMovie>(m_Files.at(sPath));
    m_vOpened.push_back(pMovie);
    return pMovie;
}

int32_t GSimulatedMovieBackend::FrameNumberAt(cairo_surface_t* pImage, int nX, int nY)
{
    cairo_surface_flush(pImage);
    const unsigned char* pData = cairo_image_surface_get_data(pImage);
    const int nStride = cairo_image_surface_get_stride(pImage);
    uint32_t nPixel = 0;
    // An RGB24 pixel is a 32-bit value in native byte order, so it is copied whole before the
    // shifts pick out red and green.
    std::copy_n(pData + nY * nStride + nX * 4, 4, reinterpret_cast<unsigned char*>(&nPixel));
    return int32_t(((nPixel >> 16) & 0xff) | (((nPixel >> 8) & 0xff) << 8));
}
