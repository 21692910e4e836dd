/*
 * Names the controls of the graph and axis option windows as GControlID constants, each built by
 * ControlIDForOutlet from an outlet string. The dialog code passes these constants to the control
 * helpers and does not repeat the strings. There is no logic and no changing state here; inline
 * const gives the whole program one object per constant, however many source files include the
 * header. The compiler cannot check the strings, so an outlet renamed in a window has to be
 * renamed here too. The same kind of control has a separate constant for each window that shows
 * it, so code written for one page cannot borrow the ID of another.
 */
#pragma once

#include "Dialogs/Framework/GControlID.h"

// The controls of the graph and axis option dialogs, by the outlet names of their windows.

// -- Cartesian graph options page.
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_INTERPOLATE_CB = ControlIDForOutlet("mGraphCartesianOptsInterpolate");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_CURSOR_STATUS_CB =
    ControlIDForOutlet("mGraphCartesianOptsShowCursorStatus");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_LEGEND_CB = ControlIDForOutlet("mGraphCartesianOptsShowLegend");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_TRACE_ERROR_BARS_CB =
    ControlIDForOutlet("mGraphCartesianOptsShowTraceErrorBars");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_BASE_ERROR_BARS_CB =
    ControlIDForOutlet("mGraphCartesianOptsShowBaseErrorBars");
// The constant shortens to PP what the outlet string spells out, so a search for the longer
// wording finds the string and not the uses of the constant.
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_PP_CB =
    ControlIDForOutlet("mGraphCartesianOptsShowPointProtectors");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_CONNECTING_LINES_CB =
    ControlIDForOutlet("mGraphCartesianOptsConnectingLines");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_BAR_GRAPH_CB = ControlIDForOutlet("mGraphCartesianOptsBarGraph");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_ADD_NEW_DATA_CB = ControlIDForOutlet("mGraphCartesianOptsAddNewData");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_UNCERTAINTY_BOXES_CB =
    ControlIDForOutlet("mGraphCartesianOptsShowUncertaintyBoxes");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_DRAW_RAINBOW = ControlIDForOutlet("mGraphCartesianOptsDrawRainbow");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_GRAPH_TITLE_ED = ControlIDForOutlet("mGraphCartesianOptsTitleEdit");
// A colour takes two controls, a list of entries and a well that shows the colour itself.
// GGraphOptionsControls::SetColor takes such a pair in one call, list first and well second; both
// are GControlID, so swapped arguments would still compile.
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_COMBO =
    ControlIDForOutlet("mGraphCartesianOptsTitleColorCombo");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_PICKER =
    ControlIDForOutlet("mGraphCartesianOptsTitleColorPicker");
// Each tick kind has three controls: a style list, a colour list and a colour well. The style is
// stored as the index of its entry, as SetTickStyle and GetSelection show, so the order of the
// entries matters as much as the ID.
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_STYLE =
    ControlIDForOutlet("mGraphCartesianOptsMajorTickStyle");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_COMBO =
    ControlIDForOutlet("mGraphCartesianOptsMajorTickColorCombo");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_PICKER =
    ControlIDForOutlet("mGraphCartesianOptsMajorTickColorPicker");
// The minor ticks repeat the three controls of the major ticks under their own outlets. A change
// to how one set is filled or read usually has to be made for the other as well.
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_STYLE =
    ControlIDForOutlet("mGraphCartesianOptsMinorTickStyle");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_COMBO =
    ControlIDForOutlet("mGraphCartesianOptsMinorTickColorCombo");
inline const GControlID IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_PICKER =
    ControlIDForOutlet("mGraphCartesianOptsMinorTickColorPicker");

