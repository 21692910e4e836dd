// The graph, axis, helper and meter option dialogs' layouts: each controller answers every control its logic
// names, of the kind the logic expects, with the tab pages in their order.
#include "Dialogs/Framework/GControlPeer.h"
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCAnimatedMeterOptionsDlg.h"
#include "ShellDialogs/MCAnimatedPointDlg.h"
#include "ShellDialogs/MCAnimatedVectorDlg.h"
#include "ShellDialogs/MCConstantOptsDlg.h"
#include "ShellDialogs/MCDigitalMeterOptionsDlg.h"
#include "ShellDialogs/MCDoubleYAxisDlg.h"
#include "ShellDialogs/MCGCPeakIntegrationDlg.h"
#include "ShellDialogs/MCGCPeakSummaryOptionsDlg.h"
#include "ShellDialogs/MCGaugeOptionsDlg.h"
#include "ShellDialogs/MCGraphCartesianOptsDlg.h"
#include "ShellDialogs/MCGraphFFTOptionsDlg.h"
#include "ShellDialogs/MCGraphHistogramOptsDlg.h"
#include "ShellDialogs/MCHelperCurveFitOptionsDlg.h"
#include "ShellDialogs/MCHelperDataMarkerOptionsDlg.h"
#include "ShellDialogs/MCHelperExamineOptionsDlg.h"
#include "ShellDialogs/MCHelperIntegralOptionsDlg.h"
#include "ShellDialogs/MCHelperInterpCalcOptionsDlg.h"
#include "ShellDialogs/MCHelperLegendOptionsDlg.h"
#include "ShellDialogs/MCHelperLinearFitOptionsDlg.h"
#include "ShellDialogs/MCHelperPhotoDistanceOptionsDlg.h"
#include "ShellDialogs/MCHelperStatisticsOptionsDlg.h"
#include "ShellDialogs/MCThermometerOptionsDlg.h"
#include "ShellDialogs/MCXAxisDlg.h"
#include "ShellDialogs/MCYAxisDlg.h"
#include "Support/DialogLayouts.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

