/*
 * Answers which sensors the brain holds, by kind, ID name, family, source, channel or column, and
 * works out from them which sources are to collect. Lists are taken from the children, filtered,
 * then sorted by source ID and by the source's own sensor order, while most counts and yes/no
 * tests walk the children with no list. A source ID of 0 means all sources in a filter and none in
 * a result. Pointers handed out hold only until their sensor is deleted. Asking for the collecting
 * sources can also change state, since it may switch the trigger off in the collection record.
 */
#include "Acquisition/ZIDIBrain.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Formula/GCalcColumnSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>

namespace
{
bool IsDigital(const ZIDISensor& sensor)
{
    return sensor.m_SensorRecord.ChannelKind == 1;
}

// Analog is whatever is not digital: kinds 0 and 2 would both land here, so a new channel kind
// counts as analog until IsDigital knows it.
bool IsAnalogInput(const ZIDISensor& sensor)
{
    return !IsDigital(sensor) && sensor.IsInputSensor();
}

bool IsDigitalInput(const ZIDISensor& sensor)
{
    return IsDigital(sensor) && sensor.IsInputSensor();
}

// Only the motion detector of the older family counts; the USB one has an ID name of its own.
bool IsMD(const ZIDISensor& sensor)
{
    return sensor.m_SensorRecord.IDName == ZIDICommon::k_sMotionDetectorIDName;
}

bool IsCounter(const ZIDISensor& sensor)
{
    return sensor.m_SensorRecord.ProbeType == kProbeTypeDigitalCount ||
           sensor.m_SensorRecord.ProbeType == kProbeTypeRotary;
}

// Whether the sensor at i comes after the sensor at j; never when either source is gone.
bool ComesAfter(ZIDISensor* pI, ZIDISensor* pJ)
{
    ZIDISource* pSourceI = ZIDIBrain::GetSourceByID(pI->m_nSourceID, false);
    ZIDISource* pSourceJ = ZIDIBrain::GetSourceByID(pJ->m_nSourceID, false);
    if (pSourceI == nullptr || pSourceJ == nullptr)
        return false;
    // The source ID decides first, and the order within the source matters only when the IDs
    // agree: the first sensor of source 5 still comes after the last one of source 2.
    if (pSourceI->GetID() != pSourceJ->GetID())
        return pSourceI->GetID() > pSourceJ->GetID();
    return pSourceI->GetSensorOrder(pI) > pSourceJ->GetSensorOrder(pJ);
}

// Every sensor query walks the children here. Counts and tests visit without building a list: the
// toolbar and the collection tick ask them every 5 ms. Stops at the first sensor for which the visit
// answers false.
template <typename Children, typename Visits> void VisitSensors(const Children& children, Visits visits)
{
    // This runs over the live child list, so a visit must not add or remove children. Callers that
    // delete sensors work from a copied list instead.
    for (GStdObject* pChild : children)
    {
        // Only sensors carry the sensor type, so the type stands in for a cast on these hot paths.
        auto* pSensor = pChild != nullptr && pChild->m_eStdType == kStdObjectTypeSensor
                            ? static_cast<ZIDISensor*>(pChild)
                            : nullptr;
        // A null or foreign child is reported and then skipped; the walk goes on to the next one.
        GUtils::AssertPreamble(pSensor != nullptr, __FILE__, "GetAllSensorPtrs", __LINE__,
                               L"a child that is no sensor");
        if (pSensor != nullptr && !visits(*pSensor))
            return;
    }
}
} // namespace

// The result is a snapshot in child order, not sorted. Children may be removed while a caller
// walks it, but the entry of a deleted sensor then dangles.
std::vector<ZIDISensor*> ZIDIBrain::GetAllSensorPtrs() const
{
    std::vector<ZIDISensor*> vSensors;
    VisitSensors(m_lChildren,
                 [&vSensors](ZIDISensor& sensor)
                 {
                     vSensors.push_back(&sensor);
                     return true;
                 });
    return vSensors;
}

