#pragma once

#include "Base/QBXTypes.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

class GFileRef;
class GXMLElement;

// One menu, submenu, command item, separator or context menu read from the menu file.
struct SMenuItem
{
    // The resource text of "MenuName", or of "AltMenuName" when that is there.
    cppstring m_sLabel;
    // "MenuResourceID" as written: normally a command code.
    cppstring m_sCommandKey;
    cppstring m_sHotKey;
    // The command key's number (GDynamicMenus::OSGetResourceIDFromKey).
    uint32_t m_nCommand = 0;
    // The shell fills the submenu each time it opens.
    bool m_bDynamic = false;
    bool m_bPopup = false;
    bool m_bHidden = false;
    bool m_bSeparator = false;
    bool m_bToggle = false;
    // A popup's entries, owned, in file order.
    std::list<SMenuItem*> m_Children;
};

// One keyboard accelerator.
struct SHotKeyItem
{
    cppstring m_sKey;
    uint32_t m_nCommand = 0;
    bool m_bAlt = false;
    bool m_bControl = false;
    bool m_bShift = false;
    bool m_bVirtualKey = false;
    bool m_bNoInvert = true;
};

// One toolbar button or separator.
struct SToolBarItem
{
    cppstring m_sLabel;
    cppstring m_sToolTip;
    cppstring m_sToolTipKey;
    uint32_t m_nCommand = 0;
    bool m_bSeparator = false;
    std::vector<int> m_SmallBitmaps;
    std::vector<int> m_LargeBitmaps;
    cppstring m_sIconFile;
    cppstring m_sSecondFile;
    // Left out of the toolbar's default set of items.
    bool m_bConditional = false;
};

// A named toolbar list; it owns its items.
struct SToolBarGroupItem
{
    cppstring m_sName;
    std::list<SToolBarItem*> m_Items;
};

struct SMapToolBarObject
{
    std::vector<int> m_SmallBitmaps;
    std::vector<int> m_LargeBitmaps;
};

// Why the menu file could not be read; thrown and caught inside the loader only.
class GMenuXMLException
{
public:
    enum ECode : int
    {
        kFileNotFound = 0,
        kParseError = 1,
    };
    explicit GMenuXMLException(int nCode) : m_nCode(nCode) {}
    int m_nCode;
};

// The command vocabulary and the menu file "Menus.xml": read once into the top-level menus, the
// accelerators, the named toolbar lists and the context menus, which the shell builds its menus from. After
// loading the records are only read.
class GDynamicMenus
{
public:
    GDynamicMenus();
    ~GDynamicMenus();

    GDynamicMenus(const GDynamicMenus&) = delete;
    GDynamicMenus& operator=(const GDynamicMenus&) = delete;

    // -- Loading. False when the file is missing or does not parse (each with a message box); a second
    // load appends a second copy of everything.
    bool LoadMenuFromXML();
    void LoadTopLevelMenu(const std::vector<GXMLElement*>& vElements);
    void LoadAccelerators(const std::vector<GXMLElement*>& vElements);
    void LoadToolBars(const std::vector<GXMLElement*>& vElements);
    void LoadRMBMenus(const std::vector<GXMLElement*>& vElements);
    // A new item, or null for an element that is not an item or fails the usage test.
    SMenuItem* LoadMenuItem(const GXMLElement* pElement);
    void LoadHotKey(const GXMLElement* pElement, SMenuItem* pOwner);
    void LoadToolBar(const std::vector<GXMLElement*>& vElements, std::list<SToolBarItem*>* pItems);
    void LoadToolBarItem(const GXMLElement* pElement, std::list<SToolBarItem*>* pItems);
    void LoadMenuItemAttributes(const GXMLElement* pElement, SMenuItem* pItem);
    void LoadMenuItemChildren(const GXMLElement* pElement, SMenuItem* pItem);
    void LoadChildMenuItems(const GXMLElement* pElement, SMenuItem* pItem);
    void LoadHotKeyItemAttributes(const GXMLElement* pElement, SHotKeyItem* pItem);
    void LoadToolBarItemAttributes(const GXMLElement* pElement, SToolBarItem* pItem);
    // The usage test: the platform's, the product's and the release build's attributes must be 1 where
    // present, and the data-services command needs a data server.
    bool WantToLoadItem(const GXMLElement* pElement) const;
    // The name of this product's usage attribute, and of this platform's.
    static const wchar_t* AppItemUsageAttribute();
    static const wchar_t* OSItemUsageAttribute();

