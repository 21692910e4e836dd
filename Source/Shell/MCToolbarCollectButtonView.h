#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"

#include <cstdint>
#include <functional>

// The Collect item's view: one button showing the start or the stop image. The platform view shows
// what it holds after every change.
class MCToolbarCollectButtonView
{
public:
    void setImage(const cppstring& sName) { m_sImageName = sName; }
    void setEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    const cppstring& image() const { return m_sImageName; }
    bool isEnabled() const { return m_bEnabled; }

    // Width (x) and height (y) in points, of the view and of its button at (0, 0).
    SRealPoint m_FrameSize;
    SRealPoint m_ButtonFrameSize;
    // The button's tag: the Collect command's code as a number.
    int64_t m_nTag = 0;
    uint64_t m_nSizeMode = 0;

private:
    cppstring m_sImageName;
    bool m_bEnabled = true;
};