// -- Cartesian graph axes page.
inline const GControlID IDC_AXISOPTIONS_XAXIS_COLUMN_COMBO = ControlIDForOutlet("mAxisOptionsXAxisColumnPopup");
// The autoscale choice is kept as an index into this pop-up, which SetAutoscale fills from a run
// of resource keys. The minimum and maximum below are separate text fields, read as text and then
// parsed.
inline const GControlID IDC_AXISOPTIONS_XAXIS_AUTOSCALE_COMBO = ControlIDForOutlet("mAxisOptionsXAxisAutoscalePopup");
inline const GControlID IDC_AXISOPTIONS_XAXIS_MIN_ED = ControlIDForOutlet("mAxisOptionsXAxisMinEdit");
// The caption beside the field has an ID of its own, apart from the edit field above, so dialog
// code can address the two separately. _ED and _TEXT tell them apart here, Edit and Static in the
// outlet strings.
inline const GControlID IDC_AXISOPTIONS_XAXIS_MIN_TEXT = ControlIDForOutlet("mAxisOptionsXAxisMinStatic");
inline const GControlID IDC_AXISOPTIONS_XAXIS_MAX_ED = ControlIDForOutlet("mAxisOptionsXAxisMaxEdit");
inline const GControlID IDC_AXISOPTIONS_XAXIS_MAX_TEXT = ControlIDForOutlet("mAxisOptionsXAxisMaxStatic");
// The constant calls the control a combo and the outlet calls it a pop-up. SetAngles selects by
// the angle an entry shows, so code here should not treat the index as degrees.
inline const GControlID IDC_AXISOPTIONS_XAXIS_ROTATED_COMBO = ControlIDForOutlet("mAxisOptionsRotatedAnglePopup");
inline const GControlID IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB =
    ControlIDForOutlet("mAxisOptionsShowAllValuesAsMajorTicksCheckbox");
inline const GControlID IDC_AXISOPTIONS_XAXIS_LOG_CB = ControlIDForOutlet("mAxisOptionsLogXAxisCheckbox");
// The outlet speaks of the y axis columns where the constant says only data browser. This is the
// list for the first y axis; the DOUBLE constant that follows is the list for the second one, and
// each keeps its own checks.
inline const GControlID IDC_AXISOPTIONS_DATA_BROWSER = ControlIDForOutlet("mAxisOptionsYAxisColumnsOutlineView");
inline const GControlID IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER =
    ControlIDForOutlet("mAxisOptionsDoubleYAxisColumnsOutlineView");
inline const GControlID IDC_AXISOPTIONS_YAXIS_AUTOSCALE_COMBO = ControlIDForOutlet("mAxisOptionsYAxisAutoscalePopup");
// From here the controls of the two y axes alternate, and the second axis's constants carry
// DOUBLE. The two names differ by that one word and have the same type, so picking the wrong one
// compiles and acts on the other axis.
inline const GControlID IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO =
    ControlIDForOutlet("mAxisOptionsDoubleYAxisAutoscalePopup");
inline const GControlID IDC_AXISOPTIONS_YAXIS_MIN_ED = ControlIDForOutlet("mAxisOptionsYAxisMinEdit");
inline const GControlID IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED = ControlIDForOutlet("mAxisOptionsDoubleYAxisMinEdit");
inline const GControlID IDC_AXISOPTIONS_YAXIS_MAX_ED = ControlIDForOutlet("mAxisOptionsYAxisMaxEdit");
inline const GControlID IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED = ControlIDForOutlet("mAxisOptionsDoubleYAxisMaxEdit");
inline const GControlID IDC_AXISOPTIONS_YLABEL_ED = ControlIDForOutlet("mAxisOptionsYLabelEdit");
inline const GControlID IDC_AXISOPTIONS_DOUBLE_YLABEL_ED = ControlIDForOutlet("mAxisOptionsDoubleYLabelEdit");
// The box for the second y axis itself, not for one of its settings. The second axis's fields,
// lists and captions have separate IDs, so each has to be addressed on its own when this box
// changes.
inline const GControlID IDC_AXISOPTIONS_DOUBLEYAXIS_CB = ControlIDForOutlet("mAxisOptionsDoubleYAxisCheckbox");
inline const GControlID IDC_AXISOPTIONS_YAXIS_LOG_CB = ControlIDForOutlet("mAxisOptionsLogYAxisCheckbox");
// The second y axis is called RIGHT here and in the outlet, while its other controls are called
// DOUBLE. A search for DOUBLE alone misses this box.
inline const GControlID IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB = ControlIDForOutlet("mAxisOptionsLogRightAxisCheckbox");
// The captions of the second y axis have IDs, whereas this page defines none for those of the
// first. An ID is what lets dialog code reach a caption together with its field, so a new field
// for the second axis may need a caption constant as well.
inline const GControlID IDC_AXISOPTIONS_DOUBLE_YLABEL_ED_STATIC = ControlIDForOutlet("mAxisOptionsDoubleYLabelStatic");
inline const GControlID IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER_STATIC =
    ControlIDForOutlet("mAxisOptionsDoubleYAxisColumnStatic");
