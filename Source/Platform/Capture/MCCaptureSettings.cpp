/*
 * Translates the capture window's options, device names and drawer state to and from a JSON
 * object, and keeps that object in a file. load() and save() move the object between disk and
 * memory, while apply() and make() convert it and touch no file. Reading therefore runs load() and
 * then apply(); storing runs make() and then save(). A load that yields null can still go to
 * apply(), which turns it into defaults. Both directions share the key constants below, so a new
 * setting needs a line in apply() and one in make().
 */
#include "Platform/Capture/MCCaptureSettings.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GUserFolders.h"
#include "Platform/Preferences/GPreferenceStore.h"
#include "Video/GVideoCaptureDlg.h"

#include <glib.h>
#include <json/reader.h>
#include <json/writer.h>

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <memory>
#include <sstream>

namespace
{
// The dictionary's keys, as the window has always stored them.
constexpr const char* kMovieBaseName = "sMovieBaseName";
constexpr const char* kCaptureDuration = "fCaptureDuration";
constexpr const char* kAddMovieObject = "bAddMovieObject";
constexpr const char* kTimeLapseMode = "bTimeLapseMode";
constexpr const char* kCaptureInterval = "fCaptureInterval";
constexpr const char* kCaptureIntervalUnits = "eCaptureIntervalUnits";
constexpr const char* kCaptureDurationUnits = "eCaptureDurationUnits";
constexpr const char* kCameraLatency = "fCameraLatency";
constexpr const char* kDataSourceLatency = "fDataSourceLatency";
constexpr const char* kStartCollectionOnCapture = "bStartCollectionOnCapture";
constexpr const char* kTakePhotoType = "eTakePhotoType";
constexpr const char* kCloseWindowAfterPhoto = "bCloseWindowAfterPhoto";
constexpr const char* kAutoArrangeAfterPhoto = "bAutoArrangeAfterPhoto";
constexpr const char* kVideoCompID = "videoCompID";
constexpr const char* kVideoName = "videoName";
constexpr const char* kAudioCompID = "audioCompID";
constexpr const char* kAudioName = "audioName";
constexpr const char* kDrawerOpen = "drawerOpen";

void Trace(const std::string& sText)
{
    GUtils::Trace(GTextUtils::ConvertUTF8StringToUTF16WideString(sText), __FILE__, __func__, __LINE__);
}

// Infinite and NaN values are turned into 0 as well as missing or non-numeric ones, so no caller
// has to check. A stored 2.5 gives 2.5; the text "2.5" gives 0. The const lookup yields a null
// value for a missing key and adds nothing to the dictionary.
double Number(const Json::Value& dictionary, const char* pKey)
{
    const Json::Value& value = dictionary[pKey];
    return value.isNumeric() && std::isfinite(value.asDouble()) ? value.asDouble() : 0.0;
}

// Numbers count as flags too: 1 gives true, 0 gives false. bMissing applies only when the key is
// absent; a key that is present with a null or a text gives false, even if bMissing is true.
bool Flag(const Json::Value& dictionary, const char* pKey, bool bMissing = false)
{
    const Json::Value& value = dictionary[pKey];
    if (value.isBool())
        return value.asBool();
    if (value.isNumeric())
        return value.asDouble() != 0.0;
    return bMissing && !dictionary.isMember(pKey);
}

int32_t Integer(const Json::Value& dictionary, const char* pKey)
{
    // isInt() also checks the range and that the number is whole, so asInt() cannot fail here: 3
    // gives 3, while 2.5 and 3000000000 give 0.
    const Json::Value& value = dictionary[pKey];
    return value.isInt() ? value.asInt() : 0;
}

ETimeUnit Unit(const Json::Value& dictionary, const char* pKey)
{
    const int32_t nUnit = Integer(dictionary, pKey);
    // A unit the program does not know would scale every duration wrongly.
    return nUnit >= kTimeUnitMilliseconds && nUnit <= kTimeUnitHours ? static_cast<ETimeUnit>(nUnit)
                                                                      : kTimeUnitMilliseconds;
}

std::optional<std::string> Name(const Json::Value& dictionary, const char* pKey)
{
    const Json::Value& value = dictionary[pKey];
    // An empty string is still a name and is kept apart from "no name", which is nullopt.
    return value.isString() ? std::optional<std::string>(value.asString()) : std::nullopt;
}

// Leaves the key out when there is no name, so that Name() gives nullopt again on the next read
// instead of an empty name.
void PutName(Json::Value& dictionary, const char* pKey, const std::optional<std::string>& sName)
{
    if (sName)
        dictionary[pKey] = *sName;
}

} // namespace

