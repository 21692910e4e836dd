#pragma once

#include "Base/SRealPoint.h"

// The point that stays in place when a rectangle is resized by one of its handles.
enum ERectAnchor : int
{
    kAnchorTopLeft = 0,
    kAnchorCenter = 1,
    kAnchorTopCenter = 2,
    kAnchorLeftCenter = 3,
    kAnchorBottomCenter = 4,
    kAnchorRightCenter = 5,
    kAnchorTopRight = 6,
    kAnchorBottomLeft = 7,
    kAnchorBottomRight = 8
};

// A rectangle in page units. Stored top, left, bottom, right; built from left, top, right, bottom.
class GRealRect
{
public:
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;

    GRealRect() = default;
    GRealRect(double fLeft, double fTop, double fRight, double fBottom);
    GRealRect(const SRealPoint& topLeft, const SRealPoint& bottomRight);
    GRealRect(const GRealRect&) = default;
    GRealRect& operator=(const GRealRect&) = default;

    void SetRect(double fLeft, double fTop, double fRight, double fBottom);
    void SetRect(const SRealPoint& topLeft, const SRealPoint& bottomRight);
    GRealRect& assign(const GRealRect& other);

    bool operator==(const GRealRect& other) const;
    bool operator!=(const GRealRect& other) const { return !(*this == other); }

    double Width() const;
    double Height() const;
    bool IsEmpty() const;
    SRealPoint Center() const;

    void Offset(double dx, double dy);
    void Normalize();
    void IndentByMargin(double fMargin);
    void IndentByMargin(const GRealRect& margins);
    void Scale(double xFactor, double yFactor);
    void ScaleFromOrigin(double xFactor, double yFactor);

    SRealPoint Subtract(const GRealRect& other) const;
    bool IsInside(const SRealPoint& point) const;
    bool IsInside(const GRealRect& outer) const;
    GRealRect Intersect(GRealRect other) const;
    bool IsIntersects(const GRealRect* other) const;
    GRealRect Union(GRealRect other) const;

    // dx and dy are the movement of the dragged handle.
    void Resize(double dx, double dy, ERectAnchor anchor, double minWidth, double minHeight,
                bool bKeepProportions);

    GRealRect FitRectInsideRect(const GRealRect& bounds) const;
    SRealPoint FitPointInsideRect(const SRealPoint& point) const;
    GRealRect ResizeAndCenterInsideRect(const GRealRect& content, const GRealRect& margins) const;
};
