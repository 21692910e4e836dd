// The spectrometer's options, its preferences entry and its document element (172).
#include "Spectrometers/ZIDISpectrometerSource.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Objects/StBroadcastHold.h"

#include <cmath>

// Fills, saves and restores a spectrometer's settings. SetDefaults asks a given source for its
// model's values, or takes general ones from the resource strings when there is none.
// WriteToVODEStream puts the base class's elements and then six settings into the document, and
// ProcessTag takes the same six tags back one at a time, passing other tags to the base class.
// Those two must change together, or a setting is written that does not come back into its own
// member. SetPrefs stores an empty entry.
void SSpectrometerOpts::SetDefaults(const ZIDISpectrometerSource* pSource)
{
    if (pSource != nullptr)
    {
        // The model getters read the device: a copy's answers are the source's.
        auto* p = const_cast<ZIDISpectrometerSource*>(pSource);
        m_nBoxcar = p->GetDefaultBoxCar();
        m_nAverage = p->GetDefaultNumScans();
        m_dWavelengthMin = p->GetDefaultWaveLengthMin();
        m_dWavelengthMax = p->GetDefaultWaveLengthMax();
        return;
    }
    m_nBoxcar = static_cast<int32_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SPECTROMETER_DEFAULTBOXCAR", 0));
    m_nAverage = static_cast<int32_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_OCEANOPTICS_DEFAULTNUMSCANS", 10));
    m_dWavelengthMin =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_OCEANOPTICS_DEFAULTWAVELENGTHRANGEMIN", 380);
    m_dWavelengthMax =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_OCEANOPTICS_DEFAULTWAVELENGTHRANGEMAX", 950);
}

// Transmittance answers with the absorbance ID, so the two channels count as one mode. Other
// channels answer with their own ID.
int32_t ZIDISpectrometerSource::GetModeIDForCurrentMode() const
{
    return m_eActiveChannel == kSpecChannelTransmittance ? kSpecChannelAbsorbance : m_eActiveChannel;
}

void ZIDISpectrometerSource::SetPrefs()
{
    GPreferences* pPrefs = GetAppPrefs();
    if (!GUtils::AssertPreamble(pPrefs != nullptr, __FILE__, __func__, __LINE__, L"No preferences"))
        return;
    // Nothing is kept: a device opened later starts from its model's defaults. A device just closed has
    // given up its serial number; the port still names it.
    pPrefs->SetSpectrometerPref(m_sSerialNumber.empty() ? m_PortRef.m_sLocation : m_sSerialNumber,
                                cppstring());
}

void ZIDISpectrometerSource::WriteToVODEStream(std::wostream* pOut)
{
    if (!GUtils::AssertPreamble(pOut != nullptr, __FILE__, __func__, __LINE__, L"No stream"))
        return;
    // The base class's elements go first, then this class's own.
    ZIDISource::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagRUDOceanOpticsDSF, m_nSampleTime);
    GFileIO::WriteValueElement(pOut, kTagRUDOceanOpticsBoxcar, m_nBoxcar);
    GFileIO::WriteValueElement(pOut, kTagRUDOceanOpticsAverage, m_nAverage);
    GFileIO::WriteValueElement(pOut, kTagRUDOceanOpticsWavelengthRangeMin, m_dWavelengthMin);
    GFileIO::WriteValueElement(pOut, kTagRUDOceanOpticsWavelengthRangeMax, m_dWavelengthMax);
    GFileIO::WriteValueElement(pOut, kTagRUDSpectrometerWavelengthSampleMode, m_nWavelengthSampleMode);
}

bool ZIDISpectrometerSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Held until the method returns, so it covers the setters called below.
    StBroadcastHold hold(this);
    // The range test relies on the order of the enum: the six tags must stay together, with the
    // DSF tag first and the sample mode tag last. A tag added between them would pass this test
    // and, without a case of its own, land in the default branch as a sample mode.
    if (eTag < kTagRUDOceanOpticsDSF || eTag > kTagRUDSpectrometerWavelengthSampleMode)
        return ZIDISource::ProcessTag(reader, eTag);
    const cppstring sContent = reader.GetTagContent(eTag);
    const double fValue = GTextUtils::CPPStringToReal(sContent);
    // A setting that is no number keeps the value it has.
    double fChecked = 0.0;
    if (!GTextUtils::IsEnglishStringRealNumber(sContent, &fChecked) || !std::isfinite(fChecked))
    {
        GUtils::Trace(L"Spectrometer setting ignored, not a number: " + sContent, __FILE__, __func__,
                      __LINE__);
        // True although nothing was stored: the tag belongs to this class, so it counts as handled
        // and does not go to the base class.
        return true;
    }
    const auto nValue = static_cast<int32_t>(GTextUtils::CPPStringToLong(sContent));
    switch (eTag)
    {
    case kTagRUDOceanOpticsDSF:
        // The sample time and the average go through their setters; the other settings are
        // assigned directly.
        SetSampleTime(nValue);
        break;
    case kTagRUDOceanOpticsBoxcar:
        m_nBoxcar = nValue;
        break;
    case kTagRUDOceanOpticsAverage:
        SetAverage(nValue);
        break;
    case kTagRUDOceanOpticsWavelengthRangeMin:
        m_dWavelengthMin = fValue;
        break;
    case kTagRUDOceanOpticsWavelengthRangeMax:
        m_dWavelengthMax = fValue;
        break;
    default:
        m_nWavelengthSampleMode = nValue;
        break;
    }
    return true;
}
