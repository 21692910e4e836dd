#pragma once

#include <cstdint>

class GRealRect;
class GUIGraph2D;
typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

// A dialog's preview graph shown in the layout's drawing area, which takes the placeholder's place: the
// graph is drawn at the area's size (a point a pixel) and the primary button's presses and releases go to
// the dialog that hosts the graph, as a page hands them on. The graph lives among the temporary objects and
// is named here by its ID, so that whoever destroys it first leaves nothing for the other.
class MCPreviewGraphArea
{
public:
    MCPreviewGraphArea() = default;
    ~MCPreviewGraphArea();
    MCPreviewGraphArea(const MCPreviewGraphArea&) = delete;
    MCPreviewGraphArea& operator=(const MCPreviewGraphArea&) = delete;

    // The graph takes the area's bounds at once (nothing without an area or a graph).
    void Attach(GtkWidget* pArea, GUIGraph2D* pGraph);
    // Disconnects from the area; the graph stays.
    void Detach();
    // The graph while its ID still names it.
    GUIGraph2D* Graph() const;
    GtkWidget* Area() const { return m_pArea; }
    // Destroys the preview with the temporary objects, unless it is gone already.
    void DestroyGraph();

    void Draw(cairo_t* pCairo, int nWidth, int nHeight) const;
    // Paints a graph that stands on no page: white, then the graph's bounds drawn onto the pixels given.
    static void PaintGraph(GUIGraph2D* pGraph, cairo_t* pCairo, const GRealRect& bounds, const GRealRect& pixels);
    // A button of the pointer at a point of the area, in its pixels.
    void Click(double fX, double fY, int32_t nButton, bool bDown, int32_t nClickCount) const;

private:
    GtkWidget* m_pArea = nullptr;
    uint64_t m_nGraphID = 0;
};
