#pragma once

#include "Objects/GStdObject.h"
#include "Objects/SMathConstant.h"

#include <cstdint>
#include <vector>

// The one open document (object 5): so far its math constants, its angle unit and the point counts of
// derivatives and smoothing.
class GDocument : public GStdObject
{
public:
    explicit GDocument(GStdObject* pParent);
    ~GDocument() override;

    // The application object's document, or null.
    static GDocument* GetCurrentDocument();

    // -- Math constants. Lookups by name use the last constant of that name.
    void SetMathConstantPI();
    bool GetMathConstant(const cppstring& sName, SMathConstant* pConstant) const;
    int64_t GetMathConstantIndex(const cppstring& sName) const;

    // -- File settings. The angle unit is the formula engine's process-wide flag.
    bool IsRadians() const;
    void SetRadians(bool bRadians);
    // Counts are clamped to the first and last entries of the formula engine's smoothing-points table.
    void SetNumDerivativePoints(int32_t nPoints);
    void SetNumSmoothingPoints(int32_t nPoints);
    int32_t GetNumDerivativePoints() const { return m_nNumDerivativePoints; }
    int32_t GetNumSmoothingPoints() const { return m_nNumSmoothingPoints; }

    // Set only while a save runs with a user decimal separator other than a point.
    bool m_bCommaDecimalWhileSaving = false;
    int32_t m_nNumDerivativePoints = 7;
    int32_t m_nNumSmoothingPoints = 7;
    std::vector<SMathConstant> m_vMathConstants;
};
