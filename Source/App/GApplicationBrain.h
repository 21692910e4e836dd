#pragma once

#include "Base/QBXTypes.h"
#include "Objects/GMsg.h"
#include "Objects/GStdObject.h"

#include <cstdint>
#include <memory>

class GDataWorld;
class GPreferences;
class GTemporaryObjects;
class TallyscopeAppController;

// Which application wrote a document.
enum EAppType : int32_t
{
    kAppTypeSiblingAnalysis = 0,
    kAppTypeTallyscope = 1,
    kAppTypeSmallerSibling = 2,
    kAppTypeHandheld = 3,
    kAppTypeSiblingAnalysis4 = 4,
};

// The application object: the root of the object tree, owner of the preferences and the core objects.
class GApplicationBrain : public GStdObject
{
public:
    static constexpr int32_t kObjectType = 2;

    explicit GApplicationBrain(TallyscopeAppController* pController = nullptr);
    ~GApplicationBrain() override;

    GApplicationBrain(const GApplicationBrain&) = delete;
    GApplicationBrain& operator=(const GApplicationBrain&) = delete;

    // -- Message routing. Numbers with a route of their own go to their receiver; every other number
    // goes to MessageToAllObjects.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // To the data world, the document, the main window object, the source factory and the
    // temporary-objects holder until one answers non-zero, then always to the acquisition manager and the
    // accessibility object. Answers the first non-zero answer of the first five, or 0.
    int64_t MessageToAllObjects(GMsg::EMessage eMessage, void* pData);
    // Down the subtrees of the data world, document, source factory, main window object, temporary-objects
    // holder and acquisition manager, each when it exists; answer 0.
    int64_t MessageToTaggedChildren(GMsg::EMessage eMessage, void* pData) override;
    int64_t MessageToUnTaggedChildren(GMsg::EMessage eMessage, void* pData) override;
    // --
    void DebugTrace() override;

    GPreferences* GetPreferences();
    // Fatal when missing.
    GStdObject* GetSourceServer();
    GTemporaryObjects* GetTemporaryObjects();
    // The data world; a missing application object or data world is fatal.
    GDataWorld* GetRequiredAccessToDataWorld();

    // -- The reserve block, freed when memory runs out so that the report can still be shown.
    static constexpr std::size_t kLowMemoryReserveSize = 10240;
    void AllocateLowMemoryBuffer();
    void FreeLowMemoryBuffer();
    // --

    static cppstring GetApplicationName();
    EAppType GetAppType() const { return kAppTypeTallyscope; }

    // -- Platform half used by failed assertions (Source/Platform/GApplicationBrainExit.cpp).
    // Writes the fatal-error line to the system log and ends the process with status 1.
    [[noreturn]] static void OSEmergencyExit();
    // --

    // -- Owned core objects, null while they do not exist.
    GStdObject* m_pDocument = nullptr;
    GStdObject* m_pDataWorld = nullptr;
    GStdObject* m_pMainWindow = nullptr;
    GStdObject* m_pSourceServer = nullptr;
    GTemporaryObjects* m_pTemporaryObjects = nullptr;
    GPreferences* m_pPreferences = nullptr;
    GStdObject* m_pAccessibility = nullptr;
    TallyscopeAppController* m_Controller = nullptr;
    GStdObject* m_pRUDBrain = nullptr; // the acquisition manager
    std::unique_ptr<char[]> m_pLowMemoryReserve;
    // --

private:
    // The data world first, then the other core objects that exist; out of memory ends the program
    // after the message of "IDSX_NOT_ENOUGH_MEMORY".
    void NewCoreObjects();
};

// The one application object; null before it is created and after it is destroyed.
GApplicationBrain* GetAppBrain();
// The application object's preferences; a missing application object or preferences is fatal.
GPreferences* GetAppPrefs();

// -- The acquisition manager of the application object.
class ZIDIBrain;
// The acquisition manager owned by the application object, or null; with bAssert a missing application
// object or manager is fatal.
ZIDIBrain* DevUZABrain(bool bAssert);
// --
