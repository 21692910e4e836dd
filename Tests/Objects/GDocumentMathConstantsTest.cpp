/*
 * Exercises the document's list of named math constants: finding, changing, adding, deleting and
 * editing them, and handing out names for the photogate ones. The list starts with pi alone at
 * index 0, so what a test adds begins at index 1, and the expected indices count on that. Some
 * tests call the document's methods and others send it a message. The results are read from the
 * list itself, from the undo stack, and from the messages that the recorder hears or answers
 * through its handler.
 */
#include "DocumentTestSupport.h"

#include "Base/QBXResourceStrings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
class GDocumentMathConstantsTest : public DocumentTest
{
protected:
    // This appends straight to the list, past the naming rules of AddMathConstant, so a test can
    // set up two constants of one name. The reference returned is good only until the next
    // constant is added, as the vector may move.
    SMathConstant& Add(const cppstring& sName, double fValue)
    {
        SMathConstant constant;
        constant.m_sName = sName;
        constant.m_fValue = fValue;
        Document()->m_vMathConstants.push_back(constant);
        return Document()->m_vMathConstants.back();
    }
    std::vector<cppstring> Names() const
    {
        std::vector<cppstring> vNames;
        for (const SMathConstant& constant : Document()->m_vMathConstants)
            vNames.push_back(constant.m_sName);
        return vNames;
    }
    static cppstring PI() { return QBXResourceStrings::StringValueForKey(L"IDSX_PI"); }
};
} // namespace

TEST_F(GDocumentMathConstantsTest, OnlyPiInFirstPlaceCannotBeDeleted)
{
    EXPECT_EQ(Document()->GetMathConstantIndex(PI()), 0);
    Add(L"g", 9.81);
    const std::vector<SMathConstant>* pList = &Document()->m_vMathConstants;
    EXPECT_FALSE(GDocument::IsConstantUserDeletable(pList, 0));
    EXPECT_TRUE(GDocument::IsConstantUserDeletable(pList, 1));
    // The same two constants with pi in second place. It can be deleted there, so its name alone
    // does not protect it.
    std::vector<SMathConstant> vMoved = {pList->at(1), pList->at(0)};
    EXPECT_TRUE(GDocument::IsConstantUserDeletable(&vMoved, 1));
    // An index equal to the size throws instead of answering false, so callers must stay within
    // the list.
    EXPECT_THROW(GDocument::IsConstantUserDeletable(pList, 2), std::out_of_range);
}

TEST_F(GDocumentMathConstantsTest, LookupsTakeTheLastOfANameAndChangesTheFirst)
{
    // With pi at 0, the two constants named g stand at 1 and 2. Lookups answer with the one at 2,
    // while SetMathConstant changes the one at 1, so a lookup after the change would still find
    // the value 2.
    Add(L"g", 1);
    Add(L"g", 2);
    SMathConstant found;
    ASSERT_TRUE(Document()->GetMathConstant(L"g", &found));
    EXPECT_EQ(found.m_fValue, 2.0);
    EXPECT_EQ(Document()->GetMathConstantIndex(L"g"), 2);
    Document()->SetMathConstant(L"g", 5, 0.5, L"m/s²");
    EXPECT_EQ(Document()->m_vMathConstants[1].m_fValue, 5.0);
    EXPECT_EQ(Document()->m_vMathConstants[1].m_sUnits, L"m/s²");
    EXPECT_EQ(Document()->m_vMathConstants[2].m_fValue, 2.0);
    EXPECT_TRUE(Document()->m_bDirty) << "message 627 marks the document modified";
    // Cleared so that only the next call is heard. Setting an unknown name adds nothing and sends
    // no change message.
    m_pRecorder->m_vReceived.clear();
    Document()->SetMathConstant(L"none", 1, 1, L"");
    EXPECT_TRUE(Heard({GMsg::kMathConstantsChanged}).empty());
}

TEST_F(GDocumentMathConstantsTest, SetWithoutIncrementTakesATenthOfTheValueOrOne)
{
    // An increment of zero becomes a tenth of the value without its sign: 25 and -25 both give
    // 2.5. Where that tenth is zero or vanishingly small, as for 1e-120, it becomes 1. A negative
    // increment gives 1 too, not the tenth, and a positive one is kept.
    const struct
    {
        double fValue;
        double fIncrement;
        double fKept;
    } cases[] = {{25, 0, 2.5}, {-25, 0, 2.5}, {0, 0, 1}, {5, -3, 1}, {5, 0.25, 0.25}, {1e-120, 0, 1}};
    Add(L"k", 0);
    for (const auto& c : cases)
    {
        Document()->SetMathConstant(L"k", c.fValue, c.fIncrement, L"");
        EXPECT_DOUBLE_EQ(Document()->m_vMathConstants[1].m_fIncrement, c.fKept)
            << c.fValue << " " << c.fIncrement;
    }
}

