/*
 * Checks the command codes held by GDynamicMenus against a hand-written table that pairs a
 * constant's address with the text it must hold. One test walks the table for exact text, length,
 * permitted characters and uniqueness, then compares the number from OSGetResourceIDFromKey with
 * one packed here independently. A second test pins that letter case and length matter when codes
 * are compared, and a parameterised one feeds keys to OSGetResourceIDFromKey that are not in the
 * table. AllCommandCodes offers the same table's constants as a list of pointers, so the table is
 * the single source for both the tests and that list.
 */
#include "App/GDynamicMenus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// One row of the table below: which constant is meant, where it lives and what it must contain.
// Rows are plain pointers to string literals and static objects, so the table owns nothing and can
// be set up without running any string constructor. The members are filled by position, so
// reordering them here would break or silently alter the meaning of the rows.
struct SCode
{
    // Used only as the trailing message of a failed check. The loops run many rows through the
    // same assertion, so without this name a failure would show two differing texts but not say
    // which constant they came from.
    const char* m_pName;
    // Holds the constant's address rather than a copy. Reading the text is thereby put off until a
    // test body dereferences the pointer, after static objects have been built, so the table does
    // not depend on the order in which translation units initialise their globals. It also lets
    // AllCommandCodes hand out the very objects that GDynamicMenus exposes.
    const cppstring* m_pConstant;
    // The expected text, written out a second time instead of being taken from the constant. That
    // duplication is what gives the comparison its worth: if a constant's value is edited, the row
    // no longer agrees and the test fails, so a deliberate change has to be made in both places.
    const wchar_t* m_pCode;
};

