#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"

#include <cstdint>
#include <vector>

// The records a column hands to its dialogs and takes back. One record may stand for several columns: a
// field's set flag is cleared where the columns differ, and applying a record changes only flagged
// fields. An index of -1 (all bits set) means none.

// Display options; also the whole record of an FFT or histogram column.
struct SColumnOptions
{
    static constexpr uint64_t kNoIndex = ~uint64_t(0);

    bool m_bPPStyleSet = false;
    int32_t m_nPPStyle = 0;
    bool m_bPPSizeSet = false;
    int32_t m_nPPSize = 2;
    bool m_bIntervalSet = false;
    int32_t m_nInterval = 0;
    bool m_bIntervalAutoSet = false;
    bool m_bIntervalAuto = true;
    bool m_bIntervalFromColumnSet = false;
    bool m_bIntervalFromColumn = false;
    bool m_bIntervalColumnSet = false;
    std::vector<cppstring> m_vIntervalColumnNames;
    uint64_t m_nIntervalColumnIndex = 0;
    bool m_bColorSet = false;
    SColor m_Color{};
    bool m_bDecimalPlacesSet = false;
    // True: the precision counts decimal places; false: significant figures.
    bool m_bDecimalPlaces = false;
    bool m_bPrecisionSet = false;
    int32_t m_nPrecision = 0;
    bool m_bUserEditable = false; // read only
    bool m_bAutomaticDecimalsSet = false;
    bool m_bAutomaticDecimals = false;
    bool m_bForceScientificSet = false;
    bool m_bForceScientific = false;
    bool m_bErrorCalculationsSet = false;
    bool m_bErrorCalculations = false;
    bool m_bErrorFixedSet = false;
    bool m_bErrorFixed = false;
    bool m_bErrorConstantSet = false;
    bool m_bErrorConstant = false;
    bool m_bErrorValueSet = false;
    double m_fErrorValue = 0.0;
    bool m_bErrorColumnSet = false;
    std::vector<cppstring> m_vErrorColumnNames;
    uint64_t m_nErrorColumnIndex = 0;
    bool m_bTimeOfDay = false; // read only
    bool m_bFFT = false;       // read only
    bool m_bHistogram = false; // read only
};

// Where a new column goes.
struct SDataSets
{
    std::vector<uint64_t> m_vDataSetIDs;
    bool m_bNewDataSet = false;
    cppstring m_sNewDataSetName;
};

struct SManualDefinition
{
    bool m_bNameSet = false;
    cppstring m_sName;
    bool m_bShortNameSet = false;
    cppstring m_sShortName;
    bool m_bUnitsSet = false;
    cppstring m_sUnits;
    bool m_bShowUnits = false;
    bool m_bProtectedSet = false;
    bool m_bProtected = false;
    bool m_bUserEditableSet = false;
    bool m_bUserEditable = false;
    bool m_bGenerateSet = false;
    bool m_bGenerateOn = false;
    // Always applied.
    bool m_bShowLiveReadout = true;
    int32_t m_nGenerateType = -1;
    double m_fStart = 0.0;
    double m_fEnd = 0.0;
    double m_fIncrement = 0.0;
    uint64_t m_nNameStart = 0;
    uint64_t m_nNumber = 0;
    std::vector<uint64_t> m_vEditedColumnIDs;
    bool m_bHasSensor = false;
    cppstring m_sSensorDescription;
    uint64_t m_nSensorSourceID = 0;
    std::vector<cppstring> m_vUnitConversions;
    bool m_bDataTypeSet = false;
    int32_t m_nDataType = 0;
    bool m_bTimeOfDayFormatSet = false;
    cppstring m_sTimeOfDayFormat;
    bool m_bNamesNotEditable = false;
};

struct SManualColumnMultiDlgOptions
{
    bool m_bEditingExisting = true;
    SManualDefinition m_Definition;
    SColumnOptions m_DisplayOptions;
    SDataSets m_DataSets;
};

struct SCalcDefinition
{
    bool m_bNameSet = false;
    cppstring m_sName;
    bool m_bShortNameSet = false;
    cppstring m_sShortName;
    bool m_bUnitsSet = false;
    cppstring m_sUnits;
    bool m_bEquationSet = false;
    cppstring m_sEquation;
    // False: the dialog disables the formula and hides its pick lists.
    bool m_bEquationEditable = true;
    std::vector<uint64_t> m_vEditedColumnIDs;
    bool m_bHideLiveReadoutControl = false;
    bool m_bShowLiveReadoutSet = false;
    bool m_bShowLiveReadout = false;
    bool m_bNamesNotEditable = false;
    bool m_bAddToSimilarDataSets = false;
    // The data set that receives a new calculated column.
    uint64_t m_nTargetDataSetID = 0;
};

struct SCalcColumnMultiDlgOptions
{
    bool m_bEditingExisting = false;
    SCalcDefinition m_Definition;
    SColumnOptions m_DisplayOptions;
    SDataSets m_DataSets;
};
