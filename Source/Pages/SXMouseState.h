#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Pages/EActionToTake.h"
#include "Pages/Types/ECursorType.h"

#include <cstdint>
#include <memory>

class GXMouseResponder;

// One mouse event on its way from the platform view through the page element to the page.
struct SXMouseState
{
    bool m_bShift = false;
    bool m_bControl = false;
    bool m_bOption = false;
    bool m_bCommand = false;
    bool m_bFifthFlag = false; // false in every event the platform view builds
    bool m_bSixthFlag = false; // likewise
    bool m_bButtonDown = false;
    // In the responder's coordinates, page units: element coordinates for a page element, page coordinates
    // for the page.
    SRealPoint m_Point;
    // In the platform view's coordinates.
    SRealPoint m_SystemPoint;
    // 1 single click, 2 double click.
    int32_t m_nClickCount = 0;
    // 0 none (a move or drag), 1 primary, 3 secondary.
    int32_t m_nButton = 0;
    std::shared_ptr<void> m_pPlatformEvent;
    ECursorType m_eCursorType = kCursorArrow;
    EActionToTake m_eActionToTake = kActionNone;
    GXMouseResponder* m_pResponder = nullptr; // not owned
    cppstring m_sAreaKey;

    bool IsSelectNonContinuous() const { return m_bCommand; }
};