// Every command code, in the order of its declaration.
const SCode kCodes[] = {
    {"ksFile", &GDynamicMenus::ksFile, L"FILE"},
    {"ksFileNew", &GDynamicMenus::ksFileNew, L"FNew"},
    {"ksFileOpen", &GDynamicMenus::ksFileOpen, L"FOpN"},
    {"ksFileOpenRecent", &GDynamicMenus::ksFileOpenRecent, L"Rcnt"},
    {"ksFileOpenRecent1", &GDynamicMenus::ksFileOpenRecent1, L"Rcn1"},
    {"ksFileSave", &GDynamicMenus::ksFileSave, L"FSav"},
    {"ksFileSaveAs", &GDynamicMenus::ksFileSaveAs, L"FSas"},
    {"ksFileRemoteSaveAs", &GDynamicMenus::ksFileRemoteSaveAs, L"FRSv"},
    {"ksFileRemoteSaveAsLabArchives", &GDynamicMenus::ksFileRemoteSaveAsLabArchives, L"RsLA"},
    {"ksFileRemoteSaveAsGoogleDrive", &GDynamicMenus::ksFileRemoteSaveAsGoogleDrive, L"RsGD"},
    {"ksFileTrekpadBrowser", &GDynamicMenus::ksFileTrekpadBrowser, L"TPB_"},
    {"ksFileTrekpadBrowserOpen", &GDynamicMenus::ksFileTrekpadBrowserOpen, L"TPBO"},
    {"ksFileTrekpadBrowserSaveAs", &GDynamicMenus::ksFileTrekpadBrowserSaveAs, L"TPBA"},
    {"ksFileTrekpadBrowserDelete", &GDynamicMenus::ksFileTrekpadBrowserDelete, L"TPBD"},
    {"ksFileTrekpadBrowserImport", &GDynamicMenus::ksFileTrekpadBrowserImport, L"TPBI"},
    {"ksFileImport", &GDynamicMenus::ksFileImport, L"ImSb"},
    {"ksFileImportTI", &GDynamicMenus::ksFileImportTI, L"ImTI"},
    {"ksFileImportBenchlink", &GDynamicMenus::ksFileImportBenchlink, L"ImKX"},
    {"ksFileImportText", &GDynamicMenus::ksFileImportText, L"ImTx"},
    {"ksFileImportCSV", &GDynamicMenus::ksFileImportCSV, L"ImCV"},
    {"ksFileImportTallyscope", &GDynamicMenus::ksFileImportTallyscope, L"ImTS"},
    {"ksFileExport", &GDynamicMenus::ksFileExport, L"ExSb"},
    {"ksFileExportText", &GDynamicMenus::ksFileExportText, L"ExTx"},
    {"ksFileExportGIS", &GDynamicMenus::ksFileExportGIS, L"EGIS"},
    {"ksFileExportGoogleMaps", &GDynamicMenus::ksFileExportGoogleMaps, L"EGoo"},
    {"ksFileExportPlotly", &GDynamicMenus::ksFileExportPlotly, L"EPly"},
    {"ksFileExportCSV", &GDynamicMenus::ksFileExportCSV, L"ExCS"},
    {"ksFilePageSetup", &GDynamicMenus::ksFilePageSetup, L"PgSe"},
    {"ksFilePrintOptions", &GDynamicMenus::ksFilePrintOptions, L"PrOp"},
    {"ksFilePrintPreview", &GDynamicMenus::ksFilePrintPreview, L"Prvw"},
    {"ksFilePrint", &GDynamicMenus::ksFilePrint, L"Prin"},
    {"ksFilePrintTable", &GDynamicMenus::ksFilePrintTable, L"PrDt"},
    {"ksFilePrintGraph", &GDynamicMenus::ksFilePrintGraph, L"PrGr"},
    {"ksFilePreferences", &GDynamicMenus::ksFilePreferences, L"Pref"},
    {"ksFileSettings", &GDynamicMenus::ksFileSettings, L"fset"},
    {"ksFileAccessibilitySettings", &GDynamicMenus::ksFileAccessibilitySettings, L"FASe"},
    {"ksFileAccessibilityAudioGraphs", &GDynamicMenus::ksFileAccessibilityAudioGraphs, L"FAuG"},
    {"ksFileAccessibilityTimer", &GDynamicMenus::ksFileAccessibilityTimer, L"FATi"},
    {"ksFileAccessibilityEmbossGraph", &GDynamicMenus::ksFileAccessibilityEmbossGraph, L"FAEG"},
    {"ksFileAccessibilityEmbossingOptions", &GDynamicMenus::ksFileAccessibilityEmbossingOptions, L"FAEO"},
    {"ksFileDataServices", &GDynamicMenus::ksFileDataServices, L"FDSe"},
    {"ksFileExit", &GDynamicMenus::ksFileExit, L"Quit"},
    {"ksEdit", &GDynamicMenus::ksEdit, L"EDIT"},
    {"ksEditUndo", &GDynamicMenus::ksEditUndo, L"Undo"},
    {"ksEditRedo", &GDynamicMenus::ksEditRedo, L"Redo"},
    {"ksEditCut", &GDynamicMenus::ksEditCut, L"ECut"},
    {"ksEditCopy", &GDynamicMenus::ksEditCopy, L"ECpy"},
    {"ksEditPaste", &GDynamicMenus::ksEditPaste, L"EPst"},
    {"ksEditClear", &GDynamicMenus::ksEditClear, L"EClr"},
    {"ksEditDelete", &GDynamicMenus::ksEditDelete, L"Dele"},
    {"ksEditDeleteObject", &GDynamicMenus::ksEditDeleteObject, L"DelO"},
    {"ksEditFontStyle", &GDynamicMenus::ksEditFontStyle, L"TxSt"},
    {"ksEditBold", &GDynamicMenus::ksEditBold, L"TxBd"},
    {"ksEditItalic", &GDynamicMenus::ksEditItalic, L"TxIt"},
    {"ksEditUnderline", &GDynamicMenus::ksEditUnderline, L"TxUn"},
    {"ksEditFontColor", &GDynamicMenus::ksEditFontColor, L"TxCo"},
    {"ksEditFontSize", &GDynamicMenus::ksEditFontSize, L"TxSz"},
    {"ksEditFontSize01", &GDynamicMenus::ksEditFontSize01, L"FS01"},
    {"ksEditInsertCharacter", &GDynamicMenus::ksEditInsertCharacter, L"TxIn"},
    {"ksEditInsertCharacter01", &GDynamicMenus::ksEditInsertCharacter01, L"IC01"},
    {"ksEditSelectAll", &GDynamicMenus::ksEditSelectAll, L"SAll"},
    {"ksEditSelectNext", &GDynamicMenus::ksEditSelectNext, L"SelN"},
    {"ksEditSelectPrevious", &GDynamicMenus::ksEditSelectPrevious, L"SelP"},
    {"ksEditStrikeThrough", &GDynamicMenus::ksEditStrikeThrough, L"Strk"},
    {"ksEditRestore", &GDynamicMenus::ksEditRestore, L"Rstr"},
    {"ksExperiment", &GDynamicMenus::ksExperiment, L"EXPR"},
    {"ksExperimentCollectStop", &GDynamicMenus::ksExperimentCollectStop, L"Coll"},
    {"ksExperimentStoreLatest", &GDynamicMenus::ksExperimentStoreLatest, L"SvRn"},
    {"ksExperimentClearLatest", &GDynamicMenus::ksExperimentClearLatest, L"ClRn"},
    {"ksExperimentKeep", &GDynamicMenus::ksExperimentKeep, L"Keep"},
    {"ksExperimentAddDataMarker", &GDynamicMenus::ksExperimentAddDataMarker, L"ADMa"},
    {"ksExperimentAddDataTag", &GDynamicMenus::ksExperimentAddDataTag, L"ADTa"},
    {"ksExperimentExtendCollection", &GDynamicMenus::ksExperimentExtendCollection, L"ExCo"},
    {"ksExperimentConnect", &GDynamicMenus::ksExperimentConnect, L"Cnct"},
    {"ksExperimentConnectHopper", &GDynamicMenus::ksExperimentConnectHopper, L"EHop"},
    {"ksExperimentConnectHopper01", &GDynamicMenus::ksExperimentConnectHopper01, L"EHo0"},
    {"ksExperimentConnectMonocle", &GDynamicMenus::ksExperimentConnectMonocle, L"EMon"},
    {"ksExperimentConnectMonocle01", &GDynamicMenus::ksExperimentConnectMonocle01, L"EMo0"},
    {"ksExperimentConnectZipTemp", &GDynamicMenus::ksExperimentConnectZipTemp, L"EZiT"},
    {"ksExperimentConnectZipTemp01", &GDynamicMenus::ksExperimentConnectZipTemp01, L"EZi0"},
    {"ksExperimentConnectGPS", &GDynamicMenus::ksExperimentConnectGPS, L"EGPS"},
    {"ksExperimentConnectGPS01", &GDynamicMenus::ksExperimentConnectGPS01, L"EGP0"},
    {"ksExperimentConnectBenchlink", &GDynamicMenus::ksExperimentConnectBenchlink, L"ELab"},
    {"ksExperimentConnectBenchlink01", &GDynamicMenus::ksExperimentConnectBenchlink01, L"ELa0"},
    {"ksExperimentConnectOHaus", &GDynamicMenus::ksExperimentConnectOHaus, L"EOHa"},
    {"ksExperimentConnectOHaus01", &GDynamicMenus::ksExperimentConnectOHaus01, L"EOH0"},
    {"ksExperimentConnectSpectrometer", &GDynamicMenus::ksExperimentConnectSpectrometer, L"ESpe"},
    {"ksExperimentConnectSpectrometer01", &GDynamicMenus::ksExperimentConnectSpectrometer01, L"ESp0"},
    {"ksExperiementConnectWU", &GDynamicMenus::ksExperiementConnectWU, L"WUCn"},
    {"ksExperiementConnectWU01", &GDynamicMenus::ksExperiementConnectWU01, L"WUC0"},
    {"ksExperimentConnectCartwheel", &GDynamicMenus::ksExperimentConnectCartwheel, L"ECWL"},
    {"ksExperimentConnectCartwheel01", &GDynamicMenus::ksExperimentConnectCartwheel01, L"ECW0"},
    {"ksExperimentConnectZipWireless", &GDynamicMenus::ksExperimentConnectZipWireless, L"ZW01"},
    {"ksExperimentConnectProbebox", &GDynamicMenus::ksExperimentConnectProbebox, L"EPRB"},
    {"ksExperimentConnectProbebox01", &GDynamicMenus::ksExperimentConnectProbebox01, L"EPR0"},
    {"ksExperimentConnectTrekpad", &GDynamicMenus::ksExperimentConnectTrekpad, L"ETPU"},
    {"ksExperimentConnectTrekpad01", &GDynamicMenus::ksExperimentConnectTrekpad01, L"ETP0"},
    {"ksExperimentConnectTrekpadMini", &GDynamicMenus::ksExperimentConnectTrekpadMini, L"ETPM"},
    {"ksExperimentConnectTrekpadMini01", &GDynamicMenus::ksExperimentConnectTrekpadMini01, L"ELM0"},
    {"ksExperimentConnectTrekpadStream", &GDynamicMenus::ksExperimentConnectTrekpadStream, L"ETPS"},
    {"ksExperimentConnectTrekpadStream01", &GDynamicMenus::ksExperimentConnectTrekpadStream01, L"ELS0"},
    {"ksExperimentConnectTPStreamBluetooth", &GDynamicMenus::ksExperimentConnectTPStreamBluetooth, L"ETPB"},
    {"ksExperimentConnectTPStreamBluetooth01", &GDynamicMenus::ksExperimentConnectTPStreamBluetooth01,
     L"ELB0"},
    {"ksExperimentDisconnect", &GDynamicMenus::ksExperimentDisconnect, L"DisC"},
    {"ksExperimentDisconnectAll", &GDynamicMenus::ksExperimentDisconnectAll, L"EDiA"},
    {"ksExperimentDisconnect01", &GDynamicMenus::ksExperimentDisconnect01, L"ENIC"},
    {"ksExperimentSensorSetup", &GDynamicMenus::ksExperimentSensorSetup, L"MBLs"},
    {"ksExperimentSensorSetupShowAll", &GDynamicMenus::ksExperimentSensorSetupShowAll, L"ESIA"},
    {"ksExperimentSensorSetupHideAll", &GDynamicMenus::ksExperimentSensorSetupHideAll, L"EHIA"},
    {"ksExperimentSensorSetupAutoIDAll", &GDynamicMenus::ksExperimentSensorSetupAutoIDAll, L"EADS"},
    {"ksExperimentSensorSetupSetup01", &GDynamicMenus::ksExperimentSensorSetupSetup01, L"ENSC"},
    {"ksExperimentOffline", &GDynamicMenus::ksExperimentOffline, L"OffL"},
    {"ksExperimentOfflineHopper", &GDynamicMenus::ksExperimentOfflineHopper, L"AdHo"},
    {"ksExperimentOfflineMonocle", &GDynamicMenus::ksExperimentOfflineMonocle, L"AdMo"},
    {"ksExperimentOfflineZipTemp", &GDynamicMenus::ksExperimentOfflineZipTemp, L"AdTm"},
    {"ksExperimentOfflineGPSGarmin", &GDynamicMenus::ksExperimentOfflineGPSGarmin, L"AdGP"},
    {"ksExperimentOfflineBenchlink", &GDynamicMenus::ksExperimentOfflineBenchlink, L"AdKx"},
    {"ksExperimentOfflineOhaus", &GDynamicMenus::ksExperimentOfflineOhaus, L"AdOh"},
    {"ksExperimentOfflineWattsup", &GDynamicMenus::ksExperimentOfflineWattsup, L"AdWU"},
    {"ksExperimentOfflineSpectrometer", &GDynamicMenus::ksExperimentOfflineSpectrometer, L"AdOo"},
    {"ksExperimentOfflineCartwheel", &GDynamicMenus::ksExperimentOfflineCartwheel, L"AdCW"},
    {"ksExperimentOfflineProbebox", &GDynamicMenus::ksExperimentOfflineProbebox, L"AdPR"},
    {"ksExperimentOfflineTrekpad", &GDynamicMenus::ksExperimentOfflineTrekpad, L"AdTP"},
    {"ksExperimentOfflineTrekpadMini", &GDynamicMenus::ksExperimentOfflineTrekpadMini, L"AdMi"},
    {"ksExperimentDataCollection", &GDynamicMenus::ksExperimentDataCollection, L"xCfg"},
    {"ksExperimentRemote", &GDynamicMenus::ksExperimentRemote, L"RMot"},
    {"ksExperimentRemoteSetup", &GDynamicMenus::ksExperimentRemoteSetup, L"RMst"},
    {"ksExperimentRemoteSetup01", &GDynamicMenus::ksExperimentRemoteSetup01, L"ENOR"},
    {"ksExperimentRemoteRetrieve", &GDynamicMenus::ksExperimentRemoteRetrieve, L"RMrt"},
    {"ksExperimentRemoteRetrieveMonocle", &GDynamicMenus::ksExperimentRemoteRetrieveMonocle, L"RMon"},
    {"ksExperimentRemoteRetrieveMonocle01", &GDynamicMenus::ksExperimentRemoteRetrieveMonocle01, L"RMo0"},
    {"ksExperimentRemoteRetrieveGPS", &GDynamicMenus::ksExperimentRemoteRetrieveGPS, L"RGPS"},
    {"ksExperimentRemoteRetrieveGPS01", &GDynamicMenus::ksExperimentRemoteRetrieveGPS01, L"RGP0"},
    {"ksExperimentRemoteRetrieveBenchlink", &GDynamicMenus::ksExperimentRemoteRetrieveBenchlink, L"RLab"},
    {"ksExperimentRemoteRetrieveBenchlink01", &GDynamicMenus::ksExperimentRemoteRetrieveBenchlink01, L"RLa0"},
    {"ksExperimentRemoteRetrieveTrekpad", &GDynamicMenus::ksExperimentRemoteRetrieveTrekpad, L"RTP_"},
    {"ksExperimentRemoteRetrieveTrekpad01", &GDynamicMenus::ksExperimentRemoteRetrieveTrekpad01, L"RTP0"},
    {"ksExperimentRemoteRetrieveCartwheel", &GDynamicMenus::ksExperimentRemoteRetrieveCartwheel, L"RCWL"},
    {"ksExperimentRemoteRetrieveCartwheel01", &GDynamicMenus::ksExperimentRemoteRetrieveCartwheel01, L"RCW0"},
    {"ksExperimentChangeUnits", &GDynamicMenus::ksExperimentChangeUnits, L"CUni"},
    {"ksExperimentChangeUnits01", &GDynamicMenus::ksExperimentChangeUnits01, L"ENOU"},
    {"ksExperimentCalibrate", &GDynamicMenus::ksExperimentCalibrate, L"Calb"},
    {"ksExperimentCalibrate01", &GDynamicMenus::ksExperimentCalibrate01, L"ENOC"},
    {"ksExperimentZero", &GDynamicMenus::ksExperimentZero, L"ZERO"},
    {"ksExperimentLiveReadouts", &GDynamicMenus::ksExperimentLiveReadouts, L"Read"},
    {"ksExperimentSwitch", &GDynamicMenus::ksExperimentSwitch, L"ESwi"},
    {"ksData", &GDynamicMenus::ksData, L"DATA"},
    {"ksDataBrowser", &GDynamicMenus::ksDataBrowser, L"DBrw"},
    {"ksDataNewDataSet", &GDynamicMenus::ksDataNewDataSet, L"DSet"},
    {"ksDataShowDataSet", &GDynamicMenus::ksDataShowDataSet, L"ShDS"},
    {"ksDataShowDataSet01", &GDynamicMenus::ksDataShowDataSet01, L"DDS1"},
    {"ksDataHideDataSet", &GDynamicMenus::ksDataHideDataSet, L"HdDS"},
    {"ksDataHideDataSet01", &GDynamicMenus::ksDataHideDataSet01, L"DDH1"},
    {"ksDataDataSetOptions", &GDynamicMenus::ksDataDataSetOptions, L"DSOp"},
    {"ksDataDataSetOptions01", &GDynamicMenus::ksDataDataSetOptions01, L"DDO1"},
    {"ksDataSortDataSet", &GDynamicMenus::ksDataSortDataSet, L"StDS"},
    {"ksDataSortDataSet01", &GDynamicMenus::ksDataSortDataSet01, L"DSO1"},
    {"ksDataDeleteDataSet", &GDynamicMenus::ksDataDeleteDataSet, L"DlDS"},
    {"ksDataDeleteDataSet01", &GDynamicMenus::ksDataDeleteDataSet01, L"DDE1"},
    {"ksDataAddManualColumn", &GDynamicMenus::ksDataAddManualColumn, L"MCol"},
    {"ksDataAddCalculatedColumn", &GDynamicMenus::ksDataAddCalculatedColumn, L"CCol"},
    {"ksDataEditMathConstants", &GDynamicMenus::ksDataEditMathConstants, L"EMaC"},
    {"ksDataColumnOptions", &GDynamicMenus::ksDataColumnOptions, L"ColO"},
    {"ksDataColumnOptions01", &GDynamicMenus::ksDataColumnOptions01, L"DCO1"},
    {"ksDataDeleteColumn", &GDynamicMenus::ksDataDeleteColumn, L"DelC"},
    {"ksDataDeleteColumn01", &GDynamicMenus::ksDataDeleteColumn01, L"DCO2"},
    {"ksDataDeleteAllColumnData", &GDynamicMenus::ksDataDeleteAllColumnData, L"DelD"},
    {"ksAnalyze", &GDynamicMenus::ksAnalyze, L"ANLZ"},
    {"ksAnalyzeReplay", &GDynamicMenus::ksAnalyzeReplay, L"RpDs"},
    {"ksAnalyzeReplayLatest", &GDynamicMenus::ksAnalyzeReplayLatest, L"RpLt"},
    {"ksVideoCapture", &GDynamicMenus::ksVideoCapture, L"vcap"},
    {"ksAnalyzeExamine", &GDynamicMenus::ksAnalyzeExamine, L"ExTg"},
    {"ksAnalyzeInterpolate", &GDynamicMenus::ksAnalyzeInterpolate, L"InTg"},
    {"ksAnalyzeTangent", &GDynamicMenus::ksAnalyzeTangent, L"TgTg"},
    {"ksAnalyzeIntegral", &GDynamicMenus::ksAnalyzeIntegral, L"Intg"},
    {"ksAnalyzeIntegralAdvanced", &GDynamicMenus::ksAnalyzeIntegralAdvanced, L"IntA"},
    {"ksAnalyzeInterpCalc", &GDynamicMenus::ksAnalyzeInterpCalc, L"Intc"},
    {"ksAnalyzeStatistics", &GDynamicMenus::ksAnalyzeStatistics, L"Stat"},
    {"ksAnalyzeLinearFit", &GDynamicMenus::ksAnalyzeLinearFit, L"LnFt"},
    {"ksAnalyzeCurveFit", &GDynamicMenus::ksAnalyzeCurveFit, L"CvFt"},
    {"ksAnalyzeModel", &GDynamicMenus::ksAnalyzeModel, L"Modl"},
    {"ksAnalyzeLegend", &GDynamicMenus::ksAnalyzeLegend, L"Lgnd"},
    {"ksAnalyzeZoomIn", &GDynamicMenus::ksAnalyzeZoomIn, L"Zoom"},
    {"ksAnalyzeZoomOut", &GDynamicMenus::ksAnalyzeZoomOut, L"ZOut"},
    {"ksAnalyzeAutoScale", &GDynamicMenus::ksAnalyzeAutoScale, L"ASca"},
    {"ksAnalyzeAutoscaleNormal", &GDynamicMenus::ksAnalyzeAutoscaleNormal, L"AScl"},
    {"ksAnalyzeAutoscaleFromZero", &GDynamicMenus::ksAnalyzeAutoscaleFromZero, L"ASc0"},
    {"ksAnalyzeDrawPrediction", &GDynamicMenus::ksAnalyzeDrawPrediction, L"Pred"},
    {"ksAnalyzeGraphMatch", &GDynamicMenus::ksAnalyzeGraphMatch, L"GMat"},
    {"ksInsert", &GDynamicMenus::ksInsert, L"INST"},
    {"ksInsertGraphCartesian", &GDynamicMenus::ksInsertGraphCartesian, L"Graf"},
    {"ksInsertOtherGraph", &GDynamicMenus::ksInsertOtherGraph, L"AdGr"},
    {"ksInsertOtherGraphHistogram", &GDynamicMenus::ksInsertOtherGraphHistogram, L"HstG"},
    {"ksInsertOtherGraphFFT", &GDynamicMenus::ksInsertOtherGraphFFT, L"FFTG"},
    {"ksInsertOtherGraphStripChart", &GDynamicMenus::ksInsertOtherGraphStripChart, L"StrG"},
    {"ksInsertTable", &GDynamicMenus::ksInsertTable, L"Tabl"},
    {"ksInsertMovie", &GDynamicMenus::ksInsertMovie, L"Moov"},
    {"ksInsertPicturePopup", &GDynamicMenus::ksInsertPicturePopup, L"InsP"},
    {"ksInsertPicture", &GDynamicMenus::ksInsertPicture, L"Pict"},
    {"ksInsertPictureStdAnalysis", &GDynamicMenus::ksInsertPictureStdAnalysis, L"PiSA"},
    {"ksInsertPictureGelAnalysis", &GDynamicMenus::ksInsertPictureGelAnalysis, L"PiGA"},
    {"ksInsertMeter", &GDynamicMenus::ksInsertMeter, L"InsM"},
    {"ksInsertMeterDigital", &GDynamicMenus::ksInsertMeterDigital, L"Metr"},
    {"ksInsertMeterThermometer", &GDynamicMenus::ksInsertMeterThermometer, L"Thrm"},
    {"ksInsertMeterGauge", &GDynamicMenus::ksInsertMeterGauge, L"Gage"},
    {"ksInsertMeterAnimatedMeter", &GDynamicMenus::ksInsertMeterAnimatedMeter, L"AMet"},
    {"ksInsertConstant", &GDynamicMenus::ksInsertConstant, L"Cons"},
    {"ksInsertText", &GDynamicMenus::ksInsertText, L"Text"},
    {"ksInsertAnnotation", &GDynamicMenus::ksInsertAnnotation, L"Anno"},
    {"ksInsertRectangle", &GDynamicMenus::ksInsertRectangle, L"Rect"},
    {"ksInsertOval", &GDynamicMenus::ksInsertOval, L"Oval"},
    {"ksInsertGel", &GDynamicMenus::ksInsertGel, L"InsG"},
    {"ksInsertGelTakePhoto", &GDynamicMenus::ksInsertGelTakePhoto, L"GelP"},
    {"ksInsertGelFromFile", &GDynamicMenus::ksInsertGelFromFile, L"GelF"},
    {"ksOptions", &GDynamicMenus::ksOptions, L"OPTS"},
    {"ksOptionsGraphCartesian", &GDynamicMenus::ksOptionsGraphCartesian, L"GrOp"},
    {"ksOptionsOtherGraph", &GDynamicMenus::ksOptionsOtherGraph, L"AdGO"},
    {"ksOptionsOtherGraphHistogram", &GDynamicMenus::ksOptionsOtherGraphHistogram, L"HsOp"},
    {"ksOptionsOtherGraphFFT", &GDynamicMenus::ksOptionsOtherGraphFFT, L"FFOp"},
    {"ksOptionsTable", &GDynamicMenus::ksOptionsTable, L"TbOp"},
    {"ksOptionsMovie", &GDynamicMenus::ksOptionsMovie, L"MvOp"},
    {"ksOptionsPicture", &GDynamicMenus::ksOptionsPicture, L"PcOp"},
    {"ksOptionsMeter", &GDynamicMenus::ksOptionsMeter, L"AMOp"},
    {"ksOptionsMeterDigital", &GDynamicMenus::ksOptionsMeterDigital, L"DgOp"},
    {"ksOptionsMeterThermometer", &GDynamicMenus::ksOptionsMeterThermometer, L"TmOp"},
    {"ksOptionsMeterGauge", &GDynamicMenus::ksOptionsMeterGauge, L"GaOp"},
    {"ksOptionsMeterAnimatedMeter", &GDynamicMenus::ksOptionsMeterAnimatedMeter, L"AAOp"},
    {"ksOptionsConstant", &GDynamicMenus::ksOptionsConstant, L"CoOp"},
    {"ksOptionsText", &GDynamicMenus::ksOptionsText, L"TTOp"},
    {"ksOptionsTextOptions", &GDynamicMenus::ksOptionsTextOptions, L"TxOp"},
    {"ksOptionsAnnotation", &GDynamicMenus::ksOptionsAnnotation, L"AnOp"},
    {"ksOptionsRectangle", &GDynamicMenus::ksOptionsRectangle, L"RcOp"},
    {"ksOptionsOval", &GDynamicMenus::ksOptionsOval, L"OvOp"},
    {"ksOptionsHelper", &GDynamicMenus::ksOptionsHelper, L"AdOO"},
    {"ksOptionsHelperExamine", &GDynamicMenus::ksOptionsHelperExamine, L"HEOp"},
    {"ksOptionsHelperIntegral", &GDynamicMenus::ksOptionsHelperIntegral, L"HIOp"},
    {"ksOptionsHelperGCPeakIntegralSummary", &GDynamicMenus::ksOptionsHelperGCPeakIntegralSummary, L"HGOp"},
    {"ksOptionsHelperInterpCalc", &GDynamicMenus::ksOptionsHelperInterpCalc, L"HTOp"},
    {"ksOptionsHelperStatistics", &GDynamicMenus::ksOptionsHelperStatistics, L"HSOp"},
    {"ksOptionsHelperEventMarker", &GDynamicMenus::ksOptionsHelperEventMarker, L"HMOp"},
    {"ksOptionsHelperLinearFit", &GDynamicMenus::ksOptionsHelperLinearFit, L"HFOp"},
    {"ksOptionsHelperCurveFit", &GDynamicMenus::ksOptionsHelperCurveFit, L"HCOp"},
    {"ksOptionsHelperLegend", &GDynamicMenus::ksOptionsHelperLegend, L"HLOp"},
    {"ksOptionsHelperPhotoDistance", &GDynamicMenus::ksOptionsHelperPhotoDistance, L"HPOp"},
    {"ksOptionsArrowhead", &GDynamicMenus::ksOptionsArrowhead, L"HAOp"},
    {"ksOptionsHelperShowHelpers", &GDynamicMenus::ksOptionsHelperShowHelpers, L"HHOp"},
    {"ksPage", &GDynamicMenus::ksPage, L"PAGE"},
    {"ksPagePrevious", &GDynamicMenus::ksPagePrevious, L"PrPg"},
    {"ksPageNext", &GDynamicMenus::ksPageNext, L"NxPg"},
    {"ksPageGoTo", &GDynamicMenus::ksPageGoTo, L"Goto"},
    {"ksPageGoTo01", &GDynamicMenus::ksPageGoTo01, L"PAP1"},
    {"ksPageAdd", &GDynamicMenus::ksPageAdd, L"NwPg"},
    {"ksPageDelete", &GDynamicMenus::ksPageDelete, L"DlPg"},
    {"ksPageOptions", &GDynamicMenus::ksPageOptions, L"PgOp"},
    {"ksPageLink", &GDynamicMenus::ksPageLink, L"Link"},
    {"ksPageYLink", &GDynamicMenus::ksPageYLink, L"Ylnk"},
    {"ksPageUnLink", &GDynamicMenus::ksPageUnLink, L"Unli"},
    {"ksPageAlign", &GDynamicMenus::ksPageAlign, L"Alig"},
    {"ksPageAlignTop", &GDynamicMenus::ksPageAlignTop, L"Top_"},
    {"ksPageAlignLeft", &GDynamicMenus::ksPageAlignLeft, L"Left"},
    {"ksPageAlignRight", &GDynamicMenus::ksPageAlignRight, L"Rght"},
    {"ksPageAlignBottom", &GDynamicMenus::ksPageAlignBottom, L"Botm"},
    {"ksPageAlignHCenters", &GDynamicMenus::ksPageAlignHCenters, L"CntH"},
    {"ksPageAlignVCenters", &GDynamicMenus::ksPageAlignVCenters, L"CntV"},
    {"ksPageAlignSpaceAcross", &GDynamicMenus::ksPageAlignSpaceAcross, L"Acrs"},
    {"ksPageAlignSpaceDown", &GDynamicMenus::ksPageAlignSpaceDown, L"Down"},
    {"ksPageAlignWidthSame", &GDynamicMenus::ksPageAlignWidthSame, L"WdSm"},
    {"ksPageAlignHeightSame", &GDynamicMenus::ksPageAlignHeightSame, L"HtSm"},
    {"ksPageLayer", &GDynamicMenus::ksPageLayer, L"Layr"},
    {"ksPageLayerToFront", &GDynamicMenus::ksPageLayerToFront, L"MvFr"},
    {"ksPageLayerForward", &GDynamicMenus::ksPageLayerForward, L"MvFw"},
    {"ksPageLayerBackward", &GDynamicMenus::ksPageLayerBackward, L"MvBw"},
    {"ksPageLayerToBack", &GDynamicMenus::ksPageLayerToBack, L"MvBk"},
    {"ksPageLock", &GDynamicMenus::ksPageLock, L"Lock"},
    {"ksPageUnLock", &GDynamicMenus::ksPageUnLock, L"Unlk"},
    {"ksPageAutoArrange", &GDynamicMenus::ksPageAutoArrange, L"Auto"},
    {"ksPageUseEntireWindow", &GDynamicMenus::ksPageUseEntireWindow, L"UEnW"},
    {"ksPageLionFullscreen", &GDynamicMenus::ksPageLionFullscreen, L"MLFS"},
    {"ksPageFullScreen", &GDynamicMenus::ksPageFullScreen, L"FulS"},
    {"ksHelp", &GDynamicMenus::ksHelp, L"HELP"},
    {"ksHelpApp", &GDynamicMenus::ksHelpApp, L"HKXR"},
    {"ksHelpTips", &GDynamicMenus::ksHelpTips, L"HTIP"},
    {"ksHelpAboutApp", &GDynamicMenus::ksHelpAboutApp, L"HAKX"},
    {"ksHelpAboutQuorbel", &GDynamicMenus::ksHelpAboutQuorbel, L"HAQB"},
    {"ksDebug", &GDynamicMenus::ksDebug, L"DEBG"},
    {"ksDebugTrace", &GDynamicMenus::ksDebugTrace, L"DTRC"},
    {"ksDebugToggleLog", &GDynamicMenus::ksDebugToggleLog, L"ToLg"},
    {"ksDebugStackTraceOn", &GDynamicMenus::ksDebugStackTraceOn, L"StOn"},
    {"ksDebugStackTraceOff", &GDynamicMenus::ksDebugStackTraceOff, L"StOf"},
    {"ksDebugUnprotectedPaste", &GDynamicMenus::ksDebugUnprotectedPaste, L"DUNP"},
    {"ksDebugTest1", &GDynamicMenus::ksDebugTest1, L"DTS1"},
    {"ksDebugAssert", &GDynamicMenus::ksDebugAssert, L"DASS"},
    {"ksDebugStationery", &GDynamicMenus::ksDebugStationery, L"Stai"},
    {"ksDebugClearAutoCreated", &GDynamicMenus::ksDebugClearAutoCreated, L"DCAu"},
    {"ksDebugGetBenchlink4Beep", &GDynamicMenus::ksDebugGetBenchlink4Beep, L"DKX4"},
    {"ksDebugForceGraphSize", &GDynamicMenus::ksDebugForceGraphSize, L"DFGS"},
    {"ksDebugJAWS", &GDynamicMenus::ksDebugJAWS, L"DJAW"},
    {"ksDebugTPTerminal", &GDynamicMenus::ksDebugTPTerminal, L"TPTe"},
    {"ksToolbarAutoscale", &GDynamicMenus::ksToolbarAutoscale, L"AScg"},
    {"ksToolbarGraphMatch", &GDynamicMenus::ksToolbarGraphMatch, L"GraM"},
    {"ksToolbarHeat", &GDynamicMenus::ksToolbarHeat, L"Heat"},
    {"ksToolbarPage", &GDynamicMenus::ksToolbarPage, L"Page"},
    {"ksToolbarSpectrometer", &GDynamicMenus::ksToolbarSpectrometer, L"OOTb"},
    {"ksHelpTable", &GDynamicMenus::ksHelpTable, L"TaHe"},
    {"ksHelpPage", &GDynamicMenus::ksHelpPage, L"PaHe"},
    {"ksHelpOval", &GDynamicMenus::ksHelpOval, L"OvHe"},
    {"ksHelpRectangle", &GDynamicMenus::ksHelpRectangle, L"ReHe"},
    {"ksHelpText", &GDynamicMenus::ksHelpText, L"TeHe"},
    {"ksHelpConstant", &GDynamicMenus::ksHelpConstant, L"CoHe"},
    {"ksHelpHelperLegend", &GDynamicMenus::ksHelpHelperLegend, L"HLHe"},
    {"ksHelpHelperStatistics", &GDynamicMenus::ksHelpHelperStatistics, L"HSHe"},
    {"ksHelpHelperIntegral", &GDynamicMenus::ksHelpHelperIntegral, L"HIHe"},
    {"ksHelpHelperPhotoDistance", &GDynamicMenus::ksHelpHelperPhotoDistance, L"HPHe"},
    {"ksHelpHelperInterpCalc", &GDynamicMenus::ksHelpHelperInterpCalc, L"HTHe"},
    {"ksHelpHelperLinearFit", &GDynamicMenus::ksHelpHelperLinearFit, L"HlHe"},
    {"ksHelpHelperCurveFit", &GDynamicMenus::ksHelpHelperCurveFit, L"HCHe"},
    {"ksHelpHelperExamine", &GDynamicMenus::ksHelpHelperExamine, L"HEHe"},
    {"ksHelpPicture", &GDynamicMenus::ksHelpPicture, L"PiHe"},
    {"ksHelpDigitalMeter", &GDynamicMenus::ksHelpDigitalMeter, L"DMHe"},
    {"ksHelpTextAnnotation", &GDynamicMenus::ksHelpTextAnnotation, L"TAHe"},
    {"ksHelpMovie", &GDynamicMenus::ksHelpMovie, L"MoHe"},
    {"ksHelpArrowhead", &GDynamicMenus::ksHelpArrowhead, L"ArHe"},
    {"ksHelpGauge", &GDynamicMenus::ksHelpGauge, L"GaHe"},
    {"ksHelpThermometer", &GDynamicMenus::ksHelpThermometer, L"ThHe"},
    {"ksHelpGraphCartesian", &GDynamicMenus::ksHelpGraphCartesian, L"GCHe"},
    {"ksHelpGraphHistogram", &GDynamicMenus::ksHelpGraphHistogram, L"GHHe"},
    {"ksHelpGraphFFT", &GDynamicMenus::ksHelpGraphFFT, L"GFHe"},
    {"ksHelpDataBrowser", &GDynamicMenus::ksHelpDataBrowser, L"DBHe"},
    {"ksHelpAnimatedMeter", &GDynamicMenus::ksHelpAnimatedMeter, L"AMHe"},
};

