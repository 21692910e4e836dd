#include "App/GMainWindow.h"

#include "App/GApplicationBrain.h"
#include "Pages/GDrawing.h"

#include <algorithm>

namespace
{
constexpr double kfPageHolderMargin = 8.0;
} // namespace

GMainWindow::GMainWindow() : GStdObject(kStdObjectTypeMainWindow, GetAppBrain())
{
    ++m_nBroadcastEnabled;
}

GMainWindow::~GMainWindow() = default;

GMainWindow* GMainWindow::GetMainWindowObject()
{
    return dynamic_cast<GMainWindow*>(GStdObject::GetStdObjectPtr(kStdObjectTypeMainWindow));
}

void GMainWindow::CalculatePageOffsets()
{
    GDrawing::gClientPageXOffset = 0;
    GDrawing::gClientPageYOffset = 0;
}

GRealRect GMainWindow::GetPageHolderClientRect() const
{
    if (!m_bHasPageHolder)
        return GRealRect();
    return GRealRect(0.0, 0.0, std::max(m_PageHolderBounds.Width() - 2.0 * kfPageHolderMargin, 0.0),
                     std::max(m_PageHolderBounds.Height() - 2.0 * kfPageHolderMargin, 0.0));
}
