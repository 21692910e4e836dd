#pragma once

#include <cstdint>
#include <vector>

// The two kinds of video analysis; -1 until the owner sets one.
enum EVideoAnalysisType : int32_t
{
    kVideoAnalysisNone = -1,
    kVideoAnalysisStandard = 0,
    kVideoAnalysisGel = 1,
};

// The analysis states (0 to 9). The standard kind rests in 9; the gel kind steps forward as the user
// completes the action each state asks for.
enum EVideoAnalysisState : int32_t
{
    kVAState0 = 0,
    kVAState1 = 1,
    kVAState2 = 2,
    kVAState3 = 3,
    kVAState4 = 4,
    kVAState5 = 5,
    kVAState6 = 6,
    kVAState7 = 7,
    kVAState8 = 8,
    kVAState9 = 9,
};

// The mouse modes; 7 and 9 belong to the gel kind (in 9 a click adds a point as in 1).
enum EVAMode : int32_t
{
    kVAModeNone = 0,
    kVAModeAddPoint = 1,
    kVAModeSelectPoint = 2,
    kVAModeSetOrigin = 3,
    kVAModeSetScale = 4,
    kVAModeRotateAxes = 5,
    kVAModePhotoDistance = 6,
    kVAModeGel7 = 7,
    kVAModeGelAddPoint = 9,
};

// One tracked object: the columns of its points.
struct VAPointSeries
{
    uint64_t m_nDataSetID = 0;
    uint64_t m_nBaseColumnID = 0;
    uint64_t m_nXColumnID = 0;
    uint64_t m_nYColumnID = 0;
    uint64_t m_nExtraColumnID = 0;
    bool m_bStandard = false;
    bool operator==(const VAPointSeries&) const = default;
};

// The rows of one series that a per-frame query found.
struct VAPointList
{
    uint64_t m_nBaseColumnID = 0;
    uint64_t m_nXColumnID = 0;
    uint64_t m_nYColumnID = 0;
    std::vector<uint64_t> m_vRows;
};

struct VASelectedPoint
{
    uint64_t m_nBaseColumnID = 0;
    uint64_t m_nXColumnID = 0;
    uint64_t m_nYColumnID = 0;
    uint64_t m_nRow = 0;
};