// Sorts in place by comparing each position with all later ones. Sources 3, 1, 2 become 1, 3, 2 in
// the first round and 1, 2, 3 in the second. A pair with a missing source is never swapped, which
// is no consistent ordering; std::sort requires one, whereas these loops end whatever ComesAfter
// answers.
void ZIDIBrain::SortSensorPtrs(std::vector<ZIDISensor*>* pvSensors)
{
    GUtils::AssertPreamble(pvSensors != nullptr, __FILE__, __func__, __LINE__, L"no list");
    if (pvSensors == nullptr || pvSensors->size() < 2)
        return;
    std::vector<ZIDISensor*>& v = *pvSensors;
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
    {
        for (std::size_t j = i + 1; j < v.size(); ++j)
        {
            if (ComesAfter(v[i], v[j]))
                std::swap(v[i], v[j]);
        }
    }
}

// The one place where a sensor kind is turned into a test; lists, counts and AnySensorOfType all
// come through here, so a new kind needs a case or it matches nothing.
bool ZIDIBrain::IsSensorOfType(const ZIDISensor* pSensor, ESensorType eType) const
{
    if (pSensor == nullptr)
        return false;
    const ZIDISensor& s = *pSensor;
    const ZUZESensorRecord& record = s.m_SensorRecord;
    switch (eType)
    {
    case kSensorTypeAll:
        return true;
    case kSensorTypeInput:
        return s.IsInputSensor();
    case kSensorTypeAnalogInput:
        return IsAnalogInput(s);
    // The motion detector and counter tests do not ask whether the sensor is an input, so these
    // two kinds can let in sensors that kSensorTypeInput leaves out.
    case kSensorTypeAnalogInputAndMD:
        return IsAnalogInput(s) || IsMD(s);
    case kSensorTypeAnalogInputMDAndCounters:
        return IsAnalogInput(s) || IsMD(s) || IsCounter(s);
    // Channel indexes count from 0, so 0 to 7 pass and 8 does not.
    case kSensorTypeAnalogInputFirstEight:
        return IsAnalogInput(s) && s.m_nChannelIndex <= 7;
    case kSensorTypeDigitalInput:
        return IsDigitalInput(s);
    case kSensorTypeDigitalInputNotMD:
        return IsDigitalInput(s) && !IsMD(s);
    case kSensorTypeDigitalInputNotMDNorCounters:
        return IsDigitalInput(s) && !IsMD(s) && !IsCounter(s);
    case kSensorTypeUserRemote:
        return s.IsInputSensor() && record.UserRemoteSupported;
    // This case looks the sensor up again by source and channel and then reads the latest data
    // set, so filtering by it costs a further walk of the children for each input sensor.
    case kSensorTypeLiveReadout:
        return s.IsInputSensor() && IsChannelDoingLiveReadout(s.m_nSourceID, s.m_nChannelIndex);
    case kSensorTypeTriggerable:
        return s.IsTriggerable();
    case kSensorTypeZeroable:
        return record.ZeroSupported;
    case kSensorTypeUnitConversions:
        return !record.UnitConversions.empty();
    case kSensorTypeFakeUnitConversion:
        return record.FakeUnitConversion;
    case kSensorTypeSpectrometer:
        return s.IsSpectrometer();
    case kSensorTypeSpectrometerFull:
        return s.IsSpectrometerFull();
    case kSensorTypeSpectrometerWave:
        return s.IsSpectrometerWave();
    default:
        return false;
    }
}

namespace
{
// Filters first and sorts afterwards, so only the sensors kept are compared. The source is checked
// before the test, which spares costly tests for sensors of other sources.
template <typename Selects>
std::vector<ZIDISensor*> Select(const std::vector<ZIDISensor*>& vAll, uint64_t nSourceID, Selects selects)
{
    std::vector<ZIDISensor*> vSensors;
    for (ZIDISensor* pSensor : vAll)
    {
        if ((nSourceID == 0 || pSensor->m_nSourceID == nSourceID) && selects(*pSensor))
            vSensors.push_back(pSensor);
    }
    ZIDIBrain::SortSensorPtrs(&vSensors);
    return vSensors;
}

// Applies the same source rule as Select, so a count equals the size of the matching list. The
// visit answers true each time because a count has to see all the sensors.
template <typename Children, typename Selects>
uint64_t CountSensors(const Children& children, uint64_t nSourceID, Selects selects)
{
    uint64_t nCount = 0;
    VisitSensors(children,
                 [&](const ZIDISensor& sensor)
                 {
                     if ((nSourceID == 0 || sensor.m_nSourceID == nSourceID) && selects(sensor))
                         ++nCount;
                     return true;
                 });
    return nCount;
}
} // namespace

