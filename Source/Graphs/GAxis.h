#pragma once

#include "Base/GRealRect.h"
#include "Base/GUtils.h"
#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Graphs/EAxisType.h"
#include "Pages/EEditControlType.h"
#include "Pages/GXEdit.h"
#include "Pages/GXPageElement.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class GFontSpec;
class GXDrawingContext;

// One axis of a graph or meter: range and scale, tick values and labels, data/page conversion, drawing,
// dragging and typing of its ends. A member of its owner, which lays it out, forwards drawing and mouse
// events and applies the new ends it reports; the axis never changes its own range.
class GAxis
{
public:
    // The area found by the last mouse-down.
    enum EHitArea : uint32_t
    {
        kHitNone = 0,
        kHitStretchMinFixed = 1,
        kHitScroll = 2,
        kHitStretchMaxFixed = 3,
        kHitEditMin = 4,
        kHitEditMax = 5,
    };

    static constexpr wchar_t kAreaStretchMin[] = L"GXE_AxisStretchMin";
    static constexpr wchar_t kAreaScrollMiddle[] = L"GXE_AxisScrollMiddle";
    static constexpr wchar_t kAreaStretchMax[] = L"GXE_AxisStretchMax";
    static constexpr wchar_t kAreaEditMax[] = L"GXE_AxisEditMax";
    static constexpr wchar_t kAreaEditMin[] = L"GXE_AxisEditMin";
    // The editor's control ID.
    static constexpr int kEditControlID = 102;
    // Ticks the generator computes at most, whatever the ends.
    static constexpr std::size_t kMaxComputedTicks = 1000;

    GAxis();
    virtual ~GAxis();

    GAxis(const GAxis&) = delete;
    GAxis& operator=(const GAxis&) = delete;

    // -- Conversions along the axis (x of a horizontal axis, y of a vertical one).
    double XConvertDataToLogical(double fValue) const;
    // XConvertDataToLogical with the axis's ends worked out once, for the many points of a trace.
    class DataToLogical
    {
    public:
        explicit DataToLogical(const GAxis& axis);
        double operator()(double fValue) const
        {
            double v = m_bLog ? GUtils::GetLogValue(fValue) : fValue;
            if (m_fLo == m_fHi)
                return v;
            v = std::clamp(v, m_fFloor, m_fCeiling);
            return m_fOrigin + (v - m_fLo) * m_fLength / m_fSpan;
        }

    private:
        bool m_bLog;
        double m_fLo, m_fHi, m_fSpan, m_fFloor, m_fCeiling, m_fOrigin, m_fLength;
    };
    double XConvertLogicalToData(double fCoordinate) const;
    // Radians counter-clockwise from the positive x direction; NaN for equal ends or a value not finite.
    double XGetHemisphereAngleFromData(double fValue) const;
    SRealPoint XConvertHemisphereDataToLogical(double fValue) const;

    // -- Ticks and labels.
    void ComputeTickValues();
    // No ticks for an end that is not finite, for a span that is not positive, or for a logarithmic scale
    // whose lower end is not positive.
    static void ComputeAxisTicks(double fEnd1, double fEnd2, std::vector<double>* pTicks,
                                 unsigned long* pMinorCount, bool bLog, unsigned long nTickColumnID);
    std::vector<cppstring> GetTickStrings() const;
    std::vector<cppstring> XGetVisibleTickStrings() const;

    // -- Layout and drawing.
    void InitializeAxisElementAreas(GXPageElement::AreaMap* pAreas, const cppstring& sSuffix);
    // Lays the drag areas out and empties the edit areas, which the labels' drawing sets again.
    void SetXBounds(const GRealRect& rect, GXDrawingContext* pContext);
    // All five areas empty, for an owner that does not show the axis.
    void EmptyElementAreas();
    // The edit area of the end (kHitEditMin or kHitEditMax) lies over a drawn label.
    bool HasEditArea(uint32_t nHitArea) const;
    void XDraw(GXDrawingContext* pContext);
    void XDrawTicks(GXDrawingContext* pContext);
    void XDrawVerticalTickLabels(GXDrawingContext* pContext);
    void XDrawHorizontalTickLabels(GXDrawingContext* pContext);
    void XDrawInHemisphere(GXDrawingContext* pContext);
    void ScaleFontForHemisphere(GFontSpec* pFont) const;

    // -- Mouse and in-place editing.
    bool IsInsideElementArea(const SRealPoint& point);
    bool XMouseMoveWhileDown(const SRealPoint& point, double* pNewMin, double* pNewMax);
    bool XMouseUp(const SRealPoint& point);
    bool ActivateLocalEdit(cppstring sText);
    bool DeactivateLocalEdit(bool bAccept, double* pNewMin, double* pNewMax);

    // The area of the name (without the suffix), or null before the areas are set up.
    GXElementArea* Area(const wchar_t* pName) const;

    // -- Fields, in order.
    GXPageElement* m_pOwner = nullptr; // not owned
    double m_fMin;
    double m_fDefaultMin = 0.0;
    double m_fMax;
    double m_fDefaultMax = 0.0;
    bool m_bLog = false;
    bool m_bVertical = true;
    bool m_bHemisphere = false;
    double m_fSweep = 1.7453292519943295;
    bool m_bFarSide = false;
    double m_fTickLength = 0.1;
    GRealRect m_AxisRect;
    GRealRect m_LabelClipRect;
    GRealRect m_TickClipRect;
    double m_fLabelAngle = 0.0;
    unsigned long m_nTickColumnID = 0;
    std::vector<double> m_vTickValues;
    unsigned long m_nMinorTickCount = 3;
    std::vector<unsigned long> m_vColumnIDs;
    GXPageElement::AreaMap* m_pElementAreas = nullptr; // the owner's
    cppstring m_sAreaSuffix;
    uint32_t m_nHitArea = kHitNone;
    uint32_t m_nEditArea = kHitNone;
    double m_fLastMouseCoordinate = 0.0;
    double m_fValueAtMouseDown = 0.0;
    double m_fLabelHeight = 0.0;
    GXEdit m_Editor{kEditControlSingleLine};
    cppstring m_sEditorInitialText;
    GRealRect m_HemisphereRect;
    std::vector<cppstring> m_vExplicitTickLabels;
    cppstring m_sDateText;

private:
    // The range's ends and the value along the scale: their logarithms on a logarithmic axis.
    double Scaled(double fValue) const;
    // The coordinate of a point along the axis.
    double Along(const SRealPoint& point) const { return m_bVertical ? point.y : point.x; }
    // The value of a mark of the tick drawing: major tick i div (k + 1), sub-position i mod (k + 1).
    std::vector<std::pair<double, bool>> TickMarks() const;
    bool IsOwnerInDialog() const;
};
