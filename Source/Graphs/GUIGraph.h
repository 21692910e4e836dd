#pragma once

#include "Base/GRealRect.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Graphs/SGraphRanges.h"
#include "Pages/GUIObject.h"

#include <map>
#include <utility>
#include <vector>

class GUIHelperData;
class GQBXData;
struct SColumnDataChange;

// The base of the Cartesian, histogram and FFT graphs: title, the examine, tangent, interpolate and legend
// switches, the readout switches, the selected region and the examine point; the reaction to changes of
// the data shown (a validation is posted, so changes of one queue pass validate once, after them); the
// legend helper and the placing of new helpers; tick labels and the widening of a range to the next tick.
//
// Until graphs analyse, a graph also keeps the analysis messages it was sent and answers each with the
// result set for it (0 by default).
class GUIGraph : public GUIObject
{
public:
    GUIGraph(EStdObjectType eType, GStdObject* pParent);
    ~GUIGraph() override;

    // -- Object tree and page object.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;
    void Copy(GStdObject* pSource) override;
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    bool CanAcceptDataType(EDataType eType, const SRealPoint& point) override;
    bool XIsAcceptingKeyboardEvents() const override { return true; }
    Size GetMinimumSize() override { return {2.0, 1.2}; }
    Size GetDefaultSize() override { return {6.0, 4.0}; }

    // -- What the geometry of a graph answers.
    virtual void TagDefunctHelpers() = 0;
    virtual double ConstrainHelperBaseValue(double fValue) { return fValue; }
    virtual std::pair<double, double> GetHelperDataRange(unsigned long /*nDataID*/) { return {0.0, 0.0}; }
    virtual bool IsShowTangentPossible() { return true; }
    virtual bool IsInterpolatePossible() { return true; }
    virtual std::pair<double, double> GetBaseMinMax() const { return {0.0, 0.0}; }
    virtual GRealRect GetViewRect() const { return GRealRect(); }
    virtual GRealRect GetRightYAxisViewRect() const { return GRealRect(); }
    // The bulk sources and new default graphs pass mode 5 and no points.
    virtual void DoAutoscale(int32_t nMode, const std::vector<SRealPoint>* pPoints);
    virtual void SetSelectionRect(const GRealRect& rect, bool bNotify) = 0;
    virtual void DependentObjectChanged(GMsg::EMessage eMessage, GStdObject* pObject);
    virtual void DependentObjectDeleted(unsigned long nID) = 0;
    virtual void DependentColumnDataChanged(const SColumnDataChange& change);
    virtual void InvalidateCacheByColumnID(unsigned long /*nID*/) {}
    // Listens to the column when asked; the stored base belongs to the two-dimensional graph.
    virtual void SetBaseColumnID(unsigned long nColumnID, bool bRegister);

    // -- Validation, helpers and legend.
    void ForceLegendsToResize();
    void ValidateGraph();
    void HelperObjectClosed(unsigned long nHelperID);
    void CreateLegendHelper();
    void DestroyLegendHelper();
    void CreateOrDestroyLegend();
    // Staggers the helper from the graph's top-left corner to the first place no subordinate takes.
    void AddHelperDataObjectWithOffset(GUIHelperData* pHelper, GQBXData* pData);
    unsigned long GetColumnIDForFunction(unsigned long nFunctionModelID);
    unsigned long GetWeightColumnIDForFunction(unsigned long nFunctionModelID);

    // -- Ticks and their labels.
    static int GetNumDecimalPlacesToUse(const std::vector<double>& vTicks);
    static std::vector<cppstring> GetTickStrings(const std::vector<double>& vTicks,
                                                 const std::vector<unsigned long>& vColumnIDs, bool bLog);
    static int GetPrecision(const std::vector<unsigned long>& vIDs, bool* pSignificant);
    static SColor GetColumnColor(unsigned long nColumnID);
    static SRealPoint ComputeAutoscaleNextTick(SRealPoint range, bool bLog);

    // -- Questions about the graphs of the current page.
    static bool GraphsWantArrowKeys();
    static bool IsExamineOnInCurrentPage();
    static bool IsTangentOnInCurrentPage();
    static bool IsExamineOnEnabled();
    static bool IsExamineOffEnabled();
    static bool IsToggleExamineEnabled();
    static bool IsTangentOnEnabled();
    static bool IsTangentOffEnabled();
    static bool IsToggleTangentEnabled();
    static int NumSelectedGraphs();
    static int NumSelectedGraphsWithSelection();
    static std::vector<GStdObject*> GetSelectedGraphsForAnalyze();
    static std::vector<GStdObject*> GetAllGraphsForAnalyze();

    // The step by which helpers and annotations of a graph are offset from each other.
    static constexpr double gHelperOffset = 0.75;
    // A place of that walk is taken by an object whose top-left lies this near it in both directions:
    // bounds read back from a document differ from a freshly computed place in their last digits, and
    // places of the walk lie half a step apart or more.
    static constexpr double gHelperPlaceTolerance = gHelperOffset / 4;
    // The length of a tick mark and the height of a helper's range bracket, page units.
    static constexpr double gAxisTickSize = 0.1;
    static constexpr double kfBracketHeight = 0.3;
    // A tangent is drawn this long, page units, whatever the axis scales.
    static constexpr double kTangentLineLength = 0.75;

    // -- Fields, in order.
    cppstring m_sTitle;
    SColor m_TitleColor;
    bool m_bHasSelection = false;
    GRealRect m_SelectionRect;
    bool m_bShowExamine = false;
    bool m_bShowLegend = false;
    bool m_bShowTangent = false;
    bool m_bShowInterpolate = false;
    bool m_bShowMousePosition = false;
    bool m_bShowMouseDelta = false;
    SRealPoint m_ExaminePoint{0.0, 0.0};

    // Keeps an analysis message and answers the result set for it.
    int64_t RecordAnalysisMessage(GMsg::EMessage eMessage);
    std::vector<GMsg::EMessage> m_vAnalysisMessages;
    std::map<GMsg::EMessage, int64_t> m_AnalysisResults;
    bool IsShowTangentPossible() const { return m_bTangentPossible; }
    bool m_bTangentPossible = true;

private:
    bool HandleGraphMessage(GMsg::EMessage eMessage, void* pData);
};