std::vector<ZIDISensor*> ZIDIBrain::GetSensorPtrVector(ESensorType eType, uint64_t nSourceID) const
{
    return Select(GetAllSensorPtrs(), nSourceID,
                  [this, eType](const ZIDISensor& sensor) { return IsSensorOfType(&sensor, eType); });
}

// An empty ID name matches any sensor, which is how other methods here ask for the whole sorted
// list.
std::vector<ZIDISensor*> ZIDIBrain::GetSensorPtrVector(const cppstring& sIDName, uint64_t nSourceID) const
{
    return Select(GetAllSensorPtrs(), nSourceID,
                  [&sIDName](const ZIDISensor& sensor)
                  { return sIDName.empty() || sensor.m_SensorRecord.IDName == sIDName; });
}

std::vector<ZIDISensor*> ZIDIBrain::GetSensorPtrVector(EProbeType eProbeType, uint64_t nSourceID) const
{
    return Select(GetAllSensorPtrs(), nSourceID,
                  [eProbeType](const ZIDISensor& sensor)
                  { return sensor.m_SensorRecord.ProbeType == eProbeType; });
}

std::vector<ZIDISensor*> ZIDIBrain::GetSensorFamilyPtrVector(const cppstring& sFamily,
                                                             uint64_t nSourceID) const
{
    return Select(GetAllSensorPtrs(), nSourceID,
                  [&sFamily](const ZIDISensor& sensor)
                  { return sFamily.empty() || sensor.m_SensorRecord.SensorFamily == sFamily; });
}

uint64_t ZIDIBrain::GetNumSensors(ESensorType eType, uint64_t nSourceID) const
{
    return CountSensors(m_lChildren, nSourceID,
                        [this, eType](const ZIDISensor& sensor) { return IsSensorOfType(&sensor, eType); });
}

uint64_t ZIDIBrain::GetNumSensors(const cppstring& sIDName, uint64_t nSourceID) const
{
    return CountSensors(m_lChildren, nSourceID,
                        [&sIDName](const ZIDISensor& sensor)
                        { return sIDName.empty() || sensor.m_SensorRecord.IDName == sIDName; });
}

// The test is called directly for the sensors of all sources, so pTest must point to a function.
uint64_t ZIDIBrain::GetNumSensors(bool (*pTest)(const ZIDISensor&)) const
{
    return CountSensors(m_lChildren, 0, pTest);
}

bool ZIDIBrain::AnySensorOfType(ESensorType eType, bool (*pTest)(const ZIDISensor&)) const
{
    bool bFound = false;
    VisitSensors(m_lChildren,
                 [&](const ZIDISensor& sensor)
                 {
                     // Overwriting bFound is enough: the walk ends at the first true, so the last
                     // value written is the answer. With no sensors it stays false.
                     bFound = IsSensorOfType(&sensor, eType) && pTest(sensor);
                     return !bFound;
                 });
    return bFound;
}

SSourceAndChannel ZIDIBrain::GetTriggerSourceAndChannel()
{
    // The children read are those of the brain returned here, not of this object, so both the
    // quick walk and the sorted list go through pManager.
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return SSourceAndChannel{};
    // Asked at every collection tick: a single trigger sensor is found without the sorted list, which
    // only orders several.
    const ZIDISensor* pFound = nullptr;
    std::size_t nFound = 0;
    VisitSensors(pManager->m_lChildren,
                 [&](const ZIDISensor& sensor)
                 {
                     // The increment sits last so that only sensors passing both tests are
                     // counted; pFound keeps the first of them in child order.
                     if (sensor.m_bIsTrigger && sensor.IsTriggerable() && ++nFound == 1)
                         pFound = &sensor;
                     return true;
                 });
    // With several triggers the sorted order decides, not the child order. If the children hold a
    // trigger of source 5 and then one of source 2, the walk counts 2 and the list puts source 2
    // in front, so that one is returned.
    if (nFound > 1)
    {
        for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeTriggerable, 0))
        {
            if (pSensor->m_bIsTrigger)
            {
                pFound = pSensor;
                break;
            }
        }
    }
    if (pFound == nullptr)
        return SSourceAndChannel{};
    return SSourceAndChannel{pFound->m_nSourceID, static_cast<int64_t>(pFound->m_nChannelIndex)};
}

