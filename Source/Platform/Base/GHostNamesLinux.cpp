/*
 * Finds the names this machine goes by: the host name, cut at its first dot, and the friendlier
 * one from the machine-info file, which falls back to the host name when that file is absent or
 * gives no value.
 */
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"

#include <unistd.h>

#include <fstream>
#include <string>

std::string GUtils::s_sMachineInfoPath = "/etc/machine-info";

cppstring GUtils::OSGetLocalHostName()
{
    // Zero-filled and offered one byte short, so the text ends in a null even when a long name is
    // cut.
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return cppstring();
    std::string sName(buffer);
    const std::size_t nDot = sName.find('.');
    if (nDot != std::string::npos)
        sName.resize(nDot);
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sName);
}

cppstring GUtils::OSGetComputerName()
{
    std::ifstream file(s_sMachineInfoPath);
    std::string sLine;
    while (std::getline(file, sLine))
    {
        if (sLine.rfind("PRETTY_HOSTNAME=", 0) != 0)
            continue;
        // 16 is the length of "PRETTY_HOSTNAME=".
        std::string sValue = sLine.substr(16);
        // The file is shell-style: the value may stand in quotation marks, with backslash escapes.
        if (sValue.size() >= 2 && (sValue.front() == '"' || sValue.front() == '\'') && sValue.back() == sValue.front())
        {
            const std::string sInner = sValue.substr(1, sValue.size() - 2);
            sValue.clear();
            for (std::size_t i = 0; i < sInner.size(); ++i)
            {
                // The backslash goes and the next character stays; a lone last backslash is kept.
                if (sInner[i] == '\\' && i + 1 < sInner.size())
                    ++i;
                sValue.push_back(sInner[i]);
            }
        }
        if (!sValue.empty())
            return GTextUtils::ConvertUTF8StringToUTF16WideString(sValue);
    }
    return OSGetLocalHostName();
}
