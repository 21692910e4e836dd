#pragma once

#include "Platform/Capture/GCaptureVideoFrame.h"
#include "Platform/Capture/SCaptureError.h"

#include <memory>
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct SwsContext;

// The movie a time lapse builds: frames encoded with "mjpeg" into the "mov" muxer, frame k starting at
// k × interval and lasting one interval, written to a working file that writeToFile moves onto its path.
// Main thread only.
class GTimeLapseMovie
{
public:
    // A new movie in a working file in the folder of the output path; null with the error.
    static std::shared_ptr<GTimeLapseMovie>
    movieForOutputPath(const std::string& sOutputPath, double fSecondsBetweenFrames, SCaptureError* pError);
    ~GTimeLapseMovie();
    GTimeLapseMovie(const GTimeLapseMovie&) = delete;
    GTimeLapseMovie& operator=(const GTimeLapseMovie&) = delete;

    // Adds the frame for one interval; the first frame sets the movie's size.
    bool addFrame(const GCaptureVideoFrame& frame, SCaptureError* pError);
    int frameCount() const { return m_nFrames; }
    // Finishes the file and moves it onto the path; the working file is removed on failure.
    bool writeToFile(const std::string& sPath, SCaptureError* pError);
    const std::string& workingPath() const { return m_sWorkingPath; }

private:
    GTimeLapseMovie() = default;
    bool startStream(const GCaptureVideoFrame& frame, SCaptureError* pError);
    void discard();

    std::string m_sWorkingPath;
    double m_fInterval = 1;
    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pEncoder = nullptr;
    AVStream* m_pStream = nullptr;
    SwsContext* m_pScaler = nullptr;
    bool m_bHeaderWritten = false;
    bool m_bFinished = false;
    int m_nFrames = 0;
};
