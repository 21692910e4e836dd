/*
 * Exercises the matching of a document's sensors with the sensors that connected sources identify.
 * A test adds simulated sources to the source server and sensors to the acquisition manager, then
 * Identify builds one list per connected source and runs ZIDICommon::IdentifySensorConflicts, and
 * EntryOf picks out a sensor's entry. Sources and sensors must be in place before Identify, since
 * the lists follow the manager's connected sources at that moment. Some tests call the steps
 * around it directly: the fix for changeable sensors, the built-in lists and the scoring of source
 * pairs.
 */
#include "Collection/GSourceServer.h"
#include "Sensors/SensorTestSupport.h"

#include <map>
#include <optional>
#include <string>

namespace
{
using ZIDICommon::ChannelSensorLists;

// Sources of the source factory, connected or offline, with document sensors on them, and what the
// connected ones identify on their channels.
class ZIDICommonConflictsTest : public SensorTest
{
protected:
    // The default port name is the same for every source, so sources added without one count as
    // having equal port names, which earns points in the scoring.
    ZIDISimulatedSource* AddSource(EStdObjectType eType, bool bOnline, const wchar_t* pPortName = L"USB 1")
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        EXPECT_NE(pServer, nullptr);
        auto* pSource = new ZIDISimulatedSource(eType);
        pSource->m_PortRef.m_sDisplayName = pPortName;
        // A simulated source starts out connected. It goes offline before it is added, so the
        // server never receives it as a connected one.
        if (!bOnline)
            pSource->SetOffline();
        pServer->AddNewSource(pSource);
        return pSource;
    }

    ZIDISensor* AddSensorOn(const ZIDISource* pSource, const wchar_t* pIDName, uint64_t nChannel)
    {
        ZUZESensorRecord record;
        EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(pIDName, &record)) << U8(pIDName);
        // Source ID and channel are what EntryOf later looks the sensor up by, so a test must not
        // put two sensors on the same channel of one source.
        auto* pSensor = new ZIDISensor(record, pSource->GetID(), nChannel,
                                       ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID));
        pSensor->m_pParent = Manager();
        Manager()->InsertObject(pSensor, 0, true);
        return pSensor;
    }

    // One inner list per connected source, from what each one identifies.
    static ChannelSensorLists Lists(const std::map<uint64_t, std::vector<ZUZEChannelSensor>>& identified)
    {
        // The inner lists carry no source ID, so their position is the only link to a source. They
        // follow the manager's order, not the map's order by ID.
        ChannelSensorLists vLists;
        // kStdObjectTypeNone does not limit the IDs to one type: the tests with Benchlink sources
        // and those with Stuntman sources both go through here.
        for (uint64_t nID : Manager()->GetOnlineRUDSourceIDs(kStdObjectTypeNone))
        {
            const auto it = identified.find(nID);
            // A source that identifies nothing still gets an empty list, or the lists after it
            // would shift to the wrong source. With two sources and sensors on the second alone,
            // the result is {{}, {...}}.
            vLists.push_back(it != identified.end() ? it->second : std::vector<ZUZEChannelSensor>());
        }
        return vLists;
    }

    std::vector<SConflictMatch> Identify(const std::map<uint64_t, std::vector<ZUZEChannelSensor>>& identified)
    {
        ChannelSensorLists vBuiltIn = Lists({});
        // Starts with a leftover entry, so that a call which merely appended would be noticed: the
        // first test expects exactly two entries.
        std::vector<SConflictMatch> vResult{SConflictMatch{}};
        ZIDICommon::IdentifySensorConflicts(Lists(identified), &vBuiltIn, &vResult);
        return vResult;
    }

    static const SConflictMatch* EntryOf(const std::vector<SConflictMatch>& vResult,
                                         const ZIDISensor* pSensor)
    {
        // The false makes the lookup go by the document's side. A sensor on document channel 1
        // that is matched on connected channel 2 is found under 1.
        const int64_t n =
            ZIDICommon::FindChannelMatchEntry(vResult, pSensor->m_nChannelIndex, pSensor->m_nSourceID, false);
        // Null when the sensor has no entry. The pointer leads into vResult and holds only as long
        // as that vector is alive and unchanged.
        return n < 0 ? nullptr : &vResult[static_cast<std::size_t>(n)];
    }

    static void SetSubFamily(const wchar_t* pIDName, const wchar_t* pSubFamily,
                             std::optional<int32_t> nBaseID = {})
    {
        // Changes the loaded catalogue in place. It has to run before AddSensorOn, which builds
        // the sensor from the record as it stands then. Without a base ID the catalogue's own
        // value stays.
        for (ZUZESensorRecord& record : ZIDISensorMap::zIDISensorRecordList)
        {
            if (record.IDName == pIDName)
            {
                record.SensorSubFamily = pSubFamily;
                if (nBaseID)
                    record.BaseID = *nBaseID;
            }
        }
    }
};

