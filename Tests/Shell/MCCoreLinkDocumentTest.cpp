/*
 * Runs two document commands of MCCoreLink, the print options and the import, against the
 * application's brain. The user's part is played by test hooks: a modal dialog handler answers the
 * options dialog, and the fixture's list of panel answers chooses the file. Each test notes the
 * stored state first, then compares the preferences, or the data sets and the undo stack, after a
 * cancelled and an accepted run.
 */
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Objects/DocumentFileTestSupport.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Shell/MCCoreLink.h"

#include <gtest/gtest.h>

namespace
{
class MCCoreLinkDocumentTest : public DocumentFileTest
{
protected:
    void TearDown() override
    {
        // The handler is static and would stay in place for the next test, so it is cleared here.
        GDialogResponder::SetModalDialogHandler(nullptr);
        DocumentFileTest::TearDown();
    }
    MCCoreLink m_Core;
};
} // namespace

TEST_F(MCCoreLinkDocumentTest, ThePrintOptionsAnswerTheDialogsOutcomeAndKeepThePreferencesOnCancel)
{
    SPrintOptions& stored = Brain()->m_pPreferences->m_PrintOptions;
    const bool bFooter = stored.m_bShowFooter;
    // Answer 0 goes first: it must leave the flag as it was, so the round with 1 starts from
    // bFooter too and ends at its opposite.
    for (const long nAnswer : {0L, 1L})
    {
        GDialogResponder::SetModalDialogHandler(
            [nAnswer](const SModalDialogRequest& request) -> long
            {
                EXPECT_EQ(request.m_sNibName, "PrintOptionsDlg");
                auto* pOptions = static_cast<SPrintOptions*>(request.m_pRecord);
                // Toggled in both rounds, so the cancelled one shows that an edit in the dialog's
                // record does not reach the preferences.
                pOptions->m_bShowFooter = !pOptions->m_bShowFooter;
                return nAnswer;
            });
        EXPECT_EQ(m_Core.DocumentPrintOptions(), nAnswer != 0);
        EXPECT_EQ(stored.m_bShowFooter, nAnswer != 0 ? !bFooter : bFooter) << "answer " << nAnswer;
    }
    // `stored` refers to the brain's own preferences, so the accepted change is undone by hand.
    stored.m_bShowFooter = bFooter;
}

TEST_F(MCCoreLinkDocumentTest, TheImportCommandAddsTheChosenFilesDataSetsAsOneUndoStep)
{
    FillData();
    const cppstring sPath = TempPath(L"other.vavu");
    {
        // The replaced text is needed for the save only and ends with this block, before the
        // import reads the file.
        StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        GFileRef target(sPath);
        ASSERT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                  false, true));
    }
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    const std::size_t nSets = pWorld->GetDataSetIDs().size();
    const std::size_t nSteps = Brain()->m_UndoStack.size();

    // Cancelled in the panel: nothing.
    m_Core.DocumentImportTallyscope();
    ASSERT_EQ(m_vPanels.size(), 1u);
    EXPECT_EQ(m_vPanels[0].m_eKind, EPanelKind::kOpenFile);
    EXPECT_EQ(pWorld->GetDataSetIDs().size(), nSets);

    m_dPanelAnswers.push_back(sPath);
    m_Core.DocumentImportTallyscope();
    EXPECT_EQ(pWorld->GetDataSetIDs().size(), nSets + 1);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
}