uint64_t ZIDIBrain::GetNumSensorsInFamily(const cppstring& sFamily, uint64_t nSourceID) const
{
    return GetSensorFamilyPtrVector(sFamily, nSourceID).size();
}

// Source and channel must both match exactly; here 0 is not a wildcard for the source. The first
// match in child order is returned, or null.
ZIDISensor* ZIDIBrain::GetSensorForChannelIndex(uint64_t nSourceID, uint64_t nChannelIndex) const
{
    for (ZIDISensor* pSensor : GetAllSensorPtrs())
    {
        if (pSensor->m_nSourceID == nSourceID && pSensor->m_nChannelIndex == nChannelIndex)
            return pSensor;
    }
    return nullptr;
}

ZIDISensor* ZIDIBrain::GetSensorForColumnID(uint64_t nColumnID) const
{
    // The loop runs on after a match, so if several sensors accept the column, the last in sorted
    // order is returned. GetSensorPtrByDataObjectID differs twice: it compares the first column
    // only and returns the first sensor.
    ZIDISensor* pFound = nullptr;
    for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeAll, 0))
    {
        if (pSensor->IsSensorColumnID(nColumnID))
            pFound = pSensor;
    }
    return pFound;
}

ZIDISensor* ZIDIBrain::GetSensorPtrByDataObjectID(uint64_t nDataObjectID) const
{
    // Only the sensors of that column are put in order, not all of them: every column asks this when
    // a document or an undo step is written.
    std::vector<ZIDISensor*> vSensors;
    VisitSensors(m_lChildren,
                 [&vSensors, nDataObjectID](ZIDISensor& sensor)
                 {
                     const std::vector<uint64_t> vColumns = sensor.GetSensorColumnIDs();
                     // A sensor without columns is compared as ID 0, so a search for 0 finds such
                     // a sensor and not null.
                     if ((vColumns.empty() ? 0 : vColumns.front()) == nDataObjectID)
                         vSensors.push_back(&sensor);
                     return true;
                 });
    SortSensorPtrs(&vSensors);
    return vSensors.empty() ? nullptr : vSensors.front();
}

// The answer is the sensor's first column. A result of 0 means either that no sensor is on the
// channel or that the sensor there has no columns.
uint64_t ZIDIBrain::GetDataObjectIDByChannelIndex(uint64_t nSourceID, uint64_t nChannelIndex) const
{
    for (ZIDISensor* pSensor : GetSensorPtrVector(cppstring(), 0))
    {
        if (pSensor->m_nSourceID != nSourceID || pSensor->m_nChannelIndex != nChannelIndex)
            continue;
        const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
        return vColumns.empty() ? 0 : vColumns.front();
    }
    return 0;
}

uint64_t ZIDIBrain::GetSourceIDByDataObjectID(uint64_t nDataObjectID) const
{
    const ZIDISensor* pSensor = GetSensorPtrByDataObjectID(nDataObjectID);
    // Check for 0 before passing this on: the list and count methods take a source ID of 0 as all
    // sources.
    return pSensor != nullptr ? pSensor->m_nSourceID : 0;
}

