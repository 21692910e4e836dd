// The digital control unit's lines following their rules: the configuration words sent to the interface
// source it is plugged into, the latch of the until-rule, resets and renumbering.
#include "Instruments/ControlUnit/GMBLSWBSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/SMathConstant.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <thread>

#include <vector>

namespace
{
class SWBLinesTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        auto* pServer = Server();
        m_pInterface = new ZIDISimulatedSource();
        pServer->AddNewSource(m_pInterface);
        m_pInterface->m_PortRef.m_ePortType = kPortTypeSerial;
        GPortRef port = m_pInterface->m_PortRef;
        ASSERT_EQ(m_pInterface->OpenDevice(&port), 0);
        m_pUnit = new GMBLSWBSource(pServer);
        pServer->AddNewSource(m_pUnit);
        m_pUnit->m_nLinkedSourceID = m_pInterface->GetID();
        m_pUnit->m_Trigger.m_nChannelIndex = 21;
        // The latest run, with its time column, as a collection expects it.
        GDataSet* pSet = ZIDIBrain::FindOrCreateLatestDataSet();
        GColumn* pTime = pSet->AddNewColumn(L"Time");
        pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
        pTime->m_bUserCreated = false;
        for (GColumn** ppColumn : {&m_pA, &m_pB})
        {
            *ppColumn = new GColumn(pSet);
            pSet->InsertObject(*ppColumn, 0, false);
        }
    }
    void TearDown() override
    {
        // One test leaves the interface collecting on a worker thread, so collection and readouts
        // stop before the sources are deleted. The collecting flag belongs to the shared brain and
        // would carry over to later tests, and pending messages are dropped because their
        // receivers are gone.
        m_pInterface->RUDStopCollection();
        m_pInterface->RUDStopLiveReadouts();
        DevUZABrain(true)->m_bCollecting = false;
        Server()->DeleteAllSources();
        GMessenger::ClearPendingMessages();
        TallyscopeTest::TearDown();
    }
    static GSourceServer* Server()
    {
        return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    }
    SLineStateExpression& Rule(uint64_t nLine, int32_t nOperator = SLineStateExpression::kOperatorNone)
    {
        // Lines count from 1 here and from 0 in m_vLines, so nLine must be 1 to 3. The result
        // refers to the unit's own rule, and later changes through it take effect directly.
        SLineStateExpression& line = m_pUnit->m_Trigger.m_vLines[nLine - 1];
        line.m_bEnabled = true;
        line.m_nBooleanOperator = nOperator;
        return line;
    }
    static void Trigger(STriggerExpression& e, const GColumn* pColumn, int32_t nEquality, double fValue)
    {
        e.m_nColumnID = pColumn->GetID();
        e.m_nEquality = nEquality;
        e.m_fValue = fValue;
    }
    // The column's live value changes, as a live readout tells it.
    void Live(GColumn* pColumn, double fValue)
    {
        // The readout carries only the column's ID, so the value must be on the column before the
        // message makes the unit evaluate its rules.
        pColumn->m_fLiveValue = fValue;
        SChannelReadout readout;
        readout.m_nColumnID = pColumn->GetID();
        m_pUnit->Message(GMsg::kLiveValueChanged, &readout);
    }
    // The configuration words sent since the last call.
    std::vector<int64_t> Sent()
    {
        std::vector<int64_t> vWords;
        // One copy of the log serves both the loop and the new m_nSeen, so a command logged
        // meanwhile by a worker is picked up by the next call instead of being lost.
        const auto vLogged = m_pInterface->LoggedCommands();
        for (std::size_t i = m_nSeen; i < vLogged.size(); ++i)
            if (vLogged[i].m_nKind == ZIDISource::kCommandLineConfiguration)
            {
                EXPECT_EQ(vLogged[i].m_nChannelIndex, 21u);
                vWords.push_back(vLogged[i].m_nValue);
            }
        m_nSeen = vLogged.size();
        return vWords;
    }

    ZIDISimulatedSource* m_pInterface = nullptr;
    GMBLSWBSource* m_pUnit = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
    std::size_t m_nSeen = 0;
};

TEST_F(SWBLinesTest, ALineThatChangesIsSentWithTheLinesThatAreOn)
{
    Trigger(Rule(1).m_ExpressionOne, m_pA, STriggerExpression::kAtOrAbove, 5);
    m_pUnit->m_vLineStates = {0, 1, -1};
    Live(m_pA, 6);
    EXPECT_EQ(Sent(), std::vector<int64_t>{0x0303});
    Live(m_pA, 4);
    EXPECT_EQ(Sent(), std::vector<int64_t>{0x0302});
    Live(m_pA, 3);
    EXPECT_TRUE(Sent().empty()) << "nothing changed";
    Live(m_pB, 100);
    EXPECT_TRUE(Sent().empty()) << "no rule reads B";
}

