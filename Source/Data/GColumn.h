#pragma once

#include "Base/GRealMarks.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXTypes.h"
#include "Data/GCell.h"
#include "Data/GQBXData.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "DataServer/Property/QBXPropertyProvider.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Pages/Types/EPointProtectorStyle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

struct SRealPoint;
class GBinaryFileReader;
class GBinaryFileWriter;
class GDataSet;
class QBXArray;
class ZIDISensor;

// What a column's numbers mean. The three time-of-day types hold elapsed time in the column's time
// unit since its start time and show it as a calendar time.
enum EColumnDataType : int32_t
{
    kColumnDataTypeNumbers = 0,
    kColumnDataTypeDate = 1,
    kColumnDataTypeDateAndTime = 2,
    kColumnDataTypeTime = 3,
    kColumnDataTypeText = 4
};

// One of the five marker sizes, 0 to 4.
enum EPointProtectorSize : int32_t
{
    kPPSizeSmallest = 0,
    kPPSizeMedium = 2,
    kPPSizeLargest = 4
};

enum EGenerateType : int32_t
{
    kGenerateSequence = 0, // start to end by the increment
    kGenerateConstant = 1, // the start value, the generate number of times
    kGenerateMonthNames = 2,
    kGenerateShortMonthNames = 3,
    kGenerateDayNames = 4,
    kGenerateShortDayNames = 5,
    kGenerateDataSetNames = 6,   // the data sets shown in the data browser
    kGenerateDataObjectNames = 7 // the full names of every data object
};

enum EClosestValue : int32_t
{
    kClosestBelow = 0, // strictly less than the target
    kClosestAbove = 1, // strictly greater
    kClosestEither = 2
};

// Notice of changed cells of one column (message 95).
struct SColumnDataChange
{
    uint64_t m_nColumnID = 0;
    uint64_t m_nFirstRow = 0;
    uint64_t m_nLastRow = 0;
    // True: only rows first to last changed; false: take the whole column as changed.
    bool m_bRangeOnly = false;
};

// Everything the one formatter of column values needs; callers may change the style or precision.
struct SColumnUserDisplayFormat
{
    EFloatStyle m_eFloatStyle = kFloatStyleFixed;
    int32_t m_nPrecision = 0;
    bool m_bAutomatic = false;
    EColumnDataType m_eDataType = kColumnDataTypeNumbers;
    cppstring m_sTimeOfDayFormat;
    EGeoDataCoordinateRole m_eGeoRole = kGeoRoleNone;
    EGeoDataDisplayType m_eGeoDisplayType = kGeoDisplayDecimalDegrees;
    ETimeUnit m_eTimeUnit = kTimeUnitSeconds;
    int64_t m_nStartTime = 0;
    EGeoDataDisplayUTMZone m_eUTMZoneDisplay = kUTMZoneBandOrNumber;
};

// A cell with its row, the element sorted when a data set is sorted.
struct SCellAndIndex
{
    GCell m_Cell;
    uint32_t m_nIndex = 0;
};

// A data column (type 75): an ordered list of cells with what it takes to show, edit and analyse them.
// Row n of a data set is cell n of each of its columns. Single-cell writes announce nothing; whoever
// writes a batch announces it with message 94. Extremes and the sort state are cached and rebuilt
// lazily, so a growing column is never rescanned by the graphs that query it.
//
// Sources by concern: GColumn.cpp (construction, copying, source kinds), GColumnCells.cpp (reading,
// writing and removing cells, counts), GColumnFormat.cpp (units, data types, display formats,
// geographic columns, error values, point markers), GColumnExtremes.cpp (extremes, search, sort,
// generated values), GColumnLiveReadout.cpp (live-readout texts), GColumnOptions.cpp (the dialogs'
// option records), GColumnMessages.cpp (messages, dependencies and sensor columns),
// GColumnDescription.cpp (info text and the data server's property trees), GColumnSnapshot.cpp (the
// auto-save's cells).
struct SColumnChangeUnits;
class GColumn : public GQBXData, public QBXPropertyProvider
{
public:
    explicit GColumn(GStdObject* pParent);
    ~GColumn() override;

    // -- Class constants.
    static inline const cppstring k_sIdentifierEWE{L"EWE"};
    static inline const cppstring k_sIdentifierTime{L"Time"};
    static inline const cppstring k_sIdentifierRowIndex{L"RowIndex"};
    static inline const cppstring k_sIdentifierWavelength{L"Wavelength"};
    static constexpr uint32_t kMaxDisplayNameCharacters = 30;
    static constexpr uint64_t kALotOfCells = 35000;
    // The most cells a column may be asked to generate.
    static constexpr double kTooManyCells = 1000000.0;
    static constexpr wchar_t kSpecialCellChar = L'Z';
    static constexpr wchar_t kStartTextCellChar = L':';
    static constexpr wchar_t kNANChar = L'#';
    // As a last index: up to the end. As a cached index: none.
    static constexpr uint64_t kEndOfColumn = ~uint64_t(0);

