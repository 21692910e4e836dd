#pragma once

#include "Base/QBXTypes.h"

// What the application-error alert shows, and the report its second button opens.
struct SAppError
{
    cppstring m_sMessage;
    cppstring m_sInformation;
    cppstring m_sReport;
};
