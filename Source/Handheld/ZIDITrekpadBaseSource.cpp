#include "Handheld/ZIDITrekpadBaseSource.h"

void* ZIDITrekpadBaseSource::m_HBIOLibraryHandle = nullptr;
uint32_t ZIDITrekpadBaseSource::m_HBIO_Init_timestamp = 0;
