#include "Formula/GCalcColumnSource.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"

const cppstring GCalcColumnSource::ksPrependToColumnID = L"!";
const cppstring GCalcColumnSource::ksPrependToFullColumnID = L"@";
const cppstring GCalcColumnSource::ksAppendToColumnID = L".";
const cppstring GCalcColumnSource::ksPrependToConstant = L"z";

GCalcColumnSource::GCalcColumnSource(GStdObject* pParent) : GDataFilterSource(kStdObjectTypeSourceCalcColumn, pParent)
{
    ++m_nBroadcastEnabled;
}

GCalcColumnSource::~GCalcColumnSource() = default;

void GCalcColumnSource::SetEquation(const cppstring& sEquation)
{
    m_sEquation =
        GTextUtils::StringReplace(sEquation, L", #NAN", QBXResourceStrings::StringValueForKey(L"IDSX_BLANK"));
}

std::vector<uint64_t> GCalcColumnSource::GetInputIDs() const
{
    return m_vInputIDs;
}

std::vector<uint64_t> GCalcColumnSource::GetOutputIDs() const
{
    return {m_nOutputColumnID};
}

void GCalcColumnSource::FilterData(GColumn*)
{
}

void GCalcColumnSource::DependentObjectDeleted(uint64_t)
{
}
