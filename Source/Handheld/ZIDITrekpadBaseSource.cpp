#include "Handheld/ZIDITrekpadBaseSource.h"

void* ZIDITrekpadBaseSource::m_HBIOLibraryHandle = nullptr;
