/*
 * Holds a layout and shows an example by formatting the current time through QBXDate.
 */
#include "Base/QBXDateFormat.h"

#include "Base/QBXDate.h"

QBXDateFormat::QBXDateFormat(const cppstring& sFormat) : m_sFormat(sFormat)
{
}

QBXDateFormat::~QBXDateFormat() = default;

cppstring QBXDateFormat::GetUserDisplayableExample() const
{
    return QBXDate().OSLocaleGetDateStringWithFormat(*this);
}
