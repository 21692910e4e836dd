/*
 * Runs one reader thread per camera and hands its pictures to the outputs and the preview view.
 * startReader launches readPictures, which loops over the camera's stream and passes each picture
 * to deliver; stopReader raises the stop flag, interrupts the stream and joins. The delivery lock
 * guards the outputs and the preview, and it is held during the calls to them. An output must
 * therefore not call back into the functions that take this lock from its delivery functions, or
 * the thread would block on itself.
 */
#include "Platform/Capture/GCaptureSession.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/Capture/GCapturePreviewView.h"

extern "C"
{
#include <libavutil/frame.h>
}

#include <algorithm>
#include <chrono>

namespace
{
// A read waits this long before it looks again whether the session still runs.
constexpr double kReadSliceSeconds = 1.0;

// The steady clock never jumps when the system time is set, so differences between picture times
// stay meaningful.
double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class T> bool Contains(const std::vector<std::shared_ptr<T>>& v, const std::shared_ptr<T>& p)
{
    return std::find(v.begin(), v.end(), p) != v.end();
}
} // namespace

GCaptureSession::GCaptureSession() = default;

GCaptureSession::~GCaptureSession()
{
    // The threads use this object, so they must be joined before its members go.
    stopRunning();
}

bool GCaptureSession::addInput(const std::shared_ptr<GCaptureDeviceInput>& pInput, SCaptureError* pError)
{
    if (pInput == nullptr || Contains(m_vInputs, pInput))
    {
        if (pError != nullptr)
            *pError = SCaptureError::Platform("The camera cannot be added to the capture session.");
        return false;
    }
    m_vInputs.push_back(pInput);
    // A camera added to a running session starts at once; otherwise startRunning starts it.
    if (m_bRunning)
        startReader(pInput);
    return true;
}

void GCaptureSession::removeInput(const std::shared_ptr<GCaptureDeviceInput>& pInput)
{
    for (auto it = m_vReaders.begin(); it != m_vReaders.end(); ++it)
        if (it->m_pInput == pInput)
        {
            // The thread must be joined before the entry is erased, because destroying or
            // overwriting a joinable std::thread ends the program.
            stopReader(*it);
            m_vReaders.erase(it);
            break;
        }
    m_vInputs.erase(std::remove(m_vInputs.begin(), m_vInputs.end(), pInput), m_vInputs.end());
}

bool GCaptureSession::addAudioInput(const std::shared_ptr<GCaptureAudioInput>& pInput, SCaptureError* pError)
{
    if (pInput == nullptr || Contains(m_vAudioInputs, pInput))
    {
        if (pError != nullptr)
            *pError = SCaptureError::Platform("The sound input cannot be added to the capture session.");
        return false;
    }
    m_vAudioInputs.push_back(pInput);
    return true;
}

void GCaptureSession::removeAudioInput(const std::shared_ptr<GCaptureAudioInput>& pInput)
{
    m_vAudioInputs.erase(std::remove(m_vAudioInputs.begin(), m_vAudioInputs.end(), pInput),
                         m_vAudioInputs.end());
}

bool GCaptureSession::addOutput(const std::shared_ptr<GCaptureOutput>& pOutput, SCaptureError* pError)
{
    std::lock_guard<std::mutex> lock(m_DeliveryLock);
    if (pOutput == nullptr || Contains(m_vOutputs, pOutput))
    {
        if (pError != nullptr)
            *pError = SCaptureError::Platform("The output cannot be added to the capture session.");
        return false;
    }
    m_vOutputs.push_back(pOutput);
    return true;
}

void GCaptureSession::removeOutput(const std::shared_ptr<GCaptureOutput>& pOutput)
{
    // Waits for a delivery under way, which is why no call reaches the output after this returns.
    std::lock_guard<std::mutex> lock(m_DeliveryLock);
    m_vOutputs.erase(std::remove(m_vOutputs.begin(), m_vOutputs.end(), pOutput), m_vOutputs.end());
}

std::vector<std::shared_ptr<GCaptureOutput>> GCaptureSession::outputs() const
{
    std::lock_guard<std::mutex> lock(m_DeliveryLock);
    // A copy, so the caller can walk the list without the lock.
    return m_vOutputs;
}

