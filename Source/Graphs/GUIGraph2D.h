#pragma once

#include "Base/SStdIDPair.h"
#include "Graphs/GAxis.h"
#include "Graphs/GUIGraph.h"
#include "Graphs/GXTraceCacheMgr.h"
#include "Graphs/SBracket.h"
#include "Graphs/SExamineInfo.h"
#include "Graphs/SGraphRanges.h"
#include "Graphs/SUnzoomInfo.h"
#include "Pages/GXDrawing.h"
#include "Pages/Types/EPointProtectorStyle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GColumn;
class GFunctionModel;
struct GEventMarkerMessageData;
struct SColumnChangeUnits;
class GXStPen;
class GXStTextPen;
class GVideoSyncWindow;
class GXView;
struct SXMouseState;

// The named areas of a graph, element coordinates.
inline constexpr wchar_t kGXE_Graph2DTitle[] = L"GXE_Graph2DTitle";
inline constexpr wchar_t kGXE_Graph2DDataArea[] = L"GXE_Graph2DDataArea";
inline constexpr wchar_t kGXE_Graph2DYAxisTitle[] = L"GXE_Graph2DYAxisTitle";
inline constexpr wchar_t kGXE_Graph2DDoubleYAxisTitle[] = L"GXE_Graph2DDoubleYAxisTitle";
inline constexpr wchar_t kGXE_Graph2DXAxisTitle[] = L"GXE_Graph2DXAxisTitle";
inline constexpr wchar_t kGXE_Graph2DMousePosition[] = L"GXE_Graph2DMousePosition";
inline constexpr wchar_t kGXE_Graph2DYAxisDropTarget[] = L"GXE_Graph2DYAxisDropTarget";
inline constexpr wchar_t kGXE_Graph2DRightYAxisDropTarget[] = L"GXE_Graph2DRightYAxisDropTarget";
inline constexpr wchar_t kGXE_Graph2DXAxisDropTarget[] = L"GXE_Graph2DXAxisDropTarget";

// A control handle a helper registered on its graph: its size in page units and where it sits in data
// units, on the left or the right axis.
struct SHelperControlHandle
{
    unsigned long m_nHelperID = 0;
    int32_t m_nHandle = 0;
    SRealPoint m_Size;
    SRealPoint m_DataPoint;
    bool m_bRightAxis = false;
};

// The gesture started by the last press; 1 to 3 also name the axis whose end is edited in place.
enum EGraphMouseMode : int32_t
{
    kGraphMouseNone = 0,
    kGraphMouseBaseAxis = 1,
    kGraphMouseLeftAxis = 2,
    kGraphMouseRightAxis = 3,
    kGraphMouseRegion = 4,
    kGraphMouseBracket = 5,
    kGraphMousePrediction = 6,
    kGraphMouseControlHandle = 7,
};

class GUIHelper;

// A graph with a base axis, a left and an optional right vertical axis, and traces: (base, trace) pairs
// whose trace is a column or a function model drawn against a base column. The graph has a base column of
// its own; a trace of another data set pairs with that set's column of the same name and units. Pairs are
// kept in drawing and legend order; the right-axis and audio lists name traces of the pairs.
//
// Range, log and autoscale setters store exactly what GUtils::RestrictReal leaves and broadcast 261 to 263
// only on a real change, so a change sent round linked graphs stops when it comes back.
class GUIGraph2D : public GUIGraph
{
public:
    static constexpr double k_fDefaultBaseMin = 0.0;
    static constexpr double k_fDefaultBaseMax = 100.0;
    static constexpr double k_fDefaultTraceMin = 0.0;
    static constexpr double k_fDefaultTraceMax = 100.0;
    static constexpr double k_fDefaultLogBaseMin = 1.0;
    static constexpr double k_fDefaultLogBaseMax = 1000000.0;
    static constexpr double k_fDefaultLogTraceMin = 1.0;
    static constexpr double k_fDefaultLogTraceMax = 1000000.0;
    static constexpr double k_fDefaultLogRightTraceMin = 1.0;
    static constexpr double k_fDefaultLogRightTraceMax = 1000000.0;

    GUIGraph2D(EStdObjectType eType, GStdObject* pParent);
    ~GUIGraph2D() override;

