/*
 * Tests sound capture without sound hardware: a fake lister supplies the device list, and FFmpeg's
 * lavfi input generates the signal. An input is opened, hands its decoded frames to a sink, and
 * stops delivering when closed. The failing cases check that a refused open leaves a reason and no
 * open input.
 */
#include "Platform/Capture/GSoundInput.h"
#include "Support/Simulated/GFakeSoundInputLister.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <gtest/gtest.h>

// FFmpeg's headers are plain C and do not declare C linkage themselves, so without this block the
// names would be mangled as C++.
extern "C"
{
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

#include <atomic>
#include <string>
#include <vector>

namespace
{
class GSoundInputTest : public TallyscopeTest
{
protected:
    GFakeSoundInputLister m_Lister;
};

TEST_F(GSoundInputTest, InputDevicesComeFromTheInstalledLister)
{
    m_Lister.Add("sine-a", "Tone A");
    m_Lister.Add("sine-b", "Tone B");
    const auto vInputs = GSoundInput::inputDevices();
    ASSERT_EQ(vInputs.size(), 2u);
    EXPECT_EQ(vInputs[0]->uniqueID(), "sine-a");
    EXPECT_EQ(vInputs[0]->localizedDisplayName(), "Tone A");
    EXPECT_EQ(vInputs[1]->localizedDisplayName(), "Tone B");
    EXPECT_FALSE(vInputs[0]->isOpen());
    // The fixture's member is already the current lister; no test has to install it.
    EXPECT_EQ(&GSoundInputLister::Current(), &m_Lister);
}

TEST_F(GSoundInputTest, OpenInputDeliversDecodedSamplesToItsSinkUntilClosed)
{
    GSoundInput input({"sine", "Tone", "lavfi", GFakeSoundInputLister::kSineGraph});
    std::string sError;
    ASSERT_TRUE(input.open(&sError)) << sError;
    EXPECT_TRUE(input.isOpen());
    EXPECT_EQ(input.format().m_nSampleRate, 8000);
    EXPECT_EQ(input.format().m_nChannels, 1);
    EXPECT_EQ(input.format().m_nSampleFormat, AV_SAMPLE_FMT_S16);

    // Atomic, so that the sink may count on another thread while the test polls.
    std::atomic<int> nBlocks{0};
    std::atomic<int> nSamples{0};
    input.setSampleSink(
        [&](const AVFrame& samples, double)
        {
            ++nBlocks;
            nSamples += samples.nb_samples;
        });
    EXPECT_TRUE(WaitUntil([&] { return nBlocks >= 3; }, std::chrono::seconds(20)));
    input.close();
    EXPECT_FALSE(input.isOpen());
    const int nAtClose = nBlocks;
    // Each block holds 400 samples, which is 50 ms at 8000 Hz; three blocks make 1200. Reading
    // both counters after close keeps them from moving apart.
    EXPECT_EQ(nSamples, nAtClose * 400);
    EXPECT_TRUE(input.readError().empty());
    // Without a sink the samples are dropped; a closed input opens again.
    input.setSampleSink({});
    ASSERT_TRUE(input.open(&sError)) << sError;
    // Blocks are counted as decoded even with no sink to take them.
    EXPECT_TRUE(WaitUntil([&] { return input.blocksDecoded() >= 2; }, std::chrono::seconds(20)));
    input.close();
    EXPECT_EQ(nBlocks, nAtClose);
}

TEST_F(GSoundInputTest, InputThatDoesNotOpenSaysWhy)
{
    // Three different causes: an unknown filter, an unknown input format, and a valid graph that
    // yields video but no sound.
    const std::vector<SSoundInputDevice> vBad = {
        {"bad-graph", "Broken", "lavfi", "no_such_filter"},
        {"bad-format", "Nowhere", "no_such_input_format", "x"},
        {"pictures", "Pictures only", "lavfi", "color=c=red:s=32x32"},
    };
    for (const SSoundInputDevice& device : vBad)
    {
        SCOPED_TRACE(device.m_sUniqueID);
        GSoundInput input(device);
        std::string sError;
        EXPECT_FALSE(input.open(&sError));
        EXPECT_FALSE(sError.empty());
        EXPECT_FALSE(input.isOpen());
    }
}
} // namespace
