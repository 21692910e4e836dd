/*
 * Exercises the capture stream without a camera by opening FFmpeg's lavfi input, whose filter
 * graphs generate pictures or sound. The tests follow a stream from opening, through the search
 * for its connections, to its first picture, and compare the error text wherever a step has to
 * fail.
 */
#include "Platform/Capture/GFFmpegCaptureStream.h"
#include "Platform/Capture/GCaptureDeviceOpener.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

extern "C"
{
#include <libavutil/avutil.h>
}

#include <string>

namespace
{
class GFFmpegCaptureStreamTest : public TallyscopeTest
{
};
} // namespace

TEST_F(GFFmpegCaptureStreamTest, ConnectionsAreFoundByMediaType)
{
    // Each graph has a single stream, so the kind it delivers is at index 0 and the other kind
    // answers -1.
    struct SRow
    {
        const char* m_pGraph;
        int m_nVideo;
        int m_nAudio;
        const char* m_pError;
    };
    for (const SRow& row : {SRow{"color=c=red:s=160x120:r=25", 0, -1, ""},
                            SRow{"sine=frequency=440", -1, 0, "The camera delivers no pictures."}})
    {
        SCOPED_TRACE(row.m_pGraph);
        std::string sError;
        const auto pStream = GFFmpegCaptureStream::Open("lavfi", row.m_pGraph, {}, 5, &sError);
        ASSERT_NE(pStream, nullptr) << sError;
        EXPECT_EQ(pStream->qbxConnectWithMediaType(AVMEDIA_TYPE_VIDEO), row.m_nVideo);
        EXPECT_EQ(pStream->qbxConnectWithMediaType(AVMEDIA_TYPE_AUDIO), row.m_nAudio);
        SCaptureFrameInfo frame;
        // With sound alone the read fails and the frame keeps its zero size.
        EXPECT_EQ(pStream->ReadFirstFrame(5, &frame, &sError), row.m_nVideo >= 0);
        EXPECT_EQ(frame.m_nWidth, row.m_nVideo >= 0 ? 160 : 0);
        EXPECT_EQ(frame.m_nHeight, row.m_nVideo >= 0 ? 120 : 0);
        if (row.m_nVideo < 0)
        {
            EXPECT_EQ(sError, row.m_pError);
        }
    }
}

TEST_F(GFFmpegCaptureStreamTest, AReadEndsAtItsTimeOutOrWhenInterrupted)
{
    for (const bool bInterrupt : {false, true})
    {
        SCOPED_TRACE(bInterrupt);
        std::string sError;
        const auto pStream =
            GFFmpegCaptureStream::Open("lavfi", "color=c=red:s=160x120:r=25", {}, 5, &sError);
        ASSERT_NE(pStream, nullptr) << sError;
        if (bInterrupt)
            pStream->Interrupt();
        SCaptureFrameInfo frame;
        // A limit of 0 seconds has run out before any picture can count. The interrupted read gets
        // 5 seconds, so only the interrupt, given before the read began, can end it with this
        // message.
        EXPECT_FALSE(pStream->ReadFirstFrame(bInterrupt ? 5 : 0, &frame, &sError));
        EXPECT_EQ(sError, bInterrupt ? "The camera was released before its first picture."
                                     : "The camera delivered no picture in time.");
        EXPECT_EQ(frame.m_nWidth, 0);
    }
}

TEST_F(GFFmpegCaptureStreamTest, AMissingDeviceOrInputIsRefusedWithItsReason)
{
    std::string sError;
    GV4L2CaptureDeviceOpener opener;
    const SCaptureDevice missing{"video0", "Gone", kCaptureMediaTypeVideo, TempFile("dev/video0")};
    EXPECT_EQ(opener.Open(missing, 2, &sError), nullptr);
    // Only the beginning is compared, because the system's own reason follows the colon.
    EXPECT_EQ(sError.rfind("The camera \"" + TempFile("dev/video0") + "\" could not be opened: ", 0), 0u)
        << sError;
    EXPECT_EQ(GFFmpegCaptureStream::Open("no-such-input", "x", {}, 2, &sError), nullptr);
    EXPECT_EQ(sError, "The capture input \"no-such-input\" is not available.");
}
