// The sensor's "RUDChannel" document element, and what a sensor keeps after the document is saved.
#include "Acquisition/ZIDIBrain.h"
#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXLocalizableSensorStrings.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GDocument.h"
#include "OlderInterfaces/Benchlink.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>
#include <sstream>

namespace
{
// Bounds the offset added to kTagRUDChannelMatch0 when writing, which relies on the ten match tags
// having consecutive values.
constexpr std::size_t kNumMatchTags = 10;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Only the number 1 counts as true; 0, 2 or -1 all read as false. WriteBool writes the matching 1
// or 0.
bool IsOne(const cppstring& sContent)
{
    return GTextUtils::CPPStringToLong(sContent) == 1;
}

int64_t Integer(const cppstring& sContent)
{
    return GTextUtils::CPPStringToLong(sContent);
}

// The end of the stream stops a reading loop as well as an end tag does, so a truncated document
// cannot keep it running. The loops also need GetTagContent to consume a value's own end tag, or
// they would stop after the first value.
bool EndsElement(ETagType eTag)
{
    return eTag == kTagStop || eTag == kTagReadEndTag || eTag == kTagReadEndOfStream;
}

// Passes over the element whose start tag was just read, children and all, so that an element of a newer
// document does not put the reader out of step.
void SkipElement(GFileIO& reader)
{
    // The depth starts at 1 for the tag already read. With one child inside, it goes to 2 at the
    // child's start tag, back to 1 at the child's end tag and to 0 at the element's own, where the
    // loop ends with that tag consumed.
    for (int64_t nDepth = 1; nDepth > 0;)
    {
        const ETagType eTag = reader.GetNextTag();
        if (eTag == kTagReadEndOfStream)
            return;
        nDepth += eTag == kTagReadEndTag ? -1 : 1;
    }
}

void WriteBool(std::wostream* pOut, ETagType eTag, bool bValue)
{
    GFileIO::WriteValueElement(pOut, eTag, bValue ? 1 : 0);
}

// The spectrometer sensor that a full-spectrum or single-wavelength absorbance sensor becomes with
// conversion index 0 to 3.
const wchar_t* SpectrometerForConversion(bool bFullSpectrum, uint64_t nIndex)
{
    static const wchar_t* const kFull[] = {
        ZIDICommon::k_sSpectrometerTransFullSpectrumIDName, ZIDICommon::k_sSpectrometerIntFullSpectrumIDName,
        ZIDICommon::k_sSpectrometerFL1FullSpectrumIDName, ZIDICommon::k_sSpectrometerFL2FullSpectrumIDName};
    static const wchar_t* const kWave[] = {
        ZIDICommon::k_sSpectrometerTransWavelengthIDName, ZIDICommon::k_sSpectrometerIntWavelengthIDName,
        ZIDICommon::k_sSpectrometerFL1WavelengthIDName, ZIDICommon::k_sSpectrometerFL2WavelengthIDName};
    // Callers must check the index before they make a string of the result, since a string can't
    // be built from a null pointer.
    if (nIndex > 3)
        return nullptr;
    return bFullSpectrum ? kFull[nIndex] : kWave[nIndex];
}

int32_t CreatorOfDocumentBeingRead()
{
    // Without a current document the result is -1 instead of a creator.
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    return pDocument != nullptr ? pDocument->m_nCreatorApp : -1;
}
} // namespace

