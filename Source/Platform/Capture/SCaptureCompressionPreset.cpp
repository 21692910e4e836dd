/*
 * Holds the fixed table of compression presets and offers those whose encoder FFmpeg has. Both
 * lookups filter the table through Offered, which asks encoderIsInstalled; a probe, when set,
 * answers in FFmpeg's place.
 */
#include "Platform/Capture/SCaptureCompressionPreset.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/Capture/GCaptureDevice.h"

// FFmpeg's headers are plain C and do not declare C linkage themselves; without this block the
// linker would not find its functions.
extern "C"
{
#include <libavcodec/avcodec.h>
}

namespace
{
SCaptureCompressionPreset::EncoderProbe& InstalledProbe()
{
    // Created on first use and returned by reference, so setEncoderProbe replaces the very object
    // that encoderIsInstalled asks.
    static SCaptureCompressionPreset::EncoderProbe s_Probe;
    return s_Probe;
}

std::shared_ptr<const SCaptureCompressionPreset>
Row(const char* pID, const char* pMediaType, const char* pName, const char* pSummary, const char* pEncoder)
{
    return std::make_shared<const SCaptureCompressionPreset>(
        SCaptureCompressionPreset{pID, pMediaType, pName, pSummary, pEncoder});
}

bool Offered(const SCaptureCompressionPreset& preset)
{
    if (SCaptureCompressionPreset::encoderIsInstalled(preset.m_sEncoder))
        return true;
    GUtils::Trace(L"Compression preset " +
                  GTextUtils::ConvertUTF8StringToUTF16WideString(preset.m_sDisplayName) +
                  L" not offered: the installed FFmpeg has no encoder " +
                  GTextUtils::ConvertUTF8StringToUTF16WideString(preset.m_sEncoder) + L".");
    return false;
}
} // namespace

const std::vector<std::shared_ptr<const SCaptureCompressionPreset>>& SCaptureCompressionPreset::allPresets()
{
    // Built once, so each lookup hands out the same shared presets. The order here is the order in
    // which identifiers are listed.
    static const std::vector<std::shared_ptr<const SCaptureCompressionPreset>> s_Table = {
        Row(kCaptureDefaultVideoPresetID, kCaptureMediaTypeVideo, "H.264", "H.264, at the requested size",
            "libx264"),
        Row("MotionJPEGVideo", kCaptureMediaTypeVideo, "Motion JPEG", "Motion JPEG, at the requested size",
            "mjpeg"),
        Row(kCaptureDefaultAudioPresetID, kCaptureMediaTypeSound, "AAC", "AAC, 128 kbit/s", "aac"),
        Row("LinearPCMAudio", kCaptureMediaTypeSound, "Linear PCM", "Linear PCM, 16 bit", "pcm_s16le"),
    };
    return s_Table;
}

std::vector<std::string>
SCaptureCompressionPreset::compressionOptionsIdentifiersForMediaType(const std::string& sMediaType)
{
    // Stays empty for an unknown media type. Without libx264, video yields just "MotionJPEGVideo".
    std::vector<std::string> vIdentifiers;
    for (const auto& pPreset : allPresets())
        if (pPreset->m_sMediaType == sMediaType && Offered(*pPreset))
            vIdentifiers.push_back(pPreset->m_sIdentifier);
    return vIdentifiers;
}

// Null means either an unknown identifier or a known preset whose encoder is absent; the second
// case is also traced.
std::shared_ptr<const SCaptureCompressionPreset>
SCaptureCompressionPreset::compressionOptionsWithIdentifier(const std::string& sIdentifier)
{
    for (const auto& pPreset : allPresets())
        if (pPreset->m_sIdentifier == sIdentifier)
            return Offered(*pPreset) ? pPreset : nullptr;
    return nullptr;
}

bool SCaptureCompressionPreset::encoderIsInstalled(const std::string& sEncoder)
{
    if (InstalledProbe())
        return InstalledProbe()(sEncoder);
    // Looks for the encoder's name, not the codec's: "libx264" rather than "h264".
    return avcodec_find_encoder_by_name(sEncoder.c_str()) != nullptr;
}

void SCaptureCompressionPreset::setEncoderProbe(EncoderProbe probe)
{
    // An empty probe brings back the FFmpeg lookup.
    InstalledProbe() = std::move(probe);
}