namespace
{
using namespace DialogLayouts;

// Like the builders after it, returns the dialog's control names grouped by kind. The names are
// plain strings looked up at run time, so a renamed control shows up as a failed test and not as a
// compile error.
Outlets GraphCartesianOptsDlgOutlets()
{
    Outlets v;
    // The list is flat: names from the graph page and the axes page stand together, and nothing
    // here says which page a control is on.
    Add(&v, EKind::kField,
        {"mGraphCartesianOptsTitleEdit", "mAxisOptionsYLabelEdit", "mAxisOptionsDoubleYLabelEdit",
         "mAxisOptionsYAxisMinEdit", "mAxisOptionsDoubleYAxisMinEdit", "mAxisOptionsYAxisMaxEdit",
         "mAxisOptionsDoubleYAxisMaxEdit", "mAxisOptionsXAxisMinEdit", "mAxisOptionsXAxisMaxEdit"});
    // The histogram and FFT dialogs use this same name, so a name has to be unique within its own
    // dialog but not across them.
    Add(&v, EKind::kMenuButton, {"mIDC_GENERIC_INSERT_SYMBOL1"});
    Add(&v, EKind::kCheckBox,
        {"mGraphCartesianOptsInterpolate", "mGraphCartesianOptsShowCursorStatus",
         "mGraphCartesianOptsShowLegend", "mGraphCartesianOptsShowPointProtectors",
         "mGraphCartesianOptsConnectingLines", "mGraphCartesianOptsBarGraph",
         "mGraphCartesianOptsShowTraceErrorBars", "mGraphCartesianOptsShowBaseErrorBars",
         "mGraphCartesianOptsDrawRainbow", "mGraphCartesianOptsShowUncertaintyBoxes",
         "mGraphCartesianOptsAddNewData", "mAxisOptionsLogYAxisCheckbox", "mAxisOptionsLogRightAxisCheckbox",
         "mAxisOptionsDoubleYAxisCheckbox", "mAxisOptionsShowAllValuesAsMajorTicksCheckbox",
         "mAxisOptionsLogXAxisCheckbox"});
    // Each well has a partner among the pop-ups below, as TitleColorPicker has TitleColorCombo.
    // The two are different kinds and are listed apart.
    Add(&v, EKind::kColorWell,
        {"mGraphCartesianOptsTitleColorPicker", "mGraphCartesianOptsMajorTickColorPicker",
         "mGraphCartesianOptsMinorTickColorPicker"});
    Add(&v, EKind::kPopUp,
        {"mGraphCartesianOptsTitleColorCombo", "mGraphCartesianOptsMajorTickStyle",
         "mGraphCartesianOptsMajorTickColorCombo", "mGraphCartesianOptsMinorTickStyle",
         "mGraphCartesianOptsMinorTickColorCombo", "mAxisOptionsYAxisAutoscalePopup",
         "mAxisOptionsDoubleYAxisAutoscalePopup", "mAxisOptionsXAxisColumnPopup",
         "mAxisOptionsXAxisAutoscalePopup", "mAxisOptionsRotatedAnglePopup"});
    // Captions appear here because the logic names them. They belong to the right Y axis and to
    // the X axis limits; the left Y axis has none in the list.
    Add(&v, EKind::kLabel,
        {"mAxisOptionsDoubleYLabelStatic", "mAxisOptionsDoubleYAxisColumnStatic",
         "mAxisOptionsDoubleYAxisAutoscaleStatic", "mAxisOptionsDoubleYAxisMinEditStatic",
         "mAxisOptionsDoubleYAxisMaxEditStatic", "mAxisOptionsXAxisMinStatic", "mAxisOptionsXAxisMaxStatic"});
    // The two Y axes choose their columns in outline browsers, while the X axis column is a pop-up
    // in the list above.
    Add(&v, EKind::kBrowser,
        {"mAxisOptionsYAxisColumnsOutlineView", "mAxisOptionsDoubleYAxisColumnsOutlineView"});
    return v;
}

// Follows the Cartesian list, with a count axis and a bin axis in place of Y and X and no second Y
// axis.
Outlets GraphHistogramOptsDlgOutlets()
{
    Outlets v;
    // The bin size and bin start are typed numbers like the axis limits, so they belong with the
    // fields.
    Add(&v, EKind::kField,
        {"mGraphHistogramOptsTitleEdit", "mCountAxisLabelEdit", "mBinAxisLabelEdit", "mBinAxisSizeEdit",
         "mBinAxisStartEdit", "mCountAxisMinEdit", "mBinAxisMinEdit", "mCountAxisMaxEdit",
         "mBinAxisMaxEdit"});
    Add(&v, EKind::kMenuButton, {"mIDC_GENERIC_INSERT_SYMBOL1"});
    Add(&v, EKind::kColorWell,
        {"mGraphHistogramOptsTitleColorPicker", "mGraphHistogramOptsMajorTickColorPicker",
         "mGraphHistogramOptsMinorTickColorPicker"});
    // The tick style names end in "Popup" here but not in the Cartesian and FFT dialogs, so names
    // cannot be carried over by changing the prefix alone.
    Add(&v, EKind::kPopUp,
        {"mGraphHistogramOptsTitleColorCombo", "mGraphHistogramOptsMajorTickStylePopup",
         "mGraphHistogramOptsMajorTickColorCombo", "mGraphHistogramOptsMinorTickStylePopup",
         "mGraphHistogramOptsMinorTickColorCombo", "mCountAxisAutoscalePopup", "mBinAxisAutoscalePopup"});
    Add(&v, EKind::kCheckBox,
        {"mGraphHistogramOptsShowLegendCheckbox", "mGraphHistogramOptsAddNewDataCheckbox",
         "mCountAxisStackColumnsCheckbox"});
    // A single browser, for the count axis; the bin axis has no column control in this list.
    Add(&v, EKind::kBrowser, {"mCountAxisDataBrowserOV"});
    return v;
}

// Covers a frequency axis and an amplitude axis. Its row in the table has no tab pages, unlike the
// Cartesian and histogram rows.
Outlets GraphFFTOptionsDlgOutlets()
{
    Outlets v;
    // The last two fields hold the ends of the region that the mFftOptionsSelectedRegion check box
    // below goes with.
    Add(&v, EKind::kField,
        {"mFftOptionsGraphTitle", "mFftFreqLabel", "mFftFftLabel", "mFftFreqMin", "mFftFftMin", "mFftFreqMax",
         "mFftFftMax", "mFftOptionsSelectedRegionStart", "mFftOptionsSelectedRegionEnd"});
    Add(&v, EKind::kMenuButton, {"mIDC_GENERIC_INSERT_SYMBOL1"});
    Add(&v, EKind::kColorWell,
        {"mFftOptionsTitleColorPicker", "mFftOptionsMajortickColorPicker",
         "mFftOptionsMinortickColorPicker"});
    Add(&v, EKind::kPopUp,
        {"mFftOptionsTitleColorCombo", "mFftOptionsMajortickStyle", "mFftOptionsMajortickColorCombo",
         "mFftOptionsMinortickStyle", "mFftOptionsMinortickColorCombo", "mFftOptionsBaseColumn",
         "mFftFreqScaling", "mFftFftScaling"});
    // There are two log boxes, one plain and one for the amplitude, and their names differ by just
    // that word.
    Add(&v, EKind::kCheckBox,
        {"mFftOptionsShowLegend", "mFftOptionsPeakFrequency", "mFftOptionsLogaxisCheck",
         "mFftOptionsAmplitudeLogaxisCheck", "mFftOptionsSelectedRegion", "mFftRemoveLinearTrend",
         "mFftUseWindow"});
    Add(&v, EKind::kBrowser, {"mFftOptionsDataBrowser"});
    return v;
}

// Holds the same controls as the X axis part of the Cartesian dialog, under names of its own. A
// control added to one may be needed in the other.
Outlets XAxisDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mXaxisColumn", "mXaxisAutoscale", "mXaxisRotatedAngleCombo"});
    Add(&v, EKind::kLabel, {"mXaxisMinText", "mXaxisMaxText"});
    Add(&v, EKind::kField, {"mXaxisMin", "mXaxisMax"});
    Add(&v, EKind::kCheckBox, {"mXaxisShowAllCheck", "mXaxisLogCheck"});
    return v;
}