    // -- Object tree and page object.
    // Besides the base's messages: renumbering (574), and the range, log and autoscale changes of linked
    // objects.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void StartRead() override;
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // Ranges and hints that no axis can draw (a damaged document) become the defaults.
    void PostFileReadFix() override;
    void DebugTrace() override;
    void Copy(GStdObject* pSource) override;
    bool IsResizable() override { return m_pHostDialog == nullptr; }
    bool IsYLinkable() override { return true; }
    bool IsEmpty() override;
    double GetYLinkMin() override { return m_fLeftMin; }
    void SetYLinkMin(double fValue) override { SetTraceMin(fValue, true, false); }
    double GetYLinkMax() override { return m_fLeftMax; }
    void SetYLinkMax(double fValue) override { SetTraceMax(fValue, true, false); }
    bool IsYLinkLog() override { return m_bLeftLog; }
    void SetYLinkLog(bool bLog) override { SetYLog(bLog); }
    void ValidateObjectIDs() override;
    std::pair<double, double> GetBaseMinMax() const override { return {m_fBaseMin, m_fBaseMax}; }
    GRealRect GetViewRect() const override;
    GRealRect GetRightYAxisViewRect() const override;
    void DependentObjectDeleted(unsigned long nID) override;
    void DependentColumnDataChanged(const SColumnDataChange& change) override;
    void InvalidateCacheByColumnID(unsigned long nID) override;
    // Scales the axes to the data by the request resolved per axis; before the first layout the request
    // waits for it (GUIGraph2DAutoscale.cpp).
    void DoAutoscale(int32_t nMode, const std::vector<SRealPoint>* pPoints) override;
    // Stores the normalised rectangle; a rectangle with area is a selection.
    void SetSelectionRect(const GRealRect& rect, bool bNotify) override;
    void TagDefunctHelpers() override;

    // Every occurrence of the old ID in the base, the pairs, the audio and right-axis lists and the tick
    // column becomes the new ID.
    void ChangeOldIDToNewID(const SStdIDPair* pPair);

    // -- Traces.
    virtual unsigned long GetBaseColumnID() const { return static_cast<unsigned long>(m_nBaseColumnID); }
    void SetBaseColumnID(unsigned long nColumnID, bool bRegister) override;
    virtual std::vector<SStdIDPair> GetTraceIDPairs() const { return m_vTraceIDPairs; }
    virtual double FunctionXOffset() { return 0.0; }
    virtual bool IsBaseAxisAscendingLToR() { return true; }
    virtual bool IsDrawPredictionPossible() { return true; }
    virtual bool IsMinEssentiallyEqualToMax(double a, double b);
    virtual double GetLoneXBarWidth() { return 1.0; }

    void SetTraceIDPairs(const std::vector<SStdIDPair>& vPairs, bool bRegister);
    // An event marker for each element of the column's data set that tags the column and has none yet.
    void CreateMetadataHelpersForNewTrace(unsigned long nTraceID);
    void ClearTraceIDPairs();
    bool AppendTraceID(unsigned long nTraceID, unsigned long nBaseID);
    void AppendTraceIDs(const std::vector<uint64_t>& vIDs);
    void SetTraceIDs(const std::vector<uint64_t>& vIDs);
    void RemoveTraceID(unsigned long nID);
    void RemoveTraceIDs(const std::vector<uint64_t>& vIDs);
    bool IsTraceID(unsigned long nID) const;
    bool IsBaseID(unsigned long nID) const;
    std::vector<uint64_t> GetBaseIDs() const;
    unsigned long GetBaseIDFromTraceID(unsigned long nTraceID) const;
    unsigned long GetDifferentBaseID(unsigned long nID) const;
    std::vector<uint64_t> GetTraceIDs(bool bVisibleOnly) const;
    std::vector<uint64_t> GetTraceColumnIDs(bool bVisibleOnly) const;
    std::vector<SStdIDPair> GetTraceColumnIDPairs(bool bVisibleOnly) const;
    std::vector<uint64_t> GetTraceFunctionModelIDs() const;
    std::vector<uint64_t> GetTraceFunctionIDs() const;
    std::size_t GetNumberOfTraces() const { return GetTraceIDPairs().size(); }
    std::size_t GetNumberOfTraceColumns() const { return GetTraceColumnIDPairs(false).size(); }
    std::size_t GetNumberOfTraceFunctionModels() const { return GetTraceFunctionModelIDs().size(); }
    std::vector<uint64_t> GetLeftYAxisTraceIDs() const;
    std::vector<uint64_t> GetLeftYAxisTraceColumnIDs(bool bVisibleOnly) const;
    std::vector<uint64_t> GetRightYAxisTraceColumnIDs(bool bVisibleOnly) const;
    std::vector<SStdIDPair> GetLeftAxisTraceIDPairs() const;
    std::vector<SStdIDPair> GetRightYAxisTraceIDPairs() const;
    std::vector<uint64_t> GetRightYAxisTraceIDs() const { return m_vRightTraceColumnIDs; }
    bool IsRightYAxisTraceID(unsigned long nID) const;
    bool IsLeftYAxisTraceID(unsigned long nID) const;
    void AppendRightYAxisTraceID(unsigned long nID);
    void SetDoubleTraceIDs(const std::vector<uint64_t>& vIDs);
    void RemoveDoubleTraceID(unsigned long nID);
    void RemoveDoubleTraceIDs(const std::vector<uint64_t>& vIDs);
    void SetRightYAxis(bool bShow);
    bool HasRightYAxis() const { return m_bPlotDoubleYAxis; }
    bool SetAudioTraceIDs(const std::vector<uint64_t>& vIDs);
    void AddAudioTraceID(unsigned long nID);
    std::vector<uint64_t> GetAudioTraceIDs() const { return m_vAudioTraceIDs; }
    // The text naming a fitted model shown on the graph: model, fitted column and weight.
    cppstring GetFitDescription(unsigned long nFunctionModelID);
    std::vector<uint64_t> GetParentDataSetIDs(const std::vector<uint64_t>& vColumnIDs) const;
    cppstring GetBaseColumnNameWithUnits() const;
    // Every distinct non-zero ID of the pairs, in pair order, each base before its trace.
    std::vector<uint64_t> GetBaseAndTraceIDs() const;
    cppstring GetBaseNameWithUnits() const { return GetBaseColumnNameWithUnits(); }