// Writes the element that ReadFromFile takes apart. The order matters: the sensor's ID name comes
// before the offset, calibration, column names and conversion, because on reading it may replace
// the whole m_SensorRecord and would wipe out values stored there earlier. A null stream writes
// nothing.
void ZIDISensor::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    GFileIO::WriteStartTag(pOut, kTagRUDChannel, true);
    GFileIO::WriteValueElement(pOut, kTagRUDChannelIndex, static_cast<uint32_t>(m_nChannelIndex));
    GFileIO::WriteValueElement(pOut, kTagRUDChannelSensorIDName, m_SensorRecord.IDName);
    // On reading, this value only helps to find a sensor whose ID name gave no known record.
    GFileIO::WriteValueElement(pOut, kTagRUDChannelSensorAutoID, GetCurrentAutoIDValue());
    WriteBool(pOut, kTagRUDChannelManualSetup, m_bManualSetup);
    // A calibration not yet saved anywhere is being saved in this document, so it goes out as
    // document storage. The member itself is not changed here.
    const ECalibrationStorageType eStorage = m_eCalibrationStorage == kCalibrationStorageUnsaved
                                                 ? kCalibrationStorageDocument
                                                 : m_eCalibrationStorage;
    GFileIO::WriteValueElement(pOut, kTagRUDChannelCalibrationStorage, static_cast<int32_t>(eStorage));
    WriteBool(pOut, kTagRUDChannelReverse, IsReverse());
    GFileIO::WriteValueElement(pOut, kTagRUDChannelOffset, GetZeroOffset());
    WriteBool(pOut, kTagRUDChannelX4Mode, m_bX4Mode);
    WriteBool(pOut, kTagRUDChannelResetOnCollect, m_bResetOnCollect);
    WriteBool(pOut, kTagRUDChannelTrigger, m_bIsTrigger);

    // Without a calibration the element is left out, and the reader then matches with a default
    // calibration record.
    if (m_pCalibration)
    {
        const ZUZECalibrationRecord& cal = m_pCalibration->GetCalibrationRecord();
        GFileIO::WriteStartTag(pOut, kTagRUDCalibration, true);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationUnits, cal.Units);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationPrettyUnits, cal.PrettyUnits);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationIDName, cal.IDName);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationUserName, cal.UserName);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationEquationType,
                                   static_cast<int32_t>(cal.EquationType));
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationIDValue, cal.IDValue);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationInterfaceOp, cal.BenchlinkOp);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationCoefficients,
                                   GUtils::ConvertRealVectorToString(GetCalibrationCoefficients(), true));
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationYMin, cal.YMin);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationYMax, cal.YMax);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationNumPlaces,
                                   static_cast<uint32_t>(cal.DecimalPlaces));
        // An index of -1 goes out as 4294967295 because of the cast. This does no harm on reading,
        // where the content is discarded and the index set to -1.
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationDDSIndex, static_cast<uint32_t>(cal.DDSIndex));
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationRangeDesc, cal.RangeDesc);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationColumnName, cal.ColumnName);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationShortColumnName, cal.ShortColumnName);
        GFileIO::WriteValueElement(pOut, kTagRUDCalibrationExperimentType, cal.ExperimentType);
        WriteBool(pOut, kTagRUDCalibrationTrace, cal.Trace);
        // Each calculated column becomes one nested element. The reader appends them as they come,
        // so their order survives a save and a load.
        for (const SCalcColumnCalibration& calc : cal.CalcColumns)
        {
            GFileIO::WriteStartTag(pOut, kTagRUDCalcColumnCalibration, true);
            GFileIO::WriteValueElement(pOut, kTagRUDCalcColumnName, calc.Name);
            GFileIO::WriteValueElement(pOut, kTagRUDCalcColumnShortName, calc.ShortName);
            GFileIO::WriteValueElement(pOut, kTagRUDCalcColumnUnits, calc.Units);
            GFileIO::WriteValueElement(pOut, kTagRUDCalcColumnEquation, calc.Equation);
            GFileIO::WriteValueElement(pOut, kTagRUDCalcColumnYMin, calc.YMin);
            GFileIO::WriteValueElement(pOut, kTagRUDCalcColumnYMax, calc.YMax);
            WriteBool(pOut, kTagRUDCalcColumnTrace, calc.Trace);
            GFileIO::WriteValueElement(pOut, kTagRUDCalcColumnDecimalPlaces,
                                       static_cast<int32_t>(calc.DecimalPlaces));
            GFileIO::WriteEndTag(pOut, kTagRUDCalcColumnCalibration, true);
        }
        GFileIO::WriteEndTag(pOut, kTagRUDCalibration, true);
    }

    GFileIO::WriteValueElement(pOut, kTagRUDColumnHeaderName, m_SensorRecord.ColumnName);
    GFileIO::WriteValueElement(pOut, kTagRUDColumnHeaderShortName, m_SensorRecord.DefaultColumnShortName);
    // The document has tags for ten matches only.
    if (m_vColumnMatches.size() > kNumMatchTags)
    {
        GUtils::Trace(L"Only the first ten of " + GTextUtils::Size_tToCPPString(m_vColumnMatches.size()) +
                          L" column matches are written",
                      __FILE__, __func__, __LINE__);
    }
    for (std::size_t i = 0; i < m_vColumnMatches.size() && i < kNumMatchTags; ++i)
    {
        const SColumnMatch& match = m_vColumnMatches[i];
        std::wostringstream text;
        // The classic locale keeps digit grouping out of the number: under another global locale,
        // 1234 could be written as "1,234" and would not read back as the same ID.
        text.imbue(std::locale::classic());
        // The ID and the tag go on two lines, which the reader splits again. The tag is turned
        // into its English form first, so the text in the document does not depend on the language
        // of the program.
        text << match.m_nColumnID << kOSNewlineChar
             << QBXLocalizableSensorStrings::GetEnglishSensorStringFromLocalized(match.m_sMatchTag);
        GFileIO::WriteValueElement(pOut, static_cast<ETagType>(kTagRUDChannelMatch0 + i), text.str());
    }
    GFileIO::WriteValueElement(pOut, kTagRUDSensorSourceID, m_nSourceID);
    const uint64_t nConversion = GetCurrentConversionIndex();
    // An index outside the list has no unit pair to name, so no conversion element is written at
    // all.
    if (nConversion < m_SensorRecord.UnitConversions.size())
    {
        const SUnitConversion& conversion = m_SensorRecord.UnitConversions[nConversion];
        std::wostringstream text;
        text.imbue(std::locale::classic());
        // Index 1 from ft to m is written as "1 ft@m". The reader can use the number alone or find
        // the conversion by its two units, so the space and the separator are part of the format.
        text << static_cast<uint32_t>(nConversion) << L' ' << conversion.m_sFrom << ksUnitConversionTo
             << conversion.m_sTo;
        GFileIO::WriteValueElement(pOut, kTagRUDSensorConversionIndex, text.str());
    }
    // The flag and the text describe the same units. The text comes second and overwrites what the
    // flag has set on reading; a document that holds only the flag still gets metres or feet.
    WriteBool(pOut, kTagRUDSensorPhotogateUnitsMeters,
              m_sPhotogateUnits == Text(L"IDSX_SENSORMAP_UNITS_METERS"));
    GFileIO::WriteValueElement(pOut, kTagRUDSensorPhotogateUnits, m_sPhotogateUnits);
    GFileIO::WriteValueElement(pOut, kTagRUDSensorOceanOpticsWavelength, m_fWavelength);
    GFileIO::WriteValueElement(pOut, kTagRUDSensorOceanOpticsWavelengthEnd, m_fWavelengthEnd);
    WriteBool(pOut, kTagRUDChannelZeroDefault, m_bZeroDefault);
    GFileIO::WriteEndTag(pOut, kTagRUDChannel, true);
}