    // -- Overridden slots.
    bool IsDraggable() override;
    void Copy(GStdObject* pOther) override;
    // Deletes every cell.
    void DeleteData() override;
    // Also clears the time-precision-automatic flag.
    bool SetPrecision(int32_t nPrecision) override;

    // -- Reading cells. An index is a 0-based row.
    std::size_t GetNumCells() const { return m_vCells.size(); }
    const std::vector<GCell>& GetCellVector() const { return m_vCells; }
    // A copy; std::out_of_range past the end.
    GCell GetCell(uint64_t nIndex) const;
    // 1 past the end.
    ECellState GetCellState(uint64_t nIndex) const;
    // The index must exist.
    const cppstring& GetCellText(uint64_t nIndex) const;
    cppstring GetCellAsText(uint64_t nIndex);
    // The value by the display format (general style when raw); empty without a value, and unless raw
    // for anything but a valid number.
    cppstring GetValueAsText(uint64_t nIndex, bool bRaw);
    bool GetValidCellText(uint64_t nIndex, cppstring* pText) const;
    bool GetValidCellAsText(uint64_t nIndex, cppstring* pText, bool bRaw);
    // A valid number; without bValidOnly also the stored value of any number cell (NaN, empty, struck).
    bool GetValidCellValue(uint64_t nIndex, double* pValue, bool bValidOnly) const;
    // A valid number, or for a valid non-empty text its 1-based row.
    bool GetMeaningfulValueOrTextCellValue(uint64_t nIndex, double* pValue) const;
    bool GetLastValidValue(double* pValue) const;
    // The first row whose stored value is not less than the value; -1 when none (with bClampToEnd the
    // last row when the value lies beyond the last cell's).
    int64_t GetFirstIndexByValue(double fValue, bool bClampToEnd) const;
    // The row of the (n+1)-th valid cell, -1 when there are fewer.
    int64_t ValidIndexToCellIndex(uint64_t n) const;
    bool GetCellValueByValidIndex(uint64_t n, double* pValue) const;

    // -- Validity and counts. A blank row (a number cell holding NaN) is a valid cell, never a valid
    // number.
    bool IsCellValidValue(uint64_t nIndex) const;
    bool IsCellValidText(uint64_t nIndex) const;
    bool IsCellValid(uint64_t nIndex) const;
    bool IsCellMeaningfulValueOrText(uint64_t nIndex) const;
    bool HasValidValueCells() const;
    uint64_t GetNumValidCells() const;
    uint64_t GetNumValidValueCells() const;
    uint64_t GetNumNonEmptyCells() const;
    uint64_t GetNumberOfCellsExcludingTrailingEmpties() const;
    uint64_t GetNumberOfCellsExcludingTrailingEmptiesOrNANs() const;
    bool IsSorted();

    // -- Vectors of values.
    std::vector<double> GetValidCellVector() const;
    // The same into the vector, which keeps its storage from call to call.
    void GetValidCellVector(std::vector<double>* pValues) const;
    // The valid numbers of rows first to last; last must be a real row.
    std::vector<double> GetSelectedCellVector(uint64_t nFirst, uint64_t nLast) const;
    // One entry per cell: the valid number or NaN.
    std::vector<double> GetValueCellVectorWithNANs() const;
    // The same for nCount cells from nFirst, all of which exist: a recompute reads a block at a time.
    void GetValueCellsWithNANs(uint64_t nFirst, std::size_t nCount, double* pValues) const;

