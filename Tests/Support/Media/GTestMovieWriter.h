#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes small movies with libavcodec for the movie tests and benchmarks: MPEG-4 part 2 (or another
// encoder's) video whose frame k is one flat grey of level LevelOfFrame(k), or sound alone.
struct STestMovie
{
    std::string m_sPath;    // its extension picks the container (.mov, .mp4, .avi)
    std::string m_sEncoder; // the encoder by name ("libx264"); empty for MPEG-4 part 2
    int m_nFrames = 12;
    int m_nWidth = 64;
    int m_nHeight = 48;
    int m_nFrameRate = 25;
    int m_nBFrames = 2;
    int m_nGopSize = 10;
    int m_nAspectNum = 1; // the pixels' aspect ratio
    int m_nAspectDen = 1;
    bool m_bSoundOnly = false;
    bool m_bIndexFirst = true; // the index before the data (else after it, as plain writers leave it)
    bool m_bTextured = false;  // a moving pattern over the grey, so that decoding has work to do
    int m_nTrackTimeScale = 0; // the video track's units per second; 0 leaves the writer's choice
    // Each frame's presentation time in milliseconds, for a variable rate; empty for m_nFrameRate.
    std::vector<int64_t> m_vFrameTimesMs;
    // Frames whose packet is written with the presentation time of the frame before, so that two packets
    // share it (only where it stays at or after the packet's decoding time).
    std::vector<int> m_vSharedTimeFrames;
    // Black rectangles painted over the grey, each moved on by its step every frame: a dot of known
    // speed, or with no step a bar of known length.
    struct SMark
    {
        int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
        int m_nStepX = 0, m_nStepY = 0;
    };
    std::vector<SMark> m_vMarks;
};

struct SWrittenMovie
{
    bool m_bWritten = false;
    // The stream's time base and each video packet's presentation time in it, as written.
    int m_nTimeBaseNum = 0;
    int m_nTimeBaseDen = 0;
    std::vector<int64_t> m_vPts;
    std::vector<int64_t> m_vDurations;
};

SWrittenMovie WriteTestMovie(const STestMovie& movie);

// A movie as FFmpeg's own decode gives it: every picture in the decoder's order with its best-effort
// timestamp in the stream's time base (a picture without one follows the one before by a frame of the
// stream's rate) and the grey at its centre, 0-255 as in the pictures the movies show.
struct SDecodedMovie
{
    int m_nTimeBaseNum = 0;
    int m_nTimeBaseDen = 0;
    std::vector<int64_t> m_vStamps;
    std::vector<int> m_vGreys;
};
SDecodedMovie DecodeTestMovie(const std::string& sPath);
// The grey level (0-255 in the picture) that frame k is painted with; frames up to 40 differ by 5 levels.
int LevelOfFrame(int nFrame);
// The frame whose level is closest to a picture's grey.
int FrameOfLevel(int nLevel);
// Cuts the file to a part of its length.
bool TruncateFile(const std::string& sPath, double fPart);
// The codecs of a file's streams, as libavformat reads them back; none for a file it cannot open.
std::vector<std::string> StreamCodecs(const std::string& sPath);
