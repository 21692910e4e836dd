// Tying a document that was read to the sources that exist: renumbered sources, old documents without
// source elements or column links, sensors of sources that are gone, and analog output kept on offline
// sources.
#include "Acquisition/ZIDIBrain.h"

#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <deque>

// Repairs the links between sensors, sources and columns after a document was read. Renumbered
// source IDs are passed on to the sensors, sensors without a source get an offline one, and
// sensors whose source still cannot be found are deleted while their columns stay. The methods
// share the brain's child list and reach sources by ID. A repaired source ID saves a sensor only
// if the repair ran before DropSensorsWithoutSource. Analog output settings kept on offline
// placeholders are handed to live sources at the end of the file.
void ZIDIBrain::HandleSensorSourceIDChanges()
{
    for (GStdObject* pChild : m_lChildren)
    {
        auto* pSensor = dynamic_cast<ZIDISensor*>(pChild);
        GUtils::AssertPreamble(pSensor != nullptr, "Source/ZIDIBrain", "HandleSensorSourceIDChanges", 10126,
                               L"A child that is no sensor");
        if (pSensor == nullptr)
            continue;
        for (const SStdIDPair& pair : m_vSourceIDChanges)
            pSensor->ChangeOldIDToNewID(&pair);
    }
    // Emptied once the sensors have seen the pairs, so that a second call cannot apply the same
    // renumbering again.
    m_vSourceIDChanges.clear();
}

// Works in two independent steps. Sensors in a document without any source get an offline source,
// then sensors without column matches are linked to columns of the latest data set by match tag.
// The second step also runs when sources exist.
void ZIDIBrain::ReconcileOldSensors()
{
    if (!m_lChildren.empty() && DevUZASourceIDs(kStdObjectTypeNone).empty())
    {
        const uint64_t nOffline = AddOfflineSource(kStdObjectTypeSourceRUDBenchlink);
        // The new source takes over the output settings held by the brain itself, since no other
        // source exists to carry them.
        if (ZIDISource* pSource = GetSourceByID(nOffline, false))
            pSource->m_AnalogOut = m_AnalogOut;
        for (ZIDISensor* pSensor : GetAllSensorPtrs())
            if (pSensor->m_nSourceID == 0)
                pSensor->SetSourceID(nOffline);
    }
    GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return;
    // The tags are copied before the sensor loop because that loop overwrites m_sMatchTag on the
    // columns it links.
    std::vector<cppstring> vTags;
    for (uint64_t nID : pLatest->GetColumnIDs(true))
        if (const GColumn* pColumn = pLatest->GetColumn(nID))
            vTags.push_back(pColumn->m_sMatchTag);
    uint64_t nManagerID = GetID();
    for (ZIDISensor* pSensor : GetAllSensorPtrs())
    {
        // Sensors that already have matches are left alone, and so are 5 V analog probes unless
        // they are heat pulsers.
        if (!pSensor->m_vColumnMatches.empty() ||
            (pSensor->m_SensorRecord.ProbeType == kProbeTypeAnalog5V && !pSensor->IsHeatPulser()))
            continue;
        for (const cppstring& sTag : vTags)
        {
            // An empty channel spec accepts each tag that is not empty. Otherwise the spec may
            // stand anywhere in the tag: spec "2" accepts "A2" but not "A1". The loop does not
            // stop at a match, so one sensor can take several columns.
            if (sTag.empty() || (!pSensor->m_sChannelSpecID.empty() &&
                                 sTag.find(pSensor->m_sChannelSpecID) == cppstring::npos))
                continue;
            GColumn* pColumn = pLatest->GetColumn(pLatest->GetColumnIDByMatchTag(sTag));
            GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "ReconcileOldSensors", 9502,
                                   L"No column with the match tag");
            if (pColumn == nullptr)
                continue;
            pColumn->Message(GMsg::kAddListener, &nManagerID);
            // From here on the column is tagged with its own name, the same name that the sensor's
            // column match stores beside the ID.
            pColumn->m_sMatchTag = pColumn->GetName();
            pSensor->AddColumnMatch(SColumnMatch{pColumn->GetID(), pColumn->GetName()});
        }
    }
}

