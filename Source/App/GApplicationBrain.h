#pragma once

#include "Base/QBXTypes.h"
#include "Objects/GMsg.h"

#include <cstdint>

class GPreferences;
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
class GApplicationBrain
{
public:
    static constexpr int32_t kObjectType = 2;

    explicit GApplicationBrain(TallyscopeAppController* pController = nullptr);
    virtual ~GApplicationBrain();

    GApplicationBrain(const GApplicationBrain&) = delete;
    GApplicationBrain& operator=(const GApplicationBrain&) = delete;

    virtual int64_t Message(GMsg::EMessage eMessage, void* pData);
    virtual void DebugTrace();

    GPreferences* GetPreferences();

    static cppstring GetApplicationName();
    EAppType GetAppType() const { return kAppTypeTallyscope; }

    // -- Platform half used by failed assertions (Source/Platform/GApplicationBrainExit.cpp).
    // Writes the fatal-error line to the system log and ends the process with status 1.
    [[noreturn]] static void OSEmergencyExit();
    // --

    GPreferences* m_pPreferences = nullptr;
    TallyscopeAppController* m_Controller = nullptr;
};

// The one application object; null before it is created and after it is destroyed.
GApplicationBrain* GetAppBrain();
// The application object's preferences; a missing application object or preferences is fatal.
GPreferences* GetAppPrefs();
