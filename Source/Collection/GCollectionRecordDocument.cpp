/*
 * Writes the collection settings as a run of tagged values and reads them back. ReadFromFile is
 * the loop: it hands each tag to ProcessTag, which fills a field, passes trigger tags to
 * m_Trigger, or calls ReadFromFile again for a nested element. The reading leans on the order in
 * which WriteToVODEStream puts the tags, so moving one can change what is restored. A few tags act
 * on the acquisition manager instead of the record, and header texts from the file give way to
 * those of a matching column in the latest data set.
 */
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GVersion.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Sensors/ZIDICommon.h"

namespace
{
void WriteFlag(std::wostream* pOut, ETagType eTag, bool bOn)
{
    GFileIO::WriteValueElement(pOut, eTag, bOn ? 1 : 0);
}

// The header of the latest data set's column with that match tag, when there is one.
bool HeaderOfMatchedColumn(const cppstring& sMatchTag, SColumnHeader* pHeader)
{
    if (GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld) == nullptr)
        return false;
    const GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return false;
    const uint64_t nColumnID = pLatest->GetColumnIDByMatchTag(sMatchTag);
    auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
    // ID 0 counts as no column. The header is assigned only after all these tests, so without a
    // match the texts already read from the file stay.
    if (nColumnID == 0 || pColumn == nullptr)
        return false;
    *pHeader = SColumnHeader{pColumn->GetName(), pColumn->GetShortName(), pColumn->GetUnits()};
    return true;
}

// Documents older than the change of enhanced timing carry it for every older-interface source.
void ApplyOldEnhancedTiming(bool bOn)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    GDocument* pDocument = GDocument::GetCurrentDocument();
    if (GApplicationServices::Get().GetApplicationObject() == nullptr || pManager == nullptr ||
        pDocument == nullptr)
        return;
    const GVersion fileVersion(pDocument->GetReadersFileVersion());
    const GVersion change(QBXResourceStrings::StringValueForKey(L"IDSX_VERSION_ENHANCEDTIMING_CHANGE"));
    // Neither equal nor greater means strictly older. From the version of the change onwards the
    // tag is still read, but it no longer touches the sources.
    if (!(fileVersion == change) && !(fileVersion > change))
        pManager->SetEnhancedTimingForAllBenchlinks(bOn);
}
} // namespace

