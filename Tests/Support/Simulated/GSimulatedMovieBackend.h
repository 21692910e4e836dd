#pragma once

#include "Platform/Media/GMovieBackend.h"

#include <map>
#include <memory>

// A movie framework for tests, in place while it lives: files it was told of open as movies of n frames at
// a frame rate, each frame a plain image whose red and green bytes hold its number (low byte red).
// Other files do not open. Frame k starts at time value k x (time scale / frame rate).
class GSimulatedMovieBackend : public GMovieBackend
{
public:
    struct SMovieSpec
    {
        int32_t m_nFrames = 10;
        int32_t m_nTimeScale = 600;
        int32_t m_nTimeValuesPerFrame = 20; // 30 frames per second at 600
        int32_t m_nWidth = 32;
        int32_t m_nHeight = 24;
        // Shown size; 0 shows the stored size.
        int32_t m_nDisplayWidth = 0;
        int32_t m_nDisplayHeight = 0;
    };

    class GMovie : public GPlatformMovie
    {
    public:
        explicit GMovie(const SMovieSpec& spec) : m_Spec(spec) {}
        int64_t GetDurationTimeValue() const override
        {
            return int64_t(m_Spec.m_nFrames) * m_Spec.m_nTimeValuesPerFrame;
        }
        int32_t GetTimeScale() const override { return m_Spec.m_nTimeScale; }
        int64_t GetCurrentTimeValue() const override { return m_nTime; }
        void SetCurrentTimeValue(int64_t nValue) override;
        void StepForward() override;
        void StepBackward() override;
        double GetRate() const override { return m_fRate; }
        void SetRate(double fRate) override { m_fRate = fRate; }
        double GetPreferredRate() const override { return m_fPreferredRate; }
        void SetPreferredRate(double fRate) override { m_fPreferredRate = fRate; }
        void GetTrackDimensions(int32_t* pWidth, int32_t* pHeight) const override;
        void GetDisplaySize(int32_t* pWidth, int32_t* pHeight) const override;
        cairo_surface_t* CopyCurrentFrame() const override;
        // The frame shown at the current time.
        int32_t CurrentFrame() const;

        SMovieSpec m_Spec;
        int64_t m_nTime = 0;
        double m_fRate = 0.0;
        double m_fPreferredRate = 1.0;
        int m_nStepsForward = 0;
    };

    GSimulatedMovieBackend();
    ~GSimulatedMovieBackend() override;
    GSimulatedMovieBackend(const GSimulatedMovieBackend&) = delete;
    GSimulatedMovieBackend& operator=(const GSimulatedMovieBackend&) = delete;

    // The file opens as this movie (the file itself must exist on disk).
    void AddMovieFile(const cppstring& sPath, const SMovieSpec& spec) { m_Files[sPath] = spec; }

    std::vector<cppstring> GetMovieExtensions() const override { return {L"mov", L"avi"}; }
    bool CanOpenFile(const cppstring& sPath) const override;
    std::shared_ptr<GPlatformMovie> OpenFile(const cppstring& sPath) override;

    // The movies opened so far, in order.
    std::vector<std::shared_ptr<GMovie>> m_vOpened;

    // The red and green bytes of an image's pixel as the frame number they stand for.
    static int32_t FrameNumberAt(cairo_surface_t* pImage, int nX, int nY);

private:
    std::map<cppstring, SMovieSpec> m_Files;
    GMovieBackend* m_pPrevious = nullptr;
};
