#include "Lumo/LumoLogging.h"

#include "Base/GUtils.h"
#include "Base/StClassicNumbers.h"

#include <cwchar>
#include <vector>

namespace LumoLogging
{
cppstring StringFromArgs(const wchar_t* pFormat, va_list arguments)
{
    if (pFormat == nullptr)
        return cppstring();
    const StClassicNumbers classic;
    std::vector<wchar_t> vBuffer(256);
    for (;;)
    {
        va_list copy;
        va_copy(copy, arguments);
        const int nWritten = std::vswprintf(vBuffer.data(), vBuffer.size(), pFormat, copy);
        va_end(copy);
        if (nWritten >= 0)
            return cppstring(std::wstring(vBuffer.data(), static_cast<size_t>(nWritten)));
        // vswprintf tells no size: grow until it fits, within reason.
        if (vBuffer.size() >= 65536)
            return cppstring();
        vBuffer.resize(vBuffer.size() * 4);
    }
}

void LogString(const wchar_t* pFormat, ...)
{
    va_list arguments;
    va_start(arguments, pFormat);
    const cppstring sText = StringFromArgs(pFormat, arguments);
    va_end(arguments);
    GUtils::Trace(sText, "Lumo", "Log", 1);
}
} // namespace LumoLogging
