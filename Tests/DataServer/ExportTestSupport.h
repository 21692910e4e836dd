#pragma once

// What the upload tests share: the progress window as a recorder, query and form fields, and alert texts
// compared without their line breaks.
#include "App/Services/GProgressMonitor.h"
#include "Base/QBXTypes.h"

#include <curl/curl.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Records what the progress window would show.
class ProgressRecorder : public GProgressMonitorResponder
{
public:
    ProgressRecorder() { m_pPrevious = GProgressMonitor::OSSetResponder(this); }
    ~ProgressRecorder() override { GProgressMonitor::OSSetResponder(m_pPrevious); }
    ProgressRecorder(const ProgressRecorder&) = delete;
    ProgressRecorder& operator=(const ProgressRecorder&) = delete;
    void MonitorUpdated(const GProgressMonitor& monitor) override
    {
        // A fresh monitor's first redraws have no status yet.
        if (monitor.m_sStatusText.empty())
            return;
        m_vStatuses.push_back(monitor.m_sStatusText);
        m_vValues.push_back(monitor.GetMonitorProgress());
    }
    std::vector<cppstring> m_vStatuses;
    std::vector<uint32_t> m_vValues;
    GProgressMonitorResponder* m_pPrevious = nullptr;
};

// The fields of a query or form, values unescaped.
inline std::map<std::string, std::string> QueryOf(const std::string& sQuery)
{
    std::map<std::string, std::string> fields;
    CURL* pHandle = curl_easy_init();
    std::istringstream parts(sQuery);
    for (std::string sPart; std::getline(parts, sPart, '&');)
    {
        const std::size_t nEqual = sPart.find('=');
        const std::string sValue = nEqual == std::string::npos ? "" : sPart.substr(nEqual + 1);
        int nLength = 0;
        char* pPlain = curl_easy_unescape(pHandle, sValue.c_str(), static_cast<int>(sValue.size()), &nLength);
        fields[sPart.substr(0, nEqual)] = std::string(pPlain, static_cast<std::size_t>(nLength));
        curl_free(pPlain);
    }
    curl_easy_cleanup(pHandle);
    return fields;
}

// Headline and information as one text, every run of blanks and line breaks one blank, none at the end.
inline cppstring Flat(const cppstring& sText)
{
    cppstring sFlat;
    for (const wchar_t c : sText)
    {
        const bool bBlank = c == L' ' || c == L'\n' || c == L'\r';
        if (!bBlank)
            sFlat += c;
        else if (!sFlat.empty() && sFlat.back() != L' ')
            sFlat += L' ';
    }
    while (!sFlat.empty() && sFlat.back() == L' ')
        sFlat.pop_back();
    return sFlat;
}
