#pragma once

#include "Base/QBXTypes.h"

#include <json/value.h>

#include <optional>
#include <string>

struct SVideoCaptureDlgOptions;

// The choices of the camera capture window that are kept by display name; none until first chosen.
struct SCaptureWindowNames
{
    std::optional<std::string> m_sVideoName;
    std::optional<std::string> m_sAudioName;
    std::optional<std::string> m_sVideoCompID;
    std::optional<std::string> m_sAudioCompID;

    bool operator==(const SCaptureWindowNames&) const = default;
};

// The camera capture window's settings dictionary "VideoCaptureMac": a JSON object in the file of that
// name in "$XDG_CONFIG_HOME/Tallyscope/", written whole and atomically. A file that is not such an object
// is traced and renamed aside, so the window starts from the defaults and the user keeps the file.
class MCCaptureSettings
{
public:
    static constexpr const char* kDictionaryName = "VideoCaptureMac";

    enum class ELoad
    {
        kNone,            // no file yet
        kRead,            // the dictionary was read
        kDamagedSetAside, // the file was no dictionary; it was renamed aside
        kDamagedKept,     // it was no dictionary and could not be renamed aside
    };

    MCCaptureSettings() = delete;

    // The file in the user's configuration folder; empty when there is no home folder.
    static std::string defaultPath();
    // Reads the dictionary; anything but kRead leaves it null. A damaged file's new name comes back.
    static ELoad load(const std::string& sPath, Json::Value* pDictionary, std::string* pAsidePath);
    // A temporary file beside it, synced and renamed over it, mode 0600; false with the reason.
    static bool save(const std::string& sPath, const Json::Value& dictionary, std::string* pError);

    // Reads every key into its field: a missing key, or one of the wrong kind, gives the empty text, 0 or
    // false (no name for the four names); a missing "drawerOpen" gives true. An empty base name becomes the
    // text of "IDSX_VIDEOCAPTURE_MOVIE_BASE_NAME".
    static void apply(const Json::Value& dictionary, SVideoCaptureDlgOptions* pOptions, SCaptureWindowNames* pNames,
                      bool* pDrawerOpen);
    static Json::Value make(const SVideoCaptureDlgOptions& options, const SCaptureWindowNames& names,
                            bool bDrawerOpen);
};
