#pragma once

#include <cstdint>

// Message numbers. A message is a number and an untyped data pointer whose meaning the number fixes.
namespace GMsg
{
enum EMessage : int32_t
{
    kTimerFired = 55,          // a message timer's default tick; data: the timer's data
    kDebugTrace = 57,          // trace yourself; data: null, or a cppstring to trace
    kGetDecimalPointChar = 59, // data: address of a wide character that receives the decimal point

    // -- The object tree's own messages.
    kDeleteTaggedChildren = 35,  // no data
    kSetTagged = 36,             // data: pointer to bool
    kSetWriteFlag = 37,          // data: pointer to bool, required
    kDeleteDescendant = 38,      // data: pointer to the descendant's ID (uint64_t)
    kDeleteYourself = 39,        // no data
    kCollectUntagged = 41,       // data: pointer to std::vector<GStdObject*>
    kCollectTagged = 42,         // data: pointer to std::vector<GStdObject*>
    kSetVisible = 44,            // data: pointer to bool, required
    kAddListener = 45,           // data: pointer to the listener's ID
    kRemoveListener = 46,        // data: pointer to the listener's ID
    kRemoveNullListeners = 47,   // no data
    kRaiseBroadcastGate = 48,    // no data
    kLowerBroadcastGate = 49,    // no data
    kOpenBroadcasting = 50,      // no data
    kCheckHeldObjectIDs = 52,    // no data
    kObjectChanged = 569,        // broadcast; data: the object
    kObjectDestroyed = 570,      // broadcast; data: pointer to a copy of the object's ID
    kObjectGoingAway = 571,      // to a graph helper; data: pointer to the ID of an object going away
    kAboutToBeDeleted = 572,     // no data
    kAnnounceTaggedChange = 573, // no data
    kReplaceOldID = 574,         // data: pointer to SStdIDPair
    kFollowDuplicate = 575,      // data: pointer to SStdIDPair
    kIDsRenumbered = 576,        // no data
    kOptionsChanged = 577,       // broadcast; data: the object
    // --

    // -- The message queue: numbers posted with owned data, low-priority numbers, the action message.
    kDeleteColumns = 40,            // owned data: std::vector<uint64_t> of column IDs
    kShowMessage = 60,              // data: cppstring; owned when queued
    kOpenFile = 127,                // owned data: GFileRef
    kUpdateDataBrowser = 180,       // no data; low priority
    kReplayStarted = 181,           // owned data: a plain value; low priority
    kUpdateDisplays = 192,          // no data; low priority
    kHelperClosed = 259,            // owned data: uint64_t, the helper's ID
    kDestroySource = 274,           // owned data: uint64_t, the source's ID
    kOpenRemoteDocument = 301,      // owned data: GFileRef
    kAutoSetupLiveInterfaces = 315, // no data; low priority
    kUSBPlugMessage = 329,          // owned data: port reference
    kUSBUnplugMessage = 330,        // owned data: port reference
    kDeviceLostSignal = 332,        // owned data: port reference
    kUpdateSensorDisplays = 351,    // no data; low priority
    kPostedValue = 531,             // owned data: a plain value, compared by pointer
    kUpdateNoInterfacesHint = 533,  // no data; low priority
    kPostedText = 616,              // owned data: cppstring
    kPerformAction = 646,           // runs SMessage::m_Action; never owns data
    // --

    // -- The data model's messages.
    kRename = 76,                  // data: pointer to the new name (cppstring), required
    kGetInfoText = 80,             // data: pointer to a cppstring to fill, required
    kNameChanged = 91,             // broadcast and sent to the application; data: the renamed object
    kColumnCellsChanged = 94,      // broadcast; data: the column
    kColumnRangeChanged = 95,      // broadcast; data: an SColumnDataChange of the column
    kCollectionSetupChanged = 302, // no data
    kUnitsSwitched = 341,          // to the application; data: the SColumnChangeUnits of the switch
    kUnitsChanged = 344,           // to the application; data: the column
    kGenerateData = 507,           // to a source; data: the source's own
    kUserGenerateData = 508,       // to a source; data: the source's own
    kStopGeneratingData = 509,     // to a source; no data
    kConfigure = 510,              // to a source; data: the source's own
    kUserConfigure = 511,          // to a source; data: the source's own
    kImportTextFile = 513,         // to the source factory; data: SImportText*
    kImportCSVFile = 514,          // to the source factory; data: SImportText*
    kRefresh = 590,                // no data
    // --