    // -- Writing cells. The set operations first extend the column with blank rows to the index.
    void AddCell(const GCell& cell);
    void AddCell(const GCell* pCell);
    // Inline: collections and generated columns append every value through it.
    void AddValueCell(double fValue)
    {
        fValue = GUtils::RestrictReal(fValue);
        CheckAutomaticDecimal(fValue);
        const uint64_t nIndex = m_vCells.size();
        GCell& cell = m_vCells.emplace_back();
        cell.m_fValue = fValue;
        cell.SetState(kCellStateValue);
        // The extremes check of a new row: no cache can point at a row that did not exist. Restricted
        // values are finite or NaN.
        m_bCheckSorted = true;
        if (!std::isnan(fValue))
        {
            SetLiveDataValue(fValue);
            TakeIntoCachedExtremes(fValue, nIndex);
        }
    }
    // AddValueCell for each value in order; the storage grows once, and by doubling, for a whole batch.
    void AddValueCells(const double* pValues, std::size_t nCount);
    // The same for values none of which needs more decimal places than nPlaces (as
    // GTextUtils::RecommendedPrecisionForValue counts them; -1 for none): automatic places rise once
    // for the batch, to where the values one by one would have raised them.
    void AddValueCells(const double* pValues, std::size_t nCount, int32_t nPlaces);
    void AddTextCell(const cppstring& sText);
    // A blank row.
    void AddEmptyCell();
    void AddEmptyCells(uint64_t nCount);
    // Replaces every cell by values[first] to values[last] (last 65535 means the end of the vector).
    void AddValueCellVector(const std::vector<double>& vValues, uint64_t nFirst, uint64_t nLast);
    void InsertCell(uint64_t nIndex, const GCell& cell);
    void InsertValueCell(uint64_t nIndex, double fValue);
    void InsertTextCell(uint64_t nIndex, const cppstring& sText);
    void SetCell(uint64_t nIndex, const GCell& cell);
    // All cells at once (an undo snapshot's), announced once.
    void SetCellVector(std::vector<GCell> vCells);
    // NaN and infinities are stored as NaN; a struck cell stays struck.
    void SetCellValue(uint64_t nIndex, double fValue);
    void SetCellText(uint64_t nIndex, const cppstring& sText);
    void SetCellRangeValues(uint64_t nStart, const std::vector<double>& vValues);
    // SetCellValue at start + i for every element in order, in one pass: recomputed columns write a
    // million values at once.
    void SetCellValues(uint64_t nStart, const std::vector<double>& vValues);
    void SetCellValues(uint64_t nStart, const double* pValues, std::size_t nCount);
    // The same for nCount values that writer.Next() gives in turn as the rows are written, so that a
    // recompute writes each row while its inputs are in the cache. After each block of rows,
    // writer.Mend(nRow, pValues, n) may change the block's values, true when it did: Next can take the
    // common case and leave the others to Mend. The writer must not read this column.
    template <class TWriter> void SetCellValuesFrom(uint64_t nStart, std::size_t nCount, TWriter writer);
    // SetCellValue(pRows[i], pValues[i]) for every i in order: the column grows once, to the last row,
    // and the rows between are left as they are. The rows ascend (of values at one row the last stays);
    // rows out of order are written one at a time. A full spectrum lands at its wavelengths' rows.
    void SetCellValuesAtRows(const uint64_t* pRows, const double* pValues, std::size_t nCount);
    // The same at the rows first, first + step, first + 2 step and so on.
    void SetCellValuesStepping(uint64_t nFirst, uint64_t nStep, const double* pValues, std::size_t nCount);
    // SetCellValuesFrom's most rows per block: the block's values stay in the first-level cache.
    static constexpr std::size_t kWriteBlockRows = 1024;
    // Room for nCount cells, so that a column written a block at a time grows once.
    void ReserveCells(uint64_t nCount) { m_vCells.reserve(nCount); }
    // As the user types it into a table: an empty text clears, a number (or position, or time of day)
    // is stored as one, anything else as a text.
    void SetCellFromText(uint64_t nIndex, const cppstring& sText);
    // The index must exist.
    void SetCellState(uint64_t nIndex, ECellState eState);

    // -- Removing, clearing and striking. Each resets the sort state and the cached extremes.
    // Puts the range in order and inside the column; false when nothing of it remains.
    bool ValidateCellRange(uint64_t* pFirst, uint64_t* pLast) const;
    void DeleteCells(uint64_t nFirst, uint64_t nLast);
    // Broadcasts message 94 twice, as the callers have always heard it.
    void DeleteAllCells(bool bThroughDelete);
    void ClearCells(uint64_t nFirst, uint64_t nLast);
    void StrikeThroughOrRestoreCells(uint64_t nFirst, uint64_t nLast, bool bStrike, bool bAnnounce);
    void InvalidateCachedValues();

    // The allowed point-marker interval nearest to the request (of two equally near the later).
    static int32_t GetValidDisplayInterval(int32_t nRequested);

