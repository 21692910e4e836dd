/*
 * Hands out the single video capture controller and, on opening, traces one of two messages,
 * chosen by the gel-photo flag set beforehand.
 */
#include "Shell/MCCaptureController.h"

#include "Base/GUtils.h"

MCCaptureController& MCCaptureController::sharedVideoCaptureController()
{
    static MCCaptureController controller;
    return controller;
}

void MCCaptureController::open()
{
    GUtils::Trace(m_bUserRequestedGelAnalysis ? L"*** Video capture window (gel photo) not built yet"
                                              : L"*** Video capture window not built yet",
                  __FILE__, __func__, __LINE__);
}
