/*
 * Checks which state changes the movie, capture and analysis machines allow, and in which state
 * they start. The table test builds a fresh machine for each row, puts it into the row's starting
 * state and tries every state number as a target. The remaining tests look at the machines right
 * after their definition and at what a refused change does.
 */
#include "Video/GGelAnalysisController.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GVideoStates.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Every target from 0 to n - 1 that the machine allows from the state.
template <typename E> std::vector<int> Targets(GStateMachine<E> machine, int nFrom, int nStates)
{
    // The machine is taken by value, so forcing its state here leaves the caller's untouched. The
    // direct assignment also reaches states that no allowed path from the start would lead to.
    machine.m_eCurrentState = static_cast<E>(nFrom);
    std::vector<int> v;
    for (int n = 0; n < nStates; ++n)
    {
        if (machine.IsTransitionAllowed(static_cast<E>(n)))
            v.push_back(n);
    }
    return v;
}

struct STableCase
{
    const char* m_pTable;
    int m_nFrom;
    std::vector<int> m_vTargets;
};

// Picks the machine by name. Any name other than movie, capture or gel gives the standard
// analysis, so a misspelt table name would be tested against that one.
std::vector<int> TargetsIn(const char* pTable, int nFrom)
{
    const std::string s(pTable);
    if (s == "movie")
    {
        GStateMachine<EQTMovieState> m;
        GVideoStates::DefineQTMovieStates(&m);
        // The last argument is the number of states tried, here 0 to 6. If the enumeration grows,
        // this count must grow too, or the new targets go untested.
        return Targets(m, nFrom, 7);
    }
    if (s == "capture")
    {
        GStateMachine<EVideoCaptureState> m;
        GVideoStates::DefineVideoCaptureStates(&m);
        return Targets(m, nFrom, 9);
    }
    // Both kinds are held as the base class, and DefineStates fills the table of the actual
    // object: from state 2 the gel machine allows 3, the standard one 9.
    std::unique_ptr<GVideoAnalysis> p(s == "gel" ? new GGelAnalysisController() : new GVideoAnalysis());
    p->DefineStates();
    return Targets(p->m_AnalysisState, nFrom, 10);
}

class StateTableTest : public testing::TestWithParam<STableCase>
{
};

// Targets are collected in ascending order and compared as whole lists. A missing target fails and
// so does an extra one, and the rows must list theirs in ascending order.
TEST_P(StateTableTest, AllowsExactlyTheRegisteredTargets)
{
    const STableCase& c = GetParam();
    EXPECT_EQ(TargetsIn(c.m_pTable, c.m_nFrom), c.m_vTargets) << c.m_pTable << " from " << c.m_nFrom;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, StateTableTest,
    testing::Values(
        // Standard analysis: 9 may stay 9, nothing leads back.
        STableCase{"standard", 0, {1}}, STableCase{"standard", 2, {9}}, STableCase{"standard", 9, {9}},
        STableCase{"standard", 3, {}},
        // Gel analysis: no pair leads to or from 4; from 3 the targets are 5 and 6.
        STableCase{"gel", 2, {3}}, STableCase{"gel", 3, {5, 6}}, STableCase{"gel", 4, {}}, STableCase{"gel", 5, {6}},
        STableCase{"gel", 6, {7}}, STableCase{"gel", 7, {8}}, STableCase{"gel", 8, {9}}, STableCase{"gel", 9, {9}},
        // Movie: 2 is entered from 1, 3 and 4 only, so 2 may not stay 2; 6 is a dead end.
        STableCase{"movie", 0, {1}}, STableCase{"movie", 1, {1, 2, 3}}, STableCase{"movie", 2, {1, 4}},
        STableCase{"movie", 3, {2}}, STableCase{"movie", 4, {2, 5}}, STableCase{"movie", 5, {4, 6}},
        STableCase{"movie", 6, {}},
        // Capture: the pairs registered twice change nothing.
        STableCase{"capture", 0, {1}}, STableCase{"capture", 3, {5, 6}}, STableCase{"capture", 5, {1, 6, 7}},
        STableCase{"capture", 6, {1, 5, 8}}, STableCase{"capture", 7, {5}}, STableCase{"capture", 8, {6}}));

TEST(VideoStatesTest, OwnersRestInTheirStartingStates)
{
    GStateMachine<EQTMovieState> movie;
    GVideoStates::DefineQTMovieStates(&movie);
    EXPECT_EQ(movie.m_eCurrentState, kQTMovieStateConstructed);
    // Agrees with the movie rows of the table above: 1 + 3 + 2 + 1 + 2 + 2 + 0 allowed pairs for
    // states 0 to 6.
    EXPECT_EQ(movie.m_vAllowedFrom.size(), 11u);
    GStateMachine<EVideoCaptureState> capture;
    GVideoStates::DefineVideoCaptureStates(&capture);
    EXPECT_EQ(capture.m_vAllowedFrom.size(), 16u);
    EXPECT_EQ(capture.m_vDefinedStates.size(), 9u);

    GVideoAnalysis standard;
    standard.DefineStates();
    EXPECT_EQ(standard.m_AnalysisState.m_eCurrentState, kVAState9);
    // A vector comparison, so the order of definition counts as well as the set of states.
    EXPECT_EQ(standard.m_AnalysisState.m_vDefinedStates,
              (std::vector<EVideoAnalysisState>{kVAState0, kVAState1, kVAState2, kVAState9}));
    GGelAnalysisController gel;
    gel.DefineStates();
    EXPECT_EQ(gel.m_AnalysisState.m_eCurrentState, kVAState2);
    EXPECT_EQ(gel.m_AnalysisState.m_vDefinedStates.size(), 10u);
}

TEST(VideoStatesDeathTest, ARefusedChangeIsFatal)
{
    GVideoAnalysis standard;
    standard.DefineStates();
    // The machine rests in state 9, from which only 9 is allowed, so the change to 1 is refused.
    // The statement runs in a child process, and the death does not end the test program.
    EXPECT_DEATH(standard.m_AnalysisState.ChangeState(kVAState1), "");
}
} // namespace