    // -- Ranges, log flags and autoscale modes.
    double GetBaseMin() const { return m_fBaseMin; }
    double GetBaseMax() const { return m_fBaseMax; }
    bool IsXLog() const { return m_bXLog; }
    // The start time (whole seconds) of a base column that holds times of day; 0 for any other base.
    long GetStoredTime() const;
    void SetBaseMin(double fValue, bool bSave);
    void SetBaseMax(double fValue, bool bSave);
    void SetTraceMin(double fValue, bool bBroadcast, bool bSave);
    void SetTraceMax(double fValue, bool bBroadcast, bool bSave);
    void SetRightYAxisTraceMin(double fValue, bool bBroadcast);
    void SetRightYAxisTraceMax(double fValue, bool bBroadcast);
    void SetRanges(const SGraphRanges& ranges);
    SGraphRanges GetRanges() const;
    void SetXLog(bool bLog);
    void SetYLog(bool bLog);
    void SetRightYLog(bool bLog);
    void SetBaseAutoscale(int32_t nMode);
    void SetShowAllValuesAsMajorTicks(bool bShow);
    // -- Autoscale, zoom and axis range changes (GUIGraph2DAutoscale.cpp).
    // The effective mode of a Y axis for a request, from the axis's stored mode.
    static int32_t GetTraceAxisAutoScaleOption(int32_t nRequest, int32_t nStoredMode);
    // One Y axis scaled to the data range (lowest, highest); true when an end was set.
    bool DoTraceAxisAutoscale(int32_t nMode, double fMin, double fMax, SRealPoint range, bool bRightAxis);
    // Zooms in to the selection, or to the middle half; with bApply false only tells whether it could.
    bool DoZoomIn(bool bApply, bool bChangeY, bool bChangeBase);
    // One step back through the zoom history, or twice the ranges about their centres.
    void DoZoomOut();
    // One Y range converted after a units change of a column it shows.
    void ChangeYMinMax(double fMin, double fMax, const SColumnChangeUnits* pChange, bool bRightAxis);
    // The Y axes of traces computed from a column whose units are switched follow their data at the next
    // validation: their values come computed again in new units, with no conversion of their own.
    void FollowColumnsComputedFrom(uint64_t nColumnID);
    static double ChangeValueFromOldAxisToNew(const SColumnChangeUnits* pChange, double fValue);
    // A linked graph's range, log or autoscale change (messages 261 to 263); only from listed senders.
    void HandleRangeChange(const SRangeChange* pChange);
    void HandleLogChange(const SLogChange* pChange);
    void HandleAutoscaleChange(const SAutoscaleChange* pChange);
    void HandleGraphSelectionChange(void* pGraph);
    // Announces all axes to the graph's listeners, so that linked objects take them over.
    void SetLinkedAxesObjects();
    // The base range of a strip chart from the collection length: a tenth of it.
    void SetStripChartWidth();
    // The valid points of one trace with the smallest and the largest base value.
    bool GetValidTraceBaseMinMax(unsigned long nBaseID, unsigned long nTraceID, SRealPoint* pFirst,
                                 SRealPoint* pLast);
    static constexpr double kMinZoomDifference = 1e-12;

    // Every hidden graph of the document hides its helpers.
    static void HideAllHelpersOnHiddenGraphs();

