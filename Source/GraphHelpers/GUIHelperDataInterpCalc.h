#pragma once

#include "GraphHelpers/GUIHelperData.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"

#include <cstdint>

class GUIHelperDataCurveFit;

// The interpolation box (type 95): evaluates the model of a curve fit on the same graph, solving x from a
// given y over the helper's x range (the default) or y at a given x inside it. It reads nothing of the
// trace's points: names, formats and units come from the trace and its base, values from the fit's model.
class GUIHelperDataInterpCalc : public GUIHelperData
{
public:
    explicit GUIHelperDataInterpCalc(GStdObject* pParent);
    ~GUIHelperDataInterpCalc() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    cppstring GetContextualMenuString() override;
    void UpdateCalculation() override;
    void CenterAndConstrainBounds() override;
    bool GetEndPointForHelperLine(SRealPoint* pPoint) override;

    static SGUIHelperDataInterpCalcDlgOptions GetDefaultSGUIHelperDataInterpCalcDlgOptions();
    SGUIHelperDataInterpCalcDlgOptions GetSGUIHelperDataInterpCalcDlgOptions() const override;
    void SetSGUIHelperDataInterpCalcDlgOptions(const SGUIHelperDataInterpCalcDlgOptions& options) override;

    // The x where the fit's model takes y over [x start, x end], sampled in 2000 steps; NaN without one.
    // The text, when given, holds a line template and becomes the formatted line.
    static double CalculateXFromYFunctionModel(cppstring* pText, uint64_t nTraceID, uint64_t nCurveFitHelperID,
                                               GUIGraph2D* pGraph, double y, double fStart, double fEnd);
    // The fit's model at x while x lies in [x start, x end]; NaN outside.
    static double CalculateYFromXFunctionModel(cppstring* pText, uint64_t nTraceID, uint64_t nCurveFitHelperID,
                                               GUIGraph2D* pGraph, double x, double fStart, double fEnd);
    double CalculateXFromYFunctionModel(cppstring* pText, uint64_t nTraceID);
    double CalculateYFromXFunctionModel(cppstring* pText, uint64_t nTraceID);

    GUIHelperDataCurveFit* GetCurveFit() const;

    // The y value lives in the data-bound helper's m_fInterpValue, where the graph's command sets it.
    double& m_fYValue = m_fInterpValue;
    double m_fXValue;
    bool m_bCalculateX = true;
};
