#pragma once

#include "ShellDialogs/MCDlg.h"

#include <memory>
#include <vector>

class GEditMathConstantsDlgHost;
class GRunLoopTimer;
struct SMathConstant;

// The math constants dialog ("EditMathConstantsDlg" layout): five rows of the document's constants over a
// scroll bar, each control passing its visible row (0 to 4). A delete button's click deletes its row only
// once the click is over, and the second click of a double click is ignored, so that a row refilled
// under the pointer is not deleted too. Pending deletes go with the controller.
class MCEditMathConstantsDlg : public MCDlg
{
public:
    static constexpr int kRows = 5;

    explicit MCEditMathConstantsDlg(GtkBuilder* pBuilder);
    ~MCEditMathConstantsDlg() override;

    void setupDialog(std::vector<SMathConstant>* pConstants);
    GEditMathConstantsDlgHost* dialogHost() const;

    // Schedules the row's delete after the delay, in the modal runs only.
    void postDeleteActionForButtonIndex(int nRow);
    void handleDeleteButton(int nRow);
    std::size_t pendingDeletes() const;
    // The system's double-click interval taken as the seconds of the delay, divided by 60, plus 0.01 s.
    static double DeleteDelaySeconds();

    // Tag k serves row k - 1: its name field takes the focus unless that row's name or units field has it.
    void handlePopupNotification(const std::string& sOutlet, int32_t nTag) override;

    static constexpr const char* kNibName = "EditMathConstantsDlg";

private:
    std::vector<std::shared_ptr<GRunLoopTimer>> m_vPendingDeletes;
};
