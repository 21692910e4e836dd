#pragma once

#include "Platform/Media/GMovieBackend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// A movie file read with FFmpeg. Its frame starts come from one pass over the video packets when it opens,
// so seeks and steps land on exact frames without decoding; only the picture at the current time is decoded.
// Times count from the first frame, which starts at 0.
class GFFmpegMovie : public GPlatformMovie
{
public:
    // Microseconds of a steady clock; playback at a rate advances the time by the clock's elapsed time.
    using Clock = std::function<int64_t()>;

    // Null when the file does not open as a movie.
    static std::shared_ptr<GFFmpegMovie> Open(const std::string& sPath, Clock clock = {});
    ~GFFmpegMovie() override;
    GFFmpegMovie(const GFFmpegMovie&) = delete;
    GFFmpegMovie& operator=(const GFFmpegMovie&) = delete;

    int64_t GetDurationTimeValue() const override { return m_nDuration; }
    int32_t GetTimeScale() const override { return m_nTimeScale; }
    int64_t GetCurrentTimeValue() const override;
    void SetCurrentTimeValue(int64_t nValue) override;
    void StepForward() override;
    void StepBackward() override;
    double GetRate() const override { return m_fRate; }
    void SetRate(double fRate) override;
    double GetPreferredRate() const override { return m_fPreferredRate; }
    void SetPreferredRate(double fRate) override { m_fPreferredRate = fRate; }
    void GetTrackDimensions(int32_t* pWidth, int32_t* pHeight) const override;
    void GetDisplaySize(int32_t* pWidth, int32_t* pHeight) const override;
    cairo_surface_t* CopyCurrentFrame() const override;
    std::shared_ptr<GPlatformMovie> OpenAnother() const override;

    // The frame starts in time values, ascending; one entry at 0 without a video track.
    const std::vector<int64_t>& GetFrameTimes() const { return m_vFrameTimes; }

private:
    explicit GFFmpegMovie(Clock clock);
    bool Probe(const std::string& sPath);
    void ReadFrameTable(const std::string& sPath);
    void SetTimeScaleAndDuration(const std::vector<int64_t>& vPts, int64_t nLastDuration);
    size_t FrameIndexAt(int64_t nValue) const;
    bool DecodeFrame(size_t nIndex) const;
    bool SeekBefore(int64_t nPts, size_t nKeysBack) const;
    int DecodeUpTo(int64_t nTarget) const;
    bool ConvertFrame() const;
    void CloseDecoder();

    Clock m_Clock;
    std::string m_sPath;
    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pCodec = nullptr;
    int m_nStream = -1;
    int m_nTimeBaseNum = 1;
    int m_nTimeBaseDen = 1;
    bool m_bRescaled = false;
    int32_t m_nTimeScale = 0;
    int64_t m_nDuration = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nDisplayWidth = 0;
    int32_t m_nDisplayHeight = 0;
    // Stream timestamps of the frames, ascending, and their starts in time values.
    std::vector<int64_t> m_vFramePts;
    std::vector<int64_t> m_vFrameTimes;
    // The key frames' presentation times, ascending, with the timestamp that seeks to each.
    std::vector<std::pair<int64_t, int64_t>> m_vKeyFrames;

    // The time set last, and the clock reading when it was set while playing.
    int64_t m_nTime = 0;
    int64_t m_nClockAtTime = 0;
    double m_fRate = 0.0;
    double m_fPreferredRate = 1.0;

    // The decoder's place: the frame converted last (its picture kept) and whether it is drained.
    mutable AVFrame* m_pFrame = nullptr;
    mutable AVPacket* m_pPacket = nullptr;
    mutable SwsContext* m_pScaler = nullptr;
    mutable cairo_surface_t* m_pPicture = nullptr;
    mutable size_t m_nDecodedIndex = SIZE_MAX;
    mutable bool m_bDrained = false;
};
