// Sensor-conflict matching: which document sensor corresponds to which identified channel, which found
// no counterpart, which identified sensors are new, and which connected source stands in for each offline
// source of the document.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>

namespace
{
// Points that IdentifyMatchingSources adds up for a pair of offline and connected source. A sensor
// matched on its own channel earns 23 but also meets the taken-channel test, so it nets 12: an
// only candidate with the same port name and two such sensors scores 3 + 10 + 2 * 12 = 37.
constexpr int32_t kOnlyCandidatePoints = 3;
constexpr int32_t kSamePortNamePoints = 10;
constexpr int32_t kSameChannelMatchPoints = 23;
constexpr int32_t kOtherChannelMatchPoints = 14;
constexpr int32_t kTakenChannelPoints = -11;

// Callers test the same condition again right after this and return or skip, so they do not depend
// on the assertion stopping the program.
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pText)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, pText);
}

ZIDIBrain* Manager()
{
    return DevUZABrain(true);
}

std::vector<ZIDISensor*> SensorsOf(uint64_t nSourceID)
{
    return Manager()->GetSensorPtrVector(kSensorTypeAll, nSourceID);
}

bool Contains(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}

// True once any entry names the sensor's source and channel on the document side, whatever the
// entry's state. This keeps a sensor from being entered twice as the passes follow each other.
bool IsDocumentSide(const std::vector<SConflictMatch>& vMatches, const ZIDISensor& sensor)
{
    return ZIDICommon::FindChannelMatchEntry(vMatches, sensor.m_nChannelIndex, sensor.m_nSourceID, false) !=
           -1;
}

// True for matches, for identified-only entries and for channels that IdentifyMatchingSources has
// reserved. Source comes before channel here, while FindChannelMatchEntry takes them the other way
// round, and both are uint64_t, so a swap would compile.
bool IsConnectedSide(const std::vector<SConflictMatch>& vMatches, uint64_t nSourceID, uint64_t nChannel)
{
    return ZIDICommon::FindChannelMatchEntry(vMatches, nChannel, nSourceID, true) != -1;
}

// Fills the document side only. IdentifyMatchingSources adds the connected source and channel
// afterwards, and the state stays kDocumentSensorOnly even then.
SConflictMatch UnmatchedDocumentSensor(const ZIDISensor& sensor)
{
    SConflictMatch match;
    match.m_nDocumentSourceID = sensor.m_nSourceID;
    match.m_nDocumentChannel = sensor.m_nChannelIndex;
    match.m_nState = SConflictMatch::kDocumentSensorOnly;
    match.m_sDocumentIDName = sensor.m_SensorRecord.IDName;
    return match;
}

cppstring PortDisplayName(uint64_t nSourceID)
{
    const ZIDISource* pSource = ZIDIBrain::GetSourceByID(nSourceID, true);
    return pSource != nullptr ? pSource->GetPortRef().GetDisplayName() : cppstring();
}

// Whether connected source Y may be tried for a sensor of source X in pairing mode i.
bool FitsPairingMode(int nMode, uint64_t nSourceX, uint64_t nSourceY)
{
    switch (nMode)
    {
    case 0:
        return nSourceY == nSourceX;
    case 1:
        return nSourceY != nSourceX &&
               GStdObject::GetStdObjectType(nSourceY) == GStdObject::GetStdObjectType(nSourceX);
    // Serves modes 2 and 3, which differ only in the list that IdentifySensorConflicts searches:
    // identified sensors in mode 2, built-in ones in mode 3.
    default:
        return true;
    }
}
} // namespace