TEST_F(ZIDICommonConflictsTest, ADocumentSensorMatchesItsOwnChannelAndNewSensorsAreListed)
{
    ZIDISimulatedSource* pA = AddSource(kStdObjectTypeSourceRUDBenchlink, true);
    ZIDISensor* pTemperature = AddSensorOn(pA, L"TMP", 1);

    // Channel 3 reports an auto-ID but an empty name and yields no entry, so three identified
    // channels give two results.
    const std::vector<SConflictMatch> vResult =
        Identify({{pA->GetID(), {{1, L"TMP", 10}, {2, L"DFS", 26}, {3, L"", 40}}}});

    ASSERT_EQ(vResult.size(), 2u);
    const SConflictMatch* pMatch = EntryOf(vResult, pTemperature);
    ASSERT_NE(pMatch, nullptr);
    EXPECT_EQ(pMatch->m_nState, SConflictMatch::kMatched);
    EXPECT_EQ(pMatch->m_nConnectedSourceID, pA->GetID());
    EXPECT_EQ(pMatch->m_nConnectedChannel, 1u);
    EXPECT_EQ(pMatch->m_sResolvedIDName, L"TMP");
    EXPECT_EQ(pMatch->m_sDocumentIDName, L"TMP");
    EXPECT_EQ(pMatch->m_nAutoIDValue, 10);
    const SConflictMatch& added = vResult[1];
    EXPECT_EQ(added.m_nState, SConflictMatch::kIdentifiedSensorOnly);
    // Zero stands for no source here: nothing in the document belongs to this sensor.
    EXPECT_EQ(added.m_nDocumentSourceID, 0u);
    EXPECT_EQ(added.m_nConnectedChannel, 2u);
    EXPECT_EQ(added.m_sResolvedIDName, L"DFS");
    EXPECT_EQ(added.m_nAutoIDValue, 26);
}

struct SFamilyCase
{
    const char* name;
    // Written into the STMP record, while TMP keeps its own base ID. With 11 the two differ and
    // the identified name STMP wins; with 10 they agree and the document's TMP stays.
    int32_t nIdentifiedBaseID;
    const wchar_t* pResolved;
};

class SubFamilyCases : public ZIDICommonConflictsTest, public ::testing::WithParamInterface<SFamilyCase>
{
};

TEST_P(SubFamilyCases, AnOfflineProbeMatchesAProbeOfItsSubFamilyOnAnotherChannel)
{
    // The shared sub-family is what lets the two pair, as their names, channels and sources all
    // differ. It is set on both records before the sensor is made.
    SetSubFamily(L"TMP", L"Probe");
    SetSubFamily(L"STMP", L"Probe", GetParam().nIdentifiedBaseID);
    ZIDISimulatedSource* pOffline = AddSource(kStdObjectTypeSourceRUDBenchlink, false);
    ZIDISimulatedSource* pConnected = AddSource(kStdObjectTypeSourceRUDBenchlink, true);
    ZIDISensor* pTemperature = AddSensorOn(pOffline, L"TMP", 1);

    // The auto-ID is 11 in both cases, so the expected name depends on the base ID alone.
    const std::vector<SConflictMatch> vResult = Identify({{pConnected->GetID(), {{2, L"STMP", 11}}}});

    const SConflictMatch* pMatch = EntryOf(vResult, pTemperature);
    ASSERT_NE(pMatch, nullptr);
    EXPECT_EQ(pMatch->m_nState, SConflictMatch::kMatched);
    EXPECT_EQ(pMatch->m_nDocumentChannel, 1u);
    EXPECT_EQ(pMatch->m_nConnectedSourceID, pConnected->GetID());
    EXPECT_EQ(pMatch->m_nConnectedChannel, 2u);
    EXPECT_EQ(pMatch->m_sResolvedIDName, GetParam().pResolved);
}