// Decides whether a character may appear in a command code. Everything it accepts lies below 0x80,
// the highest being 'z' at 0x7A, and this is what lets four characters fit into one 32-bit number
// with a byte each.
bool IsCodeCharacter(wchar_t c)
{
    // The ranges are spelled out instead of calling a library classifier such as iswalpha, whose
    // answer depends on the current locale and could admit accented letters. The underscore is
    // needed because codes such as Top_, TPB_ and RTP_ use it as their fourth character. A space
    // or a hyphen is refused.
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
}

// Computes the number expected for a four-character code, without calling the function under test.
// The caller must make sure that the string has at least four characters, because the indexes 0 to
// 3 are read with no length check; characters after the fourth would be ignored. The test below
// asserts a length of exactly four before it gets here.
uint32_t PackedBigEndian(const cppstring& sCode)
{
    // The first character lands in the highest byte. For FNew the characters are 0x46, 0x4E, 0x65
    // and 0x77, which gives 0x464E6577. Shifting values, rather than copying memory, gives the
    // same result whatever the byte order of the machine. Each character has to be below 0x100: a
    // larger one would spill into its neighbour's byte, and the OR would blend the two beyond
    // recovery. The casts come before the shifts so that the arithmetic is unsigned and 32 bits
    // wide.
    return (uint32_t(sCode[0]) << 24) | (uint32_t(sCode[1]) << 16) | (uint32_t(sCode[2]) << 8) |
           uint32_t(sCode[3]);
}
} // namespace

