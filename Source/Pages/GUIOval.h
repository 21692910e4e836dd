#pragma once

#include "Pages/GUIObject.h"
#include "Pages/SGUIOvalAndRectDlgOptions.h"

#include <cstdint>

// A oval filling the object's interior, with an edge of chosen thickness and colour and an optional fill.
class GUIOval : public GUIObject
{
public:
    explicit GUIOval(GStdObject* pParent);
    ~GUIOval() override;

    static SGUIOvalAndRectDlgOptions GetDefaultSGUIOvalAndRectDlgOptions();
    // The current values, every flag set.
    SGUIOvalAndRectDlgOptions GetSGUIOvalAndRectDlgOptions() const;
    void SetSGUIOvalAndRectDlgOptions(const SGUIOvalAndRectDlgOptions& options);

    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // The content's transparency.
    bool IsBackgroundTransparent() override;
    // Always: the corners are never covered.
    bool XIsTransparent() override;
    void XDrawSelf(GXDrawingContext* pContext) override;
    Size GetMinimumSize() override;
    cppstring GetContextualMenuString() override;

    int32_t m_nEdgeThickness = 3; // points, 1/72 page unit
    SColor m_EdgeColor;
    SColor m_ContentColor;
    bool m_bContentTransparent = true;
};