INSTANTIATE_TEST_SUITE_P(BaseIDs, SubFamilyCases,
                         ::testing::Values(SFamilyCase{"DifferentBaseIDTakesTheIdentifiedName", 11, L"STMP"},
                                           SFamilyCase{"SameBaseIDKeepsTheDocumentsName", 10, L"TMP"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDICommonConflictsTest, WithoutASubFamilyOnlyTheFamilyPairsThemInTheLastPass)
{
    ZIDISimulatedSource* pOffline = AddSource(kStdObjectTypeSourceRUDBenchlink, false);
    ZIDISimulatedSource* pConnected = AddSource(kStdObjectTypeSourceRUDBenchlink, true);
    ZIDISensor* pTemperature = AddSensorOn(pOffline, L"TMP", 1);
    ZIDISensor* pForce = AddSensorOn(pOffline, L"DFS", 3);

    // TMP finds TCPL on another channel through their common family. The pH sensor sits on channel
    // 3, the same number as the force sensor, which shows that an equal channel does not pair
    // different families.
    const std::vector<SConflictMatch> vResult =
        Identify({{pConnected->GetID(), {{2, L"TCPL", 12}, {3, L"PH", 20}}}});

    ASSERT_NE(EntryOf(vResult, pTemperature), nullptr);
    EXPECT_EQ(EntryOf(vResult, pTemperature)->m_sResolvedIDName, L"TCPL") << "same family, Temperature";
    ASSERT_NE(EntryOf(vResult, pForce), nullptr);
    EXPECT_EQ(EntryOf(vResult, pForce)->m_nState, SConflictMatch::kDocumentSensorOnly) << "pH is no force";
}

struct SScoreCase
{
    const char* name;
    // The second offline source's sensor is matched on another channel of the connected source (+14).
    bool bSecondMatchedElsewhere;
    const wchar_t* pSecondPort;
    // The first source's 25 beats the second's 13 and 3 but loses to its 55.
    bool bFirstWins;
};

class ScoreCases : public ZIDICommonConflictsTest, public ::testing::WithParamInterface<SScoreCase>
{
};

// The first offline source scores 3 (only candidate) + 10 (same port name) + 23 (a match on its own
// channel) - 11 (that channel is taken) = 25. The second scores 3 + 10 = 13, or 3 with another port name,
// or 3 + 10 + 3 * 14 = 55 with three sensors matched on other channels.
TEST_P(ScoreCases, TheBestScoredOfflineSourceGetsTheConnectedSource)
{
    const SScoreCase& c = GetParam();
    ZIDISimulatedSource* pFirst = AddSource(kStdObjectTypeSourceRUDBenchlink, false, L"USB 1");
    ZIDISimulatedSource* pSecond = AddSource(kStdObjectTypeSourceRUDBenchlink, false, c.pSecondPort);
    ZIDISimulatedSource* pConnected = AddSource(kStdObjectTypeSourceRUDBenchlink, true, L"USB 1");
    AddSensorOn(pFirst, L"TMP", 1);
    // Neither DVP nor DFS is identified anywhere, so these two can reach the connected source only
    // if their whole offline source is paired with it. A matched sensor such as TMP would name the
    // connected source whoever wins.
    ZIDISensor* pFirstUnmatched = AddSensorOn(pFirst, L"DVP", 3);
    ZIDISensor* pSecondUnmatched = AddSensorOn(pSecond, L"DFS", 4);
    std::vector<ZUZEChannelSensor> vIdentified = {{1, L"TMP", 10}};
    if (c.bSecondMatchedElsewhere)
    {
        // The document has these on channels 5 to 7 and they are identified on 8 to 10, so each
        // counts as matched elsewhere. Channels 3 and 4 stay free for the two unmatched sensors.
        AddSensorOn(pSecond, L"PH", 5);
        AddSensorOn(pSecond, L"HFS", 6);
        AddSensorOn(pSecond, L"LCS", 7);
        vIdentified.push_back({8, L"PH", 20});
        vIdentified.push_back({9, L"HFS", 28});
        vIdentified.push_back({10, L"LCS", 29});
    }

    const std::vector<SConflictMatch> vResult = Identify({{pConnected->GetID(), vIdentified}});

    const SConflictMatch* pFirstEntry = EntryOf(vResult, pFirstUnmatched);
    const SConflictMatch* pSecondEntry = EntryOf(vResult, pSecondUnmatched);
    ASSERT_NE(pFirstEntry, nullptr);
    ASSERT_NE(pSecondEntry, nullptr);
    const SConflictMatch* pWinner = c.bFirstWins ? pFirstEntry : pSecondEntry;
    const SConflictMatch* pLoser = c.bFirstWins ? pSecondEntry : pFirstEntry;
    EXPECT_EQ(pWinner->m_nState, SConflictMatch::kDocumentSensorOnly);
    EXPECT_EQ(pWinner->m_nConnectedSourceID, pConnected->GetID());
    // The winner's unmatched sensor keeps its channel number on the connected source, 3 or 4 here.
    EXPECT_EQ(pWinner->m_nConnectedChannel, pWinner->m_nDocumentChannel);
    EXPECT_EQ(pLoser->m_nConnectedSourceID, 0u);
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreCases,
                         ::testing::Values(SScoreCase{"OwnChannelMatchBeatsPortNameAlone", false, L"USB 1",
                                                      true},
                                           SScoreCase{"MoreMatchesBeatOne", true, L"USB 1", false},
                                           SScoreCase{"OtherPortNameScoresLess", false, L"USB 2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDICommonConflictsTest, OnEqualScoresTheOfflineSourceListedFirstGetsIt)
{
    ZIDISimulatedSource* pFirst = AddSource(kStdObjectTypeSourceRUDBenchlink, false);
    ZIDISimulatedSource* pSecond = AddSource(kStdObjectTypeSourceRUDBenchlink, false);
    ZIDISimulatedSource* pConnected = AddSource(kStdObjectTypeSourceRUDBenchlink, true);
    ZIDISensor* pA = AddSensorOn(pFirst, L"DVP", 1);
    ZIDISensor* pB = AddSensorOn(pSecond, L"DFS", 2);

    // Nothing is identified, so both offline sources score 3 as only candidate plus 10 for the
    // port name, 13 each, and the order in which they were added decides.
    const std::vector<SConflictMatch> vResult = Identify({});

    EXPECT_EQ(EntryOf(vResult, pA)->m_nConnectedSourceID, pConnected->GetID());
    EXPECT_EQ(EntryOf(vResult, pB)->m_nConnectedSourceID, 0u);
    // The sensor left without a source is offered the catalogue's default substitute. The expected
    // name is looked up, so the test does not depend on which one that is.
    EXPECT_EQ(EntryOf(vResult, pB)->m_sSubstitutionIDName,
              ZIDISensorMap::GetDefaultSensorSubstitutionID(L"DFS"));
}

TEST_F(ZIDICommonConflictsTest, AScoreOfZeroOrBelowNeverPairs)
{
    // Two candidates with other port names: 0 points each.
    ZIDISimulatedSource* pOffline = AddSource(kStdObjectTypeSourceRUDBenchlink, false, L"USB 1");
    AddSource(kStdObjectTypeSourceRUDBenchlink, true, L"USB 2");
    // A second candidate takes away the 3 points for being the only one, and the port names differ
    // from USB 1, so the 10 points are missing too.
    AddSource(kStdObjectTypeSourceRUDBenchlink, true, L"USB 3");
    ZIDISensor* pSensor = AddSensorOn(pOffline, L"TMP", 1);

    const std::vector<SConflictMatch> vResult = Identify({});

    ASSERT_NE(EntryOf(vResult, pSensor), nullptr);
    EXPECT_EQ(EntryOf(vResult, pSensor)->m_nConnectedSourceID, 0u);
    EXPECT_EQ(EntryOf(vResult, pSensor)->m_sSubstitutionIDName, L"STMP");
}

TEST_F(ZIDICommonConflictsTest, AnOfflineOlderInterfaceTakesTheOnlyHandheldAsItsOnlyCandidate)
{
    // The port names differ on purpose: the 3 points for the only candidate have to be enough for
    // a pair.
    ZIDISimulatedSource* pOffline = AddSource(kStdObjectTypeSourceRUDBenchlink, false, L"Serial");
    ZIDISimulatedSource* pHandheld = AddSource(kStdObjectTypeSourceRUDTrekpad, true, L"USB");
    ZIDISensor* pSensor = AddSensorOn(pOffline, L"TMP", 2);

    // No Benchlink is connected, so the search for similar sources answers with the handheld, a
    // source of another type.
    EXPECT_EQ(ZIDICommon::GetFirstSimilarOnlineRUDSourceIDs(kStdObjectTypeSourceRUDBenchlink),
              std::vector<uint64_t>{pHandheld->GetID()});
    const std::vector<SConflictMatch> vResult = Identify({});
    EXPECT_EQ(EntryOf(vResult, pSensor)->m_nConnectedSourceID, pHandheld->GetID());
    EXPECT_EQ(EntryOf(vResult, pSensor)->m_nConnectedChannel, 2u);
}

TEST_F(ZIDICommonConflictsTest, ChangeableSensorsAreIdentifiedAsTheDocumentSaysTheyAre)
{
    ZIDISimulatedSource* pOfflineA = AddSource(kStdObjectTypeSourceRUDStuntman, false);
    ZIDISimulatedSource* pOfflineB = AddSource(kStdObjectTypeSourceRUDStuntman, false);
    ZIDISimulatedSource* pConnectedA = AddSource(kStdObjectTypeSourceRUDStuntman, true);
    ZIDISimulatedSource* pConnectedB = AddSource(kStdObjectTypeSourceRUDStuntman, true);
    ZIDISensor* pFirst = AddSensorOn(pOfflineA, L"SMN-FS", 1);
    ZIDISensor* pSecond = AddSensorOn(pOfflineB, L"SMN-FS", 2);
    // Both sources identify SMN-ALT where the document has SMN-FS, and the second one does so on
    // channel 5 instead of 2.
    ChannelSensorLists vIdentified =
        Lists({{pConnectedA->GetID(), {{1, L"SMN-ALT", 0}}}, {pConnectedB->GetID(), {{5, L"SMN-ALT", 0}}}});

    // Rewrites the identified lists in place and must come before IdentifySensorConflicts, which
    // compares names and channels. The first list becomes SMN-FS on channel 1, and the sensor in
    // the second moves from channel 5 to 2.
    ZIDICommon::FixSourcesWithChangableSensors(&vIdentified);

    ASSERT_EQ(vIdentified.size(), 2u);
    ASSERT_EQ(vIdentified[0].size(), 1u);
    EXPECT_EQ(vIdentified[0][0].m_sSensorIDName, L"SMN-FS");
    EXPECT_EQ(vIdentified[0][0].m_nChannel, 1u);
    ASSERT_EQ(vIdentified[1].size(), 1u);
    EXPECT_EQ(vIdentified[1][0].m_nChannel, 2u);
    ChannelSensorLists vBuiltIn = Lists({});
    std::vector<SConflictMatch> vResult;
    ZIDICommon::IdentifySensorConflicts(vIdentified, &vBuiltIn, &vResult);
    // The two pairs of sources are alike, so they are expected to pair in the order they were
    // added.
    EXPECT_EQ(EntryOf(vResult, pFirst)->m_nConnectedSourceID, pConnectedA->GetID());
    EXPECT_EQ(EntryOf(vResult, pSecond)->m_nConnectedSourceID, pConnectedB->GetID());
    EXPECT_EQ(EntryOf(vResult, pFirst)->m_nState, SConflictMatch::kMatched);
}

TEST_F(ZIDICommonConflictsTest, ASensorWhoseChannelIsTakenIsDisplacedAndTheTakerOccupied)
{
    ZIDISimulatedSource* pConnected = AddSource(kStdObjectTypeSourceRUDBenchlink, true);
    ZIDISimulatedSource* pOffline = AddSource(kStdObjectTypeSourceRUDBenchlink, false);
    ZIDISensor* pVoltage = AddSensorOn(pConnected, L"DVP", 1);
    ZIDISensor* pTemperature = AddSensorOn(pOffline, L"TMP", 2);

    // TMP is identified on the channel where the document has DVP. The offline source's TMP
    // therefore moves from its channel 2 to channel 1 of the connected source, and DVP loses its
    // place.
    const std::vector<SConflictMatch> vResult = Identify({{pConnected->GetID(), {{1, L"TMP", 10}}}});

    const SConflictMatch* pTaker = EntryOf(vResult, pTemperature);
    const SConflictMatch* pDisplaced = EntryOf(vResult, pVoltage);
    ASSERT_NE(pTaker, nullptr);
    ASSERT_NE(pDisplaced, nullptr);
    EXPECT_EQ(pTaker->m_nConnectedSourceID, pConnected->GetID());
    EXPECT_EQ(pTaker->m_nConnectedChannel, 1u);
    EXPECT_TRUE(pTaker->m_bOccupied);
    EXPECT_EQ(pDisplaced->m_nState, SConflictMatch::kDocumentSensorOnly);
    EXPECT_TRUE(pDisplaced->m_bDisplaced);
    // A displaced sensor gets no substitute, unlike a sensor whose source found no partner.
    EXPECT_TRUE(pDisplaced->m_sSubstitutionIDName.empty());
}

TEST_F(ZIDICommonConflictsTest, BuiltInSensorsAlsoIdentifiedCountOnceAndMatchInTheLastMode)
{
    ZIDISimulatedSource* pConnected = AddSource(kStdObjectTypeSourceRUDBenchlink, true);
    ZIDISensor* pTemperature = AddSensorOn(pConnected, L"TMP", 1);
    // The pH sensor is listed here and among the identified ones, TMP only here. The call shortens
    // this list, which is why it is passed by address.
    ChannelSensorLists vBuiltIn = Lists({{pConnected->GetID(), {{1, L"TMP", 10}, {4, L"PH", 20}}}});
    std::vector<SConflictMatch> vResult;

    ZIDICommon::IdentifySensorConflicts(Lists({{pConnected->GetID(), {{4, L"PH", 20}}}}), &vBuiltIn,
                                        &vResult);

    EXPECT_EQ(vBuiltIn[0].size(), 1u) << "the built-in pH is also identified";
    ASSERT_NE(EntryOf(vResult, pTemperature), nullptr);
    // TMP was not among the identified sensors, so this match can only come from the built-in
    // list.
    EXPECT_EQ(EntryOf(vResult, pTemperature)->m_nState, SConflictMatch::kMatched);
}

TEST_F(ZIDICommonConflictsTest, EntriesCompareByTheirSidesNamesAndAutoID)
{
    SConflictMatch a;
    a.m_nDocumentSourceID = 5;
    a.m_sResolvedIDName = L"TMP";
    SConflictMatch b = a;
    // State, displacement and substitute take no part in the comparison, so a and b remain equal
    // until the auto-ID changes.
    b.m_nState = SConflictMatch::kDocumentSensorOnly;
    b.m_bDisplaced = true;
    b.m_sSubstitutionIDName = L"STMP";
    EXPECT_EQ(a, b);
    b.m_nAutoIDValue = 1;
    EXPECT_FALSE(a == b);

    std::vector<ZUZEMatchScore> vScores;
    ZIDICommon::AddMatchScoreForSource(&vScores, 1, 2, 5);
    // Points for the same pair add up: 5 - 6 = -1. If the 5 stood as an entry of its own, the pair
    // 1 and 2 would win below over the 1 point of 3 and 4.
    ZIDICommon::AddMatchScoreForSource(&vScores, 1, 2, -6);
    ZIDICommon::AddMatchScoreForSource(&vScores, 3, 4, 1);
    // Starts at 9, a value no pair uses, so the test can see that the call sets it, also to 0 when
    // it finds no pair.
    uint64_t nOffline = 9;
    uint64_t nConnected = 9;
    ASSERT_TRUE(ZIDICommon::GetBestMatchingSourcePair(vScores, &nOffline, &nConnected));
    EXPECT_EQ(nOffline, 3u);
    EXPECT_EQ(nConnected, 4u);
    // The connected source's ID is enough to drop the pair 3 and 4. What remains scores -1, and a
    // pair needs more than 0.
    ZIDICommon::RemoveMatchesWithSourceID(&vScores, 4);
    EXPECT_FALSE(ZIDICommon::GetBestMatchingSourcePair(vScores, &nOffline, &nConnected));
    EXPECT_EQ(nOffline, 0u);
}
} // namespace
