#include "App/GApplicationBrain.h"

#include "App/GPreferences.h"
#include "Objects/GMsg.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
GApplicationBrain* g_pBrain = nullptr;

// TEMPORARY: stand in for GUtils::AssertPreamble and GUtils::Trace until the trace helper exists.
bool TempAssert(bool bCondition, const char* pFile, const char* pFunction, int nLine, const char* pMessage)
{
    if (bCondition)
        return true;
    std::fprintf(stderr, "****** Application Assert *** %s %s(%d) : %s\n", pFile, pFunction, nLine, pMessage);
    std::exit(1);
}

void TempTrace(const cppstring& sMessage)
{
    std::string sNarrow;
    for (wchar_t c : sMessage)
        sNarrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    std::fputs(sNarrow.c_str(), stderr);
}
} // namespace

GApplicationBrain* GetAppBrain()
{
    return g_pBrain;
}

GPreferences* GetAppPrefs()
{
    TempAssert(g_pBrain != nullptr, __FILE__, __func__, __LINE__, "");
    GPreferences* pPrefs = g_pBrain->GetPreferences();
    TempAssert(pPrefs != nullptr, __FILE__, __func__, __LINE__, "");
    return pPrefs;
}

GApplicationBrain::GApplicationBrain(TallyscopeAppController* pController) : m_Controller(pController)
{
    g_pBrain = this;
    m_pPreferences = new GPreferences();
    m_pPreferences->OSSetupLocale();
}

GApplicationBrain::~GApplicationBrain()
{
    if (g_pBrain == this)
        g_pBrain = nullptr;
    delete m_pPreferences;
    m_pPreferences = nullptr;
}

GPreferences* GApplicationBrain::GetPreferences()
{
    TempAssert(m_pPreferences != nullptr, __FILE__, __func__, __LINE__, "");
    return m_pPreferences;
}

cppstring GApplicationBrain::GetApplicationName()
{
    return L"Tallyscope";
}

int64_t GApplicationBrain::Message(int32_t nMessage, void* pData)
{
    switch (nMessage)
    {
    case GMsg::kDebugTrace:
        if (pData)
            TempTrace(*static_cast<const cppstring*>(pData));
        else
            DebugTrace();
        return 0;
    case GMsg::kGetDecimalPointChar:
        TempAssert(pData != nullptr, __FILE__, __func__, __LINE__, "");
        TempAssert(m_pPreferences != nullptr, __FILE__, __func__, __LINE__, "");
        *static_cast<wchar_t*>(pData) = static_cast<wchar_t>(m_pPreferences->m_nDecimalPointChar);
        return 0;
    default:
        return 0;
    }
}

void GApplicationBrain::DebugTrace()
{
    TempTrace(cppstring(38, L'=') + L"\r");
    TempTrace(L"GApplicationBrain ID: 2 Type: 2\r");
    TempTrace(L"");
    TempTrace(L"\r");
}
