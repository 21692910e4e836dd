#pragma once

#include "Pages/SXMouseState.h"

class GDragInfo;
class GPage;
class GXDrawingContext;
class GXPageElement;

// What the platform page view does for its page: drawing the page and then each page element, in child
// order, through its cached image (directly when the context prints); a partial redraw (the context's
// update rectangle) reaches only the elements it meets, and delivering a mouse event to the
// frontmost visible element under it or else to the page itself.
class GXPageView
{
public:
    GXPageView() = delete;

    // Runs a pending arrangement first. The context's logical coordinates are the page's.
    static void Draw(GPage* pPage, GXDrawingContext* pContext);
    // The state's point in page coordinates; the responder and the point are filled in for the receiver.
    static void MouseEvent(GPage* pPage, const SXMouseState& state);
    // A drag at a page point, to the element under it: entering it (the element it was over before exits),
    // moving over it, and the drop. The answer is the operation, or for a drop 1 when it was performed.
    static int32_t DragMoved(GPage* pPage, const SRealPoint& point, GDragInfo& drag);
    static int32_t Drop(GPage* pPage, const SRealPoint& point, GDragInfo& drag);
    // The frontmost visible page element whose bounds hold the point, or null.
    static GXPageElement* HitTest(GPage* pPage, const SRealPoint& point);

    // The focus ring of an editor open over the element, on screen only; element coordinates.
    static void DrawEditFieldFrame(GXPageElement* pElement, GXDrawingContext* pContext);

private:
    static SXMouseState DragState(GXPageElement* pElement, const SRealPoint& point);
};
