/*
 * Reads and writes documents made of nested tags, turning tag numbers into names and back.
 * InitTagTypes must run first, as both directions use the tables it fills. In writing, start and
 * end tags share the indentation level nTab, and values go out escaped. A reader is driven by
 * GetNextTag, which leaves the tag's name in m_sCurrentTagName, followed by GetTagContent,
 * GetRawTagContent or FlushTag, which read through the end tag of that name. Tags and values lying
 * whole in the stream's buffer take a short way; the rest are joined across refills.
 */
#include "FileFormat/GFileIO.h"

#include "Base/GHostServices.h"
#include "Base/GQBXStream.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <cwchar>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>
#include <regex>
#include <sstream>
#include <unordered_map>
#include <utility>

// Names by tag number, empty until InitTagTypes copies them from kTagNames; a tag written before
// that would come out without a name.
cppstring GFileIO::sTagTypes[kNumTagTypes];
// The indentation level of the text being written, shared by the whole program rather than kept
// per object. A container's start tag raises it and its end tag lowers it.
int32_t GFileIO::nTab = 0;

namespace
{
constexpr const char* kSourceFile = "Source/GFileIO";

// One row of the name table, pairing a tag number with the name that stands for it in a document.
struct STagName
{
    ETagType m_eTag;
    const wchar_t* m_pName;
};

// Every name the document format knows, by number.
constexpr STagName kTagNames[] = {
    {kTagStop, L"Stop"},
    {kTagFileCoherence, L"FileCoherence"},
    {kTagRequiredVersion, L"RequiredVersion"},
    {kTagNULLObject, L"NULLObject"},
    {kTagComment, L"Comment"},
    {kTagApplicationBrain, L"ApplicationBrain"},
    {kTagDocument, L"Document"},
    {kTagRUDBrain, L"RUDBrain"},
    {kTagDataWorld, L"DataWorld"},
    {kTagMainWindow, L"MainWindow"},
    {kTagMathEngine, L"MathEngine"},
    {kTagRUDCollectConfig, L"RUDCollectConfig"},
    {kTagRUDChannel, L"RUDChannel"},
    {kTagRUDChannelSpecID, L"RUDChannelSpecID"},
    {kTagRUDChannelNumber, L"RUDChannelNumber"},
    {kTagRUDChannelIndex, L"RUDChannelIndex"},
    {kTagRUDChannelType, L"RUDChannelType"},
    {kTagRUDChannelSensorIDName, L"RUDChannelSensorIDName"},
    {kTagRUDChannelSensorAutoID, L"RUDChannelSensorAutoID"},
    {kTagRUDChannelManualSetup, L"RUDChannelManualSetup"},
    {kTagRUDChannelCalibrationStorage, L"RUDChannelCalibrationStorage"},
    {kTagRUDChannelReverse, L"RUDChannelReverse"},
    {kTagRUDChannelOffset, L"RUDChannelOffset"},
    {kTagRUDChannelResetOnCollect, L"RUDChannelResetOnCollect"},
    {kTagRUDChannelX4Mode, L"RUDChannelX4Mode"},
    {kTagRUDChannelTrigger, L"RUDChannelTrigger"},
    {kTagRUDChannelMatch0, L"RUDChannelMatch0"},
    {kTagRUDChannelMatch1, L"RUDChannelMatch1"},
    {kTagRUDChannelMatch2, L"RUDChannelMatch2"},
    {kTagRUDChannelMatch3, L"RUDChannelMatch3"},
    {kTagRUDChannelMatch4, L"RUDChannelMatch4"},
    {kTagRUDChannelMatch5, L"RUDChannelMatch5"},
    {kTagRUDChannelMatch6, L"RUDChannelMatch6"},
    {kTagRUDChannelMatch7, L"RUDChannelMatch7"},
    {kTagRUDChannelMatch8, L"RUDChannelMatch8"},
    {kTagRUDChannelMatch9, L"RUDChannelMatch9"},
    {kTagRUDChannelZeroDefault, L"RUDChannelZeroDefault"},
    {kTagRUDSensorSourceID, L"RUDSensorSourceID"},
    {kTagRUDSensorPhotogateUnitsMeters, L"RUDSensorPhotogateUnitsMeters"},
    {kTagRUDSensorPhotogateUnits, L"RUDSensorPhotogateUnits"},
    {kTagRUDSensorConversionIndex, L"RUDSensorConversionIndex"},
    {kTagRUDSensorOceanOpticsWavelength, L"RUDSensorOceanOpticsWavelength"},
    {kTagRUDSensorOceanOpticsWavelengthEnd, L"RUDSensorOceanOpticsWavelengthEnd"},
    {kTagRUDCalibration, L"RUDCalibration"},
    {kTagRUDCalibrationUnits, L"RUDCalibrationUnits"},
    {kTagRUDCalibrationPrettyUnits, L"RUDCalibrationPrettyUnits"},
    {kTagRUDCalibrationIDName, L"RUDCalibrationIDName"},
    {kTagRUDCalibrationUserName, L"RUDCalibrationUserName"},
    {kTagRUDCalibrationEquationType, L"RUDCalibrationEquationType"},
    {kTagRUDCalibrationIDValue, L"RUDCalibrationIDValue"},
    {kTagRUDCalibrationInterfaceOp, L"RUDCalibrationInterfaceOp"},
    {kTagRUDCalibrationCoefficients, L"RUDCalibrationCoefficients"},
    {kTagRUDCalibrationYMin, L"RUDCalibrationYMin"},
    {kTagRUDCalibrationYMax, L"RUDCalibrationYMax"},
    {kTagRUDCalibrationNumPlaces, L"RUDCalibrationNumPlaces"},
    {kTagRUDCalibrationDDSIndex, L"RUDCalibrationDDSIndex"},
    {kTagRUDCalibrationRangeDesc, L"RUDCalibrationRangeDesc"},
    {kTagRUDCalibrationColumnName, L"RUDCalibrationColumnName"},
    {kTagRUDCalibrationShortColumnName, L"RUDCalibrationShortColumnName"},
    {kTagRUDCalibrationExperimentType, L"RUDCalibrationExperimentType"},
    {kTagRUDCalibrationTrace, L"RUDCalibrationTrace"},
    {kTagRUDCalcColumnCalibration, L"RUDCalcColumnCalibration"},
    {kTagRUDCalcColumnName, L"RUDCalcColumnName"},
    {kTagRUDCalcColumnShortName, L"RUDCalcColumnShortName"},
    {kTagRUDCalcColumnUnits, L"RUDCalcColumnUnits"},
    {kTagRUDCalcColumnEquation, L"RUDCalcColumnEquation"},
    {kTagRUDCalcColumnYMin, L"RUDCalcColumnYMin"},
    {kTagRUDCalcColumnYMax, L"RUDCalcColumnYMax"},
    {kTagRUDCalcColumnTrace, L"RUDCalcColumnTrace"},
    {kTagRUDCalcColumnDecimalPlaces, L"RUDCalcColumnDecimalPlaces"},
    {kTagRUDCollection, L"RUDCollection"},
    {kTagRUDCollectionUserCollectMode, L"RUDCollectionUserCollectMode"},
    {kTagRUDCollectionDropCounterMode, L"RUDCollectionDropCounterMode"},
    {kTagRUDCollectionTimeUnit, L"RUDCollectionTimeUnit"},
    {kTagRUDCollectionSampleAtZero, L"RUDCollectionSampleAtZero"},
    {kTagRUDCollectionRepeat, L"RUDCollectionRepeat"},
    {kTagRUDCollectionEnhancedTiming, L"RUDCollectionEnhancedTiming"},
    {kTagRUDFastStart, L"RUDFastStart"},
    {kTagRUDCollectionDeltaT, L"RUDCollectionDeltaT"},
    {kTagRUDCollectionNumSamples, L"RUDCollectionNumSamples"},
    {kTagRUDCollectionMaxDuration, L"RUDCollectionMaxDuration"},
    {kTagRUDCollectionOversampling, L"RUDCollectionOversampling"},
    {kTagRUDCollectionNumEWEColumns, L"RUDCollectionNumEWEColumns"},
    {kTagRUDCollectionEWEColumnHeaders, L"RUDCollectionEWEColumnHeaders"},
    {kTagRUDCollectionSelectedEventTime, L"RUDCollectionSelectedEventTime"},
    {kTagRUDCollectionSelectedEventName, L"RUDCollectionSelectedEventName"},
    {kTagRUDCollectionSelectedEventShortName, L"RUDCollectionSelectedEventShortName"},
    {kTagRUDCollectionSelectedEventUnits, L"RUDCollectionSelectedEventUnits"},
    {kTagRUDCollectionEndDigitalAfterNum, L"RUDCollectionEndDigitalAfterNum"},
    {kTagRUDCollectionNumDigitalEvents, L"RUDCollectionNumDigitalEvents"},
    {kTagRUDCollectionTriggerEnabled, L"RUDCollectionTriggerEnabled"},
    {kTagRUDCollectionElutorStartTemp, L"RUDCollectionElutorStartTemp"},
    {kTagRUDCollectionElutorHoldTime, L"RUDCollectionElutorHoldTime"},
    {kTagRUDCollectionElutorRampRate, L"RUDCollectionElutorRampRate"},
    {kTagRUDCollectionElutorFinalTemp, L"RUDCollectionElutorFinalTemp"},
    {kTagRUDCollectionElutorFinalHoldTime, L"RUDCollectionElutorFinalHoldTime"},
    {kTagRUDCollectionElutorTotalLength, L"RUDCollectionElutorTotalLength"},
    {kTagRUDCollectionElutorPressure, L"RUDCollectionElutorPressure"},
    {kTagRUDTrigger, L"RUDTrigger"},
    {kTagRUDTriggerType, L"RUDTriggerType"},
    {kTagRUDTriggerValue, L"RUDTriggerValue"},
    {kTagRUDTriggerUseConstant, L"RUDTriggerUseConstant"},
    {kTagRUDTriggerConstant, L"RUDTriggerConstant"},
    {kTagRUDTriggerPreTriggerData, L"RUDTriggerPreTriggerData"},
    {kTagRUDTriggerChannelNumber, L"RUDTriggerChannelNumber"},
    {kTagRUDTriggerChannelIndex, L"RUDTriggerChannelIndex"},
    {kTagRUDTriggerUnits, L"RUDTriggerUnits"},
    {kTagRUDAnalogOutWaveForm, L"RUDAnalogOutWaveForm"},
    {kTagRUDAnalogOutFrequency, L"RUDAnalogOutFrequency"},
    {kTagRUDAnalogOutAmplitude, L"RUDAnalogOutAmplitude"},
    {kTagRUDAnalogOutCreateConstant, L"RUDAnalogOutCreateConstant"},
    {kTagRUDOceanOpticsDSF, L"RUDOceanOpticsDSF"},
    {kTagRUDOceanOpticsBoxcar, L"RUDOceanOpticsBoxcar"},
    {kTagRUDOceanOpticsAverage, L"RUDOceanOpticsAverage"},
    {kTagRUDOceanOpticsWavelengthRangeMin, L"RUDOceanOpticsWavelengthRangeMin"},
    {kTagRUDOceanOpticsWavelengthRangeMax, L"RUDOceanOpticsWavelengthRangeMax"},
    {kTagRUDSpectrometerWavelengthSampleMode, L"RUDSpectrometerWavelengthSampleMode"},
    {kTagGoogleMapsSettings, L"GoogleMapsSettings"},
    {kTagRUDGoogleMapsValueColumn, L"RUDGoogleMapsValueColumn"},
    {kTagRUDGoogleMapsMarkerOptions, L"RUDGoogleMapsMarkerOptions"},
    {kTagRUDGoogleMapsOpenAnnotations, L"RUDGoogleMapsOpenAnnotations"},
    {kTagGoogleMapsLatitudeColumnID, L"GoogleMapsLatitudeColumnID"},
    {kTagGoogleMapsLongitudeColumnID, L"GoogleMapsLongitudeColumnID"},
    {kTagGoogleMapsShowMarkers, L"GoogleMapsShowMarkers"},
    {kTagGoogleMapsMarkerOptions, L"GoogleMapsMarkerOptions"},
    {kTagGoogleMapsValueColumnID, L"GoogleMapsValueColumnID"},
    {kTagGoogleMapsOpenAnnotations, L"GoogleMapsOpenAnnotations"},
    {kTagGoogleMapsDrawLine, L"GoogleMapsDrawLine"},
    {kTagGoogleMapsDrawLineSingleColor, L"GoogleMapsDrawLineSingleColor"},
    {kTagGoogleMapsingleColor, L"GoogleMapsingleColor"},
    {kTagGoogleMapsDrawLineColumnID, L"GoogleMapsDrawLineColumnID"},
    {kTagGoogleMapsDrawLineAutoScale, L"GoogleMapsDrawLineAutoScale"},
    {kTagGoogleMapsDrawLineSmooth, L"GoogleMapsDrawLineSmooth"},
    {kTagGoogleMapsDrawLineMin, L"GoogleMapsDrawLineMin"},
    {kTagGoogleMapsDrawLineMax, L"GoogleMapsDrawLineMax"},
    {kTagRUDSerialNumber, L"RUDSerialNumber"},
    {kTagRUDRadiationInterval, L"RUDRadiationInterval"},
    {kTagRUDRadiationIntervalTimeUnit, L"RUDRadiationIntervalTimeUnit"},
    {kTagRUDStoreLatestMax, L"RUDStoreLatestMax"},
    {kTagMBLEWEAverageData, L"MBLEWEAverageData"},
    {kTagMBLSEAverageData, L"MBLSEAverageData"},
    {kTagRUDContinuous, L"RUDContinuous"},
    {kTagRUDPhotogateDistance, L"RUDPhotogateDistance"},
    {kTagRUDPhotogateDistanceIndex, L"RUDPhotogateDistanceIndex"},
    {kTagRUDPhotogateDistanceUnits, L"RUDPhotogateDistanceUnits"},
    {kTagMBLSWBSource, L"MBLSWBSource"},
    {kTagMBLSWBSourceChannel, L"MBLSWBSourceChannel"},
    {kTagMBLSWBSourceChannelIndex, L"MBLSWBSourceChannelIndex"},
    {kTagMBLSWBSourceID, L"MBLSWBSourceID"},
    {kTagMBLSWBImmediateActivation, L"MBLSWBImmediateActivation"},
    {kTagMBLSWBMBLSourceID, L"MBLSWBMBLSourceID"},
    {kTagMBLSWBLineStateExpression, L"MBLSWBLineStateExpression"},
    {kTagMBLSWBLineEnabled, L"MBLSWBLineEnabled"},
    {kTagMBLSWBTriggerExpressionOne, L"MBLSWBTriggerExpressionOne"},
    {kTagMBLSWBTriggerExpressionTwo, L"MBLSWBTriggerExpressionTwo"},
    {kTagMBLSWBBooleanOperator, L"MBLSWBBooleanOperator"},
    {kTagMBLSWBLineIndex, L"MBLSWBLineIndex"},
    {kTagMBLSWBColumnID, L"MBLSWBColumnID"},
    {kTagMBLSWBEqualityExpression, L"MBLSWBEqualityExpression"},
    {kTagMBLSWBUseConstant, L"MBLSWBUseConstant"},
    {kTagMBLSWBConstantName, L"MBLSWBConstantName"},
    {kTagMBLSWBValue, L"MBLSWBValue"},
    {kTagRUDColumnHeader, L"RUDColumnHeader"},
    {kTagRUDColumnHeaderName, L"RUDColumnHeaderName"},
    {kTagRUDColumnHeaderShortName, L"RUDColumnHeaderShortName"},
    {kTagRUDColumnHeaderUnits, L"RUDColumnHeaderUnits"},
    {kTagRUDBenchlinkSource, L"RUDBenchlinkSource"},
    {kTagRUDHopperSource, L"RUDHopperSource"},
    {kTagRUDElutorSource, L"RUDElutorSource"},
    {kTagMBLUSBDirectTempSource, L"MBLUSBDirectTempSource"},
    {kTagRUDMonocleSource, L"RUDMonocleSource"},
    {kTagRUDOhausScoutProSource, L"RUDOhausScoutProSource"},
    {kTagRUDOceanOpticsSource, L"RUDOceanOpticsSource"},
    {kTagMBLGPSGarminSource, L"MBLGPSGarminSource"},
    {kTagRUDStuntmanSource, L"RUDStuntmanSource"},
    {kTagRUDProbeboxSource, L"RUDProbeboxSource"},
    {kTagRUDTrekpadSource, L"RUDTrekpadSource"},
    {kTagRUDTrekpadMiniSource, L"RUDTrekpadMiniSource"},
    {kTagRUDTrekpadStreamSource, L"RUDTrekpadStreamSource"},
    {kTagRUDTrekpad2Source, L"RUDTrekpad2Source"},
    {kTagRUDWattsUpSource, L"RUDWattsUpSource"},
    {kTagRUDPortRef, L"RUDPortRef"},
    {kTagRUDBluetoothSmartSource, L"RUDBluetoothSmartSource"},
    {kTagRUDBenchlink_EnhancedTiming, L"RUDBenchlink_EnhancedTiming"},
    {kTagDataSet, L"DataSet"},
    {kTagDataColumn, L"DataColumn"},
    {kTagFunctionModel, L"FunctionModel"},
    {kTagDataSourceServer, L"DataSourceServer"},
    {kTagCalcColumnSource2, L"CalcColumnSource2"},
    {kTagCalcOutColumnID, L"CalcOutColumnID"},
    {kTagBulkSourceInIDs, L"BulkSourceInIDs"},
    {kTagBulkSourceOutIDs, L"BulkSourceOutIDs"},
    {kTagBulkSourceOutDataSetID, L"BulkSourceOutDataSetID"},
    {kTagHistogramSource, L"HistogramSource"},
    {kTagFFTSource, L"FFTSource"},
    {kTagCalcWantNANs, L"CalcWantNANs"},
    {kTagCalcEquation, L"CalcEquation"},
    {kTagCalcEquationEditable, L"CalcEquationEditable"},
    {kTagCalcFunction, L"CalcFunction"},
    {kTagCalcFunctionColumnArray, L"CalcFunctionColumnArray"},
    {kTagCalcFunctionCoefficientArray, L"CalcFunctionCoefficientArray"},
    {kTagCalcFunctionUserParameterArray, L"CalcFunctionUserParameterArray"},
    {kTagGaugeburgCalcEquation, L"GaugeburgCalcEquation"},
    {kTagTPCalcEquationDependentStores, L"TPCalcEquationDependentStores"},
    {kTagPage, L"Page"},
    {kTagVersion, L"Version"},
    {kTagApplicationBuildDateTime, L"ApplicationBuildDateTime"},
    {kTagCopyright, L"Copyright"},
    {kTagFileName, L"FileName"},
    {kTagFileIDString, L"FileIDString"},
    {kTagCurrentPageBounds, L"CurrentPageBounds"},
    {kTagCreatorOS, L"CreatorOS"},
    {kTagCreatorApp, L"CreatorApp"},
    {kTagAbsoluteVersion, L"AbsoluteVersion"},
    {kTagRadians, L"Radians"},
    {kTagNumSmoothingPoints, L"NumSmoothingPoints"},
    {kTagNumDerivativePoints, L"NumDerivativePoints"},
    {kTagShowZeroOnToolbar, L"ShowZeroOnToolbar"},
    {kTagShowDataMarkOnToolbar, L"ShowDataMarkOnToolbar"},
    {kTagShowGraphMatchOnToolbar, L"ShowGraphMatchOnToolbar"},
    {kTagGraphMatchUseConstant, L"GraphMatchUseConstant"},
    {kTagGraphMatchUseLinear, L"GraphMatchUseLinear"},
    {kTagGraphMatchUseQuadratic, L"GraphMatchUseQuadratic"},
    {kTagGraphMatchNumSections, L"GraphMatchNumSections"},
    {kTagStationery, L"Stationery"},
    {kTagCreationDateTime, L"CreationDateTime"},
    {kTagModifiedDateTime, L"ModifiedDateTime"},
    {kTagPageBounds, L"PageBounds"},
    {kTagScreenResolution, L"ScreenResolution"},
    {kTagCurrentPageIndex, L"CurrentPageIndex"},
    {kTagMathType, L"MathType"},
    {kTagAllowOptionsDialogs, L"AllowOptionsDialogs"},
    {kTagAllowAutoCurveFit, L"AllowAutoCurveFit"},
    {kTagSensorConflictEnabled, L"SensorConflictEnabled"},
    {kTagCustomCurveFit, L"CustomCurveFit"},
    {kTagCustomCurveFitDescription, L"CustomCurveFitDescription"},
    {kTagcharset, L"charset"},
    {kTagMathConstant, L"MathConstant"},
    {kTagMathConstantValue, L"MathConstantValue"},
    {kTagMathConstantNumPlaces, L"MathConstantNumPlaces"},
    {kTagMathConstantIncrement, L"MathConstantIncrement"},
    {kTagMathConstantEditable, L"MathConstantEditable"},
    {kTagMathConstantUnits, L"MathConstantUnits"},
    {kTagMathConstantName, L"MathConstantName"},
    {kTagUndoUnitConversion, L"UndoUnitConversion"},
    {kTagUndoCollectionAndSWBTrigger, L"UndoCollectionAndSWBTrigger"},
    {kTagReplayWindowPosition, L"ReplayWindowPosition"},
    {kTagReplayWindowSpeed, L"ReplayWindowSpeed"},
    {kTagReplayWindowRepeat, L"ReplayWindowRepeat"},
    {kTagPageTitle, L"PageTitle"},
    {kTagPageColor, L"PageColor"},
    {kTagPageDisplayPageInfo, L"PageDisplayPageInfo"},
    {kTagPagePageInfo, L"PagePageInfo"},
    {kTagPageGraphPaper, L"PageGraphPaper"},
    {kTagPageGraphPaperLineColor, L"PageGraphPaperLineColor"},
    {kTagPageGraphPaperLineSpacing, L"PageGraphPaperLineSpacing"},
    {kTagPageGraphCartesian, L"PageGraphCartesian"},
    {kTagPageGraphHistogram, L"PageGraphHistogram"},
    {kTagPageGraphFFT, L"PageGraphFFT"},
    {kTagPageOval, L"PageOval"},
    {kTagPageRectangle, L"PageRectangle"},
    {kTagPagePicture, L"PagePicture"},
    {kTagPageMovie, L"PageMovie"},
    {kTagPageMeter, L"PageMeter"},
    {kTagPageThermometer, L"PageThermometer"},
    {kTagPageGauge, L"PageGauge"},
    {kTagPageText, L"PageText"},
    {kTagPageTable, L"PageTable"},
    {kTagPageHelperLegend, L"PageHelperLegend"},
    {kTagPageHelperPhotoDistance, L"PageHelperPhotoDistance"},
    {kTagPageHelperDataIntegral, L"PageHelperDataIntegral"},
    {kTagPageHelperDataGCPeakIntegral, L"PageHelperDataGCPeakIntegral"},
    {kTagPageHelperGCPeakIntegralSummary, L"PageHelperGCPeakIntegralSummary"},
    {kTagPageHelperDataInterpCalc, L"PageHelperDataInterpCalc"},
    {kTagPageHelperPointsTangent, L"PageHelperPointsTangent"},
    {kTagPageHelperDataStatistics, L"PageHelperDataStatistics"},
    {kTagPageHelperDataCurveFit, L"PageHelperDataCurveFit"},
    {kTagPageHelperDataEventMarker, L"PageHelperDataEventMarker"},
    {kTagPageTextAnnotation, L"PageTextAnnotation"},
    {kTagPageArrowhead, L"PageArrowhead"},
    {kTagPageAnimatedMeter, L"PageAnimatedMeter"},
    {kTagPageConstant, L"PageConstant"},
    {kTagPageReplayWindowPosition, L"PageReplayWindowPosition"},
    {kTagID, L"ID"},
    {kTagBroadcastTo, L"BroadcastTo"},
    {kTagVisible, L"Visible"},
    {kTagBounds, L"Bounds"},
    {kTagSubordinateToID, L"SubordinateToID"},
    {kTagSubordinateOffset, L"SubordinateOffset"},
    {kTagBackgroundTransparent, L"BackgroundTransparent"},
    {kTagBackgroundColor, L"BackgroundColor"},
    {kTagAddNewData, L"AddNewData"},
    {kTagLocked, L"Locked"},
    {kTagAutoCreated, L"AutoCreated"},
    {kTagPageHelperInterpCalcValue, L"PageHelperInterpCalcValue"},
    {kTagPageHelperInterpCalcCurveFitHelperID, L"PageHelperInterpCalcCurveFitHelperID"},
    {kTagPageHelperInterpCalcXValue, L"PageHelperInterpCalcXValue"},
    {kTagPageHelperPhotoDistanceRatio0, L"PageHelperPhotoDistanceRatio0"},
    {kTagPageHelperPhotoDistanceRatio1, L"PageHelperPhotoDistanceRatio1"},
    {kTagPageHelperPhotoDistancePrecisionDecimal, L"PageHelperPhotoDistancePrecisionDecimal"},
    {kTagPageHelperPhotoDistancePrecision, L"PageHelperPhotoDistancePrecision"},
    {kTagEdgeThickness, L"EdgeThickness"},
    {kTagEdgeColor, L"EdgeColor"},
    {kTagContentColor, L"ContentColor"},
    {kTagContentTransparent, L"ContentTransparent"},
    {kTagQTAbsolutePath, L"QTAbsolutePath"},
    {kTagQTRelativePath, L"QTRelativePath"},
    {kTagQTDeinterlaceMovie, L"QTDeinterlaceMovie"},
    {kTagQTCorrectForAspectRatio, L"QTCorrectForAspectRatio"},
    {kTagQTMovieDataSet, L"QTMovieDataSet"},
    {kTagQTMovieTimeOffset, L"QTMovieTimeOffset"},
    {kTagQTMovieControlOffsets, L"QTMovieControlOffsets"},
    {kTagQTMovieReplaySpeed, L"QTMovieReplaySpeed"},
    {kTagQTMovieVAEnabled, L"QTMovieVAEnabled"},
    {kTagQTMovieCurrentMovieTime, L"QTMovieCurrentMovieTime"},
    {kTagQTMovieControllerVisible, L"QTMovieControllerVisible"},
    {kTagQTTopMovieControllerVisible, L"QTTopMovieControllerVisible"},
    {kTagQTTopMovieControllerVisible_3_5, L"QTTopMovieControllerVisible_3_5"},
    {kTagQTMovieOverrideRate, L"QTMovieOverrideRate"},
    {kTagVAMovieData, L"VAMovieData"},
    {kTagVAType, L"VAType"},
    {kTagVAMovieStartScalePoint, L"VAMovieStartScalePoint"},
    {kTagVAMovieEndScalePoint, L"VAMovieEndScalePoint"},
    {kTagVAMovieActualDistance, L"VAMovieActualDistance"},
    {kTagVAMoviePixelDistance, L"VAMoviePixelDistance"},
    {kTagVAMovieOrigin, L"VAMovieOrigin"},
    {kTagVAMovieDataSetID, L"VAMovieDataSetID"},
    {kTagVAMovieBaseColumnID, L"VAMovieBaseColumnID"},
    {kTagVAMovieIDXYPairs, L"VAMovieIDXYPairs"},
    {kTagVAMovieDataSetInfo, L"VAMovieDataSetInfo"},
    {kTagVAMovieGraphID, L"VAMovieGraphID"},
    {kTagVAMovieMode, L"VAMovieMode"},
    {kTagVAMovieState, L"VAMovieState"},
    {kTagVAMovieToggleTrails, L"VAMovieToggleTrails"},
    {kTagVAMovieShowScale, L"VAMovieShowScale"},
    {kTagVAMovieShowAxis, L"VAMovieShowAxis"},
    {kTagVAMovieScaleUnits, L"VAMovieScaleUnits"},
    {kTagVAMovieSynchWithMovieOffset, L"VAMovieSynchWithMovieOffset"},
    {kTagVAMovieOffsetTime, L"VAMovieOffsetTime"},
    {kTagVAMovieMultiplePointsPerFrame, L"VAMovieMultiplePointsPerFrame"},
    {kTagVAMovieRotationAngle, L"VAMovieRotationAngle"},
    {kTagVAMovieRotationAngleParamterName, L"VAMovieRotationAngleParamterName"},
    {kTagVAFrameAdvanceInterval, L"VAFrameAdvanceInterval"},
    {kTagVAFirstPointDefinesTimeZero, L"VAFirstPointDefinesTimeZero"},
    {kTagVAFirstPointOffsetSeconds, L"VAFirstPointOffsetSeconds"},
    {kTagVALinkage, L"VALinkage"},
    {kTagVALinkageResultPair, L"VALinkageResultPair"},
    {kTagVALinkageResultDerivativePair, L"VALinkageResultDerivativePair"},
    {kTagVALinkageName, L"VALinkageName"},
    {kTagVALinkageShortName, L"VALinkageShortName"},
    {kTagVALinkageType, L"VALinkageType"},
    {kTagVALinkageNumPlaces, L"VALinkageNumPlaces"},
    {kTagVALinkageUnits, L"VALinkageUnits"},
    {kTagVALinkageInputSeries, L"VALinkageInputSeries"},
    {kTagVALinkageInputSeriesPair, L"VALinkageInputSeriesPair"},
    {kTagVALinkageInputSeriesCoefficients, L"VALinkageInputSeriesCoefficients"},
    {kTagMeterColumnID, L"MeterColumnID"},
    {kTagMeterAudio, L"MeterAudio"},
    {kTagMeterDisplayBlackText, L"MeterDisplayBlackText"},
    {kTagMeterAlarmEnabled, L"MeterAlarmEnabled"},
    {kTagMeterAlarmAbove, L"MeterAlarmAbove"},
    {kTagMeterAlarmValue, L"MeterAlarmValue"},
    {kTagMeterAlertSound, L"MeterAlertSound"},
    {kTagMeterAxisMin, L"MeterAxisMin"},
    {kTagMeterAxisMax, L"MeterAxisMax"},
    {kTagMeterAutoscale, L"MeterAutoscale"},
    {kTagMeterLog, L"MeterLog"},
    {kTagMeterHideColumnName, L"MeterHideColumnName"},
    {kTagMeterSecondAxis, L"MeterSecondAxis"},
    {kTagMeterDisplayBitmapBackground, L"MeterDisplayBitmapBackground"},
    {kTagMeterUseShortName, L"MeterUseShortName"},
    {kTagAnimatedMeterTitle, L"AnimatedMeterTitle"},
    {kTagAnimatedMeterMin, L"AnimatedMeterMin"},
    {kTagAnimatedMeterMax, L"AnimatedMeterMax"},
    {kTagAnimatedMeterOrigin, L"AnimatedMeterOrigin"},
    {kTagAnimatedMeterShowNames, L"AnimatedMeterShowNames"},
    {kTagAnimatedMeterShowComponents, L"AnimatedMeterShowComponents"},
    {kTagAnimatedMeterShowXYValues, L"AnimatedMeterShowXYValues"},
    {kTagAnimatedMeterShowFootprints, L"AnimatedMeterShowFootprints"},
    {kTagAnimatedMeterPoint, L"AnimatedMeterPoint"},
    {kTagAnimatedMeterArrow, L"AnimatedMeterArrow"},
    {kTagAnimatedMeterComponents, L"AnimatedMeterComponents"},
    {kTagAnimatedMeterColor, L"AnimatedMeterColor"},
    {kTagAnimatedMeterName, L"AnimatedMeterName"},
    {kTagAnimatedMeterFixedXandY, L"AnimatedMeterFixedXandY"},
    {kTagAnimatedMeterXY, L"AnimatedMeterXY"},
    {kTagAnimatedMeterHidden, L"AnimatedMeterHidden"},
    {kTagAnimateMeterScaleFactor, L"AnimateMeterScaleFactor"},
    {kTagAnimateMeterLinkIDs, L"AnimateMeterLinkIDs"},
    {kTagAnimatedMeterLinkedMovieID, L"AnimatedMeterLinkedMovieID"},
    {kTagAnimatedMeterFootprintInterval, L"AnimatedMeterFootprintInterval"},
    {kTagAnimatedMeterTrace, L"AnimatedMeterTrace"},
    {kTagAnimatedMeterVMin, L"AnimatedMeterVMin"},
    {kTagAnimatedMeterVMax, L"AnimatedMeterVMax"},
    {kTagAnimatedMeterHMin, L"AnimatedMeterHMin"},
    {kTagAnimatedMeterHMax, L"AnimatedMeterHMax"},
    {kTagAnimatedMeterSymmetricSpace, L"AnimatedMeterSymmetricSpace"},
    {kTagAnimatedMeterShowAxes, L"AnimatedMeterShowAxes"},
    {kTagAnimatedMeterVectorDefined, L"AnimatedMeterVectorDefined"},
    {kTagAnimatedMeterAngle, L"AnimatedMeterAngle"},
    {kTagArrowAnchorPoint, L"ArrowAnchorPoint"},
    {kTagArrowMoveWithParent, L"ArrowMoveWithParent"},
    {kTagArrowRightYAxis, L"ArrowRightYAxis"},
    {kTagArrowPointerType, L"ArrowPointerType"},
    {kTagTextAnnotShowEdge, L"TextAnnotShowEdge"},
    {kTagConstantConstantName, L"ConstantConstantName"},
    {kTagConstantBackgroundColor, L"ConstantBackgroundColor"},
    {kTagConstantBitmapBackground, L"ConstantBitmapBackground"},
    {kTagDataSetName, L"DataSetName"},
    {kTagDataSetComments, L"DataSetComments"},
    {kTagDataSetPosition, L"DataSetPosition"},
    {kTagDataSetCreationTime, L"DataSetCreationTime"},
    {kTagDataSetSourceName, L"DataSetSourceName"},
    {kTagDataSetShowInDataBrowser, L"DataSetShowInDataBrowser"},
    {kTagDataSetHistogram, L"DataSetHistogram"},
    {kTagDataSetFFT, L"DataSetFFT"},
    {kTagDataSetLatest, L"DataSetLatest"},
    {kTagDataSetAutoCreated, L"DataSetAutoCreated"},
    {kTagDataSetStoredRun, L"DataSetStoredRun"},
    {kTagDataSetPrediction, L"DataSetPrediction"},
    {kTagDataSetVideoAnalysis, L"DataSetVideoAnalysis"},
    {kTagDataSetGraphMatch, L"DataSetGraphMatch"},
    {kTagDataObjectName, L"DataObjectName"},
    {kTagDataObjectColor, L"DataObjectColor"},
    {kTagDataObjectDataSource, L"DataObjectDataSource"},
    {kTagDataObjectShortName, L"DataObjectShortName"},
    {kTagDataObjectThickLines, L"DataObjectThickLines"},
    {kTagColumnUnits, L"ColumnUnits"},
    {kTagColumnCollectionTimeUnit, L"ColumnCollectionTimeUnit"},
    {kTagStartTime, L"StartTime"},
    {kTagTimeOfDayFormat, L"TimeOfDayFormat"},
    {kTagColumnProtected, L"ColumnProtected"},
    {kTagColumnUserEditable, L"ColumnUserEditable"},
    {kTagColumnTreatAsText, L"ColumnTreatAsText"},
    {kTagColumnDataType, L"ColumnDataType"},
    {kTagColumnType, L"ColumnType"},
    {kTagColumnPPStyle, L"ColumnPPStyle"},
    {kTagColumnPPSize, L"ColumnPPSize"},
    {kTagColumnDisplayPPInterval, L"ColumnDisplayPPInterval"},
    {kTagColumnDisplayPPIntervalAuto, L"ColumnDisplayPPIntervalAuto"},
    {kTagColumnDisplayPPFromColumn, L"ColumnDisplayPPFromColumn"},
    {kTagColumnDisplayPPColumnID, L"ColumnDisplayPPColumnID"},
    {kTagDataObjectPrecisionDecimal, L"DataObjectPrecisionDecimal"},
    {kTagDataObjectPrecision, L"DataObjectPrecision"},
    {kTagDataObjectAutomaticDecimal, L"DataObjectAutomaticDecimal"},
    {kTagKPWAutomaticPrecision, L"KPWAutomaticPrecision"},
    {kTagColumnUseErrorCalculations, L"ColumnUseErrorCalculations"},
    {kTagColumnErrorFixed, L"ColumnErrorFixed"},
    {kTagColumnErrorConstant, L"ColumnErrorConstant"},
    {kTagColumnErrorValue, L"ColumnErrorValue"},
    {kTagColumnErrorColumnID, L"ColumnErrorColumnID"},
    {kTagColumnCells, L"ColumnCells"},
    {kTagColumnUserCreated, L"ColumnUserCreated"},
    {kTagColumnAutoIDSensorColumn, L"ColumnAutoIDSensorColumn"},
    {kTagColumnSensorColumn, L"ColumnSensorColumn"},
    {kTagColumnAutoIDSensorInputColumn, L"ColumnAutoIDSensorInputColumn"},
    {kTagColumnSensorInputColumn, L"ColumnSensorInputColumn"},
    {kTagColumnAutoIDAllowUserDelete, L"ColumnAutoIDAllowUserDelete"},
    {kTagColumnAllowUserDelete, L"ColumnAllowUserDelete"},
    {kTagColumnAutoIDInstanceID, L"ColumnAutoIDInstanceID"},
    {kTagColumnMatchTag, L"ColumnMatchTag"},
    {kTagColumnStartCollectTime, L"ColumnStartCollectTime"},
    {kTagColumnGenerateValues, L"ColumnGenerateValues"},
    {kTagColumnGenerateType, L"ColumnGenerateType"},
    {kTagColumnStart, L"ColumnStart"},
    {kTagColumnEnd, L"ColumnEnd"},
    {kTagColumnIncrement, L"ColumnIncrement"},
    {kTagColumnNameStart, L"ColumnNameStart"},
    {kTagColumnNumber, L"ColumnNumber"},
    {kTagColumnShowLiveReadout, L"ColumnShowLiveReadout"},
    {kTagColumnForceScientific, L"ColumnForceScientific"},
    {kTagColumnLastDataCollectedMode, L"ColumnLastDataCollectedMode"},
    {kTagColumnGeoRole, L"ColumnGeoRole"},
    {kTagColumnGeoDisplay, L"ColumnGeoDisplay"},
    {kTagColumnGroupID, L"ColumnGroupID"},
    {kTagFont, L"Font"},
    {kTagSize, L"Size"},
    {kTagJustification, L"Justification"},
    {kTagVerticalJustification, L"VerticalJustification"},
    {kTagStyles, L"Styles"},
    {kTagFamily, L"Family"},
    {kTagColor, L"Color"},
    {kTagName, L"Name"},
    {kTagRotation, L"Rotation"},
    {kTagTextText, L"TextText"},
    {kTagTextTaggedText, L"TextTaggedText"},
    {kTagTextReadOnly, L"TextReadOnly"},
    {kTagTextMakeAllTextVisible, L"TextMakeAllTextVisible"},
    {kTagStyleRun, L"StyleRun"},
    {kTagStart, L"Start"},
    {kTagEnd, L"End"},
    {kTagTableColumn, L"TableColumn"},
    {kTagStartIndex, L"StartIndex"},
    {kTagDisplayBlackAndWhite, L"DisplayBlackAndWhite"},
    {kTagTableEditActive, L"TableEditActive"},
    {kTagGraphPlotBaseColumnID, L"GraphPlotBaseColumnID"},
    {kTagGraphPlotTraceIDPairs, L"GraphPlotTraceIDPairs"},
    {kTagGraphShowTraceErrorBars, L"GraphShowTraceErrorBars"},
    {kTagGraphShowBaseErrorBars, L"GraphShowBaseErrorBars"},
    {kTagGraphShowUncertaintyBoxes, L"GraphShowUncertaintyBoxes"},
    {kTagGraphShowPointProtectors, L"GraphShowPointProtectors"},
    {kTagGraphConnectLines, L"GraphConnectLines"},
    {kTagGraphBarGraph, L"GraphBarGraph"},
    {kTagGraphShowPoints, L"GraphShowPoints"},
    {kTagGraphInterpolate, L"GraphInterpolate"},
    {kTagGraphShowTangent, L"GraphShowTangent"},
    {kTagGraphShowCursorStatus, L"GraphShowCursorStatus"},
    {kTagGraphShowCursorDelta, L"GraphShowCursorDelta"},
    {kTagGraphShowLegend, L"GraphShowLegend"},
    {kTagGraphTitle, L"GraphTitle"},
    {kTagGraphTitleColor, L"GraphTitleColor"},
    {kTagGraphMajorTickStyle, L"GraphMajorTickStyle"},
    {kTagGraphMajorTickColor, L"GraphMajorTickColor"},
    {kTagGraphMinorTickStyle, L"GraphMinorTickStyle"},
    {kTagGraphMinorTickColor, L"GraphMinorTickColor"},
    {kTagGraphDegrees, L"GraphDegrees"},
    {kTagSelectedRegion, L"SelectedRegion"},
    {kTagSelectedRegionFrom, L"SelectedRegionFrom"},
    {kTagSelectedRegionTo, L"SelectedRegionTo"},
    {kTagGraphPlotXLabel, L"GraphPlotXLabel"},
    {kTagGraphPlotYLabel, L"GraphPlotYLabel"},
    {kTagGraphPlotXAutoscale, L"GraphPlotXAutoscale"},
    {kTagGraphPlotYAutoscale, L"GraphPlotYAutoscale"},
    {kTagGraphPlotDoubleYAutoscale, L"GraphPlotDoubleYAutoscale"},
    {kTagGraphPlotXAutoscaleOnFirstData, L"GraphPlotXAutoscaleOnFirstData"},
    {kTagGraphPlotYAutoscaleOnFirstData, L"GraphPlotYAutoscaleOnFirstData"},
    {kTagGraphPlotDoubleYAutoscaleOnFirstData, L"GraphPlotDoubleYAutoscaleOnFirstData"},
    {kTagGraphPlotXAutoscaleHint, L"GraphPlotXAutoscaleHint"},
    {kTagGraphPlotYAutoscaleHint, L"GraphPlotYAutoscaleHint"},
    {kTagGraphPlotDoubleYAutoscaleHint, L"GraphPlotDoubleYAutoscaleHint"},
    {kTagGraphPlotXMin, L"GraphPlotXMin"},
    {kTagGraphPlotXMax, L"GraphPlotXMax"},
    {kTagGraphPlotXTicksRotatedAngle, L"GraphPlotXTicksRotatedAngle"},
    {kTagShowAllValuesAsMajorTicks, L"ShowAllValuesAsMajorTicks"},
    {kTagLogXAxis, L"LogXAxis"},
    {kTagLogYAxis, L"LogYAxis"},
    {kTagLogRightYAxis, L"LogRightYAxis"},
    {kTagGraphPlotYMin, L"GraphPlotYMin"},
    {kTagGraphPlotYMax, L"GraphPlotYMax"},
    {kTagGraphPlotDefaultXMin, L"GraphPlotDefaultXMin"},
    {kTagGraphPlotDefaultXMax, L"GraphPlotDefaultXMax"},
    {kTagGraphPlotDefaultYMin, L"GraphPlotDefaultYMin"},
    {kTagGraphPlotDefaultYMax, L"GraphPlotDefaultYMax"},
    {kTagGraphLinkedIDs, L"GraphLinkedIDs"},
    {kTagYLinkedIDs, L"YLinkedIDs"},
    {kTagGraphDrawRainbow, L"GraphDrawRainbow"},
    {kTagAudioTraceIDs, L"AudioTraceIDs"},
    {kTagGraphPlotDoubleTraceIDs, L"GraphPlotDoubleTraceIDs"},
    {kTagGraphPlotDoubleYAxis, L"GraphPlotDoubleYAxis"},
    {kTagGraphPlotDoubleYLabel, L"GraphPlotDoubleYLabel"},
    {kTagGraphPlotDoubleYMin, L"GraphPlotDoubleYMin"},
    {kTagGraphPlotDoubleYMax, L"GraphPlotDoubleYMax"},
    {kTagBinGraphDataSource, L"BinGraphDataSource"},
    {kTagBinGraphBinSize, L"BinGraphBinSize"},
    {kTagBinGraphBinDivide, L"BinGraphBinDivide"},
    {kTagBinGraphStackColumns, L"BinGraphStackColumns"},
    {kTagGraphPlotCartesian, L"GraphPlotCartesian"},
    {kTagGraphPlotHistogram, L"GraphPlotHistogram"},
    {kTagGraphPlotFFT, L"GraphPlotFFT"},
    {kTagFFTShowPeakFrequency, L"FFTShowPeakFrequency"},
    {kTagFFTHighPassFilter, L"FFTHighPassFilter"},
    {kTagFFTWindow, L"FFTWindow"},
    {kTagFFTBaseColumnName, L"FFTBaseColumnName"},
    {kTagGUIHelperRangeMin, L"GUIHelperRangeMin"},
    {kTagGUIHelperRangeMax, L"GUIHelperRangeMax"},
    {kTagGUIHelperTraceColumnID, L"GUIHelperTraceColumnID"},
    {kTagGUIHelperBaseColumnID, L"GUIHelperBaseColumnID"},
    {kTagGUIHelperPrecision, L"GUIHelperPrecision"},
    {kTagGUIHelperPrecisionDecimal, L"GUIHelperPrecisionDecimal"},
    {kTagGUIHelperMinimized, L"GUIHelperMinimized"},
    {kTagGUIHelperUseEntireRange, L"GUIHelperUseEntireRange"},
    {kTagGUIHelperUnderlyingHistogramFFTColumnID, L"GUIHelperUnderlyingHistogramFFTColumnID"},
    {kTagCurveFitFunctionID, L"CurveFitFunctionID"},
    {kTagCurveFitColumnID, L"CurveFitColumnID"},
    {kTagCurveFitError, L"CurveFitError"},
    {kTagCurveFitMethod, L"CurveFitMethod"},
    {kTagCurveFitStdDevSlope, L"CurveFitStdDevSlope"},
    {kTagCurveFitStdDevYIntercept, L"CurveFitStdDevYIntercept"},
    {kTagCurveFitUncertainty, L"CurveFitUncertainty"},
    {kTagManualCurveFitIncrements, L"ManualCurveFitIncrements"},
    {kTagManualCurveFitShowRMSE, L"ManualCurveFitShowRMSE"},
    {kTagManualCurveFitWeightColumnId, L"ManualCurveFitWeightColumnId"},
    {kTagCurveFitCorrelation, L"CurveFitCorrelation"},
    {kTagGCPeakIntegralCompoundName, L"GCPeakIntegralCompoundName"},
    {kTagGCPeakIntegralPeakNumber, L"GCPeakIntegralPeakNumber"},
    {kTagGCPeakIntegralGroupLeftmostID, L"GCPeakIntegralGroupLeftmostID"},
    {kTagGCPeakIntegralGroupRightmostID, L"GCPeakIntegralGroupRightmostID"},
    {kTagGCPeakIntegralBaselineSlope, L"GCPeakIntegralBaselineSlope"},
    {kTagGCPeakIntegralBaselineIntercept, L"GCPeakIntegralBaselineIntercept"},
    {kTagGCPeakIntegralUserPositioned, L"GCPeakIntegralUserPositioned"},
    {kTagMetadata, L"Metadata"},
    {kTagDataMark, L"DataMark"},
    {kTagDataMarkElement, L"DataMarkElement"},
    {kTagDataTag, L"DataTag"},
    {kTagDataTagElement, L"DataTagElement"},
    {kTagElementKey, L"ElementKey"},
    {kTagElementText, L"ElementText"},
    {kTagElementRowIndex, L"ElementRowIndex"},
    {kTagElementColumnID, L"ElementColumnID"},
    {kTagElementColumnInfo, L"ElementColumnInfo"},
    {kTagEventMarkerShowXValue, L"EventMarkerShowXValue"},
    {kTagEventMarkerShowYValue, L"EventMarkerShowYValue"},
    {kTagGCPeakIntegralSummaryPeakIDs, L"GCPeakIntegralSummaryPeakIDs"},
    {kTagFunctionModelLinear, L"FunctionModelLinear"},
    {kTagFunctionModelType, L"FunctionModelType"},
    {kTagFunctionCoefficientArray, L"FunctionCoefficientArray"},
    {kTagFunctionCoefficientUncertaintyArray, L"FunctionCoefficientUncertaintyArray"},
    {kTagFunctionModelPower, L"FunctionModelPower"},
    {kTagFunctionModelDegree, L"FunctionModelDegree"},
    {kTagFunctionModelInvalidDataFlags, L"FunctionModelInvalidDataFlags"},
    {kTagFunctionModelString, L"FunctionModelString"},
    {kTagFunctionModelParameterNames, L"FunctionModelParameterNames"},
    {kTagFunctionModelTimeOffset, L"FunctionModelTimeOffset"},
    {kTagFunctionModelTimeOffsetValue, L"FunctionModelTimeOffsetValue"},
    {kTagCalcColumnSource, L"CalcColumnSource"},
    {kTagFilterPipeFitterType, L"FilterPipeFitterType"},
    {kTagDataPipe, L"DataPipe"},
    {kTagCalcExpression, L"CalcExpression"},
    {kTagFilterOutputDataSetID, L"FilterOutputDataSetID"},
    {kTagPageGroup, L"PageGroup"},
    {kTagGraphPlotHistogramBinLabel, L"GraphPlotHistogramBinLabel"},
    {kTagGraphPlotHistogramCountsLabel, L"GraphPlotHistogramCountsLabel"},
    {kTagGraphPlotHistogramBinSize, L"GraphPlotHistogramBinSize"},
    {kTagGraphPlotHistogramBinDivide, L"GraphPlotHistogramBinDivide"},
    {kTagGraphPlotHistogramStackColumns, L"GraphPlotHistogramStackColumns"},
    {kTagGraphPlotHistogramBinAxisAutoscale, L"GraphPlotHistogramBinAxisAutoscale"},
    {kTagGraphPlotHistogramBinAxisMin, L"GraphPlotHistogramBinAxisMin"},
    {kTagGraphPlotHistogramBinAxisMax, L"GraphPlotHistogramBinAxisMax"},
    {kTagGraphPlotHistogramCountsAxisAutoscale, L"GraphPlotHistogramCountsAxisAutoscale"},
    {kTagGraphPlotHistogramCountsAxisMin, L"GraphPlotHistogramCountsAxisMin"},
    {kTagGraphPlotHistogramCountsAxisMax, L"GraphPlotHistogramCountsAxisMax"},
    {kTagGraphPlotHistogramGraphDataSource, L"GraphPlotHistogramGraphDataSource"},
    {kTagUndoSelectedObjects, L"UndoSelectedObjects"},
    {kTagBLEType, L"BLEType"},
    {kTagBLELinkAutoID, L"BLELinkAutoID"},
    {kTagXMLDeclaration, L"?xml version=\"1.0\" encoding=\"UTF-8\"?"},
    {kTagKPWGraphAnnotationPlotX, L"KPWGraphAnnotationPlotX"},
    {kTagKPWGraphAnnotationPlotY, L"KPWGraphAnnotationPlotY"},
    {kTagKPWGraphPointX, L"KPWGraphPointX"},
    {kTagKPWGraphPointY, L"KPWGraphPointY"},
    {kTagKPWGraphPoint, L"KPWGraphPoint"},
};
// A row missing or left over against kNumTagTypes stops the build.
static_assert(sizeof(kTagNames) / sizeof(kTagNames[0]) == kNumTagTypes);

// Checks during compilation that row k holds tag number k. Together with the size check this gives
// each number from 0 to kNumTagTypes - 1 exactly one row, so InitTagTypes fills the whole of
// sTagTypes.
constexpr bool AreTagNamesInNumberOrder()
{
    for (int32_t k = 0; k < kNumTagTypes; ++k)
    {
        if (kTagNames[k].m_eTag != k)
        {
            return false;
        }
    }
    return true;
}
static_assert(AreTagNamesInNumberOrder());

// Name to number; filled with the table, so that nothing matches before start-up filled it.
std::unordered_map<cppstring, ETagType>& TagNumbersByName()
{
    // A local static is built on the first call, so the map exists whenever it is asked for,
    // whatever the order in which the program's other static objects are built.
    static std::unordered_map<cppstring, ETagType> map;
    return map;
}

// Data-source elements of other programs' documents; compiled on first use.
const std::wregex& UnknownRUDSourceRegex()
{
    // Used with a search, so the pattern may match anywhere in a name: RUDFooSource fits, and so
    // does RUDSource, since the middle part may match nothing.
    static const std::wregex sUnknownRUDSourceRegex(L"RUD.*Source", std::regex_constants::ECMAScript);
    return sUnknownRUDSourceRegex;
}

void WriteIndentation(std::wostream* pOut)
{
    // Two spaces a level: at nTab 3 a line starts with six spaces. At zero or below nothing is
    // written.
    for (int32_t i = 0; i < GFileIO::nTab; ++i)
    {
        *pOut << L"  ";
    }
}

uint32_t ClampToUInt32(uint64_t nValue)
{
    // Takes the limit rather than cutting off the high bits: 4294967297 becomes 4294967295, where
    // a plain cast would give 1.
    return nValue > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                         : static_cast<uint32_t>(nValue);
}
} // namespace