inline const GControlID IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO_STATIC =
    ControlIDForOutlet("mAxisOptionsDoubleYAxisAutoscaleStatic");
inline const GControlID IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED_STATIC =
    ControlIDForOutlet("mAxisOptionsDoubleYAxisMinEditStatic");
inline const GControlID IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED_STATIC =
    ControlIDForOutlet("mAxisOptionsDoubleYAxisMaxEditStatic");

// -- Histogram graph options and axes pages.
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_GRAPH_TITLE = ControlIDForOutlet("mGraphHistogramOptsTitleEdit");
// The histogram page has the same title, colour and tick controls as the Cartesian page, but under
// its own outlets. The outlet endings differ too: the tick styles end in Popup here and in Style
// there, so one string cannot be derived from the other by changing the prefix.
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_COMBO =
    ControlIDForOutlet("mGraphHistogramOptsTitleColorCombo");
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_PICKER =
    ControlIDForOutlet("mGraphHistogramOptsTitleColorPicker");
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_SHOW_LEGEND =
    ControlIDForOutlet("mGraphHistogramOptsShowLegendCheckbox");
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_STYLE =
    ControlIDForOutlet("mGraphHistogramOptsMajorTickStylePopup");
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_COMBO =
    ControlIDForOutlet("mGraphHistogramOptsMajorTickColorCombo");
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_PICKER =
    ControlIDForOutlet("mGraphHistogramOptsMajorTickColorPicker");
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_STYLE =
    ControlIDForOutlet("mGraphHistogramOptsMinorTickStylePopup");
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_COMBO =
    ControlIDForOutlet("mGraphHistogramOptsMinorTickColorCombo");
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_PICKER =
    ControlIDForOutlet("mGraphHistogramOptsMinorTickColorPicker");
inline const GControlID IDC_GRAPH_HISTOGRAM_OPTIONS_ADD_NEW_DATA =
    ControlIDForOutlet("mGraphHistogramOptsAddNewDataCheckbox");
// Bin size and bin start are text fields of their own, separate from the axis minimum and maximum
// below. The size and start describe the bins; the other two are the limits of the axis.
inline const GControlID IDC_BINAXIS_BINSIZE = ControlIDForOutlet("mBinAxisSizeEdit");
inline const GControlID IDC_BINAXIS_BINSTART = ControlIDForOutlet("mBinAxisStartEdit");
inline const GControlID IDC_BINAXIS_AUTOSCALE = ControlIDForOutlet("mBinAxisAutoscalePopup");
inline const GControlID IDC_BINAXIS_MIN = ControlIDForOutlet("mBinAxisMinEdit");
inline const GControlID IDC_BINAXIS_MAX = ControlIDForOutlet("mBinAxisMaxEdit");
inline const GControlID IDC_BINAXIS_BINLABEL = ControlIDForOutlet("mBinAxisLabelEdit");
// The constants say COUNTS and the outlets say Count, without the s. The strings have to match the
// window, so the two spellings should not be brought into line on this side alone.
inline const GControlID IDC_COUNTSAXIS_STACK_COLUMNS = ControlIDForOutlet("mCountAxisStackColumnsCheckbox");
inline const GControlID IDC_COUNTSAXIS_DATA_BROWSER = ControlIDForOutlet("mCountAxisDataBrowserOV");
inline const GControlID IDC_COUNTSAXIS_AUTOSCALE = ControlIDForOutlet("mCountAxisAutoscalePopup");
inline const GControlID IDC_COUNTSAXIS_MIN = ControlIDForOutlet("mCountAxisMinEdit");
inline const GControlID IDC_COUNTSAXIS_MAX = ControlIDForOutlet("mCountAxisMaxEdit");
inline const GControlID IDC_COUNTSAXIS_COUNTS_LABEL = ControlIDForOutlet("mCountAxisLabelEdit");