    // -- Columns and the sources that derive columns from them.
    kAllDataChanged = 54,            // broadcast; data: the sender
    kRefreshData = 83,               // broadcast; data: the sender
    kColumnOptionsChanged = 84,      // broadcast; data: the column
    kLatestRunStored = 92,           // broadcast; data: the sender
    kErrorCalculationsSwitched = 97, // broadcast; data: the column
    kErrorSettingsChanged = 98,      // broadcast; data: the column
    kVisibilityChanged = 103,        // broadcast; data: pointer to the object's ID
    kGetNameAsWell = 75,             // data: cppstring* to fill, required
    kClearColumn = 78,               // no data
    kGetUnits = 79,                  // data: cppstring* to fill, required
    kMarkCellCount = 81,             // no data
    kClearCellCountMark = 82,        // no data
    kFileSettingsChanged = 141,      // no data
    kSuspendCalculatedColumns = 198, // data: std::vector<uint64_t>* of column IDs
    kResumeCalculatedColumns = 199,  // data: std::vector<uint64_t>* of column IDs
    kCollectionStarting = 321,       // no data
    kSensorUnitsChanging = 342,      // to the application; data: the column
    kAddInputs = 517,                // to a bulk source; data: std::vector<uint64_t>* of IDs
    kGetInputIDs = 522,              // data: std::vector<uint64_t>* to fill
    kGetOutputIDs = 523,             // data: std::vector<uint64_t>* to fill
    kGetOutputDataSet = 530,         // data: uint64_t* to fill
    // --

    // -- Data sets, the data world and the data browser.
    kNewDataSet = 62,                // to the data world; data: null or GDataSet** to receive the new set
    kGetName = 73,                   // data: cppstring* to fill, required
    kGetNameToo = 74,                // answered as 73 by data sets
    kAddSimilarDataObjects = 77,     // to a data set; data: std::vector<uint64_t>* of data-object IDs
    kNewDataObjectsAdded = 85,       // to the application; data: std::vector<uint64_t>* of the new IDs
    kFindObjectIDByName = 100,       // data: SObjectIDByName*; the ID is set when the name is found
    kDataSetVisibilityChanged = 102, // to the application; data: uint64_t* the data set's ID
    kNewDataSetFromBrowser = 108,    // to the data world; no data
    kRenameDataSet = 116,            // to a data set; data: cppstring* the new name
    kGetDataBrowserState = 117,      // data: SDataBrowserState* to fill, required
    kRestoreDataBrowserState = 118,  // data: SDataBrowserState*, required
    kResyncDataBrowser = 120,        // the data browser rebuilds, keeping its state; no data
    kHideDataSet = 200,              // to the data world; data: cppstring* the data set's name
    kShowDataSet = 201,              // to the data world; data: cppstring* the data set's name
    kRefreshGraphHelpers = 268,      // no data
    kIsCollecting = 282,             // to the acquisition manager; data: bool* to fill
    kDataSetListChanged = 580,       // no data
    kUndo = 581,                     // no data
    kRedo = 583,                     // no data
    kDataSetPositionChanged = 644,   // broadcast; data: the data set
    kEditColumn = 65,                // to the data world; data: uint64_t* the column's ID
    kEditColumns = 66,               // to the data world; data: std::vector<uint64_t>* of column IDs
    kColumnAboutToBeDeleted = 67,    // to the application; data: uint64_t* the column's ID
    kSortDataSet = 70,               // to the data world; data: uint64_t* the data set's ID
    kEditDataSet = 71,               // to the data world; data: uint64_t* the data set's ID
    kDeleteFromDataBrowser = 109,    // to the data world; data: std::vector<uint64_t>* of object IDs
    kCopyDataObjects = 112,          // to the data world; data: std::vector<uint64_t>* of object IDs
    kPasteDataObjects = 113,         // to the data world; no data
    // --

