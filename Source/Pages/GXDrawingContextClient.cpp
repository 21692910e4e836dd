/*
 * Defines the virtual destructor, which has nothing of its own to release.
 */
#include "Pages/GXDrawingContextClient.h"

GXDrawingContextClient::~GXDrawingContextClient() = default;
