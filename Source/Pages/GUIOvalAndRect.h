#pragma once

#include "Pages/GUIObject.h"
#include "Pages/SGUIOvalAndRectDlgOptions.h"

#include <cstdint>

class GXStPen;

// What rectangles and ovals share, written once for both: a shape filling the object's interior, with an
// edge of chosen thickness and colour and an optional fill. They differ only in the shape drawn, their
// object type, element and menu, the oval's transparency, and how two numbers of their element are spaced.
class GUIOvalAndRect : public GUIObject
{
public:
    ~GUIOvalAndRect() override;

    static SGUIOvalAndRectDlgOptions GetDefaultSGUIOvalAndRectDlgOptions(bool bIsRectangle);
    // The current values, every flag set.
    SGUIOvalAndRectDlgOptions GetSGUIOvalAndRectDlgOptions() const;
    void SetSGUIOvalAndRectDlgOptions(const SGUIOvalAndRectDlgOptions& options);

    // The object must be of the same kind.
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // The content's transparency.
    bool IsBackgroundTransparent() override;
    // Fills the interior when the content is not transparent, then draws the edge.
    void XDrawSelf(GXDrawingContext* pContext) override;
    Size GetMinimumSize() override;
    cppstring GetContextualMenuString() override;

    int32_t m_nEdgeThickness = 3; // points, 1/72 page unit
    SColor m_EdgeColor;
    SColor m_ContentColor;
    bool m_bContentTransparent = true;

protected:
    GUIOvalAndRect(EStdObjectType eType, GStdObject* pParent, bool bIsRectangle);
    virtual void DrawShape(GXStPen& pen, const GRealRect& interior) = 0;

private:
    bool m_bIsRectangle;
};
