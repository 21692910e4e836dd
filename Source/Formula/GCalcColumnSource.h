#pragma once

#include "Base/QBXTypes.h"
#include "Data/GDataFilterSource.h"

#include <cstdint>
#include <vector>

// The source of a calculated column (type 28): an equation over other columns that fills one output
// column. So far it holds the equation text and the IDs, and the texts by which equations name columns
// and constants; computing comes with the equation trees, and until then the input IDs are set directly.
class GTreeNode;
struct STPCalcColumnDefinition;

class GCalcColumnSource : public GDataFilterSource
{
public:
    // A column reference: "!" (or "@" to show the column with its data set), the column's object ID,
    // then ".".
    static const cppstring ksPrependToColumnID;
    static const cppstring ksPrependToFullColumnID;
    static const cppstring ksAppendToColumnID;
    // Its first character, followed by the position of one of the document's math constants.
    static const cppstring ksPrependToConstant;

    explicit GCalcColumnSource(GStdObject* pParent);
    ~GCalcColumnSource() override;

    // Stores the equation; nothing is computed here.
    void SetEquation(const cppstring& sEquation);
    const cppstring& GetEquation() const { return m_sEquation; }

    std::vector<uint64_t> GetInputIDs() const override;
    // The one output column.
    std::vector<uint64_t> GetOutputIDs() const override;
    void FilterData(GColumn* pColumn) override;
    // How many neighbouring rows of the inputs one row of the result depends on: 1 row by row, 0 whole
    // columns. The tree as it stands counts (none counts as 1), widened by the calculated inputs.
    uint64_t GetNumDependentPoints() const;
    void DependentObjectDeleted(uint64_t nID) override;
    // Appends the columns the equation reads, directly or through other calculated columns, each once.
    void GetRelativeDependentIDs(std::vector<uint64_t>* pIDs) const;

    // The first of the IDs that would make the column depend on itself (the column, or a column whose
    // filter sources upstream read it), 0 when there is none.
    static uint64_t IsCircular(uint64_t nColumnID, const std::vector<uint64_t>& vIDs);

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
    // The columns the equation reads.
    std::vector<uint64_t> m_vInputIDs;
    // The columns a handheld document stored for the definition; emptied once they have been used. A
    // document of the sibling analysis application stores its function's input columns here too, with
    // the function's name (with "()") and its coefficient texts beside them, in place of an equation.
    std::vector<uint64_t> m_vTPFunctionColumnIDs;
    cppstring m_sTPFunctionName;
    std::vector<cppstring> m_vTPFunctionCoefficients;
    // The parsed equation, owned; null until it is built.
    GTreeNode* m_pTree = nullptr;
};