struct SRuleCase
{
    const char* pName;
    int32_t nOperator;
    std::vector<std::pair<double, double>> vValues;
    std::vector<int32_t> vStates;
};

class SWBRuleTest : public SWBLinesTest, public ::testing::WithParamInterface<SRuleCase>
{
};

TEST_P(SWBRuleTest, EachOperatorDecidesTheLine)
{
    SLineStateExpression& line = Rule(2, GetParam().nOperator);
    if (GetParam().nOperator == SLineStateExpression::kOperatorUntil)
    {
        Trigger(line.m_ExpressionOne, m_pA, STriggerExpression::kAtOrAbove, 10);
        Trigger(line.m_ExpressionTwo, m_pA, STriggerExpression::kAtOrBelow, 2);
    }
    else
    {
        Trigger(line.m_ExpressionOne, m_pA, STriggerExpression::kAtOrAbove, 10);
        Trigger(line.m_ExpressionTwo, m_pB, STriggerExpression::kAtOrAbove, 10);
    }
    std::vector<int32_t> vStates;
    for (const auto& [fA, fB] : GetParam().vValues)
    {
        // B is set without a message, so each step causes a single evaluation, the one from A's
        // change, with both values in place.
        m_pB->m_fLiveValue = fB;
        Live(m_pA, fA);
        vStates.push_back(m_pUnit->m_vLineStates[1]);
    }
    EXPECT_EQ(vStates, GetParam().vStates);
}

// In the until case 12 turns the line on, 7 meets neither trigger and leaves it on, and 1 turns it
// off. Operator 9 also stays on at 7, where a rule without a latch would have gone off.
INSTANTIATE_TEST_SUITE_P(
    Operators, SWBRuleTest,
    ::testing::Values(
        SRuleCase{"FirstAlone", SLineStateExpression::kOperatorNone, {{12, 0}, {5, 0}}, {1, 0}},
        SRuleCase{"Both", SLineStateExpression::kOperatorAnd, {{12, 0}, {12, 12}, {5, 12}}, {0, 1, 0}},
        SRuleCase{"Either", SLineStateExpression::kOperatorOr, {{5, 0}, {5, 12}, {12, 0}}, {0, 1, 1}},
        SRuleCase{"OnUntilTheSecond", SLineStateExpression::kOperatorUntil, {{5, 0}, {12, 0}, {7, 0}, {1, 0}},
                  {0, 1, 1, 0}},
        SRuleCase{"UnknownOperatorIsUntil", 9, {{12, 0}, {7, 0}}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(SWBLinesTest, BothTriggersOfAnUntilRuleHoldingAtOnceGiveOff)
{
    SLineStateExpression& line = Rule(1, SLineStateExpression::kOperatorUntil);
    Trigger(line.m_ExpressionOne, m_pA, STriggerExpression::kAtOrAbove, 10);
    Trigger(line.m_ExpressionTwo, m_pB, STriggerExpression::kAtOrAbove, 10);
    // Both triggers hold at the first evaluation, and the second one wins, so the line is off.
    m_pB->m_fLiveValue = 20;
    Live(m_pA, 20);
    EXPECT_EQ(m_pUnit->m_vLineStates[0], 0);
    EXPECT_EQ(Sent(), std::vector<int64_t>{0x0100}) << "an unknown line is sent even when off";
}

TEST_F(SWBLinesTest, TheDialogsTestSetsEveryLine)
{
    m_pUnit->SetSWBLines({true, true, true}, {true, false, true});
    EXPECT_EQ(Sent(), std::vector<int64_t>{0x0705});
    EXPECT_EQ(m_pUnit->m_vLineStates[1], 0);
}

TEST_F(SWBLinesTest, ACollectionsStartAndEndResetTheLinesAndTurnThemOff)
{
    SLineStateExpression& line = Rule(1, SLineStateExpression::kOperatorUntil);
    Trigger(line.m_ExpressionOne, m_pA, STriggerExpression::kAtOrAbove, 10);
    Trigger(line.m_ExpressionTwo, m_pA, STriggerExpression::kAtOrBelow, 2);
    Live(m_pA, 12);
    ASSERT_TRUE(line.m_bLatch);
    for (const GMsg::EMessage eMessage : {GMsg::kCollectionStarting, GMsg::kCollectionEnded})
    {
        // Everything is put back to on and latched in each round, so the end of a collection has
        // to do the full reset itself. States return to unknown, not off, which makes the next
        // evaluation send a line even if it is off.
        m_pUnit->m_vLineStates = {1, 1, 1};
        line.m_bLatch = true;
        const std::size_t nBefore = m_pInterface->LoggedCommands().size();
        m_pUnit->Message(eMessage, nullptr);
        EXPECT_EQ(m_pUnit->m_vLineStates, (std::array<int32_t, 3>{-1, -1, -1}));
        EXPECT_FALSE(line.m_bLatch);
        EXPECT_EQ(m_pInterface->LoggedCommands().size(), nBefore + 1) << "all lines off";
    }
}

TEST_F(SWBLinesTest, WithoutImmediateActivationTheRulesWaitForTheInterfacesCollection)
{
    m_pUnit->m_Trigger.m_bImmediateActivation = false;
    Trigger(Rule(3).m_ExpressionOne, m_pA, STriggerExpression::kAtOrAbove, 1);
    Live(m_pA, 5);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_pUnit->m_vLineStates[2], -1);
}

TEST_F(SWBLinesTest, DuringTheInterfacesCollectionARuleSwitchesALineThroughItsWorker)
{
    m_pUnit->m_Trigger.m_bImmediateActivation = false;
    Trigger(Rule(2).m_ExpressionOne, m_pA, STriggerExpression::kAtOrAbove, 1);
    m_pInterface->m_fDeltaT = 0.01;
    m_pInterface->RUDCreateCollectHandler();
    DevUZABrain(true)->m_bCollecting = true;
    ASSERT_EQ(m_pInterface->RUDPrepareToStart(), 0);
    m_pInterface->RUDSynchronizedStart();
    m_pInterface->RUDSynchronizedStartCleanup();
    m_pInterface->RUDStartCollection();
    m_pUnit->Message(GMsg::kCollectionStarting, nullptr);
    Live(m_pA, 5);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            // The worker logs the word at some later moment, so the log is searched repeatedly. A
            // word sent from the test's own thread yields false and the wait runs out.
            for (const auto& logged : m_pInterface->LoggedCommands())
                if (logged.m_nKind == ZIDISource::kCommandLineConfiguration && logged.m_nValue == 0x0202)
                    return logged.m_Thread != std::this_thread::get_id();
            return false;
        },
        std::chrono::seconds(30)))
        << "line 2 on, sent by the collecting interface's worker";
}