void GCollectionRecord::WriteToVODEStream(std::wostream* pOut) const
{
    ZIDIBrain* pManager = DevUZABrain(false);
    // The number is taken from the manager at the time of writing, 0 without one. ProcessTag has
    // no case for this tag, so reading discards it.
    const uint64_t nDropCounters =
        pManager != nullptr ? pManager->GetNumSensors(cppstring(ZIDICommon::k_sDropCounterIDName), 0) : 0;
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionUserCollectMode,
                               static_cast<int32_t>(m_eUserCollectMode));
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionDropCounterMode, nDropCounters);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionTimeUnit, static_cast<int32_t>(m_eTimeUnit));
    WriteFlag(pOut, kTagRUDCollectionSampleAtZero, m_bSampleAtTimeZero);
    WriteFlag(pOut, kTagRUDCollectionRepeat, m_bRepeat);
    // The timing belongs to the sources, so one flag stands for all of them: it is 1 when at least
    // one has it on.
    WriteFlag(pOut, kTagRUDCollectionEnhancedTiming, OldEnhancedTimingFlag());
    // This must come before the trigger switch, whose reading looks at the keyboard trigger
    // already restored.
    WriteFlag(pOut, kTagRUDFastStart, m_bFastStart);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionDeltaT, m_fDeltaT);
    // A computed count stops at 1000000000, which fits in 32 bits. The duration written next makes
    // the reader compute the count afresh.
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionNumSamples, static_cast<uint32_t>(m_nNumSamples));
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionMaxDuration, m_fMaxDuration);
    // Stored as 2 for on and 1 for off, unlike the other flags; the reader takes any number above
    // 1 as on.
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionOversampling, m_bOversampling ? 2 : 1);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionNumEWEColumns, static_cast<uint32_t>(m_nNumEWEColumns));
    // All three headers are written whatever the column count is, because the reader places them
    // by their order alone. Leaving out an empty one would shift those after it.
    for (const SColumnHeader& header : m_EWEColumnHeaders)
    {
        GFileIO::WriteStartTag(pOut, kTagRUDColumnHeader, true);
        GFileIO::WriteValueElement(pOut, kTagRUDColumnHeaderName, header.m_sLongName);
        GFileIO::WriteValueElement(pOut, kTagRUDColumnHeaderShortName, header.m_sShortName);
        GFileIO::WriteValueElement(pOut, kTagRUDColumnHeaderUnits, header.m_sUnits);
        GFileIO::WriteEndTag(pOut, kTagRUDColumnHeader, true);
    }
    WriteFlag(pOut, kTagRUDCollectionSelectedEventTime, m_bSelectedEventsUseTime);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionSelectedEventName,
                               m_SelectedEventColumnHeader.m_sLongName);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionSelectedEventShortName,
                               m_SelectedEventColumnHeader.m_sShortName);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionSelectedEventUnits,
                               m_SelectedEventColumnHeader.m_sUnits);
    WriteFlag(pOut, kTagRUDCollectionEndDigitalAfterNum, m_bEndDigitalAfterNum);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionNumDigitalEvents,
                               static_cast<uint32_t>(m_nNumDigitalEvents));
    WriteFlag(pOut, kTagRUDCollectionTriggerEnabled, m_bTriggerEnabled);
    // The trigger writes its own tags; on reading they come back through the trigger cases of
    // ProcessTag.
    m_Trigger.WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagRUDRadiationInterval, m_fRadiationInterval);
    GFileIO::WriteValueElement(pOut, kTagRUDRadiationIntervalTimeUnit,
                               static_cast<int32_t>(m_eRadiationIntervalTimeUnit));
    GFileIO::WriteValueElement(pOut, kTagRUDStoreLatestMax, m_nStoreLatestMax);
    WriteFlag(pOut, kTagMBLEWEAverageData, m_bEWEAverageData);
    WriteFlag(pOut, kTagMBLSEAverageData, m_bSEAverageData);
    WriteFlag(pOut, kTagRUDContinuous, m_bContinuous);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionElutorStartTemp, m_fElutorStartTemp);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionElutorHoldTime, m_fElutorHoldTime);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionElutorRampRate, m_fElutorRampRate);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionElutorFinalTemp, m_fElutorFinalTemp);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionElutorFinalHoldTime, m_fElutorFinalHoldTime);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionElutorTotalLength, m_fElutorTotalLength);
    GFileIO::WriteValueElement(pOut, kTagRUDCollectionElutorPressure, m_fElutorPressure);
}

void GCollectionRecord::ReadFromFile(GFileIO* pReader)
{
    if (pReader == nullptr)
        return;
    // A header counter shared across reads would put a second document's headers in the wrong places.
    if (m_nReadDepth == 0)
        m_nHeaderCounter = 0;
    // The depth tells a nested read from an outermost one. A header element is read by a nested
    // call, and without the depth each would reset the counter and put all headers in the first
    // slot. For the same reason the header elements must be reached through an outer ReadFromFile,
    // not handed to ProcessTag on their own.
    ++m_nReadDepth;
    for (;;)
    {
        const ETagType eTag = pReader->GetNextTag();
        // In a nested call the end tag closes only the inner element, and the outer loop carries
        // on with the tag after it.
        if (eTag == kTagReadEndTag || eTag == kTagStop || eTag == kTagReadEndOfStream)
            break;
        // An unknown tag is skipped with its content, so settings this code does not know do not
        // stop the read.
        if (!ProcessTag(pReader, eTag))
            pReader->FlushTag(eTag);
    }
    --m_nReadDepth;
}

