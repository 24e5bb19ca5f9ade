#include "StoredIcon.h"

#include <QImage>
#include <QPixmap>
#include <windows.h>

namespace {

// An icon loaded from a resource, destroyed with it.
class LoadedIcon {
public:
    explicit LoadedIcon(HICON icon) : icon_(icon) {}
    ~LoadedIcon() {
        if (icon_ != nullptr) {
            DestroyIcon(icon_);
        }
    }
    LoadedIcon(const LoadedIcon&) = delete;
    LoadedIcon& operator=(const LoadedIcon&) = delete;

    HICON Get() const { return icon_; }

private:
    HICON icon_;
};

} // namespace

// The executable's icon resource MAINICON, at the size it is drawn at.
QIcon StoredIcon() {
    const LoadedIcon icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR)));
    if (icon.Get() == nullptr) {
        return {};
    }
    const QImage pixels = QImage::fromHICON(icon.Get());
    if (pixels.isNull()) {
        return {};
    }
    return QIcon(QPixmap::fromImage(pixels));
}
