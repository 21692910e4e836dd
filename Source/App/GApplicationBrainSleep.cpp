// Keeping the computer awake while work needs it, the system's sleep and wake notices, and the log toggle.
#include "App/GApplicationBrain.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

namespace
{
// Quality testing may ask that nothing is held off.
bool IsPreventSleepOverridden()
{
    return static_cast<int64_t>(
               QBXResourceStrings::GetRealFromStringsFile(L"IDSX_QA_TEST_OVERRIDE_PREVENT_SLEEP", 0)) != 0;
}
} // namespace

void GApplicationBrain::PreventSleep()
{
    if (IsPreventSleepOverridden())
        return;
    if (m_nPreventSleepCount == 0)
        OS_XPreventSleep();
    ++m_nPreventSleepCount;
}

void GApplicationBrain::RestoreSleep()
{
    if (IsPreventSleepOverridden())
        return;
    if (m_nPreventSleepCount > 0)
        --m_nPreventSleepCount;
    if (m_nPreventSleepCount == 0)
        OS_XRestoreSleep();
}

void GApplicationBrain::HandleSleepDemand()
{
    m_bSleeping = true;
    if (m_pRUDBrain != nullptr)
        m_pRUDBrain->HandleSleepDemand();
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Sleep", __FILE__, __func__, __LINE__);
}

void GApplicationBrain::HandleWakeup()
{
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Wakeup", __FILE__, __func__, __LINE__);
    // The wireless sensors' layer wakes here once it is built.
    if (m_pRUDBrain != nullptr)
        m_pRUDBrain->HandleWakeup();
    m_bSleeping = false;
}

void GApplicationBrain::OnToggleLog()
{
    if (GUtils::IsLogOpen())
    {
        GUtils::CloseLog();
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_CLOSING_LOGFILE"));
        return;
    }
    const cppstring sPath = GUtils::OpenLog();
    if (sPath.empty())
        return;
    GUtils::MessageBox(
        GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_OPENING_LOGFILE"),
                                  QBXResourceStrings::StringValueForKey(L"IDSX_OPENING_LOGFILE_SUB"), sPath));
}
