#pragma once

#include <string>

typedef struct _GtkBuilder GtkBuilder;

// Loads a dialog's layout: "X.nib" is the GtkBuilder file Resources/Interface/X.ui, whose object ids are
// the outlet names. Texts of labels, buttons, frames, tooltips and window titles that are resource keys
// ("IDSX_...") are replaced by their resource strings.
class MCNibLoader
{
public:
    MCNibLoader() = delete;

    // The loaded layout, which the caller releases; null when it is missing or broken (logged).
    static GtkBuilder* loadObject(const std::string& sNibName);
    // The same from a layout file's path.
    static GtkBuilder* loadFile(const std::string& sPath);
    // Resources/Interface/X.ui for "X.nib" or "X".
    static std::string PathForNib(const std::string& sNibName);
};