// For three source types, overwrites the identified list of a connected source with the sensors of
// an offline source of the same type, so that matching by name can then pair them. The lists must
// stand in the order of GetOnlineRUDSourceIDs(kStdObjectTypeNone), the same layout
// IdentifySensorConflicts expects.
void ZIDICommon::FixSourcesWithChangableSensors(ChannelSensorLists* pIdentified)
{
    Assert(pIdentified != nullptr, __func__, __LINE__, L"no list");
    if (pIdentified == nullptr)
        return;
    const ZIDIBrain* pBrain = Manager();
    const std::vector<uint64_t> vConnected = pBrain->GetOnlineRUDSourceIDs(kStdObjectTypeNone);
    for (const EStdObjectType eType : {kStdObjectTypeSourceRUDStuntman, kStdObjectTypeSourceRUDSpectrometer,
                                       kStdObjectTypeSourceRUDGPSGarmin})
    {
        const std::vector<uint64_t> vOffline = pBrain->GetOfflineRUDSourceIDs(eType);
        // The sources of this type that are not offline. The lists are touched only when there are
        // as many of them as offline ones: 4 sources with 2 offline go on, 3 with 1 offline are
        // left alone.
        const std::size_t nOthers = pBrain->DevUZASourceIDs(eType).size() - vOffline.size();
        if (nOthers == 0 || nOthers != vOffline.size())
            continue;
        const std::vector<uint64_t> vConnectedOfType = pBrain->GetOnlineRUDSourceIDs(eType);
        for (std::size_t k = 0; k < vOffline.size(); ++k)
        {
            if (vConnectedOfType.empty())
                continue;
            // Pairs by position, with the index held to the last connected source: for two
            // connected sources, k = 0, 1, 2 gives 0, 1, 1.
            const uint64_t nTarget = vConnectedOfType[std::min(k, vConnectedOfType.size() - 1)];
            const auto it = std::find(vConnected.begin(), vConnected.end(), nTarget);
            // The lists are indexed by position among all connected sources, not among those of
            // this type. If the target is not found, the index equals vConnected.size(), which the
            // check below rejects when there is one list per connected source.
            const std::size_t nList = static_cast<std::size_t>(it - vConnected.begin());
            Assert(nList < pIdentified->size(), __func__, __LINE__, L"one list per connected source");
            if (nList >= pIdentified->size())
                continue;
            std::vector<ZUZEChannelSensor>& vList = (*pIdentified)[nList];
            vList.clear();
            for (const ZIDISensor* pSensor : SensorsOf(vOffline[k]))
            {
                ZUZESensorRecord record;
                const bool bKnown =
                    ZIDISensorMap::FindSensorRecordByIDName(pSensor->m_SensorRecord.IDName, &record);
                // A name the catalogue does not know is still listed, with 0 as its auto ID value.
                // MatchChannelSensor later copies that value into the match.
                vList.push_back(ZUZEChannelSensor{pSensor->m_nChannelIndex, pSensor->m_SensorRecord.IDName,
                                                  bKnown ? record.BaseID : 0});
            }
        }
    }
}

// Compares one identified entry with one document sensor at the strictness the flags give: both
// false means the exact name only, and bSameSubFamily takes precedence over bSameFamily. pMatch is
// written only on success, and its state is left for the caller to set.
bool ZIDICommon::MatchChannelSensor(const ZUZEChannelSensor* pEntry, const ZIDISensor* pSensor,
                                    bool bSameSubFamily, bool bSameFamily, SConflictMatch* pMatch)
{
    Assert(pEntry != nullptr && pSensor != nullptr && pMatch != nullptr, __func__, __LINE__,
           L"null argument");
    if (pEntry == nullptr || pSensor == nullptr || pMatch == nullptr)
        return false;
    const cppstring& sDocumentName = pSensor->m_SensorRecord.IDName;
    cppstring sResolved;
    if (pEntry->m_sSensorIDName == sDocumentName)
        sResolved = sDocumentName;
    else if (bSameSubFamily || bSameFamily)
    {
        // Names the catalogue does not know have no families: only exact names pair them.
        ZUZESensorRecord identified;
        ZUZESensorRecord document;
        ZIDISensorMap::FindSensorRecordByIDName(pEntry->m_sSensorIDName, &identified);
        ZIDISensorMap::FindSensorRecordByIDName(sDocumentName, &document);
        const cppstring& sDocumentFamily = bSameSubFamily ? document.SensorSubFamily : document.SensorFamily;
        const cppstring& sIdentifiedFamily =
            bSameSubFamily ? identified.SensorSubFamily : identified.SensorFamily;
        // The empty test is needed because two names without a family would otherwise compare
        // equal and pair unrelated sensors.
        if (sDocumentFamily.empty() || sDocumentFamily != sIdentifiedFamily)
            return false;
        // Within a family, a different BaseID means another base sensor, so the identified name is
        // taken. With equal BaseIDs the document keeps its own name, even though the two names
        // differ.
        sResolved = identified.BaseID != document.BaseID ? pEntry->m_sSensorIDName : sDocumentName;
    }
    else
        return false;
    pMatch->m_nDocumentSourceID = pSensor->m_nSourceID;
    pMatch->m_nDocumentChannel = pSensor->m_nChannelIndex;
    // Only a starting value: IdentifySensorConflicts replaces it with the source the entry was
    // found on, which may be another one.
    pMatch->m_nConnectedSourceID = pSensor->m_nSourceID;
    pMatch->m_nConnectedChannel = pEntry->m_nChannel;
    pMatch->m_sDocumentIDName = sDocumentName;
    pMatch->m_sResolvedIDName = sResolved;
    pMatch->m_nAutoIDValue = pEntry->m_nAutoIDValue;
    return true;
}

