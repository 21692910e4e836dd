/*
 * Turns the voices of an audio graph step into sample bytes in the sink's format. Render sums the
 * voices for each frame, scales the sum and has AppendSample write it once per channel. m_Phases
 * carries each voice's place in its sine over to the next call by index, so voices must keep their
 * order between calls.
 */
#include "Platform/Audio/GToneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

GToneRenderer::GToneRenderer(const SSoundFormat& format) : m_Format(format)
{
}

bool GToneRenderer::IsSupported(const SSoundFormat& format)
{
    const bool bBytes =
        format.m_nBytesPerSample == 1 || format.m_nBytesPerSample == 2 || format.m_nBytesPerSample == 4;
    return bBytes && format.m_nSampleRate > 0 && format.m_nChannels > 0 && format.m_nChannels <= 32;
}

std::size_t GToneRenderer::FramesForMilliseconds(double fMilliseconds) const
{
    // Rounds to the nearest frame: 2 ms at 22050 Hz is 44.1, so 44 frames.
    return static_cast<std::size_t>(std::llround(fMilliseconds * m_Format.m_nSampleRate / 1000.0));
}

void GToneRenderer::AppendSample(double fValue, std::vector<uint8_t>* pOut) const
{
    const double fClamped = std::clamp(fValue, -1.0, 1.0);
    switch (m_Format.m_nBytesPerSample)
    {
    case 1:
        // Unsigned samples rest at 128, so -1, 0 and 1 become 1, 128 and 255.
        pOut->push_back(static_cast<uint8_t>(std::lround(128.0 + fClamped * 127.0)));
        break;
    case 2:
    {
        // 0.5 becomes 16384, or 0x4000, written as 0x00 and then 0x40.
        const auto nValue = static_cast<int16_t>(std::lround(fClamped * 32767.0));
        const auto nBits = static_cast<uint16_t>(nValue);
        pOut->push_back(static_cast<uint8_t>(nBits & 0xFF));
        pOut->push_back(static_cast<uint8_t>(nBits >> 8));
        break;
    }
    default:
    {
        const auto nValue = static_cast<int32_t>(std::llround(fClamped * 2147483647.0));
        const auto nBits = static_cast<uint32_t>(nValue);
        for (int nShift = 0; nShift < 32; nShift += 8)
            pOut->push_back(static_cast<uint8_t>((nBits >> nShift) & 0xFF));
        break;
    }
    }
}

void GToneRenderer::Render(const std::vector<SToneVoice>& vVoices, double fVolume, std::size_t nFrames,
                           std::vector<uint8_t>* pOut)
{
    // The list only grows, so a voice that is absent for one call later resumes from its old
    // phase.
    if (m_Phases.size() < vVoices.size())
        m_Phases.resize(vVoices.size(), 0.0);
    const double fRate = m_Format.m_nSampleRate;
    // Silent voices count in the divisor too: two voices at volume 0.5 give a scale of 0.25,
    // whether or not both sound.
    const double fScale =
        std::clamp(fVolume, 0.0, 1.0) / static_cast<double>(std::max<std::size_t>(vVoices.size(), 1));
    const std::size_t nPopFrames = FramesForMilliseconds(kPopMilliseconds);
    pOut->reserve(pOut->size() + nFrames * m_Format.m_nChannels * m_Format.m_nBytesPerSample);
    for (std::size_t nFrame = 0; nFrame < nFrames; ++nFrame)
    {
        double fSum = 0.0;
        for (std::size_t nVoice = 0; nVoice < vVoices.size(); ++nVoice)
        {
            const SToneVoice& voice = vVoices[nVoice];
            // At a rate so low that the pop rounds to 0 frames this is never true, which also
            // keeps the division below from dividing by zero.
            if (voice.m_bPop && nFrame < nPopFrames)
            {
                // A click: a full-scale edge that decays over the pop's frames.
                fSum += 1.0 - static_cast<double>(nFrame) / static_cast<double>(nPopFrames);
                continue;
            }
            if (!std::isfinite(voice.m_fFrequencyHz) || voice.m_fFrequencyHz <= 0.0)
                continue;
            fSum += std::sin(m_Phases[nVoice]);
            // Wrapping at 2 pi keeps the phase small, so a long tone loses no precision.
            m_Phases[nVoice] =
                std::fmod(m_Phases[nVoice] + 2.0 * std::numbers::pi * voice.m_fFrequencyHz / fRate,
                          2.0 * std::numbers::pi);
        }
        const double fValue = fSum * fScale;
        for (int32_t nChannel = 0; nChannel < m_Format.m_nChannels; ++nChannel)
            AppendSample(fValue, pOut);
    }
}
