#include "App/GApplicationBrain.h"

#include "App/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GMsg.h"

#include <sstream>

namespace
{
GApplicationBrain* g_pBrain = nullptr;

} // namespace

GApplicationBrain* GetAppBrain()
{
    return g_pBrain;
}

GPreferences* GetAppPrefs()
{
    GUtils::AssertPreamble(g_pBrain != nullptr, __FILE__, __func__, __LINE__, L"");
    GPreferences* pPrefs = g_pBrain->GetPreferences();
    GUtils::AssertPreamble(pPrefs != nullptr, __FILE__, __func__, __LINE__, L"");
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
    GUtils::AssertPreamble(m_pPreferences != nullptr, __FILE__, __func__, __LINE__, L"");
    return m_pPreferences;
}

cppstring GApplicationBrain::GetApplicationName()
{
    return L"Tallyscope";
}

int64_t GApplicationBrain::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        if (pData)
            GUtils::Trace(*static_cast<const cppstring*>(pData), nullptr, nullptr, -1);
        else
            DebugTrace();
        return 0;
    case GMsg::kGetDecimalPointChar:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"");
        GUtils::AssertPreamble(m_pPreferences != nullptr, __FILE__, __func__, __LINE__, L"");
        *static_cast<wchar_t*>(pData) = static_cast<wchar_t>(m_pPreferences->m_nDecimalPointChar);
        return 0;
    default:
        return 0;
    }
}

void GApplicationBrain::DebugTrace()
{
    GUtils::Trace(cppstring(38, L'=') + L"\r", nullptr, nullptr, -1);
    // The object's own dump; the core objects add theirs once they exist.
    std::wostringstream dump;
    dump << L"GApplicationBrain ID: " << kObjectType << L" Address: " << static_cast<const void*>(this)
         << L"\r";
    GUtils::Trace(dump.str(), nullptr, nullptr, -1);
    GUtils::Trace(L"", nullptr, nullptr, -1);
    GUtils::Trace(QBXResourceStrings::StringValueForKey(L"IDSX_BLANK") + L"\r\r", nullptr, nullptr, -1);
}