// The index is a position, counted from 0, in the sorted list of all sensors: with sensors A, B
// and C, the main column of B gives 1. It shifts when a sensor before it comes or goes, so it is
// no lasting identity.
uint64_t ZIDIBrain::GetSensorIndex(uint64_t nColumnID) const
{
    const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nColumnID));
    GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"not a column");
    if (pColumn == nullptr)
        return kNoSensorIndex;
    // The column itself is tried first. For a calculated column the list also goes to
    // GetDependentIDs, so that the column can take the index of a sensor it is tied to.
    std::vector<uint64_t> vCandidates{nColumnID};
    if (const auto* pCalc = dynamic_cast<const GCalcColumnSource*>(pColumn->GetDataSourcePtr()))
        pCalc->GetDependentIDs(&vCandidates, false);
    const ZIDISensor* pSensor = nullptr;
    // The first candidate that is some sensor's main column decides, so the order of the
    // candidates matters.
    for (uint64_t nCandidate : vCandidates)
    {
        if ((pSensor = GetSensorPtrByDataObjectID(nCandidate)) != nullptr)
            break;
    }
    if (pSensor == nullptr)
        return kNoSensorIndex;
    const std::vector<ZIDISensor*> vAll = GetSensorPtrVector(cppstring(), 0);
    const auto it = std::find(vAll.begin(), vAll.end(), pSensor);
    return it == vAll.end() ? kNoSensorIndex : static_cast<uint64_t>(it - vAll.begin());
}

std::vector<cppstring> ZIDIBrain::GetSensorNames(ESensorType eType, uint64_t nSourceID) const
{
    return GetSensorNames(GetSensorPtrVector(eType, nSourceID));
}

// Names keep the order of the list, so name i belongs to sensor i. GetSensorDefaultTrigger runs
// over the same sorted list, and its entries line up with the names for equal arguments.
std::vector<cppstring> ZIDIBrain::GetSensorNames(const std::vector<ZIDISensor*>& vSensors)
{
    std::vector<cppstring> vNames;
    for (const ZIDISensor* pSensor : vSensors)
        vNames.push_back(pSensor->GetSensorDescription(true, false));
    return vNames;
}

std::vector<double> ZIDIBrain::GetSensorDefaultTrigger(ESensorType eType, uint64_t nSourceID) const
{
    std::vector<double> vTriggers;
    for (const ZIDISensor* pSensor : GetSensorPtrVector(eType, nSourceID))
        vTriggers.push_back(pSensor->GetYDefaultTrigger());
    return vTriggers;
}

// A source that is calibrated as a whole is offered once, through its first sensor in sorted
// order; other sources that can be calibrated are offered sensor by sensor. With three sensors on
// such a whole source and two on an ordinary one, the menu gets three entries.
std::vector<ZIDISensor*> ZIDIBrain::GetSensorsForCalibrateMenu() const
{
    std::vector<ZIDISensor*> vAll = GetSensorPtrVector(kSensorTypeAll, 0);
    std::vector<ZIDISensor*> vOffered;
    for (std::size_t i = 0; i < vAll.size(); ++i)
    {
        if (vAll[i] == nullptr)
            continue;
        ZIDISource* pSource = GetSourceByID(vAll[i]->m_nSourceID, false);
        if (pSource == nullptr || !pSource->CanSourceBeCalibrated())
            continue;
        vOffered.push_back(vAll[i]);
        if (!pSource->IsSourceCalibration())
            continue;
        for (std::size_t j = i + 1; j < vAll.size(); ++j)
        {
            // Later sensors of the source are blanked, not erased, so the indexes of both loops
            // stay valid; the null test at the top of the outer loop passes over them.
            if (vAll[j] != nullptr && vAll[j]->m_nSourceID == vAll[i]->m_nSourceID)
                vAll[j] = nullptr;
        }
    }
    return vOffered;
}

// True needs a sensor on the channel, a latest data set, a main column that still exists, and a
// column in that set which depends on the main one and shows its readout.
bool ZIDIBrain::IsChannelDoingLiveReadout(uint64_t nSourceID, uint64_t nChannelIndex) const
{
    ZIDISensor* pSensor = GetSensorForChannelIndex(nSourceID, nChannelIndex);
    if (pSensor == nullptr || GetStdObjectPtr(kStdObjectTypeDataWorld) == nullptr)
        return false;
    const GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return false;
    const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
    const uint64_t nMainID = vColumns.empty() ? 0 : vColumns.front();
    if (dynamic_cast<GColumn*>(GetStdObjectPtr(nMainID)) == nullptr)
        return false;
    for (uint64_t nID : pLatest->GetColumnIDs(true))
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        // IsDisplayLiveReadouts belongs to the sensor, not to the column, so when it is off no
        // column can qualify.
        if (pColumn != nullptr && pColumn->IsDependentOn(nMainID) && pSensor->IsDisplayLiveReadouts() &&
            pColumn->IsShowLiveReadout())
            return true;
    }
    return false;
}