    // -- Application messages the application object answers or routes itself.
    kQuit = 1,                           // no data
    kDocumentChanged = 11,               // the document marks itself changed; no data
    kNeverToApplication = 2,             // a fatal error when it reaches the application object
    kRestoreLowMemoryReserve = 6,        // no data
    kReleaseLowMemoryReserve = 7,        // no data
    kNothingToDo = 8,                    // answered with 0 and nothing else
    kShowHideHelpers = 9,                // an undoable step, then to every core object; data passed on
    kShowUtilityWindow = 170,            // to a utility window; no data
    kHideUtilityWindow = 171,            // to a utility window; no data
    kToggleUtilityWindow = 172,          // to a utility window; no data
    kMinimizeUtilityWindow = 173,        // to a utility window; no data
    kExpandUtilityWindow = 174,          // to a utility window; no data
    kToggleUtilityWindowExpanded = 177,  // to a utility window; no data
    kUpdateUtilityWindowControls = 352,  // to a utility window; no data
    kShowWindow = 592,                   // to a utility window; no data
    kHideWindow = 593,                   // to a utility window; no data
    kRefreshToolbars = 193,              // no data
    kConnectedInterfacesChanged = 269,   // answered with 0; the data server's model reads it
    kStopCollection = 277,               // no data
    kAutoSaveTick = 386,                 // the auto-save timer's tick
    kCurrentPageWillChange = 391,        // no data
    kEndLocalEdits = 598,                // every core object ends its in-place edits; no data
    kLiveReadoutsChanged = 628,          // no data
    kUserQuit = 641,                     // no data
    kWarnHandheldViewerMode = 645,       // no data
    kWarnCorruptIncomingData = 648,      // no data; a burst of them shows one box
    kWarnSpectrometerResponseTime = 649, // no data
    kGetDataWorld = 61,                  // data: address of the data world pointer to fill
    kGetDocument = 125,                  // data: address of the document pointer to fill
    kGetDataBrowser = 195,               // data: address of the data browser pointer to fill
    kGetReplayWindow = 196,              // data: address of the replay window pointer to fill
    kCollectionEnded = 322,     // passed to the document, replay window, main window, sources, accessibility
    kGetSourceServer = 506,     // data: address of the source factory pointer to fill
    kGetMainWindow = 557,       // data: address of the main window object pointer to fill
    kGetTemporaryObjects = 558, // data: address of the temporary-objects holder pointer to fill
    // --

    // -- Pages and page objects.
    kEditCut = 13,
    kEditCopy = 14,
    kEditPaste = 15,
    kClearAutoCreated = 18, // the selected objects stop counting as made by the program
    kEditDelete = 21,
    kEditSelectAll = 24,
    kEditBold = 28,
    kEditItalic = 29,
    kEditUnderline = 30,
    kEditFontColor = 31,
    kEditFontSize = 32,
    kEditInsertCharacter = 33,      // data: cppstring, required
    kUserMovedOrResized = 271,      // broadcast; data: pointer to the object's ID
    kSelectObject = 473,            // no data
    kObjectTakesFocus = 488,        // data: the page object taking the focus
    kKeepInsidePage = 490,          // no data
    kAutoCreatedDefaultText = 532,  // data: cppstring, required
    kWriteYourself = 568,           // data: the std::wostream to write to
    kSelectSubordinates = 579,      // data: pointer to bool, select or deselect
    kUndoHistoryChanged = 585,      // no data
    kRefreshEverything = 590,       // no data
    kDeselect = 596,                // no data
    kStartLocalEditing = 597,       // no data
    kEndLocalEditing = 598,         // data: pointer to the ID of the object that starts editing, or null
    kForgetMousePosition = 602,     // no data
    kKeyboardEvent = 612,           // data: pointer to the EKeyboardEvent
    kStartLocalEditingOfArea = 616, // data: cppstring, the area's key; kPostedText when queued
    kInvalidateCurrentPage = 636,   // no data
    // --

