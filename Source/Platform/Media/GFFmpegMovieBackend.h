#pragma once

#include "Platform/Media/GMovieBackend.h"

// The program's movie framework: files FFmpeg opens with a video or sound stream.
class GFFmpegMovieBackend : public GMovieBackend
{
public:
    std::vector<cppstring> GetMovieExtensions() const override;
    bool CanOpenFile(const cppstring& sPath) const override;
    std::shared_ptr<GPlatformMovie> OpenFile(const cppstring& sPath) override;
};
