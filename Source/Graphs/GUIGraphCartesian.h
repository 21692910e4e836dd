#pragma once

#include "Collection/Types/SLiveEWEValue.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"
#include "Graphs/Types/SCollectionLengthChange.h"
#include "Graphs/Types/SSensorRangeChange.h"

#include <vector>

// The ordinary x-y graph of a page (type 78): a two-dimensional graph with its options record, the
// column pop-ups of its axis titles, live values of events-with-entry collections and autoscaling when the
// data of its columns changes.
class GUIGraphCartesian : public GUIGraph2D
{
public:
    explicit GUIGraphCartesian(GStdObject* pParent);
    ~GUIGraphCartesian() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    void UserCreated() override;
    void DependentColumnDataChanged(const SColumnDataChange& change) override;
    cppstring GetContextualMenuString() override;

    // -- The options record (GUIGraphCartesianOptions.cpp).
    static SGUIGraphCartesianMultiDlgOptions GetDefaultSGUIGraphCartesianMultiDlgOptions();
    SGUIGraphCartesianMultiDlgOptions GetSGUIGraphCartesianMultiDlgOptions();
    // Applies the flagged fields, broadcasts held back until the end (577).
    void SetSGUIGraphCartesianMultiDlgOptions(const SGUIGraphCartesianMultiDlgOptions& options);
    // 0 when valid; otherwise the number of the first failed check, after one message or question.
    static int32_t ValidateXAxisDlgOptions(const SXAxis& axis);
    static int32_t ValidateYAxisDlgOptions(const SYAxis& axis);
    static int32_t ValidateDoubleYAxisDlgOptions(const SYAxis& rightAxis, const SYAxis& leftAxis);
    static int32_t ValidateGraphCartesianMultiDlgOptions(const SGUIGraphCartesianMultiDlgOptions& options);
    // Whether a dialog may close on the result; on 9 it switches the right axis off first.
    static bool IsDialogResultAccepted(int32_t nResult, SGUIGraphCartesianMultiDlgOptions* pOptions);
    // --

    void HandleLiveEWEValues(const std::vector<SLiveEWEValue>* pValues);
    void HandleTraceColumnChange(const SColumnDataChange& change);
    void HandleBaseColumnChange(const SColumnDataChange& change);

    // -- The axis-title pop-up: the names of the columns that may go on the axis, and applying a choice.
    // Column names once each, from the data sets of the traces (the latest data set without traces); a
    // Y axis leaves out the base column's name (and the right axis the left axis's traces) and adds
    // "IDSX_ALL" from two names on and the base column's name; "IDSX_MORE" comes last.
    virtual std::vector<cppstring> GetPopupColumnNames(EAxisType eAxis);
    // One undo step, then: on the X axis the chosen column of the traces' data sets becomes the base; on a
    // Y axis the chosen column (every column for "IDSX_ALL") replaces that axis's traces. The last item
    // names the axis dialog, which comes with the graph dialogs.
    virtual void DoPopupColumnSelection(const std::vector<cppstring>& vNames, int32_t nIndex,
                                        EAxisType eAxis);
    // --

    // -- Platform half (Source/Platform/Graphs/GUIGraphCartesianLinux.cpp).
    // Pops the column names up at the pointer, unless the graph lives in a dialog; closing the menu
    // releases the mouse.
    void OS_XHandleAxisLabelClick(const SXMouseState& state, EAxisType eAxis) override;
    // Applies the chosen column to the axis clicked last.
    void OS_XHandleMenuItem(const SXMenuItem& item) override;
    // --

private:
    // No traces, no base column, examine, legend, tangent and interpolate off.
    void ClearContent();
};
