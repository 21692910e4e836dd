#pragma once

#include "Graphs/GUIGraph2D.h"

#include <vector>

// The page object of type 78; its drawing and options come with the graphs.
class GUIGraphCartesian : public GUIGraph2D
{
public:
    explicit GUIGraphCartesian(GStdObject* pParent);
    ~GUIGraphCartesian() override;

    void WriteToVODEStream(std::wostream* pOut) override;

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

    // -- Platform half (Source/Platform/GUIGraphCartesianLinux.cpp).
    // Pops the column names up at the pointer, unless the graph lives in a dialog; closing the menu
    // releases the mouse.
    void OS_XHandleAxisLabelClick(const SXMouseState& state, EAxisType eAxis) override;
    // Applies the chosen column to the axis clicked last.
    void OS_XHandleMenuItem(const SXMenuItem& item) override;
    // --
};
