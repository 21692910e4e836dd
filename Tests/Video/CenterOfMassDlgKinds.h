#pragma once

#include "Support/StDialogHost.h"

#include <string>

// The centre-of-mass dialog's controls whose outlet names tell no kind: the rows' boxes, the scroll bar
// and the places pop-up.
inline void SetCenterOfMassDlgKinds(StDialogHost& host)
{
    for (int i = 0; i < 6; ++i)
        host.SetKind("_check" + std::to_string(i), EControlKind::kCheckBox);
    host.SetKind("_scroller", EControlKind::kScroller);
    host.SetKind("_massUnitsPlaces", EControlKind::kPopUpButton);
}