    // -- Extremes. A stale cache is rebuilt by the next query, by one scan for all four.
    // Raises the decimal places to fit the value, when automatic decimal places are on (up to 9).
    void CheckAutomaticDecimal(double fValue)
    {
        // A whole number needs no decimals, which any precision already gives: the common case of
        // counts and indexes takes no call.
        if (AutomaticPlacesMayRise() && !(m_nPrecision >= 0 && IsWholeNumber(fValue)))
            RaisePlacesToFit(fValue);
    }
    // Automatic decimal places are on and below their limit of 9.
    bool AutomaticPlacesMayRise() const
    {
        return m_bAutomaticDecimal && m_bPrecisionIsDecimal && m_nPrecision <= 8;
    }
    // A value written at the row: caches pointing at the row go stale, the others take the value when it
    // is more extreme. Inline: it runs for every appended value.
    void CheckMinMaxAgainstNewValue(double fValue, uint64_t nIndex)
    {
        m_bCheckSorted = true;
        // A cache whose row was written over no longer knows the extreme: all four wait for a rescan.
        if (m_CachedMin.m_nIndex == nIndex || m_CachedMax.m_nIndex == nIndex ||
            m_CachedMinPositive.m_nIndex == nIndex || m_CachedMaxPositive.m_nIndex == nIndex)
        {
            ResetCachedExtremes();
            return;
        }
        TakeIntoCachedExtremes(fValue, nIndex);
    }
    // True when the value written is finite; the index may be null.
    bool GetValidMin(double* pValue, uint64_t* pIndex, bool bPositiveOnly);
    bool GetValidMax(double* pValue, uint64_t* pIndex, bool bPositiveOnly);
    void SetCachedValidMin(bool bPositiveOnly);
    void SetCachedValidMax(bool bPositiveOnly);
    // The smallest and largest valid numbers as x and y, with errors their error bars' ends.
    bool GetValidMinMax(SRealPoint* pRange, bool bWithErrors);

    // -- Search.
    int64_t GetIndexOfClosestValue(double fTarget, EClosestValue eKind);
    int64_t GetIndexOfClosestValidNumberFromEndOfSortedColumn(double fTarget);

    // -- Sorting: the data set orders a key column's cells with these, then applies the row order to
    // each column with Sort. Rows the order does not name keep their place after the ordered ones.
    static bool CompareCellIndexLessThan(const SCellAndIndex& a, const SCellAndIndex& b)
    {
        return a.m_Cell < b.m_Cell;
    }
    static bool CompareCellIndexGreaterThan(const SCellAndIndex& a, const SCellAndIndex& b)
    {
        return a.m_Cell > b.m_Cell;
    }
    void Sort(const std::vector<uint64_t>& vOrder);

    // -- Generated values; replaces every cell. A sequence needs a non-zero increment and start other
    // than end (the options dialog checks both).
    bool GenerateData(EGenerateType eType, double fStart, double fEnd, double fIncrement, uint64_t nNameStart,
                      uint64_t nNumber);

    // -- Row numbers of text columns (1-based), for axes that show a text column.
    int64_t ConvertTextToRowNumber(const cppstring& sText) const;
    cppstring ConvertRealRowNumberToText(double fRow) const;
    // The distance of the first two valid numbers; 0 when there are fewer.
    double GetDelta() const;

    // -- Units.
    // The units; a sensor input column first takes its sensor's displayed units.
    const cppstring& GetUnits();
    // The sensor whose displayed units a sensor input column takes, or null.
    const ZIDISensor* GetUnitsSensor() const;
    // A change is sent to the application (message 344) and followed by dependent calculated columns.
    void SetUnits(const cppstring& sUnits);
    // Converts every valid number by the change's conversion; the caller sets the new units text.
    void SwitchUnits(const SColumnChangeUnits& change);
    // A calculated column's units follow an input's new units: "m/s" becomes "cm/s".
    void DependentColumnChangedUnits(uint64_t nChangedID, const cppstring& sOldUnits);
    // A precision of 0 or more in decimal places, automatic off; a negative one turns automatic places
    // on and fits them to the valid numbers.
    void SetPrecisionRelatedFlags(int32_t nPrecision);

    // -- Data types.
    bool SetDataType(EColumnDataType eType);
    bool IsTimeOfDayDataType() const;
    // Of type text, or holding a non-empty valid text and no valid number cell.
    bool IsTextColumn() const;