    // -- The page's own commands and queries (the current page handles them).
    kEditClear = 20,
    kEditDeleteSelected = 22,
    kEditDeleteObject = 23, // data: pointer to the object's ID
    kEditDeselectAll = 25,
    kEditStrikeThrough = 26,
    kEditRestoreStruck = 27,
    kShowTooltip = 56,         // the tooltip timer's tick
    kEnsureTable = 86,         // no data
    kTableToRestoredSize = 88, // to a table; data: pointer to bool, redraw
    kTableRevertToMax = 90,    // to a table; no data
    kArrangementDone = 101,    // no data
    kToAllPageObjects = 123,   // passed to every page object
    kNewGraphCartesian = 203,
    kNewGraphHistogram = 204,
    kNewGraphFFT = 205,
    kNewStripChart = 206,
    kEditGraphCartesianOptions = 207,
    kEditGraphXOptions = 208, // data: the graph
    kEditGraphYOptions = 209, // data: the graph
    kEditGraphHistogramOptions = 210,
    kEditGraphFFTOptions = 211,
    kRecalculate = 215,       // to a helper; no data
    kCurveFitAfterRead = 217, // to a curve-fit helper; no data
    kExamineOn = 218,
    kExamineOff = 219,
    kExamineToggle = 220,
    kTangentOn = 221,
    kTangentOff = 222,
    kTangentToggle = 223,
    kNewIntegral = 224,
    kPeakIntegration = 225,
    kNewInterpolation = 226,
    kNewStatistics = 227,
    kLegendOn = 228,
    kLegendOff = 229,
    kLegendToggle = 230,
    kNewLinearFit = 231,
    kCurveFit = 232,
    kManualModelFit = 234,
    kNewConstant = 235,
    kNewTextAnnotation = 240,
    kInterpolateOn = 242,
    kInterpolateOff = 243,
    kInterpolateToggle = 244,
    kZoomIn = 245,
    kZoomOut = 246,
    kAutoscale = 247, // data: pointer to the autoscale kind, or null
    kAutoscaleFromZero = 248,
    kHelperPreferencesChanged = 252, // to graph helpers: a preference that changes what they show
    kToAllPageObjects2 = 254,      // passed to every page object
    kToAllPageObjects3 = 255,      // passed to every page object
    kSetUpNewObject = 265,         // to a new page object; data: its own
    kSetUpNewObjectFromFile = 266, // to a new movie; data: the file's path
    kStartStopCollection = 278,    // to the application; no data
    kKeyboardTrigger = 281,        // to the application; no data
    kAddEventTag = 293,
    kIsNotCollecting = 364, // to the acquisition manager; data: bool* to fill
    kGraphMatch = 382,
    kCurrentPageChanged = 392, // data: the new current page
    kEditOvalOptions = 393,
    kEditRectOptions = 394,
    kEditPictureOptions = 395,
    kEditMovieOptions = 396,
    kEditTableOptions = 397,
    kEditTextOptions = 398,
    kEditConstantOptions = 399,
    kEditTextAnnotationOptions = 400,
    kEditExamineOptions = 401,
    kEditLegendOptions = 402,
    kEditPhotoDistanceOptions = 403,
    kEditLinearFitOptions = 404,
    kEditCurveFitOptions = 405,
    kEditEventMarkerOptions = 406,
    kEditStatisticsOptions = 407,
    kEditIntegralOptions = 408,
    kEditPeakSummaryOptions = 409,
    kEditInterpolationOptions = 410,
    kEditDigitalMeterOptions = 411,
    kEditThermometerOptions = 412,
    kEditGaugeOptions = 413,
    kEditAnimatedMeterOptions = 414,
    kNewTable = 415,
    kNewText = 416,
    kNewOval = 417,
    kNewRectangle = 418,
    kNewPicture = 419,
    kNewMovie = 420,
    kNewMovieFromFile = 421,
    kNewDigitalMeter = 422,
    kNewThermometer = 423,
    kNewGauge = 427,
    kNewAnimatedMeter = 428,
    kNewDefaultObjects = 429, // data: pointer to a data-set ID, or null
    kSelectNext = 430,
    kSelectPrevious = 431,
    kEditPageOptions = 437,
    kLinkXAxes = 438,
    kLinkYRanges = 439,
    kUnlink = 440,
    kAlignTops = 441,
    kAlignLefts = 442,
    kAlignRights = 443,
    kAlignBottoms = 444,
    kAlignHorizontalCentres = 445,
    kAlignVerticalCentres = 446,
    kSpaceAcross = 447,
    kSpaceDown = 448,
    kSameWidth = 449,
    kSameHeight = 450,
    kLayerToFront = 451,
    kLayerForward = 452,
    kLayerBackward = 453,
    kLayerToBack = 454,
    kLockSelected = 455,
    kUnlockSelected = 456,
    kAutoArrange = 457,
    kDeleteEmptyAutoCreated = 458, // data: std::vector<uint64_t>* of page IDs, required
    kDeleteAutoCreatedText = 459,  // data: as 458
    kGraphsWithBase = 460,         // data: SGraphsWithBase*, required
    kSetTableActive = 469,
    kPageBoundsForPrinting = 471,
    kPageBoundsForScreen = 472,
    kDeselectAll = 474,
    kFitToNewScreen = 477, // data: GRealRect*, the old extent
    kDrawPredictionOn = 491,
    kDrawPredictionOff = 492,
    kIsDrawPrediction = 493, // data: bool* to fill, or null
    kShowPage = 592,
    kHidePage = 593,
    kRepositionArrowheads = 630,
    kRefreshTimer = 635,
    // --