void ZIDIBrain::DropSensorsWithoutSource()
{
    // A damaged document may name a source that no element brought; such a sensor cannot be asked of its
    // source, so it goes here, and what it collected stays as ordinary data.
    for (auto it = m_lChildren.begin(); it != m_lChildren.end();)
    {
        auto* pSensor = dynamic_cast<ZIDISensor*>(*it);
        // Children that are no sensors are passed over and kept.
        if (pSensor == nullptr || GetSourceByID(pSensor->m_nSourceID, false) != nullptr)
        {
            ++it;
            continue;
        }
        GUtils::Trace(L"Sensor " + pSensor->m_SensorRecord.IDName + L" names no source (" +
                          std::to_wstring(pSensor->m_nSourceID) + L") and is removed",
                      "Source/ZIDIBrain", __func__, __LINE__);
        // The columns are released before the delete, because their IDs come from the sensor.
        // Clearing both sensor flags and allowing deletion turns them into columns the user can
        // manage.
        for (uint64_t nColumnID : pSensor->GetSensorColumnIDs())
        {
            if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nColumnID)))
            {
                pColumn->m_bSensorColumn = false;
                pColumn->m_bSensorInputColumn = false;
                pColumn->m_bAllowUserDelete = true;
            }
        }
        // The erase returns the next valid position and takes the pointer out of the list before
        // the object is destroyed, so the list holds no dangling child.
        it = m_lChildren.erase(it);
        delete pSensor;
    }
}

void ZIDIBrain::PostReadSensorConfiguration()
{
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        GUtils::AssertPreamble(pSource != nullptr, "Source/ZIDIBrain", "PostReadSensorConfiguration", 9457,
                               L"No source");
        if (pSource != nullptr)
            pSource->PostReadSensorConfiguration();
    }
}

// Sorts sources into settings to place and live targets, then pairs them off. With placeholders F1
// and F2 and live sources A (some other sensor on the output channel), B (no sensor) and C (10 V
// probe), F1 goes to C, F2 to B, and A is unchanged.
void ZIDIBrain::ReconcileAnalogOutFromFile()
{
    std::vector<ZIDISource*> vFileSources;
    std::array<std::deque<ZIDISource*>, 3> queues;
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr || !pSource->IsAnalogOutCapable())
            continue;
        if (pSource->IsOfflinePlaceholder())
        {
            // A placeholder with waveform 0 has nothing to hand on, and no placeholder is ever a
            // target.
            if (pSource->m_AnalogOut.m_nWaveform != 0)
                vFileSources.push_back(pSource);
            continue;
        }
        const int64_t nChannel = pSource->GetAnalogOutChannelIndex();
        const ZIDISensor* pSensor = GetSensorForChannelIndex(nID, static_cast<uint64_t>(nChannel));
        // A lower queue number is served first: 0 for a 10 V analog probe on the output channel, 1
        // for a free channel, 2 for a channel with another sensor.
        const std::size_t nQueue =
            pSensor == nullptr ? 1 : (pSensor->m_SensorRecord.ProbeType == kProbeTypeAnalog10V ? 0 : 2);
        queues[nQueue].push_back(pSource);
    }
    for (ZIDISource* pFile : vFileSources)
    {
        const auto itQueue =
            std::find_if(queues.begin(), queues.end(), [](const auto& q) { return !q.empty(); });
        // More stored settings than live sources: the remaining ones stay on their placeholders.
        if (itQueue == queues.end())
            break;
        ZIDISource* pLive = itQueue->front();
        // Taking the source off its queue keeps a later placeholder from overwriting the settings
        // just given.
        itQueue->pop_front();
        pLive->m_AnalogOut = pFile->m_AnalogOut;
        pLive->DoAnalogOut();
    }
}