// Returns the addresses of the constants in table order, so index 0 is ksFile and the last element
// is ksHelpAnimatedMeter. It stands outside the unnamed namespace and therefore has external
// linkage: another translation unit that declares it can call it, while kCodes and the two helpers
// above stay private to this one. Changing its signature means changing such declarations too.
const std::vector<const cppstring*>& AllCommandCodes()
{
    // The list is built by the lambda on the first call and kept for the rest of the program;
    // later calls skip the work. Initialisation of a local static is thread-safe in C++11 and
    // later, so two threads making the first call at once still get one fully built list.
    static const std::vector<const cppstring*> vCodes = []
    {
        // A separate non-const vector is filled here because the static one is const and cannot be
        // appended to once it exists.
        std::vector<const cppstring*> v;
        // Only the pointer is taken from each row, so no code text is read or copied at this
        // point. A row added to the table therefore appears in this list with no further edit, at
        // the same position.
        for (const SCode& code : kCodes)
            v.push_back(code.m_pConstant);
        // Returning the local by value moves it or builds it in place, so the elements are not
        // copied into the static vector.
        return v;
    }();
    // The reference stays valid until static objects are destroyed at exit. Callers own neither
    // the vector nor the strings it points to, and must not delete the pointers.
    return vCodes;
}

// Walks the whole table and applies the checks to each row in a fixed order: text, length,
// characters, uniqueness, then the number. The length check has to precede the packing, which
// indexes four characters. Most checks use EXPECT, so one run can report several bad rows; the
// length check alone uses ASSERT and ends the test.
TEST(GDynamicMenusCodes, EveryConstantHoldsItsCodeAndNoTwoShareOne)
{
    // Guards against a row being dropped or added unnoticed: whoever changes the number of rows
    // must change this figure as well. It counts the table's rows, not the declarations in the
    // header. Being an EXPECT, a mismatch is reported and the rows are still checked. The u suffix
    // keeps the comparison between unsigned values.
    EXPECT_EQ(std::size(kCodes), 329u);
    // Collects the texts met so far. Both sets start empty and live outside the loop, because a
    // repeat can only be noticed by comparing a row with the earlier ones.
    std::set<cppstring> seen;
    // Collects the numbers separately from the texts, since a fault in the conversion could give
    // two different texts the same number even though the first set sees no repeat.
    std::set<uint32_t> seenNumbers;
    for (const SCode& code : kCodes)
    {
        // The constant is dereferenced so that its text is compared, character by character, with
        // the expected literal; comparing the pointers themselves would say nothing about the
        // content.
        EXPECT_EQ(*code.m_pConstant, code.m_pCode) << code.m_pName;
        // ASSERT rather than EXPECT, because a shorter string would make PackedBigEndian read
        // characters that are not there. On failure the test function returns at once, so the rows
        // after the offending one are not examined in that run.
        ASSERT_EQ(code.m_pConstant->size(), 4u) << code.m_pName;
        // Reports once for each unacceptable character, so a code with two of them yields two
        // failures under the same name. Passing this check for all four also means that the packed
        // number below has no overlapping bytes.
        for (const wchar_t c : *code.m_pConstant)
            EXPECT_TRUE(IsCodeCharacter(c)) << code.m_pName;
        // The second member of insert's result is false when an equal text is already in the set,
        // which turns the insertion itself into the duplicate test. The row named in the message
        // is the later of the two. Letter case counts: HSOp and HsOp, HLHe and HlHe, and TAHe and
        // TaHe are all in the table as distinct codes.
        EXPECT_TRUE(seen.insert(*code.m_pConstant).second) << code.m_pName << " repeats a code";
        // The number the shell names its actions by is exact and unique too.
        const uint32_t nNumber = GDynamicMenus::OSGetResourceIDFromKey(*code.m_pConstant);
        // This also rules out a code made of digits alone. Such a key is read as a decimal value,
        // so 1234 would give 1234 while the helper here would give 0x31323334, and the check would
        // fail. FS01 is fine because its letters make it pack like any other code.
        EXPECT_EQ(nNumber, PackedBigEndian(*code.m_pConstant)) << code.m_pName;
        // With four characters of one byte each, different codes pack to different numbers, so a
        // failure here without a repeated text points at the conversion, not at the table.
        EXPECT_TRUE(seenNumbers.insert(nNumber).second) << code.m_pName;
    }
}

