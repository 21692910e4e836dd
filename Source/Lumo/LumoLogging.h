#pragma once

#include "Base/QBXTypes.h"

#include <cstdarg>

// The device kit's diagnostics that go to the trace.
namespace LumoLogging
{
// printf-style over wide texts; empty when formatting gives nothing.
cppstring StringFromArgs(const wchar_t* pFormat, va_list arguments);
// One trace line from "Lumo".
void LogString(const wchar_t* pFormat, ...);
} // namespace LumoLogging
