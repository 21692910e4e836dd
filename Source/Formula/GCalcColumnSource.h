#pragma once

#include "Base/QBXTypes.h"
#include "Data/GDataFilterSource.h"
#include "Formula/ColumnIDValue.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

// The source of a calculated column (type 28): an equation over other columns that fills one output
// column. The equation text is the user's; the tree is built from it on first need (column names become
// column tokens, user parameters constant tokens) and dropped at every change of the text. Every
// recompute evaluates whole input columns; a range change narrows only the notice to listeners.
class GTreeNode;
struct SCalcColumnMultiDlgOptions;
struct SChannelReadout;
struct SMathConstant;
struct SStdIDPair;
struct STPCalcColumnDefinition;

class GCalcColumnSource : public GDataFilterSource
{
public:
    // A column reference: "!" (or "@" to show the column with its data set), the column's object ID,
    // then ".".
    static const cppstring ksPrependToColumnID;
    static const cppstring ksPrependToFullColumnID;
    static const cppstring ksAppendToColumnID;
    static const cppstring ksNAN;
    // Its first character, followed by the position of one of the document's math constants.
    static const cppstring ksPrependToConstant;

    // Result codes of the dialog's check: the field the dialog returns to.
    enum EValidation : uint32_t
    {
        kValidationOK = 0,
        kValidationBadName = 1,
        kValidationShortNameDeclined = 2,
        kValidationBadEquation = 3,
    };

    explicit GCalcColumnSource(GStdObject* pParent);
    ~GCalcColumnSource() override;

    // Stores the equation; nothing is parsed or computed here.
    void SetEquation(const cppstring& sEquation);
    const cppstring& GetEquation() const { return m_sEquation; }

    // -- The tree and the recomputes (GCalcColumnSource.cpp).
    void RebuildTree();
    void InitSource() override;
    std::vector<uint64_t> GetInputIDs() const override;
    // The one output column.
    std::vector<uint64_t> GetOutputIDs() const override;
    uint64_t GetOutputDataSetID() const;
    void ListenToInputColumns();
    void FilterData(GColumn* pColumn) override;
    void FilterRangeOfData(const SColumnDataChange& change) override;
    void HandleLiveDataValueChange(const SChannelReadout* pReadout);
    // How many neighbouring rows of the inputs one row of the result depends on: 1 row by row, 0 whole
    // columns. The tree as it stands counts (none counts as 1), widened by the calculated inputs.
    uint64_t GetNumDependentPoints() const;
    void DependentObjectDeleted(uint64_t nID) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;

    // -- Following its inputs and the user parameters (GCalcColumnSourceFollow.cpp).
    void DataAttributesChanged(uint64_t nObjectID);
    void ChangeOldIDToNewID(const SStdIDPair* pPair);
    bool IsUsingConstant(const cppstring& sName);
    void HandleMathConstantsChange(const std::vector<SMathConstant>& vOldConstants);

    // -- Preprocessing an equation for a data set (GCalcColumnSourcePreprocess.cpp).
    static cppstring PreprocessEquation(const cppstring& sEquation, uint64_t nDataSetID);
    static bool FindFunctionName(const cppstring& sText, std::size_t nStart, const cppstring& sName);
    // The position of the call's closing parenthesis, or -1; the count starts at 1.
    static int64_t ScanForNumArguments(const cppstring& sText, std::size_t nStart, uint64_t* pNumArguments,
                                       std::vector<std::size_t>* pPositions = nullptr);
    static std::vector<uint64_t> GetIDsFromEquation(const cppstring& sEquation, uint64_t nDataSetID);
    static std::vector<uint64_t> GetAnalysisInputIDs(const cppstring& sEquation, uint64_t nDataSetID);
    static cppstring ProcessEquationString(const cppstring& sEquation, uint64_t nDataSetID);
    // The equation preprocessed for the data set and parsed; null when it does not parse.
    struct STreeDeleter
    {
        void operator()(GTreeNode* pTree) const;
    };
    using TreeOwner = std::unique_ptr<GTreeNode, STreeDeleter>;
    static TreeOwner ParseForDataSet(const cppstring& sEquation, uint64_t nDataSetID);