    // -- Arrowheads (GUIGraph2DArrowheads.cpp): anchors are data points.
    // Element coordinates of a data point on the left or right axis through the axes; until a layout gave
    // a plot area, the whole graph stands for it, the axes running linearly (or by decades) across it.
    // NaN where an axis maps to no point.
    SRealPoint XConvertDataToLogicalPoint(const SRealPoint& data, bool bRightAxis);
    SRealPoint XConvertLogicalToDataPoint(const SRealPoint& logical, bool bRightAxis);
    SRealPoint XConvertDataToBoundsPoint(const SRealPoint& data, bool bRightAxis);
    SRealPoint XConvertBoundsToDataPoint(const SRealPoint& logical, bool bRightAxis);
    GRealRect XGetLegalRectForArrowheads() override;
    bool XSetArrowheadAnchorFromLogicalPoint(GUIArrowhead* pArrowhead, const SRealPoint& point) override;
    void XSetArrowheadPositionFromAnchor(GUIArrowhead* pArrowhead) override;
    // Without the own flag: the base and trace columns and what they are calculated from.
    bool GetNonPageRefIDs(void* pRequest) override;

    // -- Fields, in order (those of drawing, mouse and analysis come with their behaviour).
    uint64_t m_nBaseColumnID = 0;
    std::vector<SStdIDPair> m_vTraceIDPairs;
    bool m_bShowTraceErrorBars = false;
    bool m_bShowBaseErrorBars = false;
    bool m_bShowUncertaintyBoxes = false;
    bool m_bShowPointProtectors = true;
    bool m_bConnectLines = true;
    bool m_bBarGraph = false;
    bool m_bStackColumns = false;
    int32_t m_nMajorTickStyle = 1;
    SColor m_MajorTickColor;
    int32_t m_nMinorTickStyle = 1;
    SColor m_MinorTickColor;
    cppstring m_sBaseLabel;
    SColor m_BaseLabelColor;
    cppstring m_sLeftLabel;
    SColor m_LeftLabelColor;
    cppstring m_sRightLabel;
    int32_t m_nBaseAutoscale = kAutoscaleToData;
    int32_t m_nLeftAutoscale = kAutoscaleToData;
    int32_t m_nRightAutoscale = kAutoscaleToData;
    bool m_bBaseAutoscaleOnFirstData = false;
    bool m_bLeftAutoscaleOnFirstData = false;
    bool m_bRightAutoscaleOnFirstData = false;
    double m_fBaseAutoscaleHint = 0.0;
    double m_fLeftAutoscaleHint = 0.0;
    double m_fRightAutoscaleHint = 0.0;
    // Those of the traces that are drawn against the right axis.
    std::vector<uint64_t> m_vRightTraceColumnIDs;
    // "GraphPlotDoubleYAxis": the right axis is shown.
    bool m_bPlotDoubleYAxis = false;
    bool m_bDrawRainbow = false;
    GAxis m_BaseAxis;
    GAxis m_LeftAxis;
    GAxis m_RightAxis;
    std::vector<uint64_t> m_vAudioTraceIDs;

    // The ends and scales live in the axes; these are their names on the graph.
    double& m_fBaseMin = m_BaseAxis.m_fMin;
    double& m_fBaseMax = m_BaseAxis.m_fMax;
    bool& m_bXLog = m_BaseAxis.m_bLog;
    double& m_fLeftMin = m_LeftAxis.m_fMin;
    double& m_fLeftMax = m_LeftAxis.m_fMax;
    bool& m_bLeftLog = m_LeftAxis.m_bLog;
    double& m_fRightMin = m_RightAxis.m_fMin;
    double& m_fRightMax = m_RightAxis.m_fMax;
    bool& m_bRightLog = m_RightAxis.m_bLog;

    // How often autoscaling was asked, and the last request.
    uint64_t m_nAutoscaleCount = 0;
    int32_t m_nLastAutoscaleMode = 0;
    // Requests asked before the first layout: each kind once, with its first points, in the order first
    // asked.
    struct SPendingAutoscale
    {
        int32_t m_nMode = 0;
        std::vector<SRealPoint> m_vPoints;
    };
    bool m_bAutoscalePending = false;
    std::vector<SPendingAutoscale> m_vPendingAutoscales;
    // The bounds the last layout was made for, and the height of a tick label in it.
    GRealRect m_LaidOutBounds;
    double m_fLaidOutLabelHeight = 0.0;
    bool m_bBaseResetForLackOfData = false;
    bool m_bLeftResetForLackOfData = false;
    bool m_bRightResetForLackOfData = false;
    std::vector<SUnzoomInfo> m_vZoomHistory;

