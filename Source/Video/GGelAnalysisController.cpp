#include "Video/GGelAnalysisController.h"

void GGelAnalysisController::DefineStates()
{
    for (int32_t n = 0; n <= 9; ++n)
        m_AnalysisState.m_vDefinedStates.push_back(static_cast<EVideoAnalysisState>(n));
    // State 4 is registered, but no pair enters or leaves it.
    const EVideoAnalysisState vPairs[][2] = {{kVAState0, kVAState1}, {kVAState1, kVAState2}, {kVAState2, kVAState3},
                                             {kVAState3, kVAState5}, {kVAState3, kVAState6}, {kVAState5, kVAState6},
                                             {kVAState6, kVAState7}, {kVAState7, kVAState8}, {kVAState8, kVAState9},
                                             {kVAState9, kVAState9}};
    for (const auto& pair : vPairs)
        m_AnalysisState.AddAllowableTransitions(pair[0], pair[1]);
    m_AnalysisState.m_eCurrentState = kVAState0;
    m_AnalysisState.ChangeState(kVAState1);
    m_AnalysisState.ChangeState(kVAState2);
}