// The caller has already read the RUDChannel start tag, and the loop consumes everything up to its
// end tag. Most values take effect as they are met, so a later element can override an earlier
// one. The calibration is only collected in the loop and chosen after it.
void ZIDISensor::ReadFromFile(GFileIO& reader)
{
    // Stays in its default state if the document has no calibration element, and still goes
    // through the matching at the end.
    ZUZECalibrationRecord documentCal;
    for (ETagType eTag = reader.GetNextTag(); !EndsElement(eTag); eTag = reader.GetNextTag())
    {
        switch (eTag)
        {
        case kTagRUDChannelSpecID:
            m_sChannelSpecID = reader.GetTagContent(eTag);
            break;
        case kTagRUDChannelNumber:
        {
            // An old number with no channel of its own leaves the channel as it is.
            const uint64_t nIndex = Benchlink::ConvertFromOld31ChannelNumToIndex(
                static_cast<uint64_t>(Integer(reader.GetTagContent(eTag))));
            if (nIndex != Benchlink::kNoChannelIndex)
                m_nChannelIndex = nIndex;
            break;
        }
        case kTagRUDChannelIndex:
            m_nChannelIndex = static_cast<uint64_t>(Integer(reader.GetTagContent(eTag)));
            break;
        case kTagRUDChannelSensorIDName:
        {
            cppstring sIDName = reader.GetTagContent(eTag);
            // Three stored names are replaced by the names now used before the lookup, so that the
            // catalogue is searched for the current name. Any other name passes unchanged.
            if (sIDName == ZIDICommon::k_sOhausScoutPro120SensorIDName)
                sIDName = ZIDICommon::k_sOhausScoutProSensorIDName;
            else if (sIDName == ZIDICommon::k_sSpectrometerFullSpectrumIDName)
                sIDName = ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName;
            else if (sIDName == ZIDICommon::k_sSpectrometerWavelengthIDName)
                sIDName = ZIDICommon::k_sSpectrometerAbsWavelengthIDName;
            // The name is stored before the lookup so that a sensor missing from the catalogue
            // keeps the name from its document. When the lookup succeeds, the whole record is
            // replaced, along with anything read into it before.
            m_SensorRecord.IDName = sIDName;
            ZUZESensorRecord catalogue;
            if (ZIDISensorMap::FindSensorRecordByIDName(sIDName, &catalogue))
            {
                m_SensorRecord = catalogue;
                // Starts from the catalogue's own conversion; the document's conversion element,
                // written later, can still change it.
                SetCurrentConversionIndex(catalogue.CurrentConversionIndex);
            }
            break;
        }
        case kTagRUDChannelSensorAutoID:
        {
            const int32_t nAutoID = static_cast<int32_t>(Integer(reader.GetTagContent(eTag)));
            ZUZESensorRecord catalogue;
            // The auto-ID is a fallback for a record that is still unknown at this point, so it
            // never displaces a sensor already found by name. A catalogue entry that is itself
            // unknown is refused, since it would gain nothing.
            if (m_SensorRecord.Unknown &&
                ZIDISensorMap::FindSensorRecordByAutoID(nAutoID, m_SensorRecord.ChannelKind == 1,
                                                        &catalogue) &&
                !catalogue.Unknown)
            {
                m_SensorRecord = catalogue;
                SetCurrentConversionIndex(catalogue.CurrentConversionIndex);
            }
            break;
        }
        case kTagRUDChannelManualSetup:
            m_bManualSetup = IsOne(reader.GetTagContent(eTag));
            break;
        case kTagRUDChannelReverse:
            SetReverse(IsOne(reader.GetTagContent(eTag)));
            break;
        case kTagRUDChannelResetOnCollect:
            m_bResetOnCollect = IsOne(reader.GetTagContent(eTag));
            break;
        case kTagRUDChannelTrigger:
            m_bIsTrigger = IsOne(reader.GetTagContent(eTag));
            break;
        case kTagRUDChannelZeroDefault:
            m_bZeroDefault = IsOne(reader.GetTagContent(eTag));
            break;
        case kTagRUDChannelX4Mode:
            SetX4Mode(IsOne(reader.GetTagContent(eTag)));
            break;
        case kTagRUDChannelCalibrationStorage:
        {
            const int64_t nStorage = Integer(reader.GetTagContent(eTag));
            // Converts the unsaved storage just as the writer does, so that a document holding
            // that value also ends up with document storage. Other numbers are cast without a
            // range check.
            m_eCalibrationStorage = nStorage == kCalibrationStorageUnsaved
                                        ? kCalibrationStorageDocument
                                        : static_cast<ECalibrationStorageType>(nStorage);
            break;
        }
        case kTagRUDChannelOffset:
        {
            // The content is read even if the sensor doesn't support an offset, because the reader
            // has to move past the element. The support flag comes from m_SensorRecord, so the ID
            // name must have been read first.
            const double fOffset = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
            if (m_SensorRecord.UserOffsetSupported)
                SetZeroOffset(fOffset);
            break;
        }
        case kTagRUDChannelMatch0:
        case kTagRUDChannelMatch1:
        case kTagRUDChannelMatch2:
        case kTagRUDChannelMatch3:
        case kTagRUDChannelMatch4:
        case kTagRUDChannelMatch5:
        case kTagRUDChannelMatch6:
        case kTagRUDChannelMatch7:
        case kTagRUDChannelMatch8:
        case kTagRUDChannelMatch9:
        {
            // The first match tag empties the list, so the document's matches replace those the
            // sensor had. A document without any match leaves the old list alone.
            if (eTag == kTagRUDChannelMatch0)
                m_vColumnMatches.clear();
            // Line endings are made uniform before the split, so a document from another platform
            // doesn't leave a stray return character at the end of the ID or the tag.
            std::wistringstream lines(GTextUtils::OSConvertReturnLineFeed(reader.GetTagContent(eTag)));
            cppstring sID;
            cppstring sTag;
            GTextUtils::OSGetLine(&lines, &sID);
            GTextUtils::OSGetLine(&lines, &sTag);
            m_vColumnMatches.push_back(SColumnMatch{static_cast<uint64_t>(Integer(sID)), sTag});
            break;
        }
        case kTagRUDSensorSourceID:
        {
            const int64_t nSourceID = Integer(reader.GetTagContent(eTag));
            SetSourceID(static_cast<uint64_t>(nSourceID));
            if (nSourceID == -1)
            {
                // The handheld's sensors of its own documents; without a handheld, no source.
                const ZIDIBrain* pBrain = DevUZABrain(false);
                // With several handhelds the first is taken. Without a brain the list is empty and
                // the source becomes 0, which replaces the -1 set just above.
                const std::vector<uint64_t> vHandhelds =
                    pBrain != nullptr ? pBrain->DevUZASourceIDs(kStdObjectTypeSourceRUDTrekpad)
                                      : std::vector<uint64_t>();
                SetSourceID(vHandhelds.empty() ? 0 : vHandhelds.front());
            }
            break;
        }
        case kTagRUDSensorPhotogateUnitsMeters:
            m_sPhotogateUnits = IsOne(reader.GetTagContent(eTag)) ? Text(L"IDSX_SENSORMAP_UNITS_METERS")
                                                                  : Text(L"IDSX_SENSORMAP_UNITS_FEET");
            break;
        case kTagRUDSensorPhotogateUnits:
            m_sPhotogateUnits = reader.GetTagContent(eTag);
            break;
        case kTagRUDSensorConversionIndex:
        {
            const cppstring sText = reader.GetTagContent(eTag);
            // The number stands at the start of the text, so "1 ft@m" gives 1. A leading -1
            // becomes the all-ones value tested below.
            uint64_t nIndex = static_cast<uint64_t>(Integer(sText));
            const int32_t nCreator = CreatorOfDocumentBeingRead();
            // For these two creators, and for an index of all ones, the stored number is not
            // relied on and the conversion is looked up by its units. For other documents the
            // number is used as it stands.
            if (nIndex == ~uint64_t(0) || nCreator == kAppTypeHandheld ||
                nCreator == kAppTypeSiblingAnalysis4)
            {
                const std::size_t nSpace = sText.find(L' ');
                const std::size_t nTo = sText.find(ksUnitConversionTo);
                // A text without its space or "@" keeps the index as read.
                if (nSpace != cppstring::npos && nTo != cppstring::npos && nTo > nSpace)
                {
                    // In "1 ft@m" the space is at 1 and the separator at 4, so the first unit is
                    // the 2 characters from position 2, "ft", and the second is everything from
                    // position 5, "m". This needs a separator one character long.
                    const cppstring sFrom = sText.substr(nSpace + 1, nTo - nSpace - 1);
                    const cppstring sTo = sText.substr(nTo + 1);
                    const auto& vConversions = m_SensorRecord.UnitConversions;
                    // Both units must match exactly. The first match wins, and with no match the
                    // index stays as read.
                    const auto it = std::find_if(vConversions.begin(), vConversions.end(),
                                                 [&](const SUnitConversion& c)
                                                 { return c.m_sFrom == sFrom && c.m_sTo == sTo; });
                    if (it != vConversions.end())
                        nIndex = static_cast<uint64_t>(it - vConversions.begin());
                }
            }
            SetCurrentConversionIndex(nIndex);
            const bool bFull = m_SensorRecord.IDName == ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName;
            const bool bWave = m_SensorRecord.IDName == ZIDICommon::k_sSpectrometerAbsWavelengthIDName;
            // For these two absorbance sensors an index of 0 to 3 selects another sensor, not a
            // unit. Index 1 on the full-spectrum one, for example, turns it into the
            // k_sSpectrometerIntFullSpectrumIDName sensor.
            if ((bFull || bWave) && nIndex <= 3)
            {
                const cppstring sNewName = SpectrometerForConversion(bFull, nIndex);
                // The old index has done its work in choosing the sensor and must not also pick a
                // unit conversion of the new one. If the catalogue knows the new sensor, its own
                // index replaces this 0.
                SetCurrentConversionIndex(0);
                m_SensorRecord.IDName = sNewName;
                ZUZESensorRecord catalogue;
                if (ZIDISensorMap::FindSensorRecordByIDName(sNewName, &catalogue))
                {
                    m_SensorRecord = catalogue;
                    SetCurrentConversionIndex(catalogue.CurrentConversionIndex);
                }
            }
            break;
        }
        case kTagRUDSensorOceanOpticsWavelength:
            m_fWavelength = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
            break;
        case kTagRUDSensorOceanOpticsWavelengthEnd:
            m_fWavelengthEnd = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
            break;
        case kTagRUDCalibration:
        {
            documentCal = ReadCalibrationFromFile(reader);
            // A sensor with at most one auto-ID has no choice of ranges to identify, so the
            // record's base ID replaces whatever ID value the document held.
            if (m_SensorRecord.NumAutoIDs <= 1)
                documentCal.IDValue = m_SensorRecord.BaseID;
            // The list gets a copy marked as the document's calibration. documentCal keeps its own
            // ID name, because the matching and the X4 test after the loop still need it.
            ZUZECalibrationRecord kept = documentCal;
            kept.IDName = kExpFileCalibIDName;
            kept.StorageType = kCalibrationStorageDocument;
            AddCalibrationToList(kept);
            break;
        }
        // Accepts the two column names inside an element of their own as well; the writer puts
        // them directly in the channel.
        case kTagRUDColumnHeader:
            ReadColumnHeaderFromFile(reader);
            break;
        case kTagRUDColumnHeaderName:
            m_SensorRecord.ColumnName = reader.GetTagContent(eTag);
            break;
        case kTagRUDColumnHeaderShortName:
            m_SensorRecord.DefaultColumnShortName = reader.GetTagContent(eTag);
            break;
        default:
            SkipElement(reader);
            break;
        }
    }

    m_bUseDDSUnits = false;
    // An element without its storage reads as one holding 0; an unsaved storage would stand for a
    // zeroing, which a document never holds.
    if (m_eCalibrationStorage == kCalibrationStorageUnsaved)
        m_eCalibrationStorage = kCalibrationStorageDocument;
    // The storage element may come before or after the calibration, so it is applied only when
    // both have been read.
    documentCal.StorageType = m_eCalibrationStorage;
    documentCal.DDSIndex = -1;
    // Matching waits for the end of the loop because the ID name, auto-ID and conversion elements
    // can each replace m_SensorRecord, which holds the calibration list.
    ChangeToBestMatchingCalibration(documentCal, false);
    // These two calibrations need X4 mode, so it is switched on even if the document's X4 element
    // said 0. Doing this after the loop keeps that element from undoing it.
    if (documentCal.IDName == L"RMSREV" || documentCal.IDName == L"RMSANGLE4X")
        SetX4Mode(true);
    InitChangeUnitsExtraParameters();
}