// Fills both directions from the one table: sTagTypes for writing, the map for reading. Running it
// again stores the same values over the old ones.
void GFileIO::InitTagTypes()
{
    auto& numbers = TagNumbersByName();
    for (const STagName& entry : kTagNames)
    {
        sTagTypes[entry.m_eTag] = entry.m_pName;
        // If two rows had the same name, the later number would win in reading, while both would
        // still be written under that name.
        numbers.insert_or_assign(cppstring(entry.m_pName), entry.m_eTag);
    }
    // A slot left empty would later be written as a tag without a name, so each one is tested
    // here, before any document is handled.
    for (int32_t k = 0; k < kNumTagTypes; ++k)
    {
        GUtils::AssertPreamble(!sTagTypes[k].empty(), kSourceFile, "GFileIO::InitTagTypes", __LINE__, L"");
    }
}

// The flag character is tested before the table, so an end tag gives kTagReadEndTag whatever its
// name. When the call comes from LookUpCurrentTag, the name itself stays in m_sCurrentTagName,
// flag included.
ETagType GFileIO::TagTypeFromName(const cppstring& sName)
{
    if (!sName.empty() && sName[0] == cEndTagFlagChar)
    {
        return kTagReadEndTag;
    }
    const auto& numbers = TagNumbersByName();
    // Names match exactly, case included. The table answers before the pattern in
    // ResolveUnknownTag does, so a listed source such as RUDWattsUpSource keeps its own number.
    auto it = numbers.find(sName);
    if (it != numbers.end())
    {
        return it->second;
    }
    return ResolveUnknownTag(sName);
}

