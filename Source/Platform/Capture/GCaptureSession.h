#pragma once

#include "Platform/Capture/GCaptureAudioInput.h"
#include "Platform/Capture/GCaptureDeviceInput.h"
#include "Platform/Capture/GCaptureOutput.h"
#include "Platform/Capture/SCaptureError.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class GCapturePreviewView;

// A capture session: camera inputs, sound inputs and outputs, and while it runs one reader thread per
// camera that decodes its pictures and hands each to every output and the newest to the preview view.
// The reader threads touch no toolkit or core object. Stopping, removing a camera or destroying the
// session stops and joins the reader first. Main thread only, but for the outputs' delivery calls.
class GCaptureSession
{
public:
    GCaptureSession();
    ~GCaptureSession();
    GCaptureSession(const GCaptureSession&) = delete;
    GCaptureSession& operator=(const GCaptureSession&) = delete;

    // False with the error for an input or output already in the session.
    bool addInput(const std::shared_ptr<GCaptureDeviceInput>& pInput, SCaptureError* pError);
    void removeInput(const std::shared_ptr<GCaptureDeviceInput>& pInput);
    bool addAudioInput(const std::shared_ptr<GCaptureAudioInput>& pInput, SCaptureError* pError);
    void removeAudioInput(const std::shared_ptr<GCaptureAudioInput>& pInput);
    bool addOutput(const std::shared_ptr<GCaptureOutput>& pOutput, SCaptureError* pError);
    // Once it returns, the output gets no further delivery.
    void removeOutput(const std::shared_ptr<GCaptureOutput>& pOutput);

    const std::vector<std::shared_ptr<GCaptureDeviceInput>>& inputs() const { return m_vInputs; }
    const std::vector<std::shared_ptr<GCaptureAudioInput>>& audioInputs() const { return m_vAudioInputs; }
    std::vector<std::shared_ptr<GCaptureOutput>> outputs() const;

    void startRunning();
    void stopRunning();
    bool isRunning() const { return m_bRunning; }

    // The view that shows the newest picture; set by the view itself.
    void setPreviewView(const std::shared_ptr<GCapturePreviewView>& pView);
    std::shared_ptr<GCapturePreviewView> previewView() const;

    // Pictures decoded since the session was made, for tests and the trace.
    uint64_t framesDecoded() const { return m_nFramesDecoded; }

private:
    // A reader's stop flag lives apart from the session's lists, so that its thread reads it unlocked.
    struct SReaderStop
    {
        std::atomic<bool> m_bStop{false};
    };
    struct SReader
    {
        std::shared_ptr<GCaptureDeviceInput> m_pInput;
        std::shared_ptr<SReaderStop> m_pStop;
        std::thread m_Thread;
    };

    void startReader(const std::shared_ptr<GCaptureDeviceInput>& pInput);
    void stopReader(SReader& reader);
    void readPictures(GCaptureDeviceInput& input, const SReaderStop& stop);
    void deliver(const std::shared_ptr<const GCaptureVideoFrame>& pFrame);

    std::vector<std::shared_ptr<GCaptureDeviceInput>> m_vInputs;
    std::vector<std::shared_ptr<GCaptureAudioInput>> m_vAudioInputs;
    std::vector<SReader> m_vReaders;
    bool m_bRunning = false;
    // Held while a picture is handed out, so that removing an output waits for a delivery under way.
    mutable std::mutex m_DeliveryLock;
    std::vector<std::shared_ptr<GCaptureOutput>> m_vOutputs;
    std::shared_ptr<GCapturePreviewView> m_pPreview;
    std::atomic<uint64_t> m_nFramesDecoded{0};
};
