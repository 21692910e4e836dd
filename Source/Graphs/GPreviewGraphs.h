#pragma once

#include "Base/GRealRect.h"
#include "Graphs/SGraphRanges.h"

#include <memory>
#include <vector>

class GUIGraph2D;
class GXPlatformDlg;
class GXView;
struct SManualColumnMultiDlgOptions;

// The small live graphs that some dialogs show. A preview lives among the application's temporary
// objects until the dialog closes; destroying clears the whole holder, so doing it twice is harmless.
class GPreviewGraphs
{
public:
    GPreviewGraphs() = delete;

    // A Cartesian graph of the values: the first vector is the base, each further one a trace on it, in a
    // temporary data set beside the graph; each column takes the options of its place.
    static GUIGraph2D* CreatePreviewGraph(const std::vector<std::vector<double>>& vValues,
                                          const std::vector<SManualColumnMultiDlgOptions>& vOptions,
                                          const GRealRect& bounds, const std::weak_ptr<GXView>& view,
                                          GXPlatformDlg* pDialog, EAutoscale eAutoscale);
    // A copy of the graph, showing only the trace when one is given (on the right axis when asked); null
    // when the ID names no two-dimensional graph.
    static GUIGraph2D* CreatePreviewGraph(unsigned long nGraphID, unsigned long nTraceID, bool bRightAxis,
                                          const GRealRect& bounds, const std::weak_ptr<GXView>& view,
                                          GXPlatformDlg* pDialog);
    static void CommonPreviewGraphInit(GUIGraph2D* pGraph, const GRealRect& bounds,
                                       const std::weak_ptr<GXView>& view, GXPlatformDlg* pDialog);
    // Destroys every temporary object, then has every object drop listeners that no longer exist.
    static void DestroyPreviewGraph();
};
