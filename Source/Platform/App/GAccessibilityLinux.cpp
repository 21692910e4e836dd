#include "App/GAccessibility.h"

#include "Base/GUtils.h"
#include "Platform/Audio/GSoundSink.h"
#include "Platform/Audio/GToneRenderer.h"

#include <gio/gio.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Bodies hand the sink at most this much at a time, so that a stop is seen at once.
constexpr double kPieceMs = 20.0;
// An audio graph's step.
constexpr double kStepMs = 50.0;

SSoundFormat FormatOf(const GAccessibility& object)
{
    SSoundFormat format;
    format.m_nSampleRate = static_cast<int32_t>(object.GetSampleRate());
    format.m_nChannels = object.m_nChannels;
    format.m_nBytesPerSample = object.m_nBytesPerSample;
    return format;
}

// A sink that plays, or null: a refused format or a missing device is traced once per object.
std::unique_ptr<GSoundSink> OpenSink(GAccessibility* pObject, const SSoundFormat& format)
{
    auto trace = [pObject](const wchar_t* pText)
    {
        if (pObject == nullptr || !pObject->m_bSilenceTraced.exchange(true))
            GUtils::Trace(pText, __FILE__, "OpenSink", __LINE__);
    };
    if (!GToneRenderer::IsSupported(format))
    {
        trace(L"Sound format refused: 1, 2 or 4 bytes per sample");
        return nullptr;
    }
    std::unique_ptr<GSoundSink> pSink = GSoundSink::Create();
    if (pSink == nullptr || !pSink->Open(format))
    {
        trace(L"No sound device: the sound stays silent");
        return nullptr;
    }
    return pSink;
}

// Without a sink the body keeps time silently until it is stopped.
void WaitSilently(const GAccessibility& object, double fMilliseconds)
{
    if (!object.m_bStopTone)
        GUtils::OSSleep(static_cast<uint64_t>(fMilliseconds));
}

struct SSoundSegment
{
    double m_fFrequencyHz;
    double m_fMilliseconds;
};

// Each effect is a short pattern of tones and rests.
std::vector<SSoundSegment> PatternOf(ESound eSound)
{
    switch (eSound)
    {
    case eSoundAlarm:
        return {{880, 100}, {0, 40}, {880, 100}, {0, 40}, {880, 100}};
    case eSoundApplause:
        return {{523, 60}, {659, 60}, {784, 60}, {1047, 120}};
    case eSoundBabyCry:
        return {{700, 160}, {600, 200}};
    case eSoundClick:
        return {{2000, 10}};
    case eSoundChime:
        return {{1047, 150}, {784, 250}};
    case eSoundBark:
        return {{300, 80}, {0, 40}, {250, 80}};
    case eSoundCashTill:
        return {{1568, 80}, {2093, 160}};
    }
    return {};
}

void PlaySegments(GAccessibility* pObject, const std::vector<SSoundSegment>& vSegments,
                  const SSoundFormat& format)
{
    std::unique_ptr<GSoundSink> pSink = OpenSink(pObject, format);
    if (pSink == nullptr)
        return;
    GToneRenderer renderer(format);
    std::vector<uint8_t> vBytes;
    for (const SSoundSegment& segment : vSegments)
        renderer.Render({SToneVoice{segment.m_fFrequencyHz, false}}, 1.0,
                        renderer.FramesForMilliseconds(segment.m_fMilliseconds), &vBytes);
    pSink->Write(vBytes.data(), vBytes.size());
    pSink->Drain();
}
} // namespace

