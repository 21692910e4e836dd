// The texts by which people see a sensor. Every word comes from the resource strings: a template whose
// placeholders (the texts of other keys) are filled in a fixed order.
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <locale>
#include <sstream>

namespace
{
// Templates, labels and the placeholders themselves are all fetched this way, so a key is never
// itself the text searched for in a template.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Rewrites the template in place. The next Fill searches the result, including values already put
// in, so a value that contained a later placeholder's text would be filled as well.
void Fill(cppstring& sTemplate, const wchar_t* pPlaceholderKey, const cppstring& sValue)
{
    sTemplate = GTextUtils::StringReplace(sTemplate, Text(pPlaceholderKey), sValue, cppstring(), cppstring());
}

// The one place that sets the 4 used for rates, uncertainty and current, so these figures stay
// alike.
cppstring Rounded(double fValue)
{
    return GTextUtils::RealToDisplayCPPString(fValue, 4);
}

// Joins three bytes with the lowest first: 1, 2, 3 gives 1 + 2 * 256 + 3 * 65536 = 197121. Each
// byte is widened before its shift, and the largest result is 16777215.
uint32_t SerialNumber(const GSensorDDSRec& record)
{
    return static_cast<uint32_t>(record.SerialNum[0]) | static_cast<uint32_t>(record.SerialNum[1]) << 8 |
           static_cast<uint32_t>(record.SerialNum[2]) << 16;
}

// One line of the advanced text: label, value, carriage return.
class InfoLines
{
public:
    // A new stream takes the program's global locale, which may group digits or use a decimal
    // comma. The classic locale keeps 1234567 and 0.5 in that form on every system.
    InfoLines() { m_Out.imbue(std::locale::classic()); }

    template <typename T> void Add(const wchar_t* pLabelKey, const T& value)
    {
        m_Out << Text(pLabelKey) << value << L'\r';
    }
    // The unsigned parameter gives byte and 16-bit fields one numeric type before they reach the
    // stream, so they print as decimal numbers.
    void AddByte(const wchar_t* pLabelKey, unsigned nValue) { Add(pLabelKey, nValue); }
    // For lines that hold several labels and values, which Add cannot write because it ends the
    // line after one value.
    std::wostringstream& Out() { return m_Out; }

private:
    std::wostringstream m_Out;
};
} // namespace

