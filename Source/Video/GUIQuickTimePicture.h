#pragma once

#include "Video/GUIQuickTime.h"

#include <memory>

class GXBitmap;

// One image file on a page, analysed like a single movie frame (standard or gel analysis). It carries the
// analysis bar and the top bar, never a movie bar. The image is loaded by the insert message, the reload
// messages and an options change with a new file; one that cannot be read leaves the missing-file text.
class GUIQuickTimePicture : public GUIQuickTime
{
public:
    explicit GUIQuickTimePicture(GStdObject* pParent);
    ~GUIQuickTimePicture() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    double GetMinPixelWidthLogical() override;
    double GetMinPixelHeightLogical() override;
    void ResetVA() override;
    bool DisplayFrameCount() const override { return false; }
    cppstring GetCantFindFileErrorString() override;
    void WriteOutTopControllerStatusTag(std::wostream* pOut) override;
    bool IsVAPictureAnalysis() const override { return true; }
    cppstring GetContextualMenuString() override;
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    // The image at its own shape and at one scale, as large as fits within the handles' inner edges (half
    // a handle inside the content all round) and centred there: a picture at its first size shows the image
    // at its own size, which the handles frame.
    GRealRect GetImageRectInContent(const GRealRect& content) const override;
    void XDrawSelf(GXDrawingContext* pContext) override;
    void XDrawAfterCachedBitmap(GXDrawingContext* pContext) override;

    // Loads the image of the stored paths (always true; the error is not written). With bEstablishBounds
    // the object takes the image's size, an image wider than the resource's maximum scaled down to it.
    bool XLoadImage(long* pError, bool bEstablishBounds);
    // The bounds keep their corner and take the natural size plus the handles.
    void CalculateSizeOfXObject();
    // Adds the bars whose status asks for them.
    void UpdateControllers();

    static SGUIQTPictureDlgOptions GetDefaultSGUIQTPictureDlgOptions();
    SGUIQTPictureDlgOptions GetSGUIQTPictureDlgOptions() const override;
    void SetSGUIQTPictureDlgOptions(const SGUIQTPictureDlgOptions& options) override;

    static constexpr int32_t kMinPicturePixelWidth = 50;
    static constexpr int32_t kMinPicturePixelHeight = 50;
    static constexpr wchar_t kGXE_PictureVAControl[] = L"PictureVAControl";
    static constexpr wchar_t kGXE_PictureTopControl[] = L"PictureTopControl";

    std::unique_ptr<GXBitmap> m_pImage;
    bool m_bImageLoadAttempted = false;
    bool m_bVAControlsShown = false;

private:
    // The reload after a document was opened, a new experiment or an undo: no new bounds.
    void ReloadImage();
    int64_t InsertPicture(const struct SPictureInsertion* pRecord);
};
