/*
 * Fills the chromatograph's set-up window with its explanation, version text and title each time
 * the window is shown. The window is tied to its source by ID and looks it up at every refresh, so
 * a refresh after the source has gone leaves the texts as they were.
 */
#include "Instruments/Elutor/ZIDIElutorInterface.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"

namespace
{
const GControlID kInfo = ControlIDForOutlet("mGCInterfaceInfo");
const GControlID kVersion = ControlIDForOutlet("mGCInterfaceVersion");
} // namespace

ZIDIElutorInterface::ZIDIElutorInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    // During construction this virtual call reaches this class's own version, never that of a
    // class derived from it.
    OSInitialize();
}

// The base's destruction closes the window.
ZIDIElutorInterface::~ZIDIElutorInterface() = default;

void ZIDIElutorInterface::OSShow()
{
    ZIDIInterface::OSShow();
    UpdateControls();
}

void ZIDIElutorInterface::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

void ZIDIElutorInterface::UpdateControls()
{
    if (!GUtils::AssertPreamble(ZIDIBrain::GetSourceByID(GetSourceID(), false) != nullptr, __FILE__, __func__,
                                __LINE__, L"A chromatograph window without its source"))
        return;
    GControlHost* pHost = ControlHost();
    GDialogs::OSSetControlText(pHost, kInfo, QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_SETUP_MSG"));
    GDialogs::OSSetControlText(pHost, kVersion, GetVersionInfo(true));
    UpdateTitle();
}