void ZIDICommon::IdentifySensorConflicts(const ChannelSensorLists& vIdentified, ChannelSensorLists* pBuiltIn,
                                         std::vector<SConflictMatch>* pResult)
{
    Assert(pBuiltIn != nullptr && pResult != nullptr, __func__, __LINE__, L"no list");
    if (pBuiltIn == nullptr || pResult == nullptr)
        return;
    std::vector<SConflictMatch>& R = *pResult;
    // Cleared before the sizes are checked, so lists that do not fit the connected sources give an
    // empty result and not the previous one.
    R.clear();
    const ZIDIBrain* pBrain = Manager();
    const std::vector<uint64_t> vConnected = pBrain->GetOnlineRUDSourceIDs(kStdObjectTypeNone);
    const std::vector<uint64_t> vAll = pBrain->DevUZASourceIDs(kStdObjectTypeNone);
    const std::vector<uint64_t> vOffline = pBrain->GetOfflineRUDSourceIDs(kStdObjectTypeNone);
    Assert(vIdentified.size() == vConnected.size() && pBuiltIn->size() == vConnected.size(), __func__,
           __LINE__, L"one list per connected source");
    if (vIdentified.size() != vConnected.size() || pBuiltIn->size() != vConnected.size())
        return;

    // A built-in sensor that is also identified is one sensor.
    for (std::size_t k = 0; k < pBuiltIn->size(); ++k)
    {
        // Channel, auto ID value and name must all agree. A built-in sensor on the same channel
        // with another name stays in its list and can still be tried in mode 3.
        std::erase_if((*pBuiltIn)[k],
                      [&](const ZUZEChannelSensor& b)
                      {
                          return std::any_of(vIdentified[k].begin(), vIdentified[k].end(),
                                             [&](const ZUZEChannelSensor& e)
                                             {
                                                 return e.m_nChannel == b.m_nChannel &&
                                                        e.m_nAutoIDValue == b.m_nAutoIDValue &&
                                                        e.m_sSensorIDName == b.m_sSensorIDName;
                                             });
                      });
    }

    // Strictness: exact ID name, then also the same sub-family, then also the same family. Pairing: the
    // sensor's own source, another of its type, any, any with built-in sensors.
    for (int nStrictness = 0; nStrictness < 3; ++nStrictness)
    {
        // Strictness is the outer loop, so an exact name on any source (strictness 0, mode 2) wins
        // over a same sub-family sensor on the sensor's own source (strictness 1, mode 0).
        // Swapping the loops would change which pairs are found.
        for (int nMode = 0; nMode < 4; ++nMode)
        {
            for (const uint64_t nSourceX : vAll)
            {
                const bool bOffline = Contains(vOffline, nSourceX);
                for (const ZIDISensor* pSensor : SensorsOf(nSourceX))
                {
                    // A match from an earlier, stricter pass is final; later passes handle only
                    // the sensors that are still open.
                    if (IsDocumentSide(R, *pSensor))
                        continue;
                    bool bMatched = false;
                    for (std::size_t k = 0; k < vConnected.size() && !bMatched; ++k)
                    {
                        const uint64_t nSourceY = vConnected[k];
                        if (!FitsPairingMode(nMode, nSourceX, nSourceY))
                            continue;
                        const std::vector<ZUZEChannelSensor>& vList =
                            nMode < 3 ? vIdentified[k] : (*pBuiltIn)[k];
                        for (const ZUZEChannelSensor& e : vList)
                        {
                            // A sensor whose source is not offline must keep its channel, while
                            // one from an offline source may match on a different channel. The
                            // last test lets each connected channel serve one document sensor
                            // only.
                            if ((!bOffline && e.m_nChannel != pSensor->m_nChannelIndex) ||
                                e.m_sSensorIDName.empty() ||
                                !ZIDISensorMap::IsSourceSupported(e.m_sSensorIDName,
                                                                  GStdObject::GetStdObjectType(nSourceY)) ||
                                IsConnectedSide(R, nSourceY, e.m_nChannel))
                                continue;
                            SConflictMatch match;
                            if (MatchChannelSensor(&e, pSensor, nStrictness == 1, nStrictness == 2, &match))
                            {
                                match.m_nConnectedSourceID = nSourceY;
                                match.m_nState = SConflictMatch::kMatched;
                                R.push_back(match);
                                bMatched = true;
                                break;
                            }
                        }
                        // A connected sensor is tried only on the first source that fits the mode.
                        if (!bOffline)
                            break;
                    }
                }
            }
        }
    }

    // Only vIdentified is reported here, so a built-in sensor that matched nothing leaves no
    // entry. Two entries for one channel give one result, because the first makes the channel
    // count as taken.
    for (std::size_t k = 0; k < vConnected.size(); ++k)
    {
        for (const ZUZEChannelSensor& e : vIdentified[k])
        {
            if (e.m_sSensorIDName.empty() || IsConnectedSide(R, vConnected[k], e.m_nChannel))
                continue;
            SConflictMatch match;
            match.m_nConnectedSourceID = vConnected[k];
            match.m_nConnectedChannel = e.m_nChannel;
            match.m_nState = SConflictMatch::kIdentifiedSensorOnly;
            match.m_sResolvedIDName = e.m_sSensorIDName;
            match.m_nAutoIDValue = e.m_nAutoIDValue;
            R.push_back(match);
        }
    }

    // Runs after the identified-only entries are added, because their channels must count as
    // taken: they lower a candidate's score and are not handed to an offline source's sensor.
    IdentifyMatchingSources(&R);

    for (const ZIDISensor* pSensor : SensorsOf(0))
    {
        if (IsDocumentSide(R, *pSensor))
            continue;
        SConflictMatch match = UnmatchedDocumentSensor(*pSensor);
        const int64_t nTaken = FindChannelMatchEntry(R, pSensor->m_nChannelIndex, pSensor->m_nSourceID, true);
        if (nTaken != -1)
        {
            match.m_bDisplaced = true;
            R[static_cast<std::size_t>(nTaken)].m_bOccupied = true;
        }
        else
            match.m_sSubstitutionIDName =
                ZIDISensorMap::GetDefaultSensorSubstitutionID(match.m_sDocumentIDName);
        R.push_back(match);
    }
}