// Reads up to the calibration's end tag and returns the record without adding it to the sensor.
// Fields with no element keep their defaults. It depends on the sensor only for the rotary rule
// below, which needs the ID name to have been read already.
ZUZECalibrationRecord ZIDISensor::ReadCalibrationFromFile(GFileIO& reader)
{
    ZUZECalibrationRecord cal;
    for (ETagType eTag = reader.GetNextTag(); !EndsElement(eTag); eTag = reader.GetNextTag())
    {
        switch (eTag)
        {
        case kTagRUDCalibrationUnits:
            cal.Units = reader.GetTagContent(eTag);
            break;
        case kTagRUDCalibrationPrettyUnits:
            cal.PrettyUnits = reader.GetTagContent(eTag);
            break;
        case kTagRUDCalibrationIDName:
            cal.IDName = reader.GetTagContent(eTag);
            break;
        case kTagRUDCalibrationUserName:
            cal.UserName = reader.GetTagContent(eTag);
            break;
        case kTagRUDCalibrationRangeDesc:
            cal.RangeDesc = reader.GetTagContent(eTag);
            break;
        case kTagRUDCalibrationShortColumnName:
            cal.ShortColumnName = reader.GetTagContent(eTag);
            break;
        case kTagRUDCalibrationColumnName:
            // Also serves as the short name for documents that have none. A short name in the
            // document must therefore come after the column name, as the writer puts it, or it is
            // overwritten here.
            cal.ColumnName = reader.GetTagContent(eTag);
            cal.ShortColumnName = cal.ColumnName;
            break;
        case kTagRUDCalibrationEquationType:
            cal.EquationType = static_cast<EEquationType>(Integer(reader.GetTagContent(eTag)));
            break;
        case kTagRUDCalibrationIDValue:
            cal.IDValue = static_cast<int32_t>(Integer(reader.GetTagContent(eTag)));
            break;
        case kTagRUDCalibrationInterfaceOp:
            cal.BenchlinkOp = static_cast<int32_t>(Integer(reader.GetTagContent(eTag)));
            break;
        case kTagRUDCalibrationExperimentType:
            cal.ExperimentType = static_cast<int32_t>(Integer(reader.GetTagContent(eTag)));
            break;
        case kTagRUDCalibrationNumPlaces:
            cal.DecimalPlaces = Integer(reader.GetTagContent(eTag));
            break;
        case kTagRUDCalibrationYMin:
            cal.YMin = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
            break;
        case kTagRUDCalibrationYMax:
            cal.YMax = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
            break;
        case kTagRUDCalibrationTrace:
            cal.Trace = IsOne(reader.GetTagContent(eTag));
            break;
        case kTagRUDCalibrationDDSIndex:
            // The content is read only to move past the element; its value is dropped.
            reader.GetTagContent(eTag);
            cal.DDSIndex = -1;
            break;
        case kTagRUDCalibrationCoefficients:
            // For the rotary sensor, coefficients 0, 1, 0, 5 become 0, 5, 0, 5. A list of fewer
            // than four, or a fourth value of zero or less, is kept as read.
            cal.Coefficients = GUtils::ConvertStringToRealVector(reader.GetTagContent(eTag));
            // Older rotary documents keep the diameter in K3.
            if (m_SensorRecord.IDName == ZIDICommon::k_sRotaryMotionSensorIDName &&
                cal.Coefficients.size() >= 4 && cal.Coefficients[3] > 0.0)
                cal.Coefficients[1] = cal.Coefficients[3];
            break;
        case kTagRUDCalcColumnCalibration:
            cal.CalcColumns.push_back(ReadCalcColumnCalibrationFromFile(reader));
            break;
        default:
            SkipElement(reader);
            break;
        }
    }
    return cal;
}

