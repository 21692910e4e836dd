#pragma once

#include "Base/GTimeUtils.h"
#include "Sensors/EProbeType.h"

#include <cstdint>
#include <limits>
#include <vector>

struct SSharedData;
class ZIDISensor;

// Turns one channel's raw values from the digital handler into the points it keeps: calibrated counter
// and rotary values, photogate state changes (pendulum and motion-timing variants), counted drops, and the
// encoder cart's crash-mode blanking. It owns nothing; the handler points it at its sensor and shared data.
class ZIDIBenchlinkChannelCollector
{
public:
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    ZIDIBenchlinkChannelCollector() = default;
    virtual ~ZIDIBenchlinkChannelCollector() = default;

    void SetSensor(ZIDISensor* pSensor);
    void ResetCachedValues();
    void ResetToEmpty();
    int64_t GetChannelIndex() const;
    int32_t GetSetupOp() const;
    void SetNumDigitalEvents(uint64_t nEvents);
    void SetEncoderCartCrashModeWindow(uint64_t nWindow, bool bOn);
    bool ProbeIsEncoderCart() const;
    bool ProbeIsDropCounter() const;
    bool ProbeActsLikePhotogate() const { return m_eProbeType == kProbeTypePhotogate; }
    bool CalibIsMotionTiming() const;
    bool CalibIsPendulum() const;
    void ApplyPhotogateEventOffset(double fOffset);
    void ResetForCollect(bool bCounting, bool bSecond, bool bThird);

    // True to keep the point.
    bool ProcessPoint(double* pValue, const double* pTime);
    uint64_t SavePoint(double* pValue, const double* pTime);
    void ProcessPoints(std::vector<double>* pvValues, std::vector<double>* pvTimes);
    uint64_t SavePoints(bool bStateOnly, std::vector<double>* pvValues, std::vector<double>* pvTimes);
    double CalibratePoint(double fValue, bool bTrack);
    void ProcessSimpleCalib(std::vector<double>* pvValues);
    void ProcessPGCalib(std::vector<double>* pvStates, std::vector<double>* pvTimes);
    void ProcessDigitalEventDriverData(std::vector<double>* pvStates, std::vector<double>* pvTimes);

    // -- The fields, in order.
    uint64_t m_nValuesSaved = 0;
    uint64_t m_nTimesSaved = 0;
    SSharedData* m_pValueData = nullptr;
    SSharedData* m_pTimeData = nullptr;
    ZIDISensor* m_pSensor = nullptr;
    ETimeUnit m_eTimeUnit = kTimeUnitSeconds;
    bool m_bDisabled = false;
    bool m_bFirstPoint = false;
    bool m_bOffsetEnabled = false;
    double m_fEventOffset = kNaN;
    bool m_bCounting = false;
    bool m_bThird = false;
    bool m_bSecond = false;
    uint64_t m_nEventCount = 0;
    double m_fLastValue = kNaN;
    EProbeType m_eProbeType = kProbeTypeNone;
    uint64_t m_nCrashWindow = 0;
    uint64_t m_nCrashCountdown = 0;
    uint32_t m_nStateMask = 1;
    bool m_bLastGateBlocked = false;
    bool m_bPendulum = false;
    bool m_bMotionTiming = false;
    double m_fTimeOrigin = 0.0;
    bool m_bBadTime = false;
    int32_t m_nSkipCount = 0;
    // --

private:
    // The encoder cart's blanking of one raw value in crash mode.
    double Blanked(double fRaw);
};