int64_t GAccessibility::OSPlayTone(void* pObject)
{
    auto* pThis = static_cast<GAccessibility*>(pObject);
    const SSoundFormat format = FormatOf(*pThis);
    std::unique_ptr<GSoundSink> pSink = OpenSink(pThis, format);
    GToneRenderer renderer(format);
    // The main thread rebuilds the channel list only after this body has ended.
    const std::size_t nChannels = pThis->m_ToneFrequencies.size();
    std::vector<SToneVoice> vVoices(nChannels);
    double fVolume = 1.0;
    std::vector<uint8_t> vBytes;
    while (!pThis->m_bStopTone)
    {
        if (pSink == nullptr)
        {
            WaitSilently(*pThis, kPieceMs);
            continue;
        }
        // A read that misses the lock keeps the value of the last piece.
        for (std::size_t nChannel = 0; nChannel < nChannels; ++nChannel)
            pThis->GetFrequencyHz(static_cast<unsigned long>(nChannel), &vVoices[nChannel].m_fFrequencyHz);
        pThis->GetVolume(&fVolume);
        vBytes.clear();
        renderer.Render(vVoices, fVolume, renderer.FramesForMilliseconds(kPieceMs), &vBytes);
        if (!pSink->Write(vBytes.data(), vBytes.size()))
            pSink.reset();
    }
    return 0;
}

int64_t GAccessibility::OSAudioTrace(void* pObject)
{
    auto* pThis = static_cast<GAccessibility*>(pObject);
    const SSoundFormat format = FormatOf(*pThis);
    std::unique_ptr<GSoundSink> pSink = OpenSink(pThis, format);
    GToneRenderer renderer(format);
    std::size_t nSteps = 0;
    for (const STraceAudio& trace : pThis->m_AudioTraces)
        nSteps = std::max(nSteps, trace.m_FreqPops.size());
    double fVolume = 1.0;
    std::vector<SToneVoice> vVoices(pThis->m_AudioTraces.size());
    std::vector<uint8_t> vBytes;
    for (std::size_t nStep = 0; nStep < nSteps && !pThis->m_bStopTone; ++nStep)
    {
        // The records play together, one voice each, step by step; a record that has ended is silent.
        for (std::size_t nVoice = 0; nVoice < vVoices.size(); ++nVoice)
        {
            const std::vector<SFreqPop>& vPops = pThis->m_AudioTraces[nVoice].m_FreqPops;
            vVoices[nVoice] = nStep < vPops.size()
                                  ? SToneVoice{vPops[nStep].m_fFrequencyHz, vPops[nStep].m_bPop}
                                  : SToneVoice{};
        }
        pThis->GetVolume(&fVolume);
        for (double fDone = 0.0; fDone < kStepMs && !pThis->m_bStopTone; fDone += kPieceMs)
        {
            const double fPiece = std::min(kPieceMs, kStepMs - fDone);
            if (pSink == nullptr)
            {
                WaitSilently(*pThis, fPiece);
                continue;
            }
            vBytes.clear();
            renderer.Render(vVoices, fVolume, renderer.FramesForMilliseconds(fPiece), &vBytes);
            if (!pSink->Write(vBytes.data(), vBytes.size()))
                pSink.reset();
            // The pop belongs to the start of the step only.
            for (SToneVoice& voice : vVoices)
                voice.m_bPop = false;
        }
    }
    if (pSink != nullptr && !pThis->m_bStopTone)
        pSink->Drain();
    return 0;
}

void GAccessibility::OSBeep(unsigned long nFrequencyHz, unsigned long nMilliseconds)
{
    SSoundFormat format;
    PlaySegments(nullptr, {{static_cast<double>(nFrequencyHz), static_cast<double>(nMilliseconds)}}, format);
}

void GAccessibility::OSPlaySound(ESound eSound)
{
    PlaySegments(this, PatternOf(eSound), FormatOf(*this));
}

bool GAccessibility::OSIsScreenReaderOn()
{
    // Looked up first: creating settings of a schema that is not installed would end the program.
    GSettingsSchemaSource* pSource = g_settings_schema_source_get_default();
    if (pSource == nullptr)
        return false;
    GSettingsSchema* pSchema =
        g_settings_schema_source_lookup(pSource, "org.gnome.desktop.a11y.applications", TRUE);
    if (pSchema == nullptr)
        return false;
    bool bOn = false;
    if (g_settings_schema_has_key(pSchema, "screen-reader-enabled"))
    {
        GSettings* pSettings = g_settings_new_full(pSchema, nullptr, nullptr);
        bOn = g_settings_get_boolean(pSettings, "screen-reader-enabled") != FALSE;
        g_object_unref(pSettings);
    }
    g_settings_schema_unref(pSchema);
    return bOn;
}
