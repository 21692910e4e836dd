/*
 * Runs the graph match command on a small fixture and checks the target data set it leaves behind,
 * then the slope solver and the score text on their own. The setup builds a latest run, a graph
 * that shows it and the collection settings; a test changes some of these, calls the command and
 * finds the result through the data world. Random numbers come from a hook that the tests seed, so
 * the checks state properties that hold whatever sequence is drawn. The random hook, the alert
 * handler and one resource string are static state shared between tests, so whoever sets one
 * clears it again. The score is checked first against hand-computed numbers and then against a
 * slow reference merge on generated runs.
 */
#include "Graphs/GGraphMatch.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Data/GDataWorld.h"
#include "Graphs/GraphTestSupport.h"
#include "Platform/Base/GAlertResponder.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace
{
// A small linear congruential generator standing in for the C library's: the tests check what holds for
// every sequence, not the values of one.
class StGenerator
{
public:
    // The hook captures this object's address, so the generator has to stay in place and alive
    // while the command runs. Declaring it inside a loop body restarts the sequence on each pass.
    explicit StGenerator(uint32_t nSeed) : m_nState(nSeed)
    {
        GGraphMatch::s_Random = [this]
        {
            // Unsigned arithmetic wraps modulo 2^32, which the recurrence relies on. From seed 1
            // the first state is 1103527590.
            m_nState = m_nState * 1103515245u + 12345u;
            // Clearing the top bit keeps the result from 0 to 2147483647, so the cast to int
            // cannot turn negative.
            return static_cast<int>(m_nState & 0x7FFFFFFFu);
        };
    }
    // Empties the hook instead of putting an earlier one back, so two generators must not overlap:
    // the first to go would unhook the other.
    ~StGenerator() { GGraphMatch::s_Random = nullptr; }

private:
    uint32_t m_nState;
};

// Answers every alert with its first button and keeps what was asked.
class StAlerts
{
public:
    StAlerts()
    {
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                // Both texts are joined, so one search covers whatever part of the alert holds the
                // wording.
                m_vAsked.push_back(request.m_sMessage + request.m_sInformation);
                // Read when the alert is raised, so a test can change the answer between two
                // commands with the same handler installed.
                return m_nAnswer;
            });
    }
    ~StAlerts() { GAlertResponder::SetAlertHandler(nullptr); }
    std::vector<cppstring> m_vAsked;
    // Index of the button to press. 0 is the first and lets the command go on; 1 makes the
    // large-run test's command stop.
    int m_nAnswer = 0;
};
} // namespace

// The latest run, "Time" against "Position", on the fixture's graph over 0 to 10 s; collections of 0.5 s
// intervals.
class GGraphMatchTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        // Has to come first: the lines below already use the graph and document of the base
        // fixture.
        GraphFixture::SetUp();
        m_pRun = AddSet(L"Run 1");
        m_pRun->m_bLatest = true;
        m_pTime = AddColumn(m_pRun, L"Time", {0, 1, 2});
        m_pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
        m_pTime->SetUnits(L"s");
        m_pPosition = AddColumn(m_pRun, L"Position", {1, 2, 3});
        m_pPosition->SetUnits(L"m");
        // The graph refers to columns by ID, so both columns must exist before they are bound as
        // base and trace.
        m_pGraph->SetBaseColumnID(static_cast<unsigned long>(m_pTime->GetID()), true);
        m_pGraph->AppendTraceID(static_cast<unsigned long>(m_pPosition->GetID()), 0);
        SetRanges(0, 10, 0, 4);
        ZIDIBrain* pManager = DevUZABrain(true);
        m_pRecord = pManager->GetCollectionRecord(true);
        m_pRecord->m_eTimeUnit = kTimeUnitSeconds;
        m_pRecord->m_fDeltaT = 0.5;
        // With a sample at time zero, 21 samples span 20 intervals of 0.5 s, which ends exactly at
        // the graph's 10 s.
        m_pRecord->m_nNumSamples = 21;
        m_pRecord->m_bSampleAtTimeZero = true;
        Document()->m_bGraphMatchUseConstant = true;
        Document()->m_bGraphMatchUseLinear = true;
        Document()->m_bGraphMatchUseQuadratic = true;
        // Zero leaves the number of sections to the command, which then draws their lengths
        // itself.
        Document()->m_nGraphMatchNumSections = 0;
    }

    // Looks only at direct children of the data world and picks by flag, not by name, so a set
    // merely called "Graph Match" or "Target" is not counted.
    std::vector<GDataSet*> TargetSets() const
    {
        std::vector<GDataSet*> vSets;
        for (GStdObject* pChild : Brain()->m_pDataWorld->GetChildPtrList())
        {
            auto* pSet = dynamic_cast<GDataSet*>(pChild);
            if (pSet != nullptr && pSet->m_bGraphMatch)
                vSets.push_back(pSet);
        }
        return vSets;
    }
    static GColumn* ColumnNamed(GDataSet* pSet, const cppstring& sName) { return pSet->GetColumn(sName); }
    // Cells without a number come back as NaN instead of being dropped, so an index in the vector
    // is still the row.
    static std::vector<double> Values(const GColumn* pColumn)
    {
        return pColumn->GetValueCellVectorWithNANs();
    }

    // A target column of a plain source over the bounds 0 to 10.
    std::vector<double> Generate(unsigned long nPoints, double fDeltaT = 0.5)
    {
        GColumn* pTarget = AddColumn(AddSet(L"Target"), L"Position", {});
        // Calls the column generator directly, without the command, so the point count and
        // interval come from the arguments and not from the collection record. The set made here
        // is not flagged as a match, and each call adds another one.
        GGraphMatch::GenerateGraphMatchColumn(m_pPosition, pTarget, 10.0, 0.0, fDeltaT, nPoints, true);
        return Values(pTarget);
    }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pPosition = nullptr;
    GCollectionRecord* m_pRecord = nullptr;
};