TEST_F(SWBLinesTest, AColumnThatIsGoneOrAValueThatIsNoNumberNeverHolds)
{
    STriggerExpression e;
    Trigger(e, m_pA, STriggerExpression::kAtOrAbove, 1);
    m_pA->m_fLiveValue = std::nan("");
    EXPECT_FALSE(m_pUnit->EvaluateExpression(e));
    m_pA->m_fLiveValue = 2;
    // The same trigger holds at 2, so it was the NaN that made it false before.
    EXPECT_TRUE(m_pUnit->EvaluateExpression(e));
    e.m_nEquality = 7;
    EXPECT_FALSE(m_pUnit->EvaluateExpression(e));
    e.m_nColumnID = 999999;
    EXPECT_FALSE(m_pUnit->EvaluateExpression(e));
}

TEST_F(SWBLinesTest, RenumberingFollowsTheLinkedSourceAndTheColumns)
{
    Trigger(Rule(1).m_ExpressionOne, m_pA, STriggerExpression::kAtOrAbove, 1);
    const uint64_t nOldInterface = m_pUnit->m_nLinkedSourceID;
    SStdIDPair source{nOldInterface, 777};
    m_pUnit->Message(GMsg::kReplaceOldID, &source);
    EXPECT_EQ(m_pUnit->m_nLinkedSourceID, 777u);
    // Sources and columns are renumbered by the same message, and the unit compares the old ID
    // with its link as well as with the columns in its rules.
    SStdIDPair column{m_pA->GetID(), m_pB->GetID()};
    m_pUnit->Message(GMsg::kReplaceOldID, &column);
    EXPECT_EQ(m_pUnit->m_Trigger.m_vLines[0].m_ExpressionOne.m_nColumnID, m_pB->GetID());
    SStdIDPair none{0, 5};
    m_pUnit->Message(GMsg::kReplaceOldID, &none);
    EXPECT_EQ(m_pUnit->m_nLinkedSourceID, 777u);
}

TEST_F(SWBLinesTest, ARenamedConstantStaysBoundAndADeletedOneLeavesItsValue)
{
    STriggerExpression& e = Rule(1).m_ExpressionOne;
    Trigger(e, m_pA, STriggerExpression::kAtOrAbove, 4);
    // The constant exists only as a name in the rule, not in the document. Renaming works by
    // comparing names, so it succeeds; the later check against the document finds no "limit" and
    // unbinds the rule, which keeps 4 as a plain value.
    e.m_bUseConstant = true;
    e.m_sConstantName = L"k";
    cppstring vNames[2] = {L"k", L"limit"};
    m_pUnit->Message(GMsg::kMathConstantRenamed, vNames);
    EXPECT_EQ(e.m_sConstantName, L"limit");
    m_pUnit->Message(GMsg::kMathConstantsChanged, nullptr);
    EXPECT_FALSE(e.m_bUseConstant) << "the document has no such constant";
    EXPECT_TRUE(e.m_sConstantName.empty());
    EXPECT_EQ(e.m_fValue, 4);
}
} // namespace
