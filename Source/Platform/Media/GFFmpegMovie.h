#pragma once

#include "Platform/Media/GMovieBackend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// A movie file read with FFmpeg. Its frames and their times are known when it opens, so that seeks and steps
// land on exact frames; only the picture at the current time is decoded. A frame's time is the one the
// decoder gives it (its best-effort timestamp): when every picture has a presentation time of its own these
// are the packets' times, read without decoding; otherwise (no presentation times, as in AVI with
// B-frames, or times shared by two pictures) the file is decoded once to learn them. Times count from the
// first frame, which starts at 0.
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

    int64_t GetDurationTimeValue() const override { return m_Table.m_nDuration; }
    int32_t GetTimeScale() const override { return m_Table.m_nTimeScale; }
    int64_t GetCurrentTimeValue() const override;
    void SetCurrentTimeValue(int64_t nValue) override;
    void StepForward() override;
    void StepBackward() override;
    double GetRate() const override;
    void SetRate(double fRate) override;
    double GetPreferredRate() const override { return m_fPreferredRate; }
    void SetPreferredRate(double fRate) override { m_fPreferredRate = fRate; }
    void GetTrackDimensions(int32_t* pWidth, int32_t* pHeight) const override;
    void GetDisplaySize(int32_t* pWidth, int32_t* pHeight) const override;
    cairo_surface_t* CopyCurrentFrame() const override;
    // Over the same frame table, without reading the file through again.
    std::shared_ptr<GPlatformMovie> OpenAnother() const override;

    // The frame starts in time values, ascending; one entry at 0 without a video track.
    const std::vector<int64_t>& GetFrameTimes() const { return m_Table.m_vFrameTimes; }

private:
    struct SPacket;
    struct SFrame;
    // What opening learns of the file's frames.
    struct SFrameTable
    {
        bool m_bRescaled = false;
        int32_t m_nTimeScale = 0;
        int64_t m_nDuration = 0;
        // Each frame's time in the stream's time base, ascending, and its start in time values.
        std::vector<int64_t> m_vFrameStamps;
        std::vector<int64_t> m_vFrameTimes;
        // The video packets in decoding order, known by their place in the file and decoding time, and the
        // frame whose picture each holds (SIZE_MAX for none).
        std::map<std::pair<int64_t, int64_t>, size_t> m_PacketOrdinals;
        std::vector<size_t> m_vFrameOfPacket;
        // The key frames: the frame each shows and the timestamp that seeks to it, by frame.
        std::vector<std::pair<size_t, int64_t>> m_vKeyFrames;
        // Where a seek to the very start goes.
        int64_t m_nFirstSeek = 0;
    };

    explicit GFFmpegMovie(Clock clock);
    bool OpenStreams(const std::string& sPath);
    bool ReadFrameTable(const std::string& sPath);
    bool DecodeFrameStamps(const std::vector<SPacket>& vPackets, std::vector<SFrame>* pFrames);
    void SetFrames(const std::vector<SPacket>& vPackets, std::vector<SFrame> vFrames);
    void SetTimeScaleAndDuration(int64_t nLastDuration);
    size_t FrameIndexAt(int64_t nValue) const;
    // The time reached while playing, unrounded and unclamped.
    double PlayedTime() const;
    void StopAtEitherEnd() const;
    // The frame of a decoded picture, from the packet number it was sent with; SIZE_MAX when unknown.
    size_t FrameOfPicture(int64_t nPacketNumber) const;
    // Reads the next packet, marking a video packet with its number so that its picture can be told.
    int ReadPacket() const;
    bool DecodeFrame(size_t nIndex) const;
    bool SeekBefore(size_t nIndex, size_t nKeysBack) const;
    int DecodeUpTo(size_t nTarget) const;
    bool ConvertFrame() const;
    void CloseDecoder();

    Clock m_Clock;
    std::string m_sPath;
    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pCodec = nullptr;
    int m_nStream = -1;
    int m_nTimeBaseNum = 1;
    int m_nTimeBaseDen = 1;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nDisplayWidth = 0;
    int32_t m_nDisplayHeight = 0;
    SFrameTable m_Table;

    // The time set last, and the clock reading when it was set while playing; a movie that played to an end
    // stops when it is next asked.
    mutable int64_t m_nTime = 0;
    int64_t m_nClockAtTime = 0;
    mutable double m_fRate = 0.0;
    double m_fPreferredRate = 1.0;
    // The movie played forward to its end and rests there, until a time or a rate is set.
    mutable bool m_bPlayedOut = false;

    // The decoder's place: the frame converted last (its picture kept) and whether it is drained.
    mutable AVFrame* m_pFrame = nullptr;
    mutable AVPacket* m_pPacket = nullptr;
    mutable SwsContext* m_pScaler = nullptr;
    mutable cairo_surface_t* m_pPicture = nullptr;
    mutable size_t m_nDecodedIndex = SIZE_MAX;
    mutable bool m_bDrained = false;
};
