#pragma once

#include <cstdint>

// What a capture control reports of a finished capture.
struct VideoCaptureResult
{
    // Kept by the control for itself.
    int64_t nControlStatus = 0;
    uint64_t nStartMilliseconds = 0;
    uint64_t nEndMilliseconds = 0;
    // 1 marks a time-lapse capture.
    uint64_t nKind = 0;
};

class Callback
{
public:
    virtual ~Callback() = default;
    virtual void Execute() = 0;
};

// The kind of callback a capture control accepts for a finished capture.
class CaptureDoneCallback : public Callback
{
};

// Calls a member function of its target with the result the control fills.
template <class TTarget> class CaptureDoneClassCallback : public CaptureDoneCallback
{
public:
    using TMember = void (TTarget::*)(VideoCaptureResult&);

    CaptureDoneClassCallback(TTarget* pTarget, TMember pMember) : m_pTarget(pTarget), m_pMember(pMember) {}

    void Execute() override
    {
        m_bBusy = true;
        (m_pTarget->*m_pMember)(m_Result);
        m_bBusy = false;
    }
    bool IsBusy() const { return m_bBusy; }
    VideoCaptureResult& Result() { return m_Result; }

private:
    bool m_bBusy = false;
    VideoCaptureResult m_Result;
    TTarget* m_pTarget;
    TMember m_pMember;
};
