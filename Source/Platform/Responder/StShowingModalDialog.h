#pragma once

#include "Platform/UI/GShellServices.h"

// The shell counts a modal dialog as showing for the life of this object.
class StShowingModalDialog
{
public:
    StShowingModalDialog() : m_Shell(GShellServices::Get()) { m_Shell.SetIsShowingModalDialog(true); }
    ~StShowingModalDialog() { m_Shell.SetIsShowingModalDialog(false); }
    StShowingModalDialog(const StShowingModalDialog&) = delete;
    StShowingModalDialog& operator=(const StShowingModalDialog&) = delete;

private:
    GShellServices& m_Shell;
};
