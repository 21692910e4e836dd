/*
 * Runs the option dialogs and the image file panel for a picture or movie element, and opens the
 * picture options on a double click.
 */
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GPage.h"
#include "Platform/Media/MoviePanels.h"
#include "Video/GUIQuickTime.h"

// The dialogs mark fields as the user touches them; Cancel puts the whole record back.
bool GUIQuickTime::OSQTPictureOptionsDialog(SGUIQTPictureDlgOptions* pOptions)
{
    // The dialog writes straight into the caller's record, so only a copy taken beforehand can
    // bring the old values back.
    const SGUIQTPictureDlgOptions saved = *pOptions;
    if (GDialogs::OSPictureOptionsDialog(pOptions))
        return true;
    *pOptions = saved;
    return false;
}

bool GUIQuickTime::OSQTMovieOptionsDialog(SGUIQTMovieDlgOptions* pOptions)
{
    const SGUIQTMovieDlgOptions saved = *pOptions;
    if (GDialogs::OSMovieOptionsDialog(pOptions))
        return true;
    *pOptions = saved;
    return false;
}

bool GUIQuickTime::OSUserSelectImageFile(GFileRef* pFile)
{
    return MoviePanels::SelectFile(MoviePanels::ReadableImageExtensions(), pFile);
}

void GUIQuickTime::OSHandleDoubleClick(const SRealPoint& /*point*/)
{
    // Without a current page the double click does nothing.
    if (GPage* pPage = GApplicationServices::Get().GetCurrentPage(); pPage != nullptr)
        pPage->EditQTPictureOptions({this});
}