    // -- Lookups; every comparison is exact, and labels are resolved texts.
    const std::list<SMenuItem*>& GetTopLevelMenus() const { return m_TopLevelMenus; }
    const std::list<SHotKeyItem*>& GetHotKeys() const { return m_HotKeys; }
    const std::list<SToolBarGroupItem*>& GetToolBarLists() const { return m_ToolBarLists; }
    const std::list<SMenuItem*>& GetRMBMenus() const { return m_RMBMenus; }
    // The items of the first toolbar list of that name, or null.
    std::list<SToolBarItem*>* GetToolBarList(const cppstring& sName) const;
    std::list<SToolBarItem*>* GetApplicationToolBarList() const;
    std::list<SToolBarItem*>* GetMainToolBarList() const;
    std::list<SToolBarItem*>* GetSecondaryToolBarList() const;
    std::list<SToolBarItem*>* GetVariableToolBarList() const;
    std::list<SToolBarItem*>* GetPebblescopeToolBarList() const;
    std::list<SToolBarItem*>* GetPebblescopeCompatibilityToolBarList() const;
    std::list<SToolBarItem*>* GetPlotmillToolBarList() const;
    std::vector<int> GetSmallBitMapListFromKey(const cppstring& sKey) const;
    std::vector<int> GetLargeBitMapListFromKey(const cppstring& sKey) const;
    SMenuItem* GetRMBMenuByName(const cppstring& sLabel) const;
    // The item or its first match below it, depth first; null for a null item or no match.
    static SMenuItem* FindMenuItem(const cppstring& sLabel, SMenuItem* pItem);
    // The same search, recording the child indices that lead from the item to the match.
    static bool FindMenuItem(const cppstring& sLabel, SMenuItem* pItem, std::vector<int>* pPath);
    SMenuItem* GetMenuElementByName(const cppstring& sLabel) const;
    // The 0-based position among the top-level menus (or the entries of the named context menu); false,
    // with the path unchanged, when nothing matches.
    bool GetMenuPosition(const cppstring& sLabel, std::vector<int>* pPath,
                         const cppstring* pRMBMenuName = nullptr) const;
    // The labels, command numbers and keys of the entries of the item with that label.
    void GetSubMenuList(const cppstring& sLabel, std::vector<cppstring>* pLabels, std::vector<int>* pCommands,
                        std::vector<cppstring>* pKeys) const;

    // -- Command states (GDynamicMenusEnable.cpp). Nothing is kept: every answer is read from the live
    // state. Off the main thread the question is put to the main thread; no answer in time is false.
    static bool IsMenuItemEnabled(const cppstring& sCode);
    // Some data set has a column, calculated ones included.
    static bool HaveValidDataSets();
    // Some data set has a column and may be replayed.
    static bool HaveReplayableDataSets();
    // --

    // -- Labels and the change-units submenu (GDynamicMenusTexts.cpp).
    // The first item with that command key, popups searched depth first; its label and hot key.
    static void GetMenuTextByID(const std::list<SMenuItem*>* pItems, const cppstring& sCode,
                                cppstring* pLabel, cppstring* pHotKey, bool* pbFound);
    // The menu tree's label, or the text that follows the application's state for a few commands.
    cppstring GetTextForMenuItem(const cppstring& sCode) const;
    static std::vector<cppstring> GetChangeUnitsSubmenuItems();
    // The choices under an entry; the index gets the current one, or all bits set for none.
    static std::vector<cppstring> GetUnitsForSubMenuItem(const cppstring& sEntry, std::size_t* pnCurrent);
    static void HandleChangeUnitsMenu(const cppstring& sEntry, std::size_t nIndex);
    // --

    // -- Platform half (Source/Platform/App/GDynamicMenusLinux.cpp).
    // "Menus.xml" in the support folder; whether it exists.
    static bool OSGetMenuFileRef(GFileRef* pFileRef);
    // Four characters with a non-digit among them pack big-endian; any other key is its decimal value.
    static uint32_t OSGetResourceIDFromKey(const cppstring& sKey);
    // Not supported: logged, the empty text.
    static cppstring OSGetKeyFromResourceID(int32_t nID);
    void OSInitializeMap();
    void OSInitializeMenuMap() {}
    void OSInitializeToolBarMap() {}
    // --