void GCaptureSession::startRunning()
{
    if (m_bRunning)
        return;
    m_bRunning = true;
    for (const auto& pInput : m_vInputs)
        startReader(pInput);
}

void GCaptureSession::stopRunning()
{
    m_bRunning = false;
    for (SReader& reader : m_vReaders)
        stopReader(reader);
    m_vReaders.clear();
}

void GCaptureSession::setPreviewView(const std::shared_ptr<GCapturePreviewView>& pView)
{
    std::lock_guard<std::mutex> lock(m_DeliveryLock);
    m_pPreview = pView;
}

std::shared_ptr<GCapturePreviewView> GCaptureSession::previewView() const
{
    std::lock_guard<std::mutex> lock(m_DeliveryLock);
    return m_pPreview;
}

void GCaptureSession::startReader(const std::shared_ptr<GCaptureDeviceInput>& pInput)
{
    // An earlier stop leaves the stream interrupted. This has to be undone before the new thread
    // begins to read.
    pInput->stream().ResumeAfterInterrupt();
    SReader& reader = m_vReaders.emplace_back();
    reader.m_pInput = pInput;
    reader.m_pStop = std::make_shared<SReaderStop>();
    GCaptureDeviceInput* pRaw = pInput.get();
    // The thread gets its own hold on the stop flag and no reference to the list entry, which
    // moves when the vector grows or shrinks. The raw input pointer stays valid because the entry
    // holds the input until the thread is joined.
    reader.m_Thread = std::thread([this, pRaw, pStop = reader.m_pStop] { readPictures(*pRaw, *pStop); });
}

void GCaptureSession::stopReader(SReader& reader)
{
    // The flag goes up before the interrupt, so the reader, woken from its read, sees a requested
    // stop and does not report a failed camera.
    reader.m_pStop->m_bStop = true;
    reader.m_pInput->stream().Interrupt();
    if (reader.m_Thread.joinable())
        reader.m_Thread.join();
}

void GCaptureSession::readPictures(GCaptureDeviceInput& input, const SReaderStop& stop)
{
    AVFrame* pFrame = av_frame_alloc();
    std::string sError = pFrame == nullptr ? "Out of memory reading the camera." : "";
    while (pFrame != nullptr && !stop.m_bStop)
    {
        bool bTimedOut = false;
        // The short time-out makes the loop look at the stop flag about once a second even when
        // the camera is silent. A pause of several seconds just means several rounds.
        if (!input.stream().ReadVideoFrame(kReadSliceSeconds, pFrame, &bTimedOut, &sError))
        {
            // A camera may pause; only its end or failure ends the reading.
            if (bTimedOut)
                continue;
            break;
        }
        // The picture holds its own references to the buffers, so the working frame can be emptied
        // and used again. If that fails for lack of memory, this picture is dropped and reading
        // goes on.
        std::shared_ptr<const GCaptureVideoFrame> pPicture =
            GCaptureVideoFrame::frameReferencing(pFrame, SteadySeconds());
        av_frame_unref(pFrame);
        if (pPicture != nullptr)
            deliver(pPicture);
    }
    av_frame_free(&pFrame);
    // A requested stop ends quietly; only a camera that ended by itself, or a failed allocation,
    // is reported to the outputs. The finished thread's entry stays listed until removeInput or
    // stopRunning joins it.
    if (stop.m_bStop)
        return;
    GUtils::Trace(L"The camera stopped delivering pictures: " +
                  GTextUtils::ConvertUTF8StringToUTF16WideString(sError));
    std::lock_guard<std::mutex> lock(m_DeliveryLock);
    for (const auto& pOutput : m_vOutputs)
        pOutput->captureOutputDidStopWithError(sError);
}

void GCaptureSession::deliver(const std::shared_ptr<const GCaptureVideoFrame>& pFrame)
{
    ++m_nFramesDecoded;
    // Readers of several cameras take turns here, so an output gets one call at a time. A slow
    // output therefore holds up every camera as well as removeOutput.
    std::lock_guard<std::mutex> lock(m_DeliveryLock);
    for (const auto& pOutput : m_vOutputs)
        pOutput->captureOutputDidOutputVideoFrame(pFrame);
    if (m_pPreview != nullptr)
        m_pPreview->takeFrame(pFrame);
}
