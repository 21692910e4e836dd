#pragma once

#include "Platform/Views/GXView.h"

// A clear view that leaves every mouse event to its superview: the content of the page holder's overlay,
// the stand-in of printed views and the cover of a movie.
class MCTransparentView : public GXView
{
public:
    using GXView::GXView;

    const char* ClassName() const override { return "MCTransparentView"; }
    // Fills its bounds with the clear colour.
    void drawRect(const SXSystemRect& dirty) override;
};
