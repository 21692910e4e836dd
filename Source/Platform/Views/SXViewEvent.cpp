/*
 * Turns a key-down event's first character into a page command, and carries event time stamps from
 * the monotonic clock to calendar time. The 2001-based time is the 1970-based one less a fixed
 * offset, and both read the clocks at the call.
 */
#include "Platform/Views/SXViewEvent.h"

#include <glib.h>

namespace
{
// Seconds from 1 January 1970 to 1 January 2001.
constexpr double kfEpochDifference = 978307200.0;
} // namespace

EKeyboardEvent SXViewEvent::keyboardEvent() const
{
    // Inside the struct kKeyDown is the event type; the down-arrow command of the same name needs
    // the leading :: below.
    if (m_eType != kKeyDown || m_sCharacters.empty())
        return kKeyNone;
    switch (static_cast<char32_t>(m_sCharacters[0]))
    {
    case kLeftArrowFunctionKey:
        return kKeyLeft;
    case kRightArrowFunctionKey:
        return kKeyRight;
    case kUpArrowFunctionKey:
        return kKeyUp;
    case kDownArrowFunctionKey:
        return ::kKeyDown;
    case 0x7F:
    case kDeleteFunctionKey:
        return kKeyDelete;
    case 0x1B:
        return kKeyCancel;
    case 0x0D:
        return kKeyReturn;
    case 0x09:
        return kKeyTab;
    case kPageUpFunctionKey:
        return kKeyPageUp;
    case kPageDownFunctionKey:
        return kKeyPageDown;
    case kHomeFunctionKey:
        return kKeyHome;
    case kEndFunctionKey:
        return kKeyEnd;
    case 0x20:
        return kKeySpace;
    case 0x19:
        return kKeyBackTab;
    case kInsertFunctionKey:
        return kKeyInsert;
    case U'd':
        return Has(kCommandKeyMask) ? kKeyNone : kKeyLowerD;
    case U'D':
        return Has(kCommandKeyMask) ? kKeyNone : kKeyUpperD;
    default:
        return kKeyNone;
    }
}

double SXViewEvent::currentTimestamp()
{
    // GLib's monotonic clock is the one the toolkit stamps its events with.
    const gint64 nMicroseconds = g_get_monotonic_time();
    // Whole seconds and the remainder are converted apart: 12345678 microseconds give 12 +
    // 0.345678.
    return static_cast<double>(nMicroseconds / 1000000) + static_cast<double>(nMicroseconds % 1000000) / 1e6;
}

double SXViewEvent::absoluteEventTimeInEpochSeconds() const
{
    return absoluteEventTimeInBSDEpochSeconds() - kfEpochDifference;
}

double SXViewEvent::absoluteEventTimeInBSDEpochSeconds() const
{
    // A stamp of 100 read at monotonic 105 and wall time 1000000005 gives 1000000000; a wall clock
    // set since the event shifts the result.
    return m_fTimestamp + (static_cast<double>(g_get_real_time()) / 1e6 - currentTimestamp());
}
