#pragma once

#include "Base/SRealPoint.h"
#include "Pages/GUIObject.h"
#include "Pages/SGUIArrowheadDlgOptions.h"

#include <cstdint>

// The pointer end of a text annotation's leader line (object 102): a small square subordinate to its
// annotation, tied to an anchor in the object the annotation annotates (data coordinates of a graph,
// fractions of another object's legal rectangle). It follows its anchor rather than its annotation, cannot
// be dragged out of the legal rectangle once inside it, and is always drawn afresh at its minimum size.
class GUIArrowhead : public GUIObject
{
public:
    explicit GUIArrowhead(GStdObject* pParent);
    ~GUIArrowhead() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    bool IsMoveSubordinateWithParent() override { return false; }
    bool IsCountForUnionBounds() override { return false; }
    bool IsResizable() override { return false; }

    Size GetMinimumSize() override { return {kfMinimumSize, kfMinimumSize}; }
    void XUserChangedBounds(const GRealRect& oldBounds, const GRealRect& newBounds) override;
    // Refuses bounds that would take the centre out of the legal rectangle it lies in, and non-finite ones.
    void SetXBounds(const GRealRect& bounds) override;
    // Where a refit of its page puts it with its group: no drag of the user's, so its centre may leave
    // the legal rectangle as it was before the object it points into was fitted too.
    void SetFittedBounds(const GRealRect& bounds);
    cppstring GetContextualMenuString() override;
    void XDrawSelf(GXDrawingContext* pContext) override;
    bool IsStateChanged() override { return true; }
    void ResizeElementAreas(GXDrawingContext* pContext) override;

    static SGUIArrowheadDlgOptions GetDefaultSGUIArrowheadDlgOptions();
    SGUIArrowheadDlgOptions GetSGUIArrowheadDlgOptions();
    void SetSGUIArrowheadDlgOptions(const SGUIArrowheadDlgOptions& options);
    // Whether the document being read comes from before arrowheads had pointer types (a document of no
    // known version does not).
    static bool IsDocumentBeforeBlackArrows();
    // The annotated object: the object the annotation is subordinate to. An arrowhead without its
    // annotation or annotated object (a damaged document) answers none; asked as required, it traces so.
    GUIObject* GetGrandParent(bool bRequired);
    // Whether its call-out and the object that one annotates are there.
    bool HasCallOut();

    static constexpr double kfMinimumSize = 0.33;
    static constexpr double kfNewSize = 0.2;
    // Pointer type 1 draws the head.
    static constexpr int32_t kPointerArrow = 1;

    SRealPoint m_anchor{0.0, 0.0};
    bool m_bRightYAxis = false;
    int32_t m_pointerType = 0;
};