// Scores each offline source against its candidates, then takes the best pairs one after another
// and appends entries for their open sensors. All scores are complete before the first entry is
// appended, so the new entries cannot influence them.
void ZIDICommon::IdentifyMatchingSources(std::vector<SConflictMatch>* pResult)
{
    Assert(pResult != nullptr, __func__, __LINE__, L"no list");
    if (pResult == nullptr)
        return;
    std::vector<SConflictMatch>& R = *pResult;
    const ZIDIBrain* pBrain = Manager();
    std::vector<ZUZEMatchScore> vScores;
    for (const uint64_t nOffline : pBrain->GetOfflineRUDSourceIDs(kStdObjectTypeNone))
    {
        const EStdObjectType eType = GStdObject::GetStdObjectType(nOffline);
        std::vector<uint64_t> vCandidates = pBrain->GetOnlineRUDSourceIDs(eType);
        // Similar types are considered only when no source of the same type is connected. For a
        // type without similar ones the list stays empty and the offline source gets no pair.
        if (vCandidates.empty())
            vCandidates = GetFirstSimilarOnlineRUDSourceIDs(eType);
        const cppstring sOfflinePort = PortDisplayName(nOffline);
        for (const uint64_t nCandidate : vCandidates)
        {
            int32_t nScore = 0;
            if (vCandidates.size() == 1)
                nScore += kOnlyCandidatePoints;
            if (PortDisplayName(nCandidate) == sOfflinePort)
                nScore += kSamePortNamePoints;
            for (const SConflictMatch& match : R)
            {
                // Counts the matches already made between exactly these two sources, so a
                // connected source that recognised more of the offline source's sensors ranks
                // higher.
                if (match.m_nState == SConflictMatch::kMatched && match.m_nDocumentSourceID == nOffline &&
                    match.m_nConnectedSourceID == nCandidate)
                    nScore += match.m_nDocumentChannel == match.m_nConnectedChannel
                                  ? kSameChannelMatchPoints
                                  : kOtherChannelMatchPoints;
            }
            // Counts the offline source's sensors whose channel is in use on the candidate,
            // whoever uses it. A sensor matched on another channel while its own is taken there
            // adds 14 - 11 = 3.
            for (const ZIDISensor* pSensor : SensorsOf(nOffline))
            {
                if (IsConnectedSide(R, nCandidate, pSensor->m_nChannelIndex))
                    nScore += kTakenChannelPoints;
            }
            AddMatchScoreForSource(&vScores, nOffline, nCandidate, nScore);
        }
    }

    uint64_t nOffline = 0;
    uint64_t nConnected = 0;
    // Greedy choice: with scores (1,8) = 22, (1,9) = 3, (2,8) = 13 and (2,9) = 3, the first round
    // takes (1,8) and drops (1,9) and (2,8), leaving (2,9) for the second. Removing both IDs gives
    // each source one partner at most and also ends the loop, since the same pair would otherwise
    // come back forever.
    while (GetBestMatchingSourcePair(vScores, &nOffline, &nConnected))
    {
        for (const ZIDISensor* pSensor : SensorsOf(nOffline))
        {
            // A sensor skipped because its channel is taken still has no entry, so the last pass
            // of IdentifySensorConflicts picks it up.
            if (IsDocumentSide(R, *pSensor) || IsConnectedSide(R, nConnected, pSensor->m_nChannelIndex))
                continue;
            SConflictMatch match = UnmatchedDocumentSensor(*pSensor);
            match.m_nConnectedSourceID = nConnected;
            match.m_nConnectedChannel = pSensor->m_nChannelIndex;
            match.m_sSubstitutionIDName =
                ZIDISensorMap::GetDefaultSensorSubstitutionID(match.m_sDocumentIDName);
            R.push_back(match);
        }
        RemoveMatchesWithSourceID(&vScores, nOffline);
        RemoveMatchesWithSourceID(&vScores, nConnected);
    }
}