// Returns the sources ready to collect. With pReasons given, the replies of refused sources are
// added to the text already there; the caller has to clear it beforehand if it wants only new
// ones.
std::vector<ZIDISource*> ZIDIBrain::GetCollectionSourcePtrs(cppstring* pReasons)
{
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    std::vector<ZIDISource*> vCollecting;
    // The collection tick asks without reasons, every 5 ms.
    const cppstring sNoMessage =
        pReasons != nullptr ? QBXResourceStrings::StringValueForKey(L"IDSX_DONT_COLLECT_NO_ERROR_MSG")
                            : cppstring();
    // Each candidate is taken or refused as it is found: one list, in the candidates' order.
    const auto consider = [&](ZIDISource* pSource)
    {
        // A source with no collect handler is left out without a reason being given.
        if (pSource->RUDGetFirstCollectHandlerPtr() == nullptr)
            return;
        // An empty reply means the source can collect; any other text is the reason it cannot.
        const cppstring sReply = pSource->CheckConfigForCollect(pRecord, true);
        if (sReply.empty())
        {
            vCollecting.push_back(pSource);
            return;
        }
        if (pReasons == nullptr)
            return;
        // Replies are parted by line breaks: "A" followed by "B" gives "A", a break, "B". No break
        // is put after empty text or after the plain no-error message.
        if (!pReasons->empty() && *pReasons != sNoMessage)
            *pReasons += L"\n";
        *pReasons += sReply;
    };
    if (pRecord->m_bTriggerEnabled && !pRecord->m_bFastStart)
    {
        ZIDISource* pTrigger = GetSourceByID(GetTriggerSourceAndChannel().m_nSourceID, false);
        if (pTrigger == nullptr)
        {
            GUtils::Trace(L"File has bad trigger source but triggering is enabled.  Disabling trigger.",
                          __FILE__, __func__, __LINE__);
            // The record is changed here, so the next call skips this branch. This call goes on
            // below and considers the sources as if no trigger had been set.
            pRecord->m_bTriggerEnabled = false;
            SetTriggerSourceAndChannel(SSourceAndChannel{0, -1});
        }
        else if (pTrigger->m_PortRef.m_ePortType != kPortTypeNone &&
                 pTrigger->IsDeltaTForceNRT(pRecord->m_fDeltaT))
        {
            // At such an interval the trigger source is the only candidate. If it is refused, the
            // returned list is empty; the other sources are not tried in its place.
            consider(pTrigger);
            return vCollecting;
        }
    }
    // The factory's sources in its order, each cast once, and the sensors counted in one pass: the
    // collection tick asks this every 5 ms.
    if (const GStdObject* pFactory = GetStdObjectPtr(kStdObjectTypeSourceServer))
    {
        // A source with three input sensors is entered three times. That does no harm, since the
        // list is only searched, and the loop over the factory's children adds a source once.
        std::vector<uint64_t> vInputSourceIDs;
        vInputSourceIDs.reserve(m_lChildren.size());
        VisitSensors(m_lChildren,
                     [&](const ZIDISensor& sensor)
                     {
                         if (IsSensorOfType(&sensor, kSensorTypeInput))
                             vInputSourceIDs.push_back(sensor.m_nSourceID);
                         return true;
                     });
        const auto hasInputSensor = [&vInputSourceIDs](uint64_t nID)
        { return std::find(vInputSourceIDs.begin(), vInputSourceIDs.end(), nID) != vInputSourceIDs.end(); };
        for (GStdObject* pChild : pFactory->GetChildPtrList())
        {
            // The sensors' test first: it needs no cast.
            auto* pSource = pChild != nullptr && hasInputSensor(pChild->GetID())
                                ? dynamic_cast<ZIDISource*>(pChild)
                                : nullptr;
            // A source without a port or with its device closed is passed over before consider, so
            // it leaves no reason either.
            if (pSource != nullptr && pSource->m_PortRef.m_ePortType != kPortTypeNone &&
                pSource->IsDeviceOpen())
                consider(pSource);
        }
    }
    return vCollecting;
}