ETagType GFileIO::ResolveUnknownTag(const cppstring& sName)
{
    // A data-source name that the table lacks gets the number kTagRUDTrekpadSource: RUDFooSource
    // takes this way, while Foo gives kTagReadUnknown.
    if (std::regex_search(sName, UnknownRUDSourceRegex()))
    {
        return kTagRUDTrekpadSource;
    }
    return kTagReadUnknown;
}

// With bNewLine the tag opens a container: the line ends, and what follows is one level deeper.
// Without it the value is expected on the same line and the level stays, so the matching
// WriteEndTag must be called with bIndent false.
void GFileIO::WriteStartTag(std::wostream* pOut, ETagType eTag, bool bNewLine)
{
    GUtils::AssertPreamble(pOut != nullptr, kSourceFile, "GFileIO::WriteStartTag", __LINE__, L"null stream");
    WriteIndentation(pOut);
    *pOut << sStartTagBegin << sTagTypes[eTag] << sTagEnd;
    if (bNewLine)
    {
        *pOut << pOut->widen('\n');
        pOut->flush();
        // Raised after the tag's own line is written, so that the tag stands at its parent's depth
        // and its children one deeper.
        ++nTab;
    }
}

void GFileIO::WriteEndTag(std::wostream* pOut, ETagType eTag, bool bIndent)
{
    GUtils::AssertPreamble(pOut != nullptr, kSourceFile, "GFileIO::WriteEndTag", __LINE__, L"null stream");
    if (bIndent)
    {
        // Lowered before the indentation is written, which puts the end tag under its start tag. A
        // container opened at level 1 is indented by two spaces, its children by four, and its end
        // tag by two again.
        --nTab;
        WriteIndentation(pOut);
    }
    *pOut << sEndTagBegin << sTagTypes[eTag] << sTagEnd << pOut->widen('\n');
    // Both tag writers flush when they end a line, so the finished lines have been passed on even
    // if writing stops later.
    pOut->flush();
}

