/*
 * Turns a control ID into an outlet name and asks the dialog for that control, logging either kind
 * of failure.
 */
#include "Platform/Controls/GFindView.h"

#include "Dialogs/Framework/GControlHost.h"
#include "Platform/Base/GSystemLog.h"

#include <exception>
#include <string>
#include <typeinfo>

GControlPeer* FindView(GControlHost* pDialog, GControlID nID)
{
    const char* pName = OutletNameForControlID(nID);
    // Building a std::string from a null pointer is undefined, so an ID without a name becomes an
    // empty key.
    const std::string sName = pName != nullptr ? pName : "";
    const std::string sClass = pDialog != nullptr ? pDialog->ClassName() : "(null)";
    GControlPeer* pControl = nullptr;
    try
    {
        if (pDialog != nullptr)
            pControl = pDialog->ValueForKey(sName);
    }
    catch (const std::exception& e)
    {
        GSystemLog::Writef("*** FindView(%s) exception: %s %s", sName.c_str(), typeid(e).name(), e.what());
        // Returning here keeps a throwing lookup to one log line, without the not-found message
        // below.
        return nullptr;
    }
    if (pControl == nullptr)
        GSystemLog::Writef("*** GDialogs could not find value for key \"%s\" on object of class %s",
                           sName.c_str(), sClass.c_str());
    return pControl;
}