    // Drawing.
    GXTraceCacheMgr m_TraceCacheMgr;
    std::vector<SBracket> m_vBrackets;
    std::vector<SHelperControlHandle> m_vControlHandles;
    long m_nDraggedControlHandle = -1;
    // False: the selected x range is marked in the dark colour over the full height, on screen.
    bool m_bSelectionDrawing = true;
    bool m_bShowWaiting = false;
    bool m_bRecordCounts = false;
    std::map<unsigned long, long> m_TracePointCounts;
    // One bit per data point of the first trace; a mark is drawn at every point whose bit is set (a
    // dialog that chooses points assigns it).
    std::vector<bool> m_vPointMarks;
    bool m_bSyncMarkerSet = false;
    SRealPoint m_SyncMarkerPosition;
    EPointProtectorStyle m_eSyncMarkerStyle = EPointProtectorStyle(1);
    SColor m_SyncMarkerColor;
    GVideoSyncWindow* m_pVideoSyncWindow = nullptr; // not owned; set by the window
    bool m_bShowLiveEWEValues = false;
    std::vector<SRealPoint> m_vLiveEWEPoints;
    bool m_bHelpersPlaced = false;
    bool m_bHelperPlacementPending = false;
    int32_t m_nUnreadyPlacementDrawings = 0;
    // The width of the mouse-position readout, kept by the readout's drawing.
    double m_fMousePositionTextWidth = 0.0;
    // The whole titles of the axis-title areas whose titles the last drawing shortened, by area name; their
    // tooltips show them.
    std::map<cppstring, cppstring> m_mWholeAxisTitles;
    // Of a preview: the dialog's view it draws in, not kept alive by the graph.
    std::weak_ptr<GXView> m_pHostView;
    // One per examined trace, in trace order.
    std::vector<SExaminePoint> m_vExaminePoints;

    // -- Messages and editing commands (GUIGraph2DMessages.cpp).
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;
    void DoEditStrikeThroughOrRestore(bool bStrike);
    void OnNewDataObjectAdded(const std::vector<uint64_t>* pIDs);
    void AddNewDataWorldData(const std::vector<uint64_t>* pIDs, bool bFirstOnly);
    void TurnErrorBarsOn(GColumn* pColumn);
    bool IsColumnUsedInYLinkedAxis(unsigned long nColumnID) override;
    void HandleOptionsDlgChanges() override;
    cppstring GetJAWSText() override;
    cppstring GetStdTypeNameForJAWS() override;
    void HandleNewHelper(GMsg::EMessage eMessage);
    // Not stored: message 342 arms a rescale by the next 341; replays keep the autoscale modes here.
    bool m_bUnitsChangePending = false;
    // Set by FollowColumnsComputedFrom, spent by the next autoscale that runs.
    bool m_bLeftFollowsData = false;
    bool m_bRightFollowsData = false;
    int32_t m_eSavedBaseAutoscale = kAutoscaleToData;
    int32_t m_eSavedTraceAutoscale = kAutoscaleToData;

