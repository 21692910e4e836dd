/*
 * Keeps the one backend pointer the whole program shares, null until Set is called, and tells
 * anamorphic video by its stored and shown sizes differing.
 */
#include "Platform/Media/GMovieBackend.h"

namespace
{
GMovieBackend* gpBackend = nullptr;
}

bool GPlatformMovie::IsAnamorphic() const
{
    int32_t nTrackWidth = 0, nTrackHeight = 0, nDisplayWidth = 0, nDisplayHeight = 0;
    GetTrackDimensions(&nTrackWidth, &nTrackHeight);
    GetDisplaySize(&nDisplayWidth, &nDisplayHeight);
    return nTrackWidth != nDisplayWidth || nTrackHeight != nDisplayHeight;
}

GMovieBackend* GMovieBackend::Get()
{
    return gpBackend;
}

void GMovieBackend::Set(GMovieBackend* pBackend)
{
    gpBackend = pBackend;
}
