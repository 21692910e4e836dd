/*
 * Builds a calculated column together with the source that holds its equation. The overload taking
 * four texts only fills in a default record and passes it on; the record overload creates both
 * objects and links them by ID in each direction before the set adopts the column and the source
 * gets its equation.
 */
#include "Data/GDataSet.h"

#include "Data/GColumn.h"
#include "Data/GSensorServices.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GMessenger.h"

GColumn* GDataSet::AddNewCalcColumn(const cppstring& sName, const cppstring& sShortName,
                                    const cppstring& sUnits, const cppstring& sEquation)
{
    SCalcColumnMultiDlgOptions options = GColumn::GetDefaultCalcColumnMultiDlgOptions();
    options.m_Definition.m_sName = sName;
    options.m_Definition.m_sShortName = sShortName;
    options.m_Definition.m_sUnits = sUnits;
    options.m_Definition.m_sEquation = sEquation;
    options.m_bEditingExisting = false;
    // With both flags off, the overload below does not copy the record's colour and style over
    // those ChooseColumnColor picked.
    options.m_DisplayOptions.m_bColorSet = false;
    options.m_DisplayOptions.m_bPPStyleSet = false;
    return AddNewCalcColumn(options);
}

GColumn* GDataSet::AddNewCalcColumn(SCalcColumnMultiDlgOptions options)
{
    auto* pColumn = new GColumn(this);
    ChooseColumnColor(pColumn);
    if (options.m_DisplayOptions.m_bColorSet)
        pColumn->m_Color = options.m_DisplayOptions.m_Color;
    if (options.m_DisplayOptions.m_bPPStyleSet)
        pColumn->m_ePPStyle = static_cast<EPointProtectorStyle>(options.m_DisplayOptions.m_nPPStyle);
    pColumn->SetCalcColumnMultiDlgOptions(options);
    pColumn->m_bProtected = true;
    pColumn->SetDataType(kColumnDataTypeNumbers);

    auto* pSource = new GCalcColumnSource(this);
    pSource->m_nOutputColumnID = pColumn->GetID();
    pColumn->m_nDataSourceID = pSource->GetID();
    // False, because choosing again here would replace a colour taken from the record.
    AddNewColumn(pColumn, false);
    pSource->SetEquation(options.m_Definition.m_sEquation);
    GMessenger::DispatchMessage(pSource->GetID(), GMsg::kColumnCellsChanged, nullptr);
    GSensorServices::Get().AddNewSource(pSource);
    return pColumn;
}
