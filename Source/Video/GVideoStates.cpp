/*
 * Fills the two state machines from tables of {from, to} pairs. The states are numbered from 0 and
 * all named UnNamed, and the machine starts in 0, which no pair leads back to.
 */
#include "Video/GVideoStates.h"

#include <utility>
#include <vector>

namespace
{
template <typename E> void Define(GStateMachine<E>* pMachine, int nStates, const std::vector<std::pair<int, int>>& vPairs)
{
    std::vector<cppstring> vNames;
    std::vector<E> vStates;
    for (int i = 0; i < nStates; ++i)
    {
        vNames.emplace_back(L"UnNamed");
        vStates.push_back(static_cast<E>(i));
    }
    pMachine->DefineStates(vNames, vStates);
    // Each pair stands for one direction: {2, 4} covers 2 to 4, and the way back needs its own {4,
    // 2}.
    for (const auto& [nFrom, nTo] : vPairs)
        pMachine->AddAllowableTransitions(static_cast<E>(nFrom), static_cast<E>(nTo));
    pMachine->m_eCurrentState = static_cast<E>(0);
}
} // namespace

void GVideoStates::DefineQTMovieStates(GStateMachine<EQTMovieState>* pMachine)
{
    Define(pMachine, 7, {{0, 1}, {1, 2}, {1, 3}, {3, 2}, {2, 4}, {4, 5}, {5, 6}, {1, 1}, {5, 4}, {4, 2}, {2, 1}});
}

void GVideoStates::DefineVideoCaptureStates(GStateMachine<EVideoCaptureState>* pMachine)
{
    // 5->6 and 6->5 stand twice, as the capture logic has always registered them.
    Define(pMachine, 9,
           {{0, 1}, {1, 2}, {2, 4}, {4, 3}, {3, 5}, {3, 6}, {5, 1}, {6, 1}, {6, 5}, {5, 6}, {5, 7}, {6, 8},
            {7, 5}, {8, 6}, {5, 6}, {6, 5}});
}