// Without a sample at time zero the grid starts one interval late and has one point more than the
// sample count: 20 samples give 21 points, from 0.5 to 0.5 + 20 * 0.5 = 10.5.
TEST_F(GGraphMatchTest, TheBaseTargetIsTheTimeGridOfTheCollectionSettings)
{
    struct Case
    {
        bool bZero;
        uint64_t nSamples;
        std::size_t nExpected;
        double fFirst;
        double fLast;
    };
    for (const Case& c :
         {Case{true, 21, 21, 0.0, 10.0}, Case{false, 20, 21, 0.5, 10.5}, Case{true, 5, 5, 0.0, 2.0}})
    {
        m_pRecord->m_bSampleAtTimeZero = c.bZero;
        m_pRecord->m_nNumSamples = c.nSamples;
        StGenerator generator(7);
        GGraphMatch::OnGraphMatch();
        // The passes share one document, so this also shows that a later command reuses the set
        // instead of adding a second.
        ASSERT_EQ(TargetSets().size(), 1u);
        const std::vector<double> vTimes = Values(ColumnNamed(TargetSets()[0], L"Time"));
        ASSERT_EQ(vTimes.size(), c.nExpected) << c.nSamples;
        EXPECT_DOUBLE_EQ(vTimes.front(), c.fFirst);
        EXPECT_DOUBLE_EQ(vTimes.back(), c.fLast);
        EXPECT_EQ(Values(ColumnNamed(TargetSets()[0], L"Position")).size(), c.nExpected);
    }
}

TEST_F(GGraphMatchTest, RunningTwiceKeepsOneTargetDataSetWithNewColumnsShownOnTheGraph)
{
    StGenerator generator(3);
    GGraphMatch::OnGraphMatch();
    ASSERT_EQ(TargetSets().size(), 1u);
    GDataSet* pTarget = TargetSets()[0];
    const uint64_t nSetID = pTarget->GetID();
    // Keeps the ID and not the pointer, because the second command replaces the column.
    const uint64_t nFirstColumn = ColumnNamed(pTarget, L"Position")->GetID();
    EXPECT_TRUE(m_pGraph->IsTraceID(static_cast<unsigned long>(nFirstColumn)));
    EXPECT_EQ(ColumnNamed(pTarget, L"Position")->GetUnits(), L"m");
    EXPECT_EQ(ColumnNamed(pTarget, L"Position")->GetPrecision(), 3);
    EXPECT_EQ(ColumnNamed(pTarget, L"Time")->GetPrecision(), 2);
    const std::size_t nUndoSteps = Brain()->m_UndoStack.size();

    GGraphMatch::OnGraphMatch();
    ASSERT_EQ(TargetSets().size(), 1u);
    EXPECT_EQ(TargetSets()[0]->GetID(), nSetID);
    // Still just Time and Position: the old columns are gone, not joined by the new pair.
    EXPECT_EQ(TargetSets()[0]->GetNumChildren(), 2u);
    const uint64_t nSecondColumn = ColumnNamed(TargetSets()[0], L"Position")->GetID();
    EXPECT_NE(nSecondColumn, nFirstColumn);
    EXPECT_TRUE(m_pGraph->IsTraceID(static_cast<unsigned long>(nSecondColumn)));
    // However much a command changes, it adds a single undo step, so one undo takes it all back.
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndoSteps + 1);
}

