#include "DataServer/GExport.h"

namespace GExport
{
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