void GFileIO::WriteTextValue(std::wostream* pOut, const cppstring& sValue)
{
    // A value holding "<" or its own end tag would cut the element short; the escapes keep the text
    // free of markup, and a value without special characters goes out unchanged.
    *pOut << EscapeTextValue(sValue);
}

cppstring GFileIO::EscapeTextValue(const cppstring& sValue)
{
    // The counterpart of DecodeTextValue, which turns the escapes back when the value is read.
    return GTextUtils::ReplaceCharactersWithCharacterEscapes(sValue, true);
}

cppstring GFileIO::MakeWellFormedStartTag(ETagType eTag)
{
    // Gives the bare tag text, without the indentation, line end and change of level that
    // WriteStartTag adds.
    return sStartTagBegin + sTagTypes[eTag] + sTagEnd;
}

cppstring GFileIO::MakeWellFormedEndTag(ETagType eTag)
{
    return sEndTagBegin + sTagTypes[eTag] + sTagEnd;
}

SStartAndEndTag GFileIO::MakeStartAndEndTag(ETagType eTag)
{
    // Both halves come from one tag number, so their names agree.
    return SStartAndEndTag{MakeWellFormedStartTag(eTag), MakeWellFormedEndTag(eTag)};
}

cppstring GFileIO::ConvertSColorToString(const SColor& color)
{
    std::wostringstream out;
    // The text form is that of SColor's stream operator, and ConvertStringToSColor reads it back
    // with the opposite one, so the two operators must change together.
    out << color;
    return cppstring(out.str());
}

