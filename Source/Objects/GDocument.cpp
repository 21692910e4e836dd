#include "Objects/GDocument.h"

#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngine.h"

#include <algorithm>

namespace
{
constexpr double kPi = 3.141592653589793;

int32_t ClampPoints(int32_t nPoints)
{
    return std::clamp(nPoints, GMathEngine::gSmoothingPoints[0],
                      GMathEngine::gSmoothingPoints[GMathEngine::kNumSmoothingPts - 1]);
}
} // namespace

GDocument::GDocument(GStdObject* pParent) : GStdObject(kStdObjectTypeDocument, pParent)
{
    SetMathConstantPI();
}

GDocument::~GDocument() = default;

GDocument* GDocument::GetCurrentDocument()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain ? dynamic_cast<GDocument*>(pBrain->m_pDocument) : nullptr;
}

void GDocument::SetMathConstantPI()
{
    const cppstring sPI = QBXResourceStrings::StringValueForKey(L"IDSX_PI");
    if (GetMathConstantIndex(sPI) >= 0)
        return;
    SMathConstant pi;
    pi.m_sName = sPI;
    pi.m_fValue = kPi;
    pi.m_bEditable = false;
    m_vMathConstants.push_back(pi);
}

bool GDocument::GetMathConstant(const cppstring& sName, SMathConstant* pConstant) const
{
    const int64_t nIndex = GetMathConstantIndex(sName);
    if (nIndex < 0)
        return false;
    if (pConstant != nullptr)
        *pConstant = m_vMathConstants[static_cast<std::size_t>(nIndex)];
    return true;
}

int64_t GDocument::GetMathConstantIndex(const cppstring& sName) const
{
    for (std::size_t i = m_vMathConstants.size(); i-- > 0;)
    {
        if (m_vMathConstants[i].m_sName == sName)
            return static_cast<int64_t>(i);
    }
    return -1;
}

bool GDocument::IsRadians() const
{
    return GMathEngine::kbRadians;
}

void GDocument::SetRadians(bool bRadians)
{
    GMathEngine::kbRadians = bRadians;
}

void GDocument::SetNumDerivativePoints(int32_t nPoints)
{
    m_nNumDerivativePoints = ClampPoints(nPoints);
}

void GDocument::SetNumSmoothingPoints(int32_t nPoints)
{
    m_nNumSmoothingPoints = ClampPoints(nPoints);
}
