#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// What the movie page object and its player ask of a movie framework. Times are whole time values of the
// movie's time scale (units per second). A backend decodes the files it names by their extensions; the
// program has none until a decoder is built in, so that no file opens as a movie.
class GPlatformMovie
{
public:
    virtual ~GPlatformMovie() = default;

    virtual int64_t GetDurationTimeValue() const = 0;
    virtual int32_t GetTimeScale() const = 0;
    virtual int64_t GetCurrentTimeValue() const = 0;
    // Clamped to the movie: before its start goes to the start, past its end to the end.
    virtual void SetCurrentTimeValue(int64_t nValue) = 0;
    // The frame after or before the current one; at either end the time stays.
    virtual void StepForward() = 0;
    virtual void StepBackward() = 0;
    // 0 stops the movie.
    virtual double GetRate() const = 0;
    virtual void SetRate(double fRate) = 0;
    virtual double GetPreferredRate() const = 0;
    virtual void SetPreferredRate(double fRate) = 0;
    // The stored picture size and the size it is shown at, in pixels; they differ for anamorphic video.
    // 0 x 0 without a video track.
    virtual void GetTrackDimensions(int32_t* pWidth, int32_t* pHeight) const = 0;
    virtual void GetDisplaySize(int32_t* pWidth, int32_t* pHeight) const = 0;
    bool IsAnamorphic() const;
    // The picture at the current time at its stored size, a new reference the caller destroys; null
    // without a video track.
    virtual cairo_surface_t* CopyCurrentFrame() const = 0;
    // A second movie over the same file with a decoder of its own, for a decoding thread; null when the
    // framework cannot give one.
    virtual std::shared_ptr<GPlatformMovie> OpenAnother() const { return nullptr; }
};

class GMovieBackend
{
public:
    virtual ~GMovieBackend() = default;

    // The file name extensions the open panel offers for movies, without the dot.
    virtual std::vector<cppstring> GetMovieExtensions() const = 0;
    // Whether the file at the path exists and opens as a movie.
    virtual bool CanOpenFile(const cppstring& sPath) const = 0;
    // The movie of the file; null when it does not open.
    virtual std::shared_ptr<GPlatformMovie> OpenFile(const cppstring& sPath) = 0;

    // The backend in place (not owned); null when there is none.
    static GMovieBackend* Get();
    static void Set(GMovieBackend* pBackend);
};