    // -- Documents (GCalcColumnSourceDocument.cpp).
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    // -- Validation and dependencies (GCalcColumnSourceValidation.cpp).
    static uint32_t ValidateCalcColumnMultiDlgOptions(const SCalcColumnMultiDlgOptions& options);
    // The first of the IDs that would make the column depend on itself (the column, or a column whose
    // filter sources upstream read it), 0 when there is none.
    static uint64_t IsCircular(uint64_t nColumnID, const std::vector<uint64_t>& vIDs);
    // Appends the columns of the output data set the equation depends on, directly or through other
    // calculated columns, each once.
    void GetRelativeDependentIDs(std::vector<uint64_t>* pIDs) const;
    // Appends to the list of IDs (a std::vector<uint64_t>) every column the equation reads, at any depth,
    // and the sources of the calculated ones; a column already in the list is not followed again.
    bool GetNonPageRefIDs(void* pIDs) override;
    static bool IsShowShowLiveReadoutControl(const cppstring& sEquation);

    // -- The handheld interface's form (GCalcColumnSourceHandheld.cpp). A definition is given only for an
    // equation in the shape of one of its templates that can be completed from this source's columns and
    // the document's user parameters.
    bool GetTPDefinition(STPCalcColumnDefinition* pDefinition) const;
    bool ProcessTPDefinition(STPCalcColumnDefinition* pDefinition) const;
    // After a handheld document is read: where the equation's names resolved to other columns than the
    // ones the handheld stored, the stored columns' names take their place.
    void RectifyInputColumns();

    cppstring m_sEquation;
    bool m_bEquationEditable = true;
    uint64_t m_nOutputColumnID = 0;
    bool m_bWantNANs = true;
    // Inputs named directly, for a source that has no tree (a bulk definition made in code); the tree's
    // columns take their place once it is built.
    std::vector<uint64_t> m_vInputIDs;
    // The columns a handheld document stored for the definition; emptied once they have been used. A
    // document of the sibling analysis application stores its function's input columns here too, with
    // the function's name (with "()") and its coefficient texts beside them, in place of an equation.
    std::vector<uint64_t> m_vTPFunctionColumnIDs;
    cppstring m_sTPFunctionName;
    std::vector<cppstring> m_vTPFunctionCoefficients;
    // The parsed equation, owned; null until it is built.
    GTreeNode* m_pTree = nullptr;

    // Which quoted reference of the equation resolved to which column when the tree was built, so that a
    // rename rewrites only the references to the renamed column.
    struct SResolvedReference
    {
        cppstring m_sQuoted;
        uint64_t m_nColumnID = 0;
        bool m_bFullName = false;
    };
    std::vector<SResolvedReference> m_vResolvedReferences;
    // PreprocessEquation, recording each resolved reference.
    static cppstring PreprocessEquation(const cppstring& sEquation, uint64_t nDataSetID,
                                        std::vector<SResolvedReference>* pResolved);

private:
    uint64_t GetNumDependentPoints(std::set<uint64_t>* pVisited) const;
    // The input records of an evaluation; false when an input is missing or no column.
    bool ReadInputs(std::vector<ColumnIDValue>* pInputs, bool bEmptyForNoCells) const;
    // FilterData's evaluation and writing, a block of rows at a time, for the equations whose rows
    // allow it (GCalcColumnSourceBlocks.cpp); false, with the output as it was, for the others. With
    // bEmptyFirst the output's cells go before the rows are written, as a range recompute writes them.
    bool FilterDataInBlocks(GColumn* pOutput, bool bEmptyFirst);
    void DeleteOutputAndSelf();
};

// The element of a calculated column in documents of version 3.0 and before; it lives only while read.
class G3_0CalcColumnSource : public GStdObject
{
public:
    G3_0CalcColumnSource();
    ~G3_0CalcColumnSource() override;

    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    void CreateNewObjects();

    struct SPipeFitter
    {
        std::vector<uint64_t> m_vInputIDs;
        std::vector<uint64_t> m_vOutputIDs;
    };
    int32_t m_nKind = 1;
    std::vector<SPipeFitter> m_vPipes;
    cppstring m_sExpression;
    uint64_t m_nOutputDataSetID = 0;
};
