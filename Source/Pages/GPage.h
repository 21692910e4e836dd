#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"
#include "Objects/GStdObject.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXDrawingContextClient.h"
#include "Pages/GXMouseResponder.h"

#include <cstdint>
#include <vector>

class GXView;

// One page of the document (object 77), owned by the document. Its children are the page objects, and
// their order is the stacking and drawing order: the first child lies at the back.
class GPage : public GStdObject, public GXMouseResponder, public GXDrawingContextClient
{
public:
    explicit GPage(GStdObject* pParent);
    ~GPage() override;

    // -- Messages. What the page does not handle goes to the base object and then to the page objects in
    // child order until one answers.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // To the page itself, or to the page object of that ID anywhere below it.
    int64_t DispatchMessage(uint64_t nID, GMsg::EMessage eMessage, void* pData) override;
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;

    // -- Drawing, mouse and bounds.
    void XDraw(GXDrawingContext* pContext) override;
    void XMouseEvent(const SXMouseState& state) override;
    GRealRect GetXBounds() const override;
    void SetXBounds(const GRealRect& bounds) override;
    // Every page object draws again from scratch; the whole page is redisplayed.
    void Refresh();

    // -- Page objects.
    std::vector<uint64_t> GetSelectedObjectIDs() const;
    std::vector<uint64_t> GetEditActiveObjectIDs() const;
    // Deletes the page objects with their subordinates at every depth, subordinates first.
    void DeleteGUIObjects(const std::vector<uint64_t>& vIDs);
    // Opens the options dialog for the selected objects of the type; the flags matter only for curve-fit
    // helpers. Option dialogs come later: for now nothing opens.
    virtual void EditSelectedObjectsOfType(EStdObjectType eType, bool bLinearFit, bool bFitMethod1);

    // -- Platform half (Source/Platform/Views).
    void OS_XInitOSUIObject();
    void OS_XDestroyOSUIObject();
    // Redisplays the whole page view.
    void OS_XInvalidate();
    // Marks a rectangle of the page view (page coordinates) for redraw.
    void OS_XInvalidateRect(const GRealRect& rect);
    // Restacks the views of the page objects to the child order.
    void OSFinishLayering();
    // Whether the pasteboard holds page objects.
    static bool OSPageObjectsAvailableInClipboard();
    GXView* GetView() const { return m_pPageView; }
    // --

    GXDrawingContext m_DrawingContext;
    GXView* m_pPageView = nullptr; // owned
    GRealRect m_Bounds;
    // Where the next new page object of default size goes; page objects advance it as they are placed.
    SRealPoint m_NextObjectPoint{1.0, 1.0};
};
