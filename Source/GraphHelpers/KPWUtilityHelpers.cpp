/*
 * Narrows the range of an integral, statistics or curve fit helper to the finite minimum and
 * maximum of its base column; other objects are left alone.
 */
#include "FileFormat/TextImport/KPWUtility.h"

#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "GraphHelpers/GUIHelperData.h"
#include "Objects/GApplicationServices.h"

#include <cmath>

void KPWUtility::SnugHelperSelectionRange(GStdObject* pObject)
{
    if (pObject == nullptr)
        return;
    const EStdObjectType eType = pObject->m_eStdType;
    if (eType != kStdObjectTypePageHelperDataIntegral && eType != kStdObjectTypePageHelperDataStatistics &&
        eType != kStdObjectTypePageHelperDataCurveFit)
        return;
    auto* pHelper = dynamic_cast<GUIHelperData*>(pObject);
    if (pHelper == nullptr)
        return;
    GColumn* pColumn =
        GApplicationServices::Get().GetRequiredDataWorld()->GetColumn(pHelper->GetBaseColumnID());
    if (pColumn == nullptr)
        return;
    double fMin = 0.0;
    double fMax = 0.0;
    if (!pColumn->GetValidMin(&fMin, nullptr, false) || !pColumn->GetValidMax(&fMax, nullptr, false) ||
        !std::isfinite(fMin) || !std::isfinite(fMax))
        return;
    // The range can only shrink: for a column spanning 2 to 40, a range of 0 to 100 becomes 2 to
    // 40, while 5 to 10 stays. A NaN end compares false and is kept.
    if (fMin > pHelper->m_fRangeStart)
        pHelper->m_fRangeStart = fMin;
    if (fMax < pHelper->m_fRangeEnd)
        pHelper->m_fRangeEnd = fMax;
}
