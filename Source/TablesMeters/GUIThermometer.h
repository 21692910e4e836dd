#pragma once

#include "Base/SRealPoint.h"
#include "Graphs/GAxis.h"
#include "Graphs/SGraphRanges.h"
#include "TablesMeters/EAxisUnits.h"
#include "TablesMeters/GUIMeter.h"
#include "TablesMeters/SGUIThermometerDlgOptions.h"

#include <cstdint>
#include <vector>

class GUIGraph2D;
struct SColumnChangeUnits;

inline constexpr wchar_t kGXE_ThermometerColumnName[] = L"GXE_ThermometerColumnName";
inline constexpr wchar_t kGXE_ThermometerStem[] = L"GXE_ThermometerStem";
inline constexpr wchar_t kGXE_ThermometerBulb[] = L"GXE_ThermometerBulb";

// The value of one column as the liquid in a glass: a scale in the column's units left of the stem and,
// when chosen, a second one in Celsius, Fahrenheit or Kelvin right of it, converted from the first. Linked
// to a Cartesian graph it stands against the graph's left edge, its scales span the plot area, and the two
// keep their vertical ranges and log settings in step. Glass, bulb and scales are kept as a picture; a new
// value draws only the liquid over it.
//
// Sources by concern: GUIThermometer.cpp (range, units, links, options, messages, element) and
// GUIThermometerDrawing.cpp (layout, drawing, mouse and in-place editing).
class GUIThermometer : public GUIMeter
{
public:
    static constexpr double kfDefaultWidth = 1.2;
    static constexpr double kfDefaultHeight = 6.0;
    static constexpr std::size_t kGlassPoints = 41;
    static constexpr std::size_t kBulbPoints = 31;
    // Of the glass polygon: the rounded top, then the bulb circle.
    static constexpr std::size_t kTopPoints = 10;
    static constexpr std::size_t kCirclePoints = 30;

    explicit GUIThermometer(GStdObject* pParent);
    ~GUIThermometer() override;

    // -- Object tree and page object.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    Size GetDefaultSize() override { return {kfDefaultWidth, kfDefaultHeight}; }
    void HandleOptionsDlgChanges() override;

    // -- Y links: the left scale is the linked range.
    bool IsYLinkable() override { return true; }
    double GetYLinkMin() override { return m_LeftAxis.m_fMin; }
    void SetYLinkMin(double fValue) override { SetLeftMin(fValue, true); }
    double GetYLinkMax() override { return m_LeftAxis.m_fMax; }
    void SetYLinkMax(double fValue) override { SetLeftMax(fValue, true); }
    bool IsYLinkLog() override { return m_LeftAxis.m_bLog; }
    void SetYLinkLog(bool bLog) override { SetLog(bLog); }
    bool IsColumnUsedInYLinkedAxis(unsigned long nColumnID) override { return nColumnID == m_nColumnID; }

    // -- The meter.
    // Stores a new value and redraws only the liquid.
    void ChangeMeterValue(double fValue) override;
    // A thermometer keeps showing its last value.
    void GoBlank() override {}
    // A column of a temperature sensor.
    bool IsPreferredColumn(unsigned long nColumnID) override;
    // From the first Y-linked graph with a range, else from the sensor of a sensor column.
    void SetInitialMinMax() override;
    // Stands in the first linked graph's place on the page, the graph narrowed by it.
    void ResizeLinkedObjects() override;
    void GetAudioRange(double* pfMin, double* pfMax) const override;

    // -- Options.
    static SGUIThermometerDlgOptions GetDefaultSGUIThermometerDlgOptions();
    SGUIThermometerDlgOptions GetSGUIThermometerDlgOptions() const;
    void SetSGUIThermometerDlgOptions(SGUIThermometerDlgOptions options);

    // -- Scales. The left ends broadcast 261 when asked and changed; the right ends set the left ones.
    void SetLeftMin(double fValue, bool bBroadcast);
    void SetLeftMax(double fValue, bool bBroadcast);
    void SetRightMin(double fValue);
    void SetRightMax(double fValue);
    void SetLog(bool bLog);
    void SetRightAxisUnits(EAxisUnits eUnits);
    EAxisUnits GetLeftAxisUnits() const;
    // Kelvin is Celsius plus 273.
    static double ConvertTemperature(EAxisUnits eFrom, EAxisUnits eTo, const double& fValue);
    static cppstring GetAxisLabel(EAxisUnits eUnits);

    // -- The linked graph.
    GUIGraph2D* GetYLinkedGraph();
    // Moves the thermometers between this one and the graph, and the graph's left edge, into its place.
    void GiveSpaceBackToLinkedGraph();
    void HandleUserChangedUnits(const SColumnChangeUnits* pChange);

    // -- Layout and drawing (GUIThermometerDrawing.cpp).
    void SetXBounds(const GRealRect& bounds) override;
    Size GetMinimumSize() override { return {0.5, 1.0}; }
    cppstring GetContextualMenuString() override;
    void InitializeElementAreas();
    void ComputeTickValues();
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    void XDrawSelf(GXDrawingContext* pContext) override;
    void XDrawColumnName(GXDrawingContext* pContext);
    void XDrawStemAndBulb(GXDrawingContext* pContext);
    void XDrawAxesLabels(GXDrawingContext* pContext);
    // The liquid, over the kept picture.
    void XDrawAfterCachedBitmap(GXDrawingContext* pContext) override;

    // -- Mouse and in-place editing (GUIThermometerDrawing.cpp).
    void XMouseDown(const SXMouseState& state) override;
    EActionToTake XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& point,
                                      const SRealPoint& lastPoint, bool bFirstMove) override;
    void XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint) override;
    bool ActivateLocalEdit(cppstring sInitialText) override;
    void DeactivateLocalEdit(bool bKeep) override;

    // -- Fields, in order.
    std::vector<SRealPoint> m_vBulbPolygon;
    std::vector<SRealPoint> m_vGlassPolygon;
    EAxisUnits m_eRightAxisUnits = kAxisUnitsNone;
    bool m_bHideColumnName = false;
    // The right units were applied without a column; the next drawing applies them again.
    bool m_bRightUnitsPending = false;
    GAxis m_LeftAxis;
    GAxis m_RightAxis;
    // The scale the last press hit: 0 none, 1 left, 2 right.
    int32_t m_nMouseTarget = 0;

private:
    GAxis* TargetAxis();
    // Applies the finite ends a drag or an edit of the target scale reported.
    void ApplyTargetEnds(double fMin, double fMax);
    void RecordChangeUndo();
};
