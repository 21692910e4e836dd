#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A capture's frame size in pixels.
struct VideoSize
{
    uint16_t width = 0;
    uint16_t height = 0;
};

// The current camera's size, published by the camera capture window before it runs the capture options,
// so that their estimate has a size to work on. Main thread only.
extern VideoSize g_KludgyVideoSizeHackHackHack;

// The capture settings the capture logic and the options dialog ask: it lists no devices, sizes or
// compressors; it reports a frame rate of 30 and the published camera size.
class VideoConfiguration
{
public:
    explicit VideoConfiguration(bool bFlag) : m_bFlag(bFlag) {}

    bool CurrentDeviceSupportsScaling() const { return false; }
    bool GetVideoCaptureDevices(std::vector<std::wstring>& vNames) const;
    bool SetCurrentVideoCaptureDevice(const std::wstring& sName, VideoSize size);
    bool GetCurrentVideoCaptureDevice(std::wstring& sName, VideoSize& size) const;
    bool GetNativeCameraVideoSizes(const std::wstring& sName, std::vector<VideoSize>& vSizes) const;
    bool GetAudioCaptureDevices(std::vector<std::wstring>& vNames) const;
    bool SetCurrentAudioCaptureDevice(const std::wstring& sName);
    bool GetCurrentAudioCaptureDevice(std::wstring& sName) const;
    bool GetVideoCompressors(std::vector<std::wstring>& vNames) const;
    bool SetCurrentVideoCompressor(const std::wstring& sName);
    bool GetCurrentVideoCompressor(std::wstring& sName) const;
    bool SetCurrentCaptureFrameRate(int64_t nRate);
    bool GetCurrentCaptureFrameRate(int64_t& nRate) const;
    bool CompressorType2Name(uint32_t nType, std::wstring& sName) const;
    bool CompressorName2Type(const std::wstring& sName, uint32_t& nType) const;
    bool Update() { return true; }
    bool Flag() const { return m_bFlag; }

private:
    std::wstring m_sCurrentVideoDevice;
    bool m_bFlag;
    std::wstring m_sCurrentSoundDevice;
    std::wstring m_sCurrentCompressor;
    int64_t m_nFrameRate = 30;
};