    // -- Page clipboard, annotations and arrowheads.
    kPasted = 149,             // to each pasted object; no data
    kGraphLayoutChanged = 260, // broadcast; no data
    kColumnUnitsChanged = 343, // to an arrowhead; data: the SColumnChangeUnits, required
    kGetNonPageRefIDs = 489,   // to a page object; data: SNonPageRefIDs*, required
    // --

    // -- To the acquisition manager around every modal dialog.
    kIsGettingLiveReadouts = 288, // data: address of a bool that receives whether live readouts run
    kResumeLiveReadouts = 313,    // no data
    kPauseLiveReadouts = 314,     // no data
    // --

    // -- Data in documents.
    kDocumentOpened = 147,           // after the document's own repairs; no data
    kNewDefaultExperimentMade = 148, // after a new experiment's default data set is made; no data
    kLiveReadoutPrefChanged = 202,   // to the application; no data
    kEventMarkerAdded = 233,         // to the current page; data: GEventMarkerMessageData*
    kDeleteMetadataElement = 294,    // to a data set; data: GEventMarkerMessageData* (set ID, key)
    kRevalidateGraphs = 295,         // posted to the document; no data
    kRecomputeAfterReading = 521,    // posted to a column's data source; no data
    kWriteCellsInDocuments = 614,    // no data
    kLeaveCellsOutOfDocuments = 615, // no data
    // --

    // -- To the main window object.
    kShowToolbars = 190,        // no data
    kHideToolbars = 191,        // no data
    kRedrawMainWindowNow = 594, // no data
    // -- The document's messages.
    kIsDocumentModified = 10,           // answered -1 when modified; no data
    kDocumentNotChanged = 12,           // the document marks itself clean; no data
    kSaveAsStationery = 17,             // no data
    kOpenStartupFile = 128,             // data: GFileRef*
    kSaveFile = 130,                    // no data
    kSaveFileAs = 131,                  // no data
    kPrintAskingForOptions = 136,       // no data
    kPrintWithoutOptions = 137,         // no data
    kFileSettings = 140,                // no data
    kSetFileName = 143,                 // data: cppstring* or null
    kGetFilePath = 144,                 // data: cppstring* to fill
    kGetUserFileName = 145,             // data: cppstring* to fill
    kGetFileRef = 146,                  // data: GFileRef** to fill
    kPrintOptions = 166,                // no data
    kPrintTableData = 168,              // no data
    kPrintGraphs = 169,                 // no data
    kStopReplay = 183,                  // no data
    kStopReplayAndRepeat = 184,         // also drops a queued repeat; no data
    kMoviePlaybackStarted = 186,        // data passed on
    kPauseReplay = 187,                 // no data
    kResumeReplay = 188,                // no data
    kVideoAnalysisPopupOpening = 505,   // before a video-analysis point-series menu opens; no data
    kIsMathConstantUsed = 236,          // data: SMathConstantUse*
    kMathConstantsRenumbered = 238,     // data: std::vector<int32_t>* of the kept constants' old positions
    kIsUpdatingFirmware = 283,          // data: bool* to fill
    kReadYourElement = 333,             // data: the GFileIO positioned after the element's start tag
    kToggleGraphMatchButton = 381,      // no data
    kDealWithAutoSaveFile = 387,        // no data
    kDeleteAutoSaveFile = 388,          // no data
    kGetCurrentPage = 390,              // data: GPage** to fill, required
    kPreviousPage = 432,                // no data
    kNextPage = 433,                    // no data
    kGoToPage = 434,                    // data: const int32_t* zero-based index
    kAddPage = 435,                     // no data
    kDeleteCurrentPage = 436,           // no data
    kShowZeroButtonAutomatically = 618, // no data
    kShowDataMarkButtonAutomatically = 619, // no data
    kEditMathConstants = 626,               // no data
    kMathConstantsChanged = 627,            // data: the old std::vector<SMathConstant>*
    kDeleteMoviesOfDataSet = 629,           // data: uint64_t* the data set's ID, required
    kPlacePM4Objects = 637,                 // no data
    // --

