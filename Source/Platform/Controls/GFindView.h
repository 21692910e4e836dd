#pragma once

#include "Dialogs/Framework/GControlID.h"

class GControlHost;
class GControlPeer;

// The control of an ID on the dialog's controller, by its outlet name. A lookup that throws or finds
// nothing is written to the system log, and the answer is null.
GControlPeer* FindView(GControlHost* pDialog, GControlID nID);