SColor GFileIO::ConvertStringToSColor(const cppstring& sText)
{
    // Extraction needs a colour to write into. Whether it succeeded is not reported: text that
    // cannot be parsed still yields a colour.
    SColor color(0, 0, 0, 0xFFFF, EColor(0));
    std::wistringstream in(sText);
    in >> color;
    return color;
}

// m_pInIos and m_pInStream are the same stream, so state bits set through one are seen through the
// other. The stream is not owned here and must outlive the reading.
GFileIO::GFileIO(std::wistream* pInStream, uint64_t nExpectedSize, const cppstring& sFileName)
    : m_pInStream(pInStream), m_nExpectedSize(nExpectedSize), m_pInIos(pInStream)
{
    // Starting a reader resets the level that writing shares. A GFileIO made between a container's
    // start and end tag would leave the end tag to lower it from 0 to -1, and the lines after it
    // would lose their indentation.
    nTab = 0;
    // A progress monitor is made just for text expected to be longer than the threshold. Without
    // one, CharsUntilProgressUpdate sets no limit on the runs taken from the buffer.
    if (nExpectedSize > kProgressThreshold)
    {
        // Kept so that the destructor gives the monitor back to the host that made it.
        m_pProgressHost = &GHostServices::Get();
        m_pProgressMonitor = m_pProgressHost->CreateProgressMonitor(
            GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_FILE_OPEN"),
                                      QBXResourceStrings::StringValueForKey(L"IDSX_FILE_OPEN_SUB"),
                                      sFileName),
            ClampToUInt32(nExpectedSize));
    }
}