// The order of the types matters: candidates are scored in this order and the first of equal
// scores wins, so for a Trekpad a TrekpadMini goes before a Benchlink on a tie.
std::vector<uint64_t> ZIDICommon::GetFirstSimilarOnlineRUDSourceIDs(EStdObjectType eType)
{
    std::vector<EStdObjectType> vSimilar;
    switch (eType)
    {
    case kStdObjectTypeSourceRUDBenchlink:
        vSimilar = {kStdObjectTypeSourceRUDTrekpad, kStdObjectTypeSourceRUDTrekpadMini};
        break;
    case kStdObjectTypeSourceRUDTrekpad:
        vSimilar = {kStdObjectTypeSourceRUDTrekpadMini, kStdObjectTypeSourceRUDBenchlink};
        break;
    case kStdObjectTypeSourceRUDTrekpadMini:
        vSimilar = {kStdObjectTypeSourceRUDTrekpad, kStdObjectTypeSourceRUDBenchlink};
        break;
    default:
        break;
    }
    std::vector<uint64_t> vIDs;
    for (const EStdObjectType eSimilar : vSimilar)
    {
        const std::vector<uint64_t> vOfType = Manager()->GetOnlineRUDSourceIDs(eSimilar);
        vIDs.insert(vIDs.end(), vOfType.begin(), vOfType.end());
    }
    return vIDs;
}

