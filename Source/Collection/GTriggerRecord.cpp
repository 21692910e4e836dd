/*
 * Saves and restores the trigger settings as single elements, one field to a tag. The five tags
 * written are the same five that fill a field when read. Two further tags carry a channel instead;
 * they are read but not written, and they change no field here but flag a sensor reached through
 * the acquisition manager.
 */
#include "Collection/GTriggerRecord.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"
#include "OlderInterfaces/Benchlink.h"
#include "Sensors/ZIDISensor.h"

namespace
{
// The sensor on that channel of the manager's first source becomes the trigger sensor.
void MarkTriggerChannel(uint64_t nChannelIndex)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    // Without a manager, a source or a matching sensor the channel is dropped quietly, and
    // ProcessTag still reports its tag as consumed.
    if (pManager == nullptr)
        return;
    const std::vector<uint64_t> vSources = pManager->DevUZASourceIDs(kStdObjectTypeNone);
    if (vSources.empty())
        return;
    if (ZIDISensor* pSensor = pManager->GetSensorForChannelIndex(vSources.front(), nChannelIndex))
        pSensor->m_bIsTrigger = true;
}
} // namespace

void GTriggerRecord::WriteToVODEStream(std::wostream* pOut) const
{
    GFileIO::WriteValueElement(pOut, kTagRUDTriggerType, static_cast<int32_t>(m_eTriggerType));
    GFileIO::WriteValueElement(pOut, kTagRUDTriggerValue, m_fTriggerValue);
    // Written as 1 or 0 because the reader takes exactly 1 as true and any other number as false.
    GFileIO::WriteValueElement(pOut, kTagRUDTriggerUseConstant, m_bUseConstant ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagRUDTriggerConstant, m_sConstantName);
    GFileIO::WriteValueElement(pOut, kTagRUDTriggerPreTriggerData,
                               static_cast<uint32_t>(m_nPreTriggerPoints));
}

bool GTriggerRecord::ProcessTag(GFileIO* pReader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagRUDTriggerType:
        // The number is cast unchecked, so a value such as 7 is kept as it stands.
        m_eTriggerType =
            static_cast<EMBLTriggerType>(GTextUtils::CPPStringToLong(pReader->GetTagContent(eTag)));
        return true;
    case kTagRUDTriggerValue:
        m_fTriggerValue = GTextUtils::CPPStringToReal(pReader->GetTagContent(eTag));
        return true;
    case kTagRUDTriggerUseConstant:
        m_bUseConstant = GTextUtils::CPPStringToLong(pReader->GetTagContent(eTag)) == 1;
        return true;
    case kTagRUDTriggerConstant:
        m_sConstantName = pReader->GetTagContent(eTag);
        return true;
    case kTagRUDTriggerPreTriggerData:
        m_nPreTriggerPoints =
            static_cast<uint64_t>(GTextUtils::CPPStringToLong(pReader->GetTagContent(eTag)));
        return true;
    case kTagRUDTriggerChannelNumber:
        // This tag holds an old channel number, which must become an index before the lookup; the
        // next tag already holds an index.
        MarkTriggerChannel(Benchlink::ConvertFromOld31ChannelNumToIndex(
            static_cast<uint64_t>(GTextUtils::CPPStringToLong(pReader->GetTagContent(eTag)))));
        return true;
    case kTagRUDTriggerChannelIndex:
        MarkTriggerChannel(static_cast<uint64_t>(GTextUtils::CPPStringToLong(pReader->GetTagContent(eTag))));
        return true;
    default:
        return false;
    }
}
