#pragma once

#include "Base/GUtils.h"
#include "Base/QBXTypes.h"

#include <vector>

// The state an owner is in and the changes it allows, as pairs kept in registration order. Owners ask
// IsTransitionAllowed before they act and change state only through ChangeState: a change the owner never
// declared is a fatal assertion rather than a state its code does not expect. The current state is a plain
// member; owners set it directly only to 0, after registering.
template <typename E> class GStateMachine
{
public:
    // One name per state, only to check the counts agree. Empties the pairs and appends the states.
    bool DefineStates(std::vector<cppstring> vNames, std::vector<E> vStates)
    {
        if (vNames.size() != vStates.size())
            return false;
        m_vAllowedFrom.clear();
        m_vAllowedTo.clear();
        m_vDefinedStates.insert(m_vDefinedStates.end(), vStates.begin(), vStates.end());
        return true;
    }

    // No check for duplicates: a pair registered twice stays twice.
    bool AddAllowableTransitions(E eFrom, E eTo)
    {
        m_vAllowedFrom.push_back(eFrom);
        m_vAllowedTo.push_back(eTo);
        return true;
    }

    // A change from a state to itself is allowed only when that pair was registered.
    bool IsTransitionAllowed(E eTarget) const
    {
        for (size_t i = 0; i < m_vAllowedFrom.size(); ++i)
            if (m_vAllowedFrom[i] == m_eCurrentState && m_vAllowedTo[i] == eTarget)
                return true;
        return false;
    }

    bool ChangeState(E eTarget)
    {
        const bool bAllowed = IsTransitionAllowed(eTarget);
        if (bAllowed)
            m_eCurrentState = eTarget;
        GUtils::AssertPreamble(bAllowed, __FILE__, __func__, __LINE__, L"");
        return bAllowed;
    }

    E m_eCurrentState = E(0);
    std::vector<E> m_vDefinedStates;
    std::vector<E> m_vAllowedFrom;
    std::vector<E> m_vAllowedTo;
};
