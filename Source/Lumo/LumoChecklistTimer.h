#pragma once

#include "Base/GQBXSimpleTimer.h"
#include "Base/GQBXSimpleTimerClient.h"

#include <functional>
#include <memory>
#include <set>

namespace Lumo
{
// Items that must all be checked off before a time-out: the completion runs when the last one goes, the
// time-out action when the time runs out first.
template <typename Item> class LumoChecklistTimer : public GQBXSimpleTimerClient
{
public:
    LumoChecklistTimer() = default;
    ~LumoChecklistTimer() override { StopTimer(); }
    LumoChecklistTimer(const LumoChecklistTimer&) = delete;
    LumoChecklistTimer& operator=(const LumoChecklistTimer&) = delete;

    // Nothing at all while a timer runs.
    void BeginTimer(double fSeconds, std::function<void()> timeoutAction)
    {
        if (m_pSimpleTimer != nullptr)
            return;
        m_pSimpleTimer = std::make_unique<GQBXSimpleTimer>(this);
        m_pSimpleTimer->OSStart(static_cast<int>(fSeconds * 1000.0));
        m_timeoutAction = std::move(timeoutAction);
    }
    void CheckOffItem(const Item& item)
    {
        m_items.erase(item);
        if (!m_items.empty())
            return;
        StopTimer();
        // A copy: the completion may end this checklist's life.
        if (std::function<void()> completion = m_completionAction)
            completion();
    }
    void StopTimer() { m_pSimpleTimer.reset(); }
    void TimerFired(GQBXSimpleTimer*, void*) override
    {
        StopTimer();
        if (!m_items.empty() && m_timeoutAction)
            m_timeoutAction();
    }

    std::set<Item> m_items;
    std::function<void()> m_completionAction;

private:
    std::unique_ptr<GQBXSimpleTimer> m_pSimpleTimer;
    std::function<void()> m_timeoutAction;
};
} // namespace Lumo