// Pins the comparison rules with hand-picked constants, then tries near misses against the whole
// table. The literals are repeated here on purpose, so these few codes stay fixed even if a table
// row and its constant are changed together.
TEST(GDynamicMenusCodes, CodesCompareExactly)
{
    // These two differ in letter case alone, PAGE against Page. A comparison that ignored case
    // would confuse the Page menu's code with the toolbar's.
    EXPECT_NE(GDynamicMenus::ksPage, GDynamicMenus::ksToolbarPage);
    EXPECT_EQ(GDynamicMenus::ksPage, L"PAGE");
    EXPECT_EQ(GDynamicMenus::ksToolbarPage, L"Page");
    EXPECT_EQ(GDynamicMenus::ksEditFontSize01, L"FS01");
    EXPECT_EQ(GDynamicMenus::ksEditInsertCharacter01, L"IC01");
    // The digits in a constant's name do not have to match those in its code: this name ends in 01
    // but its code ends in 2, since DCO1 belongs to ksDataColumnOptions01. Deriving a code from
    // the name would therefore give the wrong one.
    EXPECT_EQ(GDynamicMenus::ksDataDeleteColumn01, L"DCO2");
    EXPECT_EQ(GDynamicMenus::ksExperiementConnectWU, L"WUCn");
    EXPECT_EQ(GDynamicMenus::ksExperiementConnectWU01, L"WUC0");
    // Three or five characters, or another letter case, name no command.
    for (const cppstring& sText :
         {cppstring(L"fil"), cppstring(L"file"), cppstring(L"FILES"), cppstring(L"Top"), cppstring(L"TOP_")})
    {
        // Each of the five texts is held against all 329 rows, 1645 comparisons in total. The
        // texts stay close to real codes: file and FILES to FILE, Top and TOP_ to Top_. A match on
        // a prefix, or one that ignores case, would be caught here. The braced list and its
        // strings live until the outer loop ends, so the reference sText remains valid throughout.
        for (const SCode& code : kCodes)
            EXPECT_NE(*code.m_pConstant, sText) << code.m_pName;
    }
}