// Draws on three places: the catalogue or the sensor's own record for typical figures, the sensor
// object for column and auto-ID, and the DDS record for what belongs to the single unit. A value
// that is missing is replaced by a text, so its placeholder does not stay visible.
cppstring ZIDISensor::GetSensorInfoText() const
{
    cppstring sText = Text(L"IDSX_SENSOR_INFO_TEXT");
    const cppstring sNA = Text(L"IDSX_NOT_APPLICABLE");
    ZUZESensorRecord catalogue;
    // The catalogue is not asked about an unknown sensor. If the lookup fails, catalogue is left
    // as constructed and the reference below binds to m_SensorRecord instead.
    const bool bFromCatalogue =
        !m_SensorRecord.Unknown && ZIDISensorMap::FindSensorRecordByIDName(m_SensorRecord.IDName, &catalogue);
    const ZUZESensorRecord& r = bFromCatalogue ? catalogue : m_SensorRecord;

    // Only the first match is named. The cast gives null both for a null object and for one that
    // is not a column, so either case ends in the not-applicable text.
    const GColumn* pColumn =
        m_vColumnMatches.empty()
            ? nullptr
            : dynamic_cast<const GColumn*>(GetStdObjectPtr(m_vColumnMatches.front().m_nColumnID));
    Fill(sText, L"IDSX_SENSOR_INFO_COLUMN", pColumn != nullptr ? pColumn->GetName() : sNA);
    // The count is taken from the sensor's own record, even when r refers to the catalogue.
    Fill(sText, L"IDSX_SENSOR_INFO_AUTOID",
         m_SensorRecord.NumAutoIDs > 0 ? GTextUtils::LongToCPPString(GetCurrentAutoIDValue()) : sNA);
    // Delta is a period and the text shows a rate: 0.05 becomes 20. A Delta of zero or less is
    // never divided by and leaves the rate at 0, which the next line shows as not applicable.
    const double fRate = r.Delta > 0.0 ? 1.0 / r.Delta : 0.0;
    Fill(sText, L"IDSX_SENSOR_INFO_TYPICAL_RATE", fRate != 0.0 ? Rounded(fRate) : sNA);
    const double fMaxRate = r.MaxDelta > 0.0 ? 1.0 / r.MaxDelta : 0.0;
    // A maximum below the typical rate is not shown: Delta 0.05 gives 20 and MaxDelta 0.1 gives
    // 10, so the text says not applicable.
    Fill(sText, L"IDSX_SENSOR_INFO_MAXRATE", fMaxRate >= fRate ? Rounded(fMaxRate) : sNA);
    // The unit is joined to the number here rather than kept in the template, so that it does not
    // follow the not-applicable text.
    Fill(sText, L"IDSX_SENSOR_INFO_HARDWARE_UNCERTAINTY",
         r.Uncertainty > 0.0
             ? cppstring(Rounded(r.Uncertainty) + Text(L"IDSX_SENSOR_INFO_HARDWARE_UNCERTAINTY_UNITS"))
             : sNA);
    Fill(sText, L"IDSX_SENSOR_INFO_AVE_CUR",
         r.AvgCurrent > 0.0 ? cppstring(Rounded(r.AvgCurrent) + Text(L"IDSX_SENSOR_INFO_AVE_CUR_UNITS"))
                            : sNA);
    // From here on the values come from the DDS record, which is read only while m_bDDSValid is
    // set.
    Fill(sText, L"IDSX_SENSOR_INFO_SERIAL_NUMBER",
         m_bDDSValid ? GTextUtils::LongToCPPString(SerialNumber(m_DDSRecord)) : sNA);
    Fill(sText, L"IDSX_SENSOR_INFO_LOT_CODE_WW",
         m_bDDSValid ? GTextUtils::ByteToBCDCPPString(m_DDSRecord.LotCodeWW) : sNA);
    // Falls back to IDSX_BLANK because the other half of the lot code already supplies the
    // not-applicable text.
    Fill(sText, L"IDSX_SENSOR_INFO_LOT_CODE_YY",
         m_bDDSValid ? GTextUtils::ByteToBCDCPPString(m_DDSRecord.LotCodeYY) : Text(L"IDSX_BLANK"));
    Fill(sText, L"IDSX_SENSOR_INFO_MF_ID",
         m_bDDSValid ? GTextUtils::LongToCPPString(m_DDSRecord.ManufacturerID) : sNA);
    return sText;
}