SCalcColumnCalibration ZIDISensor::ReadCalcColumnCalibrationFromFile(GFileIO& reader)
{
    SCalcColumnCalibration calc;
    // These values stand when the document lacks the element. LiveReadouts and StripChart have no
    // element in this loop, so they keep them in every case.
    calc.YMin = 0.0;
    calc.YMax = 0.0;
    calc.Trace = false;
    calc.LiveReadouts = true;
    calc.StripChart = false;
    calc.DecimalPlaces = 3;
    for (ETagType eTag = reader.GetNextTag(); !EndsElement(eTag); eTag = reader.GetNextTag())
    {
        switch (eTag)
        {
        case kTagRUDCalcColumnName:
            calc.Name = reader.GetTagContent(eTag);
            break;
        case kTagRUDCalcColumnShortName:
            calc.ShortName = reader.GetTagContent(eTag);
            break;
        case kTagRUDCalcColumnUnits:
            calc.Units = reader.GetTagContent(eTag);
            break;
        case kTagRUDCalcColumnEquation:
            calc.Equation = reader.GetTagContent(eTag);
            break;
        case kTagRUDCalcColumnYMin:
            calc.YMin = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
            break;
        case kTagRUDCalcColumnYMax:
            calc.YMax = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
            break;
        case kTagRUDCalcColumnTrace:
            calc.Trace = IsOne(reader.GetTagContent(eTag));
            break;
        case kTagRUDCalcColumnDecimalPlaces:
            calc.DecimalPlaces = static_cast<int32_t>(Integer(reader.GetTagContent(eTag)));
            break;
        default:
            SkipElement(reader);
            break;
        }
    }
    return calc;
}

