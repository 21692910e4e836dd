#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// The question shown when connected interfaces hold runs they stored on their own.
struct SRemoteDataDetected
{
    // Answers of the question.
    enum EAnswer : int32_t
    {
        kRetrieveNow = 0,
        kDoNotRetrieve = 1,
        // Kept on Cancel.
        kLeaveOnDevice = 2,
    };

    // The Cancel button is shown only when set.
    bool m_bCancelAllowed = false;
    cppstring m_sMessage;
    int32_t m_nAnswer = kLeaveOnDevice;
};
