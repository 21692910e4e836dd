#pragma once

#include "Base/GRealRect.h"

class GXDrawingContext;
class GXPageElement;
class GXScrollDelegate;
struct SXScroller;
struct SXMouseState;

// A scroll bar inside a page element: a range of whole positions from the minimum to the maximum, of which
// one page shows the page size. Every operation is the platform half (Source/Platform/Views), which draws
// the bar in the element's view and tells the element of each scroll by OnXScroll with the bar's ID.
// Stored positions always lie within the minimum and the maximum.
class GXScrollBar
{
public:
    GXScrollBar() = default;
    ~GXScrollBar() { OSDestroy(); }

    GXScrollBar(const GXScrollBar&) = delete;
    GXScrollBar& operator=(const GXScrollBar&) = delete;

    // Nothing for a null element; the bar is placed at the first OSSetBounds.
    void OSCreate(GXPageElement* pElement, int nID, bool bVertical);
    void OSDestroy();
    // Element coordinates, logical.
    void OSSetBounds(GXDrawingContext* pContext, const GRealRect& rect);
    void OSSetScrollRange(unsigned long nMinimum, unsigned long nMaximum, unsigned long nPage);
    void OSSetScrollPosition(unsigned long nPosition);
    // Read back from the bar's value; 0 without a bar.
    unsigned long OSGetScrollPosition() const;
    float OSGetProportionalScrollPosition() const;
    void OSSetProportionalScrollPosition(float fFraction);
    void OSIncrement();
    void OSIncrementPage();
    void OSDecrement();
    void OSDecrementPage();
    void OSScrollBy(int nSteps);
    // Draws the bar on screen; nothing in print or in the clipboard picture.
    void OSDraw(GXDrawingContext* pContext);
    void OSEnable(bool bEnable);
    void OSHide(bool bHide);
    // A press on the bar, its moves and its release; states in element coordinates.
    void OS_XStartInsideMouseMoveResizeCycle(const SXMouseState& state);
    void OS_XContinueInsideMouseMoveResizeCycle(const SXMouseState& state);
    void OS_XEndInsideMouseMoveResizeCycle(const SXMouseState& state);

    GXScrollDelegate* GetDelegate() const { return m_pDelegate; }

    // -- Fields, in order.
    GXScrollDelegate* m_pDelegate = nullptr; // owned
    unsigned long m_nPosition = 0;
    unsigned long m_nMinimum = 0;
    unsigned long m_nMaximum = 0;
    unsigned long m_nPage = 0;

private:
    // The bar's scroller; null before the first placement.
    SXScroller* Scroller() const;
    // Stores the position within the range.
    void StorePosition(unsigned long nPosition);
    void UpdateScroller();
};