    // -- Display formats and text.
    SColumnUserDisplayFormat GetColumnUserDisplayFormat() const;
    // A text column takes the value as a row and gives that cell's text.
    void GenerateFormattedTextForValue(double fValue, cppstring* pText,
                                       const SColumnUserDisplayFormat* pFormat = nullptr);
    static void SGenerateFormattedTextForValue(double fValue, cppstring* pText,
                                               const SColumnUserDisplayFormat& format);
    // The size of second - first.
    static void SGenerateFormattedTextForDelta(double fFirst, double fSecond, cppstring* pText,
                                               const SColumnUserDisplayFormat& format);
    cppstring GetCellDisplayText(uint64_t nIndex, bool bRaw);
    // The value of typed text; an unreadable position gives the default and marks the whole text. A
    // position is read with the other coordinate of its point when that is finite.
    static double SParseFormattedText(const cppstring& sText, const SColumnUserDisplayFormat& format,
                                      double fDefault, int64_t* pErrorStart, int64_t* pErrorLength,
                                      double fOtherCoordinate = std::numeric_limits<double>::quiet_NaN());
    double ParseFormattedText(const cppstring& sText, double fDefault, int64_t* pErrorStart,
                              int64_t* pErrorLength) const;
    double ConvertTextToTimeOfDay(double fDefault, const cppstring& sText) const;
    // One label per value of a time-of-day axis.
    std::vector<cppstring> ComputeTimeOfDayTickStrings(const std::vector<double>& vValues) const;
    // "%0.3f", "%0.3g", "%0.3E", or "%g" for precision -1.
    cppstring GetCStyleFormatString() const;
    cppstring GetNumericTextForCSVExport(uint64_t nIndex);
    cppstring GetCSVExportText(uint64_t nIndex);

    // -- Names with units.
    static cppstring CombineNameAndUnits(const cppstring& sName, const cppstring& sUnits);
    cppstring GetFullNameWithUnits();
    cppstring GetNameWithUnits();
    cppstring GetShortNameWithUnits();
    cppstring GetUnitsWithParen();

    // -- Geographic columns.
    void SetupColumnForGeoPositionalData(EGeoDataCoordinateRole eRole, EGeoDataDisplayType eDisplay);
    // A latitude or longitude also takes the names and units of the display type.
    void SetGeoPositionalDisplayType(EGeoDataDisplayType eDisplay);
    // The row's longitude of a latitude column, or latitude of a longitude column, from the first column
    // of the other role in the data set; NaN when there is none.
    double GetOtherCoordinateOfRow(uint64_t nIndex) const;

    // -- Error values and point markers. The two setters make this column a listener of the named
    // column; true when the ID changed.
    bool SetErrorColumnID(uint64_t nColumnID);
    bool SetDisplayPPColumnID(uint64_t nColumnID);
    double GetCalculatedErrorValue(uint64_t nIndex, GColumn* pErrorColumn);
    static bool IsPPStyleEmpty(EPointProtectorStyle eStyle);
    static double GetPointProtectorLogicalSize(EPointProtectorSize eSize);

    // -- Sources.
    bool IsHistogram() const;
    bool IsFFT() const;
    bool IsUserCalculatedColumn() const;
    // A user-calculated column or an FFT or histogram output.
    bool IsCalculatedColumn() const;
    // A calculated column's direct inputs; with bTimeFirst the first time column moved to the front.
    std::vector<uint64_t> GetDependentColumnIDs(bool bTimeFirst) const;
    GColumn* GetDependentSensorColumn(bool bIncludeSensorInput) const;

    // An events-with-entry column: its match tag holds "EWE".
    bool IsEWEColumn() const;
    // How many neighbouring input rows one row depends on: the calculated-column source's count, else 1.
    uint64_t GetNumDependentPoints() const;

    // Drops the formatted-text cache of every cell.
    void ClearCellCache();

    // -- Option records of the column dialogs (GColumnOptions.cpp). Applying changes flagged fields only.
    SColumnOptions GetDisplayOptions() const;
    // True when anything changed.
    bool SetDisplayOptions(SColumnOptions options);
    SManualColumnMultiDlgOptions GetManualColumnMultiDlgOptions();
    // The same, but the names lists hold only the marker and error columns' names (the indexes pointing
    // at them): what a new column copies, without listing every column.
    SManualColumnMultiDlgOptions GetManualColumnMultiDlgOptionsToCopy();
    void SetManualColumnMultiDlgOptions(const SManualColumnMultiDlgOptions& options);
    static SManualColumnMultiDlgOptions GetDefaultManualColumnMultiDlgOptions();
    // What a new manual column is offered: a fresh column's options with a colour and point-marker style
    // no column of a shown data set uses.
    static SManualColumnMultiDlgOptions GetNewDefaultManualColumnOptions();
    SCalcColumnMultiDlgOptions GetCalcColumnMultiDlgOptions();
    void SetCalcColumnMultiDlgOptions(SCalcColumnMultiDlgOptions options);
    static SCalcColumnMultiDlgOptions GetDefaultCalcColumnMultiDlgOptions();
    // The dialogs' checks: 0 when acceptable, else the code of the failed field; each failure is shown.
    static int32_t ValidateManualColumnMultiDlgOptions(SManualColumnMultiDlgOptions* pOptions);
    static int32_t ValidateColumnOptions(SColumnOptions* pOptions);
    static int32_t ValidateColumnOptionDataSets(SDataSets* pDataSets);
    // The match tag is "EWE" followed by index + 1.
    bool IsEWEColumn(int nIndex) const;
    // The column itself, or a column its calculated-column source reads, directly or through others.
    bool IsDependentOn(uint64_t nID) const;
    // A change is broadcast as message 103 with the column's ID.
    void SetVisible(bool bVisible) override;

