#pragma once

#include "Pages/GUIObject.h"

#include <cstdint>

// The base of the picture and movie page objects. Until they show images, setting one up (265) asks the
// open panel for a file unless the data names one (266 for a movie, or a picture's file path), and answers
// -1 when none results.
class GUIQuickTime : public GUIObject
{
public:
    GUIQuickTime(EStdObjectType eType, GStdObject* pParent);
    ~GUIQuickTime() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool ConstraintAspectByDefault() override { return true; }
    // Lays the picture or movie out again later; counted until they show images.
    void AsyncForceRelayout() { ++m_nRelayoutRequests; }

    // The kind of a picture's video analysis.
    static constexpr int32_t kVideoAnalysisGel = 1;

    cppstring m_sFilePath;
    // The movie's replay data set; 0 without one.
    uint64_t m_nReplayDataSetID = 0;
    int32_t m_nVideoAnalysisKind = 0;
    int m_nRelayoutRequests = 0;
};