// One input and expected result for the conversion test. It is separate from SCode because these
// keys need not be commands, and several are deliberately of the wrong length or made up of
// digits.
struct SPackCase
{
    // Points at a string literal, which lasts for the whole program. GoogleTest copies the
    // parameters and runs the tests later, so a pointer into a temporary string would be dangling
    // by then.
    const wchar_t* m_pKey;
    uint32_t m_nNumber;
};

// The body is empty because the base class supplies all that is needed: it stores the current row
// and returns it through GetParam. The class must exist by this name, since both TEST_P and the
// instantiation refer to it.
class GDynamicMenusPackTest : public ::testing::TestWithParam<SPackCase>
{
};

// Runs once for each row given in the instantiation below, as a separate test whose name ends in
// the row's index, from 0 to 11. One failing key therefore does not hide the results of the
// others, and a single row can be selected with a filter.
TEST_P(GDynamicMenusPackTest, KeyPacksBigEndianOrReadsAsItsDecimalValue)
{
    EXPECT_EQ(GDynamicMenus::OSGetResourceIDFromKey(GetParam().m_pKey), GetParam().m_nNumber);
}

// A four-character key with a non-digit in it is packed: 0x1F is not read as hexadecimal 31 but
// becomes 0x30783146. Keys consisting of digits are read in base ten, shown here for two, four and
// five digits; the leading zeros of 0042 do not make it octal, so the result is 42 and not 34.
// Text that is neither four characters long nor numeric, such as abc or FILES, yields 0. New rows
// are best added at the end, because the index in a test's name follows the order here.
INSTANTIATE_TEST_SUITE_P(Keys, GDynamicMenusPackTest,
                         ::testing::Values(SPackCase{L"FNew", 0x464E6577}, SPackCase{L"Top_", 0x546F705F},
                                           SPackCase{L"TPB_", 0x5450425F}, SPackCase{L"ZW01", 0x5A573031},
                                           SPackCase{L"0x1F", 0x30783146}, SPackCase{L"1234", 1234},
                                           SPackCase{L"0042", 42}, SPackCase{L"12", 12},
                                           SPackCase{L"12345", 12345}, SPackCase{L"abc", 0},
                                           SPackCase{L"FILES", 0}, SPackCase{L"", 0}));
