#pragma once

#include "Pages/GUIObject.h"

// The text annotation (type 89): a text tied to a point of its graph. So far what graphs tell it: that
// the right axis it may be pinned to is gone (counted).
class GUITextAnnotation : public GUIObject
{
public:
    explicit GUITextAnnotation(GStdObject* pParent);
    ~GUITextAnnotation() override;

    void RightYAxisRemoved() { ++m_nRightYAxisRemoved; }

    int m_nRightYAxisRemoved = 0;
};
