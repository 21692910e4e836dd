#pragma once

#include <cstdint>

class GVideoAnalysis;

// Takes the choice of a video analysis' point-series menu and hands its index to the analysis. It is made
// only for an analysis, and answers only while its page object still holds that analysis.
class MCVAPopupShim
{
public:
    MCVAPopupShim() = delete;
    // The page object is named by its ID: it may be gone by the time the menu answers.
    MCVAPopupShim(GVideoAnalysis* pAnalysis, uint64_t nOwnerID);

    void handlePointSeriesMenuSelection(int32_t nIndex);

    GVideoAnalysis* videoAnalysisObject;
    uint64_t m_nOwnerID;
    bool handledSelection = false;
};
