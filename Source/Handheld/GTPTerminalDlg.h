#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <optional>
#include <vector>

class ZIDITrekpadSource;

inline const GControlID IDC_TP_COMMAND = ControlIDForOutlet("mCommandEditField");
inline const GControlID IDC_TP_SEND_COMMAND = ControlIDForOutlet("mSendCommandButton");
inline const GControlID IDC_TP_COMMAND_RESULT = ControlIDForOutlet("mCommandResultEditField");
inline const GControlID IDC_TP_COMPUTER_PATH = ControlIDForOutlet("mFileCopyComputerPathEditField");
inline const GControlID IDC_TP_TREKPAD_PATH = ControlIDForOutlet("mFileCopyTrekpadPathEditField");
inline const GControlID IDC_TP_BROWSE_COMPUTER = ControlIDForOutlet("mFileCopyBrowseComputerButton");
inline const GControlID IDC_TP_BROWSE_TREKPAD = ControlIDForOutlet("mFileCopyBrowseTrekpadButton");
inline const GControlID IDC_TP_COPY_TO_COMPUTER = ControlIDForOutlet("mFileCopyToComputerButton");
inline const GControlID IDC_TP_COPY_TO_TREKPAD = ControlIDForOutlet("mFileCopyToTrekpadButton");
inline const GControlID IDC_TP_COPY_STATUS = ControlIDForOutlet("mFileCopyStatusText");

// The handheld terminal: command lines run on one full-size unit, with their output, and single files
// copied between the computer and the unit. The source is known by ID and looked up before each unit call;
// one that is gone or in trouble ends the dialog with Cancel and a message. A command line is a program and
// its arguments split at blanks, never given to a shell.
class GTPTerminalDlg : public GXPlatformDlg
{
public:
    static constexpr unsigned long kCommandTimeoutMs = 10000;
    static constexpr uint8_t kAttributeFile = 0x02;
    static constexpr uint8_t kAttributeFolder = 0x04;

    void Initialize(GControlHost* pDialog, ZIDITrekpadSource* pSource);

    void OnCommandEdit();
    void OnSendCommand();
    void EnableDisableCopyButtons();
    void OnComputerEdit();
    void OnTrekpadEdit();
    void OnCopyToTrekpad();
    void OnCopyToComputer();
    void OnBrowseComputer();
    void OnBrowseTrekpad();
    bool OnOK() override { return true; }

    // The program and its arguments of a command line: the program up to the first blank, the rest split
    // at blanks. A line that is empty or begins with a blank has no program.
    static void SplitCommandLine(const cppstring& sLine, cppstring* pProgram,
                                 std::vector<cppstring>* pArguments);
    std::optional<bool> EndedWithOK() const { return m_bEndedWithOK; }

private:
    ZIDITrekpadSource* Source();
    cppstring Text(GControlID nID) const;
    cppstring CopyMessage(const wchar_t* pKey, const cppstring& sPath) const;

    uint64_t m_nSourceID = 0;
    cppstring m_sSourceDescription;
    std::optional<bool> m_bEndedWithOK;
};
