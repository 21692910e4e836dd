#pragma once

#include "Base/QBXTypes.h"

#include <vector>

class GFileRef;

// The open panels of movies and pictures.
namespace MoviePanels
{
// The panel offering the extensions, started in the document's folder or, for a document not saved yet,
// the preferences' default folder; the chosen path goes into the reference. False, the reference
// unchanged, on cancel.
bool SelectFile(const std::vector<cppstring>& vExtensions, GFileRef* pFile);
// Every extension of the image formats the system reads.
std::vector<cppstring> ReadableImageExtensions();
} // namespace MoviePanels
