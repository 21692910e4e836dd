#pragma once

#include "GraphHelpers/GUIHelper.h"

#include "Base/GRealRect.h"

#include <cstdint>

class GUIGraph2D;

// A helper bound to one trace of its 2-D graph and to an x range of that trace's data. So far its range,
// trace and display precision with their document elements, the base column that the graph pairs with the
// trace, and what the graph's commands keep on the kinds: an interpolation calculator's fit, an event
// marker's metadata.
class GUIHelperData : public GUIHelper
{
public:
    GUIHelperData(EStdObjectType eType, GStdObject* pParent);
    ~GUIHelperData() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // Renumbered objects (574) carry the trace and the underlying column along.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // Asked of the graph each time, never stored: the base the graph pairs with the trace, else the
    // graph's base column; 0 when the helper is not on a 2-D graph.
    uint64_t GetBaseColumnID();
    bool IsRangeSet() const { return m_bRangeSet; }
    // The range the helper starts with over the data object, which becomes its trace.
    void SetInitialRange(double fStart, double fEnd, uint64_t nDataID);
    // Decimal places, or significant figures unless the precision is decimal; neither recalculates.
    void SetPrecision(int32_t nPrecision) { m_nPrecision = nPrecision; }
    int32_t GetPrecision() const { return m_nPrecision; }
    void SetPrecisionDecimal(bool bDecimal) { m_bPrecisionDecimal = bDecimal; }
    bool IsPrecisionDecimal() const { return m_bPrecisionDecimal; }
    // Of an event marker's data: whether it has metadata and whether that is still valid.
    bool HasMetaData() const { return m_bHasMetaData; }
    bool MetaDataValid() const { return m_bMetaDataValid; }

    // -- What the graph's drawing asks.
    // The range's ends on the trace: (start x, y there) as left and top, (end x, y there) as right and
    // bottom; y is interpolated between the trace's points, NaN without points around x.
    GRealRect GetDataSelectionRect(bool bInterpolate);
    bool IsXInRange(double x) const;
    // Whether the bracket at the start (or the end) of the range is drawn.
    virtual bool DrawBrackets(bool /*bLeftEnd*/) { return true; }
    virtual bool IsDisplayingFullContent() { return true; }
    // Tag 570: the helper covers its trace's whole range and shows no brackets.
    bool m_bUseEntireRange = false;
    // --

    // Stored in the order received: the start may lie above the end.
    double m_fRangeStart = 0.0;
    double m_fRangeEnd = 0.0;
    uint64_t m_nTraceColumnID = 0;
    bool m_bRangeSet = false;
    bool m_bHasMetaData = false;
    bool m_bMetaDataValid = true;
    int32_t m_nPrecision = 4;
    bool m_bPrecisionDecimal = false;
    // The box shows only its first line.
    bool m_bMinimized = false;
    // On a histogram graph: the raw-data column behind the trace; 0 while not known.
    uint64_t m_nUnderlyingColumnID = 0;

    // -- Of an interpolation calculator (type 95): the curve fit whose model it evaluates, which it then
    // listens to, and its value (tag 294).
    void SetCurveFitHelperID(uint64_t nHelperID);
    uint64_t m_nCurveFitHelperID = 0;
    double m_fInterpValue = 0.0;

protected:
    // The graph the helper is subordinate to, when it is a 2-D graph.
    GUIGraph2D* GetGraph2D();
    // What every kind's element holds: the page object's elements, then the range, trace and display
    // elements, then what the kinds of this class keep.
    void WriteHelperDataElements(std::wostream* pOut);
};
