// The validation a column's cells take, read from its data type and time-of-day format.
#include "Dialogs/Framework/GNumericFormatValidator.h"

#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"

#include <limits>

namespace
{
// The position of the text in the resource list from the first key up to the closing key; -1 if absent.
int32_t PositionInResourceList(const cppstring& sText, const wchar_t* pFirstKey, const wchar_t* pLastKey)
{
    // Both keys are turned into indexes in one string list, so a format is identified by where it
    // stands between them, not by its wording. The closing key's own string is not part of the
    // range.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pFirstKey);
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(pLastKey);
    constexpr uint64_t kMissing = std::numeric_limits<uint64_t>::max();
    // The largest uint64_t is taken as "key not found". Without this test a missing closing key
    // would let the loop run on towards that value.
    if (nFirst == kMissing || nLast == kMissing)
        return -1;
    for (uint64_t n = nFirst; n < nLast; ++n)
    {
        // The comparison is exact, and the first match wins if a text occurs twice. With the first
        // key at index 40, a match at 42 returns 2.
        if (QBXResourceStrings::GetStringByIndex(n) == sText)
            return static_cast<int32_t>(n - nFirst);
    }
    return -1;
}
} // namespace

// Null and text columns take no validation, and other columns that are not time-of-day are checked
// as real numbers. For the rest, the data type picks a resource list and the format's position in
// it picks the validation type.
EValidateNumericType GNumericFormatValidator::GetNumericFormatTypeForValidation(const GColumn* pColumn)
{
    if (pColumn == nullptr || pColumn->IsTextColumn())
        return kValidateNone;
    if (!pColumn->IsTimeOfDayDataType())
        return kValidateRealNumber;
    const cppstring& sFormat = pColumn->m_sTimeOfDayFormat;
    int32_t nPosition = -1;
    switch (pColumn->m_eDataType)
    {
    case kColumnDataTypeDate:
        nPosition = PositionInResourceList(sFormat, L"IDSX_TIME_OF_DAY_FORMAT_DATE",
                                           L"IDSX_TIME_OF_DAY_FORMAT_DATE_LAST");
        // The position is added to the first date type, so the enumerators must follow the order
        // of the resource strings: the third format gives kValidateDate0 + 2. An unlisted format
        // gives -1, which fails the range test and means no validation.
        return nPosition >= 0 && nPosition <= 5 ? EValidateNumericType(kValidateDate0 + nPosition)
                                                : kValidateNone;
    case kColumnDataTypeDateAndTime:
        nPosition = PositionInResourceList(sFormat, L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME",
                                           L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME_LAST");
        return nPosition >= 0 && nPosition <= 5 ? EValidateNumericType(kValidateDateTime0 + nPosition)
                                                : kValidateNone;
    case kColumnDataTypeTime:
        nPosition = PositionInResourceList(sFormat, L"IDSX_TIME_OF_DAY_FORMAT_TIME",
                                           L"IDSX_TIME_OF_DAY_FORMAT_TIME_LAST");
        // The time list has only three usable positions, 0 to 2, against six in the two date
        // lists.
        return nPosition >= 0 && nPosition <= 2 ? EValidateNumericType(kValidateTime0 + nPosition)
                                                : kValidateNone;
    default:
        return kValidateNone;
    }
}
