// The camera capture window's settings dictionary: written to its file and read back, the defaults for
// what is missing, the drawer open when the dictionary does not say, and a damaged file set aside.
#include "Base/GTextUtils.h"
#include "Support/StTraceCapture.h"
#include "Platform/Capture/MCCaptureSettings.h"
#include "Support/TallyscopeTest.h"
#include "Video/GVideoCaptureDlg.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace
{
class MCCaptureSettingsTest : public TallyscopeTest
{
protected:
    // The default path lies below the test's own user folder, so saving here does not touch the
    // settings of whoever runs the tests.
    std::string Path() const { return MCCaptureSettings::defaultPath(); }
};

TEST_F(MCCaptureSettingsTest, TheDictionaryLivesInTheConfigurationFolderUnderItsName)
{
    EXPECT_EQ(Path(), UserFolders().Root() + "config/Tallyscope/VideoCaptureMac");
}

TEST_F(MCCaptureSettingsTest, EveryFieldAndNameComesBackFromTheFile)
{
    // Each value differs from what a missing key would give, so a field that is not written or not
    // read shows up. The fractions, such as 0.125 and -0.25, are exact in binary and can be
    // compared without a tolerance.
    SVideoCaptureDlgOptions written;
    // The accented letters check the way from wide text to the file's encoding and back.
    written.sMovieBaseName = L"Pendel \u00e9t\u00e9";
    written.fCaptureDuration = 12.5;
    written.bAddMovieObject = true;
    written.bTimeLapseMode = true;
    written.fCaptureInterval = 0.75;
    written.eCaptureIntervalUnits = kTimeUnitMinutes;
    written.eCaptureDurationUnits = kTimeUnitHours;
    written.fCameraLatency = 0.125;
    written.fDataSourceLatency = -0.25;
    written.bStartCollectionOnCapture = true;
    written.eTakePhotoType = 1;
    written.bCloseWindowAfterPhoto = true;
    written.bAutoArrangeAfterPhoto = true;
    const SCaptureWindowNames names{"Lab Camera", "Built-in Microphone", "Motion JPEG", "Linear PCM"};
    // The second round saves over the file of the first, so replacing an existing dictionary is
    // covered as well as creating one.
    for (const bool bDrawerOpen : {true, false})
    {
        std::string sError;
        ASSERT_TRUE(MCCaptureSettings::save(Path(), MCCaptureSettings::make(written, names, bDrawerOpen), &sError))
            << sError;
        struct stat info{};
        ASSERT_EQ(stat(Path().c_str(), &info), 0);
        // Only the owner may read or write the file. The mask removes the file type bits that
        // st_mode also carries.
        EXPECT_EQ(info.st_mode & 0777, 0600U);

        Json::Value dictionary;
        ASSERT_EQ(MCCaptureSettings::load(Path(), &dictionary, nullptr), MCCaptureSettings::ELoad::kRead);
        SVideoCaptureDlgOptions read;
        SCaptureWindowNames readNames;
        // Starts as the opposite of the expected value, so the check passes only if apply() really
        // writes it.
        bool bReadDrawer = !bDrawerOpen;
        MCCaptureSettings::apply(dictionary, &read, &readNames, &bReadDrawer);
        EXPECT_EQ(read.sMovieBaseName, written.sMovieBaseName);
        EXPECT_EQ(read.fCaptureDuration, 12.5);
        EXPECT_TRUE(read.bAddMovieObject);
        EXPECT_TRUE(read.bTimeLapseMode);
        EXPECT_EQ(read.fCaptureInterval, 0.75);
        EXPECT_EQ(read.eCaptureIntervalUnits, kTimeUnitMinutes);
        EXPECT_EQ(read.eCaptureDurationUnits, kTimeUnitHours);
        EXPECT_EQ(read.fCameraLatency, 0.125);
        EXPECT_EQ(read.fDataSourceLatency, -0.25);
        EXPECT_TRUE(read.bStartCollectionOnCapture);
        EXPECT_EQ(read.eTakePhotoType, 1);
        EXPECT_TRUE(read.bCloseWindowAfterPhoto);
        EXPECT_TRUE(read.bAutoArrangeAfterPhoto);
        EXPECT_EQ(readNames, names);
        EXPECT_EQ(bReadDrawer, bDrawerOpen);
    }
}

// Missing keys give the empty text, 0 or false and no names; a wrong kind counts as missing, and a unit
// the program does not know as milliseconds. Only "drawerOpen" defaults to open.
TEST_F(MCCaptureSettingsTest, MissingOrWrongKeysGiveEmptyValuesButAnOpenDrawer)
{
    struct SCase
    {
        const char* pJSON;
        double fDuration;
        ETimeUnit eDurationUnit;
        bool bTimeLapse;
        bool bDrawerOpen;
        std::optional<std::string> sVideoName;
    };
    // The number 1 counts as true for both flags, but the text "yes" does not, and the number 7 is
    // no camera name. Unit 2 is minutes, while the unknown 9 becomes milliseconds without spoiling
    // the duration of 4 beside it.
    const SCase cases[] = {
        {"{}", 0.0, kTimeUnitMilliseconds, false, true, std::nullopt},
        {R"({"drawerOpen": false})", 0.0, kTimeUnitMilliseconds, false, false, std::nullopt},
        {R"({"drawerOpen": 1, "bTimeLapseMode": 1})", 0.0, kTimeUnitMilliseconds, true, true, std::nullopt},
        {R"({"fCaptureDuration": "long", "videoName": 7, "bTimeLapseMode": "yes"})", 0.0, kTimeUnitMilliseconds,
         false, true, std::nullopt},
        {R"({"fCaptureDuration": 4, "eCaptureDurationUnits": 9, "videoName": "Cam"})", 4.0,
         kTimeUnitMilliseconds, false, true, std::string("Cam")},
        {R"({"eCaptureDurationUnits": 2})", 0.0, kTimeUnitMinutes, false, true, std::nullopt},
    };
    for (const SCase& c : cases)
    {
        WriteFileBytes(TempFile("settings"), c.pJSON);
        Json::Value dictionary;
        ASSERT_EQ(MCCaptureSettings::load(TempFile("settings"), &dictionary, nullptr), MCCaptureSettings::ELoad::kRead)
            << c.pJSON;
        SVideoCaptureDlgOptions options;
        SCaptureWindowNames names;
        bool bDrawer = !c.bDrawerOpen;
        MCCaptureSettings::apply(dictionary, &options, &names, &bDrawer);
        // A missing duration is written as 0 and does not keep the value the options started with.
        // A file without this key therefore acts differently from no file at all, where a new
        // window keeps its own starting value.
        EXPECT_EQ(options.fCaptureDuration, c.fDuration) << c.pJSON;
        EXPECT_EQ(options.eCaptureDurationUnits, c.eDurationUnit) << c.pJSON;
        EXPECT_EQ(options.bTimeLapseMode, c.bTimeLapse) << c.pJSON;
        EXPECT_EQ(bDrawer, c.bDrawerOpen) << c.pJSON;
        EXPECT_EQ(names.m_sVideoName, c.sVideoName) << c.pJSON;
        EXPECT_EQ(options.fCaptureInterval, 0.0) << c.pJSON;
        EXPECT_EQ(options.eTakePhotoType, 0) << c.pJSON;
        EXPECT_FALSE(names.m_sAudioCompID.has_value()) << c.pJSON;
        // An empty base name is the resource's.
        EXPECT_EQ(options.sMovieBaseName, L"Movie") << c.pJSON;
    }
}

TEST_F(MCCaptureSettingsTest, NoFileIsNoDictionary)
{
    // Starts as a number, so a null afterwards shows that load() clears the caller's value even
    // when there is no file.
    Json::Value dictionary(7);
    EXPECT_EQ(MCCaptureSettings::load(Path(), &dictionary, nullptr), MCCaptureSettings::ELoad::kNone);
    EXPECT_TRUE(dictionary.isNull());
}

TEST_F(MCCaptureSettingsTest, ADamagedFileIsTracedAndSetAsideAndTheNextSaveWritesAFreshOne)
{
    // These are an object cut short, valid JSON that is not an object, bytes that are not UTF-8, a
    // second value after the first, and an empty file. The last one must count as damage, unlike a
    // file that does not exist.
    for (const char* pDamage : {"{\"fCaptureDuration\": 3,", "[1, 2]", "\xff\xfe{}", "{} {}", ""})
    {
        const std::string sPath = TempFile("damaged");
        WriteFileBytes(sPath, pDamage);
        // Made anew in each round, so the message found below belongs to this damage and not to an
        // earlier one.
        StTraceCapture trace;
        Json::Value dictionary;
        std::string sAside;
        ASSERT_EQ(MCCaptureSettings::load(sPath, &dictionary, &sAside), MCCaptureSettings::ELoad::kDamagedSetAside)
            << pDamage;
        EXPECT_TRUE(dictionary.isNull());
        // The damaged bytes are moved, not rewritten: the file set aside holds exactly what was
        // there, and the old path is free for the next save.
        EXPECT_EQ(ReadFileBytes(sAside), pDamage);
        EXPECT_FALSE(std::filesystem::exists(sPath));
        EXPECT_NE(trace.Text().find(L"damaged"), cppstring::npos) << pDamage;
        ASSERT_TRUE(MCCaptureSettings::save(sPath, MCCaptureSettings::make({}, {}, false), nullptr));
        EXPECT_EQ(MCCaptureSettings::load(sPath, &dictionary, nullptr), MCCaptureSettings::ELoad::kRead);
        // Removed so that the next round does not meet a file set aside by this one.
        std::filesystem::remove(sAside);
    }
}

TEST_F(MCCaptureSettingsTest, ASaveWhereTheFolderCannotBeMadeFailsWithItsReason)
{
    // An ordinary file stands where a parent folder is needed, so making the folder fails whatever
    // rights the user has; a write-protected folder would not stop the superuser.
    WriteFileBytes(TempFile("blocker"), "a file where the folder should be");
    std::string sError;
    EXPECT_FALSE(MCCaptureSettings::save(TempFile("blocker") + "/VideoCaptureMac", Json::Value(), &sError));
    EXPECT_FALSE(sError.empty());
}
} // namespace
