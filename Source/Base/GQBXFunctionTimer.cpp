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

namespace
{
// A function timer that goes with its one firing.
class GQBXOneShotTimer final : public GQBXFunctionTimer
{
public:
    explicit GQBXOneShotTimer(std::function<void()> action) : GQBXFunctionTimer(nullptr), m_Action(std::move(action))
    {
    }
    void SimpleTimerFired() override
    {
        OSStop();
        // Nothing of this object is touched after it is deleted; the loop keeps its own timer alive.
        const std::function<void()> action = std::move(m_Action);
        delete this;
        action();
    }

private:
    std::function<void()> m_Action;
};
} // namespace

void GQBXFunctionTimer::OneShot(int nMilliseconds, std::function<void()> action)
{
    if (!action)
        return;
    (new GQBXOneShotTimer(std::move(action)))->OSStart(nMilliseconds);
}