std::string MCCaptureSettings::defaultPath()
{
    const std::string sConfig = GUserFolders::ConfigHome();
    // The parts are joined without a separator, so this relies on ConfigHome() ending in a slash.
    // An empty result is accepted by load(), which reports kNone, and refused by save() with a
    // reason.
    return sConfig.empty() ? std::string() : sConfig + "Tallyscope/" + kDictionaryName;
}

MCCaptureSettings::ELoad MCCaptureSettings::load(const std::string& sPath, Json::Value* pDictionary,
                                                 std::string* pAsidePath)
{
    *pDictionary = Json::Value();
    gchar* pContents = nullptr;
    gsize nLength = 0;
    GError* pError = nullptr;
    if (sPath.empty() || !g_file_get_contents(sPath.c_str(), &pContents, &nLength, &pError))
    {
        // An empty path never reaches GLib, so pError is still null and the case counts as "no
        // file yet". Other read errors, such as a denied permission, must not look like a first
        // start: they are traced and give kDamagedKept, and the file is not renamed.
        const bool bMissing = pError == nullptr || g_error_matches(pError, G_FILE_ERROR, G_FILE_ERROR_NOENT);
        // The message is copied because g_clear_error() frees it.
        const std::string sReason = pError != nullptr ? pError->message : "";
        g_clear_error(&pError);
        if (bMissing)
            return ELoad::kNone;
        Trace("The capture settings " + sPath + " cannot be read (" + sReason + "); the defaults are used.");
        return ELoad::kDamagedKept;
    }
    // GLib allocated the contents, so g_free must release them; the holder does so on each return
    // below.
    const std::unique_ptr<gchar, decltype(&g_free)> pHold(pContents, &g_free);
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // With this, {"a":1,"a":2} is an error instead of the last value silently winning.
    builder["rejectDupKeys"] = true;
    // Text after the closing brace makes the file damaged too, instead of being ignored.
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> pReader(builder.newCharReader());
    // Parsing goes into a local value, so a half-read dictionary never reaches the caller;
    // *pDictionary stays null unless everything succeeds.
    Json::Value dictionary;
    std::string sErrors;
    if (pReader->parse(pContents, pContents + nLength, &dictionary, &sErrors) && dictionary.isObject())
    {
        *pDictionary = std::move(dictionary);
        return ELoad::kRead;
    }
    // Valid JSON that is not an object, such as [1], parses without an error message, so a reason
    // is supplied here.
    if (sErrors.empty())
        sErrors = "not a dictionary";
    std::string sAside;
    const bool bAside = GPreferenceStore::SetAsideDamaged(sPath, &sAside);
    Trace("The capture settings " + sPath + " are damaged (" + sErrors + "); the defaults are used and the file " +
          (bAside ? "is kept as " + sAside : std::string("is left where it is")) + ".");
    // Written on this branch alone; after the other results the caller's string is as it was
    // before the call.
    if (pAsidePath != nullptr)
        *pAsidePath = sAside;
    return bAside ? ELoad::kDamagedSetAside : ELoad::kDamagedKept;
}

bool MCCaptureSettings::save(const std::string& sPath, const Json::Value& dictionary, std::string* pError)
{
    std::string sReason;
    // Keeps the final slash: "/a/b/VideoCaptureMac" gives "/a/b/". Without any slash, rfind()
    // gives npos, adding 1 wraps to 0, and the folder is empty.
    const std::string sFolder = sPath.substr(0, sPath.rfind('/') + 1);
    if (sPath.empty())
        sReason = "there is no configuration folder";
    else if (!GUserFolders::MakeFolders(sFolder, &sReason))
        sReason = "its folder could not be made (" + sReason + ")";
    else
    {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "  ";
        const std::string sText = Json::writeString(builder, dictionary) + "\n";
        GError* pGError = nullptr;
        // The two flags make GLib replace the file in one step and sync it to disk, so a crash
        // leaves either the old dictionary or the new one.
        if (g_file_set_contents_full(
                sPath.c_str(), sText.data(), static_cast<gssize>(sText.size()),
                static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE),
                0600, &pGError))
            return true;
        sReason = pGError != nullptr ? pGError->message : "unknown error";
        g_clear_error(&pGError);
    }
    // The reason is written on failure only; the successful return above leaves *pError alone.
    if (pError != nullptr)
        *pError = sReason;
    return false;
}