TEST_F(GGraphMatchTest, ACalculatedTraceGetsTheSameFormulaOverTargetInputs)
{
    GColumn* pDouble = m_pRun->AddNewCalcColumn(L"Double", L"D", L"m", L"2*\"Position\"");
    ASSERT_NE(pDouble, nullptr);
    // Leaves the calculated column as the only trace. A target for "Position" can then come only
    // from the formula's need for it.
    m_pGraph->ClearTraceIDPairs();
    m_pGraph->AppendTraceID(static_cast<unsigned long>(pDouble->GetID()), 0);
    StGenerator generator(11);
    GGraphMatch::OnGraphMatch();
    ASSERT_EQ(TargetSets().size(), 1u);
    GColumn* pTargetDouble = ColumnNamed(TargetSets()[0], L"Double");
    ASSERT_NE(pTargetDouble, nullptr);
    EXPECT_TRUE(pTargetDouble->IsCalculatedColumn());
    EXPECT_TRUE(m_pGraph->IsTraceID(static_cast<unsigned long>(pTargetDouble->GetID())));
    // The formula's input has a plain target column of its own.
    GColumn* pTargetPosition = ColumnNamed(TargetSets()[0], L"Position");
    ASSERT_NE(pTargetPosition, nullptr);
    EXPECT_FALSE(pTargetPosition->IsCalculatedColumn());
    EXPECT_EQ(Values(pTargetPosition).size(), 21u);
}

// No generator is installed here, since the command has to stop before it draws anything. An
// unchanged undo stack shows that it also stops before it records a step.
TEST_F(GGraphMatchTest, WithoutAnAllowedShapeTheCommandRefusesBeforeAnyChange)
{
    Document()->m_bGraphMatchUseConstant = false;
    Document()->m_bGraphMatchUseLinear = false;
    Document()->m_bGraphMatchUseQuadratic = false;
    StAlerts alerts;
    const std::size_t nUndoSteps = Brain()->m_UndoStack.size();
    GGraphMatch::OnGraphMatch();
    EXPECT_TRUE(TargetSets().empty());
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndoSteps);
    ASSERT_EQ(alerts.m_vAsked.size(), 1u);
    // A resource key left in the text would mean that the string was not found and its name was
    // shown instead.
    EXPECT_EQ(alerts.m_vAsked[0].find(L"IDSX"), cppstring::npos);
}

TEST_F(GGraphMatchTest, ManyPointsAreAskedForAndEveryConfirmedPointIsKept)
{
    // 70,000 points: more than the 65,535 an end marker of the cell list can name.
    SetRanges(0, 6999.9, 0, 4);
    m_pRecord->m_fDeltaT = 0.1;
    // The last time is 69,999 * 0.1 = 6999.9, the end of the range set above.
    m_pRecord->m_nNumSamples = 70000;
    StAlerts alerts;
    // The first command is declined, which must leave no target behind; the second, accepted, must
    // then store the full count.
    alerts.m_nAnswer = 1;
    GGraphMatch::OnGraphMatch();
    EXPECT_EQ(alerts.m_vAsked.size(), 1u);
    EXPECT_TRUE(TargetSets().empty());

    alerts.m_nAnswer = 0;
    StGenerator generator(5);
    GGraphMatch::OnGraphMatch();
    ASSERT_EQ(TargetSets().size(), 1u);
    EXPECT_EQ(ColumnNamed(TargetSets()[0], L"Time")->GetNumCells(), 70000u);
    EXPECT_EQ(ColumnNamed(TargetSets()[0], L"Position")->GetNumCells(), 70000u);
}

// An empty grid is not an error: the set and both its columns are still made, just without cells.
TEST_F(GGraphMatchTest, WithNoPointsEveryTargetColumnStaysEmpty)
{
    m_pRecord->m_nNumSamples = 0;
    StGenerator generator(1);
    GGraphMatch::OnGraphMatch();
    ASSERT_EQ(TargetSets().size(), 1u);
    EXPECT_EQ(ColumnNamed(TargetSets()[0], L"Time")->GetNumCells(), 0u);
    EXPECT_EQ(ColumnNamed(TargetSets()[0], L"Position")->GetNumCells(), 0u);
}

// The run's columns stay on the graph, so the missing latest flag alone has to stop the command.
TEST_F(GGraphMatchTest, WithoutALatestRunBaseTheCommandDoesNothing)
{
    m_pRun->m_bLatest = false;
    GGraphMatch::OnGraphMatch();
    EXPECT_TRUE(TargetSets().empty());
}

