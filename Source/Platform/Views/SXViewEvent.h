#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Pages/EKeyboardEvent.h"

#include <cstdint>

// One input event as the view tree takes it, made by the toolkit layer from its own events. Locations are
// in the root view's own coordinates (the tree's window); keys carry the characters they type, with the
// arrow, page, Home, End, Insert and forward-delete keys as the function characters U+F700 to U+F72D.
struct SXViewEvent
{
    enum EType
    {
        kLeftMouseDown,
        kLeftMouseUp,
        kLeftMouseDragged,
        kRightMouseDown,
        kRightMouseUp,
        kOtherMouseDown,
        kOtherMouseUp,
        kScrollWheel,
        kKeyDown,
    };

    // The modifier bits, as the views test them.
    static constexpr uint32_t kShiftKeyMask = 1u << 17;
    static constexpr uint32_t kControlKeyMask = 1u << 18;
    static constexpr uint32_t kAlternateKeyMask = 1u << 19;
    static constexpr uint32_t kCommandKeyMask = 1u << 20;

    // Function characters of the keys that type none.
    static constexpr char32_t kUpArrowFunctionKey = 0xF700;
    static constexpr char32_t kDownArrowFunctionKey = 0xF701;
    static constexpr char32_t kLeftArrowFunctionKey = 0xF702;
    static constexpr char32_t kRightArrowFunctionKey = 0xF703;
    static constexpr char32_t kInsertFunctionKey = 0xF727;
    static constexpr char32_t kDeleteFunctionKey = 0xF728;
    static constexpr char32_t kHomeFunctionKey = 0xF729;
    static constexpr char32_t kEndFunctionKey = 0xF72B;
    static constexpr char32_t kPageUpFunctionKey = 0xF72C;
    static constexpr char32_t kPageDownFunctionKey = 0xF72D;

    EType m_eType = kLeftMouseDown;
    SRealPoint m_LocationInWindow;
    uint32_t m_nModifierFlags = 0;
    int32_t m_nClickCount = 0;
    // Seconds on the clock of currentTimestamp.
    double m_fTimestamp = 0.0;
    // Lines; up and left are positive, as the wheel turns away from the user.
    float m_fDeltaX = 0.0f;
    float m_fDeltaY = 0.0f;
    cppstring m_sCharacters;

    bool Has(uint32_t nMask) const { return (m_nModifierFlags & nMask) != 0; }
    // The page's keyboard command of a key-down event by its first character; 0 for any other event.
    EKeyboardEvent keyboardEvent() const;
    // Seconds since the system started, on the clock of the events' time stamps; 0 without the clock.
    static double currentTimestamp();
    // The event's time in seconds since 1 January 2001, and since 1 January 1970.
    double absoluteEventTimeInEpochSeconds() const;
    double absoluteEventTimeInBSDEpochSeconds() const;
};