    // -- Calculated columns: what their sources hear besides the filter sources' messages.
    kColumnReplacedDuringCollection = 96, // broadcast; data: pointer to the column's ID
    kLiveValueChanged = 104,              // broadcast; data: SChannelReadout*
    kDocumentRestoredFromUndo = 150,      // no data
    // --

    // -- To a device connection.
    kSetDeviceTextMode = 353,        // data: bool*, absent means on
    kSetDeviceTransferFlag = 354,    // data: bool*, absent means on
    kSetDeviceTransferSetting = 355, // data: int32_t*, optional
    kExpectSubPackets = 357,         // data: int16_t*, the packet count
    kIgnoreSubPackets = 358,         // no data
    // -- Graphs and their axes.
    kDataSetSorted = 34,         // no data
    kValidateGraph = 53,         // posted to a graph; no data
    kGraphValidated = 253,       // broadcast; data: the graph
    kAxisRangeChanged = 261,     // broadcast; data: SRangeChange
    kAxisLogChanged = 262,       // broadcast; data: SLogChange
    kAutoscaleModeChanged = 263, // broadcast; data: SAutoscaleChange
    kSetSelectionRect = 264,     // to a graph; data: GRealRect
    // --

    // -- What graphs hear of collections, tables and the data world.
    kRemoveAllTraces = 99,               // no data
    kLiveEWEValues = 105,                // to the application; data: std::vector<SLiveEWEValue>*
    kSourceCollectionStopped = 106,      // to the application; no data
    kWaitingForTrigger = 107,            // to the application; no data
    kTableSelectionChanged = 122,        // data: SSetGraphSelectionFromTable*
    kGraphSelectionChanged = 251,        // data: the sending graph
    kCollectionStopped = 280,            // no data
    kSensorRangeChanged = 296,           // to the application; data: SSensorRangeChange*
    kLatestRunColumns = 375,             // data: std::vector<SStdIDPair>* (old column, new column)
    kCollectionLengthChanged = 377,      // to the application; data: SCollectionLengthChange*
    kAutoscaleAfterColumnsGraphed = 639, // no data
    // --