// Six mixes of shapes and section counts run with twenty seeds each. Since the sequence is
// arbitrary, only bounds and flatness are checked, never a particular value.
TEST_F(GGraphMatchTest, SectionsKeepTheirShapesForEverySequence)
{
    struct Case
    {
        bool bConstant, bLinear, bQuadratic;
        uint64_t nSections;
    };
    const Case cases[] = {{true, false, false, 0}, {true, true, false, 0}, {false, true, false, 0},
                          {true, true, true, 0},   {true, true, true, 4},  {false, false, true, 7}};
    for (const Case& c : cases)
    {
        Document()->m_bGraphMatchUseConstant = c.bConstant;
        Document()->m_bGraphMatchUseLinear = c.bLinear;
        Document()->m_bGraphMatchUseQuadratic = c.bQuadratic;
        Document()->m_nGraphMatchNumSections = c.nSections;
        for (uint32_t nSeed = 1; nSeed <= 20; ++nSeed)
        {
            StGenerator generator(nSeed);
            // 61 points at the default 0.5 s cover 30 s, long enough for many automatic sections
            // of at most 3 s.
            const std::vector<double> v = Generate(61);
            ASSERT_EQ(v.size(), 61u);
            std::size_t nLongestFlat = 0;
            std::size_t nFlat = 0;
            for (std::size_t i = 0; i < v.size(); ++i)
            {
                ASSERT_TRUE(std::isfinite(v[i]));
                // Levels are drawn within the band; quadratic extremes reach at most just beyond it.
                EXPECT_GE(v[i], -0.5);
                EXPECT_LE(v[i], 10.5);
                // Counts steps between equal neighbours, not points: 5, 5, 5 gives 2. A flat
                // section of 6 points that continues the level of the point before it therefore
                // gives 6. Exact comparison is right here because a flat section repeats the same
                // double.
                nFlat = i > 0 && v[i] == v[i - 1] ? nFlat + 1 : 0;
                nLongestFlat = std::max(nLongestFlat, nFlat);
            }
            // Lines and parabolas must move at each step, so even two equal neighbours would
            // betray a constant section that was not allowed.
            if (!c.bConstant)
            {
                EXPECT_EQ(nLongestFlat, 0u);
            }
            if (c.bConstant && c.bLinear && !c.bQuadratic && c.nSections == 0)
            {
                // A flat section is at most 3 s (6 points); two never follow each other.
                EXPECT_LE(nLongestFlat, 6u) << nSeed;
            }
            // With constants alone the curve can change only by jumping, so more than one distinct
            // value proves that a later section picked a new level.
            if (c.bConstant && !c.bLinear && !c.bQuadratic)
            {
                // The first section stays at the start level, the later ones jump to new levels.
                EXPECT_EQ(v[1], v[0]);
                EXPECT_GT(std::set<double>(v.begin(), v.end()).size(), 1u);
            }
        }
    }
}

TEST_F(GGraphMatchTest, AutomaticSectionsAreAtLeastOnePointLong)
{
    // A section of 1 s is less than one 2 s interval: each still takes a point.
    Document()->m_bGraphMatchUseConstant = false;
    StGenerator generator(9);
    const std::vector<double> v = Generate(8, 2.0);
    EXPECT_EQ(v.size(), 8u);
}

// The function returns the slope b at the start of y0 + b*x + k/2*x², which has to end at y1 after
// length L and have its extreme value v in between. For 2, 4, 2, 0 that is b = -2 with k = 1: the
// curve falls to 0 at x = 2 and is back at 2 at x = 4.
TEST(GGraphMatchSlopeTest, TheParabolaHasTheVertexOrNoSlopeAtAll)
{
    struct Case
    {
        double y0, L, y1, v;
        bool bExists;
    };
    const Case cases[] = {{5, 10, 6, 1, true},
                          {5, 10, 4, 9, true},
                          {2, 4, 2, 0, true},
                          // The extreme at the start level, or between the two ends: no such parabola.
                          {5, 10, 6, 5, false},
                          {0, 10, 2, 1, false}};
    for (const Case& c : cases)
    {
        const double b = GGraphMatch::FindBFromPointsAndVertexYValue(c.y0, c.L, c.y1, c.v);
        if (!c.bExists)
        {
            EXPECT_TRUE(std::isnan(b)) << c.y0 << " " << c.v;
            // A NaN slope would fail each check below, so the cases without a parabola end here.
            continue;
        }
        ASSERT_TRUE(std::isfinite(b));
        // The curvature follows from the end point: y1 = y0 + b*L + k/2*L², solved for k.
        const double k = 2 * ((c.y1 - c.y0) - b * c.L) / (c.L * c.L);
        const double x = -b / k;
        // The range check tells apart two slopes that both fit the points and the extreme. For 5,
        // 10, 6, 1 these are about -1.694, with the vertex at 4.72, and about 0.094, with the
        // vertex near -84.7, outside the section.
        EXPECT_GE(x, 0.0);
        EXPECT_LE(x, c.L);
        EXPECT_NEAR(c.y0 + b * x + k / 2 * x * x, c.v, 1e-9);
        EXPECT_NEAR(c.y0 + b * c.L + k / 2 * c.L * c.L, c.y1, 1e-9);
    }
}

