#pragma once

#include "App/GDataBrowser.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "App/Services/SDataBrowserState.h"
#include "Data/DataTestSupport.h"
#include "Objects/GMessenger.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Shell/MCFloatingWindowController.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

// A data set the commands never take for theirs (hidden from the data browser, without columns) that
// hears the application messages passed down to the data sets, in order (those of the data browser go
// to the main window alone: the outline shows what they did).
class ListeningDataSet : public GDataSet
{
public:
    explicit ListeningDataSet(GStdObject* pParent) : GDataSet(pParent) { m_bShownInDataBrowser = false; }

    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        m_vHeard.push_back(eMessage);
        if (eMessage == GMsg::kRestoreDataBrowserState && pData != nullptr)
            m_LastState = *static_cast<const SDataBrowserState*>(pData);
        if (eMessage == GMsg::kNewDataObjectsAdded && pData != nullptr)
            m_vLastAdded = *static_cast<const std::vector<uint64_t>*>(pData);
        return GDataSet::Message(eMessage, pData);
    }

    std::vector<GMsg::EMessage> m_vHeard;
    SDataBrowserState m_LastState;
    std::vector<uint64_t> m_vLastAdded;
};

// The data world with a listener, scripted dialogs and recorded alerts.
class DataCommandsTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        m_pListener = new ListeningDataSet(m_pWorld);
        m_pListener->m_sName = L"Listener";
        m_pWorld->InsertObject(m_pListener, 0, false);
        m_pAlerts = std::make_unique<StScriptedAlertRecorder>();
        Brain()->m_UndoStack.clear();
    }
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        m_pAlerts.reset();
        Brain()->m_UndoStack.clear();
        Brain()->m_RedoStack.clear();
        GMessenger::ClearPendingMessages();
        DataTest::TearDown();
    }

    // Every dialog goes to the function, which may edit the record: true is OK, false Cancel. The
    // requests are kept by layout name.
    void AnswerDialogs(std::function<bool(const SModalDialogRequest&)> answer)
    {
        GDialogResponder::SetModalDialogHandler(
            [this, answer](const SModalDialogRequest& request) -> long
            {
                m_vDialogs.push_back(request.m_sNibName);
                // A dialog whose check keeps refusing the script's OK would be shown for ever.
                if (m_vDialogs.size() > kMostDialogs)
                {
                    ADD_FAILURE() << "a dialog kept refusing OK: " << request.m_sNibName << " "
                                  << (Alerts().empty()
                                          ? std::string()
                                          : GTextUtils::ConvertUTF16WideStringToUTF8String(Alerts().back()));
                    return 0;
                }
                return answer(request) ? 1 : 0;
            });
    }
    template <class TRecord> void AnswerDialogsWith(std::function<bool(TRecord&)> edit)
    {
        AnswerDialogs([edit](const SModalDialogRequest& request)
                      { return edit(*static_cast<TRecord*>(request.m_pRecord)); });
    }

    // The messages of the list that the listener heard, in order.
    std::vector<GMsg::EMessage> Heard(std::initializer_list<GMsg::EMessage> lOf) const
    {
        std::vector<GMsg::EMessage> vHeard;
        for (GMsg::EMessage eMessage : m_pListener->m_vHeard)
        {
            if (std::find(lOf.begin(), lOf.end(), eMessage) != lOf.end())
                vHeard.push_back(eMessage);
        }
        return vHeard;
    }
    void ForgetHeard() { m_pListener->m_vHeard.clear(); }
    const MCDataBrowserSource& Outline() const
    {
        return *Brain()->m_pMainWindow->m_pDataBrowser->Controller()->outlineViewSource();
    }
    // Whether the outline was rebuilt since the data world last changed silently.
    bool OutlineShowsTheDataWorld() const
    {
        return Outline().itemIDs() == m_pWorld->GetExposedDeepChildIDVector(true, true);
    }
    static bool Holds(const std::vector<uint64_t>& vIDs, uint64_t nID)
    {
        return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
    }
    const std::vector<cppstring>& Alerts() const { return m_pAlerts->m_vTexts; }

    // A data set appended through the world, with columns of those names.
    GDataSet* DataSetWith(const cppstring& sName, std::initializer_list<const wchar_t*> lColumns)
    {
        GDataSet* pSet = m_pWorld->AddNewDataSet(sName);
        for (const wchar_t* pColumn : lColumns)
            pSet->AddNewColumn(pColumn);
        return pSet;
    }
    static void Fill(GColumn* pColumn, std::initializer_list<double> values)
    {
        for (double fValue : values)
            pColumn->AddValueCell(fValue);
    }

    static constexpr std::size_t kMostDialogs = 40;
    ListeningDataSet* m_pListener = nullptr;
    std::unique_ptr<StScriptedAlertRecorder> m_pAlerts;
    std::vector<std::string> m_vDialogs;
};
