/*
 * Answers the capture settings queries with no device behind them. The list and compressor lookups
 * return false and leave the caller's output as it was, the setters ignore their arguments, and
 * the getters copy stored fields. A value that is set is therefore not the one read back
 * afterwards.
 */
#include "Video/VideoConfiguration.h"

VideoSize g_KludgyVideoSizeHackHackHack;

bool VideoConfiguration::GetVideoCaptureDevices(std::vector<std::wstring>&) const
{
    return false;
}

bool VideoConfiguration::SetCurrentVideoCaptureDevice(const std::wstring&, VideoSize)
{
    return true;
}

bool VideoConfiguration::GetCurrentVideoCaptureDevice(std::wstring& sName, VideoSize& size) const
{
    sName = m_sCurrentVideoDevice;
    // The size comes from the global, not from the last device set, and is 0 by 0 until something
    // publishes one.
    size = g_KludgyVideoSizeHackHackHack;
    return true;
}

bool VideoConfiguration::GetNativeCameraVideoSizes(const std::wstring&, std::vector<VideoSize>&) const
{
    return false;
}

bool VideoConfiguration::GetAudioCaptureDevices(std::vector<std::wstring>&) const
{
    return false;
}

bool VideoConfiguration::SetCurrentAudioCaptureDevice(const std::wstring&)
{
    // Refuses the choice, whereas the video device, compressor and frame rate setters report
    // success.
    return false;
}

bool VideoConfiguration::GetCurrentAudioCaptureDevice(std::wstring& sName) const
{
    sName = m_sCurrentSoundDevice;
    return true;
}

bool VideoConfiguration::GetVideoCompressors(std::vector<std::wstring>&) const
{
    return false;
}

bool VideoConfiguration::SetCurrentVideoCompressor(const std::wstring&)
{
    return true;
}

bool VideoConfiguration::GetCurrentVideoCompressor(std::wstring& sName) const
{
    sName = m_sCurrentCompressor;
    return true;
}

bool VideoConfiguration::SetCurrentCaptureFrameRate(int64_t)
{
    return true;
}

bool VideoConfiguration::GetCurrentCaptureFrameRate(int64_t& nRate) const
{
    // Stays 30 even after a call that sets 60.
    nRate = m_nFrameRate;
    return true;
}

bool VideoConfiguration::CompressorType2Name(uint32_t, std::wstring&) const
{
    return false;
}

bool VideoConfiguration::CompressorName2Type(const std::wstring&, uint32_t&) const
{
    return false;
}
