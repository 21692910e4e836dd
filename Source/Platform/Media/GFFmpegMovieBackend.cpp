#include "Platform/Media/GFFmpegMovieBackend.h"

#include "Base/GCodecvtUTF8.h"
#include "FileFormat/GFileRef.h"
#include "Platform/Media/GFFmpegMovie.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <unistd.h>

std::vector<cppstring> GFFmpegMovieBackend::GetMovieExtensions() const
{
    return {L"mov", L"mp4", L"m4v", L"avi"};
}

// Opening the container and finding its streams is enough to know; the frame table waits for OpenFile.
bool GFFmpegMovieBackend::CanOpenFile(const cppstring& sPath) const
{
    const std::string sFile = GCodecvtUTF8::WideToFileName(sPath);
    // A FIFO or a device is no movie, and FFmpeg would wait on the one and read the other without end.
    const int fd = GFileRef::OSOpenRegularFileForReading(sFile.c_str());
    if (fd < 0)
        return false;
    ::close(fd);
    AVFormatContext* pFormat = nullptr;
    if (avformat_open_input(&pFormat, sFile.c_str(), nullptr, nullptr) < 0)
        return false;
    bool bOpens = avformat_find_stream_info(pFormat, nullptr) >= 0;
    if (bOpens)
        bOpens = av_find_best_stream(pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) >= 0 ||
                 av_find_best_stream(pFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    avformat_close_input(&pFormat);
    return bOpens;
}

std::shared_ptr<GPlatformMovie> GFFmpegMovieBackend::OpenFile(const cppstring& sPath)
{
    return GFFmpegMovie::Open(GCodecvtUTF8::WideToFileName(sPath));
}
