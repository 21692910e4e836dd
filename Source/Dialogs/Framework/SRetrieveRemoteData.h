#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// How stored runs are retrieved, as the retrieve dialog edits it.
struct SRetrieveRemoteData
{
    // Where the runs go.
    enum EDestination : int32_t
    {
        kCurrentDocument = 0,
        kOpenDocumentFirst = 1,
        // The document that came with the runs opens, and the runs themselves are dropped.
        kDocumentOfTheRuns = 2,
    };

    // Keep the runs on the device as well; the check box shows only when its text is not empty.
    bool m_bMakeAvailable = false;
    cppstring m_sMakeAvailableText;
    bool m_bShowDocumentChoice = false;
    int32_t m_nDestination = kCurrentDocument;
    bool m_bDisableSensors = false;
    cppstring m_sDisableSensorsText;
};