// Keeps one row per pair: adding 3 and then 10 for the same two sources leaves a single row with
// 13. New rows go to the end, which preserves the order that decides ties.
void ZIDICommon::AddMatchScoreForSource(std::vector<ZUZEMatchScore>* pScores, uint64_t nOfflineSourceID,
                                        uint64_t nConnectedSourceID, int32_t nPoints)
{
    if (pScores == nullptr)
        return;
    for (ZUZEMatchScore& score : *pScores)
    {
        if (score.m_nOfflineSourceID == nOfflineSourceID && score.m_nConnectedSourceID == nConnectedSourceID)
        {
            score.m_nScore += nPoints;
            return;
        }
    }
    pScores->push_back(ZUZEMatchScore{nOfflineSourceID, nConnectedSourceID, nPoints});
}

bool ZIDICommon::GetBestMatchingSourcePair(const std::vector<ZUZEMatchScore>& vScores,
                                           uint64_t* pOfflineSourceID, uint64_t* pConnectedSourceID)
{
    Assert(pOfflineSourceID != nullptr && pConnectedSourceID != nullptr, __func__, __LINE__, L"no output");
    if (pOfflineSourceID == nullptr || pConnectedSourceID == nullptr)
        return false;
    *pOfflineSourceID = 0;
    *pConnectedSourceID = 0;
    const ZUZEMatchScore* pBest = nullptr;
    for (const ZUZEMatchScore& score : vScores)
    {
        if (score.m_nScore > 0 && (pBest == nullptr || score.m_nScore > pBest->m_nScore))
            pBest = &score;
    }
    if (pBest == nullptr)
        return false;
    Assert(pBest->m_nOfflineSourceID != 0 && pBest->m_nConnectedSourceID != 0, __func__, __LINE__,
           L"no source");
    *pOfflineSourceID = pBest->m_nOfflineSourceID;
    *pConnectedSourceID = pBest->m_nConnectedSourceID;
    return true;
}

// Drops the rows that hold the ID on either side. The remaining rows keep their order, so ties are
// still decided as before.
void ZIDICommon::RemoveMatchesWithSourceID(std::vector<ZUZEMatchScore>* pScores, uint64_t nSourceID)
{
    if (pScores == nullptr)
        return;
    std::erase_if(*pScores,
                  [nSourceID](const ZUZEMatchScore& score) {
                      return score.m_nOfflineSourceID == nSourceID || score.m_nConnectedSourceID == nSourceID;
                  });
}

// The result points into vEntries and is valid only until that vector changes. It is null when no
// entry has the channel, and the first entry when several do.
const ZUZEChannelSensor* ZIDICommon::FindChannelSensorEntry(const std::vector<ZUZEChannelSensor>& vEntries,
                                                            uint64_t nChannel)
{
    const auto it = std::find_if(vEntries.begin(), vEntries.end(),
                                 [nChannel](const ZUZEChannelSensor& e) { return e.m_nChannel == nChannel; });
    return it != vEntries.end() ? &*it : nullptr;
}

// Returns the index of the first entry whose source and channel both agree on the chosen side, or
// -1. An index, unlike a pointer, stays usable when entries are appended.
int64_t ZIDICommon::FindChannelMatchEntry(const std::vector<SConflictMatch>& vMatches, uint64_t nChannel,
                                          uint64_t nSourceID, bool bConnectedSide)
{
    for (std::size_t i = 0; i < vMatches.size(); ++i)
    {
        const SConflictMatch& m = vMatches[i];
        const bool bFound = bConnectedSide
                                ? m.m_nConnectedSourceID == nSourceID && m.m_nConnectedChannel == nChannel
                                : m.m_nDocumentSourceID == nSourceID && m.m_nDocumentChannel == nChannel;
        if (bFound)
            return static_cast<int64_t>(i);
    }
    return -1;
}

int64_t ZIDICommon::FindChannelMatchEntry(const std::vector<SConflictMatch>& vMatches,
                                          const ZUZEChannelSource& side, bool bConnectedSide)
{
    return FindChannelMatchEntry(vMatches, side.m_nChannel, side.m_nSourceID, bConnectedSide);
}