// -- Single-axis dialogs.
inline const GControlID IDC_XAXIS_COLUMN = ControlIDForOutlet("mXaxisColumn");
// The single-axis dialogs offer much the same settings as the axes page, yet share no ID with it.
// Their outlets also write Xaxis where the page writes XAxis; the strings differ in case as well
// as in prefix.
inline const GControlID IDC_XAXIS_AUTOSCALE = ControlIDForOutlet("mXaxisAutoscale");
inline const GControlID IDC_XAXIS_MIN = ControlIDForOutlet("mXaxisMin");
inline const GControlID IDC_XAXIS_MIN_TEXT = ControlIDForOutlet("mXaxisMinText");
inline const GControlID IDC_XAXIS_MAX = ControlIDForOutlet("mXaxisMax");
inline const GControlID IDC_XAXIS_MAX_TEXT = ControlIDForOutlet("mXaxisMaxText");
inline const GControlID IDC_XAXIS_ROTATED_ANGLE_COMBO = ControlIDForOutlet("mXaxisRotatedAngleCombo");
inline const GControlID IDC_XAXIS_SHOW_ALL_CB = ControlIDForOutlet("mXaxisShowAllCheck");
inline const GControlID IDC_XAXIS_LOG_CB = ControlIDForOutlet("mXaxisLogCheck");
inline const GControlID IDC_YAXIS_AUTOSCALE_COMBO = ControlIDForOutlet("mYaxisAutoscaleCombo");
inline const GControlID IDC_YAXIS_MIN_ED = ControlIDForOutlet("mYaxisMinEdit");
inline const GControlID IDC_YAXIS_MAX_ED = ControlIDForOutlet("mYaxisMaxEdit");
inline const GControlID IDC_YAXIS_LOG_CB = ControlIDForOutlet("mYaxisLogCheck");
inline const GControlID IDC_YAXIS_DATA_BROWSER = ControlIDForOutlet("mYaxisDataBrowser");
inline const GControlID IDC_YAXIS_LABEL_ED = ControlIDForOutlet("mYaxisLabelEdit");
inline const GControlID IDC_DOUBLEYAXIS_AUTOSCALE_COMBO = ControlIDForOutlet("mDoubleyaxisAutoscaleCombo");
inline const GControlID IDC_DOUBLEYAXIS_MIN_ED = ControlIDForOutlet("mDoubleyaxisMinEdit");
inline const GControlID IDC_DOUBLEYAXIS_MAX_ED = ControlIDForOutlet("mDoubleyaxisMaxEdit");
// As on the axes page, the log box of the second y axis is named RIGHT among neighbours named
// DOUBLE.
inline const GControlID IDC_RIGHTYAXIS_LOG_CB = ControlIDForOutlet("mRightyaxisLogCheck");
inline const GControlID IDC_DOUBLEYAXIS_DATA_BROWSER = ControlIDForOutlet("mDoubleyaxisDataBrowser");
inline const GControlID IDC_DOUBLEYAXIS_LABEL_ED = ControlIDForOutlet("mDoubleyaxisLabelEdit");
inline const GControlID IDC_DOUBLEYAXIS_CHECK = ControlIDForOutlet("mDoubleyaxisCheck");

