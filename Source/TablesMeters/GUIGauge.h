#pragma once

#include "Graphs/GAxis.h"
#include "Graphs/SGraphRanges.h"
#include "TablesMeters/GUIMeter.h"
#include "TablesMeters/SGUIGaugeDlgOptions.h"

#include <cstdint>

class GUIGraph2D;
struct SColumnChangeUnits;

inline constexpr wchar_t kGXE_GaugeColumnName[] = L"GXE_GaugeColumnName";

// The analogue dial: the value of one column as a needle on a half-ellipse scale, with the column's name
// above it. The scale is an axis in its hemisphere mode; its range follows the data (autoscale), the
// sensor catalogue, a graph of the same column or the calibration, Y-linked graphs and the user's units,
// and its ends can be dragged and typed.
//
// Sources by concern: GUIGauge.cpp (range, options, messages, element, mouse) and GUIGaugeDrawing.cpp.
class GUIGauge : public GUIMeter
{
public:
    // The dial's sweep, radians.
    static constexpr double kfSweep = 1.7453292519943295;
    static constexpr double kfDefaultHeight = 2.183;

    explicit GUIGauge(GStdObject* pParent);
    ~GUIGauge() override;

    // -- Object tree and page object.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    cppstring GetContextualMenuString() override;
    Size GetDefaultSize() override { return {3.7, kfDefaultHeight}; }
    Size GetMinimumSize() override { return {1.6, 0.8}; }
    bool IsSmall() override;
    bool IsBig() override;
    bool HasPreferredFontScaling() const override { return true; }
    double GetPreferredFontScaling() const override;

    // -- Y links.
    bool IsYLinkable() override { return true; }
    double GetYLinkMin() override { return m_Axis.m_fMin; }
    double GetYLinkMax() override { return m_Axis.m_fMax; }
    void SetYLinkMin(double fValue) override { SetMin(fValue, true); }
    void SetYLinkMax(double fValue) override { SetMax(fValue, true); }
    bool IsYLinkLog() override { return m_Axis.m_bLog; }
    void SetYLinkLog(bool bLog) override { SetLog(bLog); }
    bool IsColumnUsedInYLinkedAxis(unsigned long nColumnID) override { return nColumnID == m_nColumnID; }

    // -- Options.
    static SGUIGaugeDlgOptions GetDefaultSGUIGaugeDlgOptions();
    SGUIGaugeDlgOptions GetSGUIGaugeDlgOptions() const;
    void SetSGUIGaugeDlgOptions(const SGUIGaugeDlgOptions& options);

    // -- Range. The setters broadcast only a real change; a NaN end is ignored. Ends are not ordered.
    void SetMin(double fValue, bool bBroadcast);
    void SetMax(double fValue, bool bBroadcast);
    void SetLog(bool bLog);
    double GetMin() const { return m_Axis.m_fMin; }
    double GetMax() const { return m_Axis.m_fMax; }
    void ChangeMeterValue(double fValue) override;
    void GetAudioRange(double* pfMin, double* pfMax) const override;
    // The needle keeps its last value.
    void GoBlank() override {}
    // Only the end the value passed moves, to its next tick.
    void DoAutoscale();
    void SetInitialMinMax() override;
    GUIGraph2D* FindGraphOfOurColumn() const;
    void HandleUserChangedUnits(const SColumnChangeUnits* pChange);
    double GetThetaInRadians(double fValue) const;

    // -- Layout and drawing (GUIGaugeDrawing.cpp).
    void ComputeTickValues();
    void InitializeElementAreas();
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    void XDrawSelf(GXDrawingContext* pContext) override;
    void XDrawColumnName(GXDrawingContext* pContext);
    void XDrawArc(GXDrawingContext* pContext);
    void XDrawAfterCachedBitmap(GXDrawingContext* pContext) override;
    // The angle of the needle: that of the end a value beyond the range passed; NaN without one.
    double GetNeedleAngle() const;
    // The first of the name's forms that fits the width, or the name with units.
    cppstring ChooseColumnNameText(GXDrawingContext* pContext, double fWidth);

    // -- Mouse and in-place editing.
    void XMouseDown(const SXMouseState& state) override;
    EActionToTake XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& point,
                                      const SRealPoint& lastPoint, bool bFirstMove) override;
    void XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint) override;
    bool ActivateLocalEdit(cppstring sInitialText) override;
    void DeactivateLocalEdit(bool bKeep) override;

    // -- Fields, in order.
    GAxis m_Axis;
    int m_nMouseTarget = 0;
    bool m_bHideColumnName = false;
    bool m_bAutoscale = false;
    int m_nColumnNameFontSize = 9;

private:
    void ApplyEnds(double fMin, double fMax);
};
