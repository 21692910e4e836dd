#pragma once

#include <cmath>
#include <cstdint>

// The ranges of a two-dimensional graph's three axes.
struct SGraphRanges
{
    double m_fBaseMin = 0.0;
    double m_fBaseMax = 0.0;
    double m_fTraceMin = 0.0;
    double m_fTraceMax = 0.0;
    double m_fRightMin = 0.0;
    double m_fRightMax = 0.0;

    double Width() const { return std::fabs(m_fBaseMax - m_fBaseMin); }
    double Height() const { return std::fabs(m_fTraceMax - m_fTraceMin); }
};

// How an axis scales itself; 5 to 7 are requests resolved per axis.
enum EAutoscale : int32_t
{
    kAutoscaleToData = 0,
    kAutoscaleFromZero = 1,
    kAutoscaleManual = 2,
    kAutoscaleLargerOnly = 3,
    kAutoscaleStripChart = 4,
    kAutoscaleEachByOwnMode = 5,
    kAutoscaleZeroOrData = 6,
    kAutoscaleManualOrLarger = 7,
};

// Broadcast with message 261. The end: 0 base minimum, 1 base maximum, 2 trace minimum, 3 trace maximum,
// 4 right minimum, 5 right maximum.
struct SRangeChange
{
    int32_t m_nAxisEnd = 0;
    double m_fValue = 0.0;
    unsigned long m_nGraphID = 0;
};

// Broadcast with message 262; the axis as EAxisType.
struct SLogChange
{
    int32_t m_nAxis = 0;
    bool m_bLog = false;
    unsigned long m_nGraphID = 0;
};

// Broadcast with message 263.
struct SAutoscaleChange
{
    int32_t m_nAxis = 0;
    int32_t m_nMode = 0;
    unsigned long m_nGraphID = 0;
};