TEST_F(GGraphMatchTest, APhotogatesRunGetsGateEdgesForEachSectionInsteadOfALine)
{
    // The measured column is fed by a photogate on a connected interface.
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    ASSERT_NE(pServer, nullptr);
    auto* pSource = new ZIDISimulatedSource(kStdObjectTypeSourceRUDHopper);
    pServer->AddNewSource(pSource);
    ZIDIBrain* pManager = DevUZABrain(true);
    ZIDISensor* pGate = ZIDISimulatedSource::MakeIdentitySensor(pSource, 1);
    pGate->m_SensorRecord.ProbeType = kProbeTypePhotogate;
    pGate->m_pParent = pManager;
    pManager->InsertSensor(pGate);
    pGate->SetSensorColumnIDs({m_pPosition->GetID()});
    // Checks the setup itself: if the column did not lead to the gate, the command would treat it
    // as an ordinary measurement and the later failures would mislead.
    ASSERT_EQ(pManager->GetSensorForColumnID(m_pPosition->GetID()), pGate);

    for (uint32_t nSeed : {1u, 7u, 2024u})
    {
        StGenerator generator(nSeed);
        GGraphMatch::OnGraphMatch();
        ASSERT_EQ(TargetSets().size(), 1u);
        // The time grid is the same as for any run: 21 points over 0 to 10 s.
        EXPECT_EQ(Values(ColumnNamed(TargetSets()[0], L"Time")).size(), 21u);
        // No start level: every section gives the gate's 1 and 0, then nothing for its other points, so
        // the sections' 20 points make the whole column.
        const std::vector<double> vGate = Values(ColumnNamed(TargetSets()[0], L"Position"));
        ASSERT_EQ(vGate.size(), 20u) << nSeed;
        EXPECT_EQ(vGate.front(), 1.0) << nSeed;
        std::size_t nSections = 0;
        // Each pass stands at the start of a section or in its empty rest. From 1, 0, NaN, NaN, 1,
        // 0 the loop takes the first pair, skips two rows, takes the second pair and counts 2.
        for (std::size_t i = 0; i < vGate.size(); ++i)
        {
            if (std::isnan(vGate[i]))
                continue;
            ASSERT_EQ(vGate[i], 1.0) << nSeed << " row " << i;
            ++nSections;
            // The last section is cut where the points run out, so its 1 may stand in the final
            // row with no 0 after it.
            if (i + 1 < vGate.size())
            {
                EXPECT_EQ(vGate[i + 1], 0.0) << nSeed << " row " << i + 1;
                ++i;
            }
        }
        // Automatic sections are one to three seconds, 2 to 6 points, long.
        EXPECT_GE(nSections, 4u) << nSeed;
        // Twenty points in sections of 2 give at most 10 sections; in sections of 6 they give 20 /
        // 6, about 3.3, so at least 4.
        EXPECT_LE(nSections, 10u) << nSeed;
    }
}