// -- FFT graph options.
inline const GControlID IDC_FFT_OPTIONS_GRAPH_TITLE = ControlIDForOutlet("mFftOptionsGraphTitle");
inline const GControlID IDC_FFT_OPTIONS_TITLE_COLOR_COMBO = ControlIDForOutlet("mFftOptionsTitleColorCombo");
inline const GControlID IDC_FFT_OPTIONS_TITLE_COLOR_PICKER = ControlIDForOutlet("mFftOptionsTitleColorPicker");
inline const GControlID IDC_FFT_OPTIONS_SHOW_LEGEND = ControlIDForOutlet("mFftOptionsShowLegend");
inline const GControlID IDC_FFT_OPTIONS_PEAK_FREQUENCY = ControlIDForOutlet("mFftOptionsPeakFrequency");
// Constant and outlet describe this box in different words: high-pass filter on one side, removal
// of a linear trend on the other. Look for both when tracing the setting.
inline const GControlID IDC_FFT_OPTIONS_HIGH_PASS_FILTER = ControlIDForOutlet("mFftRemoveLinearTrend");
inline const GControlID IDC_FFT_OPTIONS_WINDOW = ControlIDForOutlet("mFftUseWindow");
// Three controls belong together: the region choice itself and the start and end that go with it.
inline const GControlID IDC_FFT_OPTIONS_SELECTED_REGION = ControlIDForOutlet("mFftOptionsSelectedRegion");
inline const GControlID IDC_FFT_OPTIONS_SELECTED_REGION_START = ControlIDForOutlet("mFftOptionsSelectedRegionStart");
inline const GControlID IDC_FFT_OPTIONS_SELECTED_REGION_END = ControlIDForOutlet("mFftOptionsSelectedRegionEnd");
inline const GControlID IDC_FFT_OPTIONS_MAJORTICK_STYLE = ControlIDForOutlet("mFftOptionsMajortickStyle");
inline const GControlID IDC_FFT_OPTIONS_MAJORTICK_COLOR_COMBO = ControlIDForOutlet("mFftOptionsMajortickColorCombo");
inline const GControlID IDC_FFT_OPTIONS_MAJORTICK_COLOR_PICKER = ControlIDForOutlet("mFftOptionsMajortickColorPicker");
inline const GControlID IDC_FFT_OPTIONS_MINORTICK_STYLE = ControlIDForOutlet("mFftOptionsMinortickStyle");
inline const GControlID IDC_FFT_OPTIONS_MINORTICK_COLOR_COMBO = ControlIDForOutlet("mFftOptionsMinortickColorCombo");
inline const GControlID IDC_FFT_OPTIONS_MINORTICK_COLOR_PICKER = ControlIDForOutlet("mFftOptionsMinortickColorPicker");
inline const GControlID IDC_FFT_OPTIONS_BASE_COLUMN = ControlIDForOutlet("mFftOptionsBaseColumn");
inline const GControlID IDC_FFT_OPTIONS_DATA_BROWSER = ControlIDForOutlet("mFftOptionsDataBrowser");
// The axis controls drop OPTIONS from their names, in the constants and the outlets alike, apart
// from the two log boxes, which keep it.
inline const GControlID IDC_FFT_FREQ_LABEL = ControlIDForOutlet("mFftFreqLabel");
inline const GControlID IDC_FFT_FREQ_SCALING = ControlIDForOutlet("mFftFreqScaling");
inline const GControlID IDC_FFT_FREQ_MIN = ControlIDForOutlet("mFftFreqMin");
inline const GControlID IDC_FFT_FREQ_MAX = ControlIDForOutlet("mFftFreqMax");
// The log box without a qualifier stands with the frequency controls; the one for the other axis
// is named AMPLITUDE and closes the list.
inline const GControlID IDC_FFT_OPTIONS_LOGAXIS_CB = ControlIDForOutlet("mFftOptionsLogaxisCheck");
// The doubled FFT is intended: the first names the dialog, as in IDC_FFT_FREQ_LABEL, and the
// second names the axis.
inline const GControlID IDC_FFT_FFT_LABEL = ControlIDForOutlet("mFftFftLabel");
inline const GControlID IDC_FFT_FFT_SCALING = ControlIDForOutlet("mFftFftScaling");
inline const GControlID IDC_FFT_FFT_MIN = ControlIDForOutlet("mFftFftMin");
inline const GControlID IDC_FFT_FFT_MAX = ControlIDForOutlet("mFftFftMax");
inline const GControlID IDC_FFT_OPTIONS_AMPLITUDE_LOGAXIS_CB = ControlIDForOutlet("mFftOptionsAmplitudeLogaxisCheck");
