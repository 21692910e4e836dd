#pragma once

#include "ShellDialogs/MCDlg.h"

#include <memory>

namespace Lumo
{
class HWInterface;
}
class GZWEApHCalibrationDlg;

// The pH calibration dialog's window ("ZWEApHCalibration" layout): its five buttons reach the dialog's
// logic, which it owns.
class MCZWEApHCalibrationDlg : public MCDlg
{
public:
    explicit MCZWEApHCalibrationDlg(GtkBuilder* pBuilder);
    void setup(std::shared_ptr<Lumo::HWInterface> pInterface);
    // The logic; asserts that there is one of this kind.
    GZWEApHCalibrationDlg* dialog() const;

    static void registerLayout();
    static constexpr const char* kNibName = "ZWEApHCalibration";
};