TEST_F(GGraphMatchTest, TheScoreComparesMeasuredPointsWithTheTargetLine)
{
    GDataSet* pTarget = AddSet(L"Graph Match");
    pTarget->m_bGraphMatch = true;
    GColumn* pTargetTime = AddColumn(pTarget, L"Time", {0, 1, 2});
    pTargetTime->SetUnits(L"s");
    GColumn* pTargetPosition = AddColumn(pTarget, L"Position", {1, 3, 3});
    pTargetPosition->SetUnits(L"m");
    // A null column yields the default text, which serves below as the expected result wherever
    // nothing can be compared.
    const cppstring sEmpty = GGraphMatch::GetGraphMatchRMSEString(nullptr);
    // A percent sign would be a format placeholder that was never filled in.
    ASSERT_EQ(sEmpty.find(L"%"), cppstring::npos);

    constexpr double kBlank = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        std::vector<double> vTimes, vValues; // kBlank: an empty cell
        const wchar_t* pScore;               // null: the default text
        int nStruckRow = -1;
    };
    // Each score is the root of the mean squared error over the points that compare. Errors 1, 0,
    // 1 give sqrt(2 / 3) = 0.816; errors 0 and 2 give sqrt(4 / 2) = 1.414. Points left out do not
    // count in the divisor either.
    const Case cases[] = {
        // At target times: errors 1, 0, 1.
        {{0, 1, 2}, {2, 3, 4}, L"0.816 m"},
        // Between target times the line between them counts: 2 at 0.5.
        {{0.5}, {4}, L"2.000 m"},
        // Before the first and after the last target time nothing is compared.
        {{-1, 0, 5}, {9, 1, 9}, L"0.000 m"},
        {{-1, 5}, {9, 9}, nullptr},
        // A row without both numbers, or struck, is no point: errors 1 and 1.
        {{0, 1, 2}, {2, kBlank, 4}, L"1.000 m"},
        {{0, kBlank, 2}, {2, 9, 4}, L"1.000 m"},
        {{0, 1, 2}, {2, 9, 4}, L"1.000 m", 1},
        // A time before the one scored last is found anew: errors 0 and 2.
        {{2, 0.5}, {3, 4}, L"1.414 m"},
    };
    for (const Case& c : cases)
    {
        // The columns are reused from case to case, so old rows, and a struck state among them,
        // must go first.
        m_pTime->DeleteCells(0, GColumn::kEndOfColumn);
        m_pPosition->DeleteCells(0, GColumn::kEndOfColumn);
        for (GColumn* pColumn : {m_pTime, m_pPosition})
        {
            for (double f : pColumn == m_pTime ? c.vTimes : c.vValues)
            {
                if (std::isnan(f))
                    pColumn->AddEmptyCell();
                else
                    pColumn->AddValueCell(f);
            }
        }
        // Comes after the filling, since the row must exist before it can be struck.
        if (c.nStruckRow >= 0)
            m_pPosition->SetCellState(static_cast<uint64_t>(c.nStruckRow), kCellStateStruck);
        const cppstring sScore = GGraphMatch::GetGraphMatchRMSEString(pTargetPosition);
        if (c.pScore == nullptr)
            EXPECT_EQ(sScore, sEmpty);
        else
            EXPECT_NE(sScore.find(c.pScore), cppstring::npos);
    }
    // Without a measured column, or a measured column without numbers, the default text.
    m_pPosition->SetName(L"Other", false);
    // The column still holds the numbers of the last case, so the new name alone makes the score
    // disappear: the measured column is paired with its target by name.
    EXPECT_EQ(GGraphMatch::GetGraphMatchRMSEString(pTargetPosition), sEmpty);
}

