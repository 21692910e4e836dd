/*
 * Gives tests of graph option dialogs a page fixture with headless controls. GraphOptionsTest
 * builds data sets and columns, tells the dialog host the kinds of its outlets, and reads alerts,
 * listed data sets and focus back. StHelpRecorder takes over the static open handler of GWorkspace
 * while it lives and notes which help pages were requested.
 */
#pragma once

// Graphs on a page edited through their option dialogs, the dialogs played on headless controls.
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Platform/Data/MCDataBrowserItem.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/System/GWorkspace.h"
#include "Support/StDialogHost.h"
#include "Support/StHelpBook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records the help pages asked for.
class StHelpRecorder
{
public:
    StHelpRecorder()
    {
        GWorkspace::SetOpenHandler(
            [this](const std::string& sURI, std::string*)
            {
                // Keeps what follows the last slash: "book/pages/graph.html" becomes "graph.html".
                // Without a slash, rfind gives npos, adding 1 wraps to 0, and the whole string is
                // kept.
                m_vOpened.push_back(sURI.substr(sURI.rfind('/') + 1));
                return true;
            });
    }
    // Sets no handler instead of restoring an earlier one, so recorders must not be nested.
    ~StHelpRecorder() { GWorkspace::SetOpenHandler(nullptr); }
    // The handler holds this object's address, which a copy would not share.
    StHelpRecorder(const StHelpRecorder&) = delete;
    StHelpRecorder& operator=(const StHelpRecorder&) = delete;

    std::vector<std::string> m_vOpened;

private:
    // The pages are there to be opened.
    StHelpBook m_Book;
};

class GraphOptionsTest : public PageFixture<GPage>
{
protected:
    using H = StDialogHost;

    // The outlets whose names tell no kind, with their kinds.
    void SetKinds(const std::vector<const char*>& vBoxes, const std::vector<const char*>& vPopups,
                  const std::vector<const char*>& vBrowsers)
    {
        for (const char* p : vBoxes)
            m_Host.SetKind(p, EControlKind::kCheckBox);
        for (const char* p : vPopups)
            m_Host.SetKind(p, EControlKind::kPopUpButton);
        for (const char* p : vBrowsers)
            m_Host.SetKind(p, EControlKind::kDataBrowser);
    }

    static GColumn* AddColumn(GDataSet* pSet, const cppstring& sName, const std::vector<double>& vValues)
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        for (double f : vValues)
            pColumn->AddValueCell(f);
        return pColumn;
    }
    GDataSet* AddSet(const cppstring& sName) { return Brain()->m_pDataWorld->AddNewDataSet(sName); }

    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    std::vector<cppstring> Alerts() const
    {
        std::vector<cppstring> v;
        // An alert with both parts reads as message, one space, information; without information
        // the message stands alone, with no trailing space.
        for (const SAlertRequest& a : m_Alerts.m_vAlerts)
            v.push_back(a.m_sInformation.empty() ? cppstring(a.m_sMessage) : a.m_sMessage + L" " + a.m_sInformation);
        return v;
    }
    GHeadlessControl& Control(GControlID nID) { return m_Host.Control(OutletNameForControlID(nID)); }
    // The data sets a browser lists.
    std::vector<uint64_t> Listed(GControlID nID)
    {
        std::vector<uint64_t> v;
        // The IDs come in the order the browser holds its items, so tests can compare order as
        // well as content.
        for (const auto& pItem : Control(nID).DataBrowserSource().dataSetItems())
            v.push_back(pItem->dataWorldID());
        return v;
    }
    // Compares addresses, so it holds only for the very control the host keeps under that outlet
    // name.
    bool Focused(GControlID nID) { return m_Host.Controls().m_pFirstResponder == &Control(nID); }

    StAlertRecorder m_Alerts;
    StDialogHost m_Host;
};

inline const char* Outlet(GControlID nID)
{
    return OutletNameForControlID(nID);
}
