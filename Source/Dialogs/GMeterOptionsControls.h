#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"

#include <cstdint>
#include <vector>

class GColumn;
class GControlHost;

// What the meter and table option dialogs share: pop-ups of offered names, fields of plain numbers and
// the column a name stands for.
class GMeterOptionsControls
{
public:
    GMeterOptionsControls() = delete;

    // Lists the names and selects the current one when known; otherwise nothing is selected.
    static void SetChoices(GControlHost* pDialog, GControlID nPopupID, const std::vector<cppstring>& vNames,
                           bool bKnown, const cppstring& sCurrent);
    // Nothing chosen leaves the value unknown; a choice makes it known and the current name.
    static void GetChoice(GControlHost* pDialog, GControlID nPopupID, const std::vector<cppstring>& vNames,
                          bool* pKnown, cppstring* pCurrent);
    // The pop-up's selected index, -1 for none.
    static int32_t Selection(GControlHost* pDialog, GControlID nPopupID);

    static cppstring Text(GControlHost* pDialog, GControlID nID);
    static void SetText(GControlHost* pDialog, GControlID nID, const cppstring& sText);
    // 3 places, general style; a value that is no number shows as an empty field.
    static cppstring Plain(double fValue);
    // The font button names no control here; it is read back for the platforms that have one.
    static void ReadFontButton(GControlHost* pDialog, GControlID nID);

    // The range of the scale shown into its pair, the other pair at the graphs' defaults for a trace.
    static void KeepLimits(bool bLog, double fMin, double fMax, double* pLinearMin, double* pLinearMax,
                           double* pLogMin, double* pLogMax);

    // The data world's column of the name, or null.
    static GColumn* ColumnNamed(const cppstring& sName);
};