    // -- The command codes, in the order they are declared and initialised.
    // -- File menu.
    static const cppstring ksFile;
    static const cppstring ksFileNew;
    static const cppstring ksFileOpen;
    static const cppstring ksFileOpenRecent;
    static const cppstring ksFileOpenRecent1;
    static const cppstring ksFileSave;
    static const cppstring ksFileSaveAs;
    static const cppstring ksFileRemoteSaveAs;
    static const cppstring ksFileRemoteSaveAsLabArchives;
    static const cppstring ksFileRemoteSaveAsGoogleDrive;
    static const cppstring ksFileTrekpadBrowser;
    static const cppstring ksFileTrekpadBrowserOpen;
    static const cppstring ksFileTrekpadBrowserSaveAs;
    static const cppstring ksFileTrekpadBrowserDelete;
    static const cppstring ksFileTrekpadBrowserImport;
    static const cppstring ksFileImport;
    static const cppstring ksFileImportTI;
    static const cppstring ksFileImportBenchlink;
    static const cppstring ksFileImportText;
    static const cppstring ksFileImportCSV;
    static const cppstring ksFileImportTallyscope;
    static const cppstring ksFileExport;
    static const cppstring ksFileExportText;
    static const cppstring ksFileExportGIS;
    static const cppstring ksFileExportGoogleMaps;
    static const cppstring ksFileExportPlotly;
    static const cppstring ksFileExportCSV;
    static const cppstring ksFilePageSetup;
    static const cppstring ksFilePrintOptions;
    static const cppstring ksFilePrintPreview;
    static const cppstring ksFilePrint;
    static const cppstring ksFilePrintTable;
    static const cppstring ksFilePrintGraph;
    static const cppstring ksFilePreferences;
    static const cppstring ksFileSettings;
    static const cppstring ksFileAccessibilitySettings;
    static const cppstring ksFileAccessibilityAudioGraphs;
    static const cppstring ksFileAccessibilityTimer;
    static const cppstring ksFileAccessibilityEmbossGraph;
    static const cppstring ksFileAccessibilityEmbossingOptions;
    static const cppstring ksFileDataServices;
    static const cppstring ksFileExit;
    // -- Edit menu.
    static const cppstring ksEdit;
    static const cppstring ksEditUndo;
    static const cppstring ksEditRedo;
    static const cppstring ksEditCut;
    static const cppstring ksEditCopy;
    static const cppstring ksEditPaste;
    static const cppstring ksEditClear;
    static const cppstring ksEditDelete;
    static const cppstring ksEditDeleteObject;
    static const cppstring ksEditFontStyle;
    static const cppstring ksEditBold;
    static const cppstring ksEditItalic;
    static const cppstring ksEditUnderline;
    static const cppstring ksEditFontColor;
    static const cppstring ksEditFontSize;
    static const cppstring ksEditFontSize01;
    static const cppstring ksEditInsertCharacter;
    static const cppstring ksEditInsertCharacter01;
    static const cppstring ksEditSelectAll;
    static const cppstring ksEditSelectNext;
    static const cppstring ksEditSelectPrevious;
    static const cppstring ksEditStrikeThrough;
    static const cppstring ksEditRestore;
    // -- Experiment menu.
    static const cppstring ksExperiment;
    static const cppstring ksExperimentCollectStop;
    static const cppstring ksExperimentStoreLatest;
    static const cppstring ksExperimentClearLatest;
    static const cppstring ksExperimentKeep;
    static const cppstring ksExperimentAddDataMarker;
    static const cppstring ksExperimentAddDataTag;
    static const cppstring ksExperimentExtendCollection;
    static const cppstring ksExperimentConnect;
    static const cppstring ksExperimentConnectHopper;
    static const cppstring ksExperimentConnectHopper01;
    static const cppstring ksExperimentConnectMonocle;
    static const cppstring ksExperimentConnectMonocle01;
    static const cppstring ksExperimentConnectZipTemp;
    static const cppstring ksExperimentConnectZipTemp01;
    static const cppstring ksExperimentConnectGPS;
    static const cppstring ksExperimentConnectGPS01;
    static const cppstring ksExperimentConnectBenchlink;
    static const cppstring ksExperimentConnectBenchlink01;
    static const cppstring ksExperimentConnectOHaus;
    static const cppstring ksExperimentConnectOHaus01;
    static const cppstring ksExperimentConnectSpectrometer;
    static const cppstring ksExperimentConnectSpectrometer01;
    static const cppstring ksExperiementConnectWU;
    static const cppstring ksExperiementConnectWU01;
    static const cppstring ksExperimentConnectCartwheel;
    static const cppstring ksExperimentConnectCartwheel01;
    static const cppstring ksExperimentConnectZipWireless;
    static const cppstring ksExperimentConnectProbebox;
    static const cppstring ksExperimentConnectProbebox01;
    static const cppstring ksExperimentConnectTrekpad;
    static const cppstring ksExperimentConnectTrekpad01;
    static const cppstring ksExperimentConnectTrekpadMini;
    static const cppstring ksExperimentConnectTrekpadMini01;
    static const cppstring ksExperimentConnectTrekpadStream;
    static const cppstring ksExperimentConnectTrekpadStream01;
    static const cppstring ksExperimentConnectTPStreamBluetooth;
    static const cppstring ksExperimentConnectTPStreamBluetooth01;
    static const cppstring ksExperimentDisconnect;
    static const cppstring ksExperimentDisconnectAll;
    static const cppstring ksExperimentDisconnect01;
    static const cppstring ksExperimentSensorSetup;
    static const cppstring ksExperimentSensorSetupShowAll;
    static const cppstring ksExperimentSensorSetupHideAll;
    static const cppstring ksExperimentSensorSetupAutoIDAll;
    static const cppstring ksExperimentSensorSetupSetup01;
    static const cppstring ksExperimentOffline;
    static const cppstring ksExperimentOfflineHopper;
    static const cppstring ksExperimentOfflineMonocle;
    static const cppstring ksExperimentOfflineZipTemp;
    static const cppstring ksExperimentOfflineGPSGarmin;
    static const cppstring ksExperimentOfflineBenchlink;
    static const cppstring ksExperimentOfflineOhaus;
    static const cppstring ksExperimentOfflineWattsup;
    static const cppstring ksExperimentOfflineSpectrometer;
    static const cppstring ksExperimentOfflineCartwheel;
    static const cppstring ksExperimentOfflineProbebox;
    static const cppstring ksExperimentOfflineTrekpad;
    static const cppstring ksExperimentOfflineTrekpadMini;
    static const cppstring ksExperimentDataCollection;
    static const cppstring ksExperimentRemote;
    static const cppstring ksExperimentRemoteSetup;
    static const cppstring ksExperimentRemoteSetup01;
    static const cppstring ksExperimentRemoteRetrieve;
    static const cppstring ksExperimentRemoteRetrieveMonocle;
    static const cppstring ksExperimentRemoteRetrieveMonocle01;
    static const cppstring ksExperimentRemoteRetrieveGPS;
    static const cppstring ksExperimentRemoteRetrieveGPS01;
    static const cppstring ksExperimentRemoteRetrieveBenchlink;
    static const cppstring ksExperimentRemoteRetrieveBenchlink01;
    static const cppstring ksExperimentRemoteRetrieveTrekpad;
    static const cppstring ksExperimentRemoteRetrieveTrekpad01;
    static const cppstring ksExperimentRemoteRetrieveCartwheel;
    static const cppstring ksExperimentRemoteRetrieveCartwheel01;
    static const cppstring ksExperimentChangeUnits;
    static const cppstring ksExperimentChangeUnits01;
    static const cppstring ksExperimentCalibrate;
    static const cppstring ksExperimentCalibrate01;
    static const cppstring ksExperimentZero;
    static const cppstring ksExperimentLiveReadouts;
    static const cppstring ksExperimentSwitch;
    // -- Data menu.
    static const cppstring ksData;
    static const cppstring ksDataBrowser;
    static const cppstring ksDataNewDataSet;
    static const cppstring ksDataShowDataSet;
    static const cppstring ksDataShowDataSet01;
    static const cppstring ksDataHideDataSet;
    static const cppstring ksDataHideDataSet01;
    static const cppstring ksDataDataSetOptions;
    static const cppstring ksDataDataSetOptions01;
    static const cppstring ksDataSortDataSet;
    static const cppstring ksDataSortDataSet01;
    static const cppstring ksDataDeleteDataSet;
    static const cppstring ksDataDeleteDataSet01;
    static const cppstring ksDataAddManualColumn;
    static const cppstring ksDataAddCalculatedColumn;
    static const cppstring ksDataEditMathConstants;
    static const cppstring ksDataColumnOptions;
    static const cppstring ksDataColumnOptions01;
    static const cppstring ksDataDeleteColumn;
    static const cppstring ksDataDeleteColumn01;
    static const cppstring ksDataDeleteAllColumnData;
    // -- Analyze menu (and the video-capture command).
    static const cppstring ksAnalyze;
    static const cppstring ksAnalyzeReplay;
    static const cppstring ksAnalyzeReplayLatest;
    static const cppstring ksVideoCapture;
    static const cppstring ksAnalyzeExamine;
    static const cppstring ksAnalyzeInterpolate;
    static const cppstring ksAnalyzeTangent;
    static const cppstring ksAnalyzeIntegral;
    static const cppstring ksAnalyzeIntegralAdvanced;
    static const cppstring ksAnalyzeInterpCalc;
    static const cppstring ksAnalyzeStatistics;
    static const cppstring ksAnalyzeLinearFit;
    static const cppstring ksAnalyzeCurveFit;
    static const cppstring ksAnalyzeModel;
    static const cppstring ksAnalyzeLegend;
    static const cppstring ksAnalyzeZoomIn;
    static const cppstring ksAnalyzeZoomOut;
    static const cppstring ksAnalyzeAutoScale;
    static const cppstring ksAnalyzeAutoscaleNormal;
    static const cppstring ksAnalyzeAutoscaleFromZero;
    static const cppstring ksAnalyzeDrawPrediction;
    static const cppstring ksAnalyzeGraphMatch;
    // -- Insert menu.
    static const cppstring ksInsert;
    static const cppstring ksInsertGraphCartesian;
    static const cppstring ksInsertOtherGraph;
    static const cppstring ksInsertOtherGraphHistogram;
    static const cppstring ksInsertOtherGraphFFT;
    static const cppstring ksInsertOtherGraphStripChart;
    static const cppstring ksInsertTable;
    static const cppstring ksInsertMovie;
    static const cppstring ksInsertPicturePopup;
    static const cppstring ksInsertPicture;
    static const cppstring ksInsertPictureStdAnalysis;
    static const cppstring ksInsertPictureGelAnalysis;
    static const cppstring ksInsertMeter;
    static const cppstring ksInsertMeterDigital;
    static const cppstring ksInsertMeterThermometer;
    static const cppstring ksInsertMeterGauge;
    static const cppstring ksInsertMeterAnimatedMeter;
    static const cppstring ksInsertConstant;
    static const cppstring ksInsertText;
    static const cppstring ksInsertAnnotation;
    static const cppstring ksInsertRectangle;
    static const cppstring ksInsertOval;
    static const cppstring ksInsertGel;
    static const cppstring ksInsertGelTakePhoto;
    static const cppstring ksInsertGelFromFile;
    // -- Options menu.
    static const cppstring ksOptions;
    static const cppstring ksOptionsGraphCartesian;
    static const cppstring ksOptionsOtherGraph;
    static const cppstring ksOptionsOtherGraphHistogram;
    static const cppstring ksOptionsOtherGraphFFT;
    static const cppstring ksOptionsTable;
    static const cppstring ksOptionsMovie;
    static const cppstring ksOptionsPicture;
    static const cppstring ksOptionsMeter;
    static const cppstring ksOptionsMeterDigital;
    static const cppstring ksOptionsMeterThermometer;
    static const cppstring ksOptionsMeterGauge;
    static const cppstring ksOptionsMeterAnimatedMeter;
    static const cppstring ksOptionsConstant;
    static const cppstring ksOptionsText;
    static const cppstring ksOptionsTextOptions;
    static const cppstring ksOptionsAnnotation;
    static const cppstring ksOptionsRectangle;
    static const cppstring ksOptionsOval;
    static const cppstring ksOptionsHelper;
    static const cppstring ksOptionsHelperExamine;
    static const cppstring ksOptionsHelperIntegral;
    static const cppstring ksOptionsHelperGCPeakIntegralSummary;
    static const cppstring ksOptionsHelperInterpCalc;
    static const cppstring ksOptionsHelperStatistics;
    static const cppstring ksOptionsHelperEventMarker;
    static const cppstring ksOptionsHelperLinearFit;
    static const cppstring ksOptionsHelperCurveFit;
    static const cppstring ksOptionsHelperLegend;
    static const cppstring ksOptionsHelperPhotoDistance;
    static const cppstring ksOptionsArrowhead;
    static const cppstring ksOptionsHelperShowHelpers;
    // -- Page menu.
    static const cppstring ksPage;
    static const cppstring ksPagePrevious;
    static const cppstring ksPageNext;
    static const cppstring ksPageGoTo;
    static const cppstring ksPageGoTo01;
    static const cppstring ksPageAdd;
    static const cppstring ksPageDelete;
    static const cppstring ksPageOptions;
    static const cppstring ksPageLink;
    static const cppstring ksPageYLink;
    static const cppstring ksPageUnLink;
    static const cppstring ksPageAlign;
    static const cppstring ksPageAlignTop;
    static const cppstring ksPageAlignLeft;
    static const cppstring ksPageAlignRight;
    static const cppstring ksPageAlignBottom;
    static const cppstring ksPageAlignHCenters;
    static const cppstring ksPageAlignVCenters;
    static const cppstring ksPageAlignSpaceAcross;
    static const cppstring ksPageAlignSpaceDown;
    static const cppstring ksPageAlignWidthSame;
    static const cppstring ksPageAlignHeightSame;
    static const cppstring ksPageLayer;
    static const cppstring ksPageLayerToFront;
    static const cppstring ksPageLayerForward;
    static const cppstring ksPageLayerBackward;
    static const cppstring ksPageLayerToBack;
    static const cppstring ksPageLock;
    static const cppstring ksPageUnLock;
    static const cppstring ksPageAutoArrange;
    static const cppstring ksPageUseEntireWindow;
    static const cppstring ksPageLionFullscreen;
    static const cppstring ksPageFullScreen;
    // -- Help menu.
    static const cppstring ksHelp;
    static const cppstring ksHelpApp;
    static const cppstring ksHelpTips;
    static const cppstring ksHelpAboutApp;
    static const cppstring ksHelpAboutQuorbel;
    // -- Debug menu.
    static const cppstring ksDebug;
    static const cppstring ksDebugTrace;
    static const cppstring ksDebugToggleLog;
    static const cppstring ksDebugStackTraceOn;
    static const cppstring ksDebugStackTraceOff;
    static const cppstring ksDebugUnprotectedPaste;
    static const cppstring ksDebugTest1;
    static const cppstring ksDebugAssert;
    static const cppstring ksDebugStationery;
    static const cppstring ksDebugClearAutoCreated;
    static const cppstring ksDebugGetBenchlink4Beep;
    static const cppstring ksDebugForceGraphSize;
    static const cppstring ksDebugJAWS;
    static const cppstring ksDebugTPTerminal;
    // -- Toolbar buttons.
    static const cppstring ksToolbarAutoscale;
    static const cppstring ksToolbarGraphMatch;
    static const cppstring ksToolbarHeat;
    static const cppstring ksToolbarPage;
    static const cppstring ksToolbarSpectrometer;
    // -- Help on one kind of object (context menus).
    static const cppstring ksHelpTable;
    static const cppstring ksHelpPage;
    static const cppstring ksHelpOval;
    static const cppstring ksHelpRectangle;
    static const cppstring ksHelpText;
    static const cppstring ksHelpConstant;
    static const cppstring ksHelpHelperLegend;
    static const cppstring ksHelpHelperStatistics;
    static const cppstring ksHelpHelperIntegral;
    static const cppstring ksHelpHelperPhotoDistance;
    static const cppstring ksHelpHelperInterpCalc;
    static const cppstring ksHelpHelperLinearFit;
    static const cppstring ksHelpHelperCurveFit;
    static const cppstring ksHelpHelperExamine;
    static const cppstring ksHelpPicture;
    static const cppstring ksHelpDigitalMeter;
    static const cppstring ksHelpTextAnnotation;
    static const cppstring ksHelpMovie;
    static const cppstring ksHelpArrowhead;
    static const cppstring ksHelpGauge;
    static const cppstring ksHelpThermometer;
    static const cppstring ksHelpGraphCartesian;
    static const cppstring ksHelpGraphHistogram;
    static const cppstring ksHelpGraphFFT;
    static const cppstring ksHelpDataBrowser;
    static const cppstring ksHelpAnimatedMeter;

private:
    static void DeleteChildMenus(SMenuItem* pItem);
    void FreeMenuTree();
    void FreeHotKeyList();
    void FreeToolBarLists();
    void FreeRMBMenuList();

    std::list<SMenuItem*> m_TopLevelMenus;
    std::list<SHotKeyItem*> m_HotKeys;
    std::list<SToolBarGroupItem*> m_ToolBarLists;
    std::list<SMenuItem*> m_RMBMenus;
    std::map<cppstring, SMapToolBarObject> m_BitmapMap;
};