namespace
{
// Cell markers of the awkward runs below; any other value is a number cell.
constexpr double kEmptyCell = -1e300;
// The markers are ordinary huge numbers, far from any test value, because they are recognised with
// ==. NaN would never equal itself; a NaN in the list is therefore stored as a number cell holding
// NaN.
constexpr double kStruckCell = -2e300;
constexpr double kTextCell = -3e300;
constexpr double kInfiniteCell = -4e300;

// Adds exactly one cell for each entry, whatever its kind, so that rows of the time and value
// columns stay paired.
void FillCells(GColumn* pColumn, const std::vector<double>& vCells)
{
    pColumn->DeleteCells(0, GColumn::kEndOfColumn);
    for (double f : vCells)
    {
        if (f == kEmptyCell)
            pColumn->AddEmptyCell();
        else if (f == kTextCell)
            pColumn->AddTextCell(L"x");
        else if (f == kInfiniteCell)
        {
            // The infinity is put in a cell by hand and given the value state, so it poses as a
            // number and must be rejected for its value.
            GCell cell;
            cell.m_fValue = std::numeric_limits<double>::infinity();
            cell.SetNumberState(kCellStateValue);
            pColumn->AddCell(cell);
        }
        else
        {
            // A struck cell holds a perfectly good 1.0, so a score that ignored the state would
            // take it in and come out different.
            pColumn->AddValueCell(f == kStruckCell ? 1.0 : f);
            if (f == kStruckCell)
                pColumn->SetCellState(pColumn->GetNumCells() - 1, kCellStateStruck);
        }
    }
}

// The root mean square error of the trace queries' point lists, merged as the score has always merged
// them: each measured point in row order against the first target point not below its time, stepped to
// from the one found before (at most 8 steps, then a search of the rest), or searched for from the start
// when the time went back. NaN when no point compares.
double ReferenceRMSE(const GDataWorld& world, const GColumn* pTime, const GColumn* pMeasured,
                     const GColumn* pTargetTime, const GColumn* pTarget)
{
    // The point lists are already free of rows that make no point, so the merge below deals only
    // with times and their order.
    const std::vector<SRealPoint> vTarget = world.GetValidPoints(pTargetTime->GetID(), pTarget->GetID());
    auto before = [](const SRealPoint& p, double x) { return p.x < x; };
    auto it = vTarget.begin();
    // Below any finite time, so the first point takes the forward path.
    double fPrevious = -std::numeric_limits<double>::infinity();
    double fSum = 0.0;
    uint64_t nCount = 0;
    for (const SRealPoint& point : world.GetValidPoints(pTime->GetID(), pMeasured->GetID()))
    {
        const double x = point.x;
        if (x < fPrevious)
            it = std::lower_bound(vTarget.begin(), vTarget.end(), x, before);
        else
        {
            int nSteps = 0;
            // Tests for the end before reading the point, and counts a step only when one is
            // needed. Where target times go back, the point reached depends on where the steps
            // stop, so the limit of 8 is part of the result and not just a matter of speed.
            while (it != vTarget.end() && it->x < x && nSteps++ < 8)
                ++it;
            if (it != vTarget.end() && it->x < x)
                it = std::lower_bound(it, vTarget.end(), x, before);
        }
        // Updated before the skips below, so that a point which compares with nothing still
        // decides whether the next one went back.
        fPrevious = x;
        if (it == vTarget.end())
            continue;
        // A time that meets a target point takes its value directly, which also serves the first
        // target point, with none before it. Otherwise the line from the point before counts: a
        // measured 4 at 1.5, between (1, 2) and (2, 3), is compared with 2.5, an error of 1.5.
        // With several targets at one time, the first is met exactly, while the last starts the
        // line onward.
        double fError = 0.0;
        if (std::fabs(it->x - x) < GUtils::kRealMin)
            fError = point.y - it->y;
        else if (it != vTarget.begin())
            fError =
                point.y - ((it - 1)->y + (it->y - (it - 1)->y) * (x - (it - 1)->x) / (it->x - (it - 1)->x));
        else
            continue;
        fSum += fError * fError;
        ++nCount;
    }
    return nCount == 0 ? std::numeric_limits<double>::quiet_NaN()
                       : std::sqrt(fSum / static_cast<double>(nCount));
}

// Times on a quarter grid (so that measured and target times meet exactly), mostly rising, some equal,
// some going back, some leaping; every cell odd (empty, struck, text, NaN, infinite) at the rate asked.
struct SAwkwardRun
{
    std::vector<double> vTimes, vValues;
};
// The same seed gives the same run, so a failing case can be repeated. It draws from a state of
// its own and leaves the command's random hook alone.
SAwkwardRun MakeAwkwardRun(uint32_t nSeed, std::size_t nRows, double fOdd, double fBack)
{
    uint32_t nState = nSeed;
    auto unit = [&nState]
    {
        nState = nState * 1103515245u + 12345u;
        // Drops the 8 lowest bits and divides the next 24 by 2^24, which gives a value from 0 up
        // to but not including 1.
        return static_cast<double>((nState >> 8) & 0xFFFFFFu) / 16777216.0;
    };
    const double odd[] = {kEmptyCell, kStruckCell, kTextCell, std::numeric_limits<double>::quiet_NaN(),
                          kInfiniteCell};
    // A rate of 0 never makes an odd cell, because no draw is below 0. A second draw then picks
    // one of the five kinds with equal chance.
    auto cell = [&](double f) { return unit() < fOdd ? odd[static_cast<int>(unit() * 5.0) % 5] : f; };
    SAwkwardRun run;
    double t = 0.0;
    for (std::size_t i = 0; i < nRows; ++i)
    {
        // One draw chooses the move: below fBack the time goes back by 0.25 to 10, in the next
        // hundredth it leaps ahead by 0.25 to 25, and otherwise it advances by 0 to 0.75, where 0
        // repeats the time. Quarters are exact in binary, so sums meet without rounding.
        const double u = unit();
        if (u < fBack)
            t -= 0.25 * std::floor(1.0 + 40.0 * unit());
        else if (u < fBack + 0.01)
            t += 0.25 * std::floor(1.0 + 100.0 * unit());
        else
            t += 0.25 * std::floor(4.0 * unit());
        // Only the stored cell turns odd; t itself stays finite, so the rows after it go on from a
        // proper time.
        run.vTimes.push_back(cell(t));
        run.vValues.push_back(cell(std::sin(t) + unit()));
    }
    return run;
}
} // namespace

