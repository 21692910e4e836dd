/*
 * Tests a state machine whose permitted moves are registered as pairs of a from and a to state.
 * IsTransitionAllowed checks the pair made of the current state and the wanted one; ChangeState
 * takes the step if the pair is registered and otherwise ends the process. The tests write
 * m_eCurrentState directly where they need a certain starting point.
 */
#include "Base/GStateMachine.h"

#include <gtest/gtest.h>

namespace
{
enum ETestState : int32_t
{
    kStateZero,
    kStateOne,
    kStateTwo,
};

// The generator's play states: stopped, playing, paused.
GStateMachine<ETestState> PlayMachine()
{
    GStateMachine<ETestState> machine;
    // Has to come before the transitions are added, because a successful DefineStates clears the
    // pairs registered so far.
    machine.DefineStates({L"UnNamed", L"UnNamed", L"UnNamed"}, {kStateZero, kStateOne, kStateTwo});
    machine.AddAllowableTransitions(kStateZero, kStateOne);
    machine.AddAllowableTransitions(kStateOne, kStateZero);
    machine.AddAllowableTransitions(kStateOne, kStateTwo);
    machine.AddAllowableTransitions(kStateTwo, kStateOne);
    machine.m_eCurrentState = kStateZero;
    return machine;
}
} // namespace

TEST(GStateMachineTest, DefineStatesRefusesUnequalCountsAndChangesNothing)
{
    GStateMachine<ETestState> machine;
    machine.AddAllowableTransitions(kStateZero, kStateOne);
    // One name for two states is refused before anything is touched, so the pair added above
    // survives.
    EXPECT_FALSE(machine.DefineStates({L"a"}, {kStateZero, kStateOne}));
    EXPECT_TRUE(machine.m_vDefinedStates.empty());
    EXPECT_EQ(machine.m_vAllowedFrom.size(), 1u);

    EXPECT_TRUE(machine.DefineStates({L"a", L"b"}, {kStateZero, kStateOne}));
    EXPECT_TRUE(machine.m_vAllowedFrom.empty());
    EXPECT_TRUE(machine.m_vAllowedTo.empty());
    // Defining again appends to the states.
    EXPECT_TRUE(machine.DefineStates({L"c"}, {kStateTwo}));
    EXPECT_EQ(machine.m_vDefinedStates, (std::vector<ETestState>{kStateZero, kStateOne, kStateTwo}));
}

TEST(GStateMachineTest, OnlyRegisteredPairsAreAllowedFromTheCurrentState)
{
    // With no pairs registered, not even staying in the current state is allowed.
    GStateMachine<ETestState> empty;
    EXPECT_FALSE(empty.IsTransitionAllowed(kStateZero));

    GStateMachine<ETestState> machine = PlayMachine();
    struct SCase
    {
        ETestState eFrom;
        ETestState eTo;
        bool bAllowed;
    };
    const SCase cases[] = {
        {kStateZero, kStateOne, true}, {kStateZero, kStateTwo, false}, {kStateZero, kStateZero, false},
        {kStateOne, kStateZero, true}, {kStateOne, kStateTwo, true},   {kStateOne, kStateOne, false},
        {kStateTwo, kStateOne, true},  {kStateTwo, kStateZero, false},
    };
    for (const SCase& c : cases)
    {
        machine.m_eCurrentState = c.eFrom;
        EXPECT_EQ(machine.IsTransitionAllowed(c.eTo), c.bAllowed) << c.eFrom << "->" << c.eTo;
    }
    // A move from a state to itself gets no special treatment: it is refused in the table above
    // and allowed once its pair is registered.
    machine.AddAllowableTransitions(kStateOne, kStateOne);
    machine.m_eCurrentState = kStateOne;
    EXPECT_TRUE(machine.IsTransitionAllowed(kStateOne));
}

TEST(GStateMachineTest, ChangeStateStepsThroughAllowedPairs)
{
    GStateMachine<ETestState> machine = PlayMachine();
    EXPECT_TRUE(machine.ChangeState(kStateOne));
    EXPECT_TRUE(machine.ChangeState(kStateTwo));
    EXPECT_TRUE(machine.ChangeState(kStateOne));
    EXPECT_TRUE(machine.ChangeState(kStateZero));
    EXPECT_EQ(machine.m_eCurrentState, kStateZero);
}

TEST(GStateMachineDeathTest, ARefusedChangeIsFatal)
{
    GStateMachine<ETestState> machine = PlayMachine();
    // There is no pair from kStateZero to kStateTwo. EXPECT_DEATH makes the call in a child
    // process, so the test program itself carries on.
    EXPECT_DEATH(machine.ChangeState(kStateTwo), "");
}