    // -- Layout and frame (GUIGraph2DLayout.cpp).
    static constexpr double kfMinimumPlotMargin = 0.15;
    static constexpr double kfLabelGap = 0.1;
    static constexpr double kfDropTargetInset = 0.04;
    // The graph's own areas; the axes add theirs.
    void InitializeElementAreas();
    // A graph shown in a dialog: its axis titles take no clicks.
    void InitializeElementAreasForDialogControl();
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    GRealRect CalculateXDataBounds(GXDrawingContext* pContext, const GRealRect& interior);
    // Widest left and right tick labels (width, height) over the x-linked graphs and this one.
    void GetMaxYTickLabelSize(GXStTextPen* pPen, SRealPoint* pLeft, SRealPoint* pRight);
    void ComputeTickValues();
    void XDrawSelf(GXDrawingContext* pContext) override;
    void XDrawTitle(GXDrawingContext* pContext);
    void XDrawAxisLabels(GXDrawingContext* pContext);
    void XDrawRainbow(GXDrawingContext* pContext);
    void XDrawSelectionArea(GXDrawingContext* pContext);
    void XDrawPlotBackground(GXDrawingContext* pContext);
    void XDrawWaitingMessage(GXDrawingContext* pContext, const GRealRect& rect);
    // On screen a plot area that cannot hold two of its tick labels apart, less high than two labels or less
    // wide than four labels' height (about two labels side by side), cannot show the data readably: the graph
    // says so in its place, and draws no axes, ticks or data.
    static constexpr double kfTooSmallLabelsHigh = 2.0;
    static constexpr double kfTooSmallLabelsWide = 4.0;
    bool IsPlotTooSmall(GXDrawingContext* pContext);
    // The height of one tick label in the graph's font at the preferences' text size.
    double GetTickLabelHeight(GXDrawingContext* pContext);
    // A plot this high (60 points) shows its data with three or more tick labels of normal text.
    static constexpr double kfReadablePlotHeight = 60.0 / 72;
    // The height the graph takes, as last laid out, to show its data in a plot of kfReadablePlotHeight, or
    // of three tick labels of a larger font: its title, base axis and margins above and below the plot added.
    double GetReadableHeight() const;
    void XDrawTooSmallNote(GXDrawingContext* pContext);
    // One title: the text in the colour, measured with a text pen of the context and font.
    static std::vector<SDisplayString> MeasuredDisplayString(GXDrawingContext* pContext,
                                                             const cppstring& sText, const SColor& color,
                                                             const GFontSpec* pFont);
    virtual std::vector<SDisplayString> GetXAxisDisplayStrings(GXDrawingContext* pContext, double fLength,
                                                               GFontSpec* pFont);
    virtual std::vector<SDisplayString> GetYAxisDisplayStrings(GXDrawingContext* pContext, double fLength,
                                                               GFontSpec* pFont);
    virtual std::vector<SDisplayString> GetDoubleYAxisDisplayStrings(GXDrawingContext* pContext,
                                                                     double fLength, GFontSpec* pFont);
    void SetDisplayWaitingMsg();
    double GetRainbowStripHeight(const GRealRect& rect);
    static SColor GetSColorFromWavelength(double fWavelength);
    void SetXBounds(const GRealRect& bounds) override;
    // The rectangle of the area, or an empty one.
    GRealRect GetAreaRect(const wchar_t* pKey) const;
    // The plot area, in the graph's coordinates.
    GRealRect GetXDataBounds() const { return GetAreaRect(kGXE_Graph2DDataArea); }
    // Whether the last layout was made for the graph's present size: a graph fitted to a new page size on
    // a page not shown keeps its old layout until it is drawn, and no plot area before its first.
    bool IsLaidOutForItsSize() const;
    // Lines of the graph: 1/72 inch, 3/72 with thick graph lines.
    static double GetGraphLineWidth();
    // Lays out, once, the helper boxes of a document of the sibling analysis application in the data area.
    virtual void PlacePMHelpers();
    // Drawings whose helpers never get ready before they are placed as they are.
    static constexpr int32_t kMaxUnreadyPlacementDrawings = 20;

    // -- Plot drawing and the trace cache (GUIGraph2DPlot.cpp).
    static constexpr double kfErrorBarCapLength = 0.1;
    static constexpr double kCurrentBarSoftening = 25.0;
    static constexpr double kCurrentIntegralSoftening = 25.0;
    virtual void XDrawPlotData(GXDrawingContext* pContext);
    // The marks of m_vPointMarks on the points of the pair.
    void XDrawPointMarks(GXDrawingContext* pContext, const SStdIDPair& pair, const GRealRect& dataArea);
    void XDrawIntegrals(GXDrawingContext* pContext);
    void XDrawFunctions(GXDrawingContext* pContext);
    virtual void XDrawBrackets(GXDrawingContext* pContext);
    void XDrawControlHandles(GXDrawingContext* pContext);
    void XDrawAfterCachedBitmap(GXDrawingContext* pContext) override;
    virtual void XComputeHelperBrackets();
    bool AllHelpersReadyForPlacement();
    void XDrawErrorBar(GXStPen* pPen, const SRealPoint& data, double fError, bool bVertical, bool bRightAxis);
    void XDrawErrorBox(GXStPen* pPen, const SRealPoint& data, double fYError, double fXError,
                       bool bRightAxis);
    double XCalculatePointProtectorSize(GXDrawingContext* pContext, GColumn* pColumn);
    void ComputeTotalAndSingleBarWidths(double* pTotal, double* pSingle, double fMinimum);
    double ComputeTotalBarWidth();
    // A bar's width in data units: ComputeBarDataWidth's, kept until the data change, or the lone bar's.
    double GetBarDataWidth();
    // Four fifths of the narrowest gap between the traces' base values, in data units; 0 for one value.
    double ComputeBarDataWidth();
    // What the bar width was computed from: the pairs and their columns' lengths. A change of cells
    // without a change of length comes as a message, which clears the valid flag.
    struct SBarWidthKey
    {
        SStdIDPair m_Pair;
        std::size_t m_nBaseCells = 0;
        std::size_t m_nTraceCells = 0;
        bool operator==(const SBarWidthKey& o) const
        {
            return m_Pair.m_nOldID == o.m_Pair.m_nOldID && m_Pair.m_nNewID == o.m_Pair.m_nNewID &&
                   m_nBaseCells == o.m_nBaseCells && m_nTraceCells == o.m_nTraceCells;
        }
    };
    std::vector<SBarWidthKey> m_vBarWidthKey;
    double m_fBarDataWidth = 0.0;
    bool m_bBarWidthValid = false;
    GRealRect XComputeStackedBarRect(const SRealPoint& point, double fWidth, double fBaseline, double fRange,
                                     std::map<long long, double>* pMap);
    GRealRect XConvertDataToLogicalRect(const GRealRect& rect, bool bRightAxis);
    // Brings the cache up to date: fetches the rows after its last drawn point when rows were appended,
    // all of them to rebuild, and converts the new points; the trailing k points stay hidden. Answers the
    // number of points to draw.
    long XUpdateTraceCache(GXTraceCache* pCache, const SStdIDPair& pair, unsigned long k, bool bRightAxis);
    // One trace pair, the i-th drawn, brought up to date in its cache and drawn.
    void XDrawTrace(GXDrawingContext* pContext, const SStdIDPair& pair, std::size_t nIndex, double fTotal,
                    double fSingle, double fBaseline, bool bFullRainbow, bool bCollecting,
                    std::map<long long, double>* pStacks);
    GRealRect XConvertLogicalToDataRect(const GRealRect& rect, bool bRightAxis);

