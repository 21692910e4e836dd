/*
 * Opens a libavdevice input, finds the decoder for its sound and runs a thread that turns packets
 * into sample blocks for the sink. The main thread builds the FFmpeg contexts in open before the
 * reader starts and frees them in close after joining it, so they need no lock. What both threads
 * touch in between is atomic, or guarded by m_SinkLock in the case of the sink and the error text.
 * FFmpeg polls InterruptCallback while it blocks, which lets close or the opening deadline end a
 * wait.
 */
#include "Platform/Capture/GSoundInput.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace
{
int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double NowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string ErrorText(int nError)
{
    char sBuffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(nError, sBuffer, sizeof sBuffer);
    return sBuffer;
}
} // namespace

GSoundInput::GSoundInput(SSoundInputDevice device) : m_Device(std::move(device))
{
}

GSoundInput::~GSoundInput()
{
    close();
}

std::vector<std::shared_ptr<GSoundInput>> GSoundInput::inputDevices()
{
    std::vector<std::shared_ptr<GSoundInput>> vInputs;
    for (SSoundInputDevice& device : GSoundInputLister::Current().ListDevices())
        vInputs.push_back(std::make_shared<GSoundInput>(std::move(device)));
    return vInputs;
}

// Runs inside FFmpeg's blocking calls, on whichever thread made them; returning 1 makes the call
// give up. A deadline of 0 means none, so after a successful open only m_bStopping brings the 1.
int GSoundInput::InterruptCallback(void* pOpaque)
{
    const auto* pInput = static_cast<const GSoundInput*>(pOpaque);
    if (pInput->m_bStopping)
        return 1;
    const int64_t nDeadline = pInput->m_nDeadlineNs;
    return nDeadline != 0 && NowNs() >= nDeadline ? 1 : 0;
}

bool GSoundInput::open(std::string* pError)
{
    auto fail = [this, pError](const std::string& sReason)
    {
        // Both calls accept null and leave null behind, so any stage of open may fail through
        // here, and isOpen gives false afterwards.
        avcodec_free_context(&m_pDecoder);
        avformat_close_input(&m_pFormat);
        if (pError != nullptr)
            *pError = sReason;
        return false;
    };
    if (isOpen())
        return true;
    static std::once_flag s_Registered;
    std::call_once(s_Registered, [] { avdevice_register_all(); });
    const AVInputFormat* pInputFormat = av_find_input_format(m_Device.m_sInputFormat.c_str());
    if (pInputFormat == nullptr)
        return fail("The sound input \"" + m_Device.m_sInputFormat + "\" is not available.");
    // An earlier close leaves the flag set; the callback would then abort the new opening at once.
    m_bStopping = false;
    // One deadline covers both avformat_open_input and avformat_find_stream_info: 10 s become
    // 10,000,000,000 ns on the steady clock.
    m_nDeadlineNs = NowNs() + int64_t(kOpenTimeoutSeconds * 1e9);
    // The context is allocated by hand because the callback has to be in place before
    // avformat_open_input can block.
    m_pFormat = avformat_alloc_context();
    if (m_pFormat == nullptr)
        return fail("Out of memory opening the sound input.");
    m_pFormat->interrupt_callback.callback = &GSoundInput::InterruptCallback;
    m_pFormat->interrupt_callback.opaque = this;
    // On failure FFmpeg frees the context itself.
    const int nOpened = avformat_open_input(&m_pFormat, m_Device.m_sURL.c_str(), pInputFormat, nullptr);
    if (nOpened < 0)
    {
        m_pFormat = nullptr;
        return fail("The sound input \"" + m_Device.m_sDisplayName +
                    "\" could not be opened: " + ErrorText(nOpened));
    }
    if (avformat_find_stream_info(m_pFormat, nullptr) < 0)
        return fail("The sound input \"" + m_Device.m_sDisplayName + "\" tells nothing of its sound.");
    m_nStream = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (m_nStream < 0)
        return fail("The sound input \"" + m_Device.m_sDisplayName + "\" delivers no sound.");
    const AVCodecParameters* pParameters = m_pFormat->streams[m_nStream]->codecpar;
    const AVCodec* pCodec = avcodec_find_decoder(pParameters->codec_id);
    if (pCodec == nullptr)
        return fail("The sound of \"" + m_Device.m_sDisplayName + "\" cannot be decoded.");
    m_pDecoder = avcodec_alloc_context3(pCodec);
    if (m_pDecoder == nullptr || avcodec_parameters_to_context(m_pDecoder, pParameters) < 0 ||
        avcodec_open2(m_pDecoder, pCodec, nullptr) < 0)
        return fail("The sound of \"" + m_Device.m_sDisplayName + "\" cannot be decoded.");
    m_Format = SFormat{m_pDecoder->sample_rate, m_pDecoder->ch_layout.nb_channels, m_pDecoder->sample_fmt};
    // The reader may wait for sound without limit. With the deadline left in place, its reads
    // would be interrupted once the ten seconds had passed.
    m_nDeadlineNs = 0;
    m_nBlocksDecoded = 0;
    {
        std::lock_guard<std::mutex> lock(m_SinkLock);
        m_sReadError.clear();
    }
    m_Reader = std::thread([this] { readSamples(); });
    return true;
}

