#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Video/GXControl.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUIQuickTime;
class GXDrawingContext;
class GXSliderControl;
struct SXMouseState;

// A controller bar of a movie or picture page object: a row or column of controls inside one element
// area of the object, drawn into the object's drawing and fed the object's mouse events. The controls'
// order is their drawing, hit-test and tooltip order; tooltips are the consecutive resource entries from
// the bar's start entry, one per control.
class GXController
{
public:
    GXController(GUIQuickTime* pOwner, double fBarHeight, double fBarWidth, int32_t nSpacing);
    virtual ~GXController();
    GXController(const GXController&) = delete;
    GXController& operator=(const GXController&) = delete;

    virtual void CreateControls() = 0;
    // The platform's font-size correction: 1.5 times, truncated.
    virtual int OSScaleFontSize(int nSize);
    virtual void PositionControls(bool bForce) = 0;
    virtual void HandleMouseDown(GXControl* pControl, const SXMouseState& state) = 0;
    virtual void HandleMouseUp(GXControl* pControl, const SXMouseState& state);
    virtual void GetControlRect(GRealRect* pRect) = 0;
    virtual void UpdateButtonStates() = 0;
    // The bar's area in its colour, then the buttons' states from the owner, then every control.
    virtual void XDrawControls(GXDrawingContext* pContext);
    // The resource text of the first control under the point that shows tooltips; empty over none.
    virtual cppstring GetTooltipText(SXMouseState state);
    virtual uint64_t GetStartTooltipID() = 0;

    // A drag moves every slider under the pointer; a press or release goes to the first control under it.
    bool HandleMouseEvent(const SXMouseState& state);
    bool IsPointInRect(SRealPoint point);
    GXControl* GetControlByID(int32_t nID) const;
    GXSliderControl* GetSliderControl() const;
    // Limited to 0..100; nothing without a slider.
    void SetSliderPositionAsPercent(double fPercent);
    // Every mode button back to state 0.
    void SetModeControlsOff();
    void DestroyControls() { m_vControls.clear(); }
    // The size in screen points of a bar button designed n points wide: scaled to the monitor, and half
    // as large again with large toolbars, truncated.
    static int ScaleBitmapControl(int n);
    // n screen points in page units, through the current page's drawing context.
    static double LogicalDistance(double n);
    // The element area's rectangle of the owner; empty without it.
    GRealRect OwnerAreaRect(const wchar_t* pKey) const;

    std::vector<std::unique_ptr<GXControl>> m_vControls;
    GUIQuickTime* m_pOwner; // not owned
    double m_fBarHeight;
    double m_fBarWidth;
    int32_t m_nSpacing;
    SColor m_Color;
};