// Lists the DDS record field by field in a fixed order, then one line for each calibration page.
// Without a valid record the result is empty, not a list of placeholders.
cppstring ZIDISensor::GetAdvancedSensorInfoText() const
{
    if (!m_bDDSValid)
        return cppstring();
    const GSensorDDSRec& d = m_DDSRecord;
    InfoLines lines;
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_DDS_MEMORY_MAP_VERSION", d.MemMapVersion);
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_PRODUCT_ID", d.SensorNumber);
    lines.Add(L"IDSX_SMART_SENSOR_PARM_SERIAL_NUM", SerialNumber(d));
    lines.Add(L"IDSX_SMART_SENSOR_PARM_LOT_CODE", GTextUtils::ByteToBCDCPPString(d.LotCodeWW) +
                                                      Text(L"IDSX_SPACE") +
                                                      GTextUtils::ByteToBCDCPPString(d.LotCodeYY));
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_MFR_ID", d.ManufacturerID);
    // The array's size is passed along as the limit for reading. The sizeof works only while the
    // field is a true array; for a pointer it would give the pointer's size.
    lines.Add(L"IDSX_SMART_SENSOR_PARM_LONG_NAME",
              GTextUtils::OddCharArrayToCPPString(d.SensorLongName, sizeof(d.SensorLongName)));
    lines.Add(L"IDSX_SMART_SENSOR_PARM_SHORT_NAME",
              GTextUtils::OddCharArrayToCPPString(d.SensorShortName, sizeof(d.SensorShortName)));
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_UNCERTAINTY", d.Uncertainty);
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_NUM_SIG_FIGS", d.SignificantFigures);
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_PRECISION", d.Precision);
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_AVERAGE_CURRENT", d.CurrentRequirement);
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_AVERAGING", d.Averaging);
    // The cast yields a temporary, so Add's reference parameter binds to that and not to the
    // record's own field.
    lines.Add(L"IDSX_SMART_SENSOR_PARM_MIN_SAMPLE_PERIOD", static_cast<float>(d.MinSamplePeriod));
    lines.Add(L"IDSX_SMART_SENSOR_PARM_TYPICAL_SAMPLE_PERIOD", static_cast<float>(d.TypSamplePeriod));
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_NUM_SAMPLES", static_cast<uint16_t>(d.TypNumberofSamples));
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_WARM_UP_TIME", static_cast<uint16_t>(d.WarmUpTime));
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_EXPERIMENT_TYPE", d.ExperimentType);
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_INTERFACE_OP", d.OperationType);
    // Goes through int because the value can be negative: AddByte would turn -1 into 4294967295.
    lines.Add(L"IDSX_SMART_SENSOR_PARM_EQUATION_TYPE", static_cast<int>(d.CalibrationEquation));
    lines.Add(L"IDSX_SMART_SENSOR_PARM_Y_MINIMUM", static_cast<float>(d.YminValue));
    lines.Add(L"IDSX_SMART_SENSOR_PARM_Y_MAXIMUM", static_cast<float>(d.YmaxValue));
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_NUM_TICKS", d.Yscale);
    // The field holds the index of the last page, counted from 0, so 2 means three pages. It is
    // widened before the addition, so 255 gives 256 and does not wrap.
    lines.Add(L"IDSX_SMART_SENSOR_PARM_NUM_VALID_CALIB_PAGES", static_cast<unsigned>(d.LastValidCalPage) + 1);
    lines.AddByte(L"IDSX_SMART_SENSOR_PARM_ACTIVE_CALIB_PAGE_INDEX", d.ActiveCalPage);
    std::wostringstream& out = lines.Out();
    out << L'\r';
    // The index comes from the record and may be as high as 255, while the loop may only reach
    // pages 0 to 2. An index of 0 still lists page 0.
    const unsigned nLastPage = d.LastValidCalPage < 2 ? d.LastValidCalPage : 2;
    for (unsigned p = 0; p <= nLastPage; ++p)
    {
        const GCalibrationPage& page = d.CalibrationPages[p];
        out << Text(L"IDSX_SMART_SENSOR_PARM_CALIB_LABEL") << p << Text(L"IDSX_SMART_SENSOR_PARM_CALIB_K0")
            << static_cast<float>(page.CalibrationCoefficientA) << Text(L"IDSX_SMART_SENSOR_PARM_CALIB_K1")
            << static_cast<float>(page.CalibrationCoefficientB) << Text(L"IDSX_SMART_SENSOR_PARM_CALIB_K2")
            << static_cast<float>(page.CalibrationCoefficientC) << Text(L"IDSX_SMART_SENSOR_PARM_CALIB_UNITS")
            << GTextUtils::OddCharArrayToCPPString(page.Units, sizeof(page.Units)) << L'\r';
    }
    return out.str();
}

