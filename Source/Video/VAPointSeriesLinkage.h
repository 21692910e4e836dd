#pragma once

#include "Base/QBXTypes.h"
#include "FileFormat/GFileIOObject.h"

#include <cstdint>
#include <utility>
#include <vector>

class GColumn;
class GVideoAnalysis;

// The x and y columns of one point series.
struct StdIDXYPair
{
    uint64_t m_nXColumnID = 0;
    uint64_t m_nYColumnID = 0;
    bool operator==(const StdIDXYPair&) const = default;
};

// One combined series: its columns and its coefficients, the first of which is its mass.
struct InputPointSeries
{
    StdIDXYPair m_Pair;
    std::vector<double> m_vCoefficients;
};

enum EVAPointSeriesLinkageType : int32_t
{
    kVALinkageCenterOfMass = 0,
    // Any type a document names that is not the centre of mass.
    kVALinkageOther = 1,
};

// Two or more point series with masses combined into centre-of-mass x and y columns and their
// velocities. The four result columns are calculated columns whose equations the linkage writes; the
// formula engine computes every row, so the result follows the points as they change.
class VAPointSeriesLinkage : public GFileIOObject
{
public:
    explicit VAPointSeriesLinkage(GVideoAnalysis* pOwner) : m_pOwner(pOwner) {}
    ~VAPointSeriesLinkage() override = default;

    enum ComponentType : int32_t
    {
        kComponentX = 0,
        kComponentY = 1,
    };

    void AddInputSeries(const StdIDXYPair& pair, const std::vector<double>& vCoefficients);
    void AddInputSeries(const StdIDXYPair& pair, double fMass);
    void ClearAllInputSeries() { m_vInputs.clear(); }
    bool ContainsInputSeries(const StdIDXYPair& pair, std::vector<double>* pCoefficients) const;
    void RenumberID(uint64_t nOldID, uint64_t nNewID);
    // Validates, then whether two or more inputs remain.
    bool IsValid();
    // Drops inputs whose columns are gone; the result columns go unless two inputs and all four remain. A
    // linkage whose results are not its own lets go of them and of its inputs instead, deleting nothing.
    void ValidateRefs();
    // Whether every result column it names that exists is one made for it: a calculated column of its
    // analysis' data set that no series of the analysis and no linkage listed before it holds, named once.
    bool HasOwnResults() const;
    bool NamesResult(uint64_t nColumnID) const;
    void TraceForeignResults() const;
    GColumn* ResultXColumn() const;
    GColumn* ResultYColumn() const;
    GColumn* ResultDerivativeXColumn() const;
    GColumn* ResultDerivativeYColumn() const;
    // The caller has given the linkage at least two inputs.
    std::pair<uint64_t, uint64_t> UpdateOrCreateResultSeries();
    void UpdateResultColumnNames();
    void DeleteResultSeries();
    cppstring BuildEq(ComponentType eComponent) const;
    static cppstring DescriptionForType(EVAPointSeriesLinkageType eType);
    static EVAPointSeriesLinkageType TypeForDescription(const cppstring& sText);

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    GVideoAnalysis* m_pOwner = nullptr;
    std::vector<InputPointSeries> m_vInputs;
    uint64_t m_nResultXColumnID = 0;
    uint64_t m_nResultYColumnID = 0;
    uint64_t m_nResultDerivativeXColumnID = 0;
    uint64_t m_nResultDerivativeYColumnID = 0;
    EVAPointSeriesLinkageType m_eType = kVALinkageCenterOfMass;
    cppstring m_sName;
    cppstring m_sShortName;
    uint64_t m_nNumPlaces = 0;
    cppstring m_sMassUnits;

private:
    // The input being read: its pair arrives before its coefficients.
    static inline InputPointSeries s_ReadInput;
};
