#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"

#include <cstdint>
#include <string>
#include <vector>

class GControlHost;
class GColumn;
class GDataSet;
struct SColor;
struct SColumnUserDisplayFormat;

// What the graph and axis option dialogs share: colour and tick-style pop-ups, (known, on) boxes,
// limits shown and read in a column's format or plainly, and the data sets their browsers list.
class GGraphOptionsControls
{
public:
    GGraphOptionsControls() = delete;

    // The action's outlet is the control's.

    // A known colour shows in the well and selects its entry; an unknown one leaves no selection.
    static void SetColor(GControlHost* pDialog, GControlID nPopupID, GControlID nWellID, bool bKnown,
                         const SColor& color, bool bTickColors);
    // The tick styles from "IDSX_GRAPH_TICK_NONE"; the stored index selected when known.
    static void SetTickStyle(GControlHost* pDialog, GControlID nPopupID, bool bKnown, int32_t nStyle);
    // Known when the pop-up has a selection, the value then taking its index.
    static void GetSelection(GControlHost* pDialog, GControlID nPopupID, bool* pKnown, int32_t* pIndex);
    // Fills an autoscale pop-up from the key up to its end key, selecting the choice when known.
    static void SetAutoscale(GControlHost* pDialog, GControlID nPopupID, const wchar_t* pFirstKey,
                             const wchar_t* pEndKey, bool bKnown, int32_t nChoice);
    // The pop-up's selected index, -1 for none.
    static int32_t Selection(GControlHost* pDialog, GControlID nPopupID);

    static void TriStateSet(GControlHost* pDialog, GControlID nID, bool bKnown, bool bOn);
    static void TriStateGet(GControlHost* pDialog, GControlID nID, bool* pKnown, bool* pOn);

    static cppstring Text(GControlHost* pDialog, GControlID nID);
    static void SetText(GControlHost* pDialog, GControlID nID, const cppstring& sText);
    static void Enable(GControlHost* pDialog, GControlID nID, bool bEnabled);

    // Limits in the display format of the axis's columns; text that does not read gives the default.
    static cppstring Formatted(double fValue, const SColumnUserDisplayFormat& format);
    static double Parse(const cppstring& sText, const SColumnUserDisplayFormat& format, double fDefault);
    // Limits shown plainly: 3 places, general style; text that is no number reads as NaN.
    static cppstring Plain(double fValue);
    static double ReadPlain(const cppstring& sText);

    // The linear and the logarithmic pair from an axis's limits, the other scale at the graph's defaults.
    static void KeepLimits(bool bLog, double fMin, double fMax, double* pLinearMin, double* pLinearMax,
                           double* pLogMin, double* pLogMax);
    // The angle pop-up lists the label angles; a known angle selects the entry that shows it.
    static void SetAngles(GControlHost* pDialog, GControlID nPopupID, bool bKnown, double fAngle);
    // Log scale needs plain numbers: the x column of the name, or every trace column (a trace without
    // a column passed over, or refusing when it must clear).
    static bool IsPlainNumbers(const GColumn* pColumn);
    static bool ColumnAllowsLog(const cppstring& sNameWithUnits);
    static bool TracesAllowLog(const std::vector<uint64_t>& vTraceIDs, bool bMissingClears);

    // The data sets of the data world, or those holding a column of the name when the name is in
    // several.
    static std::vector<uint64_t> DataSetsFor(const cppstring& sColumnName);
    // Fills the browser: the existing checked IDs checked and their data sets expanded, every listed
    // data set expanded when none was. Every graph's column list shows a data set's row by its columns
    // (checked, unchecked or half checked), and a click there checks or unchecks them all.
    static void FillBrowser(GControlHost* pDialog, GControlID nBrowserID, const std::vector<uint64_t>& vDataSets,
                            bool bIDsKnown, const std::vector<uint64_t>& vIDs);
    // The browser's checks into the list: an unchanged list of mixed IDs stays mixed.
    static void ReadBrowser(GControlHost* pDialog, GControlID nBrowserID, bool* pKnown, std::vector<uint64_t>* pIDs);
    static std::vector<uint64_t> CheckedIDs(GControlHost* pDialog, GControlID nBrowserID);
};
