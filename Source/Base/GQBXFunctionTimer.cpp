#include "Base/GQBXFunctionTimer.h"

#include <utility>

GQBXFunctionTimer::GQBXFunctionTimer(Function function)
    : GQBXSimpleTimer(nullptr), m_Function(std::move(function))
{
}

void GQBXFunctionTimer::SimpleTimerFired()
{
    if (m_Function)
        m_Function(this);
}