    // -- Messages (Message is declared with the document element), dependencies and sensor columns
    // (GColumnMessages.cpp).
    // Passes a change of something the column depends on to its own listeners.
    void DependentObjectChanged(GMsg::EMessage eMessage, GStdObject* pChanged);
    void DependentObjectDeleted(uint64_t nID);
    // False for copies of histogram and FFT graphs, which keep sources of their own.
    bool BroadcastToDuplicateObjects(uint64_t nID) override;
    // A calculated column carries its source (and what the source refers to) along.
    bool GetNonPageRefIDs(void* pIDs) override;
    // The column of the data set that the reconnected sensor fed before it was removed, or null; with a
    // conversion-index output, also columns now shown in units one of its conversions reaches.
    static GColumn* MatchOldSensorColumn(ZIDISensor* pSensor, GDataSet* pDataSet, uint64_t* pConversionIndex,
                                         uint64_t nColumnIndex, const cppstring& sEquation);
    // Sets the column up for the quantity of a GPS sensor ID name; other names change nothing.
    void InitWithSensorName(const cppstring& sIDName);

    // -- Live readout (GColumnLiveReadout.cpp): "name: value units" with the value part kept at a width
    // that only grows, so that the readout does not jump as digits come and go. Both texts are rebuilt
    // on request when something they show changed.
    cppstring GetLiveReadoutString();
    cppstring GetShortLiveReadoutString();
    void SetLiveReadoutString();
    void SetShortLiveReadoutString();
    // The value text; raises the reserved width to fit it.
    cppstring GetLiveReadoutStringValue();
    // The value text without touching the reserved width.
    cppstring ConvertLiveReadoutToString();
    // A width below n becomes n + 1.
    void SetLiveReadoutLen(unsigned nLength);
    // A sensor input column fed by a spectrometer (photogate) of the acquisition manager.
    bool IsSpectrometerSensorColumn() const;
    bool IsPhotogateSensorColumn() const;
    // The long name, else the short name, else the long name's start, whichever first fits 30 characters.
    cppstring GetNameForHelperDisplay() const;
    // --

    // -- Descriptions (GColumnDescription.cpp). Each tree is new, owned by the caller, built afresh on
    // every call.
    // The equation of a calculated column, else the read-only text of a protected one, else "---".
    cppstring GetInfoString() override;
    // Identity, names, units, live value, count, format, group and the place among the data set's columns.
    QBXDictionary* BriefDescription() override;
    // The values of every cell under "values".
    QBXDictionary* DetailedDescription() override;
    // One real per row from the first row: a number cell's value whatever its state, NaN for a text.
    // A count of 0 means up to the end; the range is cut at the end.
    QBXArray* GetCellsAsPropertyTreeEntity(uint64_t nFirstRow, uint64_t nCount) const;
    // --

    // -- Document element "DataColumn" (GColumnDocument.cpp) and the messages of its writer.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    // True for the document's messages (cells in or out of documents, repairs after reading).
    bool HandleDocumentMessage(GMsg::EMessage eMessage, void* pData);
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // Repairs once the whole document is read: older delete rules, GPS roles from names, the document's
    // geographic display type.
    void PostFileRead();
    // Motion-detector columns share one preference, which the getter takes in first.
    bool IsShowLiveReadout();
    void SetShowLiveReadout(bool bOn);
    // --

    // -- The cells in the auto-save's column snapshot (GColumnSnapshot.cpp): the cell count (8 bytes),
    // then the cell records. Writing stops at the first failure. Reading takes the cells only when the
    // whole record was read, then resets the cached values and announces the new cells once (message 94);
    // a damaged record leaves the column as it was.
    bool SaveAsBinaryData(FILE* pFile);
    bool ReadAsBinaryData(FILE* pFile);
    bool SaveAsBinaryData(GBinaryFileWriter& out);
    bool ReadAsBinaryData(GBinaryFileReader& in);
    // --