// Columns are chosen in a browser here, where the X axis dialog has a pop-up. No captions are
// listed, so the layout test does not ask for them.
Outlets YAxisDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kField, {"mYaxisLabelEdit", "mYaxisMinEdit", "mYaxisMaxEdit"});
    Add(&v, EKind::kBrowser, {"mYaxisDataBrowser"});
    Add(&v, EKind::kPopUp, {"mYaxisAutoscaleCombo"});
    Add(&v, EKind::kCheckBox, {"mYaxisLogCheck"});
    return v;
}

// The Y axis set again, plus the check box mDoubleyaxisCheck. The log box is named after the right
// axis, not the double one.
Outlets DoubleYAxisDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kCheckBox, {"mDoubleyaxisCheck", "mRightyaxisLogCheck"});
    Add(&v, EKind::kField, {"mDoubleyaxisLabelEdit", "mDoubleyaxisMinEdit", "mDoubleyaxisMaxEdit"});
    Add(&v, EKind::kBrowser, {"mDoubleyaxisDataBrowser"});
    Add(&v, EKind::kPopUp, {"mDoubleyaxisAutoscaleCombo"});
    return v;
}

// The pattern several helper dialogs share: a precision pop-up, two radio buttons for how to count
// the digits, show boxes and an appearance button.
Outlets HelperStatisticsOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mStatsDisplayedPrecision"});
    // The two radio buttons are an either-or choice, but each is listed because the logic asks for
    // both by name.
    Add(&v, EKind::kRadio, {"mStatsDecimalPlaces", "mStatsSigFigs"});
    Add(&v, EKind::kCheckBox, {"mStatsShowObject", "mStatsUseEntireRange"});
    Add(&v, EKind::kButton, {"mStatsAppearanceButton"});
    return v;
}

// The statistics pattern without check boxes: this list has nothing to show or hide and no range
// to choose.
Outlets HelperPhotoDistanceOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mPhotodistanceDisplayedPrecision"});
    Add(&v, EKind::kRadio, {"mPhotodistanceDecimalPlaces", "mPhotodistanceSigFigs"});
    Add(&v, EKind::kButton, {"mPhotodistanceAppearanceButton"});
    return v;
}

// The statistics pattern with one more check box, for the uncertainty.
Outlets HelperLinearFitOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mLinearfitDisplayedPrecision"});
    Add(&v, EKind::kRadio, {"mLinearfitDecimalPlaces", "mLinearfitSigFigs"});
    Add(&v, EKind::kCheckBox,
        {"mLinearfitShowUncertainty", "mLinearfitShowObject", "mLinearfitUseEntireRange"});
    Add(&v, EKind::kButton, {"mLinearfitAppearanceButton"});
    return v;
}

