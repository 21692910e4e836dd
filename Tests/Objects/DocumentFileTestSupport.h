#pragma once

#include "DocumentTestSupport.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Platform/Responder/GPanelResponder.h"

#include <cwctype>
#include <deque>
#include <filesystem>
#include <optional>
#include <unistd.h>

// Another user than the owner of the files while it lives, so that permissions hold for root too.
class StOtherUser
{
public:
    StOtherUser() : m_bSwitched(geteuid() == 0 && seteuid(65534) == 0) {}
    ~StOtherUser()
    {
        if (m_bSwitched)
        {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    bool m_bSwitched;
};

// The document with real files: alerts are answered from a script (then with the first button), the file
// panels from another (then cancelled), and a data set can be laid into the data world and read back.
class DocumentFileTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage + request.m_sInformation);
                if (m_dAlertAnswers.empty())
                    return 0;
                const int nAnswer = m_dAlertAnswers.front();
                m_dAlertAnswers.pop_front();
                return nAnswer;
            });
        GPanelResponder::SetPanelHandler(
            [this](const SPanelRequest& request) -> std::optional<cppstring>
            {
                m_vPanels.push_back(request);
                if (m_dPanelAnswers.empty())
                    return std::nullopt;
                const cppstring sChosen = m_dPanelAnswers.front();
                m_dPanelAnswers.pop_front();
                return sChosen;
            });
    }
    void TearDown() override
    {
        GPanelResponder::SetPanelHandler(nullptr);
        DocumentTest::TearDown();
    }

    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    static std::string Narrow(const cppstring& sText)
    {
        return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
    }

    // "Run 1" with a time column and a data column, in place of every data set there is.
    void FillData(const std::vector<double>& vValues = {1.5, 2.25, -3.125, 1e-7})
    {
        GDataWorld* pWorld = Brain()->m_pDataWorld;
        pWorld->DestroyDataWorld();
        GDataSet* pSet = pWorld->AddNewDataSet(cppstring(L"Run 1"));
        GColumn* pTime = pSet->AddNewColumn(L"Time");
        GColumn* pPosition = pSet->AddNewColumn(L"Position");
        for (std::size_t i = 0; i < vValues.size(); ++i)
        {
            pTime->AddValueCell(0.5 * static_cast<double>(i));
            pPosition->AddValueCell(vValues[i]);
        }
    }
    // Every data set's name and each of its columns' values, in order.
    std::vector<std::pair<cppstring, std::vector<double>>> Data() const
    {
        std::vector<std::pair<cppstring, std::vector<double>>> vData;
        GDataWorld* pWorld = Brain()->m_pDataWorld;
        for (uint64_t nSetID : pWorld->GetDataSetIDs())
        {
            auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nSetID));
            for (uint64_t nID : pSet->GetColumnIDs(true))
            {
                auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
                std::vector<double> vValues;
                for (std::size_t i = 0; i < pColumn->GetNumCells(); ++i)
                    vValues.push_back(pColumn->GetCellVector()[i].m_fValue);
                vData.emplace_back(pSet->GetName() + L"/" + pColumn->GetName(), vValues);
            }
        }
        return vData;
    }
    // The names of the folder's entries, sorted.
    static std::vector<std::string> Entries(const std::string& sFolder)
    {
        std::vector<std::string> vNames;
        for (const auto& entry : std::filesystem::directory_iterator(sFolder))
            vNames.push_back(entry.path().filename().string());
        std::sort(vNames.begin(), vNames.end());
        return vNames;
    }
    // Whether an alert showed the text (the alerts break texts into a headline and the rest).
    bool AlertsHold(cppstring sText) const
    {
        auto squeeze = [](cppstring s)
        {
            std::erase_if(s, [](wchar_t c) { return std::iswspace(c) != 0; });
            return s;
        };
        sText = squeeze(sText);
        return std::any_of(m_vAlerts.begin(), m_vAlerts.end(),
                           [&](const cppstring& s) { return squeeze(s).find(sText) != cppstring::npos; });
    }

    std::deque<int> m_dAlertAnswers;
    std::deque<cppstring> m_dPanelAnswers;
    std::vector<SPanelRequest> m_vPanels;
};