GFileIO::GFileIO()
{
    // Writing starts at the left margin.
    nTab = 0;
}

GFileIO::~GFileIO()
{
    // m_pProgressHost is set in the same branch as the monitor, so it is there whenever the
    // monitor is not null.
    if (m_pProgressMonitor != nullptr)
        m_pProgressHost->DestroyProgressMonitor(m_pProgressMonitor);
}

namespace
{
using WideTraits = std::char_traits<wchar_t>;
// What begins a character escape ("&#60;").
constexpr wchar_t kEscapeStartChar = L'&';

// The get area of any wide stream buffer, so that runs of text are taken in one step rather than one
// character at a time. The members are the buffer's own protected ones, reached through a derived name.
struct StGetArea : std::wstreambuf
{
    // The member is named through StGetArea, which grants access, but the pointer's type belongs
    // to std::wstreambuf, because gptr is declared there. It can therefore be called on a buffer
    // of any derived class, with no cast of the object.
    static wchar_t* Next(std::wstreambuf* pBuf) { return (pBuf->*&StGetArea::gptr)(); }
    // One past the last buffered character. When Next equals End nothing is buffered, and sgetc or
    // sbumpc must be called to fetch more.
    static wchar_t* End(std::wstreambuf* pBuf) { return (pBuf->*&StGetArea::egptr)(); }
    // gbump checks no bounds, so n may be at most End minus Next, and it must fit an int.
    static void Advance(std::wstreambuf* pBuf, size_t n) { (pBuf->*&StGetArea::gbump)(static_cast<int>(n)); }
};

// The runs between tags are short, so these look at four characters a step inline rather than call a
// library search.
#if defined(__SSE2__)
static_assert(sizeof(wchar_t) == 4, "four characters to a vector");
// The unaligned load is needed because a text can start at any character of a buffer. Sixteen
// bytes are read, so four characters must remain at p.
inline __m128i LoadFour(const wchar_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// One bit per byte, sixteen in all. A character takes four bytes, so an equal one sets four
// neighbouring bits: a match in the third character gives 0x0F00, and four matches give 0xFFFF.
inline int MaskOf(__m128i vEqual)
{
    return _mm_movemask_epi8(vEqual);
}
#endif

// The first c in [pNext, pEnd), or pEnd.
inline const wchar_t* FindChar(const wchar_t* pNext, const wchar_t* pEnd, wchar_t c)
{
#if defined(__SSE2__)
    const __m128i vC = _mm_set1_epi32(c);
    // Stops with fewer than four characters left, so that no load reaches past pEnd; up to three
    // then go to the plain loop below. An empty range falls through both loops and returns pEnd.
    while (pEnd - pNext >= 4)
    {
        const int nMask = MaskOf(_mm_cmpeq_epi32(LoadFour(pNext), vC));
        // The lowest set bit marks the first match, and four bits stand for one character.
        // Searching "ab<c" for "<" gives the mask 0x0F00, whose eight trailing zeros shifted right
        // by 2 give 2, the index of the "<". A mask of 0 has no lowest bit, hence the test.
        if (nMask != 0)
            return pNext + (__builtin_ctz(static_cast<unsigned>(nMask)) >> 2);
        pNext += 4;
    }
#endif
    // Finishes the tail, or does the whole range where SSE2 is not available.
    while (pNext != pEnd && *pNext != c)
        ++pNext;
    return pNext;
}

// The first c1 or c2 in [pNext, pEnd), or pEnd.
inline const wchar_t* FindEitherChar(const wchar_t* pNext, const wchar_t* pEnd, wchar_t c1, wchar_t c2)
{
#if defined(__SSE2__)
    const __m128i vC1 = _mm_set1_epi32(c1);
    const __m128i vC2 = _mm_set1_epi32(c2);
    while (pEnd - pNext >= 4)
    {
        const __m128i v = LoadFour(pNext);
        // Joining the two comparisons keeps the order of the text, so whichever character comes
        // first wins. For "x&y<" the mask is 0xF0F0, its four trailing zeros give index 1, and the
        // "&" is returned.
        const int nMask = MaskOf(_mm_or_si128(_mm_cmpeq_epi32(v, vC1), _mm_cmpeq_epi32(v, vC2)));
        if (nMask != 0)
            return pNext + (__builtin_ctz(static_cast<unsigned>(nMask)) >> 2);
        pNext += 4;
    }
#endif
    while (pNext != pEnd && *pNext != c1 && *pNext != c2)
        ++pNext;
    return pNext;
}

// Whether the characters at pText are those of sName followed by ">". The caller makes sure that many
// characters are there.
inline bool IsNameThenTagEnd(const wchar_t* pText, const cppstring& sName)
{
    const size_t n = sName.size();
    const wchar_t* pName = sName.data();
    size_t i = 0;
#if defined(__SSE2__)
    // For a name of ten characters this compares 0 to 3 and 4 to 7, and the plain loop below the
    // last two.
    for (; n - i >= 4; i += 4)
    {
        // All sixteen bits must be set; a clear one means that a character differs.
        if (MaskOf(_mm_cmpeq_epi32(LoadFour(pText + i), LoadFour(pName + i))) != 0xFFFF)
            return false;
    }
#endif
    for (; i < n; ++i)
    {
        if (pText[i] != pName[i])
            return false;
    }
    // Without this test a name would match the start of a longer one: Column would fit
    // ColumnUnits, where the character at index 6 is a "U" and not the ">". It reads pText[n], so
    // the caller must have one character more than the name has.
    return pText[n] == GFileIO::cEndTagChar;
}
} // namespace

// One character from the stream, as the stream's get would take it: false, with the stream failed, when
// there is none.
__attribute__((always_inline)) inline bool GFileIO::TakeChar(wchar_t& c)
{
    // Leaves m_nCharsRead alone; the callers count what they take.
    std::wistream& in = *m_pInStream;
    if (!in.good()) // a stream without a buffer is never good
    {
        in.setstate(std::ios_base::failbit);
        return false;
    }
    std::wstreambuf* pBuf = in.rdbuf();
    const wchar_t* pNext = StGetArea::Next(pBuf);
    if (pNext != StGetArea::End(pBuf))
    {
        c = *pNext;
        StGetArea::Advance(pBuf, 1);
        return true;
    }
    // The get area is empty here, so sbumpc makes the buffer fetch more and takes the first
    // character of it.
    const auto n = pBuf->sbumpc();
    if (WideTraits::eq_int_type(n, WideTraits::eof()))
    {
        // Both bits, as get sets them: eofbit for the end, failbit because no character was
        // delivered.
        in.setstate(std::ios_base::eofbit | std::ios_base::failbit);
        return false;
    }
    c = WideTraits::to_char_type(n);
    return true;
}

// The next character without taking it; the end-of-file value at the end, as the stream's peek.
WideTraits::int_type GFileIO::PeekChar()
{
    std::wistream& in = *m_pInStream;
    if (!in.good())
        return WideTraits::eof();
    const auto n = in.rdbuf()->sgetc();
    // eofbit alone, since no character was to be taken. The stream is no longer good after this,
    // so the next TakeRunUntil or TakeChar fails without reading.
    if (WideTraits::eq_int_type(n, WideTraits::eof()))
        in.setstate(std::ios_base::eofbit);
    return n;
}

// Takes what comes before cStop and leaves cStop itself as the next character, for the caller to
// take and count. With a null pAppendTo the text is skipped. On false the stream ended first; what
// was taken up to there has been counted and, if asked for, appended.
bool GFileIO::TakeRunUntil(wchar_t cStop, cppstring* pAppendTo)
{
    std::wistream& in = *m_pInStream;
    std::wstreambuf* pBuf = in.rdbuf();
    while (in.good())
    {
        const wchar_t* pNext = StGetArea::Next(pBuf);
        const wchar_t* pEnd = StGetArea::End(pBuf);
        if (pNext == pEnd)
        {
            // sgetc refills an empty buffer without taking a character. The refill moves the get
            // area, so the loop goes round to fetch both pointers again; it relies on sgetc
            // leaving characters there.
            if (WideTraits::eq_int_type(pBuf->sgetc(), WideTraits::eof()))
                break;
            continue;
        }
        // If cStop is not in the buffer, pStop is pEnd: the whole rest is taken as one piece and
        // the loop goes on with the next filling, so a run may span several.
        const wchar_t* pStop = FindChar(pNext, pEnd, cStop);
        const size_t nRun = static_cast<size_t>(pStop - pNext);
        if (pAppendTo)
            pAppendTo->append(pNext, nRun);
        StGetArea::Advance(pBuf, nRun);
        m_nCharsRead += nRun;
        if (pStop != pEnd)
            return true;
    }
    // Reached at the end of the stream and also when it was not good to begin with, so a result of
    // false goes together with a failed stream.
    in.setstate(std::ios_base::eofbit | std::ios_base::failbit);
    return false;
}

// Skips text up to the next tag, start or end, takes it through its ">" and returns its number.
// The name stays in m_sCurrentTagName, where GetTagContent finds it to recognise the end tag.
ETagType GFileIO::GetNextTag()
{
    if (m_pInStream == nullptr)
        GUtils::AssertPreamble(false, kSourceFile, "GFileIO::GetNextTag", __LINE__, L"null stream");
    // Most tags lie whole within the stream buffer's characters.
    if (TakeTagFromBuffer())
        return LookUpCurrentTag();
    // The attempt above takes nothing when it fails, so the general way starts from the same
    // character.
    return TakeTag();
}

// Remembers the last name looked up together with its number, so a run of equal tags costs one
// table search. m_bCurrentIsLastName says that the two names are already known to be equal and
// need no comparison.
ETagType GFileIO::LookUpCurrentTag()
{
    // Documents repeat the same element many times in a row.
    if (!m_bCurrentIsLastName && m_sCurrentTagName != m_sLastTagName)
    {
        // Number and name must change together, or a later hit on the name would return another
        // tag's number.
        m_eLastTag = TagTypeFromName(m_sCurrentTagName);
        m_sLastTagName = m_sCurrentTagName;
    }
    // Holds on each way to this line: the flag was set, the names compared equal, or the name was
    // just copied.
    m_bCurrentIsLastName = true;
    // Counted by occurrence and not by name: three unknown tags of one name in a row are resolved
    // once and count as three.
    if (m_eLastTag == kTagReadUnknown)
        ++m_nUnknownTagCount;
    return m_eLastTag;
}

void GFileIO::TakeFromBuffer(std::wstreambuf* pBuf, size_t nChars)
{
    // Position and count move together, as the point where the next progress update is due is
    // worked out from m_nCharsRead.
    StGetArea::Advance(pBuf, nChars);
    m_nCharsRead += nChars;
}

// Reads a tag that lies whole in the buffered characters. The position is moved after the closing
// ">" has been found and not before, so on false neither it nor m_sCurrentTagName has changed.
bool GFileIO::TakeTagFromBuffer()
{
    if (!m_pInIos->good())
        return false;
    std::wstreambuf* pBuf = m_pInIos->rdbuf();
    const wchar_t* const pStart = StGetArea::Next(pBuf);
    const wchar_t* const pEnd = StGetArea::End(pBuf);
    const wchar_t* pOpen = pStart;
    for (;;)
    {
        pOpen = FindChar(pOpen, pEnd, cStartTagChar);
        // One test for two cases: no "<" at all, where pOpen is pEnd, and a "<" as the last
        // buffered character, where the one that tells "<?" from a tag is not there yet.
        if (pEnd - pOpen < 2)
            return false;
        if (pOpen[1] != cBadStartTagChar)
            break;
        // Steps past the "<" alone; the rest of the declaration is passed over as text. In <?xml
        // version="1.0"?><Document> the search goes on at the "?" and stops at the "<" of
        // Document.
        ++pOpen;
    }
    const wchar_t* const pName = pOpen + 1;
    // Most often the name is that of the tag before; the name never holds a ">".
    const size_t nLast = m_sLastTagName.size();
    // More than nLast characters must be there, as the name and its ">" are both read: for
    // DataColumn that is at least 11.
    if (static_cast<size_t>(pEnd - pName) > nLast && IsNameThenTagEnd(pName, m_sLastTagName))
    {
        // With the flag set, m_sCurrentTagName holds this name already and the copy is saved.
        if (!m_bCurrentIsLastName)
        {
            m_sCurrentTagName = m_sLastTagName;
            m_bCurrentIsLastName = true;
        }
        // Takes everything from pStart on: skipped text, "<", name and ">". For a line break
        // followed by <ID> that is 1 + 1 + 2 + 1 = 5.
        TakeFromBuffer(pBuf, static_cast<size_t>(pName + nLast + 1 - pStart));
        return true;
    }
    const wchar_t* const pClose = FindChar(pName, pEnd, cEndTagChar);
    // The name runs on past the buffer. TakeTag reads it again from the start and joins it across
    // refills.
    if (pClose == pEnd)
        return false;
    m_sCurrentTagName.assign(pName, pClose);
    // Makes LookUpCurrentTag compare the new name instead of returning the last number.
    m_bCurrentIsLastName = false;
    TakeFromBuffer(pBuf, static_cast<size_t>(pClose + 1 - pStart));
    return true;
}

// The general way, for a tag that crosses the end of the buffer or comes after it. It takes
// characters as it goes, so nothing can be tried again from the start once it has begun.
ETagType GFileIO::TakeTag()
{
    // Skip text up to a "<" that opens a tag; "<?" opens none.
    wchar_t c = 0;
    for (;;)
    {
        // The run stops in front of the "<", and TakeChar takes it. Failing here means that no
        // further tag began, which is how a document ordinarily ends.
        if (!TakeRunUntil(cStartTagChar, nullptr) || !TakeChar(c))
            return kTagReadEndOfStream;
        ++m_nCharsRead;
        // After "<?" the loop goes round, and the "?" is skipped with the text. If the stream ends
        // right after the "<", PeekChar gives the end-of-file value, the loop is left, and the
        // empty name below comes out as kTagReadUnknown.
        if (PeekChar() != cBadStartTagChar)
            break;
    }

    // The name, up to ">"; a stream that ends inside it leaves an unknown tag.
    m_sCurrentTagName.clear(); // the blank text
    m_bCurrentIsLastName = false;
    // A name cut off by the end is not looked up in the table, so "<Document" without its ">" is
    // not taken for a Document tag. This way also leaves m_nUnknownTagCount and the remembered
    // last tag as they were.
    if (!TakeRunUntil(cEndTagChar, &m_sCurrentTagName))
        return ResolveUnknownTag(m_sCurrentTagName);
    TakeChar(c); // the ">"
    ++m_nCharsRead;
    return LookUpCurrentTag();
}

// Tells how many characters may be taken before the progress has to be updated. The result is
// never below 1, which TakeContent needs: there a run of 0 means that a "<" comes next.
size_t GFileIO::CharsUntilProgressUpdate() const
{
    // With no monitor no update is due, so runs are bounded by the text alone.
    if (!m_pProgressMonitor)
        return std::numeric_limits<size_t>::max();
    // The update comes after the first piece, then once more than a tenth has been read since the last.
    if (m_nCharsReadAtLastUpdate == 0)
        return 1;
    // The added 1 makes this the first count that UpdateProgressNow accepts. With 1,000,000
    // expected and the last update at 200,000, the next is due at 300,001; with 250,000 read,
    // 50,001 remain.
    const uint64_t nDue = m_nCharsReadAtLastUpdate + m_nExpectedSize / 10 + 1;
    return nDue > m_nCharsRead ? static_cast<size_t>(nDue - m_nCharsRead) : 1;
}

// On true the value is the nValue characters at pValue, still in the buffer, and its end tag has
// been taken. On false the position is unchanged, but nValue and bHasEscapes may have been
// written, so the caller must not use them.
bool GFileIO::TakeValueFromBuffer(const wchar_t*& pValue, size_t& nValue, bool& bHasEscapes)
{
    // A value element: text without markup, then the element's own end tag, all within the buffer and
    // short of the next progress update. Anything else goes the general way.
    if (!m_pInIos->good())
        return false;
    std::wstreambuf* pBuf = m_pInIos->rdbuf();
    const wchar_t* const pStart = StGetArea::Next(pBuf);
    const wchar_t* const pEnd = StGetArea::End(pBuf);
    // Looks for both characters at once, so one pass finds the end of a plain value and also tells
    // whether an escape comes before it.
    const wchar_t* pOpen = FindEitherChar(pStart, pEnd, cStartTagChar, kEscapeStartChar);
    // If the "&" comes first, the value goes on after it, and a second search finds the "<". An
    // "&" behind the "<" is not part of the value and does not count.
    bHasEscapes = pOpen != pEnd && *pOpen == kEscapeStartChar;
    if (bHasEscapes)
        pOpen = FindChar(pOpen, pEnd, cStartTagChar);
    // A "<" that does not start an end tag belongs to nested markup, and a missing one means that
    // the value runs past the buffer. Both are left to TakeContent.
    if (pEnd - pOpen < 2 || pOpen[1] != cEndTagFlagChar)
        return false;
    nValue = static_cast<size_t>(pOpen - pStart);
    // Before the first update the limit is 1, so with a monitor any value but an empty one takes
    // the general way until then.
    if (nValue >= CharsUntilProgressUpdate())
        return false;
    // Past the two characters that open the end tag, so that the name is compared alone.
    const wchar_t* const pName = pOpen + 2;
    // The size is tested first, since IsNameThenTagEnd reads one character beyond the name. An end
    // tag of another name is refused here; TakeContent keeps it as text.
    if (static_cast<size_t>(pEnd - pName) <= m_sCurrentTagName.size() ||
        !IsNameThenTagEnd(pName, m_sCurrentTagName))
        return false;
    pValue = pStart;
    // The characters stay where they are in the buffer until it is next filled.
    TakeFromBuffer(pBuf, static_cast<size_t>(pName + m_sCurrentTagName.size() + 1 - pStart));
    return true;
}

cppstring GFileIO::GetTagContent(ETagType eTag)
{
    // To be called right after GetNextTag returned the start tag: the content is that of the
    // current tag, and its end tag is taken with it.
    return TakeTagContent(eTag, true);
}

cppstring GFileIO::GetRawTagContent(ETagType eTag)
{
    // Takes the same characters as GetTagContent but keeps the escapes as they stand in the
    // document.
    return TakeTagContent(eTag, false);
}

// The tag number is not used. Which element is read is decided by m_sCurrentTagName, so a
// GetNextTag in between would change where the content ends.
cppstring GFileIO::TakeTagContent(ETagType /*eTag*/, bool bDecode)
{
    if (m_pInStream == nullptr)
        GUtils::AssertPreamble(false, kSourceFile, "GFileIO::GetTagContent", __LINE__, L"null stream");
    const wchar_t* pValue = nullptr;
    size_t nValue = 0;
    bool bHasEscapes = false;
    // A refusal has taken nothing, so TakeContent reads the value from its first character.
    if (!TakeValueFromBuffer(pValue, nValue, bHasEscapes))
    {
        cppstring sContent = TakeContent();
        if (bDecode)
            DecodeTextValue(sContent);
        return sContent;
    }
    // Copied out before anything else is read, because the next refill of the buffer may overwrite
    // the characters that pValue points at.
    cppstring sValue(pValue, nValue);
    // No "<" in it, so only the character escapes want decoding.
    if (bDecode && bHasEscapes)
        DecodeTextValue(sValue);
    return sValue;
}

// Collects text until an end tag named like the current tag, refilling the buffer as needed.
// Nested elements are kept verbatim and their depth is not counted, so the first end tag of that
// name closes the element. After <Page>, the text x<ID>1</ID>y</Page> gives x<ID>1</ID>y.
cppstring GFileIO::TakeContent()
{
    cppstring sContent;
    std::wistream& in = *m_pInStream;
    std::wstreambuf* pBuf = in.rdbuf();
    bool bComplete = false;
    while (!bComplete && in.good())
    {
        // Text up to the next "<" is taken as one run, straight from the buffer.
        const wchar_t* pNext = StGetArea::Next(pBuf);
        const wchar_t* pEnd = StGetArea::End(pBuf);
        if (pNext == pEnd)
        {
            // The same refill as in TakeRunUntil: sgetc fetches more without taking a character,
            // and the pointers are read again on the next round.
            if (WideTraits::eq_int_type(pBuf->sgetc(), WideTraits::eof()))
            {
                in.setstate(std::ios_base::eofbit | std::ios_base::failbit);
                break;
            }
            continue;
        }
        // The shorter of the text up to the "<" and the distance to the next progress update, so
        // that a long value is taken in pieces with an update between them.
        const size_t nRun = std::min(static_cast<size_t>(FindChar(pNext, pEnd, cStartTagChar) - pNext),
                                     CharsUntilProgressUpdate());
        // The second bound is at least 1, so a run of 0 means that a "<" is the next character.
        if (nRun > 0)
        {
            sContent.append(pNext, nRun);
            StGetArea::Advance(pBuf, nRun);
            m_nCharsRead += nRun;
            // Comes after the count, since whether an update is due depends on the characters
            // read.
            UpdateProgress();
            continue;
        }

        wchar_t c = 0;
        TakeChar(c); // the "<"
        ++m_nCharsRead;
        // The character after the "<" decides: the end-tag flag, anything else, or nothing because
        // the stream ended. It may lie in the next filling of the buffer, which TakeChar handles.
        const bool bHaveNext = TakeChar(c);
        ++m_nCharsRead; // counted even at the end of the stream
        if (!bHaveNext)
        {
            // The text ends in a lone "<", which is kept; the failed stream then ends the loop.
            sContent += cStartTagChar;
        }
        else if (c != cEndTagFlagChar)
        {
            // A nested start tag, or a "<" standing in the text. Both characters are kept, and the
            // rest of the tag comes with the next run.
            sContent += cStartTagChar;
            sContent += c;
        }
        else
        {
            m_sEndTagName.clear();
            // Collects the end tag's name across refills; false means that the stream ended inside
            // it.
            const bool bClosed = TakeRunUntil(cEndTagChar, &m_sEndTagName);
            if (bClosed)
            {
                TakeChar(c); // the ">"
                ++m_nCharsRead;
            }
            // The name must be both complete and equal, so an end tag of the right name that is
            // cut off before its ">" does not close the element.
            if (bClosed && m_sEndTagName == m_sCurrentTagName)
            {
                // Goes to the loop's test, which ends the loop before any of the end tag is added
                // to the content.
                bComplete = true;
                continue;
            }
            // The end tag of another element is put back as it stood. If the stream ended before
            // its ">", none is added either.
            sContent += sEndTagBegin;
            sContent += m_sEndTagName;
            if (bClosed)
                sContent += sTagEnd;
        }
        UpdateProgress();
    }

    // Marks the stream as failed, so that a caller can tell the partial text returned below from a
    // whole value.
    if (!bComplete)
        in.setstate(std::ios_base::failbit);
    if (!bComplete && in.eof())
    {
        ++m_nEndOfStreamCount;
        // Logged at the second such end and not again, so a caller that goes on asking after the
        // end does not fill the log.
        if (m_nEndOfStreamCount == 2 && GUtils::IsLogOpen())
        {
            GUtils::WriteToLog(L"Unexpected eof in GFileIO::GetTagContent", kSourceFile,
                               "GFileIO::GetTagContent", __LINE__);
        }
    }
    return sContent;
}

void GFileIO::DecodeTextValue(cppstring& sContent)
{
    // Text values are written with their "<" escaped, so content holding markup is a container (or a
    // value from before escaping) and stays verbatim, to be read again as elements.
    if (sContent.find(L'&') == cppstring::npos || sContent.find(cStartTagChar) != cppstring::npos)
        return;
    // Reached with an "&" and no "<" in the content: a&#60;b becomes a<b, while x<ID>1</ID>&#60;
    // is returned unchanged by the test above.
    GTextUtils::ReplaceCharacterEscapesWithCharacters(sContent);
}

bool GFileIO::HadDecodingProblem() const
{
    // The record is kept by the buffer of a GQBXStream. For a null pointer or another kind of
    // stream the cast gives null, and the answer is false.
    const auto* pStream = dynamic_cast<const GQBXStream*>(m_pInStream);
    return pStream != nullptr && pStream->rdbuf()->HadDecodingProblem();
}

bool GFileIO::HadReadError() const
{
    // The same cast as in HadDecodingProblem: a stream that is not a GQBXStream reports no read
    // error.
    const auto* pStream = dynamic_cast<const GQBXStream*>(m_pInStream);
    return pStream != nullptr && pStream->rdbuf()->HadReadError();
}

// Uses the monitor and its host without testing them, so it must be called just when there is a
// monitor.
void GFileIO::UpdateProgressNow()
{
    // A last update at 0 means that there was none yet, so the first call goes through. After that
    // more than a tenth must have been read: with 1,000,000 expected, a step of 100,000 returns
    // here and one of 100,001 goes on.
    if (m_nCharsReadAtLastUpdate != 0 && m_nCharsRead - m_nCharsReadAtLastUpdate <= m_nExpectedSize / 10)
    {
        return;
    }
    // The count is clamped in the same way as the total given when the monitor was made, so both
    // fit its 32-bit range. The message carries the name of the element being read.
    m_pProgressHost->UpdateProgressMonitor(
        m_pProgressMonitor, ClampToUInt32(m_nCharsRead),
        GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_FILE_OPEN_SUBSTRING"),
                                  QBXResourceStrings::StringValueForKey(L"IDSX_FILE_OPEN_SUBSTRING_SUB"),
                                  m_sCurrentTagName));
    // Starts the next tenth. Being above 0, it also ends the first-update case here and in
    // CharsUntilProgressUpdate.
    m_nCharsReadAtLastUpdate = m_nCharsRead;
}

// Passes over an element that the caller does not want by reading its content through the end tag
// and dropping it. The tag must be the one GetNextTag returned last, since the content is found by
// the current name.
void GFileIO::FlushTag(ETagType eTag)
{
    // After an end tag there is nothing left to skip; reading on would swallow the rest of the text.
    if (eTag == kTagReadEndTag)
    {
        return;
    }
    // Also runs after the end of the stream, where it gives an empty text and counts as one more
    // read past the end; the second of these is the one that TakeContent logs.
    cppstring sContent = GetTagContent(eTag);
    // At the end of the stream there was no tag to report. Otherwise the trace can still name the
    // ignored element, because GetTagContent leaves m_sCurrentTagName alone.
    if (eTag != kTagReadEndOfStream)
    {
        GUtils::Trace(L"Ignoring tag " + GTextUtils::LongToCPPString(eTag) + L" <" + m_sCurrentTagName +
                          L"> contents: " + sContent,
                      kSourceFile, "GFileIO::FlushTag", __LINE__);
    }
}