void GSoundInput::close()
{
    // The flag comes first, as it is what wakes a reader blocked in av_read_frame; the join would
    // otherwise wait for the device. The sink must not call this, since the reader would be
    // joining itself.
    m_bStopping = true;
    if (m_Reader.joinable())
        m_Reader.join();
    avcodec_free_context(&m_pDecoder);
    avformat_close_input(&m_pFormat);
    m_nStream = -1;
    m_Format = SFormat{};
}

void GSoundInput::setSampleSink(SampleSink sink)
{
    std::lock_guard<std::mutex> lock(m_SinkLock);
    m_Sink = std::move(sink);
}

std::string GSoundInput::readError() const
{
    std::lock_guard<std::mutex> lock(m_SinkLock);
    return m_sReadError;
}

void GSoundInput::readSamples()
{
    AVPacket* pPacket = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    std::string sError;
    while (pPacket != nullptr && pFrame != nullptr && !m_bStopping)
    {
        const int nRead = av_read_frame(m_pFormat, pPacket);
        if (nRead == AVERROR(EAGAIN))
            continue;
        if (nRead < 0)
        {
            // A read interrupted by close fails too; the flag tells that plain end from a failure
            // of the device.
            if (!m_bStopping)
                sError = "The sound input stopped: " + ErrorText(nRead);
            break;
        }
        if (pPacket->stream_index == m_nStream && avcodec_send_packet(m_pDecoder, pPacket) >= 0)
        {
            while (avcodec_receive_frame(m_pDecoder, pFrame) >= 0)
            {
                ++m_nBlocksDecoded;
                const double fTime = NowSeconds();
                {
                    // The lock is held throughout the call, so setSampleSink waits for a running
                    // sink. The sink itself must not call setSampleSink or readError, which take
                    // the same non-recursive mutex.
                    std::lock_guard<std::mutex> lock(m_SinkLock);
                    if (m_Sink)
                        m_Sink(*pFrame, fTime);
                }
                av_frame_unref(pFrame);
            }
        }
        av_packet_unref(pPacket);
    }
    if (pPacket == nullptr || pFrame == nullptr)
        sError = "Out of memory reading the sound input.";
    av_frame_free(&pFrame);
    av_packet_free(&pPacket);
    if (!sError.empty())
    {
        GUtils::Trace(GTextUtils::ConvertUTF8StringToUTF16WideString(sError));
        std::lock_guard<std::mutex> lock(m_SinkLock);
        m_sReadError = sError;
    }
}