Outlets HelperCurveFitOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mCurvefitDisplayedPrecision"});
    Add(&v, EKind::kRadio, {"mCurvefitDecimalPlaces", "mCurvefitSigFigs"});
    // The first name has no "Show" in it, unlike mLinearfitShowUncertainty in the linear fit
    // dialog, though the two lists otherwise match.
    Add(&v, EKind::kCheckBox, {"mCurvefitUncertainty", "mCurvefitShowObject", "mCurvefitUseEntireRange"});
    Add(&v, EKind::kButton, {"mCurvefitAppearanceButton"});
    return v;
}

Outlets HelperExamineOptionsDlgOutlets()
{
    Outlets v;
    // The font size is a pop-up as well, not a typed field, so a field under this name would be
    // the wrong kind.
    Add(&v, EKind::kPopUp, {"mExamineOptionsFont", "mExamineOptionsSize"});
    return v;
}

// The same shape as the statistics list, with another prefix.
Outlets HelperIntegralOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mIntegralDisplayedPrecision"});
    Add(&v, EKind::kRadio, {"mIntegralDecimalPlaces", "mIntegralSigFigs"});
    Add(&v, EKind::kCheckBox, {"mIntegralShowObject", "mIntegralUseEntireRange"});
    Add(&v, EKind::kButton, {"mIntegralAppearanceButton"});
    return v;
}

Outlets HelperInterpCalcOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mInterpcalcCurveFit"});
    // The column names and units are shown as labels, and the two values are fields. The single
    // letter at the end tells the Y set from the X set.
    Add(&v, EKind::kLabel,
        {"mInterpcalcColumnNameY", "mInterpcalcColumnUnitsY", "mInterpcalcColumnNameX",
         "mInterpcalcColumnUnitsX"});
    Add(&v, EKind::kField, {"mInterpcalcValueY", "mInterpcalcValueX"});
    Add(&v, EKind::kButton, {"mInterpcalcAppearanceButton"});
    return v;
}

// The same pair of pop-ups as the examine options, under this dialog's own names.
Outlets HelperLegendOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mLegendOptionsFont", "mLegendOptionsSize"});
    return v;
}

// The names use two prefixes: mMeterOptions for the look of the meter and mMeter alone for the
// alarm controls.
Outlets DigitalMeterOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mMeterOptionsColumnname", "mMeterOptionsFont", "mMeterOptionsColorComboBack"});
    Add(&v, EKind::kCheckBox,
        {"mMeterOptionsUseShortNameCheck", "mMeterOptionsBold", "mMeterOptionsItalic",
         "mMeterOptionsBlacktext", "mMeterEnableAlarms", "mMeterAlarmSound"});
    Add(&v, EKind::kColorWell, {"mMeterOptionsColorPickerBack"});
    // The comma test types its alarm numbers into this field by the same name, so a rename has to
    // reach both tests.
    Add(&v, EKind::kField, {"mMeterAlarmValue"});
    Add(&v, EKind::kLabel, {"mMeterAlarmUnits"});
    Add(&v, EKind::kRadio, {"mMeterAlarmAbove", "mMeterAlarmBelow"});
    return v;
}

Outlets GaugeOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mGaugeOptionsColumnname"});
    // Autoscale is a check box on the gauge, while the graph dialogs offer it as a pop-up.
    Add(&v, EKind::kCheckBox,
        {"mGaugeOptionsHidename", "mGaugeOptionsAutoscale", "mGaugeOptionsLogCheckbox"});
    Add(&v, EKind::kField, {"mGaugeOptionsMin", "mGaugeOptionsMax"});
    return v;
}

// Close to the gauge's list, but without autoscale and with a choice of second axis.
Outlets ThermometerOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mThermometerOptionsColumnname"});
    Add(&v, EKind::kCheckBox, {"mThermometerOptionsHidename", "mThermometerOptionsLogCheckbox"});
    Add(&v, EKind::kField, {"mThermometerOptionsMin", "mThermometerOptionsMax"});
    // Two unit labels go with the two limit fields above.
    Add(&v, EKind::kLabel, {"mThermometerOptionsUnits1", "mThermometerOptionsUnits2"});
    // Three radio buttons, since having no second axis is a choice of its own beside the f and c
    // ones.
    Add(&v, EKind::kRadio,
        {"mThermometerOptionsSecondaxisnone", "mThermometerOptionsSecondaxisf",
         "mThermometerOptionsSecondaxisc"});
    return v;
}

Outlets AnimatedMeterOptionsDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kRadio, {"mAnimatedmeterSymmetricSpace", "mAnimatedmeterAsymmetricSpace"});
    Add(&v, EKind::kField,
        {"mAnimatedmeterHmin", "mAnimatedmeterHmax", "mAnimatedmeterVmin", "mAnimatedmeterVmax",
         "mAnimatedmeterFootprintinterval"});
    // Of the four limits just this one has its caption listed, so it is the one caption the logic
    // asks for here.
    Add(&v, EKind::kLabel, {"mAnimatedmeterVmaxStaticText"});
    // Buttons are added a second time at the end of this function, so Add has to append to the
    // list and not replace the earlier entries of that kind.
    Add(&v, EKind::kButton,
        {"mAnimatedmeterSetpoint", "mAnimatedmeterArrow1", "mAnimatedmeterArrow2", "mAnimatedmeterArrow3"});
    Add(&v, EKind::kCheckBox,
        {"mAnimatedmeterFootprints", "mAnimatedmeterTrace", "mAnimatedmeterShowaxes",
         "mAnimatedmeterShowname", "mAnimatedmeterShowcomponents", "mAnimatedmeterShowxyvalue"});
    Add(&v, EKind::kColorWell, {"mAnimatedmeterColorPicker"});
    Add(&v, EKind::kPopUp, {"mAnimatedmeterColorCombo"});
    // The name the logic gives the button.
    Add(&v, EKind::kButton, {"mAnimatedmeterPointButton"});
    return v;
}

// Each coordinate has a component pop-up and a fixed value field with its own caption.
Outlets AnimatedPointDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"mAnimatedmeterPointxcomp", "mAnimatedmeterPointycomp"});
    // These captions end in "_StaticText" with an underscore, while the animated meter's own
    // caption has none. The lookup goes by the exact string.
    Add(&v, EKind::kLabel, {"mAnimatedmeterFixedpointx_StaticText", "mAnimatedmeterFixedpointy_StaticText"});
    Add(&v, EKind::kField, {"mAnimatedmeterFixedpointx", "mAnimatedmeterFixedpointy"});
    Add(&v, EKind::kCheckBox, {"mAnimatedmeterDrawinmovie", "mAnimatedmeterShowpointasimage"});
    Add(&v, EKind::kButton, {"mAnimatedmeterGetpointimage"});
    return v;
}

// Builds on the point dialog's pairs of component and fixed value, and adds the arrow's name,
// scale and colour.
Outlets AnimatedVectorDlgOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp,
        {"mAnimatedmeterArrowxcomp", "mAnimatedmeterArrowycomp", "mAnimatedmeterArrowColorCombo"});
    Add(&v, EKind::kLabel, {"mAnimatedmeterFixedarrowx_StaticText", "mAnimatedmeterFixedarrowy_StaticText"});
    Add(&v, EKind::kField,
        {"mAnimatedmeterFixedarrowx", "mAnimatedmeterFixedarrowy", "mAnimatedmeterArrowname",
         "mAnimatedmeterArrowscale"});
    Add(&v, EKind::kColorWell, {"mAnimatedmeterArrowColorPicker"});
    Add(&v, EKind::kCheckBox, {"mAnimatedmeterHidearrow"});
    return v;
}

Outlets ConstantOptsDlgOutlets()
{
    Outlets v;
    // Both colours, text and background, have a combo here and a colour well further down.
    Add(&v, EKind::kPopUp,
        {"mParameterControlCombo", "mParameterControlPlacesCombo", "mParameterControlFont",
         "mParameterControlColorCombo", "mParameterControlBackcolorCombo"});
    // This button and the one added at the end have similar names but are separate entries, so the
    // controller must answer both.
    Add(&v, EKind::kButton, {"mParameterControlEditButton"});
    Add(&v, EKind::kField, {"mParameterControlValueEdit", "mParameterControlIncrementEdit"});
    Add(&v, EKind::kCheckBox, {"mParameterControlBold", "mParameterControlItalic"});
    Add(&v, EKind::kColorWell, {"mParameterControlColorPicker", "mParameterControlBackcolorPicker"});
    // The name the logic gives the button.
    Add(&v, EKind::kButton, {"mParameterControlEditConstantsButton"});
    return v;
}