void MCCaptureSettings::apply(const Json::Value& dictionary, SVideoCaptureDlgOptions* pOptions,
                              SCaptureWindowNames* pNames, bool* pDrawerOpen)
{
    // Looking up a text key in an array or a number is an error in JsonCpp, but in a null value it
    // finds nothing. Swapping in null lets each reader below fall back to its default.
    const Json::Value& d = dictionary.isObject() ? dictionary : Json::Value::nullSingleton();
    const Json::Value& baseName = d[kMovieBaseName];
    pOptions->sMovieBaseName =
        baseName.isString() ? GTextUtils::ConvertUTF8StringToUTF16WideString(baseName.asString()) : cppstring();
    pOptions->fCaptureDuration = Number(d, kCaptureDuration);
    pOptions->bAddMovieObject = Flag(d, kAddMovieObject);
    pOptions->bTimeLapseMode = Flag(d, kTimeLapseMode);
    pOptions->fCaptureInterval = Number(d, kCaptureInterval);
    pOptions->eCaptureIntervalUnits = Unit(d, kCaptureIntervalUnits);
    pOptions->eCaptureDurationUnits = Unit(d, kCaptureDurationUnits);
    pOptions->fCameraLatency = Number(d, kCameraLatency);
    pOptions->fDataSourceLatency = Number(d, kDataSourceLatency);
    pOptions->bStartCollectionOnCapture = Flag(d, kStartCollectionOnCapture);
    pOptions->eTakePhotoType = Integer(d, kTakePhotoType);
    pOptions->bCloseWindowAfterPhoto = Flag(d, kCloseWindowAfterPhoto);
    pOptions->bAutoArrangeAfterPhoto = Flag(d, kAutoArrangeAfterPhoto);
    pNames->m_sVideoCompID = Name(d, kVideoCompID);
    pNames->m_sVideoName = Name(d, kVideoName);
    pNames->m_sAudioCompID = Name(d, kAudioCompID);
    pNames->m_sAudioName = Name(d, kAudioName);
    *pDrawerOpen = Flag(d, kDrawerOpen, true);
    // Done after the conversion so that a missing key, a value of the wrong kind and a stored
    // empty text all end in the same default name.
    if (pOptions->sMovieBaseName.empty())
        pOptions->sMovieBaseName = QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_MOVIE_BASE_NAME");
}

Json::Value MCCaptureSettings::make(const SVideoCaptureDlgOptions& options, const SCaptureWindowNames& names,
                                    bool bDrawerOpen)
{
    Json::Value d(Json::objectValue);
    d[kMovieBaseName] = GTextUtils::ConvertUTF16WideStringToUTF8String(options.sMovieBaseName);
    d[kCaptureDuration] = options.fCaptureDuration;
    d[kAddMovieObject] = options.bAddMovieObject;
    d[kTimeLapseMode] = options.bTimeLapseMode;
    d[kCaptureInterval] = options.fCaptureInterval;
    // Units are stored as plain integers, so renumbering ETimeUnit would change the meaning of
    // files already written. Unit() reads them back and checks the range.
    d[kCaptureIntervalUnits] = static_cast<int>(options.eCaptureIntervalUnits);
    d[kCaptureDurationUnits] = static_cast<int>(options.eCaptureDurationUnits);
    d[kCameraLatency] = options.fCameraLatency;
    d[kDataSourceLatency] = options.fDataSourceLatency;
    d[kStartCollectionOnCapture] = options.bStartCollectionOnCapture;
    d[kTakePhotoType] = options.eTakePhotoType;
    d[kCloseWindowAfterPhoto] = options.bCloseWindowAfterPhoto;
    d[kAutoArrangeAfterPhoto] = options.bAutoArrangeAfterPhoto;
    PutName(d, kVideoCompID, names.m_sVideoCompID);
    PutName(d, kVideoName, names.m_sVideoName);
    PutName(d, kAudioCompID, names.m_sAudioCompID);
    PutName(d, kAudioName, names.m_sAudioName);
    d[kDrawerOpen] = bDrawerOpen;
    return d;
}
