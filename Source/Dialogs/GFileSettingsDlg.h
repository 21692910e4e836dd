#pragma once

struct SFileSettings;

// The logic of the file settings dialog that the dialog's OK runs.
class GFileSettingsDlg
{
public:
    GFileSettingsDlg() = delete;

    // Graph matching shown needs at least one kind of section; refused with a message otherwise.
    static bool ValidateFileSettings(const SFileSettings& settings);
};