    // -- Analysis commands (GUIGraph2DAnalysis.cpp): helpers put on chosen traces, curve fits, data tags
    // and event markers, and the placement of helpers of the sibling analysis application's documents.
    // The IDs of the helpers made; none without a visible trace or when the choice is cancelled.
    std::vector<uint64_t> CreateNewHelperData(EStdObjectType eType);
    void CreateNewInterpCalc();
    void DoGCPeakIntegration();
    // After a document is read, objects pasted or an undo restored: peaks find their group again.
    void ConnectGCPeakIntegrals();
    std::pair<double, double> GetHelperDataRange(unsigned long nTraceID) override;
    // True once a trace was chosen and the dialog ran, whether it ended with OK or Cancel.
    bool DoCurveFit(bool bCurveFit);
    // Takes the fits' models (those of the curve-fit data set) off the graph.
    void RemoveCurveFitObjects();
    void DoAddEventTag();
    void CreateNewHelperDataEventMarker(const GEventMarkerMessageData* pRecord);
    bool AlreadyHaveEventMarkerElementforColumnAndKey(const std::vector<GStdObject*>& vObjects,
                                                      unsigned long nColumnID, uint64_t nKey) const;
    void CreateNewHelperDataEventMarkersFromKeyList(unsigned long nColumnID,
                                                    const std::vector<uint64_t>& vKeys);
    virtual void AddMissingStatsHelpers();
    // The data set and the two columns of a prediction the user draws on the graph; the new y column's
    // ID, 0 when no data set could be made.
    unsigned long AddNewPredictionColumn();
    // A calculated column of the base evaluating the fitted model, its parameters as new document
    // constants.
    void AddFitColumn(const GFunctionModel& model, GColumn& base, bool bPlot);
    // The kinds of page object the placement lays out, in this order.
    static constexpr EStdObjectType kTypesToReposition[] = {kStdObjectTypePageTextAnnotation,
                                                            kStdObjectTypePageHelperDataStatistics,
                                                            kStdObjectTypePageHelperDataCurveFit};