TEST_F(GGraphMatchTest, TheScoreOfAwkwardRunsIsTheMergeOfTheirPointLists)
{
    GDataSet* pMatch = AddSet(L"Graph Match");
    pMatch->m_bGraphMatch = true;
    GColumn* pTargetTime = AddColumn(pMatch, L"Time", {});
    pTargetTime->SetUnits(L"s");
    GColumn* pTarget = AddColumn(pMatch, L"Position", {});
    pTarget->SetUnits(L"m");
    const cppstring sEmpty = GGraphMatch::GetGraphMatchRMSEString(nullptr);
    // Every digit a double holds, so that the texts agree only when the sums do.
    constexpr int32_t kPlaces = 17;
    // The map is static and outlives the test, so the entry is erased at the end. The checks in
    // the loop are EXPECTs, which do not return early and skip that.
    QBXResourceStrings::stringToReal[L"IDSX_GRAPH_MATCH_RMSE_PRECISION"] = kPlaces;

    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* pWhat;
        SAwkwardRun measured, target;
        std::size_t nMeasuredValuesCut = 0, nTargetTimesCut = 0; // rows missing at the end of one column
    };
    // The short cases each isolate one oddity with values that can be followed by hand; the
    // generated ones, thousands of rows long, also reach the search after the eighth step.
    const Case cases[] = {
        {"equal target times",
         {{0, 1, 1, 1.5, 2, 2}, {1, 2, 3, 4, 5, 6}},
         {{0, 1, 1, 1, 2}, {0, 1, 5, 2, 3}}},
        {"odd target cells at the start, middle and end",
         {{0.5, 1, 2, 2.5, 3, 3.5}, {1, 2, 3, 4, 5, 6}},
         {{kEmptyCell, 0, 1, kNaN, 2, 3, kTextCell, 4}, {0, 1, 2, 3, kStruckCell, 5, 6, kInfiniteCell}}},
        {"target times going back",
         {{0.5, 1.5, 2.5, 3.5}, {1, 2, 3, 4}},
         {{0, 3, 1, 2, 4, 0.5}, {1, 2, 3, 4, 5, 6}}},
        {"a target of texts plots at its rows",
         {{0.5, 1.5, 2.5}, {1, 2, 3}},
         {{kTextCell, kTextCell, kTextCell}, {4, 5, 6}}},
        {"a measured time of texts", {{kTextCell, kTextCell, kTextCell}, {1, 2, 3}}, {{1, 2, 3}, {4, 6, 5}}},
        {"no point compares", {{5, 6}, {1, 2}}, {{0, 1}, {1, 2}}},
        {"clean runs", MakeAwkwardRun(1, 4000, 0.0, 0.0), MakeAwkwardRun(2, 3000, 0.0, 0.0)},
        {"odd measured cells, times going back", MakeAwkwardRun(3, 4000, 0.05, 0.02),
         MakeAwkwardRun(4, 3000, 0.0, 0.0), 7, 5},
        {"one odd target cell far on", MakeAwkwardRun(5, 4000, 0.0, 0.0),
         MakeAwkwardRun(6, 3000, 0.0003, 0.0), 0, 3},
        {"odd cells everywhere", MakeAwkwardRun(7, 4000, 0.03, 0.01), MakeAwkwardRun(8, 3000, 0.03, 0.0), 3,
         0},
        {"both going back", MakeAwkwardRun(9, 4000, 0.0, 0.02), MakeAwkwardRun(10, 3000, 0.0, 0.005)},
    };
    for (const Case& c : cases)
    {
        FillCells(m_pTime, c.measured.vTimes);
        // Cutting the end of one column only leaves rows with a time and no value, or the reverse
        // for the target below. The cut must not exceed the length of the list.
        FillCells(m_pPosition,
                  {c.measured.vValues.begin(),
                   c.measured.vValues.end() - static_cast<std::ptrdiff_t>(c.nMeasuredValuesCut)});
        FillCells(pTargetTime, {c.target.vTimes.begin(),
                                c.target.vTimes.end() - static_cast<std::ptrdiff_t>(c.nTargetTimesCut)});
        FillCells(pTarget, c.target.vValues);
        const double fReference =
            ReferenceRMSE(*Brain()->m_pDataWorld, m_pTime, m_pPosition, pTargetTime, pTarget);
        const cppstring sScore = GGraphMatch::GetGraphMatchRMSEString(pTarget);
        // NaN means that nothing compared, as for times 5 and 6 against a target that ends at 1,
        // and then the text must be the default one.
        if (std::isnan(fReference))
            EXPECT_EQ(sScore, sEmpty) << c.pWhat;
        else
        {
            // The space in front and the unit behind keep the number from matching as a part of a
            // longer one.
            const cppstring sValue =
                GTextUtils::RealToCPPString(fReference, kPlaces, kFloatStyleFixed, false);
            EXPECT_NE(sScore.find(L" " + sValue + L" m"), cppstring::npos)
                << c.pWhat << ": " << GTextUtils::ConvertUTF16WideStringToUTF8String(sScore);
        }
    }
    QBXResourceStrings::stringToReal.erase(L"IDSX_GRAPH_MATCH_RMSE_PRECISION");
}