// These names start with an underscore and carry no dialog prefix. The data marker list follows
// the same style and shares "_appearance" with this one.
Outlets PeakSummaryOptionsOutlets()
{
    Outlets v;
    Add(&v, EKind::kPopUp, {"_displayedPrecision"});
    Add(&v, EKind::kRadio, {"_decimalPlaces", "_sigFigs"});
    Add(&v, EKind::kButton, {"_appearance"});
    return v;
}

// No precision controls here: the marker has its own text field and a separate box for the X and
// for the Y value.
Outlets DataMarkerOptionsOutlets()
{
    Outlets v;
    Add(&v, EKind::kCheckBox, {"_showObject", "_displayXValue", "_displayYValue"});
    Add(&v, EKind::kField, {"_editText"});
    Add(&v, EKind::kButton, {"_appearance"});
    return v;
}

// The graph itself is missing from this list, because it is a page view and has its own test at
// the end.
Outlets PeakIntegrationOutlets()
{
    Outlets v;
    // The peak's number and name are fields, while the retention time, area and percentage below
    // are labels. All of them end in "Tx", so the name does not tell the kind.
    Add(&v, EKind::kField, {"mGCPeakIntegrationSelectedNumberTx", "mGCPeakIntegrationSelectedNameTx"});
    Add(&v, EKind::kLabel,
        {"mGCPeakIntegrationSelectedRetentionTimeTx", "mGCPeakIntegrationSelectedAreaTx",
         "mGCPeakIntegrationSelectedAreaPercentageTx", "mGCPeakIntegrationInstructionsTx"});
    Add(&v, EKind::kButton,
        {"mGCPeakIntegrationAddBt", "mGCPeakIntegrationSplitBt", "mGCPeakIntegrationDeleteBt",
         "mGCPeakIntegrationAutoscaleBt", "mGCPeakIntegrationZoomInBt", "mGCPeakIntegrationZoomOutBt"});
    return v;
}

// Each row gives the layout's name, a function that makes the controller, the expected controls
// and the tab pages in order. Empty braces mean no tab pages. The builders run once, when the
// table is initialised, before any test starts. A new dialog needs its include, a builder and a
// row here.
const SLayoutRow kLayoutRows[] = {
    {MCGraphCartesianOptsDlg::kNibName,
     Make<MCGraphCartesianOptsDlg>,
     GraphCartesianOptsDlgOutlets(),
     {{"mGraphTab", "graph"}, {"mAxesTab", "axes"}}},
    {MCGraphHistogramOptsDlg::kNibName,
     Make<MCGraphHistogramOptsDlg>,
     GraphHistogramOptsDlgOutlets(),
     {{"mGraphTab", "graph"}, {"mAxesTab", "axes"}}},
    {MCGraphFFTOptionsDlg::kNibName, Make<MCGraphFFTOptionsDlg>, GraphFFTOptionsDlgOutlets(), {}},
    {MCXAxisDlg::kNibName, Make<MCXAxisDlg>, XAxisDlgOutlets(), {}},
    {MCYAxisDlg::kNibName, Make<MCYAxisDlg>, YAxisDlgOutlets(), {}},
    {MCDoubleYAxisDlg::kNibName, Make<MCDoubleYAxisDlg>, DoubleYAxisDlgOutlets(), {}},
    {MCHelperStatisticsOptionsDlg::kNibName,
     Make<MCHelperStatisticsOptionsDlg>,
     HelperStatisticsOptionsDlgOutlets(),
     {}},
    {MCHelperPhotoDistanceOptionsDlg::kNibName,
     Make<MCHelperPhotoDistanceOptionsDlg>,
     HelperPhotoDistanceOptionsDlgOutlets(),
     {}},
    {MCHelperLinearFitOptionsDlg::kNibName,
     Make<MCHelperLinearFitOptionsDlg>,
     HelperLinearFitOptionsDlgOutlets(),
     {}},
    {MCHelperCurveFitOptionsDlg::kNibName,
     Make<MCHelperCurveFitOptionsDlg>,
     HelperCurveFitOptionsDlgOutlets(),
     {}},
    {MCHelperExamineOptionsDlg::kNibName,
     Make<MCHelperExamineOptionsDlg>,
     HelperExamineOptionsDlgOutlets(),
     {}},
    {MCHelperIntegralOptionsDlg::kNibName,
     Make<MCHelperIntegralOptionsDlg>,
     HelperIntegralOptionsDlgOutlets(),
     {}},
    {MCHelperInterpCalcOptionsDlg::kNibName,
     Make<MCHelperInterpCalcOptionsDlg>,
     HelperInterpCalcOptionsDlgOutlets(),
     {}},
    {MCHelperLegendOptionsDlg::kNibName, Make<MCHelperLegendOptionsDlg>, HelperLegendOptionsDlgOutlets(), {}},
    {MCDigitalMeterOptionsDlg::kNibName, Make<MCDigitalMeterOptionsDlg>, DigitalMeterOptionsDlgOutlets(), {}},
    {MCGaugeOptionsDlg::kNibName, Make<MCGaugeOptionsDlg>, GaugeOptionsDlgOutlets(), {}},
    {MCThermometerOptionsDlg::kNibName, Make<MCThermometerOptionsDlg>, ThermometerOptionsDlgOutlets(), {}},
    {MCAnimatedMeterOptionsDlg::kNibName,
     Make<MCAnimatedMeterOptionsDlg>,
     AnimatedMeterOptionsDlgOutlets(),
     {}},
    {MCAnimatedPointDlg::kNibName, Make<MCAnimatedPointDlg>, AnimatedPointDlgOutlets(), {}},
    {MCAnimatedVectorDlg::kNibName, Make<MCAnimatedVectorDlg>, AnimatedVectorDlgOutlets(), {}},
    {MCConstantOptsDlg::kNibName, Make<MCConstantOptsDlg>, ConstantOptsDlgOutlets(), {}},
    {MCGCPeakIntegrationDlg::kNibName, Make<MCGCPeakIntegrationDlg>, PeakIntegrationOutlets(), {}},
    {MCGCPeakSummaryOptionsDlg::kNibName, Make<MCGCPeakSummaryOptionsDlg>, PeakSummaryOptionsOutlets(), {}},
    {MCHelperDataMarkerOptionsDlg::kNibName,
     Make<MCHelperDataMarkerOptionsDlg>,
     DataMarkerOptionsOutlets(),
     {}},
};