    // -- Settings, in declaration order; other parts read and write them directly.
    cppstring m_sUnits;
    // -1: none, the unit is named by the units text.
    ETimeUnit m_eCollectionTimeUnit = static_cast<ETimeUnit>(-1);
    // The time-of-day base, seconds since 1970; the time of creation.
    int64_t m_nStartTime = 0;
    cppstring m_sTimeOfDayFormat;
    bool m_bProtected = false;
    bool m_bUserEditable = true;
    EColumnDataType m_eDataType = kColumnDataTypeNumbers;
    EGeoDataCoordinateRole m_eGeoRole = kGeoRoleNone;
    EGeoDataDisplayType m_eGeoDisplayType = kGeoDisplayDecimalDegrees;
    EPointProtectorStyle m_ePPStyle = kPointProtectorNone;
    EPointProtectorSize m_ePPSize = kPPSizeMedium;
    int32_t m_nDisplayPPInterval = 1;
    bool m_bDisplayPPIntervalAuto = false;
    bool m_bDisplayPPFromColumn = false;
    uint64_t m_nDisplayPPColumnID = 0;
    bool m_bUseErrorCalculations = false;
    // An absolute error; otherwise a percentage of the value.
    bool m_bErrorFixed = false;
    // The error value itself; otherwise the error column's value of the row.
    bool m_bErrorConstant = false;
    double m_fErrorValue = 0.0;
    uint64_t m_nErrorColumnID = 0;

private:
    // A new column's name and units from the definition, unannounced (GColumn.cpp).
    void TakeSilently(const SManualDefinition& definition);

    std::vector<GCell> m_vCells;

public:
    bool m_bUserCreated = true;
    bool m_bSensorColumn = false;
    // A sensor feeds this column.
    bool m_bSensorInputColumn = false;
    bool m_bAllowUserDelete = true;
    // Tables that add new data take the column when it is announced as new; creators may clear it.
    bool m_bAutoAddToTables = true;
    cppstring m_sMatchTag;
    int64_t m_nStartCollectTime = 0;
    bool m_bGenerateValues = false;
    EGenerateType m_eGenerateType = kGenerateSequence;
    double m_fGenerateStart = 1.0;
    double m_fGenerateEnd = 100.0;
    double m_fGenerateIncrement = 1.0;
    uint64_t m_nGenerateNameStart = 0;
    uint64_t m_nGenerateNumber = 10;
    bool m_bForceScientific = false;
    // The collect mode of the collection that last filled the column.
    uint32_t m_nLastDataCollectedMode = 0;
    cppstring m_sSiblingCalcEquation;
    uint64_t m_nGroupID = 0;
    bool m_bShowLiveReadout = false;
    // A table that adds new data takes the column only when set.
    bool m_bShownInNewTables = true;
    uint64_t m_nCellsAtCollectionStart = 0;
    bool m_bCellsWrittenToDocument = true;
    bool m_bHasFormerSensor = false;
    cppstring m_sFormerSensorIDName;
    cppstring m_sFormerSensorSubFamily;
    cppstring m_sFormerSensorFamily;
    cppstring m_sFormerSensorUnits;
    uint64_t m_nFormerSensorColumnIndex = 0;
    cppstring m_sLiveReadoutText;
    cppstring m_sShortLiveReadoutText;
    uint64_t m_nLiveReadoutLength = 0;
    // The time's decimal places follow the sampling rate when a collection starts.
    bool m_bTimePrecisionAutomatic = false;
    // --

private:
    // A cached extreme and its row; stale while its value is not finite, and then its row is none.
    struct SCachedExtreme
    {
        double m_fValue = std::numeric_limits<double>::quiet_NaN();
        uint64_t m_nIndex = kEndOfColumn;
        bool IsStale() const { return !std::isfinite(m_fValue); }
        void Reset()
        {
            m_fValue = std::numeric_limits<double>::quiet_NaN();
            m_nIndex = kEndOfColumn;
        }
        void TakeIf(bool bTake, double fValue, uint64_t nIndex)
        {
            if (bTake)
            {
                m_fValue = fValue;
                m_nIndex = nIndex;
            }
        }
    };

    // The cell list "ColumnCells" (GColumnDocument.cpp).
    void WriteCellList(std::wostream* pOut);
    void ReadCellList(GFileIO& reader);
    void ReadSpecialCellLine(const cppstring& sLine, bool bTextColumn, GCell& cell);
    // The live-readout setting as shown, without storing the motion detectors' preference.
    bool ShownLiveReadoutSetting() const;

