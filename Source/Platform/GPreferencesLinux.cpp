#include "App/GPreferences.h"

#include "Base/GUtils.h"

#include <cstring>
#include <exception>
#include <stdexcept>

namespace
{
void TraceLocaleException(int nLine)
{
    GUtils::Trace(L"Locale exception!", __FILE__, "GPreferences::OSSetupLocale", nLine);
}

// The version of this build, as at most 62 bytes of UTF-8 text (the buffer holds 63 with its end).
constexpr std::size_t kVersionBufferSize = 63;
} // namespace

void GPreferences::OSSetupLocale()
{
    try
    {
        m_NumberLocale = std::locale::classic();
        SetDecimalPointChar();
    }
    catch (const std::runtime_error&)
    {
        TraceLocaleException(__LINE__);
    }
    catch (...)
    {
        TraceLocaleException(__LINE__);
    }
}

cppstring GPreferences::OSInitVersion()
{
#ifdef TALLYSCOPE_VERSION
    const char* pVersion = TALLYSCOPE_VERSION;
#else
    const char* pVersion = "";
#endif
    const std::size_t nLength = std::strlen(pVersion);
    if (nLength >= kVersionBufferSize)
        return cppstring();
    // The version is plain ASCII (digits and periods).
    cppstring sVersion;
    for (std::size_t i = 0; i < nLength; ++i)
        sVersion.push_back(static_cast<wchar_t>(static_cast<unsigned char>(pVersion[i])));
    return sVersion;
}
