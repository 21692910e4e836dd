#pragma once

#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Pages/GUIText.h"
#include "Pages/SGUITextAnnotationDlgOptions.h"

#include <cstdint>

class GUIArrowhead;

// A call-out (object 89): a small text box subordinate to the object it annotates, normally a graph,
// pointing at points of it with its arrowheads (its own subordinates). It sizes itself to its text within
// the page, can draw an edge, draws the leader lines to its arrowheads and hides while it is edited.
class GUITextAnnotation : public GUIText
{
public:
    explicit GUITextAnnotation(GStdObject* pParent);
    ~GUITextAnnotation() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    Size GetDefaultSize() override { return {1.33, 0.33}; }
    bool IsResizable() override { return false; }
    // As text alone, as a picture with others.
    bool IsCopyText(unsigned long nCount) override { return nCount == 1; }
    bool IsCopyBitmap(unsigned long nCount) override { return nCount != 1; }
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    // A fit of the page moves the box and leaves its size, its text's, which the fit does not change: a
    // page not shown is saved so, without the drawing that would measure the text again.
    void ResizeInternalObjects(const GRealRect& oldBounds, const GRealRect& newBounds) override;
    bool IsResizeOnChar() override { return true; }
    cppstring GetContextualMenuString() override;
    void XDrawSelf(GXDrawingContext* pContext) override;
    bool ActivateLocalEdit(cppstring sInitialText) override;
    void DeactivateLocalEdit(bool bKeep) override;
    void XDrawSubordinateData(GXDrawingContext* pContext) override;

    static SGUITextAnnotationDlgOptions GetDefaultSGUITextAnnotationDlgOptions();
    SGUITextAnnotationDlgOptions GetSGUITextAnnotationDlgOptions();
    void SetSGUITextAnnotationDlgOptions(const SGUITextAnnotationDlgOptions& options);

    unsigned long GetNumArrowheads();
    void SetNumArrowheads(unsigned long nCount);
    uint64_t CreateNewArrowhead(unsigned long nIndex);
    void AddArrowheadObjectWithOffset(GUIArrowhead* pArrowhead, unsigned long nIndex);
    bool DeleteArrowhead(unsigned long nIndex);
    // Deletes the arrowheads on the annotated graph's right axis.
    void RightYAxisRemoved();
    void SetNextSpotForArrowhead(GUIArrowhead* pArrowhead, unsigned long nIndex);
    // Where a leader line towards the page point leaves the box.
    SRealPoint GetStartOfLine(const SRealPoint& point);

    bool m_bShowEdge = true;
    int32_t m_edgeThickness = 1;
    SColor m_edgeColor{0, 0, 0, 0xFFFF, EColor(0)};

private:
    std::vector<GUIArrowhead*> Arrowheads(const char* pFunction);
};
