#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Dialogs/EValidateNumericType.h"
#include "Dialogs/GControlID.h"

#include <cstdint>
#include <vector>

struct SAppError;
class GControlHost;

// The icon families a pop-up's items can show.
enum EComboIconFamily : int32_t
{
    kComboIconPointProtectors = 0,
    kComboIconWaveforms = 1,
};

// How a data browser's rows are checked; the platform does not use it.
enum EDataBrowserCheckType : int32_t
{
    kDataBrowserCheckNone = 0,
};

// The dialog services. The dialog logic reaches its controls only through the operations beginning with
// OS, naming the dialog by its controller and each control by its ID. A control that cannot be found or
// cannot do what is asked is written to the system log and left as it is; nothing reaches the user.
class GDialogs
{
public:
    GDialogs() = delete;

    // The application-error alert; its second button opens the report. Always true.
    static bool OSAppErrorDialog(const SAppError& error);
    // Opens a file (bIsFile) or an address with the desktop's default application.
    static void OSOpenURL(const cppstring& sURL, bool bIsFile);
    // Runs the colour picker on the colour; false, the colour unchanged, when cancelled.
    static bool OSColorPicker(SColor* pColor);

    // -- The dialog as a whole.
    static void* OSGetWindow(GControlHost* pDialog);
    static void OSSetDialogTitle(GControlHost* pDialog, const cppstring& sTitle);
    static void OSGetDialogTitle(GControlHost* pDialog, cppstring* pTitle);
    static void OSEndDialog(GControlHost* pDialog, bool bOK);
    static void OSEndDialogFromTimer(GControlHost* pDialog, bool bFlag);
    static int32_t OSGetActivePageIndex(GControlHost* pDialog);
    static void OSSetActivePageIndex(GControlHost* pDialog, int32_t nIndex);
    static void OSSetDefaultButton(GControlHost* pDialog, GControlID nID);

    // -- State of a control.
    static void OSEnableControl(GControlHost* pDialog, GControlID nID, bool bEnabled);
    static void OSIsControlEnabled(GControlHost* pDialog, GControlID nID, bool* pEnabled);
    static void OSSetTextControlEditable(GControlHost* pDialog, GControlID nID, bool bEditable);
    static void OSShowControl(GControlHost* pDialog, GControlID nID, bool bShow);
    static void OSSetFocus(GControlHost* pDialog, GControlID nID);
    static void OSGetFocus(GControlHost* pDialog, GControlID nID, bool* pFocused);
    static void OSUpdate(GControlHost* pDialog, GControlID nID);
    static void OSSetControlTooltip(GControlHost* pDialog, GControlID nID, const cppstring& sText);
    static void OSSetControlColor(GControlHost* pDialog, GControlID nID, EColor eColor);

    // -- Text.
    static void OSSetControlText(GControlHost* pDialog, GControlID nID, const cppstring& sText);
    static void OSGetControlText(GControlHost* pDialog, GControlID nID, cppstring* pText);
    static void OSEditGetSelectionIndex(GControlHost* pDialog, GControlID nID, int32_t* pStart,
                                        int32_t* pEnd);
    // An end of -1 stands for the end of the text; a range past the text ends at its end.
    static void OSEditSetSelectionIndex(GControlHost* pDialog, GControlID nID, int32_t nStart, int32_t nEnd);
    static void OSEditReplaceSelection(GControlHost* pDialog, GControlID nID, const cppstring& sText);

    // -- Buttons and check boxes.
    static void OSSetButtonValue(GControlHost* pDialog, GControlID nID, bool bOn);
    static void OSGetButtonValue(GControlHost* pDialog, GControlID nID, bool* pOn);
    static void OSTriStateSetState(GControlHost* pDialog, GControlID nID, bool bKnown, bool bOn);
    static void OSTriStateGetState(GControlHost* pDialog, GControlID nID, bool* pKnown, bool* pOn);
    static void OSTriStateOnClick(GControlHost* pDialog, GControlID nID, bool* pKnown);

    // -- Numbers.
    static void OSSetSliderValue(GControlHost* pDialog, GControlID nID, int32_t nValue);
    static void OSSetNewSliderValue(GControlHost* pDialog, GControlID nID, int32_t nValue);
    static void OSGetSliderValue(GControlHost* pDialog, GControlID nID, int32_t* pValue);
    static void OSGetNewSliderValue(GControlHost* pDialog, GControlID nID, int32_t* pValue);
    static void OSSetStepperRange(GControlHost* pDialog, GControlID nID, int32_t nMin, int32_t nMax);
    static void OSSetStepperValue(GControlHost* pDialog, GControlID nID, int32_t nValue);
    static void OSGetStepperValue(GControlHost* pDialog, GControlID nID, int32_t* pValue);
    static void OSSetScrollPosition(GControlHost* pDialog, GControlID nID, int32_t nPosition);
    static void OSGetScrollPosition(GControlHost* pDialog, GControlID nID, int32_t* pPosition);
    static void OSSetScrollRange(GControlHost* pDialog, GControlID nID, int32_t nMin, int32_t nMax,
                                 int32_t nPage);
    static void OSGetScrollRange(GControlHost* pDialog, GControlID nID, int32_t* pMin, int32_t* pMax,
                                 int32_t* pPage);