    // -- Mouse, keyboard, selection and drag-and-drop (GUIGraph2DMouse.cpp). States are in element
    // coordinates.
    void XMouseDown(const SXMouseState& state) override;
    EActionToTake XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& point,
                                      const SRealPoint& lastPoint, bool bFirstMove) override;
    void XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint) override;
    ECursorType XGetCursorTypeFromMouse(const SXMouseState& state) override;
    void XHandleMousePositionChange() override;
    void HandleDoubleClick(const SXMouseState& state) override;
    cppstring GetXTooltipText(const SXMouseState& state) override;
    long GetTopmostBracketUnderMouse(const SXMouseState& state);
    long GetHelperControlHandleIndexAtMouse(const SRealPoint& point);
    bool OnXKeyboardEvent(EKeyboardEvent eEvent) override;
    void OnXSpecialEdit(EKeyboardEvent eEvent) override;
    bool ActivateLocalEdit(cppstring sInitialText) override;
    void DeactivateLocalEdit(bool bAccept) override;
    void XDragPrepareElementAreas(GDragInfo& drag) override;
    bool XDragOperationAllowedInArea(GDragInfo& drag, const cppstring& sAreaKey,
                                     const SXMouseState& state) override;
    bool XDragPerformDropInArea(GDragInfo& drag, const cppstring& sAreaKey) override;
    // Message 122: a table's rows of this graph's base column become the selected x range.
    void SetSelectionFromTable(void* pRecord);
    cppstring GetSelectedTabText() override;
    // -- The handles helpers register; positions in data units.
    void RegisterHelperControlHandle(unsigned long nHelperID, int32_t nHandle, const SRealPoint& position,
                                     const SRealPoint& size, bool bRightAxis);
    void UnregisterHelperControlHandle(unsigned long nHelperID, int32_t nHandle);
    void SetControlHandlePosition(unsigned long nHelperID, int32_t nHandle, const SRealPoint& position);
    SRealPoint GetControlHandlePosition(unsigned long nHelperID, int32_t nHandle) const;
    // Element coordinates, centred on the handle.
    GRealRect GetHelperControlHandleBounds(const SHelperControlHandle& handle);
    static GUIHelper* GetHelper(unsigned long nHelperID);
    // The axis of a mode from 1 to 3; the right axis for any other.
    GAxis& AxisOfMode(EGraphMouseMode eMode);
    // The mouse of the state in data units by the base and the left (or right) axis.
    SRealPoint MouseToData(const SRealPoint& point, bool bRightAxis = false);

    EGraphMouseMode m_eMouseMode = kGraphMouseNone;
    SRealPoint m_AnchorPoint;
    long m_nBracketIndex = -1;
    long& m_nControlHandleIndex = m_nDraggedControlHandle;
    unsigned long m_nPredictionColumnID = 0;
    int32_t m_ePredictionBaseAutoscale = kAutoscaleToData;
    int32_t m_ePredictionTraceAutoscale = kAutoscaleToData;
    SRealPoint m_LastMousePosition{-1.0, -1.0};
    bool m_bKeyboardAnchorActive = false;
    SRealPoint m_KeyboardAnchor;

    // -- Examine, tangent and readouts (GUIGraph2DExamine.cpp).
    void DoUpdateExamine(const SRealPoint& point);
    void HandlePointsOrTangent(const SRealPoint& point);
    void NudgeExamine(EKeyboardEvent eEvent);
    double FindNearbyBaseValueExamine(double x, bool bForward);
    void CalculateExamineData(double x);
    void BuildExamineInfo(const SRealPoint& point, SExamineInfo* pInfo);
    virtual bool GetExamineDataPoint(const SStdIDPair& pair, double x, SRealPoint* pPoint, long* pIndex);
    virtual bool GetStoredExamineDataPoint(const SStdIDPair& pair, SRealPoint* pPoint, long* pIndex);
    bool GetBracketingIndexes(unsigned long nTraceID, double x, long* pLow, long* pHigh);
    bool GetValidInterpolatedPoint(unsigned long nTraceID, double x, SRealPoint* pPoint);
    bool GetValidTracePoint(unsigned long nTraceID, double x, SRealPoint* pPoint);
    bool GetValidTangentValueFromPoint(unsigned long nTraceID, double x, double* pSlope, SRealPoint* pPoint);
    bool GetValidTangentValueFromIndex(unsigned long nTraceID, long nIndex, double* pSlope,
                                       SRealPoint* pPoint, long nStoredTime);
    // Element coordinates of a line 0.75 page units long through the point with the slope.
    void GetTangentLine(double fSlope, const SRealPoint& point, SRealPoint* pStart, SRealPoint* pEnd,
                        bool bRightAxis);
    double GetLastTangentValue(unsigned long nID) const;
    void CreateOrDestroyPointsTangent();
    virtual void XDrawExamineLine(GXDrawingContext* pContext);
    virtual void XDrawTangent(GXDrawingContext* pContext);
    void XDrawMousePositionAndDelta(GXDrawingContext* pContext);
    cppstring XComputeMousePositionAndDeltaText(GXDrawingContext* pContext);
    void XDrawLiveEWEValues(GXDrawingContext* pContext);
    std::map<unsigned long, double> m_LastTangentValues;

    // -- Platform half. A press on an axis title; nothing here, the Cartesian graph offers its columns.
    virtual void OS_XHandleAxisLabelClick(const SXMouseState& /*state*/, EAxisType /*eAxis*/) {}
    bool OSActivate(const cppstring& /*sText*/) { return false; }
    void OSDeactivate(bool /*bFlag*/) {}
    // --

private:
    // The data range of the pairs that exist and are visible, as the graph's error bars and stacks shape
    // it; false without a valid point.
    bool GetAutoscaleDataRange(const std::vector<SStdIDPair>& vPairs, SRealPoint* pBase, SRealPoint* pTrace);
    void BroadcastRange(int32_t nEnd, double fValue);
    void BroadcastLog(int32_t nAxis, bool bLog);
    // The restricted value: on a change stored, announced (when asked) and refreshed; saved when given a
    // saved end, also without a change. NaN is ignored.
    void SetEnd(double& fEnd, double* pSaved, double fValue, int32_t nEnd, bool bBroadcast);
    bool SetLog(bool& bFlag, bool bLog, int32_t nAxis);
};
