#pragma once

#include "GraphHelpers/GUIHelper.h"

#include "Base/GRealRect.h"
#include "Base/SStdIDPair.h"

#include <cstdint>

class GUIGraph2D;

// A helper bound to one trace of its 2-D graph and to an x range of that trace's data. It keeps the trace,
// the range and the display precision, recalculates whenever its data, range or options change (each kind
// computes in UpdateCalculation), sizes its box to its lines, can be minimised to its first line, draws a
// line from the box to the data and lets the graph draw brackets at the ends of its range.
class GUIHelperData : public GUIHelper
{
public:
    GUIHelperData(EStdObjectType eType, GStdObject* pParent);
    ~GUIHelperData() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    cppstring GetSelectedTabText() override;

    // Asked of the graph each time, never stored: the base the graph pairs with the trace, else the
    // graph's base column; 0 when the helper is not on a 2-D graph.
    uint64_t GetBaseColumnID();
    bool IsRangeSet() const { return m_bRangeSet; }
    // Stores the range and the trace, finds a histogram's raw column, calculates, and marks the range set.
    virtual void SetInitialRange(double fStart, double fEnd, uint64_t nDataID);
    // Decimal places, or significant figures unless the precision is decimal; neither recalculates.
    virtual void SetPrecision(int32_t nPrecision) { m_nPrecision = nPrecision; }
    virtual int32_t GetPrecision() const { return m_nPrecision; }
    virtual void SetPrecisionDecimal(bool bDecimal) { m_bPrecisionDecimal = bDecimal; }
    virtual bool IsPrecisionDecimal() const { return m_bPrecisionDecimal; }
    // Of an event marker's data: whether it has metadata and whether that is still valid.
    virtual bool HasMetaData() const { return m_bHasMetaData; }
    virtual bool MetaDataValid() { return m_bMetaDataValid; }
    virtual uint64_t GetMetadataDataSet() { return 0; }
    // On a histogram graph: the raw-data column behind the trace, the first input of the graph's source
    // whose name the trace's name holds, else its first input.
    void GuessUnderlyingColumnID();

    // -- The box.
    // False while the trace or its base column is being collected.
    bool IsDisplayingFullContent() override;
    bool IsMinimizable() override { return true; }
    bool IsMinimized() override { return m_bMinimized; }
    void SetMinimized(bool bMinimized) override { m_bMinimized = bMinimized; }
    Size XComputeNewExtents(GXDrawingContext* pContext) override;
    void XDrawContent(GXDrawingContext* pContext) override;
    // Centres the box over the kind's data; nothing here.
    virtual void CenterAndConstrainBounds() {}
    // Centred on the point, moved past other objects of the graph with the same corner, kept in the graph.
    void ConstrainBounds(GRealRect rect, const SRealPoint& centre);
    // The line from the box to its data, drawn by the graph with its plot.
    void XDrawSubordinateData(GXDrawingContext* pContext) override;
    // Where that line ends: the trace's point at the range's end, else at its start, while in view.
    virtual bool GetEndPointForHelperLine(SRealPoint* pPoint);
    SRealPoint GetDataPointForLine();
    SColor GetTraceColumnColor();
    bool IsRightYAxis();

    // -- What the graph's drawing asks.
    // The range's ends on the trace as the graph finds them: (start x, y there) as left and top, (end x,
    // y there) as right and bottom; zero where the graph has no valid point.
    GRealRect GetDataSelectionRect(bool bInterpolate);
    bool IsXInRange(double x) const;
    // Whether the bracket at the start (or the end) of the range is drawn.
    virtual bool DrawBrackets(bool /*bLeftEnd*/) { return true; }
    bool RecordUndoWithDataWorld() const override { return false; }
    void ChangeOldColumnIDsToNew(const SStdIDPair& pair);
    void DependentObjectDeleted(uint64_t nID);

    // Tag 570: the helper covers its trace's whole range and shows no brackets.
    bool m_bUseEntireRange = false;
    // Stored in the order received: the start may lie above the end.
    double m_fRangeStart = 0.0;
    double m_fRangeEnd = 0.0;
    uint64_t m_nTraceColumnID = 0;
    bool m_bRangeSet = false;
    bool m_bHasMetaData = false;
    bool m_bMetaDataValid = true;
    int32_t m_nPrecision = 4;
    bool m_bPrecisionDecimal = false;
    // The text area is never narrower.
    double m_fMinimumContentWidth = 0.3;
    // The box shows only its first line.
    bool m_bMinimized = false;
    // On a histogram graph: the raw-data column behind the trace; 0 while not known.
    uint64_t m_nUnderlyingColumnID = 0;

    // -- Of an interpolation calculator (type 95): the curve fit whose model it evaluates, which it then
    // listens to, and its value (tag 294).
    void SetCurveFitHelperID(uint64_t nHelperID);
    uint64_t m_nCurveFitHelperID = 0;
    double m_fInterpValue = 0.0;

    // The graph the helper is subordinate to, when it is a 2-D graph.
    GUIGraph2D* GetGraph2D();

protected:
    // What every kind's element holds: the page object's elements, then the range, trace and display
    // elements, then what the kinds of this class keep.
    void WriteHelperDataElements(std::wostream* pOut);
    // UpdateCalculation, then Refresh; later: posted to itself.
    void Recalculate();
    void RecalculateLater();
};
