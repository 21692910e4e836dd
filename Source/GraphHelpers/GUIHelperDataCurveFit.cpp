#include "GraphHelpers/GUIHelperDataCurveFit.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Formula/GFunctionModel.h"
#include "Graphs/GUIGraph2D.h"
#include "Pages/TakeIfKnown.h"

GUIHelperDataCurveFit::GUIHelperDataCurveFit(GStdObject* pParent)
    : GUIHelperData(kStdObjectTypePageHelperDataCurveFit, pParent)
{
}

GUIHelperDataCurveFit::~GUIHelperDataCurveFit() = default;

GFunctionModel* GUIHelperDataCurveFit::GetFunctionModelPtrFromID(uint64_t nModelID)
{
    const GDataSet* pCurveFits = GDataSet::GetCurveFitDataSet(false);
    return pCurveFits != nullptr ? pCurveFits->GetFunctionModel(nModelID) : nullptr;
}

bool GUIHelperDataCurveFit::IsLinearFit() const
{
    const GFunctionModel* pModel = GetFunctionModelPtrFromID(m_nFitModelID);
    return pModel != nullptr && pModel->m_eFunctionType == kFunctionTypeLinear;
}

cppstring GUIHelperDataCurveFit::GetShortVariableName()
{
    cppstring sName = QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_EQ_VAR_SUB");
    GUtils::AssertPreamble(GetGraph2D() != nullptr, "Source/GUIHelperDataCurveFit", "GetShortVariableName",
                           __LINE__, L"");
    const auto* pBase = dynamic_cast<const GColumn*>(GetStdObjectPtr(GetBaseColumnID()));
    if (pBase == nullptr)
        return sName;
    const cppstring& sColumnName = pBase->GetShortName().empty() ? pBase->GetName() : pBase->GetShortName();
    if (OSIsOKInDialog(sColumnName))
        sName = sColumnName;
    return sName;
}

SGUIHelperDataCurveFitDlgOptions GUIHelperDataCurveFit::GetSGUIHelperDataCurveFitDlgOptions() const
{
    SGUIHelperDataCurveFitDlgOptions options = m_CurveFitOptions;
    if (m_nFitMethod == 1)
        options.m_vCoefficients.clear();
    return options;
}

void GUIHelperDataCurveFit::SetSGUIHelperDataCurveFitDlgOptions(const SGUIHelperDataCurveFitDlgOptions& o)
{
    SGUIHelperDataCurveFitDlgOptions& s = m_CurveFitOptions;
    TakeAppearance(o.m_Appearance, &s.m_Appearance);
    TakeIfKnown(o.m_bPrecisionKnown, &s.m_nPrecision, o.m_nPrecision);
    TakeIfKnown(o.m_bDecimalPlacesKnown, &s.m_bDecimalPlaces, o.m_bDecimalPlaces);
    TakeIfKnown(o.m_bShowUncertaintyKnown, &s.m_bShowUncertainty, o.m_bShowUncertainty);
    TakeIfKnown(o.m_bShowKnown, &s.m_bShow, o.m_bShow);
    TakeIfKnown(o.m_bEntireRangeKnown, &s.m_bEntireRange, o.m_bEntireRange);
    if (m_nFitMethod == 1)
        return;
    for (std::size_t i = 0; i < o.m_vCoefficients.size() && i < s.m_vCoefficients.size(); ++i)
    {
        const SFitCoefficient& c = o.m_vCoefficients[i];
        TakeIfKnown(c.m_bValueKnown, &s.m_vCoefficients[i].m_fValue, c.m_fValue);
        TakeIfKnown(c.m_bStepKnown, &s.m_vCoefficients[i].m_fStep, c.m_fStep);
        TakeIfKnown(c.m_bNameKnown, &s.m_vCoefficients[i].m_sName, c.m_sName);
    }
}

void GUIHelperDataCurveFit::InitializeLinearFit()
{
    GDataSet* pCurveFits = GDataSet::GetOrCreateCurveFitDataSet();
    GFunctionModel* pModel =
        pCurveFits != nullptr
            ? pCurveFits->AddNewFunctionModel(QBXResourceStrings::StringValueForKey(L"IDSX_EQ2"))
            : nullptr;
    if (pModel == nullptr)
        return;
    pModel->ModifyFunctionModel(kFunctionTypeLinear, 1.0, GetShortVariableName());
    m_nFitModelID = pModel->GetID();
    m_CurveFitOptions.m_bShowUncertainty = false;
    GUIGraph2D* pGraph = GetGraph2D();
    GUtils::AssertPreamble(pGraph != nullptr, "Source/GUIHelperDataCurveFit", "InitializeLinearFit", __LINE__,
                           L"");
    if (pGraph == nullptr)
        return;
    pGraph->AppendTraceID(static_cast<unsigned long>(m_nFitModelID),
                          static_cast<unsigned long>(GetBaseColumnID()));
    UpdateCalculation();
    Refresh();
}
