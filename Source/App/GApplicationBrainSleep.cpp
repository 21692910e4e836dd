// The system's sleep and wake notices.
#include "App/GApplicationBrain.h"

#include "Base/GUtils.h"

void GApplicationBrain::HandleSleepDemand()
{
    GUtils::Trace(L"System is going to sleep", __FILE__, __func__, __LINE__);
    m_bSleeping = true;
}

void GApplicationBrain::HandleWakeup()
{
    GUtils::Trace(L"System woke up", __FILE__, __func__, __LINE__);
    m_bSleeping = false;
}
