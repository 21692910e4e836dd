#pragma once

#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXTypes.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GStdObject.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <type_traits>
#include <utility>
#include <vector>

// A finished object (gate 1) that records what it receives and can be given a handler that runs first;
// the handler's answer is returned instead of the base handler's when it is not kPassOn.
class RecordingObject : public GStdObject
{
public:
    static constexpr int64_t kPassOn = INT64_MIN;
    using Handler = std::function<int64_t(RecordingObject&, GMsg::EMessage, void*)>;

    explicit RecordingObject(EStdObjectType eType = kStdObjectTypeDataColumn, GStdObject* pParent = nullptr)
        : GStdObject(eType, pParent)
    {
        ++m_nBroadcastEnabled;
    }

    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        m_vReceived.emplace_back(eMessage, pData);
        if (m_Handler)
        {
            const int64_t nAnswer = m_Handler(*this, eMessage, pData);
            if (nAnswer != kPassOn)
                return nAnswer;
        }
        return GStdObject::Message(eMessage, pData);
    }

    bool BroadcastToDuplicateObjects(uint64_t) override { return m_bFollowDuplicates; }

    std::size_t CountReceived(GMsg::EMessage eMessage) const
    {
        std::size_t n = 0;
        for (const auto& [eReceived, pData] : m_vReceived)
            n += eReceived == eMessage ? 1 : 0;
        return n;
    }
    std::vector<GMsg::EMessage> ReceivedNumbers() const
    {
        std::vector<GMsg::EMessage> v;
        for (const auto& entry : m_vReceived)
            v.push_back(entry.first);
        return v;
    }

    std::vector<std::pair<GMsg::EMessage, void*>> m_vReceived;
    Handler m_Handler;
    bool m_bFollowDuplicates = false;
};

// Makes a child of the parent and links it at the end of the parent's children.
template <typename T = RecordingObject, typename... Args>
T* AddChild(GStdObject* pParent, EStdObjectType eType, Args&&... args)
{
    T* pChild = new T(eType, pParent, std::forward<Args>(args)...);
    pParent->InsertObject(pChild, 0, false);
    return pChild;
}

// The application object's ID belongs to a test root while it lives; the real application object, if
// it is an object of the tree, is registered under its ID again afterwards.
class StTestAppRoot
{
public:
    StTestAppRoot() : m_pRoot(std::make_unique<RecordingObject>(kStdObjectTypeAppBrain, nullptr)) {}
    ~StTestAppRoot()
    {
        m_pRoot.reset();
        RestoreBrain<GApplicationBrain>();
    }
    RecordingObject* operator->() const { return m_pRoot.get(); }
    RecordingObject* get() const { return m_pRoot.get(); }

private:
    template <typename B> static void RestoreBrain()
    {
        if constexpr (std::is_base_of_v<GStdObject, B>)
        {
            if (B* pBrain = GetAppBrain())
                static_cast<GStdObject*>(pBrain)->SetID(kStdObjectTypeAppBrain);
        }
    }
    std::unique_ptr<RecordingObject> m_pRoot;
};

// The shared environment of the object tree's tests: the application object, resource strings and the
// tag table.
class ObjectTreeTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GFileIO::InitTagTypes();
        GStdObject::m_bGlobalBroadcastingEnabled = true;
    }
    void TearDown() override
    {
        GStdObject::m_bGlobalBroadcastingEnabled = true;
        TallyscopeTest::TearDown();
    }
};
