/*
 * Supplies what the exports have in common: resource texts, conversion between UTF-8 for requests
 * and wide text for dialogs, and wiping of credentials.
 */
#include "DataServer/GExport.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"

#include <string.h>

namespace GExport
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring Wide(const std::string& sText)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sText);
}

std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

void WipeText(std::string* pText)
{
    // clear() alone only resets the length and leaves the characters in the buffer; explicit_bzero
    // is a write the compiler may not drop.
    if (!pText->empty())
        explicit_bzero(pText->data(), pText->size());
    pText->clear();
}

void WipeText(cppstring* pText)
{
    pText->assign(pText->size(), L'\0');
    pText->clear();
}

ExportUserParams::~ExportUserParams()
{
    // The password is not left behind in freed memory.
    m_sPassword.assign(m_sPassword.size(), L'\0');
}

std::unique_ptr<ExportUserParams> ExportUserParams::clone() const
{
    return std::make_unique<ExportUserParams>(*this);
}
} // namespace GExport
