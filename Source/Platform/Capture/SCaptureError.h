#pragma once

#include <string>

// The one error domain of the capture operations and the camera capture window.
inline constexpr const char* kCaptureErrorDomain = "org.tallyscope.VideoCapture";

// A capture was asked for while no video input is configured.
inline constexpr int kCaptureErrorNoVideoInput = -1;
// A pre-roll was asked for while the operation is neither idle nor failed.
inline constexpr int kCaptureErrorPreRollRefused = -2;
// Errors of the platform's own steps (device, encoder, file) carry this code with their description.
inline constexpr int kCaptureErrorPlatform = 1;

// An error of the capture layer: domain, code and, when there is one, the localized description (UTF-8).
struct SCaptureError
{
    std::string m_sDomain = kCaptureErrorDomain;
    int m_nCode = 0;
    std::string m_sDescription;

    static SCaptureError WithCode(int nCode, std::string sDescription = {})
    {
        return SCaptureError{kCaptureErrorDomain, nCode, std::move(sDescription)};
    }
    static SCaptureError Platform(std::string sDescription)
    {
        return WithCode(kCaptureErrorPlatform, std::move(sDescription));
    }
    bool operator==(const SCaptureError&) const = default;
};