void ZIDISensor::ReadColumnHeaderFromFile(GFileIO& reader)
{
    // The names go straight into m_SensorRecord, so a sensor ID name read after this element could
    // replace them.
    for (ETagType eTag = reader.GetNextTag(); !EndsElement(eTag); eTag = reader.GetNextTag())
    {
        if (eTag == kTagRUDColumnHeaderName)
            m_SensorRecord.ColumnName = reader.GetTagContent(eTag);
        else if (eTag == kTagRUDColumnHeaderShortName)
            m_SensorRecord.DefaultColumnShortName = reader.GetTagContent(eTag);
        else
            SkipElement(reader);
    }
}

// Brings the sensor in line with what the save has written: the calibration in use is now in the
// document, so the list gets a document entry, and an unsaved calibration stops being unsaved. The
// saving itself happens elsewhere.
void ZIDISensor::UpdateAfterDocumentSave()
{
    // Only sensors of channel kind 0 that support user calibrations are changed, and only if a
    // calibration is in use that isn't the document's already. The pointer is tested before it is
    // followed.
    if (m_SensorRecord.UserCalibrationSupported && m_SensorRecord.ChannelKind == 0 && m_pCalibration &&
        m_pCalibration->GetCalibrationRecord().StorageType != kCalibrationStorageDocument)
    {
        ZUZECalibrationRecord kept;
        GetCurrentCalibrationRecord(&kept);
        kept.IDName = kExpFileCalibIDName;
        kept.StorageType = kCalibrationStorageDocument;
        std::vector<ZUZECalibrationRecord>& vList = m_SensorRecord.Calibrations;
        const auto itDocument = std::find_if(vList.begin(), vList.end(),
                                             [](const ZUZECalibrationRecord& c)
                                             { return c.StorageType == kCalibrationStorageDocument; });
        // An existing document entry is overwritten in place, so repeated saves don't pile up
        // copies.
        if (itDocument != vList.end())
            *itDocument = kept;
        else
        {
            // The new entry goes before the first smart-sensor calibration: a list of A and a
            // smart-sensor entry becomes A, document, smart-sensor. Without such an entry the
            // search returns the end and the new one is appended.
            const auto itMemory = std::find_if(vList.begin(), vList.end(),
                                               [](const ZUZECalibrationRecord& c)
                                               { return c.StorageType == kCalibrationStorageSmartSensor; });
            vList.insert(itMemory, kept);
        }
        ZUZECalibrationRecord& current = m_pCalibration->GetCalibrationRecord();
        // A calibration of another storage type stays current under its own type and name; the
        // list merely gains a document copy of it. Only an unsaved one is turned into the
        // document's.
        if (current.StorageType == kCalibrationStorageUnsaved)
        {
            // The search starts afresh because the insertion above may have moved the elements and
            // made earlier iterators invalid. The unsaved entry is removed since the document
            // entry now holds the same calibration.
            const auto itUnsaved = std::find_if(vList.begin(), vList.end(),
                                                [](const ZUZECalibrationRecord& c)
                                                { return c.StorageType == kCalibrationStorageUnsaved; });
            if (itUnsaved != vList.end())
                vList.erase(itUnsaved);
            current.StorageType = kCalibrationStorageDocument;
            current.IDName = kExpFileCalibIDName;
        }
    }
    // Both flags are cleared after every save, even when the calibration conditions above were not
    // met.
    m_bUseDDSUnits = false;
    m_bAdoptDDSCalibration = false;
}