    // -- Lists.
    static void OSSetStrings(GControlHost* pDialog, GControlID nID, const std::vector<cppstring>& vTexts,
                             const cppstring& sSelect, int32_t nSelect, bool bSeparatorsAllowed);
    static void OSSetDropDownUnicodeStrings(GControlHost* pDialog, GControlID nID,
                                            const std::vector<cppstring>& vTexts, const cppstring& sSelect,
                                            int32_t nSelect, bool bSeparatorsAllowed);
    static void OSAddStrings(GControlHost* pDialog, GControlID nID, const std::vector<cppstring>& vTexts,
                             const cppstring& sSelect, int32_t nSelect, bool bFlag);
    // An index outside the list selects nothing.
    static void OSSetSelection(GControlHost* pDialog, GControlID nID, int32_t nIndex, bool bFlag);
    static void OSGetSelection(GControlHost* pDialog, GControlID nID, int32_t* pIndex, bool bFlag);
    static void OSSetAllowsMultiSelection(GControlHost* pDialog, GControlID nID, bool bAllowed);
    static void OSGetMultiListSelection(GControlHost* pDialog, GControlID nID, std::vector<int32_t>* pRows);
    static void OSGetMultiSelection(GControlHost* pDialog, GControlID nID, std::vector<int32_t>* pRows);
    static void OSIsSelected(GControlHost* pDialog, GControlID nID, int32_t nRow, bool* pSelected);
    static void OSGetSelectedCount(GControlHost* pDialog, GControlID nID, int32_t* pCount);
    static void OSSetSelected(GControlHost* pDialog, GControlID nID, int32_t nRow, bool bSelected);
    static void OSBuildFloatingMenu(GControlHost* pDialog, const std::vector<cppstring>& vTexts,
                                    int32_t nFirstCommand, int32_t nX, int32_t nY, GControlID nPopupID,
                                    std::vector<int32_t>* pResult, int32_t nFurther);
    static void OSSetComboBoxIconFamily(GControlHost* pDialog, GControlID nID, EComboIconFamily eFamily);

    // -- Colours.
    static void OSSetColors(GControlHost* pDialog, GControlID nID, const std::vector<EColor>& vColors);
    static void OSSetColorButton(GControlHost* pDialog, GControlID nID, const SColor& color);
    static bool OSGetColorButton(GControlHost* pDialog, GControlID nID, SColor* pColor);

    // -- Data browsers.
    static void OSSetDataBrowser(GControlHost* pDialog, GControlID nID, const std::vector<uint64_t>& vIDs,
                                 const std::vector<uint64_t>& vExpanded,
                                 const std::vector<uint64_t>& vChecked, EDataBrowserCheckType eCheckType);
    static void OSSetDataBrowserDataSetIDs(GControlHost* pDialog, GControlID nID,
                                           const std::vector<uint64_t>& vDataSetIDs);
    static bool OSGetDataBrowserCheckedIDs(GControlHost* pDialog, GControlID nID,
                                           std::vector<uint64_t>* pIDs);
    static void OSSetDataBrowserCheckedIDs(GControlHost* pDialog, GControlID nID,
                                           const std::vector<uint64_t>& vIDs);
    static void OSEnableDataBrowser(GControlHost* pDialog, GControlID nID, bool bEnabled);

    // -- Services, and operations without effect here.
    // Pango's font families, sorted; read once per process.
    static void OSGetAllFontNames(std::vector<cppstring>* pNames);
    static void OSSetInsertSymbolStrings(GControlHost* pDialog, GControlID nID,
                                         const std::vector<cppstring>& vTexts, unsigned long nA,
                                         unsigned long nB, unsigned long nC);
    static void OSSetInsertSymbolFont(GControlHost* pDialog, GControlID nID);
    static void OSSetFontButton(GControlHost* pDialog, GControlID nID, bool bNameKnown,
                                const cppstring& sName, bool bSizeKnown, int32_t nSize, bool bBold,
                                bool bItalic, bool bUnderline, bool bBoldKnown, bool bItalicKnown,
                                bool bUnderlineKnown);
    static void OSGetFontButton(GControlHost* pDialog, GControlID nID, bool* pNameKnown, cppstring* pName,
                                bool* pSizeKnown, int32_t* pSize, bool* pBold, bool* pItalic,
                                bool* pUnderline, bool* pBoldKnown, bool* pItalicKnown,
                                bool* pUnderlineKnown);

    // -- Services over the operations above.
    // Fills an insert-symbol pop-up with the display texts of the symbols.
    static void SetInsertSymbolStrings(GControlHost* pDialog, GControlID nPopupID, unsigned long nA,
                                       unsigned long nB, unsigned long nC);
    // Inserts the symbol of the index at the text control's selection; -1 does nothing.
    static void HandleInsertSymbol(GControlHost* pDialog, GControlID nTextID, int32_t nSymbolIndex);
    // Replaces the selection and puts the caret behind the inserted text.
    static void EditReplaceSelection(GControlHost* pDialog, GControlID nID, const cppstring& sText);
    // Cuts the field back to its first acceptable part while typed; true when the field was changed.
    static bool ValidateNumericFormatOnTheFly(GControlHost* pDialog, GControlID nID,
                                              EValidateNumericType eType, cppstring* pAccepted,
                                              bool bExponentAllowed, bool bNegativeAllowed);
    // The text as a real number, an unfinished exponent dropped; NaN when it is not finite.
    static double GetInterpretedRealNumber(const cppstring& sText, bool bExponentAllowed,
                                           bool bNegativeAllowed);
    static double GetInterpretedRealNumber(GControlHost* pDialog, GControlID nID, bool bExponentAllowed,
                                           bool bNegativeAllowed);
};