// Runs once for each table row. The checking itself is in CheckLayoutRow, so the fixture adds just
// the display.
class MCOptionDialogLayoutsTest : public TallyscopeTest, public testing::WithParamInterface<SLayoutRow>
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // Building the controls needs a display, so without one the rows are reported as skipped
        // and not as failed.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_P(MCOptionDialogLayoutsTest, TheControllerAnswersEveryControlItsLogicNamesAsItsKindAndThePagesInOrder)
{
    CheckLayoutRow(GetParam());
}

// The 24 rows give 24 separate tests, so one wrong layout does not hide the others. RowName has to
// give each row a different name.
INSTANTIATE_TEST_SUITE_P(OptionDialogs, MCOptionDialogLayoutsTest, testing::ValuesIn(kLayoutRows),
                         [](const testing::TestParamInfo<SLayoutRow>& info) { return RowName(info.param); });
// A separate fixture because this test takes no table row and so needs no parameter. The display
// check is the same.
class MCPeakIntegrationLayoutTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

// The graph's view, under both names the dialog's logic and its window give it.
TEST_F(MCPeakIntegrationLayoutTest, TheGraphIsAPageViewAnsweredUnderBothNames)
{
    // Loaded directly and not through the table, since the test needs the controller itself to ask
    // for the graph.
    GtkBuilder* pBuilder = MCNibLoader::loadObject(MCGCPeakIntegrationDlg::kNibName);
    ASSERT_NE(pBuilder, nullptr);
    MCGCPeakIntegrationDlg dialog(pBuilder);
    GControlPeer* pLogicName = dialog.ValueForKey("mGCPeakIntegrationGraph");
    // Stops here on null, since Kind() is called through this pointer and two missing answers
    // would compare as equal in the next check.
    ASSERT_NE(pLogicName, nullptr);
    // Compares the pointers, so both names must lead to the very same peer. Two separate peers for
    // one graph would fail.
    EXPECT_EQ(pLogicName, dialog.ValueForKey(MCGCPeakIntegrationDlg::kGraphOutlet));
    EXPECT_EQ(pLogicName->Kind(), EControlKind::kPageView);
}
} // namespace
