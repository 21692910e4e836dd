#include "DataServer/GDSInterface.h"

#include "App/GApplicationBrain.h"
#include "Support/TallyscopeTest.h"

#include <cwctype>

namespace
{
class GDSInterfaceTest : public TallyscopeTest
{
};

TEST_F(GDSInterfaceTest, OneSharedModelUnderTheApplicationObject)
{
    GDSInterface* pModel = GDSInterface::SharedInterface();
    EXPECT_EQ(GDSInterface::SharedInterface(), pModel);
    EXPECT_EQ(pModel->GetID(), 17u);
    EXPECT_EQ(pModel->GetParent(), Brain());
    EXPECT_EQ(GStdObject::GetStdObjectPtr(17), pModel);
    EXPECT_FALSE(pModel->IsInterfaceLive());
}

TEST_F(GDSInterfaceTest, ClientIDsAreKeptPerObject)
{
    GDSInterface* pModel = GDSInterface::SharedInterface();
    const cppstring sFirst = pModel->ObjectIDToClientID(1234);
    EXPECT_EQ(pModel->ObjectIDToClientID(1234), sFirst);
    ASSERT_EQ(sFirst.size(), 11u);
    EXPECT_EQ(sFirst.substr(0, 5), L"1234-");
    for (wchar_t c : sFirst.substr(5))
        EXPECT_TRUE(std::iswxdigit(c) && !std::iswlower(c)) << static_cast<int>(c);
    EXPECT_EQ(pModel->ClientIDToObjectID(sFirst), 1234u);
    EXPECT_EQ(pModel->ClientIDToObjectID(L"nothing"), 0u);

    // A client ID held by another object is not taken over.
    pModel->ReplaceClientID(99, sFirst);
    EXPECT_EQ(pModel->ClientIDToObjectID(sFirst), 1234u);
    pModel->ReplaceClientID(1234, L"1234-ABCDEF");
    EXPECT_EQ(pModel->ObjectIDToClientID(1234), L"1234-ABCDEF");
    EXPECT_EQ(pModel->ClientIDToObjectID(sFirst), 0u);
}

TEST_F(GDSInterfaceTest, CreatedAndDeletedObjectsAskForAColumnRebuild)
{
    GDSInterface* pModel = GDSInterface::SharedInterface();
    pModel->ObjectWasCreated(555);
    EXPECT_TRUE(pModel->IsRebuildColumnsPending());
    const cppstring sClientID = pModel->ObjectIDToClientID(555);
    pModel->ObjectWasDeleted(555);
    EXPECT_EQ(pModel->ClientIDToObjectID(sClientID), 0u);
    // While the server is not live a renumbering changes nothing.
    const cppstring sOther = pModel->ObjectIDToClientID(600);
    pModel->ObjectWillChangeID(600, 601);
    EXPECT_EQ(pModel->ClientIDToObjectID(sOther), 600u);
}

TEST(GDSInterfaceLifetime, DestroyedWithTheApplicationObject)
{
    auto* pBrain = new GApplicationBrain();
    GDSInterface::SharedInterface();
    delete pBrain;
    EXPECT_EQ(GDSInterface::s_Interface, nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(17), nullptr);
}
} // namespace