TEST_F(GDocumentMathConstantsTest, NewConstantsAppendTheAttemptNumbersToATakenName)
{
    Add(L"k", 1);
    Add(L"k1", 2);
    // Each attempt adds its number to the name tried last, not to the one asked for: k is taken,
    // k1 is taken, and adding 2 to k1 gives k12 rather than k2.
    EXPECT_EQ(Document()->AddMathConstant(L"k", 3, 0, L"N"), L"k12");
    EXPECT_EQ(Document()->AddMathConstant(L"free", 3, 0, L""), L"free");
    // Index 3 is k12, after pi, k and k1. The reference is read out before the next constant is
    // added. Its increment of 0 is kept as given, unlike in SetMathConstant.
    const SMathConstant& added = Document()->m_vMathConstants[3];
    EXPECT_EQ(added.m_nPlaces, 3);
    EXPECT_EQ(added.m_fIncrement, 0.0);
    EXPECT_TRUE(added.m_bEditable);
    EXPECT_TRUE(added.m_bValueEditable);
    const std::vector<cppstring> vParameters = GDocument::GetUserParameterNames();
    ASSERT_GE(vParameters.size(), 3u);
    // A parameter name anywhere inside the constant's name is enough to make its value not
    // editable.
    Document()->AddMathConstant(L"my" + vParameters[1] + L"x", 1, 1, L"");
    EXPECT_FALSE(Document()->m_vMathConstants.back().m_bValueEditable);
}

TEST_F(GDocumentMathConstantsTest, PhotogateNamesAreHandedOutInOrder)
{
    const std::vector<cppstring> vParameters = GDocument::GetUserParameterNames();
    EXPECT_EQ(Document()->GetPhotogateConstantName(), vParameters[0]);
    Add(vParameters[0], 1);
    // The first and third names are taken, so the gap between them is filled next.
    Add(vParameters[2], 1);
    EXPECT_EQ(Document()->GetPhotogateConstantName(), vParameters[1]);
    // Once every name is in use the last one is handed out again, so the result is not certain to
    // be free.
    for (const cppstring& sName : vParameters)
        Add(sName, 1);
    EXPECT_EQ(Document()->GetPhotogateConstantName(), vParameters.back());
}

// The list is pi, first parameter, g, second parameter, third parameter. The second is reported
// unused and goes, and the third, with its value 30, moves up and takes the second's name.
// Constants that are not parameters keep their names and are not asked about.
TEST_F(GDocumentMathConstantsTest, UnusedUserParameterConstantsGoAndTheRestAreRenumbered)
{
    const std::vector<cppstring> vParameters = GDocument::GetUserParameterNames();
    Add(vParameters[0], 10);
    Add(L"g", 9.81);
    Add(vParameters[1], 20);
    Add(vParameters[2], 30);
    std::vector<cppstring> vAsked;
    std::vector<int32_t> vRenumbered;
    std::vector<cppstring> vUnused = {vParameters[1]};
    m_pRecorder->m_Handler = [&](RecordingObject&, GMsg::EMessage eMessage, void* pData) -> int64_t
    {
        if (eMessage == GMsg::kIsMathConstantUsed)
        {
            auto* pUse = static_cast<SMathConstantUse*>(pData);
            vAsked.push_back(pUse->m_sName);
            // The handler answers for whoever uses the constants: each counts as used unless the
            // test has listed it in vUnused.
            pUse->m_bUsed = std::find(vUnused.begin(), vUnused.end(), pUse->m_sName) == vUnused.end();
        }
        if (eMessage == GMsg::kMathConstantsRenumbered)
            vRenumbered = *static_cast<std::vector<int32_t>*>(pData);
        return 0;
    };
    Document()->DeleteUnusedPhotogateConstants();
    EXPECT_EQ(vAsked, (std::vector<cppstring>{vParameters[0], vParameters[1], vParameters[2]}));
    EXPECT_EQ(Names(), (std::vector<cppstring>{PI(), vParameters[0], L"g", vParameters[1]}));
    EXPECT_EQ(Document()->m_vMathConstants[3].m_fValue, 30.0);
    // Each place of the new list holds the index the constant had before: the one now at 3 was at
    // 4.
    EXPECT_EQ(vRenumbered, (std::vector<int32_t>{0, 1, 2, 4}));

    vAsked.clear();
    // Now both remaining parameters count as used, so they are asked about but nothing moves and
    // no renumbering is announced.
    vUnused.clear();
    m_pRecorder->m_vReceived.clear();
    Document()->DeleteUnusedPhotogateConstants();
    EXPECT_EQ(vAsked.size(), 2u);
    EXPECT_EQ(Heard({GMsg::kMathConstantsRenumbered}).size(), 0u);
}

TEST_F(GDocumentMathConstantsTest, EditedListReplacesTheConstantsAsOneUndoStep)
{
    // A cancelled dialog leaves the list as it was and puts nothing on the undo stack.
    AnswerDialogs([](const SModalDialogRequest&) { return false; });
    Document()->Message(GMsg::kEditMathConstants, nullptr);
    EXPECT_EQ(Document()->m_vMathConstants.size(), 1u);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());

    // The change message carries the list as it was before the edit, so one constant is seen here
    // although the document then has two.
    std::vector<SMathConstant> vOldSeen;
    m_pRecorder->m_Handler = [&](RecordingObject&, GMsg::EMessage eMessage, void* pData) -> int64_t
    {
        if (eMessage == GMsg::kMathConstantsChanged)
            vOldSeen = *static_cast<std::vector<SMathConstant>*>(pData);
        return 0;
    };
    AnswerDialogs(
        [](const SModalDialogRequest& request)
        {
            auto* pList = static_cast<std::vector<SMathConstant>*>(request.m_pRecord);
            SMathConstant g;
            g.m_sName = L"g";
            pList->push_back(g);
            return true;
        });
    Document()->Message(GMsg::kEditMathConstants, nullptr);
    EXPECT_EQ(Names(), (std::vector<cppstring>{PI(), L"g"}));
    EXPECT_EQ(vOldSeen.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_TRUE(Document()->m_bDirty);
}
