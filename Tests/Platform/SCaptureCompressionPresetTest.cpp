/*
 * Checks which capture compression presets are offered when some encoders are installed and others
 * are missing. The listing test installs a probe, a function that says whether an encoder exists,
 * and compares the identifiers per media type, the trace lines and the lookups by identifier with
 * what that probe allows. The last test sets no probe and asks the FFmpeg of the machine. The
 * probe is static state shared by the tests of the program, so the fixture clears it after each
 * one.
 */
#include "Platform/Capture/SCaptureCompressionPreset.h"
#include "Platform/Capture/GCaptureDevice.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
class SCaptureCompressionPresetTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        // A probe left in place would go on answering in later tests, among them the one that asks
        // the installed FFmpeg.
        SCaptureCompressionPreset::setEncoderProbe({});
        TallyscopeTest::TearDown();
    }
    // The installed encoders, less those named.
    static void WithoutEncoders(std::set<std::string> missing)
    {
        // The set is captured by value because the lambda outlives this call. A name outside the
        // set counts as installed, even one that no library knows.
        SCaptureCompressionPreset::setEncoderProbe([missing](const std::string& sEncoder)
                                                   { return missing.count(sEncoder) == 0; });
    }
};

struct SPresetRow
{
    const char* m_pID;
    const char* m_pMediaType;
    const char* m_pName;
    const char* m_pEncoder;
};

TEST_F(SCaptureCompressionPresetTest, TableNamesItsEncoders)
{
    // The rows stand in the order of allPresets(), since the loop compares the two by index.
    const std::vector<SPresetRow> vRows = {
        {"H264Video", kCaptureMediaTypeVideo, "H.264", "libx264"},
        {"MotionJPEGVideo", kCaptureMediaTypeVideo, "Motion JPEG", "mjpeg"},
        {"AACAudio", kCaptureMediaTypeSound, "AAC", "aac"},
        {"LinearPCMAudio", kCaptureMediaTypeSound, "Linear PCM", "pcm_s16le"},
    };
    const auto& vTable = SCaptureCompressionPreset::allPresets();
    // An assertion that ends the test, because the loop indexes the table by the rows' count and
    // would read past the end of a shorter one.
    ASSERT_EQ(vTable.size(), vRows.size());
    for (size_t i = 0; i < vRows.size(); ++i)
    {
        SCOPED_TRACE(vRows[i].m_pID);
        EXPECT_EQ(vTable[i]->m_sIdentifier, vRows[i].m_pID);
        EXPECT_EQ(vTable[i]->m_sMediaType, vRows[i].m_pMediaType);
        EXPECT_EQ(vTable[i]->localizedDisplayName(), vRows[i].m_pName);
        EXPECT_EQ(vTable[i]->m_sEncoder, vRows[i].m_pEncoder);
        EXPECT_FALSE(vTable[i]->localizedCompressionOptionsSummary().empty());
    }
    // The defaults lead their media type's list.
    EXPECT_EQ(vTable[0]->m_sIdentifier, kCaptureDefaultVideoPresetID);
    // Two video presets come first, so index 2 is the first sound preset.
    EXPECT_EQ(vTable[2]->m_sIdentifier, kCaptureDefaultAudioPresetID);
}

// A set of missing encoders and what is still offered without them. A missing preset is traced
// once, by the listing of its own media type: without "aac" and "mjpeg" the video listing traces
// one line and the sound listing one, so two are expected.
struct SOfferedCase
{
    std::set<std::string> m_Missing;
    std::vector<std::string> m_Video;
    std::vector<std::string> m_Sound;
    // Traced "not offered" lines for the listing of both media types.
    size_t m_nTraced;
};

TEST_F(SCaptureCompressionPresetTest, PresetWhoseEncoderIsMissingIsNotOfferedAndTraced)
{
    const std::vector<SOfferedCase> vCases = {
        {{}, {"H264Video", "MotionJPEGVideo"}, {"AACAudio", "LinearPCMAudio"}, 0},
        {{"libx264"}, {"MotionJPEGVideo"}, {"AACAudio", "LinearPCMAudio"}, 1},
        {{"aac", "mjpeg"}, {"H264Video"}, {"LinearPCMAudio"}, 2},
        {{"libx264", "mjpeg", "aac", "pcm_s16le"}, {}, {}, 4},
    };
    for (const SOfferedCase& c : vCases)
    {
        SCOPED_TRACE(testing::PrintToString(c.m_Missing));
        WithoutEncoders(c.m_Missing);
        StTraceCapture trace;
        EXPECT_EQ(
            SCaptureCompressionPreset::compressionOptionsIdentifiersForMediaType(kCaptureMediaTypeVideo),
            c.m_Video);
        EXPECT_EQ(
            SCaptureCompressionPreset::compressionOptionsIdentifiersForMediaType(kCaptureMediaTypeSound),
            c.m_Sound);
        // Counted before the lookups by identifier below, so that lines they may trace stay out of
        // the number.
        EXPECT_EQ(trace.Count(L"not offered"), c.m_nTraced);
        for (const auto& pPreset : SCaptureCompressionPreset::allPresets())
        {
            const bool bOffered = c.m_Missing.count(pPreset->m_sEncoder) == 0;
            EXPECT_EQ(SCaptureCompressionPreset::compressionOptionsWithIdentifier(pPreset->m_sIdentifier) !=
                          nullptr,
                      bOffered)
                << pPreset->m_sIdentifier;
        }
    }
    EXPECT_EQ(SCaptureCompressionPreset::compressionOptionsWithIdentifier("NoSuchPreset"), nullptr);
    EXPECT_TRUE(
        SCaptureCompressionPreset::compressionOptionsIdentifiersForMediaType(kCaptureMediaTypeMuxed).empty());
}

TEST_F(SCaptureCompressionPresetTest, InstalledFFmpegIsAskedForEachEncoder)
{
    // Debian's FFmpeg has every encoder of the table.
    for (const auto& pPreset : SCaptureCompressionPreset::allPresets())
        EXPECT_TRUE(SCaptureCompressionPreset::encoderIsInstalled(pPreset->m_sEncoder))
            << pPreset->m_sEncoder;
    EXPECT_FALSE(SCaptureCompressionPreset::encoderIsInstalled("no_such_encoder"));
}
} // namespace
