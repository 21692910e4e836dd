#pragma once

#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/DrawingTest.h"

#include "ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

// The application's document as start-up made it, with a recorder below the main window that hears the
// application messages reaching the core objects, the alerts shown and a script for the dialogs.
class DocumentTest : public DrawingTest
{
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ASSERT_NE(Document(), nullptr);
        m_pRecorder = AddChild(Brain()->m_pMainWindow, kStdObjectTypePageDummy);
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage + request.m_sInformation);
                return m_nAlertAnswer;
            });
    }
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        GMessenger::ClearPendingMessages();
        Brain()->m_UndoStack.clear();
        Brain()->m_RedoStack.clear();
        DrawingTest::TearDown();
    }

    GDocument* Document() const { return Brain()->m_pDocument; }
    // The recorder leaves the main window, whose children are then the sources' sensor-setup windows only,
    // as a source that ends tells each of them.
    void RemoveRecorder()
    {
        GStdObject::DeleteObject(Brain()->m_pMainWindow, m_pRecorder->GetID());
        m_pRecorder = nullptr;
    }

    // Every dialog is answered by the function: true is OK, false Cancel; it may edit the record.
    void AnswerDialogs(std::function<bool(const SModalDialogRequest&)> answer)
    {
        GDialogResponder::SetModalDialogHandler([answer](const SModalDialogRequest& request) -> long
                                                { return answer(request) ? 1 : 0; });
    }

    // The messages of the list that reached the recorder, in order.
    std::vector<GMsg::EMessage> Heard(std::initializer_list<GMsg::EMessage> lOf) const
    {
        std::vector<GMsg::EMessage> vHeard;
        for (GMsg::EMessage eMessage : m_pRecorder->ReceivedNumbers())
        {
            if (std::find(lOf.begin(), lOf.end(), eMessage) != lOf.end())
                vHeard.push_back(eMessage);
        }
        return vHeard;
    }

    // Pages with the titles, in order, in place of the document's pages; the first is current and shown.
    void MakePages(std::initializer_list<const wchar_t*> lTitles)
    {
        Document()->DestroyAllChildren();
        for (const wchar_t* pTitle : lTitles)
        {
            GPage* pPage = Document()->CreatePage();
            pPage->m_sTitle = pTitle;
            Document()->InsertObject(pPage, 0, false);
        }
        Document()->m_nCurrentPageIndex = 0;
        Document()->GetPageByIndex(0)->Show();
        m_pRecorder->m_vReceived.clear();
    }
    std::vector<cppstring> PageTitles() const
    {
        std::vector<cppstring> vTitles;
        for (uint64_t i = 0; i < Document()->GetNumChildren(); ++i)
            vTitles.push_back(Document()->GetPageByIndex(i)->m_sTitle);
        return vTitles;
    }

    // Reads the "Document" element of the file into the document.
    void ReadDocumentFile(const cppstring& sPath, GDocument* pDocument)
    {
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
        ETagType eTag = reader.GetNextTag();
        while (eTag != kTagDocument && eTag != kTagReadEndOfStream)
            eTag = reader.GetNextTag();
        if (eTag == kTagDocument)
            pDocument->ReadFromFile(reader);
    }

    RecordingObject* m_pRecorder = nullptr;
    std::vector<cppstring> m_vAlerts;
    int m_nAlertAnswer = 0;
};
