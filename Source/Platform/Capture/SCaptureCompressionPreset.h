#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The presets offered by default: the first of each media type in the table.
inline constexpr const char* kCaptureDefaultVideoPresetID = "H264Video";
inline constexpr const char* kCaptureDefaultAudioPresetID = "AACAudio";

// A compression preset of a captured movie's video or sound: our own table, each row naming the libavcodec
// encoder that records it. A row whose encoder the installed FFmpeg lacks is not offered.
struct SCaptureCompressionPreset
{
    std::string m_sIdentifier;
    // kCaptureMediaTypeVideo or kCaptureMediaTypeSound.
    std::string m_sMediaType;
    // UTF-8, shown in the menus and matched by the window.
    std::string m_sDisplayName;
    std::string m_sSummary;
    std::string m_sEncoder;

    const std::string& localizedDisplayName() const { return m_sDisplayName; }
    const std::string& localizedCompressionOptionsSummary() const { return m_sSummary; }

    // The identifiers offered for the media type, in table order; each left out is traced.
    static std::vector<std::string> compressionOptionsIdentifiersForMediaType(const std::string& sMediaType);
    // The offered preset of that identifier, or null.
    static std::shared_ptr<const SCaptureCompressionPreset>
    compressionOptionsWithIdentifier(const std::string& sIdentifier);
    // Every row of the table, offered or not.
    static const std::vector<std::shared_ptr<const SCaptureCompressionPreset>>& allPresets();

    // Whether libavcodec has an encoder of that name; tests put a probe of their own in its place (empty
    // brings back FFmpeg's). Main thread only.
    using EncoderProbe = std::function<bool(const std::string& sEncoder)>;
    static bool encoderIsInstalled(const std::string& sEncoder);
    static void setEncoderProbe(EncoderProbe probe);
};