// Chooses among the bare sensor name, the source alone, source with sensor, and source with
// channel and sensor. The wavelength case is tested before the channel count, so it applies to
// sources with one channel too.
cppstring ZIDISensor::GetSensorDescription(bool bWithSource, bool bWithWavelength) const
{
    const cppstring& sName = m_SensorRecord.LocalName;
    ZIDISource* pSource = GetSource();
    if (!bWithSource || pSource == nullptr)
        return sName;
    const cppstring sSource = pSource->GetDescription(false);
    // Shared by the two endings that name the channel; they differ only in the sensor text, a
    // wavelength column name or the local name.
    const auto SourceChannelAndSensor = [&](const cppstring& sSensor)
    {
        cppstring sText = Text(L"IDSX_PREPEND_SOURCE_AND_CHANNEL");
        Fill(sText, L"IDSX_PREPEND_SOURCE_SUB", sSource);
        Fill(sText, L"IDSX_PREPEND_CHANNEL_SUB", pSource->GetShortChannelName(m_nChannelIndex));
        Fill(sText, L"IDSX_PREPEND_SENSOR_SUB", sSensor);
        return sText;
    };
    if (bWithWavelength && IsSpectrometerWave())
    {
        const cppstring sColumn = GetDefaultWavelengthColumnNameString(false);
        // With no column name to show, the source's description stands alone.
        return sColumn.empty() ? sSource : SourceChannelAndSensor(sColumn);
    }
    // Both indices are widened first, so the subtraction cannot wrap in a narrower type. First 1
    // and last 4 gives 4 channels.
    const int64_t nChannels = static_cast<int64_t>(pSource->GetLastChannelIndex()) -
                              static_cast<int64_t>(pSource->GetFirstChannelIndex()) + 1;
    if (nChannels < 2)
    {
        // With a fixed sensor or a calibration source, the source's description is the whole
        // answer and the sensor name is not added.
        if (!pSource->GetFixedSensorID().empty() || pSource->IsSourceCalibration())
            return sSource;
        cppstring sText = Text(L"IDSX_PREPEND_SOURCE");
        Fill(sText, L"IDSX_PREPEND_SOURCE_SUB", sSource);
        Fill(sText, L"IDSX_PREPEND_SENSOR_SUB", sName);
        return sText;
    }
    return SourceChannelAndSensor(sName);
}

// Takes the name from the first calibration whose PrettyUnits equal the units now displayed, then
// puts in the wavelength. With no such calibration the translation starts from an empty name.
cppstring ZIDISensor::GetDefaultWavelengthColumnNameString(bool bShortName) const
{
    const cppstring sWavelength = GetSpectrometerWavelengthString();
    const cppstring sDisplayed = GetDisplayedUnits();
    cppstring sName;
    for (const ZUZECalibrationRecord& cal : m_SensorRecord.Calibrations)
    {
        if (cal.PrettyUnits == sDisplayed)
        {
            sName = bShortName ? cal.ShortColumnName : cal.ColumnName;
            break;
        }
    }
    return TranslateWavelengthSensorName(sName, sWavelength);
}

cppstring ZIDISensor::GetSpectrometerWavelengthString() const
{
    const cppstring sStart = GTextUtils::RealToCPPString(m_fWavelength, 1, true);
    // An end of zero or less marks a single wavelength: 400 with end 0 gives only the start, 400
    // with end 450 fills the range template with both.
    if (m_fWavelengthEnd <= 0.0)
        return sStart;
    cppstring sText = Text(L"IDSX_SPECTROMETER_WAVELENGTH_RANGE");
    Fill(sText, L"IDSX_SPECTROMETER_WAVELENGTH_RANGE_SUB1", sStart);
    Fill(sText, L"IDSX_SPECTROMETER_WAVELENGTH_RANGE_SUB2",
         GTextUtils::RealToCPPString(m_fWavelengthEnd, 1, true));
    return sText;
}

// Works from its arguments and the resource strings alone. The wavelength goes in first, then each
// of three English phrases is exchanged for its local wording; both wordings are looked up by key.
cppstring ZIDISensor::TranslateWavelengthSensorName(const cppstring& sName, const cppstring& sWavelength)
{
    cppstring sText = sName;
    Fill(sText, L"IDSX_SPECTROMETER_WAVELENGTH_SUB", sWavelength);
    sText = GTextUtils::StringReplace(sText, Text(L"IDSX_SPECTROMETER_ABSORBANCE_AT_ENGLISH"),
                                      Text(L"IDSX_SPECTROMETER_ABSORBANCE_AT"), cppstring(), cppstring());
    sText = GTextUtils::StringReplace(sText, Text(L"IDSX_SPECTROMETER_TRANSMITTANCE_AT_ENGLISH"),
                                      Text(L"IDSX_SPECTROMETER_TRANSMITTANCE_AT"), cppstring(), cppstring());
    sText = GTextUtils::StringReplace(sText, Text(L"IDSX_SPECTROMETER_INTENSITY_AT_ENGLISH"),
                                      Text(L"IDSX_SPECTROMETER_INTENSITY_AT"), cppstring(), cppstring());
    return sText;
}

cppstring ZIDISensor::GetDisplayedUnitsWithParens() const
{
    return GTextUtils::ParenthesizeString(GetDisplayedUnits());
}