    void RaisePlacesToFit(double fValue);
    // AddValueCells once the decimal places are settled.
    void AddValueCellsAtTheirPlaces(const double* pValues, std::size_t nCount);
    // False for NaN and infinities; every double from 2^52 on is whole.
    static bool IsWholeNumber(double fValue)
    {
        constexpr double kTwoTo52 = 4503599627370496.0;
        const double fMagnitude = std::fabs(fValue);
        return fMagnitude < kTwoTo52 ? fValue == static_cast<double>(static_cast<int64_t>(fValue))
                                     : fMagnitude >= kTwoTo52 && std::isfinite(fValue);
    }
    // Stores the column ID in the field and listens to that column; true when the ID changed.
    bool SetListenedColumnID(uint64_t* pField, uint64_t nColumnID);
    // A stale cache holds NaN, which no comparison passes: it stays stale, for older values it has not
    // seen may hold the extreme. A NaN value changes nothing either.
    void TakeIntoCachedExtremes(double fValue, uint64_t nIndex)
    {
        const bool bPositive = fValue > 0.0;
        m_CachedMin.TakeIf(fValue < m_CachedMin.m_fValue, fValue, nIndex);
        m_CachedMax.TakeIf(fValue > m_CachedMax.m_fValue, fValue, nIndex);
        m_CachedMinPositive.TakeIf(bPositive & (fValue < m_CachedMinPositive.m_fValue), fValue, nIndex);
        m_CachedMaxPositive.TakeIf(bPositive & (fValue > m_CachedMaxPositive.m_fValue), fValue, nIndex);
    }
    // Appends blank rows until the index exists.
    void ExtendTo(uint64_t nIndex);
    // The values written as SetCellValue writes them, row after row from the start; with kRestrict
    // each value is restricted first, so that infinities become the largest numbers.
    template <bool kRestrict>
    void WriteCellValues(uint64_t nStart, const double* pValues, std::size_t nCount);
    // The cell changed in place: caches that point at its row go stale, the sort state is to be
    // checked again.
    void NoteChangedRow(uint64_t nIndex);
    void ResetCachedValues();
    void ResetCachedExtremes()
    {
        m_CachedMin.Reset();
        m_CachedMax.Reset();
        m_CachedMinPositive.Reset();
        m_CachedMaxPositive.Reset();
    }
    // One scan of the valid numbers for all four caches.
    void RescanExtremes();
    bool GetCachedExtreme(SCachedExtreme& cache, double* pValue, uint64_t* pIndex);

    bool m_bCheckSorted = true;
    bool m_bSorted = false;
    SCachedExtreme m_CachedMin;
    SCachedExtreme m_CachedMax;
    SCachedExtreme m_CachedMinPositive;
    SCachedExtreme m_CachedMaxPositive;

    // The rows to be written, start to start + count, made to exist; null when there are none.
    GCell* CellsToWrite(uint64_t nStart, std::size_t nCount);
    // What writing the values at the rows from nFirst changes besides the cells' values as given and
    // the states of cells without a block: with bUnusual, the values not stored as they are; with
    // bBlocks, the states of cells with a block; then the places, the live value and the extremes.
    void SettleWrittenRows(uint64_t nFirst, double* pValues, std::size_t nCount, bool bBlocks, bool bUnusual);
    // SetCellValuesAtRows once the rows are known to ascend, the last of them given.
    template <class TRows>
    void WriteValuesAtRows(TRows rows, uint64_t nLastRow, const double* pValues, std::size_t nCount);
    // SetLiveDataValue for each of the stored values in turn (NaN for those not finite).
    void TakeStoredValuesAsLive(const double* pStored, std::size_t nCount);
    // GRealMarks::NotPlainReal of every value but the quiet NaN, OR-ed: set when a value's stored form
    // differs from it. The quiet NaN is stored as it is, and the blank rows of a spectrum are full of it.
    static uint64_t NotStoredAsIs(const double* pValues, std::size_t nCount);
};

template <class TWriter> void GColumn::SetCellValuesFrom(uint64_t nStart, std::size_t nCount, TWriter writer)
{
    if (CellsToWrite(nStart, nCount) == nullptr)
        return;
    // Each row is written once in a loop without branches, which runs at the memory's speed; values the
    // stored form changes and cells with a block are rare, found on the way and mended with the rest of
    // the bookkeeping a block at a time, from the values kept in the cache.
    double values[kWriteBlockRows];
    for (std::size_t nDone = 0; nDone < nCount; nDone += kWriteBlockRows)
    {
        const std::size_t n = std::min(kWriteBlockRows, nCount - nDone);
        GCell* pCells = m_vCells.data() + nStart + nDone;
        bool bBlocks = false;
        for (std::size_t i = 0; i < n; ++i)
        {
            const double fValue = writer.Next();
            values[i] = fValue;
            bBlocks |= pCells[i].WriteNumberUnlessBlock(fValue);
        }
        if (writer.Mend(nStart + nDone, values, n))
            for (std::size_t i = 0; i < n; ++i)
                pCells[i].m_fValue = values[i];
        SettleWrittenRows(nStart + nDone, values, n, bBlocks, GRealMarks::IsMarked(NotStoredAsIs(values, n)));
    }
}