    // -- The acquisition manager's timers, and the stop of its auto-ID file timer.
    kLiveReadoutTick = 307,      // no data
    kCollectionUpdateTick = 308, // no data
    kBatteryCheckTick = 309,     // no data
    kAveragingTick = 311,        // no data
    kLaunchTimerTick = 316,      // no data
    kAutoIDFileTick = 318,       // no data
    kStopAutoIDFileTimer = 319,  // no data
    // -- Menu commands the application controller sends (no data unless given).
    kEditPasteAlternate = 16,       // the data table's alternate paste
    kShowOlderInterfaceStatus = 19, // each older-interface source shows its last error value
    kNewManualColumn = 63,
    kNewCalculatedColumn = 64,
    kDeleteAllColumnData = 72,
    kClearLatestRun = 93, // to the acquisition manager
    kNewDocument = 126,
    kShowPreferences = 139,
    kNewExperiment = 142, // a new experiment with a default data set
    kImportCalculatorData = 153,
    kImportOlderInterfaceData = 154,
    kExportText = 155,
    kExportGIS = 156,
    kExportGoogleMaps = 157,
    kExportCSV = 158,
    kExportReserved = 159, // no export: always refused
    kExportPlotlyTemplate = 160, // the chart page without data; no menu command
    kExportPlotly = 161,
    kExportHttp = 162, // no menu command
    kSaveToLabArchives = 163,
    kExportStubHttp = 164, // no menu command
    kSaveToGoogleDrive = 165,
    kReplay = 179,
    kReplayLatest = 182,
    kAutoscaleNormal = 249,
    kAutoscaleFromZeroCommand = 250,
    kToggleLiveReadouts = 286, // to the acquisition manager
    kStoreLatestRun = 290,     // to the acquisition manager
    kKeepPoint = 291,          // to the acquisition manager
    kAddDataMarker = 292,      // to the acquisition manager; data: const uint64_t* milliseconds, or null
    kExtendCollection = 334,   // to the acquisition manager
    kDataCollectionSettings = 339,
    kHeatAction = 378,                // to the acquisition manager
    kSpectrometerToolbarAction = 379, // to the acquisition manager
    kZeroSensors = 380,               // to the acquisition manager
    kSwitchTemperatureUnits = 426,    // to the acquisition manager
    kShowAllSensorSetups = 566,
    kHideAllSensorSetups = 567,
    kOpenTerminal = 640, // the handheld interface's sources open their terminal
    kDataSharingSettings = 643,
    // -- Opening, saving and undoing documents.
    kDocumentCleared = 121,            // to the application; no data
    kDocumentAboutToBeSaved = 132,     // to the application; data: the target GFileRef*
    kAutoSaveNow = 133,                // to the application; no data
    kDocumentSaved = 135,              // to the acquisition manager; no data
    kDestroyAllDeviceSources = 273,    // to the acquisition manager; no data
    kClearSensorsForNewDocument = 323, // to the acquisition manager; no data
    kDocumentLoadingBegins = 383,      // to the acquisition manager; no data
    kDocumentLoadingEnds = 384,        // to the acquisition manager; no data
    kRememberSensorColumns = 588,      // to the acquisition manager; no data
    kRestoreSensorColumns = 589,       // to the acquisition manager; no data
    // -- The command table's queries to the acquisition manager; data: bool* to fill, required.
    kQueryLiveReadoutsAvailable = 335,
    kQueryKeepAvailable = 361,
    kQueryDataMarkerAvailable = 363,
    kQueryHeatPulserAvailable = 366,
    kQueryHeatPulserPresent = 367,
    kQuerySpectrometerAvailable = 368,
    kQuerySpectrometerPresent = 369,
    kQueryZeroAvailable = 370,
    // Changes a sensor's displayed units; data: SSensorUnitsChange*.
    kChangeSensorUnits = 340,
    // -- To the sensor-setup windows; no data.
    kUpdateInterfaceLiveReadouts = 289, // a collection's display update
    kToggleInterfaceWindows = 350,      // hide the visible ones, show the others
    // --
    // -- The data browser's and the main window object's own messages.
    kShowDataBrowserWithObject = 119, // data: uint64_t* the object to select, required
    kVideoCaptureStartStamp = 176,    // to the video capture window; data: uint32_t* the start time stamp
    kToggleDataBrowser = 178,         // no data
    kSourceDestroyed = 559,           // data: uint64_t* the source's ID, required
    kSourceCreated = 560,             // data: uint64_t* the source's ID, required
    kSourceConnected = 561,           // data: int32_t* the source's ID, or null
    kSourceDisconnected = 562,        // data: int32_t* the source's ID, or null
    kToggleSensorSetup = 563,         // data: uint64_t* the source's ID, required
    kShowSensorSetup = 564,           // data: uint64_t* the source's ID, required
    kHideSensorSetup = 565,           // data: uint64_t* the source's ID, required
    // --
    // -- What the entries of the dynamic submenus send besides the data commands.
    kRemoteSetupSource = 297, // to the application; data: uint64_t* the source's ID
    kCalibrateSensor = 345,   // to the acquisition manager; data: int64_t[2] source ID, channel index
    // --
    // -- The animated display and the parameter control.
    kMoveAnimatedMeterWindow = 504, // data: double[2] the horizontal and vertical moves, world units
    kAnimatedMeterChanged = 595,    // any data
    kMathConstantRenamed = 237,     // data: cppstring[2] the old and the new name, required
    kConstantSpinUpTick = 631,      // the up button's timer; no data
    kConstantSpinDownTick = 632,    // the down button's timer; no data
    // -- Meters, tables and autoscale.
    kMaximizeTable = 87,        // to a table; no data
    kToggleMaximizeTable = 89,  // to a table; no data
    kExaminedValue = 256,       // broadcast by an examined column; data: double* the value
    kLatestRunBaseRange = 338,  // to the acquisition manager; data: SLatestRunBaseRange* to fill
    kShowTableRow = 599,        // to the tables; data: STableRowToShow*, or null
    kShowTableColumn = 600,     // to the tables; data: uint64_t* the column's ID, or null
    kTableAutoScroll = 601,     // a table's auto-scroll tick; data: SRealPoint* the last mouse point
    kReorderTableColumns = 617, // to the tables; data: std::vector<uint64_t>* the columns, or null
    kSensorsZeroed = 625,       // data: std::vector<SSourceAndChannel>* the zeroed inputs, required
    // -- The acquisition manager's collection, live-readout and set-up messages.
    kStartCollection = 276,                // to the acquisition manager; answered 0 started, -1 refused
    kStartStopCollectionFromServer = 279,  // as 278, a start stores the latest run first
    kUserLiveReadoutsOn = 284,             // to the acquisition manager
    kUserLiveReadoutsOff = 285,            // to the acquisition manager
    kQueryUserLiveReadouts = 287,          // data: bool* to fill, required
    kQueryLatestDataSet = 312,             // data: GDataSet** to fill, required
    kStartLaunchDelay = 317,               // posted to the acquisition manager; no data
    kReadyForDeviceEvents = 328,           // to the acquisition manager; no data
    kSensorSetupChanged = 336,             // to the acquisition manager; no data
    kQueryPortText = 337,                  // data: cppstring* to fill
    kQueryLatestRunStorable = 359,         // data: bool* to fill
    kQueryEventMode = 362,                 // data: bool* to fill
    kQueryFileSettingsSwitch = 365,        // data: bool* to fill, required
    kQueryColumnCollecting = 374,          // data: uint64_t* the column's ID, zeroed when it is collecting
    kLatestRunStoredDataSet = 376,         // to the application; data: SStdIDPair* (latest, stored run)
    kCalibrateSensorWithPage = 346,        // data as 345
    kCalibrateSensorWithPage3 = 347,       // data as 345
    kStoredDataChanged = 349,              // to the acquisition manager; data: anything, or null for nothing
    kDeleteUnusedPhotogateConstants = 239, // to the acquisition manager; no data
    kUseTemporaryRemoteData = 299,         // to the acquisition manager; no data
    kOpenDocumentUseRemoteData = 300,      // to the acquisition manager; no data
    kManagerAccepted303 = 303,             // accepted by the acquisition manager; no data
    kManagerAccepted304 = 304,
    kManagerAccepted305 = 305,
    kManagerAccepted306 = 306,
    kFirmwareUpdateProgress = 326,       // to the acquisition manager; no data
    kFirmwareUpdateFinished = 325,       // to the source whose updater thread ended; no data
    kHeatPulseTimer = 372,               // a source's heat pulse ends; data: the channel index as a pointer
    kUpdateSourceFirmware = 327,         // data: uint64_t* the source's ID, required
    kIdentifySource = 621,               // data: uint64_t* the source's ID, required
    kRestoreSleepCollectionRecord = 638, // to the acquisition manager; no data
    kWirelessBatteryLow = 647,           // data: the GPortRef
    // --

    // -- Examine.
    kExaminePointChanged = 578, // broadcast by a graph to its helpers; data: SRealPoint* the examined point
    // --

    // -- To a calculator source, from the calculator import.
    kTIUpdateCatalog = 539,      // data: bool* include saved experiments, or null; -1 when it failed
    kTIGetCatalogNames = 540,    // data: STIUserCatalog* to fill, required
    kTIGetList = 542,            // data: STIVar_LIST* with its name
    kTIGetDataTable = 544,       // data: STIVar_CBLDATA* with its name
    kTIGetSavedExperiment = 546, // data: STIVar_SAVEDEXP* with its name
    kTIPollSentLists = 548,      // data: STIXmitPoll*
    kTIStopPollingSentLists = 549, // no data
    kTIGetCalculatorName = 552,  // data: cppstring* to fill
    // --

    // -- Replay.
    kFinishReplay = 185, // release everything left at once; no data
    kReplayTime = 498,   // to the application during a replay; data: double* seconds of replay time
    // --
};
} // namespace GMsg