bool GCollectionRecord::ProcessTag(GFileIO* pReader, ETagType eTag)
{
    // These helpers fetch the content only when called, so a tag that ends in the default case
    // still has its content for the caller to flush.
    const auto integer = [pReader, eTag]
    { return GTextUtils::CPPStringToLong(pReader->GetTagContent(eTag)); };
    const auto real = [pReader, eTag] { return GTextUtils::CPPStringToReal(pReader->GetTagContent(eTag)); };
    // Only 1 is true; 0 and any other number are false.
    const auto flag = [&integer] { return integer() == 1; };
    switch (eTag)
    {
    case kTagRUDCollectionUserCollectMode:
        m_eUserCollectMode = static_cast<EUserCollectMode>(integer());
        return true;
    case kTagRUDCollectionTimeUnit:
        m_eTimeUnit = static_cast<ETimeUnit>(integer());
        return true;
    case kTagRUDCollectionNumEWEColumns:
        m_nNumEWEColumns = static_cast<uint64_t>(integer());
        return true;
    case kTagRUDCollectionNumDigitalEvents:
        m_nNumDigitalEvents = static_cast<uint64_t>(integer());
        return true;
    case kTagRUDRadiationIntervalTimeUnit:
        m_eRadiationIntervalTimeUnit = static_cast<ETimeUnit>(integer());
        return true;
    case kTagRUDStoreLatestMax:
        m_nStoreLatestMax = static_cast<uint64_t>(integer());
        return true;
    case kTagRUDCollectionNumSamples:
        // The stored count lasts only until a sample-at-zero, delta-t or duration tag follows,
        // since their setters compute it again.
        m_nNumSamples = static_cast<uint64_t>(integer());
        return true;
    case kTagRUDCollectionSampleAtZero:
        // Goes through the setter, as delta-t and duration do, to keep the sample count in step.
        // Partway through a read the count mixes new and old values, and the last of these tags
        // settles it.
        SetSampleAtTimeZero(flag());
        return true;
    case kTagRUDCollectionDeltaT:
        SetDeltaT(real());
        return true;
    case kTagRUDCollectionMaxDuration:
        SetMaxDuration(real());
        return true;
    case kTagRUDCollectionRepeat:
        m_bRepeat = flag();
        return true;
    case kTagRUDFastStart:
        m_bFastStart = flag();
        return true;
    case kTagRUDCollectionSelectedEventTime:
        m_bSelectedEventsUseTime = flag();
        return true;
    case kTagRUDCollectionEndDigitalAfterNum:
        m_bEndDigitalAfterNum = flag();
        return true;
    case kTagMBLEWEAverageData:
        m_bEWEAverageData = flag();
        return true;
    case kTagMBLSEAverageData:
        m_bSEAverageData = flag();
        return true;
    case kTagRUDContinuous:
        m_bContinuous = flag();
        return true;
    case kTagRUDCollectionOversampling:
        m_bOversampling = integer() > 1;
        return true;
    case kTagRUDCollectionTriggerEnabled:
        // The keyboard trigger implies an enabled trigger, even where the stored switch is 0. This
        // works because its tag is written earlier.
        m_bTriggerEnabled = integer() == 1 || m_bFastStart;
        return true;
    case kTagRUDCollectionEnhancedTiming:
        // The value is not kept in the record: it goes to the sources, and only for files older
        // than the change.
        ApplyOldEnhancedTiming(integer() == 1);
        return true;
    case kTagRUDCollectionSelectedEventName:
        m_SelectedEventColumnHeader.m_sLongName = pReader->GetTagContent(eTag);
        return true;
    case kTagRUDCollectionSelectedEventShortName:
        m_SelectedEventColumnHeader.m_sShortName = pReader->GetTagContent(eTag);
        return true;
    case kTagRUDCollectionSelectedEventUnits:
        m_SelectedEventColumnHeader.m_sUnits = pReader->GetTagContent(eTag);
        // The units are the last of the three texts written, so the column's texts are fetched
        // here. Fetched earlier, they would be partly overwritten by the file's. With no row-index
        // column the file's texts remain.
        HeaderOfMatchedColumn(GColumn::k_sIdentifierRowIndex, &m_SelectedEventColumnHeader);
        return true;
    case kTagRUDCollectionElutorStartTemp:
        m_fElutorStartTemp = real();
        return true;
    case kTagRUDCollectionElutorHoldTime:
        m_fElutorHoldTime = real();
        return true;
    case kTagRUDCollectionElutorRampRate:
        m_fElutorRampRate = real();
        return true;
    case kTagRUDCollectionElutorFinalTemp:
        m_fElutorFinalTemp = real();
        return true;
    case kTagRUDCollectionElutorFinalHoldTime:
        m_fElutorFinalHoldTime = real();
        return true;
    case kTagRUDCollectionElutorTotalLength:
        m_fElutorTotalLength = real();
        return true;
    case kTagRUDCollectionElutorPressure:
        m_fElutorPressure = real();
        return true;
    case kTagRUDTrigger:
    case kTagRUDColumnHeader:
        // Both elements only enclose other tags. The inner loop sends those back through this
        // switch and consumes the end tag.
        ReadFromFile(pReader);
        return true;
    case kTagRUDTriggerType:
    case kTagRUDTriggerValue:
    case kTagRUDTriggerUseConstant:
    case kTagRUDTriggerConstant:
    case kTagRUDTriggerPreTriggerData:
    case kTagRUDTriggerChannelNumber:
    case kTagRUDTriggerChannelIndex:
        // The trigger's answer is passed on, so a tag it turns down is flushed by the loop.
        return m_Trigger.ProcessTag(pReader, eTag);
    case kTagRUDAnalogOutWaveForm:
    case kTagRUDAnalogOutFrequency:
    case kTagRUDAnalogOutAmplitude:
    {
        ZIDIBrain* pManager = DevUZABrain(false);
        // Without a manager the value goes into a local object: the content is read from the
        // stream all the same, and the result is dropped.
        SAnalogOut unused;
        SAnalogOut& analogOut = pManager != nullptr ? pManager->m_AnalogOut : unused;
        if (eTag == kTagRUDAnalogOutWaveForm)
            analogOut.m_nWaveform = static_cast<int32_t>(integer());
        else if (eTag == kTagRUDAnalogOutFrequency)
            analogOut.m_fFrequency = real();
        else
            analogOut.m_fAmplitude = real();
        return true;
    }
    case kTagRUDColumnHeaderName:
        // Brings the counter back to 0 after three headers, so a fourth overwrites the first
        // instead of running past the array.
        m_nHeaderCounter %= kMaxEWEColumns;
        m_EWEColumnHeaders[m_nHeaderCounter].m_sLongName = pReader->GetTagContent(eTag);
        return true;
    case kTagRUDColumnHeaderShortName:
        m_EWEColumnHeaders[m_nHeaderCounter % kMaxEWEColumns].m_sShortName = pReader->GetTagContent(eTag);
        return true;
    case kTagRUDColumnHeaderUnits:
    {
        // The short name and the units go to the slot the name used, because the counter does not
        // move until the units have been read.
        SColumnHeader& header = m_EWEColumnHeaders[m_nHeaderCounter % kMaxEWEColumns];
        header.m_sUnits = pReader->GetTagContent(eTag);
        // Match tags count from 1 while slots count from 0: the first header looks for the
        // identifier followed by "1". A column found replaces all three texts, so a column renamed
        // in the data set keeps its current name.
        HeaderOfMatchedColumn(GColumn::k_sIdentifierEWE +
                                  GTextUtils::LongToCPPString(static_cast<int64_t>(m_nHeaderCounter + 1)),
                              &header);
        // The units close a header. One without them would leave the counter in place, and the
        // next header would land in the same slot.
        ++m_nHeaderCounter;
        return true;
    }
    // Nothing has been read from the tag here, and the false result leaves it to the caller to
    // skip.
    default:
        return false;
    }
}
